#pragma once
// SIGTERM, SIGHUP and SIGINT (a logout, `kill`, Ctrl+C) become a Qt signal in the event
// loop, so the program ends through its orderly shutdown and writes its
// settings and history first. A signal the program was started with
// ignored (HUP under `nohup`, INT in a background job) stays ignored. When
// the object goes, the three are ignored: the process is ending already,
// and a repeated signal must not end it with a status of its own.

#include <QObject>

class QSocketNotifier;

namespace qx {

class TerminationSignal : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

// Ends the process at once with status 0, running nothing on the way out.
[[noreturn]] void endProcessAtOnce();

}  // namespace qx

#pragma once
// SIGTERM, SIGHUP and SIGINT (a logout, `kill`, Ctrl+C) become a Qt signal in the event
// loop, so the program ends through its orderly shutdown and writes its
// settings and history first.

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

}  // namespace qx

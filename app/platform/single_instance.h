#pragma once
// One running program per user: a lock file decides who is first; the first
// listens on a local socket, and a later start asks it to come forward before
// it ends. A later start creates no file of its own.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <memory>

namespace qx {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // folder: a per-user folder (the runtime folder); key: the program's name
    // for the user.
    SingleInstance(const QString& folder, const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The folder and key the program uses for the current user.
    static QString defaultFolder();
    static QString defaultKey();

    // True when this process is the first; it then listens for later starts.
    bool acquire();
    // A later start: asks the first to come forward; false when nobody answered.
    bool activateFirst(int timeoutMs = 2000);

signals:
    void activationRequested();

private:
    QString lockPath() const;
    QString socketPath() const;

    QString folder_;
    QString key_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace qx

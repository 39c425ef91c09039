/*
 * Keeps one running program per user. acquire tries the lock file at once, without waiting. Only
 * the holder removes any leftover socket and listens on a local socket that only the same user can
 * reach. Each connection there that sends the activate line raises activationRequested and is then
 * closed. A process whose acquire returned false calls activateFirst, which sends that line to the
 * same socket path, built from folder_ and key_ like the lock path.
 */
#include "platform/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace qx {
namespace {
// The trailing newline is dropped for the comparison, so a request that arrives without it still
// counts.
const QByteArray kActivate = QByteArrayLiteral("activate\n");
}

SingleInstance::SingleInstance(const QString& folder, const QString& key, QObject* parent)
    : QObject(parent), folder_(folder), key_(key) {}

SingleInstance::~SingleInstance() {
    // The lock itself goes with lock_, whose QLockFile unlocks when it is destroyed.
    if (server_) server_->close();
}

QString SingleInstance::defaultFolder() {
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString SingleInstance::defaultKey() {
    // The user id in the key keeps each user's lock and socket apart, for example
    // "quandrelix-1000".
    return QStringLiteral("quandrelix-%1").arg(static_cast<qulonglong>(getuid()));
}

QString SingleInstance::lockPath() const { return folder_ + u'/' + key_ + QStringLiteral(".lock"); }

QString SingleInstance::socketPath() const { return folder_ + u'/' + key_ + QStringLiteral(".sock"); }

bool SingleInstance::acquire() {
    lock_ = std::make_unique<QLockFile>(lockPath());
    // A lock left by a process that no longer runs is taken over.
    lock_->setStaleLockTime(0);
    // A zero timeout: a lock held by a running process fails at once.
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    // A socket left by an ended first instance would refuse the listen.
    QLocalServer::removeServer(socketPath());
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        // Drains every pending connection, not just one per signal.
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                // Only the one request is known; anything else is ignored.
                if (peer->readAll().startsWith(kActivate.trimmed())) emit activationRequested();
                // One read ends the connection, and its disconnect then frees the socket.
                peer->disconnectFromServer();
            });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    server_->listen(socketPath());
    return true;
}

bool SingleInstance::activateFirst(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kActivate);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    // Waits for the first instance to hang up, so the request is read before this process ends;
    // only whether the bytes were written decides the result.
    socket.waitForDisconnected(timeoutMs);
    return sent;
}

}  // namespace qx

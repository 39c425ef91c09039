// A command-link client on a plain socket, so a test can write before it
// reads, leave answers unread, and see how the connection ends: an end of
// file, or an error such as a reset.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qxtest {

class RawLinkClient {
public:
    explicit RawLinkClient(const QString& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), std::min<size_t>(name.size(), sizeof address.sun_path - 1));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawLinkClient() { closeNow(); }
    RawLinkClient(const RawLinkClient&) = delete;
    RawLinkClient& operator=(const RawLinkClient&) = delete;

    bool connected() const { return connected_; }
    // 0 when every byte went, else the error. The event loop runs while the
    // socket is full, so a server in the same process can read.
    int send(const QByteArray& bytes) {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::send(fd_, bytes.constData() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
            if (n > 0) done += n;
            else QTest::qWait(1);
        }
        return 0;
    }
    // Everything up to the end of the connection, the event loop running
    // meanwhile; `error` is 0 for an end of file, else how the read failed
    // (ETIMEDOUT when the end did not come within five seconds).
    QByteArray readToEnd(int& error) {
        QByteArray got;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000) {
            char buffer[256];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                got.append(buffer, n);
                continue;
            }
            if (n == 0) {
                error = 0;
                return got;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                error = errno;
                return got;
            }
            QTest::qWait(5);
        }
        error = ETIMEDOUT;
        return got;
    }
    void closeNow() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

}  // namespace qxtest

#include "platform/command_link.h"

#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStringDecoder>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx {
namespace {

const QString kOk = QStringLiteral("OK");
// How long a refused client may keep its connection to read the answer.
constexpr int kRefusedGraceMs = 2000;

QString err(const QString& reason) { return QStringLiteral("ERR ") + reason; }
QString err(const char* reason) { return err(QString::fromLatin1(reason)); }

// The folder exists as a real folder of this user with no access for others.
bool makePrivateFolder(const QString& folder, QString& error) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        error = QStringLiteral("cannot create ") + folder;
        return false;
    }
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        error = folder + QStringLiteral(" is not a folder of this user");
        return false;
    }
    if ((st.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0) {
        error = QStringLiteral("cannot make ") + folder + QStringLiteral(" private");
        return false;
    }
    return true;
}

bool connected(const QLocalSocket* socket) { return socket && socket->state() == QLocalSocket::ConnectedState; }

}  // namespace

QString linkEscape(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == u'\\') out += QStringLiteral("\\\\");
        else if (c == u'\n') out += QStringLiteral("\\n");
        else if (c == u'\r') out += QStringLiteral("\\r");
        else out += c;
    }
    return out;
}

bool linkUnescape(const QString& text, QString& value) {
    value.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            value += text[i];
            continue;
        }
        if (++i >= text.size()) return false;
        switch (text[i].unicode()) {
            case '\\': value += u'\\'; break;
            case 'n': value += u'\n'; break;
            case 'r': value += u'\r'; break;
            default: return false;
        }
    }
    return true;
}

LinkReply CommandLinkSession::handleBytes(const QByteArray& line) {
    // A NUL would end the text early in the engine's eight-bit strings.
    if (line.contains('\0')) return {err("bad character")};
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(line);
    if (decode.hasError()) return {err("bad character")};
    return handleLine(text);
}

LinkReply CommandLinkSession::handleLine(const QString& line) {
    const qsizetype space = line.indexOf(u' ');
    const QString verb = line.left(space < 0 ? line.size() : space);
    const QString rest = space < 0 ? QString() : line.mid(space + 1);
    if (verb == u"CONNECT") {
        connected_ = rest == topic_;
        return {connected_ ? kOk : err("unknown topic")};
    }
    if (!connected_) return {err("not connected")};
    if (verb == u"REQUEST") {
        if (!items_->hasItem(rest)) return {err("unknown item")};
        const LinkAnswer a = items_->request(rest);
        return {a.ok ? kOk + u' ' + linkEscape(a.text) : err(a.text), a.close};
    }
    if (verb == u"POKE") {
        const qsizetype gap = rest.indexOf(u' ');
        const QString item = rest.left(gap < 0 ? rest.size() : gap);
        if (!items_->hasItem(item)) return {err("unknown item")};
        QString value;
        if (!linkUnescape(gap < 0 ? QString() : rest.mid(gap + 1), value)) return {err("bad escape")};
        if (value.size() > maxValueChars_) return {err("too long")};
        const LinkAnswer a = items_->poke(item, value);
        return {a.ok ? kOk : err(a.text), a.close, a.wrongCode};
    }
    return {err("unknown request")};
}

struct CommandLinkServer::Connection {
    quint64 id = 0;
    QPointer<QLocalSocket> socket;
    std::unique_ptr<CommandLinkSession> session;
    QTimer idle;
    QByteArray buffer;
    bool discarding = false;  // the rest of a line already answered as too long
    int waiting = 0;          // requests of this connection in the queue
};

CommandLinkServer::CommandLinkServer(QString topic, LinkItemsFactory newItems, QObject* parent)
    : QObject(parent), topic_(std::move(topic)), newItems_(std::move(newItems)) {
    holdRetry_.setSingleShot(true);
    holdRetry_.setInterval(50);
    connect(&holdRetry_, &QTimer::timeout, this, [this] { drain(); });
    codePause_.setSingleShot(true);
    // Never shorter than asked: a coarse timer may end a little early.
    codePause_.setTimerType(Qt::PreciseTimer);
    connect(&codePause_, &QTimer::timeout, this, [this] { drain(); });
}

CommandLinkServer::~CommandLinkServer() { close(); }

QString CommandLinkServer::defaultFolder() {
    return SingleInstance::defaultFolder() + u'/' + SingleInstance::defaultKey() + QStringLiteral(".link");
}

QString CommandLinkServer::socketPath() const { return folder_ + u'/' + topic_; }

bool CommandLinkServer::listen(const QString& folder) {
    close();
    folder_ = folder;
    error_.clear();
    if (!makePrivateFolder(folder_, error_)) return false;
    // The folder is ours alone, so a socket left in it is one of ours from a
    // program that ended; a running one holds the single-instance lock.
    QLocalServer::removeServer(socketPath());
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, [this] { accept(); });
    if (!server_->listen(socketPath())) {
        error_ = server_->errorString();
        server_.reset();
        return false;
    }
    QFile::setPermissions(socketPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

void CommandLinkServer::close() {
    holdRetry_.stop();
    codePause_.stop();
    if (server_) {
        server_->close();
        server_.reset();
    }
    for (const Waiting& w : queue_)
        if (connected(w.connection->socket)) w.connection->socket->write(err("shutting down").toUtf8() + '\n');
    queue_.clear();
    for (auto& [id, c] : connections_) {
        c->idle.stop();
        QLocalSocket* socket = c->socket;
        if (!socket) continue;
        socket->disconnect(this);
        socket->flush();
        socket->disconnectFromServer();
        // Later: the shutdown may run inside a handler of this very socket.
        socket->deleteLater();
    }
    connections_.clear();
}

void CommandLinkServer::accept() {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        peer->setParent(this);
        if (static_cast<int>(connections_.size()) >= limits_.connections) {
            refuse(peer, err("busy").toUtf8() + '\n');
            continue;
        }
        auto c = std::make_shared<Connection>();
        c->id = nextId_++;
        c->socket = peer;
        c->session = std::make_unique<CommandLinkSession>(topic_, newItems_(), limits_.valueChars);
        c->idle.setSingleShot(true);
        const quint64 id = c->id;
        connect(&c->idle, &QTimer::timeout, this, [this, id] {
            auto it = connections_.find(id);
            if (it == connections_.end() || it->second->waiting > 0) return;
            const std::shared_ptr<Connection> keep = it->second;  // its timer is the sender
            QLocalSocket* socket = keep->socket;
            drop(id);
            if (!connected(socket)) return;
            socket->write(err("idle").toUtf8() + '\n');
            socket->disconnectFromServer();
        });
        connect(peer, &QLocalSocket::readyRead, this, [this, id] { read(id); });
        connect(peer, &QLocalSocket::disconnected, this, [this, id] { drop(id); });
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connections_[id] = c;
        startIdle(*c);
        if (peer->bytesAvailable() > 0) read(id);
    }
}

void CommandLinkServer::refuse(QLocalSocket* peer, const QByteArray& answer) {
    // Closing a socket with the client's bytes unread makes the client read
    // a reset, maybe before the answer: what it sends is taken and passed
    // over, and only the writing side is shut, so it reads the answer and
    // then the end. The socket goes when the client closes it, or after the
    // grace period.
    const auto passOver = [peer] { peer->readAll(); };
    connect(peer, &QLocalSocket::readyRead, peer, passOver);
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    passOver();
    peer->write(answer);
    peer->flush();
    const auto shutWriting = [peer] {
        if (peer->bytesToWrite() == 0) ::shutdown(static_cast<int>(peer->socketDescriptor()), SHUT_WR);
    };
    if (peer->bytesToWrite() == 0)
        shutWriting();
    else
        connect(peer, &QLocalSocket::bytesWritten, peer, shutWriting);
    QTimer::singleShot(kRefusedGraceMs, peer, [peer, passOver] {
        passOver();
        peer->abort();
        peer->deleteLater();
    });
}

void CommandLinkServer::read(quint64 id) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    const std::shared_ptr<Connection> c = it->second;
    if (!c->socket) return;
    c->buffer += c->socket->readAll();
    for (;;) {
        const qsizetype end = c->buffer.indexOf('\n');
        if (end < 0) {
            // Past the limit without a line end: answered now, the rest of
            // the line passed over when it comes.
            if (c->buffer.size() > limits_.lineBytes) {
                if (!c->discarding) enqueue(c, {}, true);
                c->discarding = true;
                c->buffer.clear();
            }
            break;
        }
        QByteArray line = c->buffer.left(end);
        c->buffer.remove(0, end + 1);
        if (std::exchange(c->discarding, false)) continue;
        if (line.endsWith('\r')) line.chop(1);
        const bool tooLong = line.size() > limits_.lineBytes;
        enqueue(c, tooLong ? QByteArray() : std::move(line), tooLong);
    }
    drain();
}

void CommandLinkServer::enqueue(const std::shared_ptr<Connection>& c, QByteArray line, bool tooLong) {
    // A connection whose request waits is not idle.
    c->idle.stop();
    ++c->waiting;
    queue_.push_back({c, std::move(line), tooLong});
}

void CommandLinkServer::drain() {
    // A request that comes while a command runs (inside a message box's
    // loop) waits for that command to end: this loop takes it next.
    if (draining_) return;
    draining_ = true;
    // One queue for every connection: a pause after a wrong code holds back
    // the guesses of the other connections too, and a right code waits only
    // for the codes that came before it.
    while (!queue_.empty() && !codePause_.isActive()) {
        if (hold_ && hold_()) {
            holdRetry_.start();
            break;
        }
        const Waiting w = std::move(queue_.front());
        queue_.pop_front();
        answer(w);
    }
    draining_ = false;
}

void CommandLinkServer::answer(const Waiting& w) {
    Connection& c = *w.connection;
    --c.waiting;
    const LinkReply reply = w.tooLong ? LinkReply{err("too long")} : c.session->handleBytes(w.line);
    if (reply.wrongCode && limits_.wrongCodePauseMs > 0) codePause_.start(limits_.wrongCodePauseMs);
    QLocalSocket* socket = c.socket;
    // A client that went after sending still has its commands run.
    if (!connected(socket) || !connections_.count(c.id)) return;
    socket->write(reply.line.toUtf8() + '\n');
    socket->flush();
    if (socket->bytesToWrite() > limits_.unreadBytes) {
        // The client does not read: its answers would pile up here.
        drop(c.id);
        socket->abort();
        return;
    }
    if (reply.close) {
        drop(c.id);
        socket->disconnectFromServer();
        return;
    }
    if (c.waiting == 0) startIdle(c);
}

void CommandLinkServer::drop(quint64 id) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    it->second->idle.stop();
    connections_.erase(it);
}

void CommandLinkServer::startIdle(Connection& c) {
    if (limits_.idleSeconds > 0) c.idle.start(limits_.idleSeconds * 1000);
}

}  // namespace qx

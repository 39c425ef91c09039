#include "platform/command_link.h"

#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <sys/stat.h>
#include <unistd.h>

namespace qx {
namespace {

const QString kOk = QStringLiteral("OK");

QString err(const char* reason) { return QStringLiteral("ERR ") + QString::fromLatin1(reason); }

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

QString CommandLinkSession::handleLine(const QString& line) {
    const qsizetype space = line.indexOf(u' ');
    const QString verb = line.left(space < 0 ? line.size() : space);
    const QString rest = space < 0 ? QString() : line.mid(space + 1);
    if (verb == u"CONNECT") {
        connected_ = rest == topic_;
        return connected_ ? kOk : err("unknown topic");
    }
    if (!connected_) return err("not connected");
    if (verb == u"REQUEST") {
        if (!target_.hasItem(rest)) return err("unknown item");
        return kOk + u' ' + linkEscape(target_.request(rest));
    }
    if (verb == u"POKE") {
        const qsizetype gap = rest.indexOf(u' ');
        const QString item = rest.left(gap < 0 ? rest.size() : gap);
        if (!target_.hasItem(item)) return err("unknown item");
        QString value;
        if (!linkUnescape(gap < 0 ? QString() : rest.mid(gap + 1), value)) return err("bad escape");
        target_.poke(item, value);
        return kOk;
    }
    return err("unknown request");
}

CommandLinkServer::CommandLinkServer(QString topic, ILinkTarget& target, QObject* parent)
    : QObject(parent), topic_(std::move(topic)), target_(target) {}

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
    if (!server_) return;
    server_->close();
    server_.reset();
}

void CommandLinkServer::accept() {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        auto session = std::make_shared<CommandLinkSession>(topic_, target_);
        connect(peer, &QLocalSocket::readyRead, peer, [peer, session] {
            while (peer->canReadLine()) {
                QByteArray line = peer->readLine(kMaxLinkLine + 2);
                if (!line.endsWith('\n')) {
                    peer->write("ERR line too long\n");
                    peer->disconnectFromServer();
                    return;
                }
                line.chop(1);
                if (line.endsWith('\r')) line.chop(1);
                peer->write(session->handleLine(QString::fromUtf8(line)).toUtf8() + '\n');
            }
            if (peer->bytesAvailable() > kMaxLinkLine) {
                peer->write("ERR line too long\n");
                peer->disconnectFromServer();
            }
        });
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    }
}

}  // namespace qx

#pragma once
// The command link: another program of the same user pokes and requests
// named items, as it would over a DDE link. A local socket in a per-user
// folder (mode 0700, the socket 0600) carries one UTF-8 request per line;
// the protocol is written down in the README. Every connection has items of
// its own, made for it when it connects.

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <memory>

class QLocalSocket;

namespace qx {

// What the items answer to one request: a value (for a request) or an error
// reason; `close` ends the connection after the answer; `wrongCode` says a
// command came with a wrong access code, which the link makes slow to guess.
struct LinkAnswer {
    bool ok = true;
    QString text;
    bool close = false;
    bool wrongCode = false;

    static LinkAnswer value(QString v) { return {true, std::move(v), false}; }
    static LinkAnswer error(QString reason, bool closeAfter = false) { return {false, std::move(reason), closeAfter}; }
};

// One connection's items.
class ILinkItems {
public:
    virtual ~ILinkItems() = default;
    virtual bool hasItem(const QString& item) const = 0;
    virtual LinkAnswer request(const QString& item) const = 0;
    virtual LinkAnswer poke(const QString& item, const QString& value) = 0;
};

using LinkItemsFactory = std::function<std::unique_ptr<ILinkItems>()>;

struct LinkLimits {
    int connections = 8;
    qsizetype lineBytes = 65536;         // without the line end
    qsizetype valueChars = 32767;        // once unescaped
    qint64 unreadBytes = 1024 * 1024;    // answers the client has not taken
    int idleSeconds = 60;
    // After a wrong access code from any connection, no request of any
    // connection is taken for this long, so guesses cost a second each
    // however many connections they come on.
    int wrongCodePauseMs = 1000;
};

// "\\", "\n" and "\r" stand for a backslash, a line feed and a carriage
// return inside a value.
QString linkEscape(const QString& value);
// False for a dangling backslash or an unknown escape.
bool linkUnescape(const QString& text, QString& value);

struct LinkReply {
    QString line;  // without its line end
    bool close = false;
    bool wrongCode = false;
};

// One client's conversation: the topic first, then pokes and requests.
class CommandLinkSession {
public:
    CommandLinkSession(QString topic, std::unique_ptr<ILinkItems> items, qsizetype maxValueChars = 32767)
        : topic_(std::move(topic)), items_(std::move(items)), maxValueChars_(maxValueChars) {}
    // A line as it came off the wire, without its line end.
    LinkReply handleBytes(const QByteArray& line);
    LinkReply handleLine(const QString& line);

private:
    QString topic_;
    std::unique_ptr<ILinkItems> items_;
    qsizetype maxValueChars_;
    bool connected_ = false;
};

class CommandLinkServer : public QObject {
    Q_OBJECT
public:
    CommandLinkServer(QString topic, LinkItemsFactory newItems, QObject* parent = nullptr);
    ~CommandLinkServer() override;

    // The folder the program uses for the current user.
    static QString defaultFolder();
    void setLimits(const LinkLimits& limits) { limits_ = limits; }
    // While it answers true (a modal dialog is open), requests wait in one
    // queue and run in order once it answers false.
    void setHold(std::function<bool()> hold) { hold_ = std::move(hold); }
    // Listens on `folder`/topic; false (and no socket) when the folder
    // cannot be made private to this user or the socket cannot be opened.
    bool listen(const QString& folder);
    bool isListening() const { return server_ != nullptr; }
    // Stops listening; requests still waiting are answered "ERR shutting
    // down" and every connection is closed.
    void close();
    QString socketPath() const;
    const QString& error() const { return error_; }
    int connectionCount() const { return static_cast<int>(connections_.size()); }

private:
    struct Connection;
    struct Waiting {
        std::shared_ptr<Connection> connection;  // kept for its commands after the client went
        QByteArray line;
        bool tooLong;
    };
    void accept();
    // Answers a client that cannot be served and lets it go without a reset.
    void refuse(QLocalSocket* peer, const QByteArray& answer);
    void read(quint64 id);
    void enqueue(const std::shared_ptr<Connection>& c, QByteArray line, bool tooLong);
    void drain();
    void answer(const Waiting& w);
    void drop(quint64 id);
    void startIdle(Connection& c);

    QString topic_;
    LinkItemsFactory newItems_;
    LinkLimits limits_;
    std::function<bool()> hold_;
    QString folder_;
    QString error_;
    std::unique_ptr<QLocalServer> server_;
    std::map<quint64, std::shared_ptr<Connection>> connections_;
    std::deque<Waiting> queue_;
    QTimer holdRetry_;
    QTimer codePause_;  // running: a wrong code was answered a moment ago
    quint64 nextId_ = 1;
    bool draining_ = false;
};

}  // namespace qx

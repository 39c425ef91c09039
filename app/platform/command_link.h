#pragma once
// The command link: another program of the same user pokes and requests the
// named items of one window, as it would over a DDE link. A local socket in
// a per-user folder (mode 0700, the socket 0600) carries one request per
// line; the protocol is written down in the README.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <memory>

namespace qx {

// The window whose items the link serves.
class ILinkTarget {
public:
    virtual ~ILinkTarget() = default;
    virtual bool hasItem(const QString& item) const = 0;
    virtual QString request(const QString& item) const = 0;
    virtual void poke(const QString& item, const QString& value) = 0;
};

// "\\", "\n" and "\r" stand for a backslash, a line feed and a carriage
// return inside a value.
QString linkEscape(const QString& value);
// False for a dangling backslash or an unknown escape.
bool linkUnescape(const QString& text, QString& value);

// One client's conversation: the topic first, then pokes and requests.
class CommandLinkSession {
public:
    CommandLinkSession(QString topic, ILinkTarget& target) : topic_(std::move(topic)), target_(target) {}
    QString handleLine(const QString& line);  // the reply, without its line end

private:
    QString topic_;
    ILinkTarget& target_;
    bool connected_ = false;
};

inline constexpr qsizetype kMaxLinkLine = 65536;

class CommandLinkServer : public QObject {
    Q_OBJECT
public:
    CommandLinkServer(QString topic, ILinkTarget& target, QObject* parent = nullptr);
    ~CommandLinkServer() override;

    // The folder the program uses for the current user.
    static QString defaultFolder();
    // Listens on `folder`/topic; false (and no socket) when the folder
    // cannot be made private to this user or the socket cannot be opened.
    bool listen(const QString& folder);
    void close();
    QString socketPath() const;
    const QString& error() const { return error_; }

private:
    void accept();

    QString topic_;
    ILinkTarget& target_;
    QString folder_;
    QString error_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace qx

// The command link: its line protocol, and the socket other programs reach
// in a folder only this user can enter.

#include "platform/command_link.h"

#include "app_test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTest>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace qx;

struct Items : ILinkTarget {
    // Only A and B exist. hasItem answers from this map, and request uses at(), so the session has
    // to refuse unknown items before it asks.
    std::map<QString, QString> values{{QStringLiteral("A"), QString()}, {QStringLiteral("B"), QString()}};
    QStringList pokes;
    bool hasItem(const QString& item) const override { return values.count(item) != 0; }
    QString request(const QString& item) const override { return values.at(item); }
    void poke(const QString& item, const QString& value) override {
        values[item] = value;
        // Each poke that reaches the target is logged in order, which shows that refused pokes
        // never arrive.
        pokes << item;
    }
};

TEST(LinkEscape, values_with_line_ends_and_backslashes_cross_unchanged) {
    // The value holds a backslash, a newline, a carriage return and a literal backslash-n, and all
    // of them must stay distinct after escaping.
    const QString value = QStringLiteral("a\\b\nc\r\\n");
    const QString escaped = linkEscape(value);
    EXPECT_FALSE(escaped.contains(u'\n'));
    EXPECT_FALSE(escaped.contains(u'\r'));
    QString back;
    ASSERT_TRUE(linkUnescape(escaped, back));
    EXPECT_EQ(back, value);
    // A trailing lone backslash and an unknown escape both make unescape fail.
    EXPECT_FALSE(linkUnescape(QStringLiteral("end\\"), back));
    EXPECT_FALSE(linkUnescape(QStringLiteral("\\t"), back));
}

TEST(LinkSession, the_topic_comes_first_then_items_are_poked_and_requested) {
    Items items;
    CommandLinkSession s(QStringLiteral("DDEQXOperation"), items);
    // Each line with its expected reply, run in order on one session: nothing works before a
    // CONNECT that names the session's own topic, and an escaped \n in a poke becomes a real
    // newline.
    const std::pair<const char*, const char*> steps[] = {
        {"POKE A x", "ERR not connected"},
        {"CONNECT Other", "ERR unknown topic"},
        {"REQUEST A", "ERR not connected"},
        {"CONNECT DDEQXOperation", "OK"},
        {"POKE A two words\\nand a line", "OK"},
        {"REQUEST A", "OK two words\\nand a line"},
        {"POKE B", "OK"},
        {"POKE C x", "ERR unknown item"},
        {"REQUEST C", "ERR unknown item"},
        {"POKE A bad\\q", "ERR bad escape"},
        {"EXECUTE A", "ERR unknown request"},
    };
    for (const auto& [line, reply] : steps)
        EXPECT_EQ(s.handleLine(QString::fromLatin1(line)), QString::fromLatin1(reply)) << line;
    // The bad-escape poke left A at its earlier value, and only the two accepted pokes reached the
    // target.
    EXPECT_EQ(items.values[QStringLiteral("A")], QStringLiteral("two words\nand a line"));
    EXPECT_EQ(items.pokes, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

QByteArray exchange(QLocalSocket& socket, const QByteArray& line) {
    socket.write(line + '\n');
    socket.flush();
    // qWait runs the event loop, which lets a server in this thread read and answer; after 5000 ms
    // readLine returns whatever has arrived, possibly nothing.
    QElapsedTimer timer;
    timer.start();
    while (!socket.canReadLine() && timer.elapsed() < 5000) QTest::qWait(5);
    return socket.readLine().trimmed();
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    // lstat above reports a symbolic link itself and not its target; only the permission bits are
    // kept.
    return st.st_mode & 0777;
}

TEST(LinkServer, listens_in_a_private_folder_and_serves_a_client) {
    qxtest::TempDir temp;
    const QString folder = temp.file(QStringLiteral("link"));
    Items items;
    CommandLinkServer server(QStringLiteral("DDEQXOperation"), items);
    ASSERT_TRUE(server.listen(folder)) << server.error().toStdString();
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(server.socketPath()), 0600u);
    QLocalSocket client;
    client.connectToServer(server.socketPath());
    ASSERT_TRUE(client.waitForConnected(2000));
    EXPECT_EQ(exchange(client, "CONNECT DDEQXOperation"), QByteArray("OK"));
    EXPECT_EQ(exchange(client, "POKE A caf\xC3\xA9"), QByteArray("OK"));
    EXPECT_EQ(items.values[QStringLiteral("A")], QStringLiteral("caf\u00E9"));
    EXPECT_EQ(exchange(client, "REQUEST A"), QByteArray("OK caf\xC3\xA9"));
    // A line without end past the limit is refused and the link dropped.
    client.write(QByteArray(kMaxLinkLine + 10, 'x'));
    client.flush();
    QElapsedTimer timer;
    timer.start();
    while (client.state() == QLocalSocket::ConnectedState && timer.elapsed() < 5000) QTest::qWait(5);
    EXPECT_NE(client.state(), QLocalSocket::ConnectedState);
}

TEST(LinkServer, a_folder_open_to_others_is_made_private_and_a_link_in_its_place_refused) {
    qxtest::TempDir temp;
    const QString open = temp.file(QStringLiteral("open"));
    // The folder starts open to everyone, and listen() must tighten it to owner-only.
    ASSERT_TRUE(QDir().mkdir(open));
    ::chmod(QFile::encodeName(open).constData(), 0777);
    Items items;
    CommandLinkServer server(QStringLiteral("T"), items);
    ASSERT_TRUE(server.listen(open));
    EXPECT_EQ(modeOf(open), 0700u);
    server.close();
    const QString linked = temp.file(QStringLiteral("linked"));
    // A symbolic link to the folder, standing where a real folder should be, is refused: an error
    // is left, and nothing named T appears behind it.
    ASSERT_TRUE(QFile::link(open, linked));
    EXPECT_FALSE(server.listen(linked));
    EXPECT_FALSE(server.error().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(linked + QStringLiteral("/T")));
}

}  // namespace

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
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>
#include <map>

#include "printed_cases.h"
#include "raw_link_client.h"

namespace {

using namespace qx;

// Two items shared by every connection, so a test can see what they got.
struct Items {
    // Tests the command link at two levels: a CommandLinkSession fed lines or raw bytes directly,
    // and a CommandLinkServer on a local socket that real clients reach through Qt's event loop.
    // The server builds one items object per connection from the factory it is given. The fakes
    // here all write into state the test owns, so a test reads pokes and logs afterwards. A
    // session must see CONNECT with its topic before any POKE or REQUEST. Later suites cover the
    // byte rules for values, the one-command-at-a-time queue and its hold, the cap of eight
    // connections, and the pause after a wrong code.
    std::map<QString, QString> values{{QStringLiteral("A"), QString()}, {QStringLiteral("B"), QString()}};
    QStringList pokes;
};

// Answers for the shared Items: every key in the map is an item, a request returns its current
// value, and a poke stores the value and logs the item name.
struct ItemsView : ILinkItems {
    explicit ItemsView(Items& items) : items(items) {}
    Items& items;
    bool hasItem(const QString& item) const override { return items.values.count(item) != 0; }
    LinkAnswer request(const QString& item) const override { return LinkAnswer::value(items.values.at(item)); }
    LinkAnswer poke(const QString& item, const QString& value) override {
        items.values[item] = value;
        items.pokes << item;
        return {};
    }
};

// Captures the Items by reference, so the Items must outlive the server that calls the factory;
// each connection gets its own view of the same map.
LinkItemsFactory factory(Items& items) {
    return [&items] { return std::make_unique<ItemsView>(items); };
}

// Escaping removes both kinds of line end, so a value fits on one protocol line. Unescaping
// rejects a trailing lone backslash and an escape it does not know, such as \t.
TEST(LinkEscape, values_with_line_ends_and_backslashes_cross_unchanged) {
    const QString value = QStringLiteral("a\\b\nc\r\\n");
    const QString escaped = linkEscape(value);
    EXPECT_FALSE(escaped.contains(u'\n'));
    EXPECT_FALSE(escaped.contains(u'\r'));
    QString back;
    ASSERT_TRUE(linkUnescape(escaped, back));
    EXPECT_EQ(back, value);
    EXPECT_FALSE(linkUnescape(QStringLiteral("end\\"), back));
    EXPECT_FALSE(linkUnescape(QStringLiteral("\\t"), back));
}

// The steps run in order against one session. Steps that fail before CONNECT, and pokes that fail,
// never reach the items, which is why the poke log holds only A and B.
TEST(LinkSession, the_topic_comes_first_then_items_are_poked_and_requested) {
    Items items;
    CommandLinkSession s(QStringLiteral("DDEQXOperation"), std::make_unique<ItemsView>(items));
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
        EXPECT_EQ(s.handleLine(QString::fromLatin1(line)).line, QString::fromLatin1(reply)) << line;
    // The \n escape in the poked text is stored as a real line end, and REQUEST escaped it again
    // for the wire.
    EXPECT_EQ(items.values[QStringLiteral("A")], QStringLiteral("two words\nand a line"));
    EXPECT_EQ(items.pokes, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// Polls with qWait rather than blocking, because the server runs in this same thread and answers
// only while the event loop turns. After 5 seconds it reads whatever is there, possibly nothing.
QByteArray exchange(QLocalSocket& socket, const QByteArray& line) {
    socket.write(line + '\n');
    socket.flush();
    QElapsedTimer timer;
    timer.start();
    while (!socket.canReadLine() && timer.elapsed() < 5000) QTest::qWait(5);
    return socket.readLine().trimmed();
}

// lstat reads a symbolic link's own mode rather than its target's; only the permission bits are
// kept.
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

// 0700 keeps other users out of the folder and 0600 keeps the socket to its owner. The value's
// UTF-8 bytes are stored as the matching QString and come back as the same bytes.
TEST(LinkServer, listens_in_a_private_folder_and_serves_a_client) {
    qxtest::TempDir temp;
    const QString folder = temp.file(QStringLiteral("link"));
    Items items;
    CommandLinkServer server(QStringLiteral("DDEQXOperation"), factory(items));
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
}

// listen tightens an existing folder from 0777 to 0700. A symbolic link given as the folder is
// refused with an error, and no socket appears behind it.
TEST(LinkServer, a_folder_open_to_others_is_made_private_and_a_link_in_its_place_refused) {
    qxtest::TempDir temp;
    const QString open = temp.file(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkdir(open));
    ::chmod(QFile::encodeName(open).constData(), 0777);
    Items items;
    CommandLinkServer server(QStringLiteral("T"), factory(items));
    ASSERT_TRUE(server.listen(open));
    EXPECT_EQ(modeOf(open), 0700u);
    // After close, the same server can listen again, here at the link.
    server.close();
    const QString linked = temp.file(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(open, linked));
    EXPECT_FALSE(server.listen(linked));
    EXPECT_FALSE(server.error().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(linked + QStringLiteral("/T")));
}

}  // namespace

namespace {

using namespace qx;

// The bytes a client sends in one line, against the reply.
struct WireCase {
    const char* label;
    QByteArray line;
    const char* reply;
};

void PrintTo(const WireCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class LinkWire : public ::testing::TestWithParam<WireCase> {};

// Each bad line gets its own error and the connection stays open, as the final poke shows.
TEST_P(LinkWire, values_are_utf8_without_nul_and_at_most_32767_characters) {
    Items items;
    CommandLinkSession s(QStringLiteral("T"), std::make_unique<ItemsView>(items));
    ASSERT_EQ(s.handleBytes("CONNECT T").line, QStringLiteral("OK"));
    const LinkReply reply = s.handleBytes(GetParam().line);
    EXPECT_EQ(reply.line, QString::fromLatin1(GetParam().reply));
    EXPECT_FALSE(reply.close);
    // The connection goes on.
    EXPECT_EQ(s.handleBytes("POKE B ok").line, QStringLiteral("OK"));
}

// Length is counted in UTF-16 units after unescaping: 32767 plain bytes pass and 32768 do not.
// 16384 four-byte characters make 32768 units, one too many. 32767 escaped line ends are 65534
// bytes yet decode to 32767 characters, so they pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkWire,
    ::testing::Values(
        WireCase{"nul_byte", QByteArray("POKE A a\0b", 10), "ERR bad character"},
        WireCase{"broken_utf8", QByteArray("POKE A caf\xC3"), "ERR bad character"},
        WireCase{"longest_value", "POKE A " + QByteArray(32767, 'v'), "OK"},
        WireCase{"one_character_more", "POKE A " + QByteArray(32768, 'v'), "ERR too long"},
        WireCase{"four_byte_characters_count_as_two", "POKE A " + QByteArray(16384, 'v').replace("v", "\xF0\x9F\x98\x80"),
                 "ERR too long"},
        WireCase{"escapes_count_once_decoded", "POKE A " + QByteArray(32767, 'n').replace("n", "\\n"), "OK"}),
    [](const ::testing::TestParamInfo<WireCase>& info) { return std::string(info.param.label); });

// The same polling read as exchange, with a wait the caller can set for answers that come after
// several pauses.
QByteArray readLine(QLocalSocket& socket, int ms = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!socket.canReadLine() && timer.elapsed() < ms) QTest::qWait(5);
    return socket.readLine().trimmed();
}

// A slow item: its poke runs the event loop, as a command with a message box does.
struct SlowItems : ILinkItems {
    explicit SlowItems(QStringList& log) : log(log) {}
    QStringList& log;
    bool hasItem(const QString&) const override { return true; }
    LinkAnswer request(const QString& item) const override { return LinkAnswer::value(item); }
    // Logging before and after the wait shows whether another command started while this one was
    // still inside its event loop.
    LinkAnswer poke(const QString& item, const QString& value) override {
        log << item + QStringLiteral(" begins");
        if (value == u"slow") QTest::qWait(300);
        log << item + QStringLiteral(" ends");
        return {};
    }
};

// Every connection gets a SlowItems writing to the same log. setHold gives the server a callback
// to ask, and while it returns true, queued commands wait.
class LinkQueue : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<CommandLinkServer>(QStringLiteral("T"),
                                                     [this] { return std::make_unique<SlowItems>(log); });
        server->setHold([this] { return held; });
        ASSERT_TRUE(server->listen(temp.file(QStringLiteral("link"))));
    }
    std::unique_ptr<QLocalSocket> client() {
        auto c = std::make_unique<QLocalSocket>();
        c->connectToServer(server->socketPath());
        EXPECT_TRUE(c->waitForConnected(2000));
        return c;
    }
    qxtest::TempDir temp;
    QStringList log;
    bool held = false;
    std::unique_ptr<CommandLinkServer> server;
};

// a's slow poke is already inside qWait when b's lines arrive; the log shows that the second poke
// began only after the first ended, not during its wait.
TEST_F(LinkQueue, a_request_that_comes_while_a_command_runs_waits_for_it) {
    auto a = client();
    auto b = client();
    a->write("CONNECT T\nPOKE first slow\n");
    a->flush();
    QTest::qWait(50);
    b->write("CONNECT T\nPOKE second quick\n");
    b->flush();
    EXPECT_EQ(readLine(*b), QByteArray("OK"));
    EXPECT_EQ(readLine(*b), QByteArray("OK"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("first begins"), QStringLiteral("first ends"),
                                QStringLiteral("second begins"), QStringLiteral("second ends")}));
}

// While held, even a's CONNECT gets no answer and nothing reaches the items. Once released, the
// commands run in arrival order, a's before b's.
TEST_F(LinkQueue, held_requests_wait_in_order_and_shutdown_answers_those_still_waiting) {
    auto a = client();
    auto b = client();
    held = true;
    a->write("CONNECT T\nPOKE one x\n");
    a->flush();
    QTest::qWait(50);
    b->write("CONNECT T\nPOKE two x\n");
    b->flush();
    QTest::qWait(200);
    EXPECT_FALSE(a->canReadLine());
    EXPECT_TRUE(log.isEmpty());
    held = false;
    EXPECT_EQ(readLine(*b), QByteArray("OK"));
    EXPECT_EQ(readLine(*b), QByteArray("OK"));
    EXPECT_EQ(log.first(), QStringLiteral("one begins"));
    EXPECT_EQ(log.last(), QStringLiteral("two ends"));

    // With the hold back on, a third command from a waits, and closing the server must still
    // answer it.
    held = true;
    a->write("POKE three x\n");
    a->flush();
    QTest::qWait(50);
    server->close();
    // a never read its first two answers, so they come out before the refusal of the waiting poke.
    EXPECT_EQ(readLine(*a), QByteArray("OK"));
    EXPECT_EQ(readLine(*a), QByteArray("OK"));
    EXPECT_EQ(readLine(*a), QByteArray("ERR shutting down"));
    QElapsedTimer timer;
    timer.start();
    while (a->state() == QLocalSocket::ConnectedState && timer.elapsed() < 5000) QTest::qWait(5);
    EXPECT_NE(a->state(), QLocalSocket::ConnectedState);
    EXPECT_FALSE(log.contains(QStringLiteral("three begins")));
    // No one is heard any more.
    QLocalSocket late;
    late.connectToServer(server->socketPath());
    EXPECT_FALSE(late.waitForConnected(500));
}

}  // namespace

namespace {

using namespace qx;

using RawClient = qxtest::RawLinkClient;

// Fills the server with eight open connections and waits until it has counted all eight, because
// accepting runs on the event loop; any further connection then meets the server's limit.
class LinkBusy : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<CommandLinkServer>(QStringLiteral("T"), factory(items));
        ASSERT_TRUE(server->listen(temp.file(QStringLiteral("link"))));
        for (int i = 0; i < 8; ++i) {
            open.push_back(std::make_unique<QLocalSocket>());
            open.back()->connectToServer(server->socketPath());
            ASSERT_TRUE(open.back()->waitForConnected(2000));
        }
        QElapsedTimer timer;
        timer.start();
        while (server->connectionCount() < 8 && timer.elapsed() < 5000) QTest::qWait(5);
        ASSERT_EQ(server->connectionCount(), 8);
    }
    // Counts the sockets the server still owns as children, refused ones included, so releasing a
    // refused socket shows as a drop back to eight.
    int socketsHeld() const { return static_cast<int>(server->findChildren<QLocalSocket*>().size()); }

    qxtest::TempDir temp;
    Items items;
    std::unique_ptr<CommandLinkServer> server;
    std::vector<std::unique_ptr<QLocalSocket>> open;
};

TEST_F(LinkBusy, a_ninth_client_that_writes_first_reads_busy_and_an_end_never_a_reset) {
    RawClient ninth(server->socketPath());
    ASSERT_TRUE(ninth.connected());
    // The whole script goes out before any reading, so the busy answer must come even though the
    // client has already sent commands.
    ASSERT_EQ(ninth.send("CONNECT T\nPOKE A x\nREQUEST A\n"), 0);
    int error = -1;
    EXPECT_EQ(ninth.readToEnd(error), QByteArray("ERR busy\n"));
    // An error of 0 means the stream ended normally rather than with an error code.
    EXPECT_EQ(error, 0) << std::strerror(error);
    // What it sends after its answer is taken as well, not refused with a reset.
    EXPECT_EQ(ninth.send("REQUEST B\n"), 0);
    // None of the refused client's commands ran.
    EXPECT_TRUE(items.pokes.isEmpty());
    // Once the client closes, the refused socket goes at once.
    ninth.closeNow();
    QElapsedTimer timer;
    timer.start();
    while (socketsHeld() > 8 && timer.elapsed() < 1500) QTest::qWait(5);
    EXPECT_EQ(socketsHeld(), 8);
    EXPECT_EQ(server->connectionCount(), 8);
}

// The refused client keeps its end open. The server closes it between 1.9 and 4 seconds after it
// connected, and a write after that fails with EPIPE.
TEST_F(LinkBusy, a_refused_client_that_stays_is_closed_after_two_seconds) {
    QElapsedTimer since;
    since.start();
    RawClient ninth(server->socketPath());
    ASSERT_TRUE(ninth.connected());
    int error = -1;
    EXPECT_EQ(ninth.readToEnd(error), QByteArray("ERR busy\n"));
    EXPECT_EQ(error, 0) << std::strerror(error);
    QTest::qWait(1000);
    EXPECT_EQ(ninth.send("CONNECT T\n"), 0);  // still heard
    while (socketsHeld() > 8 && since.elapsed() < 5000) QTest::qWait(5);
    EXPECT_EQ(socketsHeld(), 8);
    EXPECT_GE(since.elapsed(), 1900);
    EXPECT_LT(since.elapsed(), 4000);
    EXPECT_EQ(ninth.send("CONNECT T\n"), EPIPE);
}

}  // namespace

namespace {

using namespace qx;

// An item C that takes "right" as the code and answers any other value as a
// wrong one; every value it checks goes into the log.
struct CodeItems : ILinkItems {
    explicit CodeItems(QStringList& log) : log(log) {}
    QStringList& log;
    bool hasItem(const QString& item) const override { return item == u"C"; }
    LinkAnswer request(const QString&) const override { return LinkAnswer::error(QStringLiteral("not readable")); }
    // wrongCode tells the server to apply the pause; the answer carries no error, so the client
    // reads OK either way.
    LinkAnswer poke(const QString&, const QString& value) override {
        log << value;
        LinkAnswer answer;
        answer.wrongCode = value != u"right";
        return answer;
    }
};

// The pause is shortened so the tests stay short; what is checked is the
// order of the answers and that each wrong code cost at least its pause.
class LinkWrongCode : public ::testing::Test {
protected:
    static constexpr int kPause = 300;  // ms
    // The shorter pause goes in through setLimits before listen, so every connection works under
    // it.
    void SetUp() override {
        server = std::make_unique<CommandLinkServer>(QStringLiteral("T"),
                                                     [this] { return std::make_unique<CodeItems>(log); });
        LinkLimits limits;
        limits.wrongCodePauseMs = kPause;
        server->setLimits(limits);
        ASSERT_TRUE(server->listen(temp.file(QStringLiteral("link"))));
    }
    // Each client comes back already connected to topic T, with its CONNECT answered.
    std::unique_ptr<QLocalSocket> client() {
        auto c = std::make_unique<QLocalSocket>();
        c->connectToServer(server->socketPath());
        EXPECT_TRUE(c->waitForConnected(2000));
        c->write("CONNECT T\n");
        c->flush();
        EXPECT_EQ(readLine(*c), QByteArray("OK"));
        return c;
    }
    static void send(QLocalSocket& c, const QByteArray& line) {
        c.write(line + '\n');
        c.flush();
    }
    qxtest::TempDir temp;
    QStringList log;
    std::unique_ptr<CommandLinkServer> server;
};

// From a fault: the thousand codes could be tried in a fifth of a second
// over a few connections.
TEST_F(LinkWrongCode, guesses_on_many_connections_are_checked_one_a_pause) {
    // Four guesses sent at once on four connections still run one at a time with a pause between
    // them, so the last answer comes at least 900 ms after the sends.
    std::vector<std::unique_ptr<QLocalSocket>> clients;
    for (int i = 0; i < 4; ++i) clients.push_back(client());
    QElapsedTimer since;
    since.start();
    for (auto& c : clients) send(*c, "POKE C wrong");
    for (auto& c : clients) EXPECT_EQ(readLine(*c, 10000), QByteArray("OK"));
    EXPECT_GE(since.elapsed(), 3 * kPause) << "four guesses, three pauses between them";
    EXPECT_EQ(log.size(), 4);
}

// The timer starts after the first answer was read, a little after the pause began, hence the
// nine-tenths margin.
TEST_F(LinkWrongCode, the_next_code_waits_out_the_pause_whichever_connection_sends_it) {
    auto guesser = client();
    auto other = client();
    send(*guesser, "POKE C wrong");
    ASSERT_EQ(readLine(*guesser), QByteArray("OK"));
    QElapsedTimer since;
    since.start();
    send(*other, "POKE C wrong");
    EXPECT_EQ(readLine(*other), QByteArray("OK"));
    EXPECT_GE(since.elapsed(), kPause * 9 / 10) << "the pause began as the first answer went";
}

// Another connection's wrong code holds a right one back for its pause,
// never longer: codes that come after the right one wait behind it.
TEST_F(LinkWrongCode, a_right_code_waits_only_for_the_wrong_codes_sent_before_it) {
    // The first wrong code's pause is already running when the right code arrives. The two later
    // guesses queue behind the right code, so the log shows it checked second.
    auto guesser = client();
    auto user = client();
    send(*guesser, "POKE C wrong");
    ASSERT_EQ(readLine(*guesser), QByteArray("OK"));
    send(*user, "POKE C right");
    QTest::qWait(50);
    send(*guesser, "POKE C wrong");
    send(*guesser, "POKE C wrong");
    EXPECT_EQ(readLine(*user), QByteArray("OK"));
    EXPECT_EQ(readLine(*guesser, 10000), QByteArray("OK"));
    EXPECT_EQ(readLine(*guesser, 10000), QByteArray("OK"));
    EXPECT_EQ(log.join(u' '), QStringLiteral("wrong right wrong wrong"))
        << "the right code was checked before the later guesses";
}

// Five right codes in a row finish well inside 1500 ms, the time five pauses would take.
TEST_F(LinkWrongCode, a_right_code_costs_no_pause) {
    auto user = client();
    QElapsedTimer since;
    since.start();
    for (int i = 0; i < 5; ++i) {
        send(*user, "POKE C right");
        EXPECT_EQ(readLine(*user), QByteArray("OK"));
    }
    EXPECT_LT(since.elapsed(), 5 * kPause) << "five right codes, not one pause each";
}

}  // namespace

// The command link of the running program over the built engine, with
// several clients at once: each connection's own items, the limits that end
// a connection, when the link listens and how requests wait for a dialog.

#include "started_program.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTest>
#include <QTreeWidget>


#include <gtest/gtest.h>

#include <functional>

#include "printed_cases.h"
#include "raw_link_client.h"

namespace {

using namespace qx;

// A client that reads its answers.
class Client {
public:
    // Waits up to two seconds for the connection; connected() reports the result.
    explicit Client(const QString& path) {
        socket_.connectToServer(path);
        connected_ = socket_.waitForConnected(2000);
    }
    bool connected() const { return connected_; }
    void send(const QByteArray& lines) {
        socket_.write(lines);
        // flush hands the bytes to the socket now instead of leaving them for a later turn of the
        // event loop.
        socket_.flush();
    }
    // The next answer, without its line end; empty after five seconds.
    QByteArray answer() {
        QElapsedTimer timer;
        timer.start();
        while (!socket_.canReadLine() && timer.elapsed() < 5000) QTest::qWait(5);
        // trimmed strips the line end. When the wait times out, readLine gives an empty array.
        return socket_.readLine().trimmed();
    }
    QByteArray say(const QByteArray& line) {
        send(line + '\n');
        return answer();
    }
    bool waitClosed(int ms = 5000) {
        QElapsedTimer timer;
        timer.start();
        while (socket_.state() == QLocalSocket::ConnectedState && timer.elapsed() < ms) QTest::qWait(5);
        // With ms at 0 the loop never runs, and only the current state is checked.
        return socket_.state() != QLocalSocket::ConnectedState;
    }
    bool hasAnswer() const { return socket_.canReadLine(); }

private:
    QLocalSocket socket_;
    bool connected_ = false;
};

// A client that writes and never reads.
using SilentClient = qxtest::RawLinkClient;

// The table cases below reach the fixture from outside it.
class LinkedProgram : public qxtest::StartedProgram {
public:
    using StartedProgram::ini;
    using StartedProgram::program;

    // An empty iniText keeps the data folder's default settings file. The trace hook is set before
    // startup so that every start-up step reaches onStep.
    void startLinked(const QByteArray& iniText = QByteArray()) {
        if (!iniText.isEmpty()) writeIni(iniText);
        prepare();
        program = newProgram();
        program->setCommandLinkFolder(data.file(QStringLiteral("link")));
        program->lifecycle().trace = [this](const QString& step) {
            if (onStep) onStep(step);
        };
        program->startup();
    }
    QString path() const { return data.file(QStringLiteral("link/DDEQXOperation")); }
    // A new client first names its topic; any other answer than OK fails the calling test.
    std::unique_ptr<Client> client(bool connectTopic = true) {
        auto c = std::make_unique<Client>(path());
        EXPECT_TRUE(c->connected());
        if (connectTopic) {
            EXPECT_EQ(c->say("CONNECT DDEQXOperation"), QByteArray("OK"));
        }
        return c;
    }
    QStringList rows() const { return program->collectionArea().bridge().formulaNames(); }
    QString collectionPath() const { return data.file(QStringLiteral("Quandrelix.QXC")); }
    // The records as the collection file holds them: loaded again, then read off the list.
    QStringList storedRecords() {
        // A new items object from the collection area, holding its own code and fields.
        auto reader = program->collectionArea().newLinkItems();
        reader->poke(QStringLiteral("DDECode"), QStringLiteral("846"));
        reader->poke(QStringLiteral("DDEFnName"), collectionPath());
        // UDFLoad reads the collection file back into the list, so the rows below show what was
        // stored and not only what was shown.
        reader->poke(QStringLiteral("DDEActionCommand"), QStringLiteral("UDFLoad"));
        const FormulaBridge& bridge = program->collectionArea().bridge();
        QTreeWidget* list = program->collectionArea().window()->list();
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = list->topLevelItem(i);
            // Each row becomes "name=formula|description". The sort lets the comparison ignore the
            // list's order.
            out << row->text(bridge.columnPosition(FormListColumn::Name)) + u'=' +
                       row->text(bridge.columnPosition(FormListColumn::Formula)) + u'|' +
                       row->text(bridge.columnPosition(FormListColumn::Description));
        }
        out.sort();
        return out;
    }
    bool canConnect() const {
        QLocalSocket probe;
        probe.connectToServer(path());
        // A short probe that connects only; it sends nothing and is closed when it goes out of
        // scope.
        return probe.waitForConnected(300);
    }

    // Called with the name of each lifecycle step, if set.
    std::function<void(const QString&)> onStep;
};

// ---- Each connection's items

struct ItemsCase {
    const char* label;
    std::function<void(LinkedProgram&, Client& a, Client& b)> run;
};

void PrintTo(const ItemsCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class LinkItems : public LinkedProgram, public ::testing::WithParamInterface<ItemsCase> {
protected:
    void SetUp() override { startLinked(); }
};

// Client A stores "rate" = 5 with the description "tax".
void addRate(Client& a) {
    // Each line must be answered OK. An ASSERT in a void helper returns only from the helper, so
    // the test itself goes on.
    for (const char* line : {"POKE DDECode 846", "POKE DDEFnName rate", "POKE DDEFunction 5",
                             "POKE DDEDescription tax", "POKE DDEActionCommand UDFAdd"})
        ASSERT_EQ(a.say(line), QByteArray("OK")) << line;
}

TEST_P(LinkItems, belong_to_their_connection) {
    auto a = client();
    auto b = client();
    addRate(*a);
    ASSERT_EQ(rows(), QStringList{QStringLiteral("rate")});
    // Each case starts from the same point: A has stored rate, and B is a second connection that
    // has sent no items yet.
    GetParam().run(*this, *a, *b);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkItems,
    ::testing::Values(
        ItemsCase{"the_code_is_never_read_back",
                  [](LinkedProgram&, Client& a, Client& b) {
                      // The code can be poked but never read back, not even by the connection that
                      // poked it.
                      EXPECT_EQ(b.say("REQUEST DDECode"), QByteArray("ERR not readable"));
                      EXPECT_EQ(a.say("REQUEST DDECode"), QByteArray("ERR not readable"));
                  }},
        ItemsCase{"they_start_empty_in_radians",
                  [](LinkedProgram&, Client&, Client& b) {
                      EXPECT_EQ(b.say("REQUEST DDEFnName"), QByteArray("OK"));
                      EXPECT_EQ(b.say("REQUEST DDEDescription"), QByteArray("OK"));
                      // A new connection's name and description are empty, shown as OK with
                      // nothing after it, and its angle unit reads as Rad.
                      EXPECT_EQ(b.say("REQUEST DDETrigUnits"), QByteArray("OK Rad"));
                  }},
        ItemsCase{"a_command_runs_only_with_its_own_connections_code",
                  [](LinkedProgram& t, Client&, Client& b) {
                      for (const char* line : {"POKE DDEFnName evil", "POKE DDEFunction 666",
                                               "POKE DDEActionCommand UDFAdd"})
                          EXPECT_EQ(b.say(line), QByteArray("OK")) << line;
                      // Without the code the command does not run and still reads back as UDFAdd;
                      // the stored records stay as they were.
                      EXPECT_EQ(b.say("REQUEST DDEActionCommand"), QByteArray("OK UDFAdd"));
                      EXPECT_EQ(t.storedRecords(), QStringList{QStringLiteral("rate=5|tax")});
                      // With its own code the description is its own too: none.
                      EXPECT_EQ(b.say("POKE DDECode 846"), QByteArray("OK"));
                      EXPECT_EQ(b.say("POKE DDEActionCommand UDFAdd"), QByteArray("OK"));
                      // B's command runs with B's own fields, so the new record gets B's empty
                      // description and not A's "tax".
                      EXPECT_EQ(t.storedRecords(),
                                (QStringList{QStringLiteral("evil=666|"), QStringLiteral("rate=5|tax")}));
                  }},
        ItemsCase{"an_update_without_a_description_keeps_the_records",
                  [](LinkedProgram& t, Client&, Client& b) {
                      auto c = t.client();
                      // C's description stays on C's connection and does not reach B.
                      EXPECT_EQ(c->say("POKE DDEDescription note"), QByteArray("OK"));
                      for (const char* line : {"POKE DDECode 846", "POKE DDEFnName rate", "POKE DDEFunction 7",
                                               "POKE DDEActionCommand UDFUpd"})
                          EXPECT_EQ(b.say(line), QByteArray("OK")) << line;
                      // A command that ran reads back empty, while one held back for want of the
                      // code still read UDFAdd.
                      EXPECT_EQ(b.say("REQUEST DDEActionCommand"), QByteArray("OK"));
                      // An update that gives no description keeps the record's own, "tax", and
                      // takes neither C's "note" nor an empty one.
                      EXPECT_EQ(t.storedRecords(), QStringList{QStringLiteral("rate=7|tax")});
                  }}),
    [](const ::testing::TestParamInfo<ItemsCase>& info) { return std::string(info.param.label); });

// ---- Limits

struct LimitCase {
    const char* label;
    const char* ini;
    std::function<void(LinkedProgram&)> run;
};

void PrintTo(const LimitCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class LinkLimitCases : public LinkedProgram, public ::testing::WithParamInterface<LimitCase> {
protected:
    void SetUp() override { startLinked(GetParam().ini); }
};

// Each case brings its own settings text and checks whether the connection ends.
TEST_P(LinkLimitCases, end_or_keep_the_connection) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkLimitCases,
    ::testing::Values(
        LimitCase{"a_ninth_connection_is_refused", "",
                  [](LinkedProgram& t) {
                      std::vector<std::unique_ptr<Client>> open;
                      // Eight connections are open at once, each one through CONNECT.
                      for (int i = 0; i < 8; ++i) open.push_back(t.client());
                      Client ninth(t.path());
                      // The ninth is answered "ERR busy" and then closed, without sending a line
                      // first.
                      EXPECT_EQ(ninth.answer(), QByteArray("ERR busy"));
                      EXPECT_TRUE(ninth.waitClosed());
                      // The eight open connections are still served.
                      for (auto& c : open) EXPECT_EQ(c->say("REQUEST DDETrigUnits"), QByteArray("OK Rad"));
                      // Destroying one client closes its socket. The short wait lets the program
                      // notice, so the next client gets the freed place.
                      open.pop_back();
                      QTest::qWait(50);
                      t.client();
                  }},
        LimitCase{"an_idle_connection_is_closed", "[General]\nLinkIdleSeconds=1\n",
                  [](LinkedProgram& t) {
                      auto quiet = t.client();
                      auto busy = t.client();
                      for (int i = 0; i < 6; ++i) {
                          QTest::qWait(250);
                          // Six requests 250 ms apart keep busy active for about 1.5 s, past the
                          // one-second idle limit.
                          EXPECT_EQ(busy->say("REQUEST DDETrigUnits"), QByteArray("OK Rad"));
                      }
                      // quiet sent nothing after CONNECT, so it is closed once idle past the
                      // limit.
                      EXPECT_TRUE(quiet->waitClosed(3000));
                      EXPECT_FALSE(busy->waitClosed(0));
                      // The setting was read, not written.
                      EXPECT_EQ(t.ini().count(QStringLiteral("LinkIdleSeconds")), 1);
                  }},
        LimitCase{"answers_left_unread_end_the_connection", "",
                  [](LinkedProgram& t) {
                      SilentClient silent(t.path());
                      ASSERT_TRUE(silent.connected());
                      // A description of 32000 bytes followed by 60 requests for it: about 1.9 MB
                      // of answers that this client never reads.
                      QByteArray lines = "CONNECT DDEQXOperation\nPOKE DDEDescription " + QByteArray(32000, 'd') + '\n';
                      for (int i = 0; i < 60; ++i) lines += "REQUEST DDEDescription\n";
                      silent.send(lines);
                      QElapsedTimer timer;
                      timer.start();
                      // The program must drop the connection itself; the loop waits up to five
                      // seconds for the count to reach 0.
                      while (t.program->collectionArea().commandLink()->connectionCount() > 0 && timer.elapsed() < 5000)
                          QTest::qWait(5);
                      EXPECT_EQ(t.program->collectionArea().commandLink()->connectionCount(), 0);
                      // The link still serves others.
                      t.client();
                  }},
        LimitCase{"a_nul_byte_is_refused_and_the_connection_kept", "",
                  [](LinkedProgram& t) {
                      auto c = t.client();
                      // The explicit length of 20 keeps the NUL inside the line. The request below
                      // reads empty, so the refused value was not stored.
                      EXPECT_EQ(c->say(QByteArray("POKE DDEFunction a\0b", 20)), QByteArray("ERR bad character"));
                      EXPECT_EQ(c->say("REQUEST DDEFunction"), QByteArray("OK"));
                  }},
        LimitCase{"a_value_of_32768_characters_is_refused_and_the_connection_kept", "",
                  [](LinkedProgram& t) {
                      auto c = t.client();
                      // Values of 32768 characters are refused for both items, while 32767 is
                      // accepted and read back whole.
                      EXPECT_EQ(c->say("POKE DDEFnName " + QByteArray(32768, 'n')), QByteArray("ERR too long"));
                      EXPECT_EQ(c->say("POKE DDEFunction " + QByteArray(32768, 'f')), QByteArray("ERR too long"));
                      EXPECT_EQ(c->say("REQUEST DDEFnName"), QByteArray("OK"));
                      EXPECT_EQ(c->say("POKE DDEFnName " + QByteArray(32767, 'n')), QByteArray("OK"));
                      EXPECT_EQ(c->say("REQUEST DDEFnName"), "OK " + QByteArray(32767, 'n'));
                  }},
        LimitCase{"a_line_over_64_kib_is_refused_and_the_connection_kept", "",
                  [](LinkedProgram& t) {
                      auto c = t.client();
                      // A line of over 70000 bytes exceeds 64 KiB. It is refused like a long
                      // value, and the connection keeps working.
                      EXPECT_EQ(c->say("POKE DDEFunction " + QByteArray(70000, 'f')), QByteArray("ERR too long"));
                      EXPECT_EQ(c->say("REQUEST DDEFunction"), QByteArray("OK"));
                  }},
        LimitCase{"the_third_command_without_the_code_ends_the_connection", "",
                  [](LinkedProgram& t) {
                      auto c = t.client();
                      // 123 is not the right code, so the commands that follow do not run.
                      for (const char* line : {"POKE DDEFnName a", "POKE DDEFunction 1", "POKE DDECode 123"})
                          EXPECT_EQ(c->say(line), QByteArray("OK"));
                      EXPECT_EQ(c->say("POKE DDEActionCommand UDFAdd"), QByteArray("OK"));
                      EXPECT_EQ(c->say("POKE DDEActionCommand UDFAdd"), QByteArray("OK"));
                      // The first two tries are answered OK but not run; the third gets "ERR wrong
                      // code" and ends the connection.
                      EXPECT_EQ(c->say("POKE DDEActionCommand UDFAdd"), QByteArray("ERR wrong code"));
                      EXPECT_TRUE(c->waitClosed());
                      // None of the three tries added a row.
                      EXPECT_TRUE(t.rows().isEmpty());
                  }}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.label); });

// ---- Guessing the access code

// From a fault: a wrong code cost nothing, so the thousand codes could be
// tried in a fifth of a second over a few connections.
TEST_F(LinkedProgram, a_wrong_code_holds_back_the_next_code_of_any_connection_for_a_second) {
    // The guesser and the user are separate connections, so the pause the wrong code causes is
    // shared between connections.
    startLinked();
    auto guesser = client();
    auto user = client();
    ASSERT_EQ(guesser->say("POKE DDECode 123"), QByteArray("OK"));
    ASSERT_EQ(guesser->say("POKE DDEActionCommand UDFAdd"), QByteArray("OK"));
    QElapsedTimer since;
    since.start();
    for (const char* line : {"POKE DDECode 846", "POKE DDEFnName rate", "POKE DDEFunction 5"})
        EXPECT_EQ(user->say(line), QByteArray("OK")) << line;
    // Answered only once the one-second pause from the guesser's wrong code has passed.
    EXPECT_EQ(user->say("POKE DDEActionCommand UDFAdd"), QByteArray("OK"));
    // The pause began as the guess was answered, a moment before the clock here.
    EXPECT_GE(since.elapsed(), 900);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("rate")}) << "the right code then ran its command";
}

// ---- When the link listens, and how requests wait

TEST_F(LinkedProgram, listens_from_the_end_of_start_up_to_the_start_of_shutdown) {
    std::map<QString, bool> heard;
    onStep = [this, &heard](const QString& step) {
        // Records whether a client could connect at the moment each of these two steps is traced.
        if (step == u"CommandLinkListen" || step == u"EngineTerm") heard[step] = canConnect();
    };
    startLinked();
    // No connection was possible when the CommandLinkListen step was traced, so the trace comes
    // before listening starts.
    EXPECT_FALSE(heard[QStringLiteral("CommandLinkListen")]);
    EXPECT_TRUE(canConnect());
    auto late = client();
    program->appExit();
    // By the EngineTerm step the link had already stopped listening.
    EXPECT_FALSE(heard[QStringLiteral("EngineTerm")]);
    // A connection still open at shutdown is closed by the program.
    EXPECT_TRUE(late->waitClosed());
    EXPECT_FALSE(canConnect());
    // The idle time was read as its default, not written.
    EXPECT_FALSE(ini().contains(QStringLiteral("LinkIdleSeconds")));
}

TEST_F(LinkedProgram, a_connection_whose_request_waits_is_not_idle) {
    startLinked("[General]\nLinkIdleSeconds=1\n");
    auto waiting = client();
    QDialog dialog;
    // An application-modal dialog holds back every request until it closes.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    waiting->send("REQUEST DDETrigUnits\n");
    // Held for 1.8 s, past the one-second idle limit, and still not closed while its request
    // waits.
    EXPECT_FALSE(waiting->waitClosed(1800));
    dialog.close();
    // The held request is answered once the dialog closes.
    EXPECT_EQ(waiting->answer(), QByteArray("OK Rad"));
    // Idle again from its answer on.
    EXPECT_TRUE(waiting->waitClosed(3000));
}

TEST_F(LinkedProgram, requests_wait_while_a_modal_dialog_is_open_and_then_run_in_order) {
    startLinked();
    auto a = client();
    auto b = client();
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    // A's four lines are sent first, and the wait gives them time to be queued ahead of B's.
    a->send("POKE DDECode 846\nPOKE DDEFnName x\nPOKE DDEFunction 1\nPOKE DDEActionCommand UDFAdd\n");
    QTest::qWait(50);
    b->send("POKE DDECode 846\nPOKE DDEFnName x\nPOKE DDEFunction 2\nPOKE DDEActionCommand UDFUpd\n");
    // With the dialog still open, neither connection is answered and nothing is added.
    QTest::qWait(300);
    EXPECT_FALSE(a->hasAnswer());
    EXPECT_TRUE(rows().isEmpty());
    dialog.close();
    // After the dialog closes, A's add runs before B's update, so a single row x remains.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b->answer(), QByteArray("OK"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("x")});
    EXPECT_EQ(program->collectionArea().bridge().formulaNames(), QStringList{QStringLiteral("x")});
    // B's command ran, so it reads back empty.
    EXPECT_EQ(b->say("REQUEST DDEActionCommand"), QByteArray("OK"));
    auto c = client();
    // Without the code, SetFunction is answered OK but counts as one of the connection's tries;
    // with the code it runs.
    EXPECT_EQ(c->say("POKE DDEFunction x*10"), QByteArray("OK"));
    EXPECT_EQ(c->say("POKE DDEActionCommand SetFunction"), QByteArray("OK"));
    EXPECT_EQ(c->say("POKE DDECode 846"), QByteArray("OK"));
    EXPECT_EQ(c->say("POKE DDEActionCommand SetFunction"), QByteArray("OK"));
}

TEST_F(LinkedProgram, requests_still_waiting_at_shutdown_are_answered_and_never_run) {
    startLinked();
    auto a = client();
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    a->send("POKE DDECode 846\nPOKE DDEFnName late\nPOKE DDEFunction 1\nPOKE DDEActionCommand UDFAdd\n");
    QTest::qWait(100);
    program->appExit();
    // Each of the four held lines is answered "ERR shutting down".
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a->answer(), QByteArray("ERR shutting down"));
    EXPECT_TRUE(a->waitClosed());
    // None of the held commands ran, so no row was added.
    EXPECT_TRUE(rows().isEmpty());
    dialog.close();
}

}  // namespace

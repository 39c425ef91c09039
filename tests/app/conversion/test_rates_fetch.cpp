// One rate download with a fetcher that hands in pages from files: what the
// dialog shows, what the user is asked, when the rate file changes and when
// the conversion window hears of new rates. Nothing here reaches a network.

#include "conversion/currency_dialog.h"
#include "conversion/rates_fetch.h"
#include "fake_services.h"

#include "app_test_support.h"
#include "engine_rate_reader.h"

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// Records every requested URL and keeps only the latest completion callback, so a test decides
// when and with what the reply comes by calling answer. A second fetch before answer overwrites
// the stored callback, leaving one pending reply.
class FakeFetcher : public IPageFetcher {
public:
    // Each call appends to urls, so urls.size() counts how many requests RatesFetch made.
    void fetch(const QUrl& url, std::function<void(const FetchReply&)> done) override {
        urls.push_back(url);
        done_ = std::move(done);
    }
    // Dropping the callback means a later answer call delivers nothing, just as a cancelled
    // transfer would.
    void cancel() override {
        ++cancels;
        done_ = nullptr;
    }
    // The reply arrives later, from the event loop.
    void answer(const FetchReply& reply) {
        // The callback is moved out and done_ cleared before it runs, so a callback that starts a
        // new fetch keeps the callback that fetch stores, and a second answer with nothing pending
        // does nothing.
        auto done = std::move(done_);
        done_ = nullptr;
        if (done) done(reply);
    }
    // True from fetch until answer or cancel.
    bool waiting() const { return static_cast<bool>(done_); }
    void setServiceHost(const QString& h) override { host = h; }
    // Kept so tests can push byte counts themselves; the tests call it after start, so it must
    // have been set by then or the empty std::function would throw.
    void setProgress(std::function<void(qint64)> p) override { progress = std::move(p); }

    std::vector<QUrl> urls;
    QString host;
    std::function<void(qint64)> progress;
    int cancels = 0;

private:
    std::function<void(const FetchReply&)> done_;
};

// Keeps the latest commentary and also every line in order, so tests can check both the final
// status and the sequence that led there.
class FakeDialog : public IRatesDialog {
public:
    void setCommentary(const QString& t) override {
        commentary = t;
        lines << t;
    }
    void setFetchEnabled(bool on) override { fetchEnabled = on; }
    void setBusyPointer(bool on) override { busy = on; }
    void closeDialog() override { ++closed; }
    QString commentary;
    QStringList lines;
    // Starts true so that a false seen later can only have come from RatesFetch turning the button
    // off.
    bool fetchEnabled = true;
    bool busy = false;
    int closed = 0;
};

class RatesFetchTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so dir, fetcher, services and dialog already exist
    // when fetch takes references to them. The first link counts rate refreshes; the second joins
    // its two parts with '|', e.g. "Timeout trying to get update|Please try again later". The old
    // file is written after fetch is built, and tests compare against its exact bytes to prove a
    // failure left it alone.
    RatesFetchTest()
        : fetch(fetcher, services.messages, dialog, dir.path(),
                RatesFetchLinks{[this] { ++refreshed; },
                                [this](const QString& a, const QString& b) { status = a + u'|' + b; },
                                qxtest::engineRateFileReader()}) {
        qxtest::writeFile(dir.file(kRateFileName), "old rates\r\n");
    }
    // Only the page is filled; error, timeout and size flags keep their defaults, so the reply
    // reads as a good download.
    static FetchReply page(const char* name) {
        FetchReply r;
        r.page = qxtest::readFile(QStringLiteral(QX_TEST_DATA_DIR "/rates/") + QString::fromLatin1(name));
        return r;
    }
    QByteArray rateFile() const { return qxtest::readFile(dir.file(kRateFileName)); }

    qxtest::TempDir dir;
    FakeFetcher fetcher;
    app::FakeServices services;
    FakeDialog dialog;
    int refreshed = 0;
    QString status;
    RatesFetch fetch;
};

// One request whose query ends with the selection, two status lines in this order, the fetch
// button off and the busy pointer on while waiting.
TEST_F(RatesFetchTest, start_asks_for_the_selection_and_waits_with_the_button_off) {
    fetch.start("USD_EUR");
    ASSERT_EQ(fetcher.urls.size(), 1u);
    EXPECT_TRUE(fetcher.urls[0].query().endsWith(u"&sel_list=USD_EUR"));
    EXPECT_EQ(dialog.lines, (QStringList{"Starting fetch process..", "Connecting to www.oanda.com.."}));
    EXPECT_FALSE(dialog.fetchEnabled);
    EXPECT_TRUE(dialog.busy);
}

// A good page replaces the file with the expected CSV byte for byte, refreshes the conversion
// window once, closes the dialog once, restores the button and pointer, and shows no message box.
TEST_F(RatesFetchTest, page_with_the_table_replaces_the_rate_file_and_closes) {
    fetch.start("USD_EUR");
    fetcher.answer(page("page_with_table.html"));
    EXPECT_EQ(rateFile(), qxtest::readFile(QStringLiteral(QX_TEST_DATA_DIR "/rates/page_with_table_expected.CSV")));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(dialog.closed, 1);
    EXPECT_TRUE(dialog.fetchEnabled);
    EXPECT_FALSE(dialog.busy);
    EXPECT_TRUE(services.messages.shown.empty());
}

// How a fetch ends: the reply, the dialog's last line, whether the file and
// the conversion window hear of new rates.
struct EndingCase {
    // Printed by PrintTo and used as the generated test name.
    const char* name;
    // Used only when page is nullptr.
    FetchReply reply;
    const char* page;  // a fixture for the reply's page, or nullptr
    const char* commentary;
    // True expects one refresh and one close; false expects neither and the old file unchanged.
    bool saved;
};

// Prints only the name, so gtest labels a failing case without dumping its FetchReply.
void PrintTo(const EndingCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

// Builds a failed reply with an empty page; by default it has no description, no timeout and no
// size overrun.
FetchReply replyWith(NavigateError error, const char* description = "", bool timedOut = false, bool tooLarge = false) {
    FetchReply r;
    r.error = error;
    r.description = QString::fromLatin1(description);
    r.timedOut = timedOut;
    r.tooLarge = tooLarge;
    return r;
}

class RatesFetchEnding : public RatesFetchTest, public ::testing::WithParamInterface<EndingCase> {};

// A Yes is queued first so any case that asks whether to continue keeps the dialog open; cases
// that ask nothing leave it unused. Every ending, good or bad, must re-enable the button and leave
// the fetch not running.
TEST_P(RatesFetchEnding, the_status_line_says_how_the_fetch_ended) {
    services.messages.answers.push_back(app::MessageAnswer::Yes);
    fetch.start("USD_EUR");
    // A fixture page, when named, takes the place of the prepared reply.
    FetchReply reply = GetParam().page ? page(GetParam().page) : GetParam().reply;
    fetcher.answer(reply);
    EXPECT_EQ(dialog.commentary, QString::fromLatin1(GetParam().commentary));
    EXPECT_EQ(refreshed, GetParam().saved ? 1 : 0);
    EXPECT_EQ(dialog.closed, GetParam().saved ? 1 : 0);
    if (!GetParam().saved) {
        EXPECT_EQ(rateFile(), "old rates\r\n");
    }
    EXPECT_TRUE(dialog.fetchEnabled);
    EXPECT_FALSE(fetch.running());
}

// With no description the status uses the error's own text, as in error_without_words. 4194304
// bytes is 4 × 1024 × 1024. A failed redirect's description is passed through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Replies, RatesFetchEnding,
    ::testing::Values(
        EndingCase{"saved", {}, "page_with_table.html", "Rates written to OANDA.CSV", true},
        EndingCase{"no_table", {}, "page_without_table.html", "Failed: no rate table found; the old rates were kept",
                   false},
        EndingCase{"timed_out", replyWith(NavigateError::None, "", true), nullptr,
                   "Failed: Timeout trying to get update; the old rates were kept", false},
        EndingCase{"too_large", replyWith(NavigateError::None, "", false, true), nullptr,
                   "Failed: The rate page is larger than 4194304 bytes; the old rates were kept", false},
        EndingCase{"error_with_the_transports_words", replyWith(NavigateError::CannotConnect, "Connection refused"),
                   nullptr, "Failed: Connection refused; the old rates were kept", false},
        EndingCase{"error_without_words", replyWith(NavigateError::ResourceNotFound), nullptr,
                   "Failed: Requested resource is not found.; the old rates were kept", false},
        EndingCase{"redirect_refused",
                   replyWith(NavigateError::RedirectFailed, "Redirect refused: http://www.oanda.com/plain"), nullptr,
                   "Failed: Redirect refused: http://www.oanda.com/plain; the old rates were kept", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A page without a table keeps the file and the dialog, and after this one fetch stageCount
// reports 1.
TEST_F(RatesFetchTest, page_without_the_table_keeps_the_dialog_open) {
    fetch.start("USD_EUR");
    fetcher.answer(page("page_without_table.html"));
    EXPECT_EQ(rateFile(), "old rates\r\n");
    EXPECT_EQ(dialog.closed, 0);
    EXPECT_EQ(fetch.stageCount(), 1);
}

// Two failed fetches in a row still report 1, so the count restarts with each start rather than
// adding up.
TEST_F(RatesFetchTest, stages_count_again_from_one_with_each_fetch) {
    fetch.start("USD_EUR");
    fetcher.answer(page("page_without_table.html"));
    fetch.start("USD_EUR");
    fetcher.answer(page("page_without_table.html"));
    EXPECT_EQ(fetch.stageCount(), 1);
}

// Bytes become whole KiB rounded up: 1 byte gives 1, 5120 gives 5, 5121 gives 6.
TEST_F(RatesFetchTest, bytes_received_show_in_whole_kib_rounded_up) {
    fetch.start("USD_EUR");
    fetcher.progress(1);
    EXPECT_EQ(dialog.commentary, "Received 1 KiB..");
    fetcher.progress(5 * 1024);
    EXPECT_EQ(dialog.commentary, "Received 5 KiB..");
    fetcher.progress(5 * 1024 + 1);
    EXPECT_EQ(dialog.commentary, "Received 6 KiB..");
}

TEST_F(RatesFetchTest, the_fetcher_is_told_the_service_host) { EXPECT_EQ(fetcher.host, "www.oanda.com"); }

// A timeout reaches the status panel link as two parts, shows no message box, keeps the file and
// leaves the dialog open.
TEST_F(RatesFetchTest, no_answer_in_time_tells_the_status_panel) {
    fetch.start("USD_EUR");
    FetchReply late;
    late.timedOut = true;
    fetcher.answer(late);
    EXPECT_EQ(status, "Timeout trying to get update|Please try again later");
    EXPECT_EQ(dialog.closed, 0);
    EXPECT_EQ(rateFile(), "old rates\r\n");
    EXPECT_TRUE(services.messages.shown.empty());
}

struct HostSetting {
    const char* name;
    const char* settings;
    const char* host;
};

void PrintTo(const HostSetting& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class RatesServiceHost : public ::testing::TestWithParam<HostSetting> {};

// The ini bytes are compared after serviceHost reads them, so any rewrite or normalising of the
// file would fail the test.
TEST_P(RatesServiceHost, comes_from_the_settings_and_is_never_written_back) {
    qxtest::TempDir dir;
    const QByteArray settings(GetParam().settings);
    qxtest::writeFile(dir.file("Quandrelix.ini"), settings);
    app::Config config{dir.file("Quandrelix.ini")};
    EXPECT_EQ(serviceHost(config), QString::fromLatin1(GetParam().host));
    EXPECT_EQ(qxtest::readFile(dir.file("Quandrelix.ini")), settings);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RatesServiceHost,
    ::testing::Values(HostSetting{"missing", "[General]\r\nConversionDecPlaces=4\r\n", "www.oanda.com"},
                      HostSetting{"empty", "[General]\r\nForexServiceHost=\r\n", "www.oanda.com"},
                      HostSetting{"with_a_port", "[General]\r\nForexServiceHost=127.0.0.1:8443\r\n", "127.0.0.1:8443"},
                      HostSetting{"other_section_only", "[Other]\r\nForexServiceHost=evil.example\r\n", "www.oanda.com"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NavigationCase {
    const char* name;
    NavigateError error;
    app::MessageAnswer answer;
    const char* text;
    int closed;
};

void PrintTo(const NavigationCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class RatesNavigationError : public RatesFetchTest, public ::testing::WithParamInterface<NavigationCase> {};

// The error carries no description, so the message text is the error's fixed wording, " : ", the
// host, two spaces and the Yes/No prompt. No closes the dialog once; Yes leaves it open. Either
// way the file stays as it was.
TEST_P(RatesNavigationError, asks_whether_to_continue) {
    services.messages.answers.push_back(GetParam().answer);
    fetch.start("USD_EUR");
    FetchReply failed;
    failed.error = GetParam().error;
    fetcher.answer(failed);
    ASSERT_EQ(services.messages.shown.size(), 1u);
    const app::ShownMessage& m = services.messages.shown[0];
    EXPECT_EQ(m.text, QString::fromLatin1(GetParam().text));
    EXPECT_EQ(m.title, "Quandrelix navigation Error");
    EXPECT_EQ(m.buttons, app::MessageButtons::YesNo);
    EXPECT_EQ(m.icon, app::MessageIcon::Warning);
    EXPECT_EQ(dialog.closed, GetParam().closed);
    EXPECT_EQ(rateFile(), "old rates\r\n");
}

// NavigateError::Other has no fixed wording, so its message begins straight with " : ".
INSTANTIATE_TEST_SUITE_P(
    Errors, RatesNavigationError,
    ::testing::Values(NavigationCase{"no_closes", NavigateError::CannotConnect, app::MessageAnswer::No,
                                     "Unable to connect to server. : www.oanda.com  Continue (Yes) Exit (No)", 1},
                      NavigationCase{"yes_stays", NavigateError::ResourceNotFound, app::MessageAnswer::Yes,
                                     "Requested resource is not found. : www.oanda.com  Continue (Yes) Exit (No)", 0},
                      NavigationCase{"code_without_text", NavigateError::Other, app::MessageAnswer::Yes,
                                     " : www.oanda.com  Continue (Yes) Exit (No)", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An oversized page is reported under its own title, unlike the navigation questions, and neither
// the file nor the dialog changes.
TEST_F(RatesFetchTest, a_page_too_large_is_reported_and_changes_nothing) {
    fetch.start("USD_EUR");
    FetchReply big;
    big.tooLarge = true;
    fetcher.answer(big);
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].title, "Quandrelix problem fetching FOREX info.");
    EXPECT_EQ(rateFile(), "old rates\r\n");
    EXPECT_EQ(dialog.closed, 0);
}

// Cancelling forwards exactly one cancel to the fetcher and clears its pending callback, so a late
// reply cannot arrive.
TEST_F(RatesFetchTest, closing_the_dialog_drops_the_request) {
    fetch.start("USD_EUR");
    fetch.cancel();
    EXPECT_EQ(fetcher.cancels, 1);
    EXPECT_FALSE(fetcher.waiting());
    EXPECT_FALSE(fetch.running());
}

// While a request is pending, a second start makes no second request.
TEST_F(RatesFetchTest, a_second_click_while_waiting_sends_no_second_request) {
    fetch.start("USD_EUR");
    fetch.start("USD_EUR");
    EXPECT_EQ(fetcher.urls.size(), 1u);
}

}  // namespace

// One rate download with a fetcher that hands in pages from files: what the
// dialog shows, what the user is asked, when the rate file changes and when
// the conversion window hears of new rates. Nothing here reaches a network.

#include "convgraph/rates_fetch.h"
#include "platform/fake_services.h"

#include "app_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace qx;

// Records every requested URL and keeps only the latest completion callback, so a second fetch
// before an answer replaces the first one's callback.
class FakeFetcher : public IPageFetcher {
public:
    // The callback is stored, not called, so each test decides when, and with which reply, the
    // download finishes.
    void fetch(const QUrl& url, std::function<void(const FetchReply&)> done) override {
        urls.push_back(url);
        done_ = std::move(done);
    }
    // Counts the call and drops the pending callback, so a later answer() reaches nobody and
    // waiting() turns false.
    void cancel() override {
        ++cancels;
        done_ = nullptr;
    }
    // The reply arrives later, from the event loop.
    void answer(const FetchReply& reply) {
        // The callback is moved out and the member cleared before it runs, so a fetch started from
        // inside the reply keeps the callback it stores.
        auto done = std::move(done_);
        done_ = nullptr;
        if (done) done(reply);
    }
    bool waiting() const { return static_cast<bool>(done_); }

    std::vector<QUrl> urls;
    int cancels = 0;

private:
    std::function<void(const FetchReply&)> done_;
};

// Keeps only the last value of each setter and counts closings; fetchEnabled starts true, so a
// test can see start() turn it off.
class FakeDialog : public IRatesDialog {
public:
    void setCommentary(const QString& t) override { commentary = t; }
    void setFetchEnabled(bool on) override { fetchEnabled = on; }
    void setBusyPointer(bool on) override { busy = on; }
    void closeDialog() override { ++closed; }
    QString commentary;
    bool fetchEnabled = true;
    bool busy = false;
    int closed = 0;
};

class RatesFetchTest : public ::testing::Test {
protected:
    // The first link counts refreshes of the conversion window; the second joins the two status
    // texts with '|'. fetch is the last member, so the temp dir, fetcher, services and dialog it
    // refers to are all constructed before it.
    RatesFetchTest()
        : fetch(fetcher, services.messages, dialog, dir.path(),
                RatesFetchLinks{[this] { ++refreshed; },
                                [this](const QString& a, const QString& b) { status = a + u'|' + b; }}) {
        // Every test starts with this known content, so the tests can tell whether the rate file
        // was replaced.
        qxtest::writeFile(dir.file(kRateFileName), "old rates\r\n");
    }
    // The reply's page is a saved HTML file from the test data; every other reply field keeps its
    // default.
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

TEST_F(RatesFetchTest, start_asks_for_the_selection_and_waits_with_the_button_off) {
    fetch.start("USD_EUR");
    ASSERT_EQ(fetcher.urls.size(), 1u);
    // The chosen pair ends up as the last query item, sel_list.
    EXPECT_TRUE(fetcher.urls[0].query().endsWith(u"&sel_list=USD_EUR"));
    EXPECT_EQ(dialog.commentary, "Starting fetch process..");
    EXPECT_FALSE(dialog.fetchEnabled);
    EXPECT_TRUE(dialog.busy);
}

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

TEST_F(RatesFetchTest, page_without_the_table_keeps_the_old_file_and_the_dialog) {
    fetch.start("USD_EUR");
    fetcher.answer(page("page_without_table.html"));
    // A page with no rate table leaves the file byte for byte, reports stage 1 and keeps the
    // dialog open for another try.
    EXPECT_EQ(rateFile(), "old rates\r\n");
    EXPECT_EQ(dialog.commentary, "Stage: 1");
    EXPECT_EQ(dialog.closed, 0);
    EXPECT_EQ(refreshed, 0);
    EXPECT_TRUE(dialog.fetchEnabled);
}

// After two failed fetches the commentary still reads "Stage: 1", not 2, so the stage count
// restarts with each start().
TEST_F(RatesFetchTest, stages_count_again_from_one_with_each_fetch) {
    fetch.start("USD_EUR");
    fetcher.answer(page("page_without_table.html"));
    fetch.start("USD_EUR");
    fetcher.answer(page("page_without_table.html"));
    EXPECT_EQ(dialog.commentary, "Stage: 1");
}

// A timeout goes to the status-panel link, with headline and advice joined by '|', and shows no
// message box.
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

// One navigation failure per row: the user's queued answer, the expected message text, and how
// many times the dialog closes (1 after No, 0 after Yes).
struct NavigationCase {
    const char* name;
    NavigateError error;
    app::MessageAnswer answer;
    const char* text;
    int closed;
};

class RatesNavigationError : public RatesFetchTest, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(RatesNavigationError, asks_whether_to_continue) {
    // The answer is queued before the fetch, so the Yes/No box raised while handling the reply
    // finds it.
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

// The lambda names each row after its name field. In "code_without_text", an error with no text of
// its own leaves the message starting at the " : " separator.
INSTANTIATE_TEST_SUITE_P(
    Errors, RatesNavigationError,
    ::testing::Values(NavigationCase{"no_closes", NavigateError::CannotConnect, app::MessageAnswer::No,
                                     "Unable to connect to server. : www.oanda.com  Continue (Yes) Exit (No)", 1},
                      NavigationCase{"yes_stays", NavigateError::ResourceNotFound, app::MessageAnswer::Yes,
                                     "Requested resource is not found. : www.oanda.com  Continue (Yes) Exit (No)", 0},
                      NavigationCase{"code_without_text", NavigateError::Other, app::MessageAnswer::Yes,
                                     " : www.oanda.com  Continue (Yes) Exit (No)", 0}),
    [](const auto& info) { return std::string(info.param.name); });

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

// cancel() is passed on to the fetcher once, leaving nothing pending and running() false.
TEST_F(RatesFetchTest, closing_the_dialog_drops_the_request) {
    fetch.start("USD_EUR");
    fetch.cancel();
    EXPECT_EQ(fetcher.cancels, 1);
    EXPECT_FALSE(fetcher.waiting());
    EXPECT_FALSE(fetch.running());
}

// A start() while a request is pending sends nothing new.
TEST_F(RatesFetchTest, a_second_click_while_waiting_sends_no_second_request) {
    fetch.start("USD_EUR");
    fetch.start("USD_EUR");
    EXPECT_EQ(fetcher.urls.size(), 1u);
}

}  // namespace

// The rate download's pure parts: the request address, which addresses a
// download may reach, the error texts, finding the rate table in a page and
// saving it as the rate file without ever losing the old one.

#include "conversion/rates_download.h"
#include "conversion/rates_page.h"
#include "platform/file_ops.h"

#include "app_test_support.h"
#include "engine_rate_reader.h"
#include "printed_cases.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using namespace qx;

// Reads a rate page or expected rate file from the rates folder of the test data directory set at
// build time.
QByteArray fixture(const char* name) {
    return qxtest::readFile(QStringLiteral(QX_TEST_DATA_DIR "/rates/") + QString::fromLatin1(name));
}

// Worked: the codes USD_EUR_GBP end the query as sel_list, after fixed fields in a fixed order
// with exch=USD.
TEST(RatesRequest, asks_for_the_selected_codes_in_the_service_order) {
    EXPECT_EQ(RatesRequestUrl(kRateServiceHost, "USD_EUR_GBP").toString(QUrl::FullyEncoded),
              "https://www.oanda.com/convert/fxdaily?value=1&date_fmt=us&redirected=1&lang=en&exch=USD"
              "&exch2=&expr2=&format=CSV&dest=Get+Table&sel_list=USD_EUR_GBP");
    // The address built for the service host passes the same navigation check that guards the
    // download.
    EXPECT_TRUE(NavigationAllowed(RatesRequestUrl(kRateServiceHost, "USD_EUR"), kRateServiceHost));
}

// One address case: a name, the address, whether it may be reached, and the configured host, which
// defaults to the service host.
struct AddressCase {
    const char* name;
    const char* url;
    bool allowed;
    const char* host = "www.oanda.com";  // the configured service host
};

// Prints only the case name, so failure messages stay short.
void PrintTo(const AddressCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class RatesNavigation : public ::testing::TestWithParam<AddressCase> {};

TEST_P(RatesNavigation, only_the_services_own_hosts) {
    EXPECT_EQ(NavigationAllowed(QUrl(QString::fromLatin1(GetParam().url)), QString::fromLatin1(GetParam().host)),
              GetParam().allowed);
}

// A configured host with a port goes into the address as given.
TEST(RatesRequest, goes_to_the_configured_host_and_port) {
    EXPECT_EQ(RatesRequestUrl(QStringLiteral("127.0.0.1:8443"), "USD_EUR").toString(QUrl::FullyEncoded),
              "https://127.0.0.1:8443/convert/fxdaily?value=1&date_fmt=us&redirected=1&lang=en&exch=USD"
              "&exch2=&expr2=&format=CSV&dest=Get+Table&sel_list=USD_EUR");
}

// Read from the cases: only https passes; the host matches in any case; a subdomain of the
// configured host passes, a parent or sibling host does not; the port must equal the configured
// one, with 443 accepted when none is configured; user info before '@', a host named in the query,
// or a host that only begins with the configured name are judged by the real host.
INSTANTIATE_TEST_SUITE_P(
    Addresses, RatesNavigation,
    ::testing::Values(AddressCase{"service_host", "https://www.oanda.com/convert/fxdaily", true},
                      AddressCase{"host_in_upper_case", "HTTPS://WWW.OANDA.COM/x", true},
                      AddressCase{"plain_http_upper_case", "HTTP://WWW.OANDA.COM/x", false},
                      AddressCase{"plain_http", "http://www.oanda.com/convert/fxdaily", false},
                      AddressCase{"subdomain", "https://fx.www.oanda.com/x", true},
                      AddressCase{"parent_domain", "https://oanda.com/", false},
                      AddressCase{"sibling_host", "https://api.oanda.com/", false},
                      AddressCase{"other_port", "https://www.oanda.com:8443/x", false},
                      AddressCase{"explicit_default_port", "https://www.oanda.com:443/x", true},
                      AddressCase{"configured_port", "https://127.0.0.1:8443/x", true, "127.0.0.1:8443"},
                      AddressCase{"configured_port_missing", "https://127.0.0.1/x", false, "127.0.0.1:8443"},
                      AddressCase{"configured_port_other", "https://127.0.0.1:9443/x", false, "127.0.0.1:8443"},
                      AddressCase{"loopback_subdomain", "https://rates.localhost:8443/x", true, "localhost:8443"},
                      AddressCase{"loopback_http", "http://127.0.0.1:8443/x", false, "127.0.0.1:8443"},
                      AddressCase{"user_info_trick", "https://www.oanda.com@evil.example/", false},
                      AddressCase{"domain_only_in_the_query", "https://evil.example/?u=oanda.com", false},
                      AddressCase{"domain_as_a_prefix", "https://www.oanda.com.evil.example/", false},
                      AddressCase{"similar_name", "https://notoanda.com/", false},
                      AddressCase{"local_file", "file:///c:/rates.html", false},
                      AddressCase{"other_scheme", "ftp://www.oanda.com/rates", false},
                      AddressCase{"script_address", "javascript:alert(1)", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each error has its fixed text, the invalid-address one ending in ".:"; Other and None give empty
// text.
TEST(RatesErrors, texts_as_the_user_knows_them) {
    EXPECT_EQ(NavigateErrorText(NavigateError::InvalidUrl), "URL string is not valid.:");
    EXPECT_EQ(NavigateErrorText(NavigateError::CannotConnect), "Unable to connect to server.");
    EXPECT_EQ(NavigateErrorText(NavigateError::CannotReplaceSfpFile),
              "Cannot replace a protected System File Protection (SFP) file.");
    EXPECT_EQ(NavigateErrorText(NavigateError::Other), "");
    EXPECT_EQ(NavigateErrorText(NavigateError::None), "");
}

// A page case: its name, the HTML, and the expected table text.
struct PageCase {
    const char* name;
    const char* html;
    const char* table;  // nullptr: not found
};

void PrintTo(const PageCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class RatesPageMarks : public ::testing::TestWithParam<PageCase> {};

TEST_P(RatesPageMarks, table_is_the_first_element_with_both_marks_near_its_start) {
    const std::optional<QString> found = FindRateTable(QByteArray(GetParam().html));
    // A case that expects no table also prints whatever was found.
    if (!GetParam().table) {
        EXPECT_FALSE(found.has_value()) << found.value_or(QString()).toStdString();
        return;
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, QString::fromUtf8(GetParam().table));
}

// Read from the cases: "Base currency:" may start at characters 1 to 9 of an element's text, not
// 10; the header line must follow within the first 999 characters; both marks match in any case;
// inner tags are dropped and entities decoded; div, p, tr, li and headings end lines with CRLF
// while pre keeps its own LF. In short_preamble the body's text is "x\r\nBase currency…", the mark
// starts at character 4, so the enclosing element is taken.
INSTANTIATE_TEST_SUITE_P(
    Pages, RatesPageMarks,
    ::testing::Values(
        PageCase{"base_at_first_character",
                 "<html><body><p>Your daily table:</p><pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,1,1</pre></body></html>",
                 "Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,1,1"},
        PageCase{"base_at_ninth_character",
                 "<html><body><p>Your daily table:</p><pre>12345678Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD</pre></body></html>",
                 "12345678Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD"},
        PageCase{"base_at_tenth_character_is_not_taken",
                 "<html><body><p>Your daily table:</p><pre>123456789Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD</pre></body></html>",
                 nullptr},
        PageCase{"header_missing",
                 "<html><body><p>Your daily table:</p><pre>Base currency: USD\nEuro,EUR,1,1</pre></body></html>", nullptr},
        PageCase{"header_beyond_character_999",
                 "<html><body><p>Your daily table:</p><pre>Base currency:"
                 "                                                                                                    "
                 "                                                                                                    "
                 "                                                                                                    "
                 "                                                                                                    "
                 "                                                                                                    "
                 "                                                                                                    "
                 "                                                                                                    "
                 "                                                                                                    "
                 "                                                                                                    "
                 "                                                                                                    "
                 "Currency,Code,USD/1 Unit,Units/1 USD</pre></body></html>",
                 nullptr},
        PageCase{"marks_in_any_case",
                 "<html><body><p>Your daily table:</p><div>BASE CURRENCY: usd currency,code,usd/1 unit,units/1 usd</div></body></html>",
                 "BASE CURRENCY: usd currency,code,usd/1 unit,units/1 usd"},
        PageCase{"outer_element_comes_first",
                 "<html><body><p>Your daily table:</p><div>Base currency: <b>USD</b> Currency,Code,USD/1 Unit,Units/1 USD<i>!</i></div></body></html>",
                 "Base currency: USD Currency,Code,USD/1 Unit,Units/1 USD!"},
        PageCase{"entities_decoded",
                 "<html><body><p>Your daily table:</p><pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\n&quot;Korea, South&quot;,KRW,1,1</pre></body></html>",
                 "Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\n\"Korea, South\",KRW,1,1"},
        PageCase{"damaged_markup_still_read",
                 "<html><body><p>Your daily table:<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD</b></i>",
                 "Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD"},
        PageCase{"short_preamble_takes_the_enclosing_element",
                 "<html><body><p>x</p><pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD</pre></body></html>",
                 "x\r\nBase currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD"},
        PageCase{"nested_divs_end_their_lines",
                 "<div><div>Base currency: USD</div><div>Currency,Code,USD/1 Unit,Units/1 USD</div><div>Euro,EUR,1.1,0.9</div></div>",
                 "Base currency: USD\r\nCurrency,Code,USD/1 Unit,Units/1 USD\r\nEuro,EUR,1.1,0.9"},
        PageCase{"paragraphs_end_their_lines",
                 "<html><body><div><p>Base currency: USD</p><p>Currency,Code,USD/1 Unit,Units/1 USD</p><p>Euro,EUR,1.1,0.9</p></div></body></html>",
                 "Base currency: USD\r\nCurrency,Code,USD/1 Unit,Units/1 USD\r\nEuro,EUR,1.1,0.9"},
        PageCase{"table_rows_end_their_lines",
                 "<html><body><table><tr><td>Base currency: USD</td></tr><tr><td>Currency,Code,USD/1 Unit,Units/1 USD</td></tr>"
                 "<tr><td>Euro,EUR,1.1,0.9</td></tr></table></body></html>",
                 "Base currency: USD\r\nCurrency,Code,USD/1 Unit,Units/1 USD\r\nEuro,EUR,1.1,0.9"},
        PageCase{"list_items_end_their_lines",
                 "<html><body><ul><li>Base currency: USD</li><li>Currency,Code,USD/1 Unit,Units/1 USD</li><li>Euro,EUR,1.1,0.9</li></ul></body></html>",
                 "Base currency: USD\r\nCurrency,Code,USD/1 Unit,Units/1 USD\r\nEuro,EUR,1.1,0.9"},
        PageCase{"heading_before_a_pre_is_a_line_of_its_own",
                 "<html><body><h1>Rates</h1><pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,1.1,0.9</pre></body></html>",
                 "Rates\r\nBase currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,1.1,0.9"},
        PageCase{"inline_elements_stay_on_the_line",
                 "<html><body><pre>Base currency: <b>USD</b>\nCurrency,Code,USD/1 Unit,Units/1 USD\n<span>Euro</span>,EUR,1.1,0.9</pre></body></html>",
                 "Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,1.1,0.9"},
        PageCase{"empty_page", "", nullptr},
        PageCase{"not_html_at_all", "\x01\x02\xff\xfe garbage", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The page holds a valid table, but with its prefix plus kMaxRatePageBytes spaces it exceeds the
// limit, so no table is returned.
TEST(RatesPage, refuses_a_page_beyond_the_size_limit_unread) {
    QByteArray page = "<html><body><pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD</pre>";
    page += QByteArray(kMaxRatePageBytes, ' ');
    EXPECT_FALSE(FindRateTable(page).has_value());
}

// 20000 nested spans before the table; the check asks only that the walk ends and any table found
// is the real one.
TEST(RatesPage, deep_nesting_is_walked_without_recursion) {
    QByteArray page = "<html><body>";
    for (int i = 0; i < 20000; ++i) page += "<span>";
    page += "<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD</pre>";
    // Whatever depth the parser keeps, the walk ends and finds no false table.
    const std::optional<QString> found = FindRateTable(page);
    if (found) {
        EXPECT_TRUE(found->startsWith(u"Base currency: USD"));
    }
}

// A saved-page case: the page fixture and the CSV fixture it must produce.
struct SavedPage {
    const char* name;
    const char* page;
    const char* expected;
};

void PrintTo(const SavedPage& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class RatesSave : public ::testing::TestWithParam<SavedPage> {};

// The save must report Saved, and the written file must equal the expected fixture byte for byte.
TEST_P(RatesSave, writes_the_table_with_crlf_lines_in_the_code_page) {
    qxtest::TempDir dir;
    ASSERT_EQ(SaveRateTable(fixture(GetParam().page), dir.path(), qxtest::engineRateFileReader()), RateSave::Saved);
    EXPECT_EQ(qxtest::readFile(dir.file(kRateFileName)), fixture(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RatesSave,
                         ::testing::Values(SavedPage{"table_in_a_pre", "page_with_table.html",
                                                     "page_with_table_expected.CSV"},
                                           SavedPage{"lines_as_breaks", "page_lines_as_breaks.html",
                                                     "page_lines_as_breaks_expected.CSV"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnreadableTable {
    const char* name;
    const char* page;
};

void PrintTo(const UnreadableTable& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class RatesSaveUnreadable : public ::testing::TestWithParam<UnreadableTable> {};

// A table the reader cannot read reports NoReadableRate and leaves an existing rate file byte for
// byte unchanged.
TEST_P(RatesSaveUnreadable, keeps_the_old_file_byte_identical) {
    qxtest::TempDir dir;
    // A good rate file is put in place first, so any write over it would show.
    const QByteArray old = fixture("page_with_table_expected.CSV");
    qxtest::writeFile(dir.file(kRateFileName), old);
    EXPECT_EQ(SaveRateTable(QByteArray(GetParam().page), dir.path(), qxtest::engineRateFileReader()),
              RateSave::NoReadableRate);
    EXPECT_EQ(qxtest::readFile(dir.file(kRateFileName)), old);
}

// Each page has a table the search finds but no line the engine reader accepts. Worked: in
// rate_contradicting_its_inverse, 1 / 1.25 = 0.8, not 2; in all_on_one_line the spans are inline,
// so header and row share one line.
INSTANTIATE_TEST_SUITE_P(
    Tables, RatesSaveUnreadable,
    ::testing::Values(
        UnreadableTable{"all_on_one_line",
                        "<span><span>Base currency: USD</span><span>Currency,Code,USD/1 Unit,Units/1 USD</span>"
                        "<span>Euro,EUR,1.1,0.9</span></span>"},
        UnreadableTable{"header_only", "<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\n</pre>"},
        UnreadableTable{"code_not_three_letters",
                        "<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EURO,1.1,0.9</pre>"},
        UnreadableTable{"rates_not_numbers",
                        "<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,n/a,n/a</pre>"},
        UnreadableTable{"rate_zero_and_inverse_missing",
                        "<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,0,</pre>"},
        UnreadableTable{"too_few_fields", "<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,1.1</pre>"},
        // Tables the engine refuses line by line, though each line has the
        // shape of a rate.
        UnreadableTable{"unquoted_decimal_comma",
                        "<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,1,25</pre>"},
        UnreadableTable{"rate_contradicting_its_inverse",
                        "<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,1.25,2</pre>"},
        UnreadableTable{"subnormal_rate",
                        "<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,1e-320,</pre>"},
        // From a fault: the decimal commas of a spreadsheet gave each
        // currency the rate 1, and the table would have replaced good rates.
        UnreadableTable{"decimal_comma_spreadsheet",
                        "<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,1,0850,0,9217\n"
                        "British Pound,GBP,1,2712,0,7867</pre>"},
        UnreadableTable{"text_after_the_inverse",
                        "<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,1.085,0.9217,x</pre>"},
        UnreadableTable{"semicolon_separated_lines",
                        "<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro;EUR;1.085;0.9217</pre>"},
        UnreadableTable{"quoted_decimal_commas",
                        "<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,\"1,0850\",\"0,9217\"</pre>"},
        UnreadableTable{"inverse_zero_beside_a_rate",
                        "<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,1.25,0</pre>"}),
    [](const auto& info) { return std::string(info.param.name); });

// A readable-line case: its name and the single rate line placed after the header.
struct ReadableTable {
    const char* name;
    const char* line;  // the one rate line after the header
};

void PrintTo(const ReadableTable& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class RateTableCheck : public ::testing::TestWithParam<ReadableTable> {};

// A bad line comes before the good one, showing that one readable line is enough to save.
TEST_P(RateTableCheck, one_rate_the_engine_reads_is_enough) {
    qxtest::TempDir dir;
    const QByteArray page = QByteArray("<pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nbad line\n") +
                            GetParam().line + "</pre>";
    EXPECT_EQ(SaveRateTable(page, dir.path(), qxtest::engineRateFileReader()), RateSave::Saved);
}

// Worked: "Korea, South" keeps its comma inside quotes; only_the_inverse leaves the first rate
// empty; 4.1e-5 × 24390 ≈ 1.0, so rate and inverse agree.
INSTANTIATE_TEST_SUITE_P(
    Lines, RateTableCheck,
    ::testing::Values(ReadableTable{"plain", "Euro,EUR,1.1,0.9"},
                      ReadableTable{"quoted_name_with_comma", "\"Korea, South\",KRW,0.0008,1250"},
                      ReadableTable{"lower_case_code", "Euro,eur,1.1,0.9"},
                      ReadableTable{"only_the_inverse", "Euro,EUR,,0.5"},
                      ReadableTable{"exponent", "Dong,VND,4.1e-5,24390"},
                      ReadableTable{"one_empty_trailing_field", "Euro,EUR,1.085,0.9217,"},
                      ReadableTable{"quoted_name_of_two_words", "\"Euro, common\",EUR,1.085,0.9217"}),
    [](const auto& info) { return std::string(info.param.name); });

// With an empty reader no line can be judged readable, so nothing is saved and the old file stays.
TEST(RatesSave, without_the_engines_reading_nothing_is_written) {
    qxtest::TempDir dir;
    qxtest::writeFile(dir.file(kRateFileName), "old rates\r\n");
    EXPECT_EQ(SaveRateTable(fixture("page_with_table.html"), dir.path(), {}), RateSave::NoReadableRate);
    EXPECT_EQ(qxtest::readFile(dir.file(kRateFileName)), "old rates\r\n");
}

// A page with no table reports NoTable and leaves the old file in place.
TEST(RatesSave, page_without_table_keeps_the_old_file) {
    qxtest::TempDir dir;
    qxtest::writeFile(dir.file(kRateFileName), "old rates\r\n");
    EXPECT_EQ(SaveRateTable(fixture("page_without_table.html"), dir.path(), qxtest::engineRateFileReader()),
              RateSave::NoTable);
    EXPECT_EQ(qxtest::readFile(dir.file(kRateFileName)), "old rates\r\n");
}

// File operations whose rename over an existing file always fails with errno EACCES.
class FailingRename : public app::FileOps {
protected:
    bool renameOver(const QByteArray&, const QByteArray&) override {
        errno = EACCES;
        return false;
    }
};

// A failing rename reports WriteFailed, fills the error text and keeps the old file.
TEST(RatesSave, failed_write_keeps_the_old_file_and_says_why) {
    qxtest::TempDir dir;
    qxtest::writeFile(dir.file(kRateFileName), "old rates\r\n");
    FailingRename failing;
    app::setFileOps(&failing);
    QString error;
    const RateSave result =
        SaveRateTable(fixture("page_with_table.html"), dir.path(), qxtest::engineRateFileReader(), &error);
    // The normal file operations are put back right after the call, before any check runs.
    app::setFileOps(nullptr);
    EXPECT_EQ(result, RateSave::WriteFailed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(qxtest::readFile(dir.file(kRateFileName)), "old rates\r\n");
}

}  // namespace

#include "conversion/qt_page_fetcher.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

using namespace qx;

// A host other than the service's is refused with InvalidUrl, with the reply coming later from the
// event loop, not during fetch.
TEST(QtPageFetcherRefusal, a_foreign_address_is_refused_before_any_request) {
    QtPageFetcher fetcher;
    std::optional<FetchReply> got;
    fetcher.fetch(QUrl("https://rates.example.net/convert/fxdaily"), [&got](const FetchReply& r) { got = r; });
    // The callback must not run inside fetch itself.
    EXPECT_FALSE(got.has_value());  // never inside the call
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    // Events are processed while any are handled and no reply has come.
    while (!got && loop.processEvents(QEventLoop::AllEvents)) {}
    // One more pass, for events posted by the last ones handled.
    QCoreApplication::processEvents();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->error, NavigateError::InvalidUrl);
    EXPECT_TRUE(got->page.isEmpty());
}

// A transport case: the Qt network error and the navigation error it must map to.
struct TransportCase {
    const char* name;
    QNetworkReply::NetworkError error;
    NavigateError expected;
};

void PrintTo(const TransportCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class TransportErrors : public ::testing::TestWithParam<TransportCase> {};

TEST_P(TransportErrors, read_as_the_users_texts) {
    EXPECT_EQ(navigateErrorFor(GetParam().error), GetParam().expected);
}

// Worked: refused and unknown-host errors both map to CannotConnect, and NoError maps to None.
INSTANTIATE_TEST_SUITE_P(
    Errors, TransportErrors,
    ::testing::Values(TransportCase{"refused", QNetworkReply::ConnectionRefusedError, NavigateError::CannotConnect},
                      TransportCase{"unknown_host", QNetworkReply::HostNotFoundError, NavigateError::CannotConnect},
                      TransportCase{"timeout", QNetworkReply::TimeoutError, NavigateError::ConnectionTimeout},
                      TransportCase{"not_found", QNetworkReply::ContentNotFoundError, NavigateError::ResourceNotFound},
                      TransportCase{"tls", QNetworkReply::SslHandshakeFailedError, NavigateError::SecurityProblem},
                      TransportCase{"redirects", QNetworkReply::TooManyRedirectsError, NavigateError::RedirectFailed},
                      TransportCase{"denied", QNetworkReply::ContentAccessDenied, NavigateError::AuthenticationRequired},
                      TransportCase{"server", QNetworkReply::InternalServerError, NavigateError::CannotLoadData},
                      TransportCase{"none", QNetworkReply::NoError, NavigateError::None}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

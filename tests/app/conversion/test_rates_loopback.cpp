// The rate download over real https against a server this test starts on
// the loopback address, with a certificate authority trusted only through
// the fetcher's test seam: the exact request, the page saved, and each way a
// download can fail leaving the old rate file byte-identical, with the
// reason on the dialog's status line. No outside network is reached.

#include "conversion/currency_dialog.h"
#include "conversion/qt_page_fetcher.h"
#include "conversion/rates_fetch.h"
#include "fake_services.h"

#include "app_test_support.h"
#include "engine_rate_reader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <map>

#include "printed_cases.h"

namespace {

using namespace qx;

// Path of a certificate or key under the test data tls folder.
QString tlsFile(const char* name) { return QStringLiteral(QX_TEST_DATA_DIR "/tls/") + QString::fromLatin1(name); }
QByteArray rateFixture(const char* name) {
    return qxtest::readFile(QStringLiteral(QX_TEST_DATA_DIR "/rates/") + QString::fromLatin1(name));
}

// What the server does with a request for one path.
struct Route {
    QByteArray head;  // status line and headers, without the blank line; empty: never answer
    // Sent after fullHead; its size becomes the Content-Length.
    QByteArray body;
    bool holdOpen = false;  // send the head and part of the body, then wait
};

// The head with the body's length, ready for the body.
QByteArray fullHead(const Route& route) {
    // For a body of "gone" this adds "Content-Length: 4", then "Connection: close" and the blank
    // line. With holdOpen the length still counts the whole body though only half is sent, so the
    // client keeps waiting for the rest.
    return route.head + "\r\nContent-Length: " + QByteArray::number(route.body.size()) +
           "\r\nConnection: close\r\n\r\n";
}

// An https server on 127.0.0.1 that answers each path from a table and
// records the request lines it was sent.
class LoopbackServer {
public:
    // Loads the server certificate and RSA key from the tls folder; VerifyNone stops the server
    // asking the client for a certificate. Port 0 lets the system pick a free port, and
    // listening() lets each test check that this worked.
    LoopbackServer(const char* certificate, const char* key) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(qxtest::readFile(tlsFile(certificate))));
        tls.setPrivateKey(QSslKey(qxtest::readFile(tlsFile(key)), QSsl::Rsa));
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server_.setSslConfiguration(tls);
        // One signal can cover several ready connections, so the loop serves all of them.
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
        });
        server_.listen(QHostAddress::LocalHost, 0);
    }
    bool listening() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    QString host() const { return QStringLiteral("127.0.0.1:") + QString::number(port()); }
    QString url(const char* path) const { return QStringLiteral("https://") + host() + QString::fromLatin1(path); }

    // A path with no entry gets a 404 with an empty body.
    std::map<QByteArray, Route> routes;  // by path without the query
    std::vector<QByteArray> requests;    // request line and Host header, one per request

private:
    // Each socket gets its own heap buffer, freed together with the socket on disconnect. Data
    // accumulates until the blank line ends the headers; anything after it is ignored, as the
    // client only sends GET.
    void serve(QTcpSocket* socket) {
        auto* buffer = new QByteArray;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            const QByteArray head = buffer->left(end);
            // Cleared so a later request on the same connection is parsed from its own start.
            buffer->clear();
            const QList<QByteArray> lines = head.split('\n');
            QByteArray host;
            for (const QByteArray& line : lines)
                if (line.toLower().startsWith("host:")) host = line.mid(5).trimmed();
            requests.push_back(lines.value(0).trimmed() + " | " + host);
            // value() yields an empty array rather than failing when the request line has no
            // target.
            QByteArray path = lines.value(0).split(' ').value(1);
            // "/convert/fxdaily?value=1" becomes "/convert/fxdaily".
            path = path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
            const auto route = routes.find(path);
            if (route == routes.end()) {
                socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                return;
            }
            // Nothing is written and the socket stays open, so only the client's timeout ends the
            // download.
            if (route->second.head.isEmpty()) return;  // never answers
            socket->write(fullHead(route->second));
            if (route->second.holdOpen) {
                // A 1000-byte body sends 500 bytes, while the head announced 1000.
                socket->write(route->second.body.left(route->second.body.size() / 2));
                socket->flush();
                return;
            }
            socket->write(route->second.body);
            socket->flush();
            // Closing after the body matches the "Connection: close" the head announced.
            socket->disconnectFromHost();
        });
    }

    QSslServer server_;
};

// Keeps every status line in order; button and pointer changes are ignored here.
class RecordingDialog : public IRatesDialog {
public:
    void setCommentary(const QString& t) override { lines.push_back(t); }
    void setFetchEnabled(bool) override {}
    void setBusyPointer(bool) override {}
    void closeDialog() override { ++closed; }
    QString last() const { return lines.empty() ? QString() : lines.back(); }
    // Searches every line by prefix, since how many progress lines appear depends on how the bytes
    // arrive.
    bool saw(const QString& prefix) const {
        for (const QString& l : lines)
            if (l.startsWith(prefix)) return true;
        return false;
    }
    std::vector<QString> lines;
    int closed = 0;
};

// Runs the event loop until `done` holds or ten seconds pass.
template <class Fn>
bool pumpUntil(Fn done) {
    // Events are processed in 20 ms slices; the final done() is returned so callers can ASSERT
    // that the wait ended by itself and not on the 10000 ms limit.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A readable rate file; failure tests compare its exact bytes afterwards.
const QByteArray kGoodOldFile = "Base Currency: U.S. Dollar (USD)\r\nCurrency,Code,USD/1 Unit,Units/1 USD\r\n"
                                "Swiss Franc,CHF,0.9107,1.0981\r\n";

class RatesLoopback : public ::testing::Test {
protected:
    RatesLoopback() { qxtest::writeFile(dir.file(kRateFileName), kGoodOldFile); }

    // One download of USD_EUR through the real fetcher; true when it ended.
    bool download(const QString& host, int timeoutMs = 10000) {
        fetcher.trustOnly(QSslCertificate::fromPath(tlsFile("test_ca.pem")));
        fetcher.setTimeoutMs(timeoutMs);
        fetch = std::make_unique<RatesFetch>(fetcher, services.messages, dialog, dir.path(), RatesFetchLinks{[this] { ++refreshed; }, {}, qxtest::engineRateFileReader()},
                                             host);
        fetch->start(QStringLiteral("USD_EUR"));
        return pumpUntil([this] { return !fetch->running(); });
    }
    QByteArray rateFile() const { return qxtest::readFile(dir.file(kRateFileName)); }

    qxtest::TempDir dir;
    LoopbackServer server{"server.pem", "server_key.pem"};
    QtPageFetcher fetcher;
    app::FakeServices services;
    RecordingDialog dialog;
    int refreshed = 0;
    // Declared last so it is destroyed first, before the fetcher, messages and dialog it refers
    // to.
    std::unique_ptr<RatesFetch> fetch;
};

// Checks the exact request line with its full query and the Host header, the saved CSV, and the
// dialog's order: start, connecting with the host, a progress line, then "Checking the rate
// table.." just before the success line.
TEST_F(RatesLoopback, success_asks_the_exact_target_and_writes_the_table) {
    ASSERT_TRUE(server.listening());
    server.routes["/convert/fxdaily"] = {"HTTP/1.1 200 OK\r\nContent-Type: text/html", rateFixture("page_with_table.html")};
    ASSERT_TRUE(download(server.host()));
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(server.requests[0],
              "GET /convert/fxdaily?value=1&date_fmt=us&redirected=1&lang=en&exch=USD&exch2=&expr2=&format=CSV"
              "&dest=Get+Table&sel_list=USD_EUR HTTP/1.1 | " + server.host().toLatin1());
    EXPECT_EQ(rateFile(), rateFixture("page_with_table_expected.CSV"));
    ASSERT_GE(dialog.lines.size(), 5u);
    EXPECT_EQ(dialog.lines[0], "Starting fetch process..");
    EXPECT_EQ(dialog.lines[1], "Connecting to " + server.host() + "..");
    EXPECT_TRUE(dialog.saw("Received 1 KiB.."));
    EXPECT_EQ(dialog.lines[dialog.lines.size() - 2], "Checking the rate table..");
    EXPECT_EQ(dialog.last(), "Rates written to OANDA.CSV");
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(dialog.closed, 1);
    EXPECT_TRUE(services.messages.shown.empty());
}

TEST_F(RatesLoopback, a_redirect_on_the_same_host_is_followed) {
    // A 302 to another path on the same https host and port is followed, so the server sees two
    // requests and the table is saved.
    server.routes["/convert/fxdaily"] = {"HTTP/1.1 302 Found\r\nLocation: " + server.url("/table").toLatin1(), {}};
    server.routes["/table"] = {"HTTP/1.1 200 OK\r\nContent-Type: text/html", rateFixture("page_with_table.html")};
    ASSERT_TRUE(download(server.host()));
    EXPECT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(rateFile(), rateFixture("page_with_table_expected.CSV"));
    EXPECT_EQ(dialog.last(), "Rates written to OANDA.CSV");
}

// Each failure: what the server does, and the status line it ends with.
struct FailureCase {
    // Printed by PrintTo and used as the generated test name.
    const char* name;
    const char* head;  // with %1 for the server's host and port
    QByteArray body;
    const char* status;  // what the last status line says (%1 as above)
    bool messageBox;     // a navigation or fetch problem box was shown
};

void PrintTo(const FailureCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class RatesLoopbackFailure : public RatesLoopback, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RatesLoopbackFailure, keeps_the_old_file_and_says_why) {
    ASSERT_TRUE(server.listening());
    services.messages.answers.push_back(app::MessageAnswer::Yes);
    auto withHost = [this](const char* text) { return QString::fromLatin1(text).replace(QStringLiteral("%1"), server.host()); };
    server.routes["/convert/fxdaily"] = {withHost(GetParam().head).toLatin1(), GetParam().body};
    ASSERT_TRUE(download(server.host()));
    EXPECT_EQ(rateFile(), kGoodOldFile);
    EXPECT_TRUE(dialog.last().startsWith(u"Failed: ")) << dialog.last().toStdString();
    EXPECT_TRUE(dialog.last().contains(withHost(GetParam().status))) << dialog.last().toStdString();
    EXPECT_TRUE(dialog.last().endsWith(kRatesKeptNote)) << dialog.last().toStdString();
    EXPECT_EQ(!services.messages.shown.empty(), GetParam().messageBox);
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(dialog.closed, 0);
}

// A readable table followed by kMaxRatePageBytes spaces, so the page is over the limit by the
// length of the table part alone and fails on size, not content.
QByteArray oversizedPage() {
    QByteArray page = "<html><body><pre>Base currency: USD\nCurrency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,1.1,0.9</pre>";
    page += QByteArray(kMaxRatePageBytes, ' ');
    return page;
}

// 404 and 500 report the server's reason phrase; redirects to plain http, to another host or to
// another port are refused. Bad bytes and a table spread across nested spans fail without any
// message box.
INSTANTIATE_TEST_SUITE_P(
    Server, RatesLoopbackFailure,
    ::testing::Values(
        FailureCase{"not_found", "HTTP/1.1 404 Not Found", "gone", "server replied: Not Found", true},
        FailureCase{"server_error", "HTTP/1.1 500 Internal Server Error", "oops",
                    "server replied: Internal Server Error", true},
        FailureCase{"redirect_to_http", "HTTP/1.1 302 Found\r\nLocation: http://%1/plain", {},
                    "Failed: Redirect refused: http://%1/plain", true},
        FailureCase{"redirect_to_another_host", "HTTP/1.1 301 Moved Permanently\r\nLocation: https://rates.example.net/x",
                    {}, "Failed: Redirect refused: https://rates.example.net/x", true},
        FailureCase{"redirect_to_another_port", "HTTP/1.1 302 Found\r\nLocation: https://127.0.0.1:1/x", {},
                    "Failed: Redirect refused: https://127.0.0.1:1/x", true},
        FailureCase{"oversized_page", "HTTP/1.1 200 OK", oversizedPage(), "Failed: The rate page is larger than", true},
        FailureCase{"malformed_page", "HTTP/1.1 200 OK", "\x01\x02<<<>>><html<body \xff\xfe", "Failed: no rate table found",
                    false},
        FailureCase{"table_not_one_line_per_currency", "HTTP/1.1 200 OK",
                    "<html><body><span><span>Base currency: USD</span><span>Currency,Code,USD/1 Unit,Units/1 USD</span>"
                    "<span>Euro,EUR,1.1,0.9</span></span></body></html>",
                    "Failed: the rate table holds no rate that can be read", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The silent route together with a 300 ms limit ends in the timeout text plus kRatesKeptNote.
TEST_F(RatesLoopback, no_answer_within_the_shortened_limit_times_out) {
    server.routes["/convert/fxdaily"] = {{}, {}};  // never answers
    ASSERT_TRUE(download(server.host(), 300));
    EXPECT_EQ(dialog.last(), "Failed: Timeout trying to get update" + kRatesKeptNote);
    EXPECT_EQ(rateFile(), kGoodOldFile);
}

// The probe takes a free port and releases it when the block closes, so connecting there is
// refused; answering Yes to the question still ends the fetch as failed.
TEST_F(RatesLoopback, a_refused_connection_says_so) {
    // A port that was just free: nobody listens there now.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    services.messages.answers.push_back(app::MessageAnswer::Yes);
    ASSERT_TRUE(download(QStringLiteral("127.0.0.1:") + QString::number(port)));
    EXPECT_TRUE(dialog.last().startsWith("Failed: ")) << dialog.last().toStdString();
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_TRUE(services.messages.shown[0].text.startsWith("Unable to connect to server."));
    EXPECT_EQ(rateFile(), kGoodOldFile);
}

// The server's certificate comes from an authority the fetcher was not told to trust, so the TLS
// handshake fails before any request line reaches the server, and the user is asked about a
// security issue naming the host.
TEST(RatesLoopbackTrust, a_certificate_from_an_untrusted_authority_is_refused_with_a_message) {
    qxtest::TempDir dir;
    qxtest::writeFile(dir.file(kRateFileName), kGoodOldFile);
    LoopbackServer untrusted("untrusted_server.pem", "untrusted_server_key.pem");
    ASSERT_TRUE(untrusted.listening());
    untrusted.routes["/convert/fxdaily"] = {"HTTP/1.1 200 OK", rateFixture("page_with_table.html")};
    QtPageFetcher fetcher;
    fetcher.trustOnly(QSslCertificate::fromPath(tlsFile("test_ca.pem")));
    app::FakeServices services;
    services.messages.answers.push_back(app::MessageAnswer::Yes);
    RecordingDialog dialog;
    RatesFetch fetch(fetcher, services.messages, dialog, dir.path(), {}, untrusted.host());
    fetch.start(QStringLiteral("USD_EUR"));
    ASSERT_TRUE(pumpUntil([&] { return !fetch.running(); }));
    EXPECT_TRUE(untrusted.requests.empty());  // no request crosses an untrusted channel
    EXPECT_EQ(qxtest::readFile(dir.file(kRateFileName)), kGoodOldFile);
    EXPECT_TRUE(dialog.last().startsWith("Failed: ")) << dialog.last().toStdString();
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text,
              "Navigation request has encountered a security issue. : " + untrusted.host() +
                  "  Continue (Yes) Exit (No)");
}

// The dialog itself, with the host from the settings file.
class TwoCurrencies : public ICurrencySource {
public:
    int count() override { return 2; }
    QString code(int n) override { return QStringList{"USD", "EUR"}[n - 1]; }
    QString name(const QString& c) override { return c == u"USD" ? "US Dollar" : "Euro"; }
    QString euroEndDate(const QString&) override { return QString(); }
};

// The host reaches the real dialog only through the settings file. The server sends half the page
// and holds the connection; the dialog is closed and destroyed mid-download, and for 300 ms
// afterwards nothing may touch the file, refresh the rates or show a message.
TEST_F(RatesLoopback, closing_the_dialog_mid_download_drops_the_request_and_keeps_the_file) {
    Route slow{"HTTP/1.1 200 OK\r\nContent-Type: text/html", rateFixture("page_with_table.html"), true};
    server.routes["/convert/fxdaily"] = slow;
    app::Config config{dir.file("Quandrelix.ini")};
    qxtest::writeFile(dir.file("Quandrelix.ini"), "[General]\r\nForexServiceHost=" + server.host().toLatin1() + "\r\n");
    fetcher.trustOnly(QSslCertificate::fromPath(tlsFile("test_ca.pem")));
    TwoCurrencies currencies;
    CurrencyDialogParts parts;
    parts.config = &config;
    parts.messages = &services.messages;
    parts.currencies = &currencies;
    parts.fetcher = &fetcher;
    parts.dataFolder = dir.path();
    parts.links.forexRefresh = [this] { ++refreshed; };
    parts.links.rateFileReader = qxtest::engineRateFileReader();
    // The QPointer turns null once the dialog object is destroyed, which the check after closing
    // relies on.
    QPointer<CurrencyDialog> dialog = new CurrencyDialog(FormContext{}, std::move(parts));
    auto* status = dialog->findChild<QLineEdit*>("tbCurrencyCommentary");
    dialog->fetchClicked();
    EXPECT_EQ(status->text(), "Connecting to " + server.host() + "..");
    // The server has the request and sent half the page.
    ASSERT_TRUE(pumpUntil([&] { return !server.requests.empty(); }));
    dialog->closeDialog();
    // Runs pending deleteLater requests now, so a dialog that closing scheduled for deletion is
    // gone before the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    // Whatever would have arrived later changes nothing.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(rateFile(), kGoodOldFile);
    EXPECT_EQ(refreshed, 0);
    EXPECT_TRUE(services.messages.shown.empty());
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_TRUE(server.requests[0].endsWith(server.host().toLatin1()));
    // The setting is read, never written back.
    EXPECT_EQ(qxtest::readFile(dir.file("Quandrelix.ini")),
              "[General]\r\nForexServiceHost=" + server.host().toLatin1() + "\r\n");
}

}  // namespace

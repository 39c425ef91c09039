#pragma once
// The day's rates from the rate service: the request, which addresses a
// download may go to, the errors it can end in, and saving the rate table
// of the reply as the rate file the engine reads. The page comes through a
// fetcher interface, so tests hand in pages from files.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

namespace qx {

inline const QString kRateFileName = QStringLiteral("OANDA.CSV");
// The service host when the setting names none; the setting may carry a
// port ("127.0.0.1:8443").
inline const QString kRateServiceHost = QStringLiteral("www.oanda.com");
inline const QString kRateServiceHostKey = QStringLiteral("ForexServiceHost");

// The request for the codes of `selection` ("USD_EUR_GBP") to `host`
// ("name" or "name:port").
QUrl RatesRequestUrl(const QString& host, const QString& selection);

// A download, and every redirect of it, goes over https only, to the
// configured host or one of its subdomains, on the host's own port.
bool NavigationAllowed(const QUrl& url, const QString& host);

enum class NavigateError {
    None,
    InvalidUrl,
    NoSession,
    CannotConnect,
    ResourceNotFound,
    ObjectNotFound,
    DataNotAvailable,
    DownloadFailure,
    AuthenticationRequired,
    NoValidMedia,
    ConnectionTimeout,
    InvalidRequest,
    UnknownProtocol,
    SecurityProblem,
    CannotLoadData,
    CannotInstantiateObject,
    RedirectFailed,
    RedirectToDir,
    CannotLockRequest,
    UseExtendedBinding,
    TerminatedBind,
    CodeDownloadDeclined,
    ResultDispatched,
    CannotReplaceSfpFile,
    Other,
};

// The user's text for an error; empty for one without a text.
QString NavigateErrorText(NavigateError error);

struct FetchReply {
    NavigateError error = NavigateError::None;
    bool timedOut = false;      // no answer in time
    bool tooLarge = false;      // the page was cut off at the size limit
    QString description;        // the transport's own words for a failure
    QByteArray page;
};

class IPageFetcher {
public:
    virtual ~IPageFetcher() = default;
    // Starts a request; `done` runs once, later, from the event loop.
    virtual void fetch(const QUrl& url, std::function<void(const FetchReply&)> done) = 0;
    // The configured service host ("name" or "name:port"): the only one a
    // request or a redirect may reach.
    virtual void setServiceHost(const QString& host) { (void)host; }
    // Told the bytes received so far while a page arrives; fetchers that
    // hand in whole pages never call it.
    virtual void setProgress(std::function<void(qint64 bytes)> progress) { (void)progress; }
    // Drops a running request; its `done` does not run.
    virtual void cancel() = 0;
};

// How many rates the engine takes from a rate file's bytes; 0 when it would
// refuse the file. The engine's own reading, so a download is judged exactly
// as the rate table will read it.
using RateFileReader = std::function<int(const QByteArray& fileBytes)>;

enum class RateSave { Saved, NoTable, NoReadableRate, WriteFailed };

// Finds the rate table in `page` and writes it, with a closing CR LF, as
// the rate file in `folder`, replacing the old file only once the new one
// is whole. A page without the table, or with a table from which `reader`
// takes no rate (or with no reader), writes nothing.
RateSave SaveRateTable(const QByteArray& page, const QString& folder, const RateFileReader& reader,
                       QString* error = nullptr);

}  // namespace qx

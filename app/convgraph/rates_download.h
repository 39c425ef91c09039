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
inline const QString kRateServiceHost = QStringLiteral("www.oanda.com");
inline const QString kRateServiceDomain = QStringLiteral("oanda.com");

// The request for the codes of `selection` ("USD_EUR_GBP").
QUrl RatesRequestUrl(const QString& host, const QString& selection);

// A download may go to the rate service's own hosts only, over HTTP(S).
bool NavigationAllowed(const QUrl& url);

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
    // Drops a running request; its `done` does not run.
    virtual void cancel() = 0;
};

enum class RateSave { Saved, NoTable, WriteFailed };

// Finds the rate table in `page` and writes it, with a closing CR LF, as
// the rate file in `folder`, replacing the old file only once the new one
// is whole. A page without the table writes nothing.
RateSave SaveRateTable(const QByteArray& page, const QString& folder, QString* error = nullptr);

}  // namespace qx

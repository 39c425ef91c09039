/*
 * Fetches the rate page with Qt Network and turns each outcome into one FetchReply. fetch starts a
 * request and a single-shot timer; the answer then comes through finish by one of three paths: the
 * reply's finished signal, the timer, or a refused start answered from the event loop. finish and
 * cancel both drop the current reply, but only finish calls the stored callback.
 */
#include "conversion/qt_page_fetcher.h"

#include "conversion/rates_page.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslConfiguration>

namespace qx {

// Qt's network errors are folded into the navigation errors the download reports; any code not
// named here becomes DownloadFailure.
NavigateError navigateErrorFor(QNetworkReply::NetworkError error) {
    using E = QNetworkReply::NetworkError;
    switch (error) {
        case E::NoError: return NavigateError::None;
        case E::ConnectionRefusedError:
        case E::RemoteHostClosedError:
        case E::HostNotFoundError:
        case E::NetworkSessionFailedError:
        case E::TemporaryNetworkFailureError:
        case E::ProxyConnectionRefusedError:
        case E::ProxyConnectionClosedError:
        case E::ProxyNotFoundError:
            return NavigateError::CannotConnect;
        case E::TimeoutError:
        case E::ProxyTimeoutError:
            return NavigateError::ConnectionTimeout;
        case E::SslHandshakeFailedError:
        case E::InsecureRedirectError:
            return NavigateError::SecurityProblem;
        case E::TooManyRedirectsError: return NavigateError::RedirectFailed;
        case E::ContentNotFoundError: return NavigateError::ResourceNotFound;
        case E::ContentGoneError: return NavigateError::ObjectNotFound;
        case E::ContentAccessDenied:
        case E::AuthenticationRequiredError:
        case E::ProxyAuthenticationRequiredError:
            return NavigateError::AuthenticationRequired;
        case E::ProtocolUnknownError: return NavigateError::UnknownProtocol;
        case E::ProtocolInvalidOperationError: return NavigateError::InvalidRequest;
        case E::ServiceUnavailableError:
        case E::InternalServerError:
        case E::UnknownServerError:
            return NavigateError::CannotLoadData;
        case E::UnknownContentError:
        case E::ContentOperationNotPermittedError:
        case E::ContentConflictError:
            return NavigateError::DataNotAvailable;
        default: return NavigateError::DownloadFailure;
    }
}

QtPageFetcher::QtPageFetcher(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {
    timer_.setSingleShot(true);
    // When the wait runs out, finish aborts the pending reply and answers with timedOut set.
    connect(&timer_, &QTimer::timeout, this, [this] {
        FetchReply late;
        late.timedOut = true;
        finish(std::move(late));
    });
}

QtPageFetcher::~QtPageFetcher() { cancel(); }

void QtPageFetcher::fetch(const QUrl& url, std::function<void(const FetchReply&)> done) {
    // One request at a time: a pending one is dropped, and its callback is never called.
    cancel();
    done_ = std::move(done);
    tooLarge_ = false;
    refusedRedirect_.clear();
    if (!NavigationAllowed(url, host_)) {
        FetchReply refused;
        refused.error = NavigateError::InvalidUrl;
        // Answered from the event loop, as every reply is.
        QTimer::singleShot(0, this, [this, refused] { finish(refused); });
        return;
    }
    QNetworkRequest request(url);
    // Each redirect waits for redirectAllowed, emitted only when the target passes the same host
    // check; otherwise the reply is aborted and the target kept for the error text.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    // The test authorities replace the default certificate authorities for this request only.
    if (!authorities_.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(authorities_);
        request.setSslConfiguration(tls);
    }
    reply_ = network_->get(request);
    QNetworkReply* reply = reply_;
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
        if (NavigationAllowed(target, host_)) {
            emit reply->redirectAllowed();
            return;
        }
        refusedRedirect_ = target;
        reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        // The download is cut as soon as the byte count passes the limit, before the body is read.
        if (received > kMaxRatePageBytes) {
            tooLarge_ = true;
            reply->abort();
            return;
        }
        if (progress_ && received > 0) progress_(received);
    });
    connect(reply, &QNetworkReply::finished, this, &QtPageFetcher::replyFinished);
    timer_.start(timeoutMs_);
}

void QtPageFetcher::replyFinished() {
    QNetworkReply* reply = qobject_cast<QNetworkReply*>(sender());
    // A finished signal from a reply that is no longer current is ignored.
    if (!reply || reply != reply_) return;
    FetchReply out;
    // The size limit and a refused redirect take precedence over the network error that their own
    // abort causes.
    if (tooLarge_) {
        out.tooLarge = true;
    } else if (!refusedRedirect_.isEmpty()) {
        out.error = NavigateError::RedirectFailed;
        out.description = QStringLiteral("Redirect refused: ") + refusedRedirect_.toString();
    } else if (reply->error() != QNetworkReply::NoError) {
        out.error = navigateErrorFor(reply->error());
        if (out.error == NavigateError::None) out.error = NavigateError::Other;
        out.description = reply->errorString();
    } else {
        // One byte more than the limit is read, so an oversized page can be told apart from one
        // exactly at the limit.
        out.page = reply->read(kMaxRatePageBytes + 1);
        out.tooLarge = out.page.size() > kMaxRatePageBytes;
        if (out.tooLarge) out.page.clear();
    }
    finish(std::move(out));
}

void QtPageFetcher::finish(FetchReply reply) {
    timer_.stop();
    if (reply_) {
        QNetworkReply* old = reply_;
        reply_ = nullptr;
        // Disconnecting before the abort keeps the abort's finished signal from re-entering
        // replyFinished; deleteLater is used because this may run inside the reply's own signal.
        old->disconnect(this);
        old->abort();
        old->deleteLater();
    }
    // The callback is moved out before it runs, so it may start another fetch and store a new
    // callback.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(reply);
}

void QtPageFetcher::cancel() {
    timer_.stop();
    // The callback is dropped without being called.
    done_ = nullptr;
    if (!reply_) return;
    QNetworkReply* old = reply_;
    reply_ = nullptr;
    old->disconnect(this);
    old->abort();
    old->deleteLater();
}

}  // namespace qx

#pragma once
// The rate page over Qt Network: one request at a time, https only,
// redirects only to the configured service host or its subdomains on its
// port, the page cut off at its size limit, and an answer within 120
// seconds or a time-out.

#include "conversion/rates_download.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>

class QNetworkAccessManager;

namespace qx {

inline constexpr int kRatesTimeoutMs = 120 * 1000;

NavigateError navigateErrorFor(QNetworkReply::NetworkError error);

class QtPageFetcher : public QObject, public IPageFetcher {
    Q_OBJECT
public:
    explicit QtPageFetcher(QObject* parent = nullptr);
    ~QtPageFetcher() override;
    void fetch(const QUrl& url, std::function<void(const FetchReply&)> done) override;
    void cancel() override;
    void setServiceHost(const QString& host) override { host_ = host; }
    void setProgress(std::function<void(qint64 bytes)> progress) override { progress_ = std::move(progress); }

    // Seams for tests against a local server: a shorter wait, and the
    // authorities trusted in place of the system's.
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    void trustOnly(const QList<QSslCertificate>& authorities) { authorities_ = authorities; }

private:
    void finish(FetchReply reply);
    void replyFinished();

    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    QTimer timer_;
    std::function<void(const FetchReply&)> done_;
    std::function<void(qint64)> progress_;
    QString host_ = kRateServiceHost;
    int timeoutMs_ = kRatesTimeoutMs;
    QList<QSslCertificate> authorities_;
    bool tooLarge_ = false;
    QUrl refusedRedirect_;
};

}  // namespace qx

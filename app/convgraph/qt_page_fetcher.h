#pragma once
// The rate page over Qt Network: one request at a time, redirects only to
// the rate service's own hosts, the page cut off at its size limit, and an
// answer within 120 seconds or a time-out.

#include "convgraph/rates_download.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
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

private:
    void finish(FetchReply reply);
    void replyFinished();

    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    QTimer timer_;
    std::function<void(const FetchReply&)> done_;
    bool tooLarge_ = false;
    bool redirectRefused_ = false;
};

}  // namespace qx

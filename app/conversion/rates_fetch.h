#pragma once
// One rate download from the dialog's button to the saved rate file: the
// request for the selection, each stage on the dialog's status line, the
// answers to a failed or late reply, and the rate table saved from a page
// that holds it. The dialog shows what it is told; the page comes through
// the fetcher.

#include "conversion/rates_download.h"
#include "conversion/rates_page.h"
#include "platform/services.h"

#include <functional>

namespace qx {

class IRatesDialog {
public:
    virtual ~IRatesDialog() = default;
    virtual void setCommentary(const QString& text) = 0;
    virtual void setFetchEnabled(bool on) = 0;
    virtual void setBusyPointer(bool on) = 0;
    virtual void closeDialog() = 0;
};

struct RatesFetchLinks {
    // New rates are saved: the conversion window lists and recomputes them.
    std::function<void()> forexRefresh;
    // The equation editor's status panel: a heading and a line.
    std::function<void(const QString&, const QString&)> statusText;
    // The engine's reading of a rate file: a download it would refuse is not
    // saved.
    RateFileReader rateFileReader;
};

inline const QString kFetchProblemTitle = QStringLiteral("Quandrelix problem fetching FOREX info.");
inline const QString kNavigationErrorTitle = QStringLiteral("Quandrelix navigation Error");
inline const QString kRatesKeptNote = QStringLiteral("; the old rates were kept");

class RatesFetch {
public:
    RatesFetch(IPageFetcher& fetcher, app::MessageService& messages, IRatesDialog& dialog, QString dataFolder,
               RatesFetchLinks links, QString host = kRateServiceHost);
    ~RatesFetch();
    RatesFetch(const RatesFetch&) = delete;
    RatesFetch& operator=(const RatesFetch&) = delete;

    void start(const QString& selection);
    // The dialog is closing: a running request is dropped.
    void cancel();
    bool running() const { return running_; }
    int stageCount() const { return stageCount_; }

private:
    void finished(const FetchReply& reply);
    void pageArrived(const QByteArray& page);
    // The dialog's line after a fetch that changed nothing.
    void failed(const QString& reason);

    IPageFetcher& fetcher_;
    app::MessageService& messages_;
    IRatesDialog& dialog_;
    QString dataFolder_;
    RatesFetchLinks links_;
    QString host_;
    bool running_ = false;
    int stageCount_ = 0;
};

}  // namespace qx

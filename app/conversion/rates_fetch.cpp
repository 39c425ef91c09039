/*
 * Drives one rate download for the rates dialog. start sends the request through the fetcher and
 * marks the dialog busy. The fetcher's callback lands in finished, which sorts the reply into
 * time-out, navigation error, oversized page or a page to save. pageArrived then saves the rate
 * table and refreshes the conversion window. running_ blocks a second start and lets cancel drop
 * only a live request. Each failure line on the commentary ends with the note that the old rates
 * were kept.
 */
#include "conversion/rates_fetch.h"

#include "platform/file_ops.h"

namespace qx {

RatesFetch::RatesFetch(IPageFetcher& fetcher, app::MessageService& messages, IRatesDialog& dialog,
                       QString dataFolder, RatesFetchLinks links, QString host)
    : fetcher_(fetcher),
      messages_(messages),
      dialog_(dialog),
      dataFolder_(std::move(dataFolder)),
      links_(std::move(links)),
      host_(std::move(host)) {
    // The fetcher is given the host so it can refuse a request or redirect to any other. The
    // progress lambda captures this, which is why the destructor clears it.
    fetcher_.setServiceHost(host_);
    fetcher_.setProgress([this](qint64 bytes) {
        // Rounded up: the first bytes already show as 1 KiB.
        if (running_) dialog_.setCommentary(QStringLiteral("Received %1 KiB..").arg((bytes + 1023) / 1024));
    });
}

// The fetcher may outlive this download: it must not report to it.
RatesFetch::~RatesFetch() { fetcher_.setProgress(nullptr); }

void RatesFetch::start(const QString& selection) {
    // A second start while a request runs is ignored, so at most one request is in flight.
    if (running_) return;
    stageCount_ = 0;
    running_ = true;
    dialog_.setBusyPointer(true);
    dialog_.setCommentary(QStringLiteral("Starting fetch process.."));
    dialog_.setFetchEnabled(false);
    dialog_.setCommentary(QStringLiteral("Connecting to ") + host_ + QStringLiteral(".."));
    // The callback captures this and runs later from the event loop, so this object must outlive
    // the request or cancel it first.
    fetcher_.fetch(RatesRequestUrl(host_, selection), [this](const FetchReply& reply) { finished(reply); });
}

void RatesFetch::cancel() {
    if (!running_) return;
    running_ = false;
    fetcher_.cancel();
}

void RatesFetch::failed(const QString& reason) {
    dialog_.setCommentary(QStringLiteral("Failed: ") + reason + kRatesKeptNote);
}

void RatesFetch::finished(const FetchReply& reply) {
    // Cleared first, so late progress reports no longer rewrite the commentary and start can run
    // again.
    running_ = false;
    dialog_.setFetchEnabled(true);
    dialog_.setBusyPointer(false);
    if (reply.timedOut) {
        failed(QStringLiteral("Timeout trying to get update"));
        if (links_.statusText)
            links_.statusText(QStringLiteral("Timeout trying to get update"), QStringLiteral("Please try again later"));
        return;
    }
    if (reply.error != NavigateError::None) {
        // The transport's own words say more than the code's text (which
        // redirect was refused, why a certificate was not trusted).
        QString reason = reply.description.isEmpty() ? NavigateErrorText(reply.error) : reply.description;
        // NavigateErrorText is empty for some codes, so both texts can be empty; this fallback
        // keeps the line from ending at "Failed: ".
        failed(reason.isEmpty() ? QStringLiteral("navigation error") : reason);
        const QString text = NavigateErrorText(reply.error) + QStringLiteral(" : ") + host_ +
                             QStringLiteral("  Continue (Yes) Exit (No)");
        // The box names the code's text and the host. Answering No closes the dialog; Yes leaves
        // it open for another try.
        if (messages_.show(text, app::MessageIcon::Warning, app::MessageButtons::YesNo, kNavigationErrorTitle) ==
            app::MessageAnswer::No)
            dialog_.closeDialog();
        return;
    }
    if (reply.tooLarge) {
        const QString reason = QStringLiteral("The rate page is larger than %1 bytes").arg(kMaxRatePageBytes);
        failed(reason);
        messages_.show(reason + QStringLiteral("; the rates were not changed."), app::MessageIcon::Warning,
                       app::MessageButtons::Ok, kFetchProblemTitle);
        return;
    }
    pageArrived(reply.page);
}

void RatesFetch::pageArrived(const QByteArray& page) {
    // start resets the count to 0, and each page that reaches the save step raises it by one.
    ++stageCount_;
    dialog_.setCommentary(QStringLiteral("Checking the rate table.."));
    QString error;
    switch (SaveRateTable(page, dataFolder_, links_.rateFileReader, &error)) {
        case RateSave::Saved:
            dialog_.setCommentary(QStringLiteral("Rates written to ") + kRateFileName);
            if (links_.forexRefresh) links_.forexRefresh();
            dialog_.closeDialog();
            return;
        case RateSave::NoTable:
            // The old rates stay; the dialog stays open and says why.
            failed(QStringLiteral("no rate table found"));
            return;
        case RateSave::NoReadableRate:
            failed(QStringLiteral("the rate table holds no rate that can be read"));
            return;
        case RateSave::WriteFailed: {
            const QString reason =
                app::saveFailureMessage(QStringLiteral("The rates could not be saved to "), kRateFileName, error);
            failed(reason);
            // A write failure also raises a box, unlike a page without a usable table.
            messages_.show(reason, app::MessageIcon::Warning, app::MessageButtons::Ok, kFetchProblemTitle);
            return;
        }
    }
}

}  // namespace qx

/*
 * Drives one rate download for the rates dialog. start disables the fetch button and sends the
 * request, finished handles the fetcher's single callback, and pageArrived saves the rate table.
 * running_ blocks a second start and lets cancel drop only a live request. finished clears it
 * before anything else. A time-out goes only to the optional status panel, a navigation error to a
 * Yes/No box, and an oversized page to a warning box, so none of these changes the commentary
 * line.
 */
#include "convgraph/rates_fetch.h"

namespace qx {

RatesFetch::RatesFetch(IPageFetcher& fetcher, app::MessageService& messages, IRatesDialog& dialog,
                       QString dataFolder, RatesFetchLinks links, QString host)
    : fetcher_(fetcher),
      messages_(messages),
      dialog_(dialog),
      dataFolder_(std::move(dataFolder)),
      links_(std::move(links)),
      host_(std::move(host)) {}

void RatesFetch::start(const QString& selection) {
    // Ignored while a request runs, so at most one request is in flight.
    if (running_) return;
    stageCount_ = 0;
    running_ = true;
    dialog_.setBusyPointer(true);
    dialog_.setCommentary(QStringLiteral("Starting fetch process.."));
    dialog_.setFetchEnabled(false);
    // The callback captures this, so this object must stay alive until the callback runs or cancel
    // drops the request.
    fetcher_.fetch(RatesRequestUrl(host_, selection), [this](const FetchReply& reply) { finished(reply); });
}

void RatesFetch::cancel() {
    if (!running_) return;
    running_ = false;
    fetcher_.cancel();
}

void RatesFetch::finished(const FetchReply& reply) {
    running_ = false;
    dialog_.setFetchEnabled(true);
    dialog_.setBusyPointer(false);
    if (reply.timedOut) {
        if (links_.statusText)
            links_.statusText(QStringLiteral("Timeout trying to get update"), QStringLiteral("Please try again later"));
        return;
    }
    if (reply.error != NavigateError::None) {
        const QString text = NavigateErrorText(reply.error) + QStringLiteral(" : ") + host_ +
                             QStringLiteral("  Continue (Yes) Exit (No)");
        // No closes the dialog; Yes keeps it open for another try.
        if (messages_.show(text, app::MessageIcon::Warning, app::MessageButtons::YesNo, kNavigationErrorTitle) ==
            app::MessageAnswer::No)
            dialog_.closeDialog();
        return;
    }
    if (reply.tooLarge) {
        messages_.show(QStringLiteral("The rate page is larger than %1 bytes; the rates were not changed.")
                           .arg(kMaxRatePageBytes),
                       app::MessageIcon::Warning, app::MessageButtons::Ok, kFetchProblemTitle);
        return;
    }
    pageArrived(reply.page);
}

void RatesFetch::pageArrived(const QByteArray& page) {
    ++stageCount_;
    // start resets the count to 0, and each arriving page raises it by one. For example, the first
    // page shows "Stage: 1".
    dialog_.setCommentary(QStringLiteral("Stage: ") + QString::number(stageCount_));
    QString error;
    switch (SaveRateTable(page, dataFolder_, &error)) {
        case RateSave::Saved:
            if (links_.forexRefresh) links_.forexRefresh();
            dialog_.closeDialog();
            return;
        case RateSave::NoTable:
            // The page holds no rate table: the old rates stay, the dialog
            // stays open with the stage it reached.
            return;
        case RateSave::WriteFailed:
            // The old rate file stays, since SaveRateTable replaces it only once the new one is
            // whole.
            messages_.show(QStringLiteral("The rates could not be saved to ") + kRateFileName +
                               QStringLiteral(": ") + error,
                           app::MessageIcon::Warning, app::MessageButtons::Ok, kFetchProblemTitle);
            return;
    }
}

}  // namespace qx

/*
 * Defines a message service that takes the program's place while it lives. Once it is set
 * unattended, each message is logged and answered as Escape would answer it, instead of being
 * shown.
 */
#include "shell/shutdown_messages.h"

#include <cstdio>

namespace qx {
namespace {

// Escape picks the declining choice: Ok alone gives Ok, YesNo gives No, and any set with Cancel
// gives Cancel.
app::MessageAnswer escapeAnswer(app::MessageButtons buttons) {
    switch (buttons) {
        case app::MessageButtons::Ok: return app::MessageAnswer::Ok;
        case app::MessageButtons::YesNo: return app::MessageAnswer::No;
        case app::MessageButtons::OkCancel:
        case app::MessageButtons::YesNoCancel: return app::MessageAnswer::Cancel;
    }
    return app::MessageAnswer::Cancel;
}

}  // namespace

ShutdownMessages::ShutdownMessages(app::MessageService*& slot, Log log)
    : slot_(slot), shown_(slot), log_(std::move(log)) {
    // Without a service nothing is shown, and that stays so.
    if (shown_) slot_ = this;
}

ShutdownMessages::~ShutdownMessages() {
    // The old service is restored only if the slot still points here, so a service installed later
    // is left in place.
    if (slot_ == this) slot_ = shown_;
}

app::MessageAnswer ShutdownMessages::show(const QString& text, app::MessageIcon icon, app::MessageButtons buttons,
                                          const QString& title, app::DefaultButton defaultButton) {
    // With no service at construction, every message is logged even when attended.
    if (!unattended_ && shown_) return shown_->show(text, icon, buttons, title, defaultButton);
    if (log_) log_(text);
    return escapeAnswer(buttons);
}

void logToStandardError(const QString& text) {
    std::fprintf(stderr, "Quandrelix: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

}  // namespace qx

#pragma once
// The program's messages while an exit nobody watches runs (a termination
// signal, the session's end): no box may wait for a user who is not there,
// so each message goes to standard error and is answered as Escape would
// answer it. At every other time the message is shown as usual. Installed
// in place of the program's message service for its lifetime.

#include "platform/services.h"

#include <functional>

namespace qx {

class ShutdownMessages final : public app::MessageService {
public:
    using Log = std::function<void(const QString& text)>;
    // Takes the place of the service in `slot` and puts it back when it goes.
    ShutdownMessages(app::MessageService*& slot, Log log);
    ~ShutdownMessages() override;
    ShutdownMessages(const ShutdownMessages&) = delete;
    ShutdownMessages& operator=(const ShutdownMessages&) = delete;

    void setUnattended(bool on) { unattended_ = on; }

    using app::MessageService::show;
    app::MessageAnswer show(const QString& text, app::MessageIcon icon, app::MessageButtons buttons,
                            const QString& title, app::DefaultButton defaultButton) override;

private:
    app::MessageService*& slot_;
    app::MessageService* shown_;
    Log log_;
    bool unattended_ = false;
};

// One line on standard error, as the program writes it.
void logToStandardError(const QString& text);

}  // namespace qx

#pragma once
// One link connection's command items: they start empty (the trig units
// "Rad"), and only this connection's pokes reach them. A poke of the command
// item runs the command with this connection's items alone; the access code
// is never read back.

#include "collection/dde_commands.h"
#include "platform/command_link.h"

namespace qx {

// What every connection's commands reach.
struct DdeLinkContext {
    DdeTargets targets;
    std::function<QString()> accessCode;
};

class DdeLinkItems : public ILinkItems {
public:
    explicit DdeLinkItems(const DdeLinkContext& context);

    bool hasItem(const QString& item) const override;
    LinkAnswer request(const QString& item) const override;
    LinkAnswer poke(const QString& item, const QString& value) override;

    const DdeItems& items() const { return items_; }

private:
    void runCommand();

    const DdeLinkContext& context_;
    DdeItems items_;
    int refusedCommands_ = 0;
};

// Commands with a wrong or missing code a connection may send; the next one
// ends it.
inline constexpr int kDdeRefusedCommandsAllowed = 2;

}  // namespace qx

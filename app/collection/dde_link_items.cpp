/*
 * Holds one connection's command items. request reads the items back, except the code, which
 * always answers with an error. poke stores an item. Poking a non-empty command item checks the
 * code, counts refusals and then hands the items to runDdeCommand together with the shared
 * context's targets.
 */
#include "collection/dde_link_items.h"

namespace qx {
namespace {

const QString kCodeItem = QStringLiteral("DDECode");

}  // namespace

DdeLinkItems::DdeLinkItems(const DdeLinkContext& context) : context_(context) {
    items_.trigUnits = QStringLiteral("Rad");
    // Stays false until DDEDescription is poked, then stays true for the rest of the connection.
    items_.descriptionPoked = false;
}

bool DdeLinkItems::hasItem(const QString& item) const {
    for (const char* name : ddeItemNames())
        if (item == QLatin1String(name)) return true;
    return false;
}

LinkAnswer DdeLinkItems::request(const QString& item) const {
    if (item == kCodeItem) return LinkAnswer::error(QStringLiteral("not readable"));
    if (item == u"DDEFnName") return LinkAnswer::value(items_.name);
    if (item == u"DDEFunction") return LinkAnswer::value(items_.formula);
    if (item == u"DDEDescription") return LinkAnswer::value(items_.description);
    if (item == u"DDETrigUnits") return LinkAnswer::value(items_.trigUnits);
    if (item == kDdeActionItem) return LinkAnswer::value(items_.command);
    return LinkAnswer::error(QStringLiteral("unknown item"));
}

LinkAnswer DdeLinkItems::poke(const QString& item, const QString& value) {
    if (item == u"DDEFnName") items_.name = value;
    else if (item == u"DDEFunction") items_.formula = value;
    else if (item == u"DDETrigUnits") items_.trigUnits = value;
    else if (item == kCodeItem) items_.code = value;
    else if (item == u"DDEDescription") {
        items_.description = value;
        items_.descriptionPoked = true;
    } else if (item == kDdeActionItem) {
        items_.command = value;
        // The empty command a client pokes to clear the item does nothing.
        if (value.isEmpty()) return {};
        // With no access-code function the default code is used.
        const QString code = context_.accessCode ? context_.accessCode() : kDefaultDdeAccessCode;
        if (!ddeCodeAccepted(items_.code, code)) {
            // Guessing the code costs a second a try, and a connection every few tries.
            LinkAnswer refused;
            // The counter is never reset: the first two refused commands get a plain answer marked
            // wrongCode, and the third (3 > 2) and every later one also carry the error with its
            // true flag.
            if (++refusedCommands_ > kDdeRefusedCommandsAllowed)
                refused = LinkAnswer::error(QStringLiteral("wrong code"), true);
            refused.wrongCode = true;
            return refused;
        }
        // The command text is cleared only when the command ran, so after a failed one a request
        // of the command item still returns it.
        if (runDdeCommand(items_, code, context_.targets)) items_.command.clear();
    } else {
        return LinkAnswer::error(QStringLiteral("unknown item"));
    }
    return {};
}

}  // namespace qx

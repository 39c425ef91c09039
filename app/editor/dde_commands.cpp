/*
 * Checks and carries out commands that arrive over the command link. The incoming items must carry
 * the matching access code, and each command needs its own fields filled before it calls one
 * target.
 */
#include "editor/dde_commands.h"

namespace qx {
namespace {

// The item names the link accepts.
constexpr const char* kItems[] = {"DDEFnName", "DDEFunction", "DDEDescription",
                                  "DDETrigUnits", "DDECode", "DDEActionCommand"};

void call(const std::function<void(const QString&)>& fn, const QString& value) {
    if (fn) fn(value);
}

}  // namespace

std::span<const char* const> ddeItemNames() { return kItems; }

// Matching is exact, so "deg", an empty text or any unknown text gives radians.
int ddeAngleUnit(const QString& trigUnits) {
    if (trigUnits == u"Deg") return QX_ANGLE_DEGREES;
    if (trigUnits == u"Grad") return QX_ANGLE_GRADS;
    return QX_ANGLE_RADIANS;
}

// An empty code is never accepted, even when the access code is empty too.
bool ddeCodeAccepted(const QString& code, const QString& accessCode) {
    return !code.isEmpty() && code == accessCode;
}

// Records come in with fixed options: decimal format and 0 places. An update without a poked
// description keeps the stored one. The result is true once the fields check out, even if the
// target is unset; an unknown command or a missing field gives false.
bool runDdeCommand(const DdeItems& items, const QString& accessCode, const DdeTargets& targets) {
    if (!ddeCodeAccepted(items.code, accessCode)) return false;
    DisplayOptions options;
    options.decimalPlaces = 0;
    options.displayFormat = QX_FORMAT_DECIMAL;
    options.angleUnit = static_cast<int16_t>(ddeAngleUnit(items.trigUnits));
    const QString& c = items.command;
    if (c == u"UDFAdd" || c == u"UDFUpd") {
        if (items.name.isEmpty() || items.formula.isEmpty()) return false;
        const bool update = c == u"UDFUpd";
        const auto& fn = update ? targets.updateRecord : targets.newRecord;
        const bool keepStored = update && !items.descriptionPoked && targets.storedDescription;
        const QString description = keepStored ? targets.storedDescription(items.name) : items.description;
        if (fn) fn(items.name, items.formula, description, options);
        return true;
    }
    if (c == u"UDFDel") {
        if (items.name.isEmpty()) return false;
        call(targets.removeRecord, items.name);
        return true;
    }
    if (c == u"UDFLoad") {
        if (items.name.isEmpty()) return false;
        call(targets.loadCollection, items.name);
        return true;
    }
    if (c == u"SetFunction") {
        if (items.formula.isEmpty()) return false;
        call(targets.setEquation, items.formula);
        return true;
    }
    return false;
}

}  // namespace qx

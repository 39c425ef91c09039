/*
 * Interprets the text items that another program pokes through the link. runDdeCommand checks the
 * access code first. It then builds display options with no decimal places, decimal format and the
 * angle unit taken from the trig units, and dispatches on the command string. The command is
 * "UDFAdd", "UDFUpd", "UDFDel", "UDFLoad" or "SetFunction". Each command needs its items
 * non-empty; a missing target still counts as run.
 */
#include "collection/dde_commands.h"

namespace qx {
namespace {

constexpr const char* kItems[] = {"DDEFnName", "DDEFunction", "DDEDescription",
                                  "DDETrigUnits", "DDECode", "DDEActionCommand"};

}  // namespace

std::span<const char* const> ddeItemNames() { return kItems; }

int ddeAngleUnit(const QString& trigUnits) {
    if (trigUnits == u"Deg") return QX_ANGLE_DEGREES;
    if (trigUnits == u"Grad") return QX_ANGLE_GRADS;
    return QX_ANGLE_RADIANS;
}

bool ddeCodeAccepted(const QString& code, const QString& accessCode) {
    // An empty code is refused even when the access code is empty too.
    return !code.isEmpty() && code == accessCode;
}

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
        // An update with no poked description keeps the engine's stored one; with no engine the
        // poked text, possibly empty, is used.
        const bool keepStored = update && !items.descriptionPoked && targets.engine;
        const QString description = keepStored ? targets.engine->description(items.name) : items.description;
        // Without a records target the command still counts as run, so the command item gets
        // cleared.
        if (!targets.records) return true;
        if (update)
            targets.records->updateRecord(items.name, items.formula, description, options);
        else
            targets.records->addRecord(items.name, items.formula, description, options);
        return true;
    }
    if (c == u"UDFDel") {
        if (items.name.isEmpty()) return false;
        if (targets.records) targets.records->removeRecord(items.name);
        return true;
    }
    if (c == u"UDFLoad") {
        if (items.name.isEmpty()) return false;
        if (targets.collection) targets.collection->loadCollection(items.name);
        return true;
    }
    if (c == u"SetFunction") {
        if (items.formula.isEmpty()) return false;
        if (targets.editor) targets.editor->setEquation(items.formula);
        return true;
    }
    // An unknown command returns false, and the command item keeps its text.
    return false;
}

}  // namespace qx

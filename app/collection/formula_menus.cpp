/*
 * Builds the plain menu arrays for the built-in function groups and the special characters, and
 * the caption of a user-defined entry. `functionGroups` exposes the fixed group table, and
 * `functionGroupMenu` fills one group's array from the formula engine's count and its nth name.
 * `specialCharMenu` reads characters from the editor until it gets an empty one. Every array
 * returned here starts with a disabled header.
 */
#include "collection/formula_menus.h"

#include "editor/editor_state.h"
#include "editor/menu_arrays.h"

#include <algorithm>

namespace qx {
namespace {

// Upper bound on the special characters read.
constexpr int kMaxSpecialChars = 500;

// Only Conversion uses kind 3, and only Conversion and Constants keep their entries sorted.
constexpr FunctionGroupRow kGroups[] = {
    {"Conversion", 3, true, "mnuBuiltInConversion", "mnuBuiltInConversionList", "mnuConversionInsertConversion",
     "mnuConversionList"},
    {"Constants", 2, true, "mnuBuiltInConstants", "mnuBuiltInConstantsList", "mnuConstants", "mnuConstantsList"},
    {"Limits", 2, false, "mnuBuiltInLimits", "mnuBuiltInLimitsList", "mnuLimits", "mnuLimitsList"},
    {"Arithmetic", 2, false, "mnuBuiltInArithmetic", "mnuBuiltInArithmeticList", "mnuArithmetic",
     "mnuArithmeticList"},
    {"Statistical", 2, false, "mnuBuiltInStatistical", "mnuBuiltInStatisticalList", "mnuStatistical",
     "mnuStatisticalList"},
    {"Trigonometric", 2, false, "mnuBuiltInTrigonometric", "mnuBuiltInTrigonometricList", "mnuTrigonometric",
     "mnuTrigonometricList"},
    {"Hyperbolic", 2, false, "mnuBuiltInHyperbolic", "mnuBuiltInHyperbolicList", "mnuHyperbolic",
     "mnuHyperbolicList"},
    {"Financial", 2, false, "mnuBuiltInFinancial", "mnuBuiltInFinancialList", "mnuFinancial", "mnuFinancialList"},
    {"Conditional", 2, false, "mnuBuiltInConditional", "mnuBuiltInConditionalList", "mnuConditional",
     "mnuConditionalList"},
    {"Other", 2, false, "mnuBuiltInOther", "mnuBuiltInOtherList", "mnuOther", "mnuOtherList"},
};

// A disabled entry with an empty tag.
app::MenuArrayEntry header(const QString& caption) { return app::MenuArrayEntry{caption, QString(), false}; }

}  // namespace

std::span<const FunctionGroupRow> functionGroups() { return kGroups; }

// For example name "f", template "f(x)" and description "sq" give "f f(x) : sq". With only one of
// the two, that one alone follows the name, and with neither the result is "f" and a blank.
QString userMenuCaption(const QString& name, const QString& argTemplate, const QString& description) {
    QString text;
    if (!argTemplate.isEmpty() && !description.isEmpty())
        text = argTemplate + QStringLiteral(" : ") + description;
    else
        text = argTemplate.isEmpty() ? description : argTemplate;
    // The user's "&" is shown, never taken for a mnemonic.
    return menuLiteral(name + u' ' + text);
}

MenuArray functionGroupMenu(IFormulaEngine& formulas, IEditorEngine& editor, const FunctionGroupRow& row) {
    const QString group = QString::fromLatin1(row.group);
    // A negative count counts as 0, which also leaves the parent menu disabled.
    const int count = std::max(0, formulas.groupCount(row.kind, group));
    MenuArray menu;
    menu.items.push_back(header(group + u' ' + app::CountLabel(QStringLiteral("function"), count)));
    menu.parentEnabled = count != 0;
    // The engine's names are numbered from 1, the same as the array's entries after the header.
    for (int i = 1; i <= count; ++i) {
        const QString name = formulas.groupNth(row.kind, group, i);
        app::MenuArrayAdd(menu.items, i, tokenHelpText(editor, name, QString()), name, row.sorted);
    }
    return menu;
}

MenuArray specialCharMenu(IEditorEngine& editor) {
    MenuArray menu;
    // A placeholder; the header's text needs the count, which is known only after the loop.
    menu.items.push_back(header(QString()));
    for (int i = 1; i <= kMaxSpecialChars; ++i) {
        const QString c = editor.specialChar(i);
        if (c.isEmpty()) break;
        // The caption doubles "&" so it is shown rather than taken for a mnemonic, while the tag
        // keeps the plain character.
        menu.items.push_back(app::MenuArrayEntry{c == u"&" ? QStringLiteral("&&") : c, c, true});
    }
    // The header is not counted: three characters make four items, and the header shows 3.
    menu.items[0] = header(QStringLiteral("Special characters ") +
                           app::NumberInBrackets(static_cast<long long>(menu.items.size()) - 1));
    // The parent stays enabled even when the editor offers no characters.
    menu.parentEnabled = true;
    return menu;
}

}  // namespace qx

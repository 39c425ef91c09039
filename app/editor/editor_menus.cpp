/*
 * Wires the equation editor's menu items, found by object name in the window, to the program,
 * printing and insertion peers. Fixed items connect through onItem. Each function-list array and
 * the special-character list connect through connectMenuArray, whose handlers get an index and a
 * tag. Every handler checks its peer when it fires, so a null peer leaves the item inert.
 */
#include "editor/editor_menus.h"

#include "editor/menu_arrays.h"
#include "platform/help_topics.h"
#include "shell/menu_rows.h"

#include <QAction>
#include <QMainWindow>

namespace qx {
namespace {

// Each entry pairs an array's object name with the flag passed to insertFromMenu; only
// mnuConstantsList and mnuConversionList carry true.
constexpr FunctionMenuArray kFunctionArrays[] = {
    {"mnuBuiltInConstantsList", false},  {"mnuBuiltInLimitsList", false},
    {"mnuBuiltInArithmeticList", false}, {"mnuBuiltInTrigonometricList", false},
    {"mnuBuiltInHyperbolicList", false}, {"mnuBuiltInStatisticalList", false},
    {"mnuBuiltInFinancialList", false},  {"mnuBuiltInConditionalList", false},
    {"mnuBuiltInOtherList", false},      {"mnuConstantsList", true},
    {"mnuLimitsList", false},            {"mnuArithmeticList", false},
    {"mnuTrigonometricList", false},     {"mnuHyperbolicList", false},
    {"mnuStatisticalList", false},       {"mnuFinancialList", false},
    {"mnuConditionalList", false},       {"mnuOtherList", false},
    {"mnuBuiltInConversionList", false}, {"mnuConversionList", true},
    {"mnuUDVList", false},               {"mnuUDFList", false},
};

}  // namespace

std::span<const FunctionMenuArray> functionMenuArrays() { return kFunctionArrays; }

EditorMenus::EditorMenus(QMainWindow* window, IEquationBox& box, std::function<QString()> resultText,
                         EditorMenuPeers peers, TextCommands* text)
    : QObject(window), window_(window), box_(box), resultText_(std::move(resultText)), peers_(peers) {
    onItem("mnuEqEdit_Config", [this] { if (peers_.program) peers_.program->showSettings(); });
    onItem("Configure", [this] { if (peers_.program) peers_.program->toggleSettings(); });
    onItem("mnuEqEdit_PrintEquation", [this] {
        // Without a resultText function the equation is printed with an empty result.
        if (peers_.printing) peers_.printing->printEquation(box_.text(), resultText_ ? resultText_() : QString());
    });
    onItem("mnuEqEdit_PrintBuiltInFunctions", [this] { if (peers_.printing) peers_.printing->printBuiltInList(); });
    onItem("mnuPrintConversionFunctions", [this] { if (peers_.printing) peers_.printing->printConversionList(); });
    // Two different item names print the same conversion list.
    onItem("mnuEqEdit_PrintConversionList", [this] { if (peers_.printing) peers_.printing->printConversionList(); });
    onItem("mnuEqEdit_ShowHelp", [this] { if (peers_.program) peers_.program->showHelp(app::help::Editor); });
    onItem("Help", [this] { if (peers_.program) peers_.program->showHelp(app::help::Editor); });
    onItem("mnuEqEdit_About", [this] { if (peers_.program) peers_.program->showAbout(); });
    for (const FunctionMenuArray& array : kFunctionArrays) {
        const QString name = QString::fromLatin1(array.name);
        // Each array's flag is copied into its own handler, so every list inserts with its own
        // flag.
        const bool flag = array.flag;
        connectMenuArray(window_, name, [this, flag](int index, const QString& tag) {
            // Only a positive index inserts; index 0 does nothing.
            if (index > 0 && peers_.insertion) peers_.insertion->insertFromMenu(tag, flag);
        });
    }
    // The special-character list is connected only when text commands are given. The pointer is
    // kept in the handler, so those commands must outlive the window's menu.
    if (text)
        connectMenuArray(window_, QStringLiteral("mnuInsertSpecialCharsList"), [this, text](int index, const QString&) {
            // The menu index is passed on as the special character's number.
            if (index > 0) text->insertSpecialChar(box_, index);
        });
}

void EditorMenus::onItem(const char* name, std::function<void()> fn) {
    onMenuItem(window_, name, std::move(fn), this);
}

}  // namespace qx

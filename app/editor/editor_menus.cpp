#include "editor/editor_menus.h"

#include "editor/menu_arrays.h"
#include "shell/menu_rows.h"

#include <QAction>
#include <QMainWindow>

namespace qx {
namespace {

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
                         EditorMenuHooks& hooks, TextCommands* text)
    : QObject(window), window_(window), box_(box), resultText_(std::move(resultText)), hooks_(hooks) {
    auto call = [](const auto& fn, auto&&... args) {
        if (fn) fn(std::forward<decltype(args)>(args)...);
    };
    onItem("mnuEqEdit_Config", [this, call] { call(hooks_.showSetupDialog, false); });
    onItem("Configure", [this, call] { call(hooks_.showSetupDialog, true); });
    onItem("mnuEqEdit_PrintEquation", [this, call] {
        call(hooks_.printEquation, box_.text(), resultText_ ? resultText_() : QString());
    });
    onItem("mnuEqEdit_PrintBuiltInFunctions", [this, call] { call(hooks_.printBuiltInList); });
    onItem("mnuPrintConversionFunctions", [this, call] { call(hooks_.printConversionList); });
    onItem("mnuEqEdit_PrintConversionList", [this, call] { call(hooks_.printConversionList); });
    onItem("mnuEqEdit_ShowHelp", [this, call] { call(hooks_.showHelp); });
    onItem("Help", [this, call] { call(hooks_.showHelp); });
    onItem("mnuEqEdit_About", [this, call] { call(hooks_.showAbout); });
    for (const FunctionMenuArray& array : kFunctionArrays) {
        const QString name = QString::fromLatin1(array.name);
        const bool flag = array.flag;
        connectMenuArray(window_, name, [this, name, flag](int index, const QString& tag) {
            if (index > 0 && hooks_.insertFunctionFromMenu) hooks_.insertFunctionFromMenu(name, index, tag, flag);
        });
    }
    if (text)
        connectMenuArray(window_, QStringLiteral("mnuInsertSpecialCharsList"), [this, text](int index, const QString&) {
            if (index > 0) text->insertSpecialChar(box_, index);
        });
}

void EditorMenus::onItem(const char* name, std::function<void()> fn) {
    onMenuItem(window_, name, std::move(fn), this);
}

}  // namespace qx

#pragma once
// The equation editor's menu commands that reach beyond the edit actions:
// settings, printing, help and about, the undo list's reset, and the
// function, formula and special-character lists filled at run time. Each
// forwards to a hook; a hook not set leaves its item doing nothing.

#include "editor/text_insertion.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <span>

class QMainWindow;

namespace qx {

struct EditorMenuHooks {
    // closeIfOpen: the toolbar's button closes an open settings dialog.
    std::function<void(bool closeIfOpen)> showSetupDialog;
    std::function<void(const QString& equation, const QString& result)> printEquation;
    std::function<void()> printBuiltInList;
    std::function<void()> printConversionList;
    // An element of a function or formula list was chosen: its array, index
    // and tag (the name). The flag is set for the constants of the
    // built-in tree and the conversion menu's list.
    std::function<void(const QString& arrayName, int index, const QString& tag, bool flag)> insertFunctionFromMenu;
    std::function<void()> showHelp;
    std::function<void()> showAbout;
};

struct FunctionMenuArray {
    const char* name;
    bool flag;
};
// Every list whose element inserts a function or formula name.
std::span<const FunctionMenuArray> functionMenuArrays();

class EditorMenus : public QObject {
public:
    // `hooks` outlives the window (the program holds it), so hooks set
    // after the window loads are the ones called.
    EditorMenus(QMainWindow* window, IEquationBox& box, std::function<QString()> resultText,
                EditorMenuHooks& hooks, TextCommands* text);

private:
    void onItem(const char* name, std::function<void()> fn);

    QPointer<QMainWindow> window_;
    IEquationBox& box_;
    std::function<QString()> resultText_;
    EditorMenuHooks& hooks_;
};

}  // namespace qx

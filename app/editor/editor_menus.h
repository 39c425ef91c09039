#pragma once
// The equation editor's menu commands that reach beyond the edit actions:
// settings, printing, help and about, the undo list's reset, and the
// function, formula and special-character lists filled at run time. Each
// forwards to the part of the program that serves it.

#include "editor/text_insertion.h"
#include "editor/window_seams.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <span>

class QMainWindow;

namespace qx {

// The parts the menu items reach; an item whose part is null does nothing.
struct EditorMenuPeers {
    IWindowCommands* program = nullptr;  // settings, help, about
    IPrinting* printing = nullptr;
    IMenuInsertion* insertion = nullptr;  // the function and formula lists
};

struct FunctionMenuArray {
    const char* name;
    bool flag;
};
// Every list whose element inserts a function or formula name.
std::span<const FunctionMenuArray> functionMenuArrays();

class EditorMenus : public QObject {
public:
    // `resultText` gives the result shown beside the equation, for its print.
    EditorMenus(QMainWindow* window, IEquationBox& box, std::function<QString()> resultText,
                EditorMenuPeers peers, TextCommands* text);

private:
    void onItem(const char* name, std::function<void()> fn);

    QPointer<QMainWindow> window_;
    IEquationBox& box_;
    std::function<QString()> resultText_;
    EditorMenuPeers peers_;
};

}  // namespace qx

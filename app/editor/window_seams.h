#pragma once
// The small interfaces through which a window or a logic class reaches the
// parts of the program beside it. The program implements them over its own
// parts (or a part implements its own); the tests implement them with fakes.

#include "shell/program_seams.h"
#include "shell/window_modes.h"

#include <QPoint>
#include <QString>

class QTreeWidget;
class QWidget;

namespace qx {

class IEquationBox;

// The program around a window: besides the program's own commands, other
// windows shown or hidden and the settings dialog.
class IWindowCommands : public IProgramCommands {
public:
    virtual void showWindow(WindowId id, int mode) = 0;
    virtual void showSettings() = 0;
    // The toolbar's button: closes the settings dialog when it is open,
    // else shows it.
    virtual void toggleSettings() = 0;
};

// How a window stands among the others: on top of them, or see-through
// while the pointer is away.
class IWindowLook {
public:
    virtual ~IWindowLook() = default;
    virtual void toggleStayOnTop(WindowId id) = 0;
    virtual void toggleGhost() = 0;
};

// The number nudge over a box that is no view of the equation: a refused
// step says nothing and leaves the editor's buttons and status line alone.
class IBoxNudge {
public:
    virtual ~IBoxNudge() = default;
    // Steps the number at the caret or in the selection.
    virtual void step(IEquationBox& box, int step) = 0;
    // Enables the box's step buttons as its selection allows.
    virtual void updateButtons(IEquationBox& box, QWidget* up, QWidget* down) = 0;
};

// The equation editor as the other windows reach it.
class IEquationEditor {
public:
    virtual ~IEquationEditor() = default;
    // The editor's equation box; null while the editor is not loaded.
    virtual IEquationBox* equationBox() = 0;
    // The editor's status line.
    virtual void setStatusText(const QString& text) = 0;
    virtual void focusEquation() = 0;
    // Where a dialog opened for the editor stands: at its top left.
    virtual QPoint dialogPosition() const = 0;
    // Text from outside: it never reaches a stored formula through
    // auto-update.
    virtual void setEquation(const QString& text) = 0;
    virtual void reevaluateEquation() = 0;
    // Into the box whose pop-up menu is open, else the editor's.
    virtual void insertFunction(const QString& name, int paramCount, bool caretInBrackets) = 0;
};

// The editor window's pop-up menus, which serve the other views too.
class IEditorPopups {
public:
    virtual ~IEditorPopups() = default;
    virtual void showEquationPopup(IEquationBox& box) = 0;
    virtual void showResultPopup() = 0;
};

// The printed lists a window's menu asks for.
class IPrinting {
public:
    virtual ~IPrinting() = default;
    // An equation and its result, with the stored formula being edited.
    virtual void printEquation(const QString& equation, const QString& result) = 0;
    virtual void printBuiltInList() = 0;
    virtual void printConversionList() = 0;
};

// A function or formula name chosen from one of the editor's lists, put
// into the equation; the flag comes with the list (functionMenuArrays).
class IMenuInsertion {
public:
    virtual ~IMenuInsertion() = default;
    virtual void insertFromMenu(const QString& tag, bool caretInBrackets) = 0;
};

// The keys of a box that is no view of the equation: they act on that box
// alone. True when the key was taken.
class IBoxKeys {
public:
    virtual ~IBoxKeys() = default;
    virtual bool boxKeyDown(IEquationBox& box, int keyCode, int shift) = 0;
};

// Stored formulas taken into the editor, as the formula list asks for it.
class IFormulaEditing {
public:
    virtual ~IFormulaEditing() = default;
    virtual void editFormulaFromList() = 0;
    virtual void newFormulaDialog() = 0;
    // The stored formula stays as it stands; the editor's text becomes the
    // plain equation.
    virtual void endFormulaEdit() = 0;
};

// The feedback panel under the editor.
class IFunctionFeedback {
public:
    virtual ~IFunctionFeedback() = default;
    virtual void showFunctionFeedback(const QString& text, int level) = 0;
};

// The find dialog over a list window's list.
class IListFinder {
public:
    virtual ~IListFinder() = default;
    virtual void showFindDialog(QTreeWidget& list) = 0;
};

}  // namespace qx

#pragma once
// The program's side of the windows' small interfaces: each call goes on to
// the part of the program that serves it, found when it is made, so the
// windows and logic classes may be built in any order.

#include "editor/edit_modes.h"
#include "editor/editor_services.h"
#include "editor/mini_bar_window.h"
#include "editor/window_seams.h"

namespace qx {

class Program;

class ProgramPorts : public IWindowCommands,
                     public IEquationEditor,
                     public IEditorPopups,
                     public IPrinting,
                     public IMenuInsertion,
                     public IBoxKeys,
                     public IListFinder,
                     public IOtherEditorViews,
                     public IEditorWindowBoxes,
                     public IHistoryKeeper,
                     public IHistoryKeys,
                     public IVisibleEditorPopup,
                     public IWindowLook,
                     public IBoxNudge {
public:
    explicit ProgramPorts(Program& program) : program_(program) {}

    // IWindowCommands
    void showWindow(WindowId id, int mode) override;
    void exitProgram() override;
    void showAbout() override;
    void showSettings() override;
    void toggleSettings() override;
    void showHelp(int topic) override;

    // IEquationEditor
    IEquationBox* equationBox() override;
    void setStatusText(const QString& text) override;
    void focusEquation() override;
    QPoint dialogPosition() const override;
    void setEquation(const QString& text) override;
    void reevaluateEquation() override;
    void insertFunction(const QString& name, int paramCount, bool caretInBrackets) override;

    // IEditorPopups: the editor's pop-up menus serve the one-line bar and
    // the large-print view too.
    void showEquationPopup(IEquationBox& box) override;
    void showResultPopup() override;

    // IPrinting
    void printEquation(const QString& equation, const QString& result) override;
    void printBuiltInList() override;
    void printConversionList() override;

    // IMenuInsertion: through the collection's bridge, which knows the
    // functions' parameter counts.
    void insertFromMenu(const QString& tag, bool caretInBrackets) override;

    // IBoxKeys: a key in a graph-sheet or conversion box.
    bool boxKeyDown(IEquationBox& box, int keyCode, int shift) override;

    // IListFinder
    void showFindDialog(QTreeWidget& list) override;

    // IOtherEditorViews: the one-line bar and the large-print view.
    void setCaptions(const EditCaptions& captions) override;
    void bringToFront() override;

    // IEditorWindowBoxes
    int resultWidth() const override;
    QLineEdit* equationEdit() const override;

    // IHistoryKeeper
    void keepInHistory(IEquationBox& box) override;

    // IHistoryKeys
    void pushAndClear(IEquationBox& box) override;
    void rotate(IEquationBox& box, int direction) override;

    // IVisibleEditorPopup
    void popupForVisibleEditor() override;

    // IWindowLook
    void toggleStayOnTop(WindowId id) override;
    void toggleGhost() override;

    // IBoxNudge
    void step(IEquationBox& box, int step) override;
    void updateButtons(IEquationBox& box, QWidget* up, QWidget* down) override;

private:
    Program& program_;
};

}  // namespace qx

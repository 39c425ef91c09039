/*
 * Forwards each call from the windows' small interfaces to the part of Program that serves it,
 * looking that part up through program_ at the moment of the call. Calls that need the equation
 * editor window check program_.editor() first and do nothing, or return a null, zero or origin
 * value, while it is absent. The editor, the one-line bar and the large-print view share the
 * editor's pop-up menus, history and number nudging through these forwards. History keys either
 * push a box's text or rotate through earlier entries, and nudges step the number in a box and
 * refresh it.
 */
#include "program/program_ports.h"

#include "editor/box_keys.h"
#include "editor/equation_editor_window.h"
#include "editor/editor_window_views.h"
#include "editor/nudge_buttons.h"
#include "program/program.h"

#include <QLineEdit>

namespace qx {

void ProgramPorts::showWindow(WindowId id, int mode) { program_.windowModes().show(id, mode); }

void ProgramPorts::exitProgram() { program_.appExit(); }

void ProgramPorts::showAbout() { program_.showAbout(); }

// Both settings calls open the same dialog and differ only in the flag passed: false to show it,
// true to toggle it.
void ProgramPorts::showSettings() { program_.showSetupDialog(false); }

void ProgramPorts::toggleSettings() { program_.showSetupDialog(true); }

void ProgramPorts::showHelp(int topic) { program_.state().showHelp(topic); }

// Returns null while the editor view has no box.
IEquationBox* ProgramPorts::equationBox() { return program_.road().equationBox(EditorView::Editor); }

void ProgramPorts::setStatusText(const QString& text) {
    // The text goes into the editor's tbMainPanel line edit, which is looked up by name on every
    // call.
    if (EquationEditorWindow* w = program_.editor())
        w->control<QLineEdit>(QStringLiteral("tbMainPanel"))->setText(text);
}

void ProgramPorts::focusEquation() {
    if (EquationEditorWindow* w = program_.editor()) w->equationEdit()->setFocus();
}

QPoint ProgramPorts::dialogPosition() const {
    EquationEditorWindow* w = program_.editor();
    // With no editor window, dialogs are placed at the origin.
    return w ? w->pos() : QPoint();
}

void ProgramPorts::setEquation(const QString& text) {
    // Text from outside never reaches a stored formula through auto-update.
    program_.editorServices().modes().endFormulaEdit();
    // The formula edit ends before the text changes, so the change caused by setText cannot reach
    // a stored formula.
    if (EquationEditorWindow* w = program_.editor()) w->equationEdit()->setText(text);
}

void ProgramPorts::reevaluateEquation() {
    EvaluationRoad& road = program_.road();
    if (IEquationBox* box = road.equationBox(EditorView::Editor)) road.equationTextChanged(*box);
}

void ProgramPorts::insertFunction(const QString& name, int paramCount, bool caretInBrackets) {
    EditorServices& services = program_.editorServices();
    // Inserts into the box the pop-up was opened for; if no such box is recorded, nothing is
    // inserted.
    if (IEquationBox* box = services.popupEquationBox())
        services.text().insertFunction(*box, name, paramCount, caretInBrackets);
}

void ProgramPorts::showEquationPopup(IEquationBox& box) {
    // Pop-ups belong to the editor's views, so both the editor and its views must exist for the
    // pop-up to show.
    if (EquationEditorWindow* w = program_.editor(); w && w->views()) w->views()->showEquationPopup(box);
}

void ProgramPorts::popupForVisibleEditor() {
    // The last visible of the editor, the one-line bar and the large-print view.
    IEquationBox* box = nullptr;
    // The order matters because each visible view that has a box overwrites the earlier choice.
    // For example, with the editor and the large-print view both visible, the large-print box gets
    // the pop-up.
    for (auto [id, view] : {std::pair{WindowId::EqEdit, EditorView::Editor},
                            std::pair{WindowId::MiniBar, EditorView::MiniBar},
                            std::pair{WindowId::BigMac, EditorView::BigMac}})
        if (QxForm* f = program_.form(id); f && f->isVisible() && program_.road().equationBox(view))
            box = program_.road().equationBox(view);
    if (box) showEquationPopup(*box);
}

void ProgramPorts::showResultPopup() {
    if (EquationEditorWindow* w = program_.editor(); w && w->views()) w->views()->showResultPopup();
}

void ProgramPorts::printEquation(const QString& equation, const QString& result) {
    program_.printEquation(equation, result);
}

void ProgramPorts::printBuiltInList() { program_.printedLists().printBuiltInList(); }

void ProgramPorts::printConversionList() { program_.printedLists().printConversionList(); }

void ProgramPorts::insertFromMenu(const QString& tag, bool caretInBrackets) {
    program_.collectionArea().bridge().insertFunctionFromMenu(tag, caretInBrackets);
}

bool ProgramPorts::boxKeyDown(IEquationBox& box, int keyCode, int shift) {
    EditorServices& services = program_.editorServices();
    BoxKeyActions actions;
    actions.windows = &services;
    actions.clipboard = &program_.clipboard();
    // Key-driven nudges step the number without any buttons to update, hence the nullptr.
    actions.nudge = [&services](IEquationBox& b, int step) { services.numberNudge().stepAndRefresh(b, step, nullptr); };
    return qx::boxKeyDown(box, keyCode, shift, actions);
}

void ProgramPorts::showFindDialog(QTreeWidget& list) { program_.findReplace().ShowFindDialog(list); }

void ProgramPorts::setCaptions(const EditCaptions& captions) {
    // Each caption is set only on a form that exists.
    if (QxForm* bar = program_.form(WindowId::MiniBar)) bar->setWindowTitle(captions.miniBar);
    if (QxForm* big = program_.form(WindowId::BigMac)) big->setWindowTitle(captions.bigMac);
}

// A view the user put away stays away, also where putting away minimised
// it; one he minimised himself is still on the screen for him and comes back.
void ProgramPorts::bringToFront() {
    // Only the one-line bar and the large-print view are handled here. A view must be both visible
    // and flagged in the window modes before it is restored from minimised, raised and focused.
    for (WindowId id : {WindowId::MiniBar, WindowId::BigMac})
        if (QxForm* f = program_.form(id); f && f->isVisible() && program_.windowModes().flag(id)) {
            f->restoreNormal();
            f->bringToFront();
            f->focusControl();
        }
}

int ProgramPorts::resultWidth() const {
    EquationEditorWindow* w = program_.editor();
    // Reports a width of 0 while there is no editor window.
    return w ? w->resultEdit()->width() : 0;
}

QLineEdit* ProgramPorts::equationEdit() const {
    EquationEditorWindow* w = program_.editor();
    return w ? w->equationEdit() : nullptr;
}

// Keeping a box in history pushes its text without clearing the box. pushAndClear below passes
// true to clear it as well.
void ProgramPorts::keepInHistory(IEquationBox& box) { program_.history().pushTextBox(box, false); }

void ProgramPorts::toggleStayOnTop(WindowId id) { program_.shellServices().stayOnTop().toggle(id); }

void ProgramPorts::toggleGhost() { program_.shellServices().ghostEnableToggle(); }

void ProgramPorts::step(IEquationBox& box, int step) {
    program_.editorServices().numberNudge().stepAndRefresh(box, step, nullptr);
}

void ProgramPorts::updateButtons(IEquationBox& box, QWidget* up, QWidget* down) {
    // The pair wraps the two widgets only for the length of this call.
    WidgetNudgeButtons pair(up, down);
    program_.editorServices().numberNudge().buttonsUpdate(box, &pair);
}

void ProgramPorts::pushAndClear(IEquationBox& box) { program_.history().pushTextBox(box, true); }

void ProgramPorts::rotate(IEquationBox& box, int direction) { program_.history().rotateTextBox(box, direction); }

}  // namespace qx

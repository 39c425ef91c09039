/*
 * Builds the editor's shared command objects from one AppState and EvaluationRoad, then wires them
 * to each other. Members are constructed in declaration order, which lets editorState_ take text_
 * already built. The parts are linked by std::function hooks that capture this and by peer
 * pointers to its members, so each part can call another without owning it, and all of them live
 * exactly as long as this object. keyDown is the single key entry point for every equation box.
 * The window, pop-up and history keys stay no-ops until keyPeers() is filled in from outside.
 */
#include "editor/editor_services.h"

#include "shell/key_map.h"

namespace qx {

EditorServices::EditorServices(AppState& state, EvaluationRoad& road, IEditorEngine& engine,
                               const IResultColors& colors, app::ClipboardService& clipboard)
    : state_(state),
      road_(road),
      text_(road, engine, clipboard, state),
      editorState_(state, road, engine, colors, clipboard, text_),
      modes_(state, road, engine),
      undo_(state, road),
      replace_(road),
      nudge_(state, road, engine) {
    // A step of the number is one undo step, not a retyped text.
    nudge_.hooks().setUndoSuppress = [this](bool on) { undo_.suppress() = on; };
    // Each text command refreshes the editor state, the status line and the edit menus through
    // editorState_, so all equation boxes share one refresh path.
    text_.hooks().updateEditorState = [this](IEquationBox& box) { editorState_.updateEditorState(box); };
    text_.hooks().updateStatusBar = [this](IEquationBox& box) { editorState_.updateStatusBar(box); };
    text_.hooks().buildEditMenus = [this](IEquationBox& box) { editorState_.buildEditMenus(box); };
    modes_.hooks().editKindChanged = [this](int kind) { editorState_.setEditUdfKind(kind); };
    // The road receives addresses of members of this object, so it must not call them after this
    // object is gone.
    road_.peers().editorState = &editorState_;
    road_.peers().autoUpdate = &modes_;
    editorState_.peers().nudge = &nudge_;
    nudge_.hooks().showFeedback = [this](const QString& text, int level) {
        editorState_.holdFeedback(text, level);
    };
    // Wires undo last, once every part it is linked to has been built and connected.
    connectUndo();
}

// Tries three handlers in order: function keys, Ctrl letters, then the other keys. The first two
// claim the key outright. If otherKeyDown did nothing, the box handles the key itself. Otherwise
// only the listed keys are claimed. For the number-pad Add and Subtract keys, shift must equal
// kCtrlBit exactly, so Ctrl+Shift+Add still falls through to the box.
bool EditorServices::keyDown(IEquationBox& box, int keyCode, int shift) {
    if (qx::functionKeyDown(keyCode, *this)) return true;
    if (ctrlLetterKeyDown(box, keyCode, shift, *this)) return true;
    if (!otherKeyDown(box, keyCode, shift, state_.decimalPoint, *this)) return false;
    // Digits and the number-pad signs without Ctrl are typed as usual.
    switch (keyCode) {
        case vk::Return:
        case vk::Prior:
        case vk::Next:
        case vk::Insert: return true;
        case vk::Add:
        case vk::Subtract: return shift == kCtrlBit;
        default: return false;
    }
}

// The applyDisplayOptions hook looks up modes_'s hook on every call rather than copying it now, so
// a hook set later by a loaded window is still reached.
void EditorServices::connectUndo() {
    editorState_.peers().undo = &undo_;
    modes_.peers().undo = &undo_;
    // The editor window sets the option controls while it is loaded.
    undo_.hooks().applyDisplayOptions = [this](const DisplayOptions& o) {
        if (modes_.hooks().applyDisplayOptions) modes_.hooks().applyDisplayOptions(o);
    };
    undo_.hooks().buildEditMenus = [this](IEquationBox& box) { editorState_.buildEditMenus(box); };
}

void EditorServices::showHelp() { state_.showHelp(); }

// Falls back to the editor's box, which can itself be null.
IEquationBox* EditorServices::popupEquationBox() const {
    return popupBox_ ? popupBox_ : road_.equationBox(EditorView::Editor);
}

// Does nothing until a window-commands peer is attached.
void EditorServices::toggle(WindowId id) {
    if (keyPeers_.windows) keyPeers_.windows->showWindow(id, kModeToggle);
}

void EditorServices::popupForVisibleEditor() {
    if (keyPeers_.popup) keyPeers_.popup->popupForVisibleEditor();
}

// Opens nothing when there is neither a pop-up box nor an editor box.
void EditorServices::showReplaceDialog() {
    if (IEquationBox* box = popupEquationBox()) replace_.ShowReplaceDialog(*box);
}

void EditorServices::undoStep(IEquationBox& box) {
    undo_.UndoStep(box);
}

void EditorServices::redoStep(IEquationBox& box) {
    undo_.RedoStep(box);
}

void EditorServices::historyPushAndClear(IEquationBox& box) {
    if (keyPeers_.history) keyPeers_.history->pushAndClear(box);
}

void EditorServices::nudge(IEquationBox& box, int step) {
    nudge_.run(box, step);
}

void EditorServices::historyRotate(IEquationBox& box, int direction) {
    if (keyPeers_.history) keyPeers_.history->rotate(box, direction);
}

}  // namespace qx

#pragma once
// The editor's logic that outlives any one window: display options and edit
// modes, the refresh around the equation, the text and clipboard commands
// and the shared key map. The program holds one; every window with an
// equation box reaches the same.

#include "editor/edit_modes.h"
#include "editor/editor_engine.h"
#include "editor/editor_keys.h"
#include "editor/editor_state.h"
#include "editor/replace_commands.h"
#include "editor/number_nudge.h"
#include "editor/text_insertion.h"
#include "editor/undo_history.h"
#include "editor/window_seams.h"
#include "shell/window_modes.h"

#include <functional>
#include <memory>

namespace qx {

// The calculation history as the keys reach it.
class IHistoryKeys {
public:
    virtual ~IHistoryKeys() = default;
    // The box's text goes into the history, and the box is cleared.
    virtual void pushAndClear(IEquationBox& box) = 0;
    virtual void rotate(IEquationBox& box, int direction) = 0;
};

// The pop-up menu of the last visible of the editor, the one-line bar and
// the large-print view.
class IVisibleEditorPopup {
public:
    virtual ~IVisibleEditorPopup() = default;
    virtual void popupForVisibleEditor() = 0;
};

// Parts of the program built apart from this one: until a part is set, its
// keys do nothing.
struct EditorKeyPeers {
    IWindowCommands* windows = nullptr;  // the window toggles
    IVisibleEditorPopup* popup = nullptr;
    IHistoryKeys* history = nullptr;
};

class EditorServices : public IEditorKeyActions {
public:
    EditorServices(AppState& state, EvaluationRoad& road, IEditorEngine& engine,
                   const IResultColors& colors, app::ClipboardService& clipboard);

    TextCommands& text() { return text_; }
    EditorState& editorState() { return editorState_; }
    EditModes& modes() { return modes_; }
    UndoHistory& undo() { return undo_; }
    ReplaceCommands& replace() { return replace_; }
    EditorKeyPeers& keyPeers() { return keyPeers_; }
    NumberNudge& numberNudge() { return nudge_; }

    // A key in any equation box. True when the key ran a command that the
    // box must not also run as its own (Ctrl letters, Enter, the nudges).
    bool keyDown(IEquationBox& box, int keyCode, int shift);

    // The box whose pop-up menu is open, else the editor's.
    IEquationBox* popupEquationBox() const;
    void setPopupBox(IEquationBox* box) { popupBox_ = box; }
    // A key in a window without an equation box.
    bool functionKeyDown(int keyCode) { return qx::functionKeyDown(keyCode, *this); }

    // IEditorKeyActions
    void showHelp() override;
    void popupForVisibleEditor() override;
    void showReplaceDialog() override;
    void toggleEditor() override { toggle(WindowId::EqEdit); }
    void toggleMiniBar() override { toggle(WindowId::MiniBar); }
    void toggleBigMac() override { toggle(WindowId::BigMac); }
    void toggleConversion() override { toggle(WindowId::Conversion); }
    void toggleFormList() override { toggle(WindowId::FormList); }
    void toggleGraph() override { toggle(WindowId::Graph); }
    void toggleSelectAll(IEquationBox& box) override { text_.toggleSelectAll(box); }
    void wrapSelectionInBrackets(IEquationBox& box) override { text_.wrapSelectionInBrackets(box); }
    void saveAsNewUdf(IEquationBox& box) override { modes_.saveAsNewUdf(box); }
    void undoStep(IEquationBox& box) override;
    void redoStep(IEquationBox& box) override;
    void paste(IEquationBox& box) override { text_.paste(box); }
    void copySelection(IEquationBox& box, bool copy, bool append) override {
        text_.copySelection(box, copy, append);
    }
    bool editingStoredFormula() const override { return !modes_.editUdfName().isEmpty(); }
    void updateEditedUdf(IEquationBox& box) override { modes_.updateEditedUdf(box); }
    void historyPushAndClear(IEquationBox& box) override;
    void replaceByResult(IEquationBox& box) override { modes_.replaceByResult(box); }
    void nudge(IEquationBox& box, int step) override;
    void historyRotate(IEquationBox& box, int direction) override;

private:
    void toggle(WindowId id);
    void connectUndo();

    AppState& state_;
    EvaluationRoad& road_;
    TextCommands text_;
    EditorState editorState_;
    EditModes modes_;
    UndoHistory undo_;
    ReplaceCommands replace_;
    NumberNudge nudge_;
    EditorKeyPeers keyPeers_;
    IEquationBox* popupBox_ = nullptr;
};

}  // namespace qx

#pragma once
// The refresh after every change, key release and mouse action in an
// equation box: which commands are possible, the status line, the hint on
// the name at the caret in the feedback panels, the selection mirrored in
// the other views, and the edit menus' states and captions.

#include "editor/editor_engine.h"
#include "editor/evaluation_road.h"
#include "editor/name_kinds.h"
#include "editor/number_nudge.h"
#include "editor/text_insertion.h"
#include "editor/window_seams.h"

#include <functional>
#include <optional>

namespace qx {

// ---- Texts, each from plain values

// "Length n Position p", the selected text and its value, or the first
// evaluation error with the caret position.
QString statusLineText(int length, int caret, const QString& selected, const QString& subExprValue,
                       const QString& parseErrorText);
// An error inside a user-defined function's body is no error of the editor.
int feedbackLevel(int parseErrorCode, int editUdfKind);
QString tokenTypeShortName(int kind);
QString nameWithArgs(IEditorEngine& engine, const QString& name);
QString tokenHelpText(IEditorEngine& engine, const QString& name, const QString& description);
QString tokenToolTip(IEditorEngine& engine, const IEquationBox& box);
// The equation box's tip from the selection's value and the name hint.
QString subExpressionTip(const QString& value, const QString& hint, int subExprStatus, bool hasText);

struct ClearButtonState {
    QString key;  // "CM" clears the selection, "CT" the whole equation
    QString tip;
};
ClearButtonState clearButtonFor(bool hasSelection);
QString bracketItemCaption(const QString& selected);

struct EditMenuState {
    bool undo = false, redo = false, clearUndoRedo = false;
    bool cut = false, copy = false, cutAppend = false, copyAppend = false;
    bool paste = false, selectAll = false;
    bool clearClipboard = false;
    QString clearClipboardCaption;
    QString bracketsCaption;
    QString undoTip, redoTip, pasteTip;
};
EditMenuState editMenuStateFor(const QString& text, const QString& selected, const QString& clip,
                               bool canUndo, bool canRedo);

struct FeedbackPanelState {
    QString text;
    uint32_t fore = 0;
    uint32_t back = 0;
    QString tooltip;
};
FeedbackPanelState feedbackPanelFor(bool functionFeedback, bool editorHasSelection,
                                    const QString& tokenTip, const QString& feedbackText,
                                    int feedbackLevel, const IResultColors& colors);

// Mouse moves and releases refresh once per new button, modifier or place.
class MouseRepeatFilter {
public:
    bool changed(int button, int shift, int x, int y);

private:
    int button_ = -1, shift_ = -1, x_ = -1, y_ = -1;
};

// ---- The refresh

// What the editor window shows of the refresh.
class IEditorStateView {
public:
    virtual ~IEditorStateView() = default;
    virtual void setTextCommandsEnabled(bool hasText) = 0;
    virtual QString clearButtonTag() const = 0;
    virtual void setClearButton(const ClearButtonState& state) = 0;
    virtual void setPushEnabled(bool on) = 0;
    virtual void setBoxToolTip(IEquationBox& box, const QString& tip) = 0;
    virtual void showFeedbackPanel(const FeedbackPanelState& state) = 0;
    virtual void applyEditMenus(const EditMenuState& state) = 0;
    // The function menus apply, or (inside a conversion call) only its units.
    virtual void showFunctionMenus(bool functionMenus, const ConversionArgMenu& units) = 0;
};

// Calls to the pieces other parts of the editor own; each may stay empty.
// The undo list and the nudge buttons, the editor's own parts; a missing
// one is not called.
struct EditorStatePeers {
    IUndoList* undo = nullptr;
    IEditorNudgeButtons* nudge = nullptr;
};

// Calls to the large-print view, its colouring and the settings.
struct EditorStateHooks {
    std::function<void(IEquationBox&)> colourSelection;  // the large-print view's coloured box
    std::function<void(bool on)> storeFunctionFeedback;
    // The large-print view's panel shows the same as the editor's.
    std::function<void(const FeedbackPanelState&)> otherFeedbackPanel;
};

class EditorState : public IFunctionFeedback, public IEditorStateRefresh, public IStatusBarRefresh {
public:
    EditorState(AppState& state, EvaluationRoad& road, IEditorEngine& engine,
                const IResultColors& colors, app::ClipboardService& clipboard, TextCommands& text);

    // Views attach while they are loaded; null detaches.
    void setView(IEditorStateView* view) { view_ = view; }
    IEditorStateView* view() const { return view_; }
    EditorStateHooks& hooks() { return hooks_; }
    EditorStatePeers& peers() { return peers_; }

    void updateEditorState(IEquationBox& box) override;
    void mouseEvent(IEquationBox& box, int button, int shift, int x, int y);
    void updateStatusBar(IEquationBox& box) override;
    void showFunctionFeedback(const QString& text, int level) override;
    // A message that stays in the status line, over the refreshes, until the
    // editor's equation or its selection changes (a refused nudge).
    void holdFeedback(const QString& text, int level);
    void refreshFeedbackPanel();
    void toggleFunctionFeedback();
    void setFunctionFeedback(bool on);
    // The one flag the settings dialog, the panel's double-click and the panel share.
    bool functionFeedback() const { return state_.functionFeedback; }
    void buildEditMenus(IEquationBox& box);
    // The Paste tip, its button or an edit menu is about to show: the
    // clipboard's copy is read again when another program changed it, and
    // the edit menus follow it.
    void clipboardAboutToShow(IEquationBox& box);

    // The form of the one being edited (2 function, 1 variable, 0 none).
    void setEditUdfKind(int kind) { editUdfKind_ = kind; }
    const QString& subExprValue() const { return subExprValue_; }
    const QString& feedbackText() const { return feedbackText_; }
    int feedbackLevel() const { return feedbackLevel_; }

private:
    QString subExpressionTipFor(IEquationBox& box);

    AppState& state_;
    EvaluationRoad& road_;
    IEditorEngine& engine_;
    const IResultColors& colors_;
    app::ClipboardService& clipboard_;
    TextCommands& text_;
    IEditorStateView* view_ = nullptr;
    EditorStateHooks hooks_;
    EditorStatePeers peers_;
    MouseRepeatFilter mouse_;
    QString subExprValue_;
    QString feedbackText_;
    int feedbackLevel_ = 0;
    QString tokenTip_;
    struct HeldFeedback {
        QString text;
        int level = 0;
        QString equation;
        int selStart = 0;
        int selLength = 0;
    };
    std::optional<HeldFeedback> held_;
    int editUdfKind_ = kNoStoredFormula;
};

// Positions between a text and its one-line form, in which every run of
// control characters is a single blank: where `position` of `full` falls
// in the one-line text, and the last position of `full` that falls at
// `oneLinePosition`.
int oneLinePosition(const QString& full, int position);
int fullTextPosition(const QString& full, int oneLinePosition);

// The target takes the source's selection when its start or its length
// differs, mapped through the collapse when one of them holds control
// characters the other shows as a blank.
void syncSelection(IEquationBox& target, const IEquationBox& source);

}  // namespace qx

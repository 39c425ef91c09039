#pragma once
// The equation editor window's side of the editor logic: the refresh and
// the edit modes written into its controls, menu items and tool buttons
// (found by name), its menus' and buttons' commands, and the pop-up menus
// of its equation and result boxes.

#include "editor/box_adapters.h"
#include "editor/editor_services.h"
#include "editor/typing_coalescer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QAbstractButton;
class QAction;
class QLineEdit;
class QMainWindow;
class QMenu;

namespace qx {

class EditorWindowViews : public QObject, public IEditorStateView, public IEditModeView {
public:
    EditorWindowViews(QMainWindow* window, LineEditBox& equation, QLineEdit* result,
                      EditorServices& services);
    ~EditorWindowViews() override;

    // Connects the menu items, tool buttons and buttons to their commands.
    void connectCommands();
    // A toolbar button by its key; false when it is not an edit command.
    bool toolbarCommand(const QString& key);
    void showEquationPopup(IEquationBox& box);
    void showResultPopup();
    // The state around the equation after a key, a caret move or a
    // selection; in a burst of keys into a long formula, once at its end,
    // though every key still takes its undo step.
    void refreshState();
    TypingCoalescer& stateRefresh() { return stateRefresh_; }

    // IEditorStateView
    void setTextCommandsEnabled(bool hasText) override;
    QString clearButtonTag() const override;
    void setClearButton(const ClearButtonState& state) override;
    void setPushEnabled(bool on) override;
    void setBoxToolTip(IEquationBox& box, const QString& tip) override;
    void showFeedbackPanel(const FeedbackPanelState& state) override;
    void applyEditMenus(const EditMenuState& state) override;
    void showFunctionMenus(bool functionMenus, const ConversionArgMenu& units) override;

    // IEditModeView
    void setEditCaptions(const EditCaptions& captions) override;
    void setSaveButton(const SaveButtonState& state) override;
    void setCancelTip(const QString& tip) override;
    void setStoredFormulaControls(bool visible) override;
    void setUsedBy(const UsedByState& state) override;
    void bringEditorsToFront() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* action(const char* name) const;
    // A control of the window, checked (controlFault); null once the window is gone.
    template <class T = QWidget>
    T* widget(const char* name) const;
    void onItem(const char* name, std::function<void()> fn);
    IEquationBox& commandBox() const;
    // `popup`, made on first use, holding the items of the bar's menu `barMenu`; null without that menu.
    QMenu* popupOf(QPointer<QMenu>& popup, const char* barMenu);
    void rebuildUnitsMenu(const ConversionArgMenu& units);
    using HistoryList = std::vector<UndoMenuItem> (UndoHistory::*)() const;
    void connectHistoryDropDown(const char* key, HistoryList list);
    // The moments the clipboard's copy is read again: the Paste button about
    // to be pointed at or to show its tip, the edit menu about to open, the
    // window coming back to the front, and the loop idle after another
    // program changed the clipboard.
    void watchClipboardShowings();
    bool clipboardShowing(QObject* watched, QEvent* event);

    QPointer<QMainWindow> window_;
    LineEditBox& equation_;
    QPointer<QLineEdit> result_;
    QPointer<QAbstractButton> pasteButton_;  // the tool bar's, once watched
    // A change is announced in the middle of whatever the user does, and the
    // owner's text may be slow to come: one read once the loop is idle, for
    // any number of announcements before it.
    QTimer clipboardReread_;
    EditorServices& services_;
    // The pop-ups of the equation and result boxes: menus of their own with
    // the items of the bar's "Action" and "Result" menus, never shown twice at once.
    QPointer<QMenu> equationPopup_;
    QPointer<QMenu> resultPopup_;
    TypingCoalescer stateRefresh_{[this] { services_.editorState().updateEditorState(equation_); }};
};

}  // namespace qx

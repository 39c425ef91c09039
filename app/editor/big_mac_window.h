#pragma once
// frmBigMac, the large-print view: a big equation box, a big result box, two
// nudge buttons and a panel. It shows the equation of the editor through the
// evaluation road. Two interchangeable equation boxes stand in one place: a
// plain box, on which the editor logic works, and a rich box for the
// coloured formula, whose colouring is built apart and joins through hooks.

#include "editor/box_adapters.h"
#include "editor/editor_services.h"
#include "editor/nudge_buttons.h"
#include "editor/plain_text_box.h"
#include "editor/window_seams.h"
#include "shell/forms.h"

#include <functional>
#include <memory>

class QDropEvent;
class QLineEdit;
class QMouseEvent;
class QPlainTextEdit;
class QTextEdit;
class QToolButton;

namespace qx {

inline const QString kBigMacName = QStringLiteral("frmBigMac");

class BigMacWindow;

// The syntax colouring of the rich box. Until it is set the plain box
// serves alone and the view items do nothing.
class IBigMacColouring {
public:
    virtual ~IBigMacColouring() = default;
    virtual void init(BigMacWindow& view) = 0;  // at load: which box shows, first colouring
    virtual void textToRich() = 0;               // the plain box changed: its text, coloured
    virtual void colourFromRich() = 0;           // the rich box changed: taken over, coloured
    virtual void syncRichSelection() = 0;        // the rich box's selection onto the plain box, refreshed
    virtual void mapRichSelection() = 0;         // the same, without the refresh (before a key runs)
    virtual void setEnabled(bool on) = 0;        // "&Syntax Highlighting" or "&Classic view"
    virtual void showColourDialog() = 0;
    virtual void shown() = 0;                    // on screen again: the rich box catches up
};

// The parts of the program the view calls; a missing one is not called.
struct BigMacPeers {
    IWindowCommands* program = nullptr;
    EditorServices* services = nullptr;
    IEditorPopups* popups = nullptr;
    IPrinting* printer = nullptr;
    IBigMacColouring* colouring = nullptr;
    // Steps the number at the caret of the editor's own equation box.
    std::function<void(int delta)> nudgeEditor;
};

class BigMacWindow : public QxForm {
    Q_OBJECT
public:
    BigMacWindow(FormContext context, AppState& state, EvaluationRoad& road, BigMacPeers peers);
    ~BigMacWindow() override;

    // The road, the nudge and the panel no longer reach this window.
    void detachFromRoad();

    QPlainTextEdit* plainEdit() const { return plain_; }
    QTextEdit* richEdit() const { return rich_; }
    QLineEdit* resultEdit() const { return result_; }
    QLineEdit* panel() const { return panel_; }
    IEquationBox& plainBox() { return plainBox_; }
    // Whether the coloured box is the one shown; the colouring switches it.
    bool colouringShown() const;
    void showColouredBox(bool on);
    // The View menu's two items, as the colouring reports its state.
    void checkViewItems(bool classic, bool highlighting);

    void nudgeValue(int delta);
    void showFeedbackPanel(const FeedbackPanelState& state);
    // The text the print command prints: the shown box's.
    QString equationText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Back from minimised: on screen again, as after a show.
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void connectControls();
    void connectMenus();
    void plainTextChanged();
    bool plainMouse(QEvent* event);
    bool richMouse(QEvent* event);
    // A middle press, move or release, taken from the box: Qt's own paste
    // of the X selection brings the program down when nobody owns it. The
    // release pastes it through the program's insertion.
    bool middleButton(const QMouseEvent& m);
    // The place in the plain box's text under a point of the shown box.
    int plainPlaceAt(QPoint at);
    bool drop(QObject* viewport, QDropEvent& event);
    void syncRichSelection();
    void keepPlainBoxLarge();

    AppState& state_;
    EvaluationRoad& road_;
    BigMacPeers peers_;
    QPlainTextEdit* plain_ = nullptr;
    QTextEdit* rich_ = nullptr;
    QLineEdit* result_ = nullptr;
    QLineEdit* panel_ = nullptr;
    QToolButton* nudgeUp_ = nullptr;
    QToolButton* nudgeDown_ = nullptr;
    PlainTextBox plainBox_{nullptr};
    LineEditResultBox resultBox_{nullptr};
    std::unique_ptr<WidgetNudgeButtons> nudgeButtons_;
    bool loading_ = false;
};

}  // namespace qx

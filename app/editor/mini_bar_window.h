#pragma once
// frmMiniBar, the one-line bar: the equation box, the "=" button that opens
// the options menu and the result box in one row. It edits the same
// equation as the editor through the evaluation road, keeps its height,
// never gets narrower than 120 pixels and stays on the screen while it moves.

#include "editor/box_adapters.h"
#include "editor/editor_services.h"
#include "editor/window_seams.h"
#include "shell/forms.h"
#include "shell/size_limits.h"

#include <functional>

class QLineEdit;
class QMenu;
class QPushButton;

namespace qx {

inline const QString kMiniBarName = QStringLiteral("frmMiniBar");

// The equation editor's window, by which the bar sizes and colours itself.
class IEditorWindowBoxes {
public:
    virtual ~IEditorWindowBoxes() = default;
    // The width of the editor's result box, 0 when there is none.
    virtual int resultWidth() const = 0;
    // The editor's own equation box, whose colours the bar's box takes.
    virtual QLineEdit* equationEdit() const = 0;
};

// The calculation history, as the bar keeps its equation in it.
class IHistoryKeeper {
public:
    virtual ~IHistoryKeeper() = default;
    // Keeps the equation without clearing the box.
    virtual void keepInHistory(IEquationBox& box) = 0;
};

// The parts of the program the bar calls; a missing one is not called.
struct MiniBarPeers {
    IWindowCommands* program = nullptr;
    EditorServices* services = nullptr;
    IEditorWindowBoxes* editor = nullptr;
    IEditorPopups* popups = nullptr;  // the editor's, opened for this bar's boxes
    IHistoryKeeper* history = nullptr;
    // The bar's fixed height changed with its box's font.
    std::function<void(int height)> heightChanged;
    // Shows a pop-up menu; tests answer without a blocking menu.
    std::function<void(QMenu*)> popupMenu;
};

class MiniBarWindow : public QxForm {
    Q_OBJECT
public:
    MiniBarWindow(FormContext context, AppState& state, EvaluationRoad& road, MiniBarPeers peers);
    ~MiniBarWindow() override;

    // It is going: the road no longer reaches it and its window hook is off.
    void detachFromRoad();
    QLineEdit* equationEdit() const { return formula_; }
    QLineEdit* resultEdit() const { return result_; }
    IEquationBox& equationBox() { return box_; }
    int heightAtLoad() const { return heightAtLoad_; }
    bool isSubclassed() const { return hook_.isHooked(); }

    void nudgeValue(int delta);
    void showOptionsMenu();
    void layoutBar();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildControls();
    void connectControls();
    void connectMenu();
    void formulaChanged();
    void copyEditorBoxLook();
    bool windowProc(QEvent* event);
    void keepOnScreenWhileMoving();
    void fitHeightToBox();

    AppState& state_;
    EvaluationRoad& road_;
    MiniBarPeers peers_;
    QLineEdit* formula_ = nullptr;
    QLineEdit* result_ = nullptr;
    QPushButton* button_ = nullptr;
    QMenu* options_ = nullptr;
    LineEditBox box_{nullptr};
    LineEditResultBox resultBox_{nullptr};
    bool loading_ = false;
    int heightAtLoad_ = 0;
    ScreenLookup screenFor_;
    QRect screen_;
    WindowHook hook_;
};

}  // namespace qx

#pragma once
// frmFormEdit, the equation editor: built from its table of controls, holding
// widgets and forwarding their events to the editor logic and the window
// services.

#include "editor/box_adapters.h"
#include "editor/editor_logic.h"
#include "editor/editor_services.h"
#include "editor/equation_editor_controls.h"
#include "shell/color_widgets.h"
#include "shell/forms.h"

#include <QButtonGroup>
#include <functional>
#include <map>
#include <memory>

class QGridLayout;
class QLineEdit;
class QToolBar;

namespace qx {

// What the editor's commands reach outside the editor.
struct EditorWindowLinks {
    std::function<void(WindowId, int mode)> showWindow;
    std::function<void()> exitProgram;
    // Steps the number at the caret by +1 or -1.
    std::function<void(int delta)> nudge;
    // The edited stored formula follows the switch (written now, or put back).
    std::function<void(bool on)> autoUpdateSwitched;
    // The editor logic shared by every equation box; none in tests of the
    // window alone.
    EditorServices* services = nullptr;
};

class EditorWindowViews;

class EquationEditorWindow : public QxForm, public IEditorControls, public ISaveCommand {
    Q_OBJECT
public:
    EquationEditorWindow(FormContext context, AppState& state, EvaluationRoad& road,
                         EditorWindowLinks links);
    ~EquationEditorWindow() override;

    EditorLogic& logic() { return *logic_; }
    EditorWindowViews* views() const { return views_; }
    // The road no longer reaches this window's boxes (it is going).
    void detachFromRoad();
    QLineEdit* equationEdit() const { return formulaEdit_; }
    QLineEdit* resultEdit() const { return resultEdit_; }
    // The keypad's decimal-point key shows the locale's decimal character.
    void setKeypadDecimalPoint(const QString& text) override;
    void setSaveEnabled(bool on) override;
    // Plain equation editing: captions of the editor and its save command.
    void showEquationMode();
    // The boxes and buttons the colour scheme paints in this window.
    void addColorTargets(app::ColorTargets& targets) const;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildControls();
    QWidget* createControl(const ControlRow& row, QWidget* parent, QGridLayout** frameGrid);
    void styleControls(const std::map<QString, QGridLayout*>& frames, QGridLayout* grid);
    void connectControls();
    void connectKeypad();
    void connectServices();
    void applySizeLimits();
    // The fixed height is what the laid-out rows need at the running fonts:
    // taken again whenever the layout changes (the colour scheme's fonts,
    // the transparency slider, the stored-formula frame while it shows).
    void fitHeightToContent();
    void toolbarClicked(const QString& key);

    // IEditorControls
    QString decimalText() const override;
    void setDecimalText(const QString& text) override;
    void applyDecimalControls(const DecimalControls& controls) override;
    void selectAngleUnit(int unit) override;
    void selectDisplayFormat(int format) override;
    void setResultToolTip(const QString& tip) override;

    AppState& state_;
    EvaluationRoad& road_;
    EditorWindowLinks links_;
    QButtonGroup* trigGroup_ = nullptr;
    QButtonGroup* formatGroup_ = nullptr;
    QLineEdit* formulaEdit_ = nullptr;
    QLineEdit* resultEdit_ = nullptr;
    QLineEdit* decLenEdit_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::unique_ptr<LineEditBox> formulaBox_;
    std::unique_ptr<IResultBox> resultBox_;
    std::unique_ptr<EditorLogic> logic_;
    EditorWindowViews* views_ = nullptr;
    std::unique_ptr<INudgeButtons> nudgeButtons_;
    QWidget* storedFrame_ = nullptr;
};

}  // namespace qx

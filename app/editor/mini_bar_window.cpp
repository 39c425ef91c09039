/*
 * Builds and runs the one-row bar: an equation line edit, a "=" push button that pops up the
 * options menu, and a read-only result line edit, tied to the shared evaluation road through two
 * box adapters. The constructor builds the menu and controls with loading_ set and the busy count
 * raised, attaches the adapters to the road, then connects handlers. Formula edits go through
 * formulaChanged to the road, while keys, mouse and wheel go to the optional editor services; each
 * peer is checked before use. A window hook watches moves to keep the frame on screen, and font
 * changes on the equation box refit the bar's height.
 */
#include "editor/mini_bar_window.h"

#include "editor/mini_bar_layout.h"
#include "platform/nested_loops.h"
#include "shell/key_map.h"
#include "shell/menu_rows.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace qx {
namespace {

const QString kResultPlaceholder = QStringLiteral("Result here >>");
const QString kResultTip =
    QStringLiteral("Test calculate result formatted according to Display and Decimal Length");
constexpr int kInitialWidth = 420;
constexpr int kButtonWidth = 24;

// The options menu, shown only as a pop-up.
constexpr MenuRow kOptionsMenu[] = {
    {1, "mnuMiniBarStayOpTop", "MiniBar Stay-on-&Top", false},
    {1, "mnuMiniCalcBar0", "-", false},
    {1, "mnuMiniCalcBigCalc", "Show E&quation Edit..", false},
    {1, "mnuMiniCalcBigMac", "Shot &BigMac..", false},
    {1, "mnuMiniCalcShowFormulaList", "Show Formula &List..", false},
    {1, "mnuMiniCalcBar1", "-", false},
    {1, "mnuMiniCalcClearFormula", "&Clear Formula", false},
    {1, "mnuMiniFormSaveAs", "Save &As..", false},
    {1, "mnuMiniFormSaveInHistory", "Save in &History", false},
    {1, "mnuMiniCalcBar2", "-", false},
    {1, "mnuMiniCalcExit", "E&xit", false},
};

}  // namespace

MiniBarWindow::MiniBarWindow(FormContext context, AppState& state, EvaluationRoad& road, MiniBarPeers peers)
    : QxForm(kMiniBarName, RestoreMode::WidthOnly, true, context),
      state_(state),
      road_(road),
      peers_(std::move(peers)),
      screenFor_(std::move(context.screenFor)) {
    // loading_ stays true until the last step, so text and font changes made while building are
    // passed neither to the road nor to fitHeightToBox.
    BusyGuard busy(state_.busyCount);
    loading_ = true;
    setWindowTitle(QStringLiteral("MiniBar"));
    buildMenu();
    buildControls();
    // The bar starts as high as the equation box's preferred height; heightAtLoad_ keeps that
    // height for layoutBar to restore while the hook is off.
    resize(kInitialWidth, formula_->sizeHint().height());
    heightAtLoad_ = height();
    // The screen rectangle is taken once, from the injected lookup when one is given; an empty
    // rectangle turns off keepOnScreenWhileMoving.
    screen_ = screenFor_ ? screenFor_(pos()) : availableScreenAt(pos());
    hook_.hook(this, [this](QEvent* event) { return windowProc(event); });
    formOpenRestore();
    formula_->setText(kEquationPlaceholder);
    result_->setText(kResultPlaceholder);
    options_->menuAction()->setVisible(false);
    copyEditorBoxLook();
    // Attached only after the adapters wrap real edits, and before the handlers are connected.
    road_.attach(EditorView::MiniBar, &box_, &resultBox_);
    connectControls();
    connectMenu();
    setFocusControl(formula_);
    installKeyPreview();
    loading_ = false;
}

MiniBarWindow::~MiniBarWindow() { detachFromRoad(); }

void MiniBarWindow::detachFromRoad() {
    hook_.unhook();
    // Detaches only while the road still holds this bar's box, so a box attached for the MiniBar
    // view by another window stays attached.
    if (road_.equationBox(EditorView::MiniBar) == &box_) road_.attach(EditorView::MiniBar, nullptr, nullptr);
}

void MiniBarWindow::buildMenu() {
    options_ = new QMenu(QStringLiteral("Options"), this);
    options_->setObjectName(QStringLiteral("mnuMiniCalcOptions_menu"));
    options_->menuAction()->setObjectName(QStringLiteral("mnuMiniCalcOptions"));
    addMenuRows(*options_, kOptionsMenu);
    // Only the stay-on-top row is made checkable; when no action has that name nothing changes.
    if (QAction* top = findChild<QAction*>(QStringLiteral("mnuMiniBarStayOpTop"))) top->setCheckable(true);
}

void MiniBarWindow::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    formula_ = new QLineEdit(central);
    formula_->setObjectName(QStringLiteral("tbMiniFormula"));
    prepareEquationLineEdit(*formula_);
    button_ = new QPushButton(QStringLiteral("="), central);
    button_->setObjectName(QStringLiteral("cbQXResult"));
    button_->setAutoDefault(false);
    // With no focus, clicking "=" leaves the caret and selection in the formula box, where the
    // menu commands act on box_.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setFixedSize(kButtonWidth, formula_->sizeHint().height());
    result_ = new QLineEdit(central);
    result_->setObjectName(QStringLiteral("tbMiniFormResult"));
    result_->setToolTip(kResultTip);
    result_->setReadOnly(true);
    result_->setContextMenuPolicy(Qt::PreventContextMenu);
    box_ = LineEditBox(formula_);
    resultBox_ = LineEditResultBox(result_);
    // Zero minimum widths let layoutBar shrink both edits to whatever the computed layout gives
    // them.
    for (QLineEdit* edit : {formula_, result_}) edit->setMinimumWidth(0);
}

// The bar's box takes the editor box's colours, so the two read alike.
void MiniBarWindow::copyEditorBoxLook() {
    QLineEdit* editor = peers_.editor ? peers_.editor->equationEdit() : nullptr;
    if (!editor) return;
    QPalette p = formula_->palette();
    p.setColor(QPalette::Text, editor->palette().color(QPalette::Text));
    p.setColor(QPalette::Base, editor->palette().color(QPalette::Base));
    formula_->setPalette(p);
}

void MiniBarWindow::connectControls() {
    connect(formula_, &QLineEdit::textChanged, this, [this] {
        // The held copy is dropped before the change is reported, so the road gets the typed text.
        box_.forgetHeld();
        formulaChanged();
    });
    // While the bar is hidden its box holds the mirrored text.
    box_.holdWhileHidden([this] { formulaChanged(); });
    connect(button_, &QPushButton::released, this, [this] { showOptionsMenu(); });
    formula_->installEventFilter(this);
    result_->installEventFilter(this);
    setKeyDownHandler([this](int& keyCode, int shift) {
        // When the services report the key as handled, keyCode is set to 0 for the caller.
        if (peers_.services && peers_.services->keyDown(box_, keyCode, shift)) keyCode = 0;
    });
    setKeyUpHandler([this](int, int shift) {
        if (!peers_.services) return;
        // A release with a modifier held ends a chord, not an edit.
        FlagGuard quiet(peers_.services->undo().suppress(), shift != 0 || peers_.services->undo().suppress());
        peers_.services->editorState().updateEditorState(box_);
    });
    // A rotation of 1 or more steps up, anything else steps down: 120 gives +1, while both -120
    // and 0 give -1.
    setWheelHandler([this](int, int rotation) { nudgeValue(rotation >= 1 ? +1 : -1); });
    setCloseBoxHandler([this] {
        // The close box only hides the bar through the program; unloading the form ends the whole
        // program.
        if (peers_.program) peers_.program->showWindow(WindowId::MiniBar, kModeHide);
    });
    setUnloadHandler([this] {
        if (peers_.program) peers_.program->exitProgram();
    });
}

void MiniBarWindow::formulaChanged() {
    // Changes are dropped while building or while the editor is guarded, so placeholder text and
    // programmatic writes do not echo back into the road.
    if (loading_ || state_.editorGuarded()) return;
    road_.equationTextChanged(box_);
}

void MiniBarWindow::showEvent(QShowEvent* event) {
    QxForm::showEvent(event);
    // Release runs after the base show handling, so the box gives up what it held while hidden
    // only once the bar is visible.
    box_.release();
}

void MiniBarWindow::connectMenu() {
    auto item = [this](const char* name, std::function<void()> fn) { onMenuItem(this, name, std::move(fn)); };
    // Builds one toggle command per window id, so the three show items share the null check on
    // program.
    auto show = [this](WindowId id) {
        return [this, id] {
            if (peers_.program) peers_.program->showWindow(id, kModeToggle);
        };
    };
    item("mnuMiniCalcBigCalc", show(WindowId::EqEdit));
    item("mnuMiniCalcBigMac", show(WindowId::BigMac));
    item("mnuMiniCalcShowFormulaList", show(WindowId::FormList));
    item("mnuMiniCalcClearFormula", [this] {
        if (peers_.services) peers_.services->modes().newFormulaDialog();
    });
    item("mnuMiniFormSaveAs", [this] {
        if (peers_.services) peers_.services->modes().equationSaveAs(box_);
    });
    item("mnuMiniFormSaveInHistory", [this] {
        if (peers_.history) peers_.history->keepInHistory(box_);
    });
    item("mnuMiniCalcExit", [this] {
        if (peers_.program) peers_.program->exitProgram();
    });
}

void MiniBarWindow::nudgeValue(int delta) {
    if (peers_.services) peers_.services->numberNudge().run(box_, delta);
}

void MiniBarWindow::showOptionsMenu() {
    // An injected popup hook takes precedence; otherwise a menu loop runs at the cursor, unless
    // one already runs for this menu.
    if (peers_.popupMenu)
        peers_.popupMenu(options_);
    else if (!menuLoopRuns(*options_))
        runMenuLoop(*options_, QCursor::pos());
}

void MiniBarWindow::layoutBar() {
    if (!formula_ || !centralWidget()) return;
    // Without the window hook the bar may be resized freely, so its height is put back to
    // heightAtLoad_ before the row is laid out.
    if (!isSubclassed() && heightAtLoad_ > 0 && height() != heightAtLoad_) resize(width(), heightAtLoad_);
    // With no editor the result width passed is 0.
    const int editorWidth = peers_.editor ? peers_.editor->resultWidth() : 0;
    const MiniBarLayout layout =
        layoutMiniBar(centralWidget()->width(), button_->size(), formula_->sizeHint().height(), editorWidth);
    formula_->setGeometry(layout.formula);
    button_->setGeometry(layout.button);
    result_->setGeometry(layout.result);
}

void MiniBarWindow::resizeEvent(QResizeEvent* event) {
    QxForm::resizeEvent(event);
    layoutBar();
}

bool MiniBarWindow::windowProc(QEvent* event) {
    if (event->type() == QEvent::Move) keepOnScreenWhileMoving();
    return false;  // every event goes on as before
}

void MiniBarWindow::keepOnScreenWhileMoving() {
    if (!isVisible() || screen_.isEmpty()) return;
    const QRect frame = frameGeometry();
    const QRect kept = keepOnScreen(frame, screen_);
    // The window moves by the offset between the kept and actual top-left corners; if kept sits 30
    // pixels right of the frame, the bar moves 30 pixels right.
    if (kept != frame) move(pos() + (kept.topLeft() - frame.topLeft()));
}

void MiniBarWindow::fitHeightToBox() {
    // The box's font comes from the colour scheme after load: the bar and its
    // "=" button take the height the box needs at that font.
    const int boxHeight = formula_->sizeHint().height();
    if (button_->height() != boxHeight) button_->setFixedSize(kButtonWidth, boxHeight);
    // As at load: the bar is as high as its box.
    const int wanted = boxHeight;
    // Returns early when the box's height is unchanged, so repeated font changes at one size cause
    // no resize.
    if (heightAtLoad_ == wanted) return;
    heightAtLoad_ = wanted;
    // Peers hear the new height before the resize; a font giving a 28-pixel box turns a 22-pixel
    // bar into 28 pixels and the button into 24 by 28.
    if (peers_.heightChanged) peers_.heightChanged(wanted);
    resize(width(), wanted);
    layoutBar();
}

bool MiniBarWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Font changes while loading are skipped; the constructor already sizes the bar from the box.
    if (watched == formula_ && type == QEvent::FontChange && !loading_) fitHeightToBox();
    // Every event on the formula box is offered to the adapter first, before any mouse handling
    // can consume it.
    if (watched == formula_) box_.releaseForInput(*event);
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseMove;
    // Mouse handling needs the editor services; without them every event goes to the base filter.
    if (mouse && peers_.services && (watched == formula_ || watched == result_)) {
        auto* m = static_cast<QMouseEvent*>(event);
        const int button = mouseButtonCode(*m);
        if (watched == result_) {
            // A press with button code 2 on the result box is consumed only when popups exist;
            // otherwise it falls through.
            if (type == QEvent::MouseButtonPress && button == 2 && peers_.popups) {
                peers_.popups->showResultPopup();
                return true;
            }
        } else if (type == QEvent::MouseButtonPress && button == 2) {
            // On the formula box that press is consumed even when no popup peer is set.
            if (peers_.popups) peers_.popups->showEquationPopup(box_);
            return true;
        } else if (type == QEvent::MouseMove) {
            // A drag is recorded once, when the button is released.
            FlagGuard quiet(peers_.services->undo().suppress());
            const QPoint at = m->position().toPoint();
            peers_.services->editorState().mouseEvent(box_, button, shiftBits(m->modifiers()), at.x(), at.y());
        } else if (type == QEvent::MouseButtonRelease) {
            peers_.services->editorState().updateEditorState(box_);
        }
    }
    // Every event not consumed above reaches the base form's filter.
    return QxForm::eventFilter(watched, event);
}

}  // namespace qx

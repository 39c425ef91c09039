/*
 * Builds the large-print equation window and sends its keys, wheel, mouse clicks and drops into
 * the program's editor logic. The constructor builds the menus and controls, registers plainBox_
 * and resultBox_ with the evaluation road and the nudge buttons with the number-nudge service,
 * then wires the signals and handlers. Input in either equation box ends up acting on plainBox_.
 * When the rich box is in use, its selection is first mapped onto the plain box through the
 * colouring peer. Peers are checked for null before they are called, and detachFromRoad, which the
 * destructor also runs, undoes the road and nudge registrations.
 */
#include "editor/big_mac_window.h"

#include "shell/key_map.h"
#include "shell/menu_rows.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

namespace qx {
namespace {

// The plain box starts with the shared equation placeholder followed by a line break.
const QString kPlainPlaceholder = kEquationPlaceholder + u'\n';
const QString kResultPlaceholder = QStringLiteral("Result here >>");
const QString kResultTip = QStringLiteral(
    "Formula result (formatted according to Display and Decimal Length and Numerical Result Style)");
const QString kNudgeUpTip = QStringLiteral("Increment selected numerical value (also by Ctrl + Grey+ key");
const QString kNudgeDownTip = QStringLiteral("Decrement selected numerical value (also by Ctrl + Grey- key");
// Factor on the default point size of the equation, rich and result boxes; a 10 pt font becomes 20
// pt.
constexpr double kLargePrint = 2.0;

// Rows with 0 open a menu, and the rows with 1 that follow belong to it. connectMenus and
// checkViewItems look these object names up again, so a name changed here must change there too.
constexpr MenuRow kMenus[] = {
    {0, "mnuBigMacFile", "&File", false},
    {1, "mnuBigMacPrintEquation", "&Print Equation", false},
    {1, "mnuBigMacSpareBar1", "-", false},
    {1, "mnuBigSynHLColConfig", "&Syntax Highlight Color Configure..", false},
    {1, "mnuBigMacSpareBar2", "-", false},
    {1, "mnuBigMacExit", "E&xit", false},
    {0, "mnuBigMacView", "&View", false},
    {1, "mnuBigMacClassic", "&Classic view", false},
    {1, "mnuBigMacNameHighlighting", "&Syntax Highlighting", false},
};

// Multiplies the current size each time it runs, so it must run once per widget, as buildControls
// does.
void enlarge(QWidget* w) {
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * kLargePrint);
    w->setFont(f);
}

}  // namespace

BigMacWindow::BigMacWindow(FormContext context, AppState& state, EvaluationRoad& road, BigMacPeers peers)
    : QxForm(kBigMacName, RestoreMode::WidthAndHeight, true, std::move(context)),
      state_(state),
      road_(road),
      peers_(std::move(peers)) {
    // The busy count stays raised for the whole construction and drops when busy leaves scope at
    // the end of the constructor.
    BusyGuard busy(state_.busyCount);
    loading_ = true;
    buildMenus();
    buildControls();
    // Default size, applied before formOpenRestore so a saved width and height can replace it.
    resize(640, 300);
    formOpenRestore();
    // These texts are written before connectControls, so no textChanged handler runs for the
    // placeholders.
    plain_->setPlainText(kPlainPlaceholder);
    panel_->setText(QStringLiteral("Text1"));
    result_->setText(kResultPlaceholder);
    setWindowTitle(kProgramTitle + QStringLiteral(" BigMac"));
    // The road gets the adapters only after buildControls has bound them to their widgets.
    road_.attach(EditorView::BigMac, &plainBox_, &resultBox_);
    // Owned by the window; detachFromRoad hands nullptr to the nudge service before this object
    // goes.
    nudgeButtons_ = std::make_unique<WidgetNudgeButtons>(nudgeUp_, nudgeDown_);
    if (peers_.services) peers_.services->numberNudge().setButtons(EditorView::BigMac, nudgeButtons_.get());
    connectControls();
    connectMenus();
    setFocusControl(plain_);
    installKeyPreview();
    // Loading ends before the colouring's init, so text the colouring writes into the boxes is
    // handled as usual.
    loading_ = false;
    if (peers_.colouring) peers_.colouring->init(*this);
}

BigMacWindow::~BigMacWindow() { detachFromRoad(); }

void BigMacWindow::detachFromRoad() {
    // The road's entry is cleared only if it still points at this window's box, so a box another
    // window attached in its place is left alone.
    if (road_.equationBox(EditorView::BigMac) == &plainBox_) road_.attach(EditorView::BigMac, nullptr, nullptr);
    if (peers_.services) peers_.services->numberNudge().setButtons(EditorView::BigMac, nullptr);
    // With services null, later key handlers return at once and the event filter skips its mouse
    // and drop handling.
    peers_.services = nullptr;
}

void BigMacWindow::buildMenus() { addMenuRows(*menuBar(), kMenus); }

void BigMacWindow::buildControls() {
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    setCentralWidget(central);

    // Each arrow is a fixed 28 by 22 button parented to the central widget.
    auto arrow = [central](const char* name, Qt::ArrowType type, const QString& tip) {
        auto* b = new QToolButton(central);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(type);
        b->setToolTip(tip);
        b->setFixedSize(28, 22);
        return b;
    };
    nudgeDown_ = arrow("cbBigMacNudgeDown", Qt::DownArrow, kNudgeDownTip);
    nudgeUp_ = arrow("cbBigMacNudgeUp", Qt::UpArrow, kNudgeUpTip);
    rich_ = new QTextEdit(central);
    rich_->setObjectName(QStringLiteral("rtbBigMacEdit"));
    // The rich box keeps no undo history of its own, and with rich text off a paste inserts plain
    // text only.
    rich_->setUndoRedoEnabled(false);
    rich_->setAcceptRichText(false);
    rich_->setContextMenuPolicy(Qt::PreventContextMenu);
    // Hidden at the start; showColouredBox swaps it with the plain box.
    rich_->setVisible(false);
    plain_ = new QPlainTextEdit(central);
    plain_->setObjectName(QStringLiteral("tbBigMacEdit"));
    preparePlainEquationBox(*plain_);
    panel_ = new QLineEdit(central);
    panel_->setObjectName(QStringLiteral("tbPanel"));
    panel_->setReadOnly(true);
    result_ = new QLineEdit(central);
    result_->setObjectName(QStringLiteral("tbBigMacResult"));
    result_->setToolTip(kResultTip);
    result_->setReadOnly(true);
    result_->setContextMenuPolicy(Qt::PreventContextMenu);
    // The panel and nudge buttons keep their normal font size.
    for (QWidget* w : std::initializer_list<QWidget*>{plain_, rich_, result_}) enlarge(w);

    // The rich box stands where the plain box stands, the same size.
    grid->addWidget(plain_, 0, 0, 2, 1);
    grid->addWidget(rich_, 0, 0, 2, 1);
    // Up is aligned to the bottom of row 0 and down to the top of row 1, so the two buttons meet
    // at the middle of the equation box's height.
    grid->addWidget(nudgeUp_, 0, 1, Qt::AlignBottom);
    grid->addWidget(nudgeDown_, 1, 1, Qt::AlignTop);
    grid->addWidget(result_, 2, 0, 1, 2);
    grid->addWidget(panel_, 3, 0, 1, 2);
    // Only the two equation rows and the first column stretch, so extra space goes to the equation
    // box while the result and panel rows keep their height.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);

    // The adapters are built from the live widgets here, replacing the null-widget adapters the
    // members start with.
    plainBox_ = PlainTextBox(plain_);
    resultBox_ = LineEditResultBox(result_);
}

void BigMacWindow::connectControls() {
    connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
        // The widget changed itself: what the box held is past.
        plainBox_.forgetHeld();
        plainTextChanged();
    });
    plainBox_.holdWhileHidden([this] { plainTextChanged(); });
    connect(rich_, &QTextEdit::textChanged, this, [this] {
        // Edits in the rich box are ignored during construction.
        if (loading_) return;
        if (peers_.colouring) peers_.colouring->colourFromRich();
    });
    connect(nudgeUp_, &QToolButton::clicked, this, [this] { nudgeValue(+1); });
    connect(nudgeDown_, &QToolButton::clicked, this, [this] { nudgeValue(-1); });
    // Both the editors and their viewports are filtered: mouse and drop events arrive at the
    // viewports, while font changes reach plain_ itself.
    for (QWidget* w : std::initializer_list<QWidget*>{plain_, plain_->viewport(), rich_->viewport(), result_})
        w->installEventFilter(this);
    // Setting keyCode to 0 marks the key as taken. Keys in either equation box go to keyDown on
    // plainBox_, and with any other focus only the function keys are tried.
    setKeyDownHandler([this](int& keyCode, int shift) {
        if (!peers_.services) return;
        // The coloured box takes the editor's keys too: they act on the plain
        // box, which holds the coloured box's selection first.
        if (focusWidget() == rich_ && peers_.colouring) peers_.colouring->mapRichSelection();
        if (focusWidget() == plain_ || focusWidget() == rich_) {
            if (peers_.services->keyDown(plainBox_, keyCode, shift)) keyCode = 0;
            return;
        }
        if (peers_.services->functionKeyDown(keyCode)) keyCode = 0;
    });
    setKeyUpHandler([this](int, int shift) {
        if (!peers_.services) return;
        // A release with a modifier held ends a chord, not an edit.
        FlagGuard quiet(peers_.services->undo().suppress(), shift != 0 || peers_.services->undo().suppress());
        if (focusWidget() == rich_) syncRichSelection();
        if (focusWidget() == plain_) peers_.services->editorState().updateEditorState(plainBox_);
    });
    // Any rotation of 1 or more steps the number up, and zero or less steps it down, one step per
    // wheel event whatever the rotation size.
    setWheelHandler([this](int, int rotation) { nudgeValue(rotation >= 1 ? +1 : -1); });
    // The close box only hides the window through the program; an unload ends the whole program.
    setCloseBoxHandler([this] {
        if (peers_.program) peers_.program->showWindow(WindowId::BigMac, kModeHide);
    });
    setUnloadHandler([this] {
        if (peers_.program) peers_.program->exitProgram();
    });
}

void BigMacWindow::plainTextChanged() {
    // Runs from both the textChanged signal and the box's hold callback; loading_ drops the calls
    // made during construction.
    if (loading_) return;
    // Written by the program (the mirror of another view): only the
    // coloured box follows.
    if (!state_.editorGuarded()) road_.equationTextChanged(plainBox_);
    // The rich box is refreshed even when the road is not told of the change.
    if (peers_.colouring) peers_.colouring->textToRich();
}

void BigMacWindow::connectMenus() {
    auto item = [this](const char* name, std::function<void()> fn) { onMenuItem(this, name, std::move(fn)); };
    item("mnuBigMacPrintEquation", [this] {
        // Prints the text of the box that is shown, together with the result box's current text.
        if (peers_.printer) peers_.printer->printEquation(equationText(), result_->text());
    });
    item("mnuBigSynHLColConfig", [this] {
        if (peers_.colouring) peers_.colouring->showColourDialog();
    });
    // Classic view and Syntax Highlighting only switch the colouring off or on; the window's own
    // state changes through the colouring.
    item("mnuBigMacClassic", [this] {
        if (peers_.colouring) peers_.colouring->setEnabled(false);
    });
    item("mnuBigMacNameHighlighting", [this] {
        if (peers_.colouring) peers_.colouring->setEnabled(true);
    });
    item("mnuBigMacExit", [this] {
        if (peers_.program) peers_.program->exitProgram();
    });
}

// isVisibleTo(this) gives the visibility the window set, which stays true while the window itself
// is hidden or minimised.
bool BigMacWindow::colouringShown() const { return rich_->isVisibleTo(this); }

// An action that is not found is skipped; each one found is made checkable before its check is
// set.
void BigMacWindow::checkViewItems(bool classic, bool highlighting) {
    for (auto [name, on] : {std::pair{"mnuBigMacClassic", classic}, std::pair{"mnuBigMacNameHighlighting", highlighting}})
        if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) {
            action->setCheckable(true);
            action->setChecked(on);
        }
}

void BigMacWindow::showColouredBox(bool on) {
    rich_->setVisible(on);
    plain_->setVisible(!on);
    // While the coloured box showed, the plain box held the text apart.
    if (!on) plainBox_.release();
    // The cast gives both branches of the conditional the type QWidget*.
    setFocusControl(on ? static_cast<QWidget*>(rich_) : plain_);
}

QString BigMacWindow::equationText() const {
    return colouringShown() ? rich_->toPlainText() : plainBox_.text();
}

void BigMacWindow::nudgeValue(int delta) {
    // The step acts through nudgeEditor on the editor's own box; focus then goes to whichever
    // equation box here is visible.
    if (peers_.nudgeEditor) peers_.nudgeEditor(delta);
    if (plain_->isVisible()) plain_->setFocus();
    if (rich_->isVisible()) rich_->setFocus();
}

void BigMacWindow::showFeedbackPanel(const FeedbackPanelState& state) {
    showFeedbackText(*panel_, state);
    // showFeedbackText leaves the tip alone, so it is set here, and only when it differs.
    if (panel_->toolTip() != state.tooltip) panel_->setToolTip(state.tooltip);
}

void BigMacWindow::syncRichSelection() {
    if (peers_.colouring) peers_.colouring->syncRichSelection();
}

bool BigMacWindow::plainMouse(QEvent* event) {
    auto* m = static_cast<QMouseEvent*>(event);
    // Middle-button events are handled first and never reach the box; true swallows the event.
    if (middleButton(*m)) return true;
    const int button = mouseButtonCode(*m);
    // services is dereferenced without a check: eventFilter calls this only when services is set.
    EditorState& editorState = peers_.services->editorState();
    // A press with button code 2 opens the equation popup, and the box never sees that press.
    if (event->type() == QEvent::MouseButtonPress && button == 2) {
        if (peers_.popups) peers_.popups->showEquationPopup(plainBox_);
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        // A drag is recorded once, when the button is released.
        FlagGuard quiet(peers_.services->undo().suppress());
        const QPoint at = m->position().toPoint();
        editorState.mouseEvent(plainBox_, button, shiftBits(m->modifiers()), at.x(), at.y());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // After a release, the editor state is refreshed once from plainBox_; false lets the box
        // handle press and release as usual.
        editorState.updateEditorState(plainBox_);
    }
    return false;
}

bool BigMacWindow::richMouse(QEvent* event) {
    auto* m = static_cast<QMouseEvent*>(event);
    const int button = mouseButtonCode(*m);
    // Moves with no button held pass straight to the box, so hovering maps no selection.
    if (event->type() == QEvent::MouseMove && m->buttons() == Qt::NoButton) return false;
    if (middleButton(*m)) return true;
    {
        // A drag is recorded once, when the button is released.
        FlagGuard quiet(peers_.services->undo().suppress(),
                        event->type() == QEvent::MouseMove || peers_.services->undo().suppress());
        // The rich selection is copied onto the plain box before any other handling, with undo
        // suppressed for moves.
        syncRichSelection();
    }
    if (event->type() == QEvent::MouseButtonPress && button == 2) {
        if (peers_.popups) peers_.popups->showEquationPopup(plainBox_);
        return true;
    }
    // Unlike plainMouse, a release gets no updateEditorState here; only the sync above runs for
    // it.
    if (event->type() == QEvent::MouseMove) {
        FlagGuard quiet(peers_.services->undo().suppress());
        const QPoint at = m->position().toPoint();
        peers_.services->editorState().mouseEvent(plainBox_, button, shiftBits(m->modifiers()), at.x(), at.y());
    }
    return false;
}

bool BigMacWindow::middleButton(const QMouseEvent& m) {
    // For a move, buttons() must be exactly the middle button; for a press or release, button()
    // names the button that changed. All three are swallowed, and only the release pastes, at the
    // plain-box place under the pointer.
    const bool middle =
        m.type() == QEvent::MouseMove ? m.buttons() == Qt::MiddleButton : m.button() == Qt::MiddleButton;
    if (!middle) return false;
    if (m.type() == QEvent::MouseButtonRelease)
        peers_.services->text().pasteSelectionAt(plainBox_, plainPlaceAt(m.position().toPoint()));
    return true;
}

int BigMacWindow::plainPlaceAt(QPoint at) {
    if (!colouringShown()) return plain_->cursorForPosition(at).position();
    // The coloured box's place, mapped onto the plain box's text.
    rich_->setTextCursor(rich_->cursorForPosition(at));
    if (peers_.colouring) peers_.colouring->mapRichSelection();
    return plainBox_.selStart();
}

bool BigMacWindow::drop(QObject* viewport, QDropEvent& event) {
    // Only the text form of the drag data is used. With no mime data or empty text, the drop is
    // ignored but still reported as handled, so the box inserts nothing.
    const QString text = event.mimeData() ? event.mimeData()->text() : QString();
    // Qt's drop caret goes as the drop ends.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(viewport, &leave);
    if (text.isEmpty()) {
        event.ignore();
        return true;
    }
    // The drag counts as this window's own if it started in either box or this viewport; only an
    // own move removes the dragged text.
    const bool own = event.source() == plain_ || event.source() == rich_ || event.source() == viewport;
    const bool move = own && event.dropAction() == Qt::MoveAction;
    // The dragged selection, on the plain box, before the place moves it.
    if (move && colouringShown() && peers_.colouring) peers_.colouring->mapRichSelection();
    // from and length are read before plainPlaceAt, because in the coloured view that call
    // replaces the plain selection.
    const int from = plainBox_.selStart();
    const int length = plainBox_.selLength();
    const int place = plainPlaceAt(event.position().toPoint());
    if (move) {
        BusyGuard busy(state_.busyCount);
        // For a move, the dragged range is put back as the selection, with the busy count raised,
        // before dropAt runs.
        plainBox_.setSelection(from, length);
    }
    // dropAt inserts the text at place and, for a move, also removes the selected source text.
    peers_.services->text().dropAt(plainBox_, text, place, move);
    // Moved by the program already: the drag's source takes nothing away.
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

void BigMacWindow::showEvent(QShowEvent* event) {
    QxForm::showEvent(event);
    // The plain box is released on every show, as showColouredBox(false) also does.
    plainBox_.release();
    if (peers_.colouring) peers_.colouring->shown();
}

void BigMacWindow::changeEvent(QEvent* event) {
    QxForm::changeEvent(event);
    // Only window-state changes that leave the window visible and not minimised count as being
    // back on screen.
    if (event->type() == QEvent::WindowStateChange && isVisible() && !isMinimised() && peers_.colouring)
        peers_.colouring->shown();
}

void BigMacWindow::keepPlainBoxLarge() {
    // The colour scheme gives the plain box the equation font; the classic
    // view keeps the coloured box's large font, family included, since the
    // same size in another family draws other glyph heights.
    if (plain_->font() == rich_->font()) return;
    // Setting the font sends another FontChange, which returns early above because the fonts then
    // match.
    plain_->setFont(rich_->font());
}

bool BigMacWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Font changes are caught on plain_ itself, not on its viewport.
    if (watched == plain_ && type == QEvent::FontChange) keepPlainBoxLarge();
    if (watched == plain_ || watched == plain_->viewport()) plainBox_.releaseForInput(*event);
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseMove;
    const bool boxViewport = watched == plain_->viewport() || watched == rich_->viewport();
    // A drop goes through the program's insertion, as a middle click does.
    if (type == QEvent::Drop && peers_.services && boxViewport) return drop(watched, *static_cast<QDropEvent*>(event));
    // Double clicks are not in the mouse set handled below, so middle ones are swallowed here.
    if (type == QEvent::MouseButtonDblClick && peers_.services && boxViewport &&
        middleButton(*static_cast<QMouseEvent*>(event)))
        return true;
    if (mouse && peers_.services) {
        // A release on the window itself rebuilds the edit menus for the main editor's box, when
        // the road has one.
        if (watched == this && type == QEvent::MouseButtonRelease)
            if (IEquationBox* editor = road_.equationBox(EditorView::Editor))
                peers_.services->editorState().buildEditMenus(*editor);
        if (watched == plain_->viewport() && plainMouse(event)) return true;
        if (watched == rich_->viewport() && richMouse(event)) return true;
        // A press with button code 2 on the result box opens the result popup instead.
        if (watched == result_ && type == QEvent::MouseButtonPress &&
            mouseButtonCode(*static_cast<QMouseEvent*>(event)) == 2 && peers_.popups) {
            peers_.popups->showResultPopup();
            return true;
        }
    }
    // Every event not swallowed above goes on to the base filter.
    return QxForm::eventFilter(watched, event);
}

}  // namespace qx

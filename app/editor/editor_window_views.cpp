/*
 * Connects one Qt editor window to the shared EditorServices. On construction it registers itself
 * as the view of the editor state and the edit modes, and it detaches in the destructor.
 * connectCommands binds menu items and buttons, found by object name, to service calls. Menu items
 * act on commandBox(), which is the box whose pop-up is open, else this window's equation. Buttons
 * act on the window's equation directly. eventFilter watches the equation edit, the result field,
 * the feedback panel, the window and the paste button for mouse events, pop-ups, double-clicks and
 * the moments when the clipboard should be read again. The refresh and edit-mode setters look up
 * their controls by name each time and skip any that are missing.
 */
#include "editor/editor_window_views.h"

#include "editor/menu_arrays.h"
#include "platform/nested_loops.h"
#include "shell/checked_control.h"
#include "shell/key_map.h"
#include "shell/menu_rows.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

namespace qx {
namespace {

// Works for both actions and widgets. A null or other object is left alone, so missing controls
// are ignored.
void setEnabled(QObject* item, bool on) {
    if (auto* a = qobject_cast<QAction*>(item)) a->setEnabled(on);
    else if (auto* w = qobject_cast<QWidget*>(item)) w->setEnabled(on);
}

// The tooltip is written only when its text changes, case aside.
void setTipIfChanged(QWidget* w, const QString& tip) {
    if (w && w->toolTip().compare(tip, Qt::CaseInsensitive) != 0) w->setToolTip(tip);
}

}  // namespace

EditorWindowViews::EditorWindowViews(QMainWindow* window, LineEditBox& equation, QLineEdit* result,
                                     EditorServices& services)
    : QObject(window), window_(window), equation_(equation), result_(result), services_(services) {
    services_.editorState().setView(this);
    services_.modes().setView(this);
    if (QLineEdit* edit = equation_.widget()) edit->installEventFilter(this);
    if (result_) {
        // The built-in context menu is blocked, so the right-button release reaches the filter and
        // opens the result pop-up.
        result_->setContextMenuPolicy(Qt::PreventContextMenu);
        result_->installEventFilter(this);
    }
}

EditorWindowViews::~EditorWindowViews() {
    // Detaches first, so the services no longer call into a destroyed view or keep a pop-up box
    // that points at equation_.
    services_.editorState().setView(nullptr);
    services_.modes().setView(nullptr);
    services_.setPopupBox(nullptr);
}

QAction* EditorWindowViews::action(const char* name) const {
    // Returns null once the window is gone or when no action has that object name.
    return window_ ? window_->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
}

template <class T>
T* EditorWindowViews::widget(const char* name) const {
    return window_ ? childControl<T>(*window_, QString::fromLatin1(name)) : nullptr;
}

// Falls back to this window's equation when no pop-up box is set and the editor has no box.
IEquationBox& EditorWindowViews::commandBox() const {
    IEquationBox* box = services_.popupEquationBox();
    return box ? *box : equation_;
}

void EditorWindowViews::onItem(const char* name, std::function<void()> fn) {
    onMenuItem(window_, name, std::move(fn), this);
}

void EditorWindowViews::connectCommands() {
    EditorServices& s = services_;
    onItem("mnuFormulaEdit_Undo", [this, &s] { s.undoStep(commandBox()); });
    onItem("mnuFormulaEdit_Redo", [this, &s] { s.redoStep(commandBox()); });
    // Clearing the history and the clipboard always works on this window's equation, even when a
    // pop-up belongs to another box.
    onItem("mnuFormulaEdit_ClearUndoRedo", [this, &s] { s.undo().ClearUndoRedo(equation_); });
    connectHistoryDropDown("Undo", &UndoHistory::ShowUndoHistoryMenu);
    connectHistoryDropDown("Redo", &UndoHistory::ShowRedoHistoryMenu);
    onItem("mnuFormulaEdit_Cut", [this, &s] { s.text().copySelection(commandBox(), false, false); });
    onItem("mnuFormulaEdit_Copy", [this, &s] { s.text().copySelection(commandBox(), true, false); });
    onItem("mnuFormulaEdit_CutAppend", [this, &s] { s.text().copySelection(commandBox(), false, true); });
    onItem("mnuFormulaEdit_CopyAppend", [this, &s] { s.text().copySelection(commandBox(), true, true); });
    onItem("mnuFormulaEdit_Paste", [this, &s] { s.text().paste(commandBox()); });
    onItem("mnuFormulaEdit_ClearClipboard", [this, &s] { s.text().clearClipboard(&equation_); });
    onItem("mnuFormulaEdit_SelectAll", [this, &s] { s.text().toggleSelectAll(commandBox()); });
    onItem("mnuFormulaEdit_Brackets", [this, &s] { s.text().wrapSelectionInBrackets(commandBox()); });
    onItem("mnuEqEditSaveAs", [this, &s] { s.modes().equationSaveAs(commandBox()); });
    onItem("mnuEqEdit_Replace", [&s] { s.showReplaceDialog(); });
    onItem("mnuFormulaResultClipCopy", [this, &s] {
        if (result_) s.text().copyResult(result_->text());
    });
    // Buttons missing from the window are skipped without error.
    auto button = [this](const char* name, std::function<void()> fn) {
        if (auto* b = widget<QAbstractButton>(name))
            connect(b, &QAbstractButton::clicked, this, [fn = std::move(fn)] { fn(); });
    };
    button("cbFormulaSaveAs", [this, &s] { s.modes().equationSaveAs(equation_); });
    auto focusEquation = [this] {
        if (QLineEdit* edit = equation_.widget()) edit->setFocus();
    };
    // Both cancel buttons put the focus back in the equation after the mode change.
    button("cbEqEditCancel", [&s, focusEquation] {
        s.modes().cancelFormulaEdit(false);
        focusEquation();
    });
    button("cbFormCancel", [&s, focusEquation] {
        s.modes().cancelFormulaEdit(true);
        focusEquation();
    });
    button("cbFormEditGotoAttached", [this, &s] {
        if (auto* combo = widget<QComboBox>("comboFormAttached")) s.modes().gotoAttached(combo->currentText());
    });
    button("cbFormEditGotoPrevAttached", [&s] { s.modes().gotoPreviousAttached(); });
    button("cbPadEnclose", [this, &s] { s.text().wrapSelectionInBrackets(equation_); });
    if (QLineEdit* edit = equation_.widget()) {
        // Caret moves and selections refresh the state around the equation.
        connect(edit, &QLineEdit::selectionChanged, this, [this] { refreshState(); });
        connect(edit, &QLineEdit::cursorPositionChanged, this, [this] { refreshState(); });
    }
    // The panel is watched for the double-click that switches function feedback.
    if (auto* panel = widget("tbMainPanel")) panel->installEventFilter(this);
    watchClipboardShowings();
}

void EditorWindowViews::watchClipboardShowings() {
    if (!window_) return;
    // Window activation counts as the clipboard possibly having changed while another program was
    // in front.
    window_->installEventFilter(this);
    if (QAction* paste = action("Paste"))
        for (QObject* shown : paste->associatedObjects())
            if (auto* button = qobject_cast<QAbstractButton*>(shown)) {
                pasteButton_ = button;
                button->installEventFilter(this);
            }
    if (auto* menu = window_->findChild<QMenu*>(QStringLiteral("mnuFormulaEdit_menu")))
        connect(menu, &QMenu::aboutToShow, this, [this] { services_.editorState().clipboardAboutToShow(commandBox()); });
    // Clipboard changes are merged through a zero-interval single-shot timer. A burst of
    // dataChanged signals leads to a single reread once the event loop is free.
    clipboardReread_.setSingleShot(true);
    clipboardReread_.setInterval(0);
    connect(&clipboardReread_, &QTimer::timeout, this,
            [this] { services_.editorState().clipboardAboutToShow(equation_); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        // A reread already queued is not restarted.
        if (!clipboardReread_.isActive()) clipboardReread_.start();
    });
}

bool EditorWindowViews::clipboardShowing(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The window counts only on activation. The paste button counts on hover or when its tooltip
    // is about to show.
    if (watched == window_.data()) return type == QEvent::WindowActivate;
    return watched == pasteButton_.data() && (type == QEvent::Enter || type == QEvent::ToolTip);
}

void EditorWindowViews::refreshState() {
    stateRefresh_.changed(equation_.text().size());
    // The length is reported first, and a snapshot is pushed only when stateRefresh_ then reports
    // it is waiting.
    if (stateRefresh_.waiting()) services_.undo().UndoPush(equation_);
}

// The drop-down of the "Undo" or "Redo" tool button lists the snapshots
// behind or ahead of the current one each time it opens.
void EditorWindowViews::connectHistoryDropDown(const char* key, HistoryList list) {
    // Returns without wiring when the tool action or its drop-down menu is missing.
    QAction* button = action(key);
    QMenu* menu = button ? button->menu() : nullptr;
    if (!menu) return;
    // The captions are padded with blanks: a fixed-pitch font lines the
    // "(start,len)" column up, and a long history scrolls in one column.
    menu->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    menu->setStyleSheet(QStringLiteral("QMenu { menu-scrollable: 1; }"));
    connect(menu, &QMenu::aboutToShow, this, [this, menu, list] {
        // The previous showing's entries are removed, and the list is rebuilt from the member
        // function chosen for this button.
        menu->clear();
        UndoHistory& undo = services_.undo();
        for (const UndoMenuItem& item : (undo.*list)()) {
            // An equation's "&" is shown as itself, not taken as an access key.
            QAction* entry = menu->addAction(menuLiteral(item.caption));
            entry->setEnabled(item.enabled);
            // An entry without a key is shown but has no jump attached.
            if (item.key.isEmpty()) continue;
            entry->setObjectName(item.key);
            connect(entry, &QAction::triggered, this,
                    [this, key = item.key] { services_.undo().JumpToSnapshot(equation_, key); });
        }
    });
}

// Unknown keys return false, so the caller can handle them itself.
bool EditorWindowViews::toolbarCommand(const QString& key) {
    EditorServices& s = services_;
    if (key == u"Undo") s.undoStep(equation_);
    else if (key == u"Redo") s.redoStep(equation_);
    else if (key == u"Cut") s.text().copySelection(equation_, false, false);
    else if (key == u"Copy") s.text().copySelection(equation_, true, false);
    else if (key == u"Paste") s.text().paste(equation_);
    else if (key == u"Select") s.text().toggleSelectAll(equation_);
    else if (key == u"Push") s.historyPushAndClear(equation_);
    else return false;
    return true;
}

// Reuses one menu per pointer, parented to the window. It is refilled with the bar menu's own
// actions, so their enable states and captions carry over. Returns null when the bar menu does not
// exist.
QMenu* EditorWindowViews::popupOf(QPointer<QMenu>& popup, const char* barMenu) {
    QMenu* items = window_ ? window_->findChild<QMenu*>(QString::fromLatin1(barMenu)) : nullptr;
    if (!items) return nullptr;
    if (!popup) popup = new QMenu(window_);
    // The bar's menu may have changed its items since the last showing.
    popup->clear();
    popup->addActions(items->actions());
    return popup;
}

void EditorWindowViews::showEquationPopup(IEquationBox& box) {
    // A second right-click while this pop-up's loop is running opens nothing.
    if (equationPopup_ && menuLoopRuns(*equationPopup_)) return;
    const bool made = !equationPopup_;
    QMenu* menu = popupOf(equationPopup_, "mnuFormulaEdit_menu");
    if (!menu) return;
    // The aboutToShow link is made only when the menu is first created, so reuse never doubles it.
    if (made)
        connect(menu, &QMenu::aboutToShow, this,
                [this] { services_.editorState().clipboardAboutToShow(commandBox()); });
    services_.editorState().buildEditMenus(box);
    // While the loop runs, menu commands reach this box through commandBox().
    services_.setPopupBox(&box);
    // The menu's own loop may have let the program end and these views go.
    const QPointer<EditorWindowViews> alive(this);
    runMenuLoop(*menu, QCursor::pos());
    if (!alive) return;
    services_.setPopupBox(nullptr);
    // Focus returns only to this window's own enabled equation, never to a foreign box.
    if (QLineEdit* edit = equation_.widget(); edit && &box == &equation_ && edit->isEnabled()) edit->setFocus();
}

void EditorWindowViews::showResultPopup() {
    if (resultPopup_ && menuLoopRuns(*resultPopup_)) return;
    if (QMenu* menu = popupOf(resultPopup_, "mnuFormulaResult_menu")) runMenuLoop(*menu, QCursor::pos());
}

bool EditorWindowViews::eventFilter(QObject* watched, QEvent* event) {
    // Every watched event is checked for a clipboard moment first, and this check never consumes
    // the event.
    if (clipboardShowing(watched, event)) services_.editorState().clipboardAboutToShow(equation_);
    const bool release = event->type() == QEvent::MouseButtonRelease;
    const bool move = event->type() == QEvent::MouseMove;
    if (release || move) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // For a move, button() is NoButton, so the held buttons decide. Right maps to 2, left to
        // 1, anything else to 0. Example: dragging with the left button held gives 1.
        const int button = mouse->button() == Qt::RightButton || (move && mouse->buttons() & Qt::RightButton) ? 2
                           : mouse->button() == Qt::LeftButton || (move && mouse->buttons() & Qt::LeftButton) ? 1
                                                                                                              : 0;
        if (watched == equation_.widget()) {
            const QPoint at = mouse->position().toPoint();
            if (move) {
                // A drag is recorded once, when the button is released.
                FlagGuard quiet(services_.undo().suppress());
                services_.editorState().mouseEvent(equation_, button, shiftBits(mouse->modifiers()), at.x(), at.y());
                // The event is passed to the line edit here while the guard is still alive, so its
                // own drag handling also runs with undo suppressed, and the event is then
                // consumed.
                watched->event(event);
                return true;
            }
            services_.editorState().mouseEvent(equation_, button, shiftBits(mouse->modifiers()), at.x(), at.y());
            // A right release opens the equation pop-up and is consumed. Any other release goes on
            // to the widget.
            if (release && button == 2) {
                showEquationPopup(equation_);
                return true;
            }
        } else if (watched == result_ && release && button == 2) {
            showResultPopup();
            return true;
        }
    }
    // A double-click on the panel toggles function feedback and is consumed.
    if (event->type() == QEvent::MouseButtonDblClick && watched == widget("tbMainPanel")) {
        services_.editorState().toggleFunctionFeedback();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---- The refresh

void EditorWindowViews::setTextCommandsEnabled(bool hasText) {
    // These commands need non-blank text, because the caller passes a trimmed check.
    for (const char* name : {"mnuEqEdit_HistoryAdd", "mnuEqEdit_HistorySave", "mnuEqEdit_HistoryClearCurrent",
                             "mnuEqEditSaveAs", "mnuEqEdit_Replace"})
        setEnabled(action(name), hasText);
    setEnabled(widget("cbEqEditClear"), hasText);
}

QString EditorWindowViews::clearButtonTag() const {
    QWidget* clear = widget("cbEqEditClear");
    // The clear button's current key lives in its "tag" property, and is empty when the button is
    // missing.
    return clear ? clear->property("tag").toString() : QString();
}

void EditorWindowViews::setClearButton(const ClearButtonState& state) {
    if (QWidget* clear = widget("cbEqEditClear")) {
        clear->setProperty("tag", state.key);
        clear->setToolTip(state.tip);
    }
}

void EditorWindowViews::setPushEnabled(bool on) { setEnabled(action("Push"), on); }

void EditorWindowViews::setBoxToolTip(IEquationBox& box, const QString& tip) {
    // Only LineEditBox boxes with a widget get the tip. Other box types are passed over.
    if (auto* line = dynamic_cast<LineEditBox*>(&box); line && line->widget()) line->widget()->setToolTip(tip);
}

void EditorWindowViews::showFeedbackPanel(const FeedbackPanelState& state) {
    auto* panel = widget<QLineEdit>("tbMainPanel");
    if (!panel) return;
    showFeedbackText(*panel, state);
    // The panel tooltip is written only when it differs, ignoring case.
    setTipIfChanged(panel, state.tooltip);
}

void EditorWindowViews::applyEditMenus(const EditMenuState& m) {
    setEnabled(action("mnuFormulaEdit_Undo"), m.undo);
    setEnabled(action("mnuFormulaEdit_Redo"), m.redo);
    setEnabled(action("mnuFormulaEdit_ClearUndoRedo"), m.clearUndoRedo);
    setEnabled(action("mnuFormulaEdit_Cut"), m.cut);
    setEnabled(action("mnuFormulaEdit_Copy"), m.copy);
    setEnabled(action("mnuFormulaEdit_CutAppend"), m.cutAppend);
    setEnabled(action("mnuFormulaEdit_CopyAppend"), m.copyAppend);
    setEnabled(action("mnuFormulaEdit_Paste"), m.paste);
    setEnabled(action("mnuFormulaEdit_SelectAll"), m.selectAll);
    if (QAction* a = action("mnuFormulaEdit_ClearClipboard")) {
        a->setText(m.clearClipboardCaption);
        a->setEnabled(m.clearClipboard);
    }
    if (QAction* a = action("mnuFormulaEdit_Brackets")) a->setText(m.bracketsCaption);
    auto tool = [this](const char* key, bool on, const QString& tip) {
        if (QAction* a = action(key)) {
            a->setEnabled(on);
            // An empty tip leaves the action's existing tooltip, so Copy, Cut and Select keep
            // theirs.
            if (!tip.isEmpty()) a->setToolTip(tip);
        }
    };
    tool("Undo", m.undo, m.undoTip);
    tool("Redo", m.redo, m.redoTip);
    tool("Copy", m.copy, QString());
    tool("Cut", m.cut, QString());
    tool("Select", m.selectAll, QString());
    tool("Paste", m.paste, m.pasteTip);
}

void EditorWindowViews::showFunctionMenus(bool functionMenus, const ConversionArgMenu& units) {
    for (const char* name : {"mnuInsertBuiltInFunction", "mnuBuiltInConversion", "mnuInsertUserDefinedFormula",
                             "mnuConversion", "mnuBuiltInFunction"})
        setEnabled(action(name), functionMenus);
    // The units menu is enabled exactly when the function menus are not.
    setEnabled(action("mnuInsertConversionArg"), !functionMenus);
    // The units menu is rebuilt only when units reports it was rebuilt.
    if (units.rebuilt()) rebuildUnitsMenu(units);
}

void EditorWindowViews::rebuildUnitsMenu(const ConversionArgMenu& units) {
    QMenu* menu = window_ ? window_->findChild<QMenu*>(QStringLiteral("mnuInsertConversionArg_menu")) : nullptr;
    QAction* header = action("mnuConversionArgList_0");
    if (!menu || !header) return;
    for (QAction* a : menu->actions())
        if (a != header) {
            // Every entry except the header is removed. deleteLater is used because a triggered
            // entry can still be running.
            menu->removeAction(a);
            a->deleteLater();
        }
    header->setProperty("tag", units.table());
    // An empty header keeps the header's previous caption and enabled state.
    if (!units.header().isEmpty()) {
        header->setText(units.header());
        header->setEnabled(false);
    }
    int index = 0;
    for (const ConversionUnitItem& item : units.items()) {
        ++index;
        QAction* a = menu->addAction(item.caption);
        // Entries are numbered from 1, after the header's _0. The same number is captured for
        // insertConversionArg.
        a->setObjectName(QStringLiteral("mnuConversionArgList_%1").arg(index));
        a->setProperty("index", index);
        a->setProperty("tag", item.unit);
        connect(a, &QAction::triggered, this, [this, index] { services_.text().insertConversionArg(commandBox(), index); });
    }
}

// ---- The edit modes

void EditorWindowViews::setEditCaptions(const EditCaptions& captions) {
    if (window_) window_->setWindowTitle(captions.editor);
}

void EditorWindowViews::setSaveButton(const SaveButtonState& state) {
    if (auto* save = widget<QAbstractButton>("cbFormulaSaveAs")) {
        save->setText(state.caption);
        save->setToolTip(state.tip);
        // The Update button stands out while a stored formula is open.
        QFont f = save->font();
        // Bold and underline are both set from the one flag, so clearing the flag also removes
        // both.
        f.setBold(state.emphasised);
        f.setUnderline(state.emphasised);
        save->setFont(f);
    }
    if (QAction* item = action("mnuEqEditSaveAs")) item->setText(state.menuCaption);
}

void EditorWindowViews::setCancelTip(const QString& tip) {
    if (QWidget* cancel = widget("cbEqEditCancel")) cancel->setToolTip(tip);
}

void EditorWindowViews::setStoredFormulaControls(bool visible) {
    // The stored-formula frame and both cancel buttons are shown or hidden together.
    for (const char* name : {"frameFormulaEdit", "cbFormCancel", "cbEqEditCancel"})
        if (QWidget* w = widget(name)) w->setVisible(visible);
}

void EditorWindowViews::setUsedBy(const UsedByState& state) {
    if (auto* label = widget<QLabel>("lblFormulaInfo")) label->setText(state.label);
    if (auto* combo = widget<QComboBox>("comboFormAttached")) {
        combo->setVisible(state.comboVisible);
        // The list is refilled from scratch, and the first name is selected whenever there is one.
        combo->clear();
        combo->addItems(state.names);
        if (combo->count() > 0) combo->setCurrentIndex(0);
    }
    setEnabled(widget("cbFormEditGotoAttached"), state.gotoEnabled);
    setEnabled(widget("cbFormEditGotoPrevAttached"), state.previousEnabled);
}

void EditorWindowViews::bringEditorsToFront() {
    if (!window_) return;
    window_->show();
    // A minimised window is restored before it is raised and activated.
    if (window_->isMinimized()) window_->showNormal();
    window_->raise();
    window_->activateWindow();
    if (QLineEdit* edit = equation_.widget()) {
        // The caret goes to the end of the equation before the focus moves there.
        edit->setCursorPosition(static_cast<int>(edit->text().size()));
        edit->setFocus();
    }
}

}  // namespace qx

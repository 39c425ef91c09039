/*
 * Builds the equation editor window from the control, toolbar and menu tables, then wires its
 * boxes, keypad, option groups and menu items to an EditorLogic and, when services are linked, to
 * EditorWindowViews and the key handlers. The constructor's order matters: the widgets must exist
 * before the formula and result box adapters wrap them, and logic_ must exist before the result
 * box forwards writes to it. Both boxes are attached to the EvaluationRoad under
 * EditorView::Editor, and detachFromRoad undoes that along with the service hooks. The window's
 * height is held fixed to its content, refitted when it is shown, on each layout request and when
 * the stored-formula frame appears or disappears.
 */
#include "editor/equation_editor_window.h"

#include "editor/editor_window_views.h"
#include "editor/equation_editor_controls.h"
#include "editor/nudge_buttons.h"
#include "shell/key_map.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

#include <string_view>

namespace qx {
namespace {

const QString kEditorName = QStringLiteral("frmFormEdit");
// Shown in the result box until the first result is written over it.
const QString kResultPlaceholder = QStringLiteral("Result here >>");
const QString kPanelStarting = QStringLiteral("Please wait while initializing..");
// Added to the right edge of the trig options frame when applySizeLimits works out the minimum
// width.
constexpr int kTrigMarginPixels = 10;  // 150 twips

// A row of a control array gets its index appended; for example "cbPad0" with index 3 becomes
// "cbPad0_3", which is the name connectKeypad looks up, while index -1 keeps the bare name.
QString controlName(const ControlRow& row) {
    const QString base = QString::fromLatin1(row.name);
    return row.index < 0 ? base : base + u'_' + QString::number(row.index);
}

// The editor logic's view of the result box; every write refreshes its tip,
// also when only the status changed.
class EditorResultBox : public IResultBox {
public:
    EditorResultBox(QLineEdit* edit, std::function<void(const QString&)> after)
        : inner_(edit), after_(std::move(after)) {}
    QString text() const override { return inner_.text(); }
    // The inner box is written first and the callback runs after it, so logic_->resultChanged sees
    // a box that already holds the new text.
    void showStyled(const QString& text, const ResultStyle& style) override {
        inner_.showStyled(text, style);
        after_(text);
    }

private:
    LineEditResultBox inner_;
    std::function<void(const QString&)> after_;
};

// The decimal-places box takes the digits of the main keyboard and the keys
// that move in or edit its two characters; everything else is dropped.
class DigitKeysOnly : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key and false lets the line edit have it; non-key events go to
    // the base filter. Traced: '7' is in '0'..'9' and is kept, Left reaches the switch and is
    // kept, and a letter falls to default and is dropped.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = virtualKeyCode(key->key(), key->modifiers());
        if (code >= '0' && code <= '9') return false;
        switch (code) {
            case vk::Back: case vk::Delete: case vk::Left: case vk::Right:
            case vk::Home: case vk::End: case vk::Tab:
                return false;
            default:
                return true;
        }
    }
};

// The toolbar's pictures: the desktop theme's icon where there is one,
// otherwise a small drawn label.
QIcon toolbarIcon(const QString& tag) {
    // Each tag maps to a desktop theme icon name and a short fallback label. An empty theme name
    // means the drawn label is always used, and a tag missing from the table gets a null icon.
    static const std::map<QString, std::pair<const char*, const char*>> kIcons = {
        {"Undo", {"edit-undo", "Un"}},          {"Redo", {"edit-redo", "Re"}},
        {"Cut", {"edit-cut", "Cut"}},           {"Copy", {"edit-copy", "Cpy"}},
        {"Paste", {"edit-paste", "Pst"}},       {"Rectangle", {"edit-select-all", "All"}},
        {"Push", {"go-down", "Psh"}},           {"Pop", {"go-up", "Pop"}},
        {"MiniBar", {"", "Mini"}},              {"BigMac", {"zoom-in", "Big"}},
        {"View List", {"", "Cnv"}},             {"FOREX", {"", "FX"}},
        {"View Details", {"view-list-details", "UDF"}},
        {"Graph", {"", "Grf"}},                 {"Properties", {"preferences-system", "Cfg"}},
        {"Help", {"help-contents", "?"}},
    };
    auto it = kIcons.find(tag);
    if (it == kIcons.end()) return QIcon();
    // fromTheme returns a null icon when the current theme lacks the name, and then the drawn
    // label is used.
    if (*it->second.first) {
        QIcon themed = QIcon::fromTheme(QString::fromLatin1(it->second.first));
        if (!themed.isNull()) return themed;
    }
    // Drawn at 28 by 20, the same icon size buildToolbar sets on the toolbar.
    QPixmap pixmap(28, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(40, 60, 120));
    painter.setBrush(QColor(225, 232, 245));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 27, 19), 4, 4);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromLatin1(it->second.second));
    return QIcon(pixmap);
}

// The toolbar keys that toggle another window. Any other key gives nullopt, so toolbarClicked does
// nothing further with it.
std::optional<WindowId> toggledWindow(const QString& key) {
    if (key == u"MiniBar") return WindowId::MiniBar;
    if (key == u"BigMac") return WindowId::BigMac;
    if (key == u"Convert") return WindowId::Conversion;
    if (key == u"View Details") return WindowId::FormList;
    if (key == u"Graph") return WindowId::Graph;
    return std::nullopt;
}

}  // namespace

EquationEditorWindow::EquationEditorWindow(FormContext context, AppState& state,
                                           EvaluationRoad& road, EditorWindowLinks links)
    : QxForm(kEditorName, RestoreMode::WidthAndHeight, true, std::move(context)),
      state_(state),
      road_(road),
      links_(std::move(links)) {
    // Held for the rest of the constructor, so state_.busyCount stays under the guard until
    // construction ends.
    BusyGuard busy(state_.busyCount);
    setWindowTitle(QStringLiteral("Equation Edit"));
    buildMenus();
    buildToolbar();
    buildControls();

    // formulaEdit_ and resultEdit_ are only set in styleControls, so buildControls must run before
    // these adapters are made. The result box's callback calls logic_ on every write, which is why
    // logic_ is created before the box is attached to the road.
    formulaBox_ = std::make_unique<LineEditBox>(formulaEdit_);
    logic_ = std::make_unique<EditorLogic>(state_, road_, *this);
    resultBox_ = std::make_unique<EditorResultBox>(
        resultEdit_, [this](const QString& text) { logic_->resultChanged(text); });
    // Registers this window's boxes and its save command; detachFromRoad clears both again.
    road_.attach(EditorView::Editor, formulaBox_.get(), resultBox_.get());
    road_.peers().saveCommand = this;
    connectControls();
    connectKeypad();
    // Without services there is no views_, no nudge buttons and no key handlers, and the Clear
    // button falls back to logic_->clearEquation.
    if (links_.services) connectServices();

    // The letter box and the decimal-places box share one cell, so they
    // stand at the same place however wide the window grows.
    control(QStringLiteral("tbNumberTypeDisp"))->setVisible(false);
    // The same three controls that showEquationMode hides.
    for (const char* modeZeroOnly : {"frameFormulaEdit", "cbFormCancel", "cbEqEditCancel"})
        control(QString::fromLatin1(modeZeroOnly))->setVisible(false);
    // Transparency arrives with its own service; until then the slider stays away.
    control(QStringLiteral("SliderGhost"))->setVisible(false);
    // The limits are measured on the natural layout before the placement is
    // restored: measuring lays the window out at its natural size, which
    // would throw the restored width away.
    applySizeLimits();
    formOpenRestore();
    // Watched so that showing or hiding it refits the window's height at once, through
    // eventFilter.
    storedFrame_ = control(QStringLiteral("frameFormulaEdit"));
    storedFrame_->installEventFilter(this);
    // The checkable item starts out mirroring state_.autoUpdateUdf; its clicks are handled in
    // connectControls.
    if (auto* autoUpdate = findChild<QAction*>(QStringLiteral("mnuEqEditAutoUpdateUDF"))) {
        autoUpdate->setCheckable(true);
        autoUpdate->setChecked(state_.autoUpdateUdf);
    }
    // connectControls has already run, so setting this text also fires logic_->equationChanged
    // with the placeholder.
    formulaEdit_->setText(kEquationPlaceholder);
    resultEdit_->setText(kResultPlaceholder);
    control<QLineEdit>(QStringLiteral("tbMainPanel"))->setText(kPanelStarting);

    setFocusControl(formulaEdit_);
    installKeyPreview();
}

EquationEditorWindow::~EquationEditorWindow() { detachFromRoad(); }

void EquationEditorWindow::connectServices() {
    EditorServices& services = *links_.services;
    // views_ is a raw pointer, deleted in detachFromRoad once the service hooks have been cleared.
    views_ = new EditorWindowViews(this, *formulaBox_, resultEdit_, services);
    views_->connectCommands();
    nudgeButtons_ = std::make_unique<WidgetNudgeButtons>(control(QStringLiteral("cbFormEditNudgeUp")),
                                                         control(QStringLiteral("cbFormEditNudgeDown")));
    // Handed to the services for the Editor view; detachFromRoad sets it back to null before
    // nudgeButtons_ is destroyed.
    services.numberNudge().setButtons(EditorView::Editor, nudgeButtons_.get());
    services.modes().hooks().applyDisplayOptions = [this](const DisplayOptions& o) { logic_->applyDisplayOptions(o); };
    // A key that does more than edit text first flushes the pending typing and any pending state
    // refresh, so the services' keyDown works on the current state. When keyDown reports the key
    // handled, keyCode is set to 0.
    setKeyDownHandler([this](int& keyCode, int shift) {
        if (!onlyEditsText(keyCode, shift)) {
            logic_->typing().flush();
            if (views_) views_->stateRefresh().flush();
        }
        if (links_.services && links_.services->keyDown(*formulaBox_, keyCode, shift)) keyCode = 0;
    });
    // Runs only with services and views_. The guard's value also keeps an undo suppression that is
    // already on, so a release never turns it off.
    setKeyUpHandler([this](int, int shift) {
        if (!links_.services || !views_) return;
        // A release with a modifier held ends a chord, not an edit.
        FlagGuard quiet(links_.services->undo().suppress(), shift != 0 || links_.services->undo().suppress());
        views_->refreshState();
    });
}

// Clears the display-options hook and the nudge buttons before deleting views_, so the services
// hold no pointers into this window.
void EquationEditorWindow::detachFromRoad() {
    if (views_ && links_.services) {
        links_.services->modes().hooks().applyDisplayOptions = nullptr;
        links_.services->numberNudge().setButtons(EditorView::Editor, nullptr);
        delete views_;
        views_ = nullptr;
    }
    // When the road's Editor box is no longer this window's, the road is left as it is, so another
    // attachment is never cleared by this window.
    if (road_.equationBox(EditorView::Editor) != formulaBox_.get()) return;
    road_.attach(EditorView::Editor, nullptr, nullptr);
    road_.peers().saveCommand = nullptr;
}

void EquationEditorWindow::buildMenus() {
    addMenuRows(*menuBar(), equationEditorMenus());
    // The result box's pop-up menu is not part of the bar.
    if (auto* result = findChild<QAction*>(QStringLiteral("mnuFormulaResult"))) result->setVisible(false);
    if (auto* replace = findChild<QAction*>(QStringLiteral("mnuEqEdit_Replace")))
        replace->setShortcut(QKeySequence(Qt::Key_F3));
}

// Each action is named by its key and also carries the key and tag as properties, and every click
// goes to toolbarClicked with the key.
void EquationEditorWindow::buildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("ToolbarEqEdit"));
    toolbar_->setObjectName(QStringLiteral("ToolbarEqEdit"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setIconSize(QSize(28, 20));
    for (const ToolbarRow& row : equationEditorToolbar()) {
        const QString key = QString::fromLatin1(row.key);
        QAction* action = toolbar_->addAction(toolbarIcon(QString::fromLatin1(row.tag)), key);
        action->setObjectName(key);
        action->setProperty("key", key);
        action->setProperty("tag", QString::fromLatin1(row.tag));
        action->setToolTip(QString::fromLatin1(row.tip));
        // A drop-down row gets an empty menu and a split button, so the button's face still
        // triggers the action while its arrow opens the menu.
        if (row.dropDown) {
            action->setMenu(new QMenu(toolbar_));
            if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(action)))
                button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        connect(action, &QAction::triggered, this, [this, key] { toolbarClicked(key); });
    }
}

// One control of the table, with its frame's grid when it is a frame.
QWidget* EquationEditorWindow::createControl(const ControlRow& row, QWidget* parent,
                                             QGridLayout** frameGrid) {
    const QString caption = QString::fromLatin1(row.caption);
    switch (row.kind) {
        case ControlKind::Frame: {
            auto* box = new QGroupBox(caption, parent);
            auto* layout = new QGridLayout(box);
            layout->setContentsMargins(4, caption.isEmpty() ? 4 : 2, 4, 4);
            layout->setSpacing(3);
            *frameGrid = layout;
            return box;
        }
        case ControlKind::Button: {
            if (caption.isEmpty()) {
                auto* arrow = new QToolButton(parent);
                const bool up = QString::fromLatin1(row.tip).startsWith(u"Increment");
                arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
                arrow->setFixedSize(22, 14);
                return arrow;
            }
            auto* button = new QPushButton(caption, parent);
            button->setAutoDefault(false);
            button->setFocusPolicy(Qt::NoFocus);
            // Keypad buttons get one fixed size so the pad's grid stays even.
            if (row.parent && std::string_view(row.parent) == "frameKeyPad") button->setFixedSize(34, 26);
            return button;
        }
        case ControlKind::TextBox: return new QLineEdit(caption, parent);
        case ControlKind::Option: {
            auto* option = new QRadioButton(caption, parent);
            (std::string_view(row.name) == "OptionTrig" ? trigGroup_ : formatGroup_)->addButton(option, row.index);
            return option;
        }
        case ControlKind::Combo: return new QComboBox(parent);
        case ControlKind::Label: return new QLabel(caption, parent);
        case ControlKind::Slider: {
            auto* slider = new QSlider(Qt::Horizontal, parent);
            slider->setRange(127, 255);
            return slider;
        }
    }
    // Reached only when the kind matches no case, leaving a plain widget in the row's cell.
    return new QWidget(parent);
}

// Rows are built in table order, and each control's parent frame is looked up by name, so a
// frame's row must come before any row that names it as parent.
void EquationEditorWindow::buildControls() {
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    setCentralWidget(central);
    std::map<QString, QGridLayout*> frames;
    trigGroup_ = new QButtonGroup(this);
    formatGroup_ = new QButtonGroup(this);

    for (const ControlRow& row : equationEditorControls()) {
        const QString name = controlName(row);
        QWidget* parent = row.parent ? control(QString::fromLatin1(row.parent)) : central;
        QGridLayout* frameGrid = nullptr;
        QWidget* w = createControl(row, parent, &frameGrid);
        if (frameGrid) frames[name] = frameGrid;
        w->setObjectName(name);
        if (row.index >= 0) w->setProperty("index", row.index);
        // An empty tip leaves the control without one; the tip pointer itself must not be null.
        if (*row.tip) w->setToolTip(QString::fromLatin1(row.tip));
        addControl(name, w);
        QGridLayout* layout = row.parent ? frames[QString::fromLatin1(row.parent)] : grid;
        layout->addWidget(w, row.row, row.column, row.rowSpan, row.columnSpan);
    }
    styleControls(frames, grid);
}

// Finds the named boxes and gives them their fonts, sizes and limits. frames.at throws when one of
// the four listed frames was never built.
void EquationEditorWindow::styleControls(const std::map<QString, QGridLayout*>& frames, QGridLayout* grid) {
    formulaEdit_ = control<QLineEdit>(QStringLiteral("tbFormulaEdit"));
    resultEdit_ = control<QLineEdit>(QStringLiteral("tbFormResult"));
    decLenEdit_ = control<QLineEdit>(QStringLiteral("tbEqEditDecLen"));
    prepareEquationLineEdit(*formulaEdit_);
    resultEdit_->setReadOnly(true);
    resultEdit_->setMinimumWidth(160);
    control<QLineEdit>(QStringLiteral("tbMainPanel"))->setReadOnly(true);
    control<QLineEdit>(QStringLiteral("tbNumberTypeDisp"))->setReadOnly(true);
    decLenEdit_->setMaxLength(2);
    decLenEdit_->setFixedWidth(32);
    decLenEdit_->setAlignment(Qt::AlignCenter);
    // The filter is parented to the edit, so it is deleted along with the box.
    decLenEdit_->installEventFilter(new DigitKeysOnly(decLenEdit_));
    control(QStringLiteral("tbNumberTypeDisp"))->setFixedWidth(32);
    QFont big = formulaEdit_->font();
    // Both boxes use 1.3 times the formula box's default point size.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    formulaEdit_->setFont(big);
    resultEdit_->setFont(big);
    formulaEdit_->setMinimumHeight(30);
    resultEdit_->setMinimumHeight(30);
    // Column 0 of each listed frame and column 1 of the window's grid take up any extra width.
    for (const char* frame : {"FrameMainEqEdit", "frameResult", "frameStatus", "frameFormulaEdit"})
        frames.at(QString::fromLatin1(frame))->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

void EquationEditorWindow::connectControls() {
    connect(formulaEdit_, &QLineEdit::textChanged, this, [this] { logic_->equationChanged(); });
    connect(decLenEdit_, &QLineEdit::textChanged, this, [this] { logic_->decimalTextChanged(); });
    // The decimal step buttons pass ±1 to the logic and then give focus back to the formula box,
    // so typing goes on there.
    auto stepButton = [this](const char* name, int delta) {
        connect(control<QToolButton>(QString::fromLatin1(name)), &QToolButton::clicked,
                this, [this, delta] {
                    logic_->changeDecimalLength(delta);
                    formulaEdit_->setFocus();
                });
    };
    stepButton("cbDecLenInc", +1);
    stepButton("cbDecLenDec", -1);
    auto nudgeButton = [this](const char* name, int delta) {
        connect(control<QToolButton>(QString::fromLatin1(name)), &QToolButton::clicked,
                this, [this, delta] {
                    if (links_.nudge) links_.nudge(delta);
                    formulaEdit_->setFocus();
                });
    };
    nudgeButton("cbFormEditNudgeUp", +1);
    nudgeButton("cbFormEditNudgeDown", -1);
    connect(trigGroup_, &QButtonGroup::idClicked, this, [this](int id) { logic_->angleUnitClicked(id); });
    connect(formatGroup_, &QButtonGroup::idClicked, this,
            [this](int id) { logic_->displayFormatClicked(id); });
    connect(control<QPushButton>(QStringLiteral("cbEqEditClear")), &QPushButton::clicked,
            this, [this] {
                // With services, clearing goes through their text command on the formula box;
                // otherwise the logic clears it.
                if (links_.services)
                    links_.services->text().clearEquation(*formulaBox_);
                else
                    logic_->clearEquation();
                formulaEdit_->setFocus();
            });
    auto windowItem = [this](const char* item, WindowId id) {
        if (auto* action = findChild<QAction*>(QString::fromLatin1(item)))
            connect(action, &QAction::triggered, this, [this, id] {
                if (links_.showWindow) links_.showWindow(id, kModeToggle);
            });
    };
    windowItem("mnuEqEdit_MiniBar", WindowId::MiniBar);
    windowItem("mnuEqEdit_BigMac", WindowId::BigMac);
    windowItem("mnuEqEdit_FormList", WindowId::FormList);
    windowItem("mnuEqEdit_Graph", WindowId::Graph);
    windowItem("mnuEqEdit_ConversionScreen", WindowId::Conversion);
    // triggered arrives after the item has already toggled, so checked is the new state. While the
    // editor is guarded, setChecked(!checked) restores the old state and nothing else changes.
    if (auto* autoUpdate = findChild<QAction*>(QStringLiteral("mnuEqEditAutoUpdateUDF")))
        connect(autoUpdate, &QAction::triggered, this, [this, autoUpdate](bool checked) {
            // While the program writes the editor the switch stays as it was.
            if (state_.editorGuarded()) {
                autoUpdate->setChecked(!checked);
                return;
            }
            state_.autoUpdateUdf = checked;
            if (links_.autoUpdateSwitched) links_.autoUpdateSwitched(checked);
        });
    if (auto* exitItem = findChild<QAction*>(QStringLiteral("mnuEqEdit_Exit")))
        connect(exitItem, &QAction::triggered, this, [this] {
            if (links_.exitProgram) links_.exitProgram();
        });
    // The close box only hides the window through showWindow, while unloading exits the program.
    setCloseBoxHandler([this] {
        if (links_.showWindow) links_.showWindow(WindowId::EqEdit, kModeHide);
    });
    setUnloadHandler([this] {
        if (links_.exitProgram) links_.exitProgram();
    });
    // The wheel steps the number at the caret by the sign of its turn.
    setWheelHandler([this](int, int rotation) {
        // A rotation whose wheelStep is 0 nudges nothing.
        if (links_.nudge && wheelStep(rotation) != 0) links_.nudge(wheelStep(rotation));
    });
}

void EquationEditorWindow::connectKeypad() {
    const std::pair<const char*, const char*> symbols[] = {
        {"cbFormulaSubPct", "#"}, {"cbFormulaLeftBracket", "("}, {"cbFormulaRightBracket", ")"},
        {"cbFormulaPlus", "+"},   {"cbFormulaMinus", "-"},       {"cbFormulaMultiply", "*"},
        {"cbFormulaDivide", "/"}, {"cbFormulaAddPct", "@"},      {"cbFormulaPct", "%"},
        {"cbFormulaPow", "^"}};
    // Each symbol button inserts its own character at the caret through the logic.
    for (const auto& [name, text] : symbols) {
        const QString insert = QString::fromLatin1(text);
        connect(control<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked,
                this, [this, insert] { logic_->insertText(insert); });
    }
    for (int digit = 0; digit <= 9; ++digit)
        connect(control<QPushButton>(QStringLiteral("cbPad0_%1").arg(digit)),
                &QPushButton::clicked, this, [this, digit] { logic_->insertText(QString::number(digit)); });
    // The decimal point is read from state_ at each click, so a change to it takes effect without
    // connecting again; setKeypadDecimalPoint changes only the caption.
    connect(control<QPushButton>(QStringLiteral("cbPadDot")), &QPushButton::clicked, this,
            [this] { logic_->insertText(QString(state_.decimalPoint)); });
}

// adjustSize lays the window out at its natural size first. The minimum width is the larger of the
// layout's hint and the trig frame's right edge plus the margin, and the maximum is three times
// that. For example, an edge at x=300 gives 310; with a hint of 280 the width is held between 310
// and 930.
void EquationEditorWindow::applySizeLimits() {
    adjustSize();
    QWidget* trig = control(QStringLiteral("frameTrigOptions"));
    const int fromTrig = trig->mapTo(this, QPoint(trig->width(), 0)).x() + kTrigMarginPixels;
    const int minWidth = std::max(minimumSizeHint().width(), fromTrig);
    setMinimumWidth(minWidth);
    setMaximumWidth(3 * minWidth);
    fitHeightToContent();
    // Widens a window that is already narrower than the new minimum.
    if (width() < minWidth) resize(minWidth, height());
}

void EquationEditorWindow::setVisible(bool visible) {
    // Placed by the height it is shown with.
    if (visible) fitHeightToContent();
    QxForm::setVisible(visible);
}

// The base class handles the event first, and every layout request then refixes the height to the
// content.
bool EquationEditorWindow::event(QEvent* event) {
    const bool handled = QxForm::event(event);
    if (event->type() == QEvent::LayoutRequest) fitHeightToContent();
    return handled;
}

bool EquationEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // Without the invalidations, the layouts would report their old size hints until they next
    // settled, and the refit would use the old height.
    if (watched == storedFrame_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        // The rows change at once, not when the layouts next settle.
        centralWidget()->layout()->invalidate();
        layout()->invalidate();
        fitHeightToContent();
    }
    return QxForm::eventFilter(watched, event);
}

void EquationEditorWindow::fitHeightToContent() {
    // Activating the layout first makes sizeHint reflect the current rows.
    if (QLayout* layout = this->layout()) layout->activate();
    const int needed = sizeHint().height();
    // Skipped when both limits already equal the needed height, so repeated calls with no change
    // do nothing.
    if (minimumHeight() != needed || maximumHeight() != needed) setFixedHeight(needed);
}

void EquationEditorWindow::toolbarClicked(const QString& key) {
    // Edit commands are consumed by the views first. Without services views_ is null, so only
    // window toggles work and any other key is ignored.
    if (views_ && views_->toolbarCommand(key)) return;
    if (auto id = toggledWindow(key)) {
        if (links_.showWindow) links_.showWindow(*id, kModeToggle);
    }
}

void EquationEditorWindow::setKeypadDecimalPoint(const QString& text) {
    control<QPushButton>(QStringLiteral("cbPadDot"))->setText(text);
}

void EquationEditorWindow::setSaveEnabled(bool on) {
    control(QStringLiteral("cbFormulaSaveAs"))->setEnabled(on);
}

// Puts the window back in plain equation mode: the title, the Save caption and tip, the menu
// item's text, and the stored-formula controls hidden.
void EquationEditorWindow::showEquationMode() {
    setWindowTitle(kProgramTitle + QStringLiteral(" Equation edit"));
    auto* save = control<QPushButton>(QStringLiteral("cbFormulaSaveAs"));
    save->setText(QStringLiteral("Save"));
    save->setToolTip(QStringLiteral("Equation save as a user-defined formula (UDF)"));
    if (auto* item = findChild<QAction*>(QStringLiteral("mnuEqEditSaveAs")))
        item->setText(QStringLiteral("&Equation save.."));
    for (const char* modeZeroOnly : {"frameFormulaEdit", "cbFormCancel", "cbEqEditCancel"})
        control(QString::fromLatin1(modeZeroOnly))->setVisible(false);
}

// Adds the controls to the color groups. The two Goto buttons join the keypad numbers group, not
// the symbols group.
void EquationEditorWindow::addColorTargets(app::ColorTargets& targets) const {
    targets.equationBoxes.push_back(formulaEdit_);
    auto button = [this](const QString& name) { return control<QAbstractButton>(name); };
    for (int digit = 0; digit <= 9; ++digit) targets.keypadNumbers.push_back(button(QStringLiteral("cbPad0_%1").arg(digit)));
    targets.keypadNumbers.push_back(button(QStringLiteral("cbPadDot")));
    for (const char* name : {"cbFormulaPlus", "cbFormulaMinus", "cbFormulaSubPct", "cbFormulaMultiply",
                             "cbFormulaDivide", "cbFormulaAddPct", "cbFormulaPct", "cbFormulaPow",
                             "cbFormulaLeftBracket", "cbPadEnclose", "cbFormulaRightBracket",
                             "cbFormulaSaveAs", "cbFormCancel", "cbEqEditCancel", "cbEqEditClear"})
        targets.keypadSymbols.push_back(button(QString::fromLatin1(name)));
    for (const char* name : {"cbFormEditGotoAttached", "cbFormEditGotoPrevAttached"})
        targets.keypadNumbers.push_back(button(QString::fromLatin1(name)));
}

QString EquationEditorWindow::decimalText() const { return decLenEdit_->text(); }

void EquationEditorWindow::setDecimalText(const QString& text) { decLenEdit_->setText(text); }

// The decimal-places box with its step buttons and the letter box show in turn, in the same cell.
// The letter's text and tip are only rewritten when letterChanged is set.
void EquationEditorWindow::applyDecimalControls(const DecimalControls& c) {
    decLenEdit_->setVisible(c.shown);
    control(QStringLiteral("cbDecLenInc"))->setVisible(c.shown);
    control(QStringLiteral("cbDecLenDec"))->setVisible(c.shown);
    control(QStringLiteral("cbDecLenInc"))->setEnabled(c.incrementEnabled);
    control(QStringLiteral("cbDecLenDec"))->setEnabled(c.decrementEnabled);
    auto* letter = control<QLineEdit>(QStringLiteral("tbNumberTypeDisp"));
    letter->setVisible(!c.shown);
    if (c.letterChanged) {
        letter->setText(c.letter);
        letter->setToolTip(c.letterTip);
    }
}

namespace {
// The chosen option reads in bold blue, the others in plain black.
void styleOptions(QButtonGroup* group, int selected) {
    // A selected value that matches no button's id leaves every option plain, and none is checked
    // by this call.
    for (QAbstractButton* b : group->buttons()) {
        const bool on = group->id(b) == selected;
        QPalette p = b->palette();
        p.setColor(QPalette::WindowText, on ? QColor(0, 0, 255) : QColor(0, 0, 0));
        p.setColor(QPalette::ButtonText, on ? QColor(0, 0, 255) : QColor(0, 0, 0));
        b->setPalette(p);
        QFont f = b->font();
        f.setBold(on);
        b->setFont(f);
        if (on) b->setChecked(true);
    }
}
}  // namespace

void EquationEditorWindow::selectAngleUnit(int unit) { styleOptions(trigGroup_, unit); }

void EquationEditorWindow::selectDisplayFormat(int format) { styleOptions(formatGroup_, format); }

void EquationEditorWindow::setResultToolTip(const QString& tip) { resultEdit_->setToolTip(tip); }

}  // namespace qx

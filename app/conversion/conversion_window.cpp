/*
 * Builds the conversion window from tables of controls and menu items and places the controls on
 * one grid. It forwards their events to a ConversionLogic that holds the behaviour and writes back
 * through this window as its IConversionView. Menu items and the key, wheel, close and unload
 * handlers reach other windows through the peers, and each call checks that its peer is present.
 * Settings are stored both on close and on unload; the window placement is stored only on unload.
 */
#include "conversion/conversion_window.h"

#include "conversion/conversion_insert.h"
#include "editor/box_adapters.h"
#include "shell/color_widgets.h"
#include "shell/key_map.h"
#include "shell/list_view_widgets.h"
#include "shell/menu_rows.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>

namespace qx {
namespace {

// Chooses the widget that buildControls makes for a table row; an Arrow row takes its direction
// from its tip text.
enum class Kind { Combo, Label, TextBox, Button, Arrow, List };

// One control of the window: its object name, its texts, and its grid cell and span.
struct ConvControlRow {
    const char* name;
    int index;  // element of a control array, or -1
    Kind kind;
    const char* caption;
    const char* tip;
    int row, column, rowSpan, columnSpan;
};

// Captions and tips exactly as the window shows them, typos included; the
// tests quote them word for word.
constexpr ConvControlRow kControls[] = {
    {"ComboConversionFn", -1, Kind::Combo, "", "", 0, 0, 1, 3},
    {"lblConversionUnit", -1, Kind::Label, "Category:", "", 0, 3, 1, 1},
    {"tbConvCatDesc", -1, Kind::TextBox, "", "", 0, 4, 1, 2},
    {"lblQuantity", -1, Kind::Label, "Quantity:", "", 1, 0, 1, 1},
    {"tbConversionUnit", -1, Kind::TextBox, "", "This is the amount to be converted", 1, 1, 1, 1},
    {"cbConvertInc", -1, Kind::Arrow, "", "Increment the quantity value", 1, 2, 1, 1},
    {"cbConvertDec", -1, Kind::Arrow, "", "Decrement the quantity value", 1, 3, 1, 1},
    {"cbConvertSetTo1", -1, Kind::Button, "1=>", "Reset quantity to 1", 1, 4, 1, 1},
    {"cbConvSwap", -1, Kind::Button, "Swap", "Exchange the units conversion: from <-> to", 1, 5, 1, 1},
    {"lblConvertFilter", 0, Kind::Label, "Filter", "", 2, 0, 1, 1},
    {"tbConvertFilter", 0, Kind::TextBox, "", "Filter the conversion names", 2, 1, 1, 2},
    {"lblConvertFilter", 1, Kind::Label, "Filter", "", 2, 3, 1, 1},
    {"tbConvertFilter", 1, Kind::TextBox, "", "Filter the conversion 'to' names", 2, 4, 1, 2},
    {"ListViewConvert", 0, Kind::List, "", "", 3, 0, 1, 3},
    {"ListViewConvert", 1, Kind::List, "", "", 3, 3, 1, 3},
    {"lblInsertIntoEqEdit", -1, Kind::Label, "Conversion:", "", 4, 0, 1, 1},
    {"tbBuiltFunction", -1, Kind::TextBox, "", "The conversion function that can be used in a equation.", 4, 1,
     1, 3},
    {"cbConversionFnInsert", -1, Kind::Button, "Equation insert ->",
     "Insert conversion function into the current equation. Hold down Ctrl key to replace the equation.", 4, 4,
     1, 1},
    {"Command1", -1, Kind::Button, "Equation replace->",
     "Insert conversion function into the current equation. Hold down Ctrl key to replace the equation.", 4, 5,
     1, 1},
    {"lblResult", -1, Kind::Label, "Result:", "", 5, 0, 1, 1},
    {"tbConversionResult", -1, Kind::TextBox, "", "", 5, 1, 1, 2},
    {"tbConvDecLen", -1, Kind::TextBox, "12", "Number of decimal places", 5, 3, 1, 1},
    {"cbDecLenDec", -1, Kind::Arrow, "", "Decrement the decimal length", 5, 4, 1, 1},
    {"cbDecLenInc", -1, Kind::Arrow, "", "Increment the decimal length", 5, 5, 1, 1},
};

// Menus and their items in display order; buildMenus and connectMenus look items up by these
// object names.
constexpr MenuRow kMenus[] = {
    {0, "mnuConvert_Files", "&Files", false},
    {1, "mnuConvert_ForexUpdate", "&FOREX Update..", false},
    {1, "mnuConvert_Configuration", "Confi&gure..", false},
    {1, "mnuConvert_Bar0", "-", false},
    {1, "mnuConvert_Print", "Print &Conversion Functions", false},
    {1, "mnuConvert_Exit", "E&xit", false},
    {0, "mnuConvert_Screens", "&Screens", false},
    {1, "mnuConvert_SOT", "&Stay on top", false},
    {1, "mnuConvert_Bar1", "-", false},
    {1, "mnuConvert_EqEdit", "Show &Equation edit..", false},
    {1, "mnuConvert_MiniBar", "Show &MiniBar..", false},
    {1, "mnuConvert_BigMac", "Show &BigMac..", false},
    {1, "mnuConvert_UDF", "Show &User-defined formula..", false},
    {0, "mnuConvert_Help", "&Help", false},
    {1, "mnuCovertHelp_F1", "Show &Help", false},
    {1, "mnuConvertAbout", "&About", false},
};

// "ListViewConvert" with index 1 becomes "ListViewConvert_1", the name that list(1) looks up;
// index -1 keeps the bare name.
QString controlName(const ConvControlRow& row) {
    const QString base = QString::fromLatin1(row.name);
    return row.index < 0 ? base : base + u'_' + QString::number(row.index);
}

// Column widths are given in characters of the list's font.
int charsWide(const QWidget* w, int chars) { return w->fontMetrics().averageCharWidth() * chars + 8; }

// A double-click on the result selects all of it, ready to copy.
class SelectAllOnDoubleClick : public QObject {
public:
    using QObject::QObject;
    // Double-clicks stop here after the box selects all of its text, so the line edit's own word
    // selection never runs; other events pass on. The cast relies on the filter being installed
    // only on a QLineEdit, as buildControls does.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(watched, event);
        static_cast<QLineEdit*>(watched)->selectAll();
        return true;
    }
};

// Values use the view's 0x00BBGGRR order, so 0xFFFF00 is cyan and 0xFF0000 is blue.
QColor colorOf(unsigned value, const QWidget* w) { return app::toQColor(value, w->palette()); }

// Only the Base role, the box background, changes; the text colour is left as it is.
void setBack(QWidget* w, unsigned value) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colorOf(value, w));
    w->setPalette(p);
}

}  // namespace

ConversionWindow::ConversionWindow(FormContext context, app::Config& config, IConversionEngine& engine,
                                   QChar listSeparator, QChar decimalPoint, ConversionWindowPeers peers)
    : QxForm(kConversionWindowName, RestoreMode::PositionOnly, false, std::move(context)),
      config_(config),
      peers_(peers) {
    buildMenus();
    buildControls();
    // The logic takes this window as its view, so the controls it reads and writes must exist
    // before it does.
    logic_ = std::make_unique<ConversionLogic>(*this, engine, config_, listSeparator, decimalPoint);
    formOpenRestore();
    connectControls();
    connectMenus();
    // Load runs after the signals are connected, so the texts it writes raise their change events
    // and reach the logic.
    logic_->load();
    setWindowTitle(QStringLiteral("Quandrelix Conversion Experience"));
    setFocusControl(edit("tbConversionUnit"));
    installKeyPreview();
}

ConversionWindow::~ConversionWindow() = default;

// Controls are found by the object names that buildControls registered; array elements need their
// suffix, as in "tbConvertFilter_0".
QLineEdit* ConversionWindow::edit(const char* name) const {
    return control<QLineEdit>(QString::fromLatin1(name));
}

// Index 0 is the source list and index 1 is the target list.
QTreeWidget* ConversionWindow::list(int index) const {
    return control<QTreeWidget>(QStringLiteral("ListViewConvert_%1").arg(index));
}

void ConversionWindow::buildMenus() {
    addMenuRows(*menuBar(), kMenus);
    // Stay on top is the only checkable item; Qt flips its check on each trigger, next to the
    // setStayOnTop call in connectMenus.
    if (auto* sot = findChild<QAction*>(QStringLiteral("mnuConvert_SOT"))) sot->setCheckable(true);
}

// Each table row becomes one widget, named and registered, then placed in its grid cell. The steps
// after the loop adjust the lists, the read-only boxes and the decimals row.
void ConversionWindow::buildControls() {
    auto* central = new QWidget(this);
    grid_ = new QGridLayout(central);
    grid_->setContentsMargins(4, 4, 4, 4);
    grid_->setSpacing(4);
    setCentralWidget(central);
    for (const ConvControlRow& row : kControls) {
        const QString caption = QString::fromLatin1(row.caption);
        QWidget* w = nullptr;
        switch (row.kind) {
            case Kind::Combo: {
                auto* combo = new QComboBox(central);
                combo->setMaxVisibleItems(30);
                // The table holds a single Combo row, so functions_ ends up as the function box.
                functions_ = combo;
                w = combo;
                break;
            }
            case Kind::Label: w = new QLabel(caption, central); break;
            // A text box's caption is its starting text, so the decimals box starts at "12" and
            // the other boxes start empty.
            case Kind::TextBox: w = new QLineEdit(caption, central); break;
            case Kind::Button: {
                auto* button = new QPushButton(caption, central);
                // With autoDefault off, no focused button becomes the default, so Enter does not
                // click it.
                button->setAutoDefault(false);
                w = button;
                break;
            }
            case Kind::Arrow: {
                auto* arrow = new QToolButton(central);
                // A tip starting with "Increment" gets an up arrow; every other Arrow row gets a
                // down arrow.
                arrow->setArrowType(QString::fromLatin1(row.tip).startsWith(u"Increment") ? Qt::UpArrow
                                                                                           : Qt::DownArrow);
                w = arrow;
                break;
            }
            case Kind::List: {
                auto* view = new QTreeWidget(central);
                view->setRootIsDecorated(false);
                view->setSelectionMode(QAbstractItemView::SingleSelection);
                view->setEditTriggers(QAbstractItemView::NoEditTriggers);
                // Sorting keeps the rows ordered by unit name; setUnitRows turns it off only while
                // it fills the list.
                view->setSortingEnabled(true);
                view->setMinimumHeight(200);
                w = view;
                break;
            }
        }
        const QString name = controlName(row);
        w->setObjectName(name);
        // The "index" property marks an element of a control array; the object name carries the
        // same number as a suffix.
        if (row.index >= 0) w->setProperty("index", row.index);
        // An empty tip leaves the tooltip unset.
        if (*row.tip) w->setToolTip(QString::fromLatin1(row.tip));
        addControl(name, w);
        grid_->addWidget(w, row.row, row.column, row.rowSpan, row.columnSpan);
    }
    // The unit lists: name, "Alternative", and in the target list "Result",
    // sorted by the unit name.
    for (int i = 0; i < 2; ++i) {
        QTreeWidget* view = list(i);
        QStringList headers{i == 0 ? QStringLiteral("Convert from") : QStringLiteral("Convert to"),
                            QStringLiteral("Alternative")};
        if (i == 1) headers << QStringLiteral("Result");
        view->setHeaderLabels(headers);
        view->setColumnWidth(0, charsWide(view, 30));
        view->setColumnWidth(1, charsWide(view, 8));
        if (i == 1) view->setColumnWidth(2, charsWide(view, 10));
        view->sortByColumn(0, Qt::AscendingOrder);
    }
    // The category and result boxes only show what the logic writes there.
    for (const char* name : {"tbConvCatDesc", "tbConversionResult"}) edit(name)->setReadOnly(true);
    edit("tbConversionResult")->installEventFilter(new SelectAllOnDoubleClick(edit("tbConversionResult")));
    // Two characters let the typed decimals go up to 99.
    edit("tbConvDecLen")->setMaxLength(2);
    edit("tbConvDecLen")->setFixedWidth(36);
    // The decimal-place buttons sit right beside their box, not under the
    // insert buttons of the row above.
    auto* decimals = new QHBoxLayout;
    decimals->setSpacing(2);
    for (const char* name : {"tbConvDecLen", "cbDecLenDec", "cbDecLenInc"}) {
        QWidget* w = control(QString::fromLatin1(name));
        // Each control leaves its own grid cell first, so that it sits only in the new row layout.
        grid_->removeWidget(w);
        decimals->addWidget(w);
    }
    decimals->addStretch(1);
    // The row layout takes columns 3 to 5 of row 5, the cells that the three controls held.
    grid_->addLayout(decimals, 5, 3, 1, 3);
    // Spare width goes to columns 1 and 4, where the value, filter and formula boxes and the
    // right-hand filter start.
    grid_->setColumnStretch(1, 1);
    grid_->setColumnStretch(4, 1);
}

void ConversionWindow::connectControls() {
    // Each index change, including one made through setFunctionIndex, reaches the logic;
    // setFunctions blocks this signal while it refills the box.
    connect(functions_, &QComboBox::currentIndexChanged, this, [this] { logic_->functionChanged(); });
    // Each edit of the quantity rebuilds the formula, and the formula's own change then evaluates
    // through resultUpdate.
    connect(edit("tbConversionUnit"), &QLineEdit::textChanged, this, [this] { logic_->calc(); });
    // The step buttons are checked again when the selection in the quantity box moves, and also on
    // each key release.
    connect(edit("tbConversionUnit"), &QLineEdit::selectionChanged, this, [this] { logic_->stepButtonsUpdate(); });
    // Both the formula box and the decimals box lead to a new result.
    connect(edit("tbBuiltFunction"), &QLineEdit::textChanged, this, [this] { logic_->resultUpdate(); });
    connect(edit("tbConvDecLen"), &QLineEdit::textChanged, this, [this] { logic_->resultUpdate(); });
    for (int i = 0; i < 2; ++i) {
        // A move of the current unit rebuilds the formula. setUnitRows and selectUnit block these
        // signals, so only the user's moves arrive here.
        connect(list(i), &QTreeWidget::currentItemChanged, this, [this] { logic_->calc(); });
        QLineEdit* filter = edit(i == 0 ? "tbConvertFilter_0" : "tbConvertFilter_1");
        connect(filter, &QLineEdit::textChanged, this, [this, filter, i] {
            // An edited filter stands out: cyan, blue and bold.
            setBack(filter, 0xFFFF00);
            QPalette p = filter->palette();
            p.setColor(QPalette::Text, colorOf(0xFF0000, filter));
            filter->setPalette(p);
            QFont f = filter->font();
            f.setBold(true);
            filter->setFont(f);
            // The logic gets the list number: 0 for the source filter, 1 for the target filter.
            logic_->filterChanged(i);
        });
    }
    // Connects the button registered under the table name to a handler.
    auto clicked = [this](const char* name, auto fn) {
        auto* button = control<QAbstractButton>(QString::fromLatin1(name));
        connect(button, &QAbstractButton::clicked, this, fn);
    };
    clicked("cbConvertInc", [this] {
        logic_->stepQuantity(+1);
        // Focus goes back to the quantity box, and the wheel handler steps the quantity only while
        // that box has focus.
        edit("tbConversionUnit")->setFocus();
    });
    clicked("cbConvertDec", [this] {
        logic_->stepQuantity(-1);
        edit("tbConversionUnit")->setFocus();
    });
    clicked("cbConvertSetTo1", [this] {
        // Setting the text raises textChanged, which recalculates just as a typed quantity does.
        edit("tbConversionUnit")->setText(QStringLiteral("1"));
        edit("tbConversionUnit")->setFocus();
    });
    // Focus returns to whichever control held it when the click was handled, so the decimals
    // buttons do not take it away.
    auto decimalsStep = [this](int delta) {
        QWidget* active = focusWidget();
        logic_->stepDecimals(delta);
        if (active) active->setFocus();
    };
    clicked("cbDecLenDec", [decimalsStep] { decimalsStep(-1); });
    clicked("cbDecLenInc", [decimalsStep] { decimalsStep(+1); });
    clicked("cbConvSwap", [this] { logic_->swap(); });
    clicked("cbConversionFnInsert", [this] {
        // The keyboard state at the click is kept in insertShift_, and InsertReplacesAll decides
        // from it whether the whole equation is replaced.
        insertShift_ = shiftBits(QGuiApplication::keyboardModifiers());
        insertFormula(InsertReplacesAll(insertShift_), false);
    });
    // The replace button passes replaceAll and selectAfter both as true, whatever keys are held.
    clicked("Command1", [this] { insertFormula(true, true); });

    // A handled key is cleared by setting keyCode to 0.
    setKeyDownHandler([this](int& keyCode, int shift) {
        // A read-only box keeps Qt's own keys: nothing there may change its text.
        if (auto* e = qobject_cast<QLineEdit*>(focusWidget()); e && !e->isReadOnly() && peers_.keys) {
            LineEditBox box(e);
            // The shared key handling works on the box through the LineEditBox adapter and reports
            // whether it took the key.
            if (peers_.keys->boxKeyDown(box, keyCode, shift)) keyCode = 0;
        }
        // Single-line boxes: Enter does nothing here.
        if (keyCode == vk::Return) keyCode = 0;
    });
    // Each key release checks the step buttons again, so they follow what was typed.
    setKeyUpHandler([this](int, int) { logic_->stepButtonsUpdate(); });
    setWheelHandler([this](int, int rotation) {
        if (focusWidget() != edit("tbConversionUnit")) return;
        // Any rotation of 1 or more steps up by one, and anything else steps down by one, whatever
        // its size: 120 gives +1 and -240 gives -1.
        logic_->stepQuantity(rotation >= 1 ? +1 : -1);
    });
    setCloseBoxHandler([this] {
        // Closing stores the settings, then asks the program to hide the window in kModeHide.
        logic_->saveSettings();
        if (peers_.program) peers_.program->showWindow(WindowId::Conversion, kModeHide);
    });
    // Unload stores the settings again, together with the window placement.
    setUnloadHandler([this] { unload(); });
}

void ConversionWindow::connectMenus() {
    // Binds the menu item found by its object name to a handler.
    auto item = [this](const char* name, std::function<void()> fn) { onMenuItem(this, name, std::move(fn)); };
    item("mnuConvert_ForexUpdate", [this] { if (peers_.area) peers_.area->showCurrencies(); });
    item("mnuConvert_Configuration", [this] { if (peers_.program) peers_.program->showSettings(); });
    item("mnuConvert_Print", [this] { if (peers_.printing) peers_.printing->printConversionList(); });
    item("mnuConvert_Exit", [this] { if (peers_.program) peers_.program->exitProgram(); });
    item("mnuCovertHelp_F1", [this] { if (peers_.area) peers_.area->showHelp(); });
    item("mnuConvertAbout", [this] { if (peers_.program) peers_.program->showAbout(); });
    item("mnuConvert_SOT", [this] {
        // The stay-on-top state flips, then the program is asked to show this window in
        // kModeLeave.
        setStayOnTop(!isStayOnTop());
        if (peers_.program) peers_.program->showWindow(WindowId::Conversion, kModeLeave);
    });
    // Each of these items asks the program to toggle another window, chosen by its WindowId.
    auto windowItem = [this, &item](const char* name, WindowId id) {
        item(name, [this, id] { if (peers_.program) peers_.program->showWindow(id, kModeToggle); });
    };
    windowItem("mnuConvert_EqEdit", WindowId::EqEdit);
    windowItem("mnuConvert_MiniBar", WindowId::MiniBar);
    windowItem("mnuConvert_BigMac", WindowId::BigMac);
    windowItem("mnuConvert_UDF", WindowId::FormList);
}

void ConversionWindow::insertFormula(bool replaceAll, bool selectAfter) {
    // Without an editor peer or an equation box, nothing is inserted.
    IEquationBox* box = peers_.editor ? peers_.editor->equationBox() : nullptr;
    if (!box) return;
    InsertConversion(*box, builtFormula(), replaceAll, selectAfter);
    // Focus moves to the equation once the formula is in.
    if (peers_.editor) peers_.editor->focusEquation();
}

void ConversionWindow::applyColors(const app::ColorScheme& scheme) {
    // Only the two unit lists take colours from the scheme: the source list as kConversionFrom and
    // the target list as kConversionTo.
    app::ColorApplyToTextBox(list(0), scheme, app::kConversionFrom);
    app::ColorApplyToTextBox(list(1), scheme, app::kConversionTo);
}

void ConversionWindow::unload() {
    logic_->saveSettings();
    savePlacement();
}

// ---- IConversionView

void ConversionWindow::setFunctions(const QStringList& names) {
    // Blocking the signals keeps the refill from raising a function change, and index -1 leaves no
    // function chosen until the logic selects one.
    QSignalBlocker quiet(functions_);
    functions_->clear();
    functions_->addItems(names);
    functions_->setCurrentIndex(-1);
}

QStringList ConversionWindow::functions() const {
    QStringList names;
    // The names come back in box order, the order setFunctions was given.
    for (int i = 0; i < functions_->count(); ++i) names.push_back(functions_->itemText(i));
    return names;
}

int ConversionWindow::functionIndex() const { return functions_->currentIndex(); }
void ConversionWindow::setFunctionIndex(int index) { functions_->setCurrentIndex(index); }
QString ConversionWindow::functionText() const { return functions_->currentText(); }
QString ConversionWindow::valueText() const { return edit("tbConversionUnit")->text(); }
// Raises textChanged and so calc, as the view contract expects.
void ConversionWindow::setValueText(const QString& text) { edit("tbConversionUnit")->setText(text); }
QString ConversionWindow::decimalsText() const { return edit("tbConvDecLen")->text(); }
// Raises textChanged and so resultUpdate.
void ConversionWindow::setDecimalsText(const QString& text) { edit("tbConvDecLen")->setText(text); }

QString ConversionWindow::filterText(int list) const {
    return edit(list == 0 ? "tbConvertFilter_0" : "tbConvertFilter_1")->text();
}

void ConversionWindow::setFilterText(int list, const QString& text) {
    // Raises the filter's textChanged, which styles the box and reaches filterChanged for this
    // list.
    edit(list == 0 ? "tbConvertFilter_0" : "tbConvertFilter_1")->setText(text);
}

QString ConversionWindow::builtFormula() const { return edit("tbBuiltFunction")->text(); }
// Raises textChanged, which evaluates through resultUpdate.
void ConversionWindow::setBuiltFormula(const QString& text) { edit("tbBuiltFunction")->setText(text); }
QString ConversionWindow::resultText() const { return edit("tbConversionResult")->text(); }

void ConversionWindow::setResultText(const QString& text) {
    edit("tbConversionResult")->setText(text);
    // The cursor goes back to the start, so a long result shows its leading digits.
    edit("tbConversionResult")->setCursorPosition(0);
}

void ConversionWindow::setCategory(const QString& text) {
    edit("tbConvCatDesc")->setText(text);
    // As with the result, the start of a long category text stays in view.
    edit("tbConvCatDesc")->setCursorPosition(0);
}

void ConversionWindow::setUnitRows(int index, const std::vector<ConversionUnit>& rows) {
    QTreeWidget* view = list(index);
    // Blocked signals keep the refill and the first-row selection from reaching calc.
    QSignalBlocker quiet(view);
    // Sorting is off while rows are added and on again afterwards, so the rows are sorted once by
    // the header's sort column.
    view->setSortingEnabled(false);
    view->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    // Each row gets two texts, the name and the aliases; in the target list the Result column
    // stays empty.
    for (const ConversionUnit& unit : rows) items.push_back(new app::ListRowItem(QStringList{unit.name, unit.aliases}));
    view->addTopLevelItems(items);
    view->setSortingEnabled(true);
    // Like the list controls this window was made with, a filled list has
    // its first row selected, so a unit is always chosen while rows show.
    if (view->topLevelItemCount() > 0) view->setCurrentItem(view->topLevelItem(0));
}

void ConversionWindow::setListCaption(int index, const QString& caption) {
    // Only the first column's header changes, for example to "Convert from (304)".
    list(index)->headerItem()->setText(0, caption);
}

bool ConversionWindow::selectedUnit(int index, ConversionUnit& unit) const {
    // The current item stands for the selection; a list without a current item reports none.
    const QTreeWidgetItem* item = list(index)->currentItem();
    if (!item) return false;
    unit.name = item->text(0);
    unit.aliases = item->text(1);
    return true;
}

void ConversionWindow::selectUnit(int index, const QString& name) {
    QTreeWidget* view = list(index);
    // A linear search by exact, case-sensitive name that stops at the first match.
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = view->topLevelItem(i);
        if (item->text(0) != name) continue;
        // Blocked signals mean that this selection does not reach calc.
        QSignalBlocker quiet(view);
        view->setCurrentItem(item);
        view->scrollToItem(item);
        return;
    }
}

void ConversionWindow::applyLayout(const UnitListsLayout& layout) {
    QTreeWidget* source = list(0);
    // The source list is removed and added again so that its span can change: 6 columns when Wide,
    // 3 for Narrow or None.
    grid_->removeWidget(source);
    const bool wide = layout.sourceWidth == UnitListsLayout::SourceWidth::Wide;
    grid_->addWidget(source, 3, 0, 1, wide ? 6 : 3);
    // Each list's filter box and label are shown or hidden with their list.
    source->setVisible(layout.sourceShown);
    control(QStringLiteral("tbConvertFilter_0"))->setVisible(layout.sourceShown);
    control(QStringLiteral("lblConvertFilter_0"))->setVisible(layout.sourceShown);
    list(1)->setVisible(layout.targetShown);
    control(QStringLiteral("tbConvertFilter_1"))->setVisible(layout.targetShown);
    control(QStringLiteral("lblConvertFilter_1"))->setVisible(layout.targetShown);
    control(QStringLiteral("cbConvSwap"))->setVisible(layout.swapShown);
    // The swap button is disabled whenever it is hidden.
    control(QStringLiteral("cbConvSwap"))->setEnabled(layout.swapShown);
}

// The value box's background marks the result's state, using kValuePendingBack or kValueDoneBack
// from the logic.
void ConversionWindow::setValueBack(unsigned color) { setBack(edit("tbConversionUnit"), color); }

void ConversionWindow::setInsertEnabled(bool on) { control(QStringLiteral("cbConversionFnInsert"))->setEnabled(on); }

void ConversionWindow::setStepButtonsEnabled(bool on) {
    control(QStringLiteral("cbConvertInc"))->setEnabled(on);
    control(QStringLiteral("cbConvertDec"))->setEnabled(on);
}

void ConversionWindow::setBusyPointer(bool on) {
    // The wait cursor is set on this window only and removed when the logic is done.
    if (on)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

}  // namespace qx

/*
 * Builds the add and edit dialog's widgets from a table and acts as the view of FormAddLogic. The
 * constructor builds the controls, restores the window's position, keeps it on top, wires the
 * signals and the key handler, and attaches itself to the logic last, so the logic finds every
 * control when it calls in. Every change to the name, formula or description calls validate. The
 * setters block signals so that filling the boxes from code does not revalidate. Escape and the
 * close box go through the logic's close. Return steps from the name to the description, then to
 * the formula, and then accepts. The destructor detaches the view, so the logic stops calling a
 * dead window.
 */
#include "collection/form_add_window.h"

#include "shell/key_map.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace qx {
namespace {

enum class Kind { Combo, TextBox, Button, Panel, Label };

struct AddControlRow {
    const char* name;
    Kind kind;
    const char* caption;
    const char* tip;
    int row, column, columnSpan;
};

// Four grid rows: labels in column 0, inputs spanning columns 1 and 2, and in row 3 the panel in
// column 1 with the button in column 2.
constexpr AddControlRow kControls[] = {
    {"SkinLabelName", Kind::Label, "Save Name:", "", 0, 0, 1},
    {"ComboBoxAddFormulaName", Kind::Combo, "", "User-defined formula name", 0, 1, 2},
    {"SkinLabelUDFDescription", Kind::Label, "Optional Description:", "", 1, 0, 1},
    {"tbUDFDescription", Kind::TextBox, "", "Formula description", 1, 1, 2},
    {"lblAddFormFormula", Kind::Label, "Formula to be saved:", "", 2, 0, 1},
    {"tbAddFormFormula", Kind::TextBox, "", "", 2, 1, 2},
    {"lblAddFormResult", Kind::Label, "Result:", "", 3, 0, 1},
    {"frmAddPanel", Kind::Panel, "", "", 3, 1, 1},
    {"cbFormulaName", Kind::Button, "", "", 3, 2, 1},
};

}  // namespace

FormAddWindow::FormAddWindow(FormContext context, FormAddLogic& logic)
    : QxForm(kFormAddWindowName, RestoreMode::PositionOnly, false, std::move(context)), logic_(logic) {
    buildControls();
    formOpenRestore();
    setStayOnTop(true);
    connectControls();
    installKeyPreview();
    logic_.setView(this);
}

// Detaching stops the logic from calling into a destroyed view.
FormAddWindow::~FormAddWindow() { logic_.setView(nullptr); }

// Controls are found by the object names that buildControls gives them.
QLineEdit* FormAddWindow::edit(const char* name) const {
    return control<QLineEdit>(QString::fromLatin1(name));
}

namespace {
constexpr int kNameBoxChars = 24;
}  // namespace

void FormAddWindow::buildControls() {
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    setCentralWidget(central);
    for (const AddControlRow& row : kControls) {
        const QString caption = QString::fromLatin1(row.caption);
        QWidget* w = nullptr;
        switch (row.kind) {
            case Kind::Combo: {
                names_ = new QComboBox(central);
                names_->setEditable(true);
                // The name is what the user typed: a completion would turn
                // "ta" into a stored "tau" and the new record into a clash.
                names_->setCompleter(nullptr);
                names_->setInsertPolicy(QComboBox::NoInsert);
                // A long stored name would otherwise widen the dialog past the screen.
                names_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                names_->setMinimumContentsLength(kNameBoxChars);
                w = names_;
                break;
            }
            case Kind::TextBox: w = new QLineEdit(central); break;
            case Kind::Panel: {
                // The engine's messages run longer than the box is wide:
                // the panel wraps them onto as many lines as they take.
                auto* panel = new QLabel(central);
                panel->setWordWrap(true);
                panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
                panel->setTextFormat(Qt::PlainText);
                panel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
                panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
                w = panel;
                break;
            }
            case Kind::Button: {
                accept_ = new QPushButton(caption, central);
                // Without auto-default the button does not take Return; the key handler decides
                // what Return does.
                accept_->setAutoDefault(false);
                w = accept_;
                break;
            }
            case Kind::Label: w = new QLabel(caption, central); break;
        }
        w->setObjectName(QString::fromLatin1(row.name));
        // An empty tip string leaves the control without a tooltip.
        if (*row.tip) w->setToolTip(QString::fromLatin1(row.tip));
        addControl(w);
        grid->addWidget(w, row.row, row.column, 1, row.columnSpan);
    }
    // A minimum width keeps the formula box wide enough for long formulas.
    edit("tbAddFormFormula")->setMinimumWidth(360);
}

void FormAddWindow::connectControls() {
    // Typing a name and choosing a listed one both revalidate.
    connect(names_, &QComboBox::editTextChanged, this, [this] { logic_.validate(); });
    connect(names_, &QComboBox::activated, this, [this] { logic_.validate(); });
    connect(edit("tbAddFormFormula"), &QLineEdit::textChanged, this, [this] { logic_.validate(); });
    connect(edit("tbUDFDescription"), &QLineEdit::textChanged, this, [this] { logic_.validate(); });
    connect(accept_, &QPushButton::clicked, this, [this] { logic_.accept(); });
    // Setting keyCode to 0 swallows the key; Return in any other control passes through unchanged.
    setKeyDownHandler([this](int& keyCode, int) {
        if (keyCode == vk::Escape) {
            keyCode = 0;
            if (logic_.close) logic_.close();
            return;
        }
        if (keyCode != vk::Return) return;
        QWidget* focus = focusWidget();
        // The parent test also catches the combo's own line edit, which takes the focus while the
        // user types.
        if (focus == names_ || (focus && focus->parent() == names_)) {
            edit("tbUDFDescription")->setFocus();
        } else if (focus == edit("tbUDFDescription")) {
            edit("tbAddFormFormula")->setFocus();
        } else if (focus == edit("tbAddFormFormula")) {
            logic_.accept();
        } else {
            return;
        }
        keyCode = 0;
    });
    setCloseBoxHandler([this] {
        if (logic_.close) logic_.close();
    });
}

QString FormAddWindow::nameText() const { return names_->currentText(); }

void FormAddWindow::setNameText(const QString& text) {
    // The signal blocker keeps a name set from code from triggering validate.
    QSignalBlocker quiet(names_);
    names_->setEditText(text);
}

void FormAddWindow::setNameList(const QStringList& names) {
    QSignalBlocker quiet(names_);
    // The typed text is saved and put back, since clear and addItems would replace it.
    const QString text = names_->currentText();
    names_->clear();
    names_->addItems(names);
    names_->setEditText(text);
}

void FormAddWindow::setNameEditable(bool on) {
    names_->setEditable(true);
    // When off, the name box is read-only and disabled.
    names_->lineEdit()->setReadOnly(!on);
    names_->setEnabled(on);
}

void FormAddWindow::focusName() { names_->setFocus(); }

QString FormAddWindow::formulaText() const { return edit("tbAddFormFormula")->text(); }

void FormAddWindow::setFormulaText(const QString& text) {
    QSignalBlocker quiet(edit("tbAddFormFormula"));
    edit("tbAddFormFormula")->setText(text);
    // The tooltip shows the whole formula when it is wider than the box.
    edit("tbAddFormFormula")->setToolTip(text);
}

QString FormAddWindow::descriptionText() const { return edit("tbUDFDescription")->text(); }

void FormAddWindow::setDescriptionText(const QString& text) {
    QSignalBlocker quiet(edit("tbUDFDescription"));
    edit("tbUDFDescription")->setText(text);
}

void FormAddWindow::setAcceptCaption(const QString& text) { accept_->setText(text); }
void FormAddWindow::setAcceptEnabled(bool on) { accept_->setEnabled(on); }
bool FormAddWindow::acceptEnabled() const { return accept_->isEnabled(); }

void FormAddWindow::setPanelText(const QString& text) {
    auto* panel = control<QLabel>(QStringLiteral("frmAddPanel"));
    panel->setText(text);
    // The tooltip repeats the full message next to the wrapped panel.
    panel->setToolTip(text);
}

void FormAddWindow::setResultLabel(const QString& text) {
    control<QLabel>(QStringLiteral("lblAddFormResult"))->setText(text);
}

}  // namespace qx

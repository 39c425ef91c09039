/*
 * Builds the replace dialog's controls from a row table, fills them from ReplaceCommands on load,
 * and hands the texts back to it on accept. The constructor creates the controls and wires the
 * Escape, close-box and unload handlers. load copies in the texts the commands hold at that moment
 * and decides which options show. Accept closes the dialog only when ReplaceCommands::accept
 * succeeds. Otherwise it stays open with a message. The unloaded_ flag makes dismissal happen
 * once, whichever path triggers it.
 */
#include "editor/replace_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qx {
namespace {

const QString kExplain =
    QStringLiteral("You can selectively change numbers, symbols or text in the equation below");

enum class Kind { Label, Option, TextBox, Button };

// Each row gives a control's name, its kind, its caption and its grid cell. An index of 0 or more
// makes the object name name_index, so "OptionConvert" with index 1 becomes "OptionConvert_1".
struct Row {
    const char* name;
    int index;  // element of a control array, or -1
    Kind kind;
    const char* caption;
    int row, column, columnSpan;
};

// The lookups in buildControls depend on these names. Renaming a row means renaming its lookup
// too.
constexpr Row kRows[] = {
    {"lblExplain", -1, Kind::Label, "", 0, 0, 2},
    {"OptionConvert", 0, Kind::Option, "From full text:", 1, 0, 1},
    {"tbConvertFullText", 0, Kind::TextBox, "", 1, 1, 1},
    {"OptionConvert", 1, Kind::Option, "Selected text:", 2, 0, 1},
    {"tbConvertFullText", 1, Kind::TextBox, "", 2, 1, 1},
    {"lblConvertFrom", -1, Kind::Label, "Replace this:", 3, 0, 1},
    {"tbConvertFrom", -1, Kind::TextBox, "", 3, 1, 1},
    {"lblConvertTo", -1, Kind::Label, "by this", 4, 0, 1},
    {"tbConvertTo", -1, Kind::TextBox, "", 4, 1, 1},
    {"cbConvertAccept", -1, Kind::Button, "&Accept", 5, 0, 1},
    {"cbConvertCancel", -1, Kind::Button, "&Cancel", 5, 1, 1},
};

QWidget* createControl(const Row& row, QWidget* parent) {
    const QString caption = QString::fromLatin1(row.caption);
    switch (row.kind) {
        case Kind::Label: return new QLabel(caption, parent);
        case Kind::Option: return new QRadioButton(caption, parent);
        case Kind::TextBox: return new QLineEdit(parent);
        case Kind::Button: {
            auto* button = new QPushButton(caption, parent);
            // Keeps a focused button from becoming the default that Enter would press.
            button->setAutoDefault(false);
            return button;
        }
    }
    return new QWidget(parent);
}

}  // namespace

ReplaceDialog::ReplaceDialog(FormContext context, ReplaceCommands& commands)
    : QxForm(kReplaceDialogName, RestoreMode::PositionOnly, false, std::move(context)), commands_(commands) {
    setWindowTitle(QStringLiteral("Quandrelix Replace"));
    buildControls();
    setFocusControl(from_);
    setCloseBoxHandler([this] { unload(); });
    setUnloadHandler([this] { unload(); });
    // Escape (27) closes the dialog. Enter, as CR 13 or LF 10, has its keyCode zeroed.
    setKeyDownHandler([this](int& keyCode, int) {
        if (keyCode == 27) {
            keyCode = 0;
            unload();
        } else if (keyCode == 13 || keyCode == 10) {
            keyCode = 0;  // single-line boxes: Enter does nothing
        }
    });
    installKeyPreview();
}

void ReplaceDialog::buildControls() {
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    setCentralWidget(central);
    for (const Row& row : kRows) {
        QWidget* w = createControl(row, central);
        QString name = QString::fromLatin1(row.name);
        if (row.index >= 0) name += QStringLiteral("_%1").arg(row.index);
        w->setObjectName(name);
        addControl(name, w);
        grid->addWidget(w, row.row, row.column, 1, row.columnSpan);
    }
    // These lookups use the names built above from the row table and its indexes.
    fullOption_ = control<QRadioButton>(QStringLiteral("OptionConvert_0"));
    selectedOption_ = control<QRadioButton>(QStringLiteral("OptionConvert_1"));
    fullText_ = control<QLineEdit>(QStringLiteral("tbConvertFullText_0"));
    selectedText_ = control<QLineEdit>(QStringLiteral("tbConvertFullText_1"));
    from_ = control<QLineEdit>(QStringLiteral("tbConvertFrom"));
    to_ = control<QLineEdit>(QStringLiteral("tbConvertTo"));
    accept_ = control<QPushButton>(QStringLiteral("cbConvertAccept"));
    // Every edit in any of the four boxes re-checks whether Accept is usable.
    for (QLineEdit* box : {fullText_, selectedText_, from_, to_})
        connect(box, &QLineEdit::textChanged, this, [this] { UpdateAcceptButton(); });
    connect(accept_, &QPushButton::clicked, this, [this] { acceptClicked(); });
    connect(control<QPushButton>(QStringLiteral("cbConvertCancel")), &QPushButton::clicked, this,
            [this] { unload(); });
}

void ReplaceDialog::load() {
    formOpenRestore();
    // The texts are trimmed only for display. ReplaceCommands keeps the untrimmed ones it scopes
    // against.
    fullText_->setText(commands_.replaceText().trimmed());
    selectedText_->setText(commands_.replaceSelText().trimmed());
    // With no selected text, the scope options and the selected-text box are hidden. The full-text
    // option is still checked, so accept always covers the whole equation.
    const bool hasSelection = !commands_.replaceSelText().isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(selectedText_), static_cast<QWidget*>(fullOption_),
                       static_cast<QWidget*>(selectedOption_)})
        w->setVisible(hasSelection);
    fullOption_->setChecked(true);
    setStayOnTop(true);
    control<QLabel>(QStringLiteral("lblExplain"))->setText(kExplain);
    UpdateAcceptButton();
}

void ReplaceDialog::UpdateAcceptButton() {
    // Disabled first, then enabled only when the "Replace this" text is non-empty.
    accept_->setEnabled(false);
    if (replaceAcceptEnabled(from_->text())) accept_->setEnabled(true);
}

void ReplaceDialog::acceptClicked() {
    // A click arriving after unload does nothing, so the commands are never called through a
    // dialog that is going away.
    if (unloaded_) return;
    // When the selected text has moved or changed, the dialog stays open and the explanation label
    // gives the reason instead.
    if (!commands_.accept(from_->text(), to_->text(), fullOption_->isChecked())) {
        control<QLabel>(QStringLiteral("lblExplain"))->setText(kReplaceScopeGone);
        return;
    }
    unload();
}

void ReplaceDialog::unload() {
    // Close box, unload handler, Escape, Cancel and a successful accept all come here, and the
    // flag lets only the first of them dismiss the window.
    if (unloaded_) return;
    unloaded_ = true;
    dismiss();
}

}  // namespace qx

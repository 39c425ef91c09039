/*
 * Shows a form listing the colour items and a sample formula in the highlighter's current colours,
 * both built from one table of rows. A double click asks links_.pickColour for a colour and sets
 * it on the highlighter. The highlighter's colourChanged hook, set in the constructor, then
 * enables the buttons and redraws the sample. Accept saves the colours and unloads. Cancel reloads
 * the stored colours, redraws and reparses. Once unload has run, unloaded_ makes the public entry
 * points return early. Both unload and the destructor clear the hook, so the highlighter stops
 * calling the dialog.
 */
#include "editor/syntax_colour_dialog.h"

#include "editor/rich_box.h"
#include "shell/color_scheme.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

namespace qx {

// Built once. Rows with a caption become list items in order. Rows with a sample text join into
// the formula, so the rows without a caption put plain text between the coloured names.
const std::vector<SyntaxSampleRow>& syntaxSampleRows() {
    static const std::vector<SyntaxSampleRow> rows{
        {"Background", kSynBackground, nullptr},
        {"Basic text", kSynText, "Basic +"},
        {"Local-defined variable", kSynLocalVariable, "LDV"},
        {nullptr, kSynText, "+"},
        {"User-defined variable", kSynUdv, "UDV"},
        {nullptr, kSynText, "+"},
        {"User-defined function", kSynUdf, "UDF"},
        {nullptr, kSynText, "( 1 + 2 ) *"},
        {"Built-in function", kSynBuiltIn, "sin"},
        {nullptr, kSynText, "( 1.2 ) *"},
        {"Conversion function", kSynConversionFn, "Length"},
        {nullptr, kSynText, "("},
        {"Conversion units", kSynConversionUnit, "meter"},
        {nullptr, kSynText, ") *"},
        {"Built-in constant", kSynBuiltInConstant, "BIC"},
    };
    return rows;
}

// Each piece gets a leading space that its span also covers. Example: the first two pieces give "
// Basic + LDV", with spans (0, 8) in the text colour and (8, 4) in the local-variable colour. The
// Background row adds nothing.
SyntaxSample buildSyntaxSample(const SyntaxColours& colours) {
    SyntaxSample sample;
    for (const SyntaxSampleRow& row : syntaxSampleRows()) {
        if (!row.sample) continue;
        const QString piece = QStringLiteral(" ") + QString::fromLatin1(row.sample);
        sample.spans.push_back({static_cast<int>(sample.text.size()), static_cast<int>(piece.size()),
                                colours.SynHiGroupColor(row.group)});
        sample.text += piece;
    }
    return sample;
}

SyntaxColourDialog::SyntaxColourDialog(FormContext context, SyntaxHighlighter& highlighter, SyntaxDialogLinks links)
    : QxForm(kSyntaxColourDialogName, RestoreMode::PositionOnly, false, std::move(context)),
      highlighter_(highlighter),
      links_(std::move(links)) {
    setWindowTitle(QStringLiteral("Quandrelix Syntax Highlight Color Configure"));
    buildControls();
    // SynHiGroupColorSet calls this before it reparses the view.
    highlighter_.hooks().colourChanged = [this] {
        setButtonsEnabled(true);
        SynHiPreview();
    };
    // Both close paths reach unload, which returns at once when called again.
    setCloseBoxHandler([this] { unload(); });
    setUnloadHandler([this] { unload(); });
    // Enter (13) accepts, which unloads. Escape (27) cancels and then unloads.
    setKeyDownHandler([this](int& keyCode, int) {
        if (keyCode == 13) {
            keyCode = 0;
            acceptClicked();
        } else if (keyCode == 27) {
            keyCode = 0;
            cancelClicked();
            unload();
        }
    });
    installKeyPreview();
}

// Covers a dialog destroyed without unload having run.
SyntaxColourDialog::~SyntaxColourDialog() { highlighter_.hooks().colourChanged = nullptr; }

void SyntaxColourDialog::buildControls() {
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    setCentralWidget(central);
    auto label = [central](const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromLatin1(caption), central);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto button = [this, central](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), central);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    grid->addWidget(label("lblHLItem", "Item (double click to select color):"), 0, 0);
    list_ = new QListWidget(central);
    list_->setObjectName(QStringLiteral("lbHLItem"));
    // The list spans rows 1 to 3 of column 0; the sample spans columns 1 and 2 of row 1.
    grid->addWidget(list_, 1, 0, 3, 1);
    grid->addWidget(label("lblSyntaxExample", "Syntax Highlight example"), 0, 1, 1, 2);
    sample_ = new QTextEdit(central);
    sample_->setObjectName(QStringLiteral("rtbColSample"));
    prepareRichEquationBox(*sample_);
    sample_->setReadOnly(true);
    grid->addWidget(sample_, 1, 1, 1, 2);
    accept_ = button("cbSynHLAccept", "&Accept (Enter)");
    cancel_ = button("cbSynHLCancel", "&Cancel (Esc)");
    QPushButton* bigMac = button("cbSynHiBigMac", "BigMac");
    bigMac->setToolTip(QStringLiteral("Show BigMac screen"));
    grid->addWidget(accept_, 2, 1);
    grid->addWidget(cancel_, 2, 2);
    grid->addWidget(bigMac, 3, 2);
    grid->addWidget(label("lblSyntaxHighlightComment", "Syntax Highlighting available on the BigMac screen only"), 3,
                    1);
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { itemDoubleClicked(list_->row(item)); });
    connect(accept_, &QPushButton::clicked, this, [this] { acceptClicked(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelClicked(); });
    connect(bigMac, &QPushButton::clicked, this, [this] {
        // showBigMac is optional and may be empty.
        if (links_.showBigMac) links_.showBigMac();
    });
}

// The buttons stay disabled until a colour changes, after the sample has been drawn.
void SyntaxColourDialog::load() {
    formOpenRestore();
    setStayOnTop(true);
    SynHiPreview();
    setButtonsEnabled(false);
}

// The list is rebuilt from nothing each time, and each item carries its group under Qt::UserRole.
// The sample takes the family, boldness and size of the view's box only while the view is loaded.
void SyntaxColourDialog::SynHiPreview() {
    if (unloaded_) return;
    list_->clear();
    for (const SyntaxSampleRow& row : syntaxSampleRows()) {
        if (!row.item) continue;
        auto* item = new QListWidgetItem(QString::fromLatin1(row.item), list_);
        item->setData(Qt::UserRole, row.group);
    }
    // The sample shows the colours in the lettering of the view they are for.
    if (const std::optional<QFont> shown = highlighter_.viewFont()) {
        QFont font = sample_->font();
        font.setFamily(shown->family());
        font.setBold(shown->bold());
        // A font sized in pixels reports -1 here, and the sample keeps its own size.
        if (shown->pointSizeF() > 0) font.setPointSizeF(shown->pointSizeF());
        sample_->setFont(font);
    }
    TextEditRichBox box(sample_);
    const SyntaxColours& colours = highlighter_.colours();
    const SyntaxSample sample = buildSyntaxSample(colours);
    box.setText(sample.text);
    box.setBackground(colours.SynHiGroupColor(kSynBackground));
    // Each span is coloured by selecting it. The selection is then set to (0, 0), so no text is
    // left selected.
    for (const SyntaxSample::Span& span : sample.spans) {
        box.setSelection(span.start, span.length);
        box.setSelectionColour(span.colour);
    }
    box.setSelection(0, 0);
}

void SyntaxColourDialog::itemDoubleClicked(int row) {
    QListWidgetItem* item = list_->item(row);
    // A row with no item, or no colour picker, does nothing.
    if (!item || !links_.pickColour) return;
    const int group = item->data(Qt::UserRole).toInt();
    // The dialog's own stay-on-top would hide the colour dialog behind it.
    setStayOnTop(false);
    const std::optional<uint32_t> chosen = links_.pickColour(highlighter_.SynHiGroupColor(group));
    // Stay-on-top comes back only if the dialog was not unloaded while the picker was open.
    if (!unloaded_) setStayOnTop(true);
    // A cancelled pick changes nothing. A chosen one fires the hook, which enables the buttons and
    // redraws the sample.
    if (chosen) highlighter_.SynHiGroupColorSet(group, *chosen);
}

void SyntaxColourDialog::acceptClicked() {
    if (unloaded_) return;
    highlighter_.SynHiColorsSave();
    unload();
}

// Stays open. The reparse repaints the view's coloured box in the reloaded colours.
void SyntaxColourDialog::cancelClicked() {
    if (unloaded_) return;
    highlighter_.SynHiColorsLoad();
    SynHiPreview();
    highlighter_.SynHiParse();
    setButtonsEnabled(false);
}

void SyntaxColourDialog::setButtonsEnabled(bool on) {
    accept_->setEnabled(on);
    cancel_->setEnabled(on);
}

void SyntaxColourDialog::unload() {
    if (unloaded_) return;
    // The flag is set before the rest, so a second call, such as one from the unload handler,
    // returns at once. From then on SyntaxColouring::colourDialog reports no dialog.
    unloaded_ = true;
    highlighter_.hooks().colourChanged = nullptr;
    dismiss();
}

}  // namespace qx

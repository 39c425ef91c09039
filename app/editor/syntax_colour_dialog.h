#pragma once
// frmSyntaxColorConfigure: the list of colour items and a sample formula in
// the current colours. A double click picks an item's colour; Accept stores
// the colours, Cancel brings the stored ones back and stays open, Escape
// does the same and closes.

#include "editor/syntax_highlighter.h"
#include "shell/forms.h"

#include <optional>
#include <vector>

class QListWidget;
class QPushButton;
class QTextEdit;

namespace qx {

inline const QString kSyntaxColourDialogName = QStringLiteral("frmSyntaxColorConfigure");

// One step of the sample: a list item (when it has a caption) and a piece of
// the sample formula (when it has a text), both of one token group.
struct SyntaxSampleRow {
    const char* item;  // nullptr: no list item
    int group;
    const char* sample;  // nullptr: no sample text
};
const std::vector<SyntaxSampleRow>& syntaxSampleRows();

// The sample formula and its coloured spans.
struct SyntaxSample {
    struct Span {
        int start = 0;
        int length = 0;
        uint32_t colour = 0;
    };
    QString text;
    std::vector<Span> spans;
};
SyntaxSample buildSyntaxSample(const SyntaxColours& colours);

struct SyntaxDialogLinks {
    // The colour dialog: the chosen colour, none when cancelled.
    std::function<std::optional<uint32_t>(uint32_t current)> pickColour;
    std::function<void()> showBigMac;
};

class SyntaxColourDialog : public QxForm {
    Q_OBJECT
public:
    SyntaxColourDialog(FormContext context, SyntaxHighlighter& highlighter, SyntaxDialogLinks links);
    ~SyntaxColourDialog() override;

    void load();
    void unload();
    bool unloaded() const { return unloaded_; }

    void SynHiPreview();
    void itemDoubleClicked(int row);
    void acceptClicked();
    void cancelClicked();

private:
    void buildControls();
    void setButtonsEnabled(bool on);

    SyntaxHighlighter& highlighter_;
    SyntaxDialogLinks links_;
    QListWidget* list_ = nullptr;
    QTextEdit* sample_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool unloaded_ = false;
};

}  // namespace qx

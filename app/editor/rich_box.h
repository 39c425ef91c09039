#pragma once
// The coloured equation box over a QTextEdit: plain text only, Qt's own
// undo off (the editor keeps its own), one position per line break.

#include "editor/syntax_highlighter.h"

#include <QPointer>
#include <QTextEdit>

#include <optional>

namespace qx {

// Prepares a text edit to serve as the coloured equation box.
void prepareRichEquationBox(QTextEdit& edit);

class TextEditRichBox : public IRichBox {
public:
    explicit TextEditRichBox(QTextEdit* edit) : edit_(edit) {}
    QString text() const override;
    void setText(const QString& text) override;
    int selStart() const override;
    int selLength() const override;
    void setSelection(int start, int length) override;
    void replaceSelection(const QString& text) override;
    void setSelectionColour(uint32_t colour) override;
    void setBackground(uint32_t colour) override;
    void setRedraw(bool on) override;
    QFont font() const override;
    void colourText(uint32_t whole, const std::vector<ColourSpan>& spans, const QString* newText) override;
    QTextEdit* widget() const { return edit_; }

private:
    // What decides where the caret stands on screen.
    struct CaretView {
        int revision = 0;
        int anchor = 0;
        int position = 0;
        int across = 0;
        int down = 0;
        QSize viewport;
        QFont font;
        bool operator==(const CaretView&) const = default;
    };
    CaretView caretView() const;

    QPointer<QTextEdit> edit_;
    std::optional<CaretView> caretShown_;  // when the box last brought its caret into view
};

}  // namespace qx

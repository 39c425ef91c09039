#pragma once
// The editor logic's boxes over Qt's line edits. A program write of the text
// it already holds changes nothing (no change signal, caret kept); any other
// write keeps the selection where it can. Qt's own 32767-character cut, undo
// and context menu are off: the editor's own rules apply instead.

#include "editor/whole_text_box.h"

#include <QPointer>

#include <QLineEdit>

namespace qx {

inline constexpr int kLineEditNoLimit = 1 << 24;

// Prepares a line edit to serve as an equation box.
void prepareEquationLineEdit(QLineEdit& edit);

struct FeedbackPanelState;
// Shows the feedback panel's text from its start, in its colours (the tip
// is the caller's).
void showFeedbackText(QLineEdit& panel, const FeedbackPanelState& state);

class LineEditBox : public WholeTextBox {
public:
    explicit LineEditBox(QLineEdit* edit) : edit_(edit) {}
    void focus() override;
    QLineEdit* widget() const { return edit_; }

protected:
    bool attached() const override { return !edit_.isNull(); }
    QWidget* widgetShown() const override { return edit_; }
    QString widgetText() const override;
    int widgetSelStart() const override;
    int widgetSelLength() const override;
    void write(const QString& text) override;
    void select(int start, int length) override;

private:
    QPointer<QLineEdit> edit_;
};

class LineEditResultBox : public IResultBox {
public:
    explicit LineEditResultBox(QLineEdit* edit) : edit_(edit) {}
    QString text() const override;
    void showStyled(const QString& text, const ResultStyle& style) override;

private:
    QPointer<QLineEdit> edit_;
};

}  // namespace qx

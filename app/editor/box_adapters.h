#pragma once
// The editor logic's boxes over Qt's line edits. A program write of the text
// it already holds changes nothing (no change signal, caret kept); any other
// write keeps the selection where it can. Qt's own 32767-character cut, undo
// and context menu are off: the editor's own rules apply instead.

#include "editor/editor_seams.h"

#include <QPointer>

#include <QLineEdit>

namespace qx {

inline constexpr int kLineEditNoLimit = 1 << 24;

// Prepares a line edit to serve as an equation box.
void prepareEquationLineEdit(QLineEdit& edit);

class LineEditBox : public IEquationBox {
public:
    explicit LineEditBox(QLineEdit* edit) : edit_(edit) {}
    QString text() const override;
    void setText(const QString& text) override;
    int selStart() const override;
    int selLength() const override;
    void setSelection(int start, int length) override;
    void replaceSelection(const QString& text) override;
    QLineEdit* widget() const { return edit_; }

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

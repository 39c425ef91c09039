#pragma once
// An equation box over a multi-line plain-text box, for the views that show
// the equation uncut and uncollapsed. A program write of the text it
// already holds changes nothing; any other write keeps the selection where
// it can. Qt's own undo and context menu are off.

#include "editor/editor_seams.h"

#include <QPlainTextEdit>
#include <QPointer>

namespace qx {

void preparePlainEquationBox(QPlainTextEdit& edit);

class PlainTextBox : public IEquationBox {
public:
    explicit PlainTextBox(QPlainTextEdit* edit) : edit_(edit) {}
    QString text() const override;
    void setText(const QString& text) override;
    int selStart() const override;
    int selLength() const override;
    void setSelection(int start, int length) override;
    void replaceSelection(const QString& text) override;
    QPlainTextEdit* widget() const { return edit_; }

private:
    QPointer<QPlainTextEdit> edit_;
};

}  // namespace qx

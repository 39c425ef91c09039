#pragma once
// An equation box over a multi-line plain-text box, for the views that show
// the equation uncut and uncollapsed. A program write of the text it
// already holds changes nothing; any other write keeps the selection where
// it can. Qt's own undo and context menu are off.

#include "editor/whole_text_box.h"

#include <QPlainTextEdit>
#include <QPointer>

namespace qx {

void preparePlainEquationBox(QPlainTextEdit& edit);

class PlainTextBox : public WholeTextBox {
public:
    explicit PlainTextBox(QPlainTextEdit* edit) : edit_(edit) {}
    QString text() const override;
    int selStart() const override;
    int selLength() const override;
    void focus() override;
    QPlainTextEdit* widget() const { return edit_; }

protected:
    bool attached() const override { return !edit_.isNull(); }
    void write(const QString& text) override;
    void select(int start, int length) override;

private:
    QPointer<QPlainTextEdit> edit_;
};

}  // namespace qx

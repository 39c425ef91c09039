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

// The text a plain-text box gives back for `text`: each CR LF, CR, LF,
// paragraph or line separator read as LF, a no-break space as a space.
QString plainTextAsShown(const QString& text);

class PlainTextBox : public WholeTextBox {
public:
    explicit PlainTextBox(QPlainTextEdit* edit) : edit_(edit) {}
    void focus() override;
    QPlainTextEdit* widget() const { return edit_; }

protected:
    bool attached() const override { return !edit_.isNull(); }
    QWidget* widgetShown() const override { return edit_; }
    QString asShown(const QString& text) const override { return plainTextAsShown(text); }
    QString widgetText() const override;
    int widgetSelStart() const override;
    int widgetSelLength() const override;
    void write(const QString& text) override;
    void select(int start, int length) override;

private:
    QPointer<QPlainTextEdit> edit_;
};

}  // namespace qx

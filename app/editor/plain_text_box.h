#pragma once
// An equation box over a multi-line plain-text box, for the views that show
// the equation uncut and uncollapsed. A program write of the text it
// already holds changes nothing; any other write keeps the selection where
// it can. Qt's own undo and context menu are off.
//
// While its widget is hidden in its window (another box shows the equation
// in its place) the box holds the text and selection itself: a long formula
// is not laid out on every key for a box nobody sees. The widget takes them
// when it is shown again, or at the next read after that.

#include "editor/whole_text_box.h"

#include <QPlainTextEdit>
#include <QPointer>

#include <functional>
#include <optional>

namespace qx {

void preparePlainEquationBox(QPlainTextEdit& edit);

// The text a plain-text box gives back for `text`: each CR LF, CR, LF,
// paragraph or line separator read as LF, a no-break space as a space.
QString plainTextAsShown(const QString& text);

class PlainTextBox : public WholeTextBox {
public:
    explicit PlainTextBox(QPlainTextEdit* edit) : edit_(edit) {}
    QString text() const override;
    int selStart() const override;
    int selLength() const override;
    void focus() override;
    QPlainTextEdit* widget() const { return edit_; }

    // Called for a change of the text while it is held, where the widget
    // would have signalled its own change.
    void onHeldTextChange(std::function<void()> changed) { heldChanged_ = std::move(changed); }
    // The held text and selection into the widget, without its signals: the
    // change was followed when it was held.
    void release() const;
    bool holding() const { return held_.has_value(); }
    // The widget's own edit came after what was held.
    void forgetHeld() { held_.reset(); }

protected:
    bool attached() const override { return !edit_.isNull(); }
    void write(const QString& text) override;
    void select(int start, int length) override;

private:
    struct Held {
        QString text;
        int start = 0;
        int length = 0;
    };
    bool widgetHidden() const;
    // The held state, released first when the widget shows again.
    const Held* heldState() const;
    Held& hold();

    QPointer<QPlainTextEdit> edit_;
    mutable std::optional<Held> held_;
    std::function<void()> heldChanged_;
};

}  // namespace qx

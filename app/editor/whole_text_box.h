#pragma once
// The write rules of the equation boxes whose widget holds the equation as
// one string: a program write of the text it already holds changes nothing;
// any other write keeps the selection where it can; a selection asked for is
// cut to the text. The widget may be gone: then reads are empty and writes
// do nothing.
//
// A box may hold the text and selection itself while its widget is not on
// screen: a long formula is then not laid out on every key for a box nobody
// sees. The widget takes them when it shows again (its window calls
// release()), or at the first read after that.

#include "editor/editor_seams.h"

#include <functional>
#include <optional>

class QEvent;
class QWidget;

namespace qx {

class WholeTextBox : public IEquationBox {
public:
    QString text() const final;
    int selStart() const final;
    int selLength() const final;
    void setText(const QString& text) final;
    void setSelection(int start, int length) final;
    void replaceSelection(const QString& text) final;

    // From now on the box holds what is written while its widget is hidden;
    // `changed` stands in for the widget's own change signal then.
    void holdWhileHidden(std::function<void()> changed) { heldChanged_ = std::move(changed); }
    // The held text and selection into the widget, without its signals: the
    // change was followed when it was held.
    void release() const;
    // The widget changed itself: what the box held is past.
    void forgetHeld() { held_.reset(); }
    // Input reaching the hidden widget edits what the box holds: the widget
    // takes it first.
    void releaseForInput(const QEvent& event) const;
    bool holding() const { return held_.has_value(); }

protected:
    virtual bool attached() const = 0;
    virtual QWidget* widgetShown() const = 0;
    // The text the widget gives back for `text`.
    virtual QString asShown(const QString& text) const { return text; }
    virtual QString widgetText() const = 0;
    virtual int widgetSelStart() const = 0;
    virtual int widgetSelLength() const = 0;
    // The widget's own writes; select gets a range inside the text.
    virtual void write(const QString& text) = 0;
    virtual void select(int start, int length) = 0;

private:
    struct Held {
        QString text;
        int start = 0;
        int length = 0;
    };
    bool holds() const;
    // The held state; released first when the widget shows again.
    const Held* heldState() const;
    Held& hold();

    mutable std::optional<Held> held_;
    std::function<void()> heldChanged_;
};

}  // namespace qx

/*
 * Keeps an equation box's text and selection in a held copy while its widget is hidden and
 * heldChanged_ is set, and reads and writes the widget directly otherwise. Readers go through
 * heldState, which writes the held copy back once holding no longer applies. The listed input
 * events release it at once. The widget writes done by a release run with its signals blocked.
 */
#include "editor/whole_text_box.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace qx {

bool WholeTextBox::holds() const {
    const QWidget* widget = heldChanged_ ? widgetShown() : nullptr;
    return widget && !widget->isVisible();
}

const WholeTextBox::Held* WholeTextBox::heldState() const {
    if (held_ && !holds()) release();
    return held_ ? &*held_ : nullptr;
}

WholeTextBox::Held& WholeTextBox::hold() {
    // The first hold starts from the widget's current text and selection.
    if (!held_) held_ = Held{widgetText(), widgetSelStart(), widgetSelLength()};
    return *held_;
}

void WholeTextBox::release() const {
    if (!held_ || !attached()) return;
    const Held held = *std::exchange(held_, std::nullopt);
    auto* self = const_cast<WholeTextBox*>(this);
    const QSignalBlocker quiet(widgetShown());
    // The widget's text is rewritten only when it differs, but the selection is always put back.
    if (widgetText() != held.text) self->write(held.text);
    self->select(held.start, held.length);
}

void WholeTextBox::releaseForInput(const QEvent& event) const {
    if (!held_) return;
    switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Drop: release(); break;
        default: break;
    }
}

QString WholeTextBox::text() const {
    if (const Held* held = heldState()) return held->text;
    return attached() ? widgetText() : QString();
}

int WholeTextBox::selStart() const {
    if (const Held* held = heldState()) return held->start;
    return attached() ? widgetSelStart() : 0;
}

int WholeTextBox::selLength() const {
    if (const Held* held = heldState()) return held->length;
    return attached() ? widgetSelLength() : 0;
}

void WholeTextBox::setText(const QString& text) {
    if (!attached() || this->text() == text) return;
    const int start = selStart();
    const int length = selLength();
    if (holds()) {
        hold().text = asShown(text);
        setSelection(start, length);
        heldChanged_();
        return;
    }
    release();
    write(text);
    setSelection(start, length);
}

void WholeTextBox::setSelection(int start, int length) {
    if (!attached()) return;
    const int size = static_cast<int>(text().size());
    start = std::clamp(start, 0, size);
    // Clamped to the current text: with 5 characters, start 7 becomes 5 and the length becomes 0.
    length = std::clamp(length, 0, size - start);
    if (holds()) {
        Held& held = hold();
        held.start = start;
        held.length = length;
        return;
    }
    release();
    select(start, length);
}

void WholeTextBox::replaceSelection(const QString& text) {
    if (!attached()) return;
    const QString now = this->text();
    const int start = selStart();
    const int length = selLength();
    // E.g. "a+b" with "+" selected (1, 1) and text "-" gives "a-b", with the caret at 2, after the
    // inserted text.
    const QString next = now.left(start) + text + now.mid(start + length);
    if (next != now) {
        if (holds()) {
            hold().text = asShown(next);
            heldChanged_();
        } else {
            release();
            write(next);
        }
    }
    setSelection(start + static_cast<int>(text.size()), 0);
}

}  // namespace qx

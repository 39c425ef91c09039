#include "editor/whole_text_box.h"

#include <algorithm>

namespace qx {

void WholeTextBox::setText(const QString& text) {
    if (!attached() || this->text() == text) return;
    const int start = selStart();
    const int length = selLength();
    write(text);
    setSelection(start, length);
}

void WholeTextBox::setSelection(int start, int length) {
    if (!attached()) return;
    const int size = static_cast<int>(text().size());
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    select(start, length);
}

void WholeTextBox::replaceSelection(const QString& text) {
    if (!attached()) return;
    const QString now = this->text();
    const int start = selStart();
    const int length = selLength();
    const QString next = now.left(start) + text + now.mid(start + length);
    if (next != now) write(next);
    setSelection(start + static_cast<int>(text.size()), 0);
}

}  // namespace qx

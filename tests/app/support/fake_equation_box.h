/*
 * FakeEquationBox keeps the text and selection in plain fields, so editing code can be driven and
 * checked without a widget. setText counts each real change and calls onChange, and
 * replaceSelection works through setText and then setSelection. FakeResultBox keeps only the last
 * text shown and drops its style.
 */
#pragma once
// An equation box without a widget: text, selection and a count of writes;
// and a result box that keeps what it was last given.

#include "editor/editor_seams.h"

#include <algorithm>
#include <functional>

namespace qxtest {

struct FakeEquationBox : qx::IEquationBox {
    QString value;
    int start = 0;
    int length = 0;
    int writes = 0;
    std::function<void()> onChange;

    FakeEquationBox() = default;
    FakeEquationBox(const QString& text, int selStart, int selLength = 0)
        : value(text), start(selStart), length(selLength) {}

    QString text() const override { return value; }
    void setText(const QString& t) override {
        // Setting an unchanged text is no write: writes stays as it is and onChange is not called.
        if (t == value) return;
        ++writes;
        value = t;
        // The selection is cut to fit the new text. With start 5, length 3 and a new text of 6
        // characters, start stays 5 and length becomes 1.
        start = std::min<int>(start, static_cast<int>(value.size()));
        length = std::min<int>(length, static_cast<int>(value.size()) - start);
        if (onChange) onChange();
    }
    int selStart() const override { return start; }
    int selLength() const override { return length; }
    void setSelection(int s, int l) override {
        const int size = static_cast<int>(value.size());
        start = std::clamp(s, 0, size);
        length = std::clamp(l, 0, size - start);
    }
    void replaceSelection(const QString& t) override {
        // The caret ends just past the inserted text. Replacing "bc" in "abcd" (start 1, length 2)
        // by "X" gives "aXd" with start 2 and length 0.
        const int at = start;
        setText(value.left(start) + t + value.mid(start + length));
        setSelection(at + static_cast<int>(t.size()), 0);
    }
};

struct FakeResultBox : qx::IResultBox {
    QString shown;

    FakeResultBox() = default;
    explicit FakeResultBox(const QString& text) : shown(text) {}

    QString text() const override { return shown; }
    void showStyled(const QString& t, const qx::ResultStyle&) override { shown = t; }
};

}  // namespace qxtest

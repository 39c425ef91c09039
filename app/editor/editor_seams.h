#pragma once
// The small interfaces through which the editor logic reaches boxes, the
// engine and the user. The windows implement them over widgets; the tests
// implement them with plain fakes.

#include "shell/shared_state.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace qx {

// One equation box. Writes through setText keep the caret and announce no
// change when the text is already what is asked for.
class IEquationBox {
public:
    virtual ~IEquationBox() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual int selStart() const = 0;
    virtual int selLength() const = 0;
    virtual void setSelection(int start, int length) = 0;
    virtual void replaceSelection(const QString& text) = 0;
    // Takes the keyboard focus; a box with no widget of its own has none to take.
    virtual void focus() {}
    QString selectedText() const { return text().mid(selStart(), selLength()); }
};

// How a result text is shown: the colour element's record and the alignment.
// Colours are 0x00BBGGRR or 0x800000nn system colours, kept as such.
struct ResultStyle {
    int element = 1;
    uint32_t fore = 0;
    uint32_t back = 0x00FFFFFF;
    bool bold = false;
    QString fontName;
    float fontSize = 10.0f;
    bool rightAligned = true;
};

class IResultBox {
public:
    virtual ~IResultBox() = default;
    virtual QString text() const = 0;
    virtual void showStyled(const QString& text, const ResultStyle& style) = 0;
};

// The colour scheme's records by element number (0..9).
class IResultColors {
public:
    virtual ~IResultColors() = default;
    virtual ResultStyle element(int index) const = 0;
};

// The evaluation export: calls onResult at most once, inside the call.
class IEvaluator {
public:
    virtual ~IEvaluator() = default;
    using ResultFn = std::function<void(const QString& text, int status)>;
    virtual void startTest(const QString& text, const QString* secondText,
                           const DisplayOptions& options, const ResultFn& onResult) = 0;
};

// An equation box's undo list.
class IUndoList {
public:
    virtual ~IUndoList() = default;
    virtual void push(IEquationBox& box) = 0;
    // Empties it: what comes next starts a list of its own.
    virtual void clear(IEquationBox& box) = 0;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
};

class INotifier {
public:
    virtual ~INotifier() = default;
    virtual void information(const QString& title, const QString& text) = 0;
};

}  // namespace qx

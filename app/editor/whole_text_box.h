#pragma once
// The write rules of the equation boxes whose widget holds the equation as
// one string: a program write of the text it already holds changes nothing;
// any other write keeps the selection where it can; a selection asked for is
// cut to the text. The widget may be gone: then reads are empty and writes
// do nothing.

#include "editor/editor_seams.h"

namespace qx {

class WholeTextBox : public IEquationBox {
public:
    void setText(const QString& text) final;
    void setSelection(int start, int length) final;
    void replaceSelection(const QString& text) final;

protected:
    virtual bool attached() const = 0;
    // The widget's own writes; select gets a range inside the text.
    virtual void write(const QString& text) = 0;
    virtual void select(int start, int length) = 0;
};

}  // namespace qx

#pragma once
// The built conversion formula into the equation editor's box: at the caret,
// or in place of the whole equation.

#include "editor/editor_seams.h"

namespace qx {

// Ctrl alone held on the insert button replaces the whole equation.
inline bool InsertReplacesAll(int shiftState) { return shiftState == 2; }

// The selection (the whole text when `replaceAll`) becomes the formula and
// the caret stands after it; `selectAfter` selects the box's new text.
void InsertConversion(IEquationBox& box, const QString& formula, bool replaceAll, bool selectAfter);

}  // namespace qx

/*
 * Puts a formula into the equation box in place of the selection, with the caret after it.
 */
#include "conversion/conversion_insert.h"

namespace qx {

void InsertConversion(IEquationBox& box, const QString& formula, bool replaceAll, bool selectAfter) {
    if (replaceAll) box.setSelection(0, static_cast<int>(box.text().size()));
    const int start = box.selStart();
    box.replaceSelection(formula);
    // The start is read before replacing, so a 5-character formula put in at 3 leaves the caret at
    // 8.
    box.setSelection(start + static_cast<int>(formula.size()), 0);
    if (selectAfter) box.setSelection(0, static_cast<int>(box.text().size()));
}

}  // namespace qx

// Unit names that hold the list separator outside brackets: the German
// list separator "." splits "magn. constant (N/A\xB2)" in two, and a user
// types the name as the list shows it.
#pragma once

#include "conversion_table.h"
#include "eval_services.h"

namespace qx {

// Joins each run of two or more pieces that, compared as the unit lookup
// compares them, is a name or alias of one of the table's units split at
// the separator: the run becomes that spelling. Longer runs first, from the
// left; a run whose first piece names a unit by itself is left alone, so
// "magn. constant (N/A\xB2)" is one argument whether a value stands before
// it or not.
void rejoinUnitNames(const ConversionTable& table, char listSeparator, char decimalPoint, ArgumentTexts& pieces);

}  // namespace qx

// Unit names that hold the list separator outside brackets: the German
// list separator "." splits "magn. constant (N/A\xB2)" in two, and a user
// types the name as the list shows it.
#pragma once

#include "conversion_table.h"
#include "eval_services.h"

namespace qx {

// While the pieces are more than the table takes, joins each run of pieces
// that, compared as the unit lookup compares them, is a name or alias of
// one of its units split at the separator; the run becomes that spelling.
void rejoinUnitNames(const ConversionTable& table, char listSeparator, ArgumentTexts& pieces);

}  // namespace qx

/*
 * Answers Total with the evaluator's sum of local variables, ignoring the argument.
 */
#include "builtins_handlers.h"

namespace qx::builtins {

double totalValue(EvalServices& s, double) { return s.sumOfLocalVariables(); }

}  // namespace qx::builtins

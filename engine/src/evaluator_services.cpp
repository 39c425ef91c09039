#include "evaluator_services.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine.h"
#include "substitution.h"

namespace qx {

double CallServices::evalArgText(std::string_view text) {
    if (ev_.error.raised) return 0;
    if (++ev_.work > kMaxEvaluationWork) return reportError(evalErrorInfo(EvalError::WorkLimit).text, kError);
    const double value = evaluateArgumentText(ev_, frame_.scope, text);
    // A NaN handed to a handler can vanish inside it (as a condition, a
    // count): it is reported where it arises.
    if (std::isnan(value) && !ev_.error.raised) {
        const EvalErrorInfo& nan = evalErrorInfo(EvalError::NotANumber);
        return reportError(nan.text, nan.severity);
    }
    return value;
}

double CallServices::reportError(std::string_view text, int severity) {
    return raiseError(ev_, frame_, text, severity, at_);
}

double CallServices::evalWithSubstitution(std::string_view formula, std::string_view name,
                                          std::string_view replacement) {
    if (ev_.error.raised) return 0;
    if (++ev_.work > kMaxEvaluationWork) return reportError(evalErrorInfo(EvalError::WorkLimit).text, kError);
    const std::string body =
        substituteWords(formula, {std::string(name)}, {std::string(replacement)});
    FormulaRecord temporary;
    temporary.kind = kTemporary;
    Frame frame;
    frame.record = &temporary;
    frame.text = body;
    Parser parser(ev_, frame, body.data(), body.data() + body.size());
    return parser.evaluateSpan();
}

// The variable is a local of its own scope on top of the caller's, so the
// formula sees both and no number is ever written out as text.
double CallServices::evalWithLocalVariable(std::string_view formula, std::string_view name, double value) {
    if (ev_.error.raised) return 0;
    if (++ev_.work > kMaxEvaluationWork) return reportError(evalErrorInfo(EvalError::WorkLimit).text, kError);
    LocalVariables bound;
    bound.set(name, value);
    Frame frame;
    frame.text = formula;
    frame.scope = LocalScope{&bound, &frame_.scope};
    Parser parser(ev_, frame, formula.data(), formula.data() + formula.size());
    return parser.evaluateSpan();
}

double CallServices::sumOfLocalVariables() const {
    return ev_.underEvaluation != nullptr ? ev_.underEvaluation->sum() : 0;
}

const SyntaxChars& CallServices::syntax() const { return engine().syntax; }

int CallServices::random15() { return engine().random.next(); }

}  // namespace qx

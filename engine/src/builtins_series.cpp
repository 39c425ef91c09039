// series(fn, x, op, start, end, step): fn evaluated at start, start + step,
// ... up to and including end, the terms combined by op.
#include <cmath>

#include "builtin_errors.h"
#include "builtins_handlers.h"
#include "builtins_support.h"
#include "numeric.h"

namespace qx::builtins {
namespace {

constexpr double kMaxTerms = 1000;
// Points are start + k*step; the end counts as reached within this share of
// a step, so 0 to 0.3 by 0.1 has its four points despite 0.3/0.1 < 3.
constexpr double kEndTolerance = 1e-9;

struct Combined {
    double value;
    bool ok;
};

Combined combine(char op, double result, double term) {
    switch (op) {
        case '+': return {result + term, true};
        case '-': return {result - term, true};
        case '*': return {result * term, true};
        case '/': return {term == 0 ? result : result / term, true};
        case '\\': {
            if (term == 0) return {result, true};
            const auto r = flooredMod(result, term);
            return {r ? *r : 0, r.has_value()};
        }
        case '^': return {std::pow(result, term), true};
        default: return {result, true};
    }
}

}  // namespace

double seriesTexts(EvalServices& s, const ArgumentTexts& a) {
    if (a.size() < 6) return 0;
    const auto limits = evalArguments(s, ArgumentTexts(a.begin() + 3, a.begin() + 6), 3);
    if (!limits) return 0;
    const double start = (*limits)[0], end = (*limits)[1], step = std::fabs((*limits)[2]);
    if (std::isnan(start) || std::isnan(end) || std::isnan(step)) return std::nan("");
    if (step == 0) return s.reportError(builtin_errors::kStepZero);
    const double direction = end >= start ? 1 : -1;
    const double steps = std::fabs(end - start) / step;
    const double wholeSteps = std::floor(steps + kEndTolerance * std::fmax(1.0, steps));
    if (!(wholeSteps + 1 <= kMaxTerms)) return s.reportError(builtin_errors::kMaxIteration);

    const std::string& formula = a[0];
    const std::string& variable = a[1];
    const char op = a[2].empty() ? '\0' : a[2][0];
    double result = 0;
    for (double k = 0; k <= wholeSteps; k += 1) {
        const double term = s.evalWithLocalVariable(formula, variable, start + direction * k * step);
        if (s.errorRaised()) return 0;
        if (k == 0) {
            result = term;
            continue;
        }
        const Combined c = combine(op, result, term);
        if (!c.ok) return s.reportError(builtin_errors::kModDivideZero);
        result = c.value;
    }
    return result;
}

}  // namespace qx::builtins

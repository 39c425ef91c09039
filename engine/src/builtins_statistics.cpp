// Statistics over a list of arguments. Each argument is evaluated once, in
// order, so a list with rand() in it sorts and averages one set of values.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "builtins_handlers.h"
#include "builtins_support.h"

namespace qx::builtins {
namespace {

double sumOf(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

double meanOf(const std::vector<double>& v) { return sumOf(v) / static_cast<double>(v.size()); }

// sqrt(|V / divisor|), V the sum of squared deviations from the mean.
double deviation(EvalServices& s, const ArgumentTexts& a, bool sample) {
    const auto v = evalAllArguments(s, a);
    if (!v || v->size() < 2) return 0;
    const double m = meanOf(*v);
    double squares = 0;
    for (double x : *v) squares += (x - m) * (x - m);
    const double n = static_cast<double>(v->size());
    return std::sqrt(std::fabs(squares / (sample ? n - 1 : n)));
}

}  // namespace

double sumTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalAllArguments(s, a);
    return v ? sumOf(*v) : 0;
}

double sumsqTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalAllArguments(s, a);
    if (!v) return 0;
    double sum = 0;
    for (double x : *v) sum += std::pow(x, 2);
    return sum;
}

double productTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalAllArguments(s, a);
    if (!v) return 0;
    double product = 1;
    for (double x : *v) product *= x;
    return product;
}

// The items are counted, not evaluated.
double countTexts(EvalServices&, const ArgumentTexts& a) { return static_cast<double>(a.size()); }

double meanTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalAllArguments(s, a);
    return (v && !v->empty()) ? meanOf(*v) : 0;
}

double gmeanTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalAllArguments(s, a);
    if (!v || v->empty()) return 0;
    double logs = 0;
    for (double x : *v) logs += std::log10(x);
    return std::pow(10.0, logs / static_cast<double>(v->size()));
}

double hmeanTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalAllArguments(s, a);
    if (!v || v->empty()) return 0;
    double reciprocals = 0;
    for (double x : *v) reciprocals += 1 / x;
    return static_cast<double>(v->size()) / reciprocals;
}

double medianTexts(EvalServices& s, const ArgumentTexts& a) {
    auto v = evalAllArguments(s, a);
    if (!v || v->empty()) return 0;
    // NaN has no place in an order; it goes last rather than breaking the sort.
    std::sort(v->begin(), v->end(), [](double x, double y) {
        if (std::isnan(x)) return false;
        return std::isnan(y) || x < y;
    });
    const size_t n = v->size();
    return n % 2 == 1 ? (*v)[n / 2] : ((*v)[n / 2 - 1] + (*v)[n / 2]) / 2;
}

double stDevTexts(EvalServices& s, const ArgumentTexts& a) { return deviation(s, a, true); }
double stDevnTexts(EvalServices& s, const ArgumentTexts& a) { return deviation(s, a, false); }

}  // namespace qx::builtins

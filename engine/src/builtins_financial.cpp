// Annuity values. At zero interest each formula is 0/0; its limit is used.
#include <cmath>

#include "builtins_handlers.h"
#include "builtins_support.h"

namespace qx::builtins {

// pmt * (1 - (1 + ir)^-np) / ir
double pvTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 3);
    if (!v) return 0;
    const double payment = (*v)[0], rate = (*v)[1], periods = (*v)[2];
    if (rate == 0) return payment * periods;
    return payment * (1 - 1 / std::pow(1 + rate, periods)) / rate;
}

// pmt * ((1 + ir)^np - 1) / ir
double fvTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 3);
    if (!v) return 0;
    const double payment = (*v)[0], rate = (*v)[1], periods = (*v)[2];
    if (rate == 0) return payment * periods;
    return payment * (std::pow(1 + rate, periods) - 1) / rate;
}

// ln(fv / pv) / ln(1 + ir)
double npTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 3);
    if (!v) return 0;
    const double rate = (*v)[0], present = (*v)[1], future = (*v)[2];
    return std::log(future / present) / std::log(1 + rate);
}

// ir * pv / (1 - (1 + ir)^-np)
double pmtTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 3);
    if (!v) return 0;
    const double rate = (*v)[0], periods = (*v)[1], present = (*v)[2];
    if (rate == 0) return present / periods;
    return rate * present / (1 - std::pow(1 + rate, -periods));
}

}  // namespace qx::builtins

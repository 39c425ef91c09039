#include "units_handlers.h"

#include <cmath>
#include <optional>

namespace qx {
namespace {

struct ValueAndUnits {
    double value = 1;
    std::string_view from;
    std::string_view to;
};

// (from, to) with the value 1, or (value, from, to).
std::optional<ValueAndUnits> readValueAndUnits(EvalServices& services, const ArgumentTexts& arguments) {
    if (arguments.size() < 2 || arguments.size() > 3) return std::nullopt;
    ValueAndUnits result;
    const size_t first = arguments.size() - 2;
    if (first == 1) result.value = services.evalArgText(arguments[0]);
    result.from = arguments[first];
    result.to = arguments[first + 1];
    return result;
}

// v * f / g in extended precision, whose range holds the product of any two
// doubles: it overflows or underflows only where the quotient itself does,
// and a unit converted to one of its own size gives back the value itself.
double scaled(double v, double f, double g) {
    if (f == g) return v;
    return static_cast<double>(static_cast<long double>(v) * f / g);
}

// A factor of 0 (or a broken one) can only mean a missing unit: a product
// test would also fire when two tiny factors underflow.
bool usable(const UnitEntry* u) { return u != nullptr && std::isfinite(u->factor) && u->factor != 0; }

double convertWith(EvalServices& services, const ArgumentTexts& arguments, const UnitFinder& find,
                   const char* errorText, bool unitsPerBase) {
    const auto call = readValueAndUnits(services, arguments);
    if (!call) return services.reportError(errorText);
    if (services.errorRaised()) return 0;
    const UnitEntry* from = find(call->from);
    const UnitEntry* to = find(call->to);
    if (!usable(from) || !usable(to)) return services.reportError(errorText);
    return scaled(call->value, unitsPerBase ? to->factor : from->factor, unitsPerBase ? from->factor : to->factor);
}

}  // namespace

double convertBetweenUnits(EvalServices& services, const ArgumentTexts& arguments, const UnitFinder& find,
                           const char* errorText) {
    return convertWith(services, arguments, find, errorText, false);
}

double convertBetweenInverseUnits(EvalServices& services, const ArgumentTexts& arguments,
                                  const UnitFinder& find, const char* errorText) {
    return convertWith(services, arguments, find, errorText, true);
}

double lookUpNamedValue(EvalServices& services, const ArgumentTexts& arguments, const UnitFinder& find,
                        const char* errorText) {
    if (arguments.empty() || arguments.size() > 2) return services.reportError(errorText);
    double multiplier = 1;
    if (arguments.size() == 2) {
        multiplier = services.evalArgText(arguments[0]);
        if (services.errorRaised()) return 0;
    }
    const UnitEntry* named = find(arguments.back());
    if (named == nullptr) return services.reportError(errorText);
    return multiplier * named->factor;
}

double convertTemperature(EvalServices& services, const ArgumentTexts& arguments, const UnitFinder& findExact,
                          std::span<const UnitEntry> units, std::span<const TemperatureScale> scales,
                          const char* errorText) {
    if (arguments.size() != 3) return services.reportError(errorText);
    const double reading = services.evalArgText(arguments[0]);
    if (services.errorRaised()) return 0;
    auto scaleOf = [&](std::string_view text) -> const TemperatureScale* {
        const UnitEntry* u = findExact(text);
        if (u == nullptr) return nullptr;
        const auto row = static_cast<size_t>(u - units.data());
        return row < scales.size() ? &scales[row] : nullptr;
    };
    const TemperatureScale* from = scaleOf(arguments[1]);
    const TemperatureScale* to = scaleOf(arguments[2]);
    if (from == nullptr || to == nullptr) return services.reportError(errorText);
    // Taking the offset off and putting it back would round a reading near 0.
    if (from == to) return reading;
    return from->scale * (reading - from->offset) / to->scale + to->offset;
}

}  // namespace qx

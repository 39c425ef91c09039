// Temperature scales. The factors are unused: a reading converts through
// the scale and offset of its scale: Celsius = scale * (reading - offset).
#include "units_data.h"

namespace qx {
namespace {

constexpr UnitEntry kTemperature[] = {
    unit(1, "Celsius", "c,centigrade,\xB0""C,degC"),
    unit(1, "Fahrenheit", "f,\xB0""F,degF"),
    unit(1, "Kelvin", "k"),
    unit(1, "Rankine", "degR"),
    unit(1, "Reaumur", "R\xE9""aumur"),
};

constexpr TemperatureScale kScales[] = {
    {1, 0},
    {0.5555555555555556, 32},
    {1, 273.15},
    {0.5555555555555556, 491.67},
    {1.25, 0},
};

static_assert(std::size(kTemperature) == std::size(kScales));

}  // namespace

std::span<const UnitEntry> temperatureUnits() { return kTemperature; }
std::span<const TemperatureScale> temperatureScales() { return kScales; }

}  // namespace qx

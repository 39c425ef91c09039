// The conversion calls: a value and unit names in, the converted value out.
// Each reports the error text of its table when a unit is not found.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "conversion_table.h"
#include "eval_services.h"
#include "units_data.h"

namespace qx {

using UnitFinder = std::function<const UnitEntry*(std::string_view text)>;

// (from, to) or (value, from, to): value * f / g, where f and g are the
// sizes of the two units. The units are looked up after the value is
// evaluated, so a lookup sees any table the value's own evaluation changed.
double convertBetweenUnits(EvalServices& services, const ArgumentTexts& arguments, const UnitFinder& find,
                           const char* errorText);

// As convertBetweenUnits for lists that give units per base unit (Angle:
// units per radian): value * g / f.
double convertBetweenInverseUnits(EvalServices& services, const ArgumentTexts& arguments,
                                  const UnitFinder& find, const char* errorText);

// (name) or (multiplier, name): the named value, times the multiplier.
double lookUpNamedValue(EvalServices& services, const ArgumentTexts& arguments, const UnitFinder& find,
                        const char* errorText);

// (reading, from, to) between temperature scales, by their own scale and
// offset rather than a factor: the scales do not share a zero.
double convertTemperature(EvalServices& services, const ArgumentTexts& arguments, const UnitFinder& findExact,
                          std::span<const UnitEntry> units, std::span<const TemperatureScale> scales,
                          const char* errorText);

}  // namespace qx

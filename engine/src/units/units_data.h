// The unit lists of the conversion tables, one data file each. A list's
// factors are sizes in the table's base unit (Angle: units per radian; the
// one-name tables: the value itself).
#pragma once

#include <span>

#include "conversion_table.h"

namespace qx {

// A row of a unit list; the second name is unused by every static list.
constexpr UnitEntry unit(double factor, const char* name, const char* aliases = nullptr) {
    return UnitEntry{factor, name, aliases, nullptr};
}

std::span<const UnitEntry> accelerationUnits();
std::span<const UnitEntry> angleUnits();
std::span<const UnitEntry> areaUnits();
std::span<const UnitEntry> atomicMassUnits();
std::span<const UnitEntry> capacitanceUnits();
std::span<const UnitEntry> constantUnits();
std::span<const UnitEntry> currentUnits();
std::span<const UnitEntry> densityUnits();
std::span<const UnitEntry> densityMaterialUnits();
std::span<const UnitEntry> energyUnits();
std::span<const UnitEntry> flowMassUnits();
std::span<const UnitEntry> flowMoleUnits();
std::span<const UnitEntry> flowVolumeUnits();
std::span<const UnitEntry> forceUnits();
std::span<const UnitEntry> frequencyUnits();
std::span<const UnitEntry> illuminanceUnits();
std::span<const UnitEntry> lengthUnits();
std::span<const UnitEntry> luminanceUnits();
std::span<const UnitEntry> metricPrefixUnits();
std::span<const UnitEntry> powerUnits();
std::span<const UnitEntry> pressureUnits();
std::span<const UnitEntry> radioactivityUnits();
std::span<const UnitEntry> speedUnits();
std::span<const UnitEntry> temperatureUnits();
std::span<const UnitEntry> torqueUnits();
std::span<const UnitEntry> viscosityUnits();
std::span<const UnitEntry> viscosityMaterialUnits();
std::span<const UnitEntry> volumeUnits();
std::span<const UnitEntry> weightUnits();

// The temperature scales: value = scale * (reading - offset) in Celsius
// degrees, one row per unit of temperatureUnits(), in the same order.
struct TemperatureScale {
    double scale;
    double offset;
};
std::span<const TemperatureScale> temperatureScales();

}  // namespace qx

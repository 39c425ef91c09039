// The pieces the quotient tables (density, flows, speed) are built from.
#pragma once

#include "units_combine.h"
#include "units_constants.h"

namespace qx::units {

// Kilograms per part, with null marking a part that has no symbol. The slug is pound-force over
// foot: the mass that one pound-force accelerates at one foot per second squared.
inline constexpr UnitPart kMassParts[] = {
    {1, "kilogram", "kg"},
    {1e-3, "gram", "g"},
    {1e-6, "milligram", "mg"},
    {1e-9, "microgram", "\xB5g"},
    {1e3, "tonne", "t"},
    {kPound, "pound", "lb"},
    {kOunce, "ounce", "oz"},
    {kGrain, "grain", "gr"},
    {2000 * kPound, "ton [short]", nullptr},
    {2240 * kPound, "ton [long]", nullptr},
    {kPoundForce / kFoot, "slug", nullptr},
};

// Cubic metres per part. Some factors repeat: millilitre and cubic centimetre are both 1e-6, and
// microlitre and cubic millimetre are both 1e-9. The US measures are fractions of kGallonUs: the
// quart is 1/4, the pint 1/8 and the fluid ounce 1/128.
inline constexpr UnitPart kVolumeParts[] = {
    {1, "cubic metre", "m\xB3"},
    {1e-3, "litre", "L"},
    {1e-4, "decilitre", "dL"},
    {1e-6, "millilitre", "mL"},
    {1e-9, "microlitre", "\xB5L"},
    {1e-6, "cubic centimetre", "cm\xB3"},
    {1e-9, "cubic millimetre", "mm\xB3"},
    {kCubicFoot, "cubic foot", "ft\xB3"},
    {kCubicInch, "cubic inch", "in\xB3"},
    {kYard * kYard * kYard, "cubic yard", "yd\xB3"},
    {kGallonUs, "gallon [US]", "gal"},
    {kGallonUk, "gallon [UK]", nullptr},
    {kGallonUs / 4, "quart [US]", "qt"},
    {kGallonUs / 8, "pint [US]", "pt"},
    {kGallonUs / 128, "fluid ounce [US]", "fl oz"},
    {42 * kGallonUs, "barrel [oil]", "bbl"},
};

// The volume parts flows use. Compared with the volume parts, this list has fewer small and US
// kitchen measures and adds the acre-foot, 43560 cubic feet, which is an acre one foot deep.
inline constexpr UnitPart kFlowVolumeParts[] = {
    {1, "cubic metre", "m\xB3"},
    {1e-3, "litre", "L"},
    {1e-6, "millilitre", "mL"},
    {1e-6, "cubic centimetre", "cm\xB3"},
    {kCubicFoot, "cubic foot", "ft\xB3"},
    {kCubicInch, "cubic inch", "in\xB3"},
    {kYard * kYard * kYard, "cubic yard", "yd\xB3"},
    {kGallonUs, "gallon [US]", "gal"},
    {kGallonUk, "gallon [UK]", nullptr},
    {42 * kGallonUs, "barrel [oil]", "bbl"},
    {43560 * kCubicFoot, "acre-foot", nullptr},
    {kGallonUs / 128, "fluid ounce [US]", "fl oz"},
};

// Metres per part. The metre is 1, so a length over seconds needs no scaling.
inline constexpr UnitPart kLengthParts[] = {
    {1, "metre", "m"},
    {1e3, "kilometre", "km"},
    {1e-2, "centimetre", "cm"},
    {1e-3, "millimetre", "mm"},
    {kFoot, "foot", "ft"},
    {kInch, "inch", "in"},
    {kYard, "yard", "yd"},
    {kMile, "mile", "mi"},
    {kNauticalMile, "nautical mile", "nmi"},
};

// Moles per part. The pound-mole is kPound * 1000, the grams in a pound, taken as moles.
inline constexpr UnitPart kMoleParts[] = {
    {1, "mole", "mol"},
    {1e3, "kilomole", "kmol"},
    {1e-3, "millimole", "mmol"},
    {1e-6, "micromole", "\xB5mol"},
    {kPound * 1000, "pound-mole", "lbmol"},
};

// Seconds per part, with the second as 1.
inline constexpr UnitPart kTimeParts[] = {
    {1, "second", "s"},
    {kMinute, "minute", "min"},
    {kHour, "hour", "h"},
    {kDay, "day", "d"},
};

}  // namespace qx::units

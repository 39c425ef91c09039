// Area, in square metres per unit.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// This is 43560 international square feet: 43560 * 0.09290304 = 4046.8564224 m².
constexpr double kAcre = 43560 * kSquareFoot;
constexpr double kSurveyAcre = 43560 * kSurveyFoot * kSurveyFoot;
// This is 5280 survey feet, about 1609.347 m; squared it gives the section, and 36 of those the
// township.
constexpr double kSurveyMile = 5280 * kSurveyFoot;
// A thousandth of an inch, 2.54e-5 m, used only for the circular mil.
constexpr double kMil = kInch / 1000;
// Metres per shaku. The length table defines its own copy, and each sits in an anonymous
// namespace, so the two never clash.
constexpr double kShaku = 10.0 / 33.0;

// Sizes are in square metres. Circular units are the area of a circle of that diameter, π/4 * d²,
// so the circular mil is about 5.067e-10 m². Square metre and centiare share a factor, so
// converting between them returns the value unchanged.
constexpr UnitEntry kArea[] = {
    unit(1, "square metre", "m\xB2, mtr\xB2, sq m, square meter, square metres, square meters"),
    unit(1e6, "square kilometre", "km\xB2, sq km, square kilometer"),
    unit(1e-4, "square centimetre", "cm\xB2, sq cm, square centimeter"),
    unit(1e-6, "square millimetre", "mm\xB2, sq mm, square millimeter"),
    unit(1e-2, "square decimetre", "dm\xB2, square decimeter"),
    unit(1e-12, "square micrometre", "\xB5m\xB2, square micron"),
    unit(kSquareFoot, "square foot", "ft\xB2, sq ft, square feet"),
    unit(kSquareInch, "square inch", "in\xB2, sq in, square inches"),
    unit(kYard * kYard, "square yard", "yd\xB2, sq yd, square yards"),
    unit(kMile * kMile, "square mile", "mi\xB2, sq mi, square miles"),
    unit(kSurveyFoot * kSurveyFoot, "square foot [survey]"),
    unit(kSurveyMile * kSurveyMile, "section", "square mile [survey]"),
    unit(36 * kSurveyMile * kSurveyMile, "township"),
    unit(kAcre, "acre", "ac, acre [international], acres"),
    unit(kSurveyAcre, "acre [survey]", "survey acre"),
    unit(kAcre / 4, "rood"),
    unit(16.5 * 16.5 * kSquareFoot, "square rod", "square perch, square pole"),
    unit(66 * 66 * kSquareFoot, "square chain"),
    unit(1e4, "hectare", "ha, hectares"),
    unit(1e2, "are", "a"),
    unit(10, "deciare"),
    unit(1e3, "dunam", "dunum, stremma"),
    unit(1600, "rai [Thai]", "rai"),
    unit(400, "ngan [Thai]", "ngan"),
    unit(4, "square wa [Thai]"),
    unit(4200, "feddan"),
    unit(kAcre / 100, "cent [India]"),
    unit(kAcre / 40, "guntha [India]", "guntha"),
    unit(1e-28, "barn", "b"),
    unit(kPi / 4 * kMil * kMil, "circular mil", "cmil"),
    unit(kPi / 4 * kInch * kInch, "circular inch"),
    unit(kNauticalMile * kNauticalMile, "square nautical mile"),
    unit(36 * kShaku * kShaku, "tsubo [Japanese]", "tsubo, bu [Japanese]"),
    unit(10000.0 / 15.0, "mu [Chinese]", "mou"),
    unit(1.0, "centiare", "ca"),
};

}  // namespace

std::span<const UnitEntry> areaUnits() { return kArea; }

}  // namespace qx

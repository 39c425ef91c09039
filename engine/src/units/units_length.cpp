// Length, in metres per unit.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// This is 1/72.27 inch, about 0.35146 mm; the printer's pica is twelve of these.
constexpr double kPrinterPoint = kInch / 72.27;
// This is 1/72 inch, about 0.35278 mm, slightly larger than the printer's point. The rows carrying
// the aliases "pt", "point" and "pica" are built on this size.
constexpr double kDtpPoint = kInch / 72;
// Metres per shaku, 10/33 ≈ 0.30303 m; the ken is 6 of these and the ri 12960. The area table
// keeps its own copy in its own anonymous namespace.
constexpr double kShaku = 10.0 / 33.0;

constexpr UnitEntry kLength[] = {
    unit(1, "metre", "mtr, meter, m, metres, meters"),
    unit(kFoot, "foot", "foot [international/US],f,ft,feet"),
    unit(kInch, "inch", "inch [international/US],in"),
    unit(kMile, "mile", "mi, mile [international], miles"),
    unit(kYard, "yard", "yd, yards"),
    unit(1e3, "kilometre", "km, kilometer, kilometres, kilometers, klick"),
    unit(1e2, "hectometre", "hm, hectometer"),
    unit(1e1, "decametre", "dam, decameter, dekametre, dekameter"),
    unit(1e-1, "decimetre", "dm, decimeter"),
    unit(1e-2, "centimetre", "cm, centimeter, centimetres, centimeters"),
    unit(1e-3, "millimetre", "mm, millimeter, millimetres, millimeters"),
    unit(1e-6, "micrometre", "\xB5m, um, micron, micrometer"),
    unit(1e-9, "nanometre", "nm, nanometer"),
    unit(1e-12, "picometre", "pm, picometer"),
    unit(1e-15, "femtometre", "fm, femtometer, fermi"),
    unit(1e-10, "angstrom", "\xC5ngstr\xF6m, \xC5"),
    unit(kInch / 1000, "mil", "thou, mil [inch]"),
    unit(kInch / 1e6, "microinch", "\xB5in, uin"),
    unit(kSurveyFoot, "foot [survey]", "survey foot, ft [survey]"),
    unit(5280 * kSurveyFoot, "mile [survey]", "survey mile, statute mile [survey]"),
    unit(kNauticalMile, "nautical mile", "nmi, nautical mile [international]"),
    unit(6080 * kFoot, "nautical mile [UK]", "admiralty mile"),
    unit(3 * kNauticalMile, "league [nautical]"),
    unit(3 * kMile, "league", "league [land]"),
    unit(kNauticalMile / 10, "cable", "cable length"),
    unit(120 * 6 * kFoot, "cable [US]"),
    unit(6 * kFoot, "fathom", "ftm"),
    unit(66 * kFoot, "chain", "ch, Gunter's chain"),
    unit(66 * kSurveyFoot, "chain [survey]"),
    unit(100 * kFoot, "chain [engineer]", "Ramsden's chain"),
    unit(0.66 * kFoot, "link", "li"),
    unit(0.66 * kSurveyFoot, "link [survey]"),
    unit(16.5 * kFoot, "rod", "rd, pole, perch"),
    unit(16.5 * kSurveyFoot, "rod [survey]"),
    unit(660 * kFoot, "furlong", "fur"),
    unit(660 * kSurveyFoot, "furlong [survey]"),
    unit(4 * kInch, "hand"),
    unit(9 * kInch, "span"),
    unit(18 * kInch, "cubit"),
    unit(3 * kInch / 4, "finger", "digit"),
    unit(kPrinterPoint, "point [printer's]", "printer's point"),
    unit(kDtpPoint, "point [PostScript]", "pt, point [DTP], PostScript point, point"),
    unit(12 * kPrinterPoint, "pica [printer's]"),
    unit(12 * kDtpPoint, "pica [PostScript]", "pica [DTP], pica"),
    // Twelve Didot points of 0.376065 mm (the printer's pica is twelve
    // printer's points, a different size).
    unit(12 * 0.376065e-3, "cicero", "cicero [Didot]"),
    unit(0.6277, "alen [Danish]", "alen, Danish ell"),
    unit(0.6275, "alen [Norwegian]"),
    unit(0.5938, "aln [Swedish]"),
    unit(1e4, "mil [Scandinavian]", "Scandinavian mile"),
    unit(3500 * kFoot, "verst [Russian]", "versta"),
    unit(7 * kFoot, "sazhen [Russian]"),
    unit(28 * kInch, "arshin [Russian]"),
    unit(500, "li [Chinese]"),
    unit(1.0 / 3.0, "chi [Chinese]"),
    unit(1.0 / 30.0, "cun [Chinese]"),
    unit(kShaku, "shaku [Japanese]"),
    unit(6 * kShaku, "ken [Japanese]"),
    unit(12960 * kShaku, "ri [Japanese]"),
    unit(1e6, "megametre", "megameter"),
    unit(1e9, "gigametre", "Gm, gigameter"),
    unit(1e-18, "attometre", "attometer"),
    unit(kInch / 1440, "twip"),
    unit(kInch / 3, "barleycorn"),
    unit(kInch / 12, "line", "line [1/12 inch]"),
    unit(kInch / 100, "calibre", "caliber"),
    unit(3 * kInch, "palm"),
    unit(6 * kInch, "shaftment"),
    unit(2.25 * kInch, "nail [cloth]"),
    unit(45 * kInch, "ell [English]", "ell"),
    unit(2.5 * kFoot, "pace"),
    unit(20 * kFoot, "rope"),
    unit(67 * kInch, "smoot"),
    unit(6720 * kFoot, "mile [Irish]"),
    unit(6356752.314, "Earth polar radius"),
    unit(384399000, "lunar distance", "Earth-Moon distance"),
    unit(6.957e8, "solar radius", "nominal solar radius"),
    unit(kAstronomicalUnit, "astronomical unit", "au, AU, ua"),
    unit(kSpeedOfLight * kJulianYear, "light year", "ly, light-year, lightyear"),
    unit(kAstronomicalUnit * 648000 / kPi, "parsec", "pc"),
    unit(kSpeedOfLight, "light second", "light-second"),
    unit(1e3 * kAstronomicalUnit * 648000 / kPi, "kiloparsec", "kpc"),
    unit(1e6 * kAstronomicalUnit * 648000 / kPi, "megaparsec", "Mpc"),
    unit(60 * kSpeedOfLight, "light minute", "light-minute"),
    unit(kHour * kSpeedOfLight, "light hour", "light-hour"),
    unit(kDay * kSpeedOfLight, "light day", "light-day"),
    unit(1e4, "myriametre", "myriameter"),
    unit(100 * kInch / 3, "vara [Texas]"),
    unit(5.29177210903e-11, "Bohr radius", "a0, bohr"),
    unit(1.616255e-35, "Planck length", "lP"),
    unit(2.8179403262e-15, "classical electron radius", "re"),
    unit(6378137, "Earth equatorial radius", "earth radius"),
};

}  // namespace

// The array is static, so the span needs no first-call construction, unlike the quotient tables
// built in a function-local static.
std::span<const UnitEntry> lengthUnits() { return kLength; }

}  // namespace qx

// Exact definitions the unit lists are built from (international yard and
// pound of 1959, US survey foot, standard gravity, thermochemical and
// International Table calories and Btu), so a derived unit is written as
// the arithmetic of its definition rather than a rounded number.
#pragma once

namespace qx::units {

inline constexpr double kPi = 3.14159265358979323846;

inline constexpr double kInch = 0.0254;
inline constexpr double kFoot = 0.3048;
inline constexpr double kYard = 0.9144;
inline constexpr double kMile = 1609.344;
inline constexpr double kSurveyFoot = 1200.0 / 3937.0;
inline constexpr double kNauticalMile = 1852;

inline constexpr double kSquareInch = kInch * kInch;
inline constexpr double kSquareFoot = kFoot * kFoot;
inline constexpr double kCubicInch = kInch * kInch * kInch;
inline constexpr double kCubicFoot = kFoot * kFoot * kFoot;
inline constexpr double kGallonUs = 231 * kCubicInch;
inline constexpr double kGallonUk = 4.54609e-3;
inline constexpr double kBushelUs = 2150.42 * kCubicInch;

inline constexpr double kPound = 0.45359237;
inline constexpr double kGrain = kPound / 7000;
inline constexpr double kOunce = kPound / 16;
inline constexpr double kTroyOunce = 480 * kGrain;

inline constexpr double kGravity = 9.80665;
inline constexpr double kPoundForce = kPound * kGravity;
inline constexpr double kFootPoundForce = kFoot * kPoundForce;

inline constexpr double kAtmosphere = 101325;
inline constexpr double kCalorieIt = 4.1868;
inline constexpr double kCalorieTh = 4.184;
inline constexpr double kBtuIt = 1055.05585262;
inline constexpr double kElectronvolt = 1.602176634e-19;

inline constexpr double kMinute = 60;
inline constexpr double kHour = 3600;
inline constexpr double kDay = 86400;
inline constexpr double kJulianYear = 365.25 * kDay;

inline constexpr double kSpeedOfLight = 299792458;
inline constexpr double kAstronomicalUnit = 149597870700;

}  // namespace qx::units

// DMS: an angle as degrees, minutes, seconds and sixtieths of a second,
// separated by the list separator so that the text is the argument list
// SexaToDeg takes back.
#include <cmath>
#include <cstdint>

#include "display_options.h"
#include "format_parts.h"
#include "numeric.h"

namespace qx::fmt {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kDegreesPerGrad = 0.9;
constexpr double kTicksPerDegree = 216000;  // sixtieths of a second
constexpr double kTwoTo63 = 9223372036854775808.0;

double inDegrees(double value, int angleUnit) {
    switch (angleUnit) {
        case QX_ANGLE_RADIANS: return value * kDegreesPerRadian;
        case QX_ANGLE_GRADS: return value * kDegreesPerGrad;
        default: return value;
    }
}

std::string twoDigits(uint64_t field) {
    std::string text = std::to_string(field);
    if (text.size() < 2) text.insert(text.begin(), '0');
    return text;
}

}  // namespace

// The angle is rounded once to the nearest sixtieth of a second and then
// split with carries: truncating each field instead shows 30 degrees
// computed as pi/6 radians as 29,59,59,59. A negative angle carries one
// sign in front, so an angle between -1 and 0 keeps it.
FormattedValue formatDms(double value, int angleUnit, char listSeparator) {
    const double degrees = inDegrees(value, angleUnit);
    const double magnitude = std::fabs(degrees);
    if (!(magnitude < kTwoTo63)) return outOfIntegerRange();
    const double whole = std::trunc(magnitude);
    auto wholeDegrees = static_cast<uint64_t>(whole);
    auto ticks = static_cast<uint64_t>(roundHalfAway((magnitude - whole) * kTicksPerDegree));
    if (ticks >= static_cast<uint64_t>(kTicksPerDegree)) {
        ++wholeDegrees;
        ticks -= static_cast<uint64_t>(kTicksPerDegree);
    }
    std::string text;
    if (degrees < 0 && (wholeDegrees != 0 || ticks != 0)) text.push_back('-');
    text += twoDigits(wholeDegrees);
    for (const uint64_t field : {ticks / 3600, ticks / 60 % 60, ticks % 60}) {
        text.push_back(listSeparator);
        text += twoDigits(field);
    }
    return textValue(std::move(text));
}

}  // namespace qx::fmt

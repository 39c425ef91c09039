// Sexagesimal angles, latitude and longitude texts, and great-circle
// distance and bearing.
#include <cmath>

#include "builtin_errors.h"
#include "builtins_handlers.h"
#include "builtins_support.h"
#include "text_util.h"

namespace qx::builtins {
namespace {

constexpr double kEarthRadiusKm = 6371;
constexpr unsigned char kDegreeSign = 176;

// The sign of the degrees applies to the whole angle: -10 deg 30' is -10.5.
double sexagesimal(double degrees, double minutes, double seconds, double fourths) {
    const double rest = minutes / 60 + seconds / 3600 + fourths / 216000;
    return std::signbit(degrees) ? -(-degrees + rest) : degrees + rest;
}

struct LatLongText {
    double degrees = 0;
    char hemisphere = 0;  // 'N', 'S', 'E', 'W' or 0
    bool valid = false;
};

// The hemisphere letter in capitals, or 0 for any other character.
char hemisphereOf(char c) {
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return (upper == 'N' || upper == 'S' || upper == 'E' || upper == 'W') ? upper : 0;
}

// text := field{1,4} [blanks] [N|S|E|W] [blanks]
// field := blanks digits [mark], the mark after degrees, minutes and seconds
// being the degree sign, "'" and '"', or for any field a blank or the list
// separator; the hemisphere letter may also follow the digits directly.
LatLongText readLatLong(std::string_view text, char listSeparator) {
    static constexpr char kMarks[4] = {static_cast<char>(kDegreeSign), '\'', '"', 0};
    double parts[4] = {0, 0, 0, 0};
    size_t i = 0;
    int fields = 0;
    auto isDigit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    while (fields < 4) {
        while (i < text.size() && isBlank(text[i])) ++i;
        if (!isDigit(i)) break;
        double value = 0;
        while (isDigit(i)) value = value * 10 + (text[i++] - '0');
        parts[fields] = value;
        if (i < text.size()) {
            const char c = text[i];
            if ((kMarks[fields] != 0 && c == kMarks[fields]) || isBlank(c) || c == listSeparator) ++i;
            else if (hemisphereOf(c) == 0) return {};
        }
        ++fields;
    }
    while (i < text.size() && isBlank(text[i])) ++i;
    LatLongText result;
    if (i < text.size()) {
        const char letter = hemisphereOf(text[i]);
        if (letter == 0) return {};
        result.hemisphere = letter;
        ++i;
        while (i < text.size() && isBlank(text[i])) ++i;
        if (i < text.size()) return {};
    }
    if (fields == 0) return {};
    result.degrees = sexagesimal(parts[0], parts[1], parts[2], parts[3]);
    result.valid = true;
    return result;
}

std::string_view firstText(const ArgumentTexts& a) { return a.empty() ? std::string_view() : a[0]; }

struct TwoPoints {
    double lat1, long1, lat2, long2;  // radians
};

std::optional<TwoPoints> twoPoints(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 4);
    if (!v) return std::nullopt;
    auto rad = [](double degrees) { return degrees * kPi / 180; };
    return TwoPoints{rad((*v)[0]), rad((*v)[1]), rad((*v)[2]), rad((*v)[3])};
}

}  // namespace

double sexaToDegTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 4);
    return v ? sexagesimal((*v)[0], (*v)[1], (*v)[2], (*v)[3]) : 0;
}

double sexaToRadTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 4);
    return v ? sexagesimal((*v)[0], (*v)[1], (*v)[2], (*v)[3]) * kPi / 180 : 0;
}

double latitudeTexts(EvalServices& s, const ArgumentTexts& a) {
    const LatLongText t = readLatLong(firstText(a), s.syntax().listSeparator);
    if (!t.valid) return s.reportError(builtin_errors::kLatLongFormat);
    return t.hemisphere == 'S' ? -t.degrees : t.degrees;
}

// East is positive and west negative.
double longitudeTexts(EvalServices& s, const ArgumentTexts& a) {
    const LatLongText t = readLatLong(firstText(a), s.syntax().listSeparator);
    if (!t.valid) return s.reportError(builtin_errors::kLatLongFormat);
    if (t.hemisphere == 'N' || t.hemisphere == 'S') return s.reportError(builtin_errors::kLongitudeFormat);
    return t.hemisphere == 'W' ? -t.degrees : t.degrees;
}

// Haversine distance in kilometres between two points given in degrees.
double latLongDistTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto p = twoPoints(s, a);
    if (!p) return 0;
    const double dLat = std::sin((p->lat2 - p->lat1) / 2), dLong = std::sin((p->long2 - p->long1) / 2);
    double h = dLat * dLat + std::cos(p->lat1) * std::cos(p->lat2) * dLong * dLong;
    h = std::fmin(1.0, std::fmax(0.0, h));  // rounding may step just outside [0, 1]
    return 2 * std::atan2(std::sqrt(h), std::sqrt(1 - h)) * kEarthRadiusKm;
}

// Initial bearing from the first point to the second, in the current unit.
double latLongBearingTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto p = twoPoints(s, a);
    if (!p) return 0;
    const double dLong = p->long2 - p->long1;
    const double y = std::sin(dLong) * std::cos(p->lat2);
    const double x = std::cos(p->lat1) * std::sin(p->lat2) - std::sin(p->lat1) * std::cos(p->lat2) * std::cos(dLong);
    return radiansToAngle(std::atan2(y, x), s.currentOptions().angleUnit);
}

}  // namespace qx::builtins

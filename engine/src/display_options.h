// The three display options every evaluation carries, clamped where they
// enter the engine so that no file or caller can push a formatter out of range.
#pragma once

#include <cstdint>

namespace qx {

enum AngleUnit : int { kRadians = 0, kDegrees = 1, kGrads = 2 };

enum DisplayFormat : int {
    kDecimal = 0, kFraction = 1, kOctal = 2, kHex = 3, kBinary = 4, kScientific = 5,
    kCurrency = 6, kNumber = 7, kDms = 8, kRoman = 9, kWords = 10,
};

inline constexpr int kMaxDecimalPlaces = 20;

struct DisplayOptions {
    int decimalPlaces = 4;
    int angleUnit = kRadians;
    int displayFormat = kDecimal;
};

// Values arrive as 16-bit numbers widened to 32 bits: the low 16 bits count.
// A display format of 11 or more is kept: it formats as an empty text.
inline DisplayOptions clampedOptions(int32_t decimalPlaces, int32_t angleUnit, int32_t displayFormat) {
    auto low16 = [](int32_t v) { return static_cast<int>(static_cast<int16_t>(v & 0xFFFF)); };
    int dp = low16(decimalPlaces), au = low16(angleUnit), df = low16(displayFormat);
    DisplayOptions o;
    o.decimalPlaces = dp < 0 ? 0 : (dp > kMaxDecimalPlaces ? kMaxDecimalPlaces : dp);
    o.angleUnit = au < 0 ? 0 : (au > 2 ? 2 : au);
    o.displayFormat = df < 0 ? 0 : df;
    return o;
}

}  // namespace qx

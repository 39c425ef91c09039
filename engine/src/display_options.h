// The three display options every evaluation carries, clamped where they
// enter the engine so that no file or caller can push a formatter out of range.
#pragma once

#include <cstdint>

#include "quandrelix.h"

namespace qx {

inline constexpr int kMaxDecimalPlaces = 20;

struct DisplayOptions {
    int decimalPlaces = 4;
    int angleUnit = QX_ANGLE_RADIANS;       // a QxAngleUnit
    int displayFormat = QX_FORMAT_DECIMAL;  // a QxDisplayFormat
};

// Values arrive as 16-bit numbers widened to 32 bits: the low 16 bits count.
// A display format past the last one is kept: it formats as an empty text.
inline DisplayOptions clampedOptions(int32_t decimalPlaces, int32_t angleUnit, int32_t displayFormat) {
    auto low16 = [](int32_t v) { return static_cast<int>(static_cast<int16_t>(v & 0xFFFF)); };
    int dp = low16(decimalPlaces), au = low16(angleUnit), df = low16(displayFormat);
    DisplayOptions o;
    o.decimalPlaces = dp < 0 ? 0 : (dp > kMaxDecimalPlaces ? kMaxDecimalPlaces : dp);
    o.angleUnit = au < QX_ANGLE_RADIANS ? QX_ANGLE_RADIANS : (au > QX_ANGLE_GRADS ? QX_ANGLE_GRADS : au);
    o.displayFormat = df < QX_FORMAT_DECIMAL ? QX_FORMAT_DECIMAL : df;
    return o;
}

}  // namespace qx

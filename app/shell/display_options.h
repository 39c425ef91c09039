// The display options the program keeps and hands to the engine: decimal
// places, a QxAngleUnit and a QxDisplayFormat, in the 16 bits the engine's
// exports give and take them.
#pragma once

#include <cstdint>

#include "quandrelix.h"

namespace qx::app {

struct DisplayOptions {
    int16_t decimalPlaces = 4;
    int16_t angleUnit = QX_ANGLE_RADIANS;
    int16_t displayFormat = QX_FORMAT_DECIMAL;

    friend bool operator==(const DisplayOptions&, const DisplayOptions&) = default;
};

}  // namespace qx::app

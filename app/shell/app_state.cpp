#include "shell/app_state.h"

#include <algorithm>

namespace qx {

int clampedDecimalPlaces(int places) {
    return std::clamp(places, 0, kMaxEditorDecimalPlaces);
}

DisplayOptions clampedDisplayOptions(DisplayOptions options) {
    options.decimalPlaces = clampedDecimalPlaces(options.decimalPlaces);
    options.angleUnit = std::clamp(options.angleUnit, 0, kMaxAngleUnit);
    options.displayFormat = std::clamp(options.displayFormat, 0, kMaxDisplayFormat);
    return options;
}

}  // namespace qx

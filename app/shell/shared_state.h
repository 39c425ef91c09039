#pragma once
// The program-wide state under the names the windows and the editor logic
// use, and the clamps that keep display options in range wherever they
// enter.

#include "shell/app_state.h"
#include "shell/settings_keys.h"

namespace qx {

using app::AppState;
using app::DisplayOptions;
using app::FlagGuard;
using BusyGuard = app::CountGuard;

using app::kMaxAngleUnit;
using app::kMaxDisplayFormat;
using app::kMaxEditorDecimalPlaces;

inline int clampedDecimalPlaces(int places) { return app::clampEditorDecimalPlaces(places); }

inline DisplayOptions clampedDisplayOptions(DisplayOptions o) {
    o.decimalPlaces = app::clampEditorDecimalPlaces(o.decimalPlaces);
    o.angleUnit = app::clampAngleUnit(o.angleUnit);
    o.displayFormat = app::clampDisplayFormat(o.displayFormat);
    return o;
}

}  // namespace qx

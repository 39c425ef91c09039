#pragma once
// Keeping windows above all others. The window's own flag is the record of
// membership, so hiding a window (which clears the flag) and this service can
// never disagree. The "NoStayOnTop" switch makes every request inert.

#include "shell/window_modes.h"

#include <functional>

namespace qx {

class StayOnTop {
public:
    // `disabled` is the switch; `menusChanged` refreshes the window menus;
    // `shown` hears of each window this service puts on the screen, so the
    // record of what is on the screen agrees with what the user sees.
    StayOnTop(IWindowDirectory& windows, const bool& disabled, std::function<void()> menusChanged,
              std::function<void(WindowId)> shown = {});

    // Shows and raises the window for true; returns the flag asked for.
    bool set(WindowId id, bool on);
    bool isOn(WindowId id);
    void toggle(WindowId id);
    // The "NoStayOnTop" switch of this run.
    bool disabled() const { return disabled_; }

private:
    IWindowDirectory& windows_;
    const bool& disabled_;
    std::function<void()> menusChanged_;
    std::function<void(WindowId)> shown_;
};

// The one-line bar's own item follows its state.
void setMiniBarOnTop(StayOnTop& sot, IMenuItems& menus, bool on);

// The settings key of each window that keeps a stay-on-top flag, in the
// order they are loaded and saved.
struct StayOnTopKey {
    WindowId id;
    const char* key;
};
inline constexpr StayOnTopKey kStayOnTopKeys[] = {
    {WindowId::EqEdit, "SOTEqEdit"},         {WindowId::MiniBar, "SOTMiniBar"},
    {WindowId::BigMac, "SOTBigMac"},         {WindowId::Conversion, "SOTConversion"},
    {WindowId::Graph, "SOTGraph"},
};

// Start-up: each window takes its stored flag (default off).
void stayOnTopLoad(StayOnTop& sot, const ISettingsStore& store);
// Shutdown: each window's flag is stored (not under the switch), then cleared.
void stayOnTopSave(StayOnTop& sot, ISettingsStore& store);

}  // namespace qx

#pragma once
// Window transparency ("ghosting"): one alpha for every loaded window, set
// with the editor's slider (127 to 255, so never more than about half
// see-through), switched on and off from the editor's and the graph sheet's
// menus, and stored at once. Where the platform cannot make windows
// see-through, or under the "NoGhost" switch, the controls are hidden and
// every operation stays inert for the whole run.

#include "shell/config.h"

#include <QString>

#include <functional>

namespace qx {

inline constexpr int kGhostMinimum = 127;
inline constexpr int kGhostOpaque = 255;

// The controls: the slider with its tip, the editor's two menu items and
// the status panel the slider lies over, and the graph sheet's item.
class IGhostControls {
public:
    virtual ~IGhostControls() = default;
    virtual void hideGhostControls() = 0;
    virtual void placeSlider(int minimum, int maximum, int value) = 0;
    virtual int sliderValue() const = 0;
    virtual int sliderMaximum() const = 0;
    virtual void setSliderTip(const QString& tip) = 0;
    // The status panel is shown exactly while the slider is not.
    virtual void setSliderVisible(bool visible) = 0;
    virtual void setEnableChecked(bool checked) = 0;
    virtual void setControlItem(bool checked, bool enabled, const QString& caption) = 0;
    // Only while the graph sheet is loaded.
    virtual void setGraphEnableChecked(bool checked) = 0;
};

class IGhostWindows {
public:
    virtual ~IGhostWindows() = default;
    // Every loaded window; 255 is fully opaque.
    virtual void setAlphaAll(int alpha) = 0;
};

// True where window opacity shows: never under the switch; otherwise as the
// display answers (an X11 display with a compositing manager). Asked once,
// at start-up, for the whole run.
bool ghostSupported(bool noGhost, const std::function<bool()>& transparencyWorks);

// "25%": the share of see-through for an alpha, out of the slider's maximum.
QString ghostPercentText(int maximum, int alpha);

class Ghost {
public:
    Ghost(app::Config& config, IGhostControls& controls, IGhostWindows& windows);

    void init(bool supported);
    // true: the user's on/off item, inverted and stored; false: from the settings.
    void enableSet(bool toggle);
    // true: the user's control item, which shows or hides the slider.
    void menuCaption(bool toggle);
    void valueSave(int value);  // the slider's change
    void applyAll();            // the slider's scroll, and every switch

    bool enabled() const { return enabled_; }
    bool controlShown() const { return control_; }
    int alpha() const { return alpha_; }
    bool inert() const { return busy_; }

private:
    app::Config& config_;
    IGhostControls& controls_;
    IGhostWindows& windows_;
    bool busy_ = true;
    bool supported_ = false;
    bool enabled_ = false;
    bool control_ = false;
    int alpha_ = kGhostOpaque;
};

}  // namespace qx

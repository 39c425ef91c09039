/*
 * Holds the ghosting state and stores its enable switch and alpha in the config. init must run
 * first: busy_ stays set, so the other methods return early, until init finishes on a supported
 * platform. Both the switch and the slider end in applyAll, which reads the alpha from the slider
 * and sends it, or 255 when disabled, to every window.
 */
#include "shell/ghost.h"

#include "shell/settings_keys.h"

#include <QtMath>

#include <algorithm>

namespace qx {

bool ghostSupported(bool noGhost, const std::function<bool()>& transparencyWorks) {
    return !noGhost && transparencyWorks && transparencyWorks();
}

QString ghostPercentText(int maximum, int alpha) {
    if (maximum <= 0) return QStringLiteral("0%");
    // With maximum 255 and alpha 191, 64*100/255 rounds to "25%"; alpha 127 gives "50%". A maximum
    // of 0 or less gives "0%" rather than dividing by it.
    return QString::number(qRound(double(maximum - alpha) * 100.0 / maximum)) + u'%';
}

Ghost::Ghost(app::Config& config, IGhostControls& controls, IGhostWindows& windows)
    : config_(config), controls_(controls), windows_(windows) {}

void Ghost::init(bool supported) {
    busy_ = true;
    supported_ = supported;
    if (!supported) {
        controls_.hideGhostControls();
        return;
    }
    // A hand-edited value outside the slider's range is taken at the nearest
    // end, so the caption, the tip, the slider and the windows agree, and a
    // 0 can never make the windows vanish.
    alpha_ = std::clamp<int>(config_.IniGetInt(QLatin1String(app::keys::GhostVal), kGhostOpaque), kGhostMinimum,
                        kGhostOpaque);
    controls_.placeSlider(kGhostMinimum, kGhostOpaque, alpha_);
    busy_ = false;
    // Reads the stored switch and brings the items, caption and windows in line with it.
    enableSet(false);
}

void Ghost::enableSet(bool toggle) {
    if (!supported_) return;
    if (toggle) {
        enabled_ = !enabled_;
        config_.IniPutBool(QLatin1String(app::keys::GhostEnable), enabled_);
    } else {
        enabled_ = config_.IniGetBool(QLatin1String(app::keys::GhostEnable), false);
    }
    controls_.setEnableChecked(enabled_);
    controls_.setGraphEnableChecked(enabled_);
    menuCaption(false);
    applyAll();
}

void Ghost::menuCaption(bool toggle) {
    if (busy_) return;
    // The caption offers to hide the slider while it is shown; the slider shows only while
    // ghosting is also enabled.
    if (toggle) control_ = !control_;
    const QString percent = ghostPercentText(controls_.sliderMaximum(), alpha_);
    const QString caption = (control_ ? QStringLiteral("Ghost control - hide ")
                                      : QStringLiteral("Ghost control - show ")) + percent;
    controls_.setControlItem(control_, enabled_, caption);
    controls_.setSliderVisible(enabled_ && control_);
}

void Ghost::valueSave(int value) {
    if (busy_) return;
    config_.IniPutInt(QLatin1String(app::keys::GhostVal), static_cast<int16_t>(value));
    applyAll();
}

void Ghost::applyAll() {
    if (busy_) return;
    // During a drag this updates alpha_ without storing it.
    alpha_ = controls_.sliderValue();
    controls_.setSliderTip(QStringLiteral("Ghost: ") + ghostPercentText(controls_.sliderMaximum(), alpha_));
    windows_.setAlphaAll(enabled_ ? alpha_ : kGhostOpaque);
}

}  // namespace qx

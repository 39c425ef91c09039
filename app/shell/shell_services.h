#pragma once
// The window services of the running program in one place: stay-on-top,
// wheel hooks, size limits, transparency, the tray icon, running with the
// desktop session and the function feedback switch. The program holds one
// and calls it at its steps of start-up and shutdown; windows reach it when
// they load and unload.

#include "shell/forms.h"
#include "shell/ghost.h"
#include "shell/size_limits.h"
#include "shell/start_control.h"
#include "shell/stay_on_top.h"
#include "shell/tray.h"
#include "shell/wheel.h"

#include <memory>

namespace qx {

class EditorGhostControls;
class TopLevelGhostWindows;


class ShellServices {
public:
    ShellServices(AppState& state, ISettingsStore& settings, FormDirectory& forms, IMenuItems& menus,
                  WindowModes& modes, TrayLinks trayLinks);
    ~ShellServices();

    StayOnTop& stayOnTop() { return stayOnTop_; }
    WheelHooks& wheelHooks() { return wheelHooks_; }
    SizeLimitRegistry& sizeLimits() { return sizeLimits_; }
    TrayService& tray() { return tray_; }
    app::StartControl& startControl() { return *startControl_; }
    Ghost* ghost() { return ghost_.get(); }

    // A window's load: its wheel is hooked and its stay-on-top item works.
    void attachEditor(QxForm& editor);
    // The one-line bar's load: its wheel, its item and its size (the height
    // it had at load, never narrower than `minWidth`).
    void attachMiniBar(QxForm& bar, int heightAtLoad, int minWidth);
    // The load of a window whose only service is the wheel (the large-print
    // view, the conversion window).
    void attachWheel(QxForm& window);
    // A window's unload.
    void detachWindow(QxForm& window);

    // The steps of start-up and shutdown.
    void stayOnTopLoad();
    void stayOnTopSave();
    void ghostInit(QWidget* editor, bool supported);
    // The graph sheet's on/off item and the about box reach here.
    void ghostEnableToggle();
    // The editor's panel after a change of function feedback.
    std::function<void()> refreshFeedbackPanel;

private:
    AppState& state_;
    ISettingsStore& settings_;
    FormDirectory& forms_;
    IMenuItems& menus_;
    WindowModes& modes_;
    StayOnTop stayOnTop_;
    WheelHooks wheelHooks_;
    SizeLimitRegistry sizeLimits_;
    TrayService tray_;
    std::unique_ptr<app::StartControl> startControl_;
    std::unique_ptr<EditorGhostControls> ghostControls_;
    std::unique_ptr<TopLevelGhostWindows> ghostWindows_;
    std::unique_ptr<Ghost> ghost_;
};

}  // namespace qx

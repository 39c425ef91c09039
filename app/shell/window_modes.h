#pragma once
// The six freely shown windows: their on-screen flags, the show, hide and
// toggle modes, the tray's toggle and the window menus that follow the flags.
// Plain logic over the window directory; the windows themselves live in the
// forms layer.

#include "shell/shared_state.h"
#include "shell/settings_store.h"

#include <QString>
#include <array>
#include <functional>

namespace qx {

enum class WindowId { EqEdit = 0, MiniBar, BigMac, FormList, Conversion, Graph };
inline constexpr int kShownWindowCount = 6;
inline constexpr std::array<WindowId, kShownWindowCount> kShownWindows = {
    WindowId::EqEdit,   WindowId::MiniBar,    WindowId::BigMac,
    WindowId::FormList, WindowId::Conversion, WindowId::Graph};

enum WindowMode { kModeLeave = 0, kModeToggle = 1, kModeShow = 2, kModeHide = 3 };

QString windowName(WindowId id);          // "frmFormEdit", the settings section
QString onScreenKey(WindowId id);         // "EqEdit_OnScreen", ...
bool onScreenDefault(WindowId id);
// The number n of the function key Fn that shows and hides the window.
int windowToggleKey(WindowId id);

class IManagedWindow {
public:
    virtual ~IManagedWindow() = default;
    virtual bool isVisible() const = 0;
    virtual bool isMinimised() const = 0;
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    virtual void minimise() = 0;
    virtual void restoreNormal() = 0;
    virtual void bringToFront() = 0;
    virtual void focusControl() = 0;
    virtual bool isStayOnTop() const = 0;
    virtual void setStayOnTop(bool on) = 0;
};

class IWindowDirectory {
public:
    virtual ~IWindowDirectory() = default;
    // The window when it is loaded; never creates one.
    virtual IManagedWindow* loaded(WindowId id) = 0;
    // Creates the window on first use; null when it cannot exist (yet).
    virtual IManagedWindow* load(WindowId id) = 0;
};

class IMenuItems {
public:
    virtual ~IMenuItems() = default;
    virtual void setChecked(const QString& item, bool checked) = 0;
    virtual void setCaption(const QString& item, const QString& caption) = 0;
};

// The tray icon, as the window modes see it.
class ITrayView {
public:
    virtual ~ITrayView() = default;
    // The icon stands and the desktop shows it: only then may hidden
    // windows really hide.
    virtual bool shown() const = 0;
    virtual void menuRefresh() = 0;
};

// "Hide &MiniBar" / "Show &MiniBar".
QString showHideCaption(bool flag, const QString& windowLabel, WindowId id);

class WindowModes {
public:
    WindowModes(AppState& state, IWindowDirectory& windows, IMenuItems& menus);

    void loadOnScreenFlags(const ISettingsStore& store);
    void saveOnScreenFlags(ISettingsStore& store) const;
    bool flag(WindowId id) const { return flags_[index(id)]; }
    // A window put on the screen by another service (stay-on-top) counts as
    // shown, so its next toggle hides it and the menus offer "Hide".
    void markShown(WindowId id) { flags_[index(id)] = true; }

    // The show procedure of a window: ShowEqEdit, ShowMiniBar, ...
    void show(WindowId id, int mode);
    // Runs after a show procedure leaves its window shown (the conversion's
    // calculation, the graph's plot).
    void setAfterShown(WindowId id, std::function<void()> fn);
    // Null: no tray icon, so hidden windows are minimised.
    void setTray(ITrayView* tray) { tray_ = tray; }

    bool applyWindowMode(WindowId id, int mode, bool flag);
    // False when the window cannot be loaded.
    bool showFormEx(WindowId id, bool restore);
    void hideForm(WindowId id);
    void showWindowsOnScreen();
    void trayToggleWindows();
    void hideAllWindows();
    void restoreMinimizedWindows();
    // A later start of the program asked this one to come forward: with no
    // window showing, those on the screen are shown; otherwise minimised
    // windows come back and a visible editor comes to the front.
    void bringForward();
    void updateWindowMenus();

private:
    static size_t index(WindowId id) { return static_cast<size_t>(id); }
    void showHideItem(const QString& item, WindowId id, const QString& label);

    AppState& state_;
    IWindowDirectory& windows_;
    IMenuItems& menus_;
    ITrayView* tray_ = nullptr;
    std::array<bool, kShownWindowCount> flags_{};
    std::array<std::function<void()>, kShownWindowCount> afterShown_{};
};

}  // namespace qx

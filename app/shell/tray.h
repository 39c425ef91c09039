#pragma once
// The tray icon: a left click hides or brings back the program's windows, a
// right click opens a menu that shows or hides each window, switches each
// window's stay-on-top state, opens help and the about box, removes the icon
// and ends the program. `SysTray` is the icon object with its menu; the
// platform side sits behind ITrayIcon so tests need no real tray.
// `TrayService` creates and removes the icon by the setting
// "ShowInSystemTray", keeps the menu current and carries out its commands.

#include "shell/app_state.h"
#include "shell/program_seams.h"
#include "shell/settings_seams.h"
#include "shell/stay_on_top.h"
#include "shell/window_modes.h"

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qx {

struct TrayMenuItem {
    QString caption;  // "-" draws a separator
    QString key;
    bool checked = false;
    bool checkable = false;  // once given a check state
    bool enabled = true;
    bool visible = false;
};

enum TrayButton { kTrayLeft = 1, kTrayRight = 2 };

class ITrayIcon {
public:
    virtual ~ITrayIcon() = default;
    // Whether the desktop has a tray the icon can show in.
    virtual bool available() const = 0;
    virtual void setToolTip(const QString& tip) = 0;
    virtual void setIcon(const QIcon& icon) = 0;
    // The menu as it stands; the default item is drawn in bold.
    virtual void setMenu(const std::vector<TrayMenuItem>& items, int defaultIndex) = 0;
    virtual void showMenu() = 0;
    // Takes the icon out of the tray at once (the object may live a little
    // longer, when it goes from inside its own menu).
    virtual void removeIcon() = 0;

    // What the user does, reported by the platform side.
    std::function<void(int button)> mouseDown, mouseUp, doubleClick;
    std::function<void(int index)> menuChosen;
};

// The icon object and its menu array. Element 0 exists from the start and is
// taken by the first item added.
class SysTray {
public:
    static constexpr int kTipLength = 63;

    explicit SysTray(std::unique_ptr<ITrayIcon> icon);

    QString toolTip() const { return tip_; }
    // The icon is told only when the tip changes.
    void setToolTip(const QString& tip);
    void setIcon(const QIcon& icon);
    qint64 iconKey() const { return iconKey_; }

    int addMenuItem(const QString& caption, const QString& key, bool isDefault);
    void removeMenuItem(int index);
    void enableMenuItem(int index, bool enabled);
    bool menuItemChecked(const QString& key) const;
    void setMenuItemChecked(const QString& key, bool checked);
    std::optional<TrayMenuItem> menuItem(const QString& key) const;
    void setMenuItemCaption(const QString& key, const QString& caption);
    const std::vector<TrayMenuItem>& items() const { return items_; }
    int defaultMenuItem() const { return default_; }
    void setDefaultMenuItem(int index) { default_ = validIndex(index) ? index : 0; }
    void showMenu();

    ITrayIcon& icon() { return *icon_; }
    // Raised with the item's index and key.
    std::function<void(int index, const QString& key)> menuClick;

private:
    bool validIndex(int index) const { return index >= 0 && index < static_cast<int>(items_.size()); }
    TrayMenuItem* find(const QString& key);
    void publish();

    std::unique_ptr<ITrayIcon> icon_;
    QString tip_;
    qint64 iconKey_ = 0;
    std::vector<TrayMenuItem> items_{1};
    bool firstTaken_ = false;
    int default_ = 0;
};

// The desktop's tray: whether it shows icons now, and a new icon for it.
class IDesktopTray {
public:
    virtual ~IDesktopTray() = default;
    virtual bool available() const = 0;
    virtual std::unique_ptr<ITrayIcon> createIcon() = 0;
};

// Null parts: no tray here, no icon drawn, menu commands that do nothing.
struct TrayLinks {
    IDesktopTray* desktop = nullptr;
    IProgramIcon* icon = nullptr;
    IProgramCommands* commands = nullptr;
};

class TrayService : public ITraySwitch, public ITrayView {
public:
    TrayService(AppState& state, WindowModes& modes, StayOnTop& stayOnTop, TrayLinks links);

    // Start-up: the icon when the setting is on (missing reads as on and is
    // written so).
    void load();
    // The settings dialog's and the menu's switch.
    void set(bool on) override;
    void create();
    void remove();
    void menuRefresh() override;
    void menuClick(const QString& key);
    void mouseUp(int button);

    bool showInSysTray() const override { return showInSysTray_; }
    bool desktopHasTray() const override { return links_.desktop && links_.desktop->available(); }
    // The icon stands and the desktop shows it: only then may hidden windows
    // really hide.
    bool shown() const override;
    SysTray* tray() const { return tray_.get(); }

private:
    AppState& state_;
    WindowModes& modes_;
    StayOnTop& stayOnTop_;
    TrayLinks links_;
    bool showInSysTray_ = true;
    std::unique_ptr<SysTray> tray_;
    std::unique_ptr<SysTray> retired_;  // removed from inside its own menu
};

}  // namespace qx

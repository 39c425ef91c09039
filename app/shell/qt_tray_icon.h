#pragma once
// The tray icon on the desktop: QSystemTrayIcon with a pop-up menu of our
// own, so a right click opens the same menu everywhere.

#include "shell/tray.h"

#include <QPointer>

class QMenu;
class QSystemTrayIcon;

namespace qx {

class QtTrayIcon : public ITrayIcon {
public:
    QtTrayIcon();
    ~QtTrayIcon() override;

    bool available() const override;
    void setToolTip(const QString& tip) override;
    void setIcon(const QIcon& icon) override;
    void setMenu(const std::vector<TrayMenuItem>& items, int defaultIndex) override;
    void showMenu() override;
    void removeIcon() override;

private:
    QPointer<QSystemTrayIcon> icon_;
    QPointer<QMenu> menu_;
};

// The desktop's own tray, with Qt's icons.
class QtDesktopTray : public IDesktopTray {
public:
    bool available() const override;
    std::unique_ptr<ITrayIcon> createIcon() override { return std::make_unique<QtTrayIcon>(); }
};

// A drawn icon for a window that has none of its own.
QIcon fallbackProgramIcon();

}  // namespace qx

/*
 * Wraps a Qt system tray icon and a pop-up menu built from item lists. Clicks and menu choices are
 * reported through the mouseUp, doubleClick and menuChosen callbacks, each only when set. Both Qt
 * objects are held through QPointers, so each method checks them and does nothing once one is
 * gone. A drawn "Q" icon shows until another is given.
 */
#include "shell/qt_tray_icon.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>

namespace qx {

QtTrayIcon::QtTrayIcon() : icon_(new QSystemTrayIcon), menu_(new QMenu) {
    // A single click reports the left button, a context request the right one, and a double click
    // reports left through doubleClick; other reasons are ignored.
    QObject::connect(icon_, &QSystemTrayIcon::activated, icon_, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
            case QSystemTrayIcon::Trigger:
                if (mouseUp) mouseUp(kTrayLeft);
                break;
            case QSystemTrayIcon::Context:
                if (mouseUp) mouseUp(kTrayRight);
                break;
            case QSystemTrayIcon::DoubleClick:
                if (doubleClick) doubleClick(kTrayLeft);
                break;
            default:
                break;
        }
    });
    icon_->setIcon(fallbackProgramIcon());
    icon_->show();
}

QtTrayIcon::~QtTrayIcon() {
    // Possibly inside a handler of either object: let the event loop end them.
    if (icon_) {
        // Disconnecting first keeps the lambda, which captures this, from running once this object
        // is gone.
        QObject::disconnect(icon_, nullptr, nullptr, nullptr);
        icon_->hide();
        icon_->deleteLater();
    }
    if (menu_) {
        for (QAction* action : menu_->actions()) action->disconnect();
        menu_->deleteLater();
    }
}

bool QtTrayIcon::available() const { return icon_ && QSystemTrayIcon::isSystemTrayAvailable(); }

bool QtDesktopTray::available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void QtTrayIcon::setToolTip(const QString& tip) {
    if (icon_) icon_->setToolTip(tip);
}

void QtTrayIcon::setIcon(const QIcon& icon) {
    // A null icon is ignored, so the current one stays.
    if (icon_ && !icon.isNull()) icon_->setIcon(icon);
}

void QtTrayIcon::setMenu(const std::vector<TrayMenuItem>& items, int defaultIndex) {
    if (!menu_) return;
    menu_->clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const TrayMenuItem& item = items[i];
        // Hidden items are skipped but keep their index, so menuChosen reports the position in
        // items, not in the menu.
        if (!item.visible) continue;
        // A caption of a single "-" becomes a separator.
        if (item.caption == u"-") {
            menu_->addSeparator();
            continue;
        }
        QAction* action = menu_->addAction(item.caption);
        action->setObjectName(item.key);
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        // The item at defaultIndex is shown in bold; an index that is hidden or out of range
        // leaves none bold.
        if (static_cast<int>(i) == defaultIndex) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        }
        const int index = static_cast<int>(i);
        QObject::connect(action, &QAction::triggered, menu_, [this, index] {
            if (menuChosen) menuChosen(index);
        });
    }
}

void QtTrayIcon::showMenu() {
    // The menu pops up at the cursor's position.
    if (menu_) menu_->popup(QCursor::pos());
}

void QtTrayIcon::removeIcon() {
    if (icon_) icon_->hide();
}

QIcon fallbackProgramIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(40, 90, 170));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Q"));
    return QIcon(pixmap);
}

}  // namespace qx

#include "shell/stay_on_top.h"

namespace qx {
namespace {
const QString kGeneral = QStringLiteral("General");
}

StayOnTop::StayOnTop(IWindowDirectory& windows, const bool& disabled, std::function<void()> menusChanged,
                     std::function<void(WindowId)> shown)
    : windows_(windows), disabled_(disabled), menusChanged_(std::move(menusChanged)), shown_(std::move(shown)) {}

bool StayOnTop::set(WindowId id, bool on) {
    if (disabled_) return on;
    if (on) {
        IManagedWindow* w = windows_.load(id);
        if (!w) return on;
        w->showWindow();
        w->bringToFront();
        // A minimised window is not on the screen yet: its next show
        // procedure restores it.
        if (shown_ && !w->isMinimised()) shown_(id);
        if (w->isStayOnTop()) return on;
        w->setStayOnTop(true);
    } else {
        // Clearing never creates the window it clears.
        IManagedWindow* w = windows_.loaded(id);
        if (!w || !w->isStayOnTop()) return on;
        w->setStayOnTop(false);
    }
    if (menusChanged_) menusChanged_();
    return on;
}

bool StayOnTop::isOn(WindowId id) {
    IManagedWindow* w = windows_.loaded(id);
    return w && w->isStayOnTop();
}

void StayOnTop::toggle(WindowId id) {
    set(id, !isOn(id));
    if (menusChanged_) menusChanged_();
}

void setMiniBarOnTop(StayOnTop& sot, IMenuItems& menus, bool on) {
    menus.setChecked(QStringLiteral("mnuMiniBarStayOpTop"), on);
    sot.set(WindowId::MiniBar, on);
}

void stayOnTopLoad(StayOnTop& sot, const ISettingsStore& store) {
    for (const StayOnTopKey& k : kStayOnTopKeys)
        sot.set(k.id, readBool(store, kGeneral, QString::fromLatin1(k.key), false));
}

void stayOnTopSave(StayOnTop& sot, ISettingsStore& store) {
    for (const StayOnTopKey& k : kStayOnTopKeys) {
        // The switch turns the service off for one run: the stored choices
        // wait for the next run without it.
        if (!sot.disabled()) store.write(kGeneral, QString::fromLatin1(k.key), boolText(sot.isOn(k.id)));
        sot.set(k.id, false);
    }
}

}  // namespace qx

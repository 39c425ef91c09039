/*
 * Keeps one on-screen flag per freely shown window, stored under the General section, and turns
 * show, hide and toggle requests into calls on the window directory. Each show procedure applies
 * its mode, refreshes the menus that mirror the flags, and then runs that window's after-shown
 * callback if the window ended up visible. The tray toggle and bringForward choose between hiding,
 * restoring minimised windows and showing the flagged set. The window table, flags_ and
 * afterShown_ are all indexed by the WindowId value, so each row must sit at its id's position.
 */
#include "shell/window_modes.h"

namespace qx {
namespace {

const QString kGeneral = QStringLiteral("General");

struct ShownWindow {
    const char* name;
    const char* key;
    bool onScreenByDefault;
    int toggleKey;  // the function key of the key map that shows and hides it
};

// The lookups below index this table by the WindowId value, so the rows follow the enum's order.
constexpr ShownWindow kWindowTable[kShownWindowCount] = {
    {"frmFormEdit", "EqEdit_OnScreen", true, 5},
    {"frmMiniBar", "MiniBar_OnScreen", false, 6},
    {"frmBigMac", "BigMac_OnScreen", false, 7},
    {"frmFormList", "FormCollection_OnScreen", false, 9},
    {"frmConversion", "ConversionForm_OnScreen", false, 8},
    {"frmGraphSheet", "FormGraph_LogOnScreen", false, 11},
};

}  // namespace

QString windowName(WindowId id) {
    return QString::fromLatin1(kWindowTable[static_cast<size_t>(id)].name);
}
QString onScreenKey(WindowId id) {
    return QString::fromLatin1(kWindowTable[static_cast<size_t>(id)].key);
}
bool onScreenDefault(WindowId id) { return kWindowTable[static_cast<size_t>(id)].onScreenByDefault; }
int windowToggleKey(WindowId id) { return kWindowTable[static_cast<size_t>(id)].toggleKey; }

// With flag true, the label "MiniBar" and WindowId::MiniBar, this gives "Hide &MiniBar (F6)"; the
// & marks the mnemonic letter of the menu text.
QString showHideCaption(bool flag, const QString& windowLabel, WindowId id) {
    return (flag ? QStringLiteral("Hide &") : QStringLiteral("Show &")) + windowLabel +
           QStringLiteral(" (F%1)").arg(windowToggleKey(id));
}

WindowModes::WindowModes(AppState& state, IWindowDirectory& windows, IMenuItems& menus)
    : state_(state), windows_(windows), menus_(menus) {
    // The table's defaults let flag() answer before any settings are loaded; only the editor
    // starts flagged on screen.
    for (WindowId id : kShownWindows) flags_[index(id)] = onScreenDefault(id);
}

void WindowModes::loadOnScreenFlags(const ISettingsStore& store) {
    for (WindowId id : kShownWindows)
        flags_[index(id)] = readBool(store, kGeneral, onScreenKey(id), onScreenDefault(id));
}

void WindowModes::saveOnScreenFlags(ISettingsStore& store) const {
    for (WindowId id : kShownWindows) store.write(kGeneral, onScreenKey(id), boolText(flag(id)));
}

void WindowModes::setAfterShown(WindowId id, std::function<void()> fn) {
    afterShown_[index(id)] = std::move(fn);
}

void WindowModes::show(WindowId id, int mode) {
    // The flag is written before the menus are refreshed, because updateWindowMenus reads it for
    // every caption.
    flags_[index(id)] = applyWindowMode(id, mode, flags_[index(id)]);
    updateWindowMenus();
    // The callback runs only when one is set and the window is loaded and visible after the mode;
    // a failed load leaves it unrun.
    if (!afterShown_[index(id)]) return;
    IManagedWindow* w = windows_.loaded(id);
    if (w && w->isVisible()) afterShown_[index(id)]();
}

bool WindowModes::applyWindowMode(WindowId id, int mode, bool flag) {
    bool wanted = flag;
    switch (mode) {
        // Leave returns at once: there is no show and no hide, and the flag is unchanged. An
        // unknown mode falls to the default and acts on the current flag, so a true flag re-shows
        // the window and a false one hides it.
        case kModeLeave: return flag;
        case kModeToggle: wanted = !flag; break;
        case kModeShow: wanted = true; break;
        case kModeHide: wanted = false; break;
        default: break;
    }
    if (wanted) {
        // A window that does not exist (yet) is not on the screen either.
        return showFormEx(id, true) ? true : flag;
    }
    hideForm(id);
    return false;
}

bool WindowModes::showFormEx(WindowId id, bool restore) {
    IManagedWindow* w = windows_.load(id);
    if (!w) return false;
    w->showWindow();
    // Restore is true only from show procedures; showWindowsOnScreen passes false, so a minimised
    // window stays minimised there.
    if (restore && w->isMinimised()) w->restoreNormal();
    w->bringToFront();
    w->focusControl();
    return true;
}

void WindowModes::hideForm(WindowId id) {
    // Hiding never creates the window it hides.
    IManagedWindow* w = windows_.loaded(id);
    if (!w) return;
    // This is cleared on every hide, so the stay-on-top items that updateWindowMenus sets read
    // false afterwards.
    w->setStayOnTop(false);
    // Without a tray icon that really shows, a hidden window would be out of
    // reach: it is minimised instead.
    if (tray_ && tray_->shown())
        w->hideWindow();
    else
        w->minimise();
}

void WindowModes::showWindowsOnScreen() {
    bool anyShown = false;
    for (WindowId id : kShownWindows) {
        // Only flagged windows are shown; a flagged window that fails to load or stays hidden
        // leaves anyShown false.
        if (!flag(id)) continue;
        showFormEx(id, false);
        IManagedWindow* w = windows_.loaded(id);
        anyShown = anyShown || (w && w->isVisible());
    }
    // When no flagged window ended up visible, the editor is shown and its flag set, and the flag
    // is set even if the load fails.
    if (anyShown) return;
    showFormEx(WindowId::EqEdit, false);
    flags_[index(WindowId::EqEdit)] = true;
}

void WindowModes::trayToggleWindows() {
    bool anyNormal = false;
    bool anyMinimised = false;
    for (WindowId id : kShownWindows) {
        IManagedWindow* w = windows_.loaded(id);
        if (!w || !w->isVisible()) continue;
        (w->isMinimised() ? anyMinimised : anyNormal) = true;
    }
    // Any normal visible window wins, and then every visible window is hidden, or minimised
    // without a tray. Only when all visible windows are minimised are they restored, and with none
    // visible the flagged set is shown.
    if (anyNormal) {
        hideAllWindows();
    } else if (anyMinimised) {
        restoreMinimizedWindows();
    } else {
        showWindowsOnScreen();
        // hideAllWindows and restoreMinimizedWindows leave the flags and menus untouched; only
        // this branch refreshes the menus.
        updateWindowMenus();
    }
}

void WindowModes::hideAllWindows() {
    for (WindowId id : kShownWindows) {
        IManagedWindow* w = windows_.loaded(id);
        if (w && w->isVisible()) hideForm(id);
    }
}

void WindowModes::restoreMinimizedWindows() {
    for (WindowId id : kShownWindows) {
        IManagedWindow* w = windows_.loaded(id);
        if (!w || !w->isMinimised()) continue;
        w->restoreNormal();
        w->bringToFront();
    }
}

void WindowModes::bringForward() {
    // After shutdown, no window is touched.
    if (state_.shutdownDone) return;
    bool anyVisible = false;
    for (WindowId id : kShownWindows)
        if (IManagedWindow* w = windows_.loaded(id)) anyVisible = anyVisible || w->isVisible();
    if (!anyVisible) {
        showWindowsOnScreen();
        updateWindowMenus();
        return;
    }
    restoreMinimizedWindows();
    if (IManagedWindow* editor = windows_.loaded(WindowId::EqEdit); editor && editor->isVisible())
        editor->bringToFront();
}

void WindowModes::showHideItem(const QString& item, WindowId id, const QString& label) {
    menus_.setChecked(item, flag(id));
    menus_.setCaption(item, showHideCaption(flag(id), label, id));
}

void WindowModes::updateWindowMenus() {
    // show() still changes the flags while exiting or loading; the menus follow only on the next
    // call made outside those states.
    if (state_.exiting || state_.loading) return;
    const QString miniBar = QStringLiteral("MiniBar");
    const QString bigMac = QStringLiteral("BigMac");
    const QString collection = QStringLiteral("UDF Collection");
    const QString conversion = QStringLiteral("Conversion");
    const QString equationEdit = QStringLiteral("Equation Edit");
    // This is false for a window that is not loaded, so its stay-on-top item is unchecked.
    auto stayOnTop = [this](WindowId id) {
        IManagedWindow* w = windows_.loaded(id);
        return w && w->isStayOnTop();
    };

    menus_.setChecked(QStringLiteral("mnuEqEdit_StayOnTop"), stayOnTop(WindowId::EqEdit));
    // The bar's own item, also when the stored flag or hiding the bar set
    // the state.
    menus_.setChecked(QStringLiteral("mnuMiniBarStayOpTop"), stayOnTop(WindowId::MiniBar));
    showHideItem(QStringLiteral("mnuEqEdit_MiniBar"), WindowId::MiniBar, miniBar);
    showHideItem(QStringLiteral("mnuEqEdit_BigMac"), WindowId::BigMac, bigMac);
    showHideItem(QStringLiteral("mnuEqEdit_FormList"), WindowId::FormList, collection);
    showHideItem(QStringLiteral("mnuEqEdit_ConversionScreen"), WindowId::Conversion, conversion);
    showHideItem(QStringLiteral("mnuEqEdit_Graph"), WindowId::Graph, QStringLiteral("Graph"));

    showHideItem(QStringLiteral("mnuFormList_ShowEqEdit"), WindowId::EqEdit, equationEdit);
    showHideItem(QStringLiteral("mnuFormList_ShowMiniBar"), WindowId::MiniBar, miniBar);
    showHideItem(QStringLiteral("mnuFormList_ShowBigMac"), WindowId::BigMac, bigMac);

    menus_.setChecked(QStringLiteral("mnuConvert_SOT"), stayOnTop(WindowId::Conversion));
    showHideItem(QStringLiteral("mnuConvert_EqEdit"), WindowId::EqEdit, equationEdit);
    showHideItem(QStringLiteral("mnuConvert_MiniBar"), WindowId::MiniBar, miniBar);
    showHideItem(QStringLiteral("mnuConvert_BigMac"), WindowId::BigMac, bigMac);

    // The graph's own menu items are set only when the graph window is loaded.
    if (windows_.loaded(WindowId::Graph)) {
        menus_.setChecked(QStringLiteral("mnuPlotStayOnTop"), stayOnTop(WindowId::Graph));
        showHideItem(QStringLiteral("mnuPlotShowUDFCollection"), WindowId::FormList, collection);
        showHideItem(QStringLiteral("mnuPlotShowConversion"), WindowId::Conversion, conversion);
    }
    // The tray menu is refreshed last, after every item above has been set.
    if (tray_) tray_->menuRefresh();
}

}  // namespace qx

/*
 * Implements the tray icon object and the service that drives it. SysTray keeps a vector of menu
 * items and republishes the whole vector, with the default index, to the platform icon after each
 * change. Menu choices come back as indexes and are turned into keys. TrayService creates the icon
 * according to the ShowInSystemTray setting and fills the menu from a fixed table. It maps each
 * chosen key to help, about, showing a window, toggling stay-on-top, removing the icon or exiting,
 * then refreshes the window menus.
 */
#include "shell/tray.h"

#include "platform/help_topics.h"
#include "shell/settings_keys.h"

namespace qx {

SysTray::SysTray(std::unique_ptr<ITrayIcon> icon) : icon_(std::move(icon)) {
    // An index outside the items, or a missing menuClick handler, makes a choice do nothing.
    icon_->menuChosen = [this](int index) {
        if (validIndex(index) && menuClick) menuClick(index, items_[static_cast<size_t>(index)].key);
    };
}

void SysTray::setToolTip(const QString& tip) {
    // The tip is cut to 63 characters before comparing, so a longer tip whose first 63 characters
    // match the current one is not sent again.
    const QString cut = tip.left(kTipLength);
    if (cut == tip_) return;
    tip_ = cut;
    icon_->setToolTip(tip_);
}

void SysTray::setIcon(const QIcon& icon) {
    // Icons are compared by cacheKey, so setting the same QIcon twice sends it once.
    if (icon.cacheKey() == iconKey_) return;
    iconKey_ = icon.cacheKey();
    icon_->setIcon(icon);
}

int SysTray::addMenuItem(const QString& caption, const QString& key, bool isDefault) {
    // The first add fills the element that exists from construction, and later adds append; the
    // first item therefore gets index 0 and the second index 1.
    if (firstTaken_)
        items_.emplace_back();
    else
        firstTaken_ = true;
    TrayMenuItem& item = items_.back();
    item.visible = true;
    item.key = key;
    item.caption = caption;
    const int index = static_cast<int>(items_.size()) - 1;
    // A false isDefault leaves the earlier default.
    if (isDefault) default_ = index;
    publish();
    return index;
}

void SysTray::removeMenuItem(int index) {
    if (!validIndex(index)) return;
    // Element 0 is never erased: removing it only clears its caption and keeps its key and the
    // vector size.
    if (index == 0) {
        items_[0].caption.clear();
    } else {
        // Only captions and keys shift down; checked, enabled and visible stay with their
        // positions. For example, removing index 1 of [A,B,C] gives [A,C], where C carries B's
        // flags.
        for (size_t i = static_cast<size_t>(index); i + 1 < items_.size(); ++i) {
            items_[i].caption = items_[i + 1].caption;
            items_[i].key = items_[i + 1].key;
        }
        items_.pop_back();
        // A default that now points past the end falls back to 0.
        if (!validIndex(default_)) default_ = 0;
    }
    publish();
}

void SysTray::enableMenuItem(int index, bool enabled) {
    if (!validIndex(index)) return;
    items_[static_cast<size_t>(index)].enabled = enabled;
    publish();
}

TrayMenuItem* SysTray::find(const QString& key) {
    for (TrayMenuItem& item : items_)
        if (item.key == key) return &item;
    return nullptr;
}

bool SysTray::menuItemChecked(const QString& key) const {
    auto item = menuItem(key);
    return item && item->checked;
}

void SysTray::setMenuItemChecked(const QString& key, bool checked) {
    if (TrayMenuItem* item = find(key)) {
        item->checked = checked;
        // Once given a check state, an item stays checkable; an unknown key changes and publishes
        // nothing.
        item->checkable = true;
        publish();
    }
}

std::optional<TrayMenuItem> SysTray::menuItem(const QString& key) const {
    for (const TrayMenuItem& item : items_)
        if (item.key == key) return item;
    return std::nullopt;
}

void SysTray::setMenuItemCaption(const QString& key, const QString& caption) {
    if (TrayMenuItem* item = find(key)) {
        item->caption = caption;
        publish();
    }
}

void SysTray::showMenu() {
    // The menu is published first, so what opens matches the current items.
    publish();
    icon_->showMenu();
}

void SysTray::publish() { icon_->setMenu(items_, default_); }

namespace {

const QString kProgram = QStringLiteral("Quandrelix");

struct TrayItemRow {
    const char* caption;
    const char* key;
};

// The menu as it is first filled; the window items' captions are replaced
// by "Show &..." or "Hide &..." at once.
constexpr TrayItemRow kTrayItems[] = {
    {"Quandrelix &Help          F1", "Help"},
    {"Quandrelix &About", "About"},
    {"-", ""},
    {"Show Equation Edit (F5)", "Equation Edit"},
    {"Show MiniBar      (F6)", "MiniBar"},
    {"Show BigMac       (F7)", "BigMac"},
    {"Show UDF Collection (F9)", "UDF Collection"},
    {"Show Conversion   (F8)", "Conversion"},
    {"Show Graph       (F11)", "Graph"},
    {"-", ""},
    {"Stay-on-top Equation Edit", "SOTEqEdit"},
    {"Stay-on-top MiniBar", "SOTMiniBar"},
    {"Stay-on-top BigMac", "SOTBigMac"},
    {"Stay-on-top Conversion", "SOTConversion"},
    {"Stay-on-top Graph", "SOTGraph"},
    {"-", ""},
    {"Remove from System Tray", "MenuRemoveSysTray"},
    {"-", ""},
    {"E&xit", "Exit"},
};

struct TrayWindowRow {
    const char* key;
    WindowId id;
};

// These keys must match keys in kTrayItems for windowOfKey and menuRefresh to find the items.
constexpr TrayWindowRow kWindowItems[] = {
    {"Equation Edit", WindowId::EqEdit}, {"MiniBar", WindowId::MiniBar},
    {"BigMac", WindowId::BigMac},        {"UDF Collection", WindowId::FormList},
    {"Conversion", WindowId::Conversion}, {"Graph", WindowId::Graph},
};

std::optional<WindowId> windowOfKey(const QString& key) {
    for (const TrayWindowRow& r : kWindowItems)
        if (key == QLatin1String(r.key)) return r.id;
    return std::nullopt;
}

std::optional<WindowId> stayOnTopOfKey(const QString& key) {
    for (const StayOnTopKey& k : kStayOnTopKeys)
        if (key == QLatin1String(k.key)) return k.id;
    return std::nullopt;
}

}  // namespace

TrayService::TrayService(AppState& state, WindowModes& modes, StayOnTop& stayOnTop, TrayLinks links)
    : state_(state), modes_(modes), stayOnTop_(stayOnTop), links_(std::move(links)) {}

void TrayService::load() {
    // A missing key reads as its default and is not written: the settings
    // file holds only what the user chose.
    showInSysTray_ = state_.config.IniGetBool(QLatin1String(app::keys::ShowInSystemTray), true);
    // When the setting is off at start-up, no icon object is made.
    if (showInSysTray_) create();
}

void TrayService::set(bool on) {
    // An unchanged value writes nothing.
    if (on == showInSysTray_) return;
    state_.config.IniPutBool(QLatin1String(app::keys::ShowInSystemTray), on);
    showInSysTray_ = on;
    if (on) {
        create();
    } else {
        remove();
        // With the icon gone, its left click can no longer bring hidden windows back, so the modes
        // are asked to show them.
        modes_.showWindowsOnScreen();
    }
}

void TrayService::create() {
    // No second icon is made while one exists; a null desktop link or a null createIcon result
    // leaves no icon.
    if (tray_ || !links_.desktop) return;
    std::unique_ptr<ITrayIcon> icon = links_.desktop->createIcon();
    if (!icon) return;
    // mouseUp is wired before SysTray is built, because the SysTray constructor sets menuChosen on
    // the same icon.
    icon->mouseUp = [this](int button) { mouseUp(button); };
    tray_ = std::make_unique<SysTray>(std::move(icon));
    tray_->menuClick = [this](int, const QString& key) { menuClick(key); };
    // Separators are rows captioned "-" with an empty key, so a search for the empty key finds the
    // first separator.
    for (const TrayItemRow& row : kTrayItems)
        tray_->addMenuItem(QString::fromLatin1(row.caption), QString::fromLatin1(row.key), false);
    tray_->setToolTip(kProgram + QStringLiteral(" - right click for menu"));
    // Without an icon link, no image is set here.
    if (links_.icon) tray_->setIcon(links_.icon->programIcon());
    modes_.updateWindowMenus();
}

void TrayService::remove() {
    if (!tray_) return;
    tray_->icon().removeIcon();
    // The object is moved to retired_ rather than destroyed, because remove can run from inside
    // its own menu (the MenuRemoveSysTray item); it lives until a later remove replaces it.
    retired_ = std::move(tray_);
}

// This needs both an existing icon object and the icon's report that the desktop tray is
// available.
bool TrayService::shown() const { return tray_ && tray_->icon().available(); }

void TrayService::menuRefresh() {
    if (!tray_) return;
    for (const TrayWindowRow& r : kWindowItems) {
        const QString key = QString::fromLatin1(r.key);
        // Each window item's caption comes from showHideCaption, using the window's mode flag.
        tray_->setMenuItemCaption(key, showHideCaption(modes_.flag(r.id), key, r.id));
    }
    // Each stay-on-top check shows its window's state: editor, large-print,
    // bar, conversion, graph.
    for (WindowId id : {WindowId::EqEdit, WindowId::BigMac, WindowId::MiniBar, WindowId::Conversion, WindowId::Graph})
        for (const StayOnTopKey& k : kStayOnTopKeys)
            if (k.id == id) tray_->setMenuItemChecked(QString::fromLatin1(k.key), stayOnTop_.isOn(id));
}

void TrayService::menuClick(const QString& key) {
    if (key == u"Help") {
        if (links_.commands) links_.commands->showHelp(app::help::Contents);
    } else if (key == u"About") {
        if (links_.commands) links_.commands->showAbout();
    } else if (auto id = windowOfKey(key)) {
        modes_.show(*id, kModeToggle);
    } else if (auto sot = stayOnTopOfKey(key)) {
        // The flag is read before toggling, because StayOnTop::set shows and raises the window
        // when it is turned on.
        const bool wasOnScreen = modes_.flag(*sot);
        stayOnTop_.toggle(*sot);
        // Put on top from off the screen: shown with its focus control, and
        // counted, so the menus and the next start agree with what the user
        // sees.
        if (stayOnTop_.isOn(*sot) && !wasOnScreen) modes_.show(*sot, kModeShow);
    } else if (key == u"MenuRemoveSysTray") {
        set(false);
    } else if (key == u"Exit") {
        if (links_.commands) links_.commands->exitProgram();
        // Exit returns before the menu refresh, so nothing touches the window menus after the exit
        // command.
        return;
    }
    // Every other key, including separators and keys that match nothing, ends with a window-menu
    // refresh.
    modes_.updateWindowMenus();
}

void TrayService::mouseUp(int button) {
    if (!tray_) return;
    // Buttons other than left and right are ignored, as are clicks when no icon exists.
    if (button == kTrayLeft)
        modes_.trayToggleWindows();
    else if (button == kTrayRight)
        tray_->showMenu();
}

}  // namespace qx

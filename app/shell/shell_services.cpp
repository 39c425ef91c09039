/*
 * Builds and owns the shell's window services from references the program passes in, and connects
 * windows to them as they load and unload. The constructor ties stay-on-top to the window modes,
 * so menus refresh and shown windows are recorded. It also gives the start switches a callback
 * that goes through the public refreshFeedbackPanel hook. The attach calls hook each window's
 * wheel and connect its stay-on-top action, which is looked up by object name; detachWindow undoes
 * the wheel hook and the size limits. The ghost parts exist only after ghostInit, so ghost()
 * returns null before it.
 */
#include "shell/shell_services.h"

#include "shell/ghost_widgets.h"

#include <QAction>
#include <QCoreApplication>

namespace qx {

// tray_ is handed stayOnTop_, which is declared before it and so is built first; reordering the
// members would give the tray an unbuilt object.
ShellServices::ShellServices(AppState& state, ISettingsStore& settings, FormDirectory& forms,
                             IMenuItems& menus, WindowModes& modes, TrayLinks trayLinks)
    : state_(state),
      settings_(settings),
      forms_(forms),
      menus_(menus),
      modes_(modes),
      stayOnTop_(forms, state.noStayOnTop, [&modes] { modes.updateWindowMenus(); },
                 [&modes](WindowId id) { modes.markShown(id); }),
      wheelHooks_(state.noMouseWheel),
      tray_(state, modes, stayOnTop_, trayLinks),
      startControl_(std::make_unique<app::StartControl>(
          state, app::Autostart(app::autostartFolder()), QCoreApplication::applicationFilePath(), [this] {
              // The hook is read at each call rather than captured here, so it may be assigned
              // after construction; while it is empty, a feedback change redraws nothing.
              if (refreshFeedbackPanel) refreshFeedbackPanel();
          })) {}

ShellServices::~ShellServices() = default;

void ShellServices::attachEditor(QxForm& editor) {
    editor.hookMouseWheel(wheelHooks_);
    // A window without an action of that name still gets its wheel hook.
    if (auto* item = editor.findChild<QAction*>(QStringLiteral("mnuEqEdit_StayOnTop")))
        QObject::connect(item, &QAction::triggered, item, [this] { stayOnTop_.toggle(WindowId::EqEdit); });
}

void ShellServices::attachMiniBar(QxForm& bar, int heightAtLoad, int minWidth) {
    bar.hookMouseWheel(wheelHooks_);
    // The height is pinned in both limits; for example, heightAtLoad 24 and minWidth 200 give
    // 200×24 up to unlimited×24.
    sizeLimits_.set(&bar, {QSize(minWidth, heightAtLoad), QSize(QWIDGETSIZE_MAX, heightAtLoad)});
    // The action reads the bar's current flag and asks for the opposite; setMiniBarOnTop also
    // moves the menu check.
    if (auto* item = bar.findChild<QAction*>(QStringLiteral("mnuMiniBarStayOpTop")))
        QObject::connect(item, &QAction::triggered, item,
                         [this] { setMiniBarOnTop(stayOnTop_, menus_, !stayOnTop_.isOn(WindowId::MiniBar)); });
}

void ShellServices::attachWheel(QxForm& window) { window.hookMouseWheel(wheelHooks_); }

void ShellServices::detachWindow(QxForm& window) {
    window.unhookMouseWheel();
    sizeLimits_.remove(&window);
}

void ShellServices::stayOnTopLoad() { qx::stayOnTopLoad(stayOnTop_, settings_); }

void ShellServices::stayOnTopSave() { qx::stayOnTopSave(stayOnTop_, settings_); }

void ShellServices::ghostInit(QWidget* editor, bool supported) {
    // The callback touches the graph's menu item only when the graph form exists.
    ghostControls_ = std::make_unique<EditorGhostControls>(editor, [this](bool on) {
        if (forms_.form(WindowId::Graph)) menus_.setChecked(QStringLiteral("mnuPlotGhostEnable"), on);
    });
    ghostWindows_ = std::make_unique<TopLevelGhostWindows>();
    // Ghost takes the controls and windows, so both must be built first; connectTo needs ghost_ to
    // exist, and init runs last.
    ghost_ = std::make_unique<Ghost>(state_.config, *ghostControls_, *ghostWindows_);
    ghostControls_->connectTo(*ghost_);
    ghost_->init(supported);
}

void ShellServices::ghostEnableToggle() {
    // This sets the ghost enabled rather than flipping it; before ghostInit it does nothing.
    if (ghost_) ghost_->enableSet(true);
}

}  // namespace qx

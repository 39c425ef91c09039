// The composition: the parts built in order, their lifetime, and the requests
// from outside (another start, the session manager).
#include "program/program.h"

#include "program/program_adapters.h"
#include "editor/big_mac_window.h"
#include "editor/equation_editor_window.h"
#include "editor/mini_bar_window.h"
#include "platform/help_topics.h"
#include "shell/help_key.h"

#include <QCoreApplication>
#include <QDir>

namespace qx {

const QString kGeneralSection = QStringLiteral("General");

QString appTitle() {
    return QStringLiteral("Quandrelix v%1.%2.%3")
        .arg(QX_VERSION_MAJOR)
        .arg(QX_VERSION_MINOR)
        .arg(QX_VERSION_PATCH);
}

Program::Program(AppState& state, app::EngineBinding& engine, ScreenLookup screenFor, IDesktopTray* desktopTray)
    : state_(state),
      engine_(engine),
      shutdownMessages_(state_.services.messages, logToStandardError),
      screenFor_(std::move(screenFor)),
      ports_(std::make_unique<ProgramPorts>(*this)),
      desktopTray_(desktopTray ? *desktopTray : qtDesktopTray_),
      preferences_(state_, engine_),
      firstPlacement_([lookup = screenFor_]() -> std::vector<QRect> {
          if (lookup) return {lookup(QPoint())};  // the tests' one screen
          return availableScreenAreas();
      }),
      settings_(state_.config),
      evaluator_(engine_),
      notifier_(std::make_unique<MessageNotifier>(state_.services.messages)),
      resultColors_(std::make_unique<SchemeResultColors>(state_.colors)),
      road_(state_, evaluator_, *notifier_, *resultColors_),
      editorEngine_(engine_),
      clipboard_(std::make_unique<StateClipboard>(state_)),
      editorServices_(std::make_unique<EditorServices>(state_, road_, editorEngine_, *resultColors_, *clipboard_)),
      menus_(forms_),
      modes_(state_, forms_, menus_),
      lastEquation_(QDir(state_.dataFolder).filePath(kLastEquationFileName)),
      saveReports_([this](const QString& message) { warnUser(message); }, logToStandardError),
      historyEngine_(engine_),
      history_(state_, road_, historyEngine_),
      listEngine_(engine_),
      printedLists_(listEngine_, state_.services, state_.dataFolder, [this] { return state_.appTitle; }),
      lifecycle_(state_) {
    // Before the windows take their copies of the services.
    state_.services.keptFiles = this;
    state_.config.SetIniSection(kGeneralSection);
    // The icon stands whether or not a tray is there yet, so it docks as
    // soon as one appears; hiding asks for the tray each time.
    shell_ = std::make_unique<ShellServices>(state_, settings_, forms_, menus_, modes_,
                                             TrayLinks{&desktopTray_, this, this});
    // Without a tray icon the desktop shows, a hidden window is minimised,
    // so it stays reachable.
    modes_.setTray(&shell_->tray());
    // F1 in every window, the dialogs included; the filter goes with the program.
    QCoreApplication::instance()->installEventFilter(
        new HelpKeyFilter([this](int topic) { state_.showHelp(topic); }, this));
    createDialogs();
    forms_.setFactory(WindowId::EqEdit, [this] { return createEditor(); });
    forms_.setFactory(WindowId::MiniBar, [this] { return createMiniBar(); });
    forms_.setFactory(WindowId::BigMac, [this] { return createBigMac(); });
    createConversionArea();
    createGraphArea();
    createCollectionArea();
    road_.peers().lastEquation = this;
    // A rewrite with its flushes at every keystroke would hold up typing.
    typingPaused_.setSingleShot(true);
    typingPaused_.setInterval(kLastEquationPause);
    QObject::connect(&typingPaused_, &QTimer::timeout, this, [this] { saveLastEquationWhileRunning(); });
    connectEditorServices();
    connectHistory();
    addStartupSteps();
    addShutdownSteps();
}

Program::~Program() {
    for (WindowId id : kShownWindows)
        if (QxForm* form = forms_.form(id)) unloaded_.push_back(form);
    for (const QPointer<QxForm>& form : unloaded_)
        if (form) {
            form->unhookMouseWheel();  // the hooks go with this object
            form->deleteLater();
        }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modes_.setTray(nullptr);  // the tray goes with the shell's services, before the modes
    if (state_.services.keptFiles == this) state_.services.keptFiles = nullptr;
}

QIcon Program::programIcon() const {
    EquationEditorWindow* w = editor();
    return w && !w->windowIcon().isNull() ? w->windowIcon() : fallbackProgramIcon();
}

EquationEditorWindow* Program::editor() const {
    return static_cast<EquationEditorWindow*>(forms_.form(WindowId::EqEdit));
}

void Program::warnUser(const QString& message) {
    if (state_.services.messages) state_.services.messages->warn(message);
}

void Program::unloadForm(WindowId id) {
    QxForm* form = forms_.form(id);
    if (!form) return;
    // Placement first, while the window still stands. The window itself is
    // destroyed when the program object goes, after the event loop: the
    // shutdown may run inside one of its handlers, or inside a message box's
    // loop that one of its handlers opened.
    form->savePlacement();
    shell_->detachWindow(*form);
    if (id == WindowId::EqEdit) editor()->detachFromRoad();
    if (id == WindowId::MiniBar) static_cast<MiniBarWindow*>(form)->detachFromRoad();
    if (id == WindowId::BigMac) static_cast<BigMacWindow*>(form)->detachFromRoad();
    form->hide();
    forms_.release(id);
    unloaded_.push_back(form);
}

}  // namespace qx

#pragma once
// The running program: its state, services, windows and the ordered steps of
// start-up and shutdown. main() builds one, runs start-up, the event loop,
// and lets it go; tests build one over a temporary data folder.

#include "conversion/conversion_area.h"
#include "graph/graph_area.h"
#include "editor/big_mac_colouring.h"
#include "editor/big_mac_window.h"
#include "editor/calculation_history.h"
#include "collection/collection_area.h"
#include "editor/editor_menus.h"
#include "editor/editor_services.h"
#include "editor/engine_evaluator.h"
#include "editor/evaluation_road.h"
#include "editor/find_replace_dialogs.h"
#include "editor/last_equation_file.h"
#include "editor/printed_lists.h"
#include "editor/rich_box.h"
#include "program/program_ports.h"
#include "editor/syntax_colouring.h"
#include "shell/config_settings_store.h"
#include "shell/first_placement.h"
#include "shell/forms.h"
#include "shell/lifecycle.h"
#include "shell/preferences.h"
#include "shell/program_seams.h"
#include "shell/qt_tray_icon.h"
#include "shell/save_failure_reports.h"
#include "shell/shutdown_messages.h"
#include "shell/shared_state.h"
#include "shell/shell_dialogs.h"
#include "shell/shell_services.h"
#include "shell/window_modes.h"

#include <QObject>
#include <QTimer>
#include <memory>

namespace qx {

class EquationEditorWindow;
class MiniBarWindow;
class BigMacWindow;

QString appTitle();  // "Quandrelix v2.5.0"

inline const QString kOtherInstanceMessage = QStringLiteral(
    "There is another instance of Quandrelix running. It may be minimized or in the system tray.");

class Program : public QObject,
                public IProgramCommands,
                public IProgramIcon,
                private ISettingsViews,
                private ILastEquationStore,
                private ITextRewritten,
                private app::KeptFilesService {
    Q_OBJECT
public:
    // The state's data folder, configuration file, command line, help and
    // services are set (prepareProgram); `engine` is the one the state's
    // checks used. screenFor: empty for the real screens. desktopTray: null
    // for the desktop's own (tests pass their fakes).
    Program(AppState& state, app::EngineBinding& engine, ScreenLookup screenFor = {},
            IDesktopTray* desktopTray = nullptr);
    ~Program() override;

    void startup() { lifecycle_.startup(); }
    // The one road out; false when shutdown has already begun. The cause
    // decides where the failed saves of the exit are told.
    bool appExit(ExitCause cause = ExitCause::User);
    // The session manager's request to save: the settings file is written,
    // the program keeps running.
    void commitData();
    // A signal or the session's end, once start-up is over and before an
    // exit runs: what the end would write is written now, from whatever loop
    // runs, and nothing is closed. False when it was not the time.
    bool saveEarly();
    // A later start of the program asked this one to come forward.
    void bringForward() { modes_.bringForward(); }

    AppState& state() { return state_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    WindowModes& windowModes() { return modes_; }
    ShellServices& shellServices() { return *shell_; }
    ShellDialogs& dialogs() { return *dialogs_; }
    EvaluationRoad& road() { return road_; }
    EditorServices& editorServices() { return *editorServices_; }
    EquationEditorWindow* editor() const;
    // A loaded window, or null.
    QxForm* form(WindowId id) const { return forms_.form(id); }
    ConversionArea& conversion() { return *conversion_; }
    GraphArea& graph() { return *graph_; }
    FindReplaceDialogs& findReplace() { return *findReplace_; }
    SyntaxColouring& syntax() { return *syntax_; }
    CollectionArea& collectionArea() { return *collection_; }
    // The folder of the command link other programs use; none in tests.
    void setCommandLinkFolder(const QString& folder) { collection_->setCommandLinkFolder(folder); }
    const QString& historyName() const { return historyName_; }
    CalculationHistory& history() { return history_; }
    PrintedLists& printedLists() { return printedLists_; }
    app::ClipboardService& clipboard() { return *clipboard_; }
    // The equation print of an equation box, with the stored formula being edited.
    void printEquation(const QString& equation, const QString& result);

    // What every window of the program is built with: the settings, the
    // screens and the first placement.
    FormContext formContext() { return FormContext{&settings_, screenFor_, &firstPlacement_}; }

    // The settings dialog's switches that are stored at once.
    Preferences& preferences() { return preferences_; }
    void showSetupDialog(bool closeIfOpen) { dialogs_->showSetupDialog(closeIfOpen); }

    void showHelp(int topic) override { state_.showHelp(topic); }
    void showAbout() override { dialogs_->showAbout(); }
    void exitProgram() override { appExit(); }
    QIcon programIcon() const override;

private:
    void addStartupSteps();
    void addShutdownSteps();
    void loadSettings();
    void saveSettings();
    void applyColors() override;
    void showCurrencies() override;
    void showSyntaxColours() override;
    void startEquationEditing(const QString& text);
    void connectEditorServices();
    void connectHistory();
    void createSyntaxColouring();
    void unloadForm(WindowId id);
    // The number at the caret of a view's equation box, by +1 or -1.
    void nudgeEquation(EditorView view, int delta);
    void reevaluateEquation() override;
    EquationEditorWindow* createEditor();
    MiniBarWindow* createMiniBar();
    BigMacWindow* createBigMac();
    void createConversionArea();
    // The collection to open at start-up, with the history's name settled
    // against it; a clash is reported.
    QString resolveStartupFiles();
    void warnUser(const QString& message);
    // Failed writes of the settings file go to the save reports.
    void reportSettingsFailures();
    // The saves from here on are reported as an exit of this cause reports
    // them: in one box for the user, on standard error for an end from outside.
    void reportSavesOnTheWayOut(ExitCause cause);
    // Start-up: a data folder that cannot be written is told once.
    void checkDataFolder();
    // Writes the last equation when it is pending; a failure goes to the
    // exit's reports. The exit's step, and every save that cannot wait.
    void saveLastEquationAtExit();
    // An evaluation: the equation becomes pending, written once typing pauses.
    void saveLastEquation(const QString& text) override;
    // Typing paused: the pending equation is written, a failure told once.
    void saveLastEquationWhileRunning();
    QStringList keptFiles() const override;
    void textRewritten(const QString& text) override;
    void createGraphArea();
    void unloadSecondaryWindows();
    void createDialogs();
    void createCollectionArea();

    AppState& state_;
    app::EngineBinding& engine_;
    // First, so every part that keeps the message service keeps this one.
    ShutdownMessages shutdownMessages_;
    ScreenLookup screenFor_;
    // The windows' interfaces onto the program; it asks for each part when
    // it is called.
    std::unique_ptr<ProgramPorts> ports_;
    QtDesktopTray qtDesktopTray_;
    IDesktopTray& desktopTray_;
    Preferences preferences_;
    FirstPlacement firstPlacement_;
    ConfigSettingsStore settings_;
    EngineEvaluator evaluator_;
    std::unique_ptr<INotifier> notifier_;
    std::unique_ptr<IResultColors> resultColors_;
    EvaluationRoad road_;
    BindingEditorEngine editorEngine_;
    std::unique_ptr<app::ClipboardService> clipboard_;
    std::unique_ptr<EditorServices> editorServices_;
    FormDirectory forms_;
    FormMenus menus_;
    WindowModes modes_;
    LastEquationFile lastEquation_;
    // Started again at every evaluation that leaves the equation pending.
    QTimer typingPaused_;
    bool lastEquationFailureReported_ = false;
    // While start-up puts the last equation back: what it evaluates is what the file holds.
    bool restoringEquation_ = false;
    bool startedUp_ = false;  // the windows are loaded and the files open
    SaveFailureReports saveReports_;
    BindingHistoryEngine historyEngine_;
    CalculationHistory history_;
    BindingListEngine listEngine_;
    PrintedLists printedLists_;
    std::unique_ptr<ShellServices> shell_;
    std::unique_ptr<ShellDialogs> dialogs_;
    Lifecycle lifecycle_;
    QString historyName_;
    std::vector<QPointer<QxForm>> unloaded_;  // destroyed with the program
    std::unique_ptr<ConversionArea> conversion_;
    std::unique_ptr<GraphArea> graph_;
    std::unique_ptr<FindReplaceDialogs> findReplace_;
    std::unique_ptr<SyntaxColouring> syntax_;
    std::unique_ptr<BigMacSyntaxColouring> bigMacColouring_;  // made with the large-print view
    std::unique_ptr<CollectionArea> collection_;
};

}  // namespace qx

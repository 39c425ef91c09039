#pragma once
// The running program: its state, services, windows and the ordered steps of
// start-up and shutdown. main() builds one, runs start-up, the event loop,
// and lets it go; tests build one over a temporary data folder.

#include "editor/engine_evaluator.h"
#include "editor/evaluation_road.h"
#include "editor/last_equation_file.h"
#include "platform/help_files.h"
#include "platform/services.h"
#include "shell/color_scheme.h"
#include "shell/config.h"
#include "shell/config_settings_store.h"
#include "shell/engine_binding.h"
#include "shell/forms.h"
#include "shell/lifecycle.h"
#include "shell/window_modes.h"

#include <QObject>
#include <memory>

namespace qx {

class EquationEditorWindow;

inline const QString kIniFileName = QStringLiteral("Quandrelix.ini");
inline const QString kGeneralSection = QStringLiteral("General");

QString appTitle();  // "Quandrelix v2.5.0"

// "QUANDRELIX.DLL missing or wrong version (11dll/12exe)"
QString wrongEngineMessage(int versionReceived);
inline const QString kCannotRunMessage =
    QStringLiteral("Cannot run due to incorrect or missing DLL. Please re-install.");
inline const QString kOtherInstanceMessage = QStringLiteral(
    "There is another instance of Quandrelix running. It may be minimized or in the system tray.");

// The engine check before start-up: true for the interface version this
// program needs; otherwise the version message.
bool checkEngineVersion(app::EngineBinding& engine, app::MessageService& messages);

struct ProgramSetup {
    QString dataFolder;     // the current directory, holding the settings
    QString programFolder;  // the executable's folder (help files)
    QString commandText;    // the command line after the program's name
    app::Services services;
    ScreenLookup screenFor;  // empty: the real screens
};

class Program : public QObject {
    Q_OBJECT
public:
    Program(ProgramSetup setup, app::EngineBinding& engine);
    ~Program() override;

    void startup() { lifecycle_.startup(); }
    bool appExit() { return lifecycle_.appExit(); }
    // A later start of the program asked this one to come forward.
    void bringForward();

    AppState& state() { return state_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    WindowModes& windowModes() { return modes_; }
    EvaluationRoad& road() { return road_; }
    EquationEditorWindow* editor() const;
    const app::HelpFiles& help() const { return help_; }
    const QString& historyName() const { return historyName_; }

private:
    void addStartupSteps();
    void addShutdownSteps();
    void loadSettings();
    void saveSettings();
    void initLocaleChars();
    void applyColors();
    void startEquationEditing(const QString& text);
    void unloadForm(WindowId id);
    EquationEditorWindow* createEditor();

    ProgramSetup setup_;
    app::EngineBinding& engine_;
    AppState state_;
    app::Config config_;
    ConfigSettingsStore settings_;
    app::ColorScheme colors_;
    app::HelpFiles help_;
    EngineEvaluator evaluator_;
    std::unique_ptr<INotifier> notifier_;
    std::unique_ptr<IResultColors> resultColors_;
    EvaluationRoad road_;
    FormDirectory forms_;
    FormMenus menus_;
    WindowModes modes_;
    LastEquationFile lastEquation_;
    Lifecycle lifecycle_;
    QString historyName_;
};

}  // namespace qx

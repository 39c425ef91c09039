#pragma once
// The running program: its state, services, windows and the ordered steps of
// start-up and shutdown. main() builds one, runs start-up, the event loop,
// and lets it go; tests build one over a temporary data folder.

#include "convgraph/conversion_area.h"
#include "editor/editor_services.h"
#include "editor/engine_evaluator.h"
#include "editor/evaluation_road.h"
#include "editor/last_equation_file.h"
#include "shell/config_settings_store.h"
#include "shell/forms.h"
#include "shell/lifecycle.h"
#include "shell/shell_services.h"
#include "shell/shared_state.h"
#include "shell/window_modes.h"

#include <QObject>
#include <memory>

namespace qx {

class EquationEditorWindow;
class MiniBarWindow;
class BigMacWindow;

QString appTitle();  // "Quandrelix v2.5.0"

inline const QString kOtherInstanceMessage = QStringLiteral(
    "There is another instance of Quandrelix running. It may be minimized or in the system tray.");

class Program : public QObject {
    Q_OBJECT
public:
    // The state's data folder, configuration file, command line, help and
    // services are set (prepareProgram); `engine` is the one the state's
    // checks used. screenFor: empty for the real screens.
    Program(AppState& state, app::EngineBinding& engine, ScreenLookup screenFor = {});
    ~Program() override;

    void startup() { lifecycle_.startup(); }
    bool appExit() { return lifecycle_.appExit(); }
    // A later start of the program asked this one to come forward.
    void bringForward();

    AppState& state() { return state_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    WindowModes& windowModes() { return modes_; }
    ShellServices& shellServices() { return *shell_; }
    EvaluationRoad& road() { return road_; }
    EditorServices& editorServices() { return *editorServices_; }
    EquationEditorWindow* editor() const;
    // A loaded window, or null.
    QxForm* form(WindowId id) const { return forms_.form(id); }
    ConversionArea& conversion() { return *conversion_; }
    const QString& historyName() const { return historyName_; }

    // The settings dialog's switches: stored at once.
    void setHelpPreference(bool preferWinHelp);
    void saveWordDisplayOptions(bool capitalize, bool commaSeparate);

private:
    void addStartupSteps();
    void addShutdownSteps();
    void loadSettings();
    void saveSettings();
    void initLocaleChars();
    void applyColors();
    void startEquationEditing(const QString& text);
    void connectEditorServices();
    void unloadForm(WindowId id);
    // The number at the caret of a view's equation box, by +1 or -1.
    void nudgeEquation(EditorView view, int delta);
    EquationEditorWindow* createEditor();
    MiniBarWindow* createMiniBar();
    BigMacWindow* createBigMac();
    void createConversionArea();

    AppState& state_;
    app::EngineBinding& engine_;
    ScreenLookup screenFor_;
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
    std::unique_ptr<ShellServices> shell_;
    Lifecycle lifecycle_;
    QString historyName_;
    std::vector<QPointer<QxForm>> unloaded_;  // destroyed with the program
    std::unique_ptr<ConversionArea> conversion_;
};

}  // namespace qx

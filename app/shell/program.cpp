/*
 * Builds the running program from its setup and engine, wiring the configuration, the settings,
 * the evaluation road, the forms and the window modes. It registers named start-up and shutdown
 * steps with the lifecycle, which runs them in the order added. Start-up reads switches, help,
 * settings and locale characters, loads the editor, applies colours, puts windows on screen and
 * reopens the last equation. Shutdown ends the engine, saves flags and settings, unloads the
 * editor and ends the event loop.
 */
#include "shell/program.h"

#include "editor/equation_editor_window.h"
#include "platform/cp1252.h"
#include "shell/command_line.h"
#include "shell/common.h"

#include <QCoreApplication>
#include <QDir>

namespace qx {
namespace {

// The engine's reported version must equal this exactly; any other value fails the check.
constexpr int kEngineVersionNeeded = QX_INTERFACE_VERSION;
const QString kDefaultHistory = QStringLiteral("QXHist");

class MessageNotifier : public INotifier {
public:
    explicit MessageNotifier(app::MessageService* messages) : messages_(messages) {}
    void information(const QString& title, const QString& text) override {
        // Without a message service the notice is dropped.
        if (messages_) messages_->inform(text, title);
    }

private:
    app::MessageService* messages_;
};

class SchemeResultColors : public IResultColors {
public:
    explicit SchemeResultColors(const app::ColorScheme& scheme) : scheme_(scheme) {}
    ResultStyle element(int index) const override {
        ResultStyle s;
        int16_t size = 0;
        s.element = index;
        // The fore colour is the return value; back colour, boldness, font name and an int16_t
        // size come back through the arguments, and the size is widened into the style.
        s.fore = scheme_.ColorRecordGet(index, s.back, s.bold, s.fontName, size);
        s.fontSize = size;
        return s;
    }

private:
    const app::ColorScheme& scheme_;
};

}  // namespace

QString appTitle() {
    return QStringLiteral("Quandrelix v%1.%2.%3")
        .arg(QX_VERSION_MAJOR)
        .arg(QX_VERSION_MINOR)
        .arg(QX_VERSION_PATCH);
}

QString wrongEngineMessage(int versionReceived) {
    return QStringLiteral("QUANDRELIX.DLL missing or wrong version (%1dll/%2exe)")
        .arg(versionReceived)
        .arg(kEngineVersionNeeded);
}

bool checkEngineVersion(app::EngineBinding& engine, app::MessageService& messages) {
    const int version = engine.Version();
    // A mismatch shows a box naming both numbers, e.g. "3dll/4exe", and answers false.
    if (version == kEngineVersionNeeded) return true;
    messages.show(wrongEngineMessage(version), app::MessageIcon::None, app::MessageButtons::Ok,
                  QStringLiteral("Quandrelix"));
    return false;
}

// The configuration's number test defers to the engine's IsNumber. The editor window is built only
// on demand, through the factory registered below.
Program::Program(ProgramSetup setup, app::EngineBinding& engine)
    : setup_(std::move(setup)),
      engine_(engine),
      config_(QDir(setup_.dataFolder).filePath(kIniFileName),
              [this](const QString& text) { return engine_.IsNumber(text); }),
      settings_(config_),
      evaluator_(engine_),
      notifier_(std::make_unique<MessageNotifier>(setup_.services.messages)),
      resultColors_(std::make_unique<SchemeResultColors>(colors_)),
      road_(state_, evaluator_, *notifier_, *resultColors_),
      menus_(forms_),
      // No tray icon yet: a hidden window is minimised, so it stays reachable.
      modes_(state_, forms_, menus_, [] { return false; }),
      lastEquation_(QDir(setup_.dataFolder).filePath(kLastEquationFileName)),
      lifecycle_(state_) {
    config_.SetIniSection(kGeneralSection);
    forms_.setFactory(WindowId::EqEdit, [this] { return createEditor(); });
    // The road's last-equation hook stores the text as CP1252 bytes in the data folder's
    // last-equation file.
    road_.hooks().saveLastEquation = [this](const QString& text) {
        lastEquation_.save(app::cp1252::encode(text));
    };
    addStartupSteps();
    addShutdownSteps();
}

Program::~Program() {
    for (WindowId id : kShownWindows)
        if (QxForm* form = forms_.form(id)) form->deleteLater();
    // Flushing the deferred deletes destroys the shown windows now, while the program still
    // exists, rather than on a later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

EquationEditorWindow* Program::editor() const {
    // The cast relies on createEditor being the factory for EqEdit.
    return static_cast<EquationEditorWindow*>(forms_.form(WindowId::EqEdit));
}

EquationEditorWindow* Program::createEditor() {
    EditorWindowLinks links;
    links.showWindow = [this](WindowId id, int mode) { modes_.show(id, mode); };
    links.exitProgram = [this] { appExit(); };
    auto* window = new EquationEditorWindow(FormContext{&settings_, setup_.screenFor}, state_, road_,
                                            std::move(links));
    // The editor saves settings through the program, so its saves also skip while loading.
    window->logic().saveSettings = [this] { saveSettings(); };
    return window;
}

void Program::addStartupSteps() {
    auto step = [this](const char* name, Lifecycle::Step fn) {
        lifecycle_.addStartupStep(QString::fromLatin1(name), std::move(fn));
    };
    // A named step with no work of its own.
    step("AppTitle", [] {});
    step("CommandLineSwitches", [this] {
        // Only whether each switch is present matters; its value is discarded.
        QString unused;
        state_.noMouseWheel = app::GetCommandLineSwitch(setup_.commandText, QStringLiteral("NoMouseWheel"), unused);
        state_.noStayOnTop = app::GetCommandLineSwitch(setup_.commandText, QStringLiteral("NoStayOnTop"), unused);
        state_.noGhost = app::GetCommandLineSwitch(setup_.commandText, QStringLiteral("NoGhost"), unused);
    });
    step("SelectHelpFile", [this] {
        help_.select(setup_.programFolder, config_.IniGetBool(QStringLiteral("PreferWinHelp"), false));
    });
    step("LoadSettings", [this] { loadSettings(); });
    step("LoadOnScreenFlags", [this] { modes_.loadOnScreenFlags(settings_); });
    // From here to LoadingOff saveSettings writes nothing, so loading windows and colours cannot
    // overwrite stored values.
    step("LoadingOn", [this] { state_.loading = true; });
    // The locale characters are read before the editor loads; the configuration takes the engine's
    // decimal point here.
    step("InitLocaleChars", [this] { initLocaleChars(); });
    step("LoadEqEdit", [this] { forms_.load(WindowId::EqEdit); });
    step("RepaintEditor", [this] {
        if (EquationEditorWindow* w = editor()) w->update();
    });
    step("HistoryName", [this] {
        // The default history name is QXHist; a History switch on the command line replaces it.
        historyName_ = kDefaultHistory;
        app::GetCommandLineSwitch(setup_.commandText, QStringLiteral("History"), historyName_);
    });
    step("ColorsInit", [this] {
        colors_.ColorLoadAll(config_, false);
        // Applying the colours also re-evaluates the editor's equation, so its result is drawn in
        // the new scheme.
        applyColors();
    });
    step("LoadingOff", [this] { state_.loading = false; });
    step("ShowWindowsOnScreen", [this] { modes_.showWindowsOnScreen(); });
    step("PadDotCaption", [this] {
        if (EquationEditorWindow* w = editor()) w->setKeypadDecimalPoint(state_.decimalPoint);
    });
    step("SetEditMode", [this] {
        // The last equation is read as bytes and decoded from CP1252, mirroring the save hook.
        startEquationEditing(app::cp1252::decode(lastEquation_.read()));
    });
    step("UpdateWindowMenus", [this] { modes_.updateWindowMenus(); });
}

void Program::addShutdownSteps() {
    auto step = [this](const char* name, Lifecycle::Step fn) {
        lifecycle_.addShutdownStep(QString::fromLatin1(name), std::move(fn));
    };
    // The engine is terminated before anything is saved or unloaded.
    step("EngineTerm", [this] { engine_.Term(); });
    step("SaveOnScreenFlags", [this] { modes_.saveOnScreenFlags(settings_); });
    step("SaveSettings", [this] { saveSettings(); });
    step("UnloadEqEdit", [this] { unloadForm(WindowId::EqEdit); });
    step("EndEventLoop", [] { QCoreApplication::exit(0); });
}

void Program::loadSettings() {
    // Out-of-range values from a hand-edited file are clamped before any
    // box or the engine sees them.
    DisplayOptions o;
    o.angleUnit = config_.IniGetInt(QStringLiteral("DefTrigUnits"), 0);
    o.displayFormat = config_.IniGetInt(QStringLiteral("DefDispFormat"), 0);
    o.decimalPlaces = config_.IniGetInt(QStringLiteral("DefDecPlaces"), 4);
    state_.displayOptions = clampedDisplayOptions(o);
    state_.historyFileName = config_.IniGetString(QStringLiteral("HistoryFileName"), QStringLiteral("Quandrelix"));
    state_.autoUpdateUdf = config_.IniGetBool(QStringLiteral("AutoUpdateUDF"), false);
    const bool capitalize = config_.IniGetBool(QStringLiteral("WordCapitalize"), false);
    const bool commaSeparate = config_.IniGetBool(QStringLiteral("CommaSeparate"), false);
    engine_.WordDisplayOptions(capitalize, commaSeparate);
}

void Program::saveSettings() {
    // Nothing is written while loading, so values half-read during start-up are never stored.
    if (state_.loading) return;
    config_.IniPutBool(QStringLiteral("AutoUpdateUDF"), state_.autoUpdateUdf);
    // Each display value is narrowed to int16_t before it is written.
    config_.IniPutInt(QStringLiteral("DefDecPlaces"), static_cast<int16_t>(state_.displayOptions.decimalPlaces));
    config_.IniPutInt(QStringLiteral("DefTrigUnits"), static_cast<int16_t>(state_.displayOptions.angleUnit));
    config_.IniPutInt(QStringLiteral("DefDispFormat"), static_cast<int16_t>(state_.displayOptions.displayFormat));
    config_.IniPutString(QStringLiteral("HistoryFileName"), state_.historyFileName);
}

void Program::initLocaleChars() {
    const QChar list = engine_.GetListSepChar();
    // A null character from the engine leaves the state's current separator or point; the
    // configuration then falls back to '.'.
    if (!list.isNull()) state_.listSeparator = QString(list);
    const QChar point = engine_.GetDPChar();
    if (!point.isNull()) state_.decimalPoint = QString(point);
    config_.setDecimalPoint(point.isNull() ? QChar(u'.') : point);
}

void Program::applyColors() {
    if (EquationEditorWindow* w = editor()) w->applyScheme(colors_);
    // Only an editor box attached to the road is re-evaluated.
    if (IEquationBox* box = road_.equationBox(EditorView::Editor)) road_.evaluateEquation(*box);
}

void Program::startEquationEditing(const QString& text) {
    EquationEditorWindow* w = editor();
    if (!w) return;
    {
        // The busy count is raised only while display options and equation mode are applied; the
        // text is set after it drops.
        BusyGuard busy(state_.busyCount);
        w->logic().applyDisplayOptions(state_.displayOptions);
        w->showEquationMode();
    }
    road_.setEquationText(text);
}

void Program::unloadForm(WindowId id) {
    QxForm* form = forms_.form(id);
    if (!form) return;
    // Placement first, while the window still stands; it goes once the
    // event that asked for the shutdown has returned.
    form->savePlacement();
    // The editor's view is detached from the road before its window is hidden and released.
    if (id == WindowId::EqEdit) road_.attach(EditorView::Editor, nullptr, nullptr);
    form->hide();
    forms_.release(id);
    form->deleteLater();
}

void Program::bringForward() {
    // After shutdown, a request from a later start does nothing.
    if (state_.shutdownDone) return;
    bool anyVisible = false;
    for (WindowId id : kShownWindows)
        if (IManagedWindow* w = forms_.loaded(id)) anyVisible = anyVisible || w->isVisible();
    // With no shown window visible, all are put back on screen; otherwise minimised ones are
    // restored and a visible editor is raised.
    if (!anyVisible) {
        modes_.showWindowsOnScreen();
        modes_.updateWindowMenus();
        return;
    }
    modes_.restoreMinimizedWindows();
    if (EquationEditorWindow* w = editor(); w && w->isVisible()) w->bringToFront();
}

}  // namespace qx

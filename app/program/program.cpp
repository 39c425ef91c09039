#include "program/program.h"

#include "editor/big_mac_window.h"
#include "editor/box_keys.h"
#include "editor/editor_formula_menus.h"
#include "editor/editor_window_views.h"
#include "editor/equation_editor_window.h"
#include "editor/history_menus.h"
#include "editor/mini_bar_layout.h"
#include "editor/mini_bar_window.h"
#include "editor/nudge_buttons.h"
#include "editor/rich_box.h"
#include "platform/colour_dialog.h"
#include "platform/compositor.h"
#include "platform/cp1252.h"
#include "platform/help_topics.h"
#include "shell/qt_tray_icon.h"
#include "shell/command_line.h"
#include "shell/common.h"
#include "shell/settings_file_check.h"
#include "shell/help_key.h"
#include "shell/settings_keys.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSystemTrayIcon>
#include <QTimer>

namespace qx {
namespace {

const QString kGeneralSection = QStringLiteral("General");

class MessageNotifier : public INotifier {
public:
    explicit MessageNotifier(app::MessageService* messages) : messages_(messages) {}
    void information(const QString& title, const QString& text) override {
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
        s.fore = scheme_.ColorRecordGet(index, s.back, s.bold, s.fontName, size);
        s.fontSize = size;
        return s;
    }

private:
    const app::ColorScheme& scheme_;
};

// The clipboard of the services in use when it is asked, so the editor's
// commands reach whichever set the program installed.
class StateClipboard : public app::ClipboardService {
public:
    explicit StateClipboard(AppState& state) : state_(state) {}
    QString text() const override {
        return state_.services.clipboard ? state_.services.clipboard->text() : QString();
    }
    void setText(const QString& text) override {
        if (state_.services.clipboard) state_.services.clipboard->setText(text);
    }
    QString knownText() const override {
        return state_.services.clipboard ? state_.services.clipboard->knownText() : QString();
    }

private:
    AppState& state_;
};

}  // namespace

QString appTitle() {
    return QStringLiteral("Quandrelix v%1.%2.%3")
        .arg(QX_VERSION_MAJOR)
        .arg(QX_VERSION_MINOR)
        .arg(QX_VERSION_PATCH);
}

Program::Program(AppState& state, app::EngineBinding& engine, ScreenLookup screenFor, DesktopTray tray)
    : state_(state),
      engine_(engine),
      screenFor_(std::move(screenFor)),
      ports_(std::make_unique<ProgramPorts>(*this)),
      trayAvailable_(tray.available ? std::move(tray.available) : &QSystemTrayIcon::isSystemTrayAvailable),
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
      // Without a tray icon the desktop shows, a hidden window is minimised,
      // so it stays reachable.
      modes_(state_, forms_, menus_, [this] { return shell_ && shell_->tray().shown(); }),
      lastEquation_(QDir(state_.dataFolder).filePath(kLastEquationFileName)),
      historyEngine_(engine_),
      history_(state_, road_, historyEngine_),
      listEngine_(engine_),
      printedLists_(listEngine_, state_.services, state_.dataFolder, [this] { return state_.appTitle; }),
      lifecycle_(state_) {
    state_.config.SetIniSection(kGeneralSection);
    ShellServiceLinks links;
    // The icon stands whether or not a tray is there yet, so it docks as
    // soon as one appears; hiding asks for the tray each time.
    links.createTrayIcon = tray.createIcon ? std::move(tray.createIcon)
                                           : []() -> std::unique_ptr<ITrayIcon> { return std::make_unique<QtTrayIcon>(); };
    links.exitProgram = [this] { appExit(); };
    links.editorIcon = [this] { return programIcon(); };
    shell_ = std::make_unique<ShellServices>(state_, settings_, forms_, menus_, modes_, std::move(links));
    modes_.setTrayMenuRefresh([this] { shell_->tray().menuRefresh(); });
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
    road_.hooks().saveLastEquation = [this](const QString& text) {
        saveLastEquation(text);
    };
    connectEditorServices();
    connectHistory();
    connectEditorMenus();
    addStartupSteps();
    addShutdownSteps();
}

void Program::connectEditorServices() {
    EditorServices& s = *editorServices_;
    s.keyHooks().showWindow = [this](WindowId id, int mode) { modes_.show(id, mode); };
    s.keyHooks().popupForVisibleEditor = [this] {
        EquationEditorWindow* w = editor();
        if (!w || !w->views()) return;
        // The last visible of the editor, the one-line bar and the large-print view.
        IEquationBox* box = nullptr;
        for (auto [id, view] : {std::pair{WindowId::EqEdit, EditorView::Editor},
                                std::pair{WindowId::MiniBar, EditorView::MiniBar},
                                std::pair{WindowId::BigMac, EditorView::BigMac}})
            if (QxForm* f = forms_.form(id); f && f->isVisible() && road_.equationBox(view))
                box = road_.equationBox(view);
        if (box) w->views()->showEquationPopup(*box);
    };
    s.modes().peers().formulas = collection_.get();
    s.modes().peers().otherViews = ports_.get();
    findReplace_ = std::make_unique<FindReplaceDialogs>(formContext(), s.replace());
    s.replace().showDialog = [this] { findReplace_->ShowReplaceDialog(); };
    createSyntaxColouring();
    s.numberNudge().hooks().focusBox = [](IEquationBox& box) {
        if (auto* line = dynamic_cast<LineEditBox*>(&box); line && line->widget()) line->widget()->setFocus();
        if (auto* plain = dynamic_cast<PlainTextBox*>(&box); plain && plain->widget()) plain->widget()->setFocus();
    };
    s.editorState().hooks().otherFeedbackPanel = [this](const FeedbackPanelState& panel) {
        if (auto* big = static_cast<BigMacWindow*>(forms_.form(WindowId::BigMac))) big->showFeedbackPanel(panel);
    };
    s.editorState().hooks().storeFunctionFeedback = [this](bool on) {
        state_.config.IniPutBool(QLatin1String(app::keys::FunctionFeedback), on);
    };
    // The settings dialog's switch shows in the panel at once.
    shell_->refreshFeedbackPanel = [this] { editorServices_->editorState().refreshFeedbackPanel(); };
}

void Program::connectHistory() {
    history_.hooks().applyDisplayOptions = [this](const DisplayOptions& o) {
        if (auto& apply = editorServices_->modes().hooks().applyDisplayOptions)
            apply(o);
        else
            state_.defDisplayOptions = clampedDisplayOptions(o);
    };
    history_.hooks().focus = [](IEquationBox& box) {
        if (auto* line = dynamic_cast<LineEditBox*>(&box); line && line->widget()) line->widget()->setFocus();
    };
    EditorKeyHooks& keys = editorServices_->keyHooks();
    keys.historyPushAndClear = [this](IEquationBox& box) { history_.pushTextBox(box, true); };
    keys.historyRotate = [this](IEquationBox& box, int direction) { history_.rotateTextBox(box, direction); };
    // A recalled entry is one step of its own, not a trail of keystrokes.
    history_.hooks().suppressUndo = [this](bool on) { editorServices_->undo().suppress() = on; };
    history_.hooks().reportSaveFailure = [this](const QString& message) { warnUser(message); };
}

void Program::connectEditorMenus() {
    editorMenuHooks_.showHelp = [this] { state_.showHelp(app::help::Editor); };
    editorMenuHooks_.showSetupDialog = [this](bool closeIfOpen) { showSetupDialog(closeIfOpen); };
    editorMenuHooks_.showAbout = [this] { showAbout(); };
    editorMenuHooks_.printBuiltInList = [this] { printedLists_.printBuiltInList(); };
    editorMenuHooks_.printConversionList = [this] { printedLists_.printConversionList(); };
    editorMenuHooks_.printEquation = [this](const QString& equation, const QString& result) {
        printEquation(equation, result);
    };
}

void Program::printEquation(const QString& equation, const QString& result) {
    const EditModes& modes = editorServices_->modes();
    printedLists_.printEquation(equation, result, {modes.editUdfName(), modes.editUdfKind() == 2});
}

void Program::createSyntaxColouring() {
    SyntaxDialogLinks links;
    links.pickColour = [](uint32_t current) -> std::optional<uint32_t> {
        const std::optional<QColor> chosen = app::pickColourDialog(app::toQColor(current, QPalette()), kProgramTitle);
        if (!chosen) return std::nullopt;
        return app::fromQColor(*chosen);
    };
    links.showBigMac = [this] { modes_.show(WindowId::BigMac, kModeShow); };
    syntax_ = std::make_unique<SyntaxColouring>(state_.config, engine_, formContext(),
                                                std::move(links));
    EditorState& editorState = editorServices_->editorState();
    editorState.hooks().colourSelection = [this](IEquationBox& box) { syntax_->highlighter().SynHiTextMarkRtb(box); };
    syntax_->highlighter().hooks().updateStatusBar = [&editorState](IEquationBox& box) {
        editorState.updateStatusBar(box);
    };
    syntax_->highlighter().hooks().updateEditorState = [&editorState](IEquationBox& box) {
        editorState.updateEditorState(box);
    };
    // An auto-format rewrite reaches the editor and, through it, every view
    // once; later, because it may come while the views are being mirrored.
    syntax_->highlighter().hooks().textRewritten = [this](const QString& text) {
        QTimer::singleShot(0, this, [this, text] {
            IEquationBox* editor = road_.equationBox(EditorView::Editor);
            const QString oneLine = collapseControlChars(text);
            if (!editor || editor->text() == oneLine ||
                editor->text().compare(oneLine, Qt::CaseInsensitive) != 0)
                return;  // typed over since: the newer text stands
            road_.writeEquationBox(*editor, oneLine, editor->selStart(), editor->selLength());
        });
    };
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
}

QIcon Program::programIcon() const {
    EquationEditorWindow* w = editor();
    return w && !w->windowIcon().isNull() ? w->windowIcon() : fallbackProgramIcon();
}

void Program::reevaluateEquation() {
    if (IEquationBox* box = road_.equationBox(EditorView::Editor)) road_.equationTextChanged(*box);
}

EquationEditorWindow* Program::editor() const {
    return static_cast<EquationEditorWindow*>(forms_.form(WindowId::EqEdit));
}

EquationEditorWindow* Program::createEditor() {
    EditorWindowLinks links;
    links.showWindow = [this](WindowId id, int mode) { modes_.show(id, mode); };
    links.exitProgram = [this] { appExit(); };
    links.services = editorServices_.get();
    links.nudge = [this](int delta) { nudgeEquation(EditorView::Editor, delta); };
    links.autoUpdateSwitched = [this](bool on) { editorServices_->modes().autoUpdateSwitched(on); };
    auto* window = new EquationEditorWindow(formContext(), state_, road_,
                                            std::move(links));
    window->logic().saveSettings = [this] { saveSettings(); };
    window->logic().plotRefresh = [this] { graph_->plotRefresh(); };
    conversion_->attachEditorItems(window);
    shell_->attachEditor(*window);
    applyFunctionMenus(window, collection_->bridge());
    installUserMenu(window, collection_->bridge(), UserMenu::Variables);
    installUserMenu(window, collection_->bridge(), UserMenu::Functions);
    if (IEquationBox* box = road_.equationBox(EditorView::Editor)) {
        new EditorHistoryMenus(window, *box, history_, [this] { return state_.services.messages; });
        new EditorMenus(window, *box, [window] { return window->resultEdit()->text(); }, editorMenuHooks_,
                        &editorServices_->text());
    }
    return window;
}

void Program::createDialogs() {
    ShellDialogLinks links;
    links.icon = [this] { return programIcon(); };
    links.settings = settingsLinks();
    dialogs_ = std::make_unique<ShellDialogs>(state_, formContext(), std::move(links));
    shell_->showAbout = [this] { showAbout(); };
    dialogs_->showSyntaxColorConfigure = [this] { syntax_->showColourDialog(); };
}

SettingsDialogLinks Program::settingsLinks() {
    SettingsDialogLinks l;
    l.showInSysTray = [this] { return shell_->tray().showInSysTray(); };
    l.trayAvailable = [this] { return trayAvailable_(); };
    l.sysTraySet = [this](bool on) { shell_->tray().set(on); };
    l.runAtStartupGet = [this] { return shell_->startControl().runAtStartupGet(); };
    l.runAtStartupSet = [this](bool on) { shell_->startControl().runAtStartupSet(on); };
    l.functionFeedback = [this] { return state_.functionFeedback; };
    l.functionFeedbackSet = [this](bool on) { shell_->startControl().functionFeedbackSet(on); };
    l.preferWinHelp = [this] { return state_.config.IniGetBool(QLatin1String(app::keys::PreferWinHelp), false); };
    l.setHelpPreference = [this](bool on) { setHelpPreference(on); };
    l.loadWordDisplayOptions = [this](bool& capitalize, bool& commaSeparate) {
        capitalize = state_.config.IniGetBool(QLatin1String(app::keys::WordCapitalize), false);
        commaSeparate = state_.config.IniGetBool(QLatin1String(app::keys::CommaSeparate), false);
    };
    l.saveWordDisplayOptions = [this](bool capitalize, bool commaSeparate) {
        saveWordDisplayOptions(capitalize, commaSeparate);
    };
    l.equationTextChanged = [this] { reevaluateEquation(); };
    l.showCurrencies = [this] { conversion_->showCurrencies(); };
    l.colorsApply = [this] { applyColors(); };
    return l;
}

MiniBarWindow* Program::createMiniBar() {
    MiniBarPeers peers;
    peers.program = ports_.get();
    peers.services = editorServices_.get();
    peers.editor = ports_.get();
    peers.popups = ports_.get();
    peers.history = ports_.get();
    peers.heightChanged = [this](int height) {
        if (QxForm* bar = forms_.form(WindowId::MiniBar))
            shell_->sizeLimits().set(bar, {QSize(kMiniBarMinWidth, height), QSize(QWIDGETSIZE_MAX, height)});
    };
    auto* bar = new MiniBarWindow(formContext(), state_, road_, std::move(peers));
    shell_->attachMiniBar(*bar, bar->heightAtLoad(), kMiniBarMinWidth);
    return bar;
}

BigMacWindow* Program::createBigMac() {
    if (!bigMacColouring_) bigMacColouring_ = std::make_unique<BigMacSyntaxColouring>(*syntax_);
    BigMacPeers peers;
    peers.program = ports_.get();
    peers.services = editorServices_.get();
    peers.popups = ports_.get();
    peers.printer = ports_.get();
    peers.colouring = bigMacColouring_.get();
    peers.nudgeEditor = [this](int delta) { nudgeEquation(EditorView::Editor, delta); };
    auto* view = new BigMacWindow(formContext(), state_, road_, std::move(peers));
    shell_->attachWheel(*view);
    return view;
}

void Program::createConversionArea() {
    ConversionPeers peers;
    peers.program = ports_.get();
    peers.editor = ports_.get();
    peers.printing = ports_.get();
    peers.keys = ports_.get();
    conversion_ = std::make_unique<ConversionArea>(state_, engine_, evaluator_, formContext(), peers);
    forms_.setFactory(WindowId::Conversion, [this] {
        ConversionWindow* window = conversion_->createWindow();
        shell_->attachWheel(*window);
        return window;
    });
    modes_.setAfterShown(WindowId::Conversion, [this] { conversion_->afterShown(); });
}

void Program::createGraphArea() {
    // The sheet's boxes are no view of the equation: their keys and nudges
    // act on the box alone.
    GraphSheetPeers peers;
    peers.program = ports_.get();
    peers.look = ports_.get();
    peers.boxKeys = ports_.get();
    peers.functionKeys = editorServices_.get();
    peers.nudge = ports_.get();
    graph_ = std::make_unique<GraphArea>(state_, engine_, formContext(), peers);
    forms_.setFactory(WindowId::Graph, [this] {
        GraphSheetWindow* window = graph_->createWindow();
        shell_->attachEditor(*window);
        return window;
    });
    road_.hooks().plotRefresh = [this] { graph_->plotRefresh(); };
}

void Program::unloadSecondaryWindows() {
    GraphSheetWindow* window = graph_->window();
    if (!window || !forms_.form(WindowId::Graph)) return;
    shell_->stayOnTop().set(WindowId::Graph, false);
    window->unload();
    graph_->release();
    unloadForm(WindowId::Graph);
}

void Program::createCollectionArea() {
    CollectionPeers peers;
    peers.program = ports_.get();
    peers.editor = ports_.get();
    peers.keys = editorServices_.get();
    peers.feedback = &editorServices_->editorState();
    peers.formulaEditing = &editorServices_->modes();
    peers.finder = ports_.get();
    collection_ = std::make_unique<CollectionArea>(state_, engine_, editorEngine_, evaluator_, *resultColors_,
                                                   formContext(), peers);
    forms_.setFactory(WindowId::FormList, [this] { return collection_->createWindow(); });
    collection_->bridge().hooks().userMenuChanged = [this](UserMenu which) {
        applyUserMenu(editor(), collection_->bridge(), which);
    };
    editorMenuHooks_.insertFunctionFromMenu = [this](const QString&, int, const QString& tag, bool flag) {
        collection_->bridge().insertFunctionFromMenu(tag, flag);
    };
}

void Program::addStartupSteps() {
    auto step = [this](const char* name, Lifecycle::Step fn) {
        lifecycle_.addStartupStep(QString::fromLatin1(name), std::move(fn));
    };
    // The switches and the help file were taken before the engine check.
    step("AppTitle", [this] { state_.appTitle = appTitle(); });
    step("LoadSettings", [this] {
        checkSettingsFile();
        loadSettings();
    });
    step("LoadOnScreenFlags", [this] { modes_.loadOnScreenFlags(settings_); });
    step("LoadingOn", [this] { state_.loading = true; });
    step("InitLocaleChars", [this] { initLocaleChars(); });
    step("LoadEqEdit", [this] { forms_.load(WindowId::EqEdit); });
    step("LoadMiniBar", [this] { forms_.load(WindowId::MiniBar); });
    step("LoadBigMac", [this] { forms_.load(WindowId::BigMac); });
    step("LoadFormList", [this] { forms_.load(WindowId::FormList); });
    step("SetDllCallbacks", [this] { collection_->bridge().setDllCallbacks(); });
    step("RecentCollectionsInit", [this] { collection_->collection().recentCollectionsInit(); });
    step("RepaintEditor", [this] {
        if (EquationEditorWindow* w = editor()) w->update();
    });
    // The two switches are checked against each other before either file
    // opens: one file serving as both would be destroyed by both.
    step("OpenFormulaCollection", [this] { collection_->openAtStartup(resolveStartupFiles()); });
    step("HistoryName", [this] {
        if (historyName_.isEmpty()) historyName_ = kDefaultHistoryName;
    });
    step("HistInit", [this] { history_.init(historyName_); });
    step("LoadConversion", [this] { forms_.load(WindowId::Conversion); });
    step("ColorsInit", [this] {
        state_.colors.ColorLoadAll(state_.config, false);
        applyColors();
    });
    step("StayOnTopLoad", [this] { shell_->stayOnTopLoad(); });
    step("SysTrayLoad", [this] { shell_->tray().load(); });
    step("FunctionFeedbackLoad", [this] { shell_->startControl().functionFeedbackLoad(); });
    step("LoadingOff", [this] { state_.loading = false; });
    step("ShowWindowsOnScreen", [this] { modes_.showWindowsOnScreen(); });
    step("PadDotCaption", [this] {
        if (EquationEditorWindow* w = editor()) w->setKeypadDecimalPoint(QString(state_.decimalPoint));
    });
    step("SetEditMode", [this] {
        startEquationEditing(app::cp1252::decode(lastEquation_.read()));
        collection_->showStartupReport();
    });
    step("GhostInit", [this] {
        shell_->ghostInit(editor(), ghostSupported(state_.noGhost, state_.transparencyWorks
                                                                       ? state_.transparencyWorks
                                                                       : app::compositingManagerRunning));
    });
    step("UpdateWindowMenus", [this] { modes_.updateWindowMenus(); });
    // Only now is there a collection for other programs' commands. Message
    // boxes and file, colour and font dialogs are all modal widgets, also
    // where the desktop draws the file dialog itself.
    step("CommandLinkListen", [this] {
        collection_->startCommandLink([] { return QApplication::activeModalWidget() != nullptr; });
    });
}

void Program::addShutdownSteps() {
    auto step = [this](const char* name, Lifecycle::Step fn) {
        lifecycle_.addShutdownStep(QString::fromLatin1(name), std::move(fn));
    };
    // Before anything ends: a command taken now would be answered and lost.
    step("CommandLinkClose", [this] { collection_->stopCommandLink(); });
    step("EngineTerm", [this] {
        FormulaBridge::UserMenuBatch batch(collection_->bridge());
        engine_.Term();
    });
    step("UnloadDialogs", [this] {
        dialogs_->unloadAll();
        findReplace_->unloadAll();
        syntax_->unloadDialog();
    });
    // The stay-on-top flags are written before the windows that carry them go.
    step("StayOnTopSave", [this] { shell_->stayOnTopSave(); });
    step("UnloadSecondaryWindows", [this] { unloadSecondaryWindows(); });
    step("SysTrayRemove", [this] { shell_->tray().remove(); });
    step("FormulaCollectionTerm", [this] { collection_->collection().formulaCollectionTerm(); });
    step("HistTerm", [this] { history_.term(); });
    step("SaveOnScreenFlags", [this] { modes_.saveOnScreenFlags(settings_); });
    step("SaveSettings", [this] { saveSettings(); });
    step("UnloadConversion", [this] {
        conversion_->saveSettings();
        unloadForm(WindowId::Conversion);
    });
    step("UnloadFormList", [this] {
        collection_->unloadWindow();
        unloadForm(WindowId::FormList);
    });
    step("UnloadBigMac", [this] {
        syntax_->detachBigMac();
        unloadForm(WindowId::BigMac);
    });
    step("UnloadMiniBar", [this] { unloadForm(WindowId::MiniBar); });
    step("UnloadEqEdit", [this] { unloadForm(WindowId::EqEdit); });
    step("EndEventLoop", [] { QCoreApplication::exit(0); });
}

QString Program::resolveStartupFiles() {
    QString collection = collection_->startupCollectionPath(state_.commandText);
    historyName_ = kDefaultHistoryName;
    app::GetCommandLineSwitch(state_.commandText, QStringLiteral("History"), historyName_);
    auto historyFile = [this](const QString& name) { return historyFilePath(state_.dataFolder, name); };
    if (!app::SameFile(collection, historyFile(historyName_))) return collection;
    if (!app::SameFile(collection, historyFile(kDefaultHistoryName))) {
        warnUser(QStringLiteral("The history file ") + historyFile(historyName_) +
                 QStringLiteral(" is the formula collection's file. The history is kept in ") +
                 historyFile(kDefaultHistoryName) + QStringLiteral(" instead."));
        historyName_ = kDefaultHistoryName;
        return collection;
    }
    warnUser(QStringLiteral("The formula collection ") + collection +
             QStringLiteral(" is the history file. The default collection is opened instead."));
    return collection_->collection().fallbackFile();
}

void Program::warnUser(const QString& message) {
    if (state_.services.messages) state_.services.messages->warn(message);
}

void Program::checkSettingsFile() {
    app::Config& config = state_.config;
    if (const QString moved = app::setAsideUnreadableSettings(config.iniFile()); !moved.isEmpty()) warnUser(moved);
    config.reportFirstWriteFailure(config.iniFile(), [this](const QString& message) { warnUser(message); });
}

void Program::saveLastEquation(const QString& text) {
    QString error;
    if (lastEquation_.save(app::cp1252::encode(text), &error) || lastEquationFailureReported_) return;
    lastEquationFailureReported_ = true;
    warnUser(QStringLiteral("The last equation could not be saved to ") + lastEquation_.path() + QStringLiteral(": ") +
             error);
}

void Program::loadSettings() {
    app::Config& config = state_.config;
    // Out-of-range values from a hand-edited file are clamped before any
    // box or the engine sees them.
    state_.defDisplayOptions = app::LoadDefaultDisplayOptions(config);
    state_.historyFileName =
        config.IniGetString(QLatin1String(app::keys::HistoryFileName), QStringLiteral("Quandrelix"));
    state_.autoUpdateUdf = config.IniGetBool(QLatin1String(app::keys::AutoUpdateUDF), false);
    const bool capitalize = config.IniGetBool(QLatin1String(app::keys::WordCapitalize), false);
    const bool commaSeparate = config.IniGetBool(QLatin1String(app::keys::CommaSeparate), false);
    engine_.WordDisplayOptions(capitalize, commaSeparate);
    editorServices_->editorState().setFunctionFeedback(
        config.IniGetBool(QLatin1String(app::keys::FunctionFeedback), false));
}

void Program::commitData() {
    if (state_.shutdownDone || state_.loading) return;
    modes_.saveOnScreenFlags(settings_);
    saveSettings();
}

void Program::saveSettings() {
    if (state_.loading) return;
    app::Config& config = state_.config;
    const DisplayOptions o = clampedDisplayOptions(state_.defDisplayOptions);
    app::ConfigBatch batch(config);
    config.IniPutBool(QLatin1String(app::keys::AutoUpdateUDF), state_.autoUpdateUdf);
    config.IniPutInt(QLatin1String(app::keys::DefDecPlaces), o.decimalPlaces);
    config.IniPutInt(QLatin1String(app::keys::DefTrigUnits), o.angleUnit);
    config.IniPutInt(QLatin1String(app::keys::DefDispFormat), o.displayFormat);
    config.IniPutString(QLatin1String(app::keys::HistoryFileName), state_.historyFileName);
}

void Program::setHelpPreference(bool preferWinHelp) {
    app::Config& config = state_.config;
    if (config.IniGetBool(QLatin1String(app::keys::PreferWinHelp), false) == preferWinHelp) return;
    config.IniPutBool(QLatin1String(app::keys::PreferWinHelp), preferWinHelp);
    state_.help.select(state_.executableFolder, preferWinHelp);
}

void Program::saveWordDisplayOptions(bool capitalize, bool commaSeparate) {
    app::Config& config = state_.config;
    config.IniPutBool(QLatin1String(app::keys::WordCapitalize), capitalize);
    config.IniPutBool(QLatin1String(app::keys::CommaSeparate), commaSeparate);
    engine_.WordDisplayOptions(capitalize, commaSeparate);
}

void Program::initLocaleChars() {
    const QChar list = engine_.GetListSepChar();
    if (!list.isNull()) state_.listSeparator = list;
    const QChar point = engine_.GetDPChar();
    if (!point.isNull()) state_.decimalPoint = point;
    state_.config.setDecimalPoint(state_.decimalPoint);
}

void Program::applyColors() {
    app::ColorTargets targets;
    if (EquationEditorWindow* w = editor()) w->addColorTargets(targets);
    if (auto* bar = static_cast<MiniBarWindow*>(forms_.form(WindowId::MiniBar)))
        targets.equationBoxes.push_back(bar->equationEdit());
    if (auto* big = static_cast<BigMacWindow*>(forms_.form(WindowId::BigMac)))
        targets.equationBoxes.push_back(big->plainEdit());
    targets.reevaluate = [this] {
        if (IEquationBox* box = road_.equationBox(EditorView::Editor)) road_.evaluateEquation(*box);
    };
    app::ColorsApply(state_.colors, targets);
    conversion_->applyColors();
    collection_->bridge().formListUpdateResultCells();
}

void Program::startEquationEditing(const QString& text) {
    if (!editor()) return;
    editorServices_->modes().setEditMode(kEditEquation, text);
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

void Program::nudgeEquation(EditorView view, int delta) {
    if (IEquationBox* box = road_.equationBox(view)) editorServices_->numberNudge().run(*box, delta);
}

void Program::bringForward() {
    if (state_.shutdownDone) return;
    bool anyVisible = false;
    for (WindowId id : kShownWindows)
        if (IManagedWindow* w = forms_.loaded(id)) anyVisible = anyVisible || w->isVisible();
    if (!anyVisible) {
        modes_.showWindowsOnScreen();
        modes_.updateWindowMenus();
        return;
    }
    modes_.restoreMinimizedWindows();
    if (EquationEditorWindow* w = editor(); w && w->isVisible()) w->bringToFront();
}

}  // namespace qx

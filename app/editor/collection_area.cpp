/*
 * Ties the formula collection, the formula bridge, the add-formula form and the command link
 * together under one owner, and routes their callbacks to each other and to the rest of the
 * program. The constructor fills each part's hook table with lambdas over this object, so a hook
 * reaches the list window or form window only when that window exists. window_ is set only by
 * createWindow, and formAddWindow_ is made on first use by showFormAdd. Errors raised while
 * openAtStartup runs are kept and shown together by showStartupReport. The destructor closes the
 * form window and the link before the engine's records end.
 */
#include "editor/collection_area.h"

#include "platform/help_topics.h"
#include "shell/command_line.h"

#include <QGuiApplication>

namespace qx {

CollectionArea::CollectionArea(AppState& state, app::EngineBinding& engine, IEditorEngine& editorEngine,
                               IEvaluator& evaluator, const IResultColors& colors, FormContext context,
                               CollectionAreaLinks links)
    : state_(state),
      editorEngine_(editorEngine),
      context_(std::move(context)),
      links_(std::move(links)),
      engine_(engine),
      bridge_(state_, engine_, editorEngine_, colors),
      collection_(state_.config, engine_, state_.services, state_.dataFolder),
      formAdd_(state_, engine_, bridge_, evaluator) {
    // Hooks that touch the list window check window_ on every call, because the window is made
    // later by createWindow; until then they do nothing.
    FormulaBridgeHooks& b = bridge_.hooks();
    b.setListCaption = [this](const QString& caption) {
        if (window_) window_->setWindowTitle(caption);
    };
    b.enableListCommands = [this] {
        if (window_) window_->enableCommands();
    };
    b.statusText = links_.statusText;
    b.showFunctionFeedback = links_.showFunctionFeedback;
    b.collectionFile = [this] { return collection_.collectionFile(); };
    b.noCollectionOpen = [this] { return collection_.noneOpen(); };
    b.collectionGeneration = [this] { return collection_.generation(); };
    b.insertFunction = links_.insertFunction;
    // The form opens at the list window's dialog position; with no window the point is null, and
    // showFormAdd then leaves the form where it was.
    b.showFormAdd = [this](int mode, const QString& n, const QString& f, const QString& d) {
        showFormAdd(mode, n, f, d, window_ ? window_->dialogPosition() : QPoint());
    };
    CollectionHooks& c = collection_.hooks();
    c.updateCaption = [this] { bridge_.formListUpdateCaption(); };
    c.reevaluateEquation = links_.reevaluateEquation;
    c.recentMenuChanged = [this] {
        if (window_) window_->applyRecentMenu();
    };
    // The wait cursor is set for exactly the length of fn and restored after it.
    c.busy = [](const std::function<void()>& fn) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        fn();
        QGuiApplication::restoreOverrideCursor();
    };
    // The engine call runs while a UserMenuBatch on the bridge is alive, so the batch's scope
    // covers the whole call.
    c.announcing = [this](const std::function<void()>& engineCall) {
        FormulaBridge::UserMenuBatch batch(bridge_);
        engineCall();
    };
    // Every error is shown as feedback, and while starting_ is set (only inside openAtStartup) it
    // is also kept in startupReport_.
    c.showError = [this](const QString& error) {
        if (starting_) startupReport_ << error;
        if (links_.showFunctionFeedback) links_.showFunctionFeedback(error, kRecordErrorLevel);
    };
    c.recordCount = [this] { return static_cast<int>(bridge_.formulaNames().size()); };
    c.endFormulaEdit = links_.endFormulaEdit;
    formAdd_.close = [this] { closeFormAdd(); };
    // Commands arriving over the command link reach the bridge, the collection and the editor
    // through these targets; storedDescription lets an update keep a record's description when
    // none was sent.
    DdeTargets& t = linkContext_.targets;
    t.newRecord = [this](const QString& n, const QString& f, const QString& d, const DisplayOptions& o) {
        bridge_.formulaNewRecord(n, f, d, o);
    };
    t.updateRecord = [this](const QString& n, const QString& f, const QString& d, const DisplayOptions& o) {
        bridge_.formulaUpdateRecord(n, f, d, o);
    };
    t.removeRecord = [this](const QString& n) { bridge_.formulaRemove(n); };
    t.loadCollection = [this](const QString& p) { collection_.loadFormulaCollection(p); };
    t.setEquation = links_.setEquation;
    t.storedDescription = [this](const QString& n) { return editorEngine_.description(n); };
    // The access code is read from the configuration on every call, so a changed setting applies
    // to the next command.
    linkContext_.accessCode = [this] {
        return state_.config.IniGetString(kDdeAccessCodeKey, kDefaultDdeAccessCode);
    };
}

// The form window is deleted and the link server dropped first; the DLL callbacks are cleared only
// when the bridge registered them, and then the list is detached.
CollectionArea::~CollectionArea() {
    delete formAddWindow_.data();
    link_.reset();
    if (bridge_.registered()) bridge_.clearDllCallbacks();
    bridge_.setList(nullptr);
    // The records end with the program, also when it goes without the
    // shutdown (which has ended them already).
    engine_.term();
}

// window_ is kept so the hooks above can reach the window, and the same pointer is returned to the
// caller. findInList acts only when the hook, the window and its list all exist.
FormListWindow* CollectionArea::createWindow() {
    FormListLinks links;
    links.showWindow = links_.showWindow;
    links.exitProgram = links_.exitProgram;
    links.functionKeyDown = links_.functionKeyDown;
    links.editFormulaFromList = links_.editFormulaFromList;
    links.newFormulaDialog = links_.newFormulaDialog;
    links.insertIntoEditor = [this] { insertIntoEditor(); };
    links.showSettings = links_.showSettings;
    links.findInList = [this] {
        if (links_.findInList && window_ && window_->list()) links_.findInList(*window_->list());
    };
    links.showHelp = [this] { state_.showHelp(app::help::FormulaList); };
    links.showAbout = links_.showAbout;
    links.printFolder = state_.dataFolder;
    window_ = new FormListWindow(context_, state_, bridge_, collection_, std::move(links));
    return window_;
}

// Nothing starts while linkFolder_ is empty. The idle limit falls back to kDefaultLinkIdleSeconds
// when the setting is zero or negative; for example, a stored 0 gives the default rather than no
// timeout.
void CollectionArea::startCommandLink(std::function<bool()> hold) {
    if (linkFolder_.isEmpty()) return;
    link_ = std::make_unique<CommandLinkServer>(kDdeTopic, [this] { return newLinkItems(); });
    LinkLimits limits;
    // A missing setting is read as its default and never written back.
    const int idle = state_.config.IniReadIntRaw(QStringLiteral("General"), kLinkIdleSecondsKey,
                                                 static_cast<int16_t>(kDefaultLinkIdleSeconds));
    limits.idleSeconds = idle > 0 ? idle : kDefaultLinkIdleSeconds;
    link_->setLimits(limits);
    link_->setHold(std::move(hold));
    link_->listen(linkFolder_);
}

void CollectionArea::stopCommandLink() {
    if (link_) link_->close();
}

// A "Formula" switch on the command line wins; without it the most recently used collection is
// opened.
QString CollectionArea::startupCollectionPath(const QString& commandText) const {
    QString path;
    if (!app::GetCommandLineSwitch(commandText, QStringLiteral("Formula"), path)) path = collection_.mostRecentCollectionPath();
    return path;
}

// The FlagGuard holds starting_ for both calls, so errors from opening go into the startup report.
// The collection's file is set before it is opened.
void CollectionArea::openAtStartup(const QString& path) {
    FlagGuard starting(starting_);
    collection_.setCollectionFile(path);
    collection_.openFormulaCollection(path);
}

// Two errors "A" and "B" show as "A; B". The report is cleared afterwards, so it appears only
// once.
void CollectionArea::showStartupReport() {
    if (startupReport_.isEmpty() || !links_.showFunctionFeedback) return;
    links_.showFunctionFeedback(startupReport_.join(QStringLiteral("; ")), kRecordErrorLevel);
    startupReport_.clear();
}

// The link, the form and the DLL callbacks are closed even when no list window exists; the list is
// detached only after the window has unloaded.
void CollectionArea::unloadWindow() {
    stopCommandLink();
    closeFormAdd();
    bridge_.clearDllCallbacks();
    if (!window_) return;
    window_->unload();
    bridge_.setList(nullptr);
}

// The form window is made on first use and reused after that. formAdd_ is filled with the mode and
// texts before the window is shown.
void CollectionArea::showFormAdd(int mode, const QString& name, const QString& formula, const QString& description,
                                 QPoint topLeft) {
    if (!formAddWindow_) formAddWindow_ = new FormAddWindow(context_, formAdd_);
    if (!topLeft.isNull()) formAddWindow_->move(topLeft);
    formAdd_.show(mode, name, formula, description);
    formAddWindow_->showWindow();
    formAddWindow_->bringToFront();
}

// formAddWindow_ is cleared before dismiss, so any call back into closeFormAdd during dismiss
// finds nothing to close. Focus then returns to the equation.
void CollectionArea::closeFormAdd() {
    if (!formAddWindow_) return;
    FormAddWindow* w = formAddWindow_;
    formAddWindow_ = nullptr;
    w->dismiss();
    if (links_.focusEquation) links_.focusEquation();
}

// The selected formula is inserted with its parameter count as the engine reports it; with no
// selection nothing happens.
void CollectionArea::insertIntoEditor() {
    const QString name = bridge_.formListSelectedName();
    if (name.isEmpty() || !links_.insertFunction) return;
    links_.insertFunction(name, editorEngine_.functionParamCount(name), false);
}

}  // namespace qx

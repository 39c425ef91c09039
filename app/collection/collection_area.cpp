/*
 * Ties the collection's parts together and serves as their owner and callback target. The
 * constructor fills the peer slots of the bridge, the collection file and the link context with
 * this object, its own members and the shared peers; the parts reach one another only through
 * these slots. The formula list window and the add dialog are made on request and held by
 * QPointer, so every use first checks that they still exist. Errors reported while openAtStartup
 * runs are queued and shown later by showStartupReport. unloadWindow stops the link and the
 * callbacks before the window goes, and the destructor ends the engine last.
 */
#include "collection/collection_area.h"

#include "shell/command_line.h"

#include <QGuiApplication>

namespace qx {

CollectionArea::CollectionArea(AppState& state, app::EngineBinding& engine, IEditorEngine& editorEngine,
                               IEvaluator& evaluator, const IResultColors& colors, FormContext context,
                               CollectionPeers peers)
    : state_(state),
      editorEngine_(editorEngine),
      context_(std::move(context)),
      peers_(peers),
      engine_(engine),
      bridge_(state_, engine_, editorEngine_, colors),
      collection_(state_.config, engine_, state_.services, state_.dataFolder),
      formAdd_(state_, engine_, bridge_, evaluator) {
    // The bridge reaches the collection file, the editor and the feedback panel only through these
    // slots, so each must be set before any record operation runs.
    FormulaBridgePeers& b = bridge_.peers();
    b.owner = this;
    b.collection = &collection_;
    b.editor = peers_.editor;
    b.feedback = peers_.feedback;
    FormulaCollectionPeers& c = collection_.peers();
    c.owner = this;
    c.editor = peers_.editor;
    c.formulaEditing = peers_.formulaEditing;
    // Closing goes through closeFormAdd, so the dialog pointer is dropped and the equation box
    // gets the focus back.
    formAdd_.close = [this] { closeFormAdd(); };
    // Every connection's DdeLinkItems keeps a reference to linkContext_, so all connections share
    // these targets and this object must outlive the link.
    DdeTargets& t = linkContext_.targets;
    t.records = &bridge_;
    t.collection = &collection_;
    t.editor = peers_.editor;
    t.engine = &editorEngine_;
    // The code is read again for each command, so a changed setting applies to the next command; a
    // missing setting gives the default code.
    linkContext_.accessCode = [this] {
        return state_.config.IniGetString(kDdeAccessCodeKey, kDefaultDdeAccessCode);
    };
}

// The link is reset before the engine ends, so no connection's command can reach the records while
// term runs.
CollectionArea::~CollectionArea() {
    delete formAddWindow_.data();
    link_.reset();
    if (bridge_.registered()) bridge_.clearDllCallbacks();
    bridge_.setList(nullptr);
    // The records end with the program, also when it goes without the
    // shutdown (which has ended them already).
    engine_.term();
}

FormListWindow* CollectionArea::createWindow() {
    FormListPeers peers;
    peers.program = peers_.program;
    peers.keys = peers_.keys;
    peers.formulaEditing = peers_.formulaEditing;
    peers.actions = this;
    // window_ is a QPointer: once the window is destroyed elsewhere it reads null, and the checks
    // in the other methods skip it.
    window_ = new FormListWindow(context_, state_, bridge_, collection_, peers);
    return window_;
}

void CollectionArea::setListCaption(const QString& caption) {
    if (window_) window_->setWindowTitle(caption);
}

void CollectionArea::enableListCommands() {
    if (window_) window_->enableCommands();
}

void CollectionArea::showFormAdd(int mode, const QString& name, const QString& formula, const QString& description) {
    // With no window the null point makes showFormAdd leave the dialog at its restored place.
    showFormAdd(mode, name, formula, description, window_ ? window_->dialogPosition() : QPoint());
}

void CollectionArea::updateCaption() { bridge_.formListUpdateCaption(); }

void CollectionArea::recentMenuChanged() {
    if (window_) window_->applyRecentMenu();
}

void CollectionArea::busy(const std::function<void()>& fn) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    fn();
    QGuiApplication::restoreOverrideCursor();
}

void CollectionArea::announcing(const std::function<void()>& engineCall) {
    // The batch object lives exactly as long as engineCall runs.
    FormulaBridge::UserMenuBatch batch(bridge_);
    engineCall();
}

void CollectionArea::showError(const QString& error) {
    // Only while openAtStartup runs is the error also queued for showStartupReport.
    if (starting_) startupReport_ << error;
    if (peers_.feedback) peers_.feedback->showFunctionFeedback(error, kRecordErrorLevel);
}

int CollectionArea::recordCount() const { return static_cast<int>(bridge_.formulaNames().size()); }

void CollectionArea::findInList() {
    if (peers_.finder && window_ && window_->list()) peers_.finder->showFindDialog(*window_->list());
}

void CollectionArea::startCommandLink(std::function<bool()> hold) {
    if (linkFolder_.isEmpty()) return;
    // Each new connection gets its own DdeLinkItems from newLinkItems.
    link_ = std::make_unique<CommandLinkServer>(kDdeTopic, [this] { return newLinkItems(); });
    LinkLimits limits;
    // A missing setting is read as its default and never written back.
    const int idle = state_.config.IniReadIntRaw(QStringLiteral("General"), kLinkIdleSecondsKey,
                                                 static_cast<int16_t>(kDefaultLinkIdleSeconds));
    // A zero or negative setting falls back to the default, so 0 gives 60 seconds.
    limits.idleSeconds = idle > 0 ? idle : kDefaultLinkIdleSeconds;
    link_->setLimits(limits);
    link_->setHold(std::move(hold));
    link_->listen(linkFolder_);
}

void CollectionArea::stopCommandLink() {
    if (link_) link_->close();
}

QString CollectionArea::startupCollectionPath(const QString& commandText) const {
    QString path;
    // Without the switch, for example an empty command text, the most recent collection is opened.
    if (!app::GetCommandLineSwitch(commandText, QStringLiteral("Formula"), path)) path = collection_.mostRecentCollectionPath();
    return path;
}

void CollectionArea::openAtStartup(const QString& path) {
    // The guard holds starting_ while the file opens, so showError queues what the engine reports.
    FlagGuard starting(starting_);
    collection_.setCollectionFile(path);
    collection_.openFormulaCollection(path);
}

void CollectionArea::showStartupReport() {
    // With no feedback panel the queue is kept rather than cleared; two errors "A" and "B" show as
    // "A; B".
    if (startupReport_.isEmpty() || !peers_.feedback) return;
    peers_.feedback->showFunctionFeedback(startupReport_.join(QStringLiteral("; ")), kRecordErrorLevel);
    startupReport_.clear();
}

void CollectionArea::unloadWindow() {
    // The link stops first, so no command arrives while the dialog and the callbacks are torn
    // down; the callbacks are cleared even when there is no window.
    stopCommandLink();
    closeFormAdd();
    bridge_.clearDllCallbacks();
    if (!window_) return;
    window_->unload();
    bridge_.setList(nullptr);
}

void CollectionArea::showFormAdd(int mode, const QString& name, const QString& formula, const QString& description,
                                 QPoint topLeft) {
    // The dialog is made on first use and kept until closeFormAdd or the destructor.
    if (!formAddWindow_) formAddWindow_ = new FormAddWindow(context_, formAdd_);
    // A null point keeps the place the window already has.
    if (!topLeft.isNull()) formAddWindow_->placeFrameBy([topLeft](const QSize&) { return topLeft; });
    formAdd_.show(mode, name, formula, description);
    formAddWindow_->showWindow();
    formAddWindow_->bringToFront();
}

void CollectionArea::showAddNew(const QString& formula) {
    showFormAdd(kFormAddNew, QString(), formula, QString(), peers_.editor ? peers_.editor->dialogPosition() : QPoint());
}

void CollectionArea::showAddBlank() {
    showFormAdd(kFormAddNew, QStringLiteral("<Name>"), QString(), QString(),
                window_ ? window_->dialogPosition() : QPoint());
}

void CollectionArea::closeFormAdd() {
    if (!formAddWindow_) return;
    // The pointer is cleared before dismiss, so a second closeFormAdd reached while dismissing
    // returns at once.
    FormAddWindow* w = formAddWindow_;
    formAddWindow_ = nullptr;
    w->dismiss();
    if (peers_.editor) peers_.editor->focusEquation();
}

void CollectionArea::insertIntoEditor() {
    const QString name = bridge_.formListSelectedName();
    if (name.isEmpty() || !peers_.editor) return;
    peers_.editor->insertFunction(name, editorEngine_.functionParamCount(name), false);
}

}  // namespace qx

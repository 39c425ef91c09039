#include "collection/formula_collection.h"

#include "editor/menu_arrays.h"
#include "shell/common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace qx {
namespace {

const QString kRecentCount = QStringLiteral("CHCNT");
const QString kFallbackName = QStringLiteral("Quandrelix");
// What the engine answers when it opened a store whose header it mended.
const QString kHeaderRebuilt = QStringLiteral("The formula file's header was damaged and has been rebuilt");

QString key(const char* prefix, int i) { return QString::fromLatin1(prefix) + QString::number(i); }

}  // namespace

QString collectionEntryName(const QString& path) {
    // Only the file's last extension goes (as QFileInfo::completeBaseName
    // does), so "a.b.QXC" and "a.c.QXC" keep names of their own; folders
    // may hold dots too (a hidden data folder does).
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot <= slash ? path : path.left(dot);
}

QString withCollectionExtension(const QString& path) {
    return path.right(kCollectionExtension.size()).compare(kCollectionExtension, Qt::CaseInsensitive) == 0
               ? path
               : path + kCollectionExtension;
}

QString saveAsFailure(const QString& path, const QString& engineError) {
    // The engine says only what it could not do; the folder tells why.
    QString reason = engineError;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK) != 0) reason = QString::fromLocal8Bit(std::strerror(errno));
    return QStringLiteral("Cannot save the collection as ") + path + QStringLiteral(": ") + reason;
}

QString loadFailure(const QString& path, const QString& engineError) {
    // The engine's text may name the file too; the message names it once.
    QString reason = engineError;
    reason.remove(QStringLiteral(" ") + path);
    return QStringLiteral("Cannot load the collection ") + path + QStringLiteral(": ") + reason;
}

bool savedButNotFlushed(const QString& engineError) {
    return engineError.contains(QStringLiteral(" was saved, but the folder could not be flushed: "));
}

FormulaCollection::FormulaCollection(app::Config& config, IFormulaEngine& engine, app::Services& services,
                                     QString dataFolder)
    : config_(config), engine_(engine), services_(services), dataFolder_(std::move(dataFolder)) {}

QString FormulaCollection::fallbackFile() const {
    return QDir(dataFolder_).filePath(kFallbackName + kCollectionExtension);
}

void FormulaCollection::announcing(const std::function<void()>& engineCall) {
    ++generation_;
    if (peers_.owner)
        peers_.owner->announcing(engineCall);
    else
        engineCall();
}

QString FormulaCollection::reopen(const QString& path) {
    QString error;
    announcing([&] {
        engine_.term();
        error = engine_.open(path);
    });
    return error;
}

bool FormulaCollection::refused(const QString& error) const {
    // A notice: the collection is open, even with no record in it.
    if (error == kHeaderRebuilt) return false;
    return !error.isEmpty() && (!peers_.owner || peers_.owner->recordCount() == 0);
}

void FormulaCollection::showError(const QString& error) {
    if (!error.isEmpty() && peers_.owner) peers_.owner->showError(error);
}

void FormulaCollection::runWithNone() {
    // The engine would otherwise go on writing into a file it refused.
    announcing([this] { engine_.term(); });
    collectionFile_.clear();
    openFile_.clear();
    noneOpen_ = true;
}

void FormulaCollection::openFormulaCollection(const QString& path) {
    const QString target = app::FileExists(path) ? path : fallbackFile();
    QString error;
    announcing([&] { error = engine_.open(target); });
    noneOpen_ = false;
    QString again;
    if (!refused(error)) {
        // The open path is the file the records are written to, the fallback too.
        collectionFile_ = openFile_ = target;
    } else if (app::SamePath(target, fallbackFile())) {
        runWithNone();
    } else if (again = reopen(fallbackFile()); !refused(again)) {
        collectionFile_ = openFile_ = fallbackFile();
    } else {
        runWithNone();
    }
    showError(error);
    showError(again);
    if (peers_.owner) peers_.owner->updateCaption();
}

void FormulaCollection::loadCollection(const QString& path) { loadFormulaCollection(path); }

bool FormulaCollection::loadFormulaCollection(const QString& path) {
    const QString p = path.trimmed();
    if (p.isEmpty() || !app::FileExists(p)) return false;
    // An edit left open would write into the records of the new collection.
    if (peers_.formulaEditing) peers_.formulaEditing->endFormulaEdit();
    const QString previous = openFile_;
    const QString error = reopen(p);
    if (refused(error)) {
        // The collection that was open stays open, listed and first in
        // the recent list; the refused file goes nowhere. The reason is
        // shown last, so the reopening's notices do not cover it.
        QString again;
        if (!previous.isEmpty()) again = reopen(previous);
        if (previous.isEmpty() || refused(again)) runWithNone();
        showError(loadFailure(p, error));
        showError(again);
        if (peers_.owner) peers_.owner->updateCaption();
        return false;
    }
    collectionFile_ = openFile_ = p;
    noneOpen_ = false;
    if (peers_.editor) peers_.editor->reevaluateEquation();
    recentCollectionAdd(collectionEntryName(p), p);
    if (peers_.owner) peers_.owner->updateCaption();
    // A damaged file that kept what it read: its damage is shown last.
    showError(error);
    return true;
}

void FormulaCollection::loadFormulaCollectionBusy(const QString& path) {
    if (peers_.owner)
        peers_.owner->busy([this, path] { loadFormulaCollection(path); });
    else
        loadFormulaCollection(path);
}

app::FileDialogRequest FormulaCollection::dialogRequest(const QString& caption) const {
    app::FileDialogRequest request;
    request.caption = caption;
    request.fileName = collectionFile_;
    request.folder = collectionFile_.isEmpty() ? dataFolder_ : QFileInfo(collectionFile_).absolutePath();
    request.filter = QStringLiteral("(*.QXC) (*.QXC *.qxc)");
    return request;
}

void FormulaCollection::loadCollectionDialog() {
    if (!services_.fileDialogs) return;
    const QString chosen =
        services_.fileDialogs->openFile(dialogRequest(QStringLiteral("Load Formula Collection From..")));
    const QString p = chosen.trimmed();
    if (p.isEmpty() || app::SamePath(p, collectionFile_)) return;
    loadFormulaCollectionBusy(p);
}

void FormulaCollection::saveCollectionAsDialog(bool newEmpty) {
    if (!services_.fileDialogs) return;
    app::FileDialogRequest request = dialogRequest(QStringLiteral("Save Formula Collection As.."));
    request.dontConfirmOverwrite = true;  // asked below, of the name with its extension
    const QString chosen = services_.fileDialogs->saveFile(request);
    if (chosen.trimmed().isEmpty()) return;
    const QString p = withCollectionExtension(chosen);
    if (app::SamePath(p, collectionFile_)) return;
    if (app::FileExists(p) &&
        (!services_.messages ||
         !app::ConfirmYesNo(*services_.messages, QStringLiteral("File ") + p + QStringLiteral(" already exists. Overwrite"),
                            app::DefaultButton::No)))
        return;
    // The engine stays with its file when the new one cannot be written, and
    // so do the open path and the recent list.
    QString error;
    announcing([&] { error = engine_.saveAs(newEmpty, p); });
    if (savedButNotFlushed(error)) {
        if (peers_.owner) peers_.owner->showError(error);
    } else if (!error.isEmpty()) {
        if (peers_.owner) peers_.owner->showError(saveAsFailure(p, error));
        // A new collection empties the records before the new file is
        // written; the open file still holds them, so they are read back
        // rather than shown as gone.
        if (newEmpty) {
            announcing([this] { engine_.term(); });
            openFormulaCollection(collectionFile_);
        }
        return;
    }
    collectionFile_ = openFile_ = p;
    noneOpen_ = false;
    recentCollectionAddPath(p);
}

void FormulaCollection::recentCollectionsInit() {
    buildRecentMenu();
    recentCollectionsLoad();
    buildRecentMenu();
}

void FormulaCollection::recentCollectionsLoad() {
    const int n = config_.IniGetInt(kRecentCount, 0);
    for (int i = n; i >= 1; --i) {
        RecentCollection entry;
        entry.name = config_.IniGetString(key("CN", i), QString());
        entry.path = config_.IniGetString(key("CP", i), QString());
        entry.date = config_.IniGetString(key("CS", i), QString());
        if (app::FileExists(entry.path)) {
            // Read from the end, each put at the top: entry 1 stays entry 1.
            std::erase_if(recent_, [&](const RecentCollection& r) { return app::SamePath(r.path, entry.path); });
            recent_.insert(recent_.begin(), entry);
        } else {
            for (const char* prefix : {"CN", "CP", "CS"}) config_.IniDeleteKey(key(prefix, i));
        }
    }
}

QString FormulaCollection::mostRecentCollectionPath() const {
    return recent_.empty() ? QString() : recent_.front().path;
}

void FormulaCollection::recentCollectionAdd(const QString& name, const QString& path) {
    // Names that differ only in case are two files here.
    std::erase_if(recent_, [&](const RecentCollection& r) { return app::SamePath(r.path, path); });
    RecentCollection entry;
    entry.name = name;
    entry.path = path;
    entry.date = hooks_.now ? hooks_.now() : QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    recent_.insert(recent_.begin(), entry);
    recentCollectionsSave();
    buildRecentMenu();
}

void FormulaCollection::recentCollectionAddPath(const QString& path) {
    recentCollectionAdd(collectionEntryName(path), path);
    if (peers_.owner) peers_.owner->updateCaption();
}

void FormulaCollection::recentCollectionsSave() {
    app::ConfigBatch batch(config_);
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        config_.IniPutString(key("CN", n), recent_[i].name);
        config_.IniPutString(key("CP", n), recent_[i].path);
        config_.IniPutString(key("CS", n), recent_[i].date);
    }
    config_.IniPutInt(kRecentCount, static_cast<int16_t>(std::min<std::size_t>(recent_.size(), 32767)));
}

void FormulaCollection::buildRecentMenu() {
    recentMenu_.items.assign(1, app::MenuArrayEntry{});
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        recent_[i].index = static_cast<int>(i) + 1;
        recentMenu_.items.push_back(app::MenuArrayEntry{menuLiteral(recent_[i].name), recent_[i].path, true});
    }
    recentMenu_.parentEnabled = !recent_.empty();
    recentMenu_.items[0] = app::MenuArrayEntry{
        QStringLiteral("Recent collections ") + app::NumberInBrackets(static_cast<long long>(recent_.size())),
        QString(), false};
    if (peers_.owner) peers_.owner->recentMenuChanged();
}

void FormulaCollection::openRecentCollection(int index) {
    if (index < 1 || index > static_cast<int>(recent_.size())) return;
    loadFormulaCollectionBusy(recent_[static_cast<std::size_t>(index) - 1].path);
}

QString FormulaCollection::attachStackPop() {
    if (attached_.isEmpty()) return QString();
    return attached_.takeLast();
}

}  // namespace qx

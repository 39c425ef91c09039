#pragma once
// The formula collection's file: which one is open, opening it at start-up,
// switching to another, saving it under a new name or starting an empty
// one; the recently used collections and their menu; and the names the
// editor went through on its way to an attached formula.

#include "collection/dde_commands.h"
#include "collection/formula_engine.h"
#include "collection/formula_menus.h"
#include "editor/window_seams.h"
#include "platform/services.h"
#include "shell/config.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace qx {

inline const QString kCollectionExtension = QStringLiteral(".QXC");

// The path without its file's last extension; the folders are kept whole.
QString collectionEntryName(const QString& path);
// The feedback text of a Save As the engine refused: the path and why.
QString saveAsFailure(const QString& path, const QString& engineError);

// The feedback text of a load the engine refused: the path and why.
QString loadFailure(const QString& path, const QString& engineError);

// The engine put the new file in place, but could not flush its folder:
// the collection is saved under the new name, and the text tells the rest.
bool savedButNotFlushed(const QString& engineError);
// ".QXC" added unless the name already ends in it (any case).
QString withCollectionExtension(const QString& path);

struct RecentCollection {
    QString name;
    QString path;
    QString date;
    int index = 0;
};

// The collection file that is open.
class IOpenCollection {
public:
    virtual ~IOpenCollection() = default;
    virtual QString openFile() const = 0;
    virtual bool noneOpen() const = 0;
    // Changes whenever another collection (or none) is opened.
    virtual int generation() const = 0;
};

// The collection part around the file: the list's caption and recent
// menu, the record notices and the feedback panel.
class ICollectionOwner {
public:
    virtual ~ICollectionOwner() = default;
    virtual void updateCaption() = 0;  // the formula list's caption
    virtual void recentMenuChanged() = 0;
    // Runs the switch with the busy pointer showing.
    virtual void busy(const std::function<void()>& fn) = 0;
    // Runs an engine call that announces every record (an open, a close, a
    // new empty collection), so the announcements can be taken together.
    virtual void announcing(const std::function<void()>& engineCall) = 0;
    // The error text of an open or a save, for the feedback panel.
    virtual void showError(const QString& error) = 0;
    // The records the engine announced; an open that answers an error but
    // announced some read a damaged file and keeps what it read.
    virtual int recordCount() const = 0;
};

// The parts of the program the collection calls; a missing one is not
// called.
struct FormulaCollectionPeers {
    ICollectionOwner* owner = nullptr;
    IEquationEditor* editor = nullptr;  // its equation, evaluated again after a switch
    // Leaves the editing of a stored formula before the records change hands.
    IFormulaEditing* formulaEditing = nullptr;
};

struct CollectionHooks {
    std::function<QString()> now;  // the date text of a recent entry
};

class FormulaCollection : public IOpenCollection, public ILinkCollection {
public:
    FormulaCollection(app::Config& config, IFormulaEngine& engine, app::Services& services, QString dataFolder);

    CollectionHooks& hooks() { return hooks_; }
    FormulaCollectionPeers& peers() { return peers_; }
    const QString& collectionFile() const { return collectionFile_; }
    void setCollectionFile(const QString& path) { collectionFile_ = path; }
    QString fallbackFile() const;
    // True after neither the chosen collection nor the one before it could
    // be opened: the engine holds no file, and nothing is written anywhere.
    QString openFile() const override { return collectionFile_; }
    bool noneOpen() const override { return noneOpen_; }
    // Counts the opens and closes: a question asked about one collection
    // can tell whether another came in while it was open.
    int generation() const override { return generation_; }

    // Opens the collection at start-up; one the engine refuses is reported
    // and the default collection opens in its place.
    void openFormulaCollection(const QString& path);
    bool loadFormulaCollection(const QString& path);
    void loadFormulaCollectionBusy(const QString& path);
    // ILinkCollection: the command link's "UDFLoad".
    void loadCollection(const QString& path) override;
    void loadCollectionDialog();
    void saveCollectionAsDialog(bool newEmpty);

    void recentCollectionsInit();
    QString mostRecentCollectionPath() const;
    void recentCollectionAdd(const QString& name, const QString& path);
    void recentCollectionAddPath(const QString& path);
    void openRecentCollection(int index);
    const std::vector<RecentCollection>& recent() const { return recent_; }
    const MenuArray& recentMenu() const { return recentMenu_; }
    void formulaCollectionTerm() {}

    void attachStackClear() { attached_.clear(); }
    void attachStackPush(const QString& name) { attached_.push_back(name); }
    QString attachStackPop();
    int attachStackCount() const { return static_cast<int>(attached_.size()); }

private:
    void announcing(const std::function<void()>& engineCall);
    // Ends what the engine holds and opens `path`; the engine's answer.
    QString reopen(const QString& path);
    bool refused(const QString& error) const;
    void showError(const QString& error);
    void runWithNone();
    void recentCollectionsLoad();
    void recentCollectionsSave();
    void buildRecentMenu();
    app::FileDialogRequest dialogRequest(const QString& caption) const;

    app::Config& config_;
    IFormulaEngine& engine_;
    app::Services& services_;
    QString dataFolder_;
    CollectionHooks hooks_;
    FormulaCollectionPeers peers_;
    QString collectionFile_;
    QString openFile_;  // the file the engine holds, once an open succeeded
    bool noneOpen_ = false;
    int generation_ = 0;
    std::vector<RecentCollection> recent_;
    MenuArray recentMenu_;
    QStringList attached_;
};

}  // namespace qx

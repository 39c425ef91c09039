#pragma once
// The bridge between the engine's formula records and what the user sees of
// them. The engine's record-changed notices are the only source of the
// formula list's rows and of the editor's user-defined menus; the engine's
// error notices keep the last evaluation error for the status line. The
// record operations show their error texts in the editor's feedback panel,
// never in a message box.

#include "collection/dde_commands.h"
#include "editor/editor_engine.h"
#include "editor/editor_seams.h"
#include "collection/formula_collection.h"
#include "collection/formula_engine.h"
#include "collection/formula_menus.h"
#include "collection/user_menu_model.h"
#include "editor/window_seams.h"

#include <QDateTime>
#include <QHash>
#include <QPoint>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>

namespace qx {

// The formula list's columns, in the order they are created.
enum class FormListColumn { Name = 0, Formula, Result, Description, DisplayAs, TrigUnits, UsedBy, Time };
inline constexpr int kFormListColumnCount = 8;

struct FormListColumnRow {
    FormListColumn column;
    const char* caption;
    int chars;  // default width in characters
};
std::span<const FormListColumnRow> formListColumns();

// "K_" and the name without surrounding blanks: the key of a record's row.
QString formulaKey(const QString& name);
// The prompt before a formula is deleted, naming its users when it has some.
QString deletePrompt(const QString& name, int usedBy);
// The list window's caption for the open collection and its row count.
QString formListCaption(const QString& collectionFile, int rows);
// The caption while no collection could be opened.
QString noCollectionCaption();
// The feedback panel's level of a record's or a collection's error text.
inline constexpr int kRecordErrorLevel = 100;
// The level a record operation's answer shows at: an empty answer clears.
int recordFeedbackLevel(const QString& error);
// The collection's path without its file's last extension (".QXC").
QString formCollectionBaseName(const QString& collectionFile);

// The formula list's rows, by key. The window implements it over its list
// view; a missing row is passed over by every call.
class IFormulaList {
public:
    virtual ~IFormulaList() = default;
    virtual bool hasRow(const QString& key) const = 0;
    virtual void addRow(const QString& key) = 0;
    virtual void removeRow(const QString& key) = 0;
    virtual void setRowName(const QString& key, const QString& name) = 0;  // shown bold
    virtual QString cell(const QString& key, int column) const = 0;
    virtual void setCell(const QString& key, int column, const QString& text) = 0;
    virtual QString tag(const QString& key) const = 0;
    virtual void setTag(const QString& key, const QString& tag) = 0;
    virtual void setCellStyle(const QString& key, int column, uint32_t fore, bool bold) = 0;
    virtual int rowCount() const = 0;
    // The row names in the list's order.
    virtual QStringList rowNames() const = 0;
    virtual QString selectedKey() const = 0;  // empty when none
    virtual void selectRow(const QString& key) = 0;
    // Between the two, rows added and removed may reach the view only at the
    // end, in one pass; rowCount and rowNames then lag behind.
    virtual void beginBulk() {}
    virtual void endBulk() {}
    // Every row's cell in `column` styled as `style` answers for its text
    // there and the row's tag.
    using CellStyler = std::function<std::pair<uint32_t, bool>(const QString& text, const QString& tag)>;
    virtual void restyleColumn(int column, const CellStyler& style);
};

enum class UserMenu { Variables, Functions };

// The formula list's window and the add and edit dialog, as the collection
// part holds them.
class IFormListOwner {
public:
    virtual ~IFormListOwner() = default;
    virtual void setListCaption(const QString& caption) = 0;
    virtual void enableListCommands() = 0;
    virtual void showFormAdd(int mode, const QString& name, const QString& formula, const QString& description) = 0;
};

// The parts of the program the bridge calls; a missing one is not called.
struct FormulaBridgePeers {
    IFormListOwner* owner = nullptr;
    IOpenCollection* collection = nullptr;
    // The status panel, and the equation box the pop-up menu served last.
    IEquationEditor* editor = nullptr;
    IFunctionFeedback* feedback = nullptr;
};

// The two single calls the bridge makes; each may be empty.
struct FormulaBridgeHooks {
    std::function<void(UserMenu)> userMenuChanged;  // the editor applies the array
    std::function<QDateTime()> now;
};

class FormulaBridge : public ILinkRecords {
public:
    FormulaBridge(AppState& state, IFormulaEngine& engine, IEditorEngine& editorEngine,
                  const IResultColors& colors);
    ~FormulaBridge();
    FormulaBridge(const FormulaBridge&) = delete;
    FormulaBridge& operator=(const FormulaBridge&) = delete;

    FormulaBridgeHooks& hooks() { return hooks_; }
    FormulaBridgePeers& peers() { return peers_; }
    // The list window's rows, while it is loaded; null detaches.
    void setList(IFormulaList* list) { list_ = list; }
    IFormulaList* list() const { return list_; }
    void setColumnPositions(const std::array<int, kFormListColumnCount>& positions) { columns_ = positions; }
    int columnPosition(FormListColumn c) const { return columns_[static_cast<std::size_t>(c)]; }

    // Opening, closing or emptying a collection announces every record;
    // while a batch is held the user menus take the announcements in and
    // are offered to the editor once, and the list's rows are built, each
    // row's cells read once, the caption, commands and status line set
    // once, when the last batch ends.
    class UserMenuBatch {
    public:
        explicit UserMenuBatch(FormulaBridge& bridge) : bridge_(bridge) { ++bridge_.menuBatchDepth_; }
        ~UserMenuBatch();
        UserMenuBatch(const UserMenuBatch&) = delete;
        UserMenuBatch& operator=(const UserMenuBatch&) = delete;

    private:
        FormulaBridge& bridge_;
    };

    // The engine's callbacks reach this bridge from registration on; the
    // engine announces every record it holds as it registers them.
    void setDllCallbacks();
    void clearDllCallbacks();
    bool registered() const;

    // The notices, as the engine's callbacks deliver them.
    void formulaChanged(const QString& name, int code);
    void parseError(const QString& message, int code, int position);

    // `error`, when given, also receives the engine's error text.
    bool formulaNewRecord(const QString& name, const QString& formula, const QString& description,
                          const DisplayOptions& options, QString* error = nullptr);
    bool formulaUpdateRecord(const QString& name, const QString& formula, const QString& description,
                             const DisplayOptions& options, QString* error = nullptr);
    // Shows nothing: the caller decides what to do with `error`.
    bool formulaRename(const QString& oldName, const QString& newName, QString* error = nullptr);
    void formulaRemove(const QString& name);
    // ILinkRecords: the command link's record commands.
    void addRecord(const QString& name, const QString& formula, const QString& description,
                   const DisplayOptions& options) override;
    void updateRecord(const QString& name, const QString& formula, const QString& description,
                      const DisplayOptions& options) override;
    void removeRecord(const QString& name) override;

    void formListRowRefresh(const QString& name);
    void formListUpdateResultCell(const QString& key);
    // The result cell's colour and weight for its text and the row's tag.
    std::pair<uint32_t, bool> resultCellStyle(const QString& text, const QString& tag) const;
    // Every row's result cell, after the colour scheme changed.
    void formListUpdateResultCells();
    void formListUpdateCaption();
    void formListSelectByName(const QString& name);
    QString formListSelectedName() const;
    QString formListSelectedFormula() const;
    QString formListSelectedDescription() const;
    int formulaUsedByCount() const;
    void formListEditSelected(int mode);
    void formListDeleteSelected();
    QStringList formulaNames() const;  // FillComboWithFormulaNames
    // Removes every row's record once; false when the user declined or
    // nothing was there.
    bool clearCollection();

    // The menus the engine's tables and the records fill.
    const UserMenuModel& userMenuModel(UserMenu which) const {
        return which == UserMenu::Variables ? udv_ : udf_;
    }
    // The header and entries the menu shows, built from the model.
    MenuArray userMenu(UserMenu which) const { return userMenuModel(which).array(); }
    std::vector<MenuArray> buildFunctionMenus();  // in the order of functionGroups()
    MenuArray buildSpecialCharMenu();
    // A click on an element of a function list: `tag` is the element's tag.
    void insertFunctionFromMenu(const QString& tag, bool caretInBrackets);

private:
    int collectionGeneration() const;
    // False, with a message naming `action`, when another collection came in
    // since `generation` was read.
    bool sameCollectionAfterAsking(int generation, const QString& action);
    void rowAdd(const QString& name);
    void rowRemove(const QString& name);
    void setSubItem(const QString& key, FormListColumn column, const QString& text);
    QString timeText() const;
    void refreshRow(const QString& name, const QString& time);
    UserMenu menuFor(const QString& name);
    static UserMenu menuOfType(const QString& type);
    const QString& displayAsText(int format, int places);
    void userMenuAdded(const QString& name);
    void userMenuRemoved(const QString& name);
    void userMenuChanged(UserMenu which);
    void batchNotice(const QString& name, int code);
    void endBatch();
    QString selectedCell(FormListColumn column) const;

    AppState& state_;
    IFormulaEngine& engine_;
    IEditorEngine& editorEngine_;
    const IResultColors& colors_;
    FormulaBridgeHooks hooks_;
    FormulaBridgePeers peers_;
    IFormulaList* list_ = nullptr;
    std::array<int, kFormListColumnCount> columns_{0, 1, 2, 3, 4, 5, 6, 7};
    std::map<std::pair<int, int>, QString> displayAsTexts_;
    UserMenuModel udv_;
    UserMenuModel udf_;
    int menuBatchDepth_ = 0;
    bool variablesMenuPending_ = false;
    bool functionsMenuPending_ = false;
    // Notices taken in during a batch: the records whose rows to refresh, in
    // order of first notice (emptied when the record went again), their
    // places there by key, whether the list is in bulk, the last status text.
    std::vector<std::optional<QString>> refreshOrder_;
    QHash<QString, std::size_t> refreshAt_;
    qsizetype batchAdds_ = 0;
    bool listInBulk_ = false;
    bool listChanged_ = false;
    bool noticesTaken_ = false;
    QString batchStatus_;
};

}  // namespace qx

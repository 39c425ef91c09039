/*
 * Connects the formula engine's record notices to the formula list's rows and the user-defined
 * menus, and sends record commands to the engine, whose error text goes to the feedback panel. The
 * engine's callbacks reach one bridge through a file-level pointer that setDllCallbacks sets and
 * that clearDllCallbacks or the destructor clear. Outside a batch, formulaChanged applies each
 * notice at once. While any UserMenuBatch is alive, batchNotice only collects notices. endBatch
 * then applies them when the outermost batch ends: the rows in one bulk pass, each changed row
 * refreshed once with one timestamp, then the caption, the commands, the status line and any
 * pending menu changes. The confirmations compare the collection generation before and after
 * asking.
 */
#include "collection/formula_bridge.h"

#include "editor/display_controls.h"
#include "editor/edit_modes.h"
#include "editor/evaluation_road.h"
#include "collection/formula_collection.h"
#include "shell/common.h"
#include "shell/engine_binding.h"

#include <utility>

namespace qx {
namespace {

// Caption and default width in characters for each column, in FormListColumn order.
// formListColumns hands this table out as it is.
constexpr FormListColumnRow kColumns[] = {
    {FormListColumn::Name, "UDF Name", 16},       {FormListColumn::Formula, "Formula", 30},
    {FormListColumn::Result, "Result", 8},        {FormListColumn::Description, "Description", 16},
    {FormListColumn::DisplayAs, "Display as", 8}, {FormListColumn::TrigUnits, "Trig. Units", 8},
    {FormListColumn::UsedBy, "# used by", 2},     {FormListColumn::Time, "Time", 12},
};

// The notice codes the engine sends. Any other code changes no row or menu, but it still enables
// the list commands.
constexpr int kAdded = 1;
constexpr int kRemoved = 2;
constexpr int kChanged = 3;

// The engine's callbacks carry no context: they reach the bridge that
// registered them, and nothing once it has unregistered or gone.
FormulaBridge* gRegisteredBridge = nullptr;

// Converts the engine's name text before forwarding. Any exception is swallowed here.
void formulaChangedCallback(const char* name, int32_t code) {
    if (!gRegisteredBridge) return;
    try {
        gRegisteredBridge->formulaChanged(app::fromEngine(name), code);
    } catch (...) {
        // Nothing may unwind through the engine's frames.
    }
}

// The record name is dropped. Only the message, severity and position reach parseError.
void parseErrorCallback(const char* /*recordName*/, const char* message, int32_t severity, int32_t position) {
    if (!gRegisteredBridge) return;
    try {
        gRegisteredBridge->parseError(app::fromEngine(message), severity, position);
    } catch (...) {
    }
}

}  // namespace

std::span<const FormListColumnRow> formListColumns() { return kColumns; }

// " Area " gives "K_Area", so names that differ only in surrounding blanks share one row.
QString formulaKey(const QString& name) { return QStringLiteral("K_") + name.trimmed(); }

// With usedBy 2 and name "f" this gives "There are 2 used by f. Are you sure you wish to delete
// formula: f". With zero or a negative count only the question is shown.
QString deletePrompt(const QString& name, int usedBy) {
    QString prompt;
    if (usedBy > 0)
        prompt = QStringLiteral("There %1 %2 used by %3. ")
                     .arg(usedBy == 1 ? QStringLiteral("is") : QStringLiteral("are"))
                     .arg(usedBy)
                     .arg(name);
    return prompt + QStringLiteral("Are you sure you wish to delete formula: ") + name;
}

QString formCollectionBaseName(const QString& collectionFile) { return collectionEntryName(collectionFile); }

QString formListCaption(const QString& collectionFile, int rows) {
    return kProgramTitle + QStringLiteral(" UDF Collection : ") + formCollectionBaseName(collectionFile) +
           QStringLiteral(" has ") + QString::number(rows) + QStringLiteral(" user-defined formula");
}

QString noCollectionCaption() {
    return kProgramTitle + QStringLiteral(" UDF Collection : no collection open");
}

// An empty answer gives level 0, so a successful operation clears the panel instead of leaving an
// older error shown.
int recordFeedbackLevel(const QString& error) { return error.isEmpty() ? 0 : kRecordErrorLevel; }

FormulaBridge::FormulaBridge(AppState& state, IFormulaEngine& engine, IEditorEngine& editorEngine,
                             const IResultColors& colors)
    : state_(state), engine_(engine), editorEngine_(editorEngine), colors_(colors) {}

// The pointer is cleared only if it points here, so a bridge registered later keeps its callbacks.
FormulaBridge::~FormulaBridge() {
    if (gRegisteredBridge == this) gRegisteredBridge = nullptr;
}

// The pointer is set before the engine gets the callbacks, because the engine announces its
// records during registration. The batch collects those announcements and applies them once when
// it goes out of scope at return.
void FormulaBridge::setDllCallbacks() {
    gRegisteredBridge = this;
    UserMenuBatch batch(*this);
    engine_.setCallbacks(&formulaChangedCallback, &parseErrorCallback);
}

// The engine stops calling before the pointer is cleared.
void FormulaBridge::clearDllCallbacks() {
    engine_.setCallbacks(nullptr, nullptr);
    if (gRegisteredBridge == this) gRegisteredBridge = nullptr;
}

bool FormulaBridge::registered() const { return gRegisteredBridge == this; }

// Added and Removed update the row, the menu, the caption and the status line. Changed only
// refreshes the row.
void FormulaBridge::formulaChanged(const QString& name, int code) {
    if (menuBatchDepth_ > 0) {
        batchNotice(name, code);
        return;
    }
    QString action;
    switch (code) {
        case kAdded:
            rowAdd(name);
            userMenuAdded(name);
            action = QStringLiteral("Added");
            break;
        case kRemoved:
            rowRemove(name);
            userMenuRemoved(name);
            action = QStringLiteral("Removed");
            break;
        case kChanged: formListRowRefresh(name); break;
        default: break;
    }
    if (code == kAdded || code == kRemoved) formListUpdateCaption();
    if (peers_.owner) peers_.owner->enableListCommands();
    if (!action.isEmpty() && peers_.editor) peers_.editor->setStatusText(action + u' ' + name);
}

// The error is kept only while the editor evaluates and errors are not muted, and it overwrites
// the previous one. For message "bad" at position 4 it stores " bad at pos 4".
void FormulaBridge::parseError(const QString& message, int code, int position) {
    if (!state_.editorEvaluating || state_.muteParseErrors) return;
    state_.parseErrorText = u' ' + message + QStringLiteral(" at pos ") + QString::number(position);
    state_.parseErrorCode = code;
}

// The engine answers with error text, and an empty answer means success. The feedback is shown in
// either case.
bool FormulaBridge::formulaNewRecord(const QString& name, const QString& formula, const QString& description,
                                     const DisplayOptions& options, QString* errorOut) {
    const QString error = engine_.newRecord(name, formula, description, options);
    if (peers_.feedback) peers_.feedback->showFunctionFeedback(error, recordFeedbackLevel(error));
    if (errorOut) *errorOut = error;
    return error.isEmpty();
}

bool FormulaBridge::formulaUpdateRecord(const QString& name, const QString& formula, const QString& description,
                                        const DisplayOptions& options, QString* errorOut) {
    // The error is cleared first. An empty name then returns false with an empty error, without
    // calling the engine or showing feedback.
    if (errorOut) errorOut->clear();
    if (name.isEmpty()) return false;
    const QString error = engine_.updateRecord(name, formula, description, options);
    if (peers_.feedback) peers_.feedback->showFunctionFeedback(error, recordFeedbackLevel(error));
    if (errorOut) *errorOut = error;
    return error.isEmpty();
}

bool FormulaBridge::formulaRename(const QString& oldName, const QString& newName, QString* error) {
    // Unlike the other record operations, nothing is shown in the feedback panel.
    const QString text = engine_.rename(oldName, newName);
    if (error) *error = text;
    return text.isEmpty();
}

// The success flag is dropped, but the feedback panel still shows the engine's answer.
void FormulaBridge::addRecord(const QString& name, const QString& formula, const QString& description,
                              const DisplayOptions& options) {
    formulaNewRecord(name, formula, description, options);
}

void FormulaBridge::updateRecord(const QString& name, const QString& formula, const QString& description,
                                 const DisplayOptions& options) {
    formulaUpdateRecord(name, formula, description, options);
}

void FormulaBridge::removeRecord(const QString& name) { formulaRemove(name); }

// Only the engine is called here. The row and the menu entry go when the engine's Removed notice
// arrives.
void FormulaBridge::formulaRemove(const QString& name) {
    const QString error = engine_.remove(name);
    if (peers_.feedback) peers_.feedback->showFunctionFeedback(error, recordFeedbackLevel(error));
}

// The hasRow check stops a repeated Added notice from making a second row. The name is rewritten
// each time.
void FormulaBridge::rowAdd(const QString& name) {
    if (!list_) return;
    const QString key = formulaKey(name);
    if (!list_->hasRow(key)) list_->addRow(key);
    list_->setRowName(key, name);
}

void FormulaBridge::rowRemove(const QString& name) {
    if (list_) list_->removeRow(formulaKey(name));
}

// list_ must be non-null, and every caller checks it. A text that differs from the cell only in
// letter case is not written.
void FormulaBridge::setSubItem(const QString& key, FormListColumn column, const QString& text) {
    const int at = columnPosition(column);
    if (list_->cell(key, at).compare(text, Qt::CaseInsensitive) != 0) list_->setCell(key, at, text);
}

// The now hook lets another clock stand in for the current time.
QString FormulaBridge::timeText() const {
    return app::FormatTimestamp(hooks_.now ? hooks_.now() : QDateTime::currentDateTime());
}

void FormulaBridge::formListRowRefresh(const QString& name) {
    if (list_) refreshRow(name, timeText());
}

// The few texts of the "Display as" column, made once each and shared by
// the rows.
const QString& FormulaBridge::displayAsText(int format, int places) {
    const auto key = std::pair{format, places};
    auto at = displayAsTexts_.find(key);
    if (at == displayAsTexts_.end()) at = displayAsTexts_.emplace(key, displayFormatName(format, places)).first;
    return at->second;
}

// The display values are read from the engine once. A missing row is created so a change notice
// for an unseen record still shows it. The tag holds the status as text, empty for 0. The result
// cell is styled last, because its style depends on the result text and the tag written just
// before.
void FormulaBridge::refreshRow(const QString& name, const QString& time) {
    const RecordDisplayValues v = engine_.displayValues(name);
    const QString key = formulaKey(name);
    if (!list_->hasRow(key)) list_->addRow(key);
    setSubItem(key, FormListColumn::Formula, collapseControlChars(editorEngine_.formula(name)));
    setSubItem(key, FormListColumn::Result, v.value);
    setSubItem(key, FormListColumn::DisplayAs, displayAsText(v.options.displayFormat, v.options.decimalPlaces));
    setSubItem(key, FormListColumn::TrigUnits, trigUnitsName(v.options.angleUnit));
    setSubItem(key, FormListColumn::UsedBy, QString::number(v.dependantCount));
    setSubItem(key, FormListColumn::Description, v.description);
    setSubItem(key, FormListColumn::Time, time);
    list_->setTag(key, v.status == 0 ? QString() : QString::number(v.status));
    formListUpdateResultCell(key);
}

// Each row's key is rebuilt from its name. Inside a bulk, rowNames may lag, so rows not yet
// reflected are skipped.
void IFormulaList::restyleColumn(int column, const CellStyler& style) {
    for (const QString& name : rowNames()) {
        const QString key = formulaKey(name);
        const auto [fore, bold] = style(cell(key, column), tag(key));
        setCellStyle(key, column, fore, bold);
    }
}

std::pair<uint32_t, bool> FormulaBridge::resultCellStyle(const QString& text, const QString& tag) const {
    bool ok = false;
    // A tag that is not an integer, such as the empty tag of status 0, counts as status 0.
    int status = tag.trimmed().toInt(&ok);
    if (!ok) status = 0;
    const ResultStyle style = colors_.element(resultElementFor(text, status));
    return {style.fore, style.bold};
}

void FormulaBridge::formListUpdateResultCell(const QString& key) {
    if (!list_ || !list_->hasRow(key)) return;
    const int at = columnPosition(FormListColumn::Result);
    const auto [fore, bold] = resultCellStyle(list_->cell(key, at), list_->tag(key));
    list_->setCellStyle(key, at, fore, bold);
}

void FormulaBridge::formListUpdateResultCells() {
    if (!list_) return;
    list_->restyleColumn(columnPosition(FormListColumn::Result), [this](const QString& text, const QString& tag) {
        return resultCellStyle(text, tag);
    });
}

// Without a collection peer, the caption is built from an empty file name. No caption is set when
// there is no list or no owner.
void FormulaBridge::formListUpdateCaption() {
    if (!list_ || !peers_.owner) return;
    if (peers_.collection && peers_.collection->noneOpen()) return peers_.owner->setListCaption(noCollectionCaption());
    peers_.owner->setListCaption(formListCaption(peers_.collection ? peers_.collection->openFile() : QString(),
                                                 list_->rowCount()));
}

void FormulaBridge::formListSelectByName(const QString& name) {
    const QString key = formulaKey(name);
    if (list_ && list_->hasRow(key)) list_->selectRow(key);
}

// Returns empty when there is no list or no selected row.
QString FormulaBridge::selectedCell(FormListColumn column) const {
    if (!list_) return QString();
    const QString key = list_->selectedKey();
    return key.isEmpty() ? QString() : list_->cell(key, columnPosition(column));
}

QString FormulaBridge::formListSelectedName() const { return selectedCell(FormListColumn::Name); }
QString FormulaBridge::formListSelectedFormula() const { return selectedCell(FormListColumn::Formula); }
QString FormulaBridge::formListSelectedDescription() const { return selectedCell(FormListColumn::Description); }

int FormulaBridge::formulaUsedByCount() const {
    bool ok = false;
    // A cell that is not a number counts as 0 users.
    const int n = selectedCell(FormListColumn::UsedBy).trimmed().toInt(&ok);
    return ok ? n : 0;
}

void FormulaBridge::formListEditSelected(int mode) {
    const QString name = formListSelectedName();
    if (name.isEmpty() || !peers_.owner) return;
    // The mode passes through unchanged to the owner's dialog.
    peers_.owner->showFormAdd(mode, name, formListSelectedFormula(), formListSelectedDescription());
}

int FormulaBridge::collectionGeneration() const {
    // Without a collection peer the generation is always 0, so sameCollectionAfterAsking always
    // passes.
    return peers_.collection ? peers_.collection->generation() : 0;
}

bool FormulaBridge::sameCollectionAfterAsking(int generation, const QString& action) {
    // The question's own event loop may have let another collection in;
    // the answer was about the one that was open when it was asked.
    if (collectionGeneration() == generation) return true;
    if (peers_.feedback)
        peers_.feedback->showFunctionFeedback(action + QStringLiteral(": the collection changed while the question was open"),
                                    kRecordErrorLevel);
    return false;
}

// The generation is read before the question, which defaults to No. The record is removed only
// after a Yes while the same collection is still open.
void FormulaBridge::formListDeleteSelected() {
    const QString name = formListSelectedName();
    if (name.isEmpty() || !state_.services.messages) return;
    const int generation = collectionGeneration();
    if (!app::ConfirmYesNo(*state_.services.messages, deletePrompt(name, formulaUsedByCount()),
                           app::DefaultButton::No))
        return;
    if (sameCollectionAfterAsking(generation, QStringLiteral("Formula ") + name + QStringLiteral(" was not deleted")))
        formulaRemove(name);
}

QStringList FormulaBridge::formulaNames() const { return list_ ? list_->rowNames() : QStringList(); }

bool FormulaBridge::clearCollection() {
    // Returns false without asking when there is no list, no message service or no rows.
    if (!list_ || !state_.services.messages) return false;
    const int n = list_->rowCount();
    if (n == 0) return false;
    const int generation = collectionGeneration();
    if (!app::ConfirmYesNo(*state_.services.messages,
                           QStringLiteral("Clear the collection of %1 user-defined formula").arg(n),
                           app::DefaultButton::No))
        return false;
    if (!sameCollectionAfterAsking(generation, QStringLiteral("The collection was not cleared"))) return false;
    // Each record once, the last row first: a chain is usually listed in the
    // order it was built, so a record goes before those it uses and no
    // removal leaves others to be computed again against a missing name.
    const QStringList names = list_->rowNames();
    // One batch: the rows leave together instead of each searching the list.
    UserMenuBatch batch(*this);
    // The batch's destructor runs at return and applies the collected Removed notices in one pass.
    for (auto it = names.crbegin(); it != names.crend(); ++it) formulaRemove(*it);
    return true;
}

UserMenu FormulaBridge::menuFor(const QString& name) { return menuOfType(engine_.recordType(name)); }

// The comparison ignores case. Any other type, the empty type included, goes to the Functions
// menu.
UserMenu FormulaBridge::menuOfType(const QString& type) {
    return type.compare(kUserVariableType, Qt::CaseInsensitive) == 0 ? UserMenu::Variables : UserMenu::Functions;
}

// During a batch only a pending flag is set. The outermost batch's end reports each flagged menu
// once.
void FormulaBridge::userMenuChanged(UserMenu which) {
    if (menuBatchDepth_ > 0) {
        (which == UserMenu::Variables ? variablesMenuPending_ : functionsMenuPending_) = true;
        return;
    }
    if (hooks_.userMenuChanged) hooks_.userMenuChanged(which);
}

// Changed notices are only queued. refreshAt_ maps each key to its slot in refreshOrder_, and a
// size increase after operator[] shows that the key is new, so repeats keep their first place:
// changes to A, B, A give the order A, B. Other unknown codes only mark that notices were taken.
void FormulaBridge::batchNotice(const QString& name, int code) {
    noticesTaken_ = true;
    const QString key = formulaKey(name);
    if (code != kAdded && code != kRemoved) {
        if (code == kChanged) {
            // Opening a collection announces every record, then every
            // record's change: room for them all at once.
            if (refreshAt_.isEmpty() && batchAdds_ > 0) {
                // The reserve uses the count of adds seen so far in this batch.
                refreshAt_.reserve(batchAdds_);
                refreshOrder_.reserve(static_cast<std::size_t>(batchAdds_));
            }
            const qsizetype had = refreshAt_.size();
            std::size_t& at = refreshAt_[key];
            if (refreshAt_.size() > had) {
                at = refreshOrder_.size();
                refreshOrder_.emplace_back(name);
            }
        }
        return;
    }
    // The bulk begins once per batch, on its first Added or Removed notice.
    if (list_ && !listInBulk_) {
        list_->beginBulk();
        listInBulk_ = true;
    }
    listChanged_ = true;
    if (code == kAdded) {
        ++batchAdds_;
        rowAdd(name);
        userMenuAdded(name);
        batchStatus_ = QStringLiteral("Added ") + name;
    } else {
        rowRemove(name);
        if (auto at = refreshAt_.constFind(key); at != refreshAt_.cend()) {
            // The slot is emptied rather than erased so the indices stored for later keys stay
            // valid. endBatch skips empty slots.
            refreshOrder_[at.value()].reset();
            refreshAt_.erase(at);
        }
        userMenuRemoved(name);
        batchStatus_ = QStringLiteral("Removed ") + name;
    }
}

void FormulaBridge::endBatch() {
    // One time for the whole batch: reading and formatting the clock for
    // each of 50,000 rows would cost more than the rows themselves.
    const QString time = list_ && !refreshOrder_.empty() ? timeText() : QString();
    // The queue is taken and the state reset before the rows are refreshed, so the next batch
    // starts empty. The rows are refreshed while the list is still in bulk.
    const std::vector<std::optional<QString>> order = std::exchange(refreshOrder_, {});
    refreshAt_.clear();
    batchAdds_ = 0;
    for (const std::optional<QString>& name : order)
        if (name && list_) refreshRow(*name, time);
    if (listInBulk_ && list_) list_->endBulk();
    listInBulk_ = false;
    // The caption is updated only when rows were added or removed. The commands are enabled when
    // any notice was taken. The status line shows the last Added or Removed text.
    if (std::exchange(listChanged_, false)) formListUpdateCaption();
    if (std::exchange(noticesTaken_, false) && peers_.owner) peers_.owner->enableListCommands();
    if (!batchStatus_.isEmpty() && peers_.editor) peers_.editor->setStatusText(batchStatus_);
    batchStatus_.clear();
}

FormulaBridge::UserMenuBatch::~UserMenuBatch() {
    // Nested batches only decrement the depth. The one that brings it to zero applies everything,
    // Variables menu before Functions.
    if (--bridge_.menuBatchDepth_ > 0) return;
    bridge_.endBatch();
    for (auto [which, pending] : {std::pair{UserMenu::Variables, &bridge_.variablesMenuPending_},
                                  std::pair{UserMenu::Functions, &bridge_.functionsMenuPending_}})
        if (std::exchange(*pending, false)) bridge_.userMenuChanged(which);
}

// The record's type, read from the engine, chooses the model. The caption combines the name with
// the editor engine's arguments and description.
void FormulaBridge::userMenuAdded(const QString& name) {
    const QString type = engine_.recordType(name);
    const UserMenu which = menuOfType(type);
    const QString caption = userMenuCaption(name, editorEngine_.functionArgs(name), editorEngine_.description(name));
    (which == UserMenu::Variables ? udv_ : udf_).add(type, name, caption);
    userMenuChanged(which);
}

void FormulaBridge::userMenuRemoved(const QString& name) {
    const UserMenu which = menuFor(name);
    UserMenuModel& chosen = which == UserMenu::Variables ? udv_ : udf_;
    UserMenuModel& other = which == UserMenu::Variables ? udf_ : udv_;
    // A record the engine no longer knows has no type: its entry is wherever
    // it was put.
    const bool found = chosen.remove(name);
    if (!found) other.remove(name);
    userMenuChanged(which);
    // When the entry was not in the menu its type named, both menus are reported as changed.
    if (!found) userMenuChanged(which == UserMenu::Variables ? UserMenu::Functions : UserMenu::Variables);
}

std::vector<MenuArray> FormulaBridge::buildFunctionMenus() {
    std::vector<MenuArray> menus;
    // One menu is built for each function group, in functionGroups() order.
    for (const FunctionGroupRow& row : functionGroups()) menus.push_back(functionGroupMenu(engine_, editorEngine_, row));
    return menus;
}

MenuArray FormulaBridge::buildSpecialCharMenu() { return specialCharMenu(editorEngine_); }

void FormulaBridge::insertFunctionFromMenu(const QString& tag, bool caretInBrackets) {
    if (tag.isEmpty() || !peers_.editor) return;
    // The parameter count is looked up by the tag. Nothing happens for an empty tag or without an
    // editor.
    peers_.editor->insertFunction(tag, editorEngine_.functionParamCount(tag), caretInBrackets);
}

}  // namespace qx

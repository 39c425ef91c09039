/*
 * FakeFormulaList keeps the list's rows in a vector and finds each by its key. A row holds cells
 * by column, with the name in column 0, plus a tag, a bold flag, per-column styles and a count of
 * cell writes. FakeFormulaEngine answers the collection's engine calls from maps the test fills
 * and from error fields it sets. It logs each record or file operation as a line in calls. A test
 * sets the answers before acting, then reads rows, calls and lastOptions afterwards.
 */
#pragma once
// The formula list's rows without a widget, and the collection's engine
// calls answered from a table.

#include "collection/formula_bridge.h"

#include <algorithm>
#include <map>
#include <vector>

namespace qxtest {

struct FakeFormulaList : qx::IFormulaList {
    struct Row {
        QString key;
        std::map<int, QString> cells;
        QString tag;
        bool bold = false;
        std::map<int, std::pair<uint32_t, bool>> styles;
        int cellWrites = 0;
    };
    std::vector<Row> rows;  // in list order
    QString selected;

    // The search is linear and returns the first row with the key, or nullptr. The pointer lasts
    // only until rows is next grown or erased from.
    Row* find(const QString& key) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.key == key; });
        return it == rows.end() ? nullptr : &*it;
    }
    // The const form reuses the non-const search, and nothing is changed through the cast.
    const Row* find(const QString& key) const { return const_cast<FakeFormulaList*>(this)->find(key); }

    bool hasRow(const QString& key) const override { return find(key) != nullptr; }
    // Nothing stops a second row with the same key; find then reaches only the first.
    void addRow(const QString& key) override { rows.push_back(Row{key, {}, {}, false, {}, 0}); }
    void removeRow(const QString& key) override {
        // Every row with the key is removed, and a selection of that key is dropped with it.
        std::erase_if(rows, [&](const Row& r) { return r.key == key; });
        if (selected == key) selected.clear();
    }
    void setRowName(const QString& key, const QString& name) override {
        if (Row* r = find(key)) {
            // The name goes straight into column 0 and turns the row bold without counting in
            // cellWrites, which only setCell raises.
            r->cells[0] = name;
            r->bold = true;
        }
    }
    // An unknown key and an unset column both read as an empty text.
    QString cell(const QString& key, int column) const override {
        const Row* r = find(key);
        if (!r) return QString();
        auto it = r->cells.find(column);
        return it == r->cells.end() ? QString() : it->second;
    }
    void setCell(const QString& key, int column, const QString& text) override {
        if (Row* r = find(key)) {
            r->cells[column] = text;
            ++r->cellWrites;
        }
    }
    QString tag(const QString& key) const override {
        const Row* r = find(key);
        return r ? r->tag : QString();
    }
    void setTag(const QString& key, const QString& tag) override {
        if (Row* r = find(key)) r->tag = tag;
    }
    void setCellStyle(const QString& key, int column, uint32_t fore, bool bold) override {
        if (Row* r = find(key)) r->styles[column] = {fore, bold};
    }
    int rowCount() const override { return static_cast<int>(rows.size()); }
    QStringList rowNames() const override {
        QStringList names;
        // Names come from column 0, so a row that was never named reads as an empty text.
        for (const Row& r : rows) names << cell(r.key, 0);
        return names;
    }
    QString selectedKey() const override { return selected; }
    void selectRow(const QString& key) override { selected = key; }
};

struct FakeFormulaEngine : qx::IFormulaEngine {
    struct Record {
        // A record added without a type reads as a user-defined function.
        QString type = QStringLiteral("user-defined function");
        qx::RecordDisplayValues values;
    };
    std::map<QString, Record> records;
    QStringList calls;
    QString error;  // what every record operation answers
    std::map<QString, QStringList> groups;
    RecordChangedCallback changed = nullptr;
    EvalErrorCallback errors = nullptr;

    void setCallbacks(RecordChangedCallback c, EvalErrorCallback e) override {
        changed = c;
        errors = e;
    }
    qx::DisplayOptions lastOptions;
    // The call is logged as "new", the name and the formula. The third text is ignored, the
    // options are kept for the test, and the answer is whatever error holds.
    QString newRecord(const QString& name, const QString& formula, const QString&,
                      const qx::DisplayOptions& o) override {
        calls << QStringLiteral("new ") + name + u' ' + formula;
        lastOptions = o;
        return error;
    }
    QString updateError;  // what updates answer instead of `error` when set
    QString updateRecord(const QString& name, const QString& formula, const QString&,
                         const qx::DisplayOptions& o) override {
        calls << QStringLiteral("update ") + name + u' ' + formula;
        lastOptions = o;
        // When updateError is not empty it takes the place of error, so an update can answer
        // differently from the other operations.
        return updateError.isEmpty() ? error : updateError;
    }
    QString renameError;
    QString rename(const QString& from, const QString& to) override {
        calls << QStringLiteral("rename ") + from + u' ' + to;
        return renameError.isEmpty() ? error : renameError;
    }
    QString remove(const QString& name) override {
        calls << QStringLiteral("remove ") + name;
        return error;
    }
    // An unknown name gives default display values; recordType below gives an empty type for it.
    qx::RecordDisplayValues displayValues(const QString& name) override {
        auto it = records.find(name);
        return it == records.end() ? qx::RecordDisplayValues{} : it->second.values;
    }
    QString recordType(const QString& name) override {
        auto it = records.find(name);
        return it == records.end() ? QString() : it->second.type;
    }
    int groupCount(int, const QString& group) override {
        auto it = groups.find(group);
        return it == groups.end() ? 0 : static_cast<int>(it->second.size());
    }
    QString groupNth(int, const QString& group, int n) override {
        auto it = groups.find(group);
        // n counts from 1. With a group of three names, n = 1 gives the first, and n = 0 or 4
        // gives an empty text.
        if (it == groups.end() || n < 1 || n > it->second.size()) return QString();
        return it->second[n - 1];
    }
    std::map<QString, QString> invalidNames, takenNames;  // name -> the engine's message
    // A name not listed in the map gets an empty answer.
    static QString message(const std::map<QString, QString>& m, const QString& name) {
        auto it = m.find(name);
        return it == m.end() ? QString() : it->second;
    }
    QString nameValid(const QString& name) override { return message(invalidNames, name); }
    QString nameExists(const QString& name) override { return message(takenNames, name); }
    QString fileError;  // what open and saveAs answer
    std::map<QString, QString> refusedFiles;  // path -> what opening it answers
    // A path listed in refusedFiles answers its own text, and every other path answers fileError.
    QString open(const QString& path) override {
        calls << QStringLiteral("open ") + path;
        const auto refusal = refusedFiles.find(path);
        return refusal == refusedFiles.end() ? fileError : refusal->second;
    }
    void term() override { calls << QStringLiteral("term"); }
    QString saveError;  // what saveAs answers instead of `fileError` when set
    QString saveAs(bool newEmpty, const QString& path) override {
        // newEmpty enters the line as 1 or 0 through QString::arg, so a line reads "saveAs 1 "
        // followed by the path.
        calls << QStringLiteral("saveAs %1 ").arg(newEmpty) + path;
        return saveError.isEmpty() ? fileError : saveError;
    }
};

}  // namespace qxtest

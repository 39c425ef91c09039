/*
 * Fakes for the editor's engine, evaluator, notifier and colours, for tests that build an editor
 * over them. FakeEditorEngine answers every query from public tables that a test fills in first. A
 * name that is not in them gives an empty string or 0, and the kind out-parameters are written
 * only when there is something to report. TableEvaluator records each text it is asked about and
 * answers it through the callback straight away. PlainColors derives each style from its index, so
 * tests can tell elements apart.
 */
#pragma once
// Engine texts for the editor's commands, answered from tables, and an
// evaluator that knows a few equations by heart.

#include "editor/editor_engine.h"
#include "editor/editor_seams.h"

#include <QStringList>
#include <map>
#include <vector>

namespace qxtest {

struct FakeEditorEngine : qx::IEditorEngine {
    struct Hint {
        QString name;
        QString description;
        int kind = 0;
    };
    struct Record {
        QString formula;
        QString description;
        qx::DisplayOptions options;
        QStringList usedBy;
    };
    Hint hint;  // what the tool tip answers for any text
    std::map<QString, QString> args, descriptions;
    std::map<QString, Record> records;
    std::map<QString, std::vector<std::pair<QString, QString>>> units;  // table -> (unit, aliases)
    QString nearestName;
    int nearestKind = -1;
    QString enclosingName;  // the feedback's walk over closed pairs
    int enclosingKind = -1;
    QString specials = QStringLiteral("\u00B2\u00B3");

    static QString find(const std::map<QString, QString>& m, const QString& key) {
        auto it = m.find(key);
        return it == m.end() ? QString() : it->second;
    }
    QString toolTip(const QString&, int, int, QString* description, int* kind) override {
        if (description) *description = hint.description;
        if (kind) *kind = hint.kind;
        return hint.name;
    }
    QString functionArgs(const QString& name) override { return find(args, name); }
    QString functionDescription(const QString& name) override { return find(descriptions, name); }
    // Any function with an args entry counts as taking exactly one parameter.
    int functionParamCount(const QString& name) override { return args.count(name) ? 1 : 0; }
    QString formula(const QString& name) override {
        auto it = records.find(name);
        return it == records.end() ? QString() : it->second.formula;
    }
    QString description(const QString& name) override {
        auto it = records.find(name);
        return it == records.end() ? QString() : it->second.description;
    }
    qx::RecordOptions recordOptions(const QString& name) override {
        auto it = records.find(name);
        if (it == records.end()) return {};
        // The true flag marks the options as found; an unknown name returns default options.
        return {it->second.options, true};
    }
    int attachCount(const QString& name) override {
        auto it = records.find(name);
        return it == records.end() ? 0 : static_cast<int>(it->second.usedBy.size());
    }
    // n counts from 1. With usedBy {"a", "b"}, n = 2 gives "b", and 0 or 3 give an empty string.
    QString attachNth(const QString& name, int n) override {
        auto it = records.find(name);
        if (it == records.end() || n < 1 || n > it->second.usedBy.size()) return QString();
        return it->second.usedBy[n - 1];
    }
    QString specialChar(int n) override { return n >= 0 && n < specials.size() ? specials.mid(n) : QString(); }
    QString nearestFunction(const QString&, int, int* kind) override {
        // Leaves the caller's kind untouched when no nearest name is set.
        if (kind && !nearestName.isEmpty()) *kind = nearestKind;
        return nearestName;
    }
    QString enclosingFunction(const QString&, int, int* kind) override {
        if (kind && !enclosingName.isEmpty()) *kind = enclosingKind;
        return enclosingName;
    }
    int conversionUnitCount(const QString& table) override {
        auto it = units.find(table);
        return it == units.end() ? 0 : static_cast<int>(it->second.size());
    }
    // n counts from 1, as in attachNth. The aliases are written only for a unit that exists.
    QString conversionUnit(const QString& table, int n, QString* aliases) override {
        auto it = units.find(table);
        if (it == units.end() || n < 1 || n > static_cast<int>(it->second.size())) return QString();
        if (aliases) *aliases = it->second[static_cast<size_t>(n - 1)].second;
        return it->second[static_cast<size_t>(n - 1)].first;
    }
    QString conversionUnitsDescription(const QString& table) override {
        // A known table "length" gives "length units".
        return units.count(table) ? table + QStringLiteral(" units") : QString();
    }
};

// Answers known equations; everything else evaluates to " 7 ".
struct TableEvaluator : qx::IEvaluator {
    std::map<QString, std::pair<QString, int>> answers;
    std::vector<QString> asked;
    void startTest(const QString& text, const QString* second, const qx::DisplayOptions&,
                   const ResultFn& onResult) override {
        // The second text, when given, is the one evaluated and recorded instead of text.
        const QString& what = second ? *second : text;
        asked.push_back(what);
        // Blank text is recorded in asked but gets no callback at all.
        if (what.trimmed().isEmpty()) return;
        auto it = answers.find(what);
        if (it != answers.end())
            onResult(it->second.first, it->second.second);
        else
            onResult(QStringLiteral(" 7 "), 0);
    }
};

struct SilentNotifier : qx::INotifier {
    void information(const QString&, const QString&) override {}
};

struct PlainColors : qx::IResultColors {
    qx::ResultStyle element(int index) const override {
        qx::ResultStyle s;
        // Index 3 gives fore 0x1003 and back 0x2003, so each index has its own pair.
        s.fore = 0x1000u + static_cast<uint32_t>(index);
        s.back = 0x2000u + static_cast<uint32_t>(index);
        return s;
    }
};

}  // namespace qxtest

// Fakes of the small interfaces through which the windows reach the rest of
// the program: each records what it was asked.
#pragma once

#include "editor/edit_modes.h"
#include "editor/window_seams.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace qxtest {

// Each request is recorded rather than acted on. Shown windows are kept with their mode in order,
// help topics are kept in order, and the rest are counts.
struct FakeWindowCommands : qx::IWindowCommands {
    std::vector<std::pair<qx::WindowId, int>> shown;
    int exits = 0;
    int abouts = 0;
    int settings = 0;
    int settingsToggles = 0;
    std::vector<int> helpTopics;
    void showWindow(qx::WindowId id, int mode) override { shown.emplace_back(id, mode); }
    void exitProgram() override { ++exits; }
    void showAbout() override { ++abouts; }
    void showSettings() override { ++settings; }
    void toggleSettings() override { ++settingsToggles; }
    void showHelp(int topic) override { helpTopics.push_back(topic); }
};

// The editor as other windows reach it: what it was asked, counted.
struct FakeEquationEditor : qx::IEquationEditor {
    // It stays null until a test sets it, and equationBox hands it out unchanged.
    qx::IEquationBox* box = nullptr;
    QStringList status, equations, inserted;
    int focuses = 0, reevaluations = 0;
    qx::IEquationBox* equationBox() override { return box; }
    void setStatusText(const QString& text) override { status << text; }
    void focusEquation() override { ++focuses; }
    // The answer is always a default point.
    QPoint dialogPosition() const override { return {}; }
    void setEquation(const QString& text) override { equations << text; }
    void reevaluateEquation() override { ++reevaluations; }
    void insertFunction(const QString& name, int paramCount, bool caretInBrackets) override {
        // Each insertion is recorded as name/count/flag, with the flag as 1 or 0, for example
        // "sin/1/1".
        inserted << QStringLiteral("%1/%2/%3").arg(name).arg(paramCount).arg(caretInBrackets);
    }
};

struct FakeFormulaEditing : qx::IFormulaEditing {
    // Only counts of each request are kept.
    int fromList = 0, newDialogs = 0, ends = 0;
    void editFormulaFromList() override { ++fromList; }
    void newFormulaDialog() override { ++newDialogs; }
    void endFormulaEdit() override { ++ends; }
};

// The collection's records as name=formula lines; the rest does nothing.
struct FakeStoredFormulas : qx::IStoredFormulas {
    std::vector<QString> written;
    void updateRecord(const QString& name, const QString& formula, const QString&,
                      const qx::DisplayOptions&) override {
        // Each update appends "name=formula"; the third text and the options are dropped.
        written.push_back(name + u'=' + formula);
    }
    // Every other member answers empty or zero and changes nothing, so the goto stack always reads
    // as empty.
    QString selectedName() const override { return {}; }
    int gotoStackCount() const override { return 0; }
    void clearGotoStack() override {}
    void gotoStackPush(const QString&) override {}
    QString gotoStackPop() override { return {}; }
    void showAddNew(const QString&) override {}
    void showAddBlank() override {}
};

}  // namespace qxtest

/*
 * GraphSheetFixture makes a temporary data folder with an ini file and scripts the plot engine
 * from the y function a derived fixture passes. The window is built only when a test calls open,
 * after addPeers has added that fixture's peers. reopen destroys the window and builds a new one
 * over the same config, store, engine and data folder, so saved state can be checked across a
 * restart. edit, action and tabs find the window's children by object name.
 */
#pragma once
// A graph sheet window over a scripted plot engine and a temporary settings
// file, for tests of the sheet without the rest of the program.

#include "app_test_support.h"
#include "graph/graph_sheet_window.h"
#include "fake_peers.h"
#include "fake_plot.h"
#include "fake_services.h"
#include "shell/config_settings_store.h"
#include "shell/numbers.h"

#include <QAction>
#include <QLineEdit>
#include <QRect>
#include <QTabWidget>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace qxtest {

class GraphSheetFixture : public ::testing::Test {
protected:
    // The engine plots `y` over x = -10 .. 10 by 1.
    explicit GraphSheetFixture(std::function<double(double)> y) {
        config.setIniFile(data.file(QStringLiteral("Quandrelix.ini")));
        config.setNumberTest([](const QString& t) { return qx::app::isPlainNumber(t); });
        // 21 points from -10 in steps of 1 end at 10.
        engine.scriptFunction(-10, 1, 21, std::move(y));
    }
    ~GraphSheetFixture() override { delete window; }

    // A fixture adds the peers its cases watch.
    virtual void addPeers(qx::GraphSheetPeers&) {}

    void open() {
        qx::GraphSheetParts parts;
        parts.config = &config;
        parts.engine = &engine;
        parts.services = fakes.services();
        parts.programFolder = data.path();
        parts.peers.program = &program;
        addPeers(parts.peers);
        // The form context gets the settings store and answers a 1600 by 1000 rectangle at the
        // origin for any point.
        window = new qx::GraphSheetWindow(qx::FormContext{&store, [](QPoint) { return QRect(0, 0, 1600, 1000); }},
                                          std::move(parts));
    }
    void reopen() {
        delete window;
        window = nullptr;
        open();
    }
    QLineEdit* edit(const char* name) const { return window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QAction* action(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    QTabWidget* tabs() const { return window->findChild<QTabWidget*>(QStringLiteral("SSTabPlot")); }
    // The file "Graph Data.QXP" in the data folder is read as Latin-1 text.
    QString plotFile() const { return QString::fromLatin1(readFile(data.file("Graph Data.QXP"))); }

    TempDir data;
    qx::app::Config config;
    qx::ConfigSettingsStore store{config};
    qx::app::FakeServices fakes;
    ScriptedPlotEngine engine;
    qx::GraphSheetWindow* window = nullptr;
    FakeWindowCommands program;
    // The name is an alias of program.shown and binds to program, which is declared before it.
    std::vector<std::pair<qx::WindowId, int>>& shown = program.shown;
};

}  // namespace qxtest

// The whole program over the built engine in a temporary data folder, as
// main() would run it after its preparation, with the dialogs and message
// boxes answered by fakes and one fixed screen. Tests that need settings
// before start-up write them first; tests that start the program more than
// once keep their own Program from launch().
#pragma once

#include "app_test_support.h"
#include "fake_services.h"
#include "program/program.h"

#include <QAction>
#include <QByteArray>
#include <QLineEdit>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace qxtest {

class StartedProgram : public ::testing::Test {
protected:
    // A program still running at the end is shut down as the user would.
    void TearDown() override { stop(); }
    // Shut down and let go of the fixture's program.
    void stop();

    // The engine and the state the preparation leaves, over the temporary
    // folder; the settings' numbers are read with the engine's number test.
    void prepare(const QString& engineFolder = builtEngineFolder());
    // A program over them on one 1600 by 1000 screen, not started yet.
    std::unique_ptr<qx::Program> newProgram();
    // Prepared, built and started, for a test that owns it.
    std::unique_ptr<qx::Program> launch(const QString& commandText = QString());
    // The fixture's own program, started; the second form writes the settings file first.
    void start();
    void start(const QByteArray& iniText);

    QString iniPath() const;
    void writeIni(const QByteArray& text) const;
    QString ini() const;

    // The control or menu item `name` inside `window`, or null.
    template <class T = QAction>
    static T* child(const QObject* window, const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    static void trigger(const QObject* window, const char* name);

    TempDir data;
    qx::app::FakeServices fakes;
    std::unique_ptr<qx::app::EngineBinding> engine;
    std::unique_ptr<qx::app::AppState> state;
    std::unique_ptr<qx::Program> program;
};

// The started program with the caret in its equation editor's box.
class StartedEditor : public StartedProgram {
protected:
    void SetUp() override { startEditor(); }
    void startEditor(const QString& commandText = QString());
    // The editor's status line.
    QString panel() const;
    // The editor's menu item `name`, or null.
    QAction* item(const QString& name) const;

    QLineEdit* edit = nullptr;
};

}  // namespace qxtest

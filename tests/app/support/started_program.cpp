/*
 * Builds the whole program for tests over the built engine and a temporary data folder. prepare()
 * creates the engine binding and an app state wired to the fakes, the folder and its settings
 * file. newProgram() builds a Program on a fixed 1600 by 1000 screen, and launch() runs both in
 * that order and then starts the program up. The fixture keeps its own program in `program`, which
 * stop() shuts down, and StartedEditor's start leaves focus in the equation box.
 */
#include "started_program.h"

#include "editor/equation_editor_window.h"

namespace qxtest {

void StartedProgram::stop() {
    // appExit runs before the reset so the program closes as on a user's exit; after the reset, a
    // second stop() does nothing.
    if (program) program->appExit();
    program.reset();
}

void StartedProgram::prepare(const QString& engineFolder) {
    engine = std::make_unique<qx::app::EngineBinding>(engineFolder);
    state = std::make_unique<qx::app::AppState>();
    state->services = fakes.services();
    // The test screen composites, so transparency is offered.
    state->transparencyWorks = [] { return true; };
    state->dataFolder = data.path();
    state->executableFolder = data.path();
    state->config.setIniFile(iniPath());
    // The lambda holds a raw pointer to the engine made above, so that engine must outlive the
    // settings' use of it.
    state->config.setNumberTest([e = engine.get()](const QString& text) { return e->IsNumber(text); });
}

std::unique_ptr<qx::Program> StartedProgram::newProgram() {
    return std::make_unique<qx::Program>(*state, *engine, [](QPoint) { return QRect(0, 0, 1600, 1000); });
}

std::unique_ptr<qx::Program> StartedProgram::launch(const QString& commandText) {
    prepare();
    state->commandText = commandText;
    auto started = newProgram();
    started->startup();
    return started;
}

void StartedProgram::start() { program = launch(); }

void StartedProgram::start(const QByteArray& iniText) {
    writeIni(iniText);
    start();
}

QString StartedProgram::iniPath() const { return data.file(QString::fromLatin1(qx::app::kIniFileName)); }

void StartedProgram::writeIni(const QByteArray& text) const { writeFile(iniPath(), text); }

QString StartedProgram::ini() const { return QString::fromUtf8(readFile(iniPath())); }

void StartedProgram::trigger(const QObject* window, const char* name) {
    QAction* item = child<QAction>(window, name);
    // ASSERT_NE leaves this function when the action is missing, so trigger() is never reached on
    // null; the name is printed with the failure.
    ASSERT_NE(item, nullptr) << name;
    item->trigger();
}

void StartedEditor::startEditor(const QString& commandText) {
    program = launch(commandText);
    ASSERT_NE(program->editor(), nullptr);
    edit = program->editor()->equationEdit();
    edit->setFocus();
}

QString StartedEditor::panel() const {
    return program->editor()->findChild<QLineEdit*>(QStringLiteral("tbMainPanel"))->text();
}

QAction* StartedEditor::item(const QString& name) const { return program->editor()->findChild<QAction*>(name); }

}  // namespace qxtest

// A window the user first shows in a later session opens where a first start
// puts it, and a session leaves the places of the windows it never showed as
// they were. Keys as the user presses them in the editor, frames read from
// the X server with openbox (scripts/wm-tests.sh runs the tier on more than
// one screen size).

#include "settled_frames.h"
#include "wm_fixture.h"

#include "editor/equation_editor_window.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace qx;
using namespace qxtest;

using Frames = std::map<std::string, QRect>;

// The settings file cut into its sections, each with its lines as written.
std::map<std::string, QByteArray> sections(const QByteArray& ini) {
    std::map<std::string, QByteArray> out;
    std::string name;
    for (const QByteArray& line : ini.split('\n')) {
        if (line.startsWith('[')) name = line.trimmed().toStdString();
        out[name] += line + '\n';
    }
    return out;
}

class LaterFirstShow : public WindowManager {
protected:
    // F6, F7, F8, F9 and F11 pressed in the editor's equation box, each once
    // the editor is the active window again.
    void pressTheWindowKeys() {
        EquationEditorWindow* editor = program->editor();
        for (Qt::Key key : {Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F11}) {
            editor->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([editor] { return QApplication::activeWindow() == editor; },
                                        kWindowManagerWait));
            editor->equationEdit()->setFocus();
            QTest::keyClick(editor->equationEdit(), key);
        }
    }
    Frames framesOfTheWindows() {
        Frames frames;
        for (WindowId id : kShownWindows) frames[windowName(id).toStdString()] = settledFrame(program->form(id));
        return frames;
    }
    // A session in which the editor alone is shown.
    void onlyTheEditor() {
        program = startOnTheScreen();
        ASSERT_TRUE(settledFrame(program->editor()).isValid());
        stop();
    }
    std::map<std::string, QByteArray> settingsSections() { return sections(readFile(iniPath())); }
};

void expectApartAndOnTheirOwnSpots(QWidget* editor, const Frames& frames, const char* session) {
    expectBarBesideEditor(editor, frames.at("frmFormEdit"), frames.at("frmMiniBar"), session);
    std::map<std::pair<int, int>, std::string> spots;
    for (const auto& [name, frame] : frames) {
        EXPECT_TRUE(frame.isValid()) << session << ": " << name << " never framed";
        const auto [other, added] = spots.emplace(std::pair(frame.x(), frame.y()), name);
        EXPECT_TRUE(added) << session << ": " << name << " and " << other->second << " both at "
                           << frameText(frame);
    }
}

TEST_F(LaterFirstShow, the_keys_after_a_session_of_the_editor_alone_give_the_frames_of_a_first_start) {
    program = startOnTheScreen();
    pressTheWindowKeys();
    const Frames firstStart = framesOfTheWindows();
    expectApartAndOnTheirOwnSpots(program->editor(), firstStart, "first start");
    stop();

    ASSERT_TRUE(QFile::remove(iniPath()));
    onlyTheEditor();
    const auto written = settingsSections();
    for (WindowId id : kShownWindows) {
        if (id == WindowId::EqEdit) continue;
        EXPECT_EQ(written.count("[" + windowName(id).toStdString() + "]"), 0u)
            << windowName(id).toStdString() << " was never shown, yet has a section";
    }

    program = startOnTheScreen();
    pressTheWindowKeys();
    const Frames secondStart = framesOfTheWindows();
    expectApartAndOnTheirOwnSpots(program->editor(), secondStart, "second start");
    for (const auto& [name, frame] : firstStart)
        EXPECT_EQ(frameText(secondStart.at(name)), frameText(frame)) << name;
}

TEST_F(LaterFirstShow, a_session_of_the_editor_alone_leaves_the_other_windows_sections_as_they_were) {
    program = startOnTheScreen();
    pressTheWindowKeys();
    framesOfTheWindows();
    // And away again, so the next session shows the editor alone.
    pressTheWindowKeys();
    stop();
    const auto before = settingsSections();

    onlyTheEditor();
    const auto after = settingsSections();
    for (WindowId id : kShownWindows) {
        if (id == WindowId::EqEdit) continue;
        const std::string section = "[" + windowName(id).toStdString() + "]";
        ASSERT_EQ(before.count(section), 1u) << section;
        ASSERT_EQ(after.count(section), 1u) << section;
        EXPECT_EQ(after.at(section).toStdString(), before.at(section).toStdString()) << section;
    }
}

}  // namespace

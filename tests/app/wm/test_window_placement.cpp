// Where the windows stand on a real screen with a real window manager (run
// by scripts/wm-tests.sh under Xvfb with openbox): each comes back to the
// corner of its frame across restarts, a first start puts every window and
// dialog wholly inside the work area (one too large for it even at its
// smallest at the area's corner), the one-line bar's frame keeps off the
// editor's, and the editor's bottom row shows whole. Frames are read from
// the X server and the window manager's frame extents.

#include "settled_frames.h"
#include "wm_fixture.h"

#include "conversion/conversion_area.h"
#include "conversion/currency_dialog.h"
#include "editor/equation_editor_window.h"
#include "collection/formula_list_window.h"
#include "editor/syntax_colour_dialog.h"
#include "platform/qt_services.h"
#include "shell/about_box.h"
#include "shell/color_picker.h"
#include "shell/help_window.h"
#include "shell/settings_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace qx;
using namespace qxtest;

// The frame of the modal dialog that `open` shows, read while it runs; the
// dialog is then cancelled.
QRect modalDialogFrame(const std::function<void()>& open) {
    QRect seen;
    QRect candidate;
    QTimer poll;
    poll.setInterval(100);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        const bool ready = framed(dialog);
        if (ready && frameOnScreen(dialog) == candidate) {
            seen = candidate;
        } else if (waited.elapsed() < kWindowManagerWait) {
            if (ready) candidate = frameOnScreen(dialog);
            return;
        }
        poll.stop();
        dialog->reject();
    });
    poll.start();
    open();
    poll.stop();
    return seen;
}

// Whether the window's frame fits the work area at the window's minimum
// size (frames are the server's pixels, sizes Qt's).
bool fitsAtItsSmallest(QWidget* window, const QRect& frame) {
    if (window == nullptr || !frame.isValid()) return true;
    const qreal ratio = window->screen()->devicePixelRatio();
    const QSize smallest = frame.size() - window->size() * ratio + window->minimumSize() * ratio;
    return smallest.width() <= workArea().width() && smallest.height() <= workArea().height();
}

QWidget* topLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// A program's shutdown ends the event loop, and a dialog's own loop would
// then end as soon as it starts: every program starts with a fresh one.
void freshEventLoop() {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

class WindowPlacement : public WindowManager {
protected:
    // The program's own help window and the desktop's colour and font
    // dialogs, in place of the fixture's fakes.
    std::unique_ptr<Program> startWithRealDialogs() {
        freshEventLoop();
        prepare();
        state->services.helpView = &helpView;
        state->services.colorFontDialogs = &colorFontDialogs;
        state->help.select(QCoreApplication::applicationDirPath(), false);
        auto started = std::make_unique<Program>(*state, *engine);
        helpView.setFormContext(started->formContext());
        started->startup();
        return started;
    }
    void showEveryMainWindow() {
        for (WindowId id : {WindowId::MiniBar, WindowId::BigMac, WindowId::FormList, WindowId::Conversion,
                            WindowId::Graph})
            program->windowModes().show(id, kModeShow);
    }
    // F1 in the equation editor opens the help window.
    QWidget* pressF1() {
        program->editor()->activateWindow();
        QTest::keyClick(program->editor()->equationEdit(), Qt::Key_F1);
        return helpView.window();
    }
    std::map<std::string, QWidget*> mainWindowsAndHelp(QWidget* help) {
        std::map<std::string, QWidget*> windows{{"help", help}};
        for (WindowId id : kShownWindows) windows[windowName(id).toStdString()] = program->form(id);
        return windows;
    }

    QtHelpViewService helpView;
    app::QtColorFontDialogService colorFontDialogs;
};

TEST_F(WindowPlacement, every_window_comes_back_to_its_frame_corner_after_three_restarts) {
    program = startWithRealDialogs();
    showEveryMainWindow();
    std::map<std::string, QRect> first;
    for (auto [name, window] : mainWindowsAndHelp(pressF1())) {
        ASSERT_NE(window, nullptr) << name;
        first[name] = settledFrame(window);
        ASSERT_TRUE(first[name].isValid()) << name << " never framed";
    }
    stop();
    for (int restart = 1; restart <= 3; ++restart) {
        program = startWithRealDialogs();
        for (auto [name, window] : mainWindowsAndHelp(pressF1())) {
            ASSERT_NE(window, nullptr) << name << " after restart " << restart;
            EXPECT_EQ(frameText(settledFrame(window)), frameText(first[name])) << name << " after restart " << restart;
        }
        stop();
    }
}

// A window shown for the first time long after start-up, once the others
// have been framed, still comes back to its corner.
TEST_F(WindowPlacement, a_window_shown_after_start_up_comes_back_to_its_frame_corner) {
    program = startWithRealDialogs();
    ASSERT_TRUE(settledFrame(program->editor()).isValid());
    program->windowModes().show(WindowId::Conversion, kModeShow);
    const QRect placed = settledFrame(program->form(WindowId::Conversion));
    program->windowModes().show(WindowId::Conversion, kModeHide);
    stop();
    program = startWithRealDialogs();
    ASSERT_TRUE(settledFrame(program->editor()).isValid());
    program->windowModes().show(WindowId::Conversion, kModeShow);
    EXPECT_EQ(frameText(settledFrame(program->form(WindowId::Conversion))), frameText(placed));
}

TEST_F(WindowPlacement, a_first_start_puts_every_window_and_dialog_wholly_inside_the_work_area) {
    program = startWithRealDialogs();
    showEveryMainWindow();
    // Each frame, and whether the window fits the work area at its smallest.
    std::map<std::string, std::pair<QRect, bool>> frames;
    const auto note = [&frames](const std::string& name, QWidget* window) {
        const QRect frame = settledFrame(window);
        frames[name] = {frame, window == nullptr || fitsAtItsSmallest(window, frame)};
    };
    for (auto [name, window] : mainWindowsAndHelp(pressF1())) note(name, window);

    program->showSetupDialog(false);
    SettingsDialog* settings = program->dialogs().settings();
    ASSERT_NE(settings, nullptr);
    note("settings dialog", settings);
    settings->control<QAbstractButton>(QStringLiteral("cbColSel_0"))->click();
    QWidget* picker = topLevel(kColorPickerName);
    ASSERT_NE(picker, nullptr);
    note("colour picker", picker);
    auto* pickerForm = static_cast<ColorPicker*>(picker);
    frames["colour dialog"] = {modalDialogFrame([&] {
                                   pickerForm->control<QAbstractButton>(QStringLiteral("cbPickColor_0"))->click();
                               }),
                               true};
    frames["font dialog"] = {
        modalDialogFrame([&] { pickerForm->control<QAbstractButton>(QStringLiteral("cbFont"))->click(); }), true};

    program->syntax().showColourDialog();
    note("syntax-colour dialog", topLevel(kSyntaxColourDialogName));
    program->findReplace().ShowFindDialog(*static_cast<FormListWindow*>(program->form(WindowId::FormList))->list());
    note("find dialog", topLevel(kFindDialogName));
    program->editor()->equationEdit()->setText(QStringLiteral("1+2"));
    program->findReplace().ShowReplaceDialog();
    note("replace dialog", topLevel(kReplaceDialogName));
    program->collectionArea().showAddNew(QStringLiteral("1+2"));
    note("add/edit formula", topLevel(kFormAddWindowName));
    program->conversion().showCurrencies();
    note("currency selection", topLevel(kCurrencyDialogName));
    program->showAbout();
    note("about box", topLevel(kAboutBoxName));

    for (const auto& [name, seen] : frames) {
        const auto& [frame, fits] = seen;
        EXPECT_TRUE(frame.isValid()) << name << " never framed";
        const std::string where = name + " at " + frameText(frame) + ", the area " + frameText(workArea());
        if (!fits) {
            EXPECT_LE((frame.topLeft() - workArea().topLeft()).manhattanLength(), qtsRounding())
                << where << ": too large at its smallest, so its corner goes on the area's";
            continue;
        }
        EXPECT_TRUE(workAreaToQtsPixel().contains(frame)) << where;
    }
}

TEST_F(WindowPlacement, the_bar_s_frame_keeps_off_the_editor_s_frame_or_at_least_off_its_menu_bar) {
    program = startWithRealDialogs();
    program->windowModes().show(WindowId::MiniBar, kModeShow);
    expectBarBesideEditor(program->editor(), settledFrame(program->editor()),
                          settledFrame(program->form(WindowId::MiniBar)), "first start");
}

TEST_F(WindowPlacement, the_editor_s_rows_show_whole_down_to_the_assist_panel) {
    program = startWithRealDialogs();
    EquationEditorWindow* editor = program->editor();
    ASSERT_TRUE(settledFrame(editor).isValid());
    for (const char* name : {"frameStatus", "tbMainPanel"}) {
        auto* row = editor->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(row, nullptr) << name;
        EXPECT_GE(row->height(), row->sizeHint().height()) << name;
        const QRect inWindow(row->mapTo(editor, QPoint(0, 0)), row->size());
        EXPECT_TRUE(editor->rect().contains(inWindow)) << name << " at " << frameText(inWindow);
    }
}

}  // namespace

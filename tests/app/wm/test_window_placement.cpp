// Where the windows stand on a real screen with a real window manager (run
// by scripts/wm-tests.sh under Xvfb with openbox): each comes back to the
// corner of its frame across restarts, a first start puts every window and
// dialog wholly inside the screen's available area, the one-line bar's frame
// keeps off the editor's, and the editor's bottom row shows whole. Frames
// are read from the X server and the window manager's frame extents.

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

std::string text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The window's frame once the window manager has framed it and it has
// stopped moving; an empty rectangle when it never was framed.
QRect settledFrame(QWidget* window) {
    if (!QTest::qWaitFor([window] { return framed(window); }, kWindowManagerWait)) return QRect();
    QRect last = frameOnScreen(window);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QTest::qWait(150);
        const QRect now = frameOnScreen(window);
        if (now == last) return now;
        last = now;
    }
    return last;
}

QRect availableArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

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
            EXPECT_EQ(text(settledFrame(window)), text(first[name])) << name << " after restart " << restart;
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
    EXPECT_EQ(text(settledFrame(program->form(WindowId::Conversion))), text(placed));
}

TEST_F(WindowPlacement, a_first_start_puts_every_window_and_dialog_wholly_inside_the_available_area) {
    program = startWithRealDialogs();
    showEveryMainWindow();
    std::map<std::string, QRect> frames;
    for (auto [name, window] : mainWindowsAndHelp(pressF1())) frames[name] = settledFrame(window);

    program->showSetupDialog(false);
    SettingsDialog* settings = program->dialogs().settings();
    ASSERT_NE(settings, nullptr);
    frames["settings dialog"] = settledFrame(settings);
    settings->control<QAbstractButton>(QStringLiteral("cbColSel_0"))->click();
    QWidget* picker = topLevel(kColorPickerName);
    ASSERT_NE(picker, nullptr);
    frames["colour picker"] = settledFrame(picker);
    auto* pickerForm = static_cast<ColorPicker*>(picker);
    frames["colour dialog"] = modalDialogFrame(
        [&] { pickerForm->control<QAbstractButton>(QStringLiteral("cbPickColor_0"))->click(); });
    frames["font dialog"] =
        modalDialogFrame([&] { pickerForm->control<QAbstractButton>(QStringLiteral("cbFont"))->click(); });

    program->syntax().showColourDialog();
    frames["syntax-colour dialog"] = settledFrame(topLevel(kSyntaxColourDialogName));
    program->findReplace().ShowFindDialog(*static_cast<FormListWindow*>(program->form(WindowId::FormList))->list());
    frames["find dialog"] = settledFrame(topLevel(kFindDialogName));
    program->editor()->equationEdit()->setText(QStringLiteral("1+2"));
    program->findReplace().ShowReplaceDialog();
    frames["replace dialog"] = settledFrame(topLevel(kReplaceDialogName));
    program->collectionArea().showAddNew(QStringLiteral("1+2"));
    frames["add/edit formula"] = settledFrame(topLevel(kFormAddWindowName));
    program->conversion().showCurrencies();
    frames["currency selection"] = settledFrame(topLevel(kCurrencyDialogName));
    program->showAbout();
    frames["about box"] = settledFrame(topLevel(kAboutBoxName));

    const QRect area = availableArea();
    for (const auto& [name, frame] : frames) {
        EXPECT_TRUE(frame.isValid()) << name << " never framed";
        EXPECT_TRUE(area.contains(frame)) << name << " at " << text(frame) << ", the area " << text(area);
    }
}

TEST_F(WindowPlacement, the_bar_s_frame_keeps_off_the_editor_s_frame) {
    program = startWithRealDialogs();
    program->windowModes().show(WindowId::MiniBar, kModeShow);
    const QRect editor = settledFrame(program->editor());
    const QRect bar = settledFrame(program->form(WindowId::MiniBar));
    EXPECT_FALSE(editor.intersects(bar)) << "editor " << text(editor) << ", bar " << text(bar);
    EXPECT_TRUE(availableArea().contains(bar)) << text(bar);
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
        EXPECT_TRUE(editor->rect().contains(inWindow)) << name << " at " << text(inWindow);
    }
}

}  // namespace

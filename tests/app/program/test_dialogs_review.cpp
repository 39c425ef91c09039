// A second look at the shell's dialogs and window services: a window that
// stay-on-top puts on the screen counts as shown for the show and hide
// commands and the menus, the one-line bar's own item follows its state, and
// the settings dialog shows what is stored, closes without storing anything
// and opens the currency selection.

#include "started_program.h"

#include "conversion/currency_dialog.h"
#include "editor/equation_editor_window.h"
#include "fake_windows.h"
#include "shell/stay_on_top.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "printed_cases.h"

namespace {

using namespace qx;

// ---- stay-on-top over fake windows ---------------------------------------

class StayOnTopShown : public ::testing::Test {
protected:
    qxtest::FakeDirectory dir;
    bool noStayOnTop = false;
    std::vector<WindowId> shown;
    StayOnTop sot{dir, noStayOnTop, {}, [this](WindowId id) { shown.push_back(id); }};
};

TEST_F(StayOnTopShown, a_window_put_on_top_is_reported_shown_and_clearing_reports_nothing) {
    sot.set(WindowId::Graph, true);
    EXPECT_EQ(shown, std::vector<WindowId>{WindowId::Graph});
    sot.set(WindowId::Graph, false);
    EXPECT_TRUE(dir.at(WindowId::Graph).visible);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(StayOnTopShown, a_minimised_window_or_the_switch_reports_nothing) {
    dir.at(WindowId::MiniBar).minimised = true;
    sot.set(WindowId::MiniBar, true);
    noStayOnTop = true;
    sot.set(WindowId::BigMac, true);
    EXPECT_TRUE(shown.empty());
}

// ---- stay-on-top at start-up in the running program ----------------------

struct StoredOnTopCase {
    const char* name;
    const char* key;
    WindowId id;
    const char* editorItem;
    const char* hideCaption;
};

void PrintTo(const StoredOnTopCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class StoredOnTop : public qxtest::StartedProgram, public ::testing::WithParamInterface<StoredOnTopCase> {};

TEST_P(StoredOnTop, a_window_shown_by_its_stored_flag_counts_as_shown) {
    const StoredOnTopCase& c = GetParam();
    // Its on-screen key is missing: only stay-on-top brings it up.
    start(QByteArray("[General]\r\n") + c.key + "=TRUE\r\n");
    QxForm* window = program->form(c.id);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isStayOnTop());
    EXPECT_TRUE(program->windowModes().flag(c.id));
    EXPECT_EQ(child(program->editor(), c.editorItem)->text(), QString::fromLatin1(c.hideCaption));

    // One toggle takes it off the screen (no desktop tray here: minimised),
    // not a second showing of a window already shown.
    program->windowModes().show(c.id, kModeToggle);
    EXPECT_FALSE(program->windowModes().flag(c.id));
    EXPECT_TRUE(!window->isVisible() || window->isMinimised());
    EXPECT_FALSE(window->isStayOnTop());
}

TEST_P(StoredOnTop, a_window_left_on_top_is_stored_as_on_the_screen) {
    const StoredOnTopCase& c = GetParam();
    start(QByteArray("[General]\r\n") + c.key + "=TRUE\r\n");
    program->appExit();
    const QString onScreen = onScreenKey(c.id) + QStringLiteral("=TRUE");
    EXPECT_TRUE(ini().contains(onScreen)) << onScreen.toStdString();
    EXPECT_TRUE(ini().contains(QString::fromLatin1(c.key) + QStringLiteral("=TRUE")));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, StoredOnTop,
    ::testing::Values(StoredOnTopCase{"minibar", "SOTMiniBar", WindowId::MiniBar, "mnuEqEdit_MiniBar", "Hide &MiniBar (F6)"},
                      StoredOnTopCase{"bigmac", "SOTBigMac", WindowId::BigMac, "mnuEqEdit_BigMac", "Hide &BigMac (F7)"},
                      StoredOnTopCase{"conversion", "SOTConversion", WindowId::Conversion,
                                      "mnuEqEdit_ConversionScreen", "Hide &Conversion (F8)"},
                      StoredOnTopCase{"graph", "SOTGraph", WindowId::Graph, "mnuEqEdit_Graph", "Hide &Graph (F11)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The one-line bar's own item shows the state however it was reached: the
// stored flag at start-up, and hiding the bar, which clears it.
class BarOnTop : public qxtest::StartedProgram {};

TEST_F(BarOnTop, the_bars_stay_on_top_item_follows_the_stored_flag_and_hiding) {
    start("[General]\r\nSOTMiniBar=TRUE\r\n");
    QxForm* bar = program->form(WindowId::MiniBar);
    ASSERT_NE(bar, nullptr);
    QAction* onTop = child(bar, "mnuMiniBarStayOpTop");
    ASSERT_NE(onTop, nullptr);
    EXPECT_TRUE(bar->isStayOnTop());
    EXPECT_TRUE(onTop->isChecked());
    program->windowModes().show(WindowId::MiniBar, kModeHide);
    EXPECT_FALSE(bar->isStayOnTop());
    EXPECT_FALSE(onTop->isChecked());
    // One press puts it back on top, as its check promised.
    program->windowModes().show(WindowId::MiniBar, kModeShow);
    onTop->trigger();
    EXPECT_TRUE(bar->isStayOnTop());
    EXPECT_TRUE(onTop->isChecked());
}

// ---- the settings dialog in the running program --------------------------

class SettingsReview : public qxtest::StartedProgram {
protected:
    SettingsDialog* dialog() const { return program->dialogs().settings(); }
    template <class T>
    T* control(const char* name) const {
        return dialog()->control<T>(QString::fromLatin1(name));
    }
    // The settings file's lines without the dialog's own placement.
    QString iniWithoutPlacement() const {
        QStringList kept;
        bool inPlacement = false;
        for (const QString& line : ini().split(QStringLiteral("\r\n"))) {
            if (line.startsWith(u'[')) inPlacement = line == QStringLiteral("[frmQXSetup]");
            if (!inPlacement && !line.isEmpty()) kept << line;
        }
        return kept.join(QStringLiteral("\r\n"));
    }
};

TEST_F(SettingsReview, opens_on_its_first_tab_showing_the_stored_switches) {
    start("[General]\r\nPreferWinHelp=TRUE\r\nWordCapitalize=TRUE\r\nCommaSeparate=FALSE\r\n"
          "FunctionFeedback=TRUE\r\nShowInSystemTray=FALSE\r\n");
    program->showSetupDialog(false);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("Quandrelix Configuration "));
    EXPECT_EQ(control<QTabWidget>("SSTabConfig")->currentIndex(), 0);
    EXPECT_TRUE(control<QRadioButton>("OptionHelpPreference_1")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("OptionHelpPreference_0")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("CheckWordCapitalize")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("CheckCommaSeparate")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("CheckFunctionFeedback")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("CheckSysTray")->isChecked());
    EXPECT_FALSE(control<QAbstractButton>("cbColSettingsAccept")->isEnabled());
}

TEST_F(SettingsReview, opening_and_closing_with_escape_stores_nothing) {
    start("[General]\r\nBackStr0=255\r\nWordCapitalize=TRUE\r\n");
    const QString before = iniWithoutPlacement();
    program->showSetupDialog(false);
    QPointer<SettingsDialog> d = dialog();
    ASSERT_FALSE(d.isNull());
    QTest::keyClick(d->control(QStringLiteral("cbColSel_0")), Qt::Key_Escape);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(d && d->isVisible());
    EXPECT_EQ(iniWithoutPlacement().toStdString(), before.toStdString());
    EXPECT_EQ(state->colors.record(0).Back, 255u);
}

TEST_F(SettingsReview, forex_update_opens_the_currency_selection_beside_it) {
    start();
    program->showSetupDialog(false);
    control<QAbstractButton>("cbFOREXUpdate")->click();
    ASSERT_NE(program->conversion().currencyDialog(), nullptr);
    EXPECT_TRUE(program->conversion().currencyDialog()->isVisible());
    // The dialog steps down so the window it opened is not hidden behind it.
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(dialog()->isStayOnTop());
}

}  // namespace

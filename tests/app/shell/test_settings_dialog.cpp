// The settings dialog over recording links: what it shows on loading, the
// general switches that act at once, the colour page's Accept, Default and
// Cancel with the picker between them; then the dialog inside the running
// program, where its switches reach the settings file and its Accept the
// editor's colours.

#include "shell/settings_dialog.h"
#include "shell/color_widgets.h"
#include "shell/config_settings_store.h"

#include "app_test_support.h"
#include "editor/equation_editor_window.h"
#include "fake_services.h"
#include "started_program.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// The fixture stands for every part the switches reach, and records the calls.
class SettingsDialogTest : public ::testing::Test,
                           public ITraySwitch,
                           public IStartSwitches,
                           public IPreferences,
                           public ISettingsViews {
protected:
    SettingsDialogTest() : store(state.config) {
        state.services = fakes.services();
        state.config.setIniFile(data.file(QStringLiteral("QX.ini")));
        state.config.SetIniSection(QStringLiteral("General"));
    }
    ~SettingsDialogTest() override { delete dialog.data(); }

    bool showInSysTray() const override { return trayOn; }
    bool desktopHasTray() const override { return true; }
    void set(bool on) override { calls << QStringLiteral("tray %1").arg(on); }
    bool runAtStartupGet() const override { return startupEntry; }
    bool runAtStartupSet(bool on) override {
        calls << QStringLiteral("startup %1").arg(on);
        if (startupWrites) startupEntry = on;
        return startupWrites;
    }
    bool functionFeedback() const override { return false; }
    void functionFeedbackSet(bool on) override { calls << QStringLiteral("feedback %1").arg(on); }
    bool preferWinHelp() const override { return winHelp; }
    void setHelpPreference(bool on) override { calls << QStringLiteral("winhelp %1").arg(on); }
    WordOptions wordOptions() const override { return {false, true}; }
    void saveWordOptions(WordOptions o) override {
        calls << QStringLiteral("words %1 %2").arg(o.capitalize).arg(o.commaSeparate);
    }
    void reevaluateEquation() override { calls << QStringLiteral("evaluate"); }
    void showCurrencies() override { calls << QStringLiteral("currencies"); }
    void showSyntaxColours() override { calls << QStringLiteral("syntax"); }
    void applyColors() override { calls << QStringLiteral("apply"); }

    void open() {
        const SettingsDialogLinks l{this, this, this, this};
        SettingsDialogParts parts;
        parts.scheme = &state.colors;
        parts.config = &state.config;
        parts.messages = &fakes.messages;
        parts.dialogs = &fakes.colorFontDialogs;
        parts.links = l;
        parts.closed = [this] { ++closed; };
        dialog = new SettingsDialog(FormContext{&store, [](QPoint) { return QRect(0, 0, 1600, 1000); }}, std::move(parts));
        dialog->show();
    }
    template <typename T = QWidget>
    T* get(const QString& name) const {
        return qobject_cast<T*>(dialog->control(name));
    }
    QPushButton* button(const char* name) const { return get<QPushButton>(QString::fromLatin1(name)); }
    QCheckBox* check(const char* name) const { return get<QCheckBox>(QString::fromLatin1(name)); }
    QString ini() const { return QString::fromUtf8(qxtest::readFile(data.file(QStringLiteral("QX.ini")))); }

    qxtest::TempDir data;
    app::AppState state;
    app::FakeServices fakes;
    ConfigSettingsStore store;
    QPointer<SettingsDialog> dialog;
    QStringList calls;
    bool trayOn = true;
    bool winHelp = true;
    bool startupEntry = true;
    bool startupWrites = true;  // false: the entry cannot be changed
    int closed = 0;
};

TEST_F(SettingsDialogTest, the_help_preference_chooses_between_help_window_and_web_browser) {
    open();
    auto* window = get<QRadioButton>("OptionHelpPreference_0");
    auto* browser = get<QRadioButton>("OptionHelpPreference_1");
    EXPECT_EQ(window->text(), "&Help window");
    EXPECT_EQ(window->toolTip(), "Help in the program's own window");
    EXPECT_EQ(browser->text(), "&Web browser");
    EXPECT_EQ(browser->toolTip(), "Help in your web browser");
}

// From a fault: the box stayed checked though no entry could be written.
TEST_F(SettingsDialogTest, the_start_up_box_shows_the_entry_as_it_stands_after_a_change) {
    startupEntry = false;
    startupWrites = false;
    open();
    QCheckBox* box = check("CheckRunAtStartup");
    ASSERT_FALSE(box->isChecked());
    box->click();
    EXPECT_EQ(calls, QStringList{"startup 1"});
    EXPECT_FALSE(box->isChecked());
    startupWrites = true;
    box->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(calls, (QStringList{"startup 1", "startup 1"}));
}

TEST_F(SettingsDialogTest, loads_the_rows_and_switches_without_acting_on_them) {
    state.colors.record(app::kResultError).Fore = 0x00FF00;
    open();
    EXPECT_EQ(dialog->windowTitle(), "Quandrelix Configuration ");
    auto* tabs = get<QTabWidget>("SSTabConfig");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), " Configure Colors");
    EXPECT_EQ(tabs->tabText(1), " General Settings");
    EXPECT_EQ(get<QLabel>("SkinLabelColSel_0")->text(), "Equation Edit");
    EXPECT_EQ(get<QLabel>("SkinLabelColSel_9")->text(), "Keypad Symbols");
    EXPECT_EQ(dialog->sampleBox(3)->text(), "#L/E (List expression)");
    EXPECT_EQ(app::widgetForeColor(dialog->sampleBox(app::kResultError)), 0x00FF00u);
    EXPECT_EQ(button("cbColSel_9")->text(), "Change");
    EXPECT_FALSE(button("cbColSettingsAccept")->isEnabled());
    EXPECT_TRUE(check("CheckSysTray")->isChecked());
    EXPECT_TRUE(check("CheckRunAtStartup")->isChecked());
    EXPECT_FALSE(check("CheckFunctionFeedback")->isChecked());
    EXPECT_TRUE(get<QRadioButton>("OptionHelpPreference_1")->isChecked());
    EXPECT_FALSE(check("CheckWordCapitalize")->isChecked());
    EXPECT_TRUE(check("CheckCommaSeparate")->isChecked());
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u',').toStdString();
}

struct SwitchCase {
    const char* name;
    const char* control;
    QStringList expected;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class SettingsSwitchTest : public SettingsDialogTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitchTest, a_general_switch_acts_the_moment_it_is_clicked) {
    open();
    auto* box = qobject_cast<QAbstractButton*>(dialog->control(QString::fromLatin1(GetParam().control)));
    ASSERT_NE(box, nullptr);
    box->click();
    EXPECT_EQ(calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SettingsSwitchTest,
    ::testing::Values(SwitchCase{"tray_off", "CheckSysTray", {"tray 0"}},
                      SwitchCase{"startup_off", "CheckRunAtStartup", {"startup 0"}},
                      SwitchCase{"feedback_on", "CheckFunctionFeedback", {"feedback 1"}},
                      SwitchCase{"html_help", "OptionHelpPreference_0", {"winhelp 0"}},
                      SwitchCase{"capitalize", "CheckWordCapitalize", {"words 1 1", "evaluate"}},
                      SwitchCase{"comma_off", "CheckCommaSeparate", {"words 0 0", "evaluate"}},
                      SwitchCase{"forex", "cbFOREXUpdate", {"currencies"}},
                      SwitchCase{"syntax", "cbSyntaxHighlightConfigure", {"syntax"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsDialogTest, the_windows_it_opens_are_not_hidden_behind_it) {
    open();
    dialog->setStayOnTop(true);
    button("cbFOREXUpdate")->click();
    EXPECT_FALSE(dialog->isStayOnTop());
    dialog->setStayOnTop(true);
    button("cbSyntaxHighlightConfigure")->click();
    EXPECT_FALSE(dialog->isStayOnTop());
}

TEST_F(SettingsDialogTest, change_opens_the_picker_on_the_rows_element) {
    open();
    button("cbColSel_2")->click();
    ColorPicker* picker = dialog->picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->windowTitle(), "Quandrelix Color Picker Result negative");
    EXPECT_EQ(state.colors.edited, state.colors.record(app::kResultNegative));
    EXPECT_EQ(qobject_cast<QLineEdit*>(picker->control("tbSample"))->text(), "-2.1471");
    picker->slider("Green", 1)->setValue(0x80);
    EXPECT_EQ(app::widgetForeColor(dialog->sampleBox(2)), 0xFF8000u);
    EXPECT_FALSE(button("cbColSettingsAccept")->isEnabled());
    static_cast<QPushButton*>(picker->control("cmdOk"))->click();
    EXPECT_TRUE(button("cbColSettingsAccept")->isEnabled());
    EXPECT_EQ(dialog->picker(), nullptr);
}

TEST_F(SettingsDialogTest, a_second_change_replaces_the_picker_and_keeps_the_dialog_below_it) {
    open();
    dialog->setStayOnTop(true);
    button("cbColSel_2")->click();
    QPointer<ColorPicker> first = dialog->picker();
    button("cbColSel_3")->click();
    EXPECT_FALSE(first && first->isVisible());
    ASSERT_NE(dialog->picker(), nullptr);
    EXPECT_EQ(dialog->picker()->windowTitle(), "Quandrelix Color Picker Result information");
    EXPECT_FALSE(dialog->isStayOnTop());
    EXPECT_EQ(state.colors.edited, state.colors.record(app::kResultInformation));
}

TEST_F(SettingsDialogTest, cancel_after_a_picked_colour_changes_nothing_stored_or_shown) {
    open();
    button("cbColSel_0")->click();
    dialog->picker()->slider("Red", 0)->setValue(1);
    static_cast<QPushButton*>(dialog->picker()->control("cmdOk"))->click();
    button("cbColSettingsCancel")->click();
    for (const char* word : {"BackStr", "ForeStr", "BoldStr", "FontStr", "SizeStr"}) EXPECT_FALSE(ini().contains(word));
    EXPECT_EQ(state.colors.record(0), app::ColorScheme::factoryRecord(0));
    EXPECT_EQ(app::ColorLookOf(dialog->sampleBox(0)), app::ColorScheme::factoryRecord(0));
    EXPECT_FALSE(calls.contains("apply"));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(SettingsDialogTest, accept_stores_the_samples_and_applies_the_scheme) {
    open();
    button("cbColSel_6")->click();
    dialog->picker()->slider("Blue", 1)->setValue(0x33);
    static_cast<QPushButton*>(dialog->picker()->control("cmdOk"))->click();
    button("cbColSettingsAccept")->click();
    EXPECT_EQ(state.colors.record(app::kConversionFrom).Fore, 0x330000u);
    const QString stored = ini();
    EXPECT_TRUE(stored.contains("ForeStr6=3342336")) << stored.toStdString();
    for (const char* word : {"BackStr", "ForeStr", "BoldStr", "FontStr", "SizeStr"})
        for (int e = 0; e < app::kColorElementCount; ++e)
            EXPECT_TRUE(stored.contains(QStringLiteral("%1%2=").arg(QLatin1String(word)).arg(e))) << word << e;
    EXPECT_EQ(calls, QStringList{"apply"});
    EXPECT_EQ(closed, 1);
}

TEST_F(SettingsDialogTest, default_reloads_the_factory_scheme_unstored_and_cancel_brings_back_the_stored_one) {
    state.config.IniPutLong(QStringLiteral("ForeStr0"), 255);
    state.colors.ColorLoadAll(state.config, false);
    open();
    const QString before = ini();
    fakes.messages.answers = {app::MessageAnswer::No, app::MessageAnswer::Yes};
    button("cbColSettingsDefault")->click();
    EXPECT_EQ(state.colors.record(0).Fore, 255u);
    button("cbColSettingsDefault")->click();
    ASSERT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_EQ(fakes.messages.shown[0].text, "Reset the colors to their factory settings");
    EXPECT_EQ(fakes.messages.shown[0].buttons, app::MessageButtons::YesNo);
    EXPECT_EQ(fakes.messages.shown[0].defaultButton, app::DefaultButton::First) << "settings come back; Yes stays";
    EXPECT_EQ(state.colors.record(0).Fore, 0x400000u);
    EXPECT_EQ(app::widgetForeColor(dialog->sampleBox(0)), 0x400000u);
    EXPECT_EQ(ini(), before);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(button("cbColSettingsAccept")->isEnabled());
    button("cbColSettingsCancel")->click();
    EXPECT_EQ(state.colors.record(0).Fore, 255u);
}

TEST_F(SettingsDialogTest, the_close_box_stores_nothing_and_takes_the_picker_along) {
    open();
    button("cbColSel_1")->click();
    QPointer<ColorPicker> picker = dialog->picker();
    dialog->closeBoxClicked();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(picker && picker->isVisible());
    EXPECT_FALSE(dialog->isStayOnTop());
    EXPECT_FALSE(ini().contains("BackStr"));
    EXPECT_TRUE(store.read(QStringLiteral("frmQXSetup"), QStringLiteral("LeftPos")).has_value());
    EXPECT_TRUE(calls.isEmpty());
}

class SettingsInProgram : public qxtest::StartedProgram {
protected:
    SettingsDialog* dialog() const { return program->dialogs().settings(); }
};

TEST_F(SettingsInProgram, the_conversion_windows_item_opens_it_and_closing_if_open_closes_it) {
    start();
    program->conversion().window()->findChild<QAction*>("mnuConvert_Configuration")->trigger();
    QPointer<SettingsDialog> first = dialog();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    program->showSetupDialog(false);
    EXPECT_EQ(dialog(), first.data());
    program->showSetupDialog(true);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(first && first->isVisible());
}

TEST_F(SettingsInProgram, the_editors_toolbar_button_opens_and_closes_it_and_its_items_open_both_dialogs) {
    start();
    auto item = [this](const char* name) { return program->editor()->findChild<QAction*>(name); };
    item("Configure")->trigger();
    QPointer<SettingsDialog> first = dialog();
    ASSERT_FALSE(first.isNull());
    item("Configure")->trigger();
    EXPECT_EQ(dialog(), nullptr);
    item("mnuEqEdit_Config")->trigger();
    item("mnuEqEdit_Config")->trigger();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isVisible());
    item("mnuEqEdit_About")->trigger();
    ASSERT_NE(program->dialogs().about(), nullptr);
    EXPECT_TRUE(program->dialogs().about()->isVisible());
}

TEST_F(SettingsInProgram, word_options_are_stored_at_once_and_the_equation_shows_them) {
    start("[General]\r\nDefDispFormat=10\r\nDefDecPlaces=0\r\n");
    ASSERT_TRUE(engine->hasExport(app::EngineExport::DLL_FC_FunctionStartTest));
    QTest::keyClicks(program->editor()->equationEdit(), QStringLiteral("1234"));
    QLineEdit* result = program->editor()->resultEdit();
    const QString plain = result->text();
    program->showSetupDialog(false);
    qobject_cast<QCheckBox*>(dialog()->control("CheckWordCapitalize"))->click();
    EXPECT_TRUE(ini().contains("WordCapitalize=TRUE"));
    EXPECT_TRUE(ini().contains("CommaSeparate=FALSE"));
    EXPECT_TRUE(plain.contains("one thousand two hundred")) << plain.toStdString();
    // The result in words follows at once.
    EXPECT_TRUE(result->text().contains("Thousand two Hundred")) << result->text().toStdString();
    qobject_cast<QCheckBox*>(dialog()->control("CheckCommaSeparate"))->click();
    EXPECT_TRUE(ini().contains("CommaSeparate=TRUE"));
    EXPECT_TRUE(result->text().contains("Thousand, two Hundred,")) << result->text().toStdString();
}

TEST_F(SettingsInProgram, the_general_switches_reach_the_settings_file_at_once) {
    start();
    program->showSetupDialog(false);
    auto click = [this](const char* name) { qobject_cast<QAbstractButton*>(dialog()->control(name))->click(); };
    ASSERT_TRUE(qobject_cast<QCheckBox*>(dialog()->control("CheckSysTray"))->isChecked());
    click("CheckSysTray");
    EXPECT_TRUE(ini().contains("ShowInSystemTray=FALSE"));
    EXPECT_FALSE(program->shellServices().tray().showInSysTray());
    click("CheckFunctionFeedback");
    EXPECT_TRUE(ini().contains("FunctionFeedback=TRUE"));
    EXPECT_TRUE(state->functionFeedback);
    click("OptionHelpPreference_1");
    EXPECT_TRUE(ini().contains("PreferWinHelp=TRUE"));
}

// From a fault: the switch changed a copy of the flag that the panel never read.
TEST_F(SettingsInProgram, function_feedback_shows_in_the_panel_at_once_and_shares_one_flag_with_the_double_click) {
    start();
    ASSERT_TRUE(engine->hasExport(app::EngineExport::DLL_FC_ToolTip));
    QLineEdit* edit = program->editor()->equationEdit();
    auto* panel = program->editor()->findChild<QLineEdit*>(QStringLiteral("tbMainPanel"));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("sin(45)+cos(30)"));
    edit->setCursorPosition(2);
    EXPECT_TRUE(panel->text().startsWith("Length 15")) << panel->text().toStdString();

    program->showSetupDialog(false);
    qobject_cast<QCheckBox*>(dialog()->control("CheckFunctionFeedback"))->click();
    EXPECT_TRUE(panel->text().contains("Sin")) << panel->text().toStdString();
    EXPECT_FALSE(panel->text().startsWith("Length")) << panel->text().toStdString();

    QTest::mouseDClick(panel, Qt::LeftButton);
    EXPECT_FALSE(state->functionFeedback);
    EXPECT_TRUE(ini().contains("FunctionFeedback=FALSE"));
    program->showSetupDialog(true);
    program->showSetupDialog(false);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(qobject_cast<QCheckBox*>(dialog()->control("CheckFunctionFeedback"))->isChecked());
}

TEST_F(SettingsInProgram, the_syntax_colour_button_opens_the_colour_dialog_and_shutdown_closes_both) {
    start();
    program->showSetupDialog(false);
    QPointer<SettingsDialog> d = dialog();
    ASSERT_EQ(program->syntax().colourDialog(), nullptr);
    qobject_cast<QPushButton*>(d->control("cbSyntaxHighlightConfigure"))->click();
    QPointer<SyntaxColourDialog> colours = program->syntax().colourDialog();
    ASSERT_NE(colours, nullptr);
    EXPECT_TRUE(colours->isVisible());
    program->appExit();
    EXPECT_FALSE(colours && colours->isVisible());
    EXPECT_FALSE(d && d->isVisible());
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SettingsInProgram, default_then_accept_stores_the_factory_scheme_and_recolours_the_editor) {
    start("[General]\r\nBackStr0=255\r\n");
    QWidget* equation = program->editor()->equationEdit();
    EXPECT_EQ(equation->palette().color(QPalette::Base), QColor(255, 0, 0));
    program->showSetupDialog(false);
    fakes.messages.answers = {app::MessageAnswer::Yes};
    qobject_cast<QPushButton*>(dialog()->control("cbColSettingsDefault"))->click();
    EXPECT_EQ(equation->palette().color(QPalette::Base), QColor(255, 0, 0));  // not before Accept
    qobject_cast<QPushButton*>(dialog()->control("cbColSettingsAccept"))->click();
    EXPECT_EQ(equation->palette().color(QPalette::Base), QColor(0xC0, 0xFF, 0xFF));
    EXPECT_TRUE(ini().contains("BackStr0=16777152"));
}

}  // namespace

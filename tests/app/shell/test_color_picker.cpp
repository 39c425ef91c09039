// The colour and font picker over a target box and an Accept button of its
// own, with the desktop's colour and font dialogs answered by doubles: the
// sliders it shows, the changes it writes straight through, and what Cancel,
// Escape, Default and Accept leave behind.

#include "shell/color_picker.h"
#include "shell/color_widgets.h"
#include "shell/config_settings_store.h"
#include "shell/app_state.h"

#include "app_test_support.h"
#include "fake_services.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;
using app::ColorValue;

class PickerTest : public ::testing::Test {
protected:
    // Sets up the application state that every picker test shares. It routes the state's services
    // to the fakes and points the config at QX.ini in the temporary folder, section General. It
    // also disables the settings Accept button, so a test can see whether the picker turns it on.
    // store is built from state.config in the initializer list, which works only because state is
    // declared before store.
    PickerTest() : store(state.config) {
        state.services = fakes.services();
        state.config.setIniFile(data.file(QStringLiteral("QX.ini")));
        state.config.SetIniSection(QStringLiteral("General"));
        settingsAccept.setEnabled(false);
    }
    // picker may already be gone, in which case the QPointer reads null and deleting null does
    // nothing. The application palette is reset because one test replaces it and the next test
    // must start from the default.
    ~PickerTest() override {
        delete picker.data();
        QApplication::setPalette(QPalette());
    }
    // Puts the element's scheme look on the target box with that element's sample text, and copies
    // the element's record into the scheme's edited record. It then builds the picker over the
    // fakes and counts each closed callback in closed. The FormContext lambda reports a 1600 by
    // 1000 screen for any point. Tests later compare the target against the look it had here,
    // before the picker was created.
    void open(int element) {
        app::ColorApplyToTextBox(&target, state.colors, element);
        target.setText(app::ColorElementSample(element));
        state.colors.edited = state.colors.record(element);
        ColorPickerParts parts;
        parts.scheme = &state.colors;
        parts.config = &state.config;
        parts.messages = &fakes.messages;
        parts.dialogs = &fakes.colorFontDialogs;
        parts.closed = [this] { ++closed; };
        picker = new ColorPicker(FormContext{&store, [](QPoint) { return QRect(0, 0, 1600, 1000); }}, std::move(parts));
        picker->setTarget(&target, &settingsAccept);
        picker->setElement(element);
        picker->show();
        picker->setSampleText(target.text());
    }
    // Group 0 holds the back colour's sliders and group 1 the fore colour's, as the system-back
    // test below shows.
    int value(const char* colour, int group) const { return picker->slider(colour, group)->value(); }
    // Reads the text of one of the picker's line edits, such as the sample box or a slider's
    // number box.
    QString shown(const char* box) const { return picker->control<QLineEdit>(box)->text(); }
    QPushButton* button(const char* name) const { return picker->control<QPushButton>(name); }
    // This is the picker's own Accept button, as opposed to settingsAccept, which stands for the
    // settings form's button.
    bool okEnabled() const { return button("cmdOk")->isEnabled(); }

    qxtest::TempDir data;
    app::AppState state;
    app::FakeServices fakes;
    ConfigSettingsStore store;
    QLineEdit target;
    // The picker may enable this button, but only when its own Accept or its Default button is
    // used.
    QPushButton settingsAccept;
    // A QPointer, so the destructor sees null rather than a dangling pointer if the picker deleted
    // itself.
    QPointer<ColorPicker> picker;
    // Counts calls of the closed callback; each closing test expects exactly one.
    int closed = 0;
};

// The desktop Midlight is set to 0x12, 0x34, 0x56, and the element's back is the system colour
// that resolves to Midlight. The back sliders must therefore show the resolved components, and
// their boxes show them in decimal: 0x12 is 18 and 0x56 is 86. The fore 0xFF0000 gives red 0 and
// blue 255. Nothing has moved yet, so OK stays disabled.
TEST_F(PickerTest, a_system_back_colour_shows_its_actual_components) {
    QPalette desktop = QApplication::palette();
    desktop.setColor(QPalette::Midlight, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(desktop);
    open(app::kResultNegative);  // back: system colour 22, fore: 0xFF0000 (blue)
    EXPECT_EQ(shown("tbSample"), "-2.1471");
    EXPECT_EQ(value("Red", 0), 0x12);
    EXPECT_EQ(value("Green", 0), 0x34);
    EXPECT_EQ(value("Blue", 0), 0x56);
    EXPECT_EQ(shown("txtRed_0"), "18");
    EXPECT_EQ(shown("txtBlue_0"), "86");
    EXPECT_EQ(value("Red", 1), 0);
    EXPECT_EQ(value("Blue", 1), 255);
    EXPECT_FALSE(okEnabled());
}

// Red in the fore group is set to 200, and red is the low byte: 0xFF0000 with 200 (0xC8) added
// gives 0xFF00C8, drawn as (200, 0, 255).
TEST_F(PickerTest, moving_a_slider_recolours_the_target_at_once) {
    open(app::kResultNegative);
    const ColorValue back = app::widgetBackColor(&target);
    picker->slider("Red", 1)->setValue(200);
    EXPECT_EQ(app::widgetForeColor(&target), 0xFF00C8u);
    EXPECT_EQ(target.palette().color(QPalette::Text), QColor(200, 0, 255));
    EXPECT_EQ(shown("txtRed_1"), "200");
    // The system back colour is now held as the components it showed.
    EXPECT_FALSE(app::isSystemColor(app::widgetBackColor(&target)));
    // The explicit back is compared under an empty palette and the original under the application
    // palette. The two agree only if the system colour was turned into the components it resolved
    // to.
    EXPECT_EQ(app::toQColor(app::widgetBackColor(&target), QPalette()).rgb(),
              app::toQColor(back, QApplication::palette()).rgb());
    EXPECT_TRUE(okEnabled());
    EXPECT_FALSE(settingsAccept.isEnabled());
    // A slider move recolours only the target; the scheme record still holds the factory value.
    EXPECT_EQ(state.colors.record(app::kResultNegative), app::ColorScheme::factoryRecord(app::kResultNegative));
}

// After a move, Cancel must put the scheme's record back on the target, leave the settings Accept
// disabled, report one close and hide the picker.
TEST_F(PickerTest, cancel_restores_the_targets_scheme_look_and_closes) {
    open(app::kConversionFrom);
    picker->slider("Green", 0)->setValue(10);
    button("cmdCancel")->click();
    EXPECT_EQ(app::ColorLookOf(&target), state.colors.record(app::kConversionFrom));
    EXPECT_FALSE(settingsAccept.isEnabled());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(picker->isVisible());
}

// Escape is sent to the sample box. It closes the picker like Cancel does, yet the moved back
// colour stays on the target and the settings Accept stays off.
TEST_F(PickerTest, escape_keeps_the_moved_look_without_enabling_the_settings_accept) {
    open(app::kConversionFrom);
    picker->slider("Green", 0)->setValue(10);
    const ColorValue moved = app::widgetBackColor(&target);
    QTest::keyClick(picker->control("tbSample"), Qt::Key_Escape);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(app::widgetBackColor(&target), moved);
    EXPECT_FALSE(settingsAccept.isEnabled());
}

// Blue is byte 2 of the value, so setting the fore blue to 99 gives 99 << 16, which is 0x630000.
// Accept also writes the picker's position to the store under FrmColorPicker.
TEST_F(PickerTest, accept_enables_the_settings_accept_and_keeps_the_look) {
    open(app::kKeypadSymbols);
    picker->slider("Blue", 1)->setValue(99);
    button("cmdOk")->click();
    EXPECT_TRUE(settingsAccept.isEnabled());
    EXPECT_EQ(app::widgetForeColor(&target), 99u << 16);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(store.read(QStringLiteral("FrmColorPicker"), QStringLiteral("LeftPos")).has_value());
}

// The stored fore is changed to 0x123456 before opening. Default must write the factory 0x400000
// into the scheme record at once, not just onto the target, and move the blue slider to 0x40 (64).
// Unlike a slider move, it enables both Accept buttons. Cancel then puts 0x123456 back into the
// record and onto the target.
TEST_F(PickerTest, default_changes_the_element_at_once_and_cancel_brings_back_the_opened_look) {
    state.colors.record(app::kEquationEdit).Fore = 0x123456;
    open(app::kEquationEdit);
    button("cbSetDefaultFont")->click();
    EXPECT_EQ(state.colors.record(app::kEquationEdit).Fore, 0x400000u);
    EXPECT_EQ(app::widgetForeColor(&target), 0x400000u);
    EXPECT_EQ(value("Blue", 1), 0x40);
    EXPECT_TRUE(okEnabled());
    EXPECT_TRUE(settingsAccept.isEnabled());
    button("cmdCancel")->click();
    EXPECT_EQ(state.colors.record(app::kEquationEdit).Fore, 0x123456u);
    EXPECT_EQ(app::widgetForeColor(&target), 0x123456u);
}

// The first answer is accepted and the second is a cancel. The dialog must start at the current
// back sliders: 0x80FFFF split low byte first gives (255, 255, 128). The answer (10, 20, 30) is
// stored as 30 << 16 | 20 << 8 | 10, which is 0x1E140A. The cancelled second request leaves that
// value in place.
TEST_F(PickerTest, the_colour_dialog_starts_at_the_sliders_and_a_cancel_changes_nothing) {
    open(app::kConversionTo);  // back 0x80FFFF: red 255, green 255, blue 128
    fakes.colorFontDialogs.colorAnswers = {QColor(10, 20, 30), std::nullopt};
    button("cbPickColor_0")->click();
    ASSERT_EQ(fakes.colorFontDialogs.colorRequests.size(), 1u);
    EXPECT_EQ(fakes.colorFontDialogs.colorRequests[0], QColor(255, 255, 128));
    EXPECT_EQ(value("Green", 0), 20);
    EXPECT_EQ(app::widgetBackColor(&target), 0x1E140Au);
    EXPECT_TRUE(okEnabled());
    button("cbPickColor_0")->click();
    EXPECT_EQ(app::widgetBackColor(&target), 0x1E140Au);
    EXPECT_EQ(picker->isStayOnTop(), true);
}

// taken says whether the picker should accept the size the fake font dialog returns.
struct FontCase {
    const char* name;
    int size;
    bool taken;
};

// Prints only the case name, so gtest reports a failure by its label.
void PrintTo(const FontCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class PickerFontTest : public PickerTest, public ::testing::WithParamInterface<FontCase> {};

// The dialog answers Courier, not bold, at the case's size. It must have been started at the drawn
// family that QFontInfo resolves for Arial, at 14 points and bold. An accepted size goes to the
// target and the sample box, and the fore colour is untouched. A rejected size leaves the look as
// it was, keeps OK disabled and shows exactly one message.
TEST_P(PickerFontTest, the_font_dialogs_size_must_lie_between_2_and_16_points) {
    open(app::kResultPositive);
    const app::ColorRecord before = app::ColorLookOf(&target);
    fakes.colorFontDialogs.fontAnswers = {app::FontChoice{QStringLiteral("Courier"), GetParam().size, false}};
    button("cbFont")->click();
    ASSERT_EQ(fakes.colorFontDialogs.fontRequests.size(), 1u);
    EXPECT_EQ(fakes.colorFontDialogs.fontRequests[0],
              (app::FontChoice{QFontInfo(QFont(QStringLiteral("Arial"))).family(), 14, true}));
    const app::ColorRecord after = app::ColorLookOf(&target);
    if (GetParam().taken) {
        EXPECT_EQ(after.Size, GetParam().size);
        EXPECT_EQ(after.FontName, "Courier");
        EXPECT_FALSE(after.Bold);
        EXPECT_EQ(after.Fore, before.Fore);
        EXPECT_EQ(app::ColorLookOf(picker->control("tbSample")).Size, GetParam().size);
        EXPECT_TRUE(okEnabled());
        EXPECT_TRUE(fakes.messages.shown.empty());
    } else {
        EXPECT_EQ(after, before);
        EXPECT_FALSE(okEnabled());
        ASSERT_EQ(fakes.messages.shown.size(), 1u);
        EXPECT_EQ(fakes.messages.shown[0].text, kFontSizeMessage);
    }
}

// Sizes 2 and 16 test that both bounds are accepted, while 1 and 17 lie just outside them.
INSTANTIATE_TEST_SUITE_P(Sizes, PickerFontTest,
                         ::testing::Values(FontCase{"below", 1, false}, FontCase{"lowest", 2, true},
                                           FontCase{"highest", 16, true}, FontCase{"above", 17, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// From a fault: OK in the font dialog without a change dropped the bold and
// renamed the font when the stored family was not installed.
TEST_F(PickerTest, the_font_dialog_starts_on_the_drawn_font_and_ok_without_a_change_keeps_the_element) {
    // The test only means something if this family is not installed, hence the assertion.
    const QString missing = QStringLiteral("Qx No Such Family");
    ASSERT_FALSE(QFontDatabase::families().contains(missing));
    // The record is changed before open, so the target is drawn from a family that cannot be
    // found, bold, at 12 points.
    app::ColorRecord& stored = state.colors.record(app::kResultPositive);
    stored.FontName = missing;
    stored.Bold = true;
    stored.Size = 12;
    open(app::kResultPositive);
    // The captured look must still carry the stored missing name, not the family actually drawn.
    const app::ColorRecord before = app::ColorLookOf(&target);
    ASSERT_EQ(before.FontName, missing);

    // A cancelled first dialog is used only to record the choice the dialog was started with.
    fakes.colorFontDialogs.fontAnswers = {std::nullopt};
    button("cbFont")->click();
    ASSERT_EQ(fakes.colorFontDialogs.fontRequests.size(), 1u);
    const app::FontChoice start = fakes.colorFontDialogs.fontRequests[0];
    // The start must be an installed family, since the dialog is opened on the drawn font, while
    // bold and 12 points are carried over.
    EXPECT_NE(start.family, missing);
    EXPECT_TRUE(QFontDatabase::families().contains(start.family)) << start.family.toStdString();
    EXPECT_TRUE(start.bold);
    EXPECT_EQ(start.pointSize, 12);

    // Answering with the unchanged start and then pressing OK must leave the look, the missing
    // name and bold included, exactly as it was before.
    fakes.colorFontDialogs.fontAnswers = {start};
    button("cbFont")->click();
    button("cmdOk")->click();
    EXPECT_EQ(app::ColorLookOf(&target), before);
}

// A cancelled dialog must change nothing, keep OK disabled and make no call the fake did not
// expect.
TEST_F(PickerTest, a_cancelled_font_dialog_changes_nothing) {
    open(app::kResultPositive);
    const app::ColorRecord before = app::ColorLookOf(&target);
    fakes.colorFontDialogs.fontAnswers = {std::nullopt};
    button("cbFont")->click();
    EXPECT_EQ(app::ColorLookOf(&target), before);
    EXPECT_FALSE(okEnabled());
    EXPECT_EQ(fakes.colorFontDialogs.unexpected, 0);
}

}  // namespace

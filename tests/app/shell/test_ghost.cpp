// Window transparency: the percentage shown, what a first start leaves,
// turning it on and off with a stored alpha, the slider's saves, the
// inert state where it is not offered, and the editor's real controls.

#include "shell/ghost.h"
#include "shell/ghost_widgets.h"
#include "platform/compositor.h"

#include "app_test_support.h"
#include "shell/numbers.h"

#include <QAction>
#include <QGridLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QSlider>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "printed_cases.h"

namespace {

using namespace qx;

// Checks the window-transparency logic in Ghost, first against fakes and then against real Qt
// widgets. Ghost reads its alpha and on/off switch from an ini file in a temporary folder through
// app::Config, drives an IGhostControls for the slider, tooltip and menu items, and passes each
// alpha it applies to an IGhostWindows. The fakes only record what they are told, so each test
// calls init first and then reads back the last slider range, caption, tip and the list of applied
// alphas. The later tests put EditorGhostControls over a small window built with the object names
// it looks up, and TopLevelGhostWindows over real top-level widgets. PercentCase is one row of the
// percentage table: an alpha and the text expected for it.
struct PercentCase {
    const char* name;
    int alpha;
    const char* text;
};

// Prints only the row's name, so a failing parameter is reported by that name and not as a dump of
// the struct's bytes.
void PrintTo(const PercentCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class Percent : public ::testing::TestWithParam<PercentCase> {};

// (255 - alpha) * 100 / 255, worked out by hand.
TEST_P(Percent, of_the_slider_maximum) { EXPECT_EQ(ghostPercentText(255, GetParam().alpha), GetParam().text); }

// The rows show that the text is rounded to the nearest percent. 191 gives 64*100/255 = 25.1, so
// 25%. 127 gives 12800/255 = 50.2, so 50%. 254 gives 0.39, which falls to 0%. 253 gives 0.78,
// which rises to 1%.
INSTANTIATE_TEST_SUITE_P(Alphas, Percent,
                         ::testing::Values(PercentCase{"opaque", 255, "0%"}, PercentCase{"quarter", 191, "25%"},
                                           PercentCase{"slider_low_end", 127, "50%"},
                                           PercentCase{"rounds_down", 254, "0%"},
                                           PercentCase{"rounds_up", 253, "1%"},
                                           PercentCase{"invisible", 0, "100%"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of the support table. questions is how many times ghostSupported may call the compositor
// check. An empty compositor leaves the std::function empty.
struct SupportCase {
    const char* name;
    bool noGhost;
    std::optional<bool> compositor;  // none: nothing to ask
    bool supported;
    int questions;
};

void PrintTo(const SupportCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class GhostSupport : public ::testing::TestWithParam<SupportCase> {};

// The check counts its own calls. The expected count shows whether ghostSupported asked the
// display at all, and not only what it answered.
TEST_P(GhostSupport, needs_a_compositor_and_no_switch) {
    int asked = 0;
    std::function<bool()> check;
    // The answer is captured by value in the lambda, so every call returns the row's value and
    // bumps asked.
    if (GetParam().compositor) check = [&asked, on = *GetParam().compositor] { ++asked; return on; };
    EXPECT_EQ(ghostSupported(GetParam().noGhost, check), GetParam().supported);
    EXPECT_EQ(asked, GetParam().questions);
}

// With the switch set, the compositor is not asked even though it would say yes, so the switch is
// decided first. With no check at all, the answer is no and nothing is called.
INSTANTIATE_TEST_SUITE_P(Displays, GhostSupport,
                         ::testing::Values(SupportCase{"compositing", false, true, true, 1},
                                           // From a fault: offered where nothing could show it.
                                           SupportCase{"no_compositor", false, false, false, 1},
                                           SupportCase{"switch_with_compositor", true, true, false, 0},
                                           SupportCase{"no_check", false, std::nullopt, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real check, on a display that is not X11.
TEST(GhostSupportOnThisDisplay, the_headless_platform_has_no_compositor) {
    // On the headless test platform this reports no compositing manager, so a real start there
    // gets the inert path.
    EXPECT_FALSE(app::compositingManagerRunning());
}

// Stores each call in a field so tests can read the last state handed over. The defaults 0..100 at
// 50 differ from what init places, so a missing placeSlider call shows up. graphChecked stays
// empty until setGraphEnableChecked is called.
struct FakeControls : IGhostControls {
    bool hidden = false;
    int minimum = 0, maximum = 100, value = 50;
    QString tip;
    bool sliderVisible = false;
    bool enableChecked = false;
    bool controlChecked = false, controlEnabled = true;
    QString caption;
    std::optional<bool> graphChecked;
    void hideGhostControls() override { hidden = true; }
    void placeSlider(int lo, int hi, int v) override {
        minimum = lo;
        maximum = hi;
        value = std::clamp(v, lo, hi);  // a slider holds its range
    }
    int sliderValue() const override { return value; }
    int sliderMaximum() const override { return maximum; }
    void setSliderTip(const QString& t) override { tip = t; }
    void setSliderVisible(bool v) override { sliderVisible = v; }
    void setEnableChecked(bool c) override { enableChecked = c; }
    void setControlItem(bool c, bool e, const QString& text) override {
        controlChecked = c;
        controlEnabled = e;
        caption = text;
    }
    void setGraphEnableChecked(bool c) override { graphChecked = c; }
};

// Keeps every applied alpha in order. back() is the current opacity, and empty() means nothing was
// ever applied.
struct FakeWindows : IGhostWindows {
    std::vector<int> alphas;
    void setAlphaAll(int alpha) override { alphas.push_back(alpha); }
};

// Members are built in declaration order. dir must come before config, because config opens a file
// in it. controls and windows must come before ghost, which is handed both along with config.
class GhostTest : public ::testing::Test {
protected:
    qxtest::TempDir dir;
    app::Config config{dir.file("Quandrelix.ini"), [](const QString& t) { return app::isPlainNumber(t, u'.'); }};
    // Reads the ini file as raw text. A start that writes nothing leaves it empty, and that is how
    // tests prove no save happened.
    QString ini() const { return QString::fromUtf8(qxtest::readFile(dir.file("Quandrelix.ini"))); }
    FakeControls controls;
    FakeWindows windows;
    Ghost ghost{config, controls, windows};
};

// With no stored values, the slider is placed at 127..255 and set to 255. The windows get one
// fully opaque alpha. The control item is left disabled with a 0% caption.
TEST_F(GhostTest, a_first_start_leaves_every_window_opaque_and_the_control_item_disabled) {
    ghost.init(true);
    EXPECT_FALSE(ghost.enabled());
    EXPECT_EQ(controls.minimum, 127);
    EXPECT_EQ(controls.maximum, 255);
    EXPECT_EQ(controls.value, 255);
    EXPECT_FALSE(controls.controlEnabled);
    EXPECT_FALSE(controls.sliderVisible);
    EXPECT_EQ(controls.caption, QStringLiteral("Ghost control - show 0%"));
    EXPECT_EQ(windows.alphas, std::vector<int>{255});
    EXPECT_EQ(ini(), QString());  // nothing written
}

// A second enableSet(true) turns ghosting off again, so the call toggles here. Off applies 255 and
// stores FALSE, while the stored alpha of 191 stays for the next time.
TEST_F(GhostTest, turning_it_on_uses_the_stored_alpha_and_off_puts_every_window_back) {
    qxtest::writeFile(dir.file("Quandrelix.ini"), "[General]\r\nGhostVal=191\r\n");
    ghost.init(true);
    ghost.enableSet(true);
    EXPECT_TRUE(controls.enableChecked);
    EXPECT_TRUE(controls.controlEnabled);
    EXPECT_EQ(controls.graphChecked, true);
    EXPECT_EQ(windows.alphas.back(), 191);
    EXPECT_EQ(controls.tip, QStringLiteral("Ghost: 25%"));
    EXPECT_TRUE(ini().contains(QStringLiteral("GhostEnable=TRUE")));
    ghost.enableSet(true);
    EXPECT_EQ(windows.alphas.back(), 255);
    EXPECT_TRUE(ini().contains(QStringLiteral("GhostEnable=FALSE")));
}

// A stored TRUE makes init apply the stored alpha straight away, without any enableSet call.
TEST_F(GhostTest, the_switch_is_read_back_at_the_next_start) {
    qxtest::writeFile(dir.file("Quandrelix.ini"), "[General]\r\nGhostVal=200\r\nGhostEnable=TRUE\r\n");
    ghost.init(true);
    EXPECT_TRUE(ghost.enabled());
    EXPECT_EQ(windows.alphas.back(), 200);
}

// The slider is visible only while both the control item is checked and ghosting is on. Toggling
// the item a second time hides the slider even with ghosting on.
TEST_F(GhostTest, the_control_item_shows_the_slider_only_while_ghosting_is_on) {
    ghost.init(true);
    ghost.menuCaption(true);
    EXPECT_TRUE(controls.controlChecked);
    EXPECT_FALSE(controls.sliderVisible);  // ghosting is off
    ghost.enableSet(true);
    EXPECT_TRUE(controls.sliderVisible);
    EXPECT_EQ(controls.caption, QStringLiteral("Ghost control - hide 0%"));
    ghost.menuCaption(true);
    EXPECT_FALSE(controls.sliderVisible);
}

// One stored GhostVal text with the alpha and percentage it must turn into once it is clamped.
struct StoredAlphaCase {
    const char* name;
    const char* stored;
    int alpha;
    const char* percent;
};

void PrintTo(const StoredAlphaCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class StoredAlpha : public GhostTest, public ::testing::WithParamInterface<StoredAlphaCase> {};

// From a fault: a stored 0 showed "100%" while the windows were at half.
TEST_P(StoredAlpha, is_clamped_on_read_so_caption_tip_and_windows_agree) {
    qxtest::writeFile(dir.file("Quandrelix.ini"),
                      QByteArray("[General]\r\nGhostEnable=TRUE\r\nGhostVal=") + GetParam().stored + "\r\n");
    ghost.init(true);
    EXPECT_EQ(ghost.alpha(), GetParam().alpha);
    EXPECT_EQ(windows.alphas.back(), GetParam().alpha);
    EXPECT_EQ(controls.value, GetParam().alpha);
    EXPECT_EQ(controls.caption, QStringLiteral("Ghost control - show ") + QLatin1String(GetParam().percent));
    EXPECT_EQ(controls.tip, QStringLiteral("Ghost: ") + QLatin1String(GetParam().percent));
}

// Values are clamped to the slider's range of 127..255. 0 and 126 become 127, which is 50%, and
// 300 becomes 255, which is 0%.
INSTANTIATE_TEST_SUITE_P(Values, StoredAlpha,
                         ::testing::Values(StoredAlphaCase{"zero", "0", 127, "50%"},
                                           StoredAlphaCase{"below_the_range", "126", 127, "50%"},
                                           StoredAlphaCase{"lowest", "127", 127, "50%"},
                                           StoredAlphaCase{"opaque", "255", 255, "0%"},
                                           StoredAlphaCase{"above_the_range", "300", 255, "0%"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fake slider is moved before valueSave so that anything Ghost reads back through sliderValue
// agrees with the argument. 140 gives 115*100/255 = 45.1, so 45%.
TEST_F(GhostTest, a_slider_change_is_stored_and_applied) {
    ghost.init(true);
    ghost.enableSet(true);
    controls.value = 140;
    ghost.valueSave(140);
    EXPECT_EQ(windows.alphas.back(), 140);
    EXPECT_TRUE(ini().contains(QStringLiteral("GhostVal=140")));
    EXPECT_EQ(controls.tip, QStringLiteral("Ghost: 45%"));
}

TEST_F(GhostTest, a_stored_alpha_below_the_range_never_makes_windows_vanish) {
    qxtest::writeFile(dir.file("Quandrelix.ini"), "[General]\r\nGhostVal=0\r\nGhostEnable=TRUE\r\n");
    ghost.init(true);
    EXPECT_EQ(windows.alphas.back(), 127);
}

// When init is told ghosting is not supported, it hides the controls. Every later call then leaves
// the windows untouched, and the file stays exactly as written, even the stored TRUE.
TEST_F(GhostTest, where_it_is_not_offered_everything_stays_inert) {
    qxtest::writeFile(dir.file("Quandrelix.ini"), "[General]\r\nGhostEnable=TRUE\r\n");
    ghost.init(false);
    EXPECT_TRUE(controls.hidden);
    ghost.enableSet(true);
    ghost.menuCaption(true);
    ghost.valueSave(130);
    ghost.applyAll();
    EXPECT_TRUE(windows.alphas.empty());
    EXPECT_EQ(ini(), QStringLiteral("[General]\r\nGhostEnable=TRUE\r\n"));
}

// The editor's own controls, found by name.
struct MiniEditor : QMainWindow {
    // Builds only what EditorGhostControls looks up by object name. The panel and slider share
    // grid row 0 at columns 0 and 1, so a test can see the slider move into the panel's cell. Each
    // action's text is its object name.
    MiniEditor() {
        auto* frame = new QWidget(this);
        auto* grid = new QGridLayout(frame);
        panel = new QLineEdit(frame);
        panel->setObjectName(QStringLiteral("tbMainPanel"));
        slider = new QSlider(frame);
        slider->setObjectName(QStringLiteral("SliderGhost"));
        grid->addWidget(panel, 0, 0);
        grid->addWidget(slider, 0, 1);
        setCentralWidget(frame);
        QMenu* menu = new QMenu(this);
        for (const char* name : {"mnuEqEdit_GhostBar", "mnuEqEdit_GhostEnable", "mnuEqEdit_GhostControl"})
            menu->addAction(QString::fromLatin1(name))->setObjectName(QString::fromLatin1(name));
    }
    // Looks the action up by object name and returns null if no child has that name.
    QAction* item(const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); }
    QLineEdit* panel;
    QSlider* slider;
};

// Triggering Enable and then Control shows the slider and hides the panel. The slider takes the
// panel's cell at 0,0. The graph callback gets exactly two calls, off and then on.
TEST_F(GhostTest, the_editor_items_drive_it_and_the_slider_lies_over_the_panel) {
    MiniEditor editor;
    editor.show();
    std::vector<int> graph;
    EditorGhostControls widgets(&editor, [&](bool on) { graph.push_back(on); });
    Ghost real(config, widgets, windows);
    // connectTo wires the real widgets' signals to this Ghost, so it has to run after the Ghost is
    // built.
    widgets.connectTo(real);
    real.init(true);
    EXPECT_EQ(editor.slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(editor.slider->value(), 255);
    editor.item("mnuEqEdit_GhostEnable")->trigger();
    editor.item("mnuEqEdit_GhostControl")->trigger();
    EXPECT_TRUE(editor.item("mnuEqEdit_GhostEnable")->isChecked());
    EXPECT_TRUE(editor.item("mnuEqEdit_GhostControl")->isChecked());
    EXPECT_TRUE(editor.slider->isVisible());
    EXPECT_FALSE(editor.panel->isVisible());
    // The cast relies on MiniEditor giving its central frame a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(editor.centralWidget()->layout());
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(editor.slider), &row, &column, &rows, &columns);
    EXPECT_EQ(std::pair(row, column), std::pair(0, 0));
    editor.slider->setValue(191);
    EXPECT_EQ(windows.alphas.back(), 191);
    EXPECT_EQ(editor.slider->toolTip(), QStringLiteral("Ghost: 25%"));
    EXPECT_EQ(graph, (std::vector<int>{0, 1}));
}

// While the slider is held down, each value is applied to the windows but not stored. Releasing it
// stores the last value once. A value change with the slider up is stored at once.
TEST_F(GhostTest, a_drag_is_shown_as_it_goes_and_stored_once_when_it_ends) {
    MiniEditor editor;
    editor.show();
    EditorGhostControls widgets(&editor, {});
    Ghost real(config, widgets, windows);
    widgets.connectTo(real);
    real.init(true);
    editor.item("mnuEqEdit_GhostEnable")->trigger();
    const QString before = ini();
    editor.slider->setSliderDown(true);
    for (int v : {250, 230, 200, 180}) {
        editor.slider->setValue(v);
        EXPECT_EQ(windows.alphas.back(), v);
    }
    EXPECT_EQ(ini(), before) << "the file was written during the drag";
    editor.slider->setSliderDown(false);  // the drag ends
    EXPECT_TRUE(ini().contains(QStringLiteral("GhostVal=180")));
    editor.slider->setValue(190);  // a key step: stored at once
    EXPECT_TRUE(ini().contains(QStringLiteral("GhostVal=190")));
}

// Opacity is alpha/255, so 191 gives 0.749 on each shown top-level widget, and 255 gives exactly
// 1.0.
TEST(GhostWindows, every_window_takes_the_alpha_as_opacity) {
    QWidget a, b;
    a.show();
    b.show();
    TopLevelGhostWindows windows;
    windows.setAlphaAll(191);
    EXPECT_NEAR(a.windowOpacity(), 0.749, 0.01);
    EXPECT_NEAR(b.windowOpacity(), 0.749, 0.01);
    windows.setAlphaAll(255);
    EXPECT_DOUBLE_EQ(a.windowOpacity(), 1.0);
}

// hideGhostControls hides the slider and sets all three actions invisible, and no Ghost is
// involved.
TEST(GhostWidgets, unsupported_hides_the_slider_and_the_three_items) {
    MiniEditor editor;
    editor.show();
    EditorGhostControls widgets(&editor, {});
    widgets.hideGhostControls();
    EXPECT_FALSE(editor.slider->isVisible());
    for (const char* n : {"mnuEqEdit_GhostBar", "mnuEqEdit_GhostEnable", "mnuEqEdit_GhostControl"})
        EXPECT_FALSE(editor.item(n)->isVisible()) << n;
}

}  // namespace

// Where windows open without a valid stored place: the editor centred on the
// primary screen's available area, the bar below it (above without room),
// the others cascaded from the editor's corner, all by their frames; a
// stored place on a screen wins. The rules alone, then the running program
// on one 1600 by 1000 screen.

#include "shell/first_placement.h"

#include "started_program.h"

#include "editor/equation_editor_window.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>

#include "printed_cases.h"

namespace {

using namespace qx;

// The area every rule case and the running program's positions are measured against.
const QRect kScreen(0, 0, 1600, 1000);

TEST(FirstPlacementRules, the_editor_is_centred_on_the_available_area) {
    // Centring halves the spare room: (1600 - 600) / 2 = 500 and (1000 - 400) / 2 = 300. Below a
    // 30-pixel panel the top is 30 + (970 - 400) / 2 = 315.
    EXPECT_EQ(centredIn(kScreen, QSize(600, 400)), QPoint(500, 300));
    EXPECT_EQ(centredIn(QRect(0, 30, 1600, 970), QSize(600, 400)), QPoint(500, 315)) << "below a top panel";
    // Wider than the area, x takes the area's left edge, 1600, while y is still centred: (768 -
    // 400) / 2 = 184.
    EXPECT_EQ(centredIn(QRect(1600, 0, 1024, 768), QSize(2000, 400)), QPoint(1600, 184)) << "wider than the area";
}

struct BarCase {
    const char* name;
    QRect editor;
    QSize bar;
    QRect area;
    QPoint expected;
};

void PrintTo(const BarCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class BarBesideEditor : public ::testing::TestWithParam<BarCase> {};

// For "below", the editor ends at 300 + 400 = 700, so the bar goes at (500, 700). An editor at y
// 560 would put the bar's end at 1020, past 1000, so the bar goes above at 560 - 60 = 500. The
// last case keeps 488 but moves x -20 to the area's edge 0.
TEST_P(BarBesideEditor, keeps_off_the_editor_and_never_covers_its_title_or_menu_bar) {
    EXPECT_EQ(barBesideEditor(GetParam().editor, GetParam().bar, GetParam().area), GetParam().expected);
}

// The last two from a small screen with large fonts: the editor's frame
// 8,22 785x534 and a 535x68 bar in an 800x574 area have no room on either
// side, so the bar's bottom goes on the editor's bottom (556).
INSTANTIATE_TEST_SUITE_P(
    Frames, BarBesideEditor,
    ::testing::Values(BarCase{"below", QRect(500, 300, 600, 400), QSize(600, 60), kScreen, QPoint(500, 700)},
                      BarCase{"above_without_room_below", QRect(500, 560, 600, 400), QSize(600, 60), kScreen,
                              QPoint(500, 500)},
                      BarCase{"over_the_editor_s_bottom_without_room_on_either_side", QRect(8, 22, 785, 534),
                              QSize(535, 68), QRect(0, 0, 800, 574), QPoint(8, 488)},
                      BarCase{"over_the_editor_s_bottom_then_moved_into_the_area", QRect(-20, 22, 785, 534),
                              QSize(535, 68), QRect(0, 0, 800, 574), QPoint(0, 488)}),
    [](const auto& info) { return std::string(info.param.name); });

// k is the window's turn in the cascade.
struct CascadeCase {
    const char* name;
    int k;
    QSize size;
    QPoint expected;
};

void PrintTo(const CascadeCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class Cascade : public ::testing::TestWithParam<CascadeCase> {};

// Turn k gives (500 + 40k, 300 + 80 + 40k), so k = 1 gives (540, 420). For k = 5 at 1300 by 700,
// (700, 580) would end at 2000 and 1280, so x and y are pulled back to 1600 - 1300 = 300 and 1000
// - 700 = 300.
TEST_P(Cascade, moves_each_window_40_across_and_80_plus_40_down_within_the_area) {
    EXPECT_EQ(cascadedFromEditor(QPoint(500, 300), GetParam().k, GetParam().size, kScreen), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, Cascade,
                         ::testing::Values(CascadeCase{"first", 1, QSize(400, 300), QPoint(540, 420)},
                                           CascadeCase{"second", 2, QSize(400, 300), QPoint(580, 460)},
                                           CascadeCase{"third", 3, QSize(400, 300), QPoint(620, 500)},
                                           CascadeCase{"clamped_right_and_down", 5, QSize(1300, 700),
                                                       QPoint(300, 300)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A main window first shown in a later session, when the others have stored
// places and are never asked, still takes the turn of a first start.
TEST(FirstPlacementRules, a_main_window_keeps_its_turn_whichever_were_placed_before) {
    // Each call builds a fresh FirstPlacement over one screen and a fixed editor frame, asks for
    // the names in order and returns the last place given.
    const QSize size(400, 300);
    const auto placed = [&size](std::initializer_list<const char*> names) {
        FirstPlacement first([] { return std::vector<QRect>{kScreen}; });
        first.setEditorFrame([] { return QRect(500, 300, 600, 400); });
        QPoint last;
        for (const char* name : names) last = first.place(QString::fromLatin1(name), size);
        return last;
    };
    // frmBigMac takes turn 1, frmFormList turn 2 and frmConversion turn 3, whatever was asked
    // first. The first dialog takes turn 5, (700, 580), and a second dialog takes turn 6, (740,
    // 620).
    EXPECT_EQ(placed({"frmBigMac"}), QPoint(540, 420));
    EXPECT_EQ(placed({"frmConversion"}), QPoint(620, 500)) << "the third turn, alone";
    EXPECT_EQ(placed({"frmGraphSheet", "frmFormList"}), QPoint(580, 460)) << "the second turn, asked second";
    EXPECT_EQ(placed({"frmQXSetup"}), QPoint(700, 580)) << "a dialog after the four main windows";
    EXPECT_EQ(placed({"frmQXSetup", "frmFormFind"}), QPoint(740, 620));
}

// (-300, 990) with width 400 reaches x 100 on the first screen, so it counts. (2000, 800) is below
// the second screen's 768 and right of the first's 1600, so it does not.
TEST(FirstPlacementRules, a_stored_place_counts_while_its_top_strip_lies_on_a_screen) {
    const std::vector<QRect> screens{kScreen, QRect(1600, 0, 1024, 768)};
    EXPECT_TRUE(topStripOnAScreen(QPoint(100, 100), 400, screens));
    EXPECT_TRUE(topStripOnAScreen(QPoint(2000, 700), 400, screens)) << "on the second screen";
    EXPECT_TRUE(topStripOnAScreen(QPoint(-300, 990), 400, screens)) << "partly on";
    EXPECT_FALSE(topStripOnAScreen(QPoint(5000, 5000), 400, screens));
    EXPECT_FALSE(topStripOnAScreen(QPoint(100, -40), 400, screens)) << "title bar above every screen";
    EXPECT_FALSE(topStripOnAScreen(QPoint(2000, 800), 400, screens)) << "below the second screen";
}

// ---- in the running program

struct StartCase {
    const char* name;
    const char* settings;
    bool storedEditor;  // the editor's stored place holds
};

void PrintTo(const StartCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

// The started-program fixture with a parameter, so each settings case runs the whole program.
class FirstStart : public qxtest::StartedProgram, public ::testing::WithParamInterface<StartCase> {};

// From a fault: every window opened at (0,0), the bar over the editor's menu bar.
TEST_P(FirstStart, places_every_window_it_has_no_valid_place_for) {
    writeIni(GetParam().settings);
    start();
    QxForm* editor = program->editor();
    ASSERT_NE(editor, nullptr);
    const QPoint corner = editor->pos();
    // A stored place on the screen holds at (100, 120). With no keys, or at 5000, 5000 on no
    // screen, the editor is centred by its frame size.
    if (GetParam().storedEditor) {
        EXPECT_EQ(corner, QPoint(100, 120));
    } else {
        EXPECT_EQ(corner, centredIn(kScreen, editor->frameGeometry().size()));
    }
    // Showing these creates their forms. The loop below checks only windows that exist, skipping
    // any for which program->form answers null.
    program->windowModes().show(WindowId::MiniBar, kModeShow);
    program->windowModes().show(WindowId::FormList, kModeShow);
    program->windowModes().show(WindowId::Graph, kModeShow);
    QxForm* bar = program->form(WindowId::MiniBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->pos(), barBesideEditor(editor->frameGeometry(), bar->frameGeometry().size(), kScreen));
    std::vector<QPoint> others;
    for (WindowId id : {WindowId::BigMac, WindowId::FormList, WindowId::Conversion, WindowId::Graph})
        if (QxForm* f = program->form(id)) {
            EXPECT_NE(f->pos(), QPoint(0, 0)) << windowName(id).toStdString();
            EXPECT_TRUE(kScreen.contains(f->frameGeometry())) << windowName(id).toStdString();
            // Each window's top must be at least 80 below the editor's corner.
            EXPECT_GE(f->pos().y(), corner.y() + 80) << windowName(id).toStdString() << " covers the menu bar";
            others.push_back(f->pos());
        }
    // Sorting by y brings windows at one height next to each other; adjacent_find then looks for
    // two equal neighbours.
    std::sort(others.begin(), others.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
    EXPECT_EQ(std::adjacent_find(others.begin(), others.end()), others.end()) << "no two at one place";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FirstStart,
    ::testing::Values(StartCase{"no_position_keys", "", false},
                      StartCase{"position_on_no_screen", "[frmFormEdit]\r\nLeftPos=5000\r\nTopPos=5000\r\n", false},
                      StartCase{"stored_position", "[frmFormEdit]\r\nLeftPos=100\r\nTopPos=120\r\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

class StoredPlace : public qxtest::StartedProgram {};

// The lines of one section of a settings file, line ends aside.
QStringList sectionLines(const QString& ini, const QString& section) {
    // Splits on LF or CRLF and drops empty lines. A header switches collecting on only when it
    // equals section exactly, so lines under every such header are gathered in order.
    QStringList lines;
    bool inside = false;
    for (const QString& line : ini.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('['))) inside = line == section;
        else if (inside) lines << line;
    }
    return lines;
}

// Conversion is never shown, so after stop() its stored lines, WidthPos included, must stand as
// given. Never-shown windows get no section, while the editor, shown at start, writes its own.
TEST_F(StoredPlace, of_a_window_never_shown_is_left_as_it_was_and_none_is_made_up) {
    start("[frmConversion]\r\nLeftPos=333\r\nTopPos=222\r\nWidthPos=999\r\n");
    stop();
    const QString written = ini();
    EXPECT_EQ(sectionLines(written, QStringLiteral("[frmConversion]")),
              QStringList({QStringLiteral("LeftPos=333"), QStringLiteral("TopPos=222"), QStringLiteral("WidthPos=999")}));
    for (const char* never : {"[frmMiniBar]", "[frmBigMac]", "[frmFormList]", "[frmGraphSheet]"})
        EXPECT_FALSE(written.contains(QLatin1String(never))) << never << " in\n" << written.toStdString();
    EXPECT_FALSE(sectionLines(written, QStringLiteral("[frmFormEdit]")).isEmpty()) << "the editor was shown";
}

// The stored 333, 222 lies on the screen, so showing Conversion uses that place and no cascade
// turn.
TEST_F(StoredPlace, of_another_window_is_restored_as_it_stands) {
    writeIni("[frmConversion]\r\nLeftPos=333\r\nTopPos=222\r\n");
    start();
    program->windowModes().show(WindowId::Conversion, kModeShow);
    ASSERT_NE(program->form(WindowId::Conversion), nullptr);
    EXPECT_EQ(program->form(WindowId::Conversion)->pos(), QPoint(333, 222));
}

}  // namespace

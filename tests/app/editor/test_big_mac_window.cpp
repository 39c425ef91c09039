// The large-print view alone, over table fakes: its controls and menus, the
// equation it follows and writes, and the calls it hands to the syntax
// colouring and the print command.

#include "editor/big_mac_window.h"

#include "fake_editor_engine.h"
#include "fake_equation_box.h"
#include "fake_peers.h"
#include "fake_road.h"
#include "fake_services.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace qx;

struct EditorBox : IEquationBox {
    QString value;
    int start = 0, length = 0;
    QString text() const override { return value; }
    void setText(const QString& t) override { value = t; }
    int selStart() const override { return start; }
    int selLength() const override { return length; }
    void setSelection(int s, int l) override { start = s, length = l; }
    void replaceSelection(const QString& t) override { value = value.left(start) + t + value.mid(start + length); }
};

class BigMacTest : public ::testing::Test, protected qxtest::EditorServicesOverFakes {
protected:
    // The main box and its result box are attached as the Editor view, so text the window writes
    // through the road lands in editorBox and editorResult. The canned answer lets a mirrored
    // "1+2" show "3".
    void SetUp() override {
        road.attach(EditorView::Editor, &editorBox, &editorResult);
        evaluator.answers[QStringLiteral("1+2")] = {QStringLiteral("3"), 0};
    }
    // The colouring, the print and the pop-ups as the view calls them.
    struct Colouring : IBigMacColouring {
        BigMacWindow* initialised = nullptr;
        int toRich = 0, fromRich = 0, syncs = 0;
        std::vector<bool> switches;
        void init(BigMacWindow& w) override { initialised = &w; }
        void textToRich() override { ++toRich; }
        void colourFromRich() override { ++fromRich; }
        void syncRichSelection() override { ++syncs; }
        void mapRichSelection() override {}
        // Keeps each enable or disable in call order; the menu test expects the highlighting item
        // to give true and the classic item false.
        void setEnabled(bool on) override { switches.push_back(on); }
        void showColourDialog() override {}
        void shown() override {}
    };
    // Keeps only the last pair handed to printEquation.
    struct Printing : IPrinting {
        std::pair<QString, QString> printed;
        void printEquation(const QString& equation, const QString& result) override { printed = {equation, result}; }
        void printBuiltInList() override {}
        void printConversionList() override {}
    };
    // Peers are filled in before the window is built, because the constructor takes them. Calling
    // open again replaces any earlier window. A nudge is recorded as its signed step rather than
    // applied to a box.
    BigMacWindow& open() {
        peers.services = &services;
        peers.nudgeEditor = [this](int delta) { nudges.push_back(delta); };
        peers.program = &program;
        peers.printer = &printing;
        peers.colouring = &colouring;
        window = std::make_unique<BigMacWindow>(FormContext{}, state, road, peers);
        return *window;
    }
    // Looks up a menu action by object name among the window's children. It returns null when
    // there is no such action, so callers assert before using it.
    QAction* item(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }

    EditorBox editorBox;
    qxtest::FakeResultBox editorResult;
    qxtest::FakeWindowCommands program;
    Printing printing;
    Colouring colouring;
    BigMacPeers peers;
    std::unique_ptr<BigMacWindow> window;
    std::vector<int> nudges;
    // These alias fields of printing, colouring and program so the tests can read them by short
    // names.
    std::pair<QString, QString>& printed = printing.printed;
    BigMacWindow*& initialised = colouring.initialised;
    int &toRich = colouring.toRich, &fromRich = colouring.fromRich, &syncs = colouring.syncs;
    std::vector<bool>& switches = colouring.switches;
    std::vector<std::pair<WindowId, int>>& shown = program.shown;
};

// The table pairs each menu object name with its caption; the '&' marks the mnemonic letter, as Qt
// captions do.
TEST_F(BigMacTest, is_built_with_its_controls_menus_and_caption) {
    BigMacWindow& w = open();
    EXPECT_EQ(w.objectName(), QStringLiteral("frmBigMac"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quandrelix BigMac"));
    EXPECT_EQ(w.plainEdit()->objectName(), QStringLiteral("tbBigMacEdit"));
    EXPECT_EQ(w.plainEdit()->toPlainText(), QStringLiteral("<< Type here\n"));
    EXPECT_EQ(w.richEdit()->objectName(), QStringLiteral("rtbBigMacEdit"));
    EXPECT_EQ(w.resultEdit()->objectName(), QStringLiteral("tbBigMacResult"));
    EXPECT_EQ(w.resultEdit()->text(), QStringLiteral("Result here >>"));
    EXPECT_EQ(w.panel()->objectName(), QStringLiteral("tbPanel"));
    EXPECT_EQ(w.panel()->text(), QStringLiteral("Text1"));
    auto* up = w.findChild<QToolButton*>(QStringLiteral("cbBigMacNudgeUp"));
    auto* down = w.findChild<QToolButton*>(QStringLiteral("cbBigMacNudgeDown"));
    ASSERT_TRUE(up && down);
    EXPECT_EQ(up->toolTip(), QStringLiteral("Increment selected numerical value (also by Ctrl + Grey+ key"));
    EXPECT_EQ(down->toolTip(), QStringLiteral("Decrement selected numerical value (also by Ctrl + Grey- key"));
    const std::pair<const char*, const char*> menus[] = {
        {"mnuBigMacFile", "&File"},
        {"mnuBigMacPrintEquation", "&Print Equation"},
        {"mnuBigSynHLColConfig", "&Syntax Highlight Color Configure.."},
        {"mnuBigMacExit", "E&xit"},
        {"mnuBigMacView", "&View"},
        {"mnuBigMacClassic", "&Classic view"},
        {"mnuBigMacNameHighlighting", "&Syntax Highlighting"}};
    for (const auto& [name, caption] : menus) {
        // ASSERT stops the loop at the first missing item, so the next line never dereferences a
        // null action.
        ASSERT_NE(item(name), nullptr) << name;
        EXPECT_EQ(item(name)->text(), QString::fromLatin1(caption)) << name;
    }
    EXPECT_EQ(initialised, &w) << "the colouring starts once the window stands";
    EXPECT_FALSE(w.colouringShown());
}

// The equation count is taken after the mirrored "1+2" was evaluated, so only the two typed keys
// are counted. Typing "*" and then "4" each writes through the road into editorBox, ending as
// "1+2*4" with result "7".
TEST_F(BigMacTest, follows_the_editor_and_writes_back_through_the_road) {
    BigMacWindow& w = open();
    road.setEquationText(QStringLiteral("1+2"));
    EXPECT_EQ(w.plainBox().text(), QStringLiteral("1+2"));
    EXPECT_EQ(w.resultEdit()->text(), QStringLiteral("3"));
    EXPECT_GE(toRich, 1) << "the coloured box follows a mirrored text too";
    const int evaluations = static_cast<int>(evaluator.asked.size());
    w.plainEdit()->setFocus();
    // The caret goes to the end so the keys are added after "1+2" rather than before it.
    w.plainEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.plainEdit(), QStringLiteral("*4"));
    EXPECT_EQ(editorBox.value, QStringLiteral("1+2*4"));
    EXPECT_EQ(editorResult.shown, QStringLiteral("7"));
    EXPECT_EQ(static_cast<int>(evaluator.asked.size()), evaluations + 2) << "one evaluation a key";
}

// The wheel's second argument carries the direction: 120 gives +1 and -120 gives -1, as do the up
// and down buttons. All four reach the editor through nudgeEditor in the order they were given.
TEST_F(BigMacTest, nudges_go_to_the_editor_and_the_buttons_follow_its_pair) {
    BigMacWindow& w = open();
    w.findChild<QToolButton*>(QStringLiteral("cbBigMacNudgeUp"))->click();
    w.findChild<QToolButton*>(QStringLiteral("cbBigMacNudgeDown"))->click();
    w.formMouseWheel(0, 120, 0, 0);
    w.formMouseWheel(0, -120, 0, 0);
    EXPECT_EQ(nudges, (std::vector<int>{+1, -1, +1, -1}));
}

// While the plain box is shown, printing sends its text together with the result. Once the
// coloured box is shown, printing takes the rich box's text instead. A single edit of the rich box
// causes exactly one colourFromRich call.
TEST_F(BigMacTest, menus_reach_the_colouring_and_print_the_shown_box) {
    BigMacWindow& w = open();
    road.setEquationText(QStringLiteral("1+2"));
    item("mnuBigMacNameHighlighting")->trigger();
    item("mnuBigMacClassic")->trigger();
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    item("mnuBigMacPrintEquation")->trigger();
    EXPECT_EQ(printed, (std::pair{QStringLiteral("1+2"), QStringLiteral("3")}));
    w.richEdit()->setPlainText(QStringLiteral("coloured 1+2"));
    EXPECT_EQ(fromRich, 1);
    w.showColouredBox(true);
    EXPECT_TRUE(w.colouringShown());
    item("mnuBigMacPrintEquation")->trigger();
    EXPECT_EQ(printed.first, QStringLiteral("coloured 1+2"));
}

TEST_F(BigMacTest, keys_in_the_rich_box_map_its_selection) {
    // The window is shown and the rich box given focus so the simulated key actually reaches it.
    BigMacWindow& w = open();
    w.showColouredBox(true);
    w.show();
    w.richEdit()->setFocus();
    QTest::keyClick(w.richEdit(), Qt::Key_Left);
    EXPECT_GE(syncs, 1);
    w.close();
}

// From a fault: the box's own middle-click paste read the X selection
// through a road that brought the program down when nobody owned it.
TEST_F(BigMacTest, a_middle_click_pastes_the_x_selection_where_it_lands_through_the_road) {
    // position is 2, which is between "1+" and "2"; the click lands on the centre of the caret
    // rectangle there. An empty X selection changes nothing. With "9*" the box becomes "1+9*2",
    // that text is evaluated, and the caret moves to 2 + 2 = 4.
    BigMacWindow& w = open();
    road.setEquationText(QStringLiteral("1+2"));
    w.show();
    // Cursor geometry and mouse positions only hold once the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTextCursor at(w.plainEdit()->document());
    at.setPosition(2);
    const QPoint place = w.plainEdit()->cursorRect(at).center();
    clipboard.selection = QString();
    QTest::mouseClick(w.plainEdit()->viewport(), Qt::MiddleButton, {}, place);
    EXPECT_EQ(editorBox.value, QStringLiteral("1+2")) << "no selection, no change";
    clipboard.selection = QStringLiteral("9*");
    QTest::mouseClick(w.plainEdit()->viewport(), Qt::MiddleButton, {}, place);
    EXPECT_EQ(editorBox.value, QStringLiteral("1+9*2"));
    EXPECT_EQ(evaluator.asked.back(), QStringLiteral("1+9*2"));
    EXPECT_EQ(w.plainBox().selStart(), 4) << "the caret after the pasted text";
    w.close();
}

// closeBoxClicked asks the program to hide BigMac and does not exit. A plain close() counts as
// exactly one exit.
TEST_F(BigMacTest, the_close_box_hides_and_any_other_close_exits) {
    BigMacWindow& w = open();
    w.closeBoxClicked();
    EXPECT_EQ(shown, (std::vector<std::pair<WindowId, int>>{{WindowId::BigMac, kModeHide}}));
    EXPECT_EQ(program.exits, 0);
    w.close();
    EXPECT_EQ(program.exits, 1);
}

TEST_F(BigMacTest, the_panel_shows_what_the_editor_panel_shows) {
    BigMacWindow& w = open();
    FeedbackPanelState panel;
    panel.text = QStringLiteral("Inc/Dec operation: cannot go negative");
    panel.tooltip = QStringLiteral("tip");
    w.showFeedbackPanel(panel);
    EXPECT_EQ(w.panel()->text(), panel.text);
    EXPECT_EQ(w.panel()->toolTip(), QStringLiteral("tip"));
}

// After the window is destroyed the road no longer holds a BigMac box, yet setting the equation
// still reaches the editor's result box.
TEST_F(BigMacTest, going_away_detaches_it_from_the_road) {
    open();
    window.reset();
    EXPECT_EQ(road.equationBox(EditorView::BigMac), nullptr);
    road.setEquationText(QStringLiteral("1+2"));
    EXPECT_EQ(editorResult.shown, QStringLiteral("3"));
}

}  // namespace

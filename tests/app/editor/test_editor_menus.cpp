// The equation editor's menu items: over fake parts, each reaches its part
// with the right arguments and an item whose part is missing does nothing;
// in the started program, the lists filled at run time route their elements.
// A list too long for one action per element shows its elements as rows of a
// list view in the menu, which a click or the keys choose as they would an
// item.

#include "editor_window_over_fakes.h"
#include "fake_equation_box.h"
#include "started_program.h"

#include "editor/editor_menus.h"
#include "editor/equation_editor_window.h"
#include "collection/listed_menu_array.h"
#include "editor/menu_arrays.h"
#include "platform/help_topics.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace qx;

// Runs against the started program. `window` is read only after `startEditor()`, so the order
// inside SetUp matters.
class EditorMenusTest : public qxtest::StartedEditor {
protected:
    void SetUp() override {
        startEditor();
        window = program->editor();
    }
    // Triggers an item of this editor window by its object name.
    void trigger(const char* name) const { StartedEditor::trigger(window, name); }

    EquationEditorWindow* window = nullptr;
};

// Each function list must have a menu found by its array name. The count is pinned at 22, so
// adding or dropping a list means changing this number.
TEST_F(EditorMenusTest, every_function_list_stands_in_the_menus) {
    for (const FunctionMenuArray& array : functionMenuArrays())
        EXPECT_NE(menuOfArray(window, QString::fromLatin1(array.name)), nullptr) << array.name;
    EXPECT_EQ(functionMenuArrays().size(), 22u);
}

// In the test set-up no help file is present, so the help item must show exactly one message and
// open nothing through the shell.
TEST_F(EditorMenusTest, help_without_a_help_file_says_so) {
    trigger("mnuEqEdit_ShowHelp");
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(fakes.shell.opened.empty());
}

// A filled array starts with a disabled header whose tag is empty, so element numbering starts at
// 1. "_1" is the sqrt element, and its tag lands at the start of the equation.
TEST_F(EditorMenusTest, a_chosen_built_in_goes_into_the_equation) {
    fillMenuArray(window, QStringLiteral("mnuBuiltInArithmeticList"),
                  {{"Arithmetic (1)", "", false}, {"sqrt : the square root", "sqrt", true}});
    trigger("mnuBuiltInArithmeticList_1");
    EXPECT_TRUE(edit->text().startsWith(QStringLiteral("sqrt"))) << edit->text().toStdString();
}

// `menuArrayCount` counts elements without the header: 2, then 1 after refilling. The second
// refill must remove "_2" and give "_1" the new tag.
TEST_F(EditorMenusTest, refilling_a_list_replaces_its_elements) {
    const QString udf = QStringLiteral("mnuUDFList");
    fillMenuArray(window, udf, {{"UDF (2)", "", false}, {"f(x)", "f", true}, {"g(x)", "g", true}});
    EXPECT_EQ(menuArrayCount(window, udf), 2);
    fillMenuArray(window, udf, {{"UDF (1)", "", false}, {"h(x)", "h", true}});
    EXPECT_EQ(menuArrayCount(window, udf), 1);
    EXPECT_EQ(item(QStringLiteral("mnuUDFList_1"))->property("tag").toString(), QStringLiteral("h"));
    EXPECT_EQ(item(QStringLiteral("mnuUDFList_2")), nullptr);
}

TEST_F(EditorMenusTest, an_ampersand_in_a_description_shows_as_itself_in_the_user_menu) {
    // Stores a user value whose description holds an ampersand; the UDV menu is then built from
    // the collection when it opens.
    ASSERT_TRUE(program->collectionArea().bridge().formulaNewRecord(QStringLiteral("amp"), QStringLiteral("1"),
                                                                    QStringLiteral("Tom & Jerry"), DisplayOptions{}));
    QMenu* menu = menuOfArray(window, QStringLiteral("mnuUDVList"));
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();  // the user menus are built as they open
    QAction* entry = item(QStringLiteral("mnuUDVList_1"));
    ASSERT_NE(entry, nullptr);
    // A doubled "&" is Qt's way of showing one.
    EXPECT_EQ(entry->text(), QStringLiteral("amp Tom && Jerry"));
    EXPECT_EQ(entry->property("tag").toString(), QStringLiteral("amp"));
}

TEST_F(EditorMenusTest, a_special_character_goes_into_the_equation) {
    // Takes the first character of the engine's first special-character entry, so the test does
    // not depend on which character that is.
    const QString first = engine->GetSpecialCharNth(1).left(1);
    ASSERT_FALSE(first.isEmpty());
    QTest::keyClicks(edit, QStringLiteral("2"));
    fillMenuArray(window, QStringLiteral("mnuInsertSpecialCharsList"),
                  {{"Special characters (1)", "", false}, {first, first, true}});
    // The box already holds "2", and the chosen character must follow it, giving "2" plus the
    // character.
    trigger("mnuInsertSpecialCharsList_1");
    EXPECT_EQ(edit->text(), QStringLiteral("2") + first);
}

// Every part the menu items reach, as one record of the calls in order.
struct MenuParts : IWindowCommands, IPrinting, IMenuInsertion {
    // Calls from all three interfaces go into this one vector, so a test can check their order
    // across parts.
    std::vector<QString> calls;
    void showWindow(WindowId, int) override { calls.push_back("window"); }
    void exitProgram() override { calls.push_back("exit"); }
    void showAbout() override { calls.push_back("about"); }
    void showSettings() override { calls.push_back("setup"); }
    void toggleSettings() override { calls.push_back("setup close"); }
    // Records only whether the topic asked for is the editor's help.
    void showHelp(int topic) override {
        calls.push_back(topic == app::help::Editor ? QStringLiteral("editor help") : QStringLiteral("other help"));
    }
    void printEquation(const QString& e, const QString& r) override { calls.push_back("equation " + e + " = " + r); }
    void printBuiltInList() override { calls.push_back("built-ins"); }
    void printConversionList() override { calls.push_back("conversions"); }
    void insertFromMenu(const QString& tag, bool caretInBrackets) override {
        calls.push_back("insert " + tag + (caretInBrackets ? " (in brackets)" : ""));
    }
};

// Builds the menus over a fake box holding "6*7" and a result callback that always gives "42",
// which is where "equation 6*7 = 42" comes from.
class EditorMenusOverFakes : public qxtest::EditorWindowOverFakes {
protected:
    void open(const EditorMenuPeers& peers) {
        openWindow();
        // Empty peers leave every part out; the next test relies on that.
        new EditorMenus(window.get(), box, [] { return QStringLiteral("42"); }, peers, nullptr);
    }
    // An ASSERT in a void helper returns only from the helper. A missing item is reported and the
    // test goes on to its next trigger.
    void trigger(const char* name) const {
        QAction* action = item(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    qxtest::FakeEquationBox box{QStringLiteral("6*7"), 3};
    MenuParts parts;
};

// Two items lead to several parts. Config gives "setup" and Configure gives "setup close"; both
// conversion-print items give "conversions"; both help items ask for the editor topic.
TEST_F(EditorMenusOverFakes, items_reach_their_parts) {
    open({&parts, &parts, &parts});
    for (const char* name : {"mnuEqEdit_Config", "Configure", "mnuEqEdit_PrintEquation",
                             "mnuEqEdit_PrintBuiltInFunctions", "mnuPrintConversionFunctions",
                             "mnuEqEdit_PrintConversionList", "mnuEqEdit_About",
                             "mnuEqEdit_ShowHelp", "Help"})
        trigger(name);
    EXPECT_EQ(parts.calls, (std::vector<QString>{"setup", "setup close", "equation 6*7 = 42", "built-ins",
                                                 "conversions", "conversions", "about", "editor help",
                                                 "editor help"}));
}

// With no parts, each item is triggered and must do nothing. Choosing a constant must neither
// change the box's text nor write to it at all.
TEST_F(EditorMenusOverFakes, items_without_their_part_do_nothing) {
    open({});
    for (const char* name : {"mnuEqEdit_Config", "Configure", "mnuEqEdit_PrintEquation",
                             "mnuEqEdit_PrintBuiltInFunctions", "mnuPrintConversionFunctions", "mnuEqEdit_About",
                             "mnuEqEdit_ShowHelp", "Help"})
        trigger(name);
    const std::vector<app::MenuArrayEntry> entries = {{QStringLiteral("Constants (1)"), QString(), false},
                                                      {QStringLiteral("pi : the ratio"), QStringLiteral("pi"), true}};
    fillMenuArray(window.get(), QStringLiteral("mnuConstantsList"), entries);
    trigger("mnuConstantsList_1");
    EXPECT_EQ(box.text(), QStringLiteral("6*7"));
    EXPECT_EQ(box.writes, 0);
}

// The same elements in two lists give different flags: the Constants list inserts with the caret
// in brackets and the built-in constants list without it. "_2" is the second element, e, and "_0"
// is the disabled header.
TEST_F(EditorMenusOverFakes, a_chosen_list_element_gives_its_tag_and_its_lists_flag) {
    open({&parts, &parts, &parts});
    const std::vector<app::MenuArrayEntry> entries = {
        {QStringLiteral("Constants (2)"), QString(), false},
        {QStringLiteral("pi : the ratio"), QStringLiteral("pi"), true},
        {QStringLiteral("e : Euler"), QStringLiteral("e"), true}};
    fillMenuArray(window.get(), QStringLiteral("mnuConstantsList"), entries);
    fillMenuArray(window.get(), QStringLiteral("mnuBuiltInConstantsList"), entries);
    EXPECT_EQ(item("mnuConstantsList_0")->text(), QStringLiteral("Constants (2)"));
    EXPECT_FALSE(item("mnuConstantsList_0")->isEnabled());
    trigger("mnuConstantsList_2");
    trigger("mnuBuiltInConstantsList_1");
    EXPECT_EQ(parts.calls, (std::vector<QString>{"insert e (in brackets)", "insert pi"}));
}

// ---- The listed form of a long list

// `count` elements under a header, in order: "e0000 about e0000" tagged
// "e0000" and on; the first caption holds an ampersand as menus take it.
std::vector<app::MenuArrayEntry> elements(size_t count) {
    // The header names the count, as in "UDV (5)", with an empty tag and disabled.
    std::vector<app::MenuArrayEntry> entries{{QStringLiteral("UDV (%1)").arg(count), QString(), false}};
    for (size_t i = 0; i < count; ++i) {
        // Zero-padded to four digits: i=7 gives "e0007", so tags sort and read in element order.
        const QString tag = QStringLiteral("e%1").arg(i, 4, 10, QChar(u'0'));
        // The doubled "&&" is how a menu caption asks for one "&"; the rows must show "e0000 Tom &
        // Jerry".
        const QString caption = i == 0 ? tag + QStringLiteral(" Tom && Jerry") : tag + QStringLiteral(" about ") + tag;
        entries.push_back({caption, tag, true});
    }
    return entries;
}

// The header's empty tag is included, so comparing tag lists also checks that the header comes
// first.
QStringList tagsOf(const std::vector<app::MenuArrayEntry>& entries) {
    QStringList tags;
    for (const auto& entry : entries) tags << entry.tag;
    return tags;
}

// The mouse brought over row `row`: twice, so that it moves even when an
// earlier case left it at the same place.
void hover(QListView* view, int row) {
    // Moving first near the top-left corner and then to the centre makes the second move a real
    // movement, even if the mouse already rested at the centre.
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseMove(view->viewport(), rect.topLeft() + QPoint(1, 1));
    QTest::mouseMove(view->viewport(), rect.center());
}

// Uses the UDV list. `many` is twenty past the threshold, so `fill(many)` gives the listed form;
// `fill(kListedMenuThreshold)` must not.
class ListedMenu : public EditorMenusOverFakes {
protected:
    void SetUp() override { open({&parts, &parts, &parts}); }
    void fill(size_t count) { fillSizedMenuArray(window.get(), array, elements(count)); }
    QMenu* menu() const { return menuOfArray(window.get(), array); }
    QListView* rows() const { return menu()->findChild<QListView*>(); }
    // The menu open as the user opens it, with its rows laid out.
    QListView* popUp() {
        // The menu is shown as the user would open it; the rows exist only in the listed form.
        menu()->popup(QPoint(10, 10));
        // Lets the menu actually show and lay out before the view is looked up.
        QCoreApplication::processEvents();
        QListView* view = rows();
        // Lays the rows out now so that `visualRect` is valid for the clicks and hovers that
        // follow.
        if (view) view->doItemsLayout();
        return view;
    }
    std::vector<QString> insertions() const { return parts.calls; }

    const QString array = QStringLiteral("mnuUDVList");
    const size_t many = kListedMenuThreshold + 20;
};

// The shown array holds the header plus `many` elements, yet no element has an action of its own.
// The view's model has one row per element and no header row.
TEST_F(ListedMenu, a_long_list_shows_its_header_then_one_row_per_element_in_order) {
    fill(many);
    const std::vector<app::MenuArrayEntry> shown = shownMenuArray(window.get(), array);
    ASSERT_EQ(shown.size(), many + 1);
    EXPECT_EQ(shown[0].caption, QStringLiteral("UDV (%1)").arg(many));
    EXPECT_FALSE(shown[0].enabled);
    EXPECT_EQ(tagsOf(shown), tagsOf(elements(many)));
    EXPECT_EQ(menuArrayCount(window.get(), array), 0) << "no element is an action of its own";
    EXPECT_EQ(item("mnuUDVList_1"), nullptr);

    QListView* view = popUp();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->model()->rowCount(), static_cast<int>(many));
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("e0000 Tom & Jerry"))
        << "a doubled ampersand shows as one, as in an item";
    EXPECT_EQ(view->model()->index(7, 0).data().toString(), QStringLiteral("e0007 about e0007"));
    // The view must fit on the screen and be at least as wide as the first row's text.
    EXPECT_LT(view->height(), QApplication::primaryScreen()->availableGeometry().height());
    EXPECT_GE(view->width(), view->fontMetrics().horizontalAdvance(QStringLiteral("e0000 Tom & Jerry")));
    menu()->hide();
}

// At exactly `kListedMenuThreshold` elements, each element keeps its own action and no list view
// is made.
TEST_F(ListedMenu, a_short_list_keeps_one_action_per_element) {
    fill(kListedMenuThreshold);
    EXPECT_EQ(menuArrayCount(window.get(), array), static_cast<int>(kListedMenuThreshold));
    EXPECT_EQ(rows(), nullptr);
    EXPECT_EQ(tagsOf(shownMenuArray(window.get(), array)), tagsOf(elements(kListedMenuThreshold)));
}

// Switches between forms in both directions and checks the menu's actions each time: the header
// and the rows' action give 2, and two elements in item form give 3.
TEST_F(ListedMenu, growing_past_the_threshold_and_back_leaves_nothing_of_the_other_form) {
    fill(3);
    fill(many);
    EXPECT_EQ(menuArrayCount(window.get(), array), 0);
    EXPECT_EQ(menu()->actions().size(), 2) << "the header and the rows";
    EXPECT_EQ(tagsOf(shownMenuArray(window.get(), array)), tagsOf(elements(many)));

    // A larger listed fill reuses the rows in place, so the action count stays at 2.
    fill(many + 5);  // refilled in place
    EXPECT_EQ(menu()->actions().size(), 2);
    EXPECT_EQ(tagsOf(shownMenuArray(window.get(), array)), tagsOf(elements(many + 5)));

    fill(2);
    // Opening the menu before the rows are deleted lets the check below see whether the rows'
    // action still holds the menu's keys.
    popUp();  // before the rows' action is deleted
    EXPECT_EQ(menu()->activeAction(), nullptr) << "the rows' action no longer takes the menu's keys";
    menu()->hide();
    // The old view is removed by deferred deletion, so posted deletes must run before `rows()` can
    // be expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rows(), nullptr);
    EXPECT_EQ(menu()->actions().size(), 3);
    EXPECT_EQ(tagsOf(shownMenuArray(window.get(), array)), tagsOf(elements(2)));
    // Tags start at e0000, so the second item, "_2", carries "e0001".
    EXPECT_EQ(item("mnuUDVList_2")->property("tag").toString(), QStringLiteral("e0001"));
}

// How the user chooses row `row` of the open list.
struct Choice {
    // `name` becomes the test-name suffix, so it must be a valid identifier.
    const char* name;
    std::function<void(QListView*, int row)> choose;
};
void PrintTo(const Choice& choice, std::ostream* out) { *out << choice.name; }

// Scrolls first so that the row's rectangle lies inside the viewport before the click.
void clickRow(QListView* view, int row) {
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
}

// Presses Down `row` times from the current row on opening, which is row 0, on whatever widget has
// focus. It checks the row reached, then presses `key` to choose.
void keyToRow(QListView* view, int row, Qt::Key key) {
    for (int i = 0; i < row; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), row);
    QTest::keyClick(QApplication::focusWidget(), key);
}

class ListedMenuChoice : public ListedMenu, public ::testing::WithParamInterface<Choice> {};

// kElement 3 means item "_3", tag e0002, and row index 2, since rows have no header. The item form
// records the expected insertion first, then the listed form must give the same one and close
// every menu.
TEST_P(ListedMenuChoice, a_chosen_row_inserts_what_its_item_would_and_closes_the_menu) {
    constexpr int kElement = 3;
    fill(5);
    trigger("mnuUDVList_3");
    const std::vector<QString> byItem = insertions();
    ASSERT_EQ(byItem, std::vector<QString>{QStringLiteral("insert e0002")});

    fill(many);
    // Opened as a submenu: the whole chain closes.
    QMenu* parent = nullptr;
    // Finds the menu that holds this list's menu action, so the list can be opened as its submenu.
    for (QMenu* m : window->findChildren<QMenu*>())
        if (m->actions().contains(menu()->menuAction())) parent = m;
    ASSERT_NE(parent, nullptr);
    parent->popup(QPoint(5, 5));
    QListView* view = popUp();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(menu()->isVisible() && parent->isVisible());
    GetParam().choose(view, kElement - 1);
    EXPECT_EQ(insertions(), (std::vector<QString>{byItem[0], byItem[0]}));
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_FALSE(parent->isVisible());
    // No popup may remain after the choice, so the whole chain of menus has closed.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Pressed on the menu that opened the list, let go over the row.
void dragToRow(QListView* view, int row) {
    const QModelIndex index = view->model()->index(row, 0);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
}

INSTANTIATE_TEST_SUITE_P(
    ByMouseOrKey, ListedMenuChoice,
    ::testing::Values(Choice{"a_click", clickRow}, Choice{"a_drag_let_go_over_it", dragToRow},
                      Choice{"the_Return_key", [](QListView* v, int row) { keyToRow(v, row, Qt::Key_Return); }},
                      Choice{"the_Enter_key", [](QListView* v, int row) { keyToRow(v, row, Qt::Key_Enter); }}),
    [](const ::testing::TestParamInfo<Choice>& info) { return std::string(info.param.name); });

// On opening, the view has focus and row 0 is current. Once the mouse rests on row 3, the keys
// continue from there: Down gives 4. PageDown must move more than one row, and Escape closes the
// menu without inserting anything.
TEST_F(ListedMenu, the_rows_take_the_keys_when_the_menu_opens) {
    fill(many);
    QListView* view = popUp();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), view);
    EXPECT_EQ(view->currentIndex().row(), 0);
    auto press = [view](Qt::Key key) {
        QTest::keyClick(view, key);
        return view->currentIndex().row();
    };
    EXPECT_EQ(press(Qt::Key_Down), 1);
    EXPECT_EQ(press(Qt::Key_Up), 0);
    // The mouse comes to rest over a row; the keys scroll other rows under it.
    hover(view, 3);
    ASSERT_EQ(view->currentIndex().row(), 3);
    EXPECT_EQ(press(Qt::Key_Down), 4);
    EXPECT_EQ(press(Qt::Key_End), static_cast<int>(many) - 1);
    EXPECT_EQ(press(Qt::Key_Home), 0);
    EXPECT_GT(press(Qt::Key_PageDown), 1);
    EXPECT_EQ(press(Qt::Key_PageUp), 0);
    EXPECT_TRUE(insertions().empty()) << "moving chooses nothing";
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_TRUE(insertions().empty());
}

// Hovering makes the row current and selects it, so the highlight follows the mouse.
TEST_F(ListedMenu, the_row_under_the_mouse_is_highlighted) {
    fill(many);
    QListView* view = popUp();
    ASSERT_NE(view, nullptr);
    const QModelIndex fourth = view->model()->index(3, 0);
    hover(view, 3);
    EXPECT_EQ(view->currentIndex().row(), 3);
    EXPECT_TRUE(view->selectionModel()->isSelected(fourth));
    menu()->hide();
}

TEST(MenuLiteral, shows_an_ampersand_as_itself) {
    // Each "&" is doubled: "a&b&&c" has three and becomes "a&&b&&&&c".
    EXPECT_EQ(menuLiteral(QStringLiteral("a&b&&c")), QStringLiteral("a&&b&&&&c"));
}

}  // namespace

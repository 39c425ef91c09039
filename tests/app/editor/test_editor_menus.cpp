// The equation editor's menu items: over fake parts, each reaches its part
// with the right arguments and an item whose part is missing does nothing;
// in the started program, the lists filled at run time route their elements.

#include "editor_window_over_fakes.h"
#include "fake_equation_box.h"
#include "started_program.h"

#include "editor/editor_menus.h"
#include "editor/equation_editor_window.h"
#include "editor/menu_arrays.h"
#include "platform/help_topics.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace qx;

class EditorMenusTest : public qxtest::StartedEditor {
protected:
    void SetUp() override {
        startEditor();
        window = program->editor();
    }
    void trigger(const char* name) const { StartedEditor::trigger(window, name); }

    EquationEditorWindow* window = nullptr;
};

TEST_F(EditorMenusTest, every_function_list_stands_in_the_menus) {
    for (const FunctionMenuArray& array : functionMenuArrays())
        EXPECT_NE(menuOfArray(window, QString::fromLatin1(array.name)), nullptr) << array.name;
    EXPECT_EQ(functionMenuArrays().size(), 22u);
}

TEST_F(EditorMenusTest, help_without_a_help_file_says_so) {
    trigger("mnuEqEdit_ShowHelp");
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(fakes.shell.opened.empty());
}

TEST_F(EditorMenusTest, a_chosen_built_in_goes_into_the_equation) {
    fillMenuArray(window, QStringLiteral("mnuBuiltInArithmeticList"),
                  {{"Arithmetic (1)", "", false}, {"sqrt : the square root", "sqrt", true}});
    trigger("mnuBuiltInArithmeticList_1");
    EXPECT_TRUE(edit->text().startsWith(QStringLiteral("sqrt"))) << edit->text().toStdString();
}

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
    const QString first = engine->GetSpecialCharNth(1).left(1);
    ASSERT_FALSE(first.isEmpty());
    QTest::keyClicks(edit, QStringLiteral("2"));
    fillMenuArray(window, QStringLiteral("mnuInsertSpecialCharsList"),
                  {{"Special characters (1)", "", false}, {first, first, true}});
    trigger("mnuInsertSpecialCharsList_1");
    EXPECT_EQ(edit->text(), QStringLiteral("2") + first);
}

// Every part the menu items reach, as one record of the calls in order.
struct MenuParts : IWindowCommands, IPrinting, IMenuInsertion {
    std::vector<QString> calls;
    void showWindow(WindowId, int) override { calls.push_back("window"); }
    void exitProgram() override { calls.push_back("exit"); }
    void showAbout() override { calls.push_back("about"); }
    void showSettings() override { calls.push_back("setup"); }
    void toggleSettings() override { calls.push_back("setup close"); }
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

class EditorMenusOverFakes : public qxtest::EditorWindowOverFakes {
protected:
    void open(const EditorMenuPeers& peers) {
        openWindow();
        new EditorMenus(window.get(), box, [] { return QStringLiteral("42"); }, peers, nullptr);
    }
    void trigger(const char* name) const {
        QAction* action = item(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    qxtest::FakeEquationBox box{QStringLiteral("6*7"), 3};
    MenuParts parts;
};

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

TEST(MenuLiteral, shows_an_ampersand_as_itself) {
    EXPECT_EQ(menuLiteral(QStringLiteral("a&b&&c")), QStringLiteral("a&&b&&&&c"));
}

}  // namespace

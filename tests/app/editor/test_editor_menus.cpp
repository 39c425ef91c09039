// The equation editor's menu items in the started program: each reaches its
// hook with the right arguments, an item whose hook is not set does
// nothing, and the lists filled at run time route their elements.

#include "started_program.h"

#include "editor/equation_editor_window.h"
#include "editor/menu_arrays.h"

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

TEST_F(EditorMenusTest, items_reach_their_hooks) {
    std::vector<QString> calls;
    EditorMenuHooks& h = program->editorMenuHooks();
    h.showSetupDialog = [&](bool closeIfOpen) { calls.push_back(closeIfOpen ? "setup close" : "setup"); };
    h.printEquation = [&](const QString& e, const QString& r) { calls.push_back("equation " + e + " = " + r); };
    h.printBuiltInList = [&] { calls.push_back("built-ins"); };
    h.printConversionList = [&] { calls.push_back("conversions"); };
    h.showAbout = [&] { calls.push_back("about"); };
    h.showHelp = [&] { calls.push_back("help"); };
    QTest::keyClicks(edit, QStringLiteral("6*7"));
    for (const char* name : {"mnuEqEdit_Config", "Configure", "mnuEqEdit_PrintEquation",
                             "mnuEqEdit_PrintBuiltInFunctions", "mnuPrintConversionFunctions",
                             "mnuEqEdit_PrintConversionList", "mnuEqEdit_About",
                             "mnuEqEdit_ShowHelp", "Help"})
        trigger(name);
    EXPECT_EQ(calls, (std::vector<QString>{"setup", "setup close", "equation 6*7 = 42.0000", "built-ins",
                                           "conversions", "conversions", "about", "help",
                                           "help"}));
}

TEST_F(EditorMenusTest, items_without_their_part_do_nothing) {
    program->editorMenuHooks() = EditorMenuHooks{};
    QTest::keyClicks(edit, QStringLiteral("1+1"));
    for (const char* name : {"mnuEqEdit_Config", "Configure", "mnuEqEdit_PrintEquation",
                             "mnuEqEdit_PrintBuiltInFunctions", "mnuFormulaEdit_ClearUndoRedo", "mnuEqEdit_About",
                             "mnuEqEdit_ShowHelp"})
        trigger(name);
    EXPECT_EQ(edit->text(), QStringLiteral("1+1"));
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(EditorMenusTest, help_without_a_help_file_says_so) {
    trigger("mnuEqEdit_ShowHelp");
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(fakes.shell.opened.empty());
}

TEST_F(EditorMenusTest, a_chosen_list_element_names_its_array_index_tag_and_flag) {
    struct Call {
        QString array;
        int index;
        QString tag;
        bool flag;
    };
    std::vector<Call> calls;
    program->editorMenuHooks().insertFunctionFromMenu = [&](const QString& a, int i, const QString& t, bool f) {
        calls.push_back({a, i, t, f});
    };
    const std::vector<app::MenuArrayEntry> entries = {
        {QStringLiteral("Constants (2)"), QString(), false},
        {QStringLiteral("pi : the ratio"), QStringLiteral("pi"), true},
        {QStringLiteral("e : Euler"), QStringLiteral("e"), true}};
    fillMenuArray(window, QStringLiteral("mnuConstantsList"), entries);
    fillMenuArray(window, QStringLiteral("mnuBuiltInConstantsList"), entries);
    EXPECT_EQ(item(QStringLiteral("mnuConstantsList_0"))->text(), QStringLiteral("Constants (2)"));
    EXPECT_FALSE(item(QStringLiteral("mnuConstantsList_0"))->isEnabled());
    trigger("mnuConstantsList_2");
    trigger("mnuBuiltInConstantsList_1");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].array, QStringLiteral("mnuConstantsList"));
    EXPECT_EQ(calls[0].index, 2);
    EXPECT_EQ(calls[0].tag, QStringLiteral("e"));
    EXPECT_TRUE(calls[0].flag);
    EXPECT_EQ(calls[1].array, QStringLiteral("mnuBuiltInConstantsList"));
    EXPECT_EQ(calls[1].tag, QStringLiteral("pi"));
    EXPECT_FALSE(calls[1].flag);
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

TEST(MenuLiteral, shows_an_ampersand_as_itself) {
    EXPECT_EQ(menuLiteral(QStringLiteral("a&b&&c")), QStringLiteral("a&&b&&&&c"));
}

}  // namespace

// The one-line bar and the large-print view, once the user put them away,
// stay away until the user shows them again: opening a stored formula, a
// command of the link or an evaluation writes the new equation into them
// and leaves them where they are. Here there is no desktop tray, so putting
// a view away minimises it. A large-print view away is coloured when it
// comes back, not on every key.

#include "started_program.h"

#include "editor/big_mac_window.h"
#include "editor/equation_editor_window.h"
#include "collection/formula_list_window.h"
#include "editor/mini_bar_window.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace qx;

class ViewsPutAway : public qxtest::StartedEditor {
public:
    // For the ways and updates of the tables below.
    using qxtest::StartedEditor::edit;
    using qxtest::StartedProgram::program;
    using qxtest::StartedProgram::trigger;

    // Shown once, then put away by the user's way of the row.
    QxForm* shownThenPutAway(WindowId view, const std::function<void(ViewsPutAway&, WindowId)>& putAway) {
        program->windowModes().show(view, kModeShow);
        QxForm* form = program->form(view);
        if (form == nullptr) return nullptr;
        putAway(*this, view);
        return form;
    }
    static bool away(const QxForm* form) { return !form->isVisible() || form->isMinimised(); }
    // The equation the view's own box holds.
    QString viewText(WindowId view) const {
        if (view == WindowId::MiniBar)
            return static_cast<MiniBarWindow*>(program->form(view))->equationEdit()->text();
        return static_cast<BigMacWindow*>(program->form(view))->plainEdit()->toPlainText();
    }
    void addRecord(const QString& name, const QString& formula) {
        auto items = program->collectionArea().newLinkItems();
        items->poke(QStringLiteral("DDEFnName"), name);
        items->poke(QStringLiteral("DDEFunction"), formula);
        items->poke(QStringLiteral("DDECode"), QStringLiteral("846"));
        items->poke(QStringLiteral("DDEActionCommand"), QStringLiteral("UDFAdd"));
    }
};

struct PutAwayWay {
    const char* label;
    std::function<void(ViewsPutAway&, WindowId)> putAway;
};

struct Update {
    const char* label;
    std::function<void(ViewsPutAway&)> update;
    const char* equation;  // what every view holds afterwards
};

// The keys, the editor's menu items and the tray menu: each toggles.
const PutAwayWay kWays[] = {
    {"function_key",
     [](ViewsPutAway& t, WindowId view) {
         QTest::keyClick(t.edit, view == WindowId::MiniBar ? Qt::Key_F6 : Qt::Key_F7);
     }},
    {"editor_menu_item",
     [](ViewsPutAway& t, WindowId view) {
         t.trigger(t.program->editor(), view == WindowId::MiniBar ? "mnuEqEdit_MiniBar" : "mnuEqEdit_BigMac");
     }},
    {"tray_menu",
     [](ViewsPutAway& t, WindowId view) {
         t.program->shellServices().tray().menuClick(view == WindowId::MiniBar ? QStringLiteral("MiniBar")
                                                                                 : QStringLiteral("BigMac"));
     }},
};

const Update kUpdates[] = {
    {"stored_formula_opened",
     [](ViewsPutAway& t) {
         t.addRecord(QStringLiteral("rate"), QStringLiteral("6*7"));
         t.program->windowModes().show(WindowId::FormList, kModeShow);
         FormListWindow* list = t.program->collectionArea().window();
         ASSERT_NE(list, nullptr);
         const QList<QTreeWidgetItem*> rows = list->list()->findItems(QStringLiteral("rate"), Qt::MatchExactly);
         ASSERT_EQ(rows.size(), 1);
         list->list()->setCurrentItem(rows.front());
         t.trigger(list, "mnuFormList_EqEditEdit");
     },
     "6*7"},
    {"link_command",
     [](ViewsPutAway& t) {
         auto items = t.program->collectionArea().newLinkItems();
         items->poke(QStringLiteral("DDEFunction"), QStringLiteral("2+3"));
         items->poke(QStringLiteral("DDECode"), QStringLiteral("846"));
         items->poke(QStringLiteral("DDEActionCommand"), QStringLiteral("SetFunction"));
     },
     "2+3"},
    {"evaluation", [](ViewsPutAway& t) { QTest::keyClicks(t.edit, QStringLiteral("4*5")); }, "4*5"},
};

struct AwayCase {
    WindowId view;
    PutAwayWay way;
    Update update;
};

void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.way.label << " " << c.update.label; }

class ViewStaysAway : public ViewsPutAway, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(ViewStaysAway, takes_the_new_equation_and_stays_away) {
    const AwayCase& c = GetParam();
    QxForm* form = shownThenPutAway(c.view, c.way.putAway);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(away(form));
    ASSERT_FALSE(program->windowModes().flag(c.view));
    c.update.update(*this);
    QCoreApplication::processEvents();
    EXPECT_TRUE(away(form)) << "the program brought back a view the user put away";
    EXPECT_FALSE(program->windowModes().flag(c.view));
    EXPECT_EQ(viewText(c.view), QString::fromLatin1(c.update.equation));
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.update.equation));
}

std::vector<AwayCase> awayCases() {
    std::vector<AwayCase> cases;
    for (WindowId view : {WindowId::MiniBar, WindowId::BigMac})
        for (const PutAwayWay& way : kWays)
            for (const Update& update : kUpdates) cases.push_back({view, way, update});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Views, ViewStaysAway, ::testing::ValuesIn(awayCases()), [](const auto& info) {
    const AwayCase& c = info.param;
    return std::string(c.view == WindowId::MiniBar ? "bar_" : "large_print_") + c.way.label + "_" + c.update.label;
});

// A view the user minimised himself is still his to see: a stored formula
// opened brings it back, as it always did.
TEST_F(ViewsPutAway, a_view_the_user_minimised_comes_back_for_a_stored_formula) {
    program->windowModes().show(WindowId::MiniBar, kModeShow);
    QxForm* bar = program->form(WindowId::MiniBar);
    ASSERT_NE(bar, nullptr);
    bar->setWindowState(bar->windowState() | Qt::WindowMinimized);
    ASSERT_TRUE(bar->isMinimised());
    addRecord(QStringLiteral("rate"), QStringLiteral("6*7"));
    program->editorServices().modes().setEditMode(kEditStoredFormula, QStringLiteral("rate"));
    EXPECT_FALSE(bar->isMinimised());
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(ViewsPutAway, the_large_print_view_away_is_coloured_when_it_comes_back_not_per_key) {
    program->windowModes().show(WindowId::BigMac, kModeShow);
    auto* view = static_cast<BigMacWindow*>(program->form(WindowId::BigMac));
    ASSERT_NE(view, nullptr);
    trigger(view, "mnuBigMacNameHighlighting");
    ASSERT_TRUE(view->colouringShown());
    QTest::keyClick(edit, Qt::Key_F7);
    ASSERT_TRUE(away(view));
    const int colouredBefore = program->syntax().highlighter().tokensColoured();
    QTest::keyClicks(edit, QStringLiteral("sin(1)+cos(2)"));
    EXPECT_EQ(program->syntax().highlighter().tokensColoured(), colouredBefore) << "coloured while away";
    QTest::keyClick(edit, Qt::Key_F7);
    QCoreApplication::processEvents();
    EXPECT_FALSE(away(view));
    EXPECT_GT(program->syntax().highlighter().tokensColoured(), colouredBefore);
    EXPECT_EQ(view->richEdit()->toPlainText(), QStringLiteral("sin(1)+cos(2)"));
}

}  // namespace

// The help: the shipped pages hold every topic a window or button passes,
// the generated reference lists exactly what the engine's tables hold, the
// topic opens in the help window or the browser as preferred, and F1 opens
// the topic of the window that has the focus.

#include "started_program.h"

#include "editor/equation_editor_window.h"
#include "platform/help_files.h"
#include "platform/help_topics.h"
#include "shell/help_key.h"
#include "shell/help_window.h"
#include "fake_windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

#include "printed_cases.h"

namespace qx::app::help {
// Checks the help system from the shipped HTML pages up to F1 in the running program. The page and
// anchor tests read files from the folder given at build time and match them against
// help::topicPlaces and help::windowTopics. The reference tests compare the generated built-ins
// and units pages row by row with what EngineBinding reports. HelpFiles is tested with
// FakeServices recording what the help view, the shell or the message box received, and HelpWindow
// with real navigation, find and placement. The last group starts the program so that F1 and the
// Help items reach the fake help view. This PrintTo sits in TopicPlace's namespace so googletest
// finds it for the parameterized rows.
void PrintTo(const TopicPlace& place, std::ostream* os) { qxtest::printFields(os, place.topic, place.page, place.anchor); }
}  // namespace qx::app::help

namespace {

using namespace qx;
using namespace qx::app;

// The help folder comes from a build-time macro, so the tests read the pages that ship and not
// copies.
const QString kHelpDir = QStringLiteral(QX_HELP_DIR);

// Returns an empty string when the file cannot be opened, so callers treat an empty page the same
// as a missing one.
QString helpPage(const QString& name) {
    QFile file(QDir(kHelpDir).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The anchors a page defines, by the name the help window scrolls to.
std::set<QString> anchorsOf(const QString& page) {
    std::set<QString> anchors;
    // Collects only name attributes inside a tags. An anchor given only by id is not counted.
    static const QRegularExpression named(QStringLiteral("<a [^>]*name=\"([^\"]+)\""));
    for (const QRegularExpressionMatch& m : named.globalMatch(page)) anchors.insert(m.captured(1));
    return anchors;
}

// --- the shipped pages hold every topic ------------------------------------------

class TopicAnchor : public ::testing::TestWithParam<help::TopicPlace> {};

// Each place in the topic table must name a page that exists and an anchor that the page defines.
TEST_P(TopicAnchor, stands_on_its_page) {
    const help::TopicPlace& place = GetParam();
    const QString page = helpPage(QString::fromLatin1(place.page));
    ASSERT_FALSE(page.isEmpty()) << place.page << " is missing from " << kHelpDir.toStdString();
    EXPECT_TRUE(anchorsOf(page).contains(QString::fromLatin1(place.anchor))) << place.page << "#" << place.anchor;
}

std::string topicRowName(const ::testing::TestParamInfo<help::TopicPlace>& info) {
    // googletest names allow only letters, digits and underscores, so every other character
    // becomes '_'. For example, graph.html, graph-sheet and topic 7 become
    // graph_html_graph_sheet_7.
    std::string name = std::string(info.param.page) + "_" + info.param.anchor + "_" + std::to_string(info.param.topic);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// One row per entry of the topic table, each named by topicRowName.
INSTANTIATE_TEST_SUITE_P(EveryTopic, TopicAnchor, ::testing::ValuesIn(help::topicPlaces().begin(),
                                                                       help::topicPlaces().end()),
                         topicRowName);

// Each shown window must get a topic other than Contents. The set must be as large as the window
// list, so no two windows share a topic. Unknown ids fall back to the contents place, so a window
// entry whose topic has no place shows up as Contents.
TEST(HelpTopics, every_main_window_has_a_topic_of_its_own) {
    std::set<int> topics;
    for (WindowId id : kShownWindows) {
        const help::Topic topic = help::topicOfWindow(windowName(id));
        EXPECT_NE(topic, help::Contents) << windowName(id).toStdString();
        topics.insert(topic);
    }
    EXPECT_EQ(topics.size(), kShownWindows.size());
    for (const help::WindowTopic& w : help::windowTopics())
        EXPECT_NE(help::topicPlace(w.topic).topic, help::Contents) << w.windowName << " has no place";
}

// An unknown topic id gives the index page, and an unknown window name gives Contents.
TEST(HelpTopics, an_unknown_id_or_window_opens_the_contents) {
    EXPECT_STREQ(help::topicPlace(9999).page, "index.html");
    EXPECT_EQ(help::topicOfWindow(QStringLiteral("frmNothing")), help::Contents);
}

TEST(HelpPages, every_link_between_the_pages_finds_its_page_and_anchor) {
    // Matches only relative hrefs made of a lowercase .html page, a fragment, or both. A bare
    // fragment is looked up on the same page. Other links are not checked.
    static const QRegularExpression link(QStringLiteral("href=\"([a-z]+\\.html)?(?:#([^\"]+))?\""));
    const QStringList pages = QDir(kHelpDir).entryList({QStringLiteral("*.html")}, QDir::Files);
    // At least 11 pages are required, so a wrong or empty folder fails instead of passing with
    // nothing to check.
    ASSERT_GE(pages.size(), 11);
    for (const QString& name : pages) {
        const QString text = helpPage(name);
        for (const QRegularExpressionMatch& m : link.globalMatch(text)) {
            const QString target = m.captured(1).isEmpty() ? name : m.captured(1);
            const QString targetText = helpPage(target);
            ASSERT_FALSE(targetText.isEmpty()) << name.toStdString() << " links to " << target.toStdString();
            if (!m.captured(2).isEmpty()) {
                EXPECT_TRUE(anchorsOf(targetText).contains(m.captured(2)))
                    << name.toStdString() << " links to " << target.toStdString() << "#" << m.captured(2).toStdString();
            }
        }
    }
}

// --- the generated reference matches the engine's tables ----------------------------

class ReferencePages : public ::testing::Test {
protected:
    // Each reference test loads the engine from the built engine folder.
    EngineBinding engine{qxtest::builtEngineFolder()};
};

// The cells of a reference table row, by class, HTML entities read back.
QString unescape(QString text) {
    // &amp; is replaced last. That way &amp;lt; reads back as &lt; and not as <, which is what a
    // single escape of & followed by lt; must give.
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

TEST_F(ReferencePages, the_built_ins_page_lists_every_built_in_with_its_alias_and_template) {
    const QString page = helpPage(QStringLiteral("builtins.html"));
    ASSERT_FALSE(page.isEmpty());
    // Captures the name, alias and argument cells of each row. The anchor before the name is
    // skipped.
    static const QRegularExpression row(QStringLiteral(
        "<tr><td class=\"name\"><a id=\"[^\"]+\" name=\"[^\"]+\"></a>([^<]*)</td><td class=\"alias\">([^<]*)</td>"
        "<td class=\"args\">([^<]*)</td>"));
    std::vector<std::tuple<QString, QString, QString>> listed;
    for (const QRegularExpressionMatch& m : row.globalMatch(page))
        listed.emplace_back(unescape(m.captured(1)), unescape(m.captured(2)), unescape(m.captured(3)));

    // Builds the engine's rows in the page's column order. Groups are counted from 1 until a group
    // name comes back empty, so page order and engine order must match exactly.
    std::vector<std::tuple<QString, QString, QString>> tables;
    for (int g = 1; !engine.BISAGetFnTypeNth(g).isEmpty(); ++g) {
        const QString group = engine.BISAGetFnTypeNth(g);
        for (int i = 1; i <= engine.BISAFuncTypeCnt(2, group); ++i) {
            const QString name = engine.BISAFuncTypeNth(2, group, i);
            tables.emplace_back(name, engine.BISAFuncTypeNth(4, group, i), engine.BISAFuncFnArgs(name));
        }
    }
    // The count catches an engine that lists too few or too many built-ins.
    EXPECT_EQ(tables.size(), 128u) << "the engine's table";
    EXPECT_EQ(listed, tables);
}

TEST_F(ReferencePages, the_units_page_lists_every_table_and_every_unit_with_its_aliases) {
    const QString page = helpPage(QStringLiteral("units.html"));
    ASSERT_FALSE(page.isEmpty());
    // Each table's section: its heading, then its unit rows.
    static const QRegularExpression section(QStringLiteral("<table class=\"reference units\" data-table=\"([^\"]+)\">(.*?)</table>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression unitRow(
        QStringLiteral("<tr><td class=\"unit\">([^<]*)</td><td class=\"alias\">([^<]*)</td></tr>"));
    std::vector<QString> listedTables;
    std::vector<std::pair<QString, QString>> listedUnits;
    for (const QRegularExpressionMatch& s : section.globalMatch(page)) {
        listedTables.push_back(unescape(s.captured(1)));
        for (const QRegularExpressionMatch& u : unitRow.globalMatch(s.captured(2)))
            listedUnits.emplace_back(listedTables.back() + u'/' + unescape(u.captured(1)), unescape(u.captured(2)));
    }

    std::vector<QString> tables;
    std::vector<std::pair<QString, QString>> units;
    for (int t = 1; t <= engine.BISAFuncTypeCnt(3, QString()); ++t) {
        const QString table = engine.BISAFuncTypeNth(3, QString(), t);
        tables.push_back(table);
        for (int n = 1; n <= engine.GetFunctionParamOptCnt(3, table); ++n) {
            QString alias;
            // The unit's alias comes back through the out-parameter, and the unit name is the
            // return value.
            const QString unit = engine.GetFunctionParamOptNth(3, table, n, &alias);
            units.emplace_back(table + u'/' + unit, alias);
        }
    }
    EXPECT_GE(tables.size(), 30u) << "the engine's tables";
    EXPECT_EQ(listedTables, tables);
    EXPECT_EQ(listedUnits, units);
    // More units than tables means the sections are not all empty. Otherwise two empty unit lists
    // would still compare equal.
    EXPECT_GT(units.size(), tables.size());
}

// --- where a topic opens --------------------------------------------------------

TEST(HelpFiles, a_topic_opens_in_the_help_window_at_its_anchor) {
    HelpFiles help;
    help.select(QFileInfo(kHelpDir).path(), false);
    EXPECT_EQ(help.viewer(), HelpViewer::Window);
    FakeServices fakes;
    EXPECT_TRUE(help.show(fakes.shell, fakes.messages, &fakes.helpView, help::Conversion));
    ASSERT_EQ(fakes.helpView.shown.size(), 1u);
    EXPECT_EQ(fakes.helpView.shown[0].fileName(), "conversion.html");
    EXPECT_EQ(fakes.helpView.shown[0].fragment(), "conversion-window");
    EXPECT_TRUE(fakes.shell.opened.empty());
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST(HelpFiles, the_browser_preference_opens_the_same_page_and_anchor_in_the_browser) {
    HelpFiles help;
    help.select(QFileInfo(kHelpDir).path(), true);
    EXPECT_EQ(help.viewer(), HelpViewer::Browser);
    FakeServices fakes;
    EXPECT_TRUE(help.show(fakes.shell, fakes.messages, &fakes.helpView, help::GraphSheet));
    ASSERT_EQ(fakes.shell.opened.size(), 1u);
    // The expected URL is the local page with the topic's anchor as its fragment.
    EXPECT_EQ(fakes.shell.opened[0], QUrl::fromLocalFile(QDir(kHelpDir).filePath("graph.html")).resolved(QUrl("#graph-sheet")));
    EXPECT_TRUE(fakes.helpView.shown.empty());
}

// An empty folder makes show fail. The message names the missing page in native separators under
// the help subfolder, with the program's title.
TEST(HelpFiles, missing_pages_are_reported_with_the_path) {
    qxtest::TempDir dir;
    HelpFiles help;
    help.select(dir.path(), false);
    FakeServices fakes;
    EXPECT_FALSE(help.show(fakes.shell, fakes.messages, &fakes.helpView, help::Editor));
    EXPECT_TRUE(fakes.helpView.shown.empty());
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(fakes.messages.shown[0].text.contains(QDir::toNativeSeparators(dir.file("help/windows.html"))));
    EXPECT_EQ(fakes.messages.shown[0].title, "Quandrelix");
}

// A shell that fails to open is reported, and the message ends with the path of the page it tried.
TEST(HelpFiles, a_browser_that_does_not_start_is_reported) {
    HelpFiles help;
    help.select(QFileInfo(kHelpDir).path(), true);
    FakeServices fakes;
    fakes.shell.succeed = false;
    EXPECT_FALSE(help.show(fakes.shell, fakes.messages, &fakes.helpView, help::Contents));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(fakes.messages.shown[0].text.endsWith(QDir::toNativeSeparators(QDir(kHelpDir).filePath("index.html"))));
}

// --- the help window --------------------------------------------------------------

TEST(HelpWindowTest, shows_the_topic_goes_back_and_forward_and_to_the_contents) {
    // Contents moves to the index page. Back and forward are checked as enabled first, because a
    // click on a disabled button would leave the page unchanged and hide the cause.
    HelpWindow window;
    HelpFiles help;
    help.select(QFileInfo(kHelpDir).path(), false);
    window.showPage(help.topicUrl(help::Settings));
    EXPECT_EQ(window.source().fileName(), "settings.html");
    EXPECT_EQ(window.source().fragment(), "settings");
    EXPECT_TRUE(window.browser()->toPlainText().contains("Help preference"));

    window.findChild<QToolButton*>("cbHelpContents")->click();
    EXPECT_EQ(window.source().fileName(), "index.html");
    auto* back = window.findChild<QToolButton*>("cbHelpBack");
    auto* forward = window.findChild<QToolButton*>("cbHelpForward");
    ASSERT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(window.source().fileName(), "settings.html");
    ASSERT_TRUE(forward->isEnabled());
    forward->click();
    EXPECT_EQ(window.source().fileName(), "index.html");
}

// Keeps finding until the selection comes back to the first match's start, which proves the search
// wraps. The guard of 50 makes a search that never wraps fail instead of loop forever.
TEST(HelpWindowTest, the_find_box_finds_the_next_match_and_wraps_round) {
    HelpWindow window;
    HelpFiles help;
    help.select(QFileInfo(kHelpDir).path(), false);
    window.showPage(help.topicUrl(help::Contents));
    window.findBox()->setText(QStringLiteral("conversion"));
    ASSERT_TRUE(window.findNext());
    const int first = window.browser()->textCursor().selectionStart();
    int guard = 0;
    int position = first;
    do {
        ASSERT_TRUE(window.findNext());
        position = window.browser()->textCursor().selectionStart();
    } while (position != first && ++guard < 50);
    EXPECT_EQ(position, first) << "came round to the first match";
    // A successful find leaves the status empty. A miss sets "Not found", and editing the text
    // clears it.
    EXPECT_TRUE(window.findStatus()->text().isEmpty());
    window.findBox()->setText(QStringLiteral("no such words here"));
    EXPECT_FALSE(window.findNext());
    EXPECT_EQ(window.findStatus()->text(), QStringLiteral("Not found")) << "a miss is told in the window";
    window.findBox()->setText(QStringLiteral("conversion"));
    EXPECT_TRUE(window.findStatus()->text().isEmpty()) << "gone once the text changes";
    EXPECT_TRUE(window.findNext());
}

// The help window is the program's own, not one of the windows that take
// the standard look of their controls: a page on the desktop's base colour
// (no light green), a find box as any other.
TEST(HelpWindowTest, is_drawn_in_the_desktop_s_own_colours) {
    // Compares the browser's own palette and a pixel of the grabbed viewport with the application
    // palette for that widget. The find box and status label are compared the same way.
    HelpWindow window;
    HelpFiles help;
    help.select(QFileInfo(kHelpDir).path(), false);
    window.showPage(help.topicUrl(help::Contents));
    window.show();
    auto colour = [](const QColor& c) { return c.name().toStdString(); };
    const QColor base = QApplication::palette(window.browser()).color(QPalette::Base);
    EXPECT_EQ(colour(window.browser()->palette().color(QPalette::Base)), colour(base));
    const QImage page = window.browser()->viewport()->grab().toImage();
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(colour(page.pixelColor(2, 2)), colour(base)) << "the page's background as drawn";
    EXPECT_EQ(colour(window.findBox()->palette().color(QPalette::Base)),
              colour(QApplication::palette(window.findBox()).color(QPalette::Base)));
    EXPECT_EQ(colour(window.findStatus()->palette().color(QPalette::WindowText)),
              colour(QApplication::palette(window.findStatus()).color(QPalette::WindowText)));
}

// The first time over the window that asked for help, then where the user
// left it, from a section of its own.
TEST(HelpWindowTest, opens_centred_over_the_asking_window_then_where_it_was_left) {
    // The screen is fixed at 1600x1000 so placement does not depend on the test machine. The
    // asking window must be active before showPage for the help window to centre over it.
    qxtest::MapStore settings;
    const QRect screen(0, 0, 1600, 1000);
    FormContext context{&settings, [screen](QPoint) { return screen; }, nullptr};
    HelpFiles help;
    help.select(QFileInfo(kHelpDir).path(), false);
    QWidget asking;
    asking.setGeometry(200, 150, 500, 300);
    asking.show();
    asking.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&asking));
    QtHelpViewService first;
    first.setFormContext(context);
    first.showPage(help.topicUrl(help::Contents));
    ASSERT_NE(first.window(), nullptr);
    const QRect frame = first.window()->placedFrame();
    const QPoint offCentre = frame.center() - asking.frameGeometry().center();
    // Centring divides sizes in half, so up to two pixels of total offset are allowed.
    EXPECT_LE(offCentre.manhattanLength(), 2) << "centred over it, to the pixel of rounding";
    first.window()->placeFrameAt(QPoint(60, 70));
    first.closeWindow();
    EXPECT_EQ(settings.values["LeftPos"], "60");
    EXPECT_EQ(settings.values["TopPos"], "70");

    // A new service with the same settings store opens at the stored position instead of centring
    // again.
    QtHelpViewService again;
    again.setFormContext(context);
    again.showPage(help.topicUrl(help::Contents));
    ASSERT_NE(again.window(), nullptr);
    EXPECT_EQ(again.window()->placedFrame().topLeft(), QPoint(60, 70));
    again.closeWindow();
}

// --- F1 and the Help items of the windows ------------------------------------------

class HelpInProgram : public qxtest::StartedProgram {
protected:
    // Every test in this group starts the program and uses the shipped pages in the help window.
    void SetUp() override {
        start();
        state->help.select(QFileInfo(kHelpDir).path(), false);
    }
    // The topic ids the help window was asked for, by their anchors.
    QStringList shownAnchors() const {
        QStringList anchors;
        for (const QUrl& url : fakes.helpView.shown) anchors << url.fileName() + u'#' + url.fragment();
        return anchors;
    }
    static QString placeOf(help::Topic topic) {
        const help::TopicPlace& place = help::topicPlace(topic);
        return QString::fromLatin1(place.page) + u'#' + QString::fromLatin1(place.anchor);
    }
};

struct WindowCase {
    const char* name;
    WindowId id;
    help::Topic topic;
};

void PrintTo(const WindowCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class F1InEveryWindow : public HelpInProgram, public ::testing::WithParamInterface<WindowCase> {};

// F1 goes to the focused child if the form has one, or else to the form itself. Exactly one page
// must open, and no message must be shown.
TEST_P(F1InEveryWindow, opens_the_topic_of_the_window_once) {
    program->windowModes().show(GetParam().id, 2);
    QxForm* form = program->form(GetParam().id);
    ASSERT_NE(form, nullptr);
    QWidget* target = form->focusWidget() != nullptr ? form->focusWidget() : form;
    QTest::keyClick(target, Qt::Key_F1);
    EXPECT_EQ(shownAnchors(), QStringList{placeOf(GetParam().topic)});
    EXPECT_TRUE(fakes.messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, F1InEveryWindow,
                         ::testing::Values(WindowCase{"editor", WindowId::EqEdit, help::Editor},
                                           WindowCase{"minibar", WindowId::MiniBar, help::MiniBar},
                                           WindowCase{"bigmac", WindowId::BigMac, help::BigMac},
                                           WindowCase{"formula_list", WindowId::FormList, help::FormulaList},
                                           WindowCase{"conversion", WindowId::Conversion, help::Conversion},
                                           WindowCase{"graph_sheet", WindowId::Graph, help::GraphSheet}),
                         [](const auto& info) { return std::string(info.param.name); });

// Finds the visible setup dialog among the top-level widgets by object name, and then sends F1 to
// it.
TEST_F(HelpInProgram, f1_in_a_dialog_opens_the_dialog_s_topic) {
    program->showSetupDialog(false);
    QWidget* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmQXSetup") && w->isVisible()) dialog = w;
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_F1);
    EXPECT_EQ(shownAnchors(), QStringList{placeOf(help::Settings)});
}

struct HelpItemCase {
    const char* name;
    WindowId id;
    const char* item;
    help::Topic topic;
};

void PrintTo(const HelpItemCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class HelpItemOfWindow : public HelpInProgram, public ::testing::WithParamInterface<HelpItemCase> {};

// Each window's own Help item, triggered by object name, must open that window's topic.
TEST_P(HelpItemOfWindow, passes_the_window_s_own_topic) {
    program->windowModes().show(GetParam().id, 2);
    QxForm* form = program->form(GetParam().id);
    ASSERT_NE(form, nullptr);
    trigger(form, GetParam().item);
    EXPECT_EQ(shownAnchors(), QStringList{placeOf(GetParam().topic)});
}

INSTANTIATE_TEST_SUITE_P(
    Items, HelpItemOfWindow,
    ::testing::Values(HelpItemCase{"editor_menu", WindowId::EqEdit, "mnuEqEdit_ShowHelp", help::Editor},
                      HelpItemCase{"formula_list_menu", WindowId::FormList, "mnuFormList_ShowHelp", help::FormulaList},
                      HelpItemCase{"conversion_menu", WindowId::Conversion, "mnuCovertHelp_F1", help::Conversion},
                      HelpItemCase{"graph_menu", WindowId::Graph, "mnuPlotShowHelp", help::GraphSheet}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpInProgram, the_help_command_opens_the_topic_of_the_focused_window) {
    program->windowModes().show(WindowId::Conversion, 2);
    QxForm* conversion = program->form(WindowId::Conversion);
    ASSERT_NE(conversion, nullptr);
    conversion->activateWindow();
    // setActiveWindow makes the window active at once, without waiting for the window system to
    // answer activateWindow. showHelp then picks the topic of the active window.
    QApplication::setActiveWindow(conversion);
    state->showHelp();
    EXPECT_EQ(shownAnchors(), QStringList{placeOf(help::Conversion)});
}

}  // namespace

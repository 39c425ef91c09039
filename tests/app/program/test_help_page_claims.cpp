// What the help pages say about the program, checked against the program.
// Every example that states a result is marked
//   <span class="example" data-...><code class="formula">F</code> is <span class="result">R</span></span>
// and typed into the editor in the context it names (data-angle "Rad",
// "Deg" or "Grad", data-format a display format's name, data-places the
// decimal places, data-records "name=formula" of the user-defined formulas
// it uses; Rad, Decimal and 4 places unless named, the C locale): the
// result box shows exactly the stated text. Every menu, menu item and tool
// button a page names is marked
//   <span class="menu|item|button" data-in="frmWindow">caption</span>
// and stands in that window under that caption: a menu of its menu bar, an
// item of one of its menus, a tool button by its action's text or tip. An
// item or button the page says opens a window names it (data-opens="frmOther"),
// and choosing it shows that window.

#include "started_program.h"

#include "editor/equation_editor_window.h"
#include "quandrelix.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qx;

const QString kHelpDir = QStringLiteral(QX_HELP_DIR);

QString readPage(const QString& name) {
    QFile file(QDir(kHelpDir).filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The hand-written pages; the reference pages are written from the engine.
QStringList pageNames() {
    QStringList names = QDir(kHelpDir).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    names.removeAll(QStringLiteral("builtins.html"));
    names.removeAll(QStringLiteral("units.html"));
    return names;
}

// The text a reader sees of a piece of a page: no tags, entities read, every
// run of white space one blank.
QString shownText(QString html) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    html.remove(tag);
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html.simplified();
}

struct Marked {
    QString attributes;  // of the opening tag
    QString inner;       // the HTML inside it
};

// Every <span class="kind" ...> of the page with what it holds, nested
// spans included.
std::vector<Marked> markedSpans(const QString& page, const QString& kind) {
    std::vector<Marked> found;
    const QString open = QStringLiteral("<span class=\"%1\"").arg(kind);
    for (qsizetype at = page.indexOf(open); at >= 0; at = page.indexOf(open, at + 1)) {
        const qsizetype tagEnd = page.indexOf(u'>', at);
        qsizetype depth = 1;
        qsizetype i = tagEnd + 1;
        qsizetype innerEnd = -1;
        while (depth > 0) {
            const qsizetype nextOpen = page.indexOf(QStringLiteral("<span"), i);
            const qsizetype nextClose = page.indexOf(QStringLiteral("</span>"), i);
            if (nextClose < 0) break;
            if (nextOpen >= 0 && nextOpen < nextClose) {
                ++depth;
                i = nextOpen + 5;
            } else {
                --depth;
                innerEnd = nextClose;
                i = nextClose + 7;
            }
        }
        if (depth == 0)
            found.push_back({page.mid(at + open.size(), tagEnd - at - open.size()), page.mid(tagEnd + 1, innerEnd - tagEnd - 1)});
    }
    return found;
}

QString attribute(const QString& attributes, const QString& name) {
    const QRegularExpression re(QStringLiteral("data-%1=\"([^\"]*)\"").arg(name));
    const QRegularExpressionMatch m = re.match(attributes);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString firstOf(const QString& html, const QString& pattern) {
    const QRegularExpressionMatch m =
        QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(html);
    return m.hasMatch() ? shownText(m.captured(1)) : QString();
}

// ---- Examples

struct Example {
    QString page;
    QString formula;
    QString result;
    QString angle;
    QString format;
    int places = 4;
    QStringList records;  // "name=formula"
};

void PrintTo(const Example& e, std::ostream* os) {
    *os << e.page.toStdString() << ": " << e.formula.toStdString() << " -> " << e.result.toStdString();
}

std::vector<Example> pageExamples() {
    std::vector<Example> examples;
    for (const QString& name : pageNames()) {
        const QString page = readPage(name);
        for (const Marked& m : markedSpans(page, QStringLiteral("example"))) {
            Example e;
            e.page = name;
            e.formula = firstOf(m.inner, QStringLiteral("<code class=\"formula\">(.*?)</code>"));
            e.result = firstOf(m.inner, QStringLiteral("<span class=\"result\">(.*?)</span>"));
            e.angle = attribute(m.attributes, QStringLiteral("angle"));
            e.format = attribute(m.attributes, QStringLiteral("format"));
            const QString places = attribute(m.attributes, QStringLiteral("places"));
            if (!places.isEmpty()) e.places = places.toInt();
            const QString records = attribute(m.attributes, QStringLiteral("records"));
            if (!records.isEmpty()) e.records = records.split(u';');
            examples.push_back(e);
        }
    }
    return examples;
}

int16_t angleUnitNamed(const QString& name) {
    if (name == u"Deg") return QX_ANGLE_DEGREES;
    if (name == u"Grad") return QX_ANGLE_GRADS;
    return QX_ANGLE_RADIANS;
}

int16_t displayFormatNamed(const QString& name) {
    static const char* const names[] = {"Decimal", "Fraction", "Octal", "Hex",   "Binary", "Scientific",
                                        "Currency", "Number",  "DMS",   "Roman", "Words"};
    for (int16_t f = 0; f < 11; ++f)
        if (name == QLatin1String(names[f])) return f;
    return QX_FORMAT_DECIMAL;
}

class ResultBox : public qxtest::StartedEditor {
protected:
    // The user-defined formulas the example names, then the formula in the
    // editor with the example's display options: what the result box shows.
    QString shownInContext(const Example& e) {
        for (const QString& record : e.records) {
            const qsizetype equals = record.indexOf(u'=');
            auto items = program->collectionArea().newLinkItems();
            items->poke(QStringLiteral("DDEFnName"), record.left(equals));
            items->poke(QStringLiteral("DDEFunction"), record.mid(equals + 1));
            items->poke(QStringLiteral("DDECode"), QStringLiteral("846"));
            items->poke(QStringLiteral("DDEActionCommand"), QStringLiteral("UDFAdd"));
        }
        program->editor()->logic().applyDisplayOptions(
            DisplayOptions{static_cast<int16_t>(e.places), angleUnitNamed(e.angle), displayFormatNamed(e.format)});
        program->road().setEquationText(e.formula);
        QCoreApplication::processEvents();
        return program->editor()->resultEdit()->text();
    }
    ::testing::AssertionResult showsAsStated(const Example& e) {
        const QString shown = shownInContext(e);
        if (shown == e.result) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the page states " << e.result.toStdString() << ", the program shows "
                                             << shown.toStdString();
    }
};

class HelpExample : public ResultBox, public ::testing::WithParamInterface<Example> {};

TEST_P(HelpExample, gives_the_result_the_page_states) {
    const Example& e = GetParam();
    ASSERT_FALSE(e.formula.isEmpty()) << "an example without its formula";
    ASSERT_FALSE(e.result.isEmpty()) << "an example without its result";
    EXPECT_TRUE(showsAsStated(e));
}

std::string exampleRowName(const ::testing::TestParamInfo<Example>& info) {
    std::string name = QFileInfo(info.param.page).baseName().toStdString() + "_" + std::to_string(info.index);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpExample, ::testing::ValuesIn(pageExamples()), exampleRowName);

// From a fault: a tolerance of half the last stated digit let "2" stand for
// a shown 2.4.
TEST_F(ResultBox, is_taken_exactly_as_shown_in_the_context_the_page_names) {
    Example e;
    e.page = QStringLiteral("made-up.html");
    e.formula = QStringLiteral("12/5");
    e.result = QStringLiteral("2");
    EXPECT_FALSE(showsAsStated(e)) << "a result rounded from what is shown";
    e.result = QStringLiteral("2.4");
    EXPECT_FALSE(showsAsStated(e)) << "fewer places than are shown";
    e.result = QStringLiteral("2.4000");
    EXPECT_TRUE(showsAsStated(e));
    e.places = 1;
    e.result = QStringLiteral("2.4");
    EXPECT_TRUE(showsAsStated(e)) << "in the context the page names";
}

// ---- Menus, items and tool buttons by caption

struct NamedCaption {
    QString page;
    QString kind;  // "menu", "item" or "button"
    QString window;
    QString caption;
    QString opens;  // the window it opens, when the page says so
};

void PrintTo(const NamedCaption& c, std::ostream* os) {
    *os << c.page.toStdString() << ": " << c.kind.toStdString() << " \"" << c.caption.toStdString() << "\" in "
        << c.window.toStdString();
}

std::vector<NamedCaption> pageCaptions() {
    std::vector<NamedCaption> named;
    for (const QString& name : pageNames()) {
        const QString page = readPage(name);
        for (const char* kind : {"menu", "item", "button"})
            for (const Marked& m : markedSpans(page, QString::fromLatin1(kind)))
                named.push_back({name, QString::fromLatin1(kind), attribute(m.attributes, QStringLiteral("in")),
                                 shownText(m.inner), attribute(m.attributes, QStringLiteral("opens"))});
    }
    return named;
}

// A caption as the user reads it: the access key's "&" gone, and without
// the key hint that follows a wide gap.
QString readCaption(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    static const QRegularExpression hint(QStringLiteral("(\\t|  ).*$"));
    caption.remove(hint);
    return caption.trimmed();
}

bool inMenu(const QAction* action) {
    for (QObject* shown : action->associatedObjects())
        if (qobject_cast<QMenu*>(shown)) return true;
    return false;
}

bool onToolBar(const QAction* action) {
    for (QObject* shown : action->associatedObjects())
        if (qobject_cast<QToolBar*>(shown)) return true;
    return false;
}

// A shown top-level window by its name, or null.
QWidget* shownWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

class HelpCaption : public qxtest::StartedProgram, public ::testing::WithParamInterface<NamedCaption> {};

TEST_P(HelpCaption, stands_in_its_window) {
    const NamedCaption& c = GetParam();
    start();
    QxForm* window = nullptr;
    for (WindowId id : kShownWindows)
        if (windowName(id) == c.window) {
            program->windowModes().show(id, kModeShow);
            window = program->form(id);
        }
    ASSERT_NE(window, nullptr) << "no window " << c.window.toStdString();
    QAction* found = nullptr;
    auto take = [&found](QAction* a, bool matches) {
        if (!found && matches) found = a;
    };
    if (c.kind == u"menu") {
        for (QAction* a : window->menuBar()->actions()) take(a, readCaption(a->text()) == c.caption);
    } else if (c.kind == u"item") {
        for (QAction* a : window->findChildren<QAction*>())
            take(a, inMenu(a) && !a->menu() && readCaption(a->text()) == c.caption);
    } else {
        for (QAction* a : window->findChildren<QAction*>())
            take(a, onToolBar(a) && (a->text() == c.caption || a->toolTip() == c.caption));
    }
    ASSERT_NE(found, nullptr);
    if (c.opens.isEmpty()) return;
    ASSERT_EQ(shownWindow(c.opens), nullptr) << c.opens.toStdString() << " was open before";
    found->trigger();
    EXPECT_NE(shownWindow(c.opens), nullptr) << "it does not open " << c.opens.toStdString();
}

// Before any rate file has been read the currency table is not listed, and
// the conversion window stays on the table the page names.
class ForexItem : public qxtest::StartedProgram {};

TEST_F(ForexItem, before_any_rates_shows_the_table_the_page_names) {
    const std::vector<Marked> named = markedSpans(readPage(QStringLiteral("conversion.html")),
                                                  QStringLiteral("forex-before-rates"));
    ASSERT_EQ(named.size(), 1u);
    start();
    ASSERT_FALSE(QFileInfo::exists(data.file(QStringLiteral("OANDA.CSV"))));
    QAction* forex = child(program->editor(), "mnuEqEdit_ConversionScreenForex");
    ASSERT_NE(forex, nullptr);
    forex->trigger();
    QxForm* conversion = program->form(WindowId::Conversion);
    ASSERT_NE(conversion, nullptr);
    EXPECT_TRUE(conversion->isVisible());
    auto* tables = conversion->findChild<QComboBox*>(QStringLiteral("ComboConversionFn"));
    ASSERT_NE(tables, nullptr);
    EXPECT_FALSE(tables->findText(QStringLiteral("FOREX")) >= 0) << "listed without rates";
    EXPECT_EQ(tables->currentText(), shownText(named[0].inner));
}

std::string captionRowName(const ::testing::TestParamInfo<NamedCaption>& info) {
    return QFileInfo(info.param.page).baseName().toStdString() + "_" + info.param.kind.toStdString() + "_" +
           std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpCaption, ::testing::ValuesIn(pageCaptions()), captionRowName);

// ---- Statements that were once false, each kept marked so the checks above
// reach it

struct Statement {
    const char* label;
    const char* page;
    const char* formulaOrKind;
    const char* resultOrCaption;
};

void PrintTo(const Statement& s, std::ostream* os) { *os << s.label; }

class HelpStatement : public ::testing::TestWithParam<Statement> {};

TEST_P(HelpStatement, is_marked_for_the_checks) {
    const Statement& s = GetParam();
    const QString page = QString::fromLatin1(s.page);
    bool marked = false;
    for (const Example& e : pageExamples())
        marked = marked || (e.page == page && e.formula == QString::fromUtf8(s.formulaOrKind) &&
                            e.result == QString::fromUtf8(s.resultOrCaption));
    for (const NamedCaption& c : pageCaptions())
        marked = marked || (c.page == page && c.kind == QLatin1String(s.formulaOrKind) &&
                            c.caption == QString::fromUtf8(s.resultOrCaption));
    EXPECT_TRUE(marked);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HelpStatement,
    ::testing::Values(Statement{"hex_sign_digit", "language.html", "#FF", "-1.0000"},
                      Statement{"hex_leading_zero", "language.html", "#0FF", "255.0000"},
                      Statement{"binary_sign_digit", "language.html", ":1010", "-6.0000"},
                      Statement{"bracket_never_closed", "language.html", "(1", "#B/C (bracket close)"},
                      Statement{"bracket_never_opened", "language.html", "1)", "#B/E (bad expression)"},
                      Statement{"editor_action_menu", "windows.html", "menu", "Action"},
                      Statement{"editor_built_in_menu", "windows.html", "menu", "Built-in Function"},
                      Statement{"configure_button", "settings.html", "button", "Configure"},
                      Statement{"configure_button_tip", "settings.html", "button",
                                "Configure colors and other properties"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

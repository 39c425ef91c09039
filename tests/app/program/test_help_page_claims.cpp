// What the help pages say about the program, checked against the program.
// Every example that states a result is marked
//   <span class="example" data-...><code class="formula">F</code> is <span class="result">R</span></span>
// and worked out by the engine in the context it names (data-angle "Rad",
// "Deg" or "Grad", data-format a display format's name, data-places the
// decimal places, data-records "name=formula" of the user-defined formulas
// it uses; Rad, Decimal and 4 places unless named, the C locale). A number
// stated in the Decimal format holds to the digits it shows; any other
// result is the text the result box shows. Every menu, menu item and tool
// button a page names is marked
//   <span class="menu|item|button" data-in="frmWindow">caption</span>
// and stands in that window under that caption: a menu of its menu bar, an
// item of one of its menus, a tool button by its action's text or tip.

#include "started_program.h"

#include "editor/engine_evaluator.h"
#include "quandrelix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>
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

int statedDecimals(const QString& number) {
    const qsizetype point = number.indexOf(u'.');
    return point < 0 ? 0 : static_cast<int>(number.size() - point - 1);
}

class HelpExample : public qxtest::StartedProgram, public ::testing::WithParamInterface<Example> {};

TEST_P(HelpExample, gives_the_result_the_page_states) {
    const Example& e = GetParam();
    ASSERT_FALSE(e.formula.isEmpty()) << "an example without its formula";
    ASSERT_FALSE(e.result.isEmpty()) << "an example without its result";
    start();
    for (const QString& record : e.records) {
        const qsizetype equals = record.indexOf(u'=');
        auto items = program->collectionArea().newLinkItems();
        items->poke(QStringLiteral("DDEFnName"), record.left(equals));
        items->poke(QStringLiteral("DDEFunction"), record.mid(equals + 1));
        items->poke(QStringLiteral("DDECode"), QStringLiteral("846"));
        items->poke(QStringLiteral("DDEActionCommand"), QStringLiteral("UDFAdd"));
    }
    const DisplayOptions options{static_cast<int16_t>(e.places), angleUnitNamed(e.angle), displayFormatNamed(e.format)};
    QString shown;
    EngineEvaluator evaluator(*engine);
    evaluator.startTest(e.formula, nullptr, options, [&shown](const QString& text, int) { shown = text; });
    if (e.result.startsWith(u'#') || options.displayFormat != QX_FORMAT_DECIMAL) {
        EXPECT_EQ(shown, e.result);
        return;
    }
    bool statedIsNumber = false;
    bool shownIsNumber = false;
    const double stated = e.result.toDouble(&statedIsNumber);
    const double value = shown.toDouble(&shownIsNumber);
    ASSERT_TRUE(statedIsNumber) << e.result.toStdString();
    ASSERT_TRUE(shownIsNumber) << "the program shows " << shown.toStdString();
    EXPECT_LE(std::fabs(value - stated), 0.5 * std::pow(10.0, -statedDecimals(e.result)))
        << "the program shows " << shown.toStdString();
}

std::string exampleRowName(const ::testing::TestParamInfo<Example>& info) {
    std::string name = QFileInfo(info.param.page).baseName().toStdString() + "_" + std::to_string(info.index);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpExample, ::testing::ValuesIn(pageExamples()), exampleRowName);

// ---- Menus, items and tool buttons by caption

struct NamedCaption {
    QString page;
    QString kind;  // "menu", "item" or "button"
    QString window;
    QString caption;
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
                                 shownText(m.inner)});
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
    bool found = false;
    if (c.kind == u"menu") {
        for (const QAction* a : window->menuBar()->actions()) found = found || readCaption(a->text()) == c.caption;
    } else if (c.kind == u"item") {
        for (const QAction* a : window->findChildren<QAction*>())
            found = found || (inMenu(a) && !a->menu() && readCaption(a->text()) == c.caption);
    } else {
        for (const QAction* a : window->findChildren<QAction*>())
            found = found || (onToolBar(a) && (a->text() == c.caption || a->toolTip() == c.caption));
    }
    EXPECT_TRUE(found);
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
    ::testing::Values(Statement{"hex_sign_digit", "language.html", "#FF", "-1"},
                      Statement{"hex_leading_zero", "language.html", "#0FF", "255"},
                      Statement{"binary_sign_digit", "language.html", ":1010", "-6"},
                      Statement{"bracket_never_closed", "language.html", "(1", "#B/C (bracket close)"},
                      Statement{"bracket_never_opened", "language.html", "1)", "#B/E (bad expression)"},
                      Statement{"editor_action_menu", "windows.html", "menu", "Action"},
                      Statement{"editor_built_in_menu", "windows.html", "menu", "Built-in Function"},
                      Statement{"configure_button", "settings.html", "button", "Configure"},
                      Statement{"configure_button_tip", "settings.html", "button",
                                "Configure colors and other properties"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

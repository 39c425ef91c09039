// Syntax colouring: the colour table and its settings, the colouring of the
// large-print view's coloured box through the token scan, the transfers of
// text and selection between that box and the plain one, the engine's own
// scan and mapping behind them, and the colour dialog.

#include "editor/syntax_colouring.h"

#include "app_test_support.h"
#include "editor/rich_box.h"
#include "fake_equation_box.h"
#include "shell/numbers.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <map>

#include "printed_cases.h"

namespace {

using namespace qx;
using qxtest::TempDir;

// Every config in this file uses the "General" section, the same section
// HighlighterTest::setSetting writes to. The plain-number check passed in is app::isPlainNumber.
app::Config makeConfig(const QString& file) {
    app::Config c(file, [](const QString& t) { return app::isPlainNumber(t); });
    c.SetIniSection(QStringLiteral("General"));
    return c;
}

// ---- The colour table

TEST(SyntaxColourTable, defaults_by_group) {
    SyntaxColours colours;
    // Group numbers outside the named constants, including -1, read as 0 rather than failing.
    const std::map<int, uint32_t> expected{
        {kSynBackground, 0xFFFF00}, {kSynText, 0},          {kSynUdv, 0xFF0000},
        {kSynUdf, 0xFF0000},        {kSynBuiltIn, 0x00FF00}, {kSynConversionFn, 0xFF0000},
        {kSynBuiltInAlias, 0x00FF00}, {kSynLocalVariable, 0xFF0000}, {kSynBuiltInConstant, 0xFF0000},
        {kSynConversionUnit, 0xFF00FF}, {8, 0},             {98, 0},
        {101, 0},                   {-1, 0}};
    for (const auto& [group, colour] : expected) EXPECT_EQ(colours.SynHiGroupColor(group), colour) << group;
}

TEST(SyntaxColourTable, built_in_aliases_share_the_built_in_colour) {
    SyntaxColours colours;
    // Setting the alias group changes the built-in group's colour too, so the two share one slot.
    colours.setGroupColour(kSynBuiltInAlias, 0x123456);
    EXPECT_EQ(colours.SynHiGroupColor(kSynBuiltIn), 0x123456u);
    colours.setGroupColour(42, 0x777777);  // no slot: nothing changes
    EXPECT_EQ(colours.SynHiGroupColor(42), 0u);
}

TEST(SyntaxColourTable, saved_colours_load_back_and_missing_keys_read_as_defaults) {
    TempDir dir;
    app::Config config = makeConfig(dir.file("q.ini"));
    SyntaxColours colours;
    colours.SynHiColorsLoad(config);
    // Loading from a missing file leaves it missing; the file first appears when the colours are
    // saved.
    EXPECT_FALSE(QFile::exists(dir.file("q.ini")));  // reading writes nothing
    colours.setGroupColour(kSynUdf, 0x0000FF);
    colours.SynHiColorsSave(config);
    const QByteArray file = qxtest::readFile(dir.file("q.ini"));
    // Colours are stored as decimal numbers: 0x0000FF is saved as 255, and the unchanged
    // background 0xFFFF00 as 16776960. So unchanged groups are written too.
    EXPECT_TRUE(file.contains("FnGrp_UDF_Col=255")) << file.constData();
    EXPECT_TRUE(file.contains("FnGrp_Background_Col=16776960")) << file.constData();
    SyntaxColours again;
    again.SynHiColorsLoad(config);
    EXPECT_EQ(again.SynHiGroupColor(kSynUdf), 0x0000FFu);
    // After reloading, the changed group comes back as saved and an untouched group keeps its
    // default.
    EXPECT_EQ(again.SynHiGroupColor(kSynConversionUnit), 0xFF00FFu);
}

// ---- The highlighter over fakes

// A rich box that keeps one colour per character.
struct FakeRichBox : IRichBox {
    // One colour per character of value; start and length are the selection; onChange plays the
    // part of the box's change event.
    QString value;
    std::vector<uint32_t> colours;
    int start = 0, length = 0;
    uint32_t background = 0;
    // Counts how many times redraw was switched off.
    int redrawOffs = 0;
    bool redraw = true;
    std::function<void()> onChange;

    QString text() const override { return value; }
    void setText(const QString& t) override {
        // Setting the same text again returns before onChange fires, so an echo of an unchanged
        // text cannot loop between the boxes. A new text resets every character to the filler
        // colour.
        if (t == value) return;
        value = t;
        colours.assign(static_cast<size_t>(t.size()), 0xDEAD);
        if (onChange) onChange();
    }
    int selStart() const override { return start; }
    int selLength() const override { return length; }
    void setSelection(int s, int l) override {
        start = s;
        length = l;
    }
    void replaceSelection(const QString& t) override {
        // The selection is spliced out for t. The colours are only resized, with the filler colour
        // added at the end.
        value = value.left(start) + t + value.mid(start + length);
        colours.resize(static_cast<size_t>(value.size()), 0xDEAD);
        if (onChange) onChange();
    }
    void setSelectionColour(uint32_t c) override {
        // Colouring stops at the end of the colour array, so a selection running past the text is
        // clipped.
        for (int i = start; i < start + length && i < static_cast<int>(colours.size()); ++i)
            colours[static_cast<size_t>(i)] = c;
    }
    void setBackground(uint32_t c) override { background = c; }
    void setRedraw(bool on) override {
        if (!on) ++redrawOffs;
        redraw = on;
    }
    QFont font() const override { return shownFont; }
    // Models one batch. It counts the batch, takes a new text if it differs, paints everything the
    // whole colour, then paints each span. A span whose spelling differs from the text at its
    // place is spliced in, and shift adds the length difference. Later spans keep their original
    // positions, so a three-letter name respelt with six letters moves every later span on by 3.
    // Each splice fires onChange.
    void colourText(uint32_t whole, const std::vector<ColourSpan>& spans, const QString* newText) override {
        ++batches;
        if (newText && *newText != value) {
            value = *newText;
            colours.assign(static_cast<size_t>(value.size()), 0xDEAD);
        }
        std::fill(colours.begin(), colours.end(), whole);
        int shift = 0;
        for (const ColourSpan& span : spans) {
            const int from = span.start + shift;
            int length = span.length;
            if (!span.spelling.isEmpty() && value.mid(from, length) != span.spelling) {
                value = value.left(from) + span.spelling + value.mid(from + length);
                colours.resize(static_cast<size_t>(value.size()), whole);
                shift += static_cast<int>(span.spelling.size()) - length;
                length = static_cast<int>(span.spelling.size());
                if (onChange) onChange();
            }
            for (int i = from; i < from + length && i < static_cast<int>(colours.size()); ++i)
                colours[static_cast<size_t>(i)] = span.colour;
        }
    }
    // Returned by font(); the dialog test sets it to check that the sample copies it.
    QFont shownFont;
    int batches = 0;
};

// Names and their groups; a scan reports every whole name it knows, with the
// known spelling. Line breaks are taken away and put back after ";", one
// position each, as the engine does for a box that counts one per break.
struct FakeSyntaxEngine : ISyntaxEngine {
    // Keys are lower-case and scan() lowers each word before looking it up, so matching ignores
    // case; the stored spelling is what gets reported.
    std::map<QString, std::pair<int, QString>> names;  // lower-case name -> group, spelling
    int scans = 0;

    // A word starts at a letter and runs over letters and digits. Only known words are reported,
    // and the scan stops as soon as onToken returns false. For example, in "sin(a)" it reports sin
    // at 0 with length 3, then a at 4 with length 1.
    void scan(const QString& text, const std::function<bool(const SyntaxToken&)>& onToken) override {
        ++scans;
        int i = 0;
        while (i < text.size()) {
            if (!text[i].isLetter()) {
                ++i;
                continue;
            }
            int j = i;
            while (j < text.size() && text[j].isLetterOrNumber()) ++j;
            auto it = names.find(text.mid(i, j - i).toLower());
            if (it != names.end() && !onToken({it->second.first, i, j - i, it->second.second, QString()})) return;
            i = j;
        }
    }
    // A break goes after each ";" not already followed by one. A break added before the selection
    // moves start on by one; one added inside the selection lengthens it. For example,
    // "a=2;sin(a)" with start 5 gets its break after index 3, so start becomes 6.
    QString textToBox(const QString& text, int& start, int& length) override {
        QString out;
        const int s0 = start, l0 = length;
        for (int i = 0; i < text.size(); ++i) {
            out += text[i];
            if (text[i] == u';' && (i + 1 >= text.size() || text[i + 1] != u'\n')) {
                out += u'\n';
                if (i < s0) ++start;
                else if (i < s0 + l0) ++length;
            }
        }
        return out;
    }
    // Every break in the box is dropped, not only the added ones, and start and length are pulled
    // back to match. For example, box "a=1;\nsin(a)" with start 9 gives "a=1;sin(a)" and start 8.
    QString boxToText(const QString& boxText, int& start, int& length) override {
        QString out;
        const int s0 = start, l0 = length;
        for (int i = 0; i < boxText.size(); ++i) {
            if (boxText[i] != u'\n') {
                out += boxText[i];
                continue;
            }
            if (i < s0) --start;
            else if (i < s0 + l0) --length;
        }
        return out;
    }
    // Walks the box skipping breaks until start non-break characters have been passed. For
    // example, plain position 4 in "a=1;\na+1" lands on box index 5. Length is left as it is.
    void markBox(const QString& boxText, const QString&, int& start, int&) override {
        int passed = 0, i = 0;
        for (; i < boxText.size(); ++i) {
            if (boxText[i] == u'\n') continue;
            if (passed == start) break;
            ++passed;
        }
        start = i;
    }
    void markText(const QString& boxText, const QString&, int& start, int&) override {
        // Takes off one position for each break before start. For example, box position 7 in
        // "a=1;\na+1" becomes plain position 6.
        start -= static_cast<int>(boxText.left(start).count(u'\n'));
    }
};

// The large-print view's side, recorded; on screen unless told.
struct RecordedSyntaxView : ISyntaxView {
    bool richShown = false, classicChecked = false, highlightingChecked = false;
    // Starts on screen, so colouring happens straight away unless a test clears this.
    bool shown = true;
    void showRichBox(bool rich) override { richShown = rich; }
    void checkMenus(bool classic, bool highlighting) override {
        classicChecked = classic;
        highlightingChecked = highlighting;
    }
    bool onScreen() const override { return shown; }
};

// The editor's refreshes, each box in the order asked.
struct RecordedRefresh : IEditorStateRefresh, IStatusBarRefresh {
    // Both kinds of refresh go into one list, so their order relative to each other is kept.
    std::vector<IEquationBox*> boxes;
    void updateEditorState(IEquationBox& box) override { boxes.push_back(&box); }
    void updateStatusBar(IEquationBox& box) override { boxes.push_back(&box); }
};

struct RecordedRewrites : ITextRewritten {
    std::vector<QString> texts;
    void textRewritten(const QString& text) override { texts.push_back(text); }
};

class HighlighterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // pi is reported as "PI", so auto-format has a case rewrite to make. ln is an alias, to
        // check that it shares the built-in colour. a is a local variable.
        engine.names = {{QStringLiteral("sin"), {kSynBuiltIn, QStringLiteral("sin")}},
                        {QStringLiteral("pi"), {kSynBuiltInConstant, QStringLiteral("PI")}},
                        {QStringLiteral("ln"), {kSynBuiltInAlias, QStringLiteral("ln")}},
                        {QStringLiteral("a"), {kSynLocalVariable, QStringLiteral("a")}}};
        links.plainBox = &plain;
        links.richBox = &rich;
        links.view = &view;
        syn.attachView(links);
        // The view's change handlers, as the large-print view wires them.
        plain.onChange = [this] {
            ++plainChanges;
            syn.SynHiTextToRtb();
        };
        rich.onChange = [this] { syn.SynHiColorizeFromRtb(); };
        // One recorder serves as both peers, so status bar and editor state refreshes land in a
        // single ordered list.
        syn.peers().statusBar = &refresh;
        syn.peers().editorState = &refresh;
    }
    void setSetting(const char* key, const char* value) {
        config.IniWrite(QStringLiteral("General"), QString::fromLatin1(key), QString::fromLatin1(value));
    }
    uint32_t colourAt(int i) const { return rich.colours[static_cast<size_t>(i)]; }

    // Members are built in the order declared. dir must come before config, which names a file
    // inside it, and engine before syn, which holds it.
    TempDir dir;
    app::Config config = makeConfig(dir.file("q.ini"));
    FakeSyntaxEngine engine;
    SyntaxHighlighter syn{config, engine};
    qxtest::FakeEquationBox plain;
    FakeRichBox rich;
    SyntaxViewLinks links;
    RecordedSyntaxView view;
    int plainChanges = 0;
    RecordedRefresh refresh;
};

TEST_F(HighlighterTest, switched_off_the_plain_box_shows_and_nothing_is_coloured) {
    setSetting("BMSynHi", "FALSE");
    plain.value = QStringLiteral("sin(pi)");
    // With the switch off, neither transfer nor marking may scan, and the coloured box stays
    // empty.
    syn.SynHiInit();
    EXPECT_FALSE(syn.SynHiEnabled());
    EXPECT_FALSE(view.richShown);
    EXPECT_TRUE(view.classicChecked);
    EXPECT_FALSE(view.highlightingChecked);
    EXPECT_EQ(rich.text(), QString());
    syn.SynHiTextToRtb();
    syn.SynHiTextMarkRtb(plain);
    EXPECT_EQ(engine.scans, 0);
}

TEST_F(HighlighterTest, init_reads_the_switch_and_only_the_users_choice_is_stored) {
    syn.SynHiInit();  // "BMSynHi" missing: on, and it stays missing
    EXPECT_TRUE(syn.SynHiEnabled());
    // The file either doesn't exist or has no "BMSynHi" key: a default that was only read is never
    // written.
    EXPECT_FALSE(QFile::exists(dir.file("q.ini")) && qxtest::readFile(dir.file("q.ini")).contains("BMSynHi"));
    syn.SynHiSetEnabled(false);
    EXPECT_TRUE(qxtest::readFile(dir.file("q.ini")).contains("BMSynHi=FALSE"));
    syn.SynHiSetEnabled(true);
    EXPECT_TRUE(qxtest::readFile(dir.file("q.ini")).contains("BMSynHi=TRUE"));
}

TEST_F(HighlighterTest, each_token_takes_its_groups_colour_on_the_background) {
    plain.value = QStringLiteral("a=2;sin(a)+ln(pi)");
    plain.start = 5;
    syn.SynHiInit();  // "BMSynHi" missing: on
    EXPECT_TRUE(view.richShown);
    EXPECT_TRUE(view.highlightingChecked);
    // One break is added after ";". In the box, sin is at 5 to 7, ln at 12 and pi at 15; the five
    // tokens are a, sin, a, ln and pi.
    EXPECT_EQ(rich.text(), QStringLiteral("a=2;\nsin(a)+ln(pi)"));
    EXPECT_EQ(rich.background, 0xFFFF00u);
    EXPECT_EQ(colourAt(0), 0xFF0000u);  // a, local variable
    EXPECT_EQ(colourAt(1), 0u);         // "=" plain text
    for (int i = 5; i < 8; ++i) EXPECT_EQ(colourAt(i), 0x00FF00u) << i;  // sin
    EXPECT_EQ(colourAt(12), 0x00FF00u);   // ln: an alias, coloured as a built-in
    EXPECT_EQ(colourAt(15), 0xFF0000u);   // pi: a constant
    // The plain caret at 5 comes after the break added at index 4, so it maps to 6.
    EXPECT_EQ(rich.start, 6);             // the caret moved past the inserted break
    EXPECT_EQ(rich.batches, 1);  // all in one change of the box
    EXPECT_EQ(syn.tokensColoured(), 5);
}

TEST_F(HighlighterTest, each_change_is_scanned_once_and_coloured_in_one_batch) {
    syn.SynHiInit();
    const int scans = engine.scans;
    const int batches = rich.batches;
    plain.setText(QStringLiteral("sin(pi)+ln(2)"));
    EXPECT_EQ(engine.scans, scans + 1);
    EXPECT_EQ(rich.batches, batches + 1);
    // In "sin(pi)+ln(2)", index 9 is the "n" of ln, coloured as a built-in.
    EXPECT_EQ(colourAt(9), 0x00FF00u);
}

TEST_F(HighlighterTest, a_view_off_screen_is_coloured_only_once_it_is_shown) {
    view.shown = false;
    syn.attachView(links);
    syn.SynHiInit();
    plain.setText(QStringLiteral("a=2;sin(a)"));
    plain.setText(QStringLiteral("a=2;sin(a)+pi"));
    plain.start = 6;
    syn.SynHiTextMarkRtb(plain);
    // While the view is off screen, two text changes and a marking cause no scan at all.
    EXPECT_EQ(engine.scans, 0);
    EXPECT_EQ(rich.text(), QString());
    view.shown = true;
    syn.viewShown();
    // On showing, only the latest text is scanned, once. The caret at 6 maps to 7 past the break.
    EXPECT_EQ(engine.scans, 1);
    EXPECT_EQ(rich.text(), QStringLiteral("a=2;\nsin(a)+pi"));
    EXPECT_EQ(colourAt(0), 0xFF0000u);                                    // a, local variable
    for (int i = 5; i < 8; ++i) EXPECT_EQ(colourAt(i), 0x00FF00u) << i;  // sin
    EXPECT_EQ(colourAt(12), 0xFF0000u);                                   // pi
    EXPECT_EQ(rich.start, 7);  // the caret, past the break
    syn.viewShown();           // nothing missed since: nothing done
    EXPECT_EQ(engine.scans, 1);
}

TEST_F(HighlighterTest, auto_format_rewrites_names_and_keeps_the_caret) {
    setSetting("SynAutoFormat", "TRUE");
    plain.value = QStringLiteral("2*Pi+SIN(1)");
    plain.start = 4;
    syn.SynHiInit();
    // Both rewrites only change letter case, so the lengths stay the same and the caret at 4 needs
    // no shift. Index 2 is the P of PI, coloured as a constant.
    EXPECT_EQ(rich.text(), QStringLiteral("2*PI+sin(1)"));
    EXPECT_EQ(rich.start, 4);
    EXPECT_EQ(colourAt(2), 0xFF0000u);
    // Typed into the coloured box, a name reaches the plain box as typed
    // and shows in the engine's spelling.
    rich.setText(QStringLiteral("2*pi"));
    EXPECT_EQ(plain.text(), QStringLiteral("2*pi"));
    syn.SynHiParse();
    // The name typed as "pi" keeps its spelling in the plain box; parsing then respells it in the
    // coloured box only.
    EXPECT_EQ(rich.text(), QStringLiteral("2*PI"));
}

// Only letter-case rewrites of the same length are made, and the rewritten
// text goes on once to the other views.
TEST_F(HighlighterTest, auto_format_passes_a_case_rewrite_on_once_and_skips_other_lengths) {
    // "len" is reported with a longer spelling, so it must stay as typed but still be coloured as
    // a conversion function.
    engine.names[QStringLiteral("len")] = {kSynConversionFn, QStringLiteral("Length")};
    RecordedRewrites rewrites;
    syn.peers().textRewritten = &rewrites;
    // This is a reference, so it sees every text recorded after this point.
    const std::vector<QString>& passedOn = rewrites.texts;
    setSetting("SynAutoFormat", "TRUE");
    plain.value = QStringLiteral("SIN(1)+len(1)+PI");
    syn.SynHiInit();
    EXPECT_EQ(rich.text(), QStringLiteral("sin(1)+len(1)+PI"));
    for (int i = 7; i < 10; ++i) EXPECT_EQ(colourAt(i), 0xFF0000u) << i;
    ASSERT_EQ(passedOn.size(), 1u);
    EXPECT_EQ(passedOn[0], QStringLiteral("sin(1)+len(1)+PI"));
    // The views take the text: the next colouring rewrites nothing.
    plain.value = passedOn[0];
    // The plain box now holds the rewritten text, so colouring it again finds nothing to pass on
    // and the count stays at one.
    syn.SynHiTextToRtb();
    EXPECT_EQ(passedOn.size(), 1u);
}

TEST_F(HighlighterTest, typing_in_the_coloured_box_reaches_the_plain_box_once) {
    syn.SynHiInit();
    rich.start = 9;
    // Box caret 9 in "a=1;\nsin(a)" has one break before it, so it maps to plain position 8.
    rich.setText(QStringLiteral("a=1;\nsin(a)"));
    EXPECT_EQ(plain.text(), QStringLiteral("a=1;sin(a)"));
    EXPECT_EQ(plain.selStart(), 8);
    EXPECT_EQ(plainChanges, 1);  // its change event did not come back into the coloured box
    EXPECT_EQ(rich.text(), QStringLiteral("a=1;\nsin(a)"));
    // Index 5 is the s of sin, just after the break.
    EXPECT_EQ(colourAt(5), 0x00FF00u);
}

TEST_F(HighlighterTest, selections_map_both_ways_and_the_plain_side_is_refreshed) {
    plain.value = QStringLiteral("a=1;a+1");
    syn.SynHiInit();
    plain.setSelection(4, 1);
    // Plain selection start 4 maps past the break to box position 5, and box position 7 maps back
    // to 6.
    syn.SynHiTextMarkRtb(plain);
    EXPECT_EQ(rich.start, 5);
    rich.setSelection(7, 1);
    syn.SynHiRtbMarkText();
    EXPECT_EQ(plain.selStart(), 6);
    EXPECT_EQ(plain.selLength(), 1);
    // Two refreshes are recorded, the first for the plain box.
    ASSERT_EQ(refresh.boxes.size(), 2u);
    EXPECT_EQ(refresh.boxes[0], &plain);
}

TEST_F(HighlighterTest, a_colour_change_recolours_and_tells_the_dialog) {
    plain.value = QStringLiteral("sin(1)");
    syn.SynHiInit();
    int told = 0;
    syn.hooks().colourChanged = [&] { ++told; };
    // A new colour notifies the hook once and recolours the box at once, but nothing is written to
    // the config until it is saved.
    syn.SynHiGroupColorSet(kSynBuiltIn, 0x0000FF);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(colourAt(0), 0x0000FFu);
    EXPECT_FALSE(QFile::exists(dir.file("q.ini")) &&
                 qxtest::readFile(dir.file("q.ini")).contains("FnGrp_BuiltInFn_Col"));  // not stored yet
}

// ---- The engine's own scan and mapping

class SyntaxEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copies the built engine library into the temp dir under the file name the binding
        // expects. SetUp runs after binding and engine are constructed, but before any test body
        // calls the engine.
        ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(QX_ENGINE_LIBRARY),
                                dir.file(QString::fromLatin1(app::EngineBinding::kLibraryFileName))));
    }
    TempDir dir;
    app::EngineBinding binding{dir.path()};
    BindingSyntaxEngine engine{binding};
};

TEST_F(SyntaxEngineTest, the_scan_reports_a_built_in_with_its_place) {
    std::vector<SyntaxToken> tokens;
    engine.scan(QStringLiteral("1+sin(2)"), [&](const SyntaxToken& t) {
        tokens.push_back(t);
        return true;
    });
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens[0].group, kSynBuiltIn);
    // In "1+sin(2)", sin starts at 2 and has length 3.
    EXPECT_EQ(tokens[0].start, 2);
    EXPECT_EQ(tokens[0].length, 3);
}

// The colour the dialog offers for local variables shows: the real scan
// reports them as their own group, where defined and where used.
TEST_F(SyntaxEngineTest, the_scan_reports_local_variables_in_their_group) {
    std::vector<SyntaxToken> tokens;
    engine.scan(QStringLiteral("a=1;a*2"), [&](const SyntaxToken& t) {
        tokens.push_back(t);
        return true;
    });
    // Both a's are reported: the definition at 0 and the use at 4, after ";".
    ASSERT_EQ(tokens.size(), 2u);
    for (const SyntaxToken& t : tokens) {
        EXPECT_EQ(t.group, kSynLocalVariable);
        EXPECT_EQ(t.length, 1);
    }
    EXPECT_EQ(tokens[0].start, 0);
    EXPECT_EQ(tokens[1].start, 4);
}

TEST_F(SyntaxEngineTest, statements_become_lines_one_position_per_break) {
    int start = 4, length = 0;
    // The break after the first ";" is at index 3, before the caret at 4, so start becomes 5.
    EXPECT_EQ(engine.textToBox(QStringLiteral("a=1;b=2;a+b"), start, length), QStringLiteral("a=1;\nb=2;\na+b"));
    EXPECT_EQ(start, 5);
    start = 6;
    length = 5;  // "=2;\na": the break inside the selection shortens it
    // Selection 6 for 5 is "=2;\na". The break at index 4 is before it, so start drops to 5; the
    // break at index 9 is inside it, so length drops to 4.
    EXPECT_EQ(engine.boxToText(QStringLiteral("a=1;\nb=2;\na+b"), start, length), QStringLiteral("a=1;b=2;a+b"));
    EXPECT_EQ(start, 5);
    EXPECT_EQ(length, 4);
}

struct TypedCase {
    const char* label;
    QString text;
    // Counted in UTF-16 positions of the box text, where an equation's "\r\n" shows as one break.
    int at;          // where the character is typed, in the coloured box
    QString after;   // the equation afterwards
};

void PrintTo(const TypedCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class TypedInTheColouredBox : public SyntaxEngineTest, public ::testing::WithParamInterface<TypedCase> {};

// From a fault: the equation came back through the engine's 8-bit copy,
// "?" for every character outside Windows-1252 and nothing after a NUL.
TEST_P(TypedInTheColouredBox, leaves_every_other_character_as_it_was) {
    const TypedCase& c = GetParam();
    // The caret is put at the text's end before mapping into the box; after the Z is inserted, the
    // caret sits just after it.
    int start = static_cast<int>(c.text.size()), length = 0;
    const QString shown = engine.textToBox(c.text, start, length);
    EXPECT_FALSE(shown.contains(u'?'));
    QString edited = shown;
    edited.insert(c.at, u'Z');
    start = c.at + 1;
    length = 0;
    EXPECT_EQ(engine.boxToText(edited, start, length), c.after);
    // The mapped caret must land just after the typed Z, with an empty selection.
    EXPECT_EQ(c.after[start - 1], u'Z');
    EXPECT_EQ(length, 0);
}

// A NUL followed by 300 digits, to check that everything after the NUL survives; 301 is the text's
// end.
const QString kNulThenText = QString(QChar(0)) + QString(300, u'7');

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedInTheColouredBox,
    ::testing::Values(
        TypedCase{"pi_and_euro", QStringLiteral("2*\u03C0+1+\u20AC"), 7, QStringLiteral("2*\u03C0+1+\u20ACZ")},
        TypedCase{"emoji", QStringLiteral("1+\U0001F600"), 4, QStringLiteral("1+\U0001F600Z")},
        TypedCase{"nul_first", kNulThenText, 301, kNulThenText + u'Z'},
        TypedCase{"cr_lf_kept", QStringLiteral("1+2\r\n+3"), 6, QStringLiteral("1+2\r\n+3Z")},
        TypedCase{"before_a_statement_break", QStringLiteral("a=1;b=2"), 3, QStringLiteral("a=1Z;b=2")},
        TypedCase{"after_a_statement_break", QStringLiteral("a=1;b=2"), 5, QStringLiteral("a=1;Zb=2")}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.label); });

TEST_F(SyntaxEngineTest, removing_a_break_of_the_box_changes_nothing_and_an_equations_own_break_goes) {
    int start = 0, length = 0;
    const QString shown = engine.textToBox(QStringLiteral("a=1;b=2\r\n+1"), start, length);
    // The break after ";" is added by the box; the one before "+1" stands for the equation's own
    // "\r\n".
    ASSERT_EQ(shown, QStringLiteral("a=1;\nb=2\n+1"));
    QString edited = shown;
    // Index 4 is the break the box added after ";", so removing it gives back the original
    // equation.
    edited.remove(4, 1);
    EXPECT_EQ(engine.boxToText(edited, start, length), QStringLiteral("a=1;b=2\r\n+1"));
    // Resets start and length, which the previous mapping changed, before the second edit is
    // mapped.
    engine.textToBox(QStringLiteral("a=1;b=2\r\n+1"), start, length);
    edited = shown;
    // Index 8 is the break standing for "\r\n", so the equation loses its "\r\n".
    edited.remove(8, 1);
    EXPECT_EQ(engine.boxToText(edited, start, length), QStringLiteral("a=1;b=2+1"));
}

// ---- The coloured box over a text edit

TEST(TextEditRichBox, colours_the_selection_and_keeps_one_position_per_break) {
    QTextEdit edit;
    prepareRichEquationBox(edit);
    TextEditRichBox box(&edit);
    box.setText(QStringLiteral("a=1;\nsin(a)"));
    box.setSelection(5, 3);
    EXPECT_EQ(box.selStart(), 5);
    EXPECT_EQ(box.selLength(), 3);
    // Colours are 0x00BBGGRR, so 0x00FF00 is green, 0xFF0000 blue and 0x0000FF red. Position 6
    // reads the format of index 5, the first selected character.
    box.setSelectionColour(0x00FF00);  // 0x00BBGGRR: green
    QTextCursor c(edit.document());
    c.setPosition(6);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 255, 0));
    // A batch colours the whole text, then its spans, and keeps the selection.
    box.colourText(0x0000FF, {{0, 1, 0xFF0000, QString()}, {5, 3, 0x00FF00, QStringLiteral("SIN")}}, nullptr);
    auto colourAt = [&edit](int position) {
        QTextCursor at(edit.document());
        at.setPosition(position);
        return at.charFormat().foreground().color();
    };
    // The format before a position is that of the character before it.
    EXPECT_EQ(colourAt(1), QColor(0, 0, 255));  // "a": 0xFF0000 is blue
    EXPECT_EQ(colourAt(3), QColor(255, 0, 0));  // "1": the whole text's red
    EXPECT_EQ(colourAt(7), QColor(0, 255, 0));  // "I" of the new spelling
    EXPECT_EQ(box.text(), QStringLiteral("a=1;\nSIN(a)"));
    EXPECT_EQ(box.selStart(), 5);
    EXPECT_EQ(box.selLength(), 3);
    box.setText(QStringLiteral("a=1;\nsin(a)"));
    box.setSelection(5, 3);
    box.replaceSelection(QStringLiteral("SIN"));
    EXPECT_EQ(box.text(), QStringLiteral("a=1;\nSIN(a)"));
    // The box's own edits must not feed the text edit's undo history.
    EXPECT_FALSE(edit.isUndoRedoEnabled());
}

struct NewTextCase {
    const char* label;
    QString before;
    QString after;
    int selStart;  // the selection asked for afterwards
    int selLength;
};

void PrintTo(const NewTextCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class RichBoxNewText : public ::testing::TestWithParam<NewTextCase> {};

// A new text comes in the same batch as its colours: every character of it,
// changed or not, ends in the colour of its span, and the selection asked
// for afterwards is the box's.
TEST_P(RichBoxNewText, takes_the_new_text_in_its_colours) {
    const NewTextCase& c = GetParam();
    QTextEdit edit;
    prepareRichEquationBox(edit);
    TextEditRichBox box(&edit);
    // The first batch brings in the "before" text with a first span, and the caret is put at its
    // end before the new text arrives.
    box.colourText(0x0000FF, {{0, 2, 0x00FF00, QString()}}, &c.before);
    box.setSelection(static_cast<int>(c.before.size()), 0);
    // The spans: every other character green, the rest the whole text's red.
    std::vector<ColourSpan> spans;
    // Spans cover every even position. For example, "1+2*37" gets green at 0, 2 and 4, and red
    // from the whole colour at 1, 3 and 5.
    for (int i = 0; i < c.after.size(); i += 2) spans.push_back({i, 1, 0x00FF00, QString()});
    box.colourText(0x0000FF, spans, &c.after);
    box.setSelection(c.selStart, c.selLength);
    EXPECT_EQ(box.text(), c.after);
    for (int i = 0; i < c.after.size(); ++i) {
        // Breaks are skipped; only visible characters are checked for colour.
        if (c.after[i] == u'\n') continue;
        QTextCursor at(edit.document());
        at.setPosition(i + 1);  // the format of the character before
        EXPECT_EQ(at.charFormat().foreground().color(), i % 2 == 0 ? QColor(0, 255, 0) : QColor(255, 0, 0))
            << "character " << i;
    }
    EXPECT_EQ(box.selStart(), c.selStart);
    EXPECT_EQ(box.selLength(), c.selLength);
    EXPECT_EQ(edit.textCursor().position(), c.selStart + c.selLength) << "the caret at the selection's end";
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RichBoxNewText,
    ::testing::Values(NewTextCase{"typed_at_the_end", QStringLiteral("1+2*3"), QStringLiteral("1+2*37"), 6, 0},
                      NewTextCase{"typed_in_the_middle", QStringLiteral("1+2*3"), QStringLiteral("1+92*3"), 3, 0},
                      NewTextCase{"deleted_at_the_start", QStringLiteral("11+2"), QStringLiteral("1+2"), 0, 0},
                      NewTextCase{"repeated_character", QStringLiteral("1+22+3"), QStringLiteral("1+222+3"), 5, 0},
                      NewTextCase{"line_break_added", QStringLiteral("a=1;b=2"), QStringLiteral("a=1;\nb=2"), 5, 3},
                      NewTextCase{"line_break_taken", QStringLiteral("a=1;\nb=2"), QStringLiteral("a=1;b=2"), 0, 7},
                      NewTextCase{"all_replaced", QStringLiteral("sin(1)"), QStringLiteral("42"), 1, 1},
                      NewTextCase{"emptied", QStringLiteral("12"), QString(), 0, 0}),
    [](const ::testing::TestParamInfo<NewTextCase>& info) { return std::string(info.param.label); });

// A selection asked for again is still brought into view after the user
// scrolled away from it, or after the text around it changed.
TEST(TextEditRichBox, brings_the_selection_into_view_each_time_it_is_set) {
    QTextEdit edit;
    prepareRichEquationBox(edit);
    // Forty lines in an 80-pixel-high view overflow it, so the end starts out of view unless the
    // box scrolls there.
    edit.resize(200, 80);
    edit.show();
    TextEditRichBox box(&edit);
    QString lines;
    for (int i = 0; i < 40; ++i) lines += QStringLiteral("a=%1;\n").arg(i);
    box.setText(lines);
    const int end = static_cast<int>(lines.size());
    auto caretInView = [&edit] { return edit.viewport()->rect().contains(edit.cursorRect().center()); };
    box.setSelection(end, 0);
    ASSERT_TRUE(caretInView());
    // Setting the same selection a second time must keep it in view.
    box.setSelection(end, 0);
    EXPECT_TRUE(caretInView());
    edit.verticalScrollBar()->setValue(0);
    ASSERT_FALSE(caretInView());
    box.setSelection(end, 0);
    EXPECT_TRUE(caretInView()) << "scrolled away";
    const int bottom = edit.verticalScrollBar()->value();
    QTextCursor other(edit.document());
    other.setPosition(0);
    other.insertText(QStringLiteral("b=1;\nb=2;\nb=3;\nb=4;\nb=5;\nb=6;\n"));
    // Six lines added before the caret push it down, and the old scroll value is put back, so the
    // caret is out of view until the selection is set again.
    edit.verticalScrollBar()->setValue(bottom);
    box.setSelection(end, 0);
    EXPECT_TRUE(caretInView()) << "the text before it grew";
}

// ---- The dialog

TEST(SyntaxSample, pieces_in_their_groups_colours) {
    SyntaxColours colours;
    colours.setGroupColour(kSynConversionFn, 0x010203);
    const SyntaxSample sample = buildSyntaxSample(colours);
    EXPECT_EQ(sample.text, QStringLiteral(" Basic + LDV + UDV + UDF ( 1 + 2 ) * sin ( 1.2 ) * Length ( meter ) * BIC"));
    ASSERT_EQ(sample.spans.size(), 14u);
    // Each span includes the space before its piece, as " Length" shows.
    EXPECT_EQ(sample.text.mid(sample.spans[9].start, sample.spans[9].length), QStringLiteral(" Length"));
    EXPECT_EQ(sample.spans[9].colour, 0x010203u);
    // BIC is left at the constant group's default colour.
    EXPECT_EQ(sample.spans[13].colour, 0xFF0000u);  // BIC, a constant
}

class SyntaxDialogTest : public HighlighterTest {
protected:
    void SetUp() override {
        HighlighterTest::SetUp();
        SyntaxDialogLinks dialogLinks;
        // The picker stub records the colour it was offered and returns answer. An answer left
        // unset acts as a cancelled picker.
        dialogLinks.pickColour = [this](uint32_t current) -> std::optional<uint32_t> {
            offered.push_back(current);
            return answer;
        };
        dialogLinks.showBigMac = [this] { ++bigMacShown; };
        dialog = new SyntaxColourDialog(FormContext{}, syn, std::move(dialogLinks));
        dialog->load();
        dialog->show();
        list = dialog->control<QListWidget>(QStringLiteral("lbHLItem"));
        accept = dialog->control<QPushButton>(QStringLiteral("cbSynHLAccept"));
        cancel = dialog->control<QPushButton>(QStringLiteral("cbSynHLCancel"));
        plain.value = QStringLiteral("sin(1)");
        // The highlighter is started after the dialog exists, over the text "sin(1)".
        syn.SynHiInit();
    }
    void TearDown() override {
        // Accept or Escape may already have unloaded the dialog, so the QPointer checks it still
        // exists before unload. Posting DeferredDelete then runs any pending deleteLater before
        // the next test.
        QPointer<SyntaxColourDialog> guard(dialog);
        if (guard) guard->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int rowOf(const char* caption) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == QString::fromLatin1(caption)) return i;
        // -1 when no item has that caption.
        return -1;
    }

    SyntaxColourDialog* dialog = nullptr;
    QListWidget* list = nullptr;
    QPushButton* accept = nullptr;
    QPushButton* cancel = nullptr;
    std::optional<uint32_t> answer;
    std::vector<uint32_t> offered;
    int bigMacShown = 0;
};

TEST_F(SyntaxDialogTest, opens_with_its_items_and_both_buttons_off) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quandrelix Syntax Highlight Color Configure"));
    ASSERT_EQ(list->count(), 9);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Background"));
    EXPECT_EQ(list->item(8)->text(), QStringLiteral("Built-in constant"));
    EXPECT_FALSE(accept->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_TRUE(dialog->isStayOnTop());
}

TEST_F(SyntaxDialogTest, the_sample_takes_the_lettering_of_the_coloured_box) {
    rich.shownFont = QFont(QStringLiteral("Courier"), 21);
    rich.shownFont.setBold(true);
    dialog->SynHiPreview();
    const QFont sample = dialog->control(QStringLiteral("rtbColSample"))->font();
    EXPECT_EQ(sample.family(), QStringLiteral("Courier"));
    EXPECT_TRUE(sample.bold());
    EXPECT_EQ(sample.pointSize(), 21);
}

TEST_F(SyntaxDialogTest, a_picked_colour_recolours_and_accept_stores_it) {
    answer = 0x0000FF;
    dialog->itemDoubleClicked(rowOf("Built-in function"));
    ASSERT_EQ(offered.size(), 1u);
    // The picker is offered the current built-in default. The picked colour reaches the coloured
    // box at once, before Accept.
    EXPECT_EQ(offered[0], 0x00FF00u);
    EXPECT_EQ(colourAt(0), 0x0000FFu);
    EXPECT_TRUE(accept->isEnabled());
    accept->click();
    // Accept writes the colour as decimal 255 and then unloads the dialog.
    EXPECT_TRUE(qxtest::readFile(dir.file("q.ini")).contains("FnGrp_BuiltInFn_Col=255"));
    EXPECT_TRUE(dialog->unloaded());
}

TEST_F(SyntaxDialogTest, a_cancelled_colour_dialog_changes_nothing) {
    // answer is left unset, so the picker returns no colour: the group keeps its default and
    // Accept stays off.
    dialog->itemDoubleClicked(rowOf("Conversion units"));
    EXPECT_EQ(syn.SynHiGroupColor(kSynConversionUnit), 0xFF00FFu);
    EXPECT_FALSE(accept->isEnabled());
}

TEST_F(SyntaxDialogTest, cancel_brings_the_stored_colours_back_and_stays_open) {
    answer = 0x123456;
    dialog->itemDoubleClicked(rowOf("Background"));
    EXPECT_EQ(rich.background, 0x123456u);
    cancel->click();
    // Cancel restores the stored default and applies it to the box's background again. It then
    // switches itself off and leaves the dialog open.
    EXPECT_EQ(syn.SynHiGroupColor(kSynBackground), 0xFFFF00u);
    EXPECT_EQ(rich.background, 0xFFFF00u);
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_FALSE(dialog->unloaded());
}

TEST_F(SyntaxDialogTest, escape_cancels_then_closes) {
    answer = 0x123456;
    dialog->itemDoubleClicked(rowOf("Basic text"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Escape);
    // Escape first restores the text colour to its default of 0, then unloads. Nothing is written.
    EXPECT_EQ(syn.SynHiGroupColor(kSynText), 0u);
    EXPECT_TRUE(dialog->unloaded());
    EXPECT_FALSE(QFile::exists(dir.file("q.ini")) &&
                 qxtest::readFile(dir.file("q.ini")).contains("FnGrp_Text_Col"));
}

}  // namespace

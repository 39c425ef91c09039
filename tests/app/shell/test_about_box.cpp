// The about box: the copyright slide's geometry, what the box shows, the
// buttons that reach the desktop, the toggle that ignores a second press
// while it runs, and the box reached through the program's links.

#include "shell/about_box.h"
#include "shell/about_texts.h"
#include "shell/config_settings_store.h"

#include "app_test_support.h"
#include "fake_services.h"
#include "printed_cases.h"
#include "started_program.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using namespace qx;
using app::CopyrightSlide;

// Steps the slide until step returns false, counting only the steps that returned true; span is a
// copy that step changes in place, and that copy is returned as the final geometry.
CopyrightSlide::Span runToEnd(CopyrightSlide& slide, CopyrightSlide::Span span, int* steps = nullptr) {
    int n = 0;
    while (slide.step(span)) ++n;
    if (steps) *steps = n;
    return span;
}

TEST(CopyrightSlide, collapses_one_unit_a_step_until_narrower_than_ten) {
    // begin returns true here because no slide is running yet.
    CopyrightSlide slide;
    ASSERT_TRUE(slide.begin(0));
    int steps = 0;
    const auto end = runToEnd(slide, {0, 200}, &steps);
    // 200 down to 9 wide: 191 steps, the right edge kept at 200.
    EXPECT_EQ(steps, 191);
    EXPECT_EQ(end.width, 9);
    EXPECT_EQ(end.left, 191);
    EXPECT_TRUE(slide.textShown());
    EXPECT_FALSE(slide.busy());
}

TEST(CopyrightSlide, expands_back_to_the_text_boxs_left_edge) {
    CopyrightSlide slide;
    // The first begin and run collapse the picture, and the second begin(20) turns the slide
    // round, so it widens again until its left edge is back at 20 and its width back at 100.
    slide.begin(20);
    auto span = runToEnd(slide, {20, 100});
    ASSERT_TRUE(slide.begin(20));
    span = runToEnd(slide, span);
    EXPECT_EQ(span.left, 20);
    EXPECT_EQ(span.width, 100);
    EXPECT_FALSE(slide.textShown());
}

TEST(CopyrightSlide, a_toggle_is_refused_while_one_runs_and_a_narrow_picture_ends_at_once) {
    CopyrightSlide slide;
    ASSERT_TRUE(slide.begin(0));
    CopyrightSlide::Span span{0, 50};
    // After one step the slide is busy, so the begin below must return false and leave the run
    // going.
    ASSERT_TRUE(slide.step(span));
    EXPECT_FALSE(slide.begin(0));
    CopyrightSlide narrow;
    narrow.begin(0);
    CopyrightSlide::Span small{0, 5};
    // A picture already narrower than ten ends the slide on its first step, leaving its width at 5
    // but still counting the text as shown.
    EXPECT_FALSE(narrow.step(small));
    EXPECT_EQ(small.width, 5);
    EXPECT_TRUE(narrow.textShown());
}

struct ParagraphCase {
    const char* label;
    const char* text;
    const char* shown;
};

// Prints only the label, so a failing case is named rather than dumped as raw text.
void PrintTo(const ParagraphCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class LicenceParagraphs : public ::testing::TestWithParam<ParagraphCase> {};

TEST_P(LicenceParagraphs, join_the_lines_and_break_only_at_blank_lines) {
    EXPECT_EQ(app::licenceParagraphs(QString::fromLatin1(GetParam().text)), QString::fromLatin1(GetParam().shown));
}

// The cases show the rules: lines within a paragraph are joined by one space, paragraphs are
// separated by CR LF, and a run of blank or whitespace-only lines gives one break; for example
// "a\r\nb\r\n\r\n\r\nc\r\n" becomes "a b\r\nc", and text made only of blank lines gives an empty
// string.
INSTANTIATE_TEST_SUITE_P(
    Texts, LicenceParagraphs,
    ::testing::Values(
        ParagraphCase{"one_line", "MIT License\n", "MIT License"},
        ParagraphCase{"lines_of_a_paragraph_joined", "to deal\nin the Software", "to deal in the Software"},
        ParagraphCase{"blank_line_is_a_paragraph_break", "Title\n\nFirst line\nsecond line.\n",
                      "Title\r\nFirst line second line."},
        ParagraphCase{"cr_lf_lines_and_several_blank_lines", "a\r\nb\r\n\r\n\r\nc\r\n", "a b\r\nc"},
        ParagraphCase{"a_line_of_blanks_is_blank", "a\n   \nb", "a\r\nb"},
        ParagraphCase{"blanks_at_the_ends_of_lines_make_one", "a  \n  b\n", "a b"},
        ParagraphCase{"nothing", "\n\n", ""}),
    [](const auto& info) { return std::string(info.param.label); });

class AboutBoxTest : public ::testing::Test {
protected:
    // store takes state.config by reference, and it is safe to do so here because state is
    // declared before store and is therefore built first; the screen function returns a 1600 by
    // 1000 area, which sets the centre (800, 500) checked below, and the close callback counts
    // each close.
    AboutBoxTest() : store(state.config) {
        state.services = fakes.services();
        state.appTitle = QStringLiteral("Quandrelix v2.5.0");
        state.config.setIniFile(data.file(QStringLiteral("QX.ini")));
        state.config.SetIniSection(QStringLiteral("General"));
        box = new AboutBox(FormContext{&store, [](QPoint) { return QRect(0, 0, 1600, 1000); }}, state, QIcon(),
                           [this] { ++closed; });
        box->show();
    }
    // The box may already have deleted itself; the QPointer is then null, and deleting a null
    // pointer does nothing.
    ~AboutBoxTest() override { delete box.data(); }
    QPushButton* button(const char* name) const { return box->control<QPushButton>(QString::fromLatin1(name)); }
    QWidget* picture() const { return box->control(QStringLiteral("pbGraphic")); }
    void finishSlide() {
        // Drives the slide by hand, capped at 2000 steps so that a slide that never ends cannot
        // hang the test.
        for (int i = 0; i < 2000 && box->slide().busy(); ++i) box->slideStep();
    }

    qxtest::TempDir data;
    app::AppState state;
    app::FakeServices fakes;
    ConfigSettingsStore store;
    QPointer<AboutBox> box;
    int closed = 0;
};

TEST_F(AboutBoxTest, shows_the_title_version_and_web_address_centred_on_top) {
    EXPECT_EQ(box->windowTitle(), "Quandrelix About");
    EXPECT_EQ(box->control<QLabel>("lblVersion")->text(), "Quandrelix v2.5.0");
    EXPECT_EQ(button("cbWebBrowser")->text(), app::kMakerWebAddress);
    EXPECT_EQ(button("cbCopyright")->text(), "View copyright && license");
    EXPECT_FALSE(box->control("tbCopyright")->isVisible());
    EXPECT_TRUE(box->isStayOnTop());
    const QRect frame = box->frameGeometry();
    // The frame's centre must lie within 2 pixels of the centre of the 1600 by 1000 area.
    EXPECT_NEAR(frame.center().x(), 800, 2);
    EXPECT_NEAR(frame.center().y(), 500, 2);
}

TEST_F(AboutBoxTest, web_page_and_mail_drop_stay_on_top_and_open_the_makers_addresses) {
    button("cbWebBrowser")->click();
    EXPECT_FALSE(box->isStayOnTop());
    ASSERT_EQ(fakes.shell.opened.size(), 1u);
    EXPECT_EQ(fakes.shell.opened[0].toString(), "http://www.quandrelix.example");
    // Stay-on-top is set again so that the mail button is shown to drop it too.
    box->setStayOnTop(true);
    button("cbSendMail")->click();
    EXPECT_FALSE(box->isStayOnTop());
    ASSERT_EQ(fakes.shell.opened.size(), 2u);
    EXPECT_EQ(fakes.shell.opened[1].toString(), "mailto:feedback@quandrelix.example?subject=Feedback");
}

TEST_F(AboutBoxTest, help_without_a_help_file_says_so) {
    // The temporary config names no help file, so nothing is opened and one message is shown
    // instead.
    button("cbAboutHelp")->click();
    EXPECT_TRUE(fakes.shell.opened.empty());
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
}

TEST_F(AboutBoxTest, a_second_press_during_the_slide_is_ignored) {
    const QRect start = picture()->geometry();
    button("cbCopyright")->click();
    box->slideStep();
    // If this press were taken, the slide would turn round and end with the text hidden, which the
    // checks below would catch.
    button("cbCopyright")->click();  // still sliding: ignored
    finishSlide();
    auto* text = box->control<QPlainTextEdit>("tbCopyright");
    EXPECT_TRUE(text->isVisible());
    EXPECT_TRUE(box->slide().textShown());
    EXPECT_LT(picture()->width(), 10);
    // The picture collapses towards its right edge, and the text box takes the picture's starting
    // place.
    EXPECT_EQ(picture()->geometry().right(), start.right());
    EXPECT_EQ(text->geometry(), start);
    // The repository's LICENSE, word for word: the MIT licence of Quandrelix,
    // in its five paragraphs, each one block that the box wraps.
    const QString licence = QString::fromUtf8(qxtest::readFile(QStringLiteral(QX_LICENSE_FILE))).trimmed();
    EXPECT_TRUE(licence.startsWith("MIT License"));
    // Spaces and line breaks are stripped before comparing, because the box joins lines and breaks
    // paragraphs with CR LF.
    EXPECT_EQ(text->toPlainText().remove(u'\r').remove(u'\n').remove(u' '),
              QString(licence).remove(u'\r').remove(u'\n').remove(u' '));
    EXPECT_EQ(text->document()->blockCount(), 5);
    EXPECT_EQ(text->document()->findBlockByNumber(1).text(), QStringLiteral("Copyright (c) 2026 Quandrelix"));
    EXPECT_TRUE(text->document()->findBlockByNumber(2).text().contains(
        QStringLiteral("documentation files (the \"Software\"), to deal in the Software without restriction,")));
    EXPECT_TRUE(text->document()->findBlockByNumber(4).text().endsWith(
        QStringLiteral("OTHER DEALINGS IN THE SOFTWARE.")));

    // Once the slide has finished, a further press is taken and runs the slide back until the
    // picture regains its starting geometry.
    button("cbCopyright")->click();
    finishSlide();
    EXPECT_FALSE(box->slide().textShown());
    EXPECT_EQ(picture()->geometry(), start);
}

TEST_F(AboutBoxTest, the_slide_runs_on_the_boxs_own_timer) {
    button("cbCopyright")->click();
    QElapsedTimer waited;
    waited.start();
    while (box->slide().busy() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(box->slide().busy());
    EXPECT_TRUE(box->slide().textShown());
}

TEST_F(AboutBoxTest, escape_closes_saves_the_placement_and_lets_the_box_go) {
    QTest::keyClick(button("cbAboutClose"), Qt::Key_Escape);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->isStayOnTop());
    // The placement is saved under the form name frmFormAbout.
    EXPECT_TRUE(store.read(QStringLiteral("frmFormAbout"), QStringLiteral("LeftPos")).has_value());
    box->closeDialog();  // a second close does nothing more
    EXPECT_EQ(closed, 1);
    // The box removes itself with a deferred delete, so posted deletes are run before the QPointer
    // is checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

class AboutInProgram : public qxtest::StartedProgram {};

TEST_F(AboutInProgram, conversion_and_tray_links_open_one_box_and_shutdown_closes_it) {
    start();
    program->conversion().window()->findChild<QAction*>("mnuConvertAbout")->trigger();
    QPointer<AboutBox> first = program->dialogs().about();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->control<QLabel>("lblVersion")->text(), appTitle());
    program->shellServices().tray().menuClick(QStringLiteral("About"));
    // A second link reuses the box already open instead of making another.
    EXPECT_EQ(program->dialogs().about(), first.data());
    program->appExit();
    // After shutdown the box may be gone or only hidden, and either passes.
    EXPECT_FALSE(first && first->isVisible());
    EXPECT_EQ(program->dialogs().about(), nullptr);
}

}  // namespace

// The conversion window inside the running program over the built engine:
// loaded at start-up with its stored choices, a real conversion in the
// scientific form, the insert buttons reaching the editor, its settings kept
// on the close box and at shutdown; the currency dialog's download with a
// fetcher that hands in a page from a file, and the engine converting with
// the rates it saved.

#include "conversion/conversion_area.h"
#include "conversion/conversion_engine.h"
#include "conversion/rates_download.h"
#include "editor/engine_evaluator.h"
#include "editor/equation_editor_window.h"
#include "fake_services.h"

#include "app_test_support.h"
#include "engine_rate_reader.h"
#include "started_program.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace qx;

// Reads a rate page or expected rate file from the rates folder of the test data directory set at
// build time, taking the file name as Latin-1.
QByteArray fixture(const char* name) {
    return qxtest::readFile(QStringLiteral(QX_TEST_DATA_DIR "/rates/") + QString::fromLatin1(name));
}

// Fixture that starts the whole program from a settings text and keeps the conversion window, so
// each test reaches the window's controls by their object names.
class ConversionInProgram : public qxtest::StartedProgram {
protected:
    // The window is read from the program only after the base start has built and started it.
    void start(const QByteArray& settings) {
        StartedProgram::start(settings);
        window = program->conversion().window();
    }
    // Finds a line edit under the window by object name, through the base class's child lookup.
    QLineEdit* box(const char* name) const { return child<QLineEdit>(window, name); }

    ConversionWindow* window = nullptr;
};

// Settings text with CRLF line ends: a Length conversion of 1000000 from mile to metre at 4
// decimal places; most tests below start from it.
const QByteArray kMillionMiles =
    "[General]\r\nConversionFnCurrent=Length\r\nConversionValCurrent=1000000\r\nConversionDecPlaces=4\r\n"
    "ConversionValFromLength=mile\r\nConversionValToLength=metre\r\n";

// The window is built at start-up but stays hidden, and its controls already show the stored
// function, formula and result.
TEST_F(ConversionInProgram, loads_at_start_up_hidden_with_the_stored_conversion) {
    start(kMillionMiles);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Quandrelix Conversion Experience");
    EXPECT_EQ(window->findChild<QComboBox*>("ComboConversionFn")->currentText(), "Length");
    EXPECT_EQ(box("tbBuiltFunction")->text(), "Length ( 1000000, mile, metre )");
    // A mile is 1609.344 metres exactly; a result this large reads in the
    // scientific form.
    const QString result = box("tbConversionResult")->text();
    // The exponent letter may be in either case, so the check ignores case.
    EXPECT_TRUE(result.contains(u'E', Qt::CaseInsensitive)) << result.toStdString();
    bool ok = false;
    EXPECT_NEAR(result.toDouble(&ok) / 1609344000.0, 1.0, 1e-4) << result.toStdString();
    EXPECT_TRUE(ok);
    // Only the start of the source list's header is fixed; the rest of the header text is not
    // checked.
    EXPECT_TRUE(window->findChild<QTreeWidget*>("ListViewConvert_0")->headerItem()->text(0).startsWith(u"Convert from ("));
}

// An empty General section stores no function or unit, so the test reads the shown function and
// the first listed unit instead of naming them.
TEST_F(ConversionInProgram, first_start_converts_between_the_first_units_listed) {
    start("[General]\r\n");
    auto* source = window->findChild<QTreeWidget*>("ListViewConvert_0");
    ASSERT_GT(source->topLevelItemCount(), 0);
    const QString first = source->topLevelItem(0)->text(0);
    const QString function = window->findChild<QComboBox*>("ComboConversionFn")->currentText();
    // The built formula has the form Function ( quantity, from, to ), here with quantity 1 and the
    // first unit on both sides.
    EXPECT_EQ(box("tbBuiltFunction")->text(), function + " ( 1, " + first + ", " + first + " )");
    // A unit converted to itself is the quantity.
    EXPECT_EQ(box("tbConversionResult")->text(), "1.0000");
}

TEST_F(ConversionInProgram, double_click_selects_the_whole_result) {
    start(kMillionMiles);
    QLineEdit* result = box("tbConversionResult");
    ASSERT_FALSE(result->text().isEmpty());
    // A left double-click at a point inside the box, delivered at once by sendEvent so no event
    // loop has to run.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(result, &click);
    EXPECT_EQ(result->selectedText(), result->text());
}

// With these settings the menu offers to hide the equation editor and to show the mini bar, which
// tells which of those windows the program treats as on screen; the ampersand marks the
// accelerator letter.
TEST_F(ConversionInProgram, menu_items_follow_the_windows_on_screen) {
    start(kMillionMiles);
    EXPECT_EQ(window->findChild<QAction*>("mnuConvert_EqEdit")->text(), "Hide &Equation Edit (F5)");
    EXPECT_EQ(window->findChild<QAction*>("mnuConvert_MiniBar")->text(), "Show &MiniBar (F6)");
    // The window is shown through the window-mode service, the same path the program itself uses,
    // not by calling show() on it.
    program->windowModes().show(WindowId::Conversion, kModeShow);
    EXPECT_TRUE(window->isVisible());
}

// Command1 writes the built formula into the equation editor in place of its text.
TEST_F(ConversionInProgram, replace_button_puts_the_formula_in_the_editor_selected) {
    start(kMillionMiles);
    // Text put in first, so the test proves the old equation is replaced and not added to.
    program->editor()->equationEdit()->setText("2+2");
    window->findChild<QPushButton*>("Command1")->click();
    QLineEdit* equation = program->editor()->equationEdit();
    EXPECT_EQ(equation->text(), "Length ( 1000000, mile, metre )");
    // The whole new text is selected, so whatever is typed next overwrites it.
    EXPECT_EQ(equation->selectedText(), equation->text());
}

// Clicking the close box writes the current choices to the settings file at once, not only at
// shutdown.
TEST_F(ConversionInProgram, close_box_hides_and_stores_the_choices) {
    start(kMillionMiles);
    program->windowModes().show(WindowId::Conversion, kModeShow);
    // The quantity box is changed to 3 so the stored value differs from the 1000000 the settings
    // started with.
    box("tbConversionUnit")->setText("3");
    window->closeBoxClicked();
    // The close box may either hide or minimise the window, so the check only rules out a window
    // still shown normally.
    EXPECT_FALSE(window->isVisible() && !window->isMinimised());
    // ini() reads back the settings file as written; the CRLF ends are part of what is matched.
    EXPECT_TRUE(ini().contains("ConversionValCurrent=3\r\n")) << ini().toStdString();
    EXPECT_TRUE(ini().contains("ConversionFnCurrent=Length\r\n"));
}

// A function picked in the combo box reaches the settings file through the shutdown path alone.
TEST_F(ConversionInProgram, shutdown_stores_the_function_shown) {
    start(kMillionMiles);
    auto* combo = window->findChild<QComboBox*>("ComboConversionFn");
    // findText gives -1 when the combo does not list Temperature, which the ASSERT stops on.
    const int other = combo->findText("Temperature");
    ASSERT_GE(other, 0);
    combo->setCurrentIndex(other);
    EXPECT_EQ(box("tbBuiltFunction")->text(), "");  // nothing evaluated on a function change
    // appExit runs the shutdown that writes settings; the Length units stored at start are kept
    // beside the new function.
    program->appExit();
    EXPECT_TRUE(ini().contains("ConversionFnCurrent=Temperature\r\n")) << ini().toStdString();
    EXPECT_TRUE(ini().contains("ConversionValFromLength=mile\r\n"));
}

// Asking for a function by name shows the window with that function chosen in the combo box.
TEST_F(ConversionInProgram, show_for_a_function_shows_the_window_with_it_selected) {
    start(kMillionMiles);
    // The name is given in lower case and still selects Temperature, so the lookup ignores case.
    program->conversion().showConversionFor("temperature");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->findChild<QComboBox*>("ComboConversionFn")->currentText(), "Temperature");
    // Without rates the rate table is not listed: the function stays.
    program->conversion().showConversionFor("FOREX");
    EXPECT_EQ(window->findChild<QComboBox*>("ComboConversionFn")->currentText(), "Temperature");
}

// The rates an engine has read stay with it for the life of the process,
// so a test that gives the engine rates loads a copy of its own: the other
// tests' engine never sees them.
QString isolatedEngineFolder(const qxtest::TempDir& folder) {
    // Copies the engine library named at build time into the given temporary folder and returns
    // the folder for the program to load from; the copy's success is not checked.
    const QFileInfo built(QStringLiteral(QX_ENGINE_LIBRARY));
    QFile::copy(built.absoluteFilePath(), folder.file(built.fileName()));
    return folder.path();
}

// Rate files written into the data folder, which is the engine's current
// directory while a test runs.
class ConversionAfterDownload : public ConversionInProgram {
protected:
    // Makes the data folder the current directory before each test body and remembers the previous
    // one, so TearDown can put it back for the other tests of the process.
    void SetUp() override {
        before = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(data.path()));
    }
    // Starts the program like start() but over the engine copy, in this order: settings written,
    // engine folder prepared, program created, started, then the window taken.
    void startWithOwnEngine(const QByteArray& settings) {
        writeIni(settings);
        prepare(isolatedEngineFolder(engineCopy));
        program = newProgram();
        program->startup();
        window = program->conversion().window();
    }
    // The base teardown runs first, so the program is gone before the current directory changes
    // back.
    void TearDown() override {
        ConversionInProgram::TearDown();
        QDir::setCurrent(before);
    }
    // A rate file newer than any the engine has read: a moment later than
    // the last one, and never in the future, so that files other tests of
    // this process write later are newer still.
    void writeRates(const QByteArray& rows) {
        // The file's previous time is read before writing; for a file that does not exist yet it
        // is invalid and no time is set.
        const QString path = data.file(kRateFileName);
        const QDateTime previous = QFileInfo(path).lastModified();
        qxtest::writeFile(path, "Base Currency: U.S. Dollar (USD)\r\nCurrency,Code,USD/1 Unit,Units/1 USD\r\n" + rows);
        // When a file existed, its time becomes the old time plus 10 ms instead of now, so each
        // write is newer than the last by a small step.
        if (previous.isValid()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.setFileTime(previous.addMSecs(10), QFileDevice::FileModificationTime);
        }
        // A 20 ms pause follows every write, so the clock moves on before anything else touches
        // the file.
        QThread::msleep(20);
    }
    // Gives the item texts of list view 0 (source) or 1 (target) in display order.
    QStringList names(int index) const {
        QStringList out;
        auto* view = window->findChild<QTreeWidget*>(QStringLiteral("ListViewConvert_%1").arg(index));
        for (int i = 0; i < view->topLevelItemCount(); ++i) out << view->topLevelItem(i)->text(0);
        return out;
    }
    // Gives the text of the list's current item, or an empty string when no item is current.
    QString chosen(int index) const {
        auto* view = window->findChild<QTreeWidget*>(QStringLiteral("ListViewConvert_%1").arg(index));
        return view->currentItem() ? view->currentItem()->text(0) : QString();
    }
    QString before;
    qxtest::TempDir engineCopy;
};

// A second download replaces the currencies in both unit lists straight away; a chosen unit that
// is still in the table stays chosen, one that left does not.
TEST_F(ConversionAfterDownload, both_lists_follow_the_new_table_at_once_keeping_the_units_that_remain) {
    writeRates("Euro,EUR,1.25,0.8\r\nSwiss Franc,CHF,0.8,1.25\r\n");
    startWithOwnEngine("[General]\r\nConversionFnCurrent=FOREX\r\nConversionValFromFOREX=Euro\r\n"
                       "ConversionValToFOREX=Swiss Franc\r\n");
    // forexRefresh makes the engine read the rate file just written; only then is FOREX listed for
    // showConversionFor to select.
    program->conversion().forexRefresh();
    program->conversion().showConversionFor("FOREX");
    ASSERT_TRUE(names(0).contains("Swiss Franc"));
    window->findChild<QTreeWidget*>("ListViewConvert_0")->setCurrentItem(
        window->findChild<QTreeWidget*>("ListViewConvert_0")->findItems("Euro", Qt::MatchExactly).value(0));
    window->findChild<QTreeWidget*>("ListViewConvert_1")->setCurrentItem(
        window->findChild<QTreeWidget*>("ListViewConvert_1")->findItems("Swiss Franc", Qt::MatchExactly).value(0));
    ASSERT_EQ(chosen(1), "Swiss Franc");

    // The second table drops Swiss Franc and adds British Pound, with new rates for Euro.
    writeRates("Euro,EUR,1.5,0.6667\r\nBritish Pound,GBP,2,0.5\r\n");
    program->conversion().forexRefresh();
    // The lists hold the table's currencies sorted by name, plus US Dollar, the base named in the
    // header, though no row names it.
    const QStringList expected{"British Pound", "Euro", "US Dollar"};
    EXPECT_EQ(names(0), expected);
    EXPECT_EQ(names(1), expected);
    // Euro is still in the new table, so the source keeps it; Swiss Franc is gone, so the target
    // choice has to move.
    EXPECT_EQ(chosen(0), "Euro");
    EXPECT_NE(chosen(1), "Swiss Franc");
}

// Rows are given out of order through setUnitRows; with case ignored "alen" comes before "Bohr
// radius", though in code-point order the capital B would sort first.
TEST_F(ConversionInProgram, unit_lists_sort_by_name_without_regard_to_case) {
    start(kMillionMiles);
    std::vector<ConversionUnit> rows{{"zeta", ""}, {"Bohr radius", "a0"}, {"alen", ""}};
    window->setUnitRows(0, rows);
    auto* view = window->findChild<QTreeWidget*>("ListViewConvert_0");
    ASSERT_EQ(view->topLevelItemCount(), 3);
    EXPECT_EQ(view->topLevelItem(0)->text(0), "alen");
    EXPECT_EQ(view->topLevelItem(1)->text(0), "Bohr radius");
    EXPECT_EQ(view->topLevelItem(2)->text(0), "zeta");
}

// The decimal-place box and its two buttons sit on one line, in the order box, down, up, each
// within 8 pixels of the one before.
TEST_F(ConversionInProgram, decimal_place_buttons_sit_beside_their_box) {
    start(kMillionMiles);
    window->show();
    window->resize(900, 500);
    // Pending layout events run before the geometry is read, so the new size is in effect.
    QCoreApplication::processEvents();
    QWidget* box = window->findChild<QWidget*>("tbConvDecLen");
    QWidget* down = window->findChild<QWidget*>("cbDecLenDec");
    QWidget* up = window->findChild<QWidget*>("cbDecLenInc");
    const QRect b = box->geometry(), d = down->geometry(), u = up->geometry();
    EXPECT_TRUE(d.top() < b.bottom() && d.bottom() > b.top());  // the same line
    EXPECT_GE(d.left(), b.right());
    EXPECT_LE(d.left() - b.right(), 8);
    EXPECT_GE(u.left(), d.right());
    EXPECT_LE(u.left() - d.right(), 8);
}

// ---- The download, end to end without a network.

class PageFromFile : public IPageFetcher {
public:
    // Records the address asked for and calls done before returning, with the stored page and the
    // reply's other fields left at their defaults.
    void fetch(const QUrl& url, std::function<void(const FetchReply&)> done) override {
        asked = url;
        FetchReply reply;
        reply.page = page;
        done(reply);
    }
    // Nothing to cancel, since each reply is handed in before fetch returns.
    void cancel() override {}
    QByteArray page;
    QUrl asked;
};

// Three currencies counted from 1; FRF has a euro end date, so the dialog lists only USD and EUR,
// which is why the tests below expect 2 rows.
class TwoCurrencies : public ICurrencySource {
public:
    int count() override { return 3; }
    QString code(int n) override { return QStringList{"USD", "EUR", "FRF"}[n - 1]; }
    QString name(const QString& c) override { return c == u"USD" ? "US Dollar" : c == u"EUR" ? "Euro" : "French Franc"; }
    QString euroEndDate(const QString& c) override { return c == u"FRF" ? "01/01/1999" : ""; }
};

// The dialog over a settings file in a temporary folder, the fetcher and the currencies above.
class CurrencyDialogDownload : public ::testing::Test {
protected:
    // Fills the dialog parts with pointers to this fixture's members, so each dialog must be gone
    // before the fixture is; the links are left for the test to set.
    CurrencyDialogParts dialogParts() {
        CurrencyDialogParts parts;
        parts.config = &config;
        parts.messages = &fakes.messages;
        parts.currencies = &currencies;
        parts.fetcher = &fetcher;
        parts.dataFolder = data.path();
        return parts;
    }

    qxtest::TempDir data;
    // Members are built in the order declared, so the temporary folder exists before the settings
    // file path is taken from it.
    app::Config config{data.file("Quandrelix.ini")};
    app::FakeServices fakes;
    TwoCurrencies currencies;
    PageFromFile fetcher;
};

// The dialog's fetch saves the page's table as the rate file, and a separate engine copy then
// converts with those rates.
TEST_F(CurrencyDialogDownload, saves_the_rates_the_engine_then_converts_with) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(data.path()));  // the data folder is the current directory
    fetcher.page = fixture("page_with_table.html");
    // Counts calls of the forexRefresh link, which a successful download makes once.
    int refreshed = 0;

    CurrencyDialogParts parts = dialogParts();
    parts.links.forexRefresh = [&refreshed] { ++refreshed; };
    // The engine's own reader decides whether the saved table has rates it can read.
    parts.links.rateFileReader = qxtest::engineRateFileReader();
    // The QPointer turns null once the dialog has deleted itself, which the test checks later.
    QPointer<CurrencyDialog> dialog = new CurrencyDialog(FormContext{}, std::move(parts));
    // "2/2": both listed currencies are ticked, since the fresh folder has no selection file.
    EXPECT_EQ(dialog->windowTitle(), "FOREX selection:  2/2");
    EXPECT_TRUE(dialog->control("cbGOFetchCurrencies")->isEnabled());
    dialog->fetchClicked();
    // The request ends with the ticked codes joined by underscores.
    EXPECT_TRUE(fetcher.asked.query().endsWith(u"sel_list=USD_EUR"));
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(dialog->isVisible());
    // The saved file must equal the expected CSV fixture byte for byte.
    EXPECT_EQ(qxtest::readFile(data.file(kRateFileName)), fixture("page_with_table_expected.CSV"));
    // The dialog is deleted only when the posted DeferredDelete events are sent; after that its
    // pointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());

    qxtest::TempDir engineCopy;
    // A fresh engine copy, which reads the rate file just saved from the current directory.
    app::EngineBinding engine(isolatedEngineFolder(engineCopy));
    EngineEvaluator evaluator(engine);
    EngineConversionSource source(engine, evaluator);
    // The table says one euro is 1.4712 dollars, one pound 1.9566.
    EXPECT_EQ(source.evaluate("FOREX ( 1, EUR, USD )", 4, 0), "1.4712");
    // Worked: 2 pounds × 1.9566 = 3.9132 dollars, at 4 decimal places.
    EXPECT_EQ(source.evaluate("FOREX ( 2, GBP, USD )", 4, 0), "3.9132");
    // The previous directory is restored only when no ASSERT above has ended the test.
    QDir::setCurrent(before);
}

TEST_F(CurrencyDialogDownload, the_status_and_description_boxes_show_their_texts_from_the_start) {
    CurrencyDialogParts parts = dialogParts();
    // A description far longer than its box, so a cursor at 0 means the box shows the start of the
    // text rather than its end.
    parts.ratesDescription = QStringLiteral("Base Currency: U.S. Dollar (USD)   Date: 01/15/2008   ") + QString(200, u'x');
    QPointer<CurrencyDialog> dialog = new CurrencyDialog(FormContext{}, std::move(parts));
    auto* status = dialog->findChild<QLineEdit*>("tbCurrencyCommentary");
    auto* description = dialog->findChild<QLineEdit*>("tbForexDesc");
    EXPECT_EQ(status->text(), "Check those currencies that you are interested in.");
    // Both boxes start with the cursor at 0, showing the first characters of their texts.
    EXPECT_EQ(status->cursorPosition(), 0);
    EXPECT_TRUE(description->text().startsWith(u"Base Currency:"));
    EXPECT_EQ(description->cursorPosition(), 0);
    // A long failure text set later also leaves the cursor at the start.
    dialog->setCommentary(QStringLiteral("Failed: ") + QString(300, u'y'));
    EXPECT_EQ(status->cursorPosition(), 0);
    dialog->closeDialog();
    // Deferred deletes are run so the dialog is gone before the fixture members it points to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// FRF, with its euro end date, is not listed; Escape closes the dialog and it deletes itself.
TEST_F(CurrencyDialogDownload, escape_closes_and_a_euro_currency_is_not_listed) {
    QPointer<CurrencyDialog> dialog = new CurrencyDialog(FormContext{}, dialogParts());
    auto* list = dialog->findChild<QTreeWidget*>("lvCurrencies");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Unticking one of two leaves a single tick, and fetch needs two, so the button turns off and
    // the caption reads 1/2.
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(dialog->control("cbGOFetchCurrencies")->isEnabled());
    EXPECT_EQ(dialog->windowTitle(), "FOREX selection:  1/2");
    dialog->show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape is sent to the currency list, not to the dialog, and still closes the dialog.
    QCoreApplication::sendEvent(dialog->findChild<QTreeWidget*>("lvCurrencies"), &escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

}  // namespace

// The conversion window's logic over a fake view that raises change events
// as the widgets do, and a fake engine with a few tables: the formula it
// builds, when it evaluates, the scientific second pass, the filters, the
// swap and the settings kept per function.

#include "conversion/conversion_logic.h"
#include "conversion/conversion_texts.h"
#include "shell/numbers.h"

#include "app_test_support.h"

#include <gtest/gtest.h>

#include <map>

#include "printed_cases.h"

namespace {

using namespace qx;

// Drives ConversionLogic through a fake view and a fake engine, and checks the formula built, the
// evaluations made and the settings stored. FakeEngine serves a few fixed unit tables, records
// every evaluate call and answers from a results map keyed by formula and format. FakeView keeps
// each widget's state in public fields. Like the real widgets, it calls back into the logic only
// when a text or the function index actually changes, so a new built formula reaches the logic as
// a resultUpdate call. Tests seed settings keys with put, call start, then act and read the view,
// engine.calls and the stored keys.
struct Table {
    int paramCount;
    std::vector<ConversionUnit> units;
    QString description;
};

// Tables are looked up by function name, and order gives the list that conversionFunctions
// returns. An unknown name yields zero parameters, no units and an empty description.
class FakeEngine : public IConversionEngine {
public:
    FakeEngine() {
        tables["Length"] = {2,
                            {{"metre", "m"}, {"mile", "mi"}, {"foot", "ft,feet"}, {"inch", "in"},
                             {"Fathom", "fm"}},
                            "Length units"};
        tables["AtomicMass"] = {1, {{"Iron", "Fe"}, {"Gold", "Au"}}, "Atomic masses"};
        // Celsius is listed twice with different aliases, so the tests can check that a repeated
        // name becomes one row.
        tables["Temperature"] = {2, {{"Celsius", "C"}, {"Kelvin", "K"}, {"Celsius", "degC"}}, "Temperatures"};
        // NoArgs has zero parameters, so it is the entry that the logic should leave out of the
        // function list.
        tables["NoArgs"] = {0, {}, ""};
        order = {"Length", "AtomicMass", "Temperature", "NoArgs"};
    }
    // FOREX is kept out of the constructor so that a test can add it before start or after it,
    // which stands for rates arriving while the window is open. Yen has an empty code, so formulas
    // must fall back to its name.
    void addForex() {
        tables["FOREX"] = {2, {{"US Dollar", "USD"}, {"Euro", "EUR"}, {"Yen", ""}}, "Rates of 01/15/2008"};
        order.push_back("FOREX");
    }
    QStringList conversionFunctions() override { return order; }
    int paramCount(const QString& f) override { return tables.count(f) ? tables[f].paramCount : 0; }
    std::vector<ConversionUnit> units(const QString& f) override {
        return tables.count(f) ? tables[f].units : std::vector<ConversionUnit>{};
    }
    QString unitsDescription(const QString& f) override { return tables.count(f) ? tables[f].description : QString(); }
    bool isNumber(const QString& text) override { return app::isPlainNumber(text); }
    // Every call is recorded before the lookup, so engine.calls counts evaluations even when no
    // result was prepared. A formula and format pair without an entry in results gives "1".
    QString evaluate(const QString& formula, int decimals, int format) override {
        calls.push_back({formula, decimals, format});
        auto it = results.find({formula, format});
        return it == results.end() ? QStringLiteral("1") : it->second;
    }

    struct Call {
        QString formula;
        int decimals;
        int format;
    };
    std::map<QString, Table> tables;
    QStringList order;
    std::map<std::pair<QString, int>, QString> results;
    std::vector<Call> calls;
};

class FakeView : public IConversionView {
public:
    ConversionLogic* logic = nullptr;

    // The index goes back to -1 without an event, so the next setFunctionIndex always differs from
    // it and raises functionChanged.
    void setFunctions(const QStringList& names) override {
        functionNames = names;
        index = -1;
    }
    QStringList functions() const override { return functionNames; }
    int functionIndex() const override { return index; }
    // Choosing the index already shown raises nothing, as a combo box does not signal a
    // re-selection.
    void setFunctionIndex(int i) override {
        if (i == index) return;
        index = i;
        if (logic) logic->functionChanged();
    }
    QString functionText() const override { return index >= 0 && index < functionNames.size() ? functionNames[index] : QString(); }

    QString valueText() const override { return value; }
    // A new quantity raises calc, while a new decimals text or built formula raises resultUpdate.
    // Writing an equal text raises nothing.
    void setValueText(const QString& t) override { change(value, t, [this] { logic->calc(); }); }
    QString decimalsText() const override { return decimals; }
    void setDecimalsText(const QString& t) override { change(decimals, t, [this] { logic->resultUpdate(); }); }
    QString filterText(int list) const override { return filters[list]; }
    void setFilterText(int list, const QString& t) override {
        change(filters[list], t, [this, list] { logic->filterChanged(list); });
    }
    QString builtFormula() const override { return built; }
    void setBuiltFormula(const QString& t) override { change(built, t, [this] { logic->resultUpdate(); }); }
    QString resultText() const override { return result; }
    // The result is only stored and raises no event, so tests can plant a value such as "kept" and
    // see whether the logic overwrites it.
    void setResultText(const QString& t) override { result = t; }
    void setCategory(const QString& t) override { category = t; }

    // New rows reset the selection to the first row, or to -1 when the list is empty. Any unit
    // chosen before is lost until the logic selects it again.
    void setUnitRows(int list, const std::vector<ConversionUnit>& r) override {
        rows[list] = r;
        selected[list] = r.empty() ? -1 : 0;
    }
    void setListCaption(int list, const QString& c) override { captions[list] = c; }
    // Returns false with the unit untouched when nothing is selected, which is the case for a list
    // filtered empty.
    bool selectedUnit(int list, ConversionUnit& unit) const override {
        if (selected[list] < 0) return false;
        unit = rows[list][static_cast<size_t>(selected[list])];
        return true;
    }
    // A name that is not listed leaves the selection as it was. With a repeated name the loop
    // keeps the last match.
    void selectUnit(int list, const QString& name) override {
        for (size_t i = 0; i < rows[list].size(); ++i)
            if (rows[list][i].name == name) selected[list] = static_cast<int>(i);
    }
    void applyLayout(const UnitListsLayout& l) override { layout = l; }
    void setValueBack(unsigned c) override { valueBack = c; }
    void setInsertEnabled(bool on) override { insertEnabled = on; }
    void setStepButtonsEnabled(bool on) override { stepEnabled = on; }
    void setBusyPointer(bool) override {}

    // A click on a row: selection, then the item-click event.
    void clickUnit(int list, const QString& name) {
        selectUnit(list, name);
        logic->calc();
    }
    std::vector<QString> rowNames(int list) const {
        std::vector<QString> out;
        for (const ConversionUnit& u : rows[list]) out.push_back(u.name);
        return out;
    }

    QStringList functionNames;
    int index = -1;
    QString value, decimals, built, result, category;
    QString filters[2];
    std::vector<ConversionUnit> rows[2];
    int selected[2] = {-1, -1};
    QString captions[2];
    UnitListsLayout layout;
    unsigned valueBack = 0;
    bool insertEnabled = false;
    bool stepEnabled = false;

private:
    // Skipping equal texts is what keeps repeated writes of the same formula from evaluating
    // again. It also skips every event until logic is set.
    template <class Fn>
    void change(QString& field, const QString& t, Fn event) {
        if (field == t) return;
        field = t;
        if (logic) event();
    }
};

class ConversionLogicTest : public ::testing::Test {
protected:
    // The settings file sits in a temporary folder that belongs to this fixture, so each test
    // starts with no stored keys. Quantities are judged by isPlainNumber, as in the fake engine.
    ConversionLogicTest()
        : config(dir.file("Quandrelix.ini"), [](const QString& t) { return app::isPlainNumber(t); }) {
        // put and stored read and write keys in this section.
        config.SetIniSection(QStringLiteral("General"));
    }
    void start() {
        // With these arguments the built formulas separate their arguments with ", ", as in
        // "Length ( 3, mile, metre )".
        logic = std::make_unique<ConversionLogic>(view, engine, config, u',', u'.');
        // The view must know the logic before load, because load writes texts into the view and
        // their change events must reach the logic.
        view.logic = logic.get();
        logic->load();
    }
    void put(const char* key, const char* value) { config.IniPutString(QString::fromLatin1(key), QString::fromLatin1(value)); }
    QString stored(const char* key) { return config.IniGetString(QString::fromLatin1(key), QStringLiteral("<none>")); }

    qxtest::TempDir dir;
    app::Config config;
    FakeEngine engine;
    FakeView view;
    std::unique_ptr<ConversionLogic> logic;
};

// The stored function name "length" selects "Length", so the match ignores case. Restoring the
// quantity, the decimals and both units still leads to exactly one evaluation, in decimal format
// 0.
TEST_F(ConversionLogicTest, load_restores_function_quantity_units_and_evaluates_once) {
    put("ConversionFnCurrent", "length");
    put("ConversionValCurrent", "3");
    put("ConversionDecPlaces", "6");
    put("ConversionValFromLength", "mile");
    put("ConversionValToLength", "metre");
    start();
    EXPECT_EQ(view.functionText(), "Length");
    EXPECT_EQ(view.built, "Length ( 3, mile, metre )");
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].decimals, 6);
    EXPECT_EQ(engine.calls[0].format, 0);
    EXPECT_EQ(view.valueBack, kValueDoneBack);
    EXPECT_TRUE(view.insertEnabled);
}

struct StoredDecimalsCase {
    const char* name;
    const char* stored;
    const char* shown;
    int evaluated;
};

void PrintTo(const StoredDecimalsCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ConversionStoredDecimals : public ConversionLogicTest,
                                 public ::testing::WithParamInterface<StoredDecimalsCase> {};

// The stored precision is kept within 0 to 20 before it reaches the box and
// the engine.
TEST_P(ConversionStoredDecimals, are_clamped_before_box_and_engine) {
    // Stored values of 99 and 32767 show and evaluate as 20, and -5 as 0. A stored 20 passes
    // unchanged.
    put("ConversionDecPlaces", GetParam().stored);
    start();
    EXPECT_EQ(view.decimals.toStdString(), GetParam().shown);
    ASSERT_FALSE(engine.calls.empty());
    EXPECT_EQ(engine.calls.back().decimals, GetParam().evaluated);
}

INSTANTIATE_TEST_SUITE_P(Table, ConversionStoredDecimals,
                         ::testing::Values(StoredDecimalsCase{"twenty_kept", "20", "20", 20},
                                           StoredDecimalsCase{"too_many", "99", "20", 20},
                                           StoredDecimalsCase{"largest_int", "32767", "20", 20},
                                           StoredDecimalsCase{"negative", "-5", "0", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// NoArgs is dropped because it takes no arguments. The other three keep the engine's order.
TEST_F(ConversionLogicTest, functions_without_arguments_are_not_offered) {
    start();
    EXPECT_EQ(view.functionNames, (QStringList{"Length", "AtomicMass", "Temperature"}));
}

// With no keys at all, the first function, a quantity of 1 and 4 decimal places are used.
TEST_F(ConversionLogicTest, defaults_without_settings) {
    start();
    EXPECT_EQ(view.functionText(), "Length");  // the first function
    EXPECT_EQ(view.value, "1");
    EXPECT_EQ(view.decimals, "4");
    // No unit chosen yet: the first row of each list.
    EXPECT_EQ(view.built, "Length ( 1, metre, metre )");
}

// With no stored target, the target takes the stored source unit, foot, instead of the first row.
TEST_F(ConversionLogicTest, target_defaults_to_the_stored_source_unit) {
    put("ConversionFnCurrent", "Length");
    put("ConversionValFromLength", "foot");
    start();
    EXPECT_EQ(view.built, "Length ( 1, foot, foot )");
}

// "parsec" is not a Length row, so the source stays on row 0 (metre) while the stored target,
// mile, is still applied.
TEST_F(ConversionLogicTest, a_stored_unit_that_is_not_listed_changes_nothing) {
    put("ConversionFnCurrent", "Length");
    put("ConversionValFromLength", "parsec");
    put("ConversionValToLength", "mile");
    start();
    EXPECT_EQ(view.selected[0], 0);
    EXPECT_EQ(view.built, "Length ( 1, metre, mile )");
}

// AtomicMass takes one argument, so only the source list is shown, wide. The formula has no target
// even though a target unit is stored.
TEST_F(ConversionLogicTest, one_argument_function_shows_one_wide_list_and_no_target) {
    put("ConversionFnCurrent", "AtomicMass");
    put("ConversionValFromAtomicMass", "Iron");
    put("ConversionValToAtomicMass", "Gold");
    start();
    EXPECT_TRUE(view.layout.sourceShown);
    EXPECT_FALSE(view.layout.targetShown);
    EXPECT_FALSE(view.layout.swapShown);
    EXPECT_EQ(view.layout.sourceWidth, UnitListsLayout::SourceWidth::Wide);
    EXPECT_EQ(view.built, "AtomicMass ( 1, Iron )");
}

// Index 2 is Temperature. The switch clears the formula, evaluates nothing and leaves the old
// result. The first click then builds a formula whose target is Kelvin, taken from the stored
// source unit.
TEST_F(ConversionLogicTest, choosing_another_function_empties_the_formula_and_evaluates_nothing) {
    put("ConversionValFromTemperature", "Kelvin");
    start();
    view.result = "kept";
    engine.calls.clear();
    view.setFunctionIndex(2);
    EXPECT_EQ(view.built, "");
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_EQ(view.result, "kept");
    EXPECT_EQ(view.category, "Temperatures");
    view.clickUnit(0, "Celsius");
    EXPECT_EQ(view.built, "Temperature ( 1, Celsius, Kelvin )");
    EXPECT_EQ(engine.calls.size(), 1u);
}

// Of the two Celsius entries only one row remains, and it carries the alias of the later entry,
// degC. The caption counts 2 rows.
TEST_F(ConversionLogicTest, same_unit_name_twice_is_one_row_with_the_later_alias) {
    put("ConversionFnCurrent", "Temperature");
    start();
    ASSERT_EQ(view.rows[0].size(), 2u);
    EXPECT_EQ(view.rows[0][0].name, "Celsius");
    EXPECT_EQ(view.rows[0][0].aliases, "degC");
    EXPECT_EQ(view.captions[0], "Convert from (2)");
}

struct ScientificCase {
    const char* name;
    const char* decimalResult;
    bool secondPass;
};

void PrintTo(const ScientificCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ConversionScientific : public ConversionLogicTest, public ::testing::WithParamInterface<ScientificCase> {};

// A decimal result of zero, of 1000000 or more in size, or of 0.000001 or less in size is
// evaluated again with format 5 and shown from that second pass. For example, 1609344000.0000,
// -2000000 and 0.000001 go to the second pass, while 999999.9999, -5.0000 and error text are shown
// as returned.
TEST_P(ConversionScientific, large_small_and_zero_results_are_shown_scientific) {
    put("ConversionValFromLength", "mile");
    put("ConversionValToLength", "metre");
    put("ConversionValCurrent", "1000000");
    engine.results[{"Length ( 1000000, mile, metre )", 0}] = QString::fromLatin1(GetParam().decimalResult);
    engine.results[{"Length ( 1000000, mile, metre )", 5}] = "sci";
    start();
    EXPECT_EQ(view.result, GetParam().secondPass ? "sci" : GetParam().decimalResult);
    ASSERT_EQ(engine.calls.size(), GetParam().secondPass ? 2u : 1u);
    if (GetParam().secondPass) {
        EXPECT_EQ(engine.calls[1].format, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Results, ConversionScientific,
    ::testing::Values(ScientificCase{"a_million_miles", "1609344000.0000", true},
                      ScientificCase{"exactly_a_million", "1000000.0000", true},
                      ScientificCase{"just_below_a_million", "999999.9999", false},
                      ScientificCase{"zero", "0.0000", true},
                      ScientificCase{"one_millionth", "0.000001", true},
                      ScientificCase{"negative_five", "-5.0000", false},
                      ScientificCase{"minus_two_million", "-2000000", true},
                      ScientificCase{"error_text", "#Unknown unit", false}),
    [](const auto& info) { return std::string(info.param.name); });

// "abc" still builds a formula and enables insert, but it is not evaluated. The result is emptied
// and the quantity shows the pending colour. The step buttons are only updated by
// stepButtonsUpdate, which disables them for a non-number.
TEST_F(ConversionLogicTest, a_quantity_that_is_no_number_leaves_the_result_empty_and_magenta) {
    put("ConversionValFromLength", "mile");
    start();
    engine.calls.clear();
    view.setValueText("abc");
    EXPECT_EQ(view.built, "Length ( abc, mile, mile )");
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_EQ(view.result, "");
    EXPECT_EQ(view.valueBack, kValuePendingBack);
    EXPECT_TRUE(view.insertEnabled);  // a formula was built
    logic->stepButtonsUpdate();        // the key's release
    EXPECT_FALSE(view.stepEnabled);
}

struct DecimalsCase {
    const char* name;
    const char* function;
    const char* typed;
    int evaluatedWith;
};

void PrintTo(const DecimalsCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ConversionDecimals : public ConversionLogicTest, public ::testing::WithParamInterface<DecimalsCase> {};

// Typed decimals reach the engine on the next evaluation. FOREX raises 2 to 4 but keeps 6, Length
// keeps 2 and 20, and text that is not a number counts as 0.
TEST_P(ConversionDecimals, typed_decimal_places_reach_the_engine) {
    engine.addForex();
    put("ConversionFnCurrent", GetParam().function);
    start();
    engine.calls.clear();
    view.setDecimalsText(QString::fromLatin1(GetParam().typed));
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].decimals, GetParam().evaluatedWith);
}

INSTANTIATE_TEST_SUITE_P(Typed, ConversionDecimals,
                         ::testing::Values(DecimalsCase{"forex_two_becomes_four", "FOREX", "2", 4},
                                           DecimalsCase{"forex_six_stays", "FOREX", "6", 6},
                                           DecimalsCase{"length_two", "Length", "2", 2},
                                           DecimalsCase{"twenty_typed", "Length", "20", 20},
                                           DecimalsCase{"not_a_number_is_zero", "Length", "x", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// From 13, the up button gives 14 and then stays at 14, although 20 is allowed when typed or
// stored. From 0, the down button stays at 0.
TEST_F(ConversionLogicTest, decimal_buttons_stop_at_fourteen_and_zero) {
    put("ConversionDecPlaces", "13");
    start();
    logic->stepDecimals(+1);
    EXPECT_EQ(view.decimals, "14");
    logic->stepDecimals(+1);
    EXPECT_EQ(view.decimals, "14");
    view.setDecimalsText("0");
    logic->stepDecimals(-1);
    EXPECT_EQ(view.decimals, "0");
}

// Rows with a currency code enter the formula by their code, such as USD. Yen has no code and
// enters by its name. The category shows the table description.
TEST_F(ConversionLogicTest, forex_uses_the_currency_code_and_shows_the_rates_description) {
    engine.addForex();
    put("ConversionFnCurrent", "FOREX");
    put("ConversionValFromFOREX", "US Dollar");
    put("ConversionValToFOREX", "Yen");
    start();
    // A row without a code is named by its text.
    EXPECT_EQ(view.built, "FOREX ( 1, USD, Yen )");
    EXPECT_EQ(view.category, "Rates of 01/15/2008");
}

// " FT " is trimmed and matches the alias "ft,feet" of foot regardless of case. "m" keeps metre
// and mile by name (and alias) and Fathom by its name, and drops foot and inch. The caption counts
// the rows that are left.
TEST_F(ConversionLogicTest, filter_keeps_rows_with_the_text_in_name_or_alias_in_any_case) {
    start();
    view.setFilterText(0, " FT ");
    EXPECT_EQ(view.rowNames(0), (std::vector<QString>{"foot"}));
    EXPECT_EQ(view.captions[0], "Convert from (1)");
    // The settings file keeps no blanks around a value.
    EXPECT_EQ(stored("ConversionFnFilterLength0"), "FT");
    view.setFilterText(0, "m");
    EXPECT_EQ(view.rowNames(0), (std::vector<QString>{"metre", "mile", "Fathom"}));
}

// Filters are stored per function and list under ConversionFnFilter<function><list>, and they are
// applied when the function is restored.
TEST_F(ConversionLogicTest, filters_come_back_per_function) {
    put("ConversionFnFilterTemperature1", "kel");
    put("ConversionFnCurrent", "Temperature");
    start();
    EXPECT_EQ(view.filters[1], "kel");
    EXPECT_EQ(view.rowNames(1), (std::vector<QString>{"Kelvin"}));
    EXPECT_EQ(view.rowNames(0).size(), 2u);
}

// Before the swap, filter "i" leaves mile as the source, and filter "e" lets the stored metre
// remain the target. The swap exchanges the filters, which are saved at once, and the units,
// giving metre to mile.
TEST_F(ConversionLogicTest, swap_exchanges_filters_and_units) {
    put("ConversionValFromLength", "mile");
    put("ConversionValToLength", "metre");
    put("ConversionFnFilterLength0", "i");
    put("ConversionFnFilterLength1", "e");
    start();
    logic->swap();
    EXPECT_EQ(view.filters[0], "e");
    EXPECT_EQ(view.filters[1], "i");
    EXPECT_EQ(view.built, "Length ( 1, metre, mile )");
    EXPECT_EQ(stored("ConversionFnFilterLength0"), "e");
    EXPECT_EQ(stored("ConversionFnFilterLength1"), "i");
}

// Switching to Temperature and filtering the target by "k" leaves Kelvin. Saving then writes the
// function, quantity, decimals, that filter and both units. The quantity is read back as the
// number 2.5.
TEST_F(ConversionLogicTest, closing_stores_function_quantity_decimals_filters_and_units) {
    start();
    view.setFunctionIndex(2);
    view.setFilterText(1, "k");
    view.clickUnit(0, "Celsius");
    view.clickUnit(1, "Kelvin");
    view.setValueText("2.5");
    view.setDecimalsText("7");
    logic->saveSettings();
    EXPECT_EQ(stored("ConversionFnCurrent"), "Temperature");
    EXPECT_EQ(config.IniGetDouble("ConversionValCurrent", "0"), 2.5);
    EXPECT_EQ(stored("ConversionDecPlaces"), "7");
    EXPECT_EQ(stored("ConversionFnFilterTemperature1"), "k");
    EXPECT_EQ(stored("ConversionValFromTemperature"), "Celsius");
    EXPECT_EQ(stored("ConversionValToTemperature"), "Kelvin");
}

// An empty list has no selection, so saving keeps the unit stored before, mile, instead of
// clearing it.
TEST_F(ConversionLogicTest, a_list_filtered_empty_keeps_the_stored_unit) {
    put("ConversionValFromLength", "mile");
    start();
    view.setFilterText(0, "zzz");
    EXPECT_TRUE(view.rows[0].empty());
    logic->saveSettings();
    EXPECT_EQ(stored("ConversionValFromLength"), "mile");
}

// "&HFF" does not count as a quantity here, so the earlier stored 8 is kept.
TEST_F(ConversionLogicTest, quantity_that_does_not_convert_is_not_stored) {
    put("ConversionValCurrent", "8");
    start();
    view.setValueText("&HFF");
    logic->saveSettings();
    EXPECT_EQ(stored("ConversionValCurrent"), "8");
}

// When rates arrive, FOREX joins the list and is selected, which runs the function change and
// leaves the formula empty. selectFunction ignores case, and an unknown name leaves the selection
// as it was.
TEST_F(ConversionLogicTest, new_rates_list_the_rate_table_and_select_it) {
    start();
    engine.addForex();
    logic->forexRefresh();
    EXPECT_TRUE(view.functionNames.contains("FOREX"));
    // The new entry is selected and the function change runs.
    EXPECT_EQ(view.functionText(), "FOREX");
    EXPECT_EQ(view.category, "Rates of 01/15/2008");
    EXPECT_EQ(view.built, "");
    logic->selectFunction("length");
    EXPECT_EQ(view.functionText(), "Length");
    logic->selectFunction("no such table");
    EXPECT_EQ(view.functionText(), "Length");
}

// With a rate conversion on screen, the refresh evaluates once more. The target EUR comes from the
// stored source unit, since no target is stored.
TEST_F(ConversionLogicTest, new_rates_recompute_a_shown_rate_conversion) {
    engine.addForex();
    put("ConversionFnCurrent", "FOREX");
    put("ConversionValFromFOREX", "Euro");
    start();
    engine.calls.clear();
    logic->forexRefresh();
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].formula, "FOREX ( 1, EUR, EUR )");
}

// Both lists get the new rows. A unit that is still listed stays selected, and one that is gone
// falls back to the first row. The formula and the last evaluation follow the new pair.
TEST_F(ConversionLogicTest, new_rates_refill_both_lists_keeping_the_units_that_remain) {
    engine.addForex();
    engine.tables["FOREX"].units.push_back({"Swiss Franc", "CHF"});
    put("ConversionFnCurrent", "FOREX");
    put("ConversionValFromFOREX", "Euro");
    put("ConversionValToFOREX", "Swiss Franc");
    start();
    ASSERT_EQ(view.built, "FOREX ( 1, EUR, CHF )");
    // The new table has no franc and a new pound.
    engine.tables["FOREX"].units = {{"US Dollar", "USD"}, {"Euro", "EUR"}, {"British Pound", "GBP"}};
    engine.calls.clear();
    logic->forexRefresh();
    const std::vector<QString> expected{"US Dollar", "Euro", "British Pound"};
    EXPECT_EQ(view.rowNames(0), expected);
    EXPECT_EQ(view.rowNames(1), expected);
    ConversionUnit from, to;
    ASSERT_TRUE(view.selectedUnit(0, from));
    ASSERT_TRUE(view.selectedUnit(1, to));
    EXPECT_EQ(from.name, "Euro");       // still there: kept
    EXPECT_EQ(to.name, "US Dollar");    // gone: the first row
    EXPECT_EQ(view.built, "FOREX ( 1, EUR, USD )");
    ASSERT_FALSE(engine.calls.empty());
    EXPECT_EQ(engine.calls.back().formula, "FOREX ( 1, EUR, USD )");
}

// The formula text stays the same, yet the refresh must evaluate exactly once, neither skipping
// the recompute nor running it twice.
TEST_F(ConversionLogicTest, new_rates_with_the_same_units_recompute_once) {
    engine.addForex();
    put("ConversionFnCurrent", "FOREX");
    put("ConversionValFromFOREX", "Euro");
    put("ConversionValToFOREX", "US Dollar");
    start();
    engine.calls.clear();
    logic->forexRefresh();
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].formula, "FOREX ( 1, EUR, USD )");
}

struct StepCase {
    const char* name;
    const char* text;
    int step;
    const char* expected;  // nullptr: no change
};

void PrintTo(const StepCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

// A number steps by one and keeps its decimal places. A zero result has no minus sign. Text, "&H"
// hex and integers above 2^53 (9007199254740993 is 2^53 + 1, which a double cannot hold exactly)
// give no value.
class QuantityStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(QuantityStep, steps_by_one_keeping_decimals) {
    const std::optional<QString> out = StepQuantity(QString::fromLatin1(GetParam().text), GetParam().step, u'.');
    if (!GetParam().expected) {
        EXPECT_FALSE(out.has_value());
        return;
    }
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Quantities, QuantityStep,
                         ::testing::Values(StepCase{"whole_up", "1", 1, "2"},
                                           StepCase{"whole_down_below_zero", "0", -1, "-1"},
                                           StepCase{"decimals_kept", "2.50", 1, "3.50"},
                                           StepCase{"to_zero_has_no_sign", "-0.5", 1, "0.5"},
                                           StepCase{"minus_one_to_zero", "-1", 1, "0"},
                                           StepCase{"text_is_left", "abc", 1, nullptr},
                                           StepCase{"hex_is_left", "&HFF", 1, nullptr},
                                           StepCase{"beyond_exact_integers", "9007199254740993", 1, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// The separator follows each argument and is itself followed by a space, so a decimal comma in
// "3,5" stays apart from the "." separators. An empty target drops the third argument.
// ConversionFilterKey trims the function name.
TEST(ConversionFormulaText, separators_and_optional_target) {
    EXPECT_EQ(ConversionFormula("Length", "3", u',', "mile", "metre"), "Length ( 3, mile, metre )");
    EXPECT_EQ(ConversionFormula("Length", "3,5", u'.', "mile", "metre"), "Length ( 3,5. mile. metre )");
    EXPECT_EQ(ConversionFormula("AtomicMass", "1", u',', "Iron", ""), "AtomicMass ( 1, Iron )");
    EXPECT_EQ(ConversionFilterKey(" Length ", 1), "ConversionFnFilterLength1");
}

}  // namespace

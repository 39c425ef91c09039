/*
 * Builds the thirty static unit-conversion tables from kTableDefinitions. On first use it builds,
 * once, a catalog holding each ConversionTable and a UnitIndex over its units. Each table's
 * handler is a separate instantiation convertInTable<I>, and it passes the index-backed lookups to
 * the handler the table's kind selects. Tables are found by position, by name, or by matching a
 * name at the start of an expression text. The static tables are checked first, then the engine's
 * currency table, which exists only when the engine holds one. findUnit and unitSpellingsHolding
 * recognise a table by its address, so they need the catalog's own objects.
 */
#include "conversion_table.h"

#include <array>
#include <utility>
#include <vector>

#include "engine.h"
#include "folded_name_map.h"
#include "text_util.h"
#include "units/units_data.h"
#include "units/units_handlers.h"
#include "units/units_lookup.h"

namespace qx {
namespace {

// Chooses which units handler convertInTable calls for a table.
enum class ConversionKind { TwoUnits, UnitsPerRadian, OneName, Temperature };

// One row per static table: the argument count range, the texts shown for it, the error reported
// on a failed lookup, and a function returning its unit entries, which is called while the catalog
// is built.
struct TableDefinition {
    const char* name;
    uint16_t minArgs;
    uint16_t maxArgs;
    const char* argTemplate;
    const char* description;
    const char* errorText;
    ConversionKind kind;
    std::span<const UnitEntry> (*units)();
};

constexpr const char* kFromTo = "(from, to)";
using K = ConversionKind;

// The order is the order of the table exports. Some descriptions read oddly
// ("Angle" shows "mtr/s\xB2"); they are the texts the program has always shown.
constexpr TableDefinition kTableDefinitions[] = {
    {"Acceleration", 2, 3, kFromTo, "mtr/s\xB2", "#C/A (accel. conversion)", K::TwoUnits, accelerationUnits},
    {"Angle", 2, 3, kFromTo, "mtr/s\xB2", "#C/A (Angle conversion)", K::UnitsPerRadian, angleUnits},
    {"Area", 2, 3, kFromTo, "mtr\xB2", "#C/A (area conversion)", K::TwoUnits, areaUnits},
    {"AtomicMass", 1, 2, "(Element)", "name, symbol or number of element", "#E/U (atomic mass element unknown)",
     K::OneName, atomicMassUnits},
    {"Capacitance", 2, 3, kFromTo, "amp second/volt (Farad)", "#C/C (capacitance conversion)", K::TwoUnits,
     capacitanceUnits},
    {"Constant", 1, 2, "(Constant name)", "name of constant", "#C/U (Constant unknown)", K::OneName,
     constantUnits},
    {"Current", 2, 3, kFromTo, "ampere", "#C/C (current conversion)", K::TwoUnits, currentUnits},
    {"Density", 2, 3, kFromTo, "kg/mtr\xB3", "#C/D (density conversion)", K::TwoUnits, densityUnits},
    {"DensityMaterial", 1, 2, "(Material)", "kg/mtr\xB3", "#M/D (density material)", K::OneName,
     densityMaterialUnits},
    {"Energy", 2, 3, kFromTo, "newton mtr (Joule)", "#C/E (energy conversion)", K::TwoUnits, energyUnits},
    {"FlowMass", 2, 3, kFromTo, "kg/sec", "#C/F (flow conversion)", K::TwoUnits, flowMassUnits},
    {"FlowMole", 2, 3, kFromTo, "mole/sec", "#C/F (flow conversion)", K::TwoUnits, flowMoleUnits},
    {"FlowVolume", 2, 3, kFromTo, "mtr\xB3/sec", "#C/F (flow conversion)", K::TwoUnits, flowVolumeUnits},
    {"Force", 2, 3, kFromTo, "kg mtr/sec\xB2 (Newton)", "#C/F (force conversion)", K::TwoUnits, forceUnits},
    {"Frequency", 2, 3, kFromTo, "Hertz", "#C/F (frequency conversion)", K::TwoUnits, frequencyUnits},
    {"Illuminance", 2, 3, kFromTo, "Lumen/mtr\xB2", "#C/I (illum. conversion)", K::TwoUnits, illuminanceUnits},
    {"Length", 2, 3, kFromTo, "metre", "#C/L (length conversion)", K::TwoUnits, lengthUnits},
    {"Luminance", 2, 3, kFromTo, "Candela/mtr\xB2", "#C/L (lumin. conversion)", K::TwoUnits, luminanceUnits},
    {"MetricPrefix", 2, 3, kFromTo, "Metric Prefix Units", "#M/P (Metric Prefix)", K::TwoUnits,
     metricPrefixUnits},
    {"Power", 2, 3, kFromTo, "Joule/sec (Watt)", "#C/P (power conversion)", K::TwoUnits, powerUnits},
    {"Pressure", 2, 3, kFromTo, "newton mtr\xB2 (Pascal)", "#C/P (pressure conversion)", K::TwoUnits,
     pressureUnits},
    {"Radioactivity", 2, 3, kFromTo, "Curie", "#C/Q (radioactivity conversion)", K::TwoUnits,
     radioactivityUnits},
    {"Speed", 2, 3, kFromTo, "speed = velocity", "#C/V (velocity conversion)", K::TwoUnits, speedUnits},
    {"Temperature", 3, 3, "(temp, from, to)", "temp is mandatory", "#C/T (temperature conversion)",
     K::Temperature, temperatureUnits},
    {"Torque", 2, 3, kFromTo, "Newton mtr", "#C/Q (torque conversion)", K::TwoUnits, torqueUnits},
    {"Velocity", 2, 3, kFromTo, "mtr/sec", "#C/V (velocity conversion)", K::TwoUnits, speedUnits},
    {"Viscosity", 2, 3, kFromTo, "gram/cm sec", "#C/V (viscosity conversion)", K::TwoUnits, viscosityUnits},
    {"ViscosityMaterial", 1, 2, "(Material)", "N*s/mtr\xB2", "#M/V (viscosity material)", K::OneName,
     viscosityMaterialUnits},
    {"Volume", 2, 3, kFromTo, "mtr\xB3", "#C/V (volume conversion)", K::TwoUnits, volumeUnits},
    {"Weight", 2, 3, kFromTo, "kg", "#C/W (weight conversion)", K::TwoUnits, weightUnits},
};

constexpr size_t kStaticTableCount = std::size(kTableDefinitions);
// Pins the row count, so adding or removing a row breaks the build until this is updated. The
// handler array and both catalog arrays are sized from it.
static_assert(kStaticTableCount == 30);

// Parallel arrays: tables[i] and indexes[i] both come from row i.
struct StaticCatalog {
    std::array<ConversionTable, kStaticTableCount> tables;
    std::array<UnitIndex, kStaticTableCount> indexes;
};

// Declared ahead because convertInTable uses the catalog while the catalog's builder uses
// kHandlers, which is made of convertInTable instantiations.
const StaticCatalog& catalog();

// One function per table, so that a plain TextsHandler pointer can still carry which row and index
// to use.
template <size_t I>
double convertInTable(EvalServices& services, const ArgumentTexts& arguments) {
    const TableDefinition& table = kTableDefinitions[I];
    const UnitIndex& index = catalog().indexes[I];
    const char decimalPoint = services.syntax().decimalPoint;
    // Unit lookups read numbers with the decimal character of the evaluation in progress.
    const UnitFinder find = [&](std::string_view text) { return index.find(text, decimalPoint); };
    switch (table.kind) {
        case ConversionKind::TwoUnits:
            return convertBetweenUnits(services, arguments, find, table.errorText);
        case ConversionKind::UnitsPerRadian:
            return convertBetweenInverseUnits(services, arguments, find, table.errorText);
        case ConversionKind::OneName:
            return lookUpNamedValue(services, arguments, find, table.errorText);
        // Temperature looks units up with findExact rather than find, and also receives the
        // table's unit entries and the temperature scales.
        case ConversionKind::Temperature:
            return convertTemperature(
                services, arguments, [&](std::string_view text) { return index.findExact(text); },
                table.units(), temperatureScales(), table.errorText);
    }
    // Reached only when kind holds a value outside the four enumerators.
    return services.reportError(table.errorText);
}

template <size_t... I>
constexpr std::array<TextsHandler, sizeof...(I)> makeHandlers(std::index_sequence<I...>) {
    return {&convertInTable<I>...};
}

// Built at compile time: kHandlers[i] is &convertInTable<i>, which ties each handler to its row.
constexpr auto kHandlers = makeHandlers(std::make_index_sequence<kStaticTableCount>{});

const StaticCatalog& catalog() {
    // A function-local static, so the catalog is built once, on the first call, and C++ makes that
    // initialisation happen only once even when threads race. Every static table gets an empty
    // second name.
    static const StaticCatalog built = [] {
        StaticCatalog c;
        for (size_t i = 0; i < kStaticTableCount; ++i) {
            const TableDefinition& s = kTableDefinitions[i];
            const std::span<const UnitEntry> units = s.units();
            c.tables[i] = ConversionTable{s.minArgs, s.maxArgs, s.name, "", kHandlers[i], s.argTemplate,
                                          s.description, units.data(), units.size()};
            c.indexes[i] = UnitIndex(units);
        }
        return c;
    }();
    return built;
}

// A table name ends where a delimiter (or the end) follows it, so
// "Density" does not match inside "DensityMaterial(".
size_t nameLengthAt(std::string_view text, const char* name, char listSeparator) {
    // A null or empty name never matches. The static tables' empty second names therefore match
    // nothing here.
    if (name == nullptr || *name == '\0') return 0;
    const std::string_view n(name);
    if (text.size() < n.size() || !equalsNoCase(text.substr(0, n.size()), n)) return 0;
    // Text that ends exactly at the name also matches. "Density" on its own returns 7.
    if (text.size() > n.size() && !isDelimiter(text[n.size()], listSeparator)) return 0;
    return n.size();
}

// The static tables by name, then by second name, in their order.
const FoldedNameMap<const ConversionTable*>& staticTableNames() {
    // Built once. All first names go in before any second name.
    static const FoldedNameMap<const ConversionTable*> names = [] {
        FoldedNameMap<const ConversionTable*> m;
        const auto& tables = catalog().tables;
        for (const ConversionTable& t : tables) m.add(t.name, &t);
        for (const ConversionTable& t : tables) m.add(t.secondName, &t);
        return m;
    }();
    return names;
}

ConversionMatch matchStaticAt(std::string_view text, size_t skipped, char listSeparator) {
    const auto& tables = catalog().tables;
    if (isNameChar(listSeparator)) {
        // A delimiter that is also a name character may end a table name
        // inside a run of name characters: only a walk finds that.
        for (const ConversionTable& t : tables)
            if (size_t n = nameLengthAt(text, t.name, listSeparator)) return {&t, skipped + n};
        // Second names are tried only after every first name has failed.
        for (const ConversionTable& t : tables)
            if (size_t n = nameLengthAt(text, t.secondName, listSeparator)) return {&t, skipped + n};
        return {};
    }
    // Table names are made of name characters, so the one that stands at the
    // start of the text is the whole run of name characters there.
    const std::string_view run = leadingNameRun(text);
    const ConversionTable* const* found = staticTableNames().find(run);
    if (found == nullptr) return {};
    // A run followed by a character that is not a delimiter is no match.
    if (run.size() < text.size() && !isDelimiter(text[run.size()], listSeparator)) return {};
    // The returned length counts the blanks skipped before the name as well.
    return {*found, skipped + run.size()};
}

}  // namespace

size_t conversionTableCount() {
    // The currency table, when present, is counted as one more table after the static ones.
    return kStaticTableCount + (engine().currencies.table() != nullptr ? 1 : 0);
}

const ConversionTable* conversionTableNth(size_t index) {
    if (index < kStaticTableCount) return &catalog().tables[index];
    // The currency table sits at position kStaticTableCount. Any later index gives nullptr.
    if (index == kStaticTableCount) return engine().currencies.table();
    return nullptr;
}

const ConversionTable* findConversionTable(std::string_view name) {
    if (const ConversionTable* const* found = staticTableNames().find(name)) return *found;
    // The currency table is found only by its fixed name, and only after no static name matched.
    if (equalsNoCase(name, CurrencyTable::kTableName)) return engine().currencies.table();
    return nullptr;
}

ConversionMatch matchConversionAt(std::string_view text) {
    size_t skipped = 0;
    while (skipped < text.size() && isBlank(text[skipped])) ++skipped;
    const std::string_view rest = text.substr(skipped);
    const char listSeparator = engine().syntax.listSeparator;
    // Static tables win. The currency name is tried only if none of them matched.
    if (ConversionMatch m = matchStaticAt(rest, skipped, listSeparator); m.table != nullptr) return m;
    // The rate files are only looked at when the text names the rate table.
    if (size_t n = nameLengthAt(rest, CurrencyTable::kTableName, listSeparator)) {
        // A currency name with no rate table loaded yields no match.
        if (const ConversionTable* rates = engine().currencies.table()) return {rates, skipped + n};
    }
    return {};
}

// Matches the table by address. A ConversionTable that is a copy rather than one from the catalog
// or the engine therefore gives nullptr.
const UnitEntry* findUnit(const ConversionTable& table, std::string_view text, char decimalPoint) {
    const auto& c = catalog();
    for (size_t i = 0; i < kStaticTableCount; ++i)
        if (&table == &c.tables[i]) return c.indexes[i].find(text, decimalPoint);
    if (&table == engine().currencies.table()) return engine().currencies.findRate(text, decimalPoint);
    return nullptr;
}

// Uses the same address match: the static tables are checked first, then the engine's rate table,
// and any other table gives an empty span.
std::span<const std::string_view> unitSpellingsHolding(const ConversionTable& table, char c) {
    const auto& catalogue = catalog();
    for (size_t i = 0; i < kStaticTableCount; ++i)
        if (&table == &catalogue.tables[i]) return catalogue.indexes[i].spellingsHolding(c);
    if (engine().currencies.isRateTable(table)) return engine().currencies.rateSpellingsHolding(c);
    return {};
}

}  // namespace qx

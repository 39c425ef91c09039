#include "currency.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine.h"
#include "units/units_handlers.h"

namespace qx {
namespace {

struct RateFileName {
    const char* name;
    RateFormat format;
};

// Tried in this order; when several are newer than the rates in use, the
// last of them wins.
constexpr std::array<RateFileName, 4> kRateFiles{{
    {"FOREX.CUR", RateFormat::FixedColumns},
    {"XRATES.CUR", RateFormat::FixedColumns},
    {"FXDaily.TXT", RateFormat::CommaSeparated},
    {"OANDA.CSV", RateFormat::CommaSeparated},
}};

constexpr const char* kUsDollarCode = "USD";
constexpr const char* kUsDollarName = "US Dollar";

// The whole file, or nothing when it cannot be read or is larger than any
// rate file can sensibly be.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string& problem) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        problem = "cannot be read";
        return std::nullopt;
    }
    if (size > kMaxRateFileBytes) {
        problem = "is too large for a rate file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot be opened";
        return std::nullopt;
    }
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        problem = "cannot be read";
        return std::nullopt;
    }
    return content;
}

}  // namespace

struct CurrencyTable::Rates {
    std::string description;
    bool hasDescription = false;
    std::deque<std::string> texts;  // names and codes the entries point into
    std::vector<UnitEntry> units;
    UnitIndex index;

    explicit Rates(RateFile file) : description(std::move(file.description)), hasDescription(file.hasDescription) {
        bool hasDollar = false;
        units.reserve(file.rates.size() + 1);
        for (Rate& r : file.rates) {
            hasDollar = hasDollar || r.code == kUsDollarCode;
            texts.push_back(std::move(r.name));
            const char* name = texts.back().c_str();
            texts.push_back(std::move(r.code));
            units.push_back(UnitEntry{r.usdPerUnit, name, texts.back().c_str(), ""});
        }
        // The rates are dollars per unit, so the dollar is 1 whether the
        // file lists it or not.
        if (!hasDollar) units.push_back(UnitEntry{1.0, kUsDollarName, kUsDollarCode, ""});
        index = UnitIndex(units);
    }
};

CurrencyTable::CurrencyTable()
    : table_{2, 3, kTableName, "", convertCurrency, "(from, to)", nullptr, nullptr, 0} {}

CurrencyTable::~CurrencyTable() = default;

// Four file times are cheap to read: every caller sees the newest file, so a
// conversion and the lists of units never disagree.
const ConversionTable* CurrencyTable::table() {
    refresh();
    return rates_ ? &table_ : nullptr;
}

const UnitEntry* CurrencyTable::findRate(std::string_view text, char decimalPoint) const {
    return rates_ ? rates_->index.find(text, decimalPoint) : nullptr;
}

std::span<const std::string_view> CurrencyTable::rateSpellingsHolding(char c) const {
    if (!rates_) return {};
    return rates_->index.spellingsHolding(c);
}

void CurrencyTable::refresh() {
    for (size_t i = 0; i < kRateFiles.size(); ++i) readIfNewer(i);
}

void CurrencyTable::readIfNewer(size_t fileIndex) {
    const RateFileName& file = kRateFiles[fileIndex];
    const std::filesystem::path path = folder_.empty() ? std::filesystem::path(file.name) : folder_ / file.name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    const auto writeTime = std::filesystem::last_write_time(path, ec);
    if (ec) return;
    if (rates_ && loadedTime_ && writeTime <= *loadedTime_) return;
    FileState& state = files_[fileIndex];
    if (state.refusedTime && *state.refusedTime == writeTime) return;

    std::string why;
    std::optional<std::string> content = readWholeFile(path, why);
    RateFile parsed;
    if (content) parsed = parseRateFile(*content, file.format);
    if (content && parsed.rates.empty()) why = "holds no rate that can be read";
    if (!why.empty()) {
        // The rates in use stay; the file is tried again once it changes.
        state.refusedTime = writeTime;
        problem_ = std::string(file.name) + " " + why;
        return;
    }
    state.refusedTime.reset();
    install(std::make_unique<Rates>(std::move(parsed)), writeTime);
}

void CurrencyTable::install(std::unique_ptr<Rates> rates, std::filesystem::file_time_type writeTime) {
    rates_ = std::move(rates);
    loadedTime_ = writeTime;
    table_.description = rates_->hasDescription ? rates_->description.c_str() : nullptr;
    table_.units = rates_->units.data();
    table_.unitCount = rates_->units.size();
}

double convertCurrency(EvalServices& services, const ArgumentTexts& arguments) {
    CurrencyTable& currencies = engine().currencies;
    bool looked = false;
    const UnitFinder find = [&](std::string_view text) -> const UnitEntry* {
        if (!looked) {
            currencies.tableForConversion();
            looked = true;
        }
        return currencies.findRate(text, services.syntax().decimalPoint);
    };
    return convertBetweenUnits(services, arguments, find, CurrencyTable::kErrorText);
}

}  // namespace qx

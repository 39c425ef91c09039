// The rate table "FOREX": a conversion table filled from the exchange-rate
// files in the current directory, re-read when a newer file appears.
#pragma once

#include <array>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_table.h"
#include "currency_files.h"
#include "units/units_lookup.h"

namespace qx {

class CurrencyTable {
public:
    static constexpr const char* kTableName = "FOREX";
    static constexpr const char* kErrorText = "#F/X (FOREX conversion)";

    CurrencyTable();
    ~CurrencyTable();
    CurrencyTable(const CurrencyTable&) = delete;
    CurrencyTable& operator=(const CurrencyTable&) = delete;

    // The rate table when it holds rates, else nullptr. The files are looked
    // at first on every call, so rates the program has just downloaded are
    // used by the very next conversion and listed by the very next listing.
    const ConversionTable* table();
    const ConversionTable* tableForConversion() { return table(); }

    // A rate of the current table by currency name or code.
    const UnitEntry* findRate(std::string_view text, char decimalPoint) const;
    // The currency names and codes of the rates in use that hold c; the
    // files are not looked at.
    std::span<const std::string_view> rateSpellingsHolding(char c) const;
    bool isRateTable(const ConversionTable& table) const { return &table == &table_; }

    // Why the last rate file that was refused was refused; empty when none was.
    const std::string& problem() const { return problem_; }

    // Where the rate files are looked for (default: the current directory);
    // tests replace it.
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

private:
    struct Rates;
    struct FileState {
        // Write time of a file that could not be read: not tried again
        // until the file changes.
        std::optional<std::filesystem::file_time_type> refusedTime;
    };

    void refresh();
    void readIfNewer(size_t fileIndex);
    void install(std::unique_ptr<Rates> rates, std::filesystem::file_time_type writeTime);

    std::filesystem::path folder_;
    std::optional<std::filesystem::file_time_type> loadedTime_;
    std::array<FileState, 4> files_{};
    std::unique_ptr<Rates> rates_;
    ConversionTable table_;
    std::string problem_;
};

// The handler of the rate table: (from, to) or (amount, from, to).
double convertCurrency(EvalServices& services, const ArgumentTexts& arguments);

}  // namespace qx

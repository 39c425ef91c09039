// The fixed list of currencies the program offers for the rate download,
// with the euro conversion data of the currencies the euro replaced.
#pragma once

#include <span>
#include <string_view>

namespace qx {

struct CurrencyEntry {
    const char* code;      // three letters
    const char* name;
    const char* euroRate;  // units per euro, as the text was fixed; or nullptr
    const char* endDate;   // last legal-tender date; or nullptr
};

std::span<const CurrencyEntry> currencyEntries();

// The entry whose code equals the text ignoring case.
const CurrencyEntry* findCurrency(std::string_view code);

}  // namespace qx

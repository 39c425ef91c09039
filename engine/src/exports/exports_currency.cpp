// The fixed currency list exports, and the check of a rate file's text.
#include <string_view>

#include "currency_files.h"
#include "currency_list.h"
#include "guarded.h"
#include "quandrelix.h"

using namespace qx;

namespace {

// A null code gives null without a lookup.
const CurrencyEntry* entryOf(const char* code) { return code == nullptr ? nullptr : findCurrency(code); }

}  // namespace

extern "C" {

int32_t DLL_FC_FxCount(void) {
    return guarded<int32_t>(0, [] { return static_cast<int32_t>(currencyEntries().size()); });
}

const char* DLL_FC_FxNth(int32_t n) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        const auto entries = currencyEntries();
        // n counts from 1. Zero, negative values and values above the count give null.
        if (n < 1 || static_cast<size_t>(n) > entries.size()) return nullptr;
        return entries[static_cast<size_t>(n) - 1].code;
    });
}

const char* DLL_FC_FxCC(const char* code) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        const CurrencyEntry* c = entryOf(code);
        // An unknown code gives null, and so do the end-date and euro-rate lookups below.
        return c == nullptr ? nullptr : c->name;
    });
}

const char* DLL_FC_FxEMDate(const char* code) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        const CurrencyEntry* c = entryOf(code);
        return c == nullptr ? nullptr : c->endDate;
    });
}

const char* DLL_FC_FxEMValue(const char* code) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        const CurrencyEntry* c = entryOf(code);
        return c == nullptr ? nullptr : c->euroRate;
    });
}

// Counts the rates parsed as comma-separated text. A null text, or one longer than
// kMaxRateFileBytes, gives 0 without being parsed.
int32_t DLL_FC_FxRateFileCount(const char* fileText) {
    return guarded<int32_t>(0, [&]() -> int32_t {
        if (fileText == nullptr) return 0;
        const std::string_view text(fileText);
        if (text.size() > kMaxRateFileBytes) return 0;
        return static_cast<int32_t>(parseRateFile(text, RateFormat::CommaSeparated).rates.size());
    });
}

}  // extern "C"

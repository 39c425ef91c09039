#include "currency_files.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "text_util.h"

namespace qx {
namespace {

constexpr size_t kMaxNameBytes = 99;
constexpr size_t kMaxNumberBytes = 99;

struct Column {
    size_t first;
    size_t length;
};
constexpr Column kCodeColumn{0, 3};
constexpr Column kNameColumn{4, 25};
constexpr Column kRateColumn{36, 19};
constexpr Column kInverseColumn{58, 19};

// Fixed-column files trim NUL too (bytes 0 to 32).
std::string_view trimControl(std::string_view s) {
    auto control = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!s.empty() && control(s.front())) s.remove_prefix(1);
    while (!s.empty() && control(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view columnOf(std::string_view line, Column c) {
    if (c.first >= line.size()) return {};
    return trimControl(line.substr(c.first, c.length));
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

size_t findNoCase(std::string_view text, std::string_view word) {
    for (size_t i = 0; i + word.size() <= text.size(); ++i)
        if (equalsNoCase(text.substr(i, word.size()), word)) return i;
    return std::string_view::npos;
}

bool isCurrencyCode(std::string_view code) {
    if (code.size() != 3) return false;
    for (char c : code)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// A plain decimal number, read without regard to the process locale.
std::optional<double> readNumber(std::string_view text) {
    text = trimControl(text);
    if (text.empty() || text.size() > kMaxNumberBytes) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void addRate(RateFile& file, std::string_view name, std::string_view code, std::string_view rateText,
             std::string_view inverseText) {
    name = trimControl(name);
    code = trimControl(code);
    if (!isCurrencyCode(code)) return;
    double usdPerUnit = 0;
    if (!rateFromTexts(rateText, inverseText, usdPerUnit)) return;
    if (name.size() > kMaxNameBytes) name = name.substr(0, kMaxNameBytes);
    std::string upper(code);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    file.rates.push_back(Rate{std::string(name), std::move(upper), usdPerUnit});
}

void readFixedColumns(RateFile& file, std::string_view line, bool& inRates) {
    line = trimControl(line);
    if (line.empty() || line.front() == ';') return;
    if (startsWith(line, "Rates as of")) {
        file.hasDescription = true;
        file.description = std::string(line);
        return;
    }
    if (!inRates && !startsWith(line, "USD")) return;
    inRates = true;
    addRate(file, columnOf(line, kNameColumn), columnOf(line, kCodeColumn), columnOf(line, kRateColumn),
            columnOf(line, kInverseColumn));
}

// Splits name, code and rate at the first three commas outside double
// quotes; the rest of the line is the inverse. Quotes around a whole field
// are removed.
struct CsvRateLine {
    std::string fields[4];
};

std::optional<CsvRateLine> splitCsvRateLine(std::string_view line) {
    CsvRateLine out;
    size_t field = 0;
    bool quoted = false;
    size_t i = 0;
    for (; i < line.size() && field < 3; ++i) {
        const char c = line[i];
        if (c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                out.fields[field] += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == ',' && !quoted) {
            ++field;
        } else {
            out.fields[field] += c;
        }
    }
    if (field < 3) return std::nullopt;
    std::string_view rest = trimControl(line.substr(i));
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    out.fields[3] = std::string(rest);
    return out;
}

void readCommaSeparated(RateFile& file, std::string_view line, bool& inRates) {
    line = trimControl(line);
    if (line.empty() || line.front() == ';') return;
    if (const size_t at = findNoCase(line, "Base Currency:"); at != std::string_view::npos) {
        file.hasDescription = true;
        file.description = std::string(line.substr(at));
        return;
    }
    if (line.find("Currency,Code") != std::string_view::npos) {
        inRates = true;
        return;
    }
    if (!inRates) return;
    const auto fields = splitCsvRateLine(line);
    if (!fields) return;
    addRate(file, fields->fields[0], fields->fields[1], fields->fields[2], fields->fields[3]);
}

}  // namespace

bool rateFromTexts(std::string_view rateText, std::string_view inverseText, double& usdPerUnit) {
    double value = 0;
    if (!trimControl(rateText).empty()) {
        const auto rate = readNumber(rateText);
        if (!rate) return false;
        value = *rate;
    } else {
        const auto inverse = readNumber(inverseText);
        if (!inverse || *inverse == 0) return false;
        value = 1 / *inverse;
    }
    if (!std::isfinite(value) || value <= 0) return false;
    usdPerUnit = value;
    return true;
}

RateFile parseRateFile(std::string_view content, RateFormat format) {
    RateFile file;
    bool inRates = false;
    while (!content.empty()) {
        const size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
        if (line.find('\0') != std::string_view::npos) continue;
        if (format == RateFormat::FixedColumns) {
            if (startsWith(trimControl(line), "</PRE>")) break;
            readFixedColumns(file, line, inRates);
        } else {
            readCommaSeparated(file, line, inRates);
        }
    }
    return file;
}

}  // namespace qx

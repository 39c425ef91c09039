#include "currency_files.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "text_util.h"

namespace qx {
namespace {

constexpr size_t kMaxNameBytes = 99;
constexpr size_t kMaxNumberBytes = 99;
constexpr double kRateInverseSlack = 0.01;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

// A number of a rate file and half a unit of its last given digit:
// "0.00004" stands for anything from 0.000035 to 0.000045, "4.1e-5" for
// 4.05e-5 to 4.15e-5.
struct RateNumber {
    double value = 0;
    double halfUnit = 0;
};

double halfUnitOfLastDigit(std::string_view text) {
    int decimals = 0;
    long exponent = 0;
    const size_t e = text.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    }
    const std::string_view mantissa = text.substr(0, e);
    if (const size_t point = mantissa.find('.'); point != std::string_view::npos)
        decimals = static_cast<int>(mantissa.size() - point - 1);
    return 0.5 * std::pow(10.0, static_cast<double>(exponent - decimals));
}

// A plain decimal number, read without regard to the process locale.
std::optional<RateNumber> readNumber(std::string_view text) {
    text = trimControl(text);
    if (text.empty() || text.size() > kMaxNumberBytes) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return RateNumber{value, halfUnitOfLastDigit(text)};
}

// A rate and its inverse must multiply to 1 within what their own rounding
// allows, plus 1 %: "Euro,EUR,1,25" is a decimal comma read as two fields.
bool agreeWithEachOther(const RateNumber& rate, const RateNumber& inverse) {
    const double a = rate.halfUnit / std::fabs(rate.value);
    const double b = inverse.halfUnit / std::fabs(inverse.value);
    return std::fabs(rate.value * inverse.value - 1) <= a + b + a * b + kRateInverseSlack;
}

// Rates and codes of a file as it is read; a code keeps its first line.
struct RateReading {
    RateFile file;
    std::unordered_set<std::string> codes;
    bool inRates = false;
};

void addRate(RateReading& reading, std::string_view name, std::string_view code, std::string_view rateText,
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
    if (!reading.codes.insert(upper).second) return;
    reading.file.rates.push_back(Rate{std::string(name), std::move(upper), usdPerUnit});
}

void readFixedColumns(RateReading& reading, std::string_view line) {
    line = trimControl(line);
    if (line.empty() || line.front() == ';') return;
    if (startsWith(line, "Rates as of")) {
        reading.file.hasDescription = true;
        reading.file.description = std::string(line);
        return;
    }
    if (!reading.inRates && !startsWith(line, "USD")) return;
    reading.inRates = true;
    addRate(reading, columnOf(line, kNameColumn), columnOf(line, kCodeColumn), columnOf(line, kRateColumn),
            columnOf(line, kInverseColumn));
}

// The four fields name, code, rate and inverse, split at the commas outside
// double quotes; quotes around a field are removed and a doubled quote inside
// them stands for one. Nothing when the line has fewer than four fields, or a
// fifth that is not blank: a spreadsheet in a decimal-comma locale writes
// "Euro,EUR,1,0850,0,9217", whose rate would read as 1.
constexpr size_t kCsvFieldCount = 4;

struct CsvRateLine {
    std::string fields[kCsvFieldCount];
};

std::vector<std::string> splitCsvFields(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::optional<CsvRateLine> splitCsvRateLine(std::string_view line) {
    std::vector<std::string> fields = splitCsvFields(line);
    if (fields.size() < kCsvFieldCount) return std::nullopt;
    for (size_t i = kCsvFieldCount; i < fields.size(); ++i)
        if (!trimControl(fields[i]).empty()) return std::nullopt;
    CsvRateLine out;
    for (size_t i = 0; i < kCsvFieldCount; ++i) out.fields[i] = std::move(fields[i]);
    return out;
}

void readCommaSeparated(RateReading& reading, std::string_view line) {
    line = trimControl(line);
    if (line.empty() || line.front() == ';') return;
    if (const size_t at = findNoCase(line, "Base Currency:"); at != std::string_view::npos) {
        reading.file.hasDescription = true;
        reading.file.description = std::string(line.substr(at));
        return;
    }
    if (line.find("Currency,Code") != std::string_view::npos) {
        reading.inRates = true;
        return;
    }
    if (!reading.inRates) return;
    const auto fields = splitCsvRateLine(line);
    if (!fields) return;
    addRate(reading, fields->fields[0], fields->fields[1], fields->fields[2], fields->fields[3]);
}

}  // namespace

bool rateFromTexts(std::string_view rateText, std::string_view inverseText, double& usdPerUnit) {
    double value = 0;
    const auto inverse = readNumber(inverseText);
    // An inverse that is given must be a number, whether the rate is or not.
    if (!inverse && !trimControl(inverseText).empty()) return false;
    if (!trimControl(rateText).empty()) {
        const auto rate = readNumber(rateText);
        if (!rate) return false;
        if (inverse && (inverse->value == 0 || !agreeWithEachOther(*rate, *inverse))) return false;
        value = rate->value;
    } else {
        if (!inverse || inverse->value == 0) return false;
        value = 1 / inverse->value;
    }
    // A subnormal rate has lost digits, and its inverse may be infinite.
    if (!std::isnormal(value) || value <= 0 || !std::isfinite(1 / value)) return false;
    usdPerUnit = value;
    return true;
}

RateFile parseRateFile(std::string_view content, RateFormat format) {
    RateReading reading;
    // A UTF-8 byte-order mark is no part of the first line.
    if (startsWith(content, kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
    while (!content.empty()) {
        const size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
        if (line.find('\0') != std::string_view::npos) continue;
        if (format == RateFormat::FixedColumns) {
            if (startsWith(trimControl(line), "</PRE>")) break;
            readFixedColumns(reading, line);
        } else {
            readCommaSeparated(reading, line);
        }
    }
    return std::move(reading.file);
}

}  // namespace qx

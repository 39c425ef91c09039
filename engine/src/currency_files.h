// The exchange-rate files: two text formats, read into a list of rates in
// US dollars per unit of each currency.
//
// Fixed columns ("FOREX.CUR"), each line trimmed of bytes 0 to 32:
//   ; comment                      skipped, as are empty lines
//   Rates as of <date>             the description
//   </PRE>                         ends the file
//   USD US Dollar    ...           from the first line that begins "USD",
//                                  every line is a rate line, 0-based columns:
//                                  code 0-2, name 4-28, rate 36-54, inverse 58-76
//
// Comma-separated ("FXDaily.TXT", "OANDA.CSV"):
//   ; comment                      skipped, as are empty lines
//   ...Base Currency: <text>       (any case) the description, from the phrase on
//   Currency,Code,...              header; the rate lines follow
//   <name>,<code>,<rate>,<inverse> fields may be double-quoted to hold commas;
//                                  blank fields may follow the inverse
//
// A rate line gives the rate itself, or, when the rate is blank, 1/inverse.
// Lines that do not fit are skipped: a code that is not three letters, a
// rate that is not a normal number above 0, an inverse that is given but is
// no number, or is 0 beside a rate, a rate and inverse whose product is
// further from 1 than their last digits and 1 % allow, a code given before,
// fewer than four fields or a fifth that is not blank (the decimal commas of
// "Euro,EUR,1,0850,0,9217"), a field too long, a NUL byte. A UTF-8
// byte-order mark at the start of a file is passed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx {

enum class RateFormat { FixedColumns, CommaSeparated };

struct Rate {
    std::string name;
    std::string code;
    double usdPerUnit = 0;
};

struct RateFile {
    bool hasDescription = false;
    std::string description;
    std::vector<Rate> rates;
};

inline constexpr size_t kMaxRateFileBytes = 4 * 1024 * 1024;

RateFile parseRateFile(std::string_view content, RateFormat format);

// The rate from the rate and inverse texts of a line: the rate when it is
// not blank (and agrees with the inverse when one is given), else 1/inverse;
// nothing when an inverse is given that is no number, or unless the result
// is a normal number above 0.
bool rateFromTexts(std::string_view rateText, std::string_view inverseText, double& usdPerUnit);

}  // namespace qx

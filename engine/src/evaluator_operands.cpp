// Operands: numbers in each base, signs, the fraction characters and names.
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine.h"
#include "evaluator_numeric.h"
#include "evaluator_parser.h"
#include "numeric.h"
#include "text_util.h"

namespace qx {
namespace {

constexpr unsigned char kNotSign = 172;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number past the range of a double, written "digits[.digits]e<exponent>",
// is too large (not too small) when its first significant digit stands at
// or above the units place once the exponent has moved it: 400 nines are
// too large though their exponent is 0.
bool tooLarge(const std::string& text) {
    const size_t e = text.find('e');
    const std::string_view mantissa(text.data(), e);
    long exponent = 0;
    std::from_chars(text.data() + e + 1, text.data() + text.size(), exponent);
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return false;
    const size_t point = mantissa.find('.');
    const size_t integerEnd = point == std::string_view::npos ? mantissa.size() : point;
    const long position = first < integerEnd ? static_cast<long>(integerEnd - first)
                                             : -static_cast<long>(first - integerEnd - 1);
    return exponent + position > 0;
}

}  // namespace

// operand := number | based | sign operand | fraction | name
// Names are tried as a local variable, a conversion table, a built-in, then
// a user record; the first that fits wins.
double Parser::operand() {
    const char c = *p_;
    const auto u = static_cast<unsigned char>(c);
    const char dp = engine().syntax.decimalPoint;
    if (isDigit(c) || c == dp) return decimalNumber();
    switch (u) {
        case '#': ++p_; return basedNumber(16);
        case ':': ++p_; return basedNumber(2);
        case '@': ++p_; return basedNumber(8);
        case '+': case '-': case kNotSign: {
            const char* at = p_++;
            return sign(c, at);
        }
        case 188: ++p_; return 0.25;
        case 189: ++p_; return 0.5;
        case 190: ++p_; return 0.75;
        default: break;
    }
    if (isWordNot()) {
        const char* at = p_;
        p_ += 3;
        return sign(static_cast<char>(kNotSign), at);
    }
    if (isNameStart(c)) return name();
    return raise(EvalError::IllegalOperation, p_);
}

// A sign's operand takes the multiplicative tier and "^" whatever the level
// around it ("-2^2" is -4, "2^-3*4" is 2^-12), but a comparison ends it, so
// the comparison sees the signed value: "-5<0" is 1, not -(5<0).
double Parser::sign(char op, const char* at) {
    (void)at;
    const double x = rightOperand(kSignLevel);
    if (failed()) return 0;
    const auto u = static_cast<unsigned char>(op);
    if (u == '+') return x;
    if (u == '-') return -x;
    return bitwiseNot(x);
}

// NOT is a sign only as exactly three letters followed by a delimiter, so
// "NOT5" stays a name.
bool Parser::isWordNot() const {
    if (end_ - p_ < 3 || !equalsNoCase(std::string_view(p_, 3), "not")) return false;
    const char after = p_ + 3 < end_ ? p_[3] : '\0';
    return isDelimiter(after, engine().syntax.listSeparator);
}

// number := digits [DP digits] [blanks] [("E"|"e") ["+"|"-"] digits]
//         | DP digits [blanks] [exponent]
// Read through from_chars, so the value is the correctly rounded one.
double Parser::decimalNumber() {
    const char dp = engine().syntax.decimalPoint;
    std::string text;
    while (p_ < end_ && isDigit(*p_)) text += *p_++;
    if (p_ < end_ && *p_ == dp) {
        const char* point = p_++;
        if (p_ < end_ && *p_ == dp) return raise(EvalError::UnexpectedDp, p_);
        if (p_ >= end_ || !isDigit(*p_)) return raise(EvalError::NoNumberAfterDp, point);
        text += '.';
        while (p_ < end_ && isDigit(*p_)) text += *p_++;
        if (p_ < end_ && *p_ == dp) return raise(EvalError::UnexpectedDp, p_);
    }
    const char* q = p_;
    while (q < end_ && isBlank(*q)) ++q;
    long exponent = 0;
    if (q < end_ && (*q == 'e' || *q == 'E')) {
        const char* e = q++;
        bool negative = false;
        if (q < end_ && (*q == '+' || *q == '-')) negative = *q++ == '-';
        if (q >= end_ || !isDigit(*q)) return raise(EvalError::ExpectingNumber, e);
        for (; q < end_ && isDigit(*q); ++q)
            if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
        if (negative) exponent = -exponent;
        p_ = q;
    }
    text += 'e';
    text += std::to_string(exponent);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) value = tooLarge(text) ? HUGE_VAL : 0.0;
    return value;
}

// based := ("#" | ":" | "@") digits-of-the-base, blanks allowed between digits.
// A pattern whose first digit has the top bit set is negative: #FF is -1.
double Parser::basedNumber(int base) {
    const char sep = engine().syntax.listSeparator;
    const BaseDigitsResult r = parseBaseDigits(std::string_view(p_, static_cast<size_t>(end_ - p_)), base, sep);
    if (r.error != BaseDigitsError::None) {
        const EvalError e = base == 16 ? EvalError::NotHex : (base == 2 ? EvalError::NotBinary : EvalError::NotOctal);
        return raise(e, p_ + r.consumed);
    }
    p_ += r.consumed;
    return r.value;
}

// A name: the run of name characters at the cursor.
double Parser::name() {
    const char* start = p_;
    const char* q = p_;
    while (q < end_ && isNameChar(*q)) ++q;
    const std::string_view run(start, static_cast<size_t>(q - start));
    if (const double* local = frame_.scope.find(run)) {
        p_ = q;
        return *local;
    }
    const std::string_view rest(start, static_cast<size_t>(end_ - start));
    if (const ConversionMatch m = engine().tables.conversionAt(rest); m.table != nullptr) return conversionCall(m);
    if (const BuiltinMatch m = engine().tables.builtinAt(rest); m.entry != nullptr) return builtinCall(m);
    if (FormulaRecord* record = engine().records.findBare(run)) {
        p_ = q;
        return recordReference(*record, start);
    }
    return raise(EvalError::IllegalOperation, start);
}

}  // namespace qx

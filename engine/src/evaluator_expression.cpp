// Expressions and their operators.
#include <cmath>
#include <cstdint>

#include "engine.h"
#include "evaluator_numeric.h"
#include "evaluator_parser.h"
#include "numeric.h"
#include "text_util.h"

namespace qx {
namespace {

// The NOT sign is one of the signs onlySignsRemain skips; kSquare and kCube are postfix operators
// that applyOperator applies at every level.
constexpr unsigned char kNotSign = 172;
constexpr unsigned char kSquare = 178;
constexpr unsigned char kCube = 179;

// applyComparison reads a whole run of these characters as one operator.
bool isComparisonChar(char c) { return c == '<' || c == '=' || c == '>'; }

}  // namespace

// The depth is counted even when the guard fails, and the destructor always undoes it. A stackBase
// of 0 skips the stack test, and a frame at or above the base passes; below the base, the distance
// must stay under kStackBudgetBytes. ok_ joins that test with the depth limit, and callers raise
// NestingTooDeep when it is false.
DepthGuard::DepthGuard(Evaluation& ev) : ev_(ev) {
    ++ev_.depth;
    const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    const uintptr_t base = engine().evaluator.stackBase;
    const bool stackOk = base == 0 || here >= base || base - here < kStackBudgetBytes;
    ok_ = ev_.depth <= kMaxNestingDepth && stackOk;
}

// Only the first error of an evaluation stores its text, severity, offset and record name. Later
// calls only lift highestSeverity and return early, so the record's errorText, severity and valid
// flag are also set by the first error alone.
double raiseError(Evaluation& ev, Frame& frame, std::string_view text, int severity, const char* at) {
    EvalErrorState& e = ev.error;
    if (severity > e.highestSeverity) e.highestSeverity = severity;
    if (e.raised) return 0;
    e.raised = true;
    e.text.assign(text);
    e.severity = severity;
    const char* base = frame.text.data();
    // The offset counts from the frame's text: with text "1/0" and at on the "/", it is 1. A null
    // pointer, or one outside the text, gives 0.
    e.offset = (at != nullptr && at >= base && at <= base + frame.text.size()) ? static_cast<int>(at - base) : 0;
    FormulaRecord* r = frame.record;
    // An error inside a temporary record, such as a user function's substituted body, is not
    // reported as coming from a stored record.
    e.fromStoredRecord = r != nullptr && r->kind != kTemporary;
    e.recordName = e.fromStoredRecord ? r->name : std::string();
    if (r != nullptr) {
        if (r->errorText.empty()) r->errorText.assign(text);
        if (severity > r->severity) r->severity = severity;
        r->valid = false;
    }
    return 0;
}

double raiseError(Evaluation& ev, Frame& frame, EvalError error, const char* at) {
    const EvalErrorInfo& info = evalErrorInfo(error);
    return raiseError(ev, frame, info.text, info.severity, at);
}

// begin_ is the start of the whole frame text, not of this span, so wordOperatorAt can look at the
// character just before a span's first letter.
Parser::Parser(Evaluation& ev, Frame& frame, const char* from, const char* to)
    : ev_(ev), frame_(frame), p_(from), end_(to), begin_(frame.text.data()) {}

// Blanks and quoted comments are skipped between items.
void Parser::skipSpace() {
    // An unterminated quote runs the comment to the end of the span.
    while (p_ < end_) {
        if (isBlank(*p_)) {
            ++p_;
        } else if (*p_ == '"') {
            ++p_;
            while (p_ < end_ && *p_ != '"') ++p_;
            if (p_ < end_) ++p_;
        } else {
            break;
        }
    }
}

// Unlike skipSpace, it skips only blanks and not quoted comments, and it leaves the cursor where
// it is; '\0' means nothing is left.
char Parser::peekAfterSpace() const {
    const char* q = p_;
    while (q < end_ && isBlank(*q)) ++q;
    return q < end_ ? *q : '\0';
}

// A right operand is missing (and counts as 0) when only blanks, comments
// and signs are left before the end of the text or a closing bracket:
// "5+" is 5, "5*" is 0, "-" alone is -0.
bool Parser::onlySignsRemain() {
    const char* q = p_;
    while (q < end_) {
        const auto u = static_cast<unsigned char>(*q);
        if (isBlank(*q) || u == '+' || u == '-' || u == kNotSign) {
            ++q;
        } else if (u == '"') {
            ++q;
            while (q < end_ && *q != '"') ++q;
            if (q < end_) ++q;
        } else {
            break;
        }
    }
    // A ')' or '\0' also counts as an end. The cursor moves past the signs only on success, and a
    // ')' is left for bracket to consume.
    if (q < end_ && *q != '\0' && *q != ')') return false;
    p_ = q;
    return true;
}

double Parser::rightOperand(int level) {
    if (onlySignsRemain()) return 0;
    return expression(level);
}

// span := expression(0), then nothing but blanks and comments.
double Parser::evaluateSpan() {
    // A span of only blanks and comments is 0, with no error.
    skipSpace();
    if (atEnd()) return 0;
    frame_.bracketBalance = 0;
    double value = expression(0);
    if (failed()) return 0;
    skipSpace();
    if (frame_.bracketBalance < 0) return raise(EvalError::TooManyBrackets, p_);
    if (frame_.bracketBalance > 0) return raise(EvalError::BracketMissing, p_);
    // Leftover text means expression(0) stopped at something it could not apply, such as the stray
    // ')' in "1)" or a list separator.
    if (!atEnd()) {
        if (*p_ == engine().syntax.listSeparator) return raise(EvalError::ListExpression, p_);
        return raise(EvalError::BadExpression, p_);
    }
    // NaN and infinities are checked only here, on the span's final value, and not after each
    // operator.
    if (const auto bad = nonFiniteError(value)) return raise(*bad, p_);
    return value;
}

// expression(level) := operand { operator right-operand }
// Levels: 0 whole text or bracket, 1 after + -, 2 after a multiplicative
// operator, 3 after ^ or a comparison, 4 the operand of a sign, 6 the
// argument of a one-argument function without brackets. An operator that does
// not apply at the level ends the expression, which hands its value to the
// caller.
double Parser::expression(int level) {
    // Each level of the descent takes one unit of depth, including each bracket and each right
    // operand.
    DepthGuard depth(ev_);
    if (!depth.ok()) return raise(EvalError::NestingTooDeep, p_);
    double value = 0;
    bool haveOperand = false;
    while (true) {
        skipSpace();
        if (atEnd()) break;
        if (!haveOperand) {
            haveOperand = true;
            // A bracket counts only as the first operand; an opening bracket after an operand
            // reaches applyOperator and ends the expression.
            if (*p_ == '(') {
                value = bracket();
                if (failed()) return 0;
                // A closed bracket ends a level-6 argument at once, so
                // "sin(30)²" squares the sine while "sin 30²" squares 30.
                if (level == 6 || peekAfterSpace() == ')') return value;
                continue;
            }
            value = operand();
            if (failed()) return 0;
            continue;
        }
        // When the operator belongs to an outer level, applyOperator returns false without moving
        // the cursor, and the caller applies it. In "1+2*3", level 0 reads 1, and "+" calls level
        // 1, which reads 2 and applies "*" to 3 from level 2, giving 6 and a result of 7. In
        // "1-2-3", level 1 stops at the second "-", giving -4.
        if (!applyOperator(level, value)) break;
        if (failed()) return 0;
    }
    return value;
}

// bracket := "(" expression(0) ")"
double Parser::bracket() {
    // The balance rises before the inner expression, which runs at level 0 so that "+" and
    // comparisons work again inside.
    ++p_;
    ++frame_.bracketBalance;
    const double value = expression(0);
    if (failed()) return 0;
    skipSpace();
    // A missing ")" is reported at the cursor where it was expected.
    if (atEnd() || *p_ != ')') return raise(EvalError::BracketClose, p_);
    ++p_;
    if (--frame_.bracketBalance < 0) return raise(EvalError::BracketsTooMany, p_ - 1);
    return value;
}

// The word must have a delimiter on both sides and is compared without case. A '\0' stands for no
// character before the frame's start or after the span's end.
int Parser::wordOperatorAt() const {
    const char sep = engine().syntax.listSeparator;
    const char before = p_ > begin_ ? p_[-1] : '\0';
    if (!isDelimiter(before, sep)) return 0;
    static constexpr struct {
        const char* word;
        char op;
    } kWords[] = {{"and", '&'}, {"or", '|'}, {"xor", '~'}};
    for (const auto& w : kWords) {
        const size_t n = std::char_traits<char>::length(w.word);
        if (static_cast<size_t>(end_ - p_) < n) continue;
        if (!equalsNoCase(std::string_view(p_, n), w.word)) continue;
        const char after = p_ + n < end_ ? p_[n] : '\0';
        if (isDelimiter(after, sep)) return w.op;
    }
    return 0;
}

// It returns true once an operator is consumed, even if that raised an error, so expression must
// check failed(). It returns false to end the expression with the cursor on the operator. The list
// separator always ends it, leaving the separator for the caller.
bool Parser::applyOperator(int level, double& value) {
    const char c = *p_;
    const char* at = p_;
    if (c == engine().syntax.listSeparator) return false;
    const auto u = static_cast<unsigned char>(c);
    switch (u) {
        case '+': case '-': {
            // Addition and subtraction apply only at level 0. The right operand runs at level 1
            // and stops at the next "+" or "-", which keeps the chain left-associative.
            if (level != 0) return false;
            ++p_;
            const double y = rightOperand(1);
            if (!failed()) value = c == '+' ? value + y : value - y;
            return true;
        }
        case '*': case '/': case '\\': case '%': case '@': case '#': case '&': case '|': case '~':
            // These apply at levels 0, 1 and kSignLevel, so a sign's operand takes in a product.
            if (level > 1 && level != kSignLevel) return false;
            ++p_;
            return applyMultiplicative(c, at, value);
        case '^': {
            // The right operand runs at level 3, where only postfix operators still apply: "2^3^2"
            // is (2^3)^2 = 64, and "2^3!" is 2^6 = 64.
            if (level > 2 && level != kSignLevel) return false;
            ++p_;
            const double y = rightOperand(3);
            if (!failed()) value = std::pow(value, y);
            return true;
        }
        case '<': case '=': case '>':
            // Comparisons apply at levels 0 to 2, so they bind tighter than "+" and products:
            // "1+2<3" is 1+(2<3) = 2. The sign level is left out so that the signed value is
            // compared.
            if (level > 2) return false;
            return applyComparison(value);
        // Postfix operators apply at every level, to the value built so far at that level: "2*3!"
        // is 2*6 = 12.
        case '!': {
            ++p_;
            const auto f = factorialOf(value);
            // The error still counts as consumption, so expression stops through failed().
            if (!f) return raise(EvalError::NegativeFactorial, at), true;
            value = *f;
            return true;
        }
        case kSquare: ++p_; value = value * value; return true;
        case kCube: ++p_; value = value * value * value; return true;
        default: break;
    }
    // Word operators are tried only when no symbol matched, and they keep the multiplicative
    // levels.
    if (const int op = wordOperatorAt()) {
        if (level > 1 && level != kSignLevel) return false;
        // This skips the word itself: three letters for AND and XOR, two for OR.
        p_ += op == '~' ? 3 : (op == '&' ? 3 : 2);
        return applyMultiplicative(static_cast<char>(op), at, value);
    }
    return false;
}

bool Parser::applyMultiplicative(char op, const char* at, double& value) {
    // The right operand at level 2 stops at the next multiplicative operator, so "8/4/2" is 1.
    const double y = rightOperand(2);
    if (failed()) return true;
    const double x = value;
    switch (op) {
        case '*': value = x * y; break;
        case '/':
            // Only an exact zero divisor is an error, and value stays unchanged.
            if (y == 0) return raise(EvalError::DivideByZero, at), true;
            value = x / y;
            break;
        case '\\': {
            const auto r = flooredMod(x, y);
            if (!r) return raise(EvalError::ModDivideZero, at), true;
            value = *r;
            break;
        }
        // "%" takes y percent of x: 200%5 is 10.
        case '%': value = y * x / 100; break;
        // "@" adds y percent: 200@5 is 210.
        case '@': value = x + y * x / 100; break;
        case '#': {
            // "#" removes a y percent markup: 210#5 is 210/1.05 = 200. A y of -100 makes d zero
            // and gives 0 instead of a division.
            const double d = y / 100 + 1;
            value = d == 0 ? 0 : x / d;
            break;
        }
        // The only ops left are '&', '|' and '~', whether from symbols or words.
        default: value = bitwise(op, x, y); break;
    }
    return true;
}

// comparison := "<" | "=" | ">" | "<=" | "=<" | ">=" | "=>" | "<>"
bool Parser::applyComparison(double& value) {
    // The whole run of "<", "=" and ">" is one operator, so "==" or "<<" raises BadConditionOp at
    // its start once the right operand is read.
    const char* at = p_;
    while (p_ < end_ && isComparisonChar(*p_)) ++p_;
    const std::string_view op(at, static_cast<size_t>(p_ - at));
    const double y = rightOperand(3);
    if (failed()) return true;
    const double x = value;
    bool result;
    if (op == "<") result = x < y;
    else if (op == "=") result = x == y;
    else if (op == ">") result = x > y;
    else if (op == "<=" || op == "=<") result = x <= y;
    else if (op == ">=" || op == "=>") result = x >= y;
    else if (op == "<>") result = x != y;
    else return raise(EvalError::BadConditionOp, at), true;
    // True is 1 and false is 0; with a NaN operand, only "<>" is true.
    value = result ? 1 : 0;
    return true;
}

}  // namespace qx

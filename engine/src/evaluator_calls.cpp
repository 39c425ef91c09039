// Calls: built-ins, conversion tables, and the argument lists they take.
#include <charconv>
#include <cmath>
#include <string>

#include "angles.h"
#include "argument_rejoin.h"
#include "argument_split.h"
#include "engine.h"
#include "evaluator_numeric.h"
#include "evaluator_parser.h"
#include "evaluator_services.h"
#include "text_util.h"

namespace qx {
namespace {

constexpr double kClampTiny = 1.1920928955078125e-07;  // 2^-23
constexpr double kClampHuge = 1e15;

// Results of one-argument functions: tiny magnitudes are 0, huge ones infinite.
double clampResult(double r) {
    if (std::fabs(r) < kClampTiny) return 0;
    if (r > kClampHuge) return HUGE_VAL;
    if (r < -kClampHuge) return -HUGE_VAL;
    return r;
}

bool isOneArgument(const BuiltinEntry& e) { return e.minArgs == 1 && e.maxArgs == 1; }

// 20 significant digits, locale-free, with the engine's decimal character.
std::string valueAsArgumentText(double x, char decimalPoint) {
    char buffer[64];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 20);
    std::string text(buffer, done.ptr);
    for (char& c : text) {
        if (c == '.') c = decimalPoint;
    }
    return text;
}

}  // namespace

// call := name                          (constant)
//       | name expression(6)            (one-argument function)
//       | name "(" arguments ")"        (everything else)
double Parser::builtinCall(const BuiltinMatch& match) {
    const char* at = p_;
    const BuiltinEntry& entry = *match.entry;
    p_ += match.length;
    if (entry.minArgs == 0 && entry.maxArgs == 0) {
        CallServices services(ev_, frame_, at);
        if (entry.value != nullptr) return entry.value(services, 0);
        if (entry.texts != nullptr) return entry.texts(services, {});
        return raise(EvalError::BadInternalFn, at);
    }
    if (isOneArgument(entry)) {
        // Answered before the argument is read, so "sin(1,2)" fails as
        // "trunc(1,2)" does, at the name, rather than at the comma.
        if (bracketHoldsList()) return raise(EvalError::TooManyArgs, at);
        if (entry.value != nullptr) return oneArgumentValue(entry, at);
        if (entry.readsText) return oneArgumentText(entry, at);
        if (entry.texts != nullptr) return oneArgumentThroughText(entry, at);
    }
    return argumentListCall(entry, at);
}

// The cursor (after blanks) stands on a bracket that holds more than one
// argument.
bool Parser::bracketHoldsList() const {
    const char* q = p_;
    while (q < end_ && isBlank(*q)) ++q;
    if (q >= end_ || *q != '(') return false;
    ++q;
    const std::string_view rest(q, static_cast<size_t>(end_ - q));
    return splitArgumentList(rest, engine().syntax.listSeparator).pieces.size() > 1;
}

// Nothing to take as the argument: the end, a separator or a closing
// bracket, or an empty bracket pair.
bool Parser::missingArgument() const {
    const char* q = p_;
    while (q < end_ && isBlank(*q)) ++q;
    if (q >= end_ || *q == '\0' || *q == ')' || *q == engine().syntax.listSeparator) return true;
    if (*q != '(') return false;
    ++q;
    while (q < end_ && isBlank(*q)) ++q;
    return q < end_ && *q == ')';
}

double Parser::oneArgumentValue(const BuiltinEntry& entry, const char* at) {
    if (missingArgument()) return raise(EvalError::MissingArgument, at);
    double x = expression(6);
    if (failed()) return 0;
    if (entry.kind == BuiltinKind::AngleIn) x = angleToRadians(x, ev_.options.angleUnit);
    CallServices services(ev_, frame_, at);
    double r = entry.value(services, x);
    if (failed()) return 0;
    r = clampResult(r);
    if (const auto bad = nonFiniteError(r)) return raise(*bad, at);
    if (entry.kind == BuiltinKind::AngleOut) r = radiansToAngle(r, ev_.options.angleUnit);
    return r;
}

// An argument-text handler that does not read text takes its argument as
// the value handlers do (an expression at level 6), so blanks never change
// the result: "trunc 2.7*2" is trunc(2.7)*2. The value reaches the handler
// as text with 20 significant digits, which gives the double back exactly.
double Parser::oneArgumentThroughText(const BuiltinEntry& entry, const char* at) {
    if (missingArgument()) return raise(EvalError::MissingArgument, at);
    const double x = expression(6);
    if (failed()) return 0;
    if (const auto bad = nonFiniteError(x)) return raise(*bad, at);
    const ArgumentTexts arguments{valueAsArgumentText(x, engine().syntax.decimalPoint)};
    CallServices services(ev_, frame_, at);
    const double r = entry.texts(services, arguments);
    return failed() ? 0 : r;
}

// Handlers that read their argument as text get it raw and trimmed: the
// bracket's contents, or without brackets the text up to the next blank,
// list separator or closing bracket.
double Parser::oneArgumentText(const BuiltinEntry& entry, const char* at) {
    if (missingArgument()) return raise(EvalError::MissingArgument, at);
    skipSpace();
    ArgumentTexts arguments;
    if (*p_ == '(') {
        if (!readArguments(at, 1, 1, false, arguments)) return 0;
    } else {
        const char* start = p_;
        const char sep = engine().syntax.listSeparator;
        while (p_ < end_ && *p_ != '\0' && !isBlank(*p_) && *p_ != sep && *p_ != ')') ++p_;
        arguments.emplace_back(start, static_cast<size_t>(p_ - start));
    }
    CallServices services(ev_, frame_, at);
    const double r = entry.texts(services, arguments);
    return failed() ? 0 : r;
}

double Parser::argumentListCall(const BuiltinEntry& entry, const char* at) {
    skipSpace();
    if (atEnd() || *p_ != '(') return raise(EvalError::FnOpenBracket, at);
    ArgumentTexts arguments;
    if (!readArguments(at, entry.minArgs, entry.maxArgs, entry.kind == BuiltinKind::List, arguments)) return 0;
    if (arguments.empty()) return 0;
    CallServices services(ev_, frame_, at);
    double r = 0;
    if (entry.texts != nullptr)
        r = entry.texts(services, arguments);
    else if (entry.value != nullptr)
        r = entry.value(services, services.evalArgText(arguments.front()));
    return failed() ? 0 : r;
}

double Parser::conversionCall(const ConversionMatch& match) {
    const char* at = p_;
    const ConversionTable& table = *match.table;
    p_ += match.length;
    if (table.handler == nullptr) return raise(EvalError::MissingBuiltin, at);
    skipSpace();
    if (atEnd() || *p_ != '(') return raise(EvalError::FnOpenBracket, at);
    ArgumentTexts arguments;
    // The maximum is checked, and the minimum again, once unit names split at
    // the separator are whole.
    if (!readArguments(at, table.minArgs, 0, false, arguments)) return 0;
    if (arguments.empty()) return 0;
    rejoinUnitNames(table, engine().syntax.listSeparator, engine().syntax.decimalPoint, arguments);
    if (arguments.size() < table.minArgs) return raise(EvalError::NotEnoughArgs, at);
    if (arguments.size() > table.maxArgs) return raise(EvalError::TooManyArgs, at);
    CallServices services(ev_, frame_, at);
    const double r = table.handler(services, arguments);
    return failed() ? 0 : r;
}

// arguments := piece { SEP piece }. The cursor stands on "(". A list
// function's piece that names a user variable (and no local) stands for the
// pieces of that variable's formula, so "v" holding "1, 2, 3" gives three.
bool Parser::readArguments(const char* at, unsigned minArgs, unsigned maxArgs, bool listKind,
                           ArgumentTexts& arguments) {
    const char sep = engine().syntax.listSeparator;
    ++p_;
    const SplitArguments split = splitArgumentList(std::string_view(p_, static_cast<size_t>(end_ - p_)), sep);
    p_ += split.consumed;
    if (!split.closed) ++frame_.bracketBalance;  // "max(1,2" ends with "#B/M (bracket missing)"
    if (split.emptyPiece) return raise(EvalError::ArgsMissing, at), false;
    for (const std::string& piece : split.pieces) {
        FormulaRecord* r = listKind && frame_.scope.find(piece) == nullptr ? engine().records.findBare(piece)
                                                                            : nullptr;
        if (r != nullptr && !r->isFunction() && r->bareName.size() == piece.size()) {
            for (std::string& p : splitListText(r->formula, sep)) arguments.push_back(std::move(p));
        } else {
            arguments.push_back(piece);
        }
    }
    if (minArgs != 0 && arguments.size() < minArgs) return raise(EvalError::NotEnoughArgs, at), false;
    if (maxArgs != 0 && arguments.size() > maxArgs) return raise(EvalError::TooManyArgs, at), false;
    return true;
}

}  // namespace qx

// Top-level evaluations: each starts with a fresh error state and ends by
// reporting its first error to the program.
#include <charconv>
#include <string>

#include "engine.h"
#include "evaluator.h"
#include "evaluator_parser.h"
#include "text_util.h"

namespace qx {
namespace {

// Works as a scope guard. The constructor makes a fresh Evaluation the engine's current one. The
// destructor puts the previous one back and stores this evaluation's error as lastError. Top-level
// evaluations started while another is running therefore stack through saved_.
class TopLevelEvaluation {
public:
    TopLevelEvaluation() : engine_(engine()), saved_(engine_.evaluator.current) {
        EvaluatorState& s = engine_.evaluator;
        // Example: a counter at UINT32_MAX wraps to 0 and is bumped to 1, so no evaluation ever
        // gets id 0.
        if (++s.counter == 0) ++s.counter;  // 0 is "never active"
        ev_.id = s.counter;
        s.current = &ev_;
        // Only the outermost evaluation records the stack base, so the stack budget is measured
        // from its frame. ownsStackBase_ makes sure only that evaluation clears the base again.
        if (s.stackBase == 0) {
            s.stackBase = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
            ownsStackBase_ = true;
        }
    }
    ~TopLevelEvaluation() {
        EvaluatorState& s = engine_.evaluator;
        s.lastError = ev_.error;
        s.current = saved_;
        if (ownsStackBase_) s.stackBase = 0;
    }
    // The destructor restores engine state, so a copy would restore it a second time.
    TopLevelEvaluation(const TopLevelEvaluation&) = delete;
    TopLevelEvaluation& operator=(const TopLevelEvaluation&) = delete;

    Evaluation& ev() { return ev_; }

    // The program hears of the first error once the evaluation is over, so
    // its callback never runs while the evaluator is in the middle of a text.
    void finish() {
        const EvalErrorState& e = ev_.error;
        // Nothing is reported when no error was raised or no error callback is registered.
        if (!e.raised || engine_.callbacks.error == nullptr) return;
        const std::string text = e.text;
        const std::string name = e.recordName;
        CallbackScope busy(engine_);
        // The record name goes to the callback only when the error came from a stored record, and
        // null otherwise.
        engine_.callbacks.error(e.fromStoredRecord ? name.c_str() : nullptr, text.c_str(), e.severity, e.offset);
    }

private:
    Engine& engine_;
    Evaluation* saved_;
    Evaluation ev_;
    bool ownsStackBase_ = false;
};

// Takes the higher of the evaluation's and the record's severity. With no severity and no error, a
// negative value gives -1. Example: severity 0 and value -3.5 give -1, value 2 gives 0, and a
// highest severity of 100 gives 100.
int resultStatus(const Evaluation& ev, const FormulaRecord& record, double value) {
    const int severity = std::max(ev.error.highestSeverity, record.severity);
    if (severity == 0 && !ev.error.raised && value < 0) return -1;
    return severity;
}

// An error that comes of how deep or how long the evaluation that reached the
// record had run says nothing of the record itself, so it is not kept.
bool limitError(const EvalErrorState& error) {
    // The limit errors are recognised by comparing texts with the messages of NestingTooDeep and
    // WorkLimit.
    return error.text == evalErrorInfo(EvalError::NestingTooDeep).text ||
           error.text == evalErrorInfo(EvalError::WorkLimit).text;
}

// Meant for text that isPlainNumber accepted. A blank may follow the sign: with ',' as the decimal
// point, "- 2,5" becomes "2.5" and then -2.5.
double readPlainNumber(std::string_view text, char decimalPoint) {
    text = trimBlanks(text);
    bool negative = false;
    // The sign is handled here because std::from_chars does not accept a leading '+'.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text = trimBlanks(text.substr(1));
    }
    std::string digits(text);
    // std::from_chars always expects '.', whatever decimal point the engine uses.
    for (char& c : digits)
        if (c == decimalPoint) c = '.';
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return negative ? -value : value;
}

}  // namespace

// Evaluates a record inside an existing evaluation. For the duration it swaps in the record's
// options and locals and restores them afterwards. A name error or a function record is refused
// before any of that state changes.
double evaluateRecordIn(Evaluation& ev, FormulaRecord& record, const LocalScope* parent) {
    Frame frame;
    frame.record = &record;
    frame.text = record.formula;
    if (!record.nameError.empty()) return raiseError(ev, frame, record.nameError, kUnusableNameSeverity, nullptr);
    if (record.isFunction()) return raiseError(ev, frame, EvalError::UserDefinedFunction, nullptr);
    const DisplayOptions savedOptions = ev.options;
    const LocalVariables* savedUnder = ev.underEvaluation;
    ev.options = record.options;
    ev.underEvaluation = &record.locals;
    record.errorText.clear();
    record.severity = 0;
    record.settledInError = false;
    // The record's own locals come first, and the parent scope is searched after them.
    frame.scope = LocalScope{&record.locals, parent};
    double value = evaluateStatements(ev, frame);
    if (ev.error.raised) {
        value = 0;
        // errorText was cleared above, so text set during this evaluation wins over the
        // evaluation's error text.
        if (record.errorText.empty()) record.errorText = ev.error.text;
        record.severity = std::max(record.severity, ev.error.highestSeverity);
        record.valid = false;
        // Temporary records and errors caused by depth or work limits are never marked as settled
        // in error.
        record.settledInError = record.kind != kTemporary && !limitError(ev.error);
        record.errorRecord = ev.error.fromStoredRecord ? ev.error.recordName : std::string();
        record.errorOffset = ev.error.offset;
    }
    record.value = value;
    ev.options = savedOptions;
    ev.underEvaluation = savedUnder;
    return value;
}

// Plain numbers skip the parser. Any other text runs with no own locals (own is null), so its
// statements are evaluated for errors only and cannot define locals.
double evaluateArgumentText(Evaluation& ev, const LocalScope& scope, std::string_view text) {
    const char dp = engine().syntax.decimalPoint;
    if (isPlainNumber(text, dp)) return readPlainNumber(text, dp);
    Frame frame;
    frame.text = text;
    frame.scope = LocalScope{nullptr, &scope};
    Parser parser(ev, frame, text.data(), text.data() + text.size());
    return parser.evaluateSpan();
}

// The angle unit is clamped to 0..2, for example 5 becomes 2 and -1 becomes 0. The optional
// binding is placed in the temporary's locals before evaluation starts.
EvalOutcome evaluateText(std::string_view text, int angleUnit, const LocalBinding* local, bool reportError) {
    TopLevelEvaluation top;
    FormulaRecord temporary;
    temporary.kind = kTemporary;
    temporary.formula.assign(text);
    temporary.options.angleUnit = angleUnit < 0 ? 0 : (angleUnit > 2 ? 2 : angleUnit);
    if (local != nullptr) temporary.locals.set(local->name, local->value);
    EvalOutcome out;
    out.value = evaluateRecordIn(top.ev(), temporary, nullptr);
    const EvalErrorState& e = top.ev().error;
    out.failed = e.raised;
    out.errorText = e.text;
    out.severity = e.highestSeverity;
    out.offset = e.offset;
    // finish runs before top is destroyed, so this evaluation is still the current one when the
    // callback is called.
    if (reportError) top.finish();
    return out;
}

EvalOutcome evaluateRecordTopLevel(FormulaRecord& record, bool reported) {
    TopLevelEvaluation top;
    EvalOutcome out;
    out.value = evaluateRecordIn(top.ev(), record, nullptr);
    const EvalErrorState& e = top.ev().error;
    // Only a non-temporary record that evaluated without error is marked valid.
    if (!e.raised && record.kind != kTemporary) record.valid = true;
    out.failed = e.raised;
    out.errorText = e.text;
    out.severity = std::max(e.highestSeverity, record.severity);
    out.offset = e.offset;
    if (reported) top.finish();
    return out;
}

// A formatting failure is raised as an error in the same evaluation. The display text then becomes
// the error text, finish reports it, and the record stays invalid.
DisplayResult evaluateAndFormat(FormulaRecord& record) {
    TopLevelEvaluation top;
    Evaluation& ev = top.ev();
    const double value = evaluateRecordIn(ev, record, nullptr);
    std::string text;
    if (!ev.error.raised) {
        const FormattedValue f = formatDisplayValue(value, record.options, engine().formatEnvironment());
        if (f.errorText != nullptr) {
            Frame frame;
            frame.record = &record;
            frame.text = record.formula;
            raiseError(ev, frame, f.errorText, f.severity, nullptr);
        } else {
            text = f.text;
        }
    }
    if (ev.error.raised) text = ev.error.text;
    if (!ev.error.raised && record.kind != kTemporary) record.valid = true;
    record.displayText = text;
    // The status is computed after formatting, so a severity raised by a formatting error is
    // counted.
    DisplayResult result{std::move(text), resultStatus(ev, record, value)};
    top.finish();
    return result;
}

// Runs every statement except the last into the given locals and returns the offset of the final
// part. Example with ';': "a=3; b=a*2; a+b" returns 11. On error it returns the full length.
size_t processLocalDefinitions(std::string_view text, LocalVariables& locals, int angleUnit) {
    TopLevelEvaluation top;
    FormulaRecord temporary;
    temporary.kind = kTemporary;
    temporary.formula.assign(text);
    temporary.options.angleUnit = angleUnit;
    // runDefinitions does not go through evaluateRecordIn, so the options are set on the
    // evaluation directly.
    top.ev().options = temporary.options;
    Frame frame;
    frame.record = &temporary;
    frame.text = temporary.formula;
    frame.scope = LocalScope{&locals, nullptr};
    const char* finalPart = runDefinitions(top.ev(), frame);
    top.finish();
    // The statements point into temporary.formula, not into text, so the offset is taken against
    // that copy.
    return finalPart == nullptr ? text.size() : static_cast<size_t>(finalPart - temporary.formula.data());
}

// Accepts optional blanks, an optional sign, blanks, digits, and an optional decimal point that
// must be followed by a digit, then trailing blanks. "12", " -3.5 " and "+ .5" pass, while "5.",
// "" and "1e3" fail.
bool isPlainNumber(std::string_view text, char decimalPoint) {
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i])) ++i;
    };
    auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - start;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    skipBlanks();
    const size_t whole = digits();
    if (i < text.size() && text[i] == decimalPoint) {
        ++i;
        if (digits() == 0) return false;
    } else if (whole == 0) {
        return false;
    }
    skipBlanks();
    return i == text.size();
}

FormulaRecord* findRecordByBareName(std::string_view name) { return engine().records.findBare(name); }

const char* specialCharacterText(int n) {
    static constexpr const char* kTable[] = {
        "\xB2 square",       "\xB3 cube",          "\xBC quarter",      "\xBD half",
        "\xBE three quarter", "&& binary AND",      "| binary OR",       "\xAC binary NOT",
        "~ binary XOR",      ": BINary modifier",  "@ OCTal modifier",  "# HEXadecimal modifier",
    };
    // The table holds twelve entries, numbered from 1.
    if (n < 1 || n > 12) return nullptr;
    return kTable[n - 1];
}

}  // namespace qx

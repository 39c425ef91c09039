// References to the user's records: variables by name, functions by call.
#include <string_view>
#include <unordered_set>
#include <vector>

#include "argument_split.h"
#include "engine.h"
#include "evaluator_parser.h"
#include "substitution.h"
#include "text_util.h"

namespace qx {
namespace {

// Marks a record active in this evaluation for as long as it lives.
class ActivationScope {
public:
    ActivationScope(FormulaRecord& record, uint32_t id) : guard_(record.guard), saved_(record.guard) {
        if (guard_.stamp != id) guard_ = EvalGuard{id, 0};
        ++guard_.activations;
    }
    ~ActivationScope() {
        if (--guard_.activations == 0) guard_ = saved_;
    }
    ActivationScope(const ActivationScope&) = delete;
    ActivationScope& operator=(const ActivationScope&) = delete;

private:
    EvalGuard& guard_;
    EvalGuard saved_;
};

int activeCount(const FormulaRecord& record, uint32_t id) {
    return record.guard.stamp == id ? record.guard.activations : 0;
}

// Whether the record's own formula leads back to it through the user records
// it names, directly or through others. Argument texts do not count:
// inc(inc(0)) nests inc without inc reaching itself.
bool reachesItself(const FormulaRecord& start) {
    std::vector<const FormulaRecord*> pending{&start};
    std::unordered_set<const FormulaRecord*> seen{&start};
    while (!pending.empty()) {
        const std::string_view formula = pending.back()->formula;
        pending.pop_back();
        for (size_t i = 0; i < formula.size();) {
            if (!isNameStart(formula[i]) || (i > 0 && isNameChar(formula[i - 1]))) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < formula.size() && isNameChar(formula[end])) ++end;
            const FormulaRecord* used = engine().records.findBare(formula.substr(i, end - i));
            i = end;
            if (used == &start) return true;
            if (used != nullptr && seen.insert(used).second) pending.push_back(used);
        }
    }
    return false;
}

}  // namespace

double Parser::recordReference(FormulaRecord& record, const char* at) {
    DepthGuard depth(ev_);
    if (!depth.ok()) return raise(EvalError::NestingTooDeep, at);
    if (record.isFunction()) return userFunctionCall(record, at);
    return variableReference(record, at);
}

// A variable's value, or its error, is reused until something it uses
// changes, so a long chain is evaluated once, link by link; otherwise it is
// evaluated under the recursion guard.
double Parser::variableReference(FormulaRecord& record, const char* at) {
    if (record.valid) return record.value;
    if (record.settledInError) {
        // Reported as when it was first raised: in the record that caused it.
        const bool first = !failed();
        raise(record.errorText, record.severity, at);
        if (first && !record.errorRecord.empty()) {
            ev_.error.fromStoredRecord = true;
            ev_.error.recordName = record.errorRecord;
            ev_.error.offset = record.errorOffset;
        }
        return 0;
    }
    if (record.cyclePending) return raise(EvalError::InfiniteRecursion, at);
    if (activeCount(record, ev_.id) > 0) return raise(EvalError::InfiniteRecursion, at);
    double value;
    {
        ActivationScope active(record, ev_.id);
        value = evaluateRecordIn(ev_, record, nullptr);
    }
    if (failed()) {
        if (!record.errorText.empty()) return raise(record.errorText, record.severity, at);
        return 0;
    }
    record.valid = true;
    return value;
}

// call := name "(" arguments ")"; the body is the function's formula with
// each parameter replaced by its argument text as written ("f(1+2)" with
// "x^2" is 1+2^2). The body sees the caller's locals.
double Parser::userFunctionCall(FormulaRecord& record, const char* at) {
    skipSpace();
    if (atEnd() || *p_ != '(') return raise(EvalError::FnOpenBracket, at);
    ArgumentTexts arguments;
    if (!readArguments(at, 0, 0, false, arguments)) return 0;
    if (arguments.size() < record.parameters.size()) return raise(EvalError::NotEnoughArgs, at);
    if (arguments.size() > record.parameters.size()) return raise(EvalError::TooManyArgs, at);
    // Past the activation limit the cause is named: a function that reaches
    // itself, or calls nested in its arguments (inc(inc(...))) too deep.
    if (activeCount(record, ev_.id) >= kMaxFunctionActivations)
        return raise(reachesItself(record) ? EvalError::InfiniteRecursion : EvalError::NestingTooDeep, at);
    if (++ev_.work > kMaxEvaluationWork) return raise(EvalError::WorkLimit, at);
    const std::string body = substituteWords(record.formula, record.parameters, arguments);
    if (body.size() > kMaxSubstitutedLength) return raise(EvalError::NestingTooDeep, at);
    ActivationScope active(record, ev_.id);
    FormulaRecord temporary;
    temporary.kind = kTemporary;
    temporary.options = ev_.options;
    Frame frame;
    frame.record = &temporary;
    frame.text = body;
    frame.scope = LocalScope{&temporary.locals, &frame_.scope};
    return evaluateStatements(ev_, frame);
}

}  // namespace qx

// Local definitions: "a=3; b=a*2; a+b".
#include <string>
#include <vector>

#include "engine.h"
#include "evaluator_parser.h"
#include "name_rules.h"
#include "record_messages.h"
#include "text_util.h"

namespace qx {
namespace {

struct Statement {
    const char* begin;
    const char* end;
    std::vector<const char*> equals;  // "=" outside quotes
};

// formula := { statement SEP } final. Separators and "=" inside double
// quotes do not count.
std::vector<Statement> splitStatements(std::string_view text, char separator) {
    std::vector<Statement> statements;
    const char* p = text.data();
    const char* end = p + text.size();
    Statement current{p, p, {}};
    while (p < end && *p != '\0') {
        if (*p == '"') {
            ++p;
            while (p < end && *p != '"') ++p;
            if (p < end) ++p;
            continue;
        }
        if (*p == separator) {
            current.end = p;
            statements.push_back(current);
            current = Statement{p + 1, p + 1, {}};
        } else if (*p == '=') {
            current.equals.push_back(p);
        }
        ++p;
    }
    current.end = p;
    statements.push_back(current);
    return statements;
}

// Most formulas are a single statement: without a separator, an "=" or a NUL
// there is nothing to split.
bool singleStatement(std::string_view text, char separator) {
    for (char c : text)
        if (c == separator || c == '=' || c == '\0') return false;
    return true;
}

std::string_view trimmed(const char* begin, const char* end) {
    return trimBlanks(std::string_view(begin, static_cast<size_t>(end - begin)));
}

// A local name follows the formula-name rules and takes no brackets: a
// bracketed local could never be referred to.
const char* localNameError(std::string_view name) {
    if (const char* message = checkNameRules(name)) return message;
    if (name.find('(') != std::string_view::npos) return "Formula name has illegal character";
    if (isOperatorWord(name)) return messages::kTakenByBuiltin;
    return nullptr;
}

double defineLocal(Evaluation& ev, Frame& frame, const Statement& s) {
    const char* equals = s.equals.front();
    if (s.equals.size() > 1)
        return raiseError(ev, frame, EvalError::TooManyConditions, s.equals[1]);
    const std::string_view name = trimmed(s.begin, equals);
    if (const char* message = localNameError(name))
        return raiseError(ev, frame, statementErrorText(message), 100, s.begin);
    Parser parser(ev, frame, equals + 1, s.end);
    const double value = parser.evaluateSpan();
    if (ev.error.raised) return 0;
    frame.scope.own->set(name, value);
    return value;
}

}  // namespace

const char* runDefinitions(Evaluation& ev, Frame& frame) {
    const char separator = engine().syntax.statementSeparator;
    const std::vector<Statement> statements = splitStatements(frame.text, separator);
    for (size_t i = 0; i + 1 < statements.size(); ++i) {
        const Statement& s = statements[i];
        if (trimmed(s.begin, s.end).empty()) continue;
        if (s.equals.empty() || frame.scope.own == nullptr) {
            // A statement without "=" is evaluated for its errors only.
            Parser parser(ev, frame, s.begin, s.end);
            parser.evaluateSpan();
        } else {
            defineLocal(ev, frame, s);
        }
        if (ev.error.raised) return nullptr;
    }
    return statements.back().begin;
}

double evaluateStatements(Evaluation& ev, Frame& frame) {
    if (singleStatement(frame.text, engine().syntax.statementSeparator)) {
        Parser parser(ev, frame, frame.text.data(), frame.text.data() + frame.text.size());
        return parser.evaluateSpan();
    }
    const char* finalPart = runDefinitions(ev, frame);
    if (finalPart == nullptr) return 0;
    const char separator = engine().syntax.statementSeparator;
    const char* end = frame.text.data() + frame.text.size();
    const Statement last = splitStatements(std::string_view(finalPart, static_cast<size_t>(end - finalPart)),
                                           separator).back();
    // "=" in the final part is a definition left open only when the text
    // before it is a name; otherwise it is a comparison ("1<2=1").
    if (!last.equals.empty() && localNameError(trimmed(last.begin, last.equals.front())) == nullptr)
        return raiseError(ev, frame, statementErrorText(std::string("terminate with ") + separator), 100,
                          last.equals.front());
    Parser parser(ev, frame, last.begin, last.end);
    return parser.evaluateSpan();
}

}  // namespace qx

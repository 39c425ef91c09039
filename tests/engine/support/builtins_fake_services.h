// A stand-in for the evaluator behind the built-in handlers: plain numbers
// are read with from_chars, other argument texts come from a table the test
// fills, and every error is recorded. Handlers are called through the table,
// so a test also checks that each name reaches its handler.
#pragma once

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "builtin_table.h"
#include "eval_services.h"

namespace qxtest {

class FakeServices : public qx::EvalServices {
public:
    qx::DisplayOptions options;
    qx::SyntaxChars chars;
    std::map<std::string, double> expressions;                    // non-number texts and their values
    std::map<std::string, std::function<double(double)>> formulas; // series formulas of their variable
    std::vector<int> randoms{0};
    double localSum = 0;

    std::string error;
    int severity = -1;
    int errorCount = 0;
    std::map<std::string, int> evaluations;
    std::string boundVariable;

    double evalArgText(std::string_view text) override {
        const std::string key(text);
        ++evaluations[key];
        if (auto value = plainNumber(key)) return *value;
        if (auto it = expressions.find(key); it != expressions.end()) return it->second;
        return reportError("#I/O (illegal operation)");
    }

    double reportError(std::string_view text, int sev = qx::kError) override {
        ++errorCount;
        if (error.empty()) {
            error = std::string(text);
            severity = sev;
        }
        return 0;
    }

    bool errorRaised() const override { return errorCount > 0; }

    double evalWithSubstitution(std::string_view, std::string_view, std::string_view) override {
        return reportError("substitution not expected");
    }

    double evalWithLocalVariable(std::string_view formula, std::string_view name, double value) override {
        boundVariable = std::string(name);
        auto it = formulas.find(std::string(formula));
        if (it == formulas.end()) return reportError("#I/O (illegal operation)");
        return it->second(value);
    }

    double sumOfLocalVariables() const override { return localSum; }
    qx::DisplayOptions currentOptions() const override { return options; }
    const qx::SyntaxChars& syntax() const override { return chars; }

    int random15() override {
        const int r = randoms[nextRandom_ % randoms.size()];
        ++nextRandom_;
        return r;
    }

    static std::optional<double> plainNumber(const std::string& text) {
        const char* first = text.data();
        const char* last = first + text.size();
        if (first != last && *first == '+') ++first;
        double value = 0;
        const auto [end, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || end != last || first == last) return std::nullopt;
        return value;
    }

private:
    size_t nextRandom_ = 0;
};

// Calls the built-in of that name (or alias) as the evaluator would after
// splitting: a value handler gets the first argument's number (angles are
// the evaluator's business, so value handlers take radians here).
inline double callBuiltin(FakeServices& services, const char* name, const qx::ArgumentTexts& arguments) {
    const qx::BuiltinEntry* entry = qx::findBuiltin(name);
    if (entry == nullptr) throw std::runtime_error(std::string("no built-in ") + name);
    if (entry->value != nullptr) {
        const double x = arguments.empty() ? 0 : services.evalArgText(arguments[0]);
        return entry->value(services, x);
    }
    return entry->texts(services, arguments);
}

}  // namespace qxtest

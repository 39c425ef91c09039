// A stand-in for the evaluator, for calling conversion handlers directly:
// arguments are plain numbers, and the first error is kept.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

#include "eval_services.h"

namespace qxtest {

// Implements the evaluator services so tests can call conversion handlers without an evaluator.
// Argument text is read as a plain number, and only the first reported error and its severity are
// recorded, for tests to read afterwards through error() and severity(). Substitution, local
// variables and random numbers all give zero.
class UnitTestServices : public qx::EvalServices {
public:
    double evalArgText(std::string_view text) override {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        double value = 0;
        const char* begin = text.data();
        // from_chars rejects a leading '+', so it is stepped over here.
        if (!text.empty() && text.front() == '+') ++begin;
        const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
        // The whole trimmed text must parse: "1.5x" or empty text is reported as an error and
        // yields 0.
        if (ec != std::errc() || end != text.data() + text.size()) return reportError("#I/O (illegal operation)");
        return value;
    }
    double reportError(std::string_view text, int severity = qx::kError) override {
        // Later errors are dropped, so the recorded message is always the first one.
        if (!raised_) {
            raised_ = true;
            error_ = std::string(text);
            severity_ = severity;
        }
        return 0;
    }
    bool errorRaised() const override { return raised_; }
    double evalWithSubstitution(std::string_view, std::string_view, std::string_view) override { return 0; }
    double evalWithLocalVariable(std::string_view, std::string_view, double) override { return 0; }
    double sumOfLocalVariables() const override { return 0; }
    qx::DisplayOptions currentOptions() const override { return {}; }
    const qx::SyntaxChars& syntax() const override { return syntax_; }
    int random15() override { return 0; }

    const std::string& error() const { return error_; }
    int severity() const { return severity_; }
    qx::SyntaxChars& syntaxChars() { return syntax_; }

private:
    bool raised_ = false;
    std::string error_;
    int severity_ = 0;
    qx::SyntaxChars syntax_;
};

}  // namespace qxtest

// What a built-in or conversion handler may ask of the evaluation that
// called it. The evaluator implements it; handlers see nothing else of the
// evaluator, so they can be tested against a small fake.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display_options.h"
#include "syntax_chars.h"

namespace qx {

enum Severity : int { kInformation = 0, kWarning = 50, kError = 100 };

using ArgumentTexts = std::vector<std::string>;

class EvalServices {
public:
    virtual ~EvalServices() = default;

    // A plain number is read directly; anything else is evaluated in a
    // temporary record that shares the caller's local variables and angle unit.
    virtual double evalArgText(std::string_view text) = 0;

    // Raises an error at the built-in call in progress (the first error of an
    // evaluation wins). Always returns 0, the value of the failed operation.
    virtual double reportError(std::string_view text, int severity = kError) = 0;
    virtual bool errorRaised() const = 0;

    // Evaluates formula with every whole-word occurrence of name replaced by
    // replacement, as a temporary record without local variables.
    virtual double evalWithSubstitution(std::string_view formula, std::string_view name,
                                        std::string_view replacement) = 0;

    // Evaluates formula with name bound as a local variable of the given
    // value, beside the caller's local variables (the iterating built-ins).
    virtual double evalWithLocalVariable(std::string_view formula, std::string_view name, double value) = 0;

    // Sum of the local variables defined so far in the formula under evaluation.
    virtual double sumOfLocalVariables() const = 0;

    virtual DisplayOptions currentOptions() const = 0;  // angle unit, format, places
    virtual const SyntaxChars& syntax() const = 0;
    virtual int random15() = 0;                           // 0..32767
};

// Value functions get the (angle-converted) argument; constants get 0.
using ValueHandler = double (*)(EvalServices& services, double x);
// Argument-text handlers get the split, trimmed, counted argument texts.
using TextsHandler = double (*)(EvalServices& services, const ArgumentTexts& arguments);

}  // namespace qx

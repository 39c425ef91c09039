// What a built-in or conversion handler sees of the call in progress.
#pragma once

#include "eval_services.h"
#include "evaluator_parser.h"

namespace qx {

// Binds one evaluation, the frame of the call and the position of the call text, so that a handler
// reaches them only through the EvalServices interface.
class CallServices final : public EvalServices {
public:
    CallServices(Evaluation& ev, Frame& frame, const char* callAt) : ev_(ev), frame_(frame), at_(callAt) {}

    double evalArgText(std::string_view text) override;
    double reportError(std::string_view text, int severity) override;
    // The error flag and the options are read from the evaluation at each call, so they show
    // whatever the evaluation holds at that moment.
    bool errorRaised() const override { return ev_.error.raised; }
    double evalWithSubstitution(std::string_view formula, std::string_view name,
                                std::string_view replacement) override;
    double evalWithLocalVariable(std::string_view formula, std::string_view name, double value) override;
    double sumOfLocalVariables() const override;
    DisplayOptions currentOptions() const override { return ev_.options; }
    const SyntaxChars& syntax() const override;
    int random15() override;

private:
    // These are references: a CallServices must not outlive the Evaluation and Frame it was built
    // with.
    Evaluation& ev_;
    Frame& frame_;
    const char* at_;
};

}  // namespace qx

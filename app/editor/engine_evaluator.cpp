#include "editor/engine_evaluator.h"

namespace qx {
namespace {

const IEvaluator::ResultFn* gRunning = nullptr;

// Runs inside the export: copies the engine's text at once, and lets nothing
// thrown by the program travel back into the engine.
void resultEntry(const char* text, int32_t status) noexcept {
    try {
        if (gRunning && *gRunning) (*gRunning)(app::fromEngine(text), status);
    } catch (...) {
    }
}

class RunningScope {
public:
    explicit RunningScope(const IEvaluator::ResultFn* fn) : saved_(gRunning) { gRunning = fn; }
    ~RunningScope() { gRunning = saved_; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    const IEvaluator::ResultFn* saved_;
};

}  // namespace

void EngineEvaluator::startTest(const QString& text, const QString* secondText,
                                const DisplayOptions& options, const ResultFn& onResult) {
    RunningScope running(&onResult);
    engine_.FunctionStartTest(&resultEntry, text, secondText ? *secondText : QString(), options.decimalPlaces,
                              options.angleUnit, options.displayFormat);
}

}  // namespace qx

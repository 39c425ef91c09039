#include "editor/engine_evaluator.h"

#include "platform/cp1252.h"

namespace qx {
namespace {

const IEvaluator::ResultFn* gRunning = nullptr;

// Runs inside the export: copies the engine's text at once, and lets nothing
// thrown by the program travel back into the engine.
void resultEntry(const char* text, int32_t status) noexcept {
    try {
        if (gRunning && *gRunning) (*gRunning)(app::cp1252::decodeText(text), status);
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
    using StartTest = decltype(&DLL_FC_FunctionStartTest);
    auto fn = reinterpret_cast<StartTest>(
        engine_.resolve(app::EngineExport::DLL_FC_FunctionStartTest));
    if (!fn) return;
    const QByteArray first = app::cp1252::encode(text);
    const QByteArray second = secondText ? app::cp1252::encode(*secondText) : QByteArray();
    RunningScope running(&onResult);
    fn(&resultEntry, first.constData(), secondText ? second.constData() : nullptr,
       options.decimalPlaces, options.angleUnit, options.displayFormat);
}

}  // namespace qx

#pragma once
// The evaluation export behind the editor's IEvaluator. The engine's result
// callback carries no context, so one static entry forwards to the request
// that is running; a nested request puts the outer one back when it ends.

#include "editor/editor_seams.h"
#include "shell/engine_binding.h"

namespace qx {

class EngineEvaluator : public IEvaluator {
public:
    explicit EngineEvaluator(app::EngineBinding& engine) : engine_(engine) {}
    void startTest(const QString& text, const QString* secondText, const DisplayOptions& options,
                   const ResultFn& onResult) override;

private:
    app::EngineBinding& engine_;
};

}  // namespace qx

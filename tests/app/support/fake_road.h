#pragma once
// The evaluation road over the fakes of fake_editor_engine.h, and the
// editor's services over it, for fixtures that build the editor's parts or
// windows without the engine. A fixture takes one as a base so that its own
// members, built after these, can use them.

#include "editor/editor_services.h"
#include "editor/evaluation_road.h"
#include "fake_editor_engine.h"
#include "fake_services.h"
#include "shell/app_state.h"

namespace qxtest {

struct RoadOverFakes {
    qx::AppState state;
    TableEvaluator evaluator;
    SilentNotifier notifier;
    PlainColors colors;
    qx::EvaluationRoad road{state, evaluator, notifier, colors};
};

struct EditorServicesOverFakes : RoadOverFakes {
    FakeEditorEngine engine;
    qx::app::FakeClipboardService clipboard;
    qx::EditorServices services{state, road, engine, colors, clipboard};
};

}  // namespace qxtest

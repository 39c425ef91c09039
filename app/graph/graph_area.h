#pragma once
// The program's graph part: the graph sheet, loaded on first use, with its
// engine adapter; the editor's replot reaches the sheet through here.

#include "graph/graph_sheet_window.h"
#include "editor/evaluation_road.h"
#include "graph/plot_engine.h"
#include "shell/shared_state.h"

#include <QPointer>

namespace qx {

class GraphArea : public IPlotRefresh {
public:
    GraphArea(AppState& state, app::EngineBinding& engine, FormContext context, GraphSheetPeers peers);

    // The window's factory for the forms layer.
    GraphSheetWindow* createWindow();
    GraphSheetWindow* window() const { return window_; }
    // The window is being unloaded: no more replots reach it.
    void release() { window_ = nullptr; }
    // Replots the sheet when it is loaded.
    void plotRefresh() override;

private:
    AppState& state_;
    FormContext context_;
    GraphSheetPeers peers_;
    BindingPlotEngine engine_;
    QPointer<GraphSheetWindow> window_;
};

}  // namespace qx

/*
 * Builds the graph sheet window on demand from the shared program state, the form context, the
 * peers and its own engine adapter. It keeps a guarded pointer to the window and passes the
 * editor's replot on only while a sheet exists and is not loading.
 */
#include "graph/graph_area.h"

namespace qx {

GraphArea::GraphArea(AppState& state, app::EngineBinding& engine, FormContext context, GraphSheetPeers peers)
    : state_(state), context_(std::move(context)), peers_(peers), engine_(engine) {}

GraphSheetWindow* GraphArea::createWindow() {
    GraphSheetParts parts;
    parts.config = &state_.config;
    parts.engine = &engine_;
    parts.services = state_.services;
    parts.programFolder = state_.dataFolder;
    parts.decimalPoint = state_.decimalPoint;
    parts.peers = peers_;
    window_ = new GraphSheetWindow(context_, std::move(parts));
    return window_;
}

void GraphArea::plotRefresh() {
    if (window_ && !window_->loading()) window_->plot().PlotRefresh();
}

}  // namespace qx

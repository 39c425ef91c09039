/*
 * Adapts the engine binding to the IPlotEngine the graph sheet uses. plotValues passes each point
 * the engine computes to a sink, and tangentAt forwards a tangent request unchanged.
 */
#pragma once
// The engine's plot and tangent exports for the graph sheet.

#include "graph/plot_seams.h"
#include "shell/engine_binding.h"

namespace qx {

class BindingPlotEngine : public IPlotEngine {
public:
    explicit BindingPlotEngine(app::EngineBinding& engine) : engine_(engine) {}
    int16_t plotValues(IPlotPointSink& sink, const QString& formula1, const QString* formula2,
                       const QString& variable, double start, double end, double step, int angleUnit) override;
    double tangentAt(const QString& formula1, const QString& formula2, const QString& variable, double p1,
                     double p2, double position, double left, double right, int angleUnit) override;

private:
    // Held by reference, so the binding must outlive this object.
    app::EngineBinding& engine_;
};

}  // namespace qx

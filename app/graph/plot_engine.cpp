#include "graph/plot_engine.h"

namespace qx {
namespace {

// The callback is a plain function: the sink of the plot in progress is
// reached through this, set for the duration of the export's call.
IPlotPointSink* gPlotSink = nullptr;

void pointCallback(int32_t index, double x, double y1, double y2, const char* error1, const char* error2) {
    if (!gPlotSink) return;
    // The header mark is a whole pointer's -1, never a text.
    const bool header = error1 == QX_PLOT_HEADER_MARK;
    const QString text1 = header || !error1 ? QString() : app::fromEngine(error1);
    const QString text2 = header || !error2 || error2 == QX_PLOT_HEADER_MARK ? QString() : app::fromEngine(error2);
    gPlotSink->plotPoint(index, x, y1, y2, header, !header && error1 ? &text1 : nullptr,
                         !header && error2 && error2 != QX_PLOT_HEADER_MARK ? &text2 : nullptr);
}

}  // namespace

int16_t BindingPlotEngine::plotValues(IPlotPointSink& sink, const QString& formula1, const QString* formula2,
                                      const QString& variable, double start, double end, double step,
                                      int angleUnit) {
    IPlotPointSink* outer = gPlotSink;
    gPlotSink = &sink;
    const int16_t count = engine_.FunctionPlotValues(pointCallback, formula1, formula2 ? *formula2 : QString(),
                                                     variable, start, end, step, angleUnit);
    gPlotSink = outer;
    return count;
}

double BindingPlotEngine::tangentAt(const QString& formula1, const QString& formula2, const QString& variable,
                                    double p1, double p2, double position, double left, double right,
                                    int angleUnit) {
    return engine_.CalcTangentAtPoint(formula1, formula2, variable, p1, p2, position, left, right, angleUnit);
}

}  // namespace qx

// Plot values and tangents for the graph sheet.
#include <cstdint>

#include "guarded.h"
#include "plot.h"
#include "quandrelix.h"

using namespace qx;

namespace {

std::string_view textOrEmpty(const char* text) { return text != nullptr ? text : ""; }

qx::PlotRequest request(const char* formula1, const char* formula2, const char* variable,
                        int32_t angleUnit) {
    return qx::PlotRequest{textOrEmpty(formula1), textOrEmpty(formula2), textOrEmpty(variable),
                           static_cast<int16_t>(angleUnit)};
}

}  // namespace

extern "C" {

int16_t DLL_FC_FunctionPlotValues(PlotPointCallback callback, const char* formula1,
                                  const char* formula2, const char* variableName, double from,
                                  double to, double step, int32_t angleUnit) {
    return guarded<int16_t>(0, [&] {
        return static_cast<int16_t>(
            plotValues(callback, request(formula1, formula2, variableName, angleUnit), from, to, step));
    });
}

double DLL_FC_CalcTangentAtPoint(const char* formula1, const char* formula2, const char* variableName,
                                 double p1, double p2, double position, double left, double right,
                                 int32_t angleUnit) {
    // The point is evaluated from `position` like its neighbours, so p1 and
    // p2 (rounded list cells in the graph sheet) are not needed.
    (void)p1;
    (void)p2;
    return guarded<double>(0.0, [&] {
        return tangentAngle(TangentRequest{request(formula1, formula2, variableName, angleUnit),
                                           position, left, right});
    });
}

}  // extern "C"

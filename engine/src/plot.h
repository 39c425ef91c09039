// Plot values and tangents for the graph sheet. Every formula is evaluated
// afresh with the plot variable as its only local variable.
//
// The evaluation errors of a plot or a tangent never reach the program's
// error callback, so they cannot replace the editor's own error; each plot
// point carries its errors to the point callback instead.
#pragma once

#include <string_view>

#include "quandrelix.h"

namespace qx {

struct PlotRequest {
    std::string_view formula1;
    std::string_view formula2;  // blank: a plain y = f(x) plot
    std::string_view variable;
    int angleUnit = 0;
};

// Refused ranges (no step, a step away from `to`, anything not finite) and
// blank formula1 or variable give 0 and no call.
int plotValues(PlotPointCallback callback, const PlotRequest& request, double from, double to,
               double step);

// Number of plot points for a range, at most kMaxPlotPoints; 0 when refused.
int plotPointCount(double from, double to, double step);

inline constexpr int kMaxPlotPoints = 1000;

struct TangentRequest {
    PlotRequest plot;
    double position = 0;  // variable value at the point
    double left = 0;      // variable values at the neighbouring points
    double right = 0;
};

// Direction, in radians from the x axis, of the chord from the point toward
// its left neighbour, refined as the neighbours close in; 0 when there is no
// tangent (equal neighbours, a kink, a curve point that fails).
double tangentAngle(const TangentRequest& request);

}  // namespace qx

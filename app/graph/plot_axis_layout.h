#pragma once
// Where the graph control puts its plot area, grid lines and tick labels:
// ticks at round steps (1, 2 or 5 times a power of ten), each label whole
// with its sign, the left margin as wide as the widest y label in the tick
// font, and every label inside the control.

#include "graph/plot_model.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace qx {

struct PlotAxisLabel {
    double value = 0;
    QString text;
    QRectF rect;  // in the control's pixels
};

struct PlotAxisLayout {
    QRectF area;  // the plot area
    std::vector<PlotAxisLabel> xLabels, yLabels;
};

// The round step that divides `span` into at most `divisions` parts.
double PlotTickStep(double span, int divisions);
// The multiples of `step` from `low` to `high`, both ends included.
std::vector<double> PlotTicks(double low, double high, double step);
// A tick's text: as many digits as the step needs, no more.
QString PlotTickText(double value, double step, double low, double high);

// The layout for the range `r` in a control of `size` with `tickFont`, at
// most `xDivisions` and `yDivisions` grid divisions.
PlotAxisLayout PlotLayoutAxes(const PlotRange& r, QSizeF size, const QFont& tickFont, int xDivisions,
                              int yDivisions);

}  // namespace qx

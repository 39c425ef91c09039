/*
 * Computes the graph control's plot area and tick labels: PlotTickStep picks a round step from a
 * span, PlotTicks lists that step's multiples inside the range, PlotTickText formats each, and
 * PlotLayoutAxes combines them. The y step is settled first, because the widest y label fixes the
 * left margin. The x step is then widened against the width left over, whose right margin itself
 * depends on the x labels. Last, each label is placed on its tick and pushed back inside the
 * control.
 */
#include "graph/plot_axis_layout.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace qx {
namespace {

constexpr double kTop = 28;          // the title's band
constexpr double kYTitleBand = 22;   // the rotated y title left of the labels
constexpr double kTickGap = 6;       // between a label and the plot area
constexpr double kXTitleBand = 20;   // the x title under the labels
// The least right margin, even when the x labels are narrow.
constexpr double kMinRight = 16;
constexpr double kLabelGap = 8;      // the least room between two x labels
// Caps how often a step is widened, so each loop ends even when the labels never fit.
constexpr int kMaxWidenings = 8;

// The power of ten at or below a positive `value`: 0.37 gives 0.1, 250 gives 100.
double powerOfTen(double value) { return std::pow(10.0, std::floor(std::log10(value))); }

// The next round step above `step`: 1 -> 2 -> 5 -> 10.
double widerStep(double step) {
    const double magnitude = powerOfTen(step);
    // Rounding the mantissa absorbs floating error: 0.2 over magnitude 0.1 gives 2, so the next
    // step is 0.5.
    const double mantissa = std::round(step / magnitude);
    if (mantissa < 2) return 2 * magnitude;
    if (mantissa < 5) return 5 * magnitude;
    return 10 * magnitude;
}

double labelWidth(const QFontMetrics& fm, const QString& text) {
    // The advance, or the ink where a glyph reaches beyond it, and a pixel to spare.
    return std::max(fm.horizontalAdvance(text), fm.boundingRect(text).width()) + 2;
}

// Labels get only their text and size here; PlotLayoutAxes moves them once the plot area is known.
std::vector<PlotAxisLabel> labelsFor(double low, double high, double step, const QFontMetrics& fm) {
    std::vector<PlotAxisLabel> labels;
    for (double value : PlotTicks(low, high, step)) {
        PlotAxisLabel label;
        label.value = value;
        label.text = PlotTickText(value, step, low, high);
        label.rect.setSize({labelWidth(fm, label.text), static_cast<double>(fm.height())});
        labels.push_back(label);
    }
    return labels;
}

double widest(const std::vector<PlotAxisLabel>& labels) {
    double w = 0;
    for (const PlotAxisLabel& l : labels) w = std::max(w, l.rect.width());
    return w;
}

// Moves `rect` the least so that it lies inside [0, limit) along one axis.
double keptInside(double start, double length, double limit) {
    // When `length` exceeds `limit` the upper bound becomes 0, so an oversized label starts at 0.
    return std::clamp(start, 0.0, std::max(0.0, limit - length));
}

}  // namespace

// A zero, negative, NaN or infinite span gives 1, and fewer than one division counts as one.
// Otherwise the raw step is raised to 1, 2, 5 or 10 times its power of ten. For example, a span of
// 20 in 6 divisions gives raw 3.33 and magnitude 1, so the step is 5. The 1e-9 slack keeps a raw
// step that is a hair above a round one, through rounding, on that round step.
double PlotTickStep(double span, int divisions) {
    if (!(span > 0) || !std::isfinite(span)) return 1;
    const double raw = span / std::max(1, divisions);
    const double magnitude = powerOfTen(raw);
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * magnitude >= raw * (1 - 1e-9)) return m * magnitude;
    return 10 * magnitude;
}

std::vector<double> PlotTicks(double low, double high, double step) {
    std::vector<double> ticks;
    // No ticks for a non-positive or NaN step, a non-finite end or a reversed range.
    if (!(step > 0) || !std::isfinite(low) || !std::isfinite(high) || high < low) return ticks;
    // The slack lets an end that is a multiple of the step, apart from rounding error, still count
    // as a tick.
    const double first = std::ceil(low / step - 1e-9);
    const double last = std::floor(high / step + 1e-9);
    // The index count is checked, so at most 1001 ticks come back.
    if (last - first > 1000) return ticks;  // never more lines than pixels
    for (double i = first; i <= last; ++i) {
        // Each value is its index times the step, not a running sum, so error does not build up
        // along the axis.
        double value = i * step;
        if (std::abs(value) < step * 1e-9) value = 0;  // no "-0" or "1e-17"
        ticks.push_back(value);
    }
    return ticks;
}

QString PlotTickText(double value, double step, double low, double high) {
    if (value == 0) return QStringLiteral("0");
    // The slack keeps a step like 0.001, whose log may fall just under -3, at exponent -3.
    const int stepExponent = static_cast<int>(std::floor(std::log10(step) + 1e-9));
    const double largest = std::max(std::abs(low), std::abs(high));
    // When both ends are zero, the step's exponent stands in for the largest.
    const int largestExponent = largest > 0 ? static_cast<int>(std::floor(std::log10(largest))) : stepExponent;
    // Fixed notation while the largest end is below 10^7 and the step is not finer than 10^-6,
    // with one decimal per power of ten below 1 in the step. For example, step 0.5 gives one
    // decimal, so 2 prints as "2.0" and is trimmed to "2".
    if (largestExponent < 7 && stepExponent >= -6) {
        QString text = QString::number(value, 'f', std::max(0, -stepExponent));
        // Only a text with a point is trimmed, so "10" at step 5 keeps its zero.
        if (text.contains(u'.')) {
            while (text.endsWith(u'0')) text.chop(1);
            if (text.endsWith(u'.')) text.chop(1);
        }
        return text;
    }
    // Significant digits cover the largest end down to the step: an end of 5e8 with step 1e7 gives
    // 8 - 7 + 1 = 2 digits.
    const int digits = std::clamp(largestExponent - stepExponent + 1, 1, 15);
    return QString::number(value, 'g', digits);
}

PlotAxisLayout PlotLayoutAxes(const PlotRange& r, QSizeF size, const QFont& tickFont, int xDivisions,
                              int yDivisions) {
    const QFontMetrics fm(tickFont);
    const double lineHeight = fm.height();
    PlotAxisLayout layout;
    // Below the area's bottom there is one label row, 4 pixels and the x title band.
    const double bottom = size.height() - (lineHeight + 4 + kXTitleBand);
    const double plotHeight = std::max(0.0, bottom - kTop);

    // y labels: a round step whose labels do not touch one another.
    double yStep = PlotTickStep(r.maxY - r.minY, yDivisions);
    std::vector<PlotAxisLabel> yLabels = labelsFor(r.minY, r.maxY, yStep, fm);
    // Ticks are plotHeight × step / span pixels apart. With a height of 300, span 20 and step 1
    // that is 15 pixels, under a 16-pixel line plus 2, so the step widens to 2 and the ticks are
    // 30 pixels apart.
    for (int i = 0; i < kMaxWidenings && yLabels.size() > 1 &&
                    plotHeight * yStep / (r.maxY - r.minY) < lineHeight + 2;
         ++i) {
        yStep = widerStep(yStep);
        yLabels = labelsFor(r.minY, r.maxY, yStep, fm);
    }
    // The left margin follows the final y labels, so it is known before the x labels are measured.
    const double left = kYTitleBand + widest(yLabels) + kTickGap;

    // x labels: the right margin holds half the widest, so the last is whole.
    double xStep = PlotTickStep(r.maxX - r.minX, xDivisions);
    std::vector<PlotAxisLabel> xLabels;
    double right = kMinRight;
    // The x labels are rebuilt on each pass, because the right margin, and so the plot width,
    // depends on the widest of them. If no pass fits, the last pass's labels are kept.
    for (int i = 0; i <= kMaxWidenings; ++i) {
        xLabels = labelsFor(r.minX, r.maxX, xStep, fm);
        right = std::max(kMinRight, widest(xLabels) / 2 + 2);
        const double plotWidth = std::max(0.0, size.width() - left - right);
        // The step fits when neighbouring ticks are at least the widest label plus kLabelGap
        // apart; one label or none always fits.
        if (xLabels.size() <= 1 || plotWidth * xStep / (r.maxX - r.minX) >= widest(xLabels) + kLabelGap) break;
        xStep = widerStep(xStep);
    }
    // The max calls keep the area from turning inside out when the control is smaller than its
    // margins.
    layout.area = QRectF(QPointF(left, kTop), QPointF(std::max(left, size.width() - right), std::max(kTop, bottom)));
    const QRectF a = layout.area;

    for (PlotAxisLabel& l : xLabels) {
        // Each label is centred under its tick and then kept inside the control, so the first and
        // last labels may sit off-centre.
        const double px = a.left() + (l.value - r.minX) / (r.maxX - r.minX) * a.width();
        const double w = l.rect.width();
        l.rect.moveTopLeft({keptInside(px - w / 2, w, size.width()), keptInside(a.bottom() + 2, lineHeight, size.height())});
    }
    for (PlotAxisLabel& l : yLabels) {
        // Pixel y grows downward, so the offset is measured up from the area's bottom. Each label
        // is right-aligned kTickGap left of the area and centred on its tick.
        const double py = a.bottom() - (l.value - r.minY) / (r.maxY - r.minY) * a.height();
        const double w = l.rect.width();
        l.rect.moveTopLeft({keptInside(a.left() - kTickGap - w, w, size.width()),
                            keptInside(py - lineHeight / 2, lineHeight, size.height())});
    }
    layout.xLabels = std::move(xLabels);
    layout.yLabels = std::move(yLabels);
    return layout;
}

}  // namespace qx

#include "plot.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine.h"
#include "evaluator.h"
#include "text_util.h"

namespace qx {

namespace {

constexpr const char* kPlotComplete = "Complete";

// Chords shorter than this (2^-23) are not refined further.
constexpr double kShortestChord = 1.1920928955078125e-07;
// An estimate that moves less than this between two rounds has settled.
constexpr double kSettled = 1e-9;
// Chords still further apart than twice this (pi/100) when the estimate has
// settled meet at a kink: there is no tangent.
constexpr double kKink = std::numbers::pi / 100;
constexpr int kMaxTangentRounds = 100;

struct Value {
    double value = 0;
    bool failed = false;
    std::string error;
};

Value evaluateAt(std::string_view formula, std::string_view variable, double t, int angleUnit) {
    const LocalBinding binding{variable, t};
    // The editor's status line shows the program's last reported error; a
    // plot must not replace it, so its errors travel with the points only.
    EvalOutcome outcome = evaluateText(formula, angleUnit, &binding, false);
    if (outcome.failed) return Value{0, true, std::move(outcome.errorText)};
    return Value{outcome.value, false, {}};
}

bool isBlankView(std::string_view text) { return trimBlanks(text).empty(); }

// Angles in (-pi, pi].
double wrapAngle(double a) {
    a = std::remainder(a, 2 * std::numbers::pi);
    return a <= -std::numbers::pi ? a + 2 * std::numbers::pi : a;
}

struct CurvePoint {
    double x = 0;
    double y = 0;
};

// The curve at t: (t, f1(t)) for y = f(x), (f1(t), f2(t)) for a parametric pair.
bool curvePoint(const PlotRequest& plot, double t, CurvePoint& point) {
    const Value first = evaluateAt(plot.formula1, plot.variable, t, plot.angleUnit);
    if (first.failed || !std::isfinite(first.value)) return false;
    if (isBlankView(plot.formula2)) {
        point = CurvePoint{t, first.value};
        return true;
    }
    const Value second = evaluateAt(plot.formula2, plot.variable, t, plot.angleUnit);
    if (second.failed || !std::isfinite(second.value)) return false;
    point = CurvePoint{first.value, second.value};
    return true;
}

struct Chord {
    double length = 0;
    double angle = 0;  // from the x axis
};

Chord chord(const CurvePoint& from, const CurvePoint& to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    return Chord{length, length == 0 ? 0 : std::atan2(dy, dx)};
}

// One neighbour of the point: its variable value and the chord on its side,
// both pointing toward the left neighbour so they agree in direction.
struct Side {
    double bound = 0;
    bool present = false;
    Chord chord;
};

bool measureSides(const TangentRequest& r, const CurvePoint& p, Side& left, Side& right) {
    CurvePoint q;
    if (left.present) {
        if (!curvePoint(r.plot, left.bound, q)) return false;
        left.chord = chord(p, q);
    }
    if (right.present) {
        if (!curvePoint(r.plot, right.bound, q)) return false;
        right.chord = chord(q, p);
    }
    // A neighbour the curve maps onto the point itself says nothing.
    if (left.present && left.chord.length == 0) left.present = false;
    if (right.present && right.chord.length == 0) right.present = false;
    return left.present || right.present;
}

// Halves the distance from a neighbour to the point, whichever side of the
// point it lies on (a negative plot step puts the left row above it).
bool closeIn(Side& side, double position) {
    if (!side.present || side.chord.length <= kShortestChord) return false;
    const double half = (position - side.bound) / 2;
    if (std::fabs(half) <= kShortestChord) return false;
    side.bound += half;
    return true;
}

// The span of two finite doubles, and a step times a point's number, can
// pass the largest double; extended precision's wider exponent holds them
// (x86-64). Ordinary ranges keep their double arithmetic, and so their points.
double stepsInRange(double from, double to, double step) {
    const double steps = std::fabs((to - from) / step);
    if (std::isfinite(steps)) return steps;
    return static_cast<double>(std::fabs((static_cast<long double>(to) - from) / step));
}

double pointAt(double from, double step, int i) {
    const double offset = step * i;
    if (std::isfinite(offset)) return from + offset;
    return static_cast<double>(from + static_cast<long double>(step) * i);
}

}  // namespace

int plotPointCount(double from, double to, double step) {
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) || step == 0) return 0;
    if ((from < to && step < 0) || (from > to && step > 0)) return 0;
    // Whole steps only, so no point lies past "to"; the small allowance keeps
    // a range of whole steps whose quotient rounds just below (0..0.3 step
    // 0.1) ending on "to".
    const double intervals = std::floor(stepsInRange(from, to, step) + 1e-9);
    if (!(intervals < kMaxPlotPoints - 1)) return kMaxPlotPoints;
    return static_cast<int>(intervals) + 1;
}

int plotValues(PlotPointCallback callback, const PlotRequest& request, double from, double to,
               double step) {
    if (callback == nullptr || isBlankView(request.formula1) || isBlankView(request.variable)) return 0;
    const int count = plotPointCount(from, to, step);
    if (count == 0) return 0;
    const std::string_view variable = trimBlanks(request.variable);
    const bool dual = !isBlankView(request.formula2);
    Engine& e = engine();
    {
        CallbackScope scope(e);
        callback(count, from, to, step, QX_PLOT_HEADER_MARK, QX_PLOT_HEADER_MARK);
    }
    for (int i = 0; i < count; ++i) {
        const double x = pointAt(from, step, i);
        const Value y1 = evaluateAt(request.formula1, variable, x, request.angleUnit);
        const Value y2 = dual ? evaluateAt(request.formula2, variable, x, request.angleUnit) : Value{};
        CallbackScope scope(e);
        callback(i + 1, x, y1.value, y2.value, y1.failed ? y1.error.c_str() : nullptr,
                 y2.failed ? y2.error.c_str() : nullptr);
    }
    CallbackScope scope(e);
    callback(-1, from, to, step, kPlotComplete, kPlotComplete);
    return count;
}

// Chords from the point toward each neighbour, the neighbours moving halfway
// in each round until the estimate settles. With both neighbours the
// estimate is the mean direction of the two chords (its error shrinks with
// the square of the distance); at the first or last plot point only one
// chord exists, and two successive ones are extrapolated to the limit.
double tangentAngle(const TangentRequest& request) {
    TangentRequest r = request;
    r.plot.variable = trimBlanks(r.plot.variable);
    if (isBlankView(r.plot.formula1) || r.plot.variable.empty() || r.left == r.right) return 0;
    if (!std::isfinite(r.position) || !std::isfinite(r.left) || !std::isfinite(r.right)) return 0;
    CurvePoint p;
    if (!curvePoint(r.plot, r.position, p)) return 0;
    Side left{r.left, r.left != r.position, {}};
    Side right{r.right, r.right != r.position, {}};
    double estimate = 0;
    double previousEstimate = 0;
    double previousChord = 0;
    double apart = 0;
    for (int round = 0; round < kMaxTangentRounds; ++round) {
        if (!measureSides(r, p, left, right)) return 0;
        previousEstimate = estimate;
        if (left.present && right.present) {
            apart = wrapAngle(left.chord.angle - right.chord.angle);
            estimate = wrapAngle(right.chord.angle + apart / 2);
        } else {
            const double angle = left.present ? left.chord.angle : right.chord.angle;
            apart = 0;
            estimate = round == 0 ? angle : wrapAngle(angle + wrapAngle(angle - previousChord));
            if (round > 0 && std::fabs(wrapAngle(angle - previousChord)) < kSettled) return angle;
            previousChord = angle;
        }
        if (round > 0 && std::fabs(wrapAngle(estimate - previousEstimate)) < kSettled) break;
        const bool movedLeft = closeIn(left, r.position);
        const bool movedRight = closeIn(right, r.position);
        if (!movedLeft && !movedRight) break;
    }
    return std::fabs(apart) / 2 < kKink ? estimate : 0;
}

}  // namespace qx

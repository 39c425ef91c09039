/*
 * Turns the sheet's boxes into a plotted graph and a point list. PlotDraw checks the boxes and
 * sets the titles. PlotSingleValues or PlotDualValues then reset the table and the point buffer
 * and pass this object to the engine, which calls plotPoint once per point. singlePoint and
 * dualPoint list every row and record the points that can be drawn. PlotDataToControl then feeds
 * those to the control with line breaks, marks the extreme rows and picks a range, after which the
 * buffer is emptied.
 */
#include "graph/plot_logic.h"

#include "graph/plot_numbers.h"
#include "shell/numbers.h"

#include <QLocale>

#include <cmath>

namespace qx {
namespace {

// Places handed to PlotRoundedText: this one for the free variable (X, or Step in dual plots),
// kValuePlaces for computed values.
constexpr int kVariablePlaces = 8;
constexpr int kValuePlaces = 10;

// ("Plot (", 1, "value") gives "Plot (1 value)", while a count of 0 or 3 gets the plural "s".
QString countCaption(const QString& head, int n, const QString& word) {
    return head + QString::number(n) + u' ' + word + (n == 1 ? QString() : QStringLiteral("s")) + u')';
}

}  // namespace

QString PlotRowKey(int n) { return QStringLiteral("K_") + QString::number(n); }

std::optional<double> PlotBoxNumber(const QString& text, QChar decimalPoint) {
    if (auto value = app::plainNumberValue(text, decimalPoint); value && std::isfinite(*value)) return value;
    bool ok = false;
    const QString t = text.trimmed();
    // Only digits, signs, points and exponents: "inf" and "nan" are no numbers here.
    for (QChar c : t)
        if (!c.isDigit() && c != u'.' && c != u'-' && c != u'+' && c != u'e' && c != u'E') return std::nullopt;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

PlotLogic::PlotLogic(IPlotForm& form, IPlotEngine& engine, PlotModel& control, QChar decimalPoint)
    : form_(form), engine_(engine), control_(control), decimalPoint_(decimalPoint) {}

QString PlotLogic::text(double value, int places) const { return PlotRoundedText(value, places, decimalPoint_); }

void PlotLogic::PlotDraw() {
    int16_t count = 0;
    auto number = [this](PlotBox box) { return PlotBoxNumber(form_.boxText(box), decimalPoint_).value_or(0); };
    if (plotDual) {
        // A failed check returns before anything changes, so the previous graph, list and captions
        // stay.
        if (!ValidateDualInputs()) return;
        // Zeroed so that a limit left from a single plot does not linger.
        plotAbsLimit = 0;
        const QString x = form_.boxText(PlotBox::DualX), y = form_.boxText(PlotBox::DualY);
        const QString title = QStringLiteral("X: ") + x + QStringLiteral(" vs. Y: ") + y;
        control_.setRememberedTitle(title);
        control_.setTitle(QString());
        control_.setXLabel(x);
        control_.setYLabel(y);
        form_.setPanelText(title);
        count = PlotDualValues(x.trimmed(), y.trimmed(), form_.boxText(PlotBox::Unk2Var).trimmed(),
                           number(PlotBox::Unk2Stt), number(PlotBox::Unk2End), number(PlotBox::Unk2Step));
    } else {
        if (!ValidateSingleInputs()) return;
        plotAbsLimit = number(PlotBox::AbsLimit);
        const QString title = form_.boxText(PlotBox::Formula);
        control_.setTitle(title);
        control_.setRememberedTitle(title);
        control_.setXLabel(QString());
        control_.setYLabel(QString());
        form_.setPanelText(control_.title());
        count = PlotSingleValues(title.trimmed(), form_.boxText(PlotBox::Unk1Var).trimmed(), number(PlotBox::Unk1Stt),
                             number(PlotBox::Unk1End), number(PlotBox::Unk1Step));
    }
    form_.setTabCaption(0, countCaption(QStringLiteral("Graph ("), plotValidCount, QStringLiteral("point")));
    form_.setTabCaption(1, countCaption(QStringLiteral("Plot ("), count, QStringLiteral("value")));
    // Re-applied after each plot so the menu checks match; the zero axis comes from the control's
    // own state, the grid from plotGrid.
    SetPlotZeroAxis(control_.axesThru0());
    SetPlotGrid(plotGrid);
}

// The box is coloured bad first and good only once its text parses. Returning 1 or 0 lets callers
// add up failures while checking every box with no early exit.
int PlotLogic::ValidateNumberBox(PlotBox box) {
    form_.setBoxBack(box, kPlotBoxBad);
    if (!PlotBoxNumber(form_.boxText(box), decimalPoint_)) return 1;
    form_.setBoxBack(box, kPlotBoxGood);
    return 0;
}

bool PlotLogic::ValidateSingleInputs() {
    int bad = 0;
    for (PlotBox box : {PlotBox::Unk1Stt, PlotBox::Unk1End, PlotBox::Unk1Step, PlotBox::AbsLimit})
        bad += ValidateNumberBox(box);
    return bad == 0;
}

bool PlotLogic::ValidateDualInputs() {
    int bad = 0;
    for (PlotBox box : {PlotBox::Unk2Stt, PlotBox::Unk2End, PlotBox::Unk2Step}) bad += ValidateNumberBox(box);
    return bad == 0;
}

void PlotLogic::SetPlotGrid(bool on) {
    plotGrid = on;
    control_.setShowGrid(on);
    form_.setMenuChecked(QStringLiteral("mnuPlotShowGrid"), on);
}

void PlotLogic::SetPlotZeroAxis(bool on) {
    plotZeroAxis = on;
    control_.setAxesThru0(on);
    form_.setMenuChecked(QStringLiteral("mnuPlotShowZeroAxis"), on);
}

void PlotLogic::PlotListSetup(Mode mode) {
    mode_ = mode;
    table_ = PlotTable{};
    if (mode == Mode::Single) {
        table_.columns = {QStringLiteral("Num"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Comment")};
        colStep_ = 0;
        colX_ = 1, colY_ = 2, colComment_ = 3;
    } else {
        table_.columns = {QStringLiteral("Num"), QStringLiteral("Step"), QStringLiteral("X"), QStringLiteral("Y"),
                          QStringLiteral("Comment")};
        colStep_ = 1, colX_ = 2, colY_ = 3, colComment_ = 4;
    }
}

// mode_ and the table are set before the engine calls plotPoint, which dispatches on mode_.
// points_ is emptied afterwards, so it holds data only during one plot.
int16_t PlotLogic::PlotSingleValues(const QString& formula, const QString& variable, double start, double end,
                                double step) {
    plotValidCount = 0;
    PlotListSetup(Mode::Single);
    points_.clear();
    const int16_t count = engine_.plotValues(*this, formula, nullptr, variable, start, end, step, plotAngleUnit);
    PlotDataToControl();
    points_.clear();
    form_.pointListChanged();
    return count;
}

int16_t PlotLogic::PlotDualValues(const QString& xFormula, const QString& yFormula, const QString& parameter,
                              double start, double end, double step) {
    plotValidCount = 0;
    PlotListSetup(Mode::Dual);
    points_.clear();
    const int16_t count = engine_.plotValues(*this, xFormula, &yFormula, parameter, start, end, step, plotAngleUnit);
    PlotDataToControl();
    points_.clear();
    form_.pointListChanged();
    return count;
}

void PlotLogic::plotPoint(int32_t index, double x, double y, double y2, bool header, const QString* error1,
                          const QString* error2) {
    // Only the low 16 bits count, read as signed: index 0x10005 gives 5, and 0xFFFF gives -1,
    // which is handled like a header.
    const int n = static_cast<int16_t>(index & 0xFFFF);
    if (n < 0 || header) {
        // Sized only for more than one point: a lone point is listed, not drawn.
        if (n > 1) points_.assign(static_cast<size_t>(n), PlotPoint{});
        return;
    }
    if (mode_ == Mode::Single) singlePoint(n, x, y, error1);
    else dualPoint(n, x, y, y2, error1, error2);
}

// setCell and MarkPlotRow address rows by n, so points must arrive numbered 1, 2, 3 in order for n
// to name the row added here.
int PlotLogic::addRow(const QString& text) {
    PlotRow row;
    for (int i = 0; i < table_.columns.size(); ++i) row.cells << QString();
    row.cells[0] = text;
    table_.rows.push_back(row);
    return static_cast<int>(table_.rows.size());
}

void PlotLogic::setCell(int n, int column, const QString& text) {
    if (n < 1 || n > static_cast<int>(table_.rows.size())) return;
    table_.rows[static_cast<size_t>(n - 1)].cells[column] = text;
}

// Notes accumulate: "Min-X" then "Max-Y" give "Min-X, Max-Y". Row 0, which is passed when nothing
// was drawn, is ignored.
void PlotLogic::MarkPlotRow(int n, const QString& note) {
    if (n < 1 || n > static_cast<int>(table_.rows.size())) return;
    QString& cell = table_.rows[static_cast<size_t>(n - 1)].cells[colComment_];
    cell = cell.isEmpty() ? note : cell + QStringLiteral(", ") + note;
}

void PlotLogic::singlePoint(int n, double x, double y, const QString* error) {
    addRow(QString::number(n));
    setCell(n, colX_, text(x, kVariablePlaces));
    if (error) return MarkPlotRow(n, *error);
    // With a limit of 100, y = -250 is noted and not drawn; a limit of 0 turns the test off.
    if (plotAbsLimit != 0 && std::abs(y) > plotAbsLimit)
        return MarkPlotRow(n, QStringLiteral("Value exceeds limit ") + PlotShortestText(y, decimalPoint_));
    if (n > static_cast<int>(points_.size())) return;
    points_[static_cast<size_t>(n - 1)] = PlotPoint{true, static_cast<int16_t>(n), 0, x, y};
    ++plotValidCount;
    // Keys count drawn points: if point 2 fails, rows 1 and 3 get "K_1" and "K_2".
    table_.rows[static_cast<size_t>(n - 1)].key = PlotRowKey(plotValidCount);
    setCell(n, colY_, text(y, kValuePlaces));
}

// x and y arrive as the engine's y and y2. Each failing coordinate adds its own note and leaves
// the point invalid, with empty X and Y cells.
void PlotLogic::dualPoint(int n, double t, double x, double y, const QString* errorX, const QString* errorY) {
    addRow(QString::number(n));
    setCell(n, colStep_, text(t, kVariablePlaces));
    if (n > static_cast<int>(points_.size())) return;
    PlotPoint& p = points_[static_cast<size_t>(n - 1)];
    p.num = static_cast<int16_t>(n);
    p.t = t;
    if (!errorX) p.x = x;
    else MarkPlotRow(n, *errorX);
    if (!errorY) p.y = y;
    else MarkPlotRow(n, *errorY);
    if (errorX || errorY) return;
    p.valid = true;
    ++plotValidCount;
    table_.rows[static_cast<size_t>(n - 1)].key = PlotRowKey(plotValidCount);
    setCell(n, colX_, text(x, kValuePlaces));
    setCell(n, colY_, text(y, kValuePlaces));
}

// Invalid entries, including slots the engine never filled, break the line. Each extreme keeps its
// point's number so its row can be marked, and ties keep the earliest point.
void PlotLogic::PlotDataToControl() {
    // The extremes start at the first point that has a value.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    int minXNum = 0, maxXNum = 0, minYNum = 0, maxYNum = 0;
    bool any = false;
    PlotControlReset();
    for (const PlotPoint& p : points_) {
        if (!p.valid) {
            control_.breakLine(1);
            continue;
        }
        control_.addPoint(p.x, p.y, 1);
        if (!any) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            minXNum = maxXNum = minYNum = maxYNum = p.num;
            any = true;
            continue;
        }
        if (p.x < minX) minX = p.x, minXNum = p.num;
        if (p.x > maxX) maxX = p.x, maxXNum = p.num;
        if (p.y < minY) minY = p.y, minYNum = p.num;
        if (p.y > maxY) maxY = p.y, maxYNum = p.num;
    }
    MarkPlotRow(minXNum, QStringLiteral("Min-X"));
    MarkPlotRow(maxXNum, QStringLiteral("Max-X"));
    MarkPlotRow(minYNum, QStringLiteral("Min-Y"));
    MarkPlotRow(maxYNum, QStringLiteral("Max-Y"));
    // A fixed range is chosen only when a span is under 1: x from 0 to 10 with y from 2.0 to 2.5
    // gives setRange(0, 10, 2, 2.5). With no points, or with both spans of 1 or more, the
    // automatic range is used.
    if (!any || (std::abs(minX - maxX) >= 1.0 && std::abs(minY - maxY) >= 1.0)) control_.autoRange();
    else control_.setRange(minX, maxX, minY, maxY);
}

// Leaves a fresh element 1 for addPoint and breakLine, carrying over the style read beforehand.
void PlotLogic::PlotControlReset() {
    const PlotElementStyle style = control_.style();
    control_.clearGraph();
    control_.startElement();
    control_.setStyle(style);
    // The tangent and the cursor belonged to a row of the old list.
    control_.removeTangent();
    control_.hideCursors();
}

}  // namespace qx

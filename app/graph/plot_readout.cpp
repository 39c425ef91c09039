/*
 * Feeds the graph control's events and the point list's selection into the form's readout panel
 * and into the tangent drawn on the model. Cells come from the logic's table and are parsed with
 * the sheet's decimal point. Numbers are written by PlotRoundedText. The engine gives tangent
 * angles in radians, and these are converted to the sheet's angle unit only for display.
 * `TrackTangent` gates both the tangent drawing and whether a click on a graph point selects a
 * list row. Tangent text is appended to whatever the panel already shows, so a readout must be
 * written before it.
 */
#include "graph/plot_readout.h"

#include "graph/plot_numbers.h"

namespace qx {

double PlotAngleInUnit(double radians, int unit) {
    if (unit == QX_ANGLE_DEGREES) return radians * 180.0 / kReadoutPi;
    if (unit == QX_ANGLE_GRADS) return radians * 200.0 / kReadoutPi;
    // Any unit other than degrees or grads, radians included, passes through unchanged.
    return radians;
}

QString PlotAngleUnitName(int unit) {
    if (unit == QX_ANGLE_DEGREES) return QStringLiteral("Deg");
    if (unit == QX_ANGLE_GRADS) return QStringLiteral("Grad");
    return QStringLiteral("Rad");
}

PlotReadout::PlotReadout(PlotLogic& plot, IPlotForm& form, IPlotEngine& engine, PlotModel& control)
    : plot_(plot), form_(form), engine_(engine), control_(control) {}

QString PlotReadout::number(double value, int places) const {
    return PlotRoundedText(value, places, plot_.decimalPoint());
}

double PlotReadout::cellNumber(int row, const QString& column) const {
    // A cell that does not parse, or a missing row or column (an empty cell), reads as 0.
    return PlotBoxNumber(plot_.table().cell(row, column), plot_.decimalPoint()).value_or(0);
}

bool PlotReadout::rowHasPoint(int row) const {
    const PlotTable& table = plot_.table();
    for (const QString& column : {QStringLiteral("X"), QStringLiteral("Y")})
        if (!PlotBoxNumber(table.cell(row, column), plot_.decimalPoint())) return false;
    return true;
}

void PlotReadout::SetPanelText(const QString& a, const QString& b) { form_.setPanelText(a + u' ' + b); }

void PlotReadout::PlotTangentAtPoint() {
    const PlotTable& table = plot_.table();
    const int count = static_cast<int>(table.rows.size());
    const int i = table.selected;
    // A selection of -1 or one outside the table does nothing at all, and any tangent already
    // drawn stays.
    if (i < 0 || i >= count) return;
    // A row the plot could not compute has no point to touch: no tangent,
    // and the readout keeps what it showed.
    if (!rowHasPoint(i)) {
        control_.removeTangent();
        return;
    }
    // At either end the missing neighbour is the row itself.
    const int left = i == 0 ? 0 : i - 1;
    // Example: with 5 rows and row 4 selected, left is 3 and right is 4. With row 0 selected, left
    // is 0 and right is 1.
    const int right = i == count - 1 ? count - 1 : i + 1;
    const double x = cellNumber(i, QStringLiteral("X"));
    const double y = cellNumber(i, QStringLiteral("Y"));
    double angle = 0;
    // In a dual plot the engine gets both formulas, the row's Step as the position, and the Step
    // values of its neighbours. A single plot passes the formula, an empty second formula, and the
    // X values.
    if (plot_.plotDual) {
        const QString step = QStringLiteral("Step");
        angle = engine_.tangentAt(form_.boxText(PlotBox::DualX).trimmed(), form_.boxText(PlotBox::DualY).trimmed(),
                                  form_.boxText(PlotBox::Unk2Var).trimmed(), x, y, cellNumber(i, step),
                                  cellNumber(left, step), cellNumber(right, step), plot_.plotAngleUnit);
    } else {
        const QString column = QStringLiteral("X");
        angle = engine_.tangentAt(form_.boxText(PlotBox::Formula).trimmed(), QString(),
                                  form_.boxText(PlotBox::Unk1Var).trimmed(), y, x, x, cellNumber(left, column),
                                  cellNumber(right, column), plot_.plotAngleUnit);
    }
    // With tracking off, the engine's answer is dropped: nothing is drawn and nothing is added to
    // the panel.
    if (!TrackTangent) return;
    form_.setPanelText(form_.panelText() + QStringLiteral("   Tangent=") +
                       number(PlotAngleInUnit(angle, plot_.plotAngleUnit), 4) + u' ' +
                       PlotAngleUnitName(plot_.plotAngleUnit));
    control_.drawTangent(x, y, angle);
}

void PlotReadout::ShowTangentUpdate() {
    if (TrackTangent) PlotTangentAtPoint();
    else control_.removeTangent();
}

void PlotReadout::ToggleTrackTangent() {
    TrackTangent = !TrackTangent;
    // The menu check is set from the new flag before the update runs, so the menu always matches
    // the state.
    form_.setMenuChecked(QStringLiteral("mnuPlotShowTangent"), TrackTangent);
    ShowTangentUpdate();
}

void PlotReadout::SelectPlotPoint(int n) {
    PlotTable& table = plot_.table();
    // The selection is cleared first. A number outside 1..rows, or one with no row keyed to it,
    // leaves nothing selected, and the form is told either way.
    table.selected = -1;
    // `n` is a 1-based drawn point number. The row is found by its key, and rowByKey gives -1 when
    // no row carries it.
    if (n >= 1 && n <= static_cast<int>(table.rows.size())) table.selected = table.rowByKey(PlotRowKey(n));
    form_.pointSelectionChanged();
    if (table.selected >= 0) PlotTangentAtPoint();
}

void PlotReadout::ShowListPointOnGraph(int row) {
    const PlotTable& table = plot_.table();
    if (row < 0 || row >= static_cast<int>(table.rows.size())) return;
    // No point, no cursor: the old one goes, the readout stays.
    if (!rowHasPoint(row)) {
        control_.hideCursors();
        return;
    }
    // With n = 1, every cursor is deleted and one new cursor is added, so exactly one shows.
    ResetPlotCursor(1);
    const QString x = table.cell(row, QStringLiteral("X"));
    const QString y = table.cell(row, QStringLiteral("Y"));
    // rowHasPoint has already checked that both cells parse, so both coordinates get set here.
    if (auto value = PlotBoxNumber(x, plot_.decimalPoint())) control_.setCursorX(*value);
    if (auto value = PlotBoxNumber(y, plot_.decimalPoint())) control_.setCursorY(*value);
    control_.setCursorVisible(true);
    form_.setPanelText(QStringLiteral("X: ") + x + QStringLiteral("Y: ") + y);
}

void PlotReadout::ResetPlotCursor(int n) {
    while (control_.cursorCount() >= n && control_.cursorCount() > 0) control_.deleteCursor(control_.currentCursor());
    control_.addCursor();
    control_.setCursorMode(1);
}

void PlotReadout::pointerMoved(double x, double y) {
    // Uses the default 8 places, so 0.123456789 shows as "0.12345679".
    SetPanelText(QStringLiteral("X=") + number(x), QStringLiteral(" Y=") + number(y));
}

void PlotReadout::lineMeasured(double x, double y, double x2, double y2, double length, double angle) {
    SetPanelText(QStringLiteral("X=") + number(x) + QStringLiteral("  Y=") + number(y),
                 QStringLiteral(" to  X'=") + number(x2) + QStringLiteral("  Y'=") + number(y2));
    // Appends to the text SetPanelText just wrote. Length and the angle come from the control in
    // data units, and the angle in radians.
    form_.setPanelText(form_.panelText() + QStringLiteral("  Length=") + number(length) +
                       QStringLiteral("   True angle=") + number(PlotAngleInUnit(angle, plot_.plotAngleUnit), 4) +
                       u' ' + PlotAngleUnitName(plot_.plotAngleUnit));
}

void PlotReadout::pointingAt(double x, double y, double pointerX, double pointerY) {
    form_.setPanelText(QStringLiteral("X=") + number(x) + QStringLiteral("   Y=") + number(y) +
                       QStringLiteral("   Pointing at: X=") + number(pointerX) + QStringLiteral("   Y=") +
                       number(pointerY));
}

void PlotReadout::pointChosen(int n) {
    // Clicks on graph points select list rows only while the tangent is being tracked.
    if (TrackTangent) SelectPlotPoint(n);
}

}  // namespace qx

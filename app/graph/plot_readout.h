#pragma once
// The graph sheet's readout box and tangents: what the graph control's
// pointer, measuring and pointing events report, the point chosen on the
// graph or in the list, and the tangent at the selected list row, computed
// by the engine and shown in the sheet's angle unit.

#include "graph/plot_logic.h"

namespace qx {

// The radians-to-unit factor keeps the six-decimal constant the readouts
// have always shown (1 radian reads 57.2958 degrees).
inline constexpr double kReadoutPi = 3.141592;
double PlotAngleInUnit(double radians, int unit);
QString PlotAngleUnitName(int unit);  // "Rad", "Deg", "Grad"

class PlotReadout {
public:
    PlotReadout(PlotLogic& plot, IPlotForm& form, IPlotEngine& engine, PlotModel& control);

    bool TrackTangent = false;

    void SetPanelText(const QString& a, const QString& b);
    void PlotTangentAtPoint();
    void ShowTangentUpdate();
    // The tangent menu.
    void ToggleTrackTangent();
    void SelectPlotPoint(int n);
    // A click on a row (0-based) of the point list.
    void ShowListPointOnGraph(int row);
    void ResetPlotCursor(int n);

    // Events of the graph control.
    void pointerMoved(double x, double y);
    void lineMeasured(double x, double y, double x2, double y2, double length, double angle);
    void pointingAt(double x, double y, double pointerX, double pointerY);
    void pointChosen(int n);

private:
    QString number(double value, int places = 8) const;
    double cellNumber(int row, const QString& column) const;
    // Whether the row holds a computed point: both its X and its Y.
    bool rowHasPoint(int row) const;

    PlotLogic& plot_;
    IPlotForm& form_;
    IPlotEngine& engine_;
    PlotModel& control_;
};

}  // namespace qx

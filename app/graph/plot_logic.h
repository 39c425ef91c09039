#pragma once
// The graph sheet's plotting: checks the range boxes, asks the engine for
// the points of y = f(x) or of the pair x(t), y(t), lists every point with
// its error or limit note, hands the good ones to the graph control, marks
// the extremes and sets the tab captions, plotGrid and axes.

#include "graph/plot_model.h"
#include "graph/plot_seams.h"
#include "graph/plot_table.h"
#include "quandrelix.h"

#include <optional>
#include <vector>

namespace qx {

inline constexpr unsigned kPlotBoxBad = 0xFF00FF;   // magenta: not a number
inline constexpr unsigned kPlotBoxGood = 0xFFFF00;  // cyan

// Drawn points are numbered from 1; the row of the n-th is keyed "K_n".
QString PlotRowKey(int n);
// A box's number: plain decimal, with "." or the locale's character, or
// with an exponent; nothing for an empty or non-numeric text.
std::optional<double> PlotBoxNumber(const QString& text, QChar decimalPoint);

struct PlotPoint {
    bool valid = false;
    int16_t num = 0;
    double t = 0, x = 0, y = 0;
};

class PlotLogic : private IPlotPointSink {
public:
    PlotLogic(IPlotForm& form, IPlotEngine& engine, PlotModel& control, QChar decimalPoint);

    // Every replot comes here.
    void PlotRefresh() { PlotDraw(); }
    void PlotDraw();

    int16_t PlotSingleValues(const QString& formula, const QString& variable, double start, double end, double step);
    int16_t PlotDualValues(const QString& xFormula, const QString& yFormula, const QString& parameter, double start,
                       double end, double step);

    bool ValidateSingleInputs();
    bool ValidateDualInputs();
    int ValidateNumberBox(PlotBox box);

    void SetPlotGrid(bool on);
    void SetPlotZeroAxis(bool on);
    void MarkPlotRow(int n, const QString& text);

    PlotTable& table() { return table_; }
    const PlotTable& table() const { return table_; }
    QChar decimalPoint() const { return decimalPoint_; }

    int plotAngleUnit = QX_ANGLE_RADIANS;  // the sheet's own QxAngleUnit
    bool plotDual = false;
    bool plotGrid = false;
    bool plotZeroAxis = false;
    double plotAbsLimit = 0;  // single plots only; 0 for none
    int plotValidCount = 0;

private:
    enum class Mode { Single = 1, Dual = 2 };
    void PlotListSetup(Mode mode);
    void plotPoint(int32_t index, double x, double y, double y2, bool header, const QString* error1,
                   const QString* error2) override;
    void singlePoint(int n, double x, double y, const QString* error);
    void dualPoint(int n, double t, double x, double y, const QString* errorX, const QString* errorY);
    int addRow(const QString& text);
    void setCell(int n, int column, const QString& text);
    void PlotDataToControl();
    void PlotControlReset();
    QString text(double value, int places) const;

    IPlotForm& form_;
    IPlotEngine& engine_;
    PlotModel& control_;
    QChar decimalPoint_;
    Mode mode_ = Mode::Single;
    PlotTable table_;
    std::vector<PlotPoint> points_;  // index 0 is point 1
    int colStep_ = 0, colX_ = 1, colY_ = 2, colComment_ = 3;
};

}  // namespace qx

#pragma once
// What the graph sheet's logic reaches: the engine's plot and tangent
// exports, and the window's boxes, tabs, readout and menu checks. The
// window and the engine binding implement these; tests give their own.

#include <QString>

#include <cstdint>

namespace qx {

// One call of the engine's point callback. `header` marks the first call,
// whose index is the point count; a null error is a good value.
class IPlotPointSink {
public:
    virtual ~IPlotPointSink() = default;
    virtual void plotPoint(int32_t index, double x, double y, double y2, bool header, const QString* error1,
                           const QString* error2) = 0;
};

class IPlotEngine {
public:
    virtual ~IPlotEngine() = default;
    // `formula2` is null in a single plot. Calls the sink before it returns.
    virtual int16_t plotValues(IPlotPointSink& sink, const QString& formula1, const QString* formula2,
                               const QString& variable, double start, double end, double step,
                               int angleUnit) = 0;
    // The tangent's angle in radians.
    virtual double tangentAt(const QString& formula1, const QString& formula2, const QString& variable,
                             double p1, double p2, double position, double left, double right,
                             int angleUnit) = 0;
};

// The input boxes of the graph sheet.
enum class PlotBox {
    Formula, Unk1Var, Unk1Stt, Unk1End, Unk1Step, AbsLimit,
    DualX, DualY, Unk2Var, Unk2Stt, Unk2End, Unk2Step,
};

class IPlotForm {
public:
    virtual ~IPlotForm() = default;
    virtual QString boxText(PlotBox box) const = 0;
    virtual void setBoxText(PlotBox box, const QString& text) = 0;
    virtual void setBoxBack(PlotBox box, unsigned colour) = 0;
    virtual void setTabCaption(int tab, const QString& caption) = 0;
    virtual QString panelText() const = 0;
    virtual void setPanelText(const QString& text) = 0;
    virtual void setMenuChecked(const QString& item, bool on) = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual int currentTab() const = 0;
    virtual void showTab(int tab) = 0;
    // The box that takes the focus.
    virtual void focusBox(PlotBox box) = 0;
    // The point list's rows or selection changed in the logic's table.
    virtual void pointListChanged() = 0;
    virtual void pointSelectionChanged() = 0;
};

}  // namespace qx

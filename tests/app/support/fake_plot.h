// Doubles for the graph sheet's logic: a form of plain boxes and an engine
// that plays back a script of point callbacks and records tangent calls.
#pragma once

#include "graph/plot_seams.h"

#include <QStringList>

#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace qxtest {

class FakePlotForm : public qx::IPlotForm {
public:
    // Every box starts with a usable value, so a test sets only the boxes it cares about.
    FakePlotForm() {
        using qx::PlotBox;
        boxes = {{PlotBox::Formula, "sin(x)"}, {PlotBox::Unk1Var, "x"},      {PlotBox::Unk1Stt, "-10.0"},
                 {PlotBox::Unk1End, "10.0"},   {PlotBox::Unk1Step, "0.1"},   {PlotBox::AbsLimit, "0"},
                 {PlotBox::DualX, "sin(t)"},   {PlotBox::DualY, "cos(t)"},   {PlotBox::Unk2Var, "t"},
                 {PlotBox::Unk2Stt, "-1.0"},   {PlotBox::Unk2End, "1.0"},    {PlotBox::Unk2Step, "0.1"}};
    }
    // at throws std::out_of_range for a box never set, whereas setBoxText adds one.
    QString boxText(qx::PlotBox box) const override { return boxes.at(box); }
    void setBoxText(qx::PlotBox box, const QString& text) override { boxes[box] = text; }
    void setBoxBack(qx::PlotBox box, unsigned colour) override { backs[box] = colour; }
    void setTabCaption(int tab, const QString& caption) override { tabs[tab] = caption; }
    QString panelText() const override { return panel; }
    void setPanelText(const QString& text) override { panel = text; }
    void setMenuChecked(const QString& item, bool on) override { checks[item] = on; }
    void setCaption(const QString& text) override { caption = text; }
    int currentTab() const override { return tab; }
    void showTab(int t) override { tab = t; }
    void focusBox(qx::PlotBox box) override { focused = box; }
    void pointListChanged() override { ++listChanges; }
    // Selection changes are not recorded.
    void pointSelectionChanged() override {}

    std::map<qx::PlotBox, QString> boxes;
    std::map<qx::PlotBox, unsigned> backs;
    std::map<int, QString> tabs;
    std::map<QString, bool> checks;
    QString panel, caption;
    int tab = 0;
    std::optional<qx::PlotBox> focused;
    int listChanges = 0;
};

// One callback call: index, the three values, and the error texts.
struct ScriptedPoint {
    int32_t index;
    double x, y, y2;
    std::optional<QString> error1, error2;
};

class ScriptedPlotEngine : public qx::IPlotEngine {
public:
    // The header, then the points in order, then the closing call.
    void script(std::vector<ScriptedPoint> points) {
        calls.clear();
        // The count is narrowed to int16_t, the type plotValues answers.
        count = static_cast<int16_t>(points.size());
        // The header call carries the point count in its index field, and the closing call after
        // the points carries -1.
        calls.push_back({count, 0, 0, 0, std::nullopt, std::nullopt});
        // The header is calls[0], the one call the sink receives flagged as the header.
        header = 0;
        for (auto& p : points) calls.push_back(p);
        calls.push_back({-1, 0, 0, 0, std::nullopt, std::nullopt});
    }
    // y = f(x) at x = start, start + step, ... end.
    template <typename F>
    void scriptFunction(double start, double step, int n, F f) {
        std::vector<ScriptedPoint> points;
        // Indices run from 1. With start -10, step 1 and n 21, x runs -10, -9, ... 10 at indices 1
        // to 21.
        for (int i = 0; i < n; ++i) points.push_back({i + 1, start + i * step, f(start + i * step), 0, {}, {}});
        script(points);
    }

    // Each plot records its arguments, then replays the whole script into the sink in order. The
    // three unnamed doubles are ignored, so the range asked for changes nothing.
    int16_t plotValues(qx::IPlotPointSink& sink, const QString& formula1, const QString* formula2,
                       const QString& variable, double, double, double, int unit) override {
        ++plots;
        lastFormula1 = formula1;
        // A null second formula is kept as no value, which keeps it apart from an empty one.
        lastFormula2 = formula2 ? std::optional<QString>(*formula2) : std::nullopt;
        lastVariable = variable;
        lastUnit = unit;
        for (size_t i = 0; i < calls.size(); ++i) {
            const ScriptedPoint& c = calls[i];
            const bool isHeader = i == header;
            // The error pointers point into calls, so they hold only while the script is left
            // unchanged.
            sink.plotPoint(c.index, c.x, c.y, c.y2, isHeader, c.error1 ? &*c.error1 : nullptr,
                           c.error2 ? &*c.error2 : nullptr);
        }
        // The answer is the scripted count, not the number of callbacks made.
        return count;
    }
    double tangentAt(const QString& f1, const QString& f2, const QString& variable, double p1, double p2,
                     double position, double left, double right, int unit) override {
        // Every tangent request is kept whole, and every one answers the same tangentAnswer.
        tangents.push_back({f1, f2, variable, p1, p2, position, left, right, unit});
        return tangentAnswer;
    }

    struct TangentCall {
        QString f1, f2, variable;
        double p1, p2, position, left, right;
        int unit;
    };
    std::vector<ScriptedPoint> calls;
    size_t header = 0;
    int16_t count = 0;
    int plots = 0;
    QString lastFormula1, lastVariable;
    std::optional<QString> lastFormula2;
    // The value is -1 until the first plot.
    int lastUnit = -1;
    std::vector<TangentCall> tangents;
    double tangentAnswer = 0;
};

}  // namespace qxtest

#pragma once
// What the graph control holds: the plotted elements with their style, the
// axis ranges, grid and axes through the origin, the titles, the cursors,
// the tangent line, the fonts and the further display properties, each
// reachable by the name it is stored under in a plot file. Plain data: the
// widget in plot_widget.h paints it and turns the mouse into its events.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace qx {

// Colours are 0x00BBGGRR values (or 0x800000nn system colours).
struct PlotElementStyle {
    int32_t lineColor = 0xC00000;
    int32_t pointColor = 0x0000C0;
    int32_t lineType = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    int32_t lineWidth = 1;
    int32_t pointSymbol = 0;  // 0 none, 1 dot, 2 square, 3 circle, 4 cross, 5 plus
    bool solidPoint = true;
    int32_t pointWidth = 3;
    friend bool operator==(const PlotElementStyle&, const PlotElementStyle&) = default;
};

struct PlotFont {
    bool bold = false;
    int charset = 0;
    bool italic = false;
    QString name = QStringLiteral("Sans Serif");
    double size = 8.0;
    bool strikethrough = false;
    bool underline = false;
    int weight = 400;
    friend bool operator==(const PlotFont&, const PlotFont&) = default;
};

// The four fonts: tick labels and the rest share the first.
enum PlotFontIndex { kPlotLabelFont = 0, kPlotTickFont, kPlotTitleFont, kPlotIdentFont, kPlotFontCount };

struct PlotRange {
    double minX = 0, maxX = 1, minY = 0, maxY = 1;
    friend bool operator==(const PlotRange&, const PlotRange&) = default;
};

struct PlotCursor {
    double x = 0, y = 0;
    bool visible = false;
};

struct PlotTangent {
    double x = 0, y = 0, angle = 0;  // radians
};

// The display properties kept by name, in the order a plot file stores them.
enum class PlotPropertyType { Colour, Integer, Long, Boolean, Double, Text };
struct PlotPropertyRow {
    const char* key;
    PlotPropertyType type;
};
// Every stored property before the fonts ("PlotElement" is written, never read).
extern const std::vector<PlotPropertyRow> kPlotPropertyRows;

class PlotModel {
public:
    PlotModel();

    // Repaint request after any change.
    std::function<void()> changed;

    // The graph and its elements; points go to element 1.
    void clearGraph();
    void startElement();
    int elementCount() const { return static_cast<int>(elements_.size()); }
    const std::vector<std::pair<double, double>>& points(int element = 1) const;
    void addPoint(double x, double y, int element);
    // The line of the element stops at its last point and starts again at
    // the next one added: a value the plot could not compute is never
    // bridged.
    void breakLine(int element);
    // The element's runs of joined points, as [first, end) index pairs.
    std::vector<std::pair<size_t, size_t>> runs(int element = 1) const;
    PlotElementStyle style() const { return style_; }
    void setStyle(const PlotElementStyle& style);

    void setRange(double minX, double maxX, double minY, double maxY);
    void autoRange();
    bool automaticRange() const { return !fixedRange_; }
    // The ranges the axes show: the fixed ones, or ones that hold every point.
    PlotRange range() const;

    bool showGrid() const { return grid_; }
    void setShowGrid(bool on);
    bool axesThru0() const { return axesThru0_; }
    void setAxesThru0(bool on);
    QString title() const { return title_; }
    void setTitle(const QString& text);
    QString xLabel() const { return xLabel_; }
    void setXLabel(const QString& text);
    QString yLabel() const { return yLabel_; }
    void setYLabel(const QString& text);
    // Kept with the control and never shown.
    QString rememberedTitle() const { return remembered_; }
    void setRememberedTitle(const QString& text) { remembered_ = text; }

    // Cursors: numbered from 0; the current one is the last added or chosen.
    int cursorCount() const { return static_cast<int>(cursors_.size()); }
    int currentCursor() const { return current_; }
    void setCurrentCursor(int n);
    void deleteCursor(int n);
    void addCursor();
    int cursorMode() const { return cursorMode_; }
    void setCursorMode(int mode);
    std::optional<PlotCursor> cursor() const;
    void setCursorX(double x);
    void setCursorY(double y);
    void setCursorVisible(bool on);
    // Every cursor's lines go from the graph; the cursors stay.
    void hideCursors();
    const std::vector<PlotCursor>& cursors() const { return cursors_; }

    void drawTangent(double x, double y, double angle);
    void removeTangent();
    std::optional<PlotTangent> tangent() const { return tangent_; }

    PlotFont font(int which) const { return fonts_[static_cast<size_t>(which)]; }
    void setFont(int which, const PlotFont& font);

    // A stored property as text ("True"/"False", decimal numbers); empty for
    // an unknown key.
    QString propertyText(const QString& key) const;
    // Takes a text of the property's type; a text that does not convert, or
    // a number outside what the property can show, leaves it as it was.
    void setPropertyText(const QString& key, const QString& text);
    int32_t colourProperty(const QString& key) const;
    int32_t integerProperty(const QString& key) const;
    bool booleanProperty(const QString& key) const;

private:
    void notify() {
        if (changed) changed();
    }
    PlotCursor* current();

    std::vector<std::vector<std::pair<double, double>>> elements_;
    std::vector<std::vector<size_t>> breaks_;  // per element: where a new run starts
    PlotElementStyle style_;
    bool fixedRange_ = false;
    PlotRange fixed_;
    bool grid_ = false;
    bool axesThru0_ = false;
    QString title_, xLabel_, yLabel_, remembered_;
    std::vector<PlotCursor> cursors_;
    int current_ = 0;
    int cursorMode_ = 0;
    std::optional<PlotTangent> tangent_;
    std::array<PlotFont, kPlotFontCount> fonts_;
    std::map<QString, QString> stored_;  // the properties kept only as text
};

// Property texts: "True"/"False" for Booleans; a Boolean reads true from any
// case of "true" and from a non-zero number.
QString PlotBoolText(bool on);
std::optional<bool> PlotBoolValue(const QString& text);

}  // namespace qx

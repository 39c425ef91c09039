#pragma once
// The graph control: paints a PlotModel (area, grid, axes, titles, the
// element's line and points, cursors, tangent) and turns the mouse into
// its events: the pointer's position, a measured line (drag), and a click
// near a drawn point (pointing report and chosen point number).

#include "graph/plot_axis_layout.h"
#include "graph/plot_model.h"

#include <QPointF>
#include <QRectF>
#include <QWidget>

class QDialog;

#include <functional>
#include <optional>

namespace qx {

class PlotWidget : public QWidget {
    Q_OBJECT
public:
    explicit PlotWidget(QWidget* parent = nullptr);

    PlotModel& model() { return model_; }

    std::function<void(double x, double y)> pointerMoved;
    std::function<void(double x, double y, double x2, double y2, double length, double angle)> lineMeasured;
    std::function<void(double x, double y, double pointerX, double pointerY)> pointingAt;
    std::function<void(int n)> pointChosen;

    // The graph as a picture, and on the clipboard.
    QImage picture();
    void copyToClipboard();
    // The control's own settings: every stored property by name, in a
    // dialog run through runDialog (tests answer it without blocking).
    void showSettingsDialog();
    std::function<int(QDialog&)> runDialog;

    // The plot area, grid divisions and tick labels for the model's range
    // at the control's present size and tick font.
    PlotAxisLayout axisLayout() const;
    // Where the plot area lies, and the map between data and pixels.
    QRectF plotArea() const;
    QPointF toPixel(double x, double y) const;
    QPointF toData(QPointF pixel) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The 1-based number of the drawn point nearest the pixel, within reach.
    int pointNear(QPointF pixel) const;

    PlotModel model_;
    std::optional<QPointF> pressAt_;
};

}  // namespace qx

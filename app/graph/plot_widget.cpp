/*
 * Paints a PlotModel and turns mouse input into the callback members. Every pixel mapping goes
 * through axisLayout, which recomputes the plot area on each call from the model's range, the
 * widget's size, the tick font and the grid counts; pixelIn then maps data linearly, with y
 * flipped. Any model change schedules a repaint. A left press inside the area is stored in
 * `pressAt_`, and the release decides between a drag and a click. A drag of at least kDragStart
 * pixels reports a measured line. A click reports the nearest drawn point within kReach pixels.
 * The settings dialog edits the model's properties as text.
 */
#include "graph/plot_widget.h"

#include "platform/nested_loops.h"
#include "shell/color_scheme.h"

#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace qx {
namespace {

constexpr double kReach = 8.0;       // pixels: how near a click must be to a point
constexpr double kDragStart = 4.0;   // pixels: a shorter drag is a click

// Line type 0 and any unknown value give a solid line, and 5 gives no pen; paintEvent also skips
// the line entirely for 5.
Qt::PenStyle penStyle(int lineType) {
    switch (lineType) {
        case 1: return Qt::DashLine;
        case 2: return Qt::DotLine;
        case 3: return Qt::DashDotLine;
        case 4: return Qt::DashDotDotLine;
        case 5: return Qt::NoPen;
        default: return Qt::SolidLine;
    }
}

QFont qFont(const PlotFont& f) {
    QFont font(f.name);
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setStrikeOut(f.strikethrough);
    font.setUnderline(f.underline);
    return font;
}

}  // namespace

PlotWidget::PlotWidget(QWidget* parent) : QWidget(parent) {
    // Without tracking, move events would arrive only while a button is held, and the pointer
    // readout would freeze.
    setMouseTracking(true);
    setMinimumSize(200, 150);
    model_.changed = [this] { update(); };
    // The default runs the dialog in a nested loop; tests replace this member to answer without
    // blocking.
    runDialog = [](QDialog& dialog) { return runDialogLoop(dialog); };
}

PlotAxisLayout PlotWidget::axisLayout() const {
    return PlotLayoutAxes(model_.range(), QSizeF(size()), qFont(model_.font(kPlotTickFont)),
                          model_.integerProperty(QStringLiteral("PlotXGridNumber")),
                          model_.integerProperty(QStringLiteral("PlotYGridNumber")));
}

QRectF PlotWidget::plotArea() const { return axisLayout().area; }

namespace {
// Example: with an area whose left is 50 and width is 400, and a range of 0..10, x = 5 maps to 50
// + 0.5 × 400 = 250. minY maps to the bottom edge, because pixel y grows downward.
QPointF pixelIn(const QRectF& a, const PlotRange& r, double x, double y) {
    return {a.left() + (x - r.minX) / (r.maxX - r.minX) * a.width(),
            a.bottom() - (y - r.minY) / (r.maxY - r.minY) * a.height()};
}
}  // namespace

QPointF PlotWidget::toPixel(double x, double y) const { return pixelIn(plotArea(), model_.range(), x, y); }

// The inverse of pixelIn, taken over the same area and range.
QPointF PlotWidget::toData(QPointF pixel) const {
    const PlotRange r = model_.range();
    const QRectF a = plotArea();
    return {r.minX + (pixel.x() - a.left()) / a.width() * (r.maxX - r.minX),
            r.minY + (a.bottom() - pixel.y()) / a.height() * (r.maxY - r.minY)};
}

void PlotWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    // Colour properties are stored as integers and are converted against the widget's palette.
    auto colour = [&](const char* key) { return app::toQColor(static_cast<uint32_t>(model_.colourProperty(QLatin1String(key))), pal); };
    p.fillRect(rect(), colour("PlotControlFrameColor"));
    const PlotAxisLayout layout = axisLayout();
    const QRectF area = layout.area;
    // When the widget is too small for a usable area, only the frame colour is painted.
    if (area.width() < 4 || area.height() < 4) return;
    p.fillRect(area, colour("PlotPlotAreaColor"));
    const PlotRange r = model_.range();
    auto toPixel = [&](double x, double y) { return pixelIn(area, r, x, y); };

    // Grid lines and labels at the same round ticks; each label is drawn
    // in the box the layout measured for it, so none is cut.
    p.setFont(qFont(model_.font(kPlotTickFont)));
    for (const PlotAxisLabel& label : layout.xLabels) {
        // Only the x pixel is used, so any y value, here minY, serves.
        const double px = toPixel(label.value, r.minY).x();
        // Lines within half a pixel of the area's edge are skipped so they do not double the frame
        // drawn below.
        if (model_.showGrid() && px > area.left() + 0.5 && px < area.right() - 0.5) {
            p.setPen(colour("PlotGridColor"));
            p.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
        }
        p.setPen(colour("PlotLabelColor"));
        p.drawText(label.rect, Qt::AlignCenter, label.text);
    }
    for (const PlotAxisLabel& label : layout.yLabels) {
        const double py = toPixel(r.minX, label.value).y();
        if (model_.showGrid() && py > area.top() + 0.5 && py < area.bottom() - 0.5) {
            p.setPen(colour("PlotGridColor"));
            p.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
        }
        p.setPen(colour("PlotLabelColor"));
        p.drawText(label.rect, Qt::AlignRight | Qt::AlignVCenter, label.text);
    }
    // The frame is drawn after the grid so it stays on top.
    p.setPen(colour("PlotAxisColor"));
    p.drawRect(area);
    // Each zero axis is drawn only when zero lies inside the range on that axis.
    if (model_.axesThru0()) {
        p.setPen(colour("PlotAxesThru0Color"));
        if (r.minX <= 0 && r.maxX >= 0) p.drawLine(toPixel(0, r.minY), toPixel(0, r.maxY));
        if (r.minY <= 0 && r.maxY >= 0) p.drawLine(toPixel(r.minX, 0), toPixel(r.maxX, 0));
    }

    // Titles.
    p.setPen(colour("PlotLabelColor"));
    p.setFont(qFont(model_.font(kPlotTitleFont)));
    p.drawText(QRectF(area.left(), 0, area.width(), area.top()), Qt::AlignCenter, model_.title());
    p.setFont(qFont(model_.font(kPlotLabelFont)));
    p.drawText(QRectF(area.left(), area.bottom() + 18, area.width(), 20), Qt::AlignCenter, model_.xLabel());
    p.save();
    // The y label is drawn rotated a quarter turn, 10 px from the left edge, and centred on the
    // area vertically.
    p.translate(10, area.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-area.height() / 2, -8, area.height(), 16), Qt::AlignCenter, model_.yLabel());
    p.restore();

    // The element, clipped to the plot area.
    p.save();
    // Clipping keeps lines, points and the long tangent from spilling over the axes and labels.
    p.setClipRect(area);
    p.setRenderHint(QPainter::Antialiasing);
    const PlotElementStyle style = model_.style();
    const auto& points = model_.points(1);
    if (style.lineType != 5 && style.lineWidth > 0 && points.size() > 1) {
        QPen pen(app::toQColor(static_cast<uint32_t>(style.lineColor), pal), style.lineWidth, penStyle(style.lineType));
        p.setPen(pen);
        // One path per run: the line stops where the plot had no value.
        for (const auto& [first, end] : model_.runs(1)) {
            if (end - first < 2) continue;
            QPainterPath path(toPixel(points[first].first, points[first].second));
            for (size_t i = first + 1; i < end; ++i) path.lineTo(toPixel(points[i].first, points[i].second));
            p.drawPath(path);
        }
    }
    // Points are drawn for every stored point, whatever the runs. Symbol 2 is a square, 3 is a
    // circle of width 2w, 4 is an x, 5 is a plus, and any other positive symbol is a small dot of
    // radius w/2.
    if (style.pointSymbol > 0 && style.pointWidth > 0) {
        const QColor c = app::toQColor(static_cast<uint32_t>(style.pointColor), pal);
        p.setPen(c);
        p.setBrush(style.solidPoint ? QBrush(c) : Qt::NoBrush);
        const double w = style.pointWidth;
        for (const auto& [x, y] : points) {
            const QPointF at = toPixel(x, y);
            const QRectF box(at.x() - w, at.y() - w, 2 * w, 2 * w);
            switch (style.pointSymbol) {
                case 2: p.drawRect(box); break;
                case 3: p.drawEllipse(box); break;
                case 4: p.drawLine(box.topLeft(), box.bottomRight()); p.drawLine(box.topRight(), box.bottomLeft()); break;
                case 5: p.drawLine(QPointF(box.left(), at.y()), QPointF(box.right(), at.y()));
                        p.drawLine(QPointF(at.x(), box.top()), QPointF(at.x(), box.bottom())); break;
                default: p.drawEllipse(at, w / 2, w / 2); break;
            }
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour("PlotCursorColor"), 1));
    // Each visible cursor is a full-width horizontal line and a full-height vertical line through
    // its data point.
    for (const PlotCursor& c : model_.cursors()) {
        if (!c.visible) continue;
        const QPointF at = toPixel(c.x, c.y);
        p.drawLine(QPointF(area.left(), at.y()), QPointF(area.right(), at.y()));
        p.drawLine(QPointF(at.x(), area.top()), QPointF(at.x(), area.bottom()));
    }
    if (const auto t = model_.tangent()) {
        // A line through the point at the angle, in the data's own units.
        const double reach = std::hypot(r.maxX - r.minX, r.maxY - r.minY) * 2;
        // The angle is taken in data units, so with unequal axis scales the drawn slope matches
        // the data, not the screen.
        const double dx = std::cos(t->angle) * reach, dy = std::sin(t->angle) * reach;
        p.setPen(QPen(colour("PlotCursorColor"), 1));
        p.drawLine(toPixel(t->x - dx, t->y - dy), toPixel(t->x + dx, t->y + dy));
    }
    p.restore();
}

int PlotWidget::pointNear(QPointF pixel) const {
    const auto& points = model_.points(1);
    const QRectF area = plotArea();
    const PlotRange range = model_.range();
    auto toPixel = [&](double x, double y) { return pixelIn(area, range, x, y); };
    // 0 means no point is near. Because the test is <=, the later of two equally near points wins,
    // and bestDistance starting at kReach limits the search to kReach pixels.
    int best = 0;
    double bestDistance = kReach;
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF at = toPixel(points[i].first, points[i].second);
        const double d = std::hypot(at.x() - pixel.x(), at.y() - pixel.y());
        if (d <= bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

void PlotWidget::mouseMoveEvent(QMouseEvent* event) {
    // Moves outside the area, or with no callback set, are ignored.
    if (!plotArea().contains(event->position()) || !pointerMoved) return;
    const QPointF d = toData(event->position());
    pointerMoved(d.x(), d.y());
}

void PlotWidget::mousePressEvent(QMouseEvent* event) {
    // Only presses inside the area start a gesture, but the matching release may land anywhere.
    if (event->button() == Qt::LeftButton && plotArea().contains(event->position())) pressAt_ = event->position();
}

void PlotWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressAt_) return;
    const QPointF from = *pressAt_;
    // The press is cleared before the callbacks run, so each press yields at most one report.
    pressAt_.reset();
    const QPointF to = event->position();
    // Example: a press at (100,100) released at (103,102) moves about 3.6 px, which is under 4, so
    // it is a click.
    if (std::hypot(to.x() - from.x(), to.y() - from.y()) >= kDragStart) {
        const QPointF a = toData(from), b = toData(to);
        if (lineMeasured)
            lineMeasured(a.x(), a.y(), b.x(), b.y(), std::hypot(b.x() - a.x(), b.y() - a.y()),
                         std::atan2(b.y() - a.y(), b.x() - a.x()));
        return;
    }
    const int n = pointNear(to);
    if (n == 0) return;
    // pointNear is 1-based, so n - 1 indexes the point list.
    const auto& point = model_.points(1)[static_cast<size_t>(n - 1)];
    const QPointF pointer = toData(to);
    // pointingAt gets the point's own data position first, then the pointer's data position.
    if (pointingAt) pointingAt(point.first, point.second, pointer.x(), pointer.y());
    if (pointChosen) pointChosen(n);
}

QImage PlotWidget::picture() { return grab().toImage(); }

void PlotWidget::copyToClipboard() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(picture());
}

void PlotWidget::showSettingsDialog() {
    // On the heap and guarded: the graph sheet may go while the dialog's
    // loop runs, and takes the dialog with it.
    QPointer<QDialog> guarded = new QDialog(this);
    QDialog& dialog = *guarded;
    dialog.setWindowTitle(QStringLiteral("Graph settings"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* table = new QTableWidget(static_cast<int>(kPlotPropertyRows.size()), 2, &dialog);
    table->setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    table->verticalHeader()->hide();
    for (int i = 0; i < table->rowCount(); ++i) {
        const QString key = QLatin1String(kPlotPropertyRows[static_cast<size_t>(i)].key);
        auto* name = new QTableWidgetItem(key);
        name->setFlags(Qt::ItemIsEnabled);
        table->setItem(i, 0, name);
        table->setItem(i, 1, new QTableWidgetItem(model_.propertyText(key)));
    }
    table->resizeColumnsToContents();
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.resize(420, 520);
    // With no runDialog set, the dialog counts as cancelled.
    const bool accepted = runDialog && runDialog(dialog) == QDialog::Accepted;
    // If the dialog was destroyed during its loop, its table went with it, so nothing more may
    // touch either.
    if (!guarded) return;
    if (accepted)
        for (int i = 0; i < table->rowCount(); ++i)
            model_.setPropertyText(table->item(i, 0)->text(), table->item(i, 1)->text());
    // The dialog is deleted here, because its parent, this widget, lives on after it.
    delete guarded.data();
}

}  // namespace qx

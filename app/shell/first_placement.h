// Where a window opens when it has no valid stored place: the editor in the
// middle of the primary screen's available area, the one-line bar just below
// it (above it when there is no room below, over the editor's bottom rows
// when there is room on neither side), every other window cascaded from the
// editor's top-left corner so none covers the editor's menu bar.
// All of it on the windows' frames: corners and sizes are those of the frame
// the window manager draws. A stored place counts only while its top strip
// lies on some screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <vector>

namespace qx {

// The rules, each a pure function of the rectangles involved.
QPoint centredIn(const QRect& area, const QSize& size);
QPoint barBesideEditor(const QRect& editor, const QSize& bar, const QRect& area);
// The k-th other window (k from 1): (40k, 80 + 40k) from the editor's corner,
// moved into the area. The main windows have fixed turns (the large-print
// view, the formula list, the conversion window, the graph sheet), the
// others take theirs after them as they come.
QPoint cascadedFromEditor(const QPoint& editorCorner, int k, const QSize& size, const QRect& area);
// Whether the top 20 pixels of a window at `pos` lie on one of the areas.
bool topStripOnAScreen(const QPoint& pos, int width, const std::vector<QRect>& areas);

class FirstPlacement {
public:
    // `screens`: every screen's available area, the primary first.
    explicit FirstPlacement(std::function<std::vector<QRect>()> screens);

    bool storedPlaceValid(const QPoint& pos, int width) const;
    // The frame corner of the named window for a frame of `size` (a window
    // asked again keeps its turn).
    QPoint place(const QString& windowName, const QSize& size);
    // Where the editor's frame is (restored or placed), asked when needed.
    void setEditorFrame(std::function<QRect()> frame) { editorFrame_ = std::move(frame); }

private:
    QRect primary() const;
    QRect editorOrCentred() const;
    int cascadeTurn(const QString& windowName);

    std::function<std::vector<QRect>()> screens_;
    std::function<QRect()> editorFrame_;
    std::map<QString, int> cascadeTurns_;
};

}  // namespace qx

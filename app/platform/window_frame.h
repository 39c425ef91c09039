// A top-level window's place is the outer corner of the frame the window
// manager draws round it. Qt can only be told where the client goes, and a
// move made before the frame is known lands the client where the frame was
// meant to be: one title bar too low, and saved one title bar too high next
// time. FramePlacer keeps the frame's corner itself, turns it into the
// client's place with the frame's margins (the window manager's own frame
// extents, asked for before the window is mapped, else those of a window
// already framed), applies it when the window is shown, after its layout,
// and corrects it once the window manager has framed the window.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

class QWidget;

namespace qx::app {

// The available area of the screen that holds a point, or of the primary
// screen when none does.
QRect availableScreenAt(QPoint point);

// The corner moved so a rectangle of `size` lies inside the area; its
// top-left corner first when it is larger than the area.
QPoint keptInside(QPoint corner, const QSize& size, const QRect& area);

// Lays a window out at the size it will be shown with, before it has a
// native window: created at its final size, the window manager never sees
// it at another.
void layOutBeforeShowing(QWidget& window);

// The frame extents the window manager gives the window (_NET_FRAME_EXTENTS);
// for a window not yet mapped they are asked for first. None where the
// window manager does not tell or the window has no native window yet.
std::optional<QMargins> windowManagerFrameExtents(QWidget* window);

class FramePlacer : public QObject {
public:
    // Where the frame's corner goes for a frame of the given outer size.
    using PlaceRule = std::function<QPoint(const QSize& frameSize)>;
    using AreaLookup = std::function<QRect(QPoint)>;

    // areaFor: the available area of the screen holding a point (empty: the
    // real screens).
    explicit FramePlacer(QWidget* window, AreaLookup areaFor = {});

    // The frame's corner goes exactly there (a place the user left it at).
    void placeAt(QPoint frameCorner);
    // The frame's corner goes where the rule puts the laid-out frame, moved
    // so the whole frame lies inside the available area of its screen.
    void placeBy(PlaceRule rule);

    // The place asked for, worked out again for the window's present size.
    void refresh() { apply(); }

    // The frame's corner: where the window manager has it, or where it goes.
    QPoint frameCorner() const { return corner_; }
    QMargins frameMargins() const;
    // The frame's outer rectangle for the window's present size.
    QRect frameRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The wanted corner turned into the client's place with the margins known
    // or estimated now.
    void apply();
    // Called once the window manager has framed the window after a show.
    void framed();
    void moveClientTo(QPoint clientCorner);
    QPoint wantedCorner(const QMargins& margins) const;

    QWidget* window_;
    AreaLookup areaFor_;
    PlaceRule rule_;
    std::optional<QPoint> wanted_;     // asked for and not yet seen framed
    QPoint corner_;                    // the frame's corner as last known
    std::optional<QMargins> margins_;  // the window manager's, once known
    QPointer<QObject> nativeWatched_;
    bool awaitingFrame_ = false;
    bool movingItself_ = false;
};

}  // namespace qx::app

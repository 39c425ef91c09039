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

// The client size that lets a frame with these margins fit an area of
// `area`: each side the window can be resized along (its minimum below its
// maximum) shrunk as far as needed, never below the minimum.
QSize fittedClientSize(const QSize& client, const QMargins& margins, const QSize& minimum, const QSize& maximum,
                       const QSize& area);

// Margins the window manager gives in the X server's pixels, in Qt's
// device-independent ones.
QMargins logicalMargins(const QMargins& device, qreal devicePixelRatio);

// Lays a window out at the size it will be shown with, before it has a
// native window: created at its final size, the window manager never sees
// it at another.
void layOutBeforeShowing(QWidget& window);

// The frame extents the window manager gives the window (_NET_FRAME_EXTENTS),
// in Qt's device-independent pixels; for a window not yet mapped they are
// asked for first. None where the window manager does not tell or the window
// has no native window yet.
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
    // so the whole frame lies inside the available area of its screen; a
    // window larger than that area is first shrunk to it as far as it can
    // be resized.
    void placeBy(PlaceRule rule);

    // The place asked for, worked out again for the window's present size,
    // which is the one it is shown with.
    void refresh() { apply(Sizing::FitLaidOut); }

    // The frame's corner: where the window manager has it, or where it goes.
    QPoint frameCorner() const { return corner_; }
    QMargins frameMargins() const;
    // The frame's outer rectangle for the window's present size.
    QRect frameRect() const;
    // Whether the window has been shown since it was built, and whether the
    // window manager has framed it since (where the platform frames at once,
    // as soon as it is shown): only a framed window's place is one the user
    // has seen.
    bool shown() const { return shown_; }
    bool framedOnce() const { return framedOnce_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A window placed by a rule is fitted to the area only at the size it is
    // shown with: the size it has before its layout would stay.
    enum class Sizing { AsItIs, FitLaidOut };
    // The wanted corner turned into the client's place with the margins known
    // or estimated now.
    void apply(Sizing sizing);
    // Called once the window manager has framed the window after a show.
    void framed();
    void moveClientTo(QPoint clientCorner);
    // Whether a move Qt reports was not where the X server has the window,
    // and Qt was told the server's place.
    bool toldWhereServerHasIt();
    QPoint wantedCorner(const QMargins& margins) const;
    QRect areaFor(const QPoint& point) const;
    // A window placed by a rule, shrunk to the area the rule puts it in.
    void fitToArea(const QMargins& margins);

    QWidget* window_;
    AreaLookup areaFor_;
    PlaceRule rule_;
    std::optional<QPoint> wanted_;     // asked for and not yet seen framed
    QPoint corner_;                    // the frame's corner as last known
    std::optional<QMargins> margins_;  // the window manager's, once known
    QPointer<QObject> nativeWatched_;
    bool awaitingFrame_ = false;
    bool movingItself_ = false;
    bool shown_ = false;
    bool framedOnce_ = false;
};

}  // namespace qx::app

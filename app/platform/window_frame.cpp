#include "platform/window_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace qx::app {
namespace {

template <class T>
using XReply = std::unique_ptr<T, decltype(&std::free)>;

// A window manager answers a request for frame extents at once; one that
// has not answered in this time is not going to.
constexpr int kExtentsPolls = 50;
constexpr std::chrono::milliseconds kExtentsPollPause(2);

xcb_connection_t* xConnection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    XReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<QMargins> readExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
    const auto cookie = xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4);
    XReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) return std::nullopt;
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
}

bool isMapped(xcb_connection_t* c, xcb_window_t window) {
    const auto cookie = xcb_get_window_attributes(c, window);
    XReply<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(c, cookie, nullptr), &std::free);
    return reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window) {
    const auto cookie = xcb_get_geometry(c, window);
    XReply<xcb_get_geometry_reply_t> reply(xcb_get_geometry_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

bool windowManagerSupports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t wanted) {
    const xcb_atom_t supported = internAtom(c, "_NET_SUPPORTED");
    const auto cookie = xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096);
    XReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// Asks the window manager to set the extents it would give the unmapped
// window, and waits a moment for them.
std::optional<QMargins> requestExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
    const xcb_window_t root = rootOf(c, window);
    const xcb_atom_t request = internAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || !windowManagerSupports(c, root, request)) return std::nullopt;
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    for (int i = 0; i < kExtentsPolls; ++i) {
        if (auto found = readExtents(c, window, extents)) return found;
        std::this_thread::sleep_for(kExtentsPollPause);
    }
    return std::nullopt;
}

// The margins of the window the window manager framed last: the estimate
// for one it has not framed yet (the editor's, shown first).
std::optional<QMargins>& lastFramedMargins() {
    static std::optional<QMargins> margins;
    return margins;
}

// The frame's margins as far as they are known before the window manager
// has framed the window: on X asked of the window manager, elsewhere what
// the platform says of the native window.
std::optional<QMargins> marginsKnownNow(QWidget* window) {
    if (xConnection() != nullptr) return windowManagerFrameExtents(window);
    if (QWindow* native = window->windowHandle(); native != nullptr && native->handle() != nullptr)
        return native->frameMargins();
    return std::nullopt;
}

// The scale factor of the window's screen: Qt's pixels to the X server's.
qreal pixelRatioOf(const QWidget* window) {
    const QScreen* screen = window->screen();
    return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

// A point turned between the X server's pixels and Qt's: Qt keeps a
// screen's corner where the server has it and scales from there.
enum class Towards { ServerPixels, QtPixels };
QPoint scaledFromScreenCorner(const QWidget* window, QPoint point, Towards towards) {
    const QScreen* screen = window->screen();
    const qreal ratio = pixelRatioOf(window);
    if (screen == nullptr || ratio == 1) return point;
    const QPoint origin = screen->geometry().topLeft();
    const QPointF fromCorner(point - origin);
    return origin + (towards == Towards::ServerPixels ? fromCorner * ratio : fromCorner / ratio).toPoint();
}

// Where the X server has the client's corner, in Qt's pixels; none off X.
std::optional<QPoint> clientCornerOnServer(QWidget* window) {
    xcb_connection_t* c = xConnection();
    if (c == nullptr || window->internalWinId() == 0) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    const xcb_window_t root = rootOf(c, id);
    if (root == XCB_WINDOW_NONE) return std::nullopt;
    const auto cookie = xcb_translate_coordinates(c, id, root, 0, 0);
    XReply<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(c, cookie, nullptr), &std::free);
    if (!reply) return std::nullopt;
    return scaledFromScreenCorner(window, QPoint(reply->dst_x, reply->dst_y), Towards::QtPixels);
}

// Asks the X server to put the client's corner at a point in Qt's pixels,
// whatever Qt believes of the window's place.
void moveOnServer(QWidget* window, QPoint clientCorner) {
    xcb_connection_t* c = xConnection();
    if (c == nullptr || window->internalWinId() == 0) return;
    const QPoint device = scaledFromScreenCorner(window, clientCorner, Towards::ServerPixels);
    const int32_t values[] = {device.x(), device.y()};
    xcb_configure_window(c, static_cast<xcb_window_t>(window->internalWinId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
}

bool near(QPoint a, QPoint b) { return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1; }

bool inNormalState(const QWidget* w) {
    return !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

QPoint topLeftOffset(const QMargins& m) { return QPoint(m.left(), m.top()); }

}  // namespace

QRect availableScreenAt(QPoint point) {
    if (QScreen* s = QGuiApplication::screenAt(point)) return s->availableGeometry();
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
    return QRect(0, 0, 800, 600);
}

QPoint keptInside(QPoint corner, const QSize& size, const QRect& area) {
    corner.setX(std::max(area.left(), std::min(corner.x(), area.right() + 1 - size.width())));
    corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - size.height())));
    return corner;
}

QSize fittedClientSize(const QSize& client, const QMargins& margins, const QSize& minimum, const QSize& maximum,
                       const QSize& area) {
    const auto fitted = [](int size, int frame, int room, int least, int most) {
        if (least >= most || size + frame <= room) return size;
        return std::max(least, room - frame);
    };
    return QSize(fitted(client.width(), margins.left() + margins.right(), area.width(), minimum.width(),
                        maximum.width()),
                 fitted(client.height(), margins.top() + margins.bottom(), area.height(), minimum.height(),
                        maximum.height()));
}

QMargins logicalMargins(const QMargins& device, qreal devicePixelRatio) {
    if (devicePixelRatio <= 0 || devicePixelRatio == 1) return device;
    const auto logical = [devicePixelRatio](int pixels) { return qRound(pixels / devicePixelRatio); };
    return QMargins(logical(device.left()), logical(device.top()), logical(device.right()),
                    logical(device.bottom()));
}

void layOutBeforeShowing(QWidget& window) {
    window.ensurePolished();
    if (QLayout* layout = window.layout()) layout->activate();
    // Sized as showing would size it, and still free to take its layout's
    // size again later, as a window never sized by hand is.
    if (!window.testAttribute(Qt::WA_Resized)) {
        window.adjustSize();
        window.setAttribute(Qt::WA_Resized, false);
    }
}

std::optional<QMargins> windowManagerFrameExtents(QWidget* window) {
    xcb_connection_t* c = xConnection();
    if (c == nullptr || window->internalWinId() == 0) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    const xcb_atom_t extents = internAtom(c, "_NET_FRAME_EXTENTS");
    std::optional<QMargins> device = readExtents(c, id, extents);
    if (!device && !isMapped(c, id)) device = requestExtents(c, id, extents);
    if (!device) return std::nullopt;
    // The window manager counts the X server's pixels; Qt's geometry counts
    // pixels of the scale factor the window's screen has.
    return logicalMargins(*device, pixelRatioOf(window));
}

FramePlacer::FramePlacer(QWidget* window, AreaLookup areaFor)
    : QObject(window), window_(window), areaFor_(std::move(areaFor)), corner_(window->pos()) {
    window_->installEventFilter(this);
}

QMargins FramePlacer::frameMargins() const {
    if (margins_) return *margins_;
    return lastFramedMargins().value_or(QMargins());
}

QRect FramePlacer::frameRect() const { return QRect(corner_, window_->size().grownBy(frameMargins())); }

void FramePlacer::placeAt(QPoint frameCorner) {
    rule_ = nullptr;
    wanted_ = frameCorner;
    apply(Sizing::AsItIs);
}

void FramePlacer::placeBy(PlaceRule rule) {
    rule_ = std::move(rule);
    wanted_.reset();
    apply(Sizing::AsItIs);
}

QRect FramePlacer::areaFor(const QPoint& point) const { return areaFor_ ? areaFor_(point) : availableScreenAt(point); }

QPoint FramePlacer::wantedCorner(const QMargins& margins) const {
    if (!rule_) return wanted_.value_or(corner_);
    const QSize frame = window_->size().grownBy(margins);
    const QPoint asked = rule_(frame);
    const QRect area = areaFor(QRect(asked, frame).center());
    // Larger than the area even at its smallest: its corner on the area's,
    // so its title bar and menus are there to reach.
    if (frame.width() > area.width() || frame.height() > area.height()) return area.topLeft();
    return keptInside(asked, frame, area);
}

void FramePlacer::fitToArea(const QMargins& margins) {
    if (!rule_) return;
    const QSize frame = window_->size().grownBy(margins);
    const QRect area = areaFor(QRect(rule_(frame), frame).center());
    const QSize fitted =
        fittedClientSize(window_->size(), margins, window_->minimumSize(), window_->maximumSize(), area.size());
    // Sized as by hand from now on: showing it must not give it back the
    // size its layout asks for.
    if (fitted != window_->size()) window_->resize(fitted);
}

void FramePlacer::apply(Sizing sizing) {
    if (!margins_ && window_->internalWinId() != 0) margins_ = marginsKnownNow(window_);
    const QMargins margins = frameMargins();
    if (sizing == Sizing::FitLaidOut) fitToArea(margins);
    corner_ = wantedCorner(margins);
    moveClientTo(corner_ + topLeftOffset(margins));
}

void FramePlacer::framed() {
    std::optional<QMargins> real = windowManagerFrameExtents(window_);
    if (!real) real = window_->windowHandle() ? window_->windowHandle()->frameMargins() : QMargins();
    margins_ = real;
    lastFramedMargins() = real;
    framedOnce_ = true;
    if (!inNormalState(window_)) return;
    fitToArea(*real);
    corner_ = wantedCorner(*real);
    rule_ = nullptr;
    wanted_.reset();
    const QPoint client = corner_ + topLeftOffset(*real);
    if (window_->geometry().topLeft() != client) {
        moveClientTo(client);
    } else if (const auto onServer = clientCornerOnServer(window_); onServer && !near(*onServer, client)) {
        // Qt has the place, but the window manager put the window by rules
        // of its own before Qt heard of it (seen with a scale factor).
        moveOnServer(window_, client);
    }
}

void FramePlacer::moveClientTo(QPoint clientCorner) {
    // Placing is not sizing: a window not sized by hand still takes its
    // layout's size when it is shown.
    const bool resized = window_->testAttribute(Qt::WA_Resized);
    movingItself_ = true;
    window_->setGeometry(QRect(clientCorner, window_->size()));
    movingItself_ = false;
    window_->setAttribute(Qt::WA_Resized, resized);
}

bool FramePlacer::toldWhereServerHasIt() {
    if (pixelRatioOf(window_) == 1) return false;
    const std::optional<QPoint> onServer = clientCornerOnServer(window_);
    if (!onServer) return false;
    const QPoint told = window_->geometry().topLeft();
    if (near(*onServer, told)) return false;
    // With a scale factor, Qt at times takes the client's place inside its
    // frame for its place on the screen, and would move the window there at
    // its next resize: it is told the server's place instead. Only then is
    // the server asked, so a drag costs no round trips.
    moveClientTo(*onServer);
    return true;
}

bool FramePlacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nativeWatched_ && event->type() == QEvent::Expose && awaitingFrame_ &&
        window_->windowHandle()->isExposed()) {
        awaitingFrame_ = false;
        framed();
        return false;
    }
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::Show:
            if (event->spontaneous()) break;
            // With a native window, not mapped yet; the controls just shown
            // have asked for a new layout, which may grow the window.
            if (QLayout* layout = window_->layout()) layout->activate();
            // Only an X window manager frames the window later; elsewhere
            // the platform knows the frame at once.
            awaitingFrame_ = xConnection() != nullptr;
            shown_ = true;
            if (!awaitingFrame_) framedOnce_ = true;
            // Shown again where it was, whatever the window system did with
            // it while it was away.
            if (!rule_ && !wanted_) wanted_ = corner_;
            apply(Sizing::FitLaidOut);
            if (QWindow* native = window_->windowHandle(); native != nullptr && native != nativeWatched_) {
                native->installEventFilter(this);
                nativeWatched_ = native;
            }
            break;
        case QEvent::Hide:
            if (!event->spontaneous()) awaitingFrame_ = false;
            break;
        case QEvent::Resize:
            // Grown or shrunk by its layout before the window manager framed
            // it: a place worked out from the size is worked out again.
            if (rule_ && window_->isVisible()) apply(Sizing::AsItIs);
            break;
        case QEvent::Move:
            // Where the frame is now. Until the window manager has framed the
            // window, the place asked for still stands and is put back then.
            if (!window_->isVisible() || !inNormalState(window_)) break;
            if (!movingItself_ && toldWhereServerHasIt()) break;
            corner_ = window_->geometry().topLeft() - topLeftOffset(frameMargins());
            // Moved by someone else once framed: that place is the one kept.
            if (!movingItself_ && !awaitingFrame_) {
                rule_ = nullptr;
                wanted_.reset();
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace qx::app

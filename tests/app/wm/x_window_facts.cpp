/*
 * Reads facts about the program's windows straight from the X server over Qt's own xcb connection.
 * Each query sends a request, waits for its reply with no error cookie, and hands the reply to a
 * Reply so it is freed on every return path. property interns the atom by name on each call, and
 * hasState and framed build on it. frameOnScreen joins three answers: the client's size, its place
 * translated to the root window, and the window manager's _NET_FRAME_EXTENTS.
 */
#include "x_window_facts.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace qxtest {
namespace {

// xcb allocates replies with malloc, so they are released with std::free; a failed request leaves
// the pointer null, which every caller checks before reading.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_window_t idOf(QWidget* window) { return static_cast<xcb_window_t>(window->winId()); }

}  // namespace

// Qt's own connection, so requests reach the same server as the program's windows; null when the
// application is not on the X11 platform.
xcb_connection_t* connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The root of the first screen listed in the connection setup.
xcb_window_t rootWindow() { return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root; }

// Asks with only_if_exists set to 0, so an atom not yet known to the server is created; a failed
// reply gives XCB_ATOM_NONE.
xcb_atom_t atom(const char* name) {
    const auto cookie = xcb_intern_atom(connection(), 0, static_cast<uint16_t>(std::strlen(name)), name);
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection(), cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Reads from offset 0 at most 64 32-bit units of any type; longer values are cut. The length comes
// in bytes, so 18 hint values arrive as 72 and give 18 entries. Properties in 8- or 16-bit format
// give an empty vector.
std::vector<uint32_t> property(xcb_window_t window, const char* name) {
    const auto cookie = xcb_get_property(connection(), 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection(), cookie, nullptr), &std::free);
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

bool hasState(QWidget* window, const char* state) {
    const std::vector<uint32_t> states = property(idOf(window), "_NET_WM_STATE");
    for (uint32_t s : states)
        if (s == atom(state)) return true;
    return false;
}

// A hidden widget answers false without asking the server; viewable means the window and its
// ancestors are mapped.
bool framed(QWidget* window) {
    if (!window->isVisible()) return false;
    const auto cookie = xcb_get_window_attributes(connection(), idOf(window));
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection(), cookie, nullptr), &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
           property(idOf(window), "_NET_FRAME_EXTENTS").size() == 4;
}

// The client's top-left translated to the root, minus the left and top extents, gives the frame's
// corner. Client at (100,50), 400x300, extents 1,1,20,4 gives QRect(99,30,402,324).
QRect frameOnScreen(QWidget* window) {
    const xcb_window_t id = idOf(window);
    const auto geometryCookie = xcb_get_geometry(connection(), id);
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection(), geometryCookie, nullptr), &std::free);
    const auto placeCookie = xcb_translate_coordinates(connection(), id, rootWindow(), 0, 0);
    Reply<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(connection(), placeCookie, nullptr), &std::free);
    if (!geometry || !place) return QRect();
    std::vector<uint32_t> extents = property(id, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
    // Without extents the missing values are zeros, so the result is just the client's rectangle.
    extents.resize(4, 0);
    const int left = static_cast<int>(extents[0]), right = static_cast<int>(extents[1]);
    const int top = static_cast<int>(extents[2]), bottom = static_cast<int>(extents[3]);
    return QRect(place->dst_x - left, place->dst_y - top, geometry->width + left + right,
                 geometry->height + top + bottom);
}

}  // namespace qxtest

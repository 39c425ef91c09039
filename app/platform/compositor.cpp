/*
 * Asks the X server whether a compositing manager runs: only under the xcb platform, it interns
 * the atom _NET_WM_CM_S<screen> and checks whether any window owns that selection. A missing
 * connection or a failed reply answers false.
 */
#include "platform/compositor.h"

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace qx::app {

bool compositingManagerRunning() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return false;
    // libxcb writes every part it parses: each needs a place, and the host
    // name comes back allocated.
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    // With no name given, the parser reads the DISPLAY variable; a name that does not parse falls
    // back to screen 0, so ":1.2" gives screen 2 and garbage gives 0.
    if (!xcb_parse_display(nullptr, &host, &display, &screen)) screen = 0;
    std::free(host);
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    // The 1 (only_if_exists) makes the server answer XCB_ATOM_NONE instead of creating an atom
    // nobody has named, and then no manager can own it.
    const xcb_intern_atom_cookie_t atomCookie =
        xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.constData());
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;
    const xcb_get_selection_owner_cookie_t ownerCookie = xcb_get_selection_owner(connection, atom->atom);
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, ownerCookie, nullptr), &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

}  // namespace qx::app

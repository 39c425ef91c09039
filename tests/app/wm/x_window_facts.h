// What the X server and the window manager say about the program's windows,
// read straight from the server: properties, the root window, and a window's
// frame as the window manager draws it.
#pragma once

#include <QRect>

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

class QWidget;

namespace qxtest {

xcb_connection_t* connection();
xcb_window_t rootWindow();
xcb_atom_t atom(const char* name);
// The 32-bit values of a window's property; empty when it is not set.
std::vector<uint32_t> property(xcb_window_t window, const char* name);
bool hasState(QWidget* window, const char* state);
// Whether the window manager has framed the window: it is mapped and its
// frame extents are set.
bool framed(QWidget* window);
// The outer rectangle of the window's frame on the screen (the client's
// place from the server, widened by the window manager's frame extents).
QRect frameOnScreen(QWidget* window);

}  // namespace qxtest

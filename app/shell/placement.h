#pragma once
// Window placement in the settings: one section per window, named after it.
// Positions and sizes are Qt's device-independent pixels; a position is the
// outer corner of the window's frame, saved and restored as such (the
// window's FramePlacer), so windows never creep by the height of their title
// bar from one run to the next.

#include "shell/settings_store.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

namespace qx {

// What a restore may change; which of width and height, by the window.
enum class RestoreMode { WidthAndHeight = 0, PositionOnly = 1, WidthOnly = 2, HeightOnly = 3 };

enum WindowStateCode { kStateNormal = 0, kStateMinimised = 1, kStateMaximised = 2 };

// How far a window got in this run. Only a window that was shown has
// anything to say about its visibility and state, and only one the window
// manager has framed where it was put has a place the user has seen: a
// window laid out or framed later than it was built would store a place it
// never had.
enum class WindowSeen { NotShown, ShownNotFramed, Framed };

struct WindowPlacement {
    QPoint pos;
    QSize size;
    bool visible = false;
    int state = kStateNormal;
    WindowSeen seen = WindowSeen::Framed;
};

// Finds the available geometry of the screen holding a point, or the
// primary screen's when none holds it.
using ScreenLookup = std::function<QRect(QPoint)>;

// The placement a window takes on load. Nothing is written back.
WindowPlacement restoredPlacement(const ISettingsStore& store, const QString& section,
                                  const WindowPlacement& current, const QRect& screen,
                                  RestoreMode mode, bool sizable);

// Writes what the window has seen in this run, and nothing for a window not
// shown in it: it keeps what it had.
void savePlacement(ISettingsStore& store, const QString& section, const WindowPlacement& now);

}  // namespace qx

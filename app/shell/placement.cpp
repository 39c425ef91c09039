/*
 * Restores and saves a window's position, size, visibility and state in its settings section.
 * Restore starts from the current placement and changes only what a valid stored value may
 * replace, checked against the given screen. Save writes visibility and state for any shown
 * window, but position and size only for a window in its normal state that the window manager
 * framed where it was put.
 */
#include "shell/placement.h"

namespace qx {
namespace {

const QString kLeft = QStringLiteral("LeftPos");
const QString kTop = QStringLiteral("TopPos");
const QString kWidth = QStringLiteral("WidthPos");
const QString kHeight = QStringLiteral("HeightPos");
const QString kState = QStringLiteral("WindowState");
const QString kVisible = QStringLiteral("WindowVisible");

// A coordinate before the screen's start keeps the current one; one beyond
// its end goes to its start.
int restoredCoordinate(std::optional<long long> stored, int current, int start, int extent) {
    // For a screen starting at 0 and 1920 wide: a stored -5 keeps the current x, 2000 goes to 0,
    // and 1920 itself is kept, since only values beyond start plus extent reset.
    if (!stored) return current;
    if (*stored < start) return current;
    if (*stored > start + extent) return start;
    return static_cast<int>(*stored);
}

int restoredExtent(std::optional<long long> stored, int current, int screenExtent) {
    // A missing, zero, negative or larger-than-screen extent keeps the current size.
    if (!stored || *stored <= 0 || *stored > screenExtent) return current;
    return static_cast<int>(*stored);
}

}  // namespace

WindowPlacement restoredPlacement(const ISettingsStore& store, const QString& section,
                                  const WindowPlacement& current, const QRect& screen,
                                  RestoreMode mode, bool sizable) {
    WindowPlacement out = current;
    out.pos.setX(restoredCoordinate(parseLongRaw(store.read(section, kLeft)), current.pos.x(),
                                    screen.left(), screen.width()));
    out.pos.setY(restoredCoordinate(parseLongRaw(store.read(section, kTop)), current.pos.y(),
                                    screen.top(), screen.height()));
    if (sizable) {
        // Both extents are read whatever the mode; PositionOnly then changes neither.
        const int w = restoredExtent(parseLongRaw(store.read(section, kWidth)),
                                     current.size.width(), screen.width());
        const int h = restoredExtent(parseLongRaw(store.read(section, kHeight)),
                                     current.size.height(), screen.height());
        if (mode == RestoreMode::WidthAndHeight || mode == RestoreMode::WidthOnly)
            out.size.setWidth(w);
        if (mode == RestoreMode::WidthAndHeight || mode == RestoreMode::HeightOnly)
            out.size.setHeight(h);
    }
    // The stored flag can only turn visibility on; a stored false leaves a window that is visible
    // now as it is.
    if (readBool(store, section, kVisible, current.visible)) out.visible = true;
    // Only the three states a window can have; anything else keeps the current one.
    const auto state = parseLongRaw(store.read(section, kState));
    if (state && *state >= kStateNormal && *state <= kStateMaximised)
        out.state = static_cast<int>(*state);
    return out;
}

void savePlacement(ISettingsStore& store, const QString& section, const WindowPlacement& now) {
    if (now.seen == WindowSeen::NotShown) return;
    store.write(section, kVisible, boolText(now.visible));
    store.write(section, kState, QString::number(now.state));
    // A minimised or maximised window, or one not framed where it was put, leaves the stored
    // normal geometry untouched.
    if (now.state != kStateNormal || now.seen != WindowSeen::Framed) return;
    store.write(section, kLeft, QString::number(now.pos.x()));
    store.write(section, kWidth, QString::number(now.size.width()));
    store.write(section, kTop, QString::number(now.pos.y()));
    store.write(section, kHeight, QString::number(now.size.height()));
}

}  // namespace qx

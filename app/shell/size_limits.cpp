/*
 * Converts twip sizes to pixel limits, and records for each window both the limits applied and the
 * sizes it had before them, so removal restores those. WindowHook filters the events of one window
 * at a time and passes them to a procedure.
 */
#include "shell/size_limits.h"

namespace qx {

SizeLimits limitsFromTwips(int minWidth, int minHeight, int maxWidth, int maxHeight, int twipsPerPixelX,
                           int twipsPerPixelY) {
    // A zero or negative ratio falls back to 15, which avoids dividing by zero. For example, 3000
    // twips gives 200 pixels; integer division drops any remainder.
    const int tx = twipsPerPixelX > 0 ? twipsPerPixelX : kTwipsPerPixel;
    const int ty = twipsPerPixelY > 0 ? twipsPerPixelY : kTwipsPerPixel;
    return {QSize(minWidth / tx, minHeight / ty), QSize(maxWidth / tx, maxHeight / ty)};
}

SizeLimits editorSizeLimits(QSize atLoad) {
    return {atLoad, QSize(3 * atLoad.width(), atLoad.height())};
}

namespace {
void apply(QWidget& w, const SizeLimits& limits) {
    w.setMinimumSize(limits.minimum);
    w.setMaximumSize(limits.maximum);
}
}  // namespace

void SizeLimitRegistry::set(QWidget* window, const SizeLimits& limits) {
    if (!window) return;
    auto it = entries_.find(window);
    // The earlier sizes are captured only for a new entry or one whose window was destroyed (the
    // QPointer is null), so repeated calls keep the first ones.
    if (it == entries_.end() || !it->second.window) {
        Entry e{window, limits, {window->minimumSize(), window->maximumSize()}};
        it = entries_.insert_or_assign(window, e).first;
    }
    it->second.limits = limits;
    apply(*window, limits);
}

void SizeLimitRegistry::remove(QWidget* window) {
    auto it = entries_.find(window);
    if (it == entries_.end()) return;
    // For a destroyed window the entry is only dropped.
    if (it->second.window) apply(*it->second.window, it->second.before);
    entries_.erase(it);
}

std::optional<SizeLimits> SizeLimitRegistry::item(QWidget* window) const {
    auto it = entries_.find(window);
    if (it == entries_.end() || !it->second.window) return std::nullopt;
    return it->second.limits;
}

void WindowHook::hook(QWidget* window, Procedure procedure) {
    // Hooking again first releases any previous window.
    unhook();
    if (!window) return;
    window_ = window;
    procedure_ = std::move(procedure);
    window->installEventFilter(this);
}

void WindowHook::unhook() {
    if (window_) window_->removeEventFilter(this);
    window_ = nullptr;
    procedure_ = nullptr;
}

bool WindowHook::eventFilter(QObject* watched, QEvent* event) {
    // Without a procedure the event goes on as if there were no hook.
    if (watched == window_ && procedure_ && procedure_(event)) return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace qx

/*
 * Runs the callback at each text change until a change has run since the event loop was last idle
 * and the text has at least kCoalescedLength characters; later changes then only mark waiting. The
 * zero-interval single-shot timer fires once the loop gets back to timers. A waiting change runs
 * then and the timer restarts; otherwise recent_ clears.
 */
#include "editor/typing_coalescer.h"

#include "shell/key_map.h"

#include <utility>

namespace qx {

TypingCoalescer::TypingCoalescer(std::function<void()> run) : run_(std::move(run)) {
    idle_.setSingleShot(true);
    idle_.setInterval(0);
    QObject::connect(&idle_, &QTimer::timeout, [this] { idle(); });
}

void TypingCoalescer::changed(qsizetype textLength) {
    if (recent_ && textLength >= kCoalescedLength) {
        waiting_ = true;
        return;
    }
    waiting_ = false;
    if (!std::exchange(recent_, true)) idle_.start();
    run_();
}

void TypingCoalescer::flush() {
    if (!std::exchange(waiting_, false)) return;
    run_();
}

void TypingCoalescer::idle() {
    if (!waiting_) {
        recent_ = false;
        return;
    }
    // Keys may still be coming: the next one waits for the loop again.
    idle_.start();
    flush();
}

bool onlyEditsText(int keyCode, int shift) {
    if (shift & (kCtrlBit | kAltBit)) return false;
    switch (keyCode) {
        case vk::Tab:
        case vk::Return:
        case vk::Escape:
        case vk::Prior:
        case vk::Next: return false;
        // The 24 codes from F1 on count as more than text edits.
        default: return keyCode < vk::F1 || keyCode > vk::F1 + 23;
    }
}

}  // namespace qx

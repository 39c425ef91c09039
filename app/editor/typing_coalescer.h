#pragma once
// Keys that come faster than the program follows them. The first change
// after the event loop was idle runs at once, so a key typed at the usual
// pace shows its result before the next; a change that comes before the
// loop was idle again waits for it, and a burst of keys (a held key, a
// paste of keystrokes) runs once, at its end, over the text as it stands.

#include <QTimer>

#include <functional>

namespace qx {

// A shorter text costs the road so little that it runs at every change.
constexpr qsizetype kCoalescedLength = 256;

class TypingCoalescer {
public:
    explicit TypingCoalescer(std::function<void()> run);

    void changed(qsizetype textLength);
    // A change that waits runs now: a command must not read what the last
    // keys have not yet shown.
    void flush();
    bool waiting() const { return waiting_; }

private:
    void idle();

    std::function<void()> run_;
    QTimer idle_;
    bool recent_ = false;  // a change ran since the loop was last idle
    bool waiting_ = false;
};

// A key that only types or deletes text; any other key first shows what
// the keys before it changed.
bool onlyEditsText(int keyCode, int shift);

}  // namespace qx

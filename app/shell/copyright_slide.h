#pragma once
// The about box's picture slides aside to uncover the copyright text and
// back again over it, one unit per step, so the window stays responsive
// between steps. Plain geometry: the window drives the steps with a timer.

namespace qx::app {

class CopyrightSlide {
public:
    struct Span {
        int left = 0;
        int width = 0;
    };

    // The picture collapses until it is narrower than this.
    static constexpr int kCollapsedWidth = 10;

    bool busy() const { return busy_; }
    bool textShown() const { return shown_; }

    // Starts a toggle; refused (false) while one is still running. `textLeft`
    // is where the picture's left edge returns to when it expands.
    bool begin(int textLeft);
    // Moves the picture one unit; false once the toggle has ended (the span is
    // then left as it is).
    bool step(Span& picture);

private:
    bool busy_ = false;
    bool shown_ = false;
    int textLeft_ = 0;
};

}  // namespace qx::app

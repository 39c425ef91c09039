#pragma once
// The one-line bar's geometry: its row of equation box, "=" button and
// result box, and the rule that keeps the bar on the screen while it moves.

#include <QRect>

namespace qx {

// The bar is never narrower than this, in pixels.
inline constexpr int kMiniBarMinWidth = 120;

struct MiniBarLayout {
    QRect formula;
    QRect button;
    QRect result;
};

// `innerWidth` is the bar's inner width; the result box takes the width of
// the editor's result box when two buttons and that width fit, else half of
// what the button leaves. A width of 0 or less for the editor's box counts
// as not fitting.
MiniBarLayout layoutMiniBar(int innerWidth, QSize button, int formulaHeight, int editorResultWidth);

// The rectangle moved, not resized, so that it lies on the screen where it
// can; the left and top edges win when it is larger than the screen.
QRect keepOnScreen(const QRect& rect, const QRect& screen);

}  // namespace qx

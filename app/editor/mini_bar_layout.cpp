/*
 * Lays out the bar from left to right as formula box, button and result box, and moves a rectangle
 * back inside the screen.
 */
#include "editor/mini_bar_layout.h"

namespace qx {

MiniBarLayout layoutMiniBar(int innerWidth, QSize button, int formulaHeight, int editorResultWidth) {
    const int b = button.width();
    // Example: inner width 400, button 30, editor result 120. 60 + 120 < 400, so the result is 120
    // wide at x 280, the button sits at 250 and the formula box is 250 wide. Without a fit the
    // result would be (400 - 30) / 2 = 185.
    const bool editorWidthFits = editorResultWidth > 0 && 2 * b + editorResultWidth < innerWidth;
    const int resultWidth = editorWidthFits ? editorResultWidth : (innerWidth - b) / 2;
    MiniBarLayout layout;
    layout.result = QRect(innerWidth - resultWidth, 0, resultWidth, formulaHeight);
    layout.button = QRect(layout.result.left() - b, (formulaHeight - button.height()) / 2, b, button.height());
    layout.formula = QRect(0, 0, innerWidth - (b + resultWidth), formulaHeight);
    return layout;
}

QRect keepOnScreen(const QRect& rect, const QRect& screen) {
    QRect r = rect;
    if (r.right() > screen.right()) r.moveRight(screen.right());
    if (r.bottom() > screen.bottom()) r.moveBottom(screen.bottom());
    // Left and top are checked last, so they prevail for a rectangle larger than the screen.
    if (r.left() < screen.left()) r.moveLeft(screen.left());
    if (r.top() < screen.top()) r.moveTop(screen.top());
    return r;
}

}  // namespace qx

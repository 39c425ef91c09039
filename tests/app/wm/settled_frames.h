// Frames as a test of the window-manager tier reads them: once the window
// manager has framed a window and it has stopped moving, in the X server's
// own pixels, against the work area the window manager announces.
#pragma once

#include <QRect>

#include <string>

class QWidget;

namespace qxtest {

std::string frameText(const QRect& r);

// The window's frame once the window manager has framed it and it has
// stopped moving; an empty rectangle when it never was framed.
QRect settledFrame(QWidget* window);

// The screen without the window manager's panels and margins, for the
// current desktop (_NET_WORKAREA); the whole screen where it is not set.
QRect workArea();

// How far off, in the server's pixels, a frame Qt places may land: Qt places
// in its own pixels, so with a fractional scale factor an edge may round by
// one of them, for the frame and for its margins.
int qtsRounding();

// The work area as far as a frame placed by Qt can keep to it.
QRect workAreaToQtsPixel();

// The one-line bar's frame beside the editor's: clear of it where the work
// area has room below or above the editor, else its bottom on the editor's
// bottom and its top below the editor's menu bar.
void expectBarBesideEditor(QWidget* editor, const QRect& editorFrame, const QRect& barFrame,
                           const std::string& when);

}  // namespace qxtest

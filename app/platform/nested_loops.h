#pragma once
// Every event loop the program runs below the application's own is a
// QEventLoop of its own, one per pop-up menu or dialog, kept in one list
// while it runs. An end asked for from outside can then close them all,
// innermost first, and end each loop even when its window has already gone
// from the screen: a loop nobody can see would keep the program alive.

class QDialog;
class QMenu;
class QPoint;

namespace qx {

// Shows `menu` at `at`; returns once it has been hidden.
void runMenuLoop(QMenu& menu, const QPoint& at);
// Shows `dialog`, modal to the whole program; returns its result once it
// has finished, Rejected when it was destroyed meanwhile.
int runDialogLoop(QDialog& dialog);
// Whether `menu` is shown by a loop that still runs.
bool menuLoopRuns(const QMenu& menu);
// Hides each menu, turns each dialog down as Escape would and ends each
// loop, innermost first. The loops return as the calls below them unwind.
void endNestedLoops();

}  // namespace qx

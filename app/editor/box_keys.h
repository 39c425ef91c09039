#pragma once
// The keys of a formula box outside the equation editor's own views: the
// graph sheet's formula boxes and the conversion window's boxes. The window
// keys act as everywhere, and the editing keys act on that box alone; the
// keys that write the equation, a stored formula or the undo list (Enter,
// Ctrl+E, Ctrl+U, Ctrl+R, Page Up, Page Down) do nothing there.

#include "editor/editor_keys.h"

#include <functional>

namespace qx {

namespace app {
class ClipboardService;
}

struct BoxKeyActions {
    IFunctionKeyActions* windows = nullptr;
    app::ClipboardService* clipboard = nullptr;
    // One step of the number at the caret, in this box.
    std::function<void(IEquationBox&, int step)> nudge;
};

// True when the key was taken (run or refused); false leaves it to the box.
bool boxKeyDown(IEquationBox& box, int keyCode, int shift, const BoxKeyActions& actions);

}  // namespace qx

/*
 * Handles the shared keys of standalone formula boxes and reports whether each key was taken.
 * boxKeyDown tries the window's function keys first, then Ctrl with a letter, then a few plain
 * keys. The clipboard and the nudge are optional: when either is absent, its keys are still taken
 * but do nothing.
 */
#include "editor/box_keys.h"

#include "editor/editor_seams.h"
#include "platform/services.h"
#include "shell/common.h"
#include "shell/key_map.h"

namespace qx {
namespace {

// With any selection the caret moves to the end; with none the whole text is selected, so pressing
// the key twice toggles.
void toggleSelectAll(IEquationBox& box) {
    const int size = static_cast<int>(box.text().size());
    if (box.selLength() > 0)
        box.setSelection(size, 0);
    else
        box.setSelection(0, size);
}

// Afterwards either the new text is selected or the caret sits after it; with start 3 and text
// "ab", that gives selection 3,2 or a caret at 5.
void replaceSelection(IEquationBox& box, const QString& text, bool selectIt) {
    const int start = box.selStart();
    box.replaceSelection(text);
    box.setSelection(selectIt ? start : start + static_cast<int>(text.size()),
                     selectIt ? static_cast<int>(text.size()) : 0);
}

bool ctrlLetter(IEquationBox& box, int keyCode, bool append, app::ClipboardService* clipboard) {
    switch (keyCode) {
        case 'A':
        case 'S': toggleSelectAll(box); return true;
        case 'B': replaceSelection(box, app::WrapSelectionInBrackets(box.selectedText()), true); return true;
        case 'C':
        case 'X': {
            const QString selected = box.selectedText();
            // An empty selection, or no clipboard, takes the key but copies and cuts nothing.
            if (selected.isEmpty() || !clipboard) return true;
            // With Shift held, the selection is added to the end of the clipboard text instead of
            // replacing it.
            clipboard->setText(append ? clipboard->text() + selected : selected);
            if (keyCode == 'X') replaceSelection(box, QString(), false);
            return true;
        }
        case 'V':
            if (clipboard && !clipboard->text().isEmpty()) replaceSelection(box, clipboard->text(), false);
            return true;
        // The editor's save, undo and redo: they belong to the equation.
        case 'E':
        case 'R':
        case 'U': return true;
        default: return false;
    }
}

}  // namespace

bool boxKeyDown(IEquationBox& box, int keyCode, int shift, const BoxKeyActions& actions) {
    if (actions.windows && functionKeyDown(keyCode, *actions.windows)) return true;
    const bool ctrl = (shift & kCtrlBit) != 0;
    // Only letters reach ctrlLetter; Ctrl with any other key falls through to the switch below.
    if (ctrl && keyCode >= 'A' && keyCode <= 'Z')
        return ctrlLetter(box, keyCode, (shift & kShiftBit) != 0, actions.clipboard);
    switch (keyCode) {
        case vk::Return:
        case vk::Prior:
        case vk::Next: return true;
        case vk::Insert:
            // Shift+Insert pastes as Ctrl+V does, never through the text
            // box's own paste, which an empty X clipboard brings down.
            if (shift != kShiftBit) return false;
            return ctrlLetter(box, 'V', false, actions.clipboard);
        case vk::Add:
        case vk::Subtract:
            // The nudge runs only with Ctrl alone; with Shift added, or with no modifier, the key
            // is left to the box.
            if (shift != kCtrlBit) return false;  // the sign is typed as usual
            if (actions.nudge) actions.nudge(box, keyCode == vk::Add ? +1 : -1);
            return true;
        default: return false;
    }
}

}  // namespace qx

/*
 * Turns key-down codes into editor commands in three passes: function keys, Ctrl letters, then
 * Enter, the number-pad signs, the page keys and Insert. Each pass returns true once it has taken
 * the key and false to leave it to the next. editorKeyDown tries them in that order, so a function
 * key acts whatever modifiers are held.
 */
#include "editor/editor_keys.h"

#include "shell/key_map.h"

namespace qx {
namespace {
constexpr int kF1 = 112, kF2 = 113, kF3 = 114, kF5 = 116, kF6 = 117, kF7 = 118, kF8 = 119, kF9 = 120, kF11 = 122;
}  // namespace

// Modifiers are not looked at here, so Ctrl+F5 toggles the editor just as F5 does.
bool functionKeyDown(int keyCode, IFunctionKeyActions& actions) {
    switch (keyCode) {
        case kF1: actions.showHelp(); return true;
        case kF2: actions.popupForVisibleEditor(); return true;
        case kF3: actions.showReplaceDialog(); return true;
        case kF5: actions.toggleEditor(); return true;
        case kF6: actions.toggleMiniBar(); return true;
        case kF7: actions.toggleBigMac(); return true;
        case kF8: actions.toggleConversion(); return true;
        case kF9: actions.toggleFormList(); return true;
        case kF11: actions.toggleGraph(); return true;
        default: return false;  // F4 and F10 are left to the window
    }
}

bool ctrlLetterKeyDown(IEquationBox& box, int keyCode, int shift, IEditorKeyActions& actions) {
    if (!(shift & kCtrlBit)) return false;
    // Only the letter keys: the number-pad and function-key codes share the
    // lower-case letters' values and would otherwise run these commands.
    if (keyCode < 'A' || keyCode > 'Z') return false;
    // Shift only changes the copy and cut commands: Ctrl+Shift+C copies with append set to true.
    const bool append = (shift & kShiftBit) != 0;
    switch (keyCode) {
        case 'A':
        // Ctrl+A and Ctrl+S both run the select-all toggle.
        case 'S': actions.toggleSelectAll(box); return true;
        case 'B': actions.wrapSelectionInBrackets(box); return true;
        case 'E': actions.saveAsNewUdf(box); return true;
        case 'R': actions.redoStep(box); return true;
        case 'U': actions.undoStep(box); return true;
        case 'V': actions.paste(box); return true;
        case 'C': actions.copySelection(box, true, append); return true;
        case 'X': actions.copySelection(box, false, append); return true;
        default: return false;
    }
}

bool otherKeyDown(IEquationBox& box, int keyCode, int shift, QChar decimalPoint,
                  IEditorKeyActions& actions) {
    // ctrlAlone needs exactly the Ctrl bit, so Ctrl+Shift+Enter on a plain equation takes the
    // replace-by-result path.
    const bool ctrlAlone = shift == kCtrlBit;
    // Digits and the given decimal point are reported as handled without any action being run.
    if ((keyCode >= '0' && keyCode <= '9') || keyCode == decimalPoint.unicode()) return true;
    switch (keyCode) {
        case vk::Return:
            // While a stored formula is being edited, Enter writes it back whatever the modifiers;
            // only for a plain equation does Ctrl choose between the history push and the replace
            // by result.
            if (actions.editingStoredFormula())
                actions.updateEditedUdf(box);
            else if (ctrlAlone)
                actions.historyPushAndClear(box);
            else
                actions.replaceByResult(box);
            return true;
        case vk::Subtract:
        case vk::Add:
            // Without Ctrl the sign is typed as usual.
            if (ctrlAlone) actions.nudge(box, keyCode == vk::Add ? +1 : -1);
            return true;
        case vk::Next:
            // Ctrl+Page Down acts like Ctrl+Enter on a plain equation; Page Down alone rotates the
            // history by -1, and Page Up rotates it by +1 whatever the modifiers.
            if (ctrlAlone)
                actions.historyPushAndClear(box);
            else
                actions.historyRotate(box, -1);
            return true;
        case vk::Prior: actions.historyRotate(box, +1); return true;
        case vk::Insert:
            // Shift+Insert pastes as Ctrl+V does: the text box's own paste
            // of an empty X clipboard brings the program down.
            if (shift != kShiftBit) return false;
            actions.paste(box);
            return true;
        default: return false;
    }
}

bool editorKeyDown(IEquationBox& box, int keyCode, int shift, QChar decimalPoint,
                   IEditorKeyActions& actions) {
    // The short-circuit order matters: a key taken by an earlier pass never reaches a later one.
    return functionKeyDown(keyCode, actions) || ctrlLetterKeyDown(box, keyCode, shift, actions) ||
           otherKeyDown(box, keyCode, shift, decimalPoint, actions);
}

}  // namespace qx

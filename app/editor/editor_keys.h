#pragma once
// The key map shared by every box a formula is typed in: function keys that
// toggle the windows, Ctrl letters for the edit commands, and Enter, the
// number-pad signs and the page keys. Codes are Windows virtual-key codes,
// the modifiers the bit set of key_map.h.

#include <QChar>

namespace qx {

class IEquationBox;

// What the keys run; the windows implement it over the editor logic.
class IFunctionKeyActions {
public:
    virtual ~IFunctionKeyActions() = default;
    virtual void showHelp() = 0;
    virtual void popupForVisibleEditor() = 0;
    virtual void showReplaceDialog() = 0;
    virtual void toggleEditor() = 0;
    virtual void toggleMiniBar() = 0;
    virtual void toggleBigMac() = 0;
    virtual void toggleConversion() = 0;
    virtual void toggleFormList() = 0;
    virtual void toggleGraph() = 0;
};

class IEditorKeyActions : public IFunctionKeyActions {
public:
    virtual void toggleSelectAll(IEquationBox& box) = 0;
    virtual void wrapSelectionInBrackets(IEquationBox& box) = 0;
    virtual void saveAsNewUdf(IEquationBox& box) = 0;
    virtual void undoStep(IEquationBox& box) = 0;
    virtual void redoStep(IEquationBox& box) = 0;
    virtual void paste(IEquationBox& box) = 0;
    virtual void copySelection(IEquationBox& box, bool copy, bool append) = 0;
    virtual bool editingStoredFormula() const = 0;
    virtual void updateEditedUdf(IEquationBox& box) = 0;
    virtual void historyPushAndClear(IEquationBox& box) = 0;
    virtual void replaceByResult(IEquationBox& box) = 0;
    virtual void nudge(IEquationBox& box, int step) = 0;
    virtual void historyRotate(IEquationBox& box, int direction) = 0;
};

bool functionKeyDown(int keyCode, IFunctionKeyActions& actions);
bool ctrlLetterKeyDown(IEquationBox& box, int keyCode, int shift, IEditorKeyActions& actions);
bool otherKeyDown(IEquationBox& box, int keyCode, int shift, QChar decimalPoint,
                  IEditorKeyActions& actions);
// The three in turn; the first that handles the key ends the chain.
bool editorKeyDown(IEquationBox& box, int keyCode, int shift, QChar decimalPoint,
                   IEditorKeyActions& actions);

}  // namespace qx

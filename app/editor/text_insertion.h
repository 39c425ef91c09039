#pragma once
// The commands that put text into an equation box without typing (functions
// with their argument template, special characters, conversion units, the
// clipboard) and take it out (copy, cut, append, clear). Every change goes
// through the road's writers, so the evaluation runs as after typing.

#include "editor/editor_engine.h"
#include "editor/evaluation_road.h"
#include "platform/services.h"

#include <QStringList>
#include <functional>

namespace qx {

// True when the first character at or after `from` that is not a blank is
// `ch` (without regard to case).
bool followedByChar(const QString& text, int from, QChar ch);

// A function put in at the selection: the text, where the caret lands and
// what ends up selected, all counted from the old selection start.
struct FunctionInsertion {
    QString text;
    int selectFrom = 0;
    int selectLength = 0;
};
FunctionInsertion functionInsertion(const QString& name, int paramCount, const QString& argTemplate,
                                    const QString& selected, bool followedByBracket,
                                    bool caretInBrackets);

// The argument of the function call around the caret: back to the list
// separator or "(" before it, on to the separator or the ")" that closes
// the call, brackets inside the argument counted both ways.
struct TextSpan {
    int start = 0;
    int length = 0;
};
TextSpan argumentSpanAt(const QString& text, int caret, QChar listSeparator);

// The caption of the clipboard's clear item: its first 20 characters.
QString clearClipboardCaption(const QString& clip);

// The units menu of the conversion call around the caret: rebuilt only when
// the call's table changes.
struct ConversionUnitItem {
    QString caption;
    QString unit;
    QString aliases;
};
class ConversionArgMenu {
public:
    // True when no conversion call encloses the caret (the function menus
    // apply); false inside one, where only its units can be inserted.
    bool refresh(IEditorEngine& engine, const QString& text, int caret);
    bool rebuilt() const { return rebuilt_; }
    const QString& table() const { return table_; }
    const QString& header() const { return header_; }
    const std::vector<ConversionUnitItem>& items() const { return items_; }

private:
    QString table_;
    QString header_;
    std::vector<ConversionUnitItem> items_;
    bool rebuilt_ = false;
};

struct TextCommandHooks {
    std::function<void(IEquationBox&)> focus;
    std::function<void(IEquationBox&)> updateEditorState;
    std::function<void(IEquationBox&)> updateStatusBar;
    std::function<void(IEquationBox&)> buildEditMenus;
};

class TextCommands {
public:
    TextCommands(EvaluationRoad& road, IEditorEngine& engine, app::ClipboardService& clipboard,
                 AppState& state);
    TextCommandHooks& hooks() { return hooks_; }
    ConversionArgMenu& conversionMenu() { return convMenu_; }

    void insertTextAtCursor(IEquationBox& box, const QString& text, int caretOffset);
    void insertFunction(IEquationBox& box, const QString& name, int paramCount, bool caretInBrackets);
    void insertSpecialChar(IEquationBox& box, int n);
    void clearEquation(IEquationBox& box);
    void toggleSelectAll(IEquationBox& box);
    void copySelection(IEquationBox& box, bool copy, bool append);
    void clearClipboard(IEquationBox* editorBox);
    void paste(IEquationBox& box);
    // A middle click at `place`: the X primary selection's text goes in
    // there, the caret after it; nothing without such a text.
    void pasteSelectionAt(IEquationBox& box, int place);
    // Dragged text dropped at `place`. A drag of the box's own selection
    // moves it there and leaves it selected; other text goes in as pasted.
    void dropAt(IEquationBox& box, const QString& text, int place, bool ownSelection);
    void copyResult(const QString& resultText);
    void wrapSelectionInBrackets(IEquationBox& box);
    // Replaces the argument around the caret by the unit of menu item `index`.
    void insertConversionArg(IEquationBox& box, int index);

private:
    void insertAt(IEquationBox& box, const QString& text, int place);
    void call(const std::function<void(IEquationBox&)>& fn, IEquationBox& box) {
        if (fn) fn(box);
    }

    EvaluationRoad& road_;
    IEditorEngine& engine_;
    app::ClipboardService& clipboard_;
    AppState& state_;
    TextCommandHooks hooks_;
    ConversionArgMenu convMenu_;
};

}  // namespace qx

/*
 * Computes where inserted text goes and what ends up selected, then applies the editor's text
 * commands to an equation box. The free functions only count offsets: functionInsertion builds a
 * function's text and selection, and argumentSpanAt finds the argument around the caret, skipping
 * separators inside square brackets. TextCommands turns these into edits through the road's
 * writers and then calls whichever hooks are set. insertConversionArg reads the items that
 * ConversionArgMenu::refresh cached, so refresh must have run for the current caret before a menu
 * index is used.
 */
#include "editor/text_insertion.h"

#include "editor/unit_names.h"
#include "shell/common.h"

#include <algorithm>
#include <vector>

namespace qx {

// A negative start is read as 0. Only spaces are skipped, so a tab or any other character decides
// the answer, and reaching the end gives false.
bool followedByChar(const QString& text, int from, QChar ch) {
    for (qsizetype i = std::max(from, 0); i < text.size(); ++i) {
        if (text[i] == u' ') continue;
        return text[i].toUpper() == ch.toUpper();
    }
    return false;
}

FunctionInsertion functionInsertion(const QString& name, int paramCount, const QString& argTemplate,
                                    const QString& selected, bool followedByBracket,
                                    bool caretInBrackets) {
    FunctionInsertion r;
    const int nameEnd = static_cast<int>(name.size()) + 1;
    int wantedLength = 0;
    // A function with no parameters drops the selection and goes in as its bare name.
    if (!selected.isEmpty()) {
        // The selection becomes the argument.
        r.text = paramCount != 0 ? name + QStringLiteral(" ") + app::Parenthesize(selected) : name;
    } else if (followedByBracket) {
        // A bracket already follows, so the name goes in padded by spaces and takes no template of
        // its own.
        r.text = u' ' + name + u' ';
    } else {
        r.text = name + u' ' + argTemplate;
        // The template's length less its two brackets, e.g. 1 for "(x)", so that the selection at
        // bracket + 1 in "f (x)" covers only "x".
        wantedLength = std::max(0, static_cast<int>(argTemplate.size()) - 2);
    }
    const int bracket = static_cast<int>(r.text.indexOf(u'('));
    if (caretInBrackets && bracket >= 0 && !selected.isEmpty()) {
        // The enclosed selection stays selected as the argument; the length
        // of the whole text would reach past it into what follows.
        r.selectFrom = bracket + 2;
        r.selectLength = static_cast<int>(selected.size());
    } else if (bracket >= 0 && selected.isEmpty() && !followedByBracket) {
        // The template's inside is selected from every menu, tool and key,
        // so the arguments typed next replace it.
        r.selectFrom = bracket + 1;
        r.selectLength = wantedLength;
    } else if (!selected.isEmpty() && !caretInBrackets) {
        // An enclosed selection stays selected, now with its function.
        r.selectFrom = 0;
        r.selectLength = static_cast<int>(r.text.size());
    } else {
        // The caret goes after the name and its space, clamped to the text. For name "pi" with an
        // empty template, the text is "pi " and the caret lands at 3, its end.
        r.selectFrom = std::min(nameEnd, static_cast<int>(r.text.size()));
        r.selectLength = 0;
    }
    return r;
}

namespace {

// A list separator inside square brackets belongs to a unit's qualifier
// ("Btu [Int.]" where "." separates arguments), as the engine reads it.
std::vector<bool> separatorsThatSplit(const QString& text, QChar listSeparator) {
    // One flag per character. An unmatched "]" is ignored, and an unclosed "[" keeps every later
    // separator from splitting.
    std::vector<bool> splits(static_cast<size_t>(text.size()), false);
    int square = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'[') ++square;
        else if (c == u']' && square > 0) --square;
        else if (c == listSeparator && square == 0) splits[static_cast<size_t>(i)] = true;
    }
    return splits;
}

}  // namespace

TextSpan argumentSpanAt(const QString& text, int caret, QChar listSeparator) {
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    const std::vector<bool> splits = separatorsThatSplit(text, listSeparator);
    int begin = caret;
    // Walks left: a ")" opens a nested level, a "(" at depth 0 is the call's own bracket, and a
    // splitting separator at depth 0 ends the argument. In "f(a,g(b,c),d)" with the caret before
    // "g" (4), the walk stops at the comma, so begin is 4.
    for (int depth = 0; begin > 0; --begin) {
        const QChar c = text[begin - 1];
        if (c == u')') ++depth;
        else if (c == u'(' && depth-- == 0) break;
        else if (splits[static_cast<size_t>(begin - 1)] && depth == 0) break;
    }
    int end = caret;
    // Walks right with the brackets' roles swapped. In the same example the comma inside g(...) is
    // at depth 1 and is passed, and the next one stops the walk at 10, giving {4, 6}, "g(b,c)".
    for (int depth = 0; end < text.size(); ++end) {
        const QChar c = text[end];
        if (c == u'(') ++depth;
        else if (c == u')' && depth-- == 0) break;
        else if (splits[static_cast<size_t>(end)] && depth == 0) break;
    }
    return {begin, end - begin};
}

// For a 25-character clip, the caption is "Clear clipboard:  [" plus the first 20 characters, "
// ..." and "]". An empty clip gives the bare caption.
QString clearClipboardCaption(const QString& clip) {
    QString caption = QStringLiteral("Clear clipboard");
    if (clip.isEmpty()) return caption;
    caption += QStringLiteral(":  [") + clip.left(20);
    if (clip.size() > 20) caption += QStringLiteral(" ...");
    return caption + u']';
}

// Any kind but 3 returns true and leaves the cache as it is. The same table as before (ignoring
// case) returns false with rebuilt_ false and the cached items kept. A new table clears header and
// items and refills them unless the engine reports no units.
bool ConversionArgMenu::refresh(IEditorEngine& engine, const QString& text, int caret) {
    rebuilt_ = false;
    int kind = -1;
    const QString name = engine.nearestFunction(text, caret, &kind);
    if (kind != 3) return true;
    if (name.compare(table_, Qt::CaseInsensitive) == 0) return false;
    rebuilt_ = true;
    table_ = name;
    header_.clear();
    items_.clear();
    const int count = name.isEmpty() ? 0 : engine.conversionUnitCount(name);
    if (count <= 0) return false;
    header_ = name + QStringLiteral(" conversion units ") + app::NumberInBrackets(count);
    for (int j = 1; j <= count; ++j) {
        QString aliases;
        const QString unit = engine.conversionUnit(name, j, &aliases);
        QString caption = unit;
        if (!aliases.isEmpty()) caption += QStringLiteral(" - ") + app::Parenthesize(aliases);
        items_.push_back({caption, unit, aliases});
    }
    return false;
}

TextCommands::TextCommands(EvaluationRoad& road, IEditorEngine& engine,
                           app::ClipboardService& clipboard, AppState& state)
    : road_(road), engine_(engine), clipboard_(clipboard), state_(state) {}

void TextCommands::insertTextAtCursor(IEquationBox& box, const QString& text, int caretOffset) {
    road_.insertEquationText(box, text, box.selStart() + caretOffset, 0);
    call(hooks_.focus, box);
}

void TextCommands::insertFunction(IEquationBox& box, const QString& name, int paramCount,
                                  bool caretInBrackets) {
    if (name.isEmpty()) return;
    const int start = box.selStart();
    const QString selected = box.selectedText();
    const bool bracketFollows =
        selected.isEmpty() && followedByChar(box.text(), start, u'(');
    const QString args = selected.isEmpty() && !bracketFollows ? engine_.functionArgs(name) : QString();
    const FunctionInsertion ins =
        functionInsertion(name, paramCount, args, selected, bracketFollows, caretInBrackets);
    insertTextAtCursor(box, ins.text, static_cast<int>(name.size()) + 1);
    box.setSelection(start + ins.selectFrom, ins.selectLength);
    call(hooks_.updateStatusBar, box);
}

void TextCommands::insertSpecialChar(IEquationBox& box, int n) {
    const QString chars = engine_.specialChar(n);
    if (chars.isEmpty()) return;
    // Only the first character of the engine's string goes in, with the caret after it.
    insertTextAtCursor(box, chars.left(1), 1);
}

void TextCommands::clearEquation(IEquationBox& box) {
    if (box.selLength() > 0)
        road_.insertEquationText(box, QString(), box.selStart(), 0);
    else if (!box.text().isEmpty())
        road_.writeEquationBox(box, QString(), 0, 0);
    call(hooks_.focus, box);
}

void TextCommands::toggleSelectAll(IEquationBox& box) {
    const int size = static_cast<int>(box.text().size());
    if (box.selLength() > 0)
        box.setSelection(size, 0);
    else
        box.setSelection(0, size);
    call(hooks_.updateEditorState, box);
    call(hooks_.focus, box);
}

void TextCommands::copySelection(IEquationBox& box, bool copy, bool append) {
    const QString selected = box.selectedText();
    // Nothing selected: the clipboard keeps what it holds.
    if (selected.isEmpty()) return;
    // Appending adds the selection to the clipboard's current text. A cut (copy false) then
    // deletes the selection from the box.
    clipboard_.setText(append ? clipboard_.text() + selected : selected);
    if (!copy) road_.insertEquationText(box, QString(), box.selStart(), 0);
    call(hooks_.buildEditMenus, box);
}

void TextCommands::clearClipboard(IEquationBox* editorBox) {
    clipboard_.setText(QString());
    if (editorBox) call(hooks_.buildEditMenus, *editorBox);
}

void TextCommands::paste(IEquationBox& box) {
    const QString clip = clipboard_.text();
    if (clip.isEmpty()) return;
    road_.insertEquationText(box, clip, box.selStart() + static_cast<int>(clip.size()), 0);
}

void TextCommands::pasteSelectionAt(IEquationBox& box, int place) {
    insertAt(box, clipboard_.selectionText(), place);
}

void TextCommands::dropAt(IEquationBox& box, const QString& text, int place, bool ownSelection) {
    if (!ownSelection) {
        insertAt(box, text, place);
        return;
    }
    const int start = box.selStart();
    const int length = box.selLength();
    // Dropped onto itself: nothing moves.
    if (length == 0 || (place >= start && place <= start + length)) return;
    const QString moved = box.selectedText();
    QString after = box.text();
    after.remove(start, length);
    // Removing the selection first shifts later positions back by its length. In "abcdef" with
    // "bc" (1, 2) dropped at 5, the rest is "adef" and at is 3. The result "adebcf" keeps "bc"
    // selected at 3.
    const int at = place > start ? place - length : place;
    after.insert(at, moved);
    road_.writeEquationBox(box, after, at, length);
}

void TextCommands::insertAt(IEquationBox& box, const QString& text, int place) {
    if (text.isEmpty()) return;
    {
        BusyGuard busy(state_.busyCount);
        box.setSelection(place, 0);
    }
    road_.insertEquationText(box, text, place + static_cast<int>(text.size()), 0);
}

void TextCommands::copyResult(const QString& resultText) { clipboard_.setText(resultText); }

void TextCommands::wrapSelectionInBrackets(IEquationBox& box) {
    road_.setEquationTextSel(box, app::WrapSelectionInBrackets(box.selectedText()), box.selStart());
    call(hooks_.focus, box);
}

void TextCommands::insertConversionArg(IEquationBox& box, int index) {
    const auto& items = convMenu_.items();
    // Indexes are 1-based, matching the order refresh fetched the units in; any index outside the
    // cached items is ignored.
    if (index < 1 || index > static_cast<int>(items.size())) return;
    const TextSpan span = argumentSpanAt(box.text(), box.selStart(), state_.listSeparator);
    const ConversionUnitItem& item = items[static_cast<size_t>(index - 1)];
    const QString unit = InsertableUnitName(item.unit, item.aliases, state_.listSeparator);
    {
        BusyGuard busy(state_.busyCount);
        box.setSelection(span.start, span.length);
    }
    road_.insertEquationText(box, unit, span.start + static_cast<int>(unit.size()), 0);
    call(hooks_.updateStatusBar, box);
}

}  // namespace qx

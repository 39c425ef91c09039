/*
 * Colours the large-print view's coloured box from the plain equation box and carries edits back.
 * Text goes to the box through engine_.textToBox and back through boxToText, and selections go
 * through markBox and markText. Each transfer sets busy_ for its length, so the box changes it
 * causes start no other. While the view is off screen the work is skipped and behind_ is set, so
 * viewShown catches up. Auto-format case changes set rewritten_ during colouring, and
 * passOnRewrite then sends the equation's new text to the peers.
 */
#include "editor/syntax_highlighter.h"

#include "shell/settings_keys.h"

#include <utility>

namespace qx {

SyntaxHighlighter::SyntaxHighlighter(app::Config& config, ISyntaxEngine& engine)
    : config_(config), engine_(engine) {}

void SyntaxHighlighter::SynHiInit() {
    SynHiColorsLoad();
    synHi_ = config_.IniGetBool(QLatin1String(app::keys::BMSynHi), true);
    autoFormat_ = config_.IniGetBool(QLatin1String(app::keys::SynAutoFormat), false);
    // Only applied: a missing key reads as its default and stays missing.
    applyEnabled(synHi_);
}

void SyntaxHighlighter::SynHiSetEnabled(bool on) {
    config_.IniPutBool(QLatin1String(app::keys::BMSynHi), on);
    applyEnabled(on);
}

// The classic item is checked when colouring is off. The box is refilled either way, and
// SynHiTextToRtb returns early when colouring is off.
void SyntaxHighlighter::applyEnabled(bool on) {
    synHi_ = on;
    if (view_.view) {
        view_.view->showRichBox(on);
        view_.view->checkMenus(!on, on);
    }
    SynHiTextToRtb();
}

// The hook runs even without a loaded view, so the dialog's sample follows; SynHiParse returns
// early then.
void SyntaxHighlighter::SynHiGroupColorSet(int group, uint32_t colour) {
    colours_.setGroupColour(group, colour);
    if (hooks_.colourChanged) hooks_.colourChanged();
    SynHiParse();
}

void SyntaxHighlighter::SynHiParse() {
    if (busy_ || !view_.richBox || offScreen()) return;
    {
        FlagGuard colouring(busy_);
        colour(*view_.richBox);
    }
    // The guard has closed, so whatever the peers do in answer is not blocked by busy_.
    passOnRewrite();
}

// One scan, and the colours applied in one batch: a long formula costs one
// pass over its text and one layout per change, not one per token.
void SyntaxHighlighter::colour(IRichBox& rich, const QString* newText) {
    rich.setBackground(SynHiGroupColor(kSynBackground));
    const QString text = newText ? *newText : rich.text();
    std::vector<ColourSpan> spans;
    engine_.scan(text, [&](const SyntaxToken& token) {
        ColourSpan span{token.start, token.length, SynHiGroupColor(token.group), QString()};
        // Only the letter case changes: a spelling of another length would
        // shift every later token and the selection.
        const QString typed = text.mid(token.start, token.length);
        // Example: typed "SIN" with the engine spelling "sin" is replaced. A spelling "Sine" for
        // "sin" differs in length and is left alone.
        if (autoFormat_ && token.spelling.size() == token.length && token.spelling != typed &&
            token.spelling.compare(typed, Qt::CaseInsensitive) == 0) {
            span.spelling = token.spelling;
            rewritten_ = true;
        }
        spans.push_back(std::move(span));
        // Counts every token coloured, across all calls.
        ++tokens_;
        return true;
    });
    // Text no span covers takes the plain text colour.
    rich.colourText(SynHiGroupColor(kSynText), spans, newText);
}

bool SyntaxHighlighter::offScreen() {
    // A missing view counts as on screen.
    if (!view_.view || view_.view->onScreen()) return false;
    behind_ = true;
    return true;
}

void SyntaxHighlighter::viewShown() {
    // Clears the flag and catches up only if something was missed.
    if (std::exchange(behind_, false)) SynHiTextToRtb();
}

void SyntaxHighlighter::passOnRewrite() {
    if (!rewritten_) return;
    // Cleared even when no peer can take it, so a rewrite is never passed on later. The comparison
    // keeps an unchanged text from being sent.
    rewritten_ = false;
    if (!view_.plainBox || !view_.richBox || !peers_.textRewritten) return;
    int start = view_.richBox->selStart();
    int length = view_.richBox->selLength();
    const QString text = engine_.boxToText(view_.richBox->text(), start, length);
    if (text != view_.plainBox->text()) peers_.textRewritten->textRewritten(text);
}

void SyntaxHighlighter::SynHiTextToRtb() {
    if (!synHi_ || busy_ || !view_.plainBox || !view_.richBox || offScreen()) return;
    int start = view_.plainBox->selStart();
    int length = view_.plainBox->selLength();
    {
        FlagGuard transfer(busy_);
        // The new text goes to colour, so the box takes it and its colours in one change.
        const QString shown = engine_.textToBox(view_.plainBox->text(), start, length);
        colour(*view_.richBox, &shown);
        view_.richBox->setSelection(start, length);
    }
    passOnRewrite();
}

void SyntaxHighlighter::SynHiColorizeFromRtb() {
    if (!synHi_ || busy_ || !view_.plainBox || !view_.richBox) return;
    int start = view_.richBox->selStart();
    int length = view_.richBox->selLength();
    {
        FlagGuard transfer(busy_);
        const QString text = engine_.boxToText(view_.richBox->text(), start, length);
        view_.plainBox->setText(text);
        // A message about the text runs its own event loop inside setText;
        // the view may have been detached meanwhile.
        if (!view_.plainBox || !view_.richBox) return;
        view_.plainBox->setSelection(start, length);
        // No new text here: the box keeps its own text and only its colours change.
        colour(*view_.richBox);
    }
    passOnRewrite();
}

void SyntaxHighlighter::SynHiTextMarkRtb(IEquationBox& box) {
    if (!synHi_ || busy_ || !view_.richBox || offScreen()) return;
    FlagGuard transfer(busy_);
    int start = box.selStart();
    int length = box.selLength();
    engine_.markBox(view_.richBox->text(), box.text(), start, length);
    view_.richBox->setSelection(start, length);
}

bool SyntaxHighlighter::mapRichSelectionToPlain() {
    if (!synHi_ || busy_ || !view_.plainBox || !view_.richBox) return false;
    FlagGuard transfer(busy_);
    int start = view_.richBox->selStart();
    int length = view_.richBox->selLength();
    engine_.markText(view_.richBox->text(), view_.plainBox->text(), start, length);
    view_.plainBox->setSelection(start, length);
    return true;
}

void SyntaxHighlighter::SynHiRtbMarkText() {
    // The status bar and editor state refresh only when the selection was mapped.
    if (!mapRichSelectionToPlain()) return;
    if (peers_.statusBar) peers_.statusBar->updateStatusBar(*view_.plainBox);
    if (peers_.editorState) peers_.editorState->updateEditorState(*view_.plainBox);
}

}  // namespace qx

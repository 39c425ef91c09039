#pragma once
// Syntax colouring of the large-print view: its coloured box shows the
// equation broken into lines after each statement, every token in its
// group's colour. Text and selection pass between that box and the plain
// equation box through the engine's mapping, and the colouring goes through
// the engine's token scan. Plain logic over a rich-box seam, so it is
// tested without widgets.

#include "editor/editor_seams.h"
#include "editor/evaluation_road.h"
#include "editor/syntax_colours.h"

#include <QFont>
#include <functional>
#include <optional>
#include <vector>

namespace qx {

// One token's colour; a spelling (of the same length) replaces its text.
struct ColourSpan {
    int start = 0;
    int length = 0;
    uint32_t colour = 0;
    QString spelling;
};

// The coloured box. Positions count one per line break.
class IRichBox {
public:
    virtual ~IRichBox() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual int selStart() const = 0;
    virtual int selLength() const = 0;
    virtual void setSelection(int start, int length) = 0;
    virtual void replaceSelection(const QString& text) = 0;
    virtual void setSelectionColour(uint32_t colour) = 0;
    virtual void setBackground(uint32_t colour) = 0;
    // Off while a whole text is coloured token by token, so it never flickers.
    virtual void setRedraw(bool on) = 0;
    virtual QFont font() const = 0;
    // The whole text in `whole`, then every span in its colour, as one
    // change: the box lays its text out once, and the selection stays. A
    // new text, when given, replaces the box's in the same change.
    virtual void colourText(uint32_t whole, const std::vector<ColourSpan>& spans,
                            const QString* newText = nullptr) = 0;
};

struct SyntaxToken {
    int group = 0;
    int start = 0;
    int length = 0;
    QString spelling;  // the engine's spelling of the name
    QString description;
};

// The engine's token scan and text mapping.
class ISyntaxEngine {
public:
    virtual ~ISyntaxEngine() = default;
    // onToken returns false to stop the scan.
    virtual void scan(const QString& text, const std::function<bool(const SyntaxToken&)>& onToken) = 0;
    // The one-line text as the box shows it, the selection moved along.
    virtual QString textToBox(const QString& text, int& start, int& length) = 0;
    // The box's text as one line, the selection moved along.
    virtual QString boxToText(const QString& boxText, int& start, int& length) = 0;
    // A selection of the one-line text in the box, and back.
    virtual void markBox(const QString& boxText, const QString& text, int& start, int& length) = 0;
    virtual void markText(const QString& boxText, const QString& text, int& start, int& length) = 0;
};

// The large-print view's own side of the colouring: which box shows and
// which view items are checked.
class ISyntaxView {
public:
    virtual ~ISyntaxView() = default;
    virtual void showRichBox(bool rich) = 0;
    virtual void checkMenus(bool classicChecked, bool highlightingChecked) = 0;
    // False while the view is not on screen: the coloured box then waits
    // for viewShown() instead of following every change.
    virtual bool onScreen() const = 0;
};

// What the large-print view lends while it is loaded; a null view counts
// as on screen.
struct SyntaxViewLinks {
    IEquationBox* plainBox = nullptr;  // tbBigMacEdit
    IRichBox* richBox = nullptr;       // rtbBigMacEdit
    ISyntaxView* view = nullptr;
};

// The other views of the equation: the auto-format rewrote the letter case
// of names in the coloured box, and the equation's new text goes to them.
class ITextRewritten {
public:
    virtual ~ITextRewritten() = default;
    virtual void textRewritten(const QString& text) = 0;
};

// The classes the highlighter calls, lent by the program; null means not called.
struct SyntaxPeers {
    IEditorStateRefresh* editorState = nullptr;
    IStatusBarRefresh* statusBar = nullptr;
    ITextRewritten* textRewritten = nullptr;
};

// The colour dialog's one optional callback.
struct SyntaxHooks {
    std::function<void()> colourChanged;  // the dialog's buttons and sample
};

class SyntaxHighlighter {
public:
    SyntaxHighlighter(app::Config& config, ISyntaxEngine& engine);

    SyntaxHooks& hooks() { return hooks_; }
    SyntaxPeers& peers() { return peers_; }
    SyntaxColours& colours() { return colours_; }
    void attachView(SyntaxViewLinks links) { view_ = std::move(links); }
    void detachView() { view_ = {}; }
    // The coloured box's font while the large-print view is loaded.
    std::optional<QFont> viewFont() const {
        return view_.richBox ? std::optional<QFont>(view_.richBox->font()) : std::nullopt;
    }

    void SynHiInit();
    void SynHiColorsLoad() { colours_.SynHiColorsLoad(config_); }
    void SynHiColorsSave() { colours_.SynHiColorsSave(config_); }
    uint32_t SynHiGroupColor(int group) const { return colours_.SynHiGroupColor(group); }
    void SynHiGroupColorSet(int group, uint32_t colour);
    bool SynHiEnabled() const { return synHi_; }
    void SynHiSetEnabled(bool on);
    bool autoFormat() const { return autoFormat_; }
    void SynHiParse();
    void SynHiTextToRtb();
    void SynHiColorizeFromRtb();
    void SynHiTextMarkRtb(IEquationBox& box);
    void SynHiRtbMarkText();
    // The view came on screen: the coloured box catches up with what
    // changed while it was away.
    void viewShown();
    // The rich box's selection onto the plain box, without the refresh;
    // false when there is no colouring to map through.
    bool mapRichSelectionToPlain();
    int tokensColoured() const { return tokens_; }

private:
    void applyEnabled(bool on);
    void colour(IRichBox& rich, const QString* newText = nullptr);
    bool offScreen();
    void passOnRewrite();

    app::Config& config_;
    ISyntaxEngine& engine_;
    SyntaxColours colours_;
    SyntaxHooks hooks_;
    SyntaxPeers peers_;
    SyntaxViewLinks view_;
    bool synHi_ = true;
    bool autoFormat_ = false;
    bool busy_ = false;  // one colouring or transfer at a time
    bool rewritten_ = false;
    int tokens_ = 0;
    bool behind_ = false;  // the coloured box missed changes while off screen
};

}  // namespace qx

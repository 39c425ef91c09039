#pragma once
// The large-print view's colouring over the program's syntax colouring: the
// view's two boxes join the highlighter when it loads.

#include "editor/big_mac_window.h"
#include "editor/syntax_colouring.h"

#include <QPointer>
#include <memory>

namespace qx {

class BigMacSyntaxColouring : public IBigMacColouring, private ISyntaxView {
public:
    explicit BigMacSyntaxColouring(SyntaxColouring& syntax) : syntax_(syntax) {}

    void init(BigMacWindow& view) override;
    void textToRich() override { syntax_.highlighter().SynHiTextToRtb(); }
    void colourFromRich() override { syntax_.highlighter().SynHiColorizeFromRtb(); }
    void syncRichSelection() override { syntax_.highlighter().SynHiRtbMarkText(); }
    void mapRichSelection() override { syntax_.highlighter().mapRichSelectionToPlain(); }
    void setEnabled(bool on) override { syntax_.highlighter().SynHiSetEnabled(on); }
    void showColourDialog() override { syntax_.showColourDialog(); }
    void shown() override { syntax_.highlighter().viewShown(); }

private:
    // ISyntaxView, over the loaded view; a view gone since is off screen.
    void showRichBox(bool rich) override;
    void checkMenus(bool classicChecked, bool highlightingChecked) override;
    bool onScreen() const override { return view_ && view_->isVisible() && !view_->isMinimised(); }

    SyntaxColouring& syntax_;
    QPointer<BigMacWindow> view_;
    std::unique_ptr<IRichBox> richBox_;  // the view's coloured box, while loaded
};

}  // namespace qx

/*
 * Joins the large-print view to the syntax colouring: init prepares the view's rich box, wraps it,
 * and hands both boxes and this object to the highlighter.
 */
#include "editor/big_mac_colouring.h"

#include "editor/rich_box.h"

namespace qx {

void BigMacSyntaxColouring::init(BigMacWindow& view) {
    prepareRichEquationBox(*view.richEdit());
    richBox_ = std::make_unique<TextEditRichBox>(view.richEdit());
    view_ = &view;
    SyntaxViewLinks v;
    v.plainBox = &view.plainBox();
    v.richBox = richBox_.get();
    v.view = this;
    syntax_.attachBigMac(std::move(v));
}

// Does nothing before init or once the view is gone.
void BigMacSyntaxColouring::showRichBox(bool rich) {
    if (view_) view_->showColouredBox(rich);
}

void BigMacSyntaxColouring::checkMenus(bool classicChecked, bool highlightingChecked) {
    if (view_) view_->checkViewItems(classicChecked, highlightingChecked);
}

}  // namespace qx

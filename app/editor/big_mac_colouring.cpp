#include "editor/big_mac_colouring.h"

#include "editor/rich_box.h"

#include <QPointer>

namespace qx {

void BigMacSyntaxColouring::init(BigMacWindow& view) {
    prepareRichEquationBox(*view.richEdit());
    richBox_ = std::make_unique<TextEditRichBox>(view.richEdit());
    QPointer<BigMacWindow> guard(&view);
    SyntaxViewLinks v;
    v.plainBox = &view.plainBox();
    v.richBox = richBox_.get();
    v.showRichBox = [guard](bool rich) {
        if (guard) guard->showColouredBox(rich);
    };
    v.checkMenus = [guard](bool classic, bool highlighting) {
        if (guard) guard->checkViewItems(classic, highlighting);
    };
    v.onScreen = [guard] { return guard && guard->isVisible(); };
    syntax_.attachBigMac(std::move(v));
}

}  // namespace qx

// The formula collection's wiring, its list window and the command link.
#include "program/program.h"

#include "collection/editor_formula_menus.h"
#include "editor/equation_editor_window.h"

#include <QLineEdit>

namespace qx {

// The ports supply the program, editor and finder peers. The editor services supply the keys,
// their editor state as feedback and their modes for formula editing. The area shares the
// program's editor engine, evaluator and result colours.
void Program::createCollectionArea() {
    CollectionPeers peers;
    peers.program = ports_.get();
    peers.editor = ports_.get();
    peers.keys = editorServices_.get();
    peers.feedback = &editorServices_->editorState();
    peers.formulaEditing = &editorServices_->modes();
    peers.finder = ports_.get();
    collection_ = std::make_unique<CollectionArea>(state_, engine_, editorEngine_, evaluator_, *resultColors_,
                                                   formContext(), peers);
    forms_.setFactory(WindowId::FormList, [this] { return collection_->createWindow(); });
    // Applied to the editor window loaded at that moment, which is null when none is.
    collection_->bridge().hooks().userMenuChanged = [this](UserMenu which) {
        applyUserMenu(editor(), collection_->bridge(), which);
    };
}

}  // namespace qx

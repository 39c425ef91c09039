/*
 * Owns the engine wrapper, the highlighter built over it, and the colour dialog made on demand.
 * The dialog is held through a QPointer. An unloaded dialog counts as none, so the next
 * showColourDialog makes a fresh one.
 */
#include "editor/syntax_colouring.h"

namespace qx {

// engine_ is declared before highlighter_, so it exists when the highlighter takes it.
SyntaxColouring::SyntaxColouring(app::Config& config, app::EngineBinding& engine, FormContext context,
                                 SyntaxDialogLinks links)
    : engine_(engine), highlighter_(config, engine_), context_(std::move(context)), links_(std::move(links)) {
    // The colours serve the dialog and the settings before the view loads.
    highlighter_.SynHiColorsLoad();
}

SyntaxColouring::~SyntaxColouring() { delete dialog_.data(); }

void SyntaxColouring::attachBigMac(SyntaxViewLinks links) {
    highlighter_.attachView(std::move(links));
    // The view is attached first, so SynHiInit's stored on/off setting reaches its boxes.
    highlighter_.SynHiInit();
}

void SyntaxColouring::showColourDialog() {
    if (!colourDialog()) {
        dialog_ = new SyntaxColourDialog(context_, highlighter_, links_);
        dialog_->load();
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void SyntaxColouring::unloadDialog() {
    if (SyntaxColourDialog* d = colourDialog()) d->unload();
}

}  // namespace qx

#pragma once
// The program's syntax colouring: the highlighter over the engine and its
// colour dialog, created when it is shown and destroyed when it closes. The
// large-print view attaches its two boxes to highlighter() while it is
// loaded; it and the settings dialog open the colour dialog.

#include "editor/syntax_colour_dialog.h"
#include "editor/syntax_engine.h"

#include <memory>

namespace qx {

class SyntaxColouring {
public:
    SyntaxColouring(app::Config& config, app::EngineBinding& engine, FormContext context, SyntaxDialogLinks links);
    ~SyntaxColouring();

    SyntaxHighlighter& highlighter() { return highlighter_; }
    // The large-print view's load: its boxes join and the colouring starts
    // as the settings say. Its unload: they leave.
    void attachBigMac(SyntaxViewLinks links);
    void detachBigMac() { highlighter_.detachView(); }
    void showColourDialog();
    SyntaxColourDialog* colourDialog() const {
        return dialog_ && !dialog_->unloaded() ? dialog_.data() : nullptr;
    }
    void unloadDialog();

private:
    BindingSyntaxEngine engine_;
    SyntaxHighlighter highlighter_;
    FormContext context_;
    SyntaxDialogLinks links_;
    QPointer<SyntaxColourDialog> dialog_;
};

}  // namespace qx

// The conversion and graph-sheet wiring: their windows and what they call.
#include "program/program.h"

#include "editor/equation_editor_window.h"
#include "editor/nudge_buttons.h"
#include "platform/help_topics.h"

#include <QLineEdit>

namespace qx {

// The ports object stands in for four of the area's peers. Each conversion window is made by this
// factory when the directory asks for one, and gets the shell's mouse-wheel handling. The area's
// afterShown runs once the modes have shown the window.
void Program::createConversionArea() {
    ConversionPeers peers;
    peers.program = ports_.get();
    peers.editor = ports_.get();
    peers.printing = ports_.get();
    peers.keys = ports_.get();
    conversion_ = std::make_unique<ConversionArea>(state_, engine_, evaluator_, formContext(), peers);
    forms_.setFactory(WindowId::Conversion, [this] {
        ConversionWindow* window = conversion_->createWindow();
        shell_->attachWheel(*window);
        return window;
    });
    modes_.setAfterShown(WindowId::Conversion, [this] { conversion_->afterShown(); });
}

void Program::createGraphArea() {
    // The sheet's boxes are no view of the equation: their keys and nudges
    // act on the box alone.
    GraphSheetPeers peers;
    peers.program = ports_.get();
    peers.look = ports_.get();
    peers.boxKeys = ports_.get();
    // Function keys go to the editor services; the ports supply every other peer.
    peers.functionKeys = editorServices_.get();
    peers.nudge = ports_.get();
    graph_ = std::make_unique<GraphArea>(state_, engine_, formContext(), peers);
    forms_.setFactory(WindowId::Graph, [this] {
        GraphSheetWindow* window = graph_->createWindow();
        shell_->attachEditor(*window);
        return window;
    });
    // The evaluation road reaches the graph area through its plot peer.
    road_.peers().plot = graph_.get();
}

// Does nothing unless the graph area has a window and the directory still holds the Graph form.
// Stay-on-top is cleared and the area lets go of the window before unloadForm saves its placement,
// hides it and keeps it until the program goes.
void Program::unloadSecondaryWindows() {
    GraphSheetWindow* window = graph_->window();
    if (!window || !forms_.form(WindowId::Graph)) return;
    shell_->stayOnTop().set(WindowId::Graph, false);
    window->unload();
    graph_->release();
    unloadForm(WindowId::Graph);
}

}  // namespace qx

// The conversion and graph-sheet wiring: their windows and what they call.
#include "program/program.h"

#include "editor/equation_editor_window.h"
#include "editor/nudge_buttons.h"
#include "platform/help_topics.h"

#include <QLineEdit>

namespace qx {

void Program::createConversionArea() {
    ConversionAreaLinks links;
    links.showWindow = [this](WindowId id, int mode) { modes_.show(id, mode); };
    links.exitProgram = [this] { appExit(); };
    links.showAbout = [this] { showAbout(); };
    links.showSettings = [this] { showSetupDialog(false); };
    links.equationBox = [this] { return road_.equationBox(EditorView::Editor); };
    links.focusEquation = [this] {
        if (EquationEditorWindow* w = editor()) w->equationEdit()->setFocus();
    };
    links.printConversions = [this] { printedLists_.printConversionList(); };
    links.boxKeyDown = [this](IEquationBox& box, int keyCode, int shift) { return ownBoxKeyDown(box, keyCode, shift); };
    links.statusPanel = [this](const QString& text) {
        if (EquationEditorWindow* w = editor())
            if (auto* panel = qobject_cast<QLineEdit*>(w->control(QStringLiteral("tbMainPanel")))) panel->setText(text);
    };
    conversion_ = std::make_unique<ConversionArea>(state_, engine_, evaluator_, formContext(),
                                                   std::move(links));
    forms_.setFactory(WindowId::Conversion, [this] {
        ConversionWindow* window = conversion_->createWindow();
        shell_->attachWheel(*window);
        return window;
    });
    modes_.setAfterShown(WindowId::Conversion, [this] { conversion_->afterShown(); });
}

void Program::createGraphArea() {
    GraphSheetLinks links;
    links.showWindow = [this](WindowId id, int mode) { modes_.show(id, mode); };
    links.exitProgram = [this] { appExit(); };
    links.toggleStayOnTop = [this] { shell_->stayOnTop().toggle(WindowId::Graph); };
    links.ghostToggle = [this] { shell_->ghostEnableToggle(); };
    links.showHelp = [this] { state_.showHelp(app::help::GraphSheet); };
    links.showAbout = [this] { showAbout(); };
    // The sheet's boxes are no view of the equation: its keys act on the box alone.
    links.editorKeyDown = [this](IEquationBox& box, int keyCode, int shift) { return ownBoxKeyDown(box, keyCode, shift); };
    links.functionKeyDown = [this](int keyCode) { editorServices_->functionKeyDown(keyCode); };
    // The sheet's own buttons follow its boxes; a refused step says nothing
    // and leaves the editor's buttons and status line alone.
    links.nudge = [this](IEquationBox& box, int step) {
        editorServices_->numberNudge().stepAndRefresh(box, step, nullptr);
    };
    links.nudgeButtonsUpdate = [this](IEquationBox& box, QWidget* up, QWidget* down) {
        WidgetNudgeButtons pair(up, down);
        editorServices_->numberNudge().buttonsUpdate(box, &pair);
    };
    graph_ = std::make_unique<GraphArea>(state_, engine_, formContext(), std::move(links));
    forms_.setFactory(WindowId::Graph, [this] {
        GraphSheetWindow* window = graph_->createWindow();
        shell_->attachEditor(*window);
        return window;
    });
    road_.hooks().plotRefresh = [this] { graph_->plotRefresh(); };
}

void Program::unloadSecondaryWindows() {
    GraphSheetWindow* window = graph_->window();
    if (!window || !forms_.form(WindowId::Graph)) return;
    shell_->stayOnTop().set(WindowId::Graph, false);
    window->unload();
    graph_->release();
    unloadForm(WindowId::Graph);
}

}  // namespace qx

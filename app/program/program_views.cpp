// The three views of the equation: the editor, the one-line bar and the
// large-print view, with the large print's syntax colouring.
#include "program/program.h"

#include "collection/editor_formula_menus.h"
#include "editor/equation_editor_window.h"
#include "editor/history_menus.h"
#include "editor/mini_bar_layout.h"
#include "editor/mini_bar_window.h"
#include "editor/rich_box.h"
#include "platform/colour_dialog.h"
#include "shell/common.h"

#include <QLineEdit>
#include <QTimer>

namespace qx {

// Builds the syntax colouring with a colour picker and a way to show the large-print view. It then
// wires the editor state and the highlighter to each other, so the highlighter can colour
// selections and the editor state can act as its status bar.
void Program::createSyntaxColouring() {
    SyntaxDialogLinks links;
    links.pickColour = [](uint32_t current) -> std::optional<uint32_t> {
        const std::optional<QColor> chosen = app::pickColourDialog(app::toQColor(current, QPalette()), kProgramTitle);
        // A cancelled pick returns no value, so the caller can tell a cancel apart from a chosen
        // colour.
        if (!chosen) return std::nullopt;
        return app::fromQColor(*chosen);
    };
    links.showBigMac = [this] { modes_.show(WindowId::BigMac, kModeShow); };
    syntax_ = std::make_unique<SyntaxColouring>(state_.config, engine_, formContext(),
                                                std::move(links));
    EditorState& editorState = editorServices_->editorState();
    editorState.hooks().colourSelection = [this](IEquationBox& box) { syntax_->highlighter().SynHiTextMarkRtb(box); };
    SyntaxPeers& peers = syntax_->highlighter().peers();
    peers.editorState = &editorState;
    // The one editor-state object serves as both the highlighter's editor-state peer and its
    // status bar.
    peers.statusBar = &editorState;
    peers.textRewritten = this;
}

// An auto-format rewrite reaches the editor and, through it, every view
// once; later, because it may come while the views are being mirrored.
void Program::textRewritten(const QString& text) {
    // A zero-delay single shot runs the write after the current event has been handled. The text
    // is captured by value for that later call.
    QTimer::singleShot(0, this, [this, text] {
        IEquationBox* editor = road_.equationBox(EditorView::Editor);
        const QString oneLine = collapseControlChars(text);
        // Writes only when the editor's text differs from the rewrite in letter case alone. For
        // example, if the rewrite is SIN(x) and the editor holds sin(x), it is written. If the
        // editor already holds SIN(x), or the user has since typed sin(x)+1, nothing is written.
        if (!editor || editor->text() == oneLine || editor->text().compare(oneLine, Qt::CaseInsensitive) != 0)
            return;  // typed over since: the newer text stands
        // The current selection start and length are kept, so the caret does not move.
        road_.writeEquationBox(*editor, oneLine, editor->selStart(), editor->selLength());
    });
}

EquationEditorWindow* Program::createEditor() {
    EditorWindowLinks links;
    links.showWindow = [this](WindowId id, int mode) { modes_.show(id, mode); };
    links.exitProgram = [this] { appExit(); };
    links.services = editorServices_.get();
    links.nudge = [this](int delta) { nudgeEquation(EditorView::Editor, delta); };
    links.autoUpdateSwitched = [this](bool on) { editorServices_->modes().autoUpdateSwitched(on); };
    auto* window = new EquationEditorWindow(formContext(), state_, road_,
                                            std::move(links));
    // The logic hooks are filled in after construction, because the window's logic object exists
    // only once the window does.
    window->logic().saveSettings = [this] { saveSettings(); };
    window->logic().plotRefresh = [this] { graph_->plotRefresh(); };
    conversion_->attachEditorItems(window);
    shell_->attachEditor(*window);
    applyFunctionMenus(window, collection_->bridge());
    installUserMenu(window, collection_->bridge(), UserMenu::Variables);
    installUserMenu(window, collection_->bridge(), UserMenu::Functions);
    // The history menus and the editor menus are attached only when the editor view has a box.
    // Both are created with new and handed the window.
    if (IEquationBox* box = road_.equationBox(EditorView::Editor)) {
        new EditorHistoryMenus(window, *box, history_, [this] { return state_.services.messages; });
        EditorMenuPeers menuPeers;
        menuPeers.program = ports_.get();
        menuPeers.printing = ports_.get();
        menuPeers.insertion = ports_.get();
        // The result text is read when a menu needs it, not when the menu is built.
        new EditorMenus(window, *box, [window] { return window->resultEdit()->text(); }, menuPeers,
                        &editorServices_->text());
    }
    return window;
}

MiniBarWindow* Program::createMiniBar() {
    MiniBarPeers peers;
    peers.program = ports_.get();
    peers.services = editorServices_.get();
    peers.editor = ports_.get();
    peers.popups = ports_.get();
    peers.history = ports_.get();
    // Each height change fixes the bar at that height, from kMiniBarMinWidth wide up to any width.
    peers.heightChanged = [this](int height) {
        if (QxForm* bar = forms_.form(WindowId::MiniBar))
            shell_->sizeLimits().set(bar, {QSize(kMiniBarMinWidth, height), QSize(QWIDGETSIZE_MAX, height)});
    };
    auto* bar = new MiniBarWindow(formContext(), state_, road_, std::move(peers));
    shell_->attachMiniBar(*bar, bar->heightAtLoad(), kMiniBarMinWidth);
    return bar;
}

BigMacWindow* Program::createBigMac() {
    // The large-print colouring is made once, wraps syntax_, and is reused each time the view is
    // created. This means createSyntaxColouring must already have run.
    if (!bigMacColouring_) bigMacColouring_ = std::make_unique<BigMacSyntaxColouring>(*syntax_);
    BigMacPeers peers;
    peers.program = ports_.get();
    peers.services = editorServices_.get();
    peers.popups = ports_.get();
    peers.printer = ports_.get();
    peers.colouring = bigMacColouring_.get();
    // A nudge from the large-print view steps the editor's equation, not a box of its own.
    peers.nudgeEditor = [this](int delta) { nudgeEquation(EditorView::Editor, delta); };
    auto* view = new BigMacWindow(formContext(), state_, road_, std::move(peers));
    shell_->attachWheel(*view);
    return view;
}

}  // namespace qx

// The three views of the equation: the editor, the one-line bar and the
// large-print view, with the large print's syntax colouring.
#include "program/program.h"

#include "editor/editor_formula_menus.h"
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

void Program::createSyntaxColouring() {
    SyntaxDialogLinks links;
    links.pickColour = [](uint32_t current) -> std::optional<uint32_t> {
        const std::optional<QColor> chosen = app::pickColourDialog(app::toQColor(current, QPalette()), kProgramTitle);
        if (!chosen) return std::nullopt;
        return app::fromQColor(*chosen);
    };
    links.showBigMac = [this] { modes_.show(WindowId::BigMac, kModeShow); };
    syntax_ = std::make_unique<SyntaxColouring>(state_.config, engine_, formContext(),
                                                std::move(links));
    EditorState& editorState = editorServices_->editorState();
    editorState.hooks().colourSelection = [this](IEquationBox& box) { syntax_->highlighter().SynHiTextMarkRtb(box); };
    syntax_->highlighter().hooks().updateStatusBar = [&editorState](IEquationBox& box) {
        editorState.updateStatusBar(box);
    };
    syntax_->highlighter().hooks().updateEditorState = [&editorState](IEquationBox& box) {
        editorState.updateEditorState(box);
    };
    // An auto-format rewrite reaches the editor and, through it, every view
    // once; later, because it may come while the views are being mirrored.
    syntax_->highlighter().hooks().textRewritten = [this](const QString& text) {
        QTimer::singleShot(0, this, [this, text] {
            IEquationBox* editor = road_.equationBox(EditorView::Editor);
            const QString oneLine = collapseControlChars(text);
            if (!editor || editor->text() == oneLine ||
                editor->text().compare(oneLine, Qt::CaseInsensitive) != 0)
                return;  // typed over since: the newer text stands
            road_.writeEquationBox(*editor, oneLine, editor->selStart(), editor->selLength());
        });
    };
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
    window->logic().saveSettings = [this] { saveSettings(); };
    window->logic().plotRefresh = [this] { graph_->plotRefresh(); };
    conversion_->attachEditorItems(window);
    shell_->attachEditor(*window);
    applyFunctionMenus(window, collection_->bridge());
    installUserMenu(window, collection_->bridge(), UserMenu::Variables);
    installUserMenu(window, collection_->bridge(), UserMenu::Functions);
    if (IEquationBox* box = road_.equationBox(EditorView::Editor)) {
        new EditorHistoryMenus(window, *box, history_, [this] { return state_.services.messages; });
        new EditorMenus(window, *box, [window] { return window->resultEdit()->text(); }, editorMenuHooks_,
                        &editorServices_->text());
    }
    return window;
}

BigMacColouring Program::bigMacColouring() {
    BigMacColouring c;
    c.init = [this](BigMacWindow& view) {
        prepareRichEquationBox(*view.richEdit());
        bigMacRichBox_ = std::make_unique<TextEditRichBox>(view.richEdit());
        QPointer<BigMacWindow> guard(&view);
        SyntaxViewLinks v;
        v.plainBox = &view.plainBox();
        v.richBox = bigMacRichBox_.get();
        v.showRichBox = [guard](bool rich) {
            if (guard) guard->showColouredBox(rich);
        };
        v.checkMenus = [guard](bool classic, bool highlighting) {
            if (guard) guard->checkViewItems(classic, highlighting);
        };
        v.onScreen = [guard] { return guard && guard->isVisible(); };
        syntax_->attachBigMac(std::move(v));
    };
    SyntaxHighlighter& h = syntax_->highlighter();
    c.textToRich = [&h] { h.SynHiTextToRtb(); };
    c.colourFromRich = [&h] { h.SynHiColorizeFromRtb(); };
    c.syncRichSelection = [&h] { h.SynHiRtbMarkText(); };
    c.mapRichSelection = [&h] { h.mapRichSelectionToPlain(); };
    c.setEnabled = [&h](bool on) { h.SynHiSetEnabled(on); };
    c.showColourDialog = [this] { syntax_->showColourDialog(); };
    c.shown = [&h] { h.viewShown(); };
    return c;
}

MiniBarWindow* Program::createMiniBar() {
    MiniBarLinks links;
    links.showWindow = [this](WindowId id, int mode) { modes_.show(id, mode); };
    links.exitProgram = [this] { appExit(); };
    links.services = editorServices_.get();
    links.editorResultWidth = [this] {
        EquationEditorWindow* w = editor();
        return w ? w->resultEdit()->width() : 0;
    };
    links.editorEquation = [this]() -> QLineEdit* {
        EquationEditorWindow* w = editor();
        return w ? w->equationEdit() : nullptr;
    };
    links.equationPopup = [this](IEquationBox& box) { showEquationPopup(box); };
    links.resultPopup = [this] { showResultPopup(); };
    links.saveInHistory = [this](IEquationBox& box) { history_.pushTextBox(box, false); };
    links.heightChanged = [this](int height) {
        if (QxForm* bar = forms_.form(WindowId::MiniBar))
            shell_->sizeLimits().set(bar, {QSize(kMiniBarMinWidth, height), QSize(QWIDGETSIZE_MAX, height)});
    };
    auto* bar = new MiniBarWindow(formContext(), state_, road_, std::move(links));
    shell_->attachMiniBar(*bar, bar->heightAtLoad(), kMiniBarMinWidth);
    return bar;
}

BigMacWindow* Program::createBigMac() {
    BigMacLinks links;
    links.showWindow = [this](WindowId id, int mode) { modes_.show(id, mode); };
    links.exitProgram = [this] { appExit(); };
    links.services = editorServices_.get();
    links.nudgeEditor = [this](int delta) { nudgeEquation(EditorView::Editor, delta); };
    links.equationPopup = [this](IEquationBox& box) { showEquationPopup(box); };
    links.resultPopup = [this] { showResultPopup(); };
    links.printEquation = [this](const QString& equation, const QString& result) { printEquation(equation, result); };
    links.colouring = bigMacColouring();
    auto* view = new BigMacWindow(formContext(), state_, road_, std::move(links));
    shell_->attachWheel(*view);
    return view;
}

}  // namespace qx

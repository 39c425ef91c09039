/*
 * Ties the program's conversion window and currency dialog to the shared state, the engine and the
 * program's peers. The window is built once by createWindow with this area among its peers. The
 * dialog is built on its first request and its callbacks are wired back to the engine, the window
 * and the editor's status line. Both are held by QPointer, so each forwarding method first checks
 * that its window still exists, and a dialog that was deleted is built again on the next request.
 */
#include "conversion/conversion_area.h"

#include "conversion/conversion_texts.h"
#include "platform/help_topics.h"

#include <QAction>
#include <QGuiApplication>

namespace qx {

ConversionArea::ConversionArea(AppState& state, app::EngineBinding& engine, IEvaluator& evaluator,
                               FormContext context, ConversionPeers peers)
    : state_(state),
      engine_(engine),
      context_(std::move(context)),
      peers_(peers),
      conversions_(engine, evaluator),
      currencies_(engine) {}

// An open currency dialog goes with the program; the conversion window is
// the forms layer's.
ConversionArea::~ConversionArea() { delete dialog_.data(); }

ConversionWindow* ConversionArea::createWindow() {
    ConversionWindowPeers peers;
    peers.program = peers_.program;
    peers.area = this;
    peers.printing = peers_.printing;
    peers.keys = peers_.keys;
    peers.editor = peers_.editor;
    auto* window = new ConversionWindow(context_, state_.config, conversions_, state_.listSeparator,
                                        state_.decimalPoint, peers);
    // Once the forms layer deletes the window, this pointer reads null and the forwarding methods
    // do nothing.
    window_ = window;
    return window;
}

void ConversionArea::showHelp() { state_.showHelp(app::help::Conversion); }

void ConversionArea::afterShown() {
    if (window_) window_->logic().calc();
}

void ConversionArea::showConversionFor(const QString& function) {
    // Without a program peer the window is not shown, yet the function is still selected in a
    // window that exists.
    if (peers_.program) peers_.program->showWindow(WindowId::Conversion, kModeShow);
    if (window_) window_->logic().selectFunction(function);
}

void ConversionArea::attachEditorItems(QWidget* editor) {
    if (!editor) return;
    // Either item, found by either name, opens the conversion on the rate function; a name with no
    // matching action is skipped.
    for (const char* name : {"FOREX", "mnuEqEdit_ConversionScreenForex"})
        if (auto* item = editor->findChild<QAction*>(QString::fromLatin1(name)))
            QObject::connect(item, &QAction::triggered, editor, [this] { showConversionFor(kForexFunction); });
}

void ConversionArea::showCurrencies() {
    if (!state_.services.messages) return;
    if (!dialog_) {
        // The wait cursor covers only the first build, which also asks the engine for the rate
        // description; a kept dialog is shown at once.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        CurrencyDialogParts parts;
        parts.config = &state_.config;
        parts.messages = state_.services.messages;
        parts.currencies = &currencies_;
        parts.dataFolder = state_.dataFolder;
        parts.ratesDescription = engine_.BISAConvUnitsDesc(kForexFunction);
        // These callbacks capture this area; the destructor deletes the dialog, so they never run
        // after the area is gone.
        parts.links.forexRefresh = [this] { forexRefresh(); };
        parts.links.rateFileReader = [this](const QByteArray& file) { return engine_.FxRateFileCount(file); };
        parts.links.statusText = [this](const QString& name, const QString& action) {
            if (peers_.editor) peers_.editor->setStatusText(name + u' ' + action);
        };
        dialog_ = new CurrencyDialog(context_, std::move(parts));
        QGuiApplication::restoreOverrideCursor();
    }
    dialog_->showWindow();
    dialog_->bringToFront();
}

void ConversionArea::forexRefresh() {
    if (window_) window_->logic().forexRefresh();
}

void ConversionArea::applyColors() {
    if (window_) window_->applyColors(state_.colors);
}

void ConversionArea::saveSettings() {
    if (window_) window_->logic().saveSettings();
}

}  // namespace qx

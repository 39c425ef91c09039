#include "conversion/conversion_area.h"

#include "conversion/conversion_texts.h"
#include "platform/help_topics.h"

#include <QAction>
#include <QGuiApplication>

namespace qx {

ConversionArea::ConversionArea(AppState& state, app::EngineBinding& engine, IEvaluator& evaluator,
                               FormContext context, ConversionAreaLinks links)
    : state_(state),
      engine_(engine),
      context_(std::move(context)),
      links_(std::move(links)),
      conversions_(engine, evaluator),
      currencies_(engine) {}

// An open currency dialog goes with the program; the conversion window is
// the forms layer's.
ConversionArea::~ConversionArea() { delete dialog_.data(); }

ConversionWindow* ConversionArea::createWindow() {
    ConversionWindowLinks links;
    links.showWindow = links_.showWindow;
    links.exitProgram = links_.exitProgram;
    links.showSettings = links_.showSettings;
    links.showAbout = links_.showAbout;
    links.equationBox = links_.equationBox;
    links.focusEquation = links_.focusEquation;
    links.printConversions = links_.printConversions;
    links.boxKeyDown = links_.boxKeyDown;
    links.showCurrencies = [this] { showCurrencies(); };
    links.showHelp = [this] { state_.showHelp(app::help::Conversion); };
    auto* window = new ConversionWindow(context_, state_.config, conversions_, state_.listSeparator,
                                        state_.decimalPoint, std::move(links));
    window_ = window;
    return window;
}

void ConversionArea::afterShown() {
    if (window_) window_->logic().calc();
}

void ConversionArea::showConversionFor(const QString& function) {
    if (links_.showWindow) links_.showWindow(WindowId::Conversion, kModeShow);
    if (window_) window_->logic().selectFunction(function);
}

void ConversionArea::attachEditorItems(QWidget* editor) {
    if (!editor) return;
    for (const char* name : {"FOREX", "mnuEqEdit_ConversionScreenForex"})
        if (auto* item = editor->findChild<QAction*>(QString::fromLatin1(name)))
            QObject::connect(item, &QAction::triggered, editor, [this] { showConversionFor(kForexFunction); });
}

void ConversionArea::showCurrencies() {
    if (!state_.services.messages) return;
    if (!dialog_) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        CurrencyDialogParts parts;
        parts.config = &state_.config;
        parts.messages = state_.services.messages;
        parts.currencies = &currencies_;
        parts.dataFolder = state_.dataFolder;
        parts.ratesDescription = engine_.BISAConvUnitsDesc(kForexFunction);
        parts.links.forexRefresh = [this] { forexRefresh(); };
        parts.links.statusText = [this](const QString& name, const QString& action) {
            if (links_.statusPanel) links_.statusPanel(name + u' ' + action);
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

#pragma once
// The program's conversion part: the conversion window, loaded once at
// start-up and kept, and the currency dialog, loaded each time it is asked
// for. It holds their engine adapters; the program holds one of these.

#include "conversion/conversion_engine.h"
#include "conversion/conversion_window.h"
#include "conversion/currency_dialog.h"
#include "shell/shared_state.h"

#include <QPointer>

namespace qx {

// The parts of the program the conversion's windows call; a missing one is
// not called.
struct ConversionPeers {
    IWindowCommands* program = nullptr;
    IEquationEditor* editor = nullptr;
    IPrinting* printing = nullptr;
    IBoxKeys* keys = nullptr;
};

class ConversionArea : public IConversionCommands {
public:
    ConversionArea(AppState& state, app::EngineBinding& engine, IEvaluator& evaluator, FormContext context,
                   ConversionPeers peers);
    ~ConversionArea();
    ConversionArea(const ConversionArea&) = delete;
    ConversionArea& operator=(const ConversionArea&) = delete;

    // The window's factory for the forms layer.
    ConversionWindow* createWindow();
    ConversionWindow* window() const { return window_; }
    // After the show procedure leaves the window shown.
    void afterShown();
    // Shows the window with the named conversion function selected.
    void showConversionFor(const QString& function);
    // The editor's items that open the rate conversion.
    void attachEditorItems(QWidget* editor);
    void showCurrencies() override;
    void showHelp() override;
    CurrencyDialog* currencyDialog() const { return dialog_; }
    void forexRefresh();
    void applyColors();
    // The window's settings, before it is unloaded at shutdown.
    void saveSettings();

private:
    AppState& state_;
    app::EngineBinding& engine_;
    FormContext context_;
    ConversionPeers peers_;
    EngineConversionSource conversions_;
    EngineCurrencySource currencies_;
    QPointer<ConversionWindow> window_;
    QPointer<CurrencyDialog> dialog_;
};

}  // namespace qx

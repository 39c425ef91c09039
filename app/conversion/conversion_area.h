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

struct ConversionAreaLinks {
    std::function<void(WindowId, int mode)> showWindow;
    std::function<void()> exitProgram;
    std::function<void()> showSettings;
    std::function<void()> showAbout;
    std::function<IEquationBox*()> equationBox;
    std::function<void()> focusEquation;
    std::function<void()> printConversions;
    std::function<bool(IEquationBox& box, int keyCode, int shift)> boxKeyDown;
    // The editor's status panel: name, a blank, action.
    std::function<void(const QString& text)> statusPanel;
};

class ConversionArea {
public:
    ConversionArea(AppState& state, app::EngineBinding& engine, IEvaluator& evaluator, FormContext context,
                   ConversionAreaLinks links);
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
    void showCurrencies();
    CurrencyDialog* currencyDialog() const { return dialog_; }
    void forexRefresh();
    void applyColors();
    // The window's settings, before it is unloaded at shutdown.
    void saveSettings();

private:
    AppState& state_;
    app::EngineBinding& engine_;
    FormContext context_;
    ConversionAreaLinks links_;
    EngineConversionSource conversions_;
    EngineCurrencySource currencies_;
    QPointer<ConversionWindow> window_;
    QPointer<CurrencyDialog> dialog_;
};

}  // namespace qx

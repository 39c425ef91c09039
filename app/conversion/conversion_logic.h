#pragma once
// The conversion window's behaviour: which conversion tables and units it
// lists, the formula it builds from the choices, its evaluation through the
// engine, and the settings it restores and stores. The window forwards its
// controls' events here and shows what the view is told.

#include "conversion/conversion_seams.h"
#include "shell/config.h"

#include <QChar>

namespace qx {

inline constexpr unsigned kValuePendingBack = 0xFF00FF;  // magenta: not evaluated
inline constexpr unsigned kValueDoneBack = 0xFFFF00;     // cyan: evaluated
inline constexpr int kMaxConversionDecimalStep = 14;

class ConversionLogic {
public:
    ConversionLogic(IConversionView& view, IConversionEngine& engine, app::Config& config,
                    QChar listSeparator, QChar decimalPoint);

    // What the window's load does once its controls stand: the functions,
    // the stored choices, the lists and the first result.
    void load();
    // Stored on every close: function, quantity, decimals, filters, units.
    void saveSettings();

    // Rebuilds the formula; its change evaluates.
    void calc();
    // The first function equal to `name` without regard to case.
    void selectFunction(const QString& name);
    // After new rates: the rate table is listed and, when shown, recomputed.
    void forexRefresh();
    bool isForex() const;

    // Events of the window's controls.
    void functionChanged();
    void filterChanged(int list);
    void resultUpdate();  // the formula box or the decimals box changed
    void stepDecimals(int delta);
    void stepQuantity(int step);
    void swap();
    void stepButtonsUpdate();

    bool loading() const { return loading_ > 0; }
    int lastDecimals() const { return lastDecimals_; }

private:
    void functionListFill(const QString& select);
    void settingsLoad();
    void filterLoad();
    void listsRefill();
    void forexListsRefill();
    void unitListFill(int list);
    void unitsRestore();
    void unitsSave();
    void filterSave(int list);
    void evaluate();
    QString unitOf(int list) const;
    bool listShown(int list) const { return list == 0 ? layout_.sourceShown : layout_.targetShown; }

    IConversionView& view_;
    IConversionEngine& engine_;
    app::Config& config_;
    QChar listSeparator_;
    QChar decimalPoint_;
    int loading_ = 0;
    bool restoring_ = false;
    bool busy_ = false;
    int lastDecimals_ = 0;
    UnitListsLayout layout_;
};

}  // namespace qx

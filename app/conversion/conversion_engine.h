/*
 * Adapts the engine binding to the conversion window's engine interface and to the currency list's
 * source interface. EngineConversionSource reads function tables and units through the binding and
 * evaluates through the evaluator. EngineCurrencySource forwards each call straight to the
 * binding's rate calls. Both hold references only, so the binding and the evaluator must outlive
 * them.
 */
#pragma once
// The conversion window's engine: the conversion tables and their units
// through the engine binding, evaluation through the evaluation export.

#include "conversion/conversion_seams.h"
#include "editor/editor_seams.h"
#include "shell/engine_binding.h"

namespace qx {

class EngineConversionSource : public IConversionEngine {
public:
    EngineConversionSource(app::EngineBinding& engine, IEvaluator& evaluator)
        : engine_(engine), evaluator_(evaluator) {}

    QStringList conversionFunctions() override;
    int paramCount(const QString& function) override;
    std::vector<ConversionUnit> units(const QString& function) override;
    QString unitsDescription(const QString& function) override;
    bool isNumber(const QString& text) override;
    QString evaluate(const QString& formula, int decimals, int displayFormat) override;
    void rereadRates() override;

private:
    app::EngineBinding& engine_;
    IEvaluator& evaluator_;
};

}  // namespace qx

#include "conversion/currency_selection.h"

namespace qx {

class EngineCurrencySource : public ICurrencySource {
public:
    explicit EngineCurrencySource(app::EngineBinding& engine) : engine_(engine) {}
    int count() override { return engine_.FxCount(); }
    // Codes are fetched by position up to count(); name and euroEndDate then take a code, not a
    // position.
    QString code(int n) override { return engine_.FxNth(n); }
    QString name(const QString& code) override { return engine_.FxCC(code); }
    QString euroEndDate(const QString& code) override { return engine_.FxEMDate(code); }

private:
    app::EngineBinding& engine_;
};

}  // namespace qx

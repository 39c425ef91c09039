#include "conversion/conversion_engine.h"

#include <algorithm>

namespace qx {
namespace {

constexpr int kConversionKind = 3;
const QString kConversionGroup = QStringLiteral("Conversion");
// The engine clamps the decimal places it is given; this only keeps the
// value inside the 16-bit field that carries it.
constexpr int kMaxCarriedDecimals = 32767;

}  // namespace

QStringList EngineConversionSource::conversionFunctions() {
    QStringList names;
    const int32_t n = engine_.BISAFuncTypeCnt(kConversionKind, kConversionGroup);
    for (int32_t i = 1; i <= n; ++i) names.push_back(engine_.BISAFuncTypeNth(kConversionKind, kConversionGroup, i));
    return names;
}

int EngineConversionSource::paramCount(const QString& function) { return engine_.BISAFuncPCount(function); }

std::vector<ConversionUnit> EngineConversionSource::units(const QString& function) {
    std::vector<ConversionUnit> out;
    const int32_t n = engine_.GetFunctionParamOptCnt(kConversionKind, function);
    for (int32_t j = 1; j <= n; ++j) {
        ConversionUnit unit;
        unit.name = engine_.GetFunctionParamOptNth(kConversionKind, function, j, &unit.aliases);
        out.push_back(std::move(unit));
    }
    return out;
}

QString EngineConversionSource::unitsDescription(const QString& function) {
    return engine_.BISAConvUnitsDesc(function);
}

bool EngineConversionSource::isNumber(const QString& text) { return engine_.IsNumber(text); }

QString EngineConversionSource::evaluate(const QString& formula, int decimals, int displayFormat) {
    QString result;
    DisplayOptions options;
    options.decimalPlaces = static_cast<int16_t>(std::clamp(decimals, 0, kMaxCarriedDecimals));
    options.angleUnit = QX_ANGLE_RADIANS;
    options.displayFormat = static_cast<int16_t>(displayFormat);
    evaluator_.startTest(formula, nullptr, options, [&result](const QString& text, int) { result = text; });
    return result;
}

void EngineConversionSource::rereadRates() {
    // A rate conversion always looks at the rate files first, where the
    // engine's listings may look only every few seconds.
    const QChar sep = engine_.GetListSepChar();
    evaluate(QStringLiteral("FOREX ( 1") + sep + QStringLiteral(" USD") + sep + QStringLiteral(" USD )"), 0,
             QX_FORMAT_DECIMAL);
}

}  // namespace qx

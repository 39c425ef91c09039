/*
 * Drives the conversion window. It fills the function list and the unit lists from the engine,
 * builds the formula from the chosen function, quantity and units, evaluates it, and keeps the
 * choices in the config. Changes it makes to the view can come back as notices, so guards damp the
 * cascade: loading_ counts nested loads, restoring_ marks unit reselection, and busy_ stops calc
 * from re-entering itself. While a guard holds, calc and the change handlers return at once, and
 * each path ends with one explicit call instead.
 */
#include "conversion/conversion_logic.h"

#include "conversion/conversion_texts.h"
#include "editor/unit_names.h"
#include "shell/app_state.h"
#include "shell/common.h"
#include "shell/numbers.h"
#include "shell/settings_keys.h"

#include <algorithm>

namespace qx {
namespace {

const QString kFnCurrentKey = QLatin1String(app::keys::ConversionFnCurrent);
const QString kValCurrentKey = QLatin1String(app::keys::ConversionValCurrent);
const QString kDecPlacesKey = QLatin1String(app::keys::ConversionDecPlaces);
constexpr int kForexMinDecimals = 4;

// One parameter shows only a wide source list, and two or three show both lists and the swap
// button. Any other count keeps the layout's defaults, except that the source gets no width.
UnitListsLayout layoutFor(int paramCount) {
    UnitListsLayout l;
    if (paramCount == 1) {
        l.sourceShown = true;
        l.sourceWidth = UnitListsLayout::SourceWidth::Wide;
    } else if (paramCount == 2 || paramCount == 3) {
        l.sourceShown = l.targetShown = l.swapShown = true;
    } else {
        l.sourceWidth = UnitListsLayout::SourceWidth::None;
    }
    return l;
}

}  // namespace

ConversionLogic::ConversionLogic(IConversionView& view, IConversionEngine& engine, app::Config& config,
                                 QChar listSeparator, QChar decimalPoint)
    : view_(view), engine_(engine), config_(config), listSeparator_(listSeparator), decimalPoint_(decimalPoint) {}

bool ConversionLogic::isForex() const { return view_.functionText().toUpper() == kForexFunction; }

void ConversionLogic::load() {
    {
        // Inside this block loading_ is above zero, so any functionChanged caused by filling or
        // reading settings returns at once; filterLoad then runs exactly once below.
        app::CountGuard loading(loading_);
        functionListFill(QString());
        settingsLoad();
    }
    filterLoad();
    calc();
}

void ConversionLogic::functionListFill(const QString& select) {
    // The index is read before the list is replaced, so a refill keeps the old position when
    // select is empty or missing. It is clamped into the new size: with 5 names, a remembered 7
    // gives 4 and a remembered -1 gives 0.
    const int remembered = view_.functionIndex();
    QStringList names;
    for (const QString& name : engine_.conversionFunctions())
        if (engine_.paramCount(name) >= 1) names.push_back(name);
    view_.setFunctions(names);
    if (names.isEmpty()) return;
    int index = select.isEmpty() ? -1 : static_cast<int>(names.indexOf(select));
    if (index < 0) index = std::clamp(remembered, 0, static_cast<int>(names.size()) - 1);
    view_.setFunctionIndex(index);
}

void ConversionLogic::settingsLoad() {
    // The stored function is selected only when it is still listed; otherwise functionListFill's
    // choice stands.
    const int index = app::SelectComboText(view_.functions(), config_.IniGetString(kFnCurrentKey, QString()));
    if (index >= 0) view_.setFunctionIndex(index);
    view_.setValueText(QuantityText(config_.IniGetDouble(kValCurrentKey, QStringLiteral("1")), decimalPoint_));
    // A hand-edited file must not hand the engine a precision it cannot show.
    view_.setDecimalsText(QString::number(app::clampConversionDecimalPlaces(config_.IniGetInt(kDecPlacesKey, 4))));
    unitsRestore();
}

void ConversionLogic::functionChanged() {
    if (loading_ > 0) return;
    filterLoad();
}

void ConversionLogic::filterLoad() {
    // While this guard holds, notices from setting the filter texts reach filterChanged and return
    // there, so the lists are filled only once, by listsRefill.
    app::CountGuard loading(loading_);
    const QString function = view_.functionText();
    view_.setBusyPointer(true);
    view_.setBuiltFormula(QString());
    for (int list = 0; list < 2; ++list)
        view_.setFilterText(list, config_.IniGetString(ConversionFilterKey(function, list), QString()));
    view_.setCategory(engine_.unitsDescription(function));
    view_.setBusyPointer(false);
    listsRefill();
}

void ConversionLogic::listsRefill() {
    const int p = engine_.paramCount(view_.functionText());
    layout_ = layoutFor(p);
    view_.applyLayout(layout_);
    unitListFill(0);
    // A single list leaves the hidden target list as it was.
    if (p > 1) unitListFill(1);
    unitsRestore();
}

void ConversionLogic::unitListFill(int list) {
    const QString filter = view_.filterText(list);
    std::vector<ConversionUnit> rows;
    for (const ConversionUnit& unit : engine_.units(view_.functionText())) {
        // Units the filter misses are dropped before the duplicate check. So two units named m
        // with aliases a then b give one row m with aliases b.
        if (ConversionFilterMisses(filter, unit.name, unit.aliases)) continue;
        auto same = std::find_if(rows.begin(), rows.end(),
                                 [&](const ConversionUnit& r) { return r.name == unit.name; });
        // A second unit of the same name only replaces the alias cell.
        if (same != rows.end())
            same->aliases = unit.aliases;
        else
            rows.push_back(unit);
    }
    view_.setUnitRows(list, rows);
    // The caption counts the rows left after filtering and merging.
    view_.setListCaption(list, UnitListCaption(list, static_cast<int>(rows.size())));
}

void ConversionLogic::unitsRestore() {
    {
        // While restoring_ is set, calc returns, so the two selections do not each rebuild the
        // formula. With no stored target, the target falls back to the stored source unit.
        app::FlagGuard restoring(restoring_);
        const QString function = view_.functionText();
        const QString from = config_.IniGetString(ConversionFromKey(function), QString());
        view_.selectUnit(0, from);
        view_.selectUnit(1, config_.IniGetString(ConversionToKey(function), from));
    }
    calc();
}

void ConversionLogic::calc() {
    // busy_ stops a notice from setBuiltFormula from running calc again inside itself.
    if (loading_ > 0 || restoring_ || busy_) return;
    app::FlagGuard busy(busy_);
    view_.setBuiltFormula(ConversionFormula(view_.functionText(), view_.valueText(), listSeparator_,
                                            unitOf(0), unitOf(1)));
}

QString ConversionLogic::unitOf(int list) const {
    // A hidden list gives an empty unit, and so does a shown list with no selected row.
    if (!listShown(list)) return QString();
    ConversionUnit unit;
    if (!view_.selectedUnit(list, unit)) return QString();
    // For the rate function, the aliases, when present, are the unit text put into the formula.
    if (isForex() && !unit.aliases.isEmpty()) return unit.aliases;
    return InsertableUnitName(unit.name, unit.aliases, listSeparator_);
}

void ConversionLogic::resultUpdate() {
    if (loading_ > 0 || restoring_) return;
    // The result and the insert button are cleared first, so an empty formula leaves them cleared.
    view_.setValueBack(kValuePendingBack);
    view_.setResultText(QString());
    view_.setInsertEnabled(false);
    if (view_.builtFormula().isEmpty()) return;
    evaluate();
    view_.setInsertEnabled(true);
}

void ConversionLogic::evaluate() {
    const QString formula = view_.builtFormula();
    // A value the engine does not take as a number leaves the result empty and the value's
    // background pending.
    if (formula.isEmpty() || !engine_.isNumber(view_.valueText())) return;
    int decimals = config_.SafeCInt(view_.decimalsText());
    // Rates get at least four places: a setting of 2 evaluates with 4, and lastDecimals_ records
    // the 4.
    if (isForex()) decimals = std::max(decimals, kForexMinDecimals);
    lastDecimals_ = decimals;
    QString result = engine_.evaluate(formula, decimals, QX_FORMAT_DECIMAL);
    view_.setResultText(result);
    if (isForex()) view_.setCategory(engine_.unitsDescription(kForexFunction));
    view_.setValueBack(kValueDoneBack);
    // When NeedsScientific rejects the decimal result, the formula is evaluated again in
    // scientific format and that text replaces it.
    if (NeedsScientific(result, decimalPoint_))
        view_.setResultText(engine_.evaluate(formula, decimals, QX_FORMAT_SCIENTIFIC));
    stepButtonsUpdate();
}

void ConversionLogic::stepButtonsUpdate() {
    const QString value = view_.valueText();
    // The step buttons need a number ending in a digit: "12.5" enables them, while "12." does not.
    view_.setStepButtonsEnabled(!value.isEmpty() && value.back().isDigit() && engine_.isNumber(value));
}

void ConversionLogic::filterChanged(int list) {
    if (loading_ > 0) return;
    unitListFill(list);
    calc();
    filterSave(list);
}

void ConversionLogic::filterSave(int list) {
    config_.IniPutString(ConversionFilterKey(view_.functionText(), list), view_.filterText(list));
}

void ConversionLogic::stepDecimals(int delta) {
    const int n = config_.SafeCInt(view_.decimalsText()) + delta;
    // A step that would leave 0 to kMaxConversionDecimalStep is ignored and the text stays as it
    // was.
    if (n < 0 || n > kMaxConversionDecimalStep) return;
    view_.setDecimalsText(QString::number(n));
}

void ConversionLogic::stepQuantity(int step) {
    // When StepQuantity gives no value, the text is left as it was.
    if (std::optional<QString> stepped = StepQuantity(view_.valueText(), step, decimalPoint_))
        view_.setValueText(*stepped);
}

void ConversionLogic::swap() {
    // Both selections are read before the filters swap, because the new filter texts can refill
    // the lists and drop them. A unit the new filter hides stays unselected.
    ConversionUnit a, b;
    const bool hasA = view_.selectedUnit(0, a);
    const bool hasB = view_.selectedUnit(1, b);
    const QString filter0 = view_.filterText(0);
    const QString filter1 = view_.filterText(1);
    view_.setFilterText(0, filter1);
    view_.setFilterText(1, filter0);
    if (hasB) view_.selectUnit(0, b.name);
    if (hasA) view_.selectUnit(1, a.name);
    calc();
}

void ConversionLogic::selectFunction(const QString& name) {
    const QStringList names = view_.functions();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) != 0) continue;
        view_.setFunctionIndex(i);
        return;
    }
}

void ConversionLogic::forexRefresh() {
    engine_.rereadRates();
    // The engine lists the rate table only once it holds rates; choosing it
    // fills its lists from the new table.
    if (!view_.functions().contains(kForexFunction)) {
        functionListFill(kForexFunction);
        if (isForex()) evaluate();
        return;
    }
    // An already listed rate table needs a refill only while it is the current function.
    if (!isForex()) return;
    forexListsRefill();
}

void ConversionLogic::forexListsRefill() {
    ConversionUnit from, to;
    const bool hasFrom = view_.selectedUnit(0, from);
    const bool hasTo = view_.selectedUnit(1, to);
    // The formula is kept so that an unchanged rebuild can still be evaluated below.
    const QString formula = view_.builtFormula();
    {
        // The chosen units stay where the new table still has them.
        app::FlagGuard restoring(restoring_);
        unitListFill(0);
        if (engine_.paramCount(kForexFunction) > 1) unitListFill(1);
        if (hasFrom) view_.selectUnit(0, from.name);
        if (hasTo) view_.selectUnit(1, to.name);
    }
    calc();
    // The same formula raises no change, yet the rates behind it are new.
    if (view_.builtFormula() == formula) evaluate();
}

void ConversionLogic::unitsSave() {
    const QString function = view_.functionText();
    ConversionUnit unit;
    // A list that shows no row keeps the stored choice: a filter that
    // matches nothing must not forget the unit.
    if (view_.selectedUnit(0, unit)) config_.IniPutString(ConversionFromKey(function), unit.name);
    if (view_.selectedUnit(1, unit)) config_.IniPutString(ConversionToKey(function), unit.name);
}

void ConversionLogic::saveSettings() {
    // The batch groups the writes. A decimals text that is not a plain number, or that does not
    // round into 16 bits, is not written, so the stored value stays.
    app::ConfigBatch batch(config_);
    const QString decimals = view_.decimalsText();
    if (config_.isNumber(decimals))
        if (auto places = app::plainNumberValue(decimals, decimalPoint_))
            if (auto whole = app::roundToInt16(*places)) config_.IniPutInt(kDecPlacesKey, *whole);
    // A quantity that is not a plain number leaves the stored quantity as it was.
    if (auto value = app::plainNumberValue(view_.valueText(), decimalPoint_))
        config_.IniPutDouble(kValCurrentKey, *value);
    config_.IniPutString(kFnCurrentKey, view_.functionText());
    filterSave(0);
    filterSave(1);
    unitsSave();
}

}  // namespace qx

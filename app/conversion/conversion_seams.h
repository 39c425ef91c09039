#pragma once
// What the conversion window's logic reaches: the engine's conversion
// tables and evaluation, and the window's controls. The window implements
// the view over widgets; tests implement both with plain fakes.

#include <QString>
#include <QStringList>
#include <vector>

namespace qx {

struct ConversionUnit {
    QString name;
    QString aliases;  // comma-separated; the currency code for the rate table
};

class IConversionEngine {
public:
    virtual ~IConversionEngine() = default;
    // The conversion tables in the engine's order (the rate table only once
    // it holds rates).
    virtual QStringList conversionFunctions() = 0;
    // The fewest arguments the function takes.
    virtual int paramCount(const QString& function) = 0;
    virtual std::vector<ConversionUnit> units(const QString& function) = 0;
    virtual QString unitsDescription(const QString& function) = 0;
    virtual bool isNumber(const QString& text) = 0;
    // The formatted result of one evaluation (the engine's error text for a
    // formula it cannot evaluate); angle unit radians.
    virtual QString evaluate(const QString& formula, int decimals, int displayFormat) = 0;
    // Makes the engine read the rate files again now, so that its lists
    // show a rate file written a moment ago.
    virtual void rereadRates() {}
};

// One list's layout after a function change.
struct UnitListsLayout {
    bool sourceShown = false;
    bool targetShown = false;
    bool swapShown = false;
    enum class SourceWidth { Narrow, Wide, None } sourceWidth = SourceWidth::Narrow;
};

// The window's controls. Writes that change a text raise that control's
// change event, as the widgets do; the window forwards those events to the
// logic.
class IConversionView {
public:
    virtual ~IConversionView() = default;

    virtual void setFunctions(const QStringList& names) = 0;  // raises no event
    virtual QStringList functions() const = 0;
    virtual int functionIndex() const = 0;
    // Raises the function change when the selection moves.
    virtual void setFunctionIndex(int index) = 0;
    virtual QString functionText() const = 0;

    virtual QString valueText() const = 0;
    virtual void setValueText(const QString& text) = 0;
    virtual QString decimalsText() const = 0;
    virtual void setDecimalsText(const QString& text) = 0;
    virtual QString filterText(int list) const = 0;
    virtual void setFilterText(int list, const QString& text) = 0;
    virtual QString builtFormula() const = 0;
    virtual void setBuiltFormula(const QString& text) = 0;
    virtual QString resultText() const = 0;
    virtual void setResultText(const QString& text) = 0;
    virtual void setCategory(const QString& text) = 0;

    // Rows are (key = text = name, "Alternative" = aliases), unique by name;
    // the first row shown is selected.
    virtual void setUnitRows(int list, const std::vector<ConversionUnit>& rows) = 0;
    virtual void setListCaption(int list, const QString& caption) = 0;
    // The selected row, or nothing when the list has none selected.
    virtual bool selectedUnit(int list, ConversionUnit& unit) const = 0;
    // Selects the row keyed `name` and scrolls it into view; no such row,
    // no change.
    virtual void selectUnit(int list, const QString& name) = 0;
    virtual void applyLayout(const UnitListsLayout& layout) = 0;

    virtual void setValueBack(unsigned color) = 0;  // 0x00BBGGRR
    virtual void setInsertEnabled(bool on) = 0;
    virtual void setStepButtonsEnabled(bool on) = 0;
    virtual void setBusyPointer(bool on) = 0;
};

}  // namespace qx

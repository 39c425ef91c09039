#pragma once
// frmConversion, the conversion window: built from its table of controls,
// it holds the widgets, shows what its logic tells it and forwards its
// controls' events there.

#include "conversion/conversion_logic.h"
#include "conversion/conversion_seams.h"
#include "editor/editor_seams.h"
#include "editor/window_seams.h"
#include "shell/color_scheme.h"
#include "shell/forms.h"

#include <functional>
#include <memory>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QTreeWidget;

namespace qx {

inline const QString kConversionWindowName = QStringLiteral("frmConversion");

// What the window asks of the conversion part that made it.
class IConversionCommands {
public:
    virtual ~IConversionCommands() = default;
    virtual void showCurrencies() = 0;
    virtual void showHelp() = 0;
};

// What the window's commands reach outside it; a missing one is not called.
struct ConversionWindowPeers {
    IWindowCommands* program = nullptr;
    IConversionCommands* area = nullptr;
    IPrinting* printing = nullptr;
    // A key in one of the window's boxes.
    IBoxKeys* keys = nullptr;
    // The equation editor's box and its focus, for the insert buttons.
    IEquationEditor* editor = nullptr;
};

class ConversionWindow : public QxForm, public IConversionView {
    Q_OBJECT
public:
    ConversionWindow(FormContext context, app::Config& config, IConversionEngine& engine, QChar listSeparator,
                     QChar decimalPoint, ConversionWindowPeers peers);
    ~ConversionWindow() override;

    ConversionLogic& logic() { return *logic_; }
    void applyColors(const app::ColorScheme& scheme);
    // Stores the settings and the placement: the window is going for good.
    void unload();

    // IConversionView
    void setFunctions(const QStringList& names) override;
    QStringList functions() const override;
    int functionIndex() const override;
    void setFunctionIndex(int index) override;
    QString functionText() const override;
    QString valueText() const override;
    void setValueText(const QString& text) override;
    QString decimalsText() const override;
    void setDecimalsText(const QString& text) override;
    QString filterText(int list) const override;
    void setFilterText(int list, const QString& text) override;
    QString builtFormula() const override;
    void setBuiltFormula(const QString& text) override;
    QString resultText() const override;
    void setResultText(const QString& text) override;
    void setCategory(const QString& text) override;
    void setUnitRows(int list, const std::vector<ConversionUnit>& rows) override;
    void setListCaption(int list, const QString& caption) override;
    bool selectedUnit(int list, ConversionUnit& unit) const override;
    void selectUnit(int list, const QString& name) override;
    void applyLayout(const UnitListsLayout& layout) override;
    void setValueBack(unsigned color) override;
    void setInsertEnabled(bool on) override;
    void setStepButtonsEnabled(bool on) override;
    void setBusyPointer(bool on) override;

private:
    void buildMenus();
    void buildControls();
    void connectControls();
    void connectMenus();
    void insertFormula(bool replaceAll, bool selectAfter);
    QLineEdit* edit(const char* name) const;
    QTreeWidget* list(int index) const;

    app::Config& config_;
    ConversionWindowPeers peers_;
    QGridLayout* grid_ = nullptr;
    QComboBox* functions_ = nullptr;
    int insertShift_ = 0;
    std::unique_ptr<ConversionLogic> logic_;
};

}  // namespace qx

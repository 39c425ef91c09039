#pragma once
// The editor's two edit modes: a plain equation (1), or a stored
// user-defined formula edited in place (0), with the captions and controls
// of each; saving the equation as a new formula or writing the edited one
// back; and Enter, which replaces the equation by its value.

#include "editor/editor_engine.h"
#include "editor/evaluation_road.h"

#include <QStringList>
#include <functional>

namespace qx {

inline constexpr int kEditStoredFormula = 0;
inline constexpr int kEditEquation = 1;

QString trigUnitsName(int unit);
// 2 for a function (its name holds a bracket), 1 for a variable.
int formulaKindFromName(const QString& name);

// The equation that turns the shown result back into its value, by the
// display format; empty when the result cannot be taken over. A DMS result
// is degrees, read back into the angle unit (0 Rad, 1 Deg, 2 Grad) the
// equation is evaluated in. The decimal value is asked for only by the
// formats that show no plain number.
QString replacementEquation(int displayFormat, int angleUnit, const QString& result,
                            const std::function<QString()>& decimalValue);

struct EditCaptions {
    QString editor;
    QString miniBar;
    QString bigMac;
};
EditCaptions editCaptions(const QString& text);

struct SaveButtonState {
    QString caption;
    QString tip;
    QString menuCaption;
    bool emphasised = false;
};

struct UsedByState {
    QString label;
    QStringList names;
    bool comboVisible = false;
    bool gotoEnabled = false;
    bool previousEnabled = false;
};

class IEditModeView {
public:
    virtual ~IEditModeView() = default;
    virtual void setEditCaptions(const EditCaptions& captions) = 0;
    virtual void setSaveButton(const SaveButtonState& state) = 0;
    virtual void setCancelTip(const QString& tip) = 0;
    virtual void setStoredFormulaControls(bool visible) = 0;
    virtual void setUsedBy(const UsedByState& state) = 0;
    virtual void bringEditorsToFront() = 0;
};

// Calls to the formula collection's windows and dialogs, owned elsewhere.
struct EditModeHooks {
    // Writes a record; an error text goes to the feedback panel.
    std::function<void(const QString& name, const QString& formula, const QString& description,
                       const DisplayOptions& options)>
        updateRecord;
    std::function<void(IEquationBox&)> undoPush;
    // Empties the undo list: an opened formula starts a list of its own.
    std::function<void(IEquationBox&)> undoClear;
    std::function<int()> gotoStackCount;
    std::function<void()> clearGotoStack;
    std::function<void(const QString& name)> gotoStackPush;
    std::function<QString()> gotoStackPop;  // empty when the stack is
    // The add-formula dialog, new, with the box's text as formula.
    std::function<void(IEquationBox& box, const QString& formula)> showAddNew;
    // The add-formula dialog, new, named "<Name>", at the formula list.
    std::function<void()> showAddBlank;
    std::function<QString()> formListSelectedName;
    std::function<void(const DisplayOptions&)> applyDisplayOptions;
    std::function<void(int kind)> editKindChanged;
    // The one-line bar's and the large-print view's share of the captions
    // and of coming to the front; set while those windows are loaded.
    std::function<void(const EditCaptions&)> otherViewCaptions;
    std::function<void()> otherViewsToFront;
};

class EditModes {
public:
    EditModes(AppState& state, EvaluationRoad& road, IEditorEngine& engine);

    void setView(IEditModeView* view) { view_ = view; }
    IEditModeView* view() const { return view_; }
    EditModeHooks& hooks() { return hooks_; }

    void setEditMode(int mode, const QString& text);
    // The record's formula, after its display options became the editor's.
    QString formulaWithDisplayOptions(const QString& name);
    void editFormulaFromList();
    void cancelFormulaEdit(bool keepEquation);
    // Leaves the stored formula as it stands, the editor's text becoming the
    // plain equation; nothing is written.
    void endFormulaEdit();
    void equationSaveAs(IEquationBox& box);
    void updateEditedUdf(IEquationBox& box);
    void saveAsNewUdf(IEquationBox& box);
    void newFormulaDialog();
    void updateUdfRecordFromEditor(const QString& name, const QString& formula, const DisplayOptions& options);
    bool autoUpdateUdfActive() const;
    // The automatic-update switch: on writes the edited text now, off puts
    // back the formula and options the record had when its editing began.
    void autoUpdateSwitched(bool on);
    void replaceByResult(IEquationBox& box);
    // The goto buttons: on to a formula that uses this one, or back.
    void gotoAttached(const QString& name);
    void gotoPreviousAttached();
    UsedByState usedBy(const QString& name);

    const QString& editUdfName() const { return editUdfName_; }
    const QString& editUdfFormula() const { return editUdfFormula_; }
    const DisplayOptions& editUdfOptions() const { return editUdfOptions_; }
    int editUdfKind() const { return editUdfKind_; }
    IEquationBox* saveAsBox() const { return saveAsBox_; }

private:
    void applyOptions(const DisplayOptions& options);
    void setCaptions(const QString& text);

    AppState& state_;
    EvaluationRoad& road_;
    IEditorEngine& engine_;
    IEditModeView* view_ = nullptr;
    EditModeHooks hooks_;
    QString editUdfName_;
    QString editUdfFormula_;
    DisplayOptions editUdfOptions_;
    int editUdfKind_ = 0;
    IEquationBox* saveAsBox_ = nullptr;
};

}  // namespace qx

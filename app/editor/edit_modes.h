#pragma once
// The editor's two edit modes: a plain equation (1), or a stored
// user-defined formula edited in place (0), with the captions and controls
// of each; saving the equation as a new formula or writing the edited one
// back; and Enter, which replaces the equation by its value.

#include "editor/editor_engine.h"
#include "editor/evaluation_road.h"
#include "editor/name_kinds.h"
#include "editor/window_seams.h"

#include <QStringList>
#include <functional>

namespace qx {

inline constexpr int kEditStoredFormula = 0;
inline constexpr int kEditEquation = 1;

QString trigUnitsName(int unit);
// kStoredFunction when the name holds a bracket, else kStoredVariable.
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

// The formula collection as the edit modes reach it: its records, the
// list's selection, the goto stack and the add dialog.
class IStoredFormulas {
public:
    virtual ~IStoredFormulas() = default;
    // Writes a record; an error text goes to the feedback panel.
    virtual void updateRecord(const QString& name, const QString& formula, const QString& description,
                              const DisplayOptions& options) = 0;
    virtual QString selectedName() const = 0;
    virtual int gotoStackCount() const = 0;
    virtual void clearGotoStack() = 0;
    virtual void gotoStackPush(const QString& name) = 0;
    virtual QString gotoStackPop() = 0;  // empty when the stack is
    // The add-formula dialog, new, with this formula, at the editor.
    virtual void showAddNew(const QString& formula) = 0;
    // The add-formula dialog, new, named "<Name>", at the formula list.
    virtual void showAddBlank() = 0;
};

// The one-line bar's and the large-print view's share of the captions and
// of coming to the front.
class IOtherEditorViews {
public:
    virtual ~IOtherEditorViews() = default;
    virtual void setCaptions(const EditCaptions& captions) = 0;
    virtual void bringToFront() = 0;
};

// The parts the edit modes call; a missing one is not called.
struct EditModePeers {
    IStoredFormulas* formulas = nullptr;
    IUndoList* undo = nullptr;
    IOtherEditorViews* otherViews = nullptr;
};

// Calls to the editor window and the editor state, set where they are.
struct EditModeHooks {
    // The editor window's, while it is loaded; else the options become the
    // defaults.
    std::function<void(const DisplayOptions&)> applyDisplayOptions;
    std::function<void(int kind)> editKindChanged;
};

class EditModes : public IFormulaEditing, public IAutoUpdate {
public:
    EditModes(AppState& state, EvaluationRoad& road, IEditorEngine& engine);

    void setView(IEditModeView* view) { view_ = view; }
    IEditModeView* view() const { return view_; }
    EditModeHooks& hooks() { return hooks_; }
    EditModePeers& peers() { return peers_; }

    void setEditMode(int mode, const QString& text);
    // The record's formula, after its display options became the editor's.
    QString formulaWithDisplayOptions(const QString& name);
    void editFormulaFromList() override;
    void cancelFormulaEdit(bool keepEquation);
    // Leaves the stored formula as it stands, the editor's text becoming the
    // plain equation; nothing is written.
    void endFormulaEdit() override;
    void equationSaveAs(IEquationBox& box);
    void updateEditedUdf(IEquationBox& box);
    void saveAsNewUdf(IEquationBox& box);
    void newFormulaDialog() override;
    void updateUdfRecordFromEditor(const QString& name, const QString& formula, const DisplayOptions& options);
    bool autoUpdateUdfActive() const override;
    // The edited formula's record, written from the editor.
    void autoUpdateRecord(const QString& formula, const DisplayOptions& options) override;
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
    EditModePeers peers_;
    QString editUdfName_;
    QString editUdfFormula_;
    DisplayOptions editUdfOptions_;
    int editUdfKind_ = kNoStoredFormula;
    IEquationBox* saveAsBox_ = nullptr;
};

}  // namespace qx

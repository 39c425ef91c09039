#pragma once
// The add and edit formula dialog's logic: one user-defined formula created,
// updated, copied or renamed. The name is checked through the engine as it
// is typed and the formula evaluated live; acceptance goes through the
// bridge's record operations, whose errors show in the editor's feedback
// panel.

#include "editor/editor_seams.h"
#include "collection/formula_bridge.h"

#include <functional>

namespace qx {

enum FormAddMode { kFormAddUpdate = 0, kFormAddNew = 1, kFormAddCopy = 2, kFormAddRename = 3 };

QString formAddModeName(int mode);
// "Quandrelix New user-defined formula"
QString formAddCaption(int mode);
inline const QString kEmptyNameMessage = QStringLiteral("User-defined formula name cannot be zero length");

class IFormAddView {
public:
    virtual ~IFormAddView() = default;
    virtual QString nameText() const = 0;
    virtual void setNameText(const QString& text) = 0;
    virtual void setNameList(const QStringList& names) = 0;
    virtual void setNameEditable(bool on) = 0;
    virtual void focusName() = 0;
    virtual QString formulaText() const = 0;
    virtual void setFormulaText(const QString& text) = 0;  // also its tip
    virtual QString descriptionText() const = 0;
    virtual void setDescriptionText(const QString& text) = 0;
    virtual void setCaption(const QString& text) = 0;
    virtual void setAcceptCaption(const QString& text) = 0;
    virtual void setAcceptEnabled(bool on) = 0;
    virtual bool acceptEnabled() const = 0;
    virtual void setPanelText(const QString& text) = 0;
    virtual void setResultLabel(const QString& text) = 0;
};

class FormAddLogic {
public:
    FormAddLogic(AppState& state, IFormulaEngine& engine, FormulaBridge& bridge, IEvaluator& evaluator);

    void setView(IFormAddView* view) { view_ = view; }
    // Closes the dialog and gives the focus back to the equation box.
    std::function<void()> close;

    void show(int mode, const QString& name, const QString& formula, const QString& description);
    QString checkNameValid(const QString& name);
    QString checkNameExists(const QString& name);
    void validate();
    void testFormula(const QString& formula);
    bool save();
    void accept();
    int mode() const { return mode_; }
    const QString& formerName() const { return formerName_; }

private:
    AppState& state_;
    IFormulaEngine& engine_;
    FormulaBridge& bridge_;
    IEvaluator& evaluator_;
    IFormAddView* view_ = nullptr;
    int mode_ = kFormAddNew;
    QString formerName_;
};

}  // namespace qx

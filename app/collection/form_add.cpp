/*
 * Runs the add and edit dialog through the IFormAddView interface. show loads the view for a mode
 * and tests the formula. validate runs on each edit: it checks the name, then, for modes other
 * than Update, that the name is not in use. Only after that does it test the formula and enable
 * accept. save sends the trimmed texts through the bridge's record operations; on failure it keeps
 * the dialog open with the error in the panel. On success it closes the dialog and selects the
 * record.
 */
#include "collection/form_add.h"

#include "editor/evaluation_road.h"

namespace qx {

// An unknown mode gives an empty name, so the caption lacks a mode word.
QString formAddModeName(int mode) {
    switch (mode) {
        case kFormAddUpdate: return QStringLiteral("Update");
        case kFormAddNew: return QStringLiteral("New");
        case kFormAddCopy: return QStringLiteral("Copy");
        case kFormAddRename: return QStringLiteral("Rename");
        default: return QString();
    }
}

QString formAddCaption(int mode) {
    // Example: kFormAddCopy gives the program title, " Copy", then " user-defined formula".
    return kProgramTitle + u' ' + formAddModeName(mode) + QStringLiteral(" user-defined formula");
}

FormAddLogic::FormAddLogic(AppState& state, IFormulaEngine& engine, FormulaBridge& bridge, IEvaluator& evaluator)
    : state_(state), engine_(engine), bridge_(bridge), evaluator_(evaluator) {}

void FormAddLogic::show(int mode, const QString& name, const QString& formula, const QString& description) {
    // Before a view is attached, show does nothing.
    if (!view_) return;
    mode_ = mode;
    view_->setNameList(bridge_.formulaNames());
    view_->setNameText(name);
    // formerName_ keeps the shown name so that Rename knows which record to rename.
    formerName_ = name;
    view_->setFormulaText(collapseControlChars(formula));
    view_->setDescriptionText(description);
    // In Update mode the name box is not editable.
    const bool editable = mode != kFormAddUpdate;
    view_->setNameEditable(editable);
    if (editable) view_->focusName();
    view_->setCaption(formAddCaption(mode));
    view_->setAcceptCaption(u'&' + formAddModeName(mode));
    // Accept stays off until validate passes.
    view_->setAcceptEnabled(false);
    view_->setPanelText(QString());
    testFormula(view_->formulaText());
}

QString FormAddLogic::checkNameValid(const QString& name) {
    return name.isEmpty() ? kEmptyNameMessage : engine_.nameValid(name);
}

QString FormAddLogic::checkNameExists(const QString& name) { return engine_.nameExists(name); }

void FormAddLogic::validate() {
    if (!view_) return;
    const QString name = view_->nameText().trimmed();
    QString message = checkNameValid(name);
    // The existence check covers modes 1 to 3 (New, Copy, Rename); Update (0) skips it.
    if (message.isEmpty() && mode_ >= kFormAddNew && mode_ <= kFormAddRename) message = checkNameExists(name);
    if (!message.isEmpty()) {
        view_->setPanelText(message);
        view_->setAcceptEnabled(false);
        return;
    }
    // The test result does not gate accept; only the name checks do.
    testFormula(view_->formulaText());
    view_->setAcceptEnabled(true);
}

void FormAddLogic::testFormula(const QString& formula) {
    if (!view_) return;
    // The test's answer lands in the panel under the label "Current Result:".
    evaluator_.startTest(formula, nullptr, clampedDisplayOptions(state_.defDisplayOptions),
                         [this](const QString& text, int) {
                             view_->setResultLabel(QStringLiteral("Current Result:"));
                             view_->setPanelText(text);
                         });
}

bool FormAddLogic::save() {
    if (!view_) return false;
    const QString name = view_->nameText().trimmed();
    const QString formula = view_->formulaText().trimmed();
    const QString description = view_->descriptionText().trimmed();
    const DisplayOptions options = clampedDisplayOptions(state_.defDisplayOptions);
    bool ok = false;
    QString error;
    switch (mode_) {
        case kFormAddNew:
        case kFormAddCopy: ok = bridge_.formulaNewRecord(name, formula, description, options, &error); break;
        case kFormAddRename: {
            // After a rename whose update failed the record already has the
            // new name: a second try only updates it.
            if (formerName_ != name) {
                if (!bridge_.formulaRename(formerName_, name, &error)) {
                    // The dialog stays open; the reason shows where the user looks.
                    view_->setPanelText(error);
                    return false;
                }
                formerName_ = name;
            }
            ok = bridge_.formulaUpdateRecord(name, formula, description, options, &error);
            break;
        }
        case kFormAddUpdate: ok = bridge_.formulaUpdateRecord(name, formula, description, options, &error); break;
        default: return false;
    }
    // A record the engine refused keeps the dialog open, so what the user
    // typed is still there to correct, with the reason beside it.
    if (!ok) {
        view_->setPanelText(error);
        return false;
    }
    // The dialog is closed before the list selects the saved name.
    if (close) close();
    bridge_.formListSelectByName(name);
    return ok;
}

void FormAddLogic::accept() {
    // The Return key also comes here, so the disabled button's state is checked again.
    if (!view_ || !view_->acceptEnabled()) return;
    save();
}

}  // namespace qx

/*
 * Declares the window behind the add and edit dialog. It implements IFormAddView, so its logic
 * reads and writes the name, formula, description, caption, accept button and result texts through
 * these overrides rather than through the Qt controls. The logic is held by reference, so it must
 * outlive the window.
 */
#pragma once
// frmFormAdd, the add and edit formula dialog: built from its table of
// controls, kept on top while open, forwarding to its logic.

#include "collection/form_add.h"
#include "shell/forms.h"


class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qx {

inline const QString kFormAddWindowName = QStringLiteral("frmFormAdd");

class FormAddWindow : public QxForm, public IFormAddView {
    Q_OBJECT
public:
    FormAddWindow(FormContext context, FormAddLogic& logic);
    ~FormAddWindow() override;


    // IFormAddView
    QString nameText() const override;
    void setNameText(const QString& text) override;
    void setNameList(const QStringList& names) override;
    void setNameEditable(bool on) override;
    void focusName() override;
    QString formulaText() const override;
    void setFormulaText(const QString& text) override;
    QString descriptionText() const override;
    void setDescriptionText(const QString& text) override;
    void setCaption(const QString& text) override { setWindowTitle(text); }
    void setAcceptCaption(const QString& text) override;
    void setAcceptEnabled(bool on) override;
    bool acceptEnabled() const override;
    void setPanelText(const QString& text) override;
    void setResultLabel(const QString& text) override;

private:
    void buildControls();
    void connectControls();
    // The line edits are reached through this lookup by name instead of being held as members,
    // unlike the names combo and the accept button.
    QLineEdit* edit(const char* name) const;

    FormAddLogic& logic_;
    QComboBox* names_ = nullptr;
    QPushButton* accept_ = nullptr;
};

}  // namespace qx

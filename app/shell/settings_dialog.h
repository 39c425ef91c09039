#pragma once
// frmQXSetup, the settings dialog: a page that edits the colour scheme on
// sample boxes, one row per element, stored only on "Accept"; and a page of
// general switches that take effect and are stored the moment they are
// clicked. It reaches the rest of the program only through its links.

#include "platform/services.h"
#include "shell/color_picker.h"
#include "shell/color_scheme.h"
#include "shell/forms.h"
#include "shell/settings_seams.h"

#include <QPointer>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QLineEdit;

namespace qx {

inline const QString kSettingsDialogName = QStringLiteral("frmQXSetup");
inline const QString kNoTrayNote = QStringLiteral("No system tray is available: hidden windows are minimised");
inline const QString kResetColorsPrompt = QStringLiteral("Reset the colors to their factory settings");

// What the switches reach; a null part leaves its switches inert.
struct SettingsDialogLinks {
    ITraySwitch* tray = nullptr;
    IStartSwitches* start = nullptr;
    IPreferences* preferences = nullptr;
    ISettingsViews* views = nullptr;
};

struct SettingsDialogParts {
    app::ColorScheme* scheme = nullptr;
    app::Config* config = nullptr;
    app::MessageService* messages = nullptr;
    app::ColorFontDialogService* dialogs = nullptr;
    bool noStayOnTop = false;
    SettingsDialogLinks links;
    std::function<void()> closed;  // runs once as the dialog closes
};

class SettingsDialog : public QxForm {
    Q_OBJECT
public:
    SettingsDialog(FormContext context, SettingsDialogParts parts);
    ~SettingsDialog() override;

    QLineEdit* sampleBox(int element) const;
    ColorPicker* picker() const { return picker_; }

    // "Change" of a row: the picker for that element.
    void openPicker(int element);
    void acceptColors();
    void defaultColors();
    void cancelColors();
    // Any close: the picker goes, stay-on-top is cleared, the placement saved.
    void closeDialog();

protected:
    bool event(QEvent* event) override;

private:
    void buildControls();
    QWidget* buildColorPage();
    QWidget* buildGeneralPage();
    void connectControls();
    void loadValues();
    void showSchemeOnSamples();
    void wordOptionClicked();
    void keepOnTop(bool on);
    QCheckBox* check(const char* name) const;

    SettingsDialogParts parts_;
    FormContext context_;
    QPointer<ColorPicker> picker_;
    bool loading_ = false;
    bool closing_ = false;
};

}  // namespace qx

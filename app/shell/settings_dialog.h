#pragma once
// frmQXSetup, the settings dialog: a page that edits the colour scheme on
// sample boxes, one row per element, stored only on "Accept"; and a page of
// general switches that take effect and are stored the moment they are
// clicked. It reaches the rest of the program only through its links.

#include "platform/services.h"
#include "shell/color_picker.h"
#include "shell/color_scheme.h"
#include "shell/forms.h"

#include <QPointer>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QLineEdit;

namespace qx {

inline const QString kSettingsDialogName = QStringLiteral("frmQXSetup");
inline const QString kNoTrayNote = QStringLiteral("No system tray is available: hidden windows are minimised");
inline const QString kResetColorsPrompt = QStringLiteral("Reset the colors to their factory settings");

struct SettingsDialogLinks {
    std::function<bool()> showInSysTray;
    std::function<bool()> trayAvailable;  // the desktop has a tray now
    std::function<void(bool)> sysTraySet;
    std::function<bool()> runAtStartupGet;
    std::function<void(bool)> runAtStartupSet;
    std::function<bool()> functionFeedback;
    std::function<void(bool)> functionFeedbackSet;
    std::function<bool()> preferWinHelp;
    std::function<void(bool)> setHelpPreference;
    std::function<void(bool& capitalize, bool& commaSeparate)> loadWordDisplayOptions;
    std::function<void(bool capitalize, bool commaSeparate)> saveWordDisplayOptions;
    // The editor's formula evaluated again, so a result in words follows.
    std::function<void()> equationTextChanged;
    std::function<void()> showCurrencies;
    std::function<void()> showSyntaxColorConfigure;
    // The stored scheme onto every window that shows it.
    std::function<void()> colorsApply;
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

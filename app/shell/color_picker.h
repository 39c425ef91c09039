#pragma once
// FrmColorPicker: edits the look of one colour element on a sample box of
// its own, by red, green and blue sliders for the back and the fore colour,
// the desktop's colour dialog, the font dialog, or the factory look. Every
// change goes straight through to its target, the settings dialog's sample
// box for the element; the scheme itself changes only on "Default" and
// "Cancel".

#include "platform/services.h"
#include "shell/color_scheme.h"
#include "shell/forms.h"

#include <QPointer>

#include <functional>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QScrollBar;

namespace qx {

inline const QString kColorPickerName = QStringLiteral("FrmColorPicker");

inline constexpr int kPickerMinFontSize = app::kMinColorFontSize;
inline constexpr int kPickerMaxFontSize = app::kMaxColorFontSize;
inline const QString kFontSizeMessage = QStringLiteral("The font size must be between 2 and 16 points.");

struct ColorPickerParts {
    app::ColorScheme* scheme = nullptr;
    app::Config* config = nullptr;
    app::MessageService* messages = nullptr;
    app::ColorFontDialogService* dialogs = nullptr;
    bool noStayOnTop = false;
    // Runs once as the picker closes (the settings dialog comes back on top).
    std::function<void()> closed;
};

class ColorPicker : public QxForm {
    Q_OBJECT
public:
    enum Group { kBackGroup = 0, kForeGroup = 1 };

    ColorPicker(FormContext context, ColorPickerParts parts);
    ~ColorPicker() override;

    QScrollBar* slider(const char* colour, int group) const;

    // The box every change goes to, and the settings dialog's Accept button.
    void setTarget(QWidget* target, QAbstractButton* acceptButton);
    void setElement(int element) { element_ = element; }
    // The row's sample text; the picker then takes the target's look.
    void setSampleText(const QString& text);

    void loadFromTarget();
    void sliderMoved(int group);
    void pickColor(int group);
    void pickFont();
    void setDefault();
    void cancel();
    void accept();
    void closeDialog();

private:
    void buildControls();
    QWidget* buildGroup(int group, const QString& title);
    void connectControls();
    void refreshGroup(int group);
    void setSliders(int group, int red, int green, int blue);
    app::ColorValue groupColor(int group) const;
    void keepOnTop(bool on);
    void setOkEnabled(bool on);

    ColorPickerParts parts_;
    QLineEdit* sample_ = nullptr;
    QPointer<QWidget> target_;
    QPointer<QAbstractButton> acceptButton_;
    std::optional<int> element_;
    bool busy_ = false;
    bool closing_ = false;
};

}  // namespace qx

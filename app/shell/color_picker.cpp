/*
 * Builds the colour picker's window and keeps three things in step: the sliders with their number
 * boxes, the picker's own sample box, and the target box in the settings dialog. Changes flow from
 * a slider, the colour or font dialog, or Default, through sliderMoved or pickFont, to the sample
 * and the target; loadFromTarget goes the other way. The busy_ flag stops the picker's own slider
 * and text writes from counting as user changes. The target and element come later through
 * setTarget and setElement.
 */
#include "shell/color_picker.h"

#include "shell/app_state.h"
#include "shell/color_widgets.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace qx {

namespace {

constexpr const char* kColours[] = {"Red", "Green", "Blue"};

// indexed("hscrRed", 1) gives "hscrRed_1"; every per-group control is named this way and looked up
// by that name.
QString indexed(const char* name, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index); }

}  // namespace

ColorPicker::ColorPicker(FormContext context, ColorPickerParts parts)
    : QxForm(kColorPickerName, RestoreMode::PositionOnly, false, std::move(context)), parts_(std::move(parts)) {
    setWindowTitle(QStringLiteral("Quandrelix Color Picker "));
    buildControls();
    connectControls();
    // This comes after the controls are built and restores only the window's position.
    formOpenRestore();
    keepOnTop(true);
    // Escape goes through closeDialog, so the closed callback still runs.
    closeOnEscape([this] { closeDialog(); });
}

ColorPicker::~ColorPicker() = default;

QScrollBar* ColorPicker::slider(const char* colour, int group) const {
    return control<QScrollBar>(indexed((QByteArray("hscr") + colour).constData(), group));
}

QWidget* ColorPicker::buildGroup(int group, const QString& title) {
    auto* frame = new QGroupBox(title);
    frame->setObjectName(indexed("FrameForeground", group));
    addControl(frame);
    auto* grid = new QGridLayout(frame);
    for (int row = 0; row < 3; ++row) {
        const QByteArray colour(kColours[row]);
        grid->addWidget(new QLabel(QString::fromLatin1(colour), frame), row, 0);
        auto* bar = new QScrollBar(Qt::Horizontal, frame);
        bar->setObjectName(indexed(("hscr" + colour).constData(), group));
        bar->setRange(0, 255);
        bar->setMinimumWidth(160);
        addControl(bar);
        grid->addWidget(bar, row, 1);
        auto* value = new QLineEdit(QStringLiteral("0"), frame);
        value->setObjectName(indexed(("txt" + colour).constData(), group));
        value->setReadOnly(true);
        // The box is wide enough for four digits plus a margin, which holds any slider value up to
        // 255.
        value->setFixedWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        addControl(value);
        grid->addWidget(value, row, 2);
    }
    auto* pick = new QPushButton(QStringLiteral("Pick a color.."), frame);
    pick->setObjectName(indexed("cbPickColor", group));
    pick->setAutoDefault(false);
    addControl(pick);
    grid->addWidget(pick, 3, 0, 1, 3);
    return frame;
}

void ColorPicker::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    auto* groups = new QHBoxLayout;
    groups->addWidget(buildGroup(kBackGroup, QStringLiteral("Background Color")));
    groups->addWidget(buildGroup(kForeGroup, QStringLiteral("Foreground Text Color")));
    column->addLayout(groups);

    auto* sampleRow = new QHBoxLayout;
    sampleRow->addWidget(new QLabel(QStringLiteral("Sample"), central));
    sample_ = new QLineEdit(central);
    sample_->setObjectName(QStringLiteral("tbSample"));
    sample_->setReadOnly(true);
    addControl(sample_);
    sampleRow->addWidget(sample_, 1);
    column->addLayout(sampleRow);

    column->addLayout(buttonRow(central, {{"cmdOk", "&Accept"},
                                          {"cmdCancel", "Cancel"},
                                          {"cbFont", "&Font.."},
                                          {"cbSetDefaultFont", "Default"}}));
}

void ColorPicker::connectControls() {
    for (int group : {kBackGroup, kForeGroup}) {
        for (const char* colour : kColours)
            connect(slider(colour, group), &QScrollBar::valueChanged, this, [this, group] { sliderMoved(group); });
        connect(control<QPushButton>(indexed("cbPickColor", group)), &QPushButton::clicked, this,
                [this, group] { pickColor(group); });
    }
    connect(sample_, &QLineEdit::textChanged, this, [this] {
        // A new sample text from setSampleText reloads the look from the target, unless the picker
        // itself is writing.
        if (!busy_) loadFromTarget();
    });
    auto clicked = [this](const char* name, void (ColorPicker::*fn)()) {
        connect(control<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this, fn);
    };
    clicked("cmdOk", &ColorPicker::accept);
    clicked("cmdCancel", &ColorPicker::cancel);
    clicked("cbFont", &ColorPicker::pickFont);
    clicked("cbSetDefaultFont", &ColorPicker::setDefault);
}

void ColorPicker::setTarget(QWidget* target, QAbstractButton* acceptButton) {
    target_ = target;
    acceptButton_ = acceptButton;
}

void ColorPicker::setSampleText(const QString& text) {
    // Setting the same text would raise no textChanged, so the load is called directly to still
    // take the target's look.
    if (sample_->text() == text)
        loadFromTarget();
    else
        sample_->setText(text);
}

void ColorPicker::setSliders(int group, int red, int green, int blue) {
    slider("Red", group)->setValue(red);
    slider("Green", group)->setValue(green);
    slider("Blue", group)->setValue(blue);
}

app::ColorValue ColorPicker::groupColor(int group) const {
    const auto component = [this, group](const char* colour) {
        return static_cast<app::ColorValue>(slider(colour, group)->value());
    };
    // Red is the low byte, green the next and blue the third: red 255, green 128, blue 0 gives
    // 0x0080FF.
    return component("Red") | component("Green") << 8 | component("Blue") << 16;
}

void ColorPicker::loadFromTarget() {
    if (!target_) return;
    {
        // The guard ends before the refreshes below. The slider moves it causes are ignored by
        // sliderMoved, so nothing is pushed back to the target.
        app::FlagGuard busy(busy_);
        sample_->setFont(target_->font());
        app::ColorApplyLook(sample_, app::ColorLookOf(target_));
        const QPalette desktop = QGuiApplication::palette();
        int red = 0, green = 0, blue = 0;
        app::ColorSplitRgb(app::widgetBackColor(target_), desktop, red, green, blue);
        setSliders(kBackGroup, red, green, blue);
        app::ColorSplitRgb(app::widgetForeColor(target_), desktop, red, green, blue);
        setSliders(kForeGroup, red, green, blue);
    }
    refreshGroup(kBackGroup);
    refreshGroup(kForeGroup);
    // The look was just loaded and nothing has changed yet, so Accept starts disabled.
    setOkEnabled(false);
}

void ColorPicker::refreshGroup(int group) {
    for (const char* colour : kColours)
        control<QLineEdit>(indexed((QByteArray("txt") + colour).constData(), group))
            ->setText(QString::number(slider(colour, group)->value()));
    const app::ColorValue colour = groupColor(group);
    // Only this group's colour changes on the sample; the other colour is kept as the sample shows
    // it.
    if (group == kForeGroup)
        app::ColorApplyColors(sample_, app::widgetBackColor(sample_), colour);
    else
        app::ColorApplyColors(sample_, colour, app::widgetForeColor(sample_));
}

void ColorPicker::sliderMoved(int group) {
    // Moves made while busy_ is up (by loadFromTarget or pickColor) are ignored here.
    if (busy_) return;
    app::FlagGuard busy(busy_);
    refreshGroup(group);
    // The target takes both colours from the sample, so a change to the fore colour does not reset
    // the back colour.
    app::ColorApplyColors(target_, app::widgetBackColor(sample_), app::widgetForeColor(sample_));
    setOkEnabled(true);
}

void ColorPicker::pickColor(int group) {
    if (!parts_.dialogs) return;
    // Stay-on-top is dropped for as long as the colour dialog is open and put back afterwards,
    // whatever the answer.
    keepOnTop(false);
    const app::ColorValue now = groupColor(group);
    const std::optional<QColor> chosen =
        parts_.dialogs->pickColor(QColor(now & 0xFF, (now >> 8) & 0xFF, (now >> 16) & 0xFF));
    if (chosen && chosen->isValid()) {
        {
            // The three setValue calls run under the flag, so none of them updates the target; the
            // one sliderMoved afterwards does it once.
            app::FlagGuard busy(busy_);
            setSliders(group, chosen->red(), chosen->green(), chosen->blue());
        }
        sliderMoved(group);
    }
    keepOnTop(true);
}

void ColorPicker::pickFont() {
    if (!parts_.dialogs) return;
    // The dialog opens on the font actually drawn: a stored family that is
    // not installed would make it fall back to one without the bold style.
    const QFont font = sample_->font();
    const QFontInfo drawn(font);
    // A font sized in pixels reports pointSizeF as -1, so the size the font is drawn at is used
    // instead; 11.6 points rounds to 12.
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : drawn.pointSizeF();
    const app::FontChoice start{drawn.family(), static_cast<int>(std::nearbyint(size)), font.bold()};
    keepOnTop(false);
    const std::optional<app::FontChoice> chosen = parts_.dialogs->pickFont(start);
    keepOnTop(true);
    // OK without a change keeps the element's own name, bold and size.
    if (!chosen || *chosen == start) return;
    // The desktop's font dialog offers every size: one outside the bounds
    // the colour elements are drawn in is refused here, and nothing changes.
    if (chosen->pointSize < kPickerMinFontSize || chosen->pointSize > kPickerMaxFontSize) {
        if (parts_.messages) parts_.messages->warn(kFontSizeMessage);
        return;
    }
    // The sample and the target get the same font; a target that has been deleted is skipped.
    for (QWidget* box : {static_cast<QWidget*>(sample_), target_.data()}) {
        if (!box) continue;
        app::ColorRecord look = app::ColorLookOf(box);
        // Only bold, family and size change; the colours in the look stay as they were.
        look.Bold = chosen->bold;
        look.FontName = chosen->family;
        look.Size = static_cast<int16_t>(chosen->pointSize);
        app::ColorApplyLook(box, look);
    }
    setOkEnabled(true);
}

void ColorPicker::setDefault() {
    if (!element_ || !parts_.scheme || !parts_.config) return;
    // Resets the element's record in the scheme to the factory look without reading the
    // configuration file.
    parts_.scheme->ColorLoad(*parts_.config, *element_, true);
    app::ColorApplyToTextBox(target_, *parts_.scheme, *element_);
    // loadFromTarget disables OK, so OK is enabled again after it.
    loadFromTarget();
    setOkEnabled(true);
    // The scheme already holds the factory look: the settings dialog may
    // store it.
    if (acceptButton_) acceptButton_->setEnabled(true);
}

void ColorPicker::cancel() {
    if (element_ && parts_.scheme) {
        // Puts back the element's record from the scheme's edited copy, then shows that look on
        // the target and the sliders.
        parts_.scheme->record(*element_) = parts_.scheme->edited;
        app::ColorApplyToTextBox(target_, *parts_.scheme, *element_);
        loadFromTarget();
    }
    closeDialog();
}

void ColorPicker::accept() {
    // Accept writes nothing to the scheme; it only enables the settings dialog's Accept button so
    // that dialog can store the changes.
    if (acceptButton_) acceptButton_->setEnabled(true);
    closeDialog();
}

void ColorPicker::keepOnTop(bool on) {
    // With the NoStayOnTop switch set, every stay-on-top change is skipped.
    if (!parts_.noStayOnTop) setStayOnTop(on);
}

void ColorPicker::setOkEnabled(bool on) { control(QStringLiteral("cmdOk"))->setEnabled(on); }

void ColorPicker::closeDialog() {
    // Escape, Accept and Cancel all end here; the flag makes a second call do nothing, so
    // parts_.closed runs once.
    if (closing_) return;
    closing_ = true;
    keepOnTop(false);
    dismiss(parts_.closed);
}

}  // namespace qx

/*
 * Puts scheme records onto widgets, buttons and list rows and reads a widget's look back into a
 * record. Each colour is resolved to a QColor only for the palette, while the raw 32-bit value is
 * also stored as a widget property. Capturing then reads those properties before the palette, so a
 * system colour survives a round trip. ColorsApply walks a ColorTargets set in a fixed order and
 * then runs the two callbacks, so results are redrawn with colours that are already in place.
 */
#include "shell/color_widgets.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QTreeWidgetItem>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace qx::app {

namespace {

// System colours follow the desktop's palette, not the widget's own.
QColor resolve(ColorValue value) { return toQColor(value, QGuiApplication::palette()); }

// Only the family, bold and size are changed; every other attribute of the widget's current font
// is kept. An empty name or a size of zero or less leaves that part as it was.
QFont elementFont(QFont font, const ColorRecord& r) {
    if (!r.FontName.isEmpty()) font.setFamily(r.FontName);
    font.setBold(r.Bold);
    if (r.Size > 0) font.setPointSize(r.Size);
    return font;
}

// All three groups get the colour, so the box looks the same whether its window is focused,
// unfocused or disabled.
void setRoles(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) palette.setColor(g, role, color);
}

// Each component is the integer mean: fore (10,10,10) on back (11,11,11) gives (10,10,10), equal
// to fore, so the fallback grey is used (160 for this dark fore).
QColor greyedBetween(const QColor& fore, const QColor& back) {
    QColor mid((fore.red() + back.red()) / 2, (fore.green() + back.green()) / 2, (fore.blue() + back.blue()) / 2);
    // Equal colours leave nothing between them: grey stands apart from both.
    if (mid == fore) mid = fore.lightness() < 128 ? QColor(160, 160, 160) : QColor(96, 96, 96);
    return mid;
}

// A widget that was never given colours by this file has no property, and its palette colour comes
// back as a fixed value, never a system colour.
ColorValue carried(const QWidget* widget, const char* property, QPalette::ColorRole role) {
    const QVariant v = widget->property(property);
    if (v.isValid()) return v.value<ColorValue>();
    return fromQColor(widget->palette().color(QPalette::Active, role));
}

}  // namespace

ColorValue widgetBackColor(const QWidget* widget) { return carried(widget, kBackColorProperty, QPalette::Base); }

ColorValue widgetForeColor(const QWidget* widget) { return carried(widget, kForeColorProperty, QPalette::Text); }

// Base/Text cover edit boxes and Window/WindowText cover labels and frames, so either kind of box
// takes the colours. The properties keep the unresolved values for widgetBackColor and
// widgetForeColor.
void ColorApplyColors(QWidget* box, ColorValue back, ColorValue fore) {
    if (box == nullptr) return;
    QPalette palette = box->palette();
    setRoles(palette, QPalette::Base, resolve(back));
    setRoles(palette, QPalette::Window, resolve(back));
    setRoles(palette, QPalette::Text, resolve(fore));
    setRoles(palette, QPalette::WindowText, resolve(fore));
    box->setPalette(palette);
    box->setProperty(kBackColorProperty, QVariant::fromValue<ColorValue>(back));
    box->setProperty(kForeColorProperty, QVariant::fromValue<ColorValue>(fore));
}

void ColorApplyLook(QWidget* box, const ColorRecord& look) {
    if (box == nullptr) return;
    ColorApplyColors(box, look.Back, look.Fore);
    box->setFont(elementFont(box->font(), look));
}

// A null box yields a default record (all zero, empty name).
ColorRecord ColorLookOf(const QWidget* box) {
    ColorRecord r;
    if (box == nullptr) return r;
    r.Back = widgetBackColor(box);
    r.Fore = widgetForeColor(box);
    const QFont font = box->font();
    r.Bold = font.bold();
    r.FontName = font.family();
    // pointSizeF is used first so a fractional size rounds rather than truncates; a font set in
    // pixels gives no positive point size, and the non-positive result is later ignored by
    // elementFont.
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pointSize();
    r.Size = static_cast<int16_t>(std::nearbyint(size));
    return r;
}

void ColorApplyToTextBox(QWidget* box, const ColorScheme& scheme, int element) {
    ColorApplyLook(box, scheme.record(element));
}

void ColorCaptureFromTextBox(const QWidget* box, ColorScheme& scheme, int element) {
    if (box == nullptr) return;
    // The whole record is replaced, including the font name the box actually has.
    scheme.record(element) = ColorLookOf(box);
}

void ColorApplyToButton(QAbstractButton* button, const ColorScheme& scheme, int element) {
    if (button == nullptr) return;
    const ColorRecord& r = scheme.record(element);
    QPalette palette = button->palette();
    const QColor fore = resolve(r.Fore);
    const QColor back = resolve(r.Back);
    setRoles(palette, QPalette::ButtonText, fore);
    setRoles(palette, QPalette::Button, back);
    // A disabled button shows its caption greyed, half way to its face, so
    // it does not read as one a click would work on.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, greyedBetween(fore, back));
    button->setPalette(palette);
    // The properties are set after setPalette and keep the unresolved values, as in
    // ColorApplyColors.
    button->setProperty(kForeColorProperty, QVariant::fromValue<ColorValue>(r.Fore));
    button->setProperty(kBackColorProperty, QVariant::fromValue<ColorValue>(r.Back));
    button->setFont(elementFont(button->font(), r));
}

void ColorApplyToListItem(QTreeWidgetItem* item, const ColorScheme& scheme, int element) {
    if (item == nullptr) return;
    const ColorRecord& r = scheme.record(element);
    // A row that reports no columns still has column 0 coloured.
    for (int c = 0; c < std::max(1, item->columnCount()); ++c) {
        item->setForeground(c, resolve(r.Fore));
        item->setBackground(c, resolve(r.Back));
        item->setFont(c, elementFont(item->font(c), r));
    }
}

void ColorsApply(const ColorScheme& scheme, const ColorTargets& targets) {
    for (QWidget* box : targets.equationBoxes) ColorApplyToTextBox(box, scheme, kEquationEdit);
    for (QAbstractButton* b : targets.keypadNumbers) ColorApplyToButton(b, scheme, kKeypadNumbers);
    for (QAbstractButton* b : targets.keypadSymbols) ColorApplyToButton(b, scheme, kKeypadSymbols);
    ColorApplyToListItem(targets.conversionFrom, scheme, kConversionFrom);
    ColorApplyToListItem(targets.conversionTo, scheme, kConversionTo);
    // The callbacks run last and only when set, so the results and formula rows are recoloured
    // from boxes and rows that already carry the scheme.
    if (targets.reevaluate) targets.reevaluate();
    if (targets.recolourFormulaList) targets.recolourFormulaList();
}

}  // namespace qx::app

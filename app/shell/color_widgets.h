// Applying a colour element to widgets and capturing it back. The 32-bit
// colour values ride along on the widget as properties, so a system colour
// captured from a box is still the system colour, not the RGB it showed.
#pragma once

#include <functional>
#include <vector>

#include "shell/color_scheme.h"

class QAbstractButton;
class QTreeWidgetItem;
class QWidget;

namespace qx::app {

inline constexpr char kBackColorProperty[] = "qxBackColor";
inline constexpr char kForeColorProperty[] = "qxForeColor";

// A box's look as a record, and a record put onto a box (back colour, fore
// colour, bold, font name and size, in that order).
ColorRecord ColorLookOf(const QWidget* box);
void ColorApplyLook(QWidget* box, const ColorRecord& look);
// Only the two colours.
void ColorApplyColors(QWidget* box, ColorValue back, ColorValue fore);

// Back colour, fore colour, bold, font name and size, in that order.
void ColorApplyToTextBox(QWidget* box, const ColorScheme& scheme, int element);
// The box's look back into the element; the size rounds half to even.
void ColorCaptureFromTextBox(const QWidget* box, ColorScheme& scheme, int element);
void ColorApplyToButton(QAbstractButton* button, const ColorScheme& scheme, int element);
// One row of a list view (the conversion window's two rows).
void ColorApplyToListItem(QTreeWidgetItem* item, const ColorScheme& scheme, int element);

// What ColorsApply recolours; a window that is not loaded leaves its part
// empty and is not loaded for it.
struct ColorTargets {
    std::vector<QWidget*> equationBoxes;  // the three views' formula boxes
    std::vector<QAbstractButton*> keypadNumbers;
    std::vector<QAbstractButton*> keypadSymbols;
    QTreeWidgetItem* conversionFrom = nullptr;
    QTreeWidgetItem* conversionTo = nullptr;
    std::function<void()> reevaluate;           // the equation, so the results take the scheme
    std::function<void()> recolourFormulaList;  // every row's result cell, then a redraw
};

// In this order: the formula boxes, the keypad, the conversion rows, the
// re-evaluation, the formula list.
void ColorsApply(const ColorScheme& scheme, const ColorTargets& targets);

// The value a widget carries for its back or fore colour.
ColorValue widgetBackColor(const QWidget* widget);
ColorValue widgetForeColor(const QWidget* widget);

}  // namespace qx::app

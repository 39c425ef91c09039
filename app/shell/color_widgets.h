// Applying a colour element to widgets and capturing it back. The 32-bit
// colour values ride along on the widget as properties, so a system colour
// captured from a box is still the system colour, not the RGB it showed.
#pragma once

#include "shell/color_scheme.h"

class QAbstractButton;
class QTreeWidgetItem;
class QWidget;

namespace qx::app {

inline constexpr char kBackColorProperty[] = "qxBackColor";
inline constexpr char kForeColorProperty[] = "qxForeColor";

// Back colour, fore colour, bold, font name and size, in that order.
void ColorApplyToTextBox(QWidget* box, const ColorScheme& scheme, int element);
// The box's look back into the element; the size rounds half to even.
void ColorCaptureFromTextBox(const QWidget* box, ColorScheme& scheme, int element);
void ColorApplyToButton(QAbstractButton* button, const ColorScheme& scheme, int element);
// One row of a list view (the conversion window's two rows).
void ColorApplyToListItem(QTreeWidgetItem* item, const ColorScheme& scheme, int element);

// The value a widget carries for its back or fore colour.
ColorValue widgetBackColor(const QWidget* widget);
ColorValue widgetForeColor(const QWidget* widget);

}  // namespace qx::app

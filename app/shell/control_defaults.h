#pragma once
// The standard look every window gives its controls when it loads: boxes
// start empty, editable ones on light grey and locked ones in the 3-D light
// colour (unless a colour of their own was given), labels in dark blue, and
// rich text boxes on light green.

class QWidget;

namespace qx {

void applyControlDefaults(QWidget& window);

}  // namespace qx

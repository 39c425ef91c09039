#pragma once
// What the editor's decimal-places controls show for a display format and a
// number of places: plain values, so the window only copies them over.

#include <QString>

namespace qx {

struct DecimalControls {
    bool shown = true;         // the decimal-places box with its step buttons
    bool incrementEnabled = true;
    bool decrementEnabled = true;
    bool letterChanged = false;  // the letter box takes letter and tip
    QString letter;
    QString letterTip;
};

// The decimal-places box's text as a number; anything else reads as 0.
int decimalPlacesFromText(const QString& text);
DecimalControls decimalControlsFor(int placesShown, int displayFormat);
QString displayFormatName(int format, int places);

}  // namespace qx

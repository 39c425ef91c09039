/*
 * Works out the decimal-places controls and format names from a display format and a number of
 * places, as plain values the window copies over.
 */
#include "editor/display_controls.h"

#include "shell/shared_state.h"

namespace qx {

// The text is trimmed before conversion, so " 3 " gives 3. An empty text or "abc" gives 0, and
// negative numbers pass through unchanged.
int decimalPlacesFromText(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Only decimal, fraction and scientific formats show the places, for example "Scientific 4
// places"; an unknown format gives an empty name.
QString displayFormatName(int format, int places) {
    switch (format) {
        case QX_FORMAT_DECIMAL: return QStringLiteral("Decimal %1 places").arg(places);
        case QX_FORMAT_FRACTION: return QStringLiteral("Fraction %1 places").arg(places);
        case QX_FORMAT_OCTAL: return QStringLiteral("Octal");
        case QX_FORMAT_HEX: return QStringLiteral("Hex");
        case QX_FORMAT_BINARY: return QStringLiteral("Binary");
        case QX_FORMAT_SCIENTIFIC: return QStringLiteral("Scientific %1 places").arg(places);
        case QX_FORMAT_CURRENCY: return QStringLiteral("Currency");
        case QX_FORMAT_NUMBER: return QStringLiteral("Number");
        case QX_FORMAT_DMS: return QStringLiteral("DMS");
        case QX_FORMAT_ROMAN: return QStringLiteral("Roman");
        case QX_FORMAT_WORDS: return QStringLiteral("Words");
        default: return QString();
    }
}

// The step buttons depend on the count alone: 0 places disables decrement, and
// kMaxEditorDecimalPlaces disables increment. Formats without places hide the box and show a
// letter instead, so octal shows "O" taken from its name. Every other format keeps the box and
// leaves letterChanged false, so the letter box is left alone.
DecimalControls decimalControlsFor(int placesShown, int displayFormat) {
    DecimalControls c;
    c.incrementEnabled = placesShown < kMaxEditorDecimalPlaces;
    c.decrementEnabled = placesShown > 0;
    switch (displayFormat) {
        case QX_FORMAT_OCTAL:
        case QX_FORMAT_HEX:
        case QX_FORMAT_BINARY:
            c.shown = false;
            c.letterChanged = true;
            c.letterTip = displayFormatName(displayFormat, 0);
            c.letter = c.letterTip.left(1);
            break;
        case QX_FORMAT_CURRENCY:
            c.shown = false;
            c.letterChanged = true;
            c.letter = QStringLiteral("C");
            c.letterTip = QStringLiteral(
                "Currency format is according to the Operating System regional settings");
            break;
        case QX_FORMAT_DMS:
            c.shown = false;
            c.letterChanged = true;
            c.letter = QStringLiteral("d");
            c.letterTip = QStringLiteral("Degrees,Minutes,Seconds,Arc");
            break;
        case QX_FORMAT_ROMAN:
            c.shown = false;
            c.letterChanged = true;
            c.letter = QStringLiteral("r");
            c.letterTip = QStringLiteral("Roman Numerals");
            break;
        default: break;
    }
    return c;
}

}  // namespace qx

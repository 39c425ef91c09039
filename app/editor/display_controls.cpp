#include "editor/display_controls.h"

#include "shell/shared_state.h"

namespace qx {

int decimalPlacesFromText(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString displayFormatName(int format, int places) {
    switch (format) {
        case 0: return QStringLiteral("Decimal %1 places").arg(places);
        case 1: return QStringLiteral("Fraction %1 places").arg(places);
        case 2: return QStringLiteral("Octal");
        case 3: return QStringLiteral("Hex");
        case 4: return QStringLiteral("Binary");
        case 5: return QStringLiteral("Scientific %1 places").arg(places);
        case 6: return QStringLiteral("Currency");
        case 7: return QStringLiteral("Number");
        case 8: return QStringLiteral("DMS");
        case 9: return QStringLiteral("Roman");
        case 10: return QStringLiteral("Words");
        default: return QString();
    }
}

DecimalControls decimalControlsFor(int placesShown, int displayFormat) {
    DecimalControls c;
    c.incrementEnabled = placesShown < kMaxEditorDecimalPlaces;
    c.decrementEnabled = placesShown > 0;
    switch (displayFormat) {
        case 2:
        case 3:
        case 4:
            c.shown = false;
            c.letterChanged = true;
            c.letterTip = displayFormatName(displayFormat, 0);
            c.letter = c.letterTip.left(1);
            break;
        case 6:
            c.shown = false;
            c.letterChanged = true;
            c.letter = QStringLiteral("C");
            c.letterTip = QStringLiteral(
                "Currency format is according to the Operating System regional settings");
            break;
        case 8:
            c.shown = false;
            c.letterChanged = true;
            c.letter = QStringLiteral("d");
            c.letterTip = QStringLiteral("Degrees,Minutes,Seconds,Arc");
            break;
        case 9:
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

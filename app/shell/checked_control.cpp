/*
 * Stops the program with a message that names a control that is missing or of the wrong type.
 */
#include "shell/checked_control.h"

#include <QtGlobal>

namespace qx {

void controlFault(const QString& name, const char* wantedType, const QWidget* found) {
    if (!found)
        qFatal("No control \"%s\" (wanted a %s)", qPrintable(name), wantedType);
    qFatal("Control \"%s\" is a %s, not a %s", qPrintable(name), found->metaObject()->className(), wantedType);
}

}  // namespace qx

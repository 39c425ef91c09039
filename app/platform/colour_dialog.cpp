#include "platform/colour_dialog.h"

#include <QColorDialog>

namespace qx::app {

std::optional<QColor> pickColourDialog(const QColor& current, const QString& title) {
    const QColor chosen = QColorDialog::getColor(current, nullptr, title);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

}  // namespace qx::app

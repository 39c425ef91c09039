#pragma once
// The system colour dialog. Blocking: the windows reach it through a seam
// of their own, which tests answer.

#include <QColor>
#include <QString>
#include <optional>

namespace qx::app {

// The chosen colour; none when the user cancelled.
std::optional<QColor> pickColourDialog(const QColor& current, const QString& title);

}  // namespace qx::app

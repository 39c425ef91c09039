#pragma once
// The desktop's colour and font dialogs, Qt's own, each centred over the
// window that opens it and wholly on the screen. Blocking: the windows
// reach them through a seam of their own, which tests answer.

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace qx::app {

// The chosen colour; none when the user cancelled. An empty title keeps the
// dialog's own.
std::optional<QColor> pickColourDialog(const QColor& current, const QString& title);
// The chosen font among the screen fonts; none when the user cancelled.
std::optional<QFont> pickFontDialog(const QFont& start);

}  // namespace qx::app

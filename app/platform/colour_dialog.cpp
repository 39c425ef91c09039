#include "platform/colour_dialog.h"

#include "platform/window_frame.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFontDialog>

namespace qx::app {
namespace {

// Laid out, then centred over the window that opens it (over the pointer
// without one), the whole frame on the screen: done before exec(), which
// would otherwise place it by a size taken before its layout.
void placeOverOpener(QDialog& dialog) {
    layOutBeforeShowing(dialog);
    QWidget* opener = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QRect over = opener ? opener->frameGeometry() : QRect(QCursor::pos(), QSize());
    auto* placer = new FramePlacer(&dialog);
    placer->placeBy(
        [over](const QSize& frame) { return over.center() - QPoint(frame.width() / 2, frame.height() / 2); });
}

}  // namespace

std::optional<QColor> pickColourDialog(const QColor& current, const QString& title) {
    QColorDialog dialog(current, QApplication::activeWindow());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (!title.isEmpty()) dialog.setWindowTitle(title);
    placeOverOpener(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

std::optional<QFont> pickFontDialog(const QFont& start) {
    QFontDialog dialog(start, QApplication::activeWindow());
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    placeOverOpener(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFont();
}

}  // namespace qx::app

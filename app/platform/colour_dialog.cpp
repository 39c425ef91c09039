#include "platform/colour_dialog.h"

#include "platform/guarded_dialog.h"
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
    auto* dialog = new QColorDialog(current, QApplication::activeWindow());
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    if (!title.isEmpty()) dialog->setWindowTitle(title);
    placeOverOpener(*dialog);
    QColor chosen;
    runGuarded(dialog, [&](QColorDialog& d) { chosen = d.selectedColor(); });
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

std::optional<QFont> pickFontDialog(const QFont& start) {
    auto* dialog = new QFontDialog(start, QApplication::activeWindow());
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    placeOverOpener(*dialog);
    std::optional<QFont> chosen;
    runGuarded(dialog, [&](QFontDialog& d) { chosen = d.selectedFont(); });
    return chosen;
}

}  // namespace qx::app

#include "shell/first_placement.h"

#include <algorithm>

namespace qx {
namespace {

constexpr int kTopStrip = 20;
constexpr int kCascadeStep = 40;
constexpr int kBelowMenuBar = 80;

const QString kEditor = QStringLiteral("frmFormEdit");
const QString kBar = QStringLiteral("frmMiniBar");

// Moved so the window lies inside the area, its top-left corner first when
// it is larger.
QPoint movedInto(QPoint pos, const QSize& size, const QRect& area) {
    pos.setX(std::max(area.left(), std::min(pos.x(), area.right() + 1 - size.width())));
    pos.setY(std::max(area.top(), std::min(pos.y(), area.bottom() + 1 - size.height())));
    return pos;
}

}  // namespace

QPoint centredIn(const QRect& area, const QSize& size) {
    return movedInto(QPoint(area.left() + (area.width() - size.width()) / 2,
                            area.top() + (area.height() - size.height()) / 2),
                     size, area);
}

QPoint barBesideEditor(const QRect& editor, const QSize& bar, const QRect& area) {
    const int below = editor.bottom() + 1;
    if (below + bar.height() <= area.bottom() + 1) return movedInto(QPoint(editor.left(), below), bar, area);
    return movedInto(QPoint(editor.left(), editor.top() - bar.height()), bar, area);
}

QPoint cascadedFromEditor(const QPoint& editorCorner, int k, const QSize& size, const QRect& area) {
    return movedInto(editorCorner + QPoint(kCascadeStep * k, kBelowMenuBar + kCascadeStep * k), size, area);
}

bool topStripOnAScreen(const QPoint& pos, int width, const std::vector<QRect>& areas) {
    const QRect strip(pos, QSize(std::max(width, 1), kTopStrip));
    return std::any_of(areas.begin(), areas.end(), [&strip](const QRect& a) { return a.intersects(strip); });
}

FirstPlacement::FirstPlacement(std::function<std::vector<QRect>()> screens) : screens_(std::move(screens)) {}

QRect FirstPlacement::primary() const {
    const std::vector<QRect> areas = screens_ ? screens_() : std::vector<QRect>{};
    return areas.empty() ? QRect(0, 0, 800, 600) : areas.front();
}

bool FirstPlacement::storedPlaceValid(const QPoint& pos, int width) const {
    return topStripOnAScreen(pos, width, screens_ ? screens_() : std::vector<QRect>{});
}

QRect FirstPlacement::editorOrCentred() const {
    if (editor_.isValid()) return editor_;
    const QSize typical(600, 400);
    return QRect(centredIn(primary(), typical), typical);
}

QPoint FirstPlacement::place(const QString& windowName, const QSize& size) {
    if (windowName == kEditor) {
        const QPoint at = centredIn(primary(), size);
        editor_ = QRect(at, size);
        return at;
    }
    const QRect editor = editorOrCentred();
    if (windowName == kBar) return barBesideEditor(editor, size, primary());
    return cascadedFromEditor(editor.topLeft(), ++others_, size, primary());
}

}  // namespace qx

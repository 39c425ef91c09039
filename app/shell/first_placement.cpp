/*
 * Works out the frame corner of a window that has no valid stored place, every rule ending in
 * keptInside so the result stays within the given area. FirstPlacement asks its screens callback
 * afresh on each call instead of caching areas. The editor's frame comes from a callback set
 * later, so the bar and cascaded windows follow wherever the editor really is. Cascade turns, once
 * handed out, stay fixed for the object's life.
 */
#include "shell/first_placement.h"

#include "platform/window_frame.h"

#include <algorithm>
#include <array>

namespace qx {
namespace {

// Height of the strip, from a window's corner down, that must touch some screen for a stored place
// to count.
constexpr int kTopStrip = 20;
constexpr int kCascadeStep = 40;
constexpr int kBelowMenuBar = 80;

const QString kEditor = QStringLiteral("frmFormEdit");
const QString kBar = QStringLiteral("frmMiniBar");
// Whichever of them were shown before, a main window first shown in a later
// session takes the turn it has at a first start, never the spot of one
// placed in an earlier session.
const std::array<QString, 4> kMainWindowTurns = {QStringLiteral("frmBigMac"), QStringLiteral("frmFormList"),
                                                 QStringLiteral("frmConversion"), QStringLiteral("frmGraphSheet")};

using app::keptInside;

}  // namespace

QPoint centredIn(const QRect& area, const QSize& size) {
    // Integer halves of the spare room: a 600x400 frame in an 800x600 area at the origin lands at
    // (100, 100).
    return keptInside(QPoint(area.left() + (area.width() - size.width()) / 2,
                            area.top() + (area.height() - size.height()) / 2),
                     size, area);
}

QPoint barBesideEditor(const QRect& editor, const QSize& bar, const QRect& area) {
    // QRect::bottom() is the last row inside the editor, so one more is the first row below it;
    // the test asks whether the bar's last row still fits inside the area.
    const int below = editor.bottom() + 1;
    if (below + bar.height() <= area.bottom() + 1) return keptInside(QPoint(editor.left(), below), bar, area);
    const int above = editor.top() - bar.height();
    if (above >= area.top()) return keptInside(QPoint(editor.left(), above), bar, area);
    // Room on neither side: over the editor's status strip and assist panel,
    // never its title bar or menu bar.
    return keptInside(QPoint(editor.left(), below - bar.height()), bar, area);
}

QPoint cascadedFromEditor(const QPoint& editorCorner, int k, const QSize& size, const QRect& area) {
    return keptInside(editorCorner + QPoint(kCascadeStep * k, kBelowMenuBar + kCascadeStep * k), size, area);
}

bool topStripOnAScreen(const QPoint& pos, int width, const std::vector<QRect>& areas) {
    // A zero width would give an empty rectangle that intersects nothing, so the strip is at least
    // one pixel wide.
    const QRect strip(pos, QSize(std::max(width, 1), kTopStrip));
    return std::any_of(areas.begin(), areas.end(), [&strip](const QRect& a) { return a.intersects(strip); });
}

FirstPlacement::FirstPlacement(std::function<std::vector<QRect>()> screens) : screens_(std::move(screens)) {}

QRect FirstPlacement::primary() const {
    const std::vector<QRect> areas = screens_ ? screens_() : std::vector<QRect>{};
    // With no callback or no screens, an 800x600 area at the origin stands in as the primary.
    return areas.empty() ? QRect(0, 0, 800, 600) : areas.front();
}

bool FirstPlacement::storedPlaceValid(const QPoint& pos, int width) const {
    return topStripOnAScreen(pos, width, screens_ ? screens_() : std::vector<QRect>{});
}

QRect FirstPlacement::editorOrCentred() const {
    if (editorFrame_) {
        const QRect editor = editorFrame_();
        // An invalid frame, for example from an editor already destroyed, falls back to a 600x400
        // frame centred on the primary.
        if (editor.isValid()) return editor;
    }
    const QSize typical(600, 400);
    return QRect(centredIn(primary(), typical), typical);
}

QPoint FirstPlacement::place(const QString& windowName, const QSize& size) {
    if (windowName == kEditor) return centredIn(primary(), size);
    const QRect editor = editorOrCentred();
    if (windowName == kBar) return barBesideEditor(editor, size, primary());
    return cascadedFromEditor(editor.topLeft(), cascadeTurn(windowName), size, primary());
}

int FirstPlacement::cascadeTurn(const QString& windowName) {
    const auto fixed = std::find(kMainWindowTurns.begin(), kMainWindowTurns.end(), windowName);
    if (fixed != kMainWindowTurns.end()) return static_cast<int>(fixed - kMainWindowTurns.begin()) + 1;
    auto turn = cascadeTurns_.find(windowName);
    // The count is taken before the insert, so the first window not in the fixed list gets turn 5,
    // the next 6, in the order they are first asked.
    if (turn == cascadeTurns_.end())
        turn = cascadeTurns_
                   .emplace(windowName, static_cast<int>(kMainWindowTurns.size() + cascadeTurns_.size()) + 1)
                   .first;
    return turn->second;
}

}  // namespace qx

/*
 * Records equation snapshots in list_ with a 1-based position pos_ (0 when empty), restores them
 * through the road, and builds the drop-down items. UndoPush appends unless a restore or
 * suppression is under way or the snapshot at pos_ already matches the box. A restore raises
 * restoring_, so a push that its own write leads to is ignored.
 */
#include "editor/undo_history.h"

#include <algorithm>
#include <limits>

namespace qx {
namespace {

const QString kKeyHead = QStringLiteral("K_");
constexpr int kShownChars = 40;
constexpr int kPaddedWidth = 50;

// Selections are kept in 16 bits; an equation is cut to 32767 characters
// before it is recorded, so a position always fits.
int16_t narrow(int value) {
    // Negative values become 0 as well.
    return static_cast<int16_t>(std::clamp<int>(value, 0, std::numeric_limits<int16_t>::max()));
}

}  // namespace

QString undoMenuCaption(int position, const ClassExpression& snapshot) {
    const QString t = snapshot.ExpressionStr.isEmpty() ? QStringLiteral("<empty>") : snapshot.ExpressionStr;
    QString shown = collapseControlChars(t).left(kShownChars);
    if (t.size() > kShownChars) shown += QStringLiteral("...");
    if (shown.size() < kPaddedWidth) shown = shown.leftJustified(kPaddedWidth, u' ');
    // E.g. position 3, text "1+2", selection 0,3 gives "03:  1+2" padded with spaces to 50
    // characters, then "(0,3)".
    return QStringLiteral("%1:  ").arg(position, 2, 10, QLatin1Char('0')) + shown +
           QStringLiteral("(%1,%2)").arg(snapshot.SelStart).arg(snapshot.SelLength);
}

bool UndoHistory::matchesCurrent(const IEquationBox& box) const {
    const ClassExpression& e = entry(pos_);
    const DisplayOptions& o = state_.defDisplayOptions;
    // Text is compared ignoring case; the selection and the current display options must match
    // exactly.
    return e.ExpressionStr.compare(box.text(), Qt::CaseInsensitive) == 0 && e.SelStart == box.selStart() &&
           e.SelLength == box.selLength() && e.Options == o;
}

void UndoHistory::UndoPush(IEquationBox& box) {
    if (restoring_ || suppress_) return;
    if (!list_.empty() && pos_ >= 1 && pos_ <= UndoCount() && matchesCurrent(box)) return;
    // At 100 entries the oldest is dropped before the new one is added.
    if (UndoCount() >= kMaxUndoEntries) list_.erase(list_.begin());
    ClassExpression e;
    e.ExpressionStr = box.text().left(kMaxEquationLength);
    e.SelStart = narrow(box.selStart());
    e.SelLength = narrow(box.selLength());
    e.Options = state_.defDisplayOptions;
    list_.push_back(std::move(e));
    pos_ = UndoCount();
}

void UndoHistory::UndoStep(IEquationBox& box) {
    // Position 1 is the oldest snapshot, so undo stops there.
    if (list_.empty() || pos_ <= 1) return;
    --pos_;
    UndoRestore(box, pos_);
}

void UndoHistory::RedoStep(IEquationBox& box) {
    if (pos_ >= UndoCount()) return;
    ++pos_;
    UndoRestore(box, pos_);
}

bool UndoHistory::CanUndo() const { return pos_ > 1 && UndoCount() > 1; }

bool UndoHistory::CanRedo() const { return pos_ < UndoCount() && UndoCount() > 1; }

void UndoHistory::UndoRestore(IEquationBox& box, int position) {
    if (position < 1 || position > UndoCount()) return;
    const ClassExpression snapshot = entry(position);  // a copy: the restore may touch the list
    // While raised, UndoPush returns at once, so the write below is not recorded as a new step.
    FlagGuard restoring(restoring_);
    DisplayOptions& o = state_.defDisplayOptions;
    o = clampedDisplayOptions(snapshot.Options);
    if (hooks_.applyDisplayOptions) {
        BusyGuard busy(state_.busyCount);
        hooks_.applyDisplayOptions(o);
    }
    road_.writeEquationBox(box, snapshot.ExpressionStr, snapshot.SelStart, snapshot.SelLength);
}

void UndoHistory::ClearUndoRedo(IEquationBox& box) {
    pos_ = 0;
    list_.clear();
    if (hooks_.buildEditMenus) hooks_.buildEditMenus(box);
}

UndoMenuItem UndoHistory::AddHistoryMenuItem(int position) const {
    return {kKeyHead + QString::number(position), undoMenuCaption(position, entry(position)), true};
}

std::vector<UndoMenuItem> UndoHistory::ShowUndoHistoryMenu() const {
    // Lists the entries before the position, newest first; the count in the caption leaves out the
    // current one.
    const int u = std::max(0, pos_ - 1);
    std::vector<UndoMenuItem> items{{QString(), QStringLiteral("Undo history ") + QString::number(u), false}};
    for (int i = u; i >= 1; --i) items.push_back(AddHistoryMenuItem(i));
    return items;
}

std::vector<UndoMenuItem> UndoHistory::ShowRedoHistoryMenu() const {
    const int r = std::max(0, UndoCount() - pos_);
    std::vector<UndoMenuItem> items{{QString(), QStringLiteral("Redo history ") + QString::number(r), false}};
    for (int i = pos_ + 1; i <= UndoCount(); ++i) items.push_back(AddHistoryMenuItem(i));
    return items;
}

void UndoHistory::JumpToSnapshot(IEquationBox& box, const QString& key) {
    bool ok = false;
    // The first two characters are skipped, as AddHistoryMenuItem puts "K_" there. A rest that is
    // no number in 1..UndoCount is ignored.
    const int n = key.mid(2).trimmed().toInt(&ok);
    if (!ok || n < 1 || n > UndoCount()) return;
    pos_ = n;
    UndoRestore(box, n);
}

}  // namespace qx

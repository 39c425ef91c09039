#pragma once
// The equation editor's undo history: snapshots of the equation text, its
// selection and the editor's display options, with a current position. One
// history for the program, fed by the refresh after every edit, caret move
// or selection change, kept in memory only. Undo and redo move the position
// and put that snapshot back; the toolbar's drop-downs list the snapshots
// behind and ahead of it and jump to a chosen one.

#include "editor/evaluation_road.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace qx {

// One snapshot.
class ClassExpression {
public:
    QString ExpressionStr;
    DisplayOptions Options{0, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL};
    int16_t SelStart = 0;
    int16_t SelLength = 0;
};

// One item of a drop-down list of snapshots; the first item of each list is
// its disabled caption with no key.
struct UndoMenuItem {
    QString key;
    QString caption;
    bool enabled = true;
};

inline constexpr int kMaxUndoEntries = 100;

// The caption of the drop-down item for a snapshot at position `position`.
QString undoMenuCaption(int position, const ClassExpression& snapshot);

// Calls to the editor pieces a restore drives; each may stay empty.
struct UndoHooks {
    // Sets the option buttons and the decimal-places box from the options.
    std::function<void(const DisplayOptions&)> applyDisplayOptions;
    std::function<void(IEquationBox&)> buildEditMenus;
};

class UndoHistory : public IUndoList {
public:
    UndoHistory(AppState& state, EvaluationRoad& road) : state_(state), road_(road) {}

    UndoHooks& hooks() { return hooks_; }

    void UndoPush(IEquationBox& box);
    void push(IEquationBox& box) override { UndoPush(box); }
    void clear(IEquationBox& box) override { ClearUndoRedo(box); }
    bool canUndo() const override { return CanUndo(); }
    bool canRedo() const override { return CanRedo(); }
    void UndoStep(IEquationBox& box);
    void RedoStep(IEquationBox& box);
    bool CanUndo() const;
    bool CanRedo() const;
    int UndoCount() const { return static_cast<int>(list_.size()); }
    int UndoPos() const { return pos_; }
    const ClassExpression& entry(int position) const { return list_[static_cast<size_t>(position - 1)]; }
    void UndoRestore(IEquationBox& box, int position);
    void ClearUndoRedo(IEquationBox& box);
    std::vector<UndoMenuItem> ShowUndoHistoryMenu() const;
    std::vector<UndoMenuItem> ShowRedoHistoryMenu() const;
    UndoMenuItem AddHistoryMenuItem(int position) const;
    void UndoHistoryMenuClick(IEquationBox& box, const QString& key) { JumpToSnapshot(box, key); }
    void RedoHistoryMenuClick(IEquationBox& box, const QString& key) { JumpToSnapshot(box, key); }
    void JumpToSnapshot(IEquationBox& box, const QString& key);

    // Recording is off while this is set: key releases with a modifier held,
    // mouse moves, number nudging and history rotation raise it with a
    // FlagGuard so that they are not recorded as edit steps.
    bool& suppress() { return suppress_; }
    bool restoring() const { return restoring_; }

private:
    bool matchesCurrent(const IEquationBox& box) const;

    AppState& state_;
    EvaluationRoad& road_;
    UndoHooks hooks_;
    std::vector<ClassExpression> list_;
    int pos_ = 0;
    bool restoring_ = false;
    bool suppress_ = false;
};

}  // namespace qx

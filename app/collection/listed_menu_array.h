#pragma once
// A menu array too long for one action per element. A QMenu measures the
// caption of every action each time it shows after a change, and each added
// action scans the ones before it, so tens of thousands of actions take
// seconds. Past a threshold the elements beyond the header are the rows of
// one list view inside the menu instead: showing it costs what is visible,
// refilling it costs one copy of the entries. The user sees the same header,
// captions and order; a chosen row reaches the array's click handler with
// its element's index and tag, as a chosen action does.

#include "shell/common.h"

#include <QString>
#include <cstddef>
#include <vector>

class QWidget;

namespace qx {

// More elements than this (beyond the header) are shown as list rows; more
// than a screen holds as actions.
constexpr size_t kListedMenuThreshold = 300;

// Fills the array in the form its size calls for, leaving nothing of the
// other form in the menu. entries[0] is the header (element 0).
void fillSizedMenuArray(QWidget* window, const QString& arrayName, std::vector<app::MenuArrayEntry> entries);

// What the menu shows, in order: element 0, then each element as an action or
// as a row, with the caption as the menu takes it ("&&" for "&") and the tag.
std::vector<app::MenuArrayEntry> shownMenuArray(QWidget* window, const QString& arrayName);

}  // namespace qx

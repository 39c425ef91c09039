#pragma once
// Menu control arrays on Qt menus: element 0 is the design-time action
// Name_0, further elements are actions Name_1.. added at run time, each with
// its "index" and "tag" properties. One filler and one click router serve
// every array of a window.

#include "shell/common.h"

#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace qx {

// The menu that holds element 0 of the array; nullptr when there is none.
QMenu* menuOfArray(QWidget* window, const QString& arrayName);

// Element 0 takes entries[0]'s caption and state; the elements beyond are
// replaced by entries[1..]. An empty list leaves element 0 alone and
// removes the rest. Captions are shown as given ("&" marks an access key).
void fillMenuArray(QWidget* window, const QString& arrayName, const std::vector<app::MenuArrayEntry>& entries);

// The index of an element action of the array, or -1 for any other action.
int menuElementIndex(const QAction* action, const QString& arrayName);

// The name of the one action that shows an array's elements beyond element 0
// as rows of a list (listed_menu_array.h). When a row is chosen it carries
// the element's "index" and "tag" and is triggered.
QString listedElementsName(const QString& arrayName);

// The number of element actions beyond element 0.
int menuArrayCount(QWidget* window, const QString& arrayName);

// Calls `clicked` with the index and tag of any element of the array that
// is chosen, also of elements added later and of rows of the listed form.
void connectMenuArray(QWidget* window, const QString& arrayName,
                      std::function<void(int index, const QString& tag)> clicked);

// A text shown as it is in a menu caption.
QString menuLiteral(const QString& text);

}  // namespace qx

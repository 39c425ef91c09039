#pragma once
// The equation editor's controls as data: one row per control, in the order
// of the window's design, with its frame and its cell in the frame's grid.
// The window is built from these rows.

#include <span>

namespace qx {

enum class ControlKind { Frame, Button, TextBox, Option, Combo, Label, Slider };

struct ControlRow {
    const char* name;
    int index;  // element of a control array, or -1
    ControlKind kind;
    const char* parent;  // the frame, or nullptr for the window's column
    const char* caption;
    const char* tip;
    int row, column, rowSpan, columnSpan;
};

struct ToolbarRow {
    const char* key;
    const char* tag;  // names the button's image
    const char* tip;
    bool dropDown;
};

std::span<const ControlRow> equationEditorControls();
std::span<const ToolbarRow> equationEditorToolbar();

// A menu item of the editor's menu bar; level 0 is a top menu. "-" is a
// separator. An array element 0 is named Name_0.
struct MenuRow {
    int level;
    const char* name;
    const char* caption;
    bool array;
};

std::span<const MenuRow> equationEditorMenus();

}  // namespace qx

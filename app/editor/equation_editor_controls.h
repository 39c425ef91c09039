#pragma once
// The equation editor's controls as data: one row per control, in the order
// of the window's design, with its frame and its cell in the frame's grid.
// The window is built from these rows.

#include "shell/menu_rows.h"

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

// The items of the editor's menu bar.
std::span<const MenuRow> equationEditorMenus();

}  // namespace qx

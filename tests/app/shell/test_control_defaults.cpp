// The standard look of a window's controls at load, on plain widgets.

#include "shell/control_defaults.h"

#include "shell/color_widgets.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace qx;

// Text boxes lose their design text, editable or read-only, and an editable combo's text is
// cleared. Editable boxes get back colour 0x00E0E0E0, also set as palette Base, and read-only
// boxes get 0x80000016. Labels turn dark blue with text kept, list items stay, and text edits get
// a light green base.
TEST(ControlDefaults, boxes_labels_and_combos_take_their_standard_look) {
    QWidget window;
    auto* editable = new QLineEdit(QStringLiteral("design text"), &window);
    auto* locked = new QLineEdit(QStringLiteral("x"), &window);
    locked->setReadOnly(true);
    auto* painted = new QLineEdit(QStringLiteral("y"), &window);
    // Set before applying, this back colour counts as the control's own and must survive.
    painted->setProperty(app::kBackColorProperty, QVariant::fromValue<app::ColorValue>(0x000000FF));
    auto* label = new QLabel(QStringLiteral("Attached:23"), &window);
    auto* list = new QComboBox(&window);
    list->addItems({QStringLiteral("a"), QStringLiteral("b")});
    auto* typed = new QComboBox(&window);
    typed->setEditable(true);
    typed->setEditText(QStringLiteral("typed"));
    auto* rich = new QTextEdit(&window);

    applyControlDefaults(window);

    EXPECT_TRUE(editable->text().isEmpty());
    EXPECT_TRUE(locked->text().isEmpty());
    EXPECT_EQ(app::widgetBackColor(editable), 0x00E0E0E0u);
    EXPECT_EQ(editable->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(app::widgetBackColor(locked), 0x80000016u);  // system colour 22
    EXPECT_EQ(app::widgetBackColor(painted), 0x000000FFu);  // its own colour stays
    // &HC00000 holds blue in its high byte: dark blue.
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 192));
    EXPECT_EQ(label->text(), QStringLiteral("Attached:23"));
    EXPECT_EQ(list->count(), 2);
    EXPECT_TRUE(typed->currentText().isEmpty());
    EXPECT_EQ(rich->palette().color(QPalette::Base), QColor(0x80, 0xFF, 0x80));
}

}  // namespace

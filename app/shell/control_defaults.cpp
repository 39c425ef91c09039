/*
 * Walks every descendant widget of a window and, by its type, empties its text and gives it a
 * default colour. A colour set here is recorded in a widget property, which later checks read
 * back.
 */
#include "shell/control_defaults.h"

#include "shell/color_widgets.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qx {
namespace {

constexpr app::ColorValue kSystemWindow = app::kSystemColorFlag | 5;
constexpr app::ColorValue kSystem3DLight = app::kSystemColorFlag | 22;
constexpr app::ColorValue kEditableBack = 0x00E0E0E0;  // light grey
constexpr app::ColorValue kRichTextBack = 0x0080FF80;  // light green
constexpr app::ColorValue kLabelFore = 0x00C00000;     // dark blue, red in the low byte

// The raw ColorValue is stored beside the palette so that onWindowColour, not only the painted
// colour, decides next time.
void setBack(QWidget* w, app::ColorValue value) {
    QPalette p = w->palette();
    const QColor c = app::toQColor(value, QGuiApplication::palette());
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setProperty(app::kBackColorProperty, QVariant::fromValue<app::ColorValue>(value));
}

void setFore(QWidget* w, app::ColorValue value) {
    QPalette p = w->palette();
    const QColor c = app::toQColor(value, QGuiApplication::palette());
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
    w->setProperty(app::kForeColorProperty, QVariant::fromValue<app::ColorValue>(value));
}

// No colour of its own: it carries the system window colour, or nothing and
// the palette's.
bool onWindowColour(const QWidget* w) {
    // A carried value decides on its own. Without one, the widget's Base colour is compared with
    // the application palette's.
    const QVariant carried = w->property(app::kBackColorProperty);
    if (carried.isValid()) return carried.value<app::ColorValue>() == kSystemWindow;
    return w->palette().color(QPalette::Base) == QGuiApplication::palette().color(QPalette::Base);
}

}  // namespace

void applyControlDefaults(QWidget& window) {
    // findChildren is recursive, so widgets in nested containers are included. A second pass
    // leaves recoloured boxes alone, because they then carry a value other than the window colour.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            if (onWindowColour(rich)) setBack(rich, kRichTextBack);
        } else if (qobject_cast<QLabel*>(w)) {
            setFore(w, kLabelFore);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (qobject_cast<QComboBox*>(edit->parentWidget())) continue;  // the combo's own
            // The text is cleared whatever the colour; only the background depends on
            // onWindowColour.
            edit->clear();
            if (onWindowColour(edit)) setBack(edit, edit->isReadOnly() ? kSystem3DLight : kEditableBack);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            plain->clear();
            if (onWindowColour(plain)) setBack(plain, plain->isReadOnly() ? kSystem3DLight : kEditableBack);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A list-only combo keeps its items: only a typed text is emptied.
            if (combo->isEditable()) combo->clearEditText();
            if (onWindowColour(combo)) setBack(combo, kEditableBack);
        }
    }
}

}  // namespace qx

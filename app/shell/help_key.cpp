/*
 * Maps a widget to the help topic of its top-level window, looked up by that window's object name.
 * It also turns a plain F1 key press on any watched widget into one call of the stored callback
 * with that topic. focusedWindowHelpTopic tries the focus widget first, then the active window,
 * and falls back to the contents topic when neither exists.
 */
#include "shell/help_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/help_topics.h"

namespace qx {

int helpTopicOfWidget(const QWidget* widget) {
    if (widget == nullptr) return app::help::Contents;
    return app::help::topicOfWindow(widget->window()->objectName());
}

int focusedWindowHelpTopic() {
    const QWidget* focus = QApplication::focusWidget();
    return helpTopicOfWidget(focus != nullptr ? focus : QApplication::activeWindow());
}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only F1 with no modifier at all is taken: Shift+F1 or Ctrl+F1 passes on like any other key.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    // Taken here, before any window's own key handling, so one press opens
    // the help once.
    if (showTopic_) showTopic_(helpTopicOfWidget(widget));
    // Returning true consumes the press, so the watched widget never handles F1 itself; every
    // other event returns false and goes on as usual.
    return true;
}

}  // namespace qx

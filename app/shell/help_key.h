// F1 in every window: one application-wide key filter opens the help at the
// topic of the window that has the focus, whatever control holds it.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace qx {

// The help topic of the window a widget belongs to (the contents page for a
// window without a topic of its own).
int helpTopicOfWidget(const QWidget* widget);
// The topic of the active window, or the contents page when none is active.
int focusedWindowHelpTopic();

class HelpKeyFilter : public QObject {
public:
    explicit HelpKeyFilter(std::function<void(int topic)> showTopic, QObject* parent = nullptr)
        : QObject(parent), showTopic_(std::move(showTopic)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(int)> showTopic_;
};

}  // namespace qx

// A key pressed on the next real message box, from inside the box's own
// event loop, as a user at the keyboard would press it; and what the box
// offered then: its default button and the one Escape answers.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace qxtest {

// A program's shutdown ends the event loop, and a box's own loop would then
// end as soon as it starts; a run of the application's loop clears that.
inline void freshEventLoop() {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

class MessageBoxKey : public QObject {
public:
    explicit MessageBoxKey(Qt::Key key) : key_(key) {
        freshEventLoop();
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start();
    }

    bool seen = false;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        timer_.stop();
        seen = true;
        for (QAbstractButton* b : box->buttons()) {
            auto* push = qobject_cast<QPushButton*>(b);
            if (push && push->isDefault()) defaultButton = box->standardButton(b);
        }
        if (box->escapeButton()) escapeButton = box->standardButton(box->escapeButton());
        // Enter and Space act on the button that has the focus, as on a screen.
        QWidget* focused = box->focusWidget();
        QTest::keyClick(focused ? focused : box, key_);
    }

    Qt::Key key_;
    QTimer timer_;
};

}  // namespace qxtest

// The desktop's file dialog as the program opens it: a save dialog asks
// Qt's own "replace?" question unless the caller asks its own afterwards.
// The dialog runs in its own loop, as it does for the user, and is read and
// cancelled from inside it.

#include "platform/qt_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace qx::app;

struct Seen {
    bool shown = false;
    bool confirmsOverwrite = false;
    QString caption;
};

// Opens the save dialog for the request and cancels it once it stands.
Seen saveDialogFor(const FileDialogRequest& request) {
    Seen seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        seen.shown = true;
        seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        seen.caption = dialog->windowTitle();
        dialog->reject();
    });
    // Never left waiting for a dialog that did not come.
    QTimer::singleShot(5000, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    poll.start();
    QtFileDialogService dialogs;
    EXPECT_TRUE(dialogs.saveFile(request).isEmpty()) << "cancelled";
    return seen;
}

TEST(SaveDialog, asks_qt_s_replace_question_unless_the_caller_asks_its_own) {
    FileDialogRequest plain;
    plain.caption = QStringLiteral("Save plain");
    const Seen asking = saveDialogFor(plain);
    ASSERT_TRUE(asking.shown);
    EXPECT_EQ(asking.caption, QStringLiteral("Save plain"));
    EXPECT_TRUE(asking.confirmsOverwrite);

    FileDialogRequest own = plain;
    own.caption = QStringLiteral("Save with its own question");
    own.dontConfirmOverwrite = true;
    const Seen quiet = saveDialogFor(own);
    ASSERT_TRUE(quiet.shown);
    EXPECT_EQ(quiet.caption, QStringLiteral("Save with its own question"));
    EXPECT_FALSE(quiet.confirmsOverwrite);
}

}  // namespace

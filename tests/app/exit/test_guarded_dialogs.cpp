// The dialogs run through runGuarded: one turned down gives nothing back,
// whatever it had chosen; one accepted gives its choice; and one whose
// parent window goes while its loop runs is not reached afterwards.
#include "app_test_support.h"
#include "loop_against_hang.h"

#include "platform/colour_dialog.h"
#include "platform/guarded_dialog.h"
#include "platform/qt_services.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using namespace qx;

using qxtest::kHangMs;

// Answers the first dialog of type `Shown` that comes on screen.
template <class Shown>
void answerWhenShown(bool accept) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, accept] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QDialog* dialog = qobject_cast<Shown*>(window);
            if (!dialog || !dialog->isVisible()) continue;
            poll->deleteLater();
            poll->stop();
            if (accept)
                dialog->accept();
            else
                dialog->reject();
            return;
        }
    });
    poll->start(10);
}

// Ends a dialog's loop that nobody answered.
struct HangGuard {
    QTimer timer;
    HangGuard() {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) dialog->reject();
        });
        timer.start(kHangMs);
    }
};

// Runs `body` from inside the application's loop, as the program runs its
// dialogs: a loop nested in none would return at once once an earlier
// test's program has ended the application's loop.
void insideApplicationLoop(const std::function<void()>& body) {
    QTimer::singleShot(0, qApp, [&body] {
        body();
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
}

struct ChoiceCase {
    const char* name;
    bool accept;
    // Runs the dialog, answered as the row says; what it gave back, as text ("" for nothing).
    QString (*run)(bool accept, const QString& folder);
    // What an accepted dialog gives back, "" for a turned-down one.
    QString (*expected)(bool accept, const QString& folder);
};

void PrintTo(const ChoiceCase& row, std::ostream* out) { *out << row.name; }

// Each dialog starts with a choice made, so a read of a turned-down one would give it.
QString chosenFile(bool accept, const QString& folder) {
    qxtest::writeFile(folder + QStringLiteral("/kept.QXC"), "x");
    answerWhenShown<QFileDialog>(accept);
    app::QtFileDialogService files;
    return files.openFile({QStringLiteral("Open"), folder, QStringLiteral("kept.QXC"), QString()});
}
QString keptFile(bool accept, const QString& folder) {
    return accept ? folder + QStringLiteral("/kept.QXC") : QString();
}

QString chosenColour(bool accept, const QString&) {
    answerWhenShown<QColorDialog>(accept);
    const std::optional<QColor> colour = app::pickColourDialog(QColor(Qt::red), QStringLiteral("Colour"));
    return colour ? colour->name() : QString();
}
QString red(bool accept, const QString&) { return accept ? QColor(Qt::red).name() : QString(); }

QString chosenFont(bool accept, const QString&) {
    QFont start = QApplication::font();
    start.setPointSize(17);
    answerWhenShown<QFontDialog>(accept);
    const std::optional<QFont> font = app::pickFontDialog(start);
    return font ? QString::number(font->pointSize()) : QString();
}
QString size17(bool accept, const QString&) { return accept ? QStringLiteral("17") : QString(); }

class GuardedChoice : public ::testing::TestWithParam<ChoiceCase> {};

// From a mutation that read the choice also when the dialog was turned down.
TEST_P(GuardedChoice, gives_the_choice_only_when_accepted) {
    qxtest::TempDir folder;
    HangGuard guard;
    const ChoiceCase& row = GetParam();
    QString given = QStringLiteral("nothing ran");
    insideApplicationLoop([&] { given = row.run(row.accept, folder.path()); });
    EXPECT_EQ(given, row.expected(row.accept, folder.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, GuardedChoice,
    ::testing::Values(ChoiceCase{"file_turned_down", false, chosenFile, keptFile},
                      ChoiceCase{"file_accepted", true, chosenFile, keptFile},
                      ChoiceCase{"colour_turned_down", false, chosenColour, red},
                      ChoiceCase{"colour_accepted", true, chosenColour, red},
                      ChoiceCase{"font_turned_down", false, chosenFont, size17},
                      ChoiceCase{"font_accepted", true, chosenFont, size17}),
    [](const auto& info) { return std::string(info.param.name); });

// A dialog whose parent window is deleted while its loop runs goes with it:
// nothing reads it afterwards (the sanitizers would see a use after free).
TEST(GuardedDialog, a_dialog_whose_parent_goes_while_it_runs_is_not_reached_again) {
    QPointer<QWidget> parent = new QWidget;
    parent->show();
    auto* made = new QColorDialog(QColor(Qt::blue), parent);
    made->setOption(QColorDialog::DontUseNativeDialog);
    QPointer<QColorDialog> dialog(made);
    bool shownWhenParentWent = false;
    QTimer goes;
    goes.setSingleShot(true);
    QObject::connect(&goes, &QTimer::timeout, [&] {
        shownWhenParentWent = dialog && dialog->isVisible();
        delete parent.data();
        // Deleted with its parent, the dialog is gone before its loop returns.
        EXPECT_TRUE(dialog.isNull());
    });
    goes.start(50);
    HangGuard guard;
    bool read = false;
    int result = -1;
    insideApplicationLoop([&] { result = runGuarded(made, [&read](QColorDialog&) { read = true; }); });
    EXPECT_TRUE(shownWhenParentWent) << "the dialog's loop did not run";
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(read);
}

}  // namespace

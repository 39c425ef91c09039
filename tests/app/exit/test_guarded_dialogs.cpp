// The dialogs run through runGuarded: one turned down gives nothing back,
// whatever it had chosen; one accepted gives its choice; and one whose
// parent window goes while its loop runs is not reached afterwards.
#include "app_test_support.h"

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

constexpr int kHangMs = 20000;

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
    EXPECT_EQ(row.run(row.accept, folder.path()), row.expected(row.accept, folder.path()));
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
    auto* parent = new QWidget;
    parent->show();
    auto* made = new QColorDialog(QColor(Qt::blue), parent);
    made->setOption(QColorDialog::DontUseNativeDialog);
    const QPointer<QColorDialog> dialog(made);
    QTimer::singleShot(50, qApp, [parent] { delete parent; });
    HangGuard guard;
    bool read = false;
    const int result = runGuarded(made, [&read](QColorDialog&) { read = true; });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(read);
    EXPECT_TRUE(dialog.isNull());
}

}  // namespace

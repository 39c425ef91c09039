// Every editable text box of the program's windows, middle-clicked on a real
// X server through the server itself (xdotool), with nobody owning the
// primary selection and with it owned by another process (xclip): the
// program lives, and the other process's text goes in. An owner inside this
// process would take Qt's in-process road and hide what the X road does.
// Drops of dragged text are rows of the same table.

#include "wm_fixture.h"

#include "editor/big_mac_window.h"
#include "platform/qt_services.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qx;
using namespace qxtest;

// A digit, so that the boxes that take numbers only take it too.
const QString kPasted = QStringLiteral("7");

enum class View { Plain, Coloured, Classic };
enum class Road { MiddleClickNoOwner, MiddleClickOtherOwner, DropOfText, DropOfNoText };

struct PasteCase {
    std::string label;
    WindowId window;
    View view;
    Road road;
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.label; }

xcb_window_t primaryOwner() {
    const auto cookie = xcb_get_selection_owner(connection(), XCB_ATOM_PRIMARY);
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(connection(), cookie, nullptr), &std::free);
    return reply ? reply->owner : XCB_NONE;
}

// The text box a widget's clicks land on: a scroll area's viewport.
QWidget* clickTarget(QWidget* box) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) return area->viewport();
    return box;
}

QString boxText(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(box)) return rich->toPlainText();
    return {};
}

bool editable(QWidget* w) {
    if (!w->isVisible() || !w->isEnabled()) return false;
    if (auto* line = qobject_cast<QLineEdit*>(w)) return !line->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return !plain->isReadOnly();
    if (auto* rich = qobject_cast<QTextEdit*>(w)) return !rich->isReadOnly();
    return false;
}

// True when `after` is `before` with `text` put in at one place.
bool insertedOnce(const QString& before, const QString& after, const QString& text) {
    if (after.size() != before.size() + text.size()) return false;
    for (qsizetype i = 0; i <= before.size(); ++i)
        if (after.mid(i, text.size()) == text && after.left(i) + after.mid(i + text.size()) == before) return true;
    return false;
}

bool installed(const char* program) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

// Counts the middle-button releases that reach any widget.
class MiddleReleases : public QObject {
public:
    int seen = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
            ++seen;
        return false;
    }
};

class MiddleClickPaste : public WindowManager, public ::testing::WithParamInterface<PasteCase> {
protected:
    void SetUp() override {
        WindowManager::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!installed("xdotool") || !installed("xclip")) GTEST_SKIP() << "xdotool or xclip is not installed";
        prepare();
        // The real X selection, not the fakes' clipboard.
        state->services.clipboard = &clipboard;
        program = std::make_unique<qx::Program>(*state, *engine);
        program->startup();
        qApp->installEventFilter(&releases);
    }
    void TearDown() override {
        qApp->removeEventFilter(&releases);
        stopOwner();
        WindowManager::TearDown();
    }
    QxForm* showRow(const PasteCase& c) {
        program->windowModes().show(c.window, kModeShow);
        QxForm* window = program->form(c.window);
        if (!window) return nullptr;
        if (c.view == View::Coloured) trigger(window, "mnuBigMacNameHighlighting");
        if (c.view == View::Classic) trigger(window, "mnuBigMacClassic");
        if (!QTest::qWaitForWindowExposed(window, kWindowManagerWait)) return nullptr;
        return window;
    }

    // Raised, and the box under the pointer's place as the server sees it.
    bool onTop(QWidget* box, QPoint at) {
        box->window()->raise();
        box->window()->activateWindow();
        return QTest::qWaitFor([&] { return QApplication::widgetAt(at) == clickTarget(box); }, 5000);
    }

    void clearPrimary() {
        if (primaryOwner() == XCB_NONE) return;
        xcb_set_selection_owner(connection(), XCB_NONE, XCB_ATOM_PRIMARY, XCB_CURRENT_TIME);
        xcb_flush(connection());
        ASSERT_TRUE(QTest::qWaitFor([] { return primaryOwner() == XCB_NONE; }, 5000));
    }

    // Another process owns the primary selection with `kPasted`.
    void ownByHelper() {
        stopOwner();
        owner = std::make_unique<QProcess>();
        owner->start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                               QStringLiteral("primary"), QStringLiteral("-i")});
        ASSERT_TRUE(owner->waitForStarted(5000));
        owner->write(kPasted.toUtf8());
        owner->closeWriteChannel();
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return primaryOwner() != XCB_NONE && !QGuiApplication::clipboard()->ownsSelection(); }, 5000))
            << "the helper never took the selection";
    }
    void stopOwner() {
        if (!owner) return;
        owner->kill();
        owner->waitForFinished(5000);
        owner.reset();
    }

    // A middle click at the box's centre through the X server.
    void middleClick(QWidget* box) {
        const QPoint at = clickTarget(box)->mapToGlobal(clickTarget(box)->rect().center());
        ASSERT_TRUE(onTop(box, at)) << "another window covers " << box->objectName().toStdString();
        const int before = releases.seen;
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                                  QString::number(at.y()), QStringLiteral("click"),
                                                  QStringLiteral("2")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return releases.seen > before; }, kWindowManagerWait))
            << "the click never reached the program";
        QTest::qWait(50);  // what the release starts, run
    }

    // Dragged text from another program, as Qt hands it to the box.
    static void dropOn(QWidget* box, const QMimeData& data) {
        QWidget* target = clickTarget(box);
        const QPointF at = target->rect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        QTest::qWait(20);
    }

    app::QtClipboardService clipboard;
    MiddleReleases releases;
    std::unique_ptr<QProcess> owner;
};

TEST_P(MiddleClickPaste, leaves_the_program_alive_and_pastes_another_program_s_text) {
    const PasteCase& c = GetParam();
    QxForm* window = showRow(c);
    ASSERT_NE(window, nullptr);
    int boxes = 0;
    for (QWidget* box : window->findChildren<QWidget*>()) {
        if (!editable(box)) continue;
        ++boxes;
        SCOPED_TRACE(box->objectName().toStdString());
        const QString before = boxText(box);
        const bool textComes = c.road == Road::MiddleClickOtherOwner || c.road == Road::DropOfText;
        switch (c.road) {
            case Road::MiddleClickNoOwner:
                clearPrimary();
                middleClick(box);
                break;
            case Road::MiddleClickOtherOwner:
                ownByHelper();
                middleClick(box);
                stopOwner();
                break;
            case Road::DropOfText: {
                QMimeData data;
                data.setText(kPasted);
                dropOn(box, data);
                break;
            }
            case Road::DropOfNoText: {
                QMimeData data;
                data.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
                dropOn(box, data);
                break;
            }
        }
        if (HasFatalFailure()) return;
        const QString after = boxText(box);
        if (textComes && box->objectName() == QStringLiteral("tbEqEditDecLen"))
            EXPECT_NE(after, before);  // the count of places takes the digit, kept in its range
        else if (textComes)
            EXPECT_TRUE(insertedOnce(before, after, kPasted))
                << "before \"" << before.toStdString() << "\", after \"" << after.toStdString() << "\"";
        else
            EXPECT_EQ(after, before);
    }
    EXPECT_GT(boxes, 0) << "no editable box in the window";
}

// Each window with each road.
std::vector<PasteCase> pasteRows() {
    const struct {
        const char* name;
        WindowId window;
        View view;
    } windows[] = {
        // From a fault: a middle click with no owner brought the program down
        // in both boxes of the large-print view.
        {"large_print_coloured", WindowId::BigMac, View::Coloured},
        {"large_print_classic", WindowId::BigMac, View::Classic},
        {"equation_editor", WindowId::EqEdit, View::Plain},
        {"one_line_bar", WindowId::MiniBar, View::Plain},
        {"conversion", WindowId::Conversion, View::Plain},
        {"graph_sheet", WindowId::Graph, View::Plain},
    };
    const std::pair<const char*, Road> roads[] = {
        {"middle_click_no_owner", Road::MiddleClickNoOwner},
        {"middle_click_other_owner", Road::MiddleClickOtherOwner},
        {"drop_of_text", Road::DropOfText},
        {"drop_of_no_text", Road::DropOfNoText},
    };
    std::vector<PasteCase> rows;
    for (const auto& w : windows)
        for (const auto& [road, r] : roads) rows.push_back({std::string(w.name) + "__" + road, w.window, w.view, r});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryBox, MiddleClickPaste, ::testing::ValuesIn(pasteRows()),
                         [](const auto& info) { return info.param.label; });

}  // namespace

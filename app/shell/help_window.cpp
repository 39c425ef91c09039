/*
 * Builds the help window as a QxForm with a tool bar over a QTextBrowser, plus a service that owns
 * one such window. The back and forward buttons follow the browser's history signals, and the find
 * box searches the shown page, wrapping to the top once. showPage records the folder's index.html
 * as the contents page, so the contents button does nothing until some page has been shown. The
 * service creates the window on the first request, centres it over the asking window when no
 * placement was stored, and reuses it while it exists.
 */
#include "shell/help_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace qx {

HelpWindow::HelpWindow(FormContext context)
    : QxForm(kHelpWindowName, RestoreMode::WidthAndHeight, true, std::move(context)) {
    setWindowTitle(QStringLiteral("Quandrelix Help"));
    buildControls();
    // A default size, set before restorePlacement so that a stored size can take its place.
    resize(760, 560);
    // Only the place: the standard look of the controls is for the windows
    // of the calculator, and the help is read in the desktop's own colours.
    restorePlacement();
    // The close box saves the placement and hides the window instead of destroying it, so the same
    // window, history included, is shown on the next request.
    setCloseBoxHandler([this] {
        savePlacement();
        hide();
    });
}

void HelpWindow::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    auto* bar = new QHBoxLayout;
    auto button = [this, bar](const char* name, const QString& caption) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
        return b;
    };
    contents_ = button("cbHelpContents", QStringLiteral("&Contents"));
    back_ = button("cbHelpBack", QStringLiteral("&Back"));
    forward_ = button("cbHelpForward", QStringLiteral("&Forward"));
    bar->addStretch(1);
    auto* findLabel = new QLabel(QStringLiteral("F&ind:"), this);
    findBox_ = new QLineEdit(this);
    findBox_->setObjectName(QStringLiteral("tbHelpFind"));
    findBox_->setClearButtonEnabled(true);
    findLabel->setBuddy(findBox_);
    findStatus_ = new QLabel(this);
    findStatus_->setObjectName(QStringLiteral("lblHelpFindStatus"));
    bar->addWidget(findLabel);
    bar->addWidget(findBox_);
    bar->addWidget(findStatus_);
    layout->addLayout(bar);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_, 1);

    // Both buttons start disabled; the browser's backwardAvailable and forwardAvailable signals
    // enable them once there is history to move through.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(contents_, &QToolButton::clicked, this, [this] { goToContents(); });
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(findBox_, &QLineEdit::returnPressed, this, [this] { findNext(); });
    // Any edit of the search text clears a "Not found" left from the previous search.
    connect(findBox_, &QLineEdit::textChanged, findStatus_, &QLabel::clear);
}

void HelpWindow::showPage(const QUrl& page) {
    QUrl index = page.adjusted(QUrl::RemoveFilename | QUrl::RemoveFragment | QUrl::RemoveQuery);
    index.setPath(index.path() + QStringLiteral("index.html"));
    contentsPage_ = index;
    browser_->setSource(page);
}

QUrl HelpWindow::source() const { return browser_->source(); }

void HelpWindow::goToContents() {
    if (contentsPage_.isValid()) browser_->setSource(contentsPage_);
}

bool HelpWindow::findNext() {
    const QString text = findBox_->text();
    findStatus_->clear();
    if (text.isEmpty()) return false;
    // The first search goes on from the browser's cursor. If it fails, the cursor is put at the
    // start and the search runs once more, so a match above the cursor is still found. Both
    // failing means the page does not hold the text.
    if (browser_->find(text)) return true;
    QTextCursor start = browser_->textCursor();
    start.movePosition(QTextCursor::Start);
    browser_->setTextCursor(start);
    if (browser_->find(text)) return true;
    findStatus_->setText(kHelpNotFound);
    return false;
}

namespace {

// The frame of the window that asks for help, centred on, or none.
QRect askingFrame() {
    // With no active window the result is an invalid QRect, and the caller then leaves the default
    // position.
    QWidget* asking = QApplication::activeWindow();
    if (asking == nullptr) return QRect();
    // A QxForm reports its frame through placedFrame; any other window reports its frame geometry.
    if (auto* form = qobject_cast<QxForm*>(asking)) return form->placedFrame();
    return asking->frameGeometry();
}

}  // namespace

void QtHelpViewService::showPage(const QUrl& page) {
    if (window_.isNull()) {
        const QRect asking = askingFrame();
        window_ = new HelpWindow(context_);
        // Centring happens only when no place was stored. Example: an asking frame centred at
        // (500,400) and a 760x560 frame give a top-left of (120,120).
        if (!window_->placeWasStored() && asking.isValid())
            window_->placeFrameBy([asking](const QSize& frame) {
                return asking.center() - QPoint(frame.width() / 2, frame.height() / 2);
            });
    }
    // Show, raise and activate together, so a hidden or covered window comes to the front with the
    // new page.
    window_->showPage(page);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

// window_ is reset after dismiss, so the next showPage builds a fresh window.
void QtHelpViewService::closeWindow() {
    if (window_) window_->dismiss();
    window_ = nullptr;
}

}  // namespace qx

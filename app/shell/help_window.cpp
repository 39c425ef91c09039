#include "shell/help_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace qx {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kHelpWindowName);
    setWindowTitle(QStringLiteral("Quandrelix Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    resize(760, 560);
}

void HelpWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);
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
    bar->addWidget(findLabel);
    bar->addWidget(findBox_);
    layout->addLayout(bar);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_, 1);

    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(contents_, &QToolButton::clicked, this, [this] { goToContents(); });
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(findBox_, &QLineEdit::returnPressed, this, [this] { findNext(); });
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
    if (text.isEmpty()) return false;
    if (browser_->find(text)) return true;
    QTextCursor start = browser_->textCursor();
    start.movePosition(QTextCursor::Start);
    browser_->setTextCursor(start);
    return browser_->find(text);
}

void QtHelpViewService::showPage(const QUrl& page) {
    if (window_.isNull()) window_ = new HelpWindow;
    window_->showPage(page);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace qx

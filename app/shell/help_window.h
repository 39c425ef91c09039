// The program's own help window: the shipped pages in a text browser, with
// a contents button, back and forward through the pages seen, and a find box
// that searches the page shown.
#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "platform/services.h"

class QLineEdit;
class QTextBrowser;
class QToolButton;

namespace qx {

inline const QString kHelpWindowName = QStringLiteral("frmHelp");

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page, scrolled to the URL's anchor; the contents page is the
    // page's own folder's index.
    void showPage(const QUrl& page);
    QUrl source() const;
    QTextBrowser* browser() const { return browser_; }
    QLineEdit* findBox() const { return findBox_; }
    // The next match of the find box's text, from the start again when the
    // end of the page is reached; false when the page does not hold it.
    bool findNext();

private:
    void buildControls();
    void goToContents();

    QTextBrowser* browser_ = nullptr;
    QLineEdit* findBox_ = nullptr;
    QToolButton* contents_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QUrl contentsPage_;
};

// The help view service over one help window, made on first use.
class QtHelpViewService final : public app::HelpViewService {
public:
    void showPage(const QUrl& page) override;
    HelpWindow* window() const { return window_; }

private:
    QPointer<HelpWindow> window_;
};

}  // namespace qx

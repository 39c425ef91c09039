// The program's own help window: the shipped pages in a text browser, with
// a contents button, back and forward through the pages seen, and a find box
// that searches the page shown. It opens centred over the window that asked
// for help the first time, then where the user left it.
#pragma once

#include <QPointer>
#include <QUrl>

#include "platform/services.h"
#include "shell/forms.h"

class QLabel;
class QLineEdit;
class QTextBrowser;
class QToolButton;

namespace qx {

inline const QString kHelpWindowName = QStringLiteral("frmHelp");

inline const QString kHelpNotFound = QStringLiteral("Not found");

class HelpWindow : public QxForm {
    Q_OBJECT
public:
    explicit HelpWindow(FormContext context = {});

    // Shows the page, scrolled to the URL's anchor; the contents page is the
    // page's own folder's index.
    void showPage(const QUrl& page);
    QUrl source() const;
    QTextBrowser* browser() const { return browser_; }
    QLineEdit* findBox() const { return findBox_; }
    // The next match of the find box's text, from the start again when the
    // end of the page is reached; false, and "Not found" beside the box,
    // when the page does not hold it.
    bool findNext();
    QLabel* findStatus() const { return findStatus_; }

private:
    void buildControls();
    void goToContents();

    QTextBrowser* browser_ = nullptr;
    QLineEdit* findBox_ = nullptr;
    QLabel* findStatus_ = nullptr;
    QToolButton* contents_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QUrl contentsPage_;
};

// The help view service over one help window, made on first use with the
// program's settings and screens.
class QtHelpViewService final : public app::HelpViewService {
public:
    void setFormContext(FormContext context) { context_ = std::move(context); }
    void showPage(const QUrl& page) override;
    void closeWindow() override;
    HelpWindow* window() const { return window_; }

private:
    FormContext context_;
    QPointer<HelpWindow> window_;
};

}  // namespace qx

#pragma once
// frmFormAbout, the about box: the program's name and version, an animated
// picture, and buttons for the maker's web page, a feedback mail, the
// copyright text, help and closing. Modeless; it goes when it closes.

#include "shell/app_state.h"
#include "shell/copyright_slide.h"
#include "shell/forms.h"

#include <QIcon>
#include <QTimer>

#include <functional>

class QPlainTextEdit;

namespace qx {

inline const QString kAboutBoxName = QStringLiteral("frmFormAbout");

class AboutPicture;

class AboutBox : public QxForm {
    Q_OBJECT
public:
    // `closed` runs once as the box closes.
    AboutBox(FormContext context, app::AppState& state, const QIcon& icon, std::function<void()> closed = {});
    ~AboutBox() override;

    // Clears stay-on-top, saves the placement and lets the box go.
    void closeDialog();

    const app::CopyrightSlide& slide() const { return slide_; }
    // One step of a running copyright toggle (the timer's tick).
    void slideStep();

private:
    void buildControls();
    void connectControls();
    void keepOnTop(bool on);
    void toggleCopyright();
    void centre();

    app::AppState& state_;
    FormContext context_;
    std::function<void()> closed_;
    AboutPicture* picture_ = nullptr;
    QPlainTextEdit* copyright_ = nullptr;
    app::CopyrightSlide slide_;
    QTimer slideTimer_;
    QTimer pictureTimer_;
    bool closing_ = false;
};

}  // namespace qx

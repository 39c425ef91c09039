#include "shell/about_box.h"

#include "platform/help_topics.h"
#include "shell/about_texts.h"
#include "shell/common.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace qx {

namespace {

constexpr QSize kStageSize(280, 150);
constexpr int kPictureFrameMs = 60;
constexpr int kSlideStepMs = 2;

}  // namespace

// The moving picture: a curve that travels along its axis, one phase per
// frame of the box's timer.
class AboutPicture : public QWidget {
public:
    explicit AboutPicture(QWidget* parent) : QWidget(parent) {}
    void advance() {
        // The phase wraps within 0 to 359.
        phase_ = (phase_ + 1) % 360;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor(0x20, 0x30, 0x70));
        sky.setColorAt(1, QColor(0x60, 0x90, 0xD0));
        p.fillRect(rect(), sky);
        // Drawn at the box's full size, so narrowing the picture uncovers the
        // text beneath rather than squeezing the drawing.
        const int full = kStageSize.width();
        // The drawing shifts left by however much the picture has been narrowed. For example, a
        // picture narrowed from 280 to 200 pixels gives an offset of 80, so its right-hand part
        // stays fixed on the stage.
        const int offset = full - width();
        QPainterPath curve;
        for (int x = 0; x <= full; x += 3) {
            // One full sine wave spans 280 pixels, the stage width, and each phase shifts the wave
            // 4 pixels along.
            const double angle = (x + phase_ * 4) * 3.14159265358979 / 140.0;
            // The wave swings a third of the height either side of the middle; at a height of 150
            // that is y from 25 to 125.
            const double y = height() / 2.0 - std::sin(angle) * height() / 3.0;
            if (x == 0)
                curve.moveTo(x - offset, y);
            else
                curve.lineTo(x - offset, y);
        }
        p.setPen(QPen(QColor(0xFF, 0xE0, 0x60), 3));
        p.drawPath(curve);
        QFont font = p.font();
        font.setBold(true);
        font.setPointSize(18);
        p.setFont(font);
        p.setPen(Qt::white);
        // The title is centred on the full stage rectangle, shifted by the same offset as the
        // curve, so it slides away with the picture rather than re-centring.
        p.drawText(QRect(-offset, 0, full, height()), Qt::AlignHCenter | Qt::AlignBottom,
                   QStringLiteral("Quandrelix"));
    }

private:
    int phase_ = 0;
};

AboutBox::AboutBox(FormContext context, app::AppState& state, const QIcon& icon, std::function<void()> closed)
    : QxForm(kAboutBoxName, RestoreMode::PositionOnly, false, context),
      state_(state),
      context_(context),
      closed_(std::move(closed)) {
    setWindowTitle(QStringLiteral("Quandrelix About"));
    buildControls();
    connectControls();
    copyright_->hide();
    formOpenRestore();
    if (!icon.isNull()) setWindowIcon(icon);
    control<QLabel>(QStringLiteral("lblVersion"))->setText(state_.appTitle);
    control<QPushButton>(QStringLiteral("cbWebBrowser"))->setText(app::kMakerWebAddress);
    adjustSize();
    // Centring runs after adjustSize, so the frame it centres has its final size.
    centre();
    keepOnTop(true);

    closeOnEscape([this] { closeDialog(); });
    pictureTimer_.start(kPictureFrameMs);
}

AboutBox::~AboutBox() = default;

void AboutBox::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    // Naming each widget lets control<T>(name) find it later.
    auto add = [this](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        addControl(w);
        return w;
    };
    auto button = [&](QWidget* parent, const char* name, const QString& caption, const char* tip) {
        auto* b = new QPushButton(caption, parent);
        // With auto-default off, pressing Enter does not click these buttons.
        b->setAutoDefault(false);
        if (tip) b->setToolTip(QString::fromUtf8(tip));
        add(b, name);
        return b;
    };

    // The text lies under the picture; both fill the same stage.
    auto* stage = new QWidget(central);
    stage->setFixedSize(kStageSize);
    copyright_ = new QPlainTextEdit(stage);
    add(copyright_, "tbCopyright");
    copyright_->setReadOnly(true);
    copyright_->setGeometry(QRect(QPoint(0, 0), kStageSize));
    // The picture is created after the text, so it lies above it on the stage.
    picture_ = new AboutPicture(stage);
    add(picture_, "pbGraphic");
    picture_->setGeometry(QRect(QPoint(0, 0), kStageSize));
    column->addWidget(stage, 0, Qt::AlignHCenter);

    auto* version = new QLabel(central);
    add(version, "lblVersion");
    version->setAlignment(Qt::AlignCenter);
    column->addWidget(version);

    auto* info = new QGroupBox(QStringLiteral("Information"), central);
    add(info, "frmAboutInfo");
    auto* infoRow = new QHBoxLayout(info);
    // The website button starts with an empty caption; the constructor later sets it to the
    // address.
    infoRow->addWidget(button(info, "cbWebBrowser", QString(), "Visit the Quandrelix web site for information and updates"));
    infoRow->addWidget(button(info, "cbSendMail", QStringLiteral("Send mail.."),
                              "Send feedback in this product to Quandrelix..we want your opinions,"));
    column->addWidget(info);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(central, "cbCopyright", QStringLiteral("View copyright && license"),
                              "View the Copyright and License Information"));
    buttons->addWidget(button(central, "cbAboutHelp", QStringLiteral("&Help"), "View the comprehensive help system"));
    buttons->addWidget(button(central, "cbAboutClose", QStringLiteral("&Close"), "Close the about screen"));
    column->addLayout(buttons);
}

void AboutBox::connectControls() {
    auto clicked = [this](const char* name, auto fn) {
        connect(control<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this, fn);
    };
    clicked("cbWebBrowser", [this] {
        // Stay-on-top is dropped first, so the browser or mail window that opens is not hidden
        // beneath the dialog. The button then acts only when both the shell and message services
        // are set.
        keepOnTop(false);
        if (state_.services.shell && state_.services.messages)
            app::OpenWebSite(*state_.services.shell, *state_.services.messages,
                             control<QPushButton>(QStringLiteral("cbWebBrowser"))->text());
    });
    clicked("cbSendMail", [this] {
        keepOnTop(false);
        if (state_.services.shell && state_.services.messages)
            app::SendFeedbackMail(*state_.services.shell, *state_.services.messages, app::kFeedbackMailAddress);
    });
    clicked("cbAboutHelp", [this] { state_.showHelp(app::help::About); });
    clicked("cbAboutClose", [this] { closeDialog(); });
    clicked("cbCopyright", [this] { toggleCopyright(); });
    connect(&pictureTimer_, &QTimer::timeout, this, [this] { picture_->advance(); });
    // The short 2 ms step uses a precise timer.
    slideTimer_.setTimerType(Qt::PreciseTimer);
    slideTimer_.setInterval(kSlideStepMs);
    connect(&slideTimer_, &QTimer::timeout, this, &AboutBox::slideStep);
}

void AboutBox::keepOnTop(bool on) {
    // When the noStayOnTop setting is on, the dialog's stay-on-top state is never changed.
    if (!state_.noStayOnTop) setStayOnTop(on);
}

void AboutBox::centre() {
    placeFrameBy([this](const QSize& frame) {
        // Uses the context's screen lookup when one is provided, otherwise the available screen at
        // the dialog's position.
        const QRect screen = context_.screenFor ? context_.screenFor(pos()) : availableScreenAt(pos());
        return screen.topLeft() + app::CenterForm(screen.size(), frame);
    });
}

void AboutBox::toggleCopyright() {
    // When slide_.begin refuses the current text position, the click does nothing.
    if (!slide_.begin(copyright_->x())) return;
    // Before sliding the text into view, the text is placed exactly under the picture, filled and
    // shown, and the picture is raised back above it.
    if (!slide_.textShown()) {
        copyright_->setGeometry(picture_->geometry());
        copyright_->setPlainText(app::copyrightText());
        copyright_->show();
        picture_->raise();
    }
    slideTimer_.start();
}

void AboutBox::slideStep() {
    app::CopyrightSlide::Span span{picture_->x(), picture_->width()};
    // Each step updates the span. Once step reports the slide is over, the timer stops and the
    // picture keeps its last geometry.
    if (!slide_.step(span)) {
        slideTimer_.stop();
        return;
    }
    // Only the picture's left edge and width change; its top and height stay as they were.
    picture_->setGeometry(span.left, picture_->y(), span.width, picture_->height());
}

void AboutBox::closeDialog() {
    // The closing_ flag makes every close after the first a no-op, whether it comes from Escape or
    // the Close button.
    if (closing_) return;
    closing_ = true;
    slideTimer_.stop();
    pictureTimer_.stop();
    keepOnTop(false);
    dismiss(closed_);
}

}  // namespace qx

#include "shell/forms.h"

#include <QWindow>

#include "shell/control_defaults.h"
#include "shell/first_placement.h"
#include "shell/key_map.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWheelEvent>

#include <cstdlib>

namespace qx {

std::vector<QRect> availableScreenAreas() {
    std::vector<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen()) areas.push_back(primary->availableGeometry());
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen()) areas.push_back(s->availableGeometry());
    return areas;
}

QxForm::QxForm(const QString& name, RestoreMode restoreMode, bool sizable, FormContext context,
               QWidget* parent)
    : QMainWindow(parent),
      restoreMode_(restoreMode),
      sizable_(sizable),
      context_(std::move(context)),
      placer_(new app::FramePlacer(this, context_.screenFor)) {
    setObjectName(name);
}

WindowPlacement QxForm::currentPlacement() const {
    WindowPlacement p;
    p.pos = placer_->frameCorner();
    p.size = size();
    p.visible = QWidget::isVisible();
    p.seen = !placer_->shown()       ? WindowSeen::NotShown
             : placer_->framedOnce() ? WindowSeen::Framed
                                     : WindowSeen::ShownNotFramed;
    // Minimised only because there was no tray to hide it in: it is away,
    // and comes back away.
    if (minimisedInPlaceOfHiding_ && (windowState() & Qt::WindowMinimized)) {
        p.visible = false;
        return p;
    }
    if (windowState() & Qt::WindowMinimized)
        p.state = kStateMinimised;
    else if (windowState() & Qt::WindowMaximized)
        p.state = kStateMaximised;
    return p;
}

void QxForm::formOpenRestore() {
    restorePlacement();
    applyControlDefaults(*this);
}

void QxForm::restorePlacement() {
    if (!context_.settings) return;
    const WindowPlacement now = currentPlacement();
    // The screen that holds the stored point decides the bounds.
    const QPoint stored(
        static_cast<int>(readLong(*context_.settings, objectName(), QStringLiteral("LeftPos"), now.pos.x())),
        static_cast<int>(readLong(*context_.settings, objectName(), QStringLiteral("TopPos"), now.pos.y())));
    const QRect screen = context_.screenFor ? context_.screenFor(stored) : availableScreenAt(stored);
    WindowPlacement p = restoredPlacement(*context_.settings, objectName(), now, screen, restoreMode_, sizable_);
    if (p.size != now.size) resize(p.size);
    const bool storedPlace = context_.settings->read(objectName(), QStringLiteral("LeftPos")) &&
                             context_.settings->read(objectName(), QStringLiteral("TopPos")) &&
                             (!context_.firstPlacement || context_.firstPlacement->storedPlaceValid(stored, p.size.width()));
    // Without a valid stored place the program places the window itself,
    // from the size its frame has once laid out.
    placeWasStored_ = storedPlace;
    if (storedPlace)
        placeFrameAt(p.pos);
    else if (FirstPlacement* first = context_.firstPlacement)
        placeFrameBy([first, name = objectName()](const QSize& frame) { return first->place(name, frame); });
    if (context_.firstPlacement && objectName() == QLatin1String("frmFormEdit"))
        context_.firstPlacement->setEditorFrame([editor = QPointer<QxForm>(this)] {
            return editor ? editor->placedFrame() : QRect();
        });
    if (p.visible && !now.visible) show();
    Qt::WindowStates state = Qt::WindowNoState;
    if (p.state == kStateMinimised) state = Qt::WindowMinimized;
    if (p.state == kStateMaximised) state = Qt::WindowMaximized;
    setWindowState(state);
}

void QxForm::savePlacement() {
    if (context_.settings) qx::savePlacement(*context_.settings, objectName(), currentPlacement());
}

void QxForm::setVisible(bool visible) {
    if (visible && !testAttribute(Qt::WA_WState_Created)) {
        app::layOutBeforeShowing(*this);
        placer_->refresh();
    }
    QMainWindow::setVisible(visible);
}

void QxForm::showWindow() {
    minimisedInPlaceOfHiding_ = false;
    show();
}

void QxForm::hideWindow() {
    minimisedInPlaceOfHiding_ = false;
    hide();
}

void QxForm::minimise() {
    setWindowState(windowState() | Qt::WindowMinimized);
    minimisedInPlaceOfHiding_ = true;
}

void QxForm::restoreNormal() {
    minimisedInPlaceOfHiding_ = false;
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

void QxForm::changeEvent(QEvent* event) {
    // Brought back by the user from the task bar: no longer away.
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized))
        minimisedInPlaceOfHiding_ = false;
    QMainWindow::changeEvent(event);
}

void QxForm::bringToFront() {
    raise();
    activateWindow();
}

void QxForm::focusControl() {
    if (focusControl_ && focusControl_->isVisible() && focusControl_->isEnabled())
        focusControl_->setFocus();
}

void QxForm::setStayOnTop(bool on) {
    if (isStayOnTop() == on) return;
    // A window on screen is told through its native window, which asks the
    // window manager at once; changing the widget's flags would hide it and
    // show it again, and on X11 the new state was lost on the way.
    if (QWindow* native = windowHandle(); native != nullptr && QWidget::isVisible()) {
        overrideWindowFlags(on ? windowFlags() | Qt::WindowStaysOnTopHint : windowFlags() & ~Qt::WindowStaysOnTopHint);
        native->setFlags(windowFlags());
        return;
    }
    // Changing window flags hides the window: show it again where it was.
    const bool wasVisible = QWidget::isVisible();
    const QPoint at = placer_->frameCorner();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (wasVisible) {
        placeFrameAt(at);
        show();
    }
}

void QxForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (event->spontaneous()) {
        closeBoxClicked();
        return;
    }
    if (unload_) unload_();
}

void QxForm::closeBoxClicked() {
    if (closeBox_)
        closeBox_();
    else
        hide();
}

QWidget* QxForm::namedControl(const QString& name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? findChild<QWidget*>(name) : it->second;
}

QHBoxLayout* QxForm::buttonRow(QWidget* parent,
                               std::initializer_list<std::pair<const char*, const char*>> buttons) {
    auto* row = new QHBoxLayout;
    for (auto [name, caption] : buttons) {
        auto* b = new QPushButton(QString::fromLatin1(caption), parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        addControl(b);
        row->addWidget(b);
    }
    return row;
}

void QxForm::closeOnEscape(std::function<void()> close) {
    closeBox_ = close;
    unload_ = close;
    keyDown_ = [close](int& keyCode, int) {
        if (keyCode != vk::Escape) return;
        keyCode = 0;
        close();
    };
    installKeyPreview();
}

void QxForm::dismiss(const std::function<void()>& gone) {
    setStayOnTop(false);
    savePlacement();
    hide();
    if (gone) gone();
    deleteLater();
}

void QxForm::installKeyPreview() {
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

namespace {

// A list, combo box, slider or spin box (or a part of one, such as a list's
// viewport or a spin box's edit line): controls that scroll or step by
// themselves under the wheel.
bool scrollsByItself(const QWidget* widget, const QWidget* window) {
    for (const QWidget* w = widget; w != nullptr && w != window; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
            qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
            return true;
    return false;
}

// The deepest widget under the wheel event's position, seen from the widget
// that receives it: for a turn a control left alone and its parent now
// receives, this is still the control's own part.
const QWidget* widgetUnderWheel(QWidget* receiver, const QWheelEvent& wheel) {
    QWidget* child = receiver->childAt(wheel.position().toPoint());
    return child != nullptr ? child : receiver;
}

}  // namespace

bool QxForm::eventFilter(QObject* watched, QEvent* event) {
    const bool takesWheel = viaWheelHooks_ ? wheelHooks_ && wheelHooks_->hooked(this) : bool(wheel_);
    if (event->type() == QEvent::Wheel && takesWheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        auto* receiver = qobject_cast<QWidget*>(watched);
        if (receiver != nullptr && scrollsByItself(widgetUnderWheel(receiver, *wheel), this)) {
            // The control keeps the turn, even at the end of its range: when
            // it lets the turn travel up to its parents, they swallow it.
            return receiver != widgetUnderWheel(receiver, *wheel) && !scrollsByItself(receiver, this);
        }
        const int notches = notches_.add(wheel->angleDelta().y());
        const int keys = wheelKeyState(wheel->modifiers(), wheel->buttons());
        const QPoint at = wheel->globalPosition().toPoint();
        for (int i = 0; i < std::abs(notches); ++i) {
            const int rotation = notches > 0 ? kWheelNotch : -kWheelNotch;
            if (!viaWheelHooks_)
                wheel_(keys, rotation);
            else if (!wheelHooks_ || !wheelHooks_->deliver(this, keys, rotation, at.x(), at.y()))
                break;
        }
        return true;
    }
    const bool down = event->type() == QEvent::KeyPress;
    const bool up = event->type() == QEvent::KeyRelease;
    if (!down && !up) return QMainWindow::eventFilter(watched, event);
    // A key a control leaves alone travels up to its parents: preview it once,
    // at the control that has the focus (or, with no focus reported, at the
    // focusable control it was sent to).
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    const bool arrived = focus ? widget == focus
                               : widget && widget != this && widget->focusPolicy() != Qt::NoFocus;
    if (!arrived) return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    int code = virtualKeyCode(key->key(), key->modifiers());
    const int shift = shiftBits(key->modifiers());
    if (down && keyDown_) {
        if (code == 0) return false;
        keyDown_(code, shift);
        return code == 0;
    }
    if (up && keyUp_ && code != 0) keyUp_(code, shift);
    return false;
}

int QxForm::hookMouseWheel(WheelHooks& hooks) {
    wheelHooks_ = &hooks;
    viaWheelHooks_ = true;
    return hooks.hook(this, [this](int keys, int rotation, int x, int y) { formMouseWheel(keys, rotation, x, y); });
}

void QxForm::unhookMouseWheel() {
    if (wheelHooks_) wheelHooks_->unhook(this);
    wheelHooks_ = nullptr;
}

void QxForm::formMouseWheel(int keys, int rotation, int, int) {
    if (wheel_) wheel_(keys, rotation);
}

QxForm* FormDirectory::form(WindowId id) const {
    auto it = forms_.find(id);
    return it == forms_.end() ? nullptr : it->second.data();
}

IManagedWindow* FormDirectory::load(WindowId id) {
    if (QxForm* f = form(id)) return f;
    auto factory = factories_.find(id);
    if (factory == factories_.end() || !factory->second) return nullptr;
    QxForm* f = factory->second();
    forms_[id] = f;
    return f;
}

QAction* FormMenus::find(const QString& item) const {
    for (WindowId id : kShownWindows)
        if (QxForm* f = forms_.form(id))
            if (QAction* a = f->findChild<QAction*>(item)) return a;
    return nullptr;
}

void FormMenus::setChecked(const QString& item, bool checked) {
    if (QAction* a = find(item)) {
        a->setCheckable(true);
        a->setChecked(checked);
    }
}

void FormMenus::setCaption(const QString& item, const QString& caption) {
    if (QAction* a = find(item)) a->setText(caption);
}

}  // namespace qx

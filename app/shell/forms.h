#pragma once
// The forms layer: every window of the program is a QxForm. A form is named
// (objectName, also its settings section), restores its placement when it is
// built and saves it before it goes, hides on the close box, and previews the
// keys of all its controls as Windows virtual-key codes with modifier bits.

#include "platform/window_frame.h"
#include "shell/checked_control.h"
#include "shell/placement.h"
#include "shell/wheel.h"
#include "shell/window_modes.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>
#include <utility>

class QHBoxLayout;

namespace qx {

class FirstPlacement;

// What every form needs from outside: the settings file and the screens.
struct FormContext {
    ISettingsStore* settings = nullptr;
    ScreenLookup screenFor;  // empty: the screen Qt reports for the point
    // Where a window without a valid stored place opens; null: where the
    // window system puts it.
    FirstPlacement* firstPlacement = nullptr;
};

using app::availableScreenAt;
// Every screen's available area, the primary screen's first.
std::vector<QRect> availableScreenAreas();

class QxForm : public QMainWindow, public IManagedWindow {
    Q_OBJECT
public:
    QxForm(const QString& name, RestoreMode restoreMode, bool sizable, FormContext context,
           QWidget* parent = nullptr);
    ~QxForm() override { unhookMouseWheel(); }

    // What every window does as it loads: its placement, then the standard
    // look of its controls.
    void formOpenRestore();
    // Load: placement from the settings; save: placement into them, as far
    // as the window was shown and framed in this run (savePlacement in
    // placement.h), so any caller may save every window.
    void restorePlacement();
    void savePlacement();
    WindowPlacement currentPlacement() const;
    // Where the window's frame goes: exactly at a corner, or where a rule
    // puts the laid-out frame, wholly inside the available area (applied
    // again when the window is shown, after its layout).
    void placeFrameAt(QPoint frameCorner) { placer_->placeAt(frameCorner); }
    void placeFrameBy(app::FramePlacer::PlaceRule rule) { placer_->placeBy(std::move(rule)); }
    // The outer rectangle of the window's frame, where it is or goes.
    QRect placedFrame() const { return placer_->frameRect(); }
    // Whether the last restore found a valid stored place.
    bool placeWasStored() const { return placeWasStored_; }

    // The close box of the title bar; without a handler the window hides.
    void setCloseBoxHandler(std::function<void()> fn) { closeBox_ = std::move(fn); }
    // What the close box does (a close from the window system).
    void closeBoxClicked();
    // Any other request to close (session end, a close() from code).
    void setUnloadHandler(std::function<void()> fn) { unload_ = std::move(fn); }
    void setFocusControl(QWidget* w) { focusControl_ = w; }
    // A control by its name, as the type its caller works with: one the
    // window's builder entered, else a child of that objectName. A missing
    // one stops the program (controlFault).
    template <class T = QWidget>
    T* control(const QString& name) const {
        return checkedControl<T>(namedControl(name), name);
    }
    // A dialog's one way out: the close box, any other request to close and
    // the Escape key all call close. Installs the key preview, so it comes
    // after the controls are built.
    void closeOnEscape(std::function<void()> close);
    // Puts a window made for one use away for good: off the top, placement
    // saved, hidden, gone told (when given), then destroyed by the event loop
    // (never inside its own handler).
    void dismiss(const std::function<void()>& gone = nullptr);

    // Key preview: called before the control with the focus sees the key.
    // Setting keyCode to 0 swallows the key.
    void setKeyDownHandler(std::function<void(int& keyCode, int shift)> fn) { keyDown_ = std::move(fn); }
    void setKeyUpHandler(std::function<void(int keyCode, int shift)> fn) { keyUp_ = std::move(fn); }
    void installKeyPreview();
    // The mouse wheel over the window or any of its controls, per whole
    // notch: key state first, then the signed rotation.
    void setWheelHandler(std::function<void(int keys, int rotation)> fn) { wheel_ = std::move(fn); }
    // Once hooked, turns reach the handler only through the hooks, and not
    // at all under the "NoMouseWheel" switch. Unhooked before it goes.
    int hookMouseWheel(WheelHooks& hooks);
    void unhookMouseWheel();
    // The window's wheel member: one notch, with the pointer's screen position.
    void formMouseWheel(int keys, int rotation, int x, int y);

    // IManagedWindow
    bool isVisible() const override { return QWidget::isVisible(); }
    bool isMinimised() const override { return windowState() & Qt::WindowMinimized; }
    void showWindow() override;
    void hideWindow() override;
    // Stands in for hiding where there is no tray.
    void minimise() override;
    void restoreNormal() override;
    void bringToFront() override;
    void focusControl() override;
    bool isStayOnTop() const override { return windowFlags() & Qt::WindowStaysOnTopHint; }
    void setStayOnTop(bool on) override;

protected:
    // Enters a control under its objectName, or under the name given.
    void addControl(QWidget* w) { addControl(w->objectName(), w); }
    void addControl(const QString& name, QWidget* w) { controls_[name] = w; }
    // A row of push buttons (name, caption), each entered as a control; none
    // is a default button, so Enter stays with the window's key handling.
    QHBoxLayout* buttonRow(QWidget* parent, std::initializer_list<std::pair<const char*, const char*>> buttons);
    // Laid out before it first gets a native window.
    void setVisible(bool visible) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The control entered under the name, else the child of that name; null
    // for none.
    QWidget* namedControl(const QString& name) const;

    RestoreMode restoreMode_;
    bool sizable_;
    FormContext context_;
    app::FramePlacer* placer_;
    bool placeWasStored_ = false;
    std::function<void()> closeBox_;
    std::function<void()> unload_;
    std::function<void(int&, int)> keyDown_;
    std::function<void(int, int)> keyUp_;
    std::function<void(int, int)> wheel_;
    WheelNotches notches_;
    WheelHooks* wheelHooks_ = nullptr;
    bool viaWheelHooks_ = false;  // once hooked, never straight to the handler
    bool minimisedInPlaceOfHiding_ = false;
    QPointer<QWidget> focusControl_;
    std::map<QString, QWidget*> controls_;
};

// The loaded windows by role, created on first use through their factory.
class FormDirectory : public IWindowDirectory {
public:
    using Factory = std::function<QxForm*()>;
    void setFactory(WindowId id, Factory factory) { factories_[id] = std::move(factory); }
    QxForm* form(WindowId id) const;
    IManagedWindow* loaded(WindowId id) override { return form(id); }
    IManagedWindow* load(WindowId id) override;
    // Forgets the window (it is being destroyed).
    void release(WindowId id) { forms_.erase(id); }

private:
    std::map<WindowId, Factory> factories_;
    std::map<WindowId, QPointer<QxForm>> forms_;
};

// Menu items of every loaded window, found by name.
class FormMenus : public IMenuItems {
public:
    explicit FormMenus(FormDirectory& forms) : forms_(forms) {}
    void setChecked(const QString& item, bool checked) override;
    void setCaption(const QString& item, const QString& caption) override;

private:
    QAction* find(const QString& item) const;
    FormDirectory& forms_;
};

}  // namespace qx

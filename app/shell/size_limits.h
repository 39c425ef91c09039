#pragma once
// Size limits of a window, and the hook that hands every event of a window
// to a procedure of its own. Both stand in for replacing the window's
// procedure: the limits are the widget's minimum and maximum sizes, the hook
// an event filter, and each puts back what was there before when removed.

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

namespace qx {

// Sizes handed over in twips are kept in pixels at 15 twips a pixel.
inline constexpr int kTwipsPerPixel = 15;

struct SizeLimits {
    QSize minimum;
    QSize maximum;
    friend bool operator==(const SizeLimits&, const SizeLimits&) = default;
};

SizeLimits limitsFromTwips(int minWidth, int minHeight, int maxWidth, int maxHeight,
                           int twipsPerPixelX = kTwipsPerPixel, int twipsPerPixelY = kTwipsPerPixel);

// The equation editor: never narrower than at load, at most three times as
// wide, its height fixed.
SizeLimits editorSizeLimits(QSize atLoad);

class SizeLimitRegistry {
public:
    // A second call for the same window only changes its limits.
    void set(QWidget* window, const SizeLimits& limits);
    // Puts back the sizes the window had before its first limits.
    void remove(QWidget* window);
    std::optional<SizeLimits> item(QWidget* window) const;

private:
    struct Entry {
        QPointer<QWidget> window;
        SizeLimits limits;
        SizeLimits before;
    };
    std::map<const QWidget*, Entry> entries_;
};

// Every event of the hooked window goes first to the procedure; what it
// answers true for goes no further.
class WindowHook : public QObject {
public:
    using Procedure = std::function<bool(QEvent*)>;
    using QObject::QObject;

    void hook(QWidget* window, Procedure procedure);
    void unhook();
    bool isHooked() const { return window_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    Procedure procedure_;
};

}  // namespace qx

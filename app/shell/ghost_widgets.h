#pragma once
// The ghost controls as the equation editor holds them (found by name), and
// the program's top-level windows as the ones the alpha applies to.

#include "shell/ghost.h"

#include <QPointer>
#include <functional>

class QAction;
class QSlider;
class QWidget;

namespace qx {

class EditorGhostControls : public IGhostControls {
public:
    // `graphItem` checks the graph sheet's item when that window is loaded.
    EditorGhostControls(QWidget* editor, std::function<void(bool)> graphItem);

    // The user's slider and items drive the logic.
    void connectTo(Ghost& ghost);

    void hideGhostControls() override;
    void placeSlider(int minimum, int maximum, int value) override;
    int sliderValue() const override;
    int sliderMaximum() const override;
    void setSliderTip(const QString& tip) override;
    void setSliderVisible(bool visible) override;
    void setEnableChecked(bool checked) override;
    void setControlItem(bool checked, bool enabled, const QString& caption) override;
    void setGraphEnableChecked(bool checked) override;

private:
    QPointer<QWidget> editor_;
    QPointer<QSlider> slider_;
    QPointer<QWidget> panel_;
    QPointer<QAction> enableItem_;
    QPointer<QAction> controlItem_;
    QPointer<QAction> bar_;
    std::function<void(bool)> graphItem_;
};

// Windows and dialogs, not menus or tips.
class TopLevelGhostWindows : public IGhostWindows {
public:
    void setAlphaAll(int alpha) override;
};

}  // namespace qx

/*
 * Adapts the equation editor's widgets, found by objectName, to IGhostControls, and the top-level
 * windows to IGhostWindows. Each method works only on the widgets that were found, so a missing
 * one makes its calls do nothing and the slider getters fall back to 255.
 */
#include "shell/ghost_widgets.h"

#include "shell/checked_control.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QSlider>
#include <QToolTip>
#include <QWidget>

namespace qx {

EditorGhostControls::EditorGhostControls(QWidget* editor, std::function<void(bool)> graphItem)
    : editor_(editor), graphItem_(std::move(graphItem)) {
    // With no editor every pointer stays null.
    if (!editor) return;
    slider_ = childControl<QSlider>(*editor, QStringLiteral("SliderGhost"));
    panel_ = childControl(*editor, QStringLiteral("tbMainPanel"));
    enableItem_ = editor->findChild<QAction*>(QStringLiteral("mnuEqEdit_GhostEnable"));
    controlItem_ = editor->findChild<QAction*>(QStringLiteral("mnuEqEdit_GhostControl"));
    bar_ = editor->findChild<QAction*>(QStringLiteral("mnuEqEdit_GhostBar"));
    for (QAction* item : {enableItem_.data(), controlItem_.data()})
        if (item) item->setCheckable(true);
}

void EditorGhostControls::connectTo(Ghost& ghost) {
    if (slider_) {
        // A drag is shown as it goes and stored once, when it ends; a key
        // or wheel step is stored at once.
        QSlider* slider = slider_;
        // The lambdas hold the Ghost by reference, so it must outlive the slider and actions; as
        // connection contexts, these drop the connections when destroyed.
        QObject::connect(slider, &QSlider::sliderMoved, slider, [&ghost] { ghost.applyAll(); });
        QObject::connect(slider, &QSlider::valueChanged, slider, [&ghost, slider](int v) {
            // While the handle is held a change is only shown; the one store comes from
            // sliderReleased.
            if (slider->isSliderDown())
                ghost.applyAll();
            else
                ghost.valueSave(v);
        });
        QObject::connect(slider, &QSlider::sliderReleased, slider, [&ghost, slider] { ghost.valueSave(slider->value()); });
    }
    if (enableItem_)
        QObject::connect(enableItem_, &QAction::triggered, enableItem_, [&ghost] { ghost.enableSet(true); });
    if (controlItem_)
        QObject::connect(controlItem_, &QAction::triggered, controlItem_, [&ghost] { ghost.menuCaption(true); });
}

void EditorGhostControls::hideGhostControls() {
    if (slider_) slider_->setVisible(false);
    for (QAction* item : {enableItem_.data(), controlItem_.data(), bar_.data()})
        if (item) item->setVisible(false);
}

void EditorGhostControls::placeSlider(int minimum, int maximum, int value) {
    if (!slider_) return;
    slider_->setOrientation(Qt::Horizontal);
    // The slider takes the status panel's own cell.
    if (panel_ && panel_->parentWidget())
        if (auto* grid = qobject_cast<QGridLayout*>(panel_->parentWidget()->layout())) {
            const int at = grid->indexOf(panel_);
            if (at >= 0) {
                int row = 0, column = 0, rows = 1, columns = 1;
                grid->getItemPosition(at, &row, &column, &rows, &columns);
                grid->removeWidget(slider_);
                grid->addWidget(slider_, row, column, rows, columns);
            }
        }
    // Signals are blocked so setting the range and value does not reach valueSave through the
    // connections.
    const QSignalBlocker quiet(slider_);
    slider_->setRange(minimum, maximum);
    slider_->setValue(value);
}

int EditorGhostControls::sliderValue() const { return slider_ ? slider_->value() : kGhostOpaque; }

int EditorGhostControls::sliderMaximum() const { return slider_ ? slider_->maximum() : kGhostOpaque; }

void EditorGhostControls::setSliderTip(const QString& tip) {
    if (!slider_) return;
    slider_->setToolTip(tip);
    // During a drag the tip is shown at once under the cursor, so the percent follows the handle.
    if (slider_->isSliderDown()) QToolTip::showText(QCursor::pos(), tip, slider_);
}

void EditorGhostControls::setSliderVisible(bool visible) {
    if (slider_) slider_->setVisible(visible);
    // Exactly one of the panel and the slider is shown.
    if (panel_) panel_->setVisible(!visible);
}

void EditorGhostControls::setEnableChecked(bool checked) {
    if (enableItem_) enableItem_->setChecked(checked);
}

void EditorGhostControls::setControlItem(bool checked, bool enabled, const QString& caption) {
    if (!controlItem_) return;
    controlItem_->setChecked(checked);
    controlItem_->setEnabled(enabled);
    controlItem_->setText(caption);
}

void EditorGhostControls::setGraphEnableChecked(bool checked) {
    if (graphItem_) graphItem_(checked);
}

void TopLevelGhostWindows::setAlphaAll(int alpha) {
    // Alpha 191 gives 191/255, about 0.75; 255 gives fully opaque 1.0.
    const qreal opacity = qBound(0, alpha, kGhostOpaque) / qreal(kGhostOpaque);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        // Only plain windows and dialogs change; popups and tips keep their opacity.
        if (type == Qt::Window || type == Qt::Dialog) w->setWindowOpacity(opacity);
    }
}

}  // namespace qx

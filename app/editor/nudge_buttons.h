#pragma once
// A window's nudge button pair over its two widgets.

#include "editor/number_nudge.h"

#include <QPointer>
#include <QWidget>

namespace qx {

class WidgetNudgeButtons : public INudgeButtons {
public:
    WidgetNudgeButtons(QWidget* up, QWidget* down) : up_(up), down_(down) {}
    bool nudgeEnabled() const override { return up_ && up_->isEnabled(); }
    void setNudgeEnabled(bool on) override {
        if (up_) up_->setEnabled(on);
        if (down_) down_->setEnabled(on);
    }

private:
    QPointer<QWidget> up_;
    QPointer<QWidget> down_;
};

}  // namespace qx

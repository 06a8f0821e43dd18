// Drawing of a widget's window held off while a guard lives, then set back
// as it was, so a screen changing many controls at once paints once.
#pragma once

#include <QWidget>

namespace torq::framework::ui {

class HoldDrawing {
  public:
    explicit HoldDrawing(QWidget* widget) : window_(widget ? widget->window() : nullptr) {
        if (window_) {
            was_ = window_->updatesEnabled();
            window_->setUpdatesEnabled(false);
        }
    }
    ~HoldDrawing() {
        if (window_) window_->setUpdatesEnabled(was_);
    }
    HoldDrawing(const HoldDrawing&) = delete;
    HoldDrawing& operator=(const HoldDrawing&) = delete;

  private:
    QWidget* window_;
    bool was_ = true;
};

}  // namespace torq::framework::ui

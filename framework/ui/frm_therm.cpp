// The progress thermometer window.
#include "framework/ui/frm_therm.h"

#include <QCoreApplication>
#include <QLabel>

#include "framework/ui/vfrmctrl.h"

namespace torq::framework::ui {

// Wraps a progress control in a small window without a close button, passing message and fraction
// on to it and keeping the last fraction for callers to read.
frmTherm::frmTherm(const FormContext& context, QWidget* parent) : cbaseform(context, parent) {
    lSavePosition = false;
    lUseFormNumbers = false;
    lAutoCenter = true;
    setWindowTitle(QStringLiteral("Working"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    therm_ = new cntqvxtherm(this);
    therm_->move(5, 5);
    setFixedSize(therm_->width() + 10, therm_->height() + 10);
}

void frmTherm::setmessage(const QString& text) {
    therm_->lblMessage->setText(text);
}

void frmTherm::update(double fraction) {
    last_ = fraction;
    therm_->update(fraction);
    // repaint() draws at once, where a queued paint would wait for an event loop that a long run
    // may not reach.
    if (isVisible()) repaint();
}

}  // namespace torq::framework::ui

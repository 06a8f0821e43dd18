// The date picker calc_dt: a calendar under the caller's title that hands
// back the chosen date, or the empty date when the user cancels.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"

class QCalendarWidget;

namespace torq::shell::ui {

// Opened modally with DoForm and one argument, the title. It starts on
// today. "OK", Enter or a double click on a day choose the date shown;
// "Cancel", Esc and the close box give the empty date. The result is a
// torq::Date in the returned value (QVariant::value<Date>()).
class calc_dt : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    calc_dt(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // DoForm("calc_dt") with `title`; the chosen date, or the empty date.
    static Date pick(const framework::ui::FormContext& context, const QString& title);

    QCalendarWidget* calendar() const { return calendar_; }
    // Hands back the date shown and closes.
    void choose();
    // Hands back the empty date and closes.
    void cancel();

  private:
    QCalendarWidget* calendar_;
};

}  // namespace torq::shell::ui

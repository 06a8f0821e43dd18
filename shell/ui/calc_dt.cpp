// The date picker.
#include "shell/ui/calc_dt.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"

namespace torq::shell::ui {

namespace {

QDate toQDate(Date d) {
    return d.isEmpty() ? QDate() : QDate(d.year(), d.month(), d.day());
}

Date fromQDate(QDate d) {
    return d.isValid() ? Date::fromYmd(d.year(), d.month(), d.day()) : Date();
}

}  // namespace

calc_dt::calc_dt(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context), calendar_(new QCalendarWidget(this)) {
    setModalForm(true);
    setWindowTitle(argument ? argument->toString() : QString());
    calendar_->setObjectName("calendar");
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setGridVisible(true);
    calendar_->setSelectedDate(toQDate(Date::today()));
    auto* ok = new framework::ui::ccommandbutton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* cancelButton = new framework::ui::ccommandbutton("Cancel", this);
    cancelButton->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar_);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &calc_dt::choose);
    connect(cancelButton, &QPushButton::clicked, this, &calc_dt::cancel);
    connect(calendar_, &QCalendarWidget::activated, this, &calc_dt::choose);
}

bool calc_dt::Init() {
    if (!cbaseform::Init()) return false;
    // Closed any way but by choosing: the empty date.
    setRetVal(QVariant::fromValue(Date()));
    calendar_->setFocus();
    return true;
}

void calc_dt::choose() {
    setRetVal(QVariant::fromValue(fromQDate(calendar_->selectedDate())));
    release();
}

void calc_dt::cancel() {
    setRetVal(QVariant::fromValue(Date()));
    release();
}

Date calc_dt::pick(const framework::ui::FormContext& context, const QString& title) {
    QVariant argument = title;
    const QVariant result = framework::ui::DoForm(context, "calc_dt", argument);
    return result.canConvert<Date>() ? result.value<Date>() : Date();
}

}  // namespace torq::shell::ui

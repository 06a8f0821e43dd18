// APP_FRM1, the shop's daily budgets: the internal, customer-pay and
// warranty amounts the appointment book's day summary measures against.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

class QLineEdit;
class QPushButton;

namespace torq::service::ui {

// Modal, no argument, returns nothing. OK stores the three budgets in the
// first company settings row in one unit under its lock; an amount that is
// not a number of at most eleven digits with two decimals, or negative, is
// refused with a message and nothing is stored. Cancel stores nothing.
class APP_FRM1 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    APP_FRM1(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    bool accept_();
    void cancel();

    QLineEdit* txtInternal = nullptr;
    QLineEdit* txtCustomerPay = nullptr;
    QLineEdit* txtWarranty = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

}  // namespace torq::service::ui

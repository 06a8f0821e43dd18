// The ship-to address screen SH_FRM: the ship-to addresses (sh001) of one
// customer, each with its name, address and telephone, added, changed and
// removed through the ship-to business object.
#pragma once

#include <QString>
#include <QVariant>

#include "framework/ui/master_form.h"

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::customers::ui {

class SH_FRM : public framework::ui::MasterForm {
    Q_OBJECT
  public:
    // Opened modally with three texts: "0", "SHIP-TO_MASTER" and the
    // customer number (17 characters). Shows that customer's addresses only
    // and starts a new one when the customer has none. Returns nothing.
    SH_FRM(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    const QString& customer() const { return customer_; }

  private:
    QString customer_;
    bool bound_ = false;
};

// Adds SH_FRM to a form registry.
void registerShFrmForm(framework::ui::FormRegistry& forms);

}  // namespace torq::customers::ui

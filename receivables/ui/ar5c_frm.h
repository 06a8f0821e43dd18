// The receipt copies screen: the company's printed receipts as `ar007`
// keeps them, newest first, read only. It opens as the receipt entry's
// history (`misc/ar5c_frm`) and as the non-customer receipt's
// (`misc/ar5y_frm`).
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class cgrid;
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::receivables::ui {

class ar5c_frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    ar5c_frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    // Number, date, received from, amount, currency, payment text.
    framework::ui::cgrid* grdCopies = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;
};

// Adds "misc/ar5c_frm" and "misc/ar5y_frm" to `registry`.
void registerReceiptCopiesForm(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui

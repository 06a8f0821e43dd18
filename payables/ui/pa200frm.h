// The payables by invoice number and by transaction screen misc/pa200
// (form pa200frm): with both transaction dates empty the company's open
// items aged against today (layouts `pa210` summary, `pa200` detail),
// always previewed; with a date, its open and history lines of the range
// (layout `pa220`, or a spreadsheet file with the cursor's columns). It
// writes no table and shows no message.
#pragma once

#include <QVariant>
#include <string>

#include "ledger/ui/by_invoice_form.h"

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payables::ui {

// Opened modally from the main menu, without arguments. Needs the context's
// application object and location.
class pa200frm : public ledger::ui::ByInvoiceForm {
    Q_OBJECT

  public:
    explicit pa200frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    framework::ui::ccheckbox* chkSupplier = nullptr;

    bool print_report(int current, int days30, int days60, int days90,
                      const std::string& type) override;

  private:
    bool printTransactions() override;
};

void registerPa200Form(framework::ui::FormRegistry& registry);
// Puts it on the Accounting menu.
void addPa200Screen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui

// The receivables by invoice number and by transaction screen misc/ar200
// (form ar200frm): the company's open items aged against today (layouts
// `ar200` summary, `ar210` detail), or its open and history lines of a
// date range (layout `AR220` or a spreadsheet file). It writes no table.
#pragma once

#include <QVariant>
#include <string>

#include "ledger/ui/by_invoice_form.h"

namespace torq::receivables::ui {

// Opened modally from the main menu, without arguments. Needs the context's
// application object and location. Shows no message.
class ar200frm : public ledger::ui::ByInvoiceForm {
    Q_OBJECT

  public:
    ar200frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ccheckbox* chkCustomer = nullptr;
    framework::ui::ccombobox* cmbAccount = nullptr;
    framework::ui::ccheckbox* chkGroupName = nullptr;
    framework::ui::ctextbox* txtAsOfDate = nullptr;

    bool print_report(int current, int days30, int days60, int days90,
                      const std::string& type) override;

  private:
    bool printTransactions() override;
};

void registerAr200Form(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui

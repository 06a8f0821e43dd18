// The receivables transaction print-out misc/ar2_frm (form frm_AR2), opened
// by the customer inquiry: the open items with their ageing or the paid-off
// invoices of a customer or its group (layout `ar100`), or every line of the
// customer within a transaction date range (layout `AR220` or a spreadsheet
// file). It writes no table.
#pragma once

#include <QVariant>
#include <string>

#include "ledger/ui/transaction_printout_form.h"

namespace torq::receivables::ui {

// Opened modally with a list of two texts, the customer number and its
// group name (blank when none); without them the screen refuses to start.
// Needs the context's application object and location.
class frm_AR2 : public ledger::ui::TransactionPrintoutForm {
    Q_OBJECT

  public:
    frm_AR2(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ccheckbox* chkCustomer = nullptr;
    framework::ui::ccheckbox* chkExcel = nullptr;
    framework::ui::ccommandbutton* Command1 = nullptr;

    std::string lcfilterx;  // the customer's group name

    // 1 prints the open items, 2 the paid-off invoices.
    void print_report(int choice) override;
    void print_transactions() override;

  private:
    void preview(const char* layout, const char* alias);
};

void registerAr2Form(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui

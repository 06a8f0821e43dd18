// The supplier payables transaction print-out misc/pa2_frm (form frm_pa2),
// opened by the supplier inquiry with a supplier code: its open items with
// running balances and its ageing, or its paid-off invoices with the
// cheques that paid them (layout `pa100`), or every line of the supplier
// within a transaction date range (layout `pa220`); each previewed, and
// with a file box also written to the chosen PDF or spreadsheet file. It
// writes no table.
#pragma once

#include <QVariant>
#include <string>

#include "ledger/ui/transaction_printout_form.h"

namespace torq::payables::ui {

// Opened modally with the supplier code as a text; without one the screen
// closes at once. Needs the context's application object and location.
class frm_pa2 : public ledger::ui::TransactionPrintoutForm {
    Q_OBJECT

  public:
    explicit frm_pa2(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    framework::ui::ccheckbox* chkControlNo = nullptr;  // ordered by the supplier's invoice number
    framework::ui::ccheckbox *chkXLS = nullptr, *chkPDF = nullptr;
    framework::ui::ccheckbox* chkSupplier = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;

    // 1 prints the open items, 2 the paid-off invoices.
    void print_report(int lnchoice) override;
    void print_transactions() override;

  private:
    void clickFile(framework::ui::ccheckbox* box);
    void output(const char* layout, const std::string& alias);
};

void registerPa2Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payables::ui

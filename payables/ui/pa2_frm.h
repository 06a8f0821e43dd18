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

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ctextbox;
class ccheckbox;
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

// Opened modally with the supplier code as a text; without one the screen
// closes at once. Needs the context's application object and location.
class frm_pa2 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frm_pa2(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ccheckbox* Check1 = nullptr;  // "Print Current"
    framework::ui::ccheckbox* Check3 = nullptr;  // "Print History"
    framework::ui::ctextbox *txtStart = nullptr, *txtEnd = nullptr;
    framework::ui::ccheckbox* Check2 = nullptr;        // the complete list of transactions
    framework::ui::ccheckbox* chkControlNo = nullptr;  // ordered by the supplier's invoice number
    framework::ui::ccheckbox *chkXLS = nullptr, *chkPDF = nullptr;
    framework::ui::ctextbox *txtStartTRANS = nullptr, *txtEndTRANS = nullptr;
    framework::ui::ccheckbox *chkDate = nullptr, *chkSupplier = nullptr, *chkInvoiceNo = nullptr;
    framework::ui::ccommandbutton *cmdOK = nullptr, *cmdExit = nullptr;

    std::string lcfilter;       // the supplier code
    std::string lcprintername;  // the chosen file; empty: none

    // 1 prints the open items, 2 the paid-off invoices.
    void print_report(int lnchoice);
    void print_transactions();
    // Keeps the transaction range in order after `field` was left.
    void checkfield(framework::ui::ctextbox* field);
    // OK: the current and history print-outs, or with a transaction date
    // the transaction listing; then the screen closes.
    void ok();

  private:
    bool transactionDatesBlank() const;
    void leaveTransactionDate(framework::ui::ctextbox* field);
    void clickCurrent();
    void clickHistory();
    void clickFile(framework::ui::ccheckbox* box);
    void output(const char* layout, const std::string& alias);

    QVariant argument_;
    std::string company_;
};

void registerPa2Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payables::ui

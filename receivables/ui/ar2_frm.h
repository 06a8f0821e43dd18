// The receivables transaction print-out misc/ar2_frm (form frm_AR2), opened
// by the customer inquiry: the open items with their ageing or the paid-off
// invoices of a customer or its group (layout `ar100`), or every line of the
// customer within a transaction date range (layout `AR220` or a spreadsheet
// file). It writes no table.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ctextbox;
class ccheckbox;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::receivables::ui {

// Opened modally with a list of two texts, the customer number and its
// group name (blank when none); without them the screen refuses to start.
// Needs the context's application object and location.
class frm_AR2 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frm_AR2(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ccheckbox* Check1 = nullptr;  // "Print Current"
    framework::ui::ccheckbox* Check3 = nullptr;  // "Print History"
    framework::ui::ctextbox *txtStart = nullptr, *txtEnd = nullptr;
    framework::ui::ccheckbox* Check2 = nullptr;  // complete list of transactions
    framework::ui::ctextbox *txtStartTRANS = nullptr, *txtEndTRANS = nullptr;
    framework::ui::ccheckbox *chkDate = nullptr, *chkInvoiceNo = nullptr, *chkCustomer = nullptr;
    framework::ui::ccheckbox* chkExcel = nullptr;
    framework::ui::ccommandbutton *Command1 = nullptr, *cmdExit = nullptr;

    std::string lcfilter, lcfilterx;  // the customer number and group name
    std::string lcprintername;        // the spreadsheet path; empty: none chosen

    // 1 prints the open items, 2 the paid-off invoices.
    void print_report(int choice);
    void print_transactions();
    // Keeps the transaction range in order after `field` was left.
    void checkfield(framework::ui::ctextbox* field);
    // Leaving a transaction date: checkfield, then the current and history
    // boxes are enabled only while both dates are blank.
    void leaveTransactionDate(framework::ui::ctextbox* field);
    // OK: the current and history prints, or the transaction print; then the
    // screen closes.
    void ok();

  private:
    bool transactionDatesBlank() const;
    void clickCurrent();
    void clickHistory();
    void preview(const char* layout, const char* alias);

    QVariant argument_;
    std::string company_;
};

void registerAr2Form(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui

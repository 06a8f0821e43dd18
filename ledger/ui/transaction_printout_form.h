// The form the supplier and the customer transaction print-outs are: the
// control panel with "Print Current" and "Print History" and the history's
// From and To, the complete-list box, the transaction date range with its
// order boxes, OK and Cancel. OK prints the current and history print-outs
// while both transaction dates are blank, else the transaction listing,
// then closes; each screen builds and prints its own reports and may add
// its own boxes to the panel and the range.
#pragma once

#include <QVariant>
#include <functional>
#include <string>

#include "framework/ui/cbaseform.h"

class QGridLayout;

namespace torq::framework::ui {
class ctextbox;
class ccheckbox;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::ledger::ui {

class TransactionPrintoutForm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    framework::ui::ccheckbox* Check1 = nullptr;  // "Print Current"
    framework::ui::ccheckbox* Check3 = nullptr;  // "Print History"
    framework::ui::ctextbox *txtStart = nullptr, *txtEnd = nullptr;
    framework::ui::ccheckbox* Check2 = nullptr;  // the complete list of transactions
    framework::ui::ctextbox *txtStartTRANS = nullptr, *txtEndTRANS = nullptr;
    framework::ui::ccheckbox *chkDate = nullptr, *chkInvoiceNo = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

    std::string lcfilter;       // the supplier or customer
    std::string lcprintername;  // the chosen file; empty: none

    // 1 prints the open items, 2 the paid-off invoices.
    virtual void print_report(int choice) = 0;
    virtual void print_transactions() = 0;
    // Keeps the transaction range in order after `field` was left.
    void checkfield(framework::ui::ctextbox* field);
    // Leaving a transaction date: checkfield, then the current and history
    // boxes are enabled only while both dates are blank.
    void leaveTransactionDate(framework::ui::ctextbox* field);
    // OK: the current and history print-outs, or with a transaction date
    // the transaction listing; then the screen closes.
    void ok();

  protected:
    // The screen's own words and names.
    struct Texts {
        const char* objectName = "";
        const char* heading = "";  // the panel's first line
        // The order box of the party ("Supplier", "Customer"), shown
        // disabled: beside the date's (else after the invoice number's),
        // and one of the boxes only one of which is ticked.
        const char* partyCaption = "";
        const char* partyName = "";
        bool partyBesideDate = false;
        bool partyExclusive = false;
        const char* okName = "";  // the OK button's name
    };
    TransactionPrintoutForm(const framework::ui::FormContext& context, QVariant* argument,
                            const Texts& texts);

    // The panel's grid: the screen's own rows go from row 6 on.
    QGridLayout* panelGrid() const { return panel_; }
    // Makes the transaction range below `row` of the panel, `addToRange`
    // adding the screen's boxes to the range's grid (from its row 3), then
    // the note and OK and Cancel; returns the party's box and OK.
    void finishPanel(int row, const std::function<void(QGridLayout* range)>& addToRange,
                     framework::ui::ccheckbox** party, framework::ui::ccommandbutton** okButton);

    bool transactionDatesBlank() const;
    // The application and session, and the company; false when absent.
    bool openPrintoutSession();

    QVariant argument_;
    std::string company_;

  private:
    void clickCurrent();
    void clickHistory();

    Texts texts_;
    QGridLayout* panel_ = nullptr;
    framework::ui::ctextbox* note_ = nullptr;
};

}  // namespace torq::ledger::ui

// The customer inquiry misc/ar1_frm (form frmAR_Inquiry), "Customer
// Inquiry": one customer's or group's open items with their ageing, the
// condensed history, open repair orders and the unposted deal, the customer
// and deal panels, the OTHER sequence, the ledger batch of a row, the receipt
// details, the sorts, the steps to another customer, the statement, the
// sales summary, the warranty figures and the history integrity repair.
// Only the repair writes.
#pragma once

#include <QVariant>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "receivables/ar_inquiry.h"

class QFrame;
class QGroupBox;

namespace torq::framework::ui {
class RowSource;
class cgrid;
class ctextbox;
class ceditbox;
class clabel;
class ccheckbox;
class ccommandbutton;
class ccontainer;
class coptiongroup;
}  // namespace torq::framework::ui

namespace torq::receivables::ui::customer_inquiry {

// Opened modally with one optional text, a customer number or a
// pseudo-account ("[C.O.D.]" ...), 17 characters blank-padded; without it
// the customer look-up comes first and its "EXIT" closes the screen. Needs
// the context's application object and location. Reads without locks; the
// lists show the last rebuild. Shows no message but the receipt details.
class frmAR_Inquiry : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frmAR_Inquiry(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The controls one container holds; `cntAR` and `cntAR2` hold the same.
    struct Container {
        framework::ui::ccontainer* box = nullptr;
        framework::ui::ctextbox *txtName = nullptr, *txtVIN = nullptr, *txtCustNo = nullptr,
                                *txtRes = nullptr, *txtBus = nullptr;
        framework::ui::cgrid* lstResults = nullptr;   // open items
        framework::ui::cgrid* lstResults2 = nullptr;  // history
        QGroupBox* currentFrame = nullptr;
        QGroupBox* historyFrame = nullptr;
        QGroupBox* summaryFrame = nullptr;
        framework::ui::ctextbox *txtOwning = nullptr, *txtCurrent = nullptr, *txt30Days = nullptr,
                                *txt60Days = nullptr, *txt90Days = nullptr;
        // The heading buttons "Invoice #", "Reference", "Amount" above each list.
        std::array<framework::ui::ccommandbutton*, 3> currentHeadings{};
        std::array<framework::ui::ccommandbutton*, 3> historyHeadings{};
    };
    Container cntAR;
    Container cntAR2;

    // cntAR2's sales boxes.
    framework::ui::ctextbox *txtAddress = nullptr, *txtCity = nullptr, *txtYr = nullptr,
                            *txtVehicle = nullptr, *txtStockNo = nullptr;
    framework::ui::ctextbox *txtPrice = nullptr, *txtDownPayment = nullptr,
                            *txtPriceDifference = nullptr, *txtFinance = nullptr,
                            *txtTotalPrice = nullptr, *txtNoPayment = nullptr,
                            *txtPaymentAmount = nullptr, *txt1stPmt = nullptr,
                            *txtFinalPmt = nullptr;

    framework::ui::ctextbox *txtOPENAR = nullptr, *txtOPENRO = nullptr, *txtSELLINGPRICE = nullptr,
                            *txtTOTALDUE = nullptr;
    framework::ui::ceditbox* txtCustomerOther = nullptr;
    framework::ui::ctextbox* txtCustomerSeq = nullptr;

    framework::ui::clabel* lblSortBy = nullptr;
    framework::ui::ccheckbox *chkByDate = nullptr, *chkByRefNo = nullptr, *chkByAmount = nullptr,
                             *chkByChequeNo = nullptr, *chkByInvoiceNo = nullptr,
                             *chkByCustomerName = nullptr;
    framework::ui::coptiongroup* optDisplay = nullptr;  // 1 Current, 2 History, 3 Both
    framework::ui::ccommandbutton* cmdHistoryDisplay = nullptr;
    framework::ui::clabel* lblHistoryDisplay = nullptr;
    framework::ui::ccheckbox* chkCONSOLIDATION = nullptr;
    framework::ui::ccommandbutton* cmdSearch = nullptr;
    framework::ui::ccommandbutton* Command1 = nullptr;  // previous
    framework::ui::ccommandbutton* Command2 = nullptr;  // next
    framework::ui::ccommandbutton* cmdPrint1 = nullptr;

    // The statement's controls and its "Print".
    framework::ui::ctextbox *txtAsOfDate = nullptr, *txtBFdate = nullptr;
    framework::ui::ccheckbox *chkByTransaction = nullptr, *chkByInvoiceDate = nullptr;
    framework::ui::ccommandbutton* cmdPrint2 = nullptr;
    framework::ui::ccommandbutton* cmdSummary = nullptr;   // the sales summary's "Print"
    framework::ui::ccommandbutton* cmdWarranty = nullptr;  // opens CU_FRM24
    // Shown when the loaded customer's history fails the integrity check; a
    // click by the supervisor repairs it.
    framework::ui::ccommandbutton* imgINTEGRITY = nullptr;

    // The screen's properties.
    std::string lcfilter, lcfilterx, lcxcompany, lcxlast, lcprevious, lcnext;
    // lcwarranty ... lcexwarrantyprofit and lnrecno of the loaded customer;
    // cleared by a number without a customer record.
    WarrantyFigures warranty;

    // --- the screen's methods ---------------------------------------------
    void load_data(const std::string& number);
    void refresh_list();
    void displaysection();
    void display_glbatch(const std::string& batch);
    // A right click on `list`; the receipt details when its row is a receipt.
    void receiptPopup(framework::ui::cgrid* list);
    // A click on heading 0 "Invoice #", 1 "Reference" or 2 "Amount" of the
    // open-items (`history` false) or the history list.
    void clickHeading(bool history, int heading);
    // A click on a "SORT:" box.
    void clickSort(framework::ui::ccheckbox* box);
    void historyWithDetail();
    void search();
    void previousCustomer();
    void nextCustomer();
    void printTransactions();
    // cmdPrint2: the statement of the number shown, previewed on `ar700`.
    void printStatement();
    // cmdSummary: the records sharing the company or last name, on `AR101`.
    void printSummary();
    // cmdWarranty: CU_FRM24 with the five warranty values.
    void showWarranty();
    // imgINTEGRITY: the supervisor's repair, after the question.
    void repairIntegrity();

    // The rows each list shows now, in display order (a list shown a window
    // at a time is read whole).
    std::vector<InquiryRow> shownCurrent() const;
    std::vector<InquiryRow> shownHistory() const;
    const InquiryFigures& figures() const { return figures_; }

  private:
    void buildContainer(Container& c, bool sales);
    // Seeks the number and loads it, or (no record) sets only the number boxes
    // and clears the rest; then picks the container.
    void open(const std::string& number);
    void clearShown();
    void showCurrent(const char* alias, std::vector<InquiryRow> rows);
    void showHistory(const char* alias, std::vector<InquiryRow> rows);
    void showRows(const char* alias, const std::vector<InquiryRow>& rows, bool history);
    // The open items or the condensed history of the selection a window at
    // a time, as a rebuild lists them.
    void showWindow(bool history);
    // The rebuild's whole lists into current_ and history_, where they are
    // not built yet, for a sort.
    void buildLists();
    // Row `row` (0-based) of `list` as it shows it.
    std::optional<InquiryRow> shownRow(framework::ui::cgrid* list, int row) const;
    void showFigures();
    void chooseContainer();
    void historyToLastRow();
    InquirySelection selection() const;
    // Opens `form` with `argument`, standing aside while it is open.
    QVariant openAside(const QString& form, QVariant argument);
    // Previews `layout` on the session's cursor `alias` when it has rows.
    void preview(const char* layout, const char* alias);

    QVariant argument_;
    std::string company_;
    std::vector<InquiryRow> current_, history_;  // CURRENT, HistoryAR as last built
    bool currentBuilt_ = true, historyBuilt_ = true;
    std::vector<InquiryRow> shownCurrent_, shownHistory_;  // what sorted lists show
    // The lists shown a window at a time; null while a sorted list shows.
    std::shared_ptr<framework::ui::RowSource> windowCurrent_, windowHistory_;
    InquiryFigures figures_;
};

// Adds the inquiry to a form registry under the name the look-up opens it by.
void registerInquiryForm(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui::customer_inquiry

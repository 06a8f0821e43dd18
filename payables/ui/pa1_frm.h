// The supplier inquiry misc/pa1_frm (form frmAP_Inquiry), "Supplier
// Inquiry": one supplier's name and address, its open items with their
// ageing, its paid-off history and payments, the heading sorts, the
// invoice inquiry, the cheques, the print-outs, the payment detail and the
// supervisor's payment rename. Only the rename and the print-out write.
#pragma once

#include <QVariant>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "payables/supplier_inquiry.h"

class QGroupBox;

namespace torq::framework::ui {
class ColumnFit;
class FormRegistry;
class RowSource;
class cgrid;
class ctextbox;
class clabel;
class ccheckbox;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payables::ui {

// Opened modally with one optional text, the supplier code; without it the
// supplier look-up ("AP - INQUIRY") comes first, the inquiry hidden, and
// its "EXIT" closes the screen. Reads without locks; the lists show the
// last rebuild. Shows no message but the rename's question.
class frmAP_Inquiry : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frmAP_Inquiry(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ctextbox *txtName = nullptr, *txtAddress = nullptr, *txtTel = nullptr,
                            *txtFax = nullptr;
    framework::ui::ctextbox *txtStarting = nullptr, *txtEnding = nullptr;
    framework::ui::cgrid* lstCurrent = nullptr;
    framework::ui::cgrid* lstHistory = nullptr;
    framework::ui::cgrid* lstPayments = nullptr;
    // Owing, Current, 30 Days, 60 Days, 90+ Days.
    std::array<framework::ui::ctextbox*, 5> txtAgeing{};
    framework::ui::ccheckbox *chkPaymentByInvoice = nullptr, *chkExclude = nullptr;
    framework::ui::ccommandbutton *cmdHistoryDisplay = nullptr, *cmdSearch = nullptr,
                                  *cmdPrint = nullptr, *cmdPreview = nullptr, *cmdChecks = nullptr,
                                  *cmdClose = nullptr;
    framework::ui::ctextbox* txtSearchHistory = nullptr;
    framework::ui::clabel *lblReferenceCaption = nullptr, *lblReference = nullptr;
    framework::ui::clabel* lblRename = nullptr;
    framework::ui::ctextbox* txtRename = nullptr;

    // lcfilter and csuppliercode: the supplier code shown.
    std::string lcfilter, csuppliercode;

    // --- the screen's methods ---------------------------------------------
    void load_supplier(const std::string& code);
    // The open list and ageing, then both history lists with "INIT".
    void refresh_current();
    // The history and payments lists; `init` false ticks "PAYMENT BY INVOICE".
    void refresh_history(bool init);
    void sortCurrent(OpenItemSort sort);
    // A double-click on row `row` of the open (`history` false) or history list.
    void openInvoice(bool history, int row);
    void searchHistory();
    void inquire();
    void print();
    void preview();
    void showCheques();
    void openPayment(int row);
    void showReference(const SupplierInquiryRow& row);
    // The rename: the right-click on the payments list, and the field left.
    void startRename();
    void finishRename();

    // The rows each list shows, in display order (the open list and the
    // history read whole).
    std::vector<SupplierInquiryRow> shownCurrent() const;
    std::vector<SupplierInquiryRow> shownHistory() const;
    const std::vector<SupplierInquiryRow>& shownPayments() const { return summary_.payments; }

  private:
    QVariant openAside(const QString& form, QVariant argument);
    void showRows(framework::ui::cgrid* grid, const std::vector<SupplierInquiryRow>& rows,
                  bool payments);
    void setGridSource(framework::ui::cgrid* grid, std::shared_ptr<framework::ui::RowSource> source,
                       bool history);
    void widenDates(Date earliest, Date latest);
    std::optional<SupplierInquiryRow> rowAt(framework::ui::cgrid* grid, int row) const;
    void openInvoiceRow(const SupplierInquiryRow& row);
    // The last selected row of the payments list whose reference text is not blank.
    std::optional<SupplierInquiryRow> selectedPayment() const;
    void leaveDate(framework::ui::ctextbox* box);

    QVariant argument_;
    std::string company_;
    bool shown_ = false;  // a supplier was found and its lists loaded
    HistorySummary summary_;
    std::shared_ptr<framework::ui::RowSource> currentSource_, historySource_;
    std::optional<std::vector<SupplierInquiryRow>> sortedCurrent_;
    // Each list's columns fitted to its width after every load.
    framework::ui::ColumnFit *currentFit_ = nullptr, *historyFit_ = nullptr,
                             *paymentsFit_ = nullptr;
};

// The payment detail misc/pa1a_frm: opened with five values, the supplier
// code, the name text, the reference text, the date as text and the sync
// id; shows the payment's lines and its register cheque, read-only.
class frmAP_PaymentDetail : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frmAP_PaymentDetail(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ctextbox *txtName = nullptr, *txtReference = nullptr, *txtDate = nullptr,
                            *txtTotal = nullptr;
    framework::ui::cgrid* lstLines = nullptr;
    framework::ui::ctextbox *txtCheque = nullptr, *txtChequeDate = nullptr, *txtPayee = nullptr,
                            *txtChequeAmount = nullptr;
    framework::ui::ccommandbutton* cmdClose = nullptr;

    const PaymentDetail& detail() const { return detail_; }

  private:
    QVariantList values_;
    PaymentDetail detail_;
};

void registerSupplierInquiry(framework::ui::FormRegistry& registry);
void addSupplierInquiryScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui

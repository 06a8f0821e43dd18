// The bank deposit screen `oe610frm` (misc/oe610): the journal panel over
// its "Bank Deposits" row with the screen's own choices beside it (the bank,
// the sort order, how the bank debits are grouped, the print of every
// waiting receipt), and the deposit pick list `cntPickList` that the
// Preview fills. Also the cash receipts journal `progs/oe610` of the
// service reports.
#pragma once

#include <QVariant>
#include <functional>

#include "ledger/ui/gl_update_panel.h"
#include "service/bank_deposit.h"

class QTableWidget;
class QTimer;
class QWidget;

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::service::ui {

// The company of a form's context, as the deposit needs it.
DepositCompany depositCompany(const framework::ui::FormContext& context);

namespace detail {
// Made before the panel that uses it.
struct DepositHostHolder {
    explicit DepositHostHolder(const framework::ui::FormContext& context)
        : depositHost(depositCompany(context)) {}
    BankDepositHost depositHost;
};
}  // namespace detail

class oe610frm : private detail::DepositHostHolder, public ledger::ui::gl_update_panel {
  public:
    oe610frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    ~oe610frm() override;
    bool Init() override;

    BankDepositHost& host() { return depositHost; }

    // Shows a layout over the selected cursor; the report previewer unless
    // a test sets it.
    std::function<void(const std::string& layout, const std::string& alias)> previewReport;

    // The handlers, as a user's action runs them.
    void chooseBank();  // the panel's bank chosen: remembered at once
    void printOutstanding();
    void recalculate();
    void enableAll(bool on);
    bool leaveDepositDate();
    void pickDepositDate();  // the right click: the date picker
    void printDeposit();     // "PRINT DEPOSIT RECEIPT and/or LISTING"
    void reprintInvoices();
    void changeDates();
    bool pickListShown() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildPanelExtras();
    void buildPickList();
    void afterClick();
    void showPickList();
    void hidePickList();
    void readTicks();
    void preview(const std::string& layout, const std::string& alias);
    void syncChoices();

    framework::ui::ccombobox* cmbBank_ = nullptr;
    framework::ui::ccheckbox* chkUpdateMethod_ = nullptr;
    framework::ui::ccheckbox* chkDate_ = nullptr;
    framework::ui::ccheckbox* chkChequeNo_ = nullptr;
    framework::ui::ccheckbox* chkAmount_ = nullptr;
    framework::ui::ccommandbutton* cmdReceiptPrint_ = nullptr;

    QWidget* pickList_ = nullptr;
    QTableWidget* grid_ = nullptr;
    framework::ui::ctextbox* txtTotal_ = nullptr;
    framework::ui::ctextbox* txtCashAdjustment_ = nullptr;
    framework::ui::ctextbox* txtDate1_ = nullptr;
    framework::ui::ccombobox* pickBank_ = nullptr;
    bool noBanks_ = false;  // the deposit's Bank list offers no bank
    framework::ui::ccheckbox* chkModifyDate_ = nullptr;
    framework::ui::ctextbox* txtModifyDate_ = nullptr;
    framework::ui::ccommandbutton* cmdModifyDate_ = nullptr;
    QTimer* timer_ = nullptr;
    std::vector<QWidget*> hiddenForList_;
    bool filling_ = false;
    bool pickListUsed_ = false;
};

// The cash receipts journal of repair-order receipts: AR400 of the `ar005`
// rows marked "X", then it closes. Its result (the record count of `ar004`,
// or false) is handed back.
class oe610prg : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    oe610prg(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;
    QVariant result() const { return result_; }

    static std::function<void(const std::string& layout, const std::string& alias)> previewHook;

  private:
    QVariant result_;
};

void registerBankDepositForms(framework::ui::FormRegistry& forms);
void addBankDepositScreens(shell::ScreenRegistry& screens);

}  // namespace torq::service::ui

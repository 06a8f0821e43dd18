// The commission report `pa300frm` (misc/pa300, "Commission Report"): the
// journal panel over its "Commission Report" row with the report's own
// choices beside it (the sales manager and the salesperson, the report
// types, the dates, the manager's report type and the e-mail address). Its
// "Print" previews or mails the report and offers the commission journal;
// "OK" then runs `clear_journal`. "Re-Print" prints the cleared rows again
// and closes the screen.
#pragma once

#include <QVariant>
#include <functional>
#include <map>
#include <optional>

#include "customers/commission_report.h"
#include "ledger/journal_host.h"
#include "ledger/ui/gl_update_panel.h"

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class clabel;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payables::ui {

namespace detail {
// The panel's host, made before the panel that uses it: its first click
// prints the report, its posting box runs the commission journal over what
// was printed.
struct CommissionHostHolder {
    explicit CommissionHostHolder(ledger::JournalSteps steps) : commissionHost(std::move(steps)) {}
    ledger::SubLedgerJournalHost commissionHost;
};
}  // namespace detail

// What the journal said, for the status bar: "Batch 010001 posted: 3
// journal lines, 4 commission rows cleared.", "Batch 010001 taken: 2
// commission rows cleared, nothing posted to the ledger.", or "Nothing
// posted.".
QString commissionJournalText(const ledger::JournalPostingResult& result);

class pa300frm : private detail::CommissionHostHolder, public ledger::ui::gl_update_panel {
  public:
    pa300frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    ~pa300frm() override;
    bool Init() override;

    // The folder of SIGNATURE.JPG; the program's graphics folder unless a
    // test sets it.
    QString graphicsFolder;

    // The handlers, as a user's action runs them.
    void clickMain();  // "Print", then "OK"
    void clickRePrint();
    void clickEMail();
    void chooseManager();
    void chooseSalesperson();
    void tickManagerReport(framework::ui::ccheckbox* ticked);

    // print_report: the ticked parts of the report, previewed or, once
    // "E-Mail" was confirmed, mailed. Returns what it listed.
    customers::CommissionListing print_report(const std::string& manager,
                                              const std::string& salesperson, bool reprint);

    bool emailing() const { return emailing_; }
    // What the first printing listed, which the journal takes.
    const customers::CommissionListing& listed() const { return listed_; }

    framework::ui::ccombobox* cboSalesManager = nullptr;
    framework::ui::ccombobox* cboSalesperson = nullptr;
    framework::ui::ccheckbox* chkVehicleSales = nullptr;
    framework::ui::ccheckbox* chkRepairOrders = nullptr;
    framework::ui::ccheckbox* chkOther = nullptr;
    framework::ui::ctextbox* txtFrom = nullptr;
    framework::ui::ctextbox* txtTo = nullptr;
    framework::ui::ccheckbox* chkBreakdown = nullptr;
    framework::ui::ccheckbox* chkExclude = nullptr;
    framework::ui::ccheckbox* chkCommissionOnly = nullptr;
    framework::ui::ctextbox* txtEmail = nullptr;
    framework::ui::ccommandbutton* cmdEMail = nullptr;
    framework::ui::ccommandbutton* cmdRePrint = nullptr;

  protected:
    QString postedNote(const ledger::JournalPostingResult& posted) const override;

  private:
    static ledger::JournalSteps journalSteps(pa300frm* form);
    void buildReportControls();
    // The dates as typed; none when either is no date or they are out of order.
    std::optional<std::pair<Date, Date>> dates() const;
    customers::ManagerReport managerReport() const;
    void output(db::Session& data, const std::string& layout, const std::string& alias);
    void showJournalStep();

    QWidget* reportTypes_ = nullptr;
    QWidget* managerTypes_ = nullptr;
    QWidget* dateBox_ = nullptr;
    std::map<QString, QString> managerMail_;
    std::map<QString, QString> salespersonMail_;
    bool emailing_ = false;
    customers::CommissionListing listed_;
    Date end_;
};

void registerCommissionReportForm(framework::ui::FormRegistry& forms);
void addCommissionReportScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui

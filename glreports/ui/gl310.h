// The tax report setup screen `gl_frm310` (misc/gl310, "Tax Reports" on the
// Accounting page): the fiscal year, the range of periods and its as-of
// dates, one of six report boxes, the exemption boxes and, for the
// supervisor and right 74, the override of deal posting dates. OK works out
// the values every report shares (glreports::fillTaxReportValues), runs the
// ticked report to the preview with its follow-up listings and closes the
// screen. Writes no table.
#pragma once

#include <QVariant>
#include <optional>
#include <string>

#include "framework/ui/cbaseform.h"
#include "glreports/tax_by_province.h"
#include "glreports/tax_returns.h"
#include "shell/fiscal_calendar.h"

class QGroupBox;
class QRadioButton;

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class cdatetextbox;
class clabel;
class coptiongroup;
class cspinner;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::framework {
class RunProgress;
class RunRegistry;
}  // namespace torq::framework
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::glreports::ui {

// The refusal of a return for the future year, whose figures the ledger
// does not keep by period.
inline constexpr const char* kFutureYearReturnRefused =
    "RETURNS ARE FOR THE CURRENT OR THE PREVIOUS YEAR.";
// What a company outside Canada is told at OK.
inline constexpr const char* kCanadianCompaniesOnly =
    "Tax reports are produced for Canadian companies only";

class gl_frm310 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl_frm310(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    framework::ui::coptiongroup* Optiongroup1 = nullptr;
    QRadioButton *opt_cyr = nullptr, *opt_lyr = nullptr, *opt_fyr = nullptr, *option1 = nullptr,
                 *option2 = nullptr;
    framework::ui::cspinner* spn_period = nullptr;
    framework::ui::cspinner* spn_period2 = nullptr;
    framework::ui::cdatetextbox* txtASOFdate1 = nullptr;
    framework::ui::cdatetextbox* txtASOFdate2 = nullptr;
    framework::ui::ccheckbox* chkTaxReport = nullptr;
    framework::ui::ccheckbox* chkGST = nullptr;
    framework::ui::ccheckbox* chkQST = nullptr;
    framework::ui::clabel* lblQST = nullptr;
    framework::ui::ccheckbox* chkPST = nullptr;
    framework::ui::ccheckbox* chkPayroll = nullptr;
    framework::ui::ccheckbox* chkWSIB = nullptr;
    framework::ui::clabel* lblWSIB = nullptr;
    framework::ui::ccheckbox* chkDetail = nullptr;
    framework::ui::ccheckbox* chkPSTexempt = nullptr;
    framework::ui::ccheckbox* chkGSTexempt = nullptr;
    framework::ui::ccheckbox* chkHSTexempt = nullptr;
    QGroupBox* fraOverride = nullptr;
    framework::ui::ccheckbox* chkOVERRIDE = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccheckbox* chkCSV = nullptr;
    framework::ui::ccommandbutton* cmd_OK = nullptr;
    framework::ui::ccommandbutton* cmd_Exit = nullptr;

    // Held between the steps of a run.
    Decimal nline101, nline103;
    std::string lcoverrideadd = "|", lcoverridededuct = "|", lcoverridedate = "|";

    // The handlers, as a user's action runs them.
    void clickOK();
    void clickBox(framework::ui::ccheckbox* box);
    // The as-of dates of the chosen year and periods, over what was typed.
    void calc_asofdates();

    ledger::FiscalYear year() const;
    // The choice as the controls hold it, with the company's texts; the
    // shared values are worked out at OK.
    TaxReportValues choice() const;

    // The tax report by province or state to the preview (GL310, or GL311
    // with details by invoice); false when the user cancelled the run.
    bool calc_taxreport(const TaxReportValues& values);
    TaxByProvinceRequest taxByProvinceRequest(const TaxReportValues& values) const;

    // The follow-up listings of a GST/HST or QST return, each previewed
    // when it has rows; false when the user cancelled.
    bool calc_itc(const TaxReportValues& values);
    bool calc_sales(const TaxReportValues& values, const PostingOverride* postingOverride);

    // The payroll deduction remittance (GL310D), or the workplace-insurance
    // remittance (GL310E), to the preview; false when the user cancelled.
    bool printRemittanceForm(bool workplaceInsurance, const TaxReportValues& values);
    // The workplace-insurance payroll journal (PY602WSIB, PY602QCWSIB) to
    // the preview when it has lines; false when the user cancelled.
    bool print_payrolljournal(const TaxReportValues& values);

  private:
    void periodChanged();
    std::optional<shell::FiscalCalendar> calendar();
    // The return of `kind` to the preview; false when the user cancelled.
    bool printReturn(TaxReturn kind, const TaxReportValues& values,
                     const PostingOverride* postingOverride);
    // Said of the last return printed: its blank tax accounts, or empty.
    std::string unset;
};

// Registers misc/gl310.
void registerGl310Forms(framework::ui::FormRegistry& forms);
// Puts "Tax Reports" on the Accounting page.
void addGl310Screen(shell::ScreenRegistry& screens);
// Registers the runs of the screen: each return of periods 1 to 12 of the
// current year, the two listings, the two payroll remittance forms and the
// workplace-insurance journal of those periods, written as their layouts'
// PDFs (GL310A.pdf ..., PA500ITC.pdf, GL312.pdf, GL310D.pdf, GL310E.pdf,
// PY602WSIB.pdf) in the run's folder.
void registerTaxReportRuns(framework::RunRegistry& runs);

}  // namespace torq::glreports::ui

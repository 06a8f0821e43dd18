// The trial balance setup screen: its controls, their rules and the run.
#include "glreports/ui/gl400.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/run_registry.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "glreports/consolidation.h"
#include "glreports/report_run.h"
#include "glreports/ui/cons_frm.h"
#include "glreports/ui/gl400x.h"
#include "glreports/ui/setup_delivery.h"
#include "glreports/ui/stoppable_run.h"
#include "ledger/ui/report_setup.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_boxes.h"
#include "shell/ui/report_file_output.h"
#include "shell/ui/report_window.h"

namespace torq::glreports::ui {

using namespace framework::ui;
using ledger::FiscalYear;

QVariant searchArguments(const TrialBalanceRequest& r) {
    return QVariantList{r.form == TrialBalanceForm::OpeningClosing ? 1 : 0,
                        r.year == FiscalYear::Current ? 1 : 0,
                        r.year == FiscalYear::Previous ? 1 : 0,
                        r.period,
                        r.multiplePeriods ? 1 : 0,
                        r.form == TrialBalanceForm::YearToDate ? 1 : 0,
                        r.zeroAccounts ? 1 : 0};
}

TrialBalanceRequest requestOfArguments(const QVariant* arguments, int currentPeriod) {
    TrialBalanceRequest r;
    r.period = currentPeriod >= 1 && currentPeriod <= 12 ? currentPeriod : 1;
    if (!arguments || arguments->typeId() != QMetaType::QVariantList) return r;
    const QVariantList v = arguments->toList();
    const auto at = [&](int i) { return i < v.size() ? v[i].toInt() : 0; };
    r.year = at(1) == 1   ? FiscalYear::Current
             : at(2) == 1 ? FiscalYear::Previous
                          : FiscalYear::Current;
    if (at(3) >= 1 && at(3) <= 12) r.period = at(3);
    r.multiplePeriods = at(4) == 1;
    r.form = at(0) == 1   ? TrialBalanceForm::OpeningClosing
             : at(5) == 1 ? TrialBalanceForm::YearToDate
                          : TrialBalanceForm::Period;
    r.zeroAccounts = at(6) == 1;
    return r;
}

gl_frm400::gl_frm400(const FormContext& context, QVariant*) : cbaseform(context) {
    shell::ui::setUpReportWindow(*this, "gl_frm400", "Trial Balance Setup");
    auto* heading = ledger::ui::setupHeading("Trial Balance Sheet", this);
    const ledger::ui::ControlPanel control = ledger::ui::makeControlPanel(this);
    QGroupBox* panel = control.panel;
    ctextbox* hint = control.hint;

    Optiongroup1 = named(new coptiongroup(panel), "Optiongroup1");
    Optiongroup1->setTitle("Select Year:");
    opt_cyr = Optiongroup1->addButton("Current Year");
    opt_cyr->setObjectName("opt_cyr");
    opt_lyr = Optiongroup1->addButton("Previous Year");
    opt_lyr->setObjectName("opt_lyr");
    option1 = Optiongroup1->addButton(" 2x Previous Year");
    option1->setObjectName("option1");
    option2 = Optiongroup1->addButton(" 3x Previous Year");
    option2->setObjectName("option2");
    Optiongroup1->setValue(1);

    spn_period = named(new cspinner(panel), "spn_period");
    spn_period->setAccessibleName("Select Period:");
    spn_period->setDecimals(0);
    spn_period->setRange(1, 12);
    spn_period->setValue(1);
    auto* periodLabel = new clabel("Select Period:", panel);
    periodLabel->setBuddy(spn_period);

    chkBalance = named(new ccheckbox("Include Opening and", panel), "chkBalance");
    chkBalance->setAccessibleName("Include Opening and Closing Balances");
    chkYTD = named(new ccheckbox(" Year-To-Date Statement", panel), "chkYTD");
    chkYTD->setChecked(true);
    chkMultipleMonths =
        named(new ccheckbox("Comparision to Multiple Periods", panel), "chkMultipleMonths");
    chkMultipleMonths->setAccessibleName(
        "Comparision to Multiple Periods (Current Period and Previous (3) Periods)");
    chkZEROaccounts =
        named(new ccheckbox("Display/Print $0.00 Accounts", panel), "chkZEROaccounts");
    chkConsolidate = named(new ccheckbox("Consolidate", panel), "chkConsolidate");
    for (ccheckbox* box : {chkBalance, chkYTD, chkMultipleMonths})
        connect(box, &QCheckBox::clicked, this, [this, box] { clearOtherForms(box); });
    connect(chkConsolidate, &QCheckBox::clicked, this, [this] { clickConsolidate(); });

    const shell::ui::ReportOutputControls output = ledger::ui::makeSetupOutputs(
        *this, panel, false, lcprintername, llemail, [this] { clickOK(); });
    shell::ui::nameReportFiles(output, kTrialBalanceTitle);
    chkPDF = output.chkPDF;
    chkXLS = output.chkXLS;
    txtEmail1 = output.txtEmail1;
    cmd_EMail = output.cmd_EMail;

    const ledger::ui::SetupButtons buttons = ledger::ui::makeSetupButtons(
        *this, [this] { clickOK(); }, [this] { clickSearch(); });
    cmd_Preview = buttons.cmd_Preview;
    cmd_OK = buttons.cmd_OK;
    cmd_Exit = buttons.cmd_Exit;

    auto* grid = new QGridLayout(panel);
    int row = 0;
    grid->addWidget(hint, row++, 0, 1, 3);
    auto* period = new QVBoxLayout;
    period->addWidget(periodLabel);
    period->addWidget(spn_period);
    period->addStretch();
    grid->addWidget(Optiongroup1, row, 0);
    grid->addLayout(period, row++, 1);
    grid->addWidget(chkBalance, row++, 0, 1, 3);
    grid->addWidget(new clabel("      Closing Balances", panel), row++, 0, 1, 3);
    grid->addWidget(chkYTD, row++, 0, 1, 3);
    grid->addWidget(chkMultipleMonths, row++, 0, 1, 3);
    grid->addWidget(new clabel("      (Current Period and Previous (3) Periods)", panel), row++, 0,
                    1, 3);
    grid->addWidget(chkZEROaccounts, row++, 0, 1, 3);
    grid->addWidget(new clabel("MULTI-COMPANY OPTION", panel), row++, 0, 1, 3);
    grid->addWidget(chkConsolidate, row++, 0, 1, 3);
    auto* files = new QHBoxLayout;
    files->addWidget(chkPDF);
    files->addWidget(chkXLS);
    files->addStretch();
    grid->addLayout(files, row++, 0, 1, 3);
    auto* mail = new QHBoxLayout;
    ledger::ui::addMailRow(mail, panel, txtEmail1, cmd_EMail);
    grid->addLayout(mail, row++, 0, 1, 3);
    grid->setColumnStretch(2, 1);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(cmd_Preview);
    buttonRow->addStretch();
    buttonRow->addWidget(cmd_OK);
    buttonRow->addWidget(cmd_Exit);
    auto* main = new QVBoxLayout(this);
    main->addWidget(heading);
    main->addWidget(panel);
    main->addLayout(buttonRow);

    // Every control reached with Tab, in the order shown.
    QWidget* order[] = {opt_cyr,    opt_lyr, option1,           option2,         spn_period,
                        chkBalance, chkYTD,  chkMultipleMonths, chkZEROaccounts, chkConsolidate,
                        chkPDF,     chkXLS,  txtEmail1,         cmd_EMail,       cmd_Preview,
                        cmd_OK,     cmd_Exit};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

bool gl_frm400::Init() {
    int period = 1;
    if (!ledger::ui::startSetupScreen(*this, period)) return false;
    lcconsolidate.clear();
    spn_period->setValue(period);
    return true;
}

void gl_frm400::clearOtherForms(ccheckbox* clicked) {
    for (ccheckbox* box : {chkBalance, chkYTD, chkMultipleMonths})
        if (box != clicked) box->setChecked(false);
}

TrialBalanceRequest gl_frm400::request() const {
    TrialBalanceRequest r;
    r.year = ledger::ui::yearOfButtons(Optiongroup1->value(), false);
    r.period = std::clamp(int(spn_period->value()), 1, 12);
    r.form = chkBalance->isChecked() ? TrialBalanceForm::OpeningClosing
             : chkYTD->isChecked()   ? TrialBalanceForm::YearToDate
                                     : TrialBalanceForm::Period;
    r.multiplePeriods = chkMultipleMonths->isChecked();
    r.zeroAccounts = chkZEROaccounts->isChecked();
    r.locations = chkConsolidate->isChecked() ? lcconsolidate : std::string();
    const ledger::ui::SetupCompany company = ledger::ui::setupCompany(*this);
    r.company = company.code;
    r.dealerName = company.name;
    r.address = company.address;
    return r;
}

void gl_frm400::clickConsolidate() {
    chkConsolidate->setChecked(true);
    QVariant list = QString::fromStdString(lcconsolidate);
    const QVariant back = DoForm(context(), "misc/cons_frm", list);
    if (back.canConvert<QString>() && back.typeId() == QMetaType::QString)
        lcconsolidate = back.toString().toStdString();
    chkConsolidate->setChecked(!utf8::trimmed(lcconsolidate).empty());
}

void gl_frm400::clickSearch() {
    if (chkConsolidate->isChecked() || option1->isChecked() || option2->isChecked()) return;
    QVariant values = searchArguments(request());
    stepAside([&] { DoForm(context(), "misc/gl400x", values); });
}

void gl_frm400::clickOK() {
    if (print_report()) {
        release();
        return;
    }
    // Cancelled: the screen stays with its choices, and a later OK is a
    // plain one again.
    llemail = false;
    lcprintername.clear();
}

bool gl_frm400::print_report() {
    db::Session& data = *session();
    const TrialBalanceRequest r = request();
    const std::string layoutName = trialBalanceLayout(r);
    const auto calendar = shell::FiscalCalendar::ofCompany(data);
    if (!calendar) {
        messages().messageBox(
            "The company's fiscal year-end month and current fiscal year are not set: "
            "set them in the company settings first.",
            framework::mb::kOk + framework::mb::kExclamation, windowTitle());
        return true;
    }
    TrialBalance balance;
    const LocationsRead read = readLocations(
        *this, kTrialBalanceTitle,
        [this](const auto& work) { framework::ui::runWithProgress(*this, "Trial Balance", work); },
        [&](framework::RunProgress& p) { balance = readBalance(data, *calendar, r, p); });
    if (read == LocationsRead::Unreadable) return true;
    if (read == LocationsRead::Stopped) return false;
    const report::OutputRequest out = setupOutput(llemail, lcprintername, chkPDF, chkXLS);
    if (balance.rows.empty()) {
        report::tellStatus(report::outputStatus(kTrialBalanceTitle, out.destination,
                                                report::OutputResult::Empty, 0, 1, {}));
        return true;
    }
    struct Closer {
        db::Session& data;
        ~Closer() { closeTrialBalanceCursors(data); }
    } closer{data};
    fillTrialBalanceCursors(data, r, balance);
    shell::ui::ReportMailOptions mail;
    mail.subjectTail = kTrialBalanceTitle;
    mail.cursor = kTrialBalanceRows;
    mail.attachmentSuffix = "-TB";
    sendSetupReport(*this, data, layoutName, kTrialBalanceRows, out, llemail,
                    toStd(txtEmail1->text()), mail, graphicsFolder, kTrialBalanceTitle);
    return true;
}

TrialBalance gl_frm400::readBalance(db::Session& data, const shell::FiscalCalendar& calendar,
                                    const TrialBalanceRequest& request,
                                    framework::RunProgress& progress) {
    return computeTrialBalance(data, calendar, request, &progress);
}

void registerGlReportRuns(framework::RunRegistry& runs) {
    runs.add({"trial_balance", "Trial Balance",
              "Accounting > Trial Balance (misc/gl400), Include Opening and Closing Balances, "
              "Display/Print $0.00 Accounts, period 12, OK",
              [](framework::RunStart& s) {
                  framework::RunResult result;
                  TrialBalanceRequest r;
                  r.period = 12;
                  r.form = TrialBalanceForm::OpeningClosing;
                  r.zeroAccounts = true;
                  r.company = utf8::trimmed(toStd(s.globals.gcdealercode));
                  r.dealerName = toStd(s.globals.gcdealername);
                  r.address = toStd(s.globals.gcaddress);
                  const auto calendar = runCalendar(s, result, "printed");
                  if (!calendar) return result;
                  const std::optional<TrialBalance> balance = readUnlessStopped(result, [&] {
                      return computeTrialBalance(s.session, *calendar, r, &s.progress);
                  });
                  if (!balance) return result;
                  fillTrialBalanceCursors(s.session, r, *balance);
                  const std::filesystem::path file = s.folder / "GL400B.pdf";
                  {
                      report::SessionData rows(s.session, kTrialBalanceRows);
                      report::renderPdf(shell::ui::reportLayout(&s.session.location(), "GL400B"),
                                        rows, file.string());
                  }
                  closeTrialBalanceCursors(s.session);
                  result.note =
                      QString::fromStdString("GL400B: " + std::to_string(balance->rows.size()) +
                                             " accounts written to " + file.string() + ".");
                  return result;
              }});
}

void registerGl400Forms(FormRegistry& forms) {
    forms.add<gl_frm400>("misc/gl400");
    registerGl400xForm(forms);
    registerConsFrmForm(forms);
}

void addGl400Screen(shell::ScreenRegistry& screens) {
    screens.add({.group = "Accounting", .caption = "Trial Balance", .formClass = "misc/gl400"});
}

}  // namespace torq::glreports::ui

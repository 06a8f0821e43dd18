// The general ledger report setup screen: its controls, their rules and the run.
#include "glreports/ui/gl300.h"
#include "glreports/ui/gl300m.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <optional>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/run_registry.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "framework/ui/special_textboxes.h"
#include "glreports/posting_override.h"
#include "glreports/report_run.h"
#include "glreports/ui/setup_delivery.h"
#include "glreports/ui/stoppable_run.h"
#include "ledger/account_rules.h"
#include "ledger/ui/gl_srch.h"
#include "ledger/ui/report_setup.h"
#include "platform/db/cursor.h"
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

namespace {

constexpr size_t kAccountWidth = 8;
constexpr int kRightToOverride = 74;

const char* const kSchedulesRefused =
    "Schedules may not be produced in conjunction with Accounting 'OVERRIDE' Posting Date, "
    "Reports ONLY option";
const char* const kControlSheetRefused =
    "Daily Operating Control Sheet may not be produced in conjunction with Accounting "
    "'OVERRIDE' Posting Date, Reports ONLY option";

GlReportRequest widestRequest(const framework::AppGlobals& g) {
    GlReportRequest r;
    r.from = 1;
    r.to = 12;
    r.extended = true;
    r.company = utf8::trimmed(toStd(g.gcdealercode));
    r.dealerName = toStd(g.gcdealername);
    r.address = toStd(g.gcaddress);
    return r;
}

}  // namespace

gl_frm300::gl_frm300(const FormContext& context, QVariant*) : cbaseform(context) {
    shell::ui::setUpReportWindow(*this, "gl_frm300", "General Ledger Report Setup");
    auto* heading = ledger::ui::setupHeading("General Ledger", this);
    const ledger::ui::ControlPanel control = ledger::ui::makeControlPanel(this);
    QGroupBox* panel = control.panel;
    ctextbox* hint = control.hint;

    // The report kind.
    Optiongroup2 = named(new coptiongroup(panel), "Optiongroup2");
    Optiongroup2->setTitle("Report:");
    Optiongroup2->addButton("General Ledger Report")->setObjectName("optGeneralLedger");
    Optiongroup2->addButton("Schedules")->setObjectName("optSchedules");
    Optiongroup2->addButton("Daily Operating Control Sheet")->setObjectName("optControlSheet");
    Optiongroup2->setValue(1);
    for (int b = 1; b <= 3; ++b)
        connect(Optiongroup2->button(b), &QRadioButton::clicked, this, [this] { clickKind(); });

    // The fiscal year.
    Optiongroup1 = named(new coptiongroup(panel), "Optiongroup1");
    Optiongroup1->setTitle("Fiscal: Year");
    opt_cyr = Optiongroup1->addButton("Current Year");
    opt_cyr->setObjectName("opt_cyr");
    opt_lyr = Optiongroup1->addButton("Previous Year");
    opt_lyr->setObjectName("opt_lyr");
    opt_fyr = Optiongroup1->addButton("Future Year");
    opt_fyr->setObjectName("opt_fyr");
    option1 = Optiongroup1->addButton("2x Years");
    option1->setObjectName("option1");
    option1->setAccessibleName("PREVIOUS 2x Years");
    option2 = Optiongroup1->addButton("3x Years");
    option2->setObjectName("option2");
    option2->setAccessibleName("PREVIOUS 3x Years");
    Optiongroup1->setValue(1);

    // The period range: the last period never stays below the first.
    const auto spinner = [&](const char* name, const char* caption) {
        auto* s = named(new cspinner(panel), name);
        s->setAccessibleName(caption);
        s->setDecimals(0);
        s->setRange(1, 12);
        s->setValue(1);
        return s;
    };
    spn_period = spinner("spn_period", "FROM:");
    spn_period2 = spinner("spn_period2", "TO:");
    connect(spn_period, &QDoubleSpinBox::valueChanged, this,
            [this](double from) { spn_period2->setMinimum(from); });
    auto* fromLabel = new clabel("FROM:", panel);
    fromLabel->setBuddy(spn_period);
    auto* toLabel = new clabel("TO:", panel);
    toLabel->setBuddy(spn_period2);

    // The account.
    cmbAccount = named(new ctextbox(panel), "cmbAccount");
    cmbAccount->setAccessibleName("G/L Account");
    cmbAccount->setFormat("!");
    cmbAccount->setValueType(Type::Character, int(kAccountWidth));
    cmbAccount->setToolTip("F4 or a double click: choose from the chart of accounts");
    cmbAccount->installEventFilter(this);
    cmd_Account = named(new ccommandbutton("...", panel), "cmd_Account");
    cmd_Account->setAccessibleName("Choose the G/L Account");
    cmd_Account->setAutoDefault(false);
    cmd_Account->setFixedWidth(cmd_Account->fontMetrics().horizontalAdvance("...") + 24);
    connect(cmd_Account, &QPushButton::clicked, this, [this] { pickAccount(); });
    auto* accountLabel = new clabel("G/L Account", panel);
    accountLabel->setBuddy(cmbAccount);
    chkMultipleGL = named(new ccheckbox("MULTIPLE", panel), "chkMultipleGL");
    connect(chkMultipleGL, &QCheckBox::clicked, this, [this] { clickMultiple(); });
    lblMultiple1 = named(new clabel("LIST OF ACCOUNTS TO PRINT:", panel), "lblMultiple1");
    lblMultiple2 = named(new clabel("} ", panel), "lblMultiple2");
    // A long list never widens the screen: it wraps where it can, and the
    // whole of it shows as the label's tip.
    lblMultiple2->setWordWrap(true);
    lblMultiple2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblMultiple1->setVisible(false);
    lblMultiple2->setVisible(false);

    // The sort, the classes and the layout.
    chkDate = named(new ccheckbox("By Date", panel), "chkDate");
    chkDate->setChecked(true);
    chkAmount = named(new ccheckbox("By $Amount$", panel), "chkAmount");
    connect(chkDate, &QCheckBox::clicked, this, [this] { chkAmount->setChecked(false); });
    connect(chkAmount, &QCheckBox::clicked, this, [this] { chkDate->setChecked(false); });
    chkBalanceSheetAccts =
        named(new ccheckbox("Balance Sheet Accounts?", panel), "chkBalanceSheetAccts");
    chkAssets = named(new ccheckbox("Assets?", panel), "chkAssets");
    chkLiabilities = named(new ccheckbox("Liabilities?", panel), "chkLiabilities");
    chkShareholderEquity =
        named(new ccheckbox("Shareholder Equity?", panel), "chkShareholderEquity");
    chkIncomeAccts = named(new ccheckbox("Income & Expense Accounts?", panel), "chkIncomeAccts");
    for (ccheckbox* box :
         {chkBalanceSheetAccts, chkAssets, chkLiabilities, chkShareholderEquity, chkIncomeAccts})
        box->setChecked(true);
    connect(chkBalanceSheetAccts, &QCheckBox::clicked, this, [this](bool on) {
        for (ccheckbox* box : {chkAssets, chkLiabilities, chkShareholderEquity})
            box->setChecked(on);
    });
    for (ccheckbox* box : {chkAssets, chkLiabilities, chkShareholderEquity})
        connect(box, &QCheckBox::clicked, this, [this](bool on) {
            if (on) chkBalanceSheetAccts->setChecked(true);
        });
    chkLandscape = named(new ccheckbox("Landscape Print?", panel), "chkLandscape");
    chkExtended = named(new ccheckbox("Extended Print?", panel), "chkExtended");
    connect(chkLandscape, &QCheckBox::clicked, this, [this] { chkExtended->setChecked(false); });
    connect(chkExtended, &QCheckBox::clicked, this, [this] { chkLandscape->setChecked(false); });

    // The schedules and the control sheet.
    cmbSchedule = named(new ccombobox(panel), "cmbSchedule");
    cmbSchedule->setAccessibleName("Schedule");
    // The blank row first, then the 27 kinds.
    for (const std::string& kind : ledger::scheduleKinds())
        cmbSchedule->addItem(QString::fromStdString(kind));
    cmbSchedule->setCurrentIndex(0);
    cmbSchedule->setMaxVisibleItems(20);
    auto* scheduleLabel = new clabel("Schedule:", panel);
    scheduleLabel->setBuddy(cmbSchedule);
    chkSchedule = named(new ccheckbox("Include $0.00 Control No. Schedules", panel), "chkSchedule");
    chkSummary = named(new ccheckbox("Summary?", panel), "chkSummary");
    chkScheduleClear = named(new ccheckbox("Delete $0.00?", panel), "chkScheduleClear");
    spn_period3 = spinner("spn_period3", "Period:");
    auto* period3Label = new clabel("Period:", panel);
    period3Label->setBuddy(spn_period3);
    txtDOCdate = named(new cdatetextbox(panel), "txtDOCdate");
    txtDOCdate->setAccessibleName("AsOf Date:");
    txtDOCdate->setCentury(true);
    txtDOCdate->setValue(Value::date(Date::today()));
    auto* docLabel = new clabel("AsOf Date:", panel);
    docLabel->setBuddy(txtDOCdate);
    chkUpdate = named(new ccheckbox("Manual DELETE OPTION?", panel), "chkUpdate");
    connect(chkUpdate, &QCheckBox::clicked, this, [this] {
        chkUpdate->setChecked(false);
        openManualMarks();
    });

    // The files and the e-mail.
    const shell::ui::ReportOutputControls output = ledger::ui::makeSetupOutputs(
        *this, panel, true, lcprintername, llemail, [this] { clickOK(); });
    shell::ui::nameReportFiles(output, kGlReportTitle);
    chkPDF = output.chkPDF;
    chkXLS = output.chkXLS;
    chkCSV = output.chkCSV;
    txtEmail1 = output.txtEmail1;
    cmd_EMail = output.cmd_EMail;

    // The override strip.
    const ledger::ui::OverrideStrip strip =
        ledger::ui::makeOverrideStrip(this, "fraOverride", true);
    fraOverride = strip.frame;
    chkOVERRIDE = strip.chkOVERRIDE;

    const ledger::ui::SetupButtons setupButtons =
        ledger::ui::makeSetupButtons(*this, [this] { clickOK(); });
    cmd_OK = setupButtons.cmd_OK;
    cmd_Exit = setupButtons.cmd_Exit;

    // Left: the kind, the year, the periods and the account; middle: the
    // sort, the classes and the layout; right: the schedules and the
    // control sheet. The outputs below, across.
    auto* left = new QVBoxLayout;
    left->addWidget(Optiongroup2);
    left->addWidget(Optiongroup1);
    auto* periods = new QHBoxLayout;
    periods->addWidget(fromLabel);
    periods->addWidget(spn_period);
    periods->addSpacing(12);
    periods->addWidget(toLabel);
    periods->addWidget(spn_period2);
    periods->addStretch();
    left->addLayout(periods);
    left->addStretch();

    auto* middle = new QVBoxLayout;
    auto* account = new QHBoxLayout;
    account->addWidget(accountLabel);
    account->addWidget(cmbAccount);
    account->addWidget(cmd_Account);
    account->addStretch();
    middle->addLayout(account);
    middle->addWidget(chkMultipleGL);
    middle->addWidget(lblMultiple1);
    middle->addWidget(lblMultiple2);
    for (QWidget* w : std::initializer_list<QWidget*>{
             chkDate, chkAmount, chkBalanceSheetAccts, chkAssets, chkLiabilities,
             chkShareholderEquity, chkIncomeAccts, chkLandscape, chkExtended})
        middle->addWidget(w);
    middle->addStretch();

    auto* right = new QGridLayout;
    int row = 0;
    right->addWidget(scheduleLabel, row++, 0, 1, 2);
    right->addWidget(cmbSchedule, row++, 0, 1, 2);
    right->addWidget(chkSchedule, row++, 0, 1, 2);
    right->addWidget(chkSummary, row++, 0, 1, 2);
    right->addWidget(chkScheduleClear, row++, 0, 1, 2);
    right->addWidget(period3Label, row, 0);
    right->addWidget(spn_period3, row++, 1, Qt::AlignLeft);
    right->addWidget(docLabel, row, 0);
    right->addWidget(txtDOCdate, row++, 1);
    right->addWidget(chkUpdate, row++, 0, 1, 2);
    right->setRowStretch(row, 1);

    auto* grid = new QGridLayout(panel);
    grid->addWidget(hint, 0, 0, 1, 3);
    grid->addLayout(left, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addLayout(right, 1, 2);
    auto* files = new QHBoxLayout;
    files->addWidget(chkPDF);
    files->addWidget(chkXLS);
    files->addWidget(chkCSV);
    files->addSpacing(16);
    ledger::ui::addMailRow(files, panel, txtEmail1, cmd_EMail);
    grid->addLayout(files, 2, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_OK);
    buttons->addWidget(cmd_Exit);
    auto* main = new QVBoxLayout(this);
    main->addWidget(heading);
    main->addWidget(panel);
    main->addWidget(fraOverride);
    main->addLayout(buttons);

    QWidget* order[] = {Optiongroup2->button(1),
                        Optiongroup2->button(2),
                        Optiongroup2->button(3),
                        opt_cyr,
                        opt_lyr,
                        opt_fyr,
                        option1,
                        option2,
                        spn_period,
                        spn_period2,
                        cmbAccount,
                        cmd_Account,
                        chkMultipleGL,
                        chkDate,
                        chkAmount,
                        chkBalanceSheetAccts,
                        chkAssets,
                        chkLiabilities,
                        chkShareholderEquity,
                        chkIncomeAccts,
                        chkLandscape,
                        chkExtended,
                        cmbSchedule,
                        chkSchedule,
                        chkSummary,
                        chkScheduleClear,
                        spn_period3,
                        txtDOCdate,
                        chkUpdate,
                        chkPDF,
                        chkXLS,
                        chkCSV,
                        txtEmail1,
                        cmd_EMail,
                        chkOVERRIDE,
                        cmd_OK,
                        cmd_Exit};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    clickKind();
}

bool gl_frm300::Init() {
    int current = 1;
    if (!ledger::ui::startSetupScreen(*this, current)) return false;
    const framework::AppGlobals& g = app()->globals();
    spn_period2->setValue(current);
    spn_period3->setValue(current);
    // The override is offered to the supervisor and to right 74 alone.
    fraOverride->setVisible(framework::isSupervisor(g.gcid) || g.userMay(kRightToOverride));
    clickKind();
    return true;
}

void gl_frm300::clickKind() {
    const int kind = Optiongroup2->value();
    for (QWidget* w : std::initializer_list<QWidget*>{spn_period, spn_period2, cmbAccount,
                                                      cmd_Account, chkMultipleGL})
        w->setEnabled(kind == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbSchedule, chkSchedule, spn_period3})
        w->setEnabled(kind == 2);
    bool supervisor = false;
    if (framework::capplication* application = app())
        supervisor = framework::isSupervisor(application->globals().gcid);
    chkScheduleClear->setEnabled(kind == 2 && supervisor);
    txtDOCdate->setEnabled(kind == 3);
    // Only the general ledger report is mailed.
    cmd_EMail->setEnabled(kind == 1);
}

void gl_frm300::clickMultiple() {
    if (!chkMultipleGL->isChecked()) {
        // A ticked list stays ticked: the click shows what it holds.
        chkMultipleGL->setChecked(true);
        messages().messageBox(
            QString::fromStdString("THE FOLLOWING LIST OF ACCOUNTS WILL PRINT:\n> " + lcmultiplegl),
            framework::mb::kOk + framework::mb::kStop, "Multiple Accounts");
        return;
    }
    lblMultiple1->setVisible(true);
    lblMultiple2->setVisible(true);
}

void gl_frm300::accountEntered() {
    if (!chkMultipleGL->isChecked()) return;
    const std::string code = utf8::trimmed(toStd(cmbAccount->text()));
    if (!code.empty()) {
        const std::string key = utf8::padRight(code, kAccountWidth);
        if (lcmultiplegl.find(key) == std::string::npos) {
            const bool first = lcmultiplegl.empty();
            lcmultiplegl += (first ? "" : ",") + key;
            lblMultiple2->setText(lblMultiple2->text() +
                                  QString::fromStdString((first ? "" : ",") + code));
            lblMultiple2->setToolTip(lblMultiple2->text());
        }
    }
    cmbAccount->clear();
}

void gl_frm300::pickAccount() {
    if (!cmbAccount->isEnabled() || !session()) return;
    const long long chosen = ledger::ui::GL_SRCH::pick(context());
    if (chosen <= 0) return;
    db::Cursor& chart = session()->use("gl001", "gl300_chart");
    chart.go(chosen);
    const QString code = QString::fromStdString(std::string(utf8::trimRight(chart.text("gl101"))));
    session()->close("gl300_chart");
    cmbAccount->setFocus();
    cmbAccount->setText(code);
}

bool gl_frm300::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbAccount) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_F4) {
                pickAccount();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab)
                accountEntered();
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            pickAccount();
            return true;
        }
    }
    return cbaseform::eventFilter(watched, event);
}

GlReportRequest gl_frm300::request() const {
    GlReportRequest r;
    r.year = ledger::ui::yearOfButtons(Optiongroup1->value(), true);
    r.from = std::clamp(int(spn_period->value()), 1, 12);
    r.to = std::clamp(int(spn_period2->value()), r.from, 12);
    r.account = utf8::trimmed(toStd(cmbAccount->text()));
    r.multiple = chkMultipleGL->isChecked();
    r.multipleList = lcmultiplegl;
    r.balanceSheet = chkBalanceSheetAccts->isChecked();
    r.assets = chkAssets->isChecked();
    r.liabilities = chkLiabilities->isChecked();
    r.equity = chkShareholderEquity->isChecked();
    r.incomeExpense = chkIncomeAccts->isChecked();
    r.byDate = chkDate->isChecked();
    r.byAmount = chkAmount->isChecked();
    r.landscape = chkLandscape->isChecked();
    r.extended = chkExtended->isChecked();
    const ledger::ui::SetupCompany company = ledger::ui::setupCompany(*this);
    r.company = company.code;
    r.dealerName = company.name;
    r.address = company.address;
    return r;
}

void gl_frm300::stop(const std::string& message) {
    messages().messageBox(QString::fromStdString(message),
                          framework::mb::kOk + framework::mb::kStop, windowTitle());
}

void gl_frm300::clickOK() {
    const int kind = Optiongroup2->value();
    GlReportRequest r = request();
    PostingOverride prepared;
    const auto cancelled = [this] {
        // The screen stays with its choices, and a later OK is a plain one.
        llemail = false;
        lcprintername.clear();
    };
    if (chkOVERRIDE->isChecked() && fraOverride->isVisible()) {
        std::optional<std::string> refusal;
        if (kind == 2)
            refusal = kSchedulesRefused;
        else if (kind == 3)
            refusal = kControlSheetRefused;
        else
            refusal = overrideRefusal(r.year, r.from, r.to, kGlReportTitle);
        if (refusal) {
            stop(*refusal);
            cancelled();
            return;
        }
    }
    if (kind == 2) {
        if (chkScheduleClear->isChecked() && chkScheduleClear->isEnabled()) {
            const int answer = messages().messageBox(
                "ARE YOU SURE YOU WANT TO DELETE $0.00 CONTROL NO. SCHEDULES?\n (NOTE: JOURNAL "
                "ENTRYs WILL NOT BE DELETED FROM LEDGER) ",
                framework::mb::kYesNo + framework::mb::kExclamation + framework::mb::kDefaultSecond,
                "Warning");
            if (answer != framework::mb::kAnswerYes || !calc_schedules_clear()) {
                cancelled();
                return;
            }
        } else if (!calc_schedules()) {
            cancelled();
            return;
        }
        release();
        return;
    }
    if (kind == 3) {
        // A sheet is of one day: without its date there is nothing to age
        // or count, and a sheet headed "AsOf:" alone would read as a day's.
        if (boxDate(txtDOCdate).isEmpty()) {
            report::tellStatus(
                "Daily Operating Control Sheet: type the day of the sheet in AsOf Date.");
            txtDOCdate->setFocus();
            return;
        }
        if (calc_docsheet()) {
            release();
            return;
        }
        cancelled();
        return;
    }
    if (chkOVERRIDE->isChecked() && fraOverride->isVisible()) {
        const auto calendar = shell::FiscalCalendar::ofCompany(*session());
        if (calendar) {
            prepared = prepareOverride(*session(), *calendar, r.year, r.from, r.company);
            writeOverrideCursors(*session(), prepared);
            r.postingOverride = &prepared;
        }
    }
    if (print_report(r)) {
        release();
        return;
    }
    cancelled();
}

bool gl_frm300::print_report(const GlReportRequest& r) {
    db::Session& data = *session();
    const std::string layoutName = glReportLayout(r);
    const auto calendar = shell::FiscalCalendar::ofCompany(data);
    if (!calendar) {
        messages().messageBox(
            "The company's fiscal year-end month and current fiscal year are not set: "
            "set them in the company settings first.",
            framework::mb::kOk + framework::mb::kExclamation, windowTitle());
        return true;
    }
    GlReport built;
    bool stopped = false;
    framework::ui::runWithProgress(
        *this, "General Ledger Report",
        stoppable(
            stopped, [&](framework::RunProgress& p) { built = readReport(data, *calendar, r, p); },
            "accounts"));
    if (stopped) return false;
    const report::OutputRequest out = setupOutput(llemail, lcprintername, chkPDF, chkXLS, chkCSV);
    if (built.rows.empty()) {
        report::tellStatus(report::outputStatus(kGlReportTitle, out.destination,
                                                report::OutputResult::Empty, 0, 1, {}));
        return true;
    }
    struct Closer {
        db::Session& data;
        ~Closer() { closeGlReportCursors(data); }
    } closer{data};
    fillGlReportCursors(data, r, built);
    const bool csv = out.destination == report::Destination::Csv;
    if (csv) fillGlExportCursor(data, built);
    shell::ui::ReportMailOptions mail;
    mail.subjectTail = kGlReportTitle;
    mail.cursor = kGlReportRows;
    mail.attachmentSuffix = "-GL";
    sendSetupReport(*this, data, layoutName, csv ? kGlReportExport : kGlReportRows, out, llemail,
                    toStd(txtEmail1->text()), mail, graphicsFolder, kGlReportTitle);
    return true;
}

ControlSheetRequest gl_frm300::controlSheetRequest() const {
    ControlSheetRequest r;
    r.asOf = boxDate(txtDOCdate);
    r.today = Date::today();
    if (framework::capplication* application = app()) {
        const framework::AppGlobals& g = application->globals();
        r.company = utf8::trimmed(toStd(g.gcdealercode));
        r.dealerName = toStd(g.gcdealername);
        r.address = toStd(g.gcaddress);
        r.country = toStd(g.gccountry);
        r.province = toStd(g.gcprovince);
        r.options = toStd(g.gccompaccessoptions);
    }
    return r;
}

bool gl_frm300::calc_docsheet() {
    db::Session& data = *session();
    const ControlSheetRequest r = controlSheetRequest();
    ControlSheet sheet;
    bool stopped = false;
    framework::ui::runWithProgress(*this, "Daily Operating Control Sheet",
                                   stoppable(stopped, [&](framework::RunProgress& p) {
                                       sheet = glreports::calc_docsheet(data, r, &p);
                                   }));
    if (stopped) return false;
    struct Closer {
        db::Session& data;
        ~Closer() { closeControlSheetCursors(data); }
    } closer{data};
    fillControlSheetCursors(data, r, sheet);
    // Only previewed, whatever the file boxes say.
    const report::Layout layout =
        report::LayoutStore(framework::layoutFolders(context().location)).load("GL302");
    report::SessionData rows(data, kControlSheetRows);
    report::runReport(layout, rows, report::OutputRequest{});
    return true;
}

GlReport gl_frm300::readReport(db::Session& data, const shell::FiscalCalendar& calendar,
                               const GlReportRequest& request, framework::RunProgress& progress) {
    return computeGlReport(data, calendar, request, &progress);
}

void registerGl300Run(framework::RunRegistry& runs) {
    runs.add({"gl_report", "General Ledger Report",
              "Accounting > General Ledger Reports (misc/gl300), TO: 12, Extended Print?, "
              ".CSV File",
              [](framework::RunStart& s) {
                  framework::RunResult result;
                  const GlReportRequest r = widestRequest(s.globals);
                  const auto calendar = runCalendar(s, result, "written");
                  if (!calendar) return result;
                  const std::optional<GlReport> built = readUnlessStopped(result, [&] {
                      return computeGlReport(s.session, *calendar, r, &s.progress);
                  });
                  if (!built) return result;
                  const std::filesystem::path file = s.folder / "GL300.csv";
                  fillGlExportCursor(s.session, *built);
                  {
                      report::SessionData rows(s.session, kGlReportExport);
                      report::writeCsv(rows, file.string());
                  }
                  closeGlReportCursors(s.session);
                  result.note =
                      QString::fromStdString("GL300: " + std::to_string(built->rows.size()) +
                                             " rows written to " + file.string() + ".");
                  return result;
              }});
}

void registerControlSheetRun(framework::RunRegistry& runs) {
    runs.add({"control_sheet", kControlSheetTitle,
              "Accounting > General Ledger Reports (misc/gl300), Daily Operating Control Sheet, "
              "AsOf Date: yesterday, OK",
              [](framework::RunStart& s) {
                  framework::RunResult result;
                  ControlSheetRequest r;
                  r.company = utf8::trimmed(toStd(s.globals.gcdealercode));
                  r.dealerName = toStd(s.globals.gcdealername);
                  r.address = toStd(s.globals.gcaddress);
                  r.country = toStd(s.globals.gccountry);
                  r.province = toStd(s.globals.gcprovince);
                  r.options = toStd(s.globals.gccompaccessoptions);
                  r.today = Date::today();
                  r.asOf = r.today.addDays(-1);
                  const std::optional<ControlSheet> sheet = readUnlessStopped(
                      result, [&] { return calc_docsheet(s.session, r, &s.progress); });
                  if (!sheet) return result;
                  const std::filesystem::path file = s.folder / "GL302.pdf";
                  fillControlSheetCursors(s.session, r, *sheet);
                  {
                      report::SessionData rows(s.session, kControlSheetRows);
                      report::renderPdf(shell::ui::reportLayout(&s.session.location(), "GL302"),
                                        rows, file.string());
                  }
                  closeControlSheetCursors(s.session);
                  const size_t listed = sheet->rows.size();
                  result.note = QString::fromStdString("GL302: the control sheet with " +
                                                       std::to_string(listed) +
                                                       (listed == 1 ? " list row" : " list rows") +
                                                       " written to " + file.string() + ".");
                  return result;
              }});
}

void registerGl300Forms(FormRegistry& forms) {
    forms.add<gl_frm300>("misc/gl300");
    registerGl300mForms(forms);
}

void addGl300Screen(shell::ScreenRegistry& screens) {
    screens.add(
        {.group = "Accounting", .caption = "General Ledger Reports", .formClass = "misc/gl300"});
}

}  // namespace torq::glreports::ui

// The employee reports screen: the report type, the employee range, the
// year, the file boxes and the three outputs.
#include "payroll/ui/py100.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <iterator>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/printer_choice.h"
#include "ledger/ui/report_panel.h"
#include "payroll/employees.h"
#include "payroll/ui/employee_choice.h"
#include "payroll/ui/payroll_rights.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_boxes.h"

namespace torq::payroll::ui {

using namespace framework::ui;

namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2050;

template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

ccombobox* employeeList(QWidget* parent, const char* name, const char* caption) {
    auto* c = named(new ccombobox(parent), name);
    c->setAccessibleName(caption);
    c->setEditable(false);
    c->setColumnCount(2);
    c->setMinimumContentsLength(8);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

}  // namespace

py100frm::py100frm(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("py100frm");
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowCloseButtonHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    if (argument && argument->canConvert<QString>())
        employee_ = utf8::trimmed(toStd(argument->toString()));

    auto* panel = new QGroupBox("Control Panel", this);
    auto* prompt = named(new ctextbox(panel), "txtPrompt");
    prompt->setText("Select the item you wish to report on.");
    prompt->setCursorPosition(0);
    prompt->setEnabled(false);
    prompt->setFocusPolicy(Qt::NoFocus);

    auto* types = new QGroupBox("Employee Report Type", panel);
    const char* const captions[] = {
        "Employee Listing",       "Employee Listing w/Salary", "Employee Master Listing {Detail}",
        "Employee Salary Record", "Employee Salary Record",    "Employee Salary Record"};
    auto* typeGrid = new QGridLayout(types);
    for (int i = 0; i < 6; ++i) {
        auto* box = new ccheckbox(captions[i], types);
        box->setObjectName(QString("chkEmpType%1").arg(i + 1));
        chkEmpType[size_t(i)] = box;
        typeGrid->addWidget(box, i, 0);
    }
    typeGrid->addWidget(new clabel("(incl. Taxable Benefits)", types), 4, 1);
    typeGrid->addWidget(new clabel("(incl. Payroll Deductions)", types), 5, 1);
    // The three salary records told apart by what the labels beside them say.
    chkEmpType[3]->setAccessibleName("Employee Salary Record");
    chkEmpType[4]->setAccessibleName("Employee Salary Record (incl. Taxable Benefits)");
    chkEmpType[5]->setAccessibleName("Employee Salary Record (incl. Payroll Deductions)");
    ledger::ui::makeOneOf(this, {chkEmpType[0], chkEmpType[1], chkEmpType[2], chkEmpType[3],
                                 chkEmpType[4], chkEmpType[5]});
    chkEmpType[3]->setChecked(true);

    chkInactive = named(new ccheckbox("Include Inactive Employees", panel), "chkInactive");

    auto* employees = new QGroupBox("Employee No.", panel);
    txtEmpNo1 = employeeList(employees, "txtEmpNo1", "From");
    txtEmpNo2 = employeeList(employees, "txtEmpNo2", "To");
    auto* range = new QGridLayout(employees);
    auto* fromLabel = new clabel("From", employees);
    auto* toLabel = new clabel("To", employees);
    fromLabel->setBuddy(txtEmpNo1);
    toLabel->setBuddy(txtEmpNo2);
    range->addWidget(fromLabel, 0, 0);
    range->addWidget(txtEmpNo1, 0, 1);
    range->addWidget(toLabel, 1, 0);
    range->addWidget(txtEmpNo2, 1, 1);
    range->setColumnStretch(1, 1);

    spnYr = named(new cspinner(panel), "spnYr");
    spnYr->setAccessibleName("Year");
    spnYr->setDecimals(0);
    spnYr->setRange(kFirstYear, kLastYear);
    spnYr->setValue(Date::today().year());
    auto* yearLabel = new clabel("Year", panel);
    yearLabel->setBuddy(spnYr);

    chkXLS = named(new ccheckbox(".XLS File", panel), "chkXLS");
    chkPDF = named(new ccheckbox(".PDF File", panel), "chkPDF");
    for (ccheckbox* b : {chkXLS, chkPDF})
        connect(b, &QCheckBox::clicked, this, [this, b] {
            lcprintername = shell::ui::askFileBox(b, {chkXLS, chkPDF}, b == chkPDF ? "PDF" : "XLS");
        });

    cmdPrint = named(new ccommandbutton("Print", this), "cmdPrint");
    cmdFile = named(new ccommandbutton("File", this), "cmdFile");
    cmdDisplay = named(new ccommandbutton("Display", this), "cmdDisplay");
    cmdExit = named(new ccommandbutton("Exit", this), "cmdExit");
    for (ccommandbutton* b : {cmdPrint, cmdFile, cmdDisplay, cmdExit}) b->setAutoDefault(false);
    // Without a printer the report is displayed or written to a file.
    offerPrinter(cmdPrint);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { produce("PRINT"); });
    connect(cmdFile, &QPushButton::clicked, this, [this] { produce("FILE"); });
    connect(cmdDisplay, &QPushButton::clicked, this, [this] { produce("DISPLAY"); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });

    auto* grid = new QGridLayout(panel);
    grid->addWidget(new clabel("Employee Reports", panel), 0, 0, 1, 2);
    grid->addWidget(prompt, 1, 0, 1, 2);
    grid->addWidget(types, 2, 0, 3, 1);
    grid->addWidget(employees, 2, 1);
    auto* year = new QHBoxLayout;
    year->addWidget(yearLabel);
    year->addWidget(spnYr);
    year->addStretch();
    grid->addLayout(year, 3, 1);
    grid->addWidget(chkInactive, 4, 1);
    auto* files = new QHBoxLayout;
    files->addWidget(chkXLS);
    files->addWidget(chkPDF);
    files->addStretch();
    grid->addLayout(files, 5, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (ccommandbutton* b : {cmdPrint, cmdFile, cmdDisplay, cmdExit}) buttons->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addWidget(noPrinterNote(this));
    main->addLayout(buttons);

    // Every control is reached with Tab, the boxes too, in the order shown.
    QWidget* order[] = {chkEmpType[0], chkEmpType[1], chkEmpType[2], chkEmpType[3],
                        chkEmpType[4], chkEmpType[5], txtEmpNo1,     txtEmpNo2,
                        spnYr,         chkInactive,   chkXLS,        chkPDF,
                        cmdPrint,      cmdFile,       cmdDisplay,    cmdExit};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

bool py100frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Employee Reports"))) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    const std::string company = utf8::trimmed(toStd(g.gcdealercode));
    // Nothing is read until a list is opened: the chosen number shows alone.
    for (ccombobox* list : {txtEmpNo1, txtEmpNo2}) {
        list->setRowReader(
            employeeRangeRows([this]() -> db::Session& { return *session(); }, company));
        list->setValue(toQt(employee_));
    }
    if (!employee_.empty())
        for (ccombobox* list : {txtEmpNo1, txtEmpNo2}) list->setEnabled(false);
    return true;
}

EmployeeReport py100frm::reportType() const {
    for (int i = 0; i < 6; ++i)
        if (chkEmpType[size_t(i)]->isChecked()) return EmployeeReport(i + 1);
    return EmployeeReport::Listing;
}

EmployeeRange py100frm::range() const {
    if (!employee_.empty()) return {employee_, employee_};
    return {utf8::trimmed(toStd(txtEmpNo1->value())), utf8::trimmed(toStd(txtEmpNo2->value()))};
}

void py100frm::produce(const std::string& output) {
    if (range().reversed()) return;
    print_report(reportType(), output);
    release();
}

void py100frm::print_report(EmployeeReport type, const std::string& output) {
    const framework::AppGlobals& g = app()->globals();
    db::Session& data = *session();
    EmployeeReportRequest request;
    request.type = type;
    request.company = utf8::trimmed(toStd(g.gcdealercode));
    request.dealerName = toStd(g.gcdealername);
    request.address = toStd(g.gcaddress);
    request.range = range();
    request.includeInactive = chkInactive->isChecked();
    request.year = int(spnYr->value());
    request.today = Date::today();
    request.payrollManager = isPayrollManager(toStd(g.gcaccessoptions));
    const std::string layoutName = employeeReportLayout(type, toStd(g.gcprovince));
    // The status bar names the report by its box, not by its layout.
    const ccheckbox* box = chkEmpType[size_t(int(type) - 1)];
    const std::string title =
        toStd(box->accessibleName().isEmpty() ? box->text() : box->accessibleName());

    struct Closer {
        db::Session& data;
        ~Closer() { ledger::ui::closeReportCursors(data, {"header1", "emplist"}); }
    } closer{data};
    const long long rows = buildEmployeeReport(data, request);

    report::OutputRequest out;
    if (output == "PRINT") {
        out.destination = report::Destination::Printer;
    } else if (output == "FILE") {
        const bool pdf = chkPDF->isChecked(), xls = chkXLS->isChecked();
        if ((!pdf && !xls) || lcprintername.empty()) {
            keepNote(toQt(title + ": no file box ticked, nothing written."));
            return;
        }
        out.destination = pdf ? report::Destination::Pdf : report::Destination::Spreadsheet;
        out.fileName = lcprintername;
    } else {
        out.destination = report::Destination::Preview;
    }
    if (rows == 0) {
        keepNote(toQt(report::outputStatus(title, out.destination, report::OutputResult::Empty,
                                           0, 1, out.fileName)));
        return;
    }
    const report::Layout layout =
        report::LayoutStore(framework::layoutFolders(context().location)).load(layoutName);
    report::SessionData cursor(data, "emplist");
    const std::string rowsText = std::to_string(rows) + (rows == 1 ? " row" : " rows");
    // The bar names this report while its preview or print dialog is up,
    // not the words the last run of the screen left there.
    note(toQt(title + ": " + rowsText + "."));
    const report::OutputResult result = report::runReport(layout, cursor, out);
    if (result == report::OutputResult::Cancelled)
        keepNote(toQt(report::outputStatus(title, out.destination, result, 0, 1, "")));
    else
        keepNote(toQt(title + ": " + rowsText +
                      (out.fileName.empty() ? " listed." : " written to " + out.fileName + ".")));
}

void registerPy100Form(FormRegistry& registry) {
    registry.add<py100frm>("misc/py100");
}

void addPy100Screen(shell::ScreenRegistry& screens) {
    screens.add({.group = "Payroll", .caption = "Employee Reports", .formClass = "misc/py100"});
}

}  // namespace torq::payroll::ui

// The provincial slips screen: the choices, the two prints and the note.
#include "payroll/ui/py850.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

#include "cheques/ui/cheque_output.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/provincial_slips.h"
#include "payroll/t4_slip.h"
#include "payroll/tax_year_table.h"
#include "payroll/ui/employee_choice.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_data.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

constexpr const char* kLayout = "PY850";

ctextbox* alignmentBox(QWidget* parent, const char* name, const char* caption) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setAccessibleName(caption);
    box->setValidator(new QIntValidator(0, 99, box));
    box->setMaxLength(2);
    box->setText("0");
    return box;
}

int boxNumber(const ctextbox* box) {
    bool ok = false;
    const int n = box->text().trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 99 ? n : 0;
}

report::MemoryTable topOfForm(int lines) {
    report::MemoryTable t;
    t.alias = "topofform";
    t.columns = {{"col1", Type::Character, 132, 0}, {"pg", Type::Numeric, 3, 0}};
    for (const std::string& line : topOfFormRows(lines))
        t.rows.push_back({Value::character(line), Value::numeric(Decimal::fromInt(1))});
    return t;
}

report::MemoryTable rept(const std::vector<std::string>& values) {
    report::MemoryTable t;
    t.alias = "rept";
    std::vector<Value> row;
    for (size_t i = 0; i < values.size(); ++i) {
        t.columns.push_back({provincialSlipColumns()[i], Type::Character, kProvincialColumnWidth, 0});
        row.push_back(Value::character(values[i]));
    }
    t.columns.push_back({"pg", Type::Numeric, 3, 0});
    row.push_back(Value::numeric(Decimal::fromInt(1)));
    t.rows.push_back(std::move(row));
    return t;
}

}  // namespace

py850frm::py850frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("py850frm");
    destinations.printer.destination = report::Destination::DefaultPrinter;
    destinations.continuous.destination = report::Destination::DefaultPrinter;
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowCloseButtonHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    auto* title = new clabel("Print Provincial T4s", this);
    title->setObjectName("lblTitle");
    auto* yearLabel = new clabel("Enter Calendar Year for Printing Provincial T4s", this);
    spnYr = new cspinner(this);
    spnYr->setObjectName("spnYr");
    spnYr->setDecimals(0);
    spnYr->setRange(kFirstT4Year, kLastT4Year);
    spnYr->setValue(defaultT4Year(Date::today()));
    yearLabel->setBuddy(spnYr);
    auto* employeeLabel = new clabel("Employee", this);
    cboEmpNo = new ccombobox(this);
    cboEmpNo->setObjectName("cboEmpNo");
    cboEmpNo->setAccessibleName("Employee");
    cboEmpNo->setEditable(false);
    cboEmpNo->setColumnCount(2);
    cboEmpNo->setMinimumContentsLength(8);
    employeeLabel->setBuddy(cboEmpNo);
    chkDotMatrix = new ccheckbox("Dot-Matrix Printer {Continuous Forms}", this);
    chkDotMatrix->setObjectName("chkDotMatrix");
    auto* alignment = new QGroupBox("Form Alignment Settings", this);
    txtPrint1 = alignmentBox(alignment, "txtPrint1", "Top of Form");
    txtPrint2 = alignmentBox(alignment, "txtPrint2", "Left Margin");
    auto* topLabel = new clabel("Top of Form", alignment);
    topLabel->setBuddy(txtPrint1);
    auto* leftLabel = new clabel("Left Margin", alignment);
    leftLabel->setBuddy(txtPrint2);
    auto* a = new QGridLayout(alignment);
    a->addWidget(topLabel, 0, 0);
    a->addWidget(txtPrint1, 0, 1);
    a->addWidget(leftLabel, 1, 0);
    a->addWidget(txtPrint2, 1, 1);
    chkXLS = new ccheckbox(".XLS File", this);
    chkXLS->setObjectName("chkXLS");
    chkPDF = new ccheckbox(".PDF File", this);
    chkPDF->setObjectName("chkPDF");
    for (ccheckbox* c : {chkXLS, chkPDF}) c->setEnabled(false);
    cmdOK = new ccommandbutton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdExit = new ccommandbutton("Cancel", this);
    cmdExit->setObjectName("cmdExit");
    for (ccommandbutton* b : {cmdOK, cmdExit}) b->setAutoDefault(false);

    auto* l = new QVBoxLayout(this);
    l->addWidget(title);
    auto* choice = new QGridLayout;
    choice->addWidget(yearLabel, 0, 0);
    choice->addWidget(spnYr, 0, 1);
    choice->addWidget(employeeLabel, 1, 0);
    choice->addWidget(cboEmpNo, 1, 1);
    choice->addWidget(chkDotMatrix, 2, 0, 1, 2);
    choice->addWidget(alignment, 3, 0, 1, 2);
    l->addLayout(choice);
    auto* files = new QHBoxLayout;
    files->addWidget(chkXLS);
    files->addWidget(chkPDF);
    files->addStretch();
    l->addLayout(files);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdExit);
    l->addLayout(buttons);
    setTabOrder(spnYr, cboEmpNo);
    setTabOrder(cboEmpNo, chkDotMatrix);
    setTabOrder(chkDotMatrix, txtPrint1);
    setTabOrder(txtPrint1, txtPrint2);
    setTabOrder(txtPrint2, cmdOK);
    setTabOrder(cmdOK, cmdExit);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool py850frm::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    company_ = utf8::trimmed(g.gcdealercode.toStdString());
    setWindowTitle(g.gcdealername.trimmed().isEmpty() ? QString("Print Provincial T4s")
                                                      : g.gcdealername.trimmed());
    cboEmpNo->setRowReader(
        employeeRows([this]() -> db::Session& { return *session(); }, company_));
    cboEmpNo->setValue(QString());
    spnYr->setFocus();
    return true;
}

std::vector<T4Slip> py850frm::chosenSlips() {
    return chooseProvincialSlips(*session(), company_, int(spnYr->value()),
                                 cboEmpNo->value().toStdString());
}

std::optional<Decimal> py850frm::qpipMaximum() {
    try {
        return t4SlipYearMaxima(TaxYearTable::load(TaxYearTable::programFile()),
                                int(spnYr->value()))
            .qpipInsurable;
    } catch (const NoPayrollTaxTable& missing) {
        messages().messageBox(missing.what(), mb::kOk + mb::kStop, "Warning");
        return std::nullopt;
    }
}

int py850frm::print_laserreport(const std::vector<T4Slip>& slips, int top, int left) {
    if (slips.empty()) return 0;
    const std::optional<Decimal> maximum = qpipMaximum();
    if (!maximum) return -1;
    const ProvincialSlipCompany company = readProvincialSlipCompany(*session());
    const report::LayoutStore layouts(framework::layoutFolders(&session()->location()));
    const report::Layout layout = layouts.load(kLayout);
    int printed = 0;
    for (const T4Slip& slip : slips) {
        report::MemoryData data({topOfForm(top), rept(provincialSlipRow(slip, company, *maximum, left))},
                                "topofform");
        report::runReport(layout, data, destinations.printer);
        ++printed;
    }
    return printed;
}

int py850frm::print_dotreport(const std::vector<T4Slip>& slips) {
    if (slips.empty()) return 0;
    const std::optional<Decimal> maximum = qpipMaximum();
    if (!maximum) return -1;
    const ProvincialSlipCompany company = readProvincialSlipCompany(*session());
    report::MemoryTable lines;
    lines.alias = "lines";
    lines.columns = {{"text", Type::Character, 160, 0}, {"cheque", Type::Numeric, 8, 0}};
    long long n = 0;
    for (const T4Slip& slip : slips) {
        ++n;
        for (const std::string& line : provincialFormLines(slip, company, *maximum))
            lines.rows.push_back({Value::character(line), Value::numeric(Decimal::fromInt(n))});
    }
    report::MemoryData data({lines}, "lines");
    report::Layout layout = cheques::ui::continuousLayout(kProvincialFormLines);
    layout.name = "Print Provincial T4s";
    report::runReport(layout, data, destinations.continuous);
    return static_cast<int>(slips.size());
}

void py850frm::said(int printed) {
    if (printed < 0) return;
    if (printed == 0)
        note(QString("No employee employed in Quebec has a T4 for %1: nothing was printed.")
                 .arg(int(spnYr->value())));
    else
        note(QString("Provincial T4s printed: %1 %2.").arg(printed).arg(printed == 1 ? "slip" : "slips"));
}

void py850frm::cmdOKClick() {
    const int top = boxNumber(txtPrint1);
    const int left = boxNumber(txtPrint2);
    const std::vector<T4Slip> slips = chosenSlips();
    const int printed =
        chkDotMatrix->isChecked() ? print_dotreport(slips) : print_laserreport(slips, top, left);
    said(printed);
    if (printed >= 0) release();
}

void registerPy850Form(FormRegistry& registry) {
    registry.add<py850frm>("misc/py850");
}

}  // namespace torq::payroll::ui

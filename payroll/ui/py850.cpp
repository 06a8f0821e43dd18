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
#include "framework/ui/printer_choice.h"
#include "payroll/provincial_slips.h"
#include "payroll/t4_slip.h"
#include "payroll/tax_year_table.h"
#include "payroll/ui/employee_choice.h"
#include "payroll/ui/payroll_rights.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/render.h"
#include "platform/report/report_data.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

constexpr const char* kLayout = "PY850";
// The preview and the PDF are not put on the pre-printed form: they show the
// slip on plain paper, each box with its letter and what it holds.
constexpr const char* kPlainLayout = "PY850P";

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
    destinations.preview.destination = report::Destination::Preview;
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
    chkXLS->setEnabled(false);
    chkPDF = new ccheckbox(".PDF File", this);
    chkPDF->setObjectName("chkPDF");
    chkPDF->setToolTip("Write the slips to a PDF file");
    cmdOK = new ccommandbutton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setToolTip("Print the slips on the printer");
    cmdDisplay = new ccommandbutton("Display", this);
    cmdDisplay->setObjectName("cmdDisplay");
    cmdDisplay->setToolTip("Show the slips in the preview, a slip a page");
    cmdExit = new ccommandbutton("Cancel", this);
    cmdExit->setObjectName("cmdExit");
    for (ccommandbutton* b : {cmdOK, cmdDisplay, cmdExit}) b->setAutoDefault(false);
    // Without a printer the slips are shown or written to a file.
    offerPrinter(cmdOK);
    clabel* noPrinter = noPrinterNote(this);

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
    l->addWidget(noPrinter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdDisplay);
    buttons->addWidget(cmdExit);
    l->addLayout(buttons);
    setTabOrder(spnYr, cboEmpNo);
    setTabOrder(cboEmpNo, chkDotMatrix);
    setTabOrder(chkDotMatrix, txtPrint1);
    setTabOrder(txtPrint1, txtPrint2);
    setTabOrder(txtPrint2, chkPDF);
    setTabOrder(chkPDF, cmdOK);
    setTabOrder(cmdOK, cmdDisplay);
    setTabOrder(cmdDisplay, cmdExit);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdDisplay, &QPushButton::clicked, this, [this] { cmdDisplayClick(); });
    connect(chkPDF, &QCheckBox::clicked, this, [this] { chkPDFClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool py850frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Print Provincial T4s"))) return false;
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
        return t4SlipYearMaxima(TaxYearTable::forSession(*session()),
                                int(spnYr->value()))
            .qpipInsurable;
    } catch (const NoPayrollTaxTable& missing) {
        messages().messageBox(missing.what(), mb::kOk + mb::kStop, "Warning");
        return std::nullopt;
    }
}

std::optional<ProvincialSlipCompany> py850frm::employer() {
    const ProvincialSlipCompany company = readProvincialSlipCompany(*session());
    const std::string refusal = employerAddressRefusal(
        {company.de102, company.de103, company.de104, company.de105, company.de107});
    if (refusal.empty()) return company;
    messages().messageBox(QString::fromStdString(refusal), mb::kOk + mb::kStop, "Warning");
    note(QString("No provincial T4 for %1: %2")
             .arg(int(spnYr->value()))
             .arg(QString::fromStdString(refusal)));
    return std::nullopt;
}

int py850frm::print_laserreport(const std::vector<T4Slip>& slips, int top, int left,
                                ProvincialOutput kind, const std::string& file) {
    if (slips.empty()) return 0;
    const std::optional<Decimal> maximum = qpipMaximum();
    if (!maximum) return -1;
    const std::optional<ProvincialSlipCompany> company = employer();
    if (!company) return -1;
    const report::LayoutStore layouts(framework::layoutFolders(&session()->location()));
    const bool onForm = kind == ProvincialOutput::Print;
    const report::Layout layout = layouts.load(onForm ? kLayout : kPlainLayout);
    int done = 0;
    // The printer takes each slip as its own form; the preview and the
    // file hold the whole run, a slip a page, without the form's offsets.
    report::Document run;
    for (const T4Slip& slip : slips) {
        if (onForm) {
            report::MemoryData data(
                {topOfForm(top), rept(provincialSlipRow(slip, *company, *maximum, left))},
                "topofform");
            if (report::runReport(layout, data, destinations.printer) == report::OutputResult::Done)
                ++done;
            continue;
        }
        report::MemoryData data({rept(provincialSlipRow(slip, *company, *maximum, 0))}, "rept");
        report::appendPages(run, report::renderDocument(layout, data));
        ++done;
    }
    if (kind == ProvincialOutput::Display && destinations.preview.destination ==
                                                 report::Destination::Preview) {
        report::preview(run, this);
    } else if (kind == ProvincialOutput::Display) {
        report::writePdf(run, destinations.preview.fileName);  // a test's preview
    } else if (kind == ProvincialOutput::Pdf) {
        report::writePdf(run, file);
        report::showMessage(report::MessageIcon::Stop, "Warning",
                            report::completionMessage(report::Destination::Pdf, file));
    }
    return done;
}

int py850frm::print_dotreport(const std::vector<T4Slip>& slips, ProvincialOutput kind,
                              const std::string& file) {
    if (slips.empty()) return 0;
    const std::optional<Decimal> maximum = qpipMaximum();
    if (!maximum) return -1;
    const std::optional<ProvincialSlipCompany> company = employer();
    if (!company) return -1;
    report::MemoryTable lines;
    lines.alias = "lines";
    lines.columns = {{"text", Type::Character, 160, 0}, {"cheque", Type::Numeric, 8, 0}};
    long long n = 0;
    for (const T4Slip& slip : slips) {
        ++n;
        for (const std::string& line : provincialFormLines(slip, *company, *maximum))
            lines.rows.push_back({Value::character(line), Value::numeric(Decimal::fromInt(n))});
    }
    report::MemoryData data({lines}, "lines");
    report::Layout layout = cheques::ui::continuousLayout(kProvincialFormLines);
    layout.name = "Print Provincial T4s";
    report::OutputRequest request = kind == ProvincialOutput::Print     ? destinations.continuous
                                    : kind == ProvincialOutput::Display ? destinations.preview
                                                                        : report::OutputRequest{};
    if (kind == ProvincialOutput::Pdf) {
        request.destination = report::Destination::Pdf;
        request.fileName = file;
    }
    return report::runReport(layout, data, request) == report::OutputResult::Done
               ? static_cast<int>(slips.size())
               : 0;
}

void py850frm::said(int done, ProvincialOutput kind, const std::string& file) {
    if (done < 0) return;
    const int year = int(spnYr->value());
    if (done == 0) {
        note(QString("No employee employed in Quebec has a T4 for %1: nothing was printed.").arg(year));
        return;
    }
    const QString slips = QString("%1 %2").arg(done).arg(done == 1 ? "slip" : "slips");
    if (kind == ProvincialOutput::Print)
        note(QString("Provincial T4s printed: %1.").arg(slips));
    else if (kind == ProvincialOutput::Display)
        note(QString("Provincial T4s shown: %1.").arg(slips));
    else
        note(QString("Provincial T4s written: %1 to %2.").arg(slips, QString::fromStdString(file)));
}

void py850frm::run(ProvincialOutput kind, const std::string& file) {
    const int top = boxNumber(txtPrint1);
    const int left = boxNumber(txtPrint2);
    const std::vector<T4Slip> slips = chosenSlips();
    int done = -1;
    try {
        done = chkDotMatrix->isChecked() ? print_dotreport(slips, kind, file)
                                         : print_laserreport(slips, top, left, kind, file);
    } catch (const report::OutputError& e) {
        messages().messageBox(e.what(), mb::kOk + mb::kStop, "Warning");
        note(QString("No provincial T4 was put out: %1").arg(e.what()));
        return;
    }
    said(done, kind, file);
    if (done >= 0) release();
}

void py850frm::cmdOKClick() {
    run(ProvincialOutput::Print);
}

void py850frm::cmdDisplayClick() {
    run(ProvincialOutput::Display);
}

void py850frm::chkPDFClick() {
    if (!chkPDF->isChecked()) return;
    const std::string file = report::askReportFileName("PDF");
    chkPDF->setChecked(false);
    if (!file.empty()) run(ProvincialOutput::Pdf, file);
}

void registerPy850Form(FormRegistry& registry) {
    registry.add<py850frm>("misc/py850");
}

}  // namespace torq::payroll::ui

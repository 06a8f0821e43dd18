// The report selection screen: its controls and their rules, the run with
// the 33 values, the output boxes and E-Mail.
#include "customers/ui/rptsetup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "customers/ui/sales_report_programs.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/rows_when_opened.h"
#include "framework/ui/run_progress_dialog.h"
#include "platform/db/session.h"
#include "platform/report/report_output.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/fmt_date.h"
#include "shell/screen_registry.h"
#include "shell/ui/send_mail.h"

namespace torq::customers::ui {

using namespace framework::ui;

namespace {

ccheckbox* box(const QString& caption, const char* name, QWidget* parent, bool ticked = false) {
    auto* b = new ccheckbox(caption, parent);
    b->setObjectName(name);
    b->setChecked(ticked);
    return b;
}

ccommandbutton* button(const char* caption, const char* name, QWidget* parent) {
    auto* b = new ccommandbutton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

ccombobox* list(const char* name, QWidget* parent, int columns = 1, bool editable = false) {
    auto* c = new ccombobox(parent);
    c->setObjectName(name);
    c->setColumnCount(columns);
    c->setEditable(editable);
    return c;
}

clabel* label(const QString& text, QWidget* parent, QWidget* buddy = nullptr) {
    auto* l = new clabel(text, parent);
    if (buddy) l->setBuddy(buddy);
    return l;
}

// The opening values from the argument: a list, or one text of values
// separated by commas.
SalesReportOpening openingOf(const QVariant* argument) {
    std::vector<std::string> values;
    if (argument && argument->isValid()) {
        if (argument->typeId() == QMetaType::QVariantList) {
            for (const QVariant& v : argument->toList()) values.push_back(toStd(v.toString()));
        } else {
            for (const QString& v : argument->toString().split(','))
                values.push_back(toStd(v.trimmed()));
        }
    }
    return salesReportOpening(values);
}

QList<QStringList> qtRows(const std::vector<SalesReportRow>& rows) {
    QList<QStringList> out;
    for (const SalesReportRow& r : rows) {
        QStringList row;
        for (const std::string& cell : r) row << toQt(cell);
        out << row;
    }
    return out;
}

// An editable list's value: the code of the row chosen, or the text typed.
std::string editableValue(const ccombobox* c) {
    const QString shown = c->currentText();
    if (c->currentIndex() >= 0 && c->itemText(c->currentIndex()) == shown)
        return utf8::trimmed(toStd(c->value()));
    return utf8::trimmed(toStd(shown));
}

std::string chosen(const ccombobox* c) {
    return c->currentIndex() < 0 ? std::string() : utf8::trimmed(toStd(c->value()));
}

// One blank for an empty text, as the call passes them.
std::string orBlank(std::string s) {
    return s.empty() ? std::string(" ") : s;
}

}  // namespace

frmRpt::frmRpt(const FormContext& context, QVariant* argument)
    : cbaseform(context), opening_(openingOf(argument)) {
    setModalForm(true);
    setObjectName("frmRpt");
    shape_ = salesReportForm(opening_.program, opening_.reportType);
    build();
}

void frmRpt::build() {
    auto* column = new QVBoxLayout(this);
    Label7 = label(toQt(shape_.title), this);
    Label7->setObjectName("Label7");
    QFont big = Label7->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    Label7->setFont(big);
    column->addWidget(Label7);

    auto* panel = new QGroupBox("Control Panel", this);
    panel->setObjectName("cntControlPanel");
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->addWidget(
        label("Change the appropriate boxes for the items you wish to execute", panel));
    column->addWidget(panel);

    auto* filters = new QGroupBox("Filter By Options:", panel);
    filters->setObjectName("cntFilters");
    auto* grid = new QGridLayout(filters);
    panelColumn->addWidget(filters);
    txtDate1 = new ctextbox(filters);
    txtDate1->setObjectName("txtDate1");
    txtDate2 = new ctextbox(filters);
    txtDate2->setObjectName("txtDate2");
    for (ctextbox* date : {txtDate1, txtDate2}) {
        date->setValueType(Type::Date);
        date->setCentury(true);
        date->setMaximumWidth(date->fontMetrics().horizontalAdvance(QString(12, '0')) + 16);
    }
    grid->addWidget(label("From", filters, txtDate1), 0, 0);
    grid->addWidget(txtDate1, 0, 1);
    grid->addWidget(label("To", filters, txtDate2), 0, 2);
    grid->addWidget(txtDate2, 0, 3);

    cmbCustType = list("cmbCustType", filters, 2);
    cmbVehicleType = list("cmbVehicleType", filters);
    cmbVehicleType->setRows({{"NEW"}, {"DEMO"}, {"USED"}});
    cmbVehicleType->setCurrentIndex(-1);
    grid->addWidget(label("Customer Type", filters, cmbCustType), 1, 0);
    grid->addWidget(cmbCustType, 1, 1);
    grid->addWidget(label("Vehicle Type", filters, cmbVehicleType), 1, 2);
    grid->addWidget(cmbVehicleType, 1, 3);

    cmbSalesDepartment = list("cmbSalesDepartment", filters, 2, true);
    cmbSalesDepartment->lineEdit()->setMaxLength(5);
    cmbBank = list("cmbBank", filters, 2, true);
    cmbBank->lineEdit()->setMaxLength(40);
    grid->addWidget(label("Sales Department", filters, cmbSalesDepartment), 2, 0);
    grid->addWidget(cmbSalesDepartment, 2, 1);
    grid->addWidget(label("Bank", filters, cmbBank), 2, 2);
    grid->addWidget(cmbBank, 2, 3);

    cmbSalesperson = list("cmbSalesperson", filters, 2);
    cmbSalesManager = list("cmbSalesManager", filters, 2);
    auto* salespersonLabel = label("Salesperson", filters, cmbSalesperson);
    auto* salespersonCode = label("Code", filters);
    auto* managerLabel = label("Sales Manager", filters, cmbSalesManager);
    auto* managerCode = label("Code", filters);
    grid->addWidget(salespersonCode, 3, 1);
    grid->addWidget(managerCode, 3, 3);
    grid->addWidget(salespersonLabel, 4, 0);
    grid->addWidget(cmbSalesperson, 4, 1);
    grid->addWidget(managerLabel, 4, 2);
    grid->addWidget(cmbSalesManager, 4, 3);
    salespersonControls_ = {salespersonLabel, salespersonCode, cmbSalesperson};
    managerControls_ = {managerLabel, managerCode, cmbSalesManager};

    cmbSort1 = list("cmbSort1", filters);
    cmbSort2 = list("cmbSort2", filters);
    auto* sort1Label = label("Sorting Option:", filters, cmbSort1);
    auto* sort2Label = label("Sorting Option:", filters, cmbSort2);
    grid->addWidget(sort1Label, 5, 0);
    grid->addWidget(cmbSort1, 5, 1);
    grid->addWidget(sort2Label, 6, 0);
    grid->addWidget(cmbSort2, 6, 1);
    sort1Controls_ = {sort1Label, cmbSort1};
    sort2Controls_ = {sort2Label, cmbSort2};
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* middle = new QHBoxLayout;
    panelColumn->addLayout(middle);
    auto* payment = new QGroupBox("Payment Method", panel);
    payment->setObjectName("cntPaymentMethod");
    payment_ = payment;
    auto* paymentColumn = new QVBoxLayout(payment);
    chkCash = box("Cash", "chkCash", payment, true);
    chkFinance = box("Finance", "chkFinance", payment, true);
    chkLease = box("Lease", "chkLease", payment, true);
    chkDealerTrade = box("Dealer Trade", "chkDealerTrade", payment, true);
    chkWholesale = box("Wholesale", "chkWholesale", payment, true);
    for (ccheckbox* b : {chkCash, chkFinance, chkLease, chkDealerTrade, chkWholesale})
        paymentColumn->addWidget(b);
    middle->addWidget(payment);

    auto* dateKinds = new QGroupBox("Search Function Based On:", panel);
    dateKinds->setObjectName("cntDateKinds");
    auto* kindGrid = new QGridLayout(dateKinds);
    kindGrid->addWidget(label("Customer UPs", dateKinds), 0, 0);
    chkDate1 = box("Customer AsOf Date", "chkDate1", dateKinds, true);
    kindGrid->addWidget(chkDate1, 1, 0);
    kindGrid->addWidget(label("Vehicles Sold", dateKinds), 2, 0);
    chkDate2 = box("Vehicle In-Service Date", "chkDate2", dateKinds);
    chkDate3 = box("Vehicle Purchase Date", "chkDate3", dateKinds);
    kindGrid->addWidget(chkDate2, 3, 0);
    kindGrid->addWidget(chkDate3, 4, 0);
    dateKindControls_ = {dateKinds};
    middle->addWidget(dateKinds);

    auto* extra = new QVBoxLayout;
    chkNonDeliveredVehicles =
        box("INCLUDE PENDING\nAND NON-UPDATED\nVEHICLES?", "chkNonDeliveredVehicles", panel);
    chkTelephoneEmail = box("INCLUDE TELEPHONE\nAND E-MAIL", "chkTelephoneEmail", panel);
    extra->addWidget(chkNonDeliveredVehicles);
    extra->addWidget(chkTelephoneEmail);
    extra->addStretch(1);
    middle->addLayout(extra);
    middle->addStretch(1);

    auto* outputs = new QGridLayout;
    panelColumn->addLayout(outputs);
    txtEmail1 = new ctextbox(panel);
    txtEmail1->setObjectName("txtEmail1");
    txtEmail1->setValueType(Type::Character, 40);
    txtEmail1->setAccessibleName("E-Mail Address");
    txtEmail1->setToolTip("E-Mail Address");
    cmd_EMail = button("E-Mail", "cmd_EMail", panel);
    outputs->addWidget(txtEmail1, 0, 0, 1, 2);
    outputs->addWidget(cmd_EMail, 0, 2);
    chkXLS = box(".XLS File", "chkXLS", panel);
    chkPDF = box(".PDF File", "chkPDF", panel);
    chkCSV = box(".CSV File", "chkCSV", panel);
    auto* files = new QHBoxLayout;
    for (ccheckbox* b : {chkXLS, chkPDF, chkCSV}) files->addWidget(b);
    files->addStretch(1);
    outputs->addLayout(files, 1, 0, 1, 3);
    outputs->setColumnStretch(0, 1);

    auto* buttons = new QHBoxLayout;
    cmdDisplay = button("Preview", "cmdDisplay", this);
    cmdPrint = button("Print", "cmdPrint", this);
    Command1 = button("Exit", "Command1", this);
    for (ccommandbutton* b : {cmdDisplay, cmdPrint, Command1}) buttons->addWidget(b);
    // Enter in a box previews the report, as on the other report screens; on
    // a button it presses that button.
    for (ccommandbutton* b : {cmdDisplay, cmdPrint, Command1, cmd_EMail}) b->setAutoDefault(true);
    cmdDisplay->setDefault(true);
    column->addLayout(buttons);

    connect(cmdDisplay, &QPushButton::clicked, this, [this] { previewClicked(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(Command1, &QPushButton::clicked, this, [this] { release(); });
    connect(cmd_EMail, &QPushButton::clicked, this, [this] { emailClicked(); });
    for (ccheckbox* b : {chkXLS, chkPDF, chkCSV})
        connect(b, &QCheckBox::clicked, this, [this, b] { fileBoxClicked(b); });
    // Exactly one date kind is on: a click turns it on and the others off.
    for (ccheckbox* b : {chkDate1, chkDate2, chkDate3})
        connect(b, &QCheckBox::clicked, this, [this, b] {
            for (ccheckbox* other : {chkDate1, chkDate2, chkDate3}) other->setChecked(other == b);
        });
    connect(chkNonDeliveredVehicles, &QCheckBox::clicked, this, [this] {
        if (!shape_.pendingBox) chkNonDeliveredVehicles->setChecked(false);
    });
    connect(chkTelephoneEmail, &QCheckBox::clicked, this, [this] {
        if (!shape_.telephoneBox) chkTelephoneEmail->setChecked(false);
    });
}

bool frmRpt::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    // Named by its report, then the company it reports on.
    const std::string name = reportName();
    const QString companyName = QString(g.gcdealername).trimmed();
    setWindowTitle(name.empty() ? companyName : toQt(name) + " - " + companyName);
    company_ = utf8::trimmed(toStd(g.gcdealercode));
    txtDate1->setValue(Value::date(shell::fmt_date(0)));
    txtDate2->setValue(Value::date(shell::fmt_date(1)));
    fillLists();
    if (opening_.userFlag == 1) {
        const std::optional<std::string> own =
            defaultSalesperson(*session(), company_, toStd(g.gcid));
        if (own) cmbSalesperson->setValue(toQt(*own));
        reportUser_ = salesReportUser(opening_.userFlag, own.has_value());
    }
    cmbSort1->setRows({{"SALES MANAGER"}, {"SALESPERSON"}});
    cmbSort1->setCurrentIndex(-1);
    const std::string dealerType = toStd(g.gcdealertype);
    QList<QStringList> sorts;
    for (const std::string& s : sortList2(dealerType)) sorts << QStringList{toQt(s)};
    cmbSort2->setRows(sorts);
    cmbSort2->setCurrentIndex(-1);
    if (opening_.reportType == 4 && isGrossReports(opening_.program))
        cmbSort2->setValue(toQt(sortList2Start(dealerType)));
    showControls();
    return true;
}

void frmRpt::fillLists() {
    const auto reader = [this](SalesReportList which) {
        ccombobox::RowReader r = rowsWhenOpened(
            [this, which] { return qtRows(salesReportList(*session(), which, company_)); }, 2);
        // A value is found by its key, without reading the whole list.
        r.one = [this, which](const QString& value) -> std::optional<QStringList> {
            const std::optional<SalesReportRow> row =
                salesReportListRow(*session(), which, company_, toStd(value));
            if (!row) return std::nullopt;
            return qtRows({*row}).front();
        };
        return r;
    };
    const std::pair<ccombobox*, SalesReportList> lists[] = {
        {cmbCustType, SalesReportList::CustomerTypes},
        {cmbSalesDepartment, SalesReportList::SalesDepartments},
        {cmbBank, SalesReportList::Banks},
        {cmbSalesperson, SalesReportList::Salespeople},
        {cmbSalesManager, SalesReportList::SalesManagers}};
    for (const auto& [c, which] : lists) {
        c->setRowReader(reader(which));
        c->setCurrentIndex(-1);
        if (c->isEditable()) c->setEditText(QString());
    }
}

void frmRpt::showControls() {
    const bool everyone = opening_.userFlag != 1;
    const auto show = [](const std::vector<QWidget*>& controls, bool on) {
        for (QWidget* w : controls) {
            w->setVisible(on);
            w->setEnabled(on);
        }
    };
    show(salespersonControls_, shape_.salesperson && everyone);
    show(managerControls_, shape_.salesManager && everyone);
    show(sort1Controls_, shape_.sort1);
    show(sort2Controls_, shape_.sort2);
    show(dateKindControls_, shape_.dateKinds);
    payment_->setVisible(shape_.paymentMethods);
    payment_->setEnabled(shape_.paymentMethods);
}

std::optional<SalesReportParameters> frmRpt::parameters(bool preview) const {
    const std::optional<Value> from = txtDate1->value();
    const std::optional<Value> to = txtDate2->value();
    SalesReportParameters p;
    p.from = from ? from->asDate() : Date();
    p.to = to ? to->asDate() : Date();
    if (p.to < p.from) return std::nullopt;
    p.customerType = orBlank(chosen(cmbCustType));
    p.vehicleType = orBlank(chosen(cmbVehicleType));
    p.reportType = opening_.reportType;
    if (isGrossReports(opening_.program) && opening_.reportType == 0 &&
        chkTelephoneEmail->isChecked())
        p.reportType = kSummaryWithContactsType;
    p.salesDepartment = orBlank(editableValue(cmbSalesDepartment));
    p.bank = orBlank(editableValue(cmbBank));
    p.reportUser = reportUser_;
    p.preview = preview;
    p.salesperson = orBlank(chosen(cmbSalesperson));
    p.salesManager = orBlank(chosen(cmbSalesManager));
    p.sort = salesReportSort(opening_.reportType, chosen(cmbSort1), chosen(cmbSort2));
    p.customerAsOfDate = chkDate1->isChecked();
    p.inServiceDate = chkDate2->isChecked();
    p.purchaseDate = chkDate3->isChecked();
    p.cash = chkCash->isChecked();
    p.finance = chkFinance->isChecked();
    p.lease = chkLease->isChecked();
    p.dealerTrade = chkDealerTrade->isChecked();
    p.wholesale = chkWholesale->isChecked();
    p.includePending = chkNonDeliveredVehicles->isChecked();
    p.modelCode = std::string();
    return p;
}

bool frmRpt::run(bool preview, const std::string& file, ccheckbox* fileBox,
                 const std::string& mailTo) {
    std::optional<SalesReportParameters> p = parameters(preview);
    if (!p) return false;
    if (fileBox) {
        p->outputFile = file;
        p->pdf = fileBox == chkPDF;
        p->spreadsheet = fileBox == chkXLS;
        p->csv = fileBox == chkCSV;
    }
    const SalesReportProgram* program = SalesReportPrograms::global().find(opening_.program);
    if (!program) {
        messages().messageBox("The form you requested is not available.",
                              framework::mb::kOk + framework::mb::kExclamation, "Warning");
        return false;
    }
    SalesReportCall call;
    call.values = *p;
    call.mailTo = mailTo;
    call.title = shape_.title;
    call.name = reportName();
    const framework::AppGlobals& g = app()->globals();
    runWithProgress(*this, "Sales Report", [&](framework::RunProgress& progress) {
        return (*program)(g, *session(), call, progress);
    });
    release();
    return true;
}

std::string frmRpt::reportName() const {
    const std::string name =
        isGrossReports(opening_.program) ? grossReportName(opening_.reportType) : std::string();
    return name.empty() ? shape_.title : name;
}

void frmRpt::previewClicked() {
    run(true);
}

void frmRpt::printClicked() {
    run(false);
}

void frmRpt::emailClicked() {
    const std::string address = utf8::trimmed(toStd(txtEmail1->text()));
    if (!shell::ui::emailConfirmed(messages(), address)) return;
    run(false, {}, nullptr, address);
}

void frmRpt::fileBoxClicked(ccheckbox* clicked) {
    for (ccheckbox* b : {chkXLS, chkPDF, chkCSV})
        if (b != clicked) b->setChecked(false);
    if (!clicked->isChecked()) return;
    const std::string name = report::askReportFileName(clicked == chkXLS   ? "XLSX"
                                                       : clicked == chkPDF ? "PDF"
                                                                           : "CSV");
    if (!name.empty()) run(false, name, clicked);
    clicked->setChecked(false);
}

void registerSalesReportForms(FormRegistry& forms) {
    forms.add<frmRpt>("misc/rptsetup");
    SalesReportPrograms::global().add(kGrossReportsProgram, cu200a_program);
    SalesReportPrograms::global().add(kActivityReportsProgram, cu200b_program);
}

void registerSalesReportScreens(shell::ScreenRegistry& screens) {
    for (const auto& [type, caption] : grossReportEntries()) {
        screens.add({.group = "Sales",
                     .caption = caption,
                     .formClass = "misc/rptsetup",
                     .argument = QString("%1,%2,0").arg(kGrossReportsProgram).arg(type)});
    }
    for (int type = 0; type <= 3; ++type) {
        screens.add({.group = "Sales",
                     .caption = QString::fromStdString(
                         salesReportForm(kActivityReportsProgram, type).title),
                     .formClass = "misc/rptsetup",
                     .argument = QString("%1,%2,0").arg(kActivityReportsProgram).arg(type)});
    }
}

}  // namespace torq::customers::ui

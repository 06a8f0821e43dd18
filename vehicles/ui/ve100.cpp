// The vehicle inventory reports screen: its controls and their rules, the
// status codes, the run and its outputs.
#include "vehicles/ui/ve100.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/report_output.h"
#include "platform/value/qt_text.h"
#include "vehicles/ui/inventory_screen.h"
#include "vehicles/ui/ve101.h"
#include "vehicles/ui/ve102.h"
#include "shell/ui/report_boxes.h"
#include "shell/ui/report_file_output.h"
#include "shell/ui/send_mail.h"

namespace torq::vehicles::ui {

using namespace framework::ui;

namespace {

ccheckbox* box(const char* caption, const char* name, QWidget* parent, bool ticked = false) {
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

}  // namespace

VE100::VE100(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setObjectName("ve100frm");
    if (argument) {
        bool ok = false;
        const int type = argument->toString().trimmed().toInt(&ok);
        if (ok) reporttype = type;
    }
    graphicsFolder = shell::ui::signatureFolder();

    auto* layout = new QVBoxLayout(this);
    lblHeading = new clabel(QString::fromStdString(ve100Label(reporttype)), this);
    lblHeading->setObjectName("lblHeading");
    layout->addWidget(lblHeading);
    layout->addWidget(new clabel("Control Panel", this));
    auto* note = new ctextbox(this);
    note->setText("Check off the appropriate boxes for the items you wish to clear and/or update");
    note->setReadOnly(true);
    layout->addWidget(note);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    grid->addWidget(new clabel("Vehicles:", this), 0, 0);
    const char* statusCaptions[] = {"Vehicles In Inventory", "Vehicles In Transit",
                                    "Vehicles In Wholesale", "Vehicles In Service",
                                    "{InActive} Vehicles"};
    int row = 1;
    for (const char* caption : statusCaptions) {
        ccheckbox* b = box(caption, "chkStatus", this, statusBoxes.empty());
        statusBoxes.push_back(b);
        grid->addWidget(b, row++, 0);
        connect(b, &QCheckBox::clicked, this, [this, b] { keepOneTicked(statusBoxes, b); });
    }
    grid->addWidget(new clabel("Vehicle Type:", this), 0, 1);
    row = 1;
    for (const char* caption : {"New", "Used", "Demo"}) {
        ccheckbox* b = box(caption, "chkType", this, true);
        typeBoxes.push_back(b);
        grid->addWidget(b, row++, 1);
        connect(b, &QCheckBox::clicked, this, [this, b] { keepOneTicked(typeBoxes, b); });
    }
    grid->addWidget(new clabel("Report Type:", this), 0, 2);
    chkPriceList = box("Vehicle Price List", "chkPriceList", this, true);
    chkPriceCost = box("(incl. Vehicle Cost)", "chkPriceCost", this);
    chkLandscape = box("Landscape Print-Out", "chkLandscape", this);
    chkLandscape->setEnabled(false);
    grid->addWidget(chkPriceList, 1, 2);
    grid->addWidget(chkPriceCost, 2, 2);
    grid->addWidget(chkLandscape, 3, 2);
    connect(chkPriceList, &QCheckBox::clicked, this, [this] { reportKindClicked(chkPriceList); });
    connect(chkPriceCost, &QCheckBox::clicked, this, [this] { reportKindClicked(chkPriceCost); });

    grid->addWidget(new clabel("Report Options:", this), 0, 3);
    chkReceiptDate = box("Receipt Date", "chkReceiptDate", this, true);
    chkInServiceDate = box("In-Service Date", "chkInServiceDate", this);
    chkOption2 = box("Include No.Days", "chkOption2", this, true);
    chkOption3 = box("Include R.O. Cost", "chkOption3", this, true);
    chkGP = box("Include GP$", "chkGP", this);
    chkPrice = box("Include Price", "chkPrice", this, true);
    row = 1;
    for (ccheckbox* b : {chkReceiptDate, chkInServiceDate, chkOption2, chkOption3, chkGP, chkPrice})
        grid->addWidget(b, row++, 3);
    connect(chkReceiptDate, &QCheckBox::clicked, this, [this](bool on) {
        if (on) chkInServiceDate->setChecked(false);
    });
    connect(chkInServiceDate, &QCheckBox::clicked, this, [this](bool on) {
        if (on) chkReceiptDate->setChecked(false);
    });

    auto* more = new QGridLayout;
    layout->addLayout(more);
    txtAsOfDate = new ctextbox(this);
    txtAsOfDate->setObjectName("txtAsOfDate");
    txtAsOfDate->setValueType(Type::Date);
    txtAsOfDate->setCentury(true);
    more->addWidget(new clabel("AsOf:", this), 0, 0);
    more->addWidget(txtAsOfDate, 0, 1);
    cmbPurchaseDate = new ccombobox(this);
    cmbPurchaseDate->setObjectName("cmbPurchaseDate");
    cmbPurchaseDate->setRows({{"PURCHASE DATE"}, {"IN-STOCK DATE"}});
    cmbPurchaseDate->setValue("IN-STOCK DATE");
    more->addWidget(new clabel("Based On:", this), 1, 0);
    more->addWidget(cmbPurchaseDate, 1, 1);
    txtVehiclePack = new ctextbox(this);
    txtVehiclePack->setObjectName("txtVehiclePack");
    txtVehiclePack->setValueType(Type::Numeric, 9, 2);
    more->addWidget(new clabel("Vehicle Pack", this), 2, 0);
    more->addWidget(new clabel("PRICE", this), 2, 2);
    more->addWidget(txtVehiclePack, 2, 1);
    chkAbbreviations = box("ABBREVIATIONS", "chkAbbreviations", this);
    chkAbbreviations->setToolTip("Abbreviation of Vehicle Make");
    more->addWidget(chkAbbreviations, 3, 0);
    cmbLotNo = new ccombobox(this);
    cmbLotNo->setObjectName("cmbLotNo");
    more->addWidget(new clabel("Lot No.", this), 4, 0);
    more->addWidget(cmbLotNo, 4, 1);
    cmbWholesaler = new ccombobox(this);
    cmbWholesaler->setObjectName("cmbWholesaler");
    more->addWidget(new clabel("Filter by:  Wholesaler (if applicable)", this), 5, 0);
    more->addWidget(cmbWholesaler, 5, 1);
    chkTradeIn = box("Exclude Trade-In Vehicles", "chkTradeIn", this);
    more->addWidget(chkTradeIn, 6, 0);
    more->addWidget(new clabel("(Delivered-NonUpdated)", this), 6, 1);

    txtEmail1 = new ctextbox(this);
    txtEmail1->setObjectName("txtEmail1");
    txtEmail1->setMaxLength(40);
    cmd_EMail = button("E-Mail", "cmd_EMail", this);
    more->addWidget(txtEmail1, 7, 0);
    more->addWidget(cmd_EMail, 7, 1);
    connect(cmd_EMail, &QPushButton::clicked, this, [this] { emailClicked(); });
    chkPDF = box(".PDF File", "chkPDF", this);
    chkXLS = box(".XLS File", "chkXLS", this);
    chkCSV = box(".CSV File", "chkCSV", this);
    int col = 0;
    for (ccheckbox* b : {chkPDF, chkXLS, chkCSV}) {
        more->addWidget(b, 8, col++);
        connect(b, &QCheckBox::clicked, this, [this, b] { fileBoxClicked(b); });
    }

    auto* buttons = new QHBoxLayout;
    cmdPreview = button("Preview", "cmdPreview", this);
    cmdPrint = button("Print", "cmdPrint", this);
    cmdCancel = button("Cancel", "cmdCancel", this);
    for (ccommandbutton* b : {cmdPreview, cmdPrint, cmdCancel}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(cmdPreview, &QPushButton::clicked, this, [this] { previewClicked(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

bool VE100::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    data->setDeleted(true);
    company_ = inventoryCompany(g, *data);
    chkOption3->setEnabled(g.userMay(2) || g.userMay(4));
    txtAsOfDate->setValue(Value::date(company_.today));
    db::Cursor& de = data->use("de001", "ve100_de001");
    de.goTop();
    txtVehiclePack->setValue(Value::numeric(de.eof() ? Decimal() : de.decimal("de1o0")));
    data->close("ve100_de001");
    fillDistinct(cmbLotNo, *data, company_.stockPrefix, "ve121", 4);
    fillDistinct(cmbWholesaler, *data, company_.stockPrefix, "ve142", 50);
    return true;
}

QString VE100::headingText() const {
    return lblHeading->text();
}

void VE100::reportKindClicked(ccheckbox* clicked) {
    const framework::AppGlobals& g = app()->globals();
    if (!g.userMay(1) && !g.userMay(3)) {
        chkPriceList->setChecked(true);
        chkPriceCost->setChecked(false);
        return;
    }
    ccheckbox* other = clicked == chkPriceList ? chkPriceCost : chkPriceList;
    other->setChecked(!clicked->isChecked());
    const bool cost = chkPriceCost->isChecked();
    if (!cost) chkLandscape->setChecked(false);
    chkLandscape->setEnabled(cost);
}

Ve100Options VE100::options() const {
    Ve100Options o;
    o.reportType = reporttype;
    o.status = {statusBoxes[0]->isChecked(), statusBoxes[1]->isChecked(),
                statusBoxes[2]->isChecked(), statusBoxes[3]->isChecked(),
                statusBoxes[4]->isChecked()};
    o.types = {typeBoxes[0]->isChecked(), typeBoxes[1]->isChecked(), typeBoxes[2]->isChecked()};
    o.withCost = chkPriceCost->isChecked();
    o.landscape = chkLandscape->isChecked();
    o.receiptDate = chkReceiptDate->isChecked();
    o.inServiceDate = chkInServiceDate->isChecked();
    o.includeDays = chkOption2->isChecked();
    o.includeRoCost = chkOption3->isChecked();
    o.includeGp = chkGP->isChecked();
    o.includePrice = chkPrice->isChecked();
    const std::optional<Value> asOf = txtAsOfDate->value();
    o.asOf = asOf ? asOf->asDate() : Date();
    o.basis =
        cmbPurchaseDate->value() == "PURCHASE DATE" ? Basis::PurchaseDate : Basis::InStockDate;
    const std::optional<Value> pack = txtVehiclePack->value();
    o.packPrice = pack ? pack->asDecimal() : Decimal();
    o.abbreviations = chkAbbreviations->isChecked();
    o.lot = toStd(cmbLotNo->value());
    o.wholesaler = toStd(cmbWholesaler->value());
    o.excludeTradeIns = chkTradeIn->isChecked();
    return o;
}

ReportFile VE100::tickedFile() const {
    if (chkPDF->isChecked()) return ReportFile::Pdf;
    if (chkXLS->isChecked()) return ReportFile::Xls;
    if (chkCSV->isChecked()) return ReportFile::Csv;
    return ReportFile::None;
}

void VE100::run(bool preview) {
    const Ve100Options o = options();
    if (!o.status.any()) return;
    print_report(reporttype, o.status.statusCode(), o.status.inactiveCode(), preview);
    release();
}

void VE100::previewClicked() {
    run(true);
}

void VE100::printClicked() {
    run(false);
}

void VE100::print_report(int reportType, char, char, bool preview) {
    db::Session& data = *session();
    Ve100Options o = options();
    o.reportType = reportType;
    struct Close {
        db::Session& s;
        ~Close() { closeInventoryCursors(s); }
    } close{data};
    buildVe100Report(data, company_, o);
    layout_ = ve100Layout(o, company_.dealerType);
    if (llemail) {
        shell::ui::emailReport(context(), data, layout_, toStd(txtEmail1->text()), {"Inventory Report"},
                    graphicsFolder);
    } else if (tickedFile() != ReportFile::None) {
        export_report();
    } else {
        shell::ui::previewOrPrint(data, layout_, preview, "Inventory_Report");
    }
}

void VE100::export_report() {
    writeReportFile(*session(), layout_, tickedFile(), toStd(lcprintername));
}

void VE100::emailClicked() {
    if (!shell::ui::emailConfirmed(messages(), toStd(txtEmail1->text()))) return;
    llemail = true;
    previewClicked();
}

void VE100::fileBoxClicked(ccheckbox* clicked) {
    const ReportFile kind = clicked == chkPDF   ? ReportFile::Pdf
                            : clicked == chkXLS ? ReportFile::Xls
                                                : ReportFile::Csv;
    shell::ui::runFileBox(clicked, {chkPDF, chkXLS, chkCSV}, fileBoxExtension(kind),
                          [this](const std::string& name) {
                              lcprintername = toQt(name);
                              printClicked();
                          });
}

void registerInventoryReportForms(FormRegistry& forms) {
    forms.add<VE100>("misc/ve100");
    forms.add<VE101>("misc/ve101");
    forms.add<VE102>("misc/ve102");
    registerUnavailableForms(forms);
}

}  // namespace torq::vehicles::ui

// "Inventory Reports II": the stock list with its filters, sorts and
// outputs.
#include "vehicles/ui/ve102.h"

#include <QGridLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "vehicles/ui/inventory_screen.h"
#include "shell/ui/report_file_output.h"
#include "shell/ui/send_mail.h"

namespace torq::vehicles::ui {

using namespace framework::ui;

namespace {

constexpr const char* kLayout = "VE400";

}  // namespace

VE102::VE102(const FormContext& context, QVariant*)
    : InventoryReportForm(context, "ve102", "Inventory Reports II") {
    graphicsFolder = shell::ui::signatureFolder();
    grid->addWidget(new clabel("Vehicles:", this), 0, 0);
    int row = 1;
    for (const char* caption :
         {"Vehicles In Inventory", "Vehicles In Transit", "Vehicles In Wholesale",
          "Vehicles In Service", "{InActive} Vehicles"}) {
        ccheckbox* b = panelBox(caption, this, statusBoxes.empty());
        statusBoxes.push_back(b);
        grid->addWidget(b, row++, 0);
        connect(b, &QCheckBox::clicked, this, [this, b] { keepOneTicked(statusBoxes, b); });
    }
    grid->addWidget(new clabel("Vehicle Type:", this), 0, 1);
    addTypeBoxes({"New", "Used", "Demo"}, 1, 1);
    grid->addWidget(new clabel("Report Options:", this), 0, 2);
    chkDescription = panelBox("Include Vehicle Description", this);
    chkOptions = panelBox("Include Vehicle Options", this);
    grid->addWidget(chkDescription, 1, 2);
    grid->addWidget(chkOptions, 2, 2);
    grid->addWidget(new clabel("Sorting Options:", this), 0, 3);
    row = 1;
    for (const char* caption :
         {"Stock Number", "Vehicle Year", "Vehicle Make & Model", "Vehicle Price"}) {
        ccheckbox* b = panelBox(caption, this, sortBoxes.empty());
        sortBoxes.push_back(b);
        grid->addWidget(b, row++, 3);
        connect(b, &QCheckBox::clicked, this, [this, b] {
            for (ccheckbox* other : sortBoxes) other->setChecked(other == b);
        });
    }
    txtVehiclePack = new ctextbox(this);
    txtVehiclePack->setObjectName("txtVehiclePack");
    txtVehiclePack->setValueType(Type::Numeric, 9, 2);
    grid->addWidget(new clabel("Vehicle Pack", this), 6, 0);
    grid->addWidget(txtVehiclePack, 6, 1);
    grid->addWidget(new clabel("PRICE", this), 6, 2);
    cmbDays = daysCombo(this);
    grid->addWidget(new clabel("Days In-Stock", this), 7, 0);
    grid->addWidget(cmbDays, 7, 1);
    lotList();
    grid->addWidget(new clabel("Lot No.", this), 8, 0);
    grid->addWidget(cmbLotNo, 8, 1);
    chkXLS = fileBox(".XLS File", ReportFile::Xls);
    chkPDF = fileBox(".PDF File", ReportFile::Pdf);
    grid->addWidget(chkXLS, 9, 0);
    grid->addWidget(chkPDF, 9, 1);
    txtEmail1 = new ctextbox(this);
    txtEmail1->setObjectName("txtEmail1");
    txtEmail1->setMaxLength(40);
    cmd_EMail = panelButton("E-Mail", "cmd_EMail", this);
    grid->addWidget(txtEmail1, 10, 0);
    grid->addWidget(cmd_EMail, 10, 1);
    connect(cmd_EMail, &QPushButton::clicked, this, [this] { emailClicked(); });

    addButtons();
}

bool VE102::Init() {
    if (!InventoryReportForm::Init()) return false;
    db::Session* data = session();
    db::Cursor& de = data->use("de001", "ve102_de001");
    de.goTop();
    txtVehiclePack->setValue(Value::numeric(de.eof() ? Decimal() : de.decimal("de1o0")));
    data->close("ve102_de001");
    return true;
}

Ve102Options VE102::options() const {
    Ve102Options o;
    o.status = {statusBoxes[0]->isChecked(), statusBoxes[1]->isChecked(),
                statusBoxes[2]->isChecked(), statusBoxes[3]->isChecked(),
                statusBoxes[4]->isChecked()};
    o.description = chkDescription->isChecked();
    o.vehicleOptions = chkOptions->isChecked();
    o.sort = sortBoxes[1]->isChecked()   ? Ve102Sort::Year
             : sortBoxes[2]->isChecked() ? Ve102Sort::MakeModel
             : sortBoxes[3]->isChecked() ? Ve102Sort::Price
                                         : Ve102Sort::StockNumber;
    const std::optional<Value> pack = txtVehiclePack->value();
    o.packPrice = pack ? pack->asDecimal() : Decimal();
    readListChoices(o);
    return o;
}

void VE102::run(const QString& output) {
    const Ve102Options o = options();
    if (!o.status.any()) return;
    print_report(o.status.statusCode(), o.status.inactiveCode(), output);
    release();
}

void VE102::print_report(char, char, const QString& ploutputtype) {
    db::Session& data = *session();
    const InventoryRun cursors(data);
    buildVe102Report(data, company_, options());
    if (llemail)
        shell::ui::emailReport(context(), data, kLayout, toStd(txtEmail1->text()), {"Vehicle Inventory Report"},
                    graphicsFolder);
    else if (tickedFile() != ReportFile::None)
        writeReportFile(data, kLayout, tickedFile(), toStd(lcprintername));
    else
        shell::ui::previewOrPrint(data, kLayout, ploutputtype == "PREVIEW", "Inventory_Report");
}

void VE102::emailClicked() {
    if (!shell::ui::emailConfirmed(messages(), toStd(txtEmail1->text()))) return;
    llemail = true;
    printClicked();
}

}  // namespace torq::vehicles::ui

// The vehicle export setup screen.
#include "import/ui/frm_ve_export.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "import/vehicle_file_runs.h"

namespace torq::import::ui {

namespace {

// The position of the permission string that puts the pack in the base of
// the carrying cost.
constexpr int kPackInBaseRight = 26;

}  // namespace

// Collects the column layout, filters and target file for a vehicle export, then hands them as one
// request to vehicleExportRun under a progress dialog. The mode string held by the base class
// selects the caption, the default columns, the file form and whether a VIN column is demanded.
// addOwnControls must have built the boxes before addLot, request or exportFile can read them.
// Lots gather in lots_ as the lot box is left, while request reads the other controls only when
// called. A refused, failed or cancelled export leaves the screen open for another try.
frm_ve_export::frm_ve_export(const framework::ui::FormContext& context, QVariant* argument)
    : VehicleSetupScreen(context, argument, SetupScreen::Export, "DELIMITED") {}

QString frm_ve_export::caption() const {
    if (mode() == "TAB") return "Vehicle Export Setup - Delimited by Tab";
    if (mode() == "FIXED") return "Vehicle Export Setup - Fixed Length";
    if (mode() == "WEB") return "Vehicle Export Setup - Web List";
    // Comma is the fallback here and in request, so "DELIMITED" needs no test of its own in either
    // place.
    return "Vehicle Export Setup - Delimited by Comma";
}

void frm_ve_export::setDefaults() {
    // A web list starts with blank columns. In the other modes the VIN takes column 1 and fields 1
    // to 3 take columns 2 to 4; field n sits at index n - 1 of Text.
    if (mode() == "WEB") return;
    showNumber(Text[kVinField - 1], 1, false);
    showNumber(Text[0], 2, false);
    showNumber(Text[1], 3, false);
    showNumber(Text[2], 4, false);
}

void frm_ve_export::addOwnControls(QGridLayout* layout, int row) {
    using namespace framework::ui;
    auto* filters = new QGridLayout;
    filters->addWidget(new clabel("FILTERS:", this), 0, 0);
    filters->addWidget(new clabel("Lot No.", this), 0, 1);
    txtLotNo = new ctextbox(this);
    txtLotNo->setObjectName("txtLotNo");
    txtLotNo->setValueType(Type::Character, 4);
    txtLotNo->setFixedWidth(56);
    // The answer is true even for a blank or repeated lot, so the box never holds the user back.
    txtLotNo->valid = [this](ctextbox&) {
        addLot();
        return true;
    };
    filters->addWidget(txtLotNo, 0, 2);
    filters->addWidget(new clabel("LIST OF LOT NUMBERS TO EXPORT:", this), 0, 3);
    lblMultiple2 = new clabel("} ", this);
    lblMultiple2->setObjectName("lblMultiple2");
    filters->addWidget(lblMultiple2, 0, 4);
    filters->addWidget(new clabel("Status", this), 1, 1);
    cmbVehicleStatus = new ccombobox(this);
    cmbVehicleStatus->setObjectName("cmbVehicleStatus");
    cmbVehicleStatus->setRows({{"IN TRANSIT"}, {"IN INVENTORY"}, {"{INACTIVE}"}});
    // Index -1 means no status is picked, and request then leaves the status filter unset.
    cmbVehicleStatus->setCurrentIndex(-1);
    filters->addWidget(cmbVehicleStatus, 1, 2, 1, 2);
    chkExportHeaders = new ccheckbox("Export Headers?", this);
    chkExportHeaders->setObjectName("chkExportHeaders");
    filters->addWidget(chkExportHeaders, 2, 1, 1, 2);
    chkHALVEXwebsite =
        new ccheckbox("EXPORT FILE for: the hosted web-listing service (31 fixed columns)", this);
    chkHALVEXwebsite->setObjectName("chkHALVEXwebsite");
    filters->addWidget(chkHALVEXwebsite, 2, 3, 1, 2);
    filters->setColumnStretch(4, 1);
    // The filters go in the row below the Export button and span all four columns of the base
    // layout.
    layout->addLayout(filters, row + 1, 0, 1, 4);

    cmdExport = new ccommandbutton("Export", this);
    cmdExport->setObjectName("cmdExport");
    cmdExport->setToolTip("Export data from Vehicle database");
    layout->addWidget(cmdExport, row, 3);
    layout->setColumnStretch(2, 1);
    connect(cmdExport, &QPushButton::clicked, this, &frm_ve_export::exportFile);
}

// Typing " a12 " adds "A12" and shows "} A12"; a following "b7" gives "} A12,B7", and "a12" again
// changes nothing. The box is emptied in each case, ready for the next lot.
void frm_ve_export::addLot() {
    const QString lot = txtLotNo->text().trimmed().toUpper();
    txtLotNo->clear();
    if (lot.isEmpty() || lots_.contains(lot)) return;
    lots_ << lot;
    lblMultiple2->setText("} " + lots_.join(","));
}

VehicleExportRequest frm_ve_export::request() const {
    VehicleExportRequest r;
    QString file = fileName();
    // A name without an extension gets one, so "STOCK" becomes "STOCK.TXT" while "STOCK.CSV" is
    // kept. An empty name stays empty, as exportFile still has to refuse it.
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty()) file += ".TXT";
    r.file = file.toStdString();
    r.form = mode() == "TAB"     ? ExportForm::Tab
             : mode() == "FIXED" ? ExportForm::Fixed
             : mode() == "WEB"   ? ExportForm::Web
                                 : ExportForm::Comma;
    for (int n = 1; n <= kFieldCount; ++n) r.columns[size_t(n - 1)] = columnOf(n);
    for (const QString& lot : lots_) r.lots.push_back(lot.toStdString());
    if (cmbVehicleStatus->currentIndex() >= 0)
        r.status = cmbVehicleStatus->currentText().toStdString();
    r.headers = chkExportHeaders->isChecked();
    r.hosted = chkHALVEXwebsite->isChecked();
    // Without an application object the stock prefix and the pack rule keep the defaults of the
    // request.
    if (app()) {
        r.stockPrefix = app()->globals().gcvehicleinventory.toStdString();
        r.terms.packInBase = app()->globals().userMay(kPackInBaseRight);
    }
    r.terms.today = Date::today();
    return r;
}

void frm_ve_export::exportFile() {
    namespace mb = framework::mb;
    // The request is read once, so the checks, the replace question and the run all work on the
    // same values.
    VehicleExportRequest r = request();
    // The hosted file has its own fixed columns, so the column numbers in the boxes are not
    // checked for it.
    if (!r.hosted) {
        bool any = false;
        for (int c : r.columns) any = any || c > 0;
        // With no column above 0 there is nothing to export, and the click ends without a message.
        if (!any) return;
        // A web list may go out without a VIN column; the other modes may not.
        if (mode() != "WEB" && r.columns[kVinField - 1] <= 0) {
            messages().notice("VIN is a mandatory field", framework::ui::kRefusalNoticeMilliseconds);
            return;
        }
    }
    if (fileName().isEmpty()) {
        messages().notice("Please select EXPORT FILE before starting",
                          framework::ui::kRefusalNoticeMilliseconds);
        return;
    }
    // The path comes from the request and not from the box, so the replace question names the file
    // with its added extension.
    const QString path = QString::fromStdString(r.file.string());
    if (QFileInfo::exists(path) &&
        messages().messageBox("REPLACE THE EXISTING FILE?\n  FILE: " + path,
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    VehicleExportResult result;
    bool cancelled = false;
    try {
        framework::ui::runWithProgress(
            *this, "Vehicle Export", [&](framework::RunProgress& progress) {
                // The outcome is kept in result and cancelled because both are needed after the
                // progress dialog has returned.
                const framework::RunResult done = vehicleExportRun(*session(), r, progress, result);
                cancelled = done.cancelled;
                return done;
            });
    } catch (const std::runtime_error& e) {
        messages().messageBox("THE FILE WAS NOT WRITTEN: " + QString::fromStdString(e.what()),
                              mb::kStop, "Warning");
        return;
    }
    if (cancelled) return;
    // A run can end without an exception and still export nothing; the reason is then in refusal.
    if (!result.exported()) {
        messages().messageBox(QString::fromStdString(result.refusal) + "\nNOTHING WAS EXPORTED",
                              mb::kStop, "Warning");
        return;
    }
    messages().notice("VEHICLES EXPORTED: " + QString::number(result.written) + " TO " + path,
                      framework::ui::kRefusalNoticeMilliseconds);
    // The screen closes only if QueryUnload agrees, so it can stay open even after a good export.
    if (QueryUnload()) release();
}

}  // namespace torq::import::ui

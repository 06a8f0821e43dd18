// The comma- and tab-separated vehicle import setup screen.
#include "import/ui/frm_ve_import.h"

#include <QGridLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"

namespace torq::import::ui {

// Turns the column numbers in the boxes into an import request for a comma- or tab-separated file
// and runs it through importAndClose. The mode chooses the separator and the caption. import
// refuses an empty layout, a layout without a VIN and a file that is not ready, in that order,
// before anything is run.
frm_ve_import::frm_ve_import(const framework::ui::FormContext& context, QVariant* argument)
    : VehicleSetupScreen(context, argument, SetupScreen::Import, "DELIMITED") {}

QString frm_ve_import::caption() const {
    if (mode() == "DELIMITED") return "Vehicle Import Setup - Delimited by Comma";
    if (mode() == "TAB") return "Vehicle Import Setup - Delimited by Tab";
    return "Vehicle Import Setup";
}

void frm_ve_import::setDefaults() {
    // The usual opening layout is VIN, then fields 1 to 3, in columns 1 to 4; the other fields are
    // left alone.
    showNumber(Text[kVinField - 1], 1, false);
    showNumber(Text[0], 2, false);
    showNumber(Text[1], 3, false);
    showNumber(Text[2], 4, false);
}

void frm_ve_import::addOwnControls(QGridLayout* layout, int row) {
    cmdImport = new framework::ui::ccommandbutton("Import", this);
    cmdImport->setObjectName("cmdImport");
    cmdImport->setToolTip("Import data into Vehicle database");
    layout->addWidget(cmdImport, row, 3);
    layout->setColumnStretch(2, 1);
    connect(cmdImport, &QPushButton::clicked, this, &frm_ve_import::import);
}

VehicleImportRequest frm_ve_import::request() const {
    VehicleImportRequest r;
    r.file = fileName().toStdString();
    // Any mode other than "TAB" is read as comma-separated, including one for which caption shows
    // only the plain title.
    r.form = mode() == "TAB" ? FileForm::Tab : FileForm::Comma;
    for (int n = 1; n <= kFieldCount; ++n) r.first[size_t(n - 1)] = columnOf(n);
    if (app()) r.stockPrefix = app()->globals().gcvehicleinventory.toStdString();
    return r;
}

void frm_ve_import::import() {
    // This one request is both checked and run, so the columns that passed the checks are the ones
    // imported.
    const VehicleImportRequest r = request();
    bool any = false;
    for (int c : r.first) any = any || c > 0;
    // A layout with no column above 0 ends the click without a message; one that merely lacks the
    // VIN is told so below.
    if (!any) return;
    if (r.first[kVinField - 1] <= 0) {
        messages().notice("VIN is a MANDATORY field", framework::ui::kRefusalNoticeMilliseconds);
        return;
    }
    if (!fileReady("Please select IMPORT FILE before starting")) return;
    importAndClose(r);
}

}  // namespace torq::import::ui

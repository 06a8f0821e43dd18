// The fixed-length vehicle import setup screen.
#include "import/ui/frm_ve_imp_fixed.h"

#include <QGridLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"

namespace torq::import::ui {

// Collects a start and an end position for each field and imports a fixed-length file by them. The
// base class calls leaveBox as a box is left, which may correct the numbers or hold the user
// there. import then checks the layout as a whole before it passes the request to importAndClose.
// The boxes are the only store of the positions, so each check reads them afresh through
// positions.
frm_ve_imp_fixed::frm_ve_imp_fixed(const framework::ui::FormContext& context, QVariant*)
    : VehicleSetupScreen(context, nullptr, SetupScreen::FixedImport, "FIXED") {}

QString frm_ve_imp_fixed::caption() const {
    return "Vehicle Import Setup - Fixed Length";
}

void frm_ve_imp_fixed::setDefaults() {
    // Each row is field, start, end, with both ends included: the VIN fills 1 to 17, which is 17
    // characters, and field 1 fills 18 to 21, which is 4. The ranges follow one another without a
    // gap.
    const int ranges[][3] = {{kVinField, 1, 17}, {1, 18, 21}, {2, 22, 41}, {3, 42, 61}};
    for (const auto& [n, start, end] : ranges) {
        showNumber(Text[size_t(n - 1)], start, false);
        showNumber(Te[size_t(n - 1)], end, false);
    }
}

void frm_ve_imp_fixed::addOwnControls(QGridLayout* layout, int row) {
    cmdImport = new framework::ui::ccommandbutton("Import", this);
    cmdImport->setObjectName("cmdImport");
    cmdImport->setToolTip("Import data into Vehicle database");
    layout->addWidget(cmdImport, row, 3);
    layout->setColumnStretch(2, 1);
    connect(cmdImport, &QPushButton::clicked, this, &frm_ve_imp_fixed::import);
}

Positions frm_ve_imp_fixed::positions() const {
    Positions p;
    for (int n = 1; n <= kFieldCount; ++n) {
        p.start[size_t(n - 1)] = columnOf(n);
        p.end[size_t(n - 1)] = endOf(n);
    }
    return p;
}

bool frm_ve_imp_fixed::leaveBox(int n, bool end) {
    // The copy already holds the value just typed. checkPosition may alter it, and only the
    // numbers it reports as changed are written back to the boxes. A false answer keeps the user
    // in the box.
    Positions p = positions();
    const int v = end ? endOf(n) : columnOf(n);
    const PositionCheck check = checkPosition(p, n, end, v);
    if (check.startChanged) showNumber(Text[size_t(n - 1)], p.start[size_t(n - 1)], true);
    if (check.endChanged) showNumber(Te[size_t(n - 1)], p.end[size_t(n - 1)], true);
    return !check.refocus;
}

VehicleImportRequest frm_ve_imp_fixed::request() const {
    VehicleImportRequest r;
    r.file = fileName().toStdString();
    r.form = FileForm::Fixed;
    const Positions p = positions();
    r.first = p.start;
    r.last = p.end;
    if (app()) r.stockPrefix = app()->globals().gcvehicleinventory.toStdString();
    return r;
}

void frm_ve_imp_fixed::import() {
    const Positions p = positions();
    if (halfRange(p) != 0) {
        messages().notice("Please check the STARTING and ENDING position before IMPORTING",
                          framework::ui::kRefusalNoticeMilliseconds);
        return;
    }
    // A blank box reads as 0, so a start of 0 means the VIN has no place in the record.
    if (p.start[kVinField - 1] == 0) {
        messages().notice("VIN is a mandatory field", framework::ui::kRefusalNoticeMilliseconds);
        return;
    }
    if (!fileReady("Please select IMPORT FILE before starting")) return;
    importAndClose(request());
}

}  // namespace torq::import::ui

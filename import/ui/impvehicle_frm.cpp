// The vehicle import/export panel.
#include "import/ui/impvehicle_frm.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "import/external_import.h"
#include "import/sold_export.h"
#include "import/ui/vehicle_setup_screen.h"
#include "import/vehicle_file_runs.h"
#include "import/web_pages.h"
#include "shell/ui/company_forms.h"

namespace torq::import::ui {

namespace {

using framework::ui::ccheckbox;

}  // namespace

ImpVehicle_frm::ImpVehicle_frm(const framework::ui::FormContext& context, QVariant*)
    : cbasemodalform(context) {}

bool ImpVehicle_frm::Init() {
    if (!cbasemodalform::Init()) return false;
    if (!shell::ui::administratorSignedIn(context())) {
        messages().messageBox(kAdministratorOnly, framework::mb::kExclamation, "Warning");
        return false;
    }
    if (!session()) return false;
    build();
    return true;
}

QVBoxLayout* controlPanelLayout(framework::ui::cbasemodalform& panel, bool greyed) {
    using framework::ui::clabel;
    panel.setWindowTitle(panel.app() ? panel.app()->globals().gcdealername.trimmed() : QString());
    auto* outer = new QVBoxLayout(&panel);
    for (const char* heading : {"Import/Export Utility", "Control Panel"}) {
        auto* label = new clabel(heading, &panel);
        QFont bold = label->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.2);
        label->setFont(bold);
        label->setAlignment(Qt::AlignHCenter);
        outer->addWidget(label);
    }
    auto* instructions =
        new clabel("Check off the appropriate boxes for the items you wish to execute", &panel);
    instructions->setEnabled(!greyed);
    outer->addWidget(instructions);
    return outer;
}

void ImpVehicle_frm::build() {
    using namespace framework::ui;
    QVBoxLayout* outer = controlPanelLayout(*this);

    const auto box = [this](const char* name, const char* caption) {
        auto* b = new ccheckbox(caption, this);
        b->setObjectName(name);
        connect(b, &QCheckBox::clicked, this, [this, b] { ticked(b); });
        return b;
    };
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 24);
    int row = 0;
    chkExportFile = box("chkExportFile", "Export Inventory Database File");
    grid->addWidget(chkExportFile, row++, 0, 1, 4);
    chkCommaEXPORT = box("chkCommaEXPORT", "Delimited by Comma");
    chkTabEXPORT = box("chkTabEXPORT", "Delimited by Tab");
    chkFixedEXPORT = box("chkFixedEXPORT", "Fixed Length");
    chkWebPage1 = box("chkWebPage1", "Web Page {Format I}");
    chkWebPage2 = box("chkWebPage2", "Web Page {Format II}");
    chkSOLDvehicles = box("chkSOLDvehicles", "SOLD Vehicles {Format I}");
    for (ccheckbox* b : {chkCommaEXPORT, chkTabEXPORT, chkFixedEXPORT, chkWebPage1, chkWebPage2,
                         chkSOLDvehicles})
        grid->addWidget(b, row++, 1, 1, 3);
    // The export's and the import's formats share their captions: each box
    // is known by its caption and the file it belongs to.
    for (ccheckbox* b : {chkCommaEXPORT, chkTabEXPORT, chkFixedEXPORT})
        b->setAccessibleName(b->text() + " (Export)");
    txtStart = new ctextbox(this);
    txtStart->setObjectName("txtStart");
    txtStart->setValueType(Type::Date);
    txtEnd = new ctextbox(this);
    txtEnd->setObjectName("txtEnd");
    txtEnd->setValueType(Type::Date);
    txtStart->valid = [this](ctextbox& box) { return checkfield(box); };
    txtEnd->valid = [this](ctextbox& box) { return checkfield(box); };
    auto* dates = new QHBoxLayout;
    dates->addWidget(new clabel("From:", this));
    dates->addWidget(txtStart);
    dates->addWidget(new clabel("To:", this));
    dates->addWidget(txtEnd);
    dates->addStretch(1);
    grid->addLayout(dates, row++, 2, 1, 2);

    chkImportFile = box("chkImportFile", "Import Inventory Database File");
    grid->addWidget(chkImportFile, row++, 0, 1, 4);
    chkCommaIMPORT = box("chkCommaIMPORT", "Delimited by Comma");
    chkTabIMPORT = box("chkTabIMPORT", "Delimited by Tab");
    chkFixedIMPORT = box("chkFixedIMPORT", "Fixed Length");
    for (ccheckbox* b : {chkCommaIMPORT, chkTabIMPORT, chkFixedIMPORT}) {
        grid->addWidget(b, row++, 1, 1, 3);
        b->setAccessibleName(b->text() + " (Import)");
    }
    chkExternalFile = box("chkExternalFile", "Import {External} Database File");
    grid->addWidget(chkExternalFile, row++, 0, 1, 4);
    chkPLXdata = box("chkPLXdata", "PLX Data");
    grid->addWidget(chkPLXdata, row++, 1, 1, 3);
    outer->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    cmdOK = new ccommandbutton("Execute", this);
    cmdOK->setObjectName("cmdOK");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdExit);
    outer->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &ImpVehicle_frm::execute);
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });

    for (QWidget* w : std::initializer_list<QWidget*>{
             chkCommaEXPORT, chkTabEXPORT, chkFixedEXPORT, chkWebPage1, chkWebPage2,
             chkSOLDvehicles, txtStart, txtEnd, chkCommaIMPORT, chkTabIMPORT, chkFixedIMPORT,
             chkPLXdata})
        w->setEnabled(false);
}

void ImpVehicle_frm::ticked(ccheckbox* clicked) {
    clicked->setChecked(true);
    const std::initializer_list<ccheckbox*> exports = {chkCommaEXPORT, chkTabEXPORT,
                                                       chkFixedEXPORT, chkWebPage1,
                                                       chkWebPage2,    chkSOLDvehicles};
    const std::initializer_list<ccheckbox*> imports = {chkCommaIMPORT, chkTabIMPORT,
                                                       chkFixedIMPORT};
    const auto untick = [clicked](std::initializer_list<ccheckbox*> boxes) {
        for (ccheckbox* b : boxes)
            if (b != clicked) b->setChecked(false);
    };
    const auto enable = [](std::initializer_list<ccheckbox*> boxes, bool on) {
        for (ccheckbox* b : boxes) b->setEnabled(on);
    };
    if (clicked == chkExportFile || clicked == chkImportFile || clicked == chkExternalFile) {
        untick({chkExportFile, chkImportFile, chkExternalFile, chkPLXdata});
        untick(exports);
        untick(imports);
        enable(exports, clicked == chkExportFile);
        txtStart->setEnabled(clicked == chkExportFile);
        txtEnd->setEnabled(clicked == chkExportFile);
        enable(imports, clicked == chkImportFile);
        chkPLXdata->setEnabled(clicked == chkExternalFile);
        return;
    }
    for (const auto& group : {exports, imports})
        for (ccheckbox* b : group)
            if (b == clicked) untick(group);
}

bool ImpVehicle_frm::checkfield(framework::ui::ctextbox& box) {
    const Date from = framework::ui::boxDate(txtStart), to = framework::ui::boxDate(txtEnd);
    if (from.isEmpty() || to.isEmpty() || !(to < from)) return true;
    box.clear();
    return false;
}

void ImpVehicle_frm::runScreen(const QString& formClass, const QString& mode) {
    hide();
    if (mode.isEmpty()) {
        framework::ui::DoForm(context(), formClass);
    } else {
        QVariant argument(mode);
        framework::ui::DoForm(context(), formClass, argument);
    }
    if (!isReleased()) show();
}

void ImpVehicle_frm::execute() {
    if (chkExportFile->isChecked()) {
        if (chkCommaEXPORT->isChecked()) runScreen("frm_ve_export", "DELIMITED");
        if (chkTabEXPORT->isChecked()) runScreen("frm_ve_export", "TAB");
        if (chkFixedEXPORT->isChecked()) runScreen("frm_ve_export", "FIXED");
        if (chkWebPage1->isChecked()) webPage(WebPageFormat::One);
        if (chkWebPage2->isChecked()) webPage(WebPageFormat::Two);
        if (chkSOLDvehicles->isChecked()) exportexternalfile1();
        return;
    }
    if (chkImportFile->isChecked()) {
        if (chkCommaIMPORT->isChecked()) runScreen("frm_ve_import", "DELIMITED");
        if (chkTabIMPORT->isChecked()) runScreen("frm_ve_import", "TAB");
        if (chkFixedIMPORT->isChecked()) runScreen("misc/ve400c", {});
        return;
    }
    if (!chkExternalFile->isChecked()) return;
    const QString picked = framework::ui::chooserDialogs().file(this, QString(), "*.csv", "Open");
    if (picked.isEmpty()) return;
    externalFile_ = picked;
    if (!QFileInfo(picked.trimmed()).isFile()) {
        messages().notice("IMPORT FILE NOT FOUND: " + picked.trimmed(),
                          framework::ui::kRefusalNoticeMilliseconds);
        return;
    }
    importexternalfile();
}

void ImpVehicle_frm::webPage(WebPageFormat format) {
    namespace mb = framework::mb;
    const QString path =
        framework::ui::chooserDialogs().save(this, QString(), "*.htm *.html").trimmed();
    if (path.isEmpty()) return;
    if (QFileInfo::exists(path) &&
        messages().messageBox("REPLACE THE EXISTING FILE?\n  FILE: " + path,
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    const std::string prefix = app() ? app()->globals().gcvehicleinventory.toStdString() : "";
    const QString title = app() ? app()->globals().gcdealername.trimmed() : QString();
    long long listed = 0;
    bool cancelled = false;
    try {
        framework::ui::runWithProgress(
            *this, "Vehicle Web Page", [&](framework::RunProgress& progress) {
                const framework::RunResult done =
                    webPageRun(*session(), prefix, format, title, path.toStdString(), progress,
                               listed);
                cancelled = done.cancelled;
                return done;
            });
    } catch (const std::runtime_error& e) {
        messages().messageBox("THE WEB PAGE WAS NOT WRITTEN: " + QString::fromStdString(e.what()),
                              mb::kStop, "Warning");
        return;
    }
    if (cancelled) return;
    messages().notice("WEB PAGE WRITTEN: " + QString::number(listed) + " VEHICLES IN " + path,
                      framework::ui::kRefusalNoticeMilliseconds);
    release();
}

void ImpVehicle_frm::exportexternalfile1() {
    namespace mb = framework::mb;
    const QString path = framework::ui::chooserDialogs().save(this, QString(), "*.txt").trimmed();
    if (path.isEmpty()) return;
    if (QFileInfo::exists(path)) {
        messages().messageBox("THE FILE EXISTS ALREADY: " + path + "\nNOTHING WAS EXPORTED",
                              mb::kStop, "Warning");
        return;
    }
    if (messages().messageBox("ARE YOU SURE YOU WANT TO EXPORT ALL SOLD VEHICLES?\n  FILE: " + path,
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Export?") != mb::kAnswerYes)
        return;
    SoldExportRequest request;
    request.file = path.toStdString();
    request.company = app() ? app()->globals().gcdealercode.toStdString() : "";
    request.from = framework::ui::boxDate(txtStart);
    request.to = framework::ui::boxDate(txtEnd);
    SoldExportResult result;
    bool cancelled = false;
    try {
        framework::ui::runWithProgress(
            *this, "Sold Vehicles Export", [&](framework::RunProgress& progress) {
                const framework::RunResult done =
                    soldExportRun(*session(), request, progress, result);
                cancelled = done.cancelled;
                return done;
            });
    } catch (const std::runtime_error& e) {
        messages().messageBox("THE FILE WAS NOT WRITTEN: " + QString::fromStdString(e.what()),
                              mb::kStop, "Warning");
        return;
    }
    if (cancelled) return;
    if (!result.exported()) {
        messages().messageBox(QString::fromStdString(result.refusal) + "\nNOTHING WAS EXPORTED",
                              mb::kStop, "Warning");
        return;
    }
    const QString written =
        "SOLD VEHICLES WRITTEN: " + QString::number(result.lines) + " IN " + path;
    if (!result.passedOver.empty()) {
        // The deals left out, each with its reason, a screenful at most.
        constexpr size_t kListed = 20;
        QString text = written + "\nPASSED OVER, NOT WRITTEN:";
        for (size_t i = 0; i < result.passedOver.size() && i < kListed; ++i) {
            const PassedOverDeal& d = result.passedOver[i];
            text += "\n" + QString::fromStdString(d.vin) + "  CUSTOMER " +
                    QString::fromStdString(d.customer) + ": " + QString::fromStdString(d.reason);
        }
        if (result.passedOver.size() > kListed)
            text += "\n... AND " + QString::number(result.passedOver.size() - kListed) + " MORE";
        messages().messageBox(text, mb::kExclamation, "Warning");
    }
    if (!request.ranged() &&
        messages().messageBox("DO YOU WISH TO 'UPDATE' SOLD & DELIVERED VEHICLE RECORDS?\n"
                              "[ NOTE: RECORDS WILL BE MARKED AND CAN'T BE RE-EXPORTED ]",
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") == mb::kAnswerYes) {
        try {
            framework::ui::WaitPointer busy;
            markExportedDeals(*session(), result.written);
        } catch (const std::runtime_error& e) {
            messages().messageBox("THE DEALS WERE NOT MARKED: " + QString::fromStdString(e.what()),
                                  mb::kStop, "Warning");
            return;
        }
    }
    messages().notice(written, framework::ui::kRefusalNoticeMilliseconds);
    release();
}

void ImpVehicle_frm::importexternalfile() {
    namespace mb = framework::mb;
    const QString path = externalFile_.trimmed();
    if (messages().messageBox("ARE YOU SURE YOU WANT TO IMPORT?\n  FILE: " + path,
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    const std::string prefix = app() ? app()->globals().gcvehicleinventory.toStdString() : "";
    ExternalImportResult result;
    bool cancelled = false;
    if (!runImport(*this, [&] {
            framework::ui::runWithProgress(
                *this, "External Vehicle Import", [&](framework::RunProgress& progress) {
                    const framework::RunResult done = externalImportRun(
                        *session(), path.toStdString(), prefix, progress, result);
                    cancelled = done.cancelled;
                    return done;
                });
            return result.staged;
        }) ||
        cancelled)
        return;
    if (!result.added.empty()) {
        QStringList stock;
        for (const std::string& s : result.added) stock << QString::fromStdString(s);
        messages().messageBox(":NEW VEHICLES ADDED: {STOCK NUMBERS}\n" + stock.join("  "),
                              mb::kOk + mb::kStop, QString());
    }
    release();
}

}  // namespace torq::import::ui

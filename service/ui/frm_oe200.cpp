// The invoice override register panel: layout, box rules and the run of
// the chosen listing.
#include "service/ui/frm_oe200.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <filesystem>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "shell/fmt_date.h"
#include "shell/screen_registry.h"

namespace torq::service::ui {

using namespace framework::ui;

namespace {

ccheckbox* box(const char* caption, const char* name, QWidget* parent, bool ticked) {
    auto* b = new ccheckbox(caption, parent);
    b->setObjectName(name);
    b->setChecked(ticked);
    keepOutOfTabOrder(b);
    return b;
}

ctextbox* dateBox(const char* name, QWidget* parent) {
    auto* b = new ctextbox(parent);
    b->setObjectName(name);
    b->setValueType(Type::Date);
    b->setCentury(true);
    return b;
}

cimage* picture(const char* file, QWidget* parent) {
    auto* image = new cimage(parent);
    const std::filesystem::path graphics = framework::programFolder("graphics");
    if (!graphics.empty()) image->setPicture(QString::fromStdString((graphics / file).string()));
    return image;
}

std::string text(const QString& s) {
    return s.toStdString();
}

}  // namespace

frm_oe200::frm_oe200(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("frm_oe200");
    setWindowTitle("Print Status");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(picture("ctrpanel.bmp", this));
    top->addWidget(new clabel("Control Panel", this));
    top->addStretch();
    top->addWidget(new clabel("Invoice Override Register", this));
    root->addLayout(top);
    auto* note = new ctextbox(this);
    note->setText("Check off the appropriate boxes for the items you wish to clear and/or update");
    note->setCursorPosition(0);
    note->setAccessibleName("Instruction");
    note->setReadOnly(true);
    note->setFocusPolicy(Qt::NoFocus);
    root->addWidget(note);

    auto* middle = new QHBoxLayout;
    auto* typeColumn = new QVBoxLayout;
    const char* captions[kOe200Types] = {"Parts Invoice",   "Repair Order", "Warranty",
                                         "Wholesale Order", "Credit Memo",  "Debit Memo",
                                         "Internal Sale"};
    for (int i = 0; i < kOe200Types; ++i) {
        const std::string name = "Check" + std::to_string(i + 1);
        types[size_t(i)] = box(captions[i], name.c_str(), this, true);
        typeColumn->addWidget(types[size_t(i)]);
    }
    typeColumn->addStretch();
    middle->addLayout(typeColumn);

    auto* right = new QVBoxLayout;
    right->addWidget(new clabel("R.O. Open Date", this));
    auto* dates = new QGridLayout;
    txtDate1 = dateBox("txtDate1", this);
    txtDate2 = dateBox("txtDate2", this);
    dates->addWidget(new clabel("From", this), 0, 0);
    dates->addWidget(txtDate1, 0, 1);
    dates->addWidget(new clabel("To", this), 1, 0);
    dates->addWidget(txtDate2, 1, 1);
    right->addLayout(dates);
    chkUpdate = box("Non-Updated Invoices", "chkUpdate", this, false);
    chkNullSupplier = box("List of Invoices with NO SUPPLIER for Non-Inventory Items",
                          "chkNullSupplier", this, false);
    chkVerify1 = box("Verify: Invoices with Receivables", "chkVerify1", this, false);
    chkVerify2 = box("Verify: Invoices with General Ledger", "chkVerify2", this, false);
    for (ccheckbox* b : {chkUpdate, chkNullSupplier, chkVerify1, chkVerify2}) right->addWidget(b);
    right->addStretch();
    middle->addLayout(right);
    middle->addWidget(picture("picturg.bmp", this));
    root->addLayout(middle);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = new ccommandbutton("OK", this);
    Command1->setObjectName("Command1");
    cmdExit = new ccommandbutton("Cancel", this);
    cmdExit->setObjectName("cmdExit");
    for (ccommandbutton* b : {Command1, cmdExit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    connect(chkUpdate, &QCheckBox::clicked, this, [this] {
        txtDate1->setEnabled(!chkUpdate->isChecked());
        txtDate2->setEnabled(!chkUpdate->isChecked());
    });
    connect(chkVerify1, &QCheckBox::clicked, this, [this] { chkVerify2->setChecked(false); });
    connect(chkVerify2, &QCheckBox::clicked, this, [this] { chkVerify1->setChecked(false); });
    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });

    preview = [this](const std::string& layoutName, const std::string& cursor) {
        db::Session& data = *session();
        const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
        const report::Layout layout = layouts.load(layoutName);
        data.select(cursor);
        report::SessionData rows(data, cursor);
        report::OutputRequest request;
        request.destination = report::Destination::Preview;
        report::runReport(layout, rows, request);
    };
}

bool frm_oe200::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    session()->setDeleted(true);
    session()->setCentury(true);
    for (ctextbox* b : {txtDate1, txtDate2}) b->setCentury(true);
    setWindowTitle(app()->globals().gcdealername.trimmed());
    txtDate1->setValue(Value::date(shell::fmt_date(0)));
    txtDate2->setValue(Value::date(shell::fmt_date(1)));
    return true;
}

Oe200Selection frm_oe200::selection() {
    Oe200Selection s;
    for (int i = 0; i < kOe200Types; ++i) s.types[size_t(i)] = types[size_t(i)]->isChecked();
    s.nonUpdated = chkUpdate->isChecked();
    s.from = framework::ui::boxDate(txtDate1);
    s.to = framework::ui::boxDate(txtDate2);
    s.company = text(app()->globals().gcdealercode);
    return s;
}

Oe200Heading frm_oe200::heading() {
    const framework::AppGlobals& g = app()->globals();
    return {text(g.gcdealername), text(g.gcaddress)};
}

void frm_oe200::ok() {
    if (!anyTypeTicked(selection())) return;
    if (chkVerify1->isChecked() || chkVerify2->isChecked())
        calc_report2();
    else
        calc_report1();
    release();
}

void frm_oe200::showListing(int rows, const std::string& layout, const std::string& cursor) {
    if (rows > 0) stepAside([&] { preview(layout, cursor); });
}

void frm_oe200::calc_report1() {
    db::Session& data = *session();
    try {
        showListing(
            service::calc_report1(data, selection(), heading(), chkNullSupplier->isChecked()),
            kOverrideRegisterLayout, kOverrideRegisterCursor);
    } catch (...) {
        closeOverrideRegister(data);
        throw;
    }
    closeOverrideRegister(data);
}

void frm_oe200::calc_report2() {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    VerifyRequest request;
    request.selection = selection();
    request.heading = heading();
    request.tax = {text(g.gccountry), text(g.gcprovince), text(g.gccompaccessoptions)};
    request.vehicleInventory = text(g.gcvehicleinventory);
    request.kind = chkVerify1->isChecked() ? Verification::Receivables : Verification::Ledger;
    try {
        showListing(service::calc_report2(data, request), kVerifyLayout, kVerifyCursor);
    } catch (...) {
        closeVerification(data);
        throw;
    }
    closeVerification(data);
}

void registerOverrideRegisterForm(FormRegistry& forms) {
    forms.add<frm_oe200>("misc/oe200");
}

void addOverrideRegisterScreen(shell::ScreenRegistry& screens) {
    screens.add({"Service", "Invoice Override Register", 0, "misc/oe200"});
}

}  // namespace torq::service::ui

// The physical inventory control panels.
#include "parts/ui/physical_screens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "parts/lookup.h"
#include "parts/parts_tables.h"
#include "parts/physical_inventory.h"
#include "parts/ui/control_panel.h"
#include "parts/ui/make_list.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::parts::ui {

using namespace framework::ui;

namespace {

const char* headingOf(PhysicalPass pass) {
    switch (pass) {
        case PhysicalPass::Initialise:
            return "Initialization";
        case PhysicalPass::ExceptionReport:
            return "Exception Report";
        case PhysicalPass::Update:
            return "Update Inventory";
        case PhysicalPass::Cancel:
            break;
    }
    return "Cancel Physical Inventory";
}

const char* boxOf(PhysicalPass pass) {
    switch (pass) {
        case PhysicalPass::Initialise:
            return "Initialize";
        case PhysicalPass::ExceptionReport:
            return "Include Items with";
        case PhysicalPass::Update:
            return "Update";
        case PhysicalPass::Cancel:
            break;
    }
    return "Cancel";
}

const char* nameOf(PhysicalPass pass) {
    switch (pass) {
        case PhysicalPass::Initialise:
            return "part24";
        case PhysicalPass::ExceptionReport:
            return "part27";
        case PhysicalPass::Update:
            return "part29";
        case PhysicalPass::Cancel:
            break;
    }
    return "part30";
}

// The last day of the month before `today`.
Date endOfLastMonth(Date today) {
    return Date::fromYmd(today.year(), today.month(), 1).addDays(-1);
}

}  // namespace

PhysicalScreen::PhysicalScreen(const FormContext& context, PhysicalPass pass)
    : cbaseform(context), pass_(pass) {
    setModalForm(true);
    setObjectName(nameOf(pass));
    lAutoCenter = true;
    lSavePosition = false;
    auto* layout = new QVBoxLayout(this);
    QStringList headings;
    if (pass != PhysicalPass::ExceptionReport) headings << "Physical Inventory";
    headings << headingOf(pass);
    addControlPanelHeading(layout, this, headings);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    chkAct = new ccheckbox(boxOf(pass), this);
    chkAct->setObjectName("chkAct");
    grid->addWidget(chkAct, 0, 0);
    if (pass == PhysicalPass::ExceptionReport)
        grid->addWidget(new clabel("NO Inventory", this), 0, 1);
    if (pass == PhysicalPass::Initialise || pass == PhysicalPass::Update) {
        grid->addWidget(new clabel("Vehicle Make", this), 1, 0);
        chkMake = new ccheckbox(QString(), this);
        chkMake->setObjectName("chkMake");
        cmbMake = new ccombobox(this);
        cmbMake->setObjectName("cmbMake");
        cmbMake->setAccessibleName("Vehicle Make");
        grid->addWidget(chkMake, 1, 1);
        grid->addWidget(cmbMake, 1, 2);
        connect(chkMake, &QCheckBox::clicked, this, [this] { makeTicked(); });
    }
    if (pass == PhysicalPass::Update) {
        grid->addWidget(new clabel("Update Options", this), 2, 0);
        chkNil = new ccheckbox("SET Inventory to NIL Quantity", this);
        chkNil->setObjectName("chkNil");
        grid->addWidget(chkNil, 3, 0);
        grid->addWidget(new clabel("( Items on Exception Report )", this), 3, 1, 1, 2);
        // Uncounted parts are always set to nil: the box stays ticked.
        connect(chkNil, &QCheckBox::clicked, this, [this] { chkNil->setChecked(true); });
        grid->addWidget(new clabel("AsOf Date", this), 4, 0);
        txtAsOf = new ctextbox(this);
        txtAsOf->setObjectName("txtAsOf");
        txtAsOf->setMaxLength(10);
        grid->addWidget(txtAsOf, 4, 1, 1, 2);
    }

    lblProgress = new clabel(QString(), this);
    lblProgress->setObjectName("lblProgress");
    layout->addWidget(lblProgress);

    auto* buttons = new QHBoxLayout;
    cmdOK = new ccommandbutton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setAutoDefault(false);
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

bool PhysicalScreen::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    session()->setDeleted(true);
    session()->setCentury(true);
    if (cmbMake) {
        setMakeList(*cmbMake, *session(), toStd(g.gcdealercode), toStd(g.gcdealertype));
        cmbMake->setEnabled(false);
        chkMake->setChecked(false);
    }
    if (chkNil) chkNil->setChecked(true);
    if (txtAsOf)
        txtAsOf->setText(
            dateEntryText(endOfLastMonth(Date::today()), session()->settings().dateFormat, true));
    return true;
}

void PhysicalScreen::makeTicked() {
    const bool on = chkMake->isChecked();
    if (!on) cmbMake->setValue(QStringLiteral(" "));
    cmbMake->setEnabled(on);
}

std::string PhysicalScreen::make() const {
    if (!cmbMake || !chkMake->isChecked()) return {};
    return std::string(utf8::trim(toStd(cmbMake->currentText())));
}

void PhysicalScreen::progress(long long done, long long total) {
    const long long percent = total > 0 ? std::min<long long>(100, done * 100 / total) : 100;
    const QString text = QString::number(percent).rightJustified(3) + "% Completed";
    if (text == lblProgress->text()) return;
    lblProgress->setText(text);
    lblProgress->repaint();
}

void PhysicalScreen::ok() {
    if (pass_ == PhysicalPass::ExceptionReport) {
        previewExceptions();
        release();
        return;
    }
    if (!chkAct->isChecked()) {
        release();
        return;
    }
    db::Session& data = *session();
    const std::string company = toStd(app()->globals().gcdealercode);
    const PassProgress shown = [this](long long done, long long total) { progress(done, total); };
    try {
        switch (pass_) {
            case PhysicalPass::Initialise:
                note(physicalPassText(pass_, initialisePhysical(data, company, make(), shown)));
                break;
            case PhysicalPass::Update: {
                const Date asOf = readDateEntry(txtAsOf->text(), data.settings().dateFormat)
                                      .date.value_or(Date());
                note(physicalPassText(pass_,
                                      updatePhysical(data, company, make(), asOf, 500, shown)));
                break;
            }
            case PhysicalPass::Cancel:
                cancelPhysical(data, company, shown);
                note(physicalPassText(pass_, 0));
                break;
            case PhysicalPass::ExceptionReport:
                break;
        }
    } catch (const PhysicalError& e) {
        // A count in progress, or another pass running: the panel stays open.
        messages().messageBox(toQt(e.what()), framework::mb::kExclamation, "Warning");
        return;
    }
    release();
}

void PhysicalScreen::previewExceptions() {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    const std::string company = toStd(g.gcdealercode);
    const std::vector<std::string> numbers = exceptionParts(data, company, chkAct->isChecked());
    if (numbers.empty()) return;
    using F = db::FieldDecl;
    struct Close {
        db::Session& s;
        ~Close() {
            for (const char* alias : {"header1", "PHYS_RPT", "part27_pt001"})
                if (s.isOpen(alias)) s.close(alias);
        }
    } close{data};
    for (const char* alias : {"header1", "PHYS_RPT"})
        if (data.isOpen(alias)) data.close(alias);
    db::Cursor& head = data.createCursor(
        "header1", db::TableDecl{"header1",
                                 {F::character("rpt100", 60), F::character("rpt101", 60),
                                  F::character("rpt102", 120)}});
    head.append(
        {{"rpt100", Value::character("EXCEPTION REPORT")},
         {"rpt101", Value::character(std::string(utf8::leftChars(toStd(g.gcdealername), 60)))},
         {"rpt102", Value::character(std::string(utf8::leftChars(toStd(g.gcaddress), 120)))}});
    db::Cursor& rows = data.createCursor(
        "PHYS_RPT",
        db::TableDecl{
            "PHYS_RPT",
            {F::numeric("pt145", 8, 0), F::character("pt101", kPartNumberWidth),
             F::character("pt102", 30), F::character("pt104", 10), F::numeric("pt121", 10, 0),
             F::numeric("pt163", 10, 0), F::numeric("pt167", 10, 0), F::numeric("pt171", 10, 0)}});
    db::Session::SettingsGuard settings(data);
    data.setExact(true);
    db::Cursor& part = data.use("pt001", "part27_pt001");
    part.setOrder("PT001A");
    const std::string key = utf8::padRight(company, kCompanyWidth);
    for (const std::string& number : numbers) {
        if (!part.seek(key + utf8::padRight(number, kPartNumberWidth))) continue;
        std::vector<std::pair<std::string, Value>> values;
        for (const char* f : {"pt145", "pt121", "pt163", "pt167", "pt171"})
            values.emplace_back(f, Value::numeric(part.decimal(f)));
        for (const char* f : {"pt101", "pt102", "pt104"})
            values.emplace_back(f, Value::character(std::string(utf8::trimRight(part.text(f)))));
        rows.append(values);
    }
    rows.goTop();
    const report::Layout layout =
        report::LayoutStore(framework::layoutFolders(&data.location())).load(kExceptionLayout);
    report::SessionData source(data, "PHYS_RPT");
    report::OutputRequest request;
    request.destination = report::Destination::Preview;
    report::runReport(layout, source, request);
}

QString physicalPassText(PhysicalPass pass, long long parts) {
    const QString counted = QString("%1 %2").arg(parts).arg(parts == 1 ? "part" : "parts");
    switch (pass) {
        case PhysicalPass::Initialise:
            return "Physical inventory started: " + counted + " tagged.";
        case PhysicalPass::Update:
            return "Physical inventory updated: " + counted + " updated.";
        case PhysicalPass::Cancel:
            return QStringLiteral("Physical inventory cancelled.");
        case PhysicalPass::ExceptionReport:
            break;
    }
    return {};
}

void registerPhysicalForms(FormRegistry& forms) {
    const struct {
        const char* name;
        PhysicalPass pass;
    } panels[] = {{"misc/part24", PhysicalPass::Initialise},
                  {"misc/part27", PhysicalPass::ExceptionReport},
                  {"misc/part29", PhysicalPass::Update},
                  {"misc/part30", PhysicalPass::Cancel}};
    for (const auto& p : panels)
        forms.add(p.name, [pass = p.pass](const FormContext& c, QVariant*) {
            return new PhysicalScreen(c, pass);
        });
}

}  // namespace torq::parts::ui

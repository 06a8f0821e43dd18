// The service-visit and technician report selection screen.
#include "service/ui/sv_setup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "service/ui/code_lists.h"
#include "service/work_in_progress.h"
#include "shell/screen_registry.h"

namespace torq::service::ui {

// Builds and wires the controls without touching the session, so a screen that Init() refuses has
// read no data. A null argument leaves cprogram empty, and Init() then chooses caption, visible
// options and start option from that empty code.
SV_SETUP::SV_SETUP(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    if (argument) cprogram = argument->toString().trimmed();
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel("Service Visit Analysis"));
    root->addWidget(new QLabel("Change the appropriate boxes for the items you wish to execute"));
    auto* dates = new QGroupBox("R.O. Closed Date");
    auto* dateRow = new QHBoxLayout(dates);
    txtDate1 = new QLineEdit;
    txtDate2 = new QLineEdit;
    dateRow->addWidget(new QLabel("From"));
    dateRow->addWidget(txtDate1);
    dateRow->addWidget(new QLabel("To"));
    dateRow->addWidget(txtDate2);
    root->addWidget(dates);
    chkOption01 = new QCheckBox("Summary List of Service Visits");
    chkOption02 = new QCheckBox("Service Visit Listing by Technician");
    chkOption03 = new QCheckBox("Service Visit Listing by Technician");
    auto* options = new QGridLayout;
    options->addWidget(chkOption01, 0, 0);
    options->addWidget(chkOption02, 1, 0);
    options->addWidget(new QLabel("(w/Actual Billing Hours)"), 1, 1);
    options->addWidget(chkOption03, 2, 0);
    options->addWidget(new QLabel("(w/Actual Working Hours)"), 2, 1);
    cmbTech = new framework::ui::ccombobox;
    // The list's value is its second column, the bare technician code that request() passes on,
    // not the first, where Init() puts code and name together.
    cmbTech->boundColumn = 2;
    chkTechLaborRate = new QCheckBox("Based on Technician Labor Rate?");
    chkUpdate = new QCheckBox("Non-Updated Invoices");
    options->addWidget(new QLabel("Technician Code"), 3, 0);
    options->addWidget(cmbTech, 3, 1);
    options->addWidget(chkTechLaborRate, 4, 0, 1, 2);
    options->addWidget(chkUpdate, 5, 0, 1, 2);
    root->addLayout(options);
    auto* panel = new QGroupBox("Control Panel");
    auto* buttons = new QHBoxLayout(panel);
    cmdPreview = new QPushButton("Preview");
    cmdPrint = new QPushButton("Print");
    cmdExit = new QPushButton("Exit");
    for (QPushButton* b : {cmdPreview, cmdPrint, cmdExit}) buttons->addWidget(b);
    root->addWidget(panel);

    // clicked comes from the user, while toggled would also fire for the setChecked() calls in
    // setOption() and lead back into it.
    for (QCheckBox* box : {chkOption01, chkOption02, chkOption03})
        connect(box, &QCheckBox::clicked, this, [this, box] { optionClicked(box); });
    connect(txtDate1, &QLineEdit::editingFinished, this, [this] { checkfield(txtDate1); });
    connect(txtDate2, &QLineEdit::editingFinished, this, [this] { checkfield(txtDate2); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { preview(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });

    // The rows are read through the named cursor while the report runs, so run() may close the
    // report's cursors only after this has returned.
    output = [this](const std::string& layoutName, const std::string& cursor, bool toPreview) {
        db::Session& data = *session();
        const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
        const report::Layout layout = layouts.load(layoutName);
        data.select(cursor);
        report::SessionData rows(data, cursor);
        report::OutputRequest request;
        request.destination =
            toPreview ? report::Destination::Preview : report::Destination::Printer;
        report::runReport(layout, rows, request);
    };
}

// Application and session are tested before the base class starts, because the globals and the
// technician reader below are taken from them without a further test.
bool SV_SETUP::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = app()->globals();
    const std::string code = cprogram.toStdString();
    setWindowTitle(toQt(svCaption(code, g.gcdealername.trimmed().toStdString())));
    // Read when first opened: the technicians grow with the shop.
    cmbTech->setRowReader(technicianReader(
        *session(), g.gcdealercode.toStdString(),
        [](const std::string& tech, const std::string& name) {
            // Technician "T01" named "ANN" gives the row "T01 ANN" and "T01"; without a name,
            // trimming leaves "T01" in both columns.
            return QStringList{toQt(tech + " " + name).trimmed(), toQt(tech).trimmed()};
        }));
    chkOption01->setVisible(svShowsSummary(code));
    for (QWidget* w :
         std::initializer_list<QWidget*>{chkOption02, chkOption03, cmbTech, chkTechLaborRate})
        w->setVisible(svShowsListings(code));
    switch (svStartOption(code)) {
        case SvOption::Summary:
            setOption(1);
            break;
        // Any start option other than Summary, None included, begins with the listing by billing
        // hours.
        default:
            setOption(2);
            break;
    }
    return true;
}

void SV_SETUP::optionClicked(QCheckBox* box) {
    if (setting_) return;
    // The box has already changed state when the click arrives: ticking another box moves the
    // choice to it, and clicking the ticked one passes 0, which leaves no option chosen.
    const int n = box == chkOption01 ? 1 : box == chkOption02 ? 2 : 3;
    setOption(box->isChecked() ? n : 0);
}

// Makes the three check boxes exclude each other, with "none" as a further state. The summary
// empties and disables the technician and the labour rate, the listings enable them again, and 0
// leaves both controls as they were.
void SV_SETUP::setOption(int n) {
    setting_ = true;
    chkOption01->setChecked(n == 1);
    chkOption02->setChecked(n == 2);
    chkOption03->setChecked(n == 3);
    setting_ = false;
    if (n == 1) {
        cmbTech->setValue(QString());  // the blank row, last
        cmbTech->setEnabled(false);
        chkTechLaborRate->setChecked(false);
        chkTechLaborRate->setEnabled(false);
    } else if (n == 2 || n == 3) {
        cmbTech->setEnabled(true);
        chkTechLaborRate->setEnabled(true);
    }
}

SvOption SV_SETUP::option() const {
    if (chkOption01->isChecked()) return SvOption::Summary;
    if (chkOption02->isChecked()) return SvOption::BillingHours;
    if (chkOption03->isChecked()) return SvOption::WorkingHours;
    return SvOption::None;
}

Date SV_SETUP::dateOf(const QLineEdit* box) {
    // The text is read in the session's date format; an empty or unreadable entry becomes the
    // empty Date, which checkfield() and request() work with instead of an error.
    const framework::ui::DateEntry entry =
        framework::ui::readDateEntry(box->text().trimmed(), session()->settings().dateFormat);
    return entry.date.value_or(Date());
}

void SV_SETUP::checkfield(QLineEdit* box) {
    const Date from = dateOf(txtDate1), to = dateOf(txtDate2);
    // Nothing is compared until both boxes hold a date, so either can be filled first. Equal dates
    // pass: a range of one day is allowed.
    if (from.isEmpty() || to.isEmpty() || !(to < from)) return;
    box->clear();
    box->setFocus();
}

SvReportRequest SV_SETUP::request() {
    const framework::AppGlobals& g = app()->globals();
    SvReportRequest r;
    r.code = cprogram.toStdString();
    r.option = option();
    // A disabled list, as the summary leaves it, gives an empty code whatever value it still
    // holds.
    r.technician = cmbTech->isEnabled() ? cmbTech->value().toStdString() : "";
    r.technicianRate = chkTechLaborRate->isChecked();
    r.nonUpdated = chkUpdate->isChecked();
    r.from = dateOf(txtDate1);
    r.to = dateOf(txtDate2);
    r.company = g.gcdealercode.toStdString();
    r.dealerName = g.gcdealername.toStdString();
    r.address = g.gcaddress.toStdString();
    r.tax = {g.gccountry.toStdString(), g.gcprovince.toStdString(),
             g.gccompaccessoptions.toStdString()};
    r.currentYear = Date::today().year();
    r.dateFormat = session()->settings().dateFormat;
    return r;
}

// Both buttons end here. A refused range returns before anything is computed and leaves the screen
// open for correction; after a valid one the screen closes even when there was nothing to print.
void SV_SETUP::run(bool toPreview) {
    const SvReportRequest r = request();
    if (!svRangeValid(r.from, r.to)) return;
    db::Session& data = *session();
    const SvReportResult result = calculate_report(data, r);
    if (result.rows > 0 && !result.layout.empty()) {
        try {
            stepAside([&] { output(result.layout, result.cursor, toPreview); });
        } catch (...) {
            // The report's cursors must not outlive a failed print, so they are closed before the
            // error goes on; the screen is not released in that case.
            closeSvReport(data);
            throw;
        }
    }
    closeSvReport(data);
    release();
}

void SV_SETUP::preview() {
    run(true);
}

void SV_SETUP::print() {
    run(false);
}

void registerServiceReportForms(framework::ui::FormRegistry& forms) {
    forms.add<SV_SETUP>("misc/sv_setup");
    // Gives each menu entry a class name of its own, such as "misc/sv_setup1A", because an entry
    // names a form and no argument. The lambda keeps the pointer, which stays valid since string
    // literals live as long as the program.
    for (const char* code : {"1", "1A", "1B", "2"})
        forms.add(
            QString("misc/sv_setup") + code,
            [code](const framework::ui::FormContext& c, QVariant*) -> framework::ui::cbaseform* {
                // A local is enough here: the constructor copies the text into cprogram and keeps
                // no pointer to the argument.
                QVariant argument{QString(code)};
                return new SV_SETUP(c, &argument);
            });
}

void addServiceReportScreens(shell::ScreenRegistry& screens) {
    // The class names must match those built in registerServiceReportForms(): the prefix
    // "misc/sv_setup" followed by the code.
    screens.add({"Service", "Summary List of Service Visits", 0, "misc/sv_setup2"});
    screens.add({"Service", "Service Visit Listing by Technician", 0, "misc/sv_setup1"});
    screens.add({"Service", "Technician Payroll Report: Detail", 0, "misc/sv_setup1A"});
    screens.add({"Service", "Technician Payroll Report: Summary", 0, "misc/sv_setup1B"});
}

}  // namespace torq::service::ui

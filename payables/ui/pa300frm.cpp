// The commission report's screen: its choices beside the journal panel,
// the printing of its two parts and the journal step.
#include "payables/ui/pa300frm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/rows_when_opened.h"
#include "framework/ui/form_registry.h"
#include "ledger/gl_update_panel.h"
#include "ledger/journal_hosts.h"
#include "payables/commission_journal.h"
#include "platform/report/report_output.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/fmt_date.h"
#include "shell/screen_registry.h"
#include "shell/report_mail.h"
#include "shell/ui/report_file_output.h"
#include "shell/ui/send_mail.h"

namespace torq::payables::ui {

namespace {

using framework::ui::ccheckbox;
using framework::ui::ccombobox;
using framework::ui::ccommandbutton;
using framework::ui::clabel;
using framework::ui::ctextbox;
namespace mb = framework::mb;

std::string count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

QString commissionJournalText(const ledger::JournalPostingResult& result) {
    if (!result.posted) return QStringLiteral("Nothing posted.");
    const std::string rows = count(result.documents.size(), "commission row", "commission rows");
    const std::string batch(utf8::trimRight(result.batchNumber));
    if (result.journalLines == 0)
        return toQt("Batch " + batch + " taken: " + rows +
                    " cleared, nothing posted to the ledger.");
    return toQt("Batch " + batch +
                " posted: " + count(size_t(result.journalLines), "journal line", "journal lines") +
                ", " + rows + " cleared.");
}

ledger::JournalSteps pa300frm::journalSteps(pa300frm* form) {
    ledger::JournalSteps steps;
    // The bound is the table's size as the printing began: rows appended
    // later are never the journal's.
    steps.listing = [form](db::Session& data,
                           const ledger::ListingRequest&) -> std::optional<long long> {
        const long long bound = ledger::documentBound(data, "cm001");
        form->listed_ = form->print_report(toStd(form->cboSalesManager->value()),
                                           toStd(form->cboSalesperson->value()), false);
        if (form->listed_.partFoundNothing) return std::nullopt;
        return bound;
    };
    steps.sheetLines = [](db::Session&, const ledger::DocumentScope&) {
        return std::vector<ledger::SheetLine>();
    };
    steps.post = [form](db::Session& data, const ledger::JournalPosting& posting) {
        CommissionJournal run;
        if (form->app()) {
            run.company = toStd(form->app()->globals().gcdealercode);
            run.userId = toStd(form->app()->globals().gcid);
        }
        run.period = posting.period;
        run.previousYear = posting.previousYear;
        run.end = form->end_;
        return clear_journal(data, form->listed_, run);
    };
    return steps;
}

pa300frm::pa300frm(const framework::ui::FormContext& context, QVariant*)
    : detail::CommissionHostHolder(journalSteps(this)),
      gl_update_panel(context, ledger::journalHost("misc/pa300"), commissionHost) {
    setObjectName("pa300frm");
    buildReportControls();
    takeMainButton([this] { clickMain(); });
}

pa300frm::~pa300frm() = default;

void pa300frm::buildReportControls() {
    auto* column = qobject_cast<QVBoxLayout*>(layout());
    // The panel's file boxes play no part here: the report is previewed or mailed.
    for (const char* name : {"chkXLS", "chkPDF"})
        if (auto* box = findChild<ccheckbox*>(name)) box->hide();
    if (auto* instruction = findChild<ctextbox*>("txtInstruction"))
        instruction->setText("Select the item you wish to report on.");

    auto* choices = new QGroupBox(this);
    choices->setObjectName("cntChoices");
    auto* grid = new QGridLayout(choices);
    cboSalesManager = new ccombobox(choices);
    cboSalesManager->setObjectName("cboSalesManager");
    cboSalesperson = new ccombobox(choices);
    cboSalesperson->setObjectName("cboSalesperson");
    for (ccombobox* box : {cboSalesManager, cboSalesperson}) box->setColumnCount(2);
    grid->addWidget(new clabel("Sales Manager:", choices), 0, 0);
    grid->addWidget(cboSalesManager, 0, 1, 1, 2);
    grid->addWidget(new clabel("Salesperson:", choices), 1, 0);
    grid->addWidget(cboSalesperson, 1, 1, 1, 2);

    auto* types = new QGroupBox("Commission Report Type", choices);
    types->setObjectName("cntReportType");
    reportTypes_ = types;
    auto* typeGrid = new QVBoxLayout(types);
    chkVehicleSales = new ccheckbox("From Vehicle Sales", types);
    chkVehicleSales->setObjectName("chkVehicleSales");
    chkVehicleSales->setChecked(true);
    chkRepairOrders = new ccheckbox("From Vehicle Repair Orders", types);
    chkRepairOrders->setObjectName("chkRepairOrders");
    chkOther = new ccheckbox("From Other", types);
    chkOther->setObjectName("chkOther");
    for (ccheckbox* box : {chkVehicleSales, chkRepairOrders, chkOther}) typeGrid->addWidget(box);
    grid->addWidget(types, 2, 0, 1, 2);

    auto* managers = new QGroupBox("Manager's Report Type", choices);
    managers->setObjectName("cntManagerReport");
    managerTypes_ = managers;
    auto* managerGrid = new QVBoxLayout(managers);
    chkBreakdown = new ccheckbox("Breakdown of Vehicle Cost", managers);
    chkBreakdown->setObjectName("chkBreakdown");
    chkExclude = new ccheckbox("EXCLUDE Costs and Profits", managers);
    chkExclude->setObjectName("chkExclude");
    chkCommissionOnly = new ccheckbox("INCLUDE Commission $ ONLY", managers);
    chkCommissionOnly->setObjectName("chkCommissionOnly");
    managerGrid->addWidget(chkBreakdown);
    managerGrid->addWidget(new clabel("and R.O. Costs", managers));
    managerGrid->addWidget(chkExclude);
    managerGrid->addWidget(chkCommissionOnly);
    grid->addWidget(managers, 2, 2);

    auto* dateBox = new QWidget(choices);
    dateBox_ = dateBox;
    auto* dateGrid = new QGridLayout(dateBox);
    dateGrid->setContentsMargins(0, 0, 0, 0);
    txtFrom = new ctextbox(dateBox);
    txtFrom->setObjectName("txtFrom");
    txtTo = new ctextbox(dateBox);
    txtTo->setObjectName("txtTo");
    for (ctextbox* box : {txtFrom, txtTo}) {
        box->setValueType(Type::Date);
        box->setCentury(true);
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QString(11, '0')) + 16);
    }
    dateGrid->addWidget(new clabel("From", dateBox), 0, 0);
    dateGrid->addWidget(txtFrom, 0, 1);
    dateGrid->addWidget(new clabel("To", dateBox), 0, 2);
    dateGrid->addWidget(txtTo, 0, 3);
    dateGrid->setColumnStretch(4, 1);
    grid->addWidget(dateBox, 3, 0, 1, 3);

    grid->addWidget(new clabel("E-Mail Address:", choices), 4, 0);
    txtEmail = new ctextbox(choices);
    txtEmail->setObjectName("txtEmail");
    txtEmail->setValueType(Type::Character, 40);
    grid->addWidget(txtEmail, 4, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    column->insertWidget(std::min(2, column->count()), choices);

    // "E-Mail", "Print", "Re-Print", "Cancel" in one row.
    auto* print = findChild<ccommandbutton*>("cmdPrint");
    auto* cancel = findChild<ccommandbutton*>("cmdExit");
    cmdEMail = new ccommandbutton("E-Mail", this);
    cmdEMail->setObjectName("cmdEMail");
    cmdRePrint = new ccommandbutton("Re-Print", this);
    cmdRePrint->setObjectName("cmdRePrint");
    if (auto* buttons = qobject_cast<QGridLayout*>(column->itemAt(column->count() - 1)->layout())) {
        buttons->removeWidget(print);
        buttons->removeWidget(cancel);
        buttons->addWidget(cmdEMail, 0, 0);
        buttons->addWidget(print, 0, 1);
        buttons->addWidget(cmdRePrint, 0, 2);
        buttons->addWidget(cancel, 0, 3);
    }

    connect(cmdEMail, &QPushButton::clicked, this, [this] { clickEMail(); });
    connect(cmdRePrint, &QPushButton::clicked, this, [this] { clickRePrint(); });
    connect(cboSalesManager, &QComboBox::activated, this, [this] { chooseManager(); });
    connect(cboSalesperson, &QComboBox::activated, this, [this] { chooseSalesperson(); });
    for (ccheckbox* box : {chkBreakdown, chkExclude, chkCommissionOnly})
        connect(box, &QCheckBox::clicked, this, [this, box] { tickManagerReport(box); });
}

bool pa300frm::Init() {
    if (!gl_update_panel::Init()) return false;
    const std::string company = app() ? toStd(app()->globals().gcdealercode) : std::string();
    // The people are read when a list is first opened; a person can be
    // chosen, and so mailed, only after that.
    const auto fill = [&](ccombobox* box, bool managers, std::map<QString, QString>& mail) {
        box->setRowReader(framework::ui::rowsWhenOpened(
            [this, company, managers, &mail] {
                QList<QStringList> rows = {{QString(), QString()}};
                for (const customers::CommissionPerson& p :
                     customers::active_commission_people(*session(), company, managers)) {
                    rows.push_back({toQt(p.code), toQt(p.name)});
                    mail[toQt(p.code)] = toQt(p.email);
                }
                return rows;
            },
            2));
        box->setValue(QString());
    };
    fill(cboSalesManager, true, managerMail_);
    fill(cboSalesperson, false, salespersonMail_);
    txtFrom->setValue(Value::date(shell::fmt_date(2)));
    txtTo->setValue(Value::date(shell::fmt_date(3)));
    if (graphicsFolder.isEmpty())
        graphicsFolder = QString::fromStdString(framework::programFolder("graphics").string());
    return true;
}

void pa300frm::chooseManager() {
    const auto at = managerMail_.find(cboSalesManager->value().trimmed());
    txtEmail->setText(at == managerMail_.end() ? QString() : at->second);
}

void pa300frm::chooseSalesperson() {
    const auto at = salespersonMail_.find(cboSalesperson->value().trimmed());
    txtEmail->setText(at == salespersonMail_.end() ? QString() : at->second);
}

void pa300frm::tickManagerReport(ccheckbox* ticked) {
    if (!ticked->isChecked()) return;
    for (ccheckbox* box : {chkBreakdown, chkExclude, chkCommissionOnly})
        if (box != ticked) box->setChecked(false);
}

customers::ManagerReport pa300frm::managerReport() const {
    if (chkBreakdown->isChecked()) return customers::ManagerReport::Breakdown;
    if (chkExclude->isChecked()) return customers::ManagerReport::Exclude;
    if (chkCommissionOnly->isChecked()) return customers::ManagerReport::CommissionOnly;
    return customers::ManagerReport::None;
}

std::optional<std::pair<Date, Date>> pa300frm::dates() const {
    const auto from = txtFrom->value();
    const auto to = txtTo->value();
    if (!from || !to) return std::nullopt;
    const Date start = from->asDate();
    const Date end = to->asDate();
    if (!start.isEmpty() && !end.isEmpty() && start > end) return std::nullopt;
    return std::pair{start, end};
}

void pa300frm::output(db::Session& data, const std::string& layout, const std::string& alias) {
    if (!emailing_) {
        shell::ui::previewOrPrint(data, layout, true, alias);
        return;
    }
    shell::ui::ReportMailOptions options;
    options.subjectTail = "Commission Report";
    options.cursor = alias;
    options.attachmentSuffix = "-AP";
    options.freshFolder = true;
    shell::ui::emailReport(context(), data, layout, toStd(txtEmail->text()), options,
                              toStd(graphicsFolder));
}

customers::CommissionListing pa300frm::print_report(const std::string& manager,
                                                    const std::string& salesperson, bool reprint) {
    db::Session& data = *session();
    const framework::AppGlobals* g = app() ? &app()->globals() : nullptr;
    customers::CommissionSelection selection;
    if (g) {
        selection.company = toStd(g->gcdealercode);
        selection.dealerType = toStd(g->gcdealertype);
        selection.companyOptions = toStd(g->gccompaccessoptions);
        selection.vehicleInventory = utf8::trimmed(toStd(g->gcvehicleinventory));
    }
    selection.manager = manager;
    selection.salesperson = salesperson;
    selection.reprint = reprint;
    selection.vehicleSales = chkVehicleSales->isChecked();
    selection.other = chkOther->isChecked();
    if (const auto range = dates()) {
        selection.start = range->first;
        selection.end = range->second;
    }
    end_ = selection.end;
    customers::CommissionHeading heading;
    if (g) {
        heading.dealerName = toStd(g->gcdealername);
        heading.address = toStd(g->gcaddress);
    }
    struct Closing {
        db::Session& data;
        ~Closing() { customers::close_commission_report(data); }
    } closing{data};
    customers::CommissionListing listing = customers::commission_report(data, selection, heading);
    if (selection.vehicleSales && !listing.deals.empty())
        output(data, customers::commissionLayout(managerReport()), customers::kCommissionDeals);
    if (selection.other && !listing.other.empty())
        output(data, customers::kOtherCommissionLayout, customers::kCommissionOther);
    return listing;
}

void pa300frm::clickMain() {
    if (panel().stage() == ledger::GlUpdatePanel::Stage::Selection && !dates()) return;
    clickPrint();
    if (!isReleased() && panel().stage() == ledger::GlUpdatePanel::Stage::Panel) showJournalStep();
}

void pa300frm::showJournalStep() {
    cboSalesManager->setEnabled(false);
    cboSalesperson->setEnabled(false);
    for (QWidget* w : {reportTypes_, managerTypes_, dateBox_}) w->hide();
    if (auto* instruction = findChild<ctextbox*>("txtInstruction"))
        instruction->setText(
            "Check off the appropriate boxes for the items you wish to clear and/or update");
    // The hidden choices give their room back.
    for (QWidget* w : {reportTypes_->parentWidget(), static_cast<QWidget*>(this)})
        if (QLayout* l = w->layout()) l->activate();
    setMinimumSize(0, 0);
    adjustSize();
    if (auto* cancel = findChild<ccommandbutton*>("cmdExit")) cancel->setFocus();
}

void pa300frm::clickRePrint() {
    if (!dates()) return;
    print_report(toStd(cboSalesManager->value()), toStd(cboSalesperson->value()), true);
    release();
}

void pa300frm::clickEMail() {
    const std::string address = toStd(txtEmail->text());
    if (!shell::ui::emailConfirmed(messages(), address)) return;
    emailing_ = true;
    if (panel().stage() != ledger::GlUpdatePanel::Stage::Panel) {
        clickMain();
        return;
    }
    // After the first printing the main button is the journal's OK: the
    // question asked for the report, so the report is mailed, with the
    // selection it was printed with, and the journal still waits for its
    // own OK (what it clears stays what the printing listed).
    const customers::CommissionListing mailed = print_report(
        toStd(cboSalesManager->value()), toStd(cboSalesperson->value()), false);
    const bool deals = chkVehicleSales->isChecked() && !mailed.deals.empty();
    const bool others = chkOther->isChecked() && !mailed.other.empty();
    if (!deals && !others)
        report::tellStatus(
            "Commission Report: nothing was e-mailed: no commission row is listed for this "
            "selection now.");
}

QString pa300frm::postedNote(const ledger::JournalPostingResult& posted) const {
    return commissionJournalText(posted);
}

void registerCommissionReportForm(framework::ui::FormRegistry& forms) {
    forms.add<pa300frm>("misc/pa300");
}

void addCommissionReportScreen(shell::ScreenRegistry& screens) {
    screens.add({.group = "Sales", .caption = "Commission Report", .formClass = "misc/pa300"});
}

}  // namespace torq::payables::ui

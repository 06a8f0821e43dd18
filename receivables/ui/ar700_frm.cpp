// The customer statements screen: its options and the preview of the run.
#include "receivables/ui/ar700_frm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "ledger/ui/report_panel.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_dialog.h"
#include "receivables/ar_statement_run.h"

namespace torq::receivables::ui {

using namespace framework::ui;

// Collects the options of a customer statement run, renders the statements and previews them. OK
// goes to ok(), which wants a ticked bucket and tidies the customer number, then to
// print_report(), which copies the controls into a request, renders it under a progress window and
// previews the pages. The member cancelled_ carries the outcome back to ok(), which decides from
// it whether the run ends the screen. clickClass() keeps the ALL box and the three single classes
// from being ticked together.
ar700frm::ar700frm(const FormContext& context, QVariant*) : cbaseform(context) {
    // The helper receives the addresses of the four Check pointers. ok() reads the boxes through
    // them without a null test, so this call has to have filled them.
    const ledger::ui::ReportPanel controls =
        ledger::ui::makeReportScreen(*this, "ar700frm", {&Check1, &Check2, &Check3, &Check4});
    QGroupBox* panel = controls.panel;
    ctextbox* note = controls.note;
    QGroupBox* ageing = controls.ageing;
    txtCustomer = named(new ctextbox(panel), "txtCustomer");
    // A letter, "-" and seven digits.
    txtCustomer->setInputMaskText("X-9999999");
    // Nine characters are the letter, the dash and the seven digits of the mask above.
    txtCustomer->setMaxLength(9);
    txtAsOfDate = ledger::ui::makeAsOfBox(panel);

    auto* printing = new QGroupBox("Printing Options:", panel);
    chkSales = named(new ccheckbox("Sales Customers", printing), "chkSales");
    chkService = named(new ccheckbox("Service Customers", printing), "chkService");
    chkParts = named(new ccheckbox("Parts Customers", printing), "chkParts");
    chkALL = named(new ccheckbox("ALL Customers", printing), "chkALL");
    chkALL->setChecked(true);
    {
        auto* l = new QVBoxLayout(printing);
        for (ccheckbox* b : {chkSales, chkService, chkParts, chkALL}) {
            l->addWidget(b);
            // The signal is clicked and not toggled: clickClass() changes the boxes by setChecked,
            // which does not emit clicked, so it does not call itself again.
            connect(b, &QCheckBox::clicked, this, [this, b] { clickClass(b); });
        }
    }
    txtGroupName = named(new ctextbox(panel), "txtGroupName");
    txtGroupName->setMaxLength(25);
    txtGroupName->setFormat("K");  // the whole name selected on entry
    chkXLS = named(new ccheckbox(".XLS File", panel), "chkXLS");
    chkPDF = named(new ccheckbox(".PDF File", panel), "chkPDF");
    for (ccheckbox* b : {chkXLS, chkPDF}) b->setEnabled(false);

    Command1 = named(new ccommandbutton("OK", this), "Command1");
    cmdExit = named(new ccommandbutton("Cancel", this), "cmdExit");
    for (ccommandbutton* b : {Command1, cmdExit}) b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });

    auto* l = new QGridLayout(panel);
    l->addWidget(new clabel("Customer {Accounts Receivable} Statements", panel), 0, 0, 1, 2);
    l->addWidget(ageing, 1, 0);
    l->addWidget(printing, 1, 1);
    l->addWidget(new clabel("Customer Number, if required:", panel), 2, 0);
    l->addWidget(txtCustomer, 2, 1);
    l->addWidget(new clabel("AsOf:", panel), 3, 0);
    l->addWidget(txtAsOfDate, 3, 1);
    l->addWidget(new clabel("Group Name {Association}", panel), 4, 0);
    l->addWidget(txtGroupName, 4, 1);
    l->addWidget(new clabel("(Merging OPTION for Accounts Receivable)", panel), 5, 0, 1, 2);
    auto* files = new QHBoxLayout;
    files->addWidget(chkXLS);
    files->addWidget(chkPDF);
    l->addLayout(files, 6, 0, 1, 2);
    l->addWidget(note, 7, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(cmdExit);
    auto* main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addLayout(buttons);
}

bool ar700frm::Init() {
    framework::capplication* application = app();
    // print_report() dereferences the application and the session without testing them; it relies
    // on this check.
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(application->globals().gcdealername);
    return true;
}

void ar700frm::clickClass(ccheckbox* box) {
    if (box == chkALL) {
        // The click has already flipped the box, so clicking a ticked ALL has just cleared it.
        // Setting it again makes ALL impossible to untick directly; it goes off when a single
        // class is clicked. With Sales and Parts ticked, a click on ALL clears both.
        chkALL->setChecked(true);
        for (ccheckbox* b : {chkSales, chkService, chkParts}) b->setChecked(false);
    } else {
        chkALL->setChecked(false);
    }
}

void ar700frm::ok() {
    if (!Check1->isChecked() && !Check2->isChecked() && !Check3->isChecked() &&
        !Check4->isChecked())
        return;
    std::string customer = txtCustomer->text().toStdString();
    // Digits without the leading letter choose no customer.
    if (customer.size() >= 2 && customer[0] == ' ' && customer[1] == '-') customer.clear();
    // This call also sets cancelled_, so it has to come before the test below. A run that ended by
    // itself with no pages is not a cancelled one and still goes on to endReportRun with false.
    const bool listed = print_report(Check1->isChecked(), Check2->isChecked(),
                                     Check3->isChecked(), Check4->isChecked(), customer);
    // A run cancelled before any statement was finished leaves the screen
    // as it was; the status bar says what the run did.
    if (!listed && cancelled_) return;
    ledger::ui::endReportRun(*this, listed);
}

bool ar700frm::print_report(int current, int days30, int days60, int days90,
                            const std::string& customer) {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    StatementRunRequest r;
    r.company = g.gcdealercode.toStdString();
    r.dealerName = g.gcdealername.toStdString();
    const std::optional<Value> asOf = txtAsOfDate->value();
    // An empty box, or a value that is not a date, gives the default Date instead of an error.
    r.asOf = asOf && asOf->type() == Type::Date ? asOf->asDate() : Date();
    r.today = Date::today();
    r.buckets = {current != 0, days30 != 0, days60 != 0, days90 != 0};
    r.sales = chkSales->isChecked();
    r.service = chkService->isChecked();
    r.parts = chkParts->isChecked();
    r.all = chkALL->isChecked();
    r.customer = customer;
    r.group = txtGroupName->text().toStdString();
    const report::Layout layout =
        report::LayoutStore(framework::layoutFolders(context().location)).load("ar700");
    // The run fills this through the reference the lambda captures, and the lines after
    // runWithProgress read it, so the run must have finished by the time that call returns.
    PrintedStatements printed;
    runWithProgress(*this, "Statements", [&](framework::RunProgress& progress) {
        printed = renderStatementRun(data, r, layout, {}, progress);
        return printed.result;
    });
    cancelled_ = printed.result.cancelled;
    // Pages decide the answer, not the cancel flag: a cancelled run that had finished some
    // statements has both cancelled_ and a true result, and its pages are previewed.
    const bool listed = !printed.document.pages.empty();
    if (listed) report::preview(printed.document);
    // The cursors of the run are closed last, after the preview and also when there were no pages
    // to show.
    closeStatementCursors(data);
    return listed;
}

void registerAr700Form(FormRegistry& registry) {
    registry.add<ar700frm>("misc/ar700");
}

}  // namespace torq::receivables::ui

// The by-invoice-number form: its panel, the range, the bucket and format
// boxes held while a date is typed, OK and the preview.
#include "ledger/ui/by_invoice_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_makers.h"
#include "ledger/ui/report_run.h"
#include "platform/db/session.h"
#include "shell/ui/report_boxes.h"

namespace torq::ledger::ui {

using namespace framework::ui;

// Builds the by-invoice screen in stages and decides on OK which of two listings to run. A derived
// screen constructs this part first, then calls makeRange and finishPanel with the rows it wants,
// both of which work on the grid made here. The two transaction dates steer the rest: while both
// are blank the ageing and format boxes count, and once one is typed the transaction listing runs
// instead. The listings themselves come from the derived screen's print_report and
// printTransactions.
ByInvoiceForm::ByInvoiceForm(const FormContext& context, const char* objectName,
                             const char* heading)
    : cbaseform(context) {
    const ReportPanel controls =
        makeReportScreen(*this, objectName, {&Check1, &Check2, &Check3, &Check4});
    QGroupBox* panel = controls.panel;
    note_ = controls.note;
    const ReportFormats formats = makeReportFormats(panel, {"Summary", "Detail"});
    Check5 = formats.boxes[0];
    Check6 = formats.boxes[1];
    // Giving the panel as parent installs the grid on it, which is why panel_->parentWidget()
    // returns the panel later on.
    panel_ = new QGridLayout(panel);
    panel_->addWidget(new clabel(heading, panel), 0, 0, 1, 2);
    panel_->addWidget(controls.ageing, 1, 0);
    panel_->addWidget(formats.group, 1, 1);
}

void ByInvoiceForm::makeRange(int row, const RangeTexts& texts, ccheckbox** party) {
    const TransactionRange range = makeTransactionRange(panel_->parentWidget(), texts,
                                                        [this](ctextbox* box) { checkfield(box); });
    txtStart = range.start;
    txtEnd = range.end;
    chkDate = range.date;
    // The party box has to reach the caller's pointer before makeOneOf reads it two lines down.
    chkInvoiceNo = range.invoice;
    *party = range.party;
    makeOneOf(this, {chkDate, *party, chkInvoiceNo});
    // Kept out of the order group above, since the spreadsheet can go with whichever order is
    // ticked.
    chkExcel = named(new ccheckbox("Microsoft Excel", range.group), "chkExcel");
    // Nothing else happens until OK.
    connect(chkExcel, &QCheckBox::clicked, this,
            [this] { lcprintername = shell::ui::askFileBox(chkExcel, {}, "XLS"); });
    range.grid->addWidget(chkExcel, 3, 0, 1, 2);
    panel_->addWidget(range.group, row, 0, 1, 2);
}

void ByInvoiceForm::finishPanel(int row) {
    Command1 = named(new ccommandbutton("OK", this), "Command1");
    cmdExit = named(new ccommandbutton("Cancel", this), "cmdExit");
    for (ccommandbutton* b : {Command1, cmdExit}) b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
    panel_->addWidget(note_, row, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(cmdExit);
    auto* main = new QVBoxLayout(this);
    main->addWidget(panel_->parentWidget());
    main->addLayout(buttons);
}

bool ByInvoiceForm::openReportSession() {
    return openReportScreen(*this);
}

bool ByInvoiceForm::datesBlank() const {
    return boxDate(txtStart).isEmpty() && boxDate(txtEnd).isEmpty();
}

void ByInvoiceForm::checkfield(ctextbox* field) {
    // Runs before the blank test because it may empty a date that is out of order, and the boxes
    // must follow what is left.
    blankDateOutOfOrder(txtStart, txtEnd, field);
    const bool blank = datesBlank();
    for (ccheckbox* b : {Check1, Check2, Check3, Check4, Check5, Check6}) b->setEnabled(blank);
}

void ByInvoiceForm::ok() {
    if (datesBlank()) {
        const bool bucket = Check1->isChecked() || Check2->isChecked() || Check3->isChecked() ||
                            Check4->isChecked();
        // At least one age and one format are needed. Ticking "30 days" alone, for instance, gets
        // the note and leaves the screen open.
        if (!bucket || (!Check5->isChecked() && !Check6->isChecked())) {
            note(QStringLiteral("Tick the ages to list and Summary or Detail, or type a date "
                                "range for the transactions, then press OK."));
            return;
        }
        // The spreadsheet is the transactions' print: without their dates
        // nothing would be written under the name chosen.
        if (chkExcel->isChecked()) {
            note(QStringLiteral("Microsoft Excel writes the transactions of a date range: type "
                                "the dates, or clear Microsoft Excel to preview the report."));
            txtStart->setFocus();
            return;
        }
        // One format is ticked by now, so an unticked Check5 means Detail. If both were ticked,
        // Summary would win.
        endReportRun(*this,
                     print_report(Check1->isChecked(), Check2->isChecked(), Check3->isChecked(),
                                  Check4->isChecked(), Check5->isChecked() ? "S" : "D"));
    } else {
        endReportRun(*this, printTransactions());
    }
}

bool ByInvoiceForm::preview(const char* layout) {
    // The derived screen's rows must be in INVOICE_RPT before this is called.
    return runReportLayout(*this, layout, "INVOICE_RPT", {{}}, {"header1", "INVOICE_RPT"});
}

}  // namespace torq::ledger::ui

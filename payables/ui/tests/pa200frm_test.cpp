// The payables by invoice number and by transaction screen offscreen: the
// date boxes keeping their order and switching the ageing boxes off and
// on with their ticks, OK without a bucket or format, the summary, detail
// and transaction listings previewed, the spreadsheet file read back, a
// cancelled dialog, each layout rendered to PDF and read back, and its
// place on the menu.
#include "payables/ui/pa200frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>

#include "customers/customer_tables.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_output_prompts.h"
#include "framework/ui/testing/test_application.h"
#include "payables/ap_by_invoice.h"
#include "payables/ui/tests/support/payable_report_test.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/read_back.h"
#include "shell/screen_registry.h"
#include "support/payable_fixture.h"

namespace torq::payables::ui {
namespace {

namespace fs = std::filesystem;
using framework::ui::ccheckbox;
using framework::ui::ctextbox;
using testing::kCompany;
using testing::kOtherCompany;

// Seeds two companies and drives the screen through open() and ok(). The ages given to line() are
// days before today, so the expected listings hold on whatever day the tests run.
class Pa200FrmTest : public testing::PayableReportTest {
  protected:
    void SetUp() override {
        testing::PayableReportTest::SetUp();
        supplier(kCompany, "MAPLE SUPPLY");
        supplier(kOtherCompany, "ELSEWHERE");
        // Ties in with debit note 0000002 below, whose reference is STK100 and whose remark begins
        // with LIFEGUARD. The listings are expected to show WC-2024-77 as the contract of that
        // line.
        add("cu001", {{"cu100", text(kCompany)},
                      {"cu1a7", text("STK100")},
                      {"cu1k5", text("LIFEGUARD")},
                      {"cu1h0", text("WC-2024-77")}});
        // Open lines aged 95, 0, 5 and 40 days. Invoice 0000001 has 100.00 - 40.00 = 60.00 left,
        // and supplier GONE is never added to the master, which tests a blank supplier name.
        line("pa001", kCompany, "ACME", "0000001", 0, "INV", 95, "100.00", "REF-1", "");
        line("pa001", kCompany, "ACME", "0000001", 1, "PAY", 0, "-40.00", "", "");
        line("pa001", kCompany, "ACME", "0000002", 0, "D/N", 5, "25.00", "STK100", "LIFEGUARD 36M");
        line("pa001", kCompany, "GONE", "0000003", 0, "INV", 40, "7.00", "", "");
        // A history invoice that is fully paid. It belongs in the listings by transaction but must
        // stay out of those by invoice number.
        line("pa002", kCompany, "ACME", "0000004", 0, "INV", 200, "50.00", "", "");
        line("pa002", kCompany, "ACME", "0000004", 1, "PAY", 150, "-50.00", "", "");
        // The amount 999.00 occurs nowhere else, so finding it in a listing means that another
        // company's line got in.
        line("pa001", kOtherCompany, "ACME", "0000009", 0, "INV", 5, "999.00", "", "");
        registerPa200Form(registry);
    }
    void TearDown() override {
        // The form goes before the base fixture is torn down, because it works on what that
        // fixture set up.
        form_.reset();
        testing::PayableReportTest::TearDown();
    }
    void line(const char* table, const char* company, const char* supplier, const char* document,
              int n, const char* type, int daysBack, const char* amount, const char* reference,
              const char* remark) {
        testing::addPayableLine(*session_, today,
                                {table, company, supplier, document, n, type, daysBack, amount,
                                 nullptr, reference, remark});
    }
    // Replaces the form held before, so a reference from an earlier open() is dangling once this
    // returns. The new form is created first and the old one destroyed after, as reset() receives
    // a finished object.
    pa200frm& open() {
        form_.reset(static_cast<pa200frm*>(registry.create("misc/pa200", context, nullptr)));
        EXPECT_TRUE(form_->start());
        form_->show();
        return *form_;
    }
    // Clicks OK: "title|period" and "invoice/type" of each row when a
    // preview opens; "-" when none opened.
    std::string ok() {
        std::string out = "-";
        // Queued before the click because a preview runs its own event loop inside click(), and
        // this timer is what fires in it. When no preview opens, the timer runs in processEvents()
        // below instead, finds no dialog and leaves "-".
        QTimer::singleShot(0, [&] {
            auto* p = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget());
            if (!p) return;
            // The cursors are read while the preview is still open, that is, as the report itself
            // sees them.
            db::Session& s = *form_->session();
            out = s.cursor("header1").text("rpt100") + "|" + s.cursor("header1").text("rpt103");
            db::Cursor& c = s.cursor("INVOICE_RPT");
            for (c.goTop(); !c.eof(); c.skip())
                out += " " + c.text("invoice") + "/" + c.text("transtype");
            // Ends the dialog's event loop; without it click() would not return.
            p->close();
        });
        form_->Command1->click();
        QApplication::processEvents();
        return out;
    }
    // The layout rendered to PDF over the session's INVOICE_RPT, as text.
    std::string pdfOf(const char* layout) {
        const std::string file = (root_ / (std::string(layout) + ".pdf")).string();
        // The caller must have built INVOICE_RPT beforehand. Only the first page of the PDF is
        // returned, which is enough for the few seeded rows.
        session_->select("INVOICE_RPT");
        report::SessionData rows(*session_, "INVOICE_RPT");
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = file;
        report::runReport(report::LayoutStore(framework::layoutFolders(&*location_)).load(layout),
                          rows, request);
        return torq::testing::pdfPages(file).at(0);
    }

    std::unique_ptr<pa200frm> form_;
};

TEST_F(Pa200FrmTest, ADateSwitchesTheAgeingBoxesOffAndClearingBothBringsThemBackTicked) {
    pa200frm& f = open();
    EXPECT_EQ(QString("MAPLE MOTORS"), f.windowTitle());
    for (ccheckbox* b : {f.Check1, f.Check2, f.Check3, f.Check4, f.Check5, f.chkDate})
        EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
    for (ccheckbox* b : {f.Check6, f.chkSupplier, f.chkInvoiceNo, f.chkExcel})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    // Cleared first so that the end of the cycle can show what the boxes come back with: Check1
    // and Check5 are ticked again and Check3 is still clear, so the earlier choice is kept and not
    // reset to the opening state.
    f.Check3->click();  // "60 Days" cleared before the dates
    typeDate(f.txtEnd, mdy(today));
    for (ccheckbox* b : {f.Check1, f.Check2, f.Check3, f.Check4, f.Check5, f.Check6})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    typeDate(f.txtStart, mdy(today.addDays(-5)));
    typeDate(f.txtEnd, "");
    EXPECT_FALSE(f.Check1->isEnabled());  // Starting still holds a date
    typeDate(f.txtStart, "");
    for (ccheckbox* b : {f.Check1, f.Check2, f.Check3, f.Check4, f.Check5, f.Check6})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f.Check1->isChecked());
    EXPECT_FALSE(f.Check3->isChecked());
    EXPECT_TRUE(f.Check5->isChecked());

    // A pair out of order: the box just left is cleared.
    typeDate(f.txtEnd, mdy(today.addDays(-10)));
    // Today is later than the Ending of ten days ago, so Starting, the box just typed in, gives
    // way. Further down an Ending of 30 days ago meets a Starting of 20 days ago, and there Ending
    // is the one emptied.
    typeDate(f.txtStart, mdy(today));
    EXPECT_TRUE(f.txtStart->value()->asDate().isEmpty());
    typeDate(f.txtStart, mdy(today.addDays(-20)));
    typeDate(f.txtEnd, mdy(today.addDays(-30)));
    EXPECT_TRUE(f.txtEnd->value()->asDate().isEmpty());
    EXPECT_EQ(today.addDays(-20), f.txtStart->value()->asDate());

    // The order boxes: one at a time, a click on the ticked one keeps it.
    f.chkSupplier->click();
    f.chkSupplier->click();
    EXPECT_TRUE(f.chkSupplier->isChecked());
    EXPECT_FALSE(f.chkDate->isChecked());
    EXPECT_FALSE(f.chkInvoiceNo->isChecked());
}

TEST_F(Pa200FrmTest, OkNeedsABucketAndAFormatWithoutDates) {
    pa200frm& f = open();
    // Check5 stays ticked, so a format is chosen but no bucket is. The next form has it the other
    // way round: buckets ticked, no format. In both cases OK opens nothing and leaves the screen
    // up.
    for (ccheckbox* b : {f.Check1, f.Check2, f.Check3, f.Check4}) b->click();
    EXPECT_EQ("-", ok());
    EXPECT_FALSE(f.isReleased());
    pa200frm& g = open();
    g.Check5->click();
    EXPECT_EQ("-", ok());
    EXPECT_FALSE(g.isReleased());
    // Nothing listed: no preview; the screen says so and stays with the
    // buckets chosen.
    pa200frm& h = open();
    // Leaves just "60 Days" ticked. The open invoices are 95, 5 and 40 days old, so a valid choice
    // finds no rows, which unlike the two cases above is reported in a message.
    h.Check1->click();
    h.Check2->click();
    h.Check4->click();
    messages.expect("Nothing to list", framework::mb::kAnswerOk);
    EXPECT_EQ("-", ok());
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(h.isReleased());
    EXPECT_TRUE(h.Check3->isChecked());
    EXPECT_FALSE(h.Check1->isChecked());
}

TEST_F(Pa200FrmTest, OkPreviewsTheSummaryTheDetailOrTheTransactions) {
    open();
    // The opening state gives the summary: one row per open invoice, no payment line and nothing
    // from the history.
    EXPECT_EQ(
        "ACCOUNTS PAYABLE BY INVOICE NUMBER|Summary Listing 0000001/INV 0000002/D/N "
        "0000003/INV",
        ok());
    EXPECT_TRUE(form_->isReleased());
    open().Check6->click();
    EXPECT_EQ("ACCOUNTS PAYABLE BY INVOICE NUMBER| 0000001/INV 0000001/PAY 0000002/D/N 0000003/INV",
              ok());
    // End only: every line up to it, open then history, by date.
    pa200frm& f = open();
    // setValue() alone does not run the screen's check, hence the call to checkfield(). The range
    // includes its last day: 0000003 is exactly 40 days old and is listed, while the lines of 5
    // and 0 days are not.
    f.txtEnd->setValue(Value::date(today.addDays(-40)));
    f.checkfield(f.txtEnd);
    EXPECT_EQ("ACCOUNTS PAYABLE BY TRANSACTION| 0000004/INV 0000004/PAY 0000001/INV 0000003/INV",
              ok());
    // Start only: everything after it.
    pa200frm& g = open();
    g.txtStart->setValue(Value::date(today.addDays(-5)));
    g.checkfield(g.txtStart);
    // Ordered by number, the payment made today comes before the debit note of five days ago; by
    // date it would be the other way round.
    g.chkInvoiceNo->click();
    EXPECT_EQ("ACCOUNTS PAYABLE BY TRANSACTION| 0000001/PAY 0000002/D/N", ok());
    EXPECT_TRUE(shown.empty());
}

TEST_F(Pa200FrmTest, TheSpreadsheetHoldsTheCursorsColumnsAndOneRowPerLineWithoutAMessage) {
    const std::string xls = (root_ / "transactions.xlsx").string();
    // Two answers for a single click: the name containing a blank is not accepted and the dialog
    // is asked again, which is why two requests are recorded below.
    prompts->answers = {(root_ / "a blank.xlsx").string(), xls};
    pa200frm& f = open();
    f.chkExcel->click();
    EXPECT_TRUE(f.chkExcel->isChecked());
    EXPECT_EQ((std::vector<std::string>{"XLS", "XLS"}), prompts->asked);
    f.txtStart->setValue(Value::date(today.addDays(-365)));
    f.checkfield(f.txtStart);
    f.chkInvoiceNo->click();
    EXPECT_EQ("-", ok());  // no preview
    EXPECT_TRUE(f.isReleased());
    EXPECT_TRUE(shown.empty());
    const auto cells = torq::testing::xlsxCells(xls);
    // A cell past a row's last filled one reads as empty.
    const auto at = [&](size_t row, size_t column) {
        return column < cells.at(row).size() ? cells[row][column] : std::string();
    };
    // One heading row and six lines: four open ones and the two history lines of 0000004. In
    // number order, row 3 is debit note 0000002 and row 4 is supplier GONE.
    ASSERT_EQ(7u, cells.size());
    EXPECT_EQ(
        (std::vector<std::string>{"vin", "invoice", "seqno", "transtype", "transdate",
                                  "paymentdate", "discount", "transmemo", "amount", "currencycd",
                                  "remarks", "custname", "suppliername", "contractno"}),
        cells[0]);
    EXPECT_EQ("ACME", at(1, 0));
    EXPECT_EQ("0000001", at(1, 1));
    EXPECT_EQ("(ACME) MAPLE SUPPLY", at(1, 12));
    EXPECT_EQ("0000002", at(3, 1));
    EXPECT_EQ("WC-2024-77", at(3, 13));
    EXPECT_EQ("GONE", at(4, 0));
    EXPECT_EQ("", at(4, 12));  // the supplier missing from the master
    for (const auto& row : cells)
        for (const std::string& cell : row) EXPECT_EQ(std::string::npos, cell.find("999"));

    // A range without lines writes no file.
    const std::string none = (root_ / "none.xlsx").string();
    prompts->answers = {none};
    pa200frm& e = open();
    e.chkExcel->click();
    // Starting tomorrow leaves no line in range, so the file name has been chosen but nothing may
    // be written under it.
    e.txtStart->setValue(Value::date(today.addDays(1)));
    e.checkfield(e.txtStart);
    messages.expect("Nothing to list", framework::mb::kAnswerOk);
    EXPECT_EQ("-", ok());
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(e.isReleased());
    EXPECT_FALSE(fs::exists(none));
    EXPECT_TRUE(shown.empty());

    // A cancelled dialog clears the box.
    pa200frm& g = open();
    // The one queued file name was used up by the form before, so this request gets no answer and
    // counts as cancelled.
    g.chkExcel->click();
    EXPECT_FALSE(g.chkExcel->isChecked());
    EXPECT_FALSE(g.isReleased());
}

TEST_F(Pa200FrmTest, EachLayoutPrintsItsTitleAndRows) {
    const ledger::BucketSwitches all = {true, true, true, true};
    // Fills the title and row cursors that pdfOf() prints from, so it has to be called again
    // before each layout. Otherwise the next PDF would show the rows of the previous listing.
    buildPayableReportCursors(*session_, "ACCOUNTS PAYABLE BY INVOICE NUMBER", "MAPLE MOTORS", "",
                              "", payablesByInvoice(*session_, kCompany, all, today, false), false);
    const std::string detail = pdfOf("pa200");
    EXPECT_TRUE(torq::testing::hasPhrase(detail, "ACCOUNTS PAYABLE BY INVOICE NUMBER")) << detail;
    EXPECT_TRUE(torq::testing::hasPhrase(detail, "ACME (ACME) MAPLE SUPPLY 0000001 1 PAY"))
        << detail;
    // The payment prints as a credit, followed by the balance it leaves: 100.00 - 40.00 = 60.00.
    EXPECT_TRUE(torq::testing::hasPhrase(detail, "40.00CR CAN$ 60.00")) << detail;
    EXPECT_TRUE(torq::testing::hasPhrase(detail, "Customer Undefined...")) << detail;

    buildPayableReportCursors(*session_, "ACCOUNTS PAYABLE BY INVOICE NUMBER", "MAPLE MOTORS", "",
                              "Summary Listing",
                              payablesByInvoice(*session_, kCompany, all, today, true), false);
    const std::string summary = pdfOf("pa210");
    EXPECT_TRUE(torq::testing::hasPhrase(summary, "Summary Listing")) << summary;
    EXPECT_TRUE(torq::testing::hasPhrase(summary, "0000002 D/N")) << summary;
    EXPECT_FALSE(torq::testing::hasPhrase(summary, "0000001 PAY")) << summary;

    // The empty Date() leaves the start of the range open, so lines of any age up to today are
    // taken, history included.
    buildPayableReportCursors(
        *session_, "ACCOUNTS PAYABLE BY TRANSACTION", "MAPLE MOTORS", "", "",
        payablesByTransaction(*session_, kCompany, Date(), today, PayableTransactionOrder::Date),
        true);
    const std::string transactions = pdfOf("pa220");
    EXPECT_TRUE(torq::testing::hasPhrase(transactions, "ACCOUNTS PAYABLE BY TRANSACTION"))
        << transactions;
    EXPECT_TRUE(torq::testing::hasPhrase(transactions, "WC-2024-77")) << transactions;
    EXPECT_TRUE(torq::testing::hasPhrase(transactions, "(ACME) MAPLE SUPPLY")) << transactions;
    EXPECT_FALSE(torq::testing::hasPhrase(transactions, "999.00")) << transactions;
}

TEST_F(Pa200FrmTest, TheScreenIsOnTheAccountingMenu) {
    shell::ScreenRegistry screens;
    addPa200Screen(screens);
    bool found = false;
    // Caption and form class must match on the same entry. Other entries may stand before or after
    // it, so adding screens to this menu does not disturb the test.
    for (const shell::ScreenEntry& e : screens.entries(shell::MenuFamily::Kovi, "Accounting"))
        found = found || (e.caption == "Payables by Invoice Number" && e.formClass == "misc/pa200");
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace torq::payables::ui

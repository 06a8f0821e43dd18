// The supplier print-out screen offscreen: closing at once without a
// supplier code, the option boxes, a transaction date switching the
// print-out boxes off, nothing ticked printing nothing, the current,
// history and transaction print-outs previewed, each file box writing its
// file after the preview (read back as PDF text or spreadsheet cells), a
// cancelled dialog, and another company's lines never shown.
#include "payables/ui/pa2_frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>

#include "customers/customer_tables.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_output_prompts.h"
#include "framework/ui/testing/test_application.h"
#include "payables/ui/tests/support/payable_report_test.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "support/payable_fixture.h"
#include "vehicles/vehicle_tables.h"

namespace torq::payables::ui {
namespace {

using framework::ui::ccheckbox;
using framework::ui::ctextbox;
using testing::kCompany;
using testing::kOtherCompany;
using torq::testing::hasPhrase;

// Both companies' payable lines carry the supplier code ACME, so only the company keeps their rows
// apart in these tests. One screen exists at a time, held in form_, and the rows are dated back
// from today so that each cut-off date in the tests falls between known lines.
class Pa2FrmTest : public testing::PayableReportTest {
  protected:
    Pa2FrmTest() : PayableReportTest(true) {}
    void SetUp() override {
        testing::PayableReportTest::SetUp();
        supplier(kCompany, "MAPLE SUPPLY",
                 {{"su104", text("UNIT 4")},
                  {"su105", text("GUELPH")},
                  {"su106", text("ON")},
                  {"su108", text("N1H 2K3")}});
        supplier(kOtherCompany, "ELSEWHERE");
        add("cu001", {{"cu100", text(kCompany)},
                      {"cu1a7", text("STK100")},
                      {"cu102", text("ANNE")},
                      {"cu104", text("SMITH")}});
        // STK100 ties three records together: the customer's cu1a7, the vehicle's ve111 and the
        // reference on invoice 0000001. The print-outs reach the VIN and the name ANNE SMITH
        // through it.
        add("ve001", {{"ve111", text("STK100")}, {"ve107", text("1FTEW1EP5KFA00001")}});
        // The pa001 lines are the current ones: 0000001 is part paid, 100.00 less 40.00 leaving
        // 60.00 open, and 0000002 is unpaid.
        line("pa001", kCompany, "0000001", 0, "INV", 95, "100.00", "", "STK100", "PREP");
        line("pa001", kCompany, "0000001", 1, "PAY", 0, "-40.00", "1001", "", "");
        line("pa001", kCompany, "0000002", 0, "INV", 5, "25.00", "", "REF-2", "");
        // The pa002 document is paid in full, 50.00 less 20.00 and 30.00. Its lines lie 200, 190
        // and 150 days back, which leaves room for cut-offs at 195 and 160 days.
        line("pa002", kCompany, "0000004", 0, "INV", 200, "50.00", "", "REF-4", "OLD");
        line("pa002", kCompany, "0000004", 1, "PAY", 190, "-20.00", "2001", "", "");
        line("pa002", kCompany, "0000004", 2, "PAY", 150, "-30.00", "2002", "", "");
        // 999.00 and 888.00 occur nowhere else in the data, so finding either one on a page proves
        // that the other company's lines got in.
        line("pa001", kOtherCompany, "0000009", 0, "INV", 5, "999.00", "", "", "");
        line("pa002", kOtherCompany, "0000008", 0, "INV", 150, "888.00", "", "", "");
        registerPa2Form(registry);
    }
    void TearDown() override {
        // The screen was built on the base fixture's registry and context, so it goes before the
        // base takes its own things down.
        form_.reset();
        testing::PayableReportTest::TearDown();
    }
    void line(const char* table, const char* company, const char* document, int n, const char* type,
              int daysBack, const char* amount, const char* cheque, const char* reference,
              const char* remark) {
        testing::addPayableLine(*session_, today,
                                {table, company, "ACME", document, n, type, daysBack, amount,
                                 cheque, reference, remark});
    }
    frm_pa2* create(QVariant* argument) {
        // The new screen is created before reset() deletes the old one. A reference from an
        // earlier create() or open() is dead after this line, which is why the tests finish with
        // one screen before opening the next.
        form_.reset(static_cast<frm_pa2*>(registry.create("misc/pa2_frm", context, argument)));
        return form_.get();
    }
    frm_pa2& open(const char* code = "ACME") {
        // The argument lives only until open() returns, so start() is run in here while the
        // pointer handed to create() still holds.
        QVariant argument(QString::fromLatin1(code));
        create(&argument);
        EXPECT_TRUE(form_->start());
        form_->show();
        return *form_;
    }
    // Runs `action`; each preview it opens is read and closed: "title|period|
    // rows" with "invoice/type" of each row of the printed cursor, and
    // "+ageing" when the ageing cursor has its row.
    std::vector<std::string> previews(const std::function<void()>& action) {
        std::vector<std::string> out;
        // The timer has to be running before the action, so that its ticks reach a preview that
        // runs its own event loop inside the click.
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            // The cast gives null when no modal window is up and also when it is some other
            // dialog; such ticks do nothing, and only a preview is read and closed.
            auto* p = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget());
            if (!p) return;
            db::Session& s = *form_->session();
            std::string seen =
                s.cursor("header1").text("rpt100") + "|" + s.cursor("header1").text("rpt103") + "|";
            for (const char* alias : {"CURRENT_RPT", "HISTORY_RPT", "INVOICE_RPT"}) {
                // Which cursor is open depends on the print-out chosen, so the ones that are not
                // open are passed over.
                if (!s.isOpen(alias)) continue;
                db::Cursor& c = s.cursor(alias);
                // The walk moves the screen's own cursor under an open preview, so its record is
                // put back afterwards. Zero stands for a cursor found at its end, and there the
                // walk leaves it anyway.
                const long long at = c.eof() ? 0 : c.recno();
                for (c.goTop(); !c.eof(); c.skip())
                    seen += " " + c.text("invoice") + "/" + c.text("transtype");
                if (at) c.go(at);
            }
            if (s.isOpen("ageing") && s.cursor("ageing").recordCount() > 0) seen += " +ageing";
            out.push_back(seen);
            p->close();
        });
        closer.start();
        action();
        // Whatever the action left in the queue is handled while the timer and the locals its
        // handler captured still exist.
        QApplication::processEvents();
        return out;
    }

    std::unique_ptr<frm_pa2> form_;
};

TEST_F(Pa2FrmTest, WithoutASupplierCodeTheScreenClosesAtOnce) {
    QVariant list(QStringList{"ACME"});
    QVariant number(42);
    // No argument, a list and a number are all turned down; even a list holding ACME is not
    // unpacked. A plain string, as open() passes it, is what start() accepts.
    for (QVariant* argument : {static_cast<QVariant*>(nullptr), &list, &number}) {
        EXPECT_FALSE(create(argument)->start());
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(QString("MAPLE MOTORS"), open().windowTitle());
}

TEST_F(Pa2FrmTest, TheBoxesSwitchEachOtherAndATransactionDateDisablesThePrintOuts) {
    frm_pa2& f = open();
    EXPECT_TRUE(f.Check1->isChecked());
    EXPECT_TRUE(f.chkDate->isChecked());
    EXPECT_FALSE(f.chkSupplier->isEnabled());
    for (ccheckbox* b : {f.Check2, f.Check3, f.chkControlNo, f.chkXLS, f.chkPDF})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_FALSE(f.txtStart->isEnabled());
    f.Check3->click();
    EXPECT_FALSE(f.Check1->isChecked());
    EXPECT_TRUE(f.txtStart->isEnabled());
    // This date is typed only to be lost: ticking Check1 clears Check3, and with it the date range
    // is switched off and emptied, so no old date stays behind in a disabled box.
    f.txtStart->setText("01/01/2024");
    f.Check1->click();
    EXPECT_FALSE(f.Check3->isChecked());
    EXPECT_FALSE(f.txtEnd->isEnabled());
    EXPECT_TRUE(f.txtStart->text().isEmpty());
    f.Check1->click();  // a click on the ticked box clears it
    EXPECT_FALSE(f.Check1->isChecked());

    typeDate(f.txtEndTRANS, mdy(today));
    for (ccheckbox* b : {f.Check1, f.Check2, f.Check3})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Out of order: the box just left is cleared.
    typeDate(f.txtStartTRANS, mdy(today.addDays(1)));
    // Start is tomorrow and end is today, so the start, typed last, is dropped and the end stays.
    EXPECT_TRUE(f.txtStartTRANS->value()->asDate().isEmpty());
    // The start is already empty here, so emptying the end leaves no transaction date and the
    // print-out boxes come back.
    typeDate(f.txtEndTRANS, "");
    for (ccheckbox* b : {f.Check1, f.Check2, f.Check3})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // The second click would untick an ordinary box. The sort boxes behave differently from
    // Check1: clicking the ticked one leaves it ticked, so there is still an order to print in.
    f.chkInvoiceNo->click();
    f.chkInvoiceNo->click();
    EXPECT_TRUE(f.chkInvoiceNo->isChecked());
    EXPECT_FALSE(f.chkDate->isChecked());
}

TEST_F(Pa2FrmTest, OkPrintsTheTickedPrintOutAndNothingWithNeitherTicked) {
    open();
    // The period between the bars is empty for the current print-out. The payment's row has a
    // blank invoice number, so it reads "/PAY" and belongs to 0000001 above it.
    EXPECT_EQ((std::vector<std::string>{"SUPPLIER PAYABLES TRANSACTION PRINT-OUT|| 0000001/INV "
                                        "/PAY 0000002/INV +ageing"}),
              previews([&] { form_->cmdOK->click(); }));
    EXPECT_TRUE(form_->isReleased());

    // History up to a day: "Up To ", each row by its own date, no ageing.
    frm_pa2& f = open();
    f.Check3->click();
    // The cut at 160 days back takes in the document dated 200 days back, and the preview holds it
    // as a single INV row.
    f.txtEnd->setText(QString::fromStdString(mdy(today.addDays(-160))));
    EXPECT_EQ((std::vector<std::string>{"SUPPLIER PAYABLES TRANSACTION PRINT-OUT|Up To " +
                                        mdy(today.addDays(-160)) + "| 0000004/INV"}),
              previews([&] { f.cmdOK->click(); }));

    frm_pa2& g = open();
    // Check1 is ticked when the screen opens, so this one click leaves neither print-out chosen.
    // OK then closes the screen without a preview or a message.
    g.Check1->click();
    EXPECT_TRUE(previews([&] { g.cmdOK->click(); }).empty());
    EXPECT_TRUE(g.isReleased());
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Pa2FrmTest, ATransactionDatePrintsTheTransactionListing) {
    frm_pa2& f = open();
    // From 195 days back the invoice of 0000004, at 200 days, falls out while its payments at 190
    // and 150 stay. Current and history lines are merged by date: 190, 150, 95, 5 and 0 days back.
    // Here a payment does carry its invoice number.
    typeDate(f.txtStartTRANS, mdy(today.addDays(-195)));
    EXPECT_EQ((std::vector<std::string>{
                  "ACCOUNTS PAYABLE BY TRANSACTION|From: " + mdy(today.addDays(-195)) +
                  "  To:| 0000004/PAY 0000004/PAY 0000001/INV "
                  "0000002/INV 0000001/PAY"}),
              previews([&] { f.cmdOK->click(); }));
    EXPECT_TRUE(f.isReleased());
    // A range without lines prints nothing.
    frm_pa2& g = open();
    // The oldest line is 200 days back, so an end at 300 days back matches nothing.
    typeDate(g.txtEndTRANS, mdy(today.addDays(-300)));
    EXPECT_TRUE(previews([&] { g.cmdOK->click(); }).empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(Pa2FrmTest, APdfFileHoldsThePrintOutAfterItsPreview) {
    const std::string current = (root_ / "current.pdf").string();
    // The first name has a blank in it and is not taken, so the dialog comes a second time. That
    // is why there are two answers and two entries in asked.
    prompts->answers = {(root_ / "a blank.pdf").string(), current};
    frm_pa2& f = open();
    // Clicking the file box runs the whole print-out by itself: the preview, then the file, then
    // the screen closes without OK.
    EXPECT_EQ(1u, previews([&] { f.chkPDF->click(); }).size());
    EXPECT_EQ((std::vector<std::string>{"PDF", "PDF"}), prompts->asked);
    EXPECT_TRUE(f.isReleased());
    ASSERT_EQ(1u, shown.size());
    EXPECT_NE(std::string::npos, shown[0].text.find("CREATION OF .PDF FILE")) << shown[0].text;
    const std::string page = torq::testing::pdfPages(current).at(0);
    EXPECT_TRUE(hasPhrase(page, "SUPPLIER PAYABLES TRANSACTION PRINT-OUT")) << page;
    EXPECT_TRUE(hasPhrase(page, "MAPLE SUPPLY")) << page;
    EXPECT_TRUE(hasPhrase(page, "UNIT 4")) << page;              // moved up to the first line
    EXPECT_TRUE(hasPhrase(page, "GUELPH, ON N1H 2K3")) << page;  // and the city line under it
    EXPECT_TRUE(hasPhrase(page, "100.00")) << page;
    // The remark of the invoice line is followed by the VIN found through its reference STK100.
    EXPECT_TRUE(hasPhrase(page, "PREP VIN:1FTEW1EP5KFA00001")) << page;
    EXPECT_TRUE(hasPhrase(page, "#1001")) << page;
    EXPECT_TRUE(hasPhrase(page, "Amount Owing")) << page;
    EXPECT_FALSE(hasPhrase(page, "999.00")) << page;

    const std::string history = (root_ / "history.pdf").string();
    prompts->answers = {history};
    frm_pa2& g = open();
    g.Check3->click();
    previews([&] { g.chkPDF->click(); });
    const std::string paid = torq::testing::pdfPages(history).at(0);
    // Both cheques stand on one line with the invoice's remark, the later payment first: 2002 was
    // paid 150 days back, 2001 was paid 190 days back.
    EXPECT_TRUE(hasPhrase(paid, "#2002 #2001 OLD")) << paid;
    EXPECT_FALSE(hasPhrase(paid, "Amount Owing")) << paid;
    EXPECT_FALSE(hasPhrase(paid, "888.00")) << paid;

    const std::string listing = (root_ / "listing.pdf").string();
    prompts->answers = {listing};
    frm_pa2& h = open();
    // Check1 was ticked on opening, yet the transaction date decides: the file holds the listing
    // and not the current print-out.
    typeDate(h.txtEndTRANS, mdy(today));
    previews([&] { h.chkPDF->click(); });
    const std::string transactions = torq::testing::pdfPages(listing).at(0);
    EXPECT_TRUE(hasPhrase(transactions, "ACCOUNTS PAYABLE BY TRANSACTION")) << transactions;
    EXPECT_TRUE(hasPhrase(transactions, "ANNE SMITH")) << transactions;
    EXPECT_TRUE(hasPhrase(transactions, "(ACME) MAPLE SUPPLY")) << transactions;
    EXPECT_FALSE(hasPhrase(transactions, "999.00")) << transactions;
}

TEST_F(Pa2FrmTest, ASpreadsheetFileHoldsOneRowPerLineAndACancelledDialogClearsTheBox) {
    const std::string xls = (root_ / "history.xlsx").string();
    prompts->answers = {xls};
    frm_pa2& f = open();
    f.Check3->click();
    f.Check2->click();
    EXPECT_EQ(1u, previews([&] { f.chkXLS->click(); }).size());
    ASSERT_EQ(1u, shown.size());
    EXPECT_NE(std::string::npos, shown[0].text.find("CREATION OF .XLS FILE")) << shown[0].text;
    // The cells are joined into one text so that a failed search prints the whole sheet in
    // readable rows.
    std::string cells;
    int rows = 0;
    for (const auto& row : torq::testing::xlsxCells(xls)) {
        for (const std::string& cell : row) cells += cell + "|";
        cells += "\n";
        ++rows;
    }
    EXPECT_NE(std::string::npos, cells.find("0000004")) << cells;
    EXPECT_NE(std::string::npos, cells.find("#2002")) << cells;
    // Searched without decimals, because a spreadsheet cell need not hold the amount as 888.00.
    EXPECT_EQ(std::string::npos, cells.find("888")) << cells;
    // A lower bound, so rows beyond the three lines of 0000004 do not fail the test.
    EXPECT_LE(3, rows) << cells;  // the document line and both payments

    frm_pa2& g = open();
    // setChecked ticks the box without Qt's clicked signal, which leaves the dialog to the click
    // on the other box.
    g.chkPDF->setChecked(true);
    // The only scripted answer went to the history file, so this dialog comes back cancelled. The
    // box is cleared and the screen stays open for another choice.
    g.chkXLS->click();
    EXPECT_FALSE(g.chkPDF->isChecked());  // the other box cleared
    EXPECT_FALSE(g.chkXLS->isChecked());  // the dialog cancelled
    EXPECT_FALSE(g.isReleased());
}

}  // namespace
}  // namespace torq::payables::ui

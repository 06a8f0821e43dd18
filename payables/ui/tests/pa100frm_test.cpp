// The payables by supplier screen offscreen: its starting state, supplier
// list and format interlock, Print and Preview without a bucket or format
// or with an empty date, the summary and detail previewed, the PDF and
// spreadsheet files read back with their message, a cancelled dialog,
// Analysis, and its place on the menu.
#include "payables/ui/pa100frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_output_prompts.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ui/tests/support/report_screen_harness.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "shell/screen_registry.h"
#include "support/payable_fixture.h"

namespace torq::payables::ui {
namespace {

namespace fs = std::filesystem;
namespace mb = framework::mb;
using framework::ui::ccheckbox;
using testing::kCompany;
using testing::kOtherCompany;
using testing::money;

Value text(const char* t) {
    return Value::character(t);
}

// Joins the payables tables to the harness shared by the open item report screens. The harness's
// ready-made checks reach this screen through openReport() and previewOf().
class Pa100FrmTest : public testing::PayableTest, public ledger::testing::OpenItemReportHarness {
  protected:
    void SetUp() override {
        testing::PayableTest::SetUp();
        // Names and codes sort in opposite orders: AARDVARK PARTS is ZED and MAPLE SUPPLY is ACME.
        // A list sorted by code would therefore fail the test that expects it by name.
        for (const auto& [company, code, name] :
             std::vector<std::tuple<const char*, const char*, const char*>>{
                 {kCompany, "ZED", "AARDVARK PARTS"},
                 {kCompany, "ACME", "MAPLE SUPPLY"},
                 {kOtherCompany, "OTHER", "ANOTHER COMPANY'S"}})
            add("su001", {{"su100", text(company)},
                          {"su101", text(code)},
                          {"su102", text(name)},
                          {"su109", text("905-555-0101")}});
        // The invoice and its payment share document 0000001 and come to 100.00 - 40.00 = 60.00,
        // the total the tests look for under ACME.
        line(kCompany, "ACME", "0000001", 0, "INV", 95, "100.00");
        line(kCompany, "ACME", "0000001", 1, "PAY", 10, "-40.00");
        line(kCompany, "ZED", "0000002", 0, "INV", 3, "25.00");
        // A supplier missing from the master.
        line(kCompany, "GONE", "0000003", 0, "INV", 40, "7.00");
        // Another company's line, with a supplier code this company has.
        line(kOtherCompany, "ACME", "0000009", 0, "INV", 5, "999.00");
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcid = "CLERK";
        registerPa100Form(registry);
        wireReportScreen(*location_, root_, report::MessageIcon::Information);
    }
    // Undoes SetUp in reverse: first the form that uses the wiring, then the wiring, then the
    // tables beneath it.
    void TearDown() override {
        form_.reset();
        unwireReportScreen();
        testing::PayableTest::TearDown();
    }
    // Opens and closes the table for each record, so no "setup" cursor is left open when a screen
    // starts.
    void add(const char* table, const db::FieldValues& fields) {
        session_->use(table, "setup").append(fields);
        session_->close("setup");
    }
    // daysBack counts back from today, so the ages stay the same whatever day the tests run. A
    // payment is passed as a negative amount.
    void line(const char* company, const char* supplier, const char* document, int n,
              const char* type, int daysBack, const char* amount) {
        add("pa001", {{"pa100", text(company)},
                      {"pa101", text(supplier)},
                      {"pa102", text(document)},
                      {"pa103", Value::character(lineNumberText(n))},
                      {"pa104", text(type)},
                      {"pa105", Value::date(today.addDays(-daysBack))},
                      {"pa106", Value::numeric(money(amount))},
                      {"pa107", text("CAN")},
                      {"pa109", text("SUP-REF")}});
    }
    // Replaces the form held in form_, so a reference from an earlier open() must not be used
    // after the next one.
    pa100frm& open() {
        form_.reset(static_cast<pa100frm*>(registry.create("misc/pa100", context, nullptr)));
        EXPECT_TRUE(form_->start());
        form_->show();
        return *form_;
    }
    // Clicks `button`; when a preview opens, its title, its period line and
    // "code total" (summary) or "code invoice/type name" (detail) of each
    // row; "-" when none opened.
    std::string preview(QAbstractButton* button) {
        // The reader is passed in as a callback because the preview opens while the click is still
        // being handled.
        return ledger::testing::clickAndRead(button, [this] { return previewed(); });
    }
    std::string previewed() {
        // Reads through the form's own session. A summary row comes out as "ACME 60.00" and a
        // detail row as "ACME 0000001/INV MAPLE SUPPLY".
        return ledger::testing::readOpenItemPreview(
            *form_->session(), [](db::Cursor& c, bool detail) {
                return c.text("suppliercode") + " " +
                       (detail ? c.text("invoice") + "/" + c.text("transtype") + " " +
                                     c.text("suppliername")
                               : c.value("totaldue").asDecimal().toString(2));
            });
    }
    ledger::ui::OpenItemReport& openReport() override { return open(); }
    std::string previewOf(QAbstractButton* button) override { return preview(button); }

    std::unique_ptr<pa100frm> form_;
};

TEST_F(Pa100FrmTest, StartsWithItsDefaultsTheSuppliersByNameAndTheFormatPair) {
    pa100frm& f = open();
    EXPECT_EQ(QString("MAPLE MOTORS"), f.windowTitle());
    for (ccheckbox* b : {f.Check1, f.Check2, f.Check3, f.Check4, f.Check5})
        EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
    for (ccheckbox* b : {f.Check6, f.chkXLS, f.chkPDF})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_EQ(std::optional<Value>(Value::date(today)), f.txtAsOfDate->value());
    EXPECT_EQ(QString(""), f.cmbSupplierCode->value());
    // The list is dropped down once before its rows are read. The blank row at the end matches the
    // empty starting value, which stands for all suppliers; the other company's supplier is not
    // offered.
    f.cmbSupplierCode->showPopup();
    f.cmbSupplierCode->hidePopup();
    EXPECT_EQ((QList<QStringList>{{"ZED", "AARDVARK PARTS"}, {"ACME", "MAPLE SUPPLY"}, {"", ""}}),
              f.cmbSupplierCode->rows());

    // The pair can be both clear but not both ticked. In the last case the first click on Check6
    // clears Check5, and the second clears Check6 without bringing Check5 back.
    const struct {
        const char* name;
        std::vector<ccheckbox*> clicks;
        bool summary, detail;
    } cases[] = {
        {"detail clears summary", {f.Check6}, false, true},
        {"summary clears detail", {f.Check6, f.Check5}, true, false},
        {"a click on the ticked box leaves both clear", {f.Check5}, false, false},
        {"detail, then detail again", {f.Check6, f.Check6}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One form serves all the cases, so the pair is put back to its starting state before the
        // clicks.
        f.Check5->setChecked(true);
        f.Check6->setChecked(false);
        for (ccheckbox* b : c.clicks) b->click();
        EXPECT_EQ(c.summary, f.Check5->isChecked());
        EXPECT_EQ(c.detail, f.Check6->isChecked());
    }
}

// Cancel closes the screen at the first click though "AsOf" holds no date:
// nothing of the panel is taken, so nothing is checked.
TEST_F(Pa100FrmTest, CancelClosesThoughAsOfHoldsNoDate) {
    pa100frm& f = open();
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f);
    f.txtAsOfDate->setFocus();
    f.txtAsOfDate->selectAll();
    // Typed over the selected text, a lone "1" leaves the box without a full date.
    QTest::keyClicks(f.txtAsOfDate, "1");
    // A mouse click and not click(), because a press can also move the focus out of the date box,
    // as a user's would, and that must not hold up the closing.
    QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(f.isReleased());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Pa100FrmTest, PrintAndPreviewNeedABucketAndAFormat) {
    // The harness opens this screen through openReport() and presses its buttons through
    // previewOf().
    ledger::testing::expectPreviewAndPrintNeedABucketAndAFormat(*this);
}

TEST_F(Pa100FrmTest, PreviewShowsTheSummaryOrTheDetailOfTheCompanysLines) {
    const std::string asOf = "AsOf: " + QDate::currentDate().toString("MM/dd/yyyy").toStdString();
    pa100frm& f = open();
    // ACME is 100.00 less 40.00. GONE's 7.00 is absent because the summary leaves out a supplier
    // with no master record, and the other company's 999.00 is not added to ACME.
    EXPECT_EQ("ACCOUNTS PAYABLE BY SUPPLIER|Summary Listing  " + asOf + "|ACME 60.00|ZED 25.00",
              preview(f.cmdPreview));
    EXPECT_TRUE(f.isReleased());
    // The working table of the report must not stay open in the session once the screen is done.
    EXPECT_FALSE(session_->isOpen("summary_rpt"));

    // Each preview releases its screen, so the next one starts from a new form with the default
    // ticks.
    pa100frm& d = open();
    d.Check6->click();
    d.Check2->click();  // the missing supplier's 40-day invoice left out
    EXPECT_EQ("ACCOUNTS PAYABLE BY SUPPLIER|Detail Listing  " + asOf +
                  "|ACME 0000001/INV MAPLE SUPPLY|ACME 0000001/PAY MAPLE SUPPLY"
                  "|ZED 0000002/INV AARDVARK PARTS",
              preview(d.cmdPreview));

    pa100frm& g = open();
    // With all the age boxes ticked GONE appears, its code in braces where the name would be. The
    // rows run by code, so it falls between ACME and ZED.
    g.Check6->click();
    EXPECT_EQ("ACCOUNTS PAYABLE BY SUPPLIER|Detail Listing  " + asOf +
                  "|ACME 0000001/INV MAPLE SUPPLY|ACME 0000001/PAY MAPLE SUPPLY"
                  "|GONE 0000003/INV {GONE}|ZED 0000002/INV AARDVARK PARTS",
              preview(g.cmdPreview));

    pa100frm& one = open();
    // An assertion that stops the test, since without the choice the preview would list every
    // supplier and the next failure would mislead.
    ASSERT_TRUE(one.cmbSupplierCode->setValue("ZED"));
    EXPECT_EQ("ACCOUNTS PAYABLE BY SUPPLIER|Summary Listing  " + asOf + "|ZED 25.00",
              preview(one.cmdPreview));
}

TEST_F(Pa100FrmTest, APdfIsWrittenThenAnnouncedAndReadsBackWithTheCompanysRows) {
    const std::string pdf = file("suppliers.pdf");
    // The first name contains a blank and is not accepted, so the dialog is asked a second time
    // and takes the next answer. That is why "PDF" is expected twice below.
    prompts->answers = {(root_ / "with blank.pdf").string(), pdf};
    pa100frm& f = open();
    f.chkXLS->setChecked(true);
    EXPECT_EQ("-", preview(f.chkPDF));  // no preview for a PDF
    EXPECT_EQ((std::vector<std::string>{"PDF", "PDF"}), prompts->asked);
    EXPECT_FALSE(f.chkPDF->isChecked());
    EXPECT_FALSE(f.chkXLS->isChecked());
    EXPECT_TRUE(f.isReleased());
    // One message for two dialogs: the rejected file name is not announced as a finished file.
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Information", shown[0].title);
    EXPECT_EQ(
        "MESSAGE: CREATION OF .PDF FILE HAS BEEN COMPLETED SUCCESSFULLY\n   (FILE: " + pdf + ") ",
        shown[0].text);
    EXPECT_TRUE(shown[0].fileComplete);
    const std::string page = torq::testing::pdfPages(pdf).at(0);
    EXPECT_TRUE(torq::testing::hasPhrase(page, "ACCOUNTS PAYABLE BY SUPPLIER")) << page;
    // The 60.00 appears as one age bucket and as the total, with the three other buckets at 0.00.
    // The payment, 10 days old, is thus set against its 95-day invoice and not aged in a bucket of
    // its own.
    EXPECT_TRUE(torq::testing::hasPhrase(page, "ACME MAPLE SUPPLY 60.00 0.00 0.00 0.00 60.00"))
        << page;
    EXPECT_TRUE(torq::testing::hasPhrase(page, "ZED AARDVARK PARTS 25.00 25.00")) << page;
    EXPECT_FALSE(torq::testing::hasPhrase(page, "999.00")) << page;
    EXPECT_FALSE(torq::testing::hasPhrase(page, "GONE")) << page;

    // The detail, with the missing supplier under its code in braces.
    const std::string detail = file("lines.pdf");
    prompts->answers = {detail};
    pa100frm& d = open();
    d.Check6->click();
    d.chkPDF->click();
    const std::string lines = torq::testing::pdfPages(detail).at(0);
    EXPECT_TRUE(torq::testing::hasPhrase(lines, "Detail Listing")) << lines;
    EXPECT_TRUE(torq::testing::hasPhrase(lines, "{GONE}")) << lines;
    EXPECT_TRUE(torq::testing::hasPhrase(lines, "0000001 PAY")) << lines;
    // A credit prints as its amount followed by CR, so -40.00 reads 40.00CR.
    EXPECT_TRUE(torq::testing::hasPhrase(lines, "40.00CR")) << lines;
    EXPECT_FALSE(torq::testing::hasPhrase(lines, "999.00")) << lines;
}

// The spreadsheet was written only once its preview was closed, while a PDF
// is written at once: it stands before the preview shows now.
TEST_F(Pa100FrmTest, ASpreadsheetIsWrittenThenPreviewedAsWellOneRowPerSupplier) {
    const std::string xls = file("suppliers.xlsx");
    prompts->answers = {xls};
    pa100frm& f = open();
    std::string seen = "-";
    bool written = false;
    // Queued before the click, so that it fires in the preview's event loop while click() has not
    // yet returned. If no preview is found, seen stays "-".
    QTimer::singleShot(0, [&] {
        seen = previewed();
        // Written and announced, as a PDF is, before the preview shows.
        written = std::filesystem::exists(xls) && shown.size() == 1;
    });
    f.chkXLS->click();
    QApplication::processEvents();
    EXPECT_NE(std::string::npos, seen.find("|ACME 60.00|ZED 25.00")) << seen;
    EXPECT_TRUE(written);
    EXPECT_EQ((std::vector<std::string>{"XLS"}), prompts->asked);
    ASSERT_EQ(1u, shown.size());
    // Position 0 means the message starts with this text; the rest is left unchecked.
    EXPECT_EQ(0u, shown[0].text.find("MESSAGE: CREATION OF .XLS FILE"));
    EXPECT_TRUE(shown[0].fileComplete);
    int acme = 0, zed = 0;
    for (const auto& row : torq::testing::xlsxCells(xls)) {
        std::string joined;
        // Every cell is closed with a bar, so a search for "ACME|" needs a cell that ends there
        // and not just a longer word containing it.
        for (const std::string& cell : row) joined += cell + "|";
        if (joined.find("MAPLE SUPPLY|") != std::string::npos) {
            ++acme;
            EXPECT_NE(std::string::npos, joined.find("ACME|")) << joined;
        }
        if (joined.find("AARDVARK PARTS|") != std::string::npos) ++zed;
        EXPECT_EQ(std::string::npos, joined.find("ANOTHER")) << joined;
    }
    // ACME has two lines in the table, so a count of 1 shows that they were added into a single
    // row.
    EXPECT_EQ(1, acme);
    EXPECT_EQ(1, zed);
}

TEST_F(Pa100FrmTest, ACancelledDialogOrMissingTicksWriteNothing) {
    pa100frm& f = open();
    // No answer has been queued for the dialog, which counts as cancelling it. The box clears
    // itself and the screen stays open for another try.
    f.chkPDF->click();
    EXPECT_FALSE(f.chkPDF->isChecked());
    EXPECT_FALSE(f.isReleased());
    // A name, but no format ticked: nothing written, the screen stays.
    const std::string pdf = file("nothing.pdf");
    prompts->answers = {pdf};
    // Summary is ticked at the start, so this click clears it and leaves neither format chosen.
    f.Check5->click();
    f.chkPDF->click();
    EXPECT_FALSE(f.chkPDF->isChecked());
    EXPECT_FALSE(f.isReleased());
    EXPECT_FALSE(fs::exists(pdf));
    // The report's messages and the screen's message boxes are recorded separately, so both have
    // to be empty.
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Pa100FrmTest, AnalysisOpensForTheSupervisorOrRight40UntilItAnswersFalse) {
    // The second argument is the form that Analysis is expected to open from this screen.
    ledger::testing::expectAnalysisOpensForTheSupervisorOrRight40(*this, "misc/GL206ap");
}

TEST_F(Pa100FrmTest, AnalysisSaysNotAvailableUntilTheLedgerHasIt) {
    ledger::testing::expectAnalysisSaysNotAvailable(*this);
}

TEST_F(Pa100FrmTest, TheScreenIsOnTheAccountingMenu) {
    shell::ScreenRegistry screens;
    // The registry starts out local to this test, so the entry is looked for right after this call
    // adds it. Its form class has to be the name that open() creates the screen by.
    addPa100Screen(screens);
    bool found = false;
    for (const shell::ScreenEntry& e : screens.entries(shell::MenuFamily::Kovi, "Accounting"))
        found = found || (e.caption == "Payables by Supplier" && e.formClass == "misc/pa100");
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace torq::payables::ui

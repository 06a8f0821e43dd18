// The wholesale invoice screens driven offscreen: the number box and its
// check, the search hand-over, the plain-paper invoice previewed, the
// pre-printed form sent to the printer picked, nothing for another country,
// the search screen's options, count line and result; and the layouts:
// the plain invoice read back from a PDF and the pre-printed form's line
// image as plain text, with its top lines and left offset.
#include "vehicles/ui/inv200.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "vehicles/tests/support/vehicle_company.h"
#include "vehicles/ui/ve_srch.h"
#include "vehicles/wholesale_invoice.h"

namespace torq::vehicles::ui {
namespace {

using namespace vehicles::testing;
using framework::ui::cbaseform;
using framework::ui::FormContext;
namespace fs = std::filesystem;

using torq::testing::pdfText;

// Cuts the text after each CR LF pair. Two pairs in a row give an empty string, which is how blank
// top lines show up. Text after the last pair is dropped: "A\r\nB\r\nC" gives A and B, and a text
// with no pair gives no lines.
std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0, next;
    while ((next = text.find("\r\n", at)) != std::string::npos) {
        out.push_back(text.substr(at, next - at));
        at = next + 2;
    }
    return out;
}

// Printer prompts that print to a PDF file and count the dialogs.
struct PdfPrinter : report::OutputPrompts {
    std::string file;
    // Counts up for as long as the fixture lives, so a test that prints in a loop sets it back to
    // 0 itself.
    int asked = 0;
    std::string askFileName(const std::string&) override { return {}; }
    // Switching the printer to PDF output lets the print job run without a device. Returning true
    // stands for a user who accepted the dialog. Each job writes to the same path, so the file
    // holds the last one printed.
    bool askPrinter(QPrinter& printer) override {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
        return true;
    }
};

// Fixture for the two screens. It joins a test company, scripted messages and a form registry in
// one FormContext, and stands in for the printer dialog, so that a test only has to add records,
// open a form and click.
class Inv200Test : public ::testing::Test {
  protected:
    Inv200Test() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "Maple Motors";
        app.appGlobals.gccountry = "CAN";
        registerInv200Forms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &registry;
        company.add("de001", {{"de101", text("MAPLE MOTORS")},
                              {"de102", text("12 King St")},
                              {"de104", text("Ottawa")},
                              {"de105", text("ON")},
                              {"de1b6", text("D-77")},
                              {"de1e6", text("GST1")},
                              {"de1e7", text("PST1")}});
        // The fixture keeps its own shared pointer so that tests can read the dialog count after
        // handing the prompts over.
        printer = std::make_shared<PdfPrinter>();
        printer->file = (company.root() / "printed.pdf").string();
        report::setOutputPrompts(printer);
    }
    // The prompts are set through a free function and not on an object of this fixture, so they
    // are taken back here before the next test runs.
    ~Inv200Test() override { report::setOutputPrompts(nullptr); }

    // Adds one sold vehicle. The number n keeps vehicles apart: 1 gives VIN1, STK1 and the year
    // 2011. Fields in "more" go behind the defaults, so a code given there appears twice in the
    // list; the search test relies on the later value being the one kept.
    void record(const std::string& invoice, int n, db::FieldValues more = {}) {
        db::FieldValues v = {
            {"cu100", text(kCompany)},   {"cu101", text("VIN" + std::to_string(n))},
            {"cu1m8", text(invoice)},    {"cu1a7", text("STK" + std::to_string(n))},
            {"cu145", number(2010 + n)}, {"cu146", text("MAKER")},
            {"cu147", text("MODEL")},    {"cu105", text("AUTO AUCTION")},
            {"cu106", text("1 Elm Rd")}, {"cu108", text("Kanata")},
            {"cu190", money("1000")},    {"cu1d1", money("50")}};
        v.insert(v.end(), more.begin(), more.end());
        company.add("cu001", v);
    }

    // Opens a fresh screen and puts it in the fixture's pointer, which destroys the screen of an
    // earlier call. A reference returned before is then dangling, so loops take a new one on each
    // pass.
    INV200& open() {
        form = std::make_unique<INV200>(context, nullptr);
        form->setFormClass("misc/inv200");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }

    // Clicks "OK" and returns the pages previewed (0: no preview).
    int clickOk() {
        int pages = 0;
        // The preview is modal, so the click below does not return until the dialog is closed. The
        // timer has to be running first: its ticks are delivered inside the dialog's own event
        // loop, and nothing else would end it.
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // Another modal widget, or none, fails the cast, and the timer simply tries again 5 ms
            // later.
            if (auto* d = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget())) {
                watch.stop();
                // The count is taken before the dialog is rejected, and it reaches the caller
                // through the captured local. Without a preview the lambda never gets here and 0
                // is returned.
                pages = d->pageCount();
                d->reject();
            }
        });
        watch.start();
        QTest::mouseClick(form->cmdOK, Qt::LeftButton);
        return pages;
    }

    // Members are destroyed from the bottom up. The form therefore goes first, while the context
    // and the objects the context points to still exist; keep it declared last.
    VehicleCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    std::shared_ptr<PdfPrinter> printer;
    std::unique_ptr<INV200> form;
};

TEST_F(Inv200Test, AnUnknownNumberEmptiesTheBoxOnLeavingAndOkThenDoesNothing) {
    record("W-1", 1);
    INV200& f = open();
    EXPECT_EQ(QString("Maple Motors"), f.windowTitle());
    EXPECT_TRUE(f.chkPrePrinted->isChecked());
    f.txtInvoice->setText("W-1");
    f.checkNumber();
    EXPECT_EQ(QString("W-1"), f.txtInvoice->text());
    // No record carries W-9. The check does not leave the box with an empty string but with 15
    // blanks, the same width that the search test sees a found number padded to.
    f.txtInvoice->setText("W-9");
    f.checkNumber();
    EXPECT_EQ(QString(15, ' '), f.txtInvoice->text());
    // The pre-printed box is still ticked, so an accepted click would have asked for a printer.
    // The form staying open and a dialog count of 0 show that the click stopped at the blank
    // number.
    clickOk();
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ(0, printer->asked);
    // Leaving the box for "OK" runs the same check before the click.
    QApplication::setActiveWindow(&f);
    f.txtInvoice->setFocus();
    f.txtInvoice->setText("W-8");
    // Nothing calls checkNumber() here. Moving the focus is enough to empty the box, which needs
    // the window made active above because focus events go to the active window.
    f.cmdOK->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QString(15, ' '), f.txtInvoice->text());
    clickOk();
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ(0, printer->asked);
    QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(f.isReleased());
}

TEST_F(Inv200Test, TheSearchHandsItsNumberOverWithoutTheCheckAndABlankLeavesTheBox) {
    // No record exists for W-77, so the check would blank it. Finding it in the box after the
    // search shows that the hand-over skips the check. The second answer is blanks only and must
    // leave OLD as it was.
    for (const char* answer : {"W-77", "  "}) {
        // The second pass registers the same name again, and its answer has to take the place of
        // the first.
        registry.add("misc/ve_srch", framework::testing::answering(QString(answer)));
        INV200& f = open();
        f.txtInvoice->setText("OLD");
        QTest::mouseClick(f.cmdSearch, Qt::LeftButton);
        EXPECT_EQ(
            std::string(answer) == "W-77" ? QString("W-77").leftJustified(15) : QString("OLD"),
            f.txtInvoice->text());
        EXPECT_FALSE(f.isReleased());
        f.close();
    }
}

TEST_F(Inv200Test, PlainPaperPreviewsTheCompanysLayoutAndAlwaysCloses) {
    record("W-1", 1);
    record("W-1", 2);
    // Both supported countries preview, a third does not, and a number without records does not
    // either. The last case uses CAN again so that only the number can be the reason.
    const struct {
        const char* country;
        const char* number;
        bool previewed;
    } cases[] = {
        {"CAN", "W-1", true}, {"USA", "W-1", true}, {"MEX", "W-1", false}, {"CAN", "W-5", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " + c.number);
        app.appGlobals.gccountry = c.country;
        INV200& f = open();
        // The box starts ticked, so one click switches to plain paper.
        f.chkPrePrinted->click();
        f.txtInvoice->setText(c.number);
        EXPECT_EQ(c.previewed, clickOk() > 0);
        // The form closes even when there was nothing to preview. That differs from a blank
        // number, which keeps it open.
        EXPECT_TRUE(f.isReleased());
        EXPECT_EQ(0, printer->asked);
    }
}

TEST_F(Inv200Test, ThePrePrintedFormGoesToThePickedPrinterOnlyForCanadaAndTheUnitedStates) {
    record("W-1", 1);
    for (const char* country : {"CAN", "USA", "MEX"}) {
        SCOPED_TRACE(country);
        app.appGlobals.gccountry = country;
        // The count is cleared for each country so that the check below sees this pass alone.
        printer->asked = 0;
        INV200& f = open();
        f.txtInvoice->setText("W-1");
        // The pre-printed form skips the preview: the job goes straight to the printer prompt, or
        // nowhere for MEX.
        EXPECT_EQ(0, clickOk());
        EXPECT_TRUE(f.isReleased());
        EXPECT_EQ(std::string(country) == "MEX" ? 0 : 1, printer->asked);
    }
    // CAN and USA print to the same file and MEX prints nothing, so this reads what the USA pass
    // left.
    const std::string printed = pdfText(printer->file);
    for (const char* phrase : {"MAPLE MOTORS", "STK1", "VIN1", "1000.00"})
        EXPECT_NE(std::string::npos, printed.find(phrase)) << phrase << "\n" << printed;
}

TEST_F(Inv200Test, TheSearchScreenListsByOptionCountsAndReturnsTheDoubleClickedNumber) {
    record("W-100", 1, {{"cu105", text("Auto Auction North")}});
    record("W-200", 2, {{"cu105", text("City Fleet")}});
    // A record without an invoice number. It counts in the "of 3" total but is never listed,
    // although its name also begins with "Auto".
    record("", 3, {{"cu105", text("Auto Body")}});
    VE_SRCH search(context, nullptr);
    search.setFormClass("misc/ve_srch");
    ASSERT_TRUE(search.start());
    search.show();
    EXPECT_EQ(QString("Customer Search Utility - {Wholesale Invoice No.}"), search.windowTitle());
    // Nothing listed yet: what is on file, not "0 of 3" (read as none found).
    EXPECT_EQ(QString("3 Records on file"), search.lblCount->text());
    EXPECT_EQ(1, search.optSearchBy->value());
    // The first option finds nothing for this key, since the text is in the name field and not in
    // the numbers W-100 and W-200.
    search.txtSearchKey->setText("auto");
    QTest::keyClick(search.txtSearchKey, Qt::Key_Return);
    EXPECT_EQ(0u, search.listedRows().size());
    EXPECT_EQ(QString("0 of 3 Records"), search.lblCount->text());
    // Changing the option searches again with the key still in the box, with no Return pressed.
    // The lower-case "auto" finds "Auto Auction North", so case does not matter.
    search.optSearchBy->button(2)->click();
    ASSERT_EQ(1u, search.listedRows().size());
    EXPECT_EQ("W-100", search.listedRows()[0].xinvoice);
    EXPECT_EQ(QString("1 of 3 Records"), search.lblCount->text());
    EXPECT_EQ(QString("Auto Auction North"), search.lstResults->item(0, 1)->text());
    // Search All drops the key and lists both numbered records, W-200 ahead of W-100. The
    // double-click further down depends on that order.
    QTest::mouseClick(search.cmdSearchAll, Qt::LeftButton);
    EXPECT_EQ(QString(), search.txtSearchKey->text());
    ASSERT_EQ(2u, search.listedRows().size());
    EXPECT_EQ("W-200", search.listedRows()[0].xinvoice);
    EXPECT_EQ(QString("2 of 3 Records"), search.lblCount->text());
    // Nothing selected: the double-click does nothing.
    search.lstResults->clearSelection();
    // The signal is emitted by hand, so the selection and not a mouse position decides what
    // happens.
    emit search.lstResults->doubleClicked(QModelIndex());
    EXPECT_FALSE(search.isReleased());
    // Row 1 is the second row, which holds W-100.
    search.lstResults->selectRow(1);
    emit search.lstResults->doubleClicked(search.lstResults->model()->index(1, 0));
    EXPECT_TRUE(search.isReleased());
    EXPECT_EQ(QVariant(QString("W-100")), search.uRetVal());

    // Closing without a choice must hand over no number.
    VE_SRCH closed(context, nullptr);
    ASSERT_TRUE(closed.start());
    closed.close();
    EXPECT_EQ(QVariant(QString()), closed.uRetVal());
}

// Fixture for the layouts without any screen. The tests call the build functions on the company's
// session and then render the resulting tables with the program's own layout files.
class InvoiceLayoutTest : public ::testing::Test {
  protected:
    InvoiceLayoutTest() {
        // Messages from the report code are swallowed so that none can stop a test that has no
        // user. The destructor takes the hook back.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        company.add("de001", {{"de102", text("12 King St")},
                              {"de104", text("Ottawa")},
                              {"de105", text("ON")},
                              {"de1b6", text("D-77")},
                              {"de1e6", text("GST1")},
                              {"de1e7", text("PST1")}});
        // Thirteen vehicles on one number, one more than the twelve that the pre-printed form
        // shows. Each has its own buyer and its own day in May 2024, so a test can tell which
        // record a header field came from.
        for (int n = 1; n <= 13; ++n)
            company.add("cu001", {{"cu100", text(kCompany)},
                                  {"cu101", text("VIN" + std::to_string(n))},
                                  {"cu1m8", text("W-1")},
                                  {"cu1a7", text("STK" + std::to_string(n))},
                                  {"cu145", number(2010)},
                                  {"cu146", text("MAKER")},
                                  {"cu105", text("BUYER " + std::to_string(n))},
                                  {"cu160", Value::date(Date::fromYmd(2024, 5, n))},
                                  {"cu190", money("1000")}});
    }
    ~InvoiceLayoutTest() override { report::setMessageHook(nullptr); }

    // Sets the form's number of top lines and its left offset. Existing rows are marked deleted
    // first, so that a second call does not leave two sets of offsets behind.
    void form(int top, int left) {
        db::Cursor& ps = company.session().use("ps001", "forms");
        ps.scan([](db::Cursor& row) { row.markDeleted(); });
        // The alias is given up again so that the next call can open the table under the same
        // name.
        company.session().close("forms");
        company.add("ps001", {{"ps102", Value::logical(true)},
                              {"ps103", text("<Wholesale Agreement>")},
                              {"ps109", number(top)},
                              {"ps110", number(left)}});
    }

    VehicleCompany company;
    const report::LayoutStore store{{torq::testing::programFiles() / "output"}};
    const InvoiceCompany can{kCompany, "Maple Motors", "CAN"};
};

TEST_F(InvoiceLayoutTest, ThePlainInvoiceListsEveryVehicleOfTheNumber) {
    db::Session& s = company.session();
    for (const char* layout : {"INV210", "INV211"}) {
        SCOPED_TRACE(layout);
        // Both layouts read the same tables, yet they are built again on each pass, so neither
        // layout depends on what the other left behind.
        buildInvoiceHeader(s, can);
        ASSERT_EQ(13, buildPlainInvoice(s, kCompany, "W-1"));
        s.select("Inventory_Report");
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = (company.root() / (std::string(layout) + ".pdf")).string();
        {
            // The inner block ends this row source before the next pass builds Inventory_Report
            // again.
            report::SessionData rows(s, "Inventory_Report");
            ASSERT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(layout), rows, request));
        }
        const std::string pdf = pdfText(request.fileName);
        for (int n = 1; n <= 13; ++n) {
            // The blank at the end matters: "STK1" alone would also be found in STK10 to STK13 and
            // hide a missing first vehicle.
            const std::string stock = "STK" + std::to_string(n) + " ";
            EXPECT_NE(std::string::npos, pdf.find(stock)) << stock << "\n" << pdf;
        }
        // The total is 13 vehicles at 1000, printed as 13,000.00.
        for (const char* phrase :
             {"Maple Motors", "WHOLESALE INVOICE", "W-1", "BUYER 1", "13,000.00"})
            EXPECT_NE(std::string::npos, pdf.find(phrase)) << phrase << "\n" << pdf;
    }
}

TEST_F(InvoiceLayoutTest, ThePrePrintedFormShowsItsTopLinesAndTheLeftOffsetBeforeEveryField) {
    db::Session& s = company.session();
    // One case with both offsets and one with none, so a layout that ignores them fails the first
    // and one with fixed offsets fails the second.
    const struct { int top, left; } cases[] = {{3, 5}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        form(c.top, c.left);
        buildInvoiceHeader(s, can);
        // The date passed here is not the one looked for below. The header is expected to show the
        // last vehicle's values: BUYER 13 and 05/13/2024.
        buildFormInvoice(s, can, "W-1", Date::fromYmd(2025, 1, 2));
        std::string text;
        {
            report::SessionData rows(s, "topofform");
            text = report::documentText(report::renderDocument(store.load("PS3010"), rows));
        }
        const std::vector<std::string> lines = textLines(text);
        // The form's lines down to its totals, the last field read below.
        ASSERT_LT(size_t(c.top) + 23, lines.size()) << text;
        for (int i = 0; i < c.top; ++i) EXPECT_EQ("", lines[size_t(i)]) << i;
        const std::string margin(size_t(c.left), ' ');
        // A position of 0 means that the line begins with exactly the margin and then the name.
        EXPECT_EQ(0u, lines[size_t(c.top)].find(margin + "MAPLE MOTORS")) << text;
        EXPECT_EQ(std::string::npos, text.find("{EOF}"));
        // Every field stands at its column shifted by the margin.
        const struct {
            // Both are counted without the offsets: the line from the first one after the top
            // lines, the column from the left edge of the form.
            size_t line, column;
            const char* field;
        } fields[] = {{0, 0, "MAPLE MOTORS"}, {0, 70, "D-77"},      {1, 0, "12 KING ST"},
                      {1, 70, "05/13/2024"},  {2, 0, "OTTAWA"},     {4, 0, "BUYER 13"},
                      {8, 0, "STK1"},         {8, 16, " 10 "},      {8, 21, "MAKER"},
                      {8, 63, "VIN1"},        {8, 91, "  1000.00"}, {14, 0, "STK7"},
                      {19, 0, "STK12"},       {21, 0, "PST1"},      {21, 30, "GST1"},
                      {21, 91, " 12000.00"},  {23, 91, " 12000.00"}};
        for (const auto& f : fields) {
            SCOPED_TRACE(f.field);
            const std::string& line = lines[size_t(c.top) + f.line];
            // The search starts at the unshifted column, so an earlier match on the line is
            // skipped while a field that missed its margin is still found and reported. With a
            // left offset of 5, D-77 is looked for from 70 and must be at 75.
            EXPECT_EQ(f.column + size_t(c.left), line.find(f.field, f.column)) << line;
        }
        // The thirteenth vehicle is left off, and the total agrees with that: 12 times 1000 is
        // 12000.
        EXPECT_EQ(std::string::npos, text.find("STK13")) << text;
    }
}

}  // namespace
}  // namespace torq::vehicles::ui

// Payroll Register Print Setup driven headless: the chooser of registered
// files with the chosen file's numbers and dates, the two form boxes, Tab
// through every box, OK without a choice and with one; and the register of
// each form written through its layout to PDF and read back, its columns
// aligned.
#include "payroll/ui/py760.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QTest>
#include <QTimer>

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/testing/layout_check.h"
#include "payroll/register_print.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "support/payroll_screen_fixture.h"
#include "support/register_fixture.h"

namespace torq::payroll::testing {
namespace {

// Register number of the ordinary files here. The private file of the chooser test carries 100001
// instead, so the two can be told apart in the list by number alone.
constexpr const char* kReg = "100000";

// Two ways lead to a register here: three tests drive the form through its widgets, while the last
// fills the cursors itself and runs the report to PDF for each form of the register. The base
// SetUp must run first, because the registry, the application and the session used below come from
// it.
class Py760Test : public PayrollScreenTest<RegisterTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        ui::registerPy760Form(registry);
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gcdealername = "MAPLE MOTORS LTD";
        // Forty zeros leave the access options off. The chooser test later sets the character at
        // index 30 and expects the private file to appear.
        app.appGlobals.gcaccessoptions = QString(40, '0');
    }
    // Opens a new form at each call, so a test that changes options or has released its form calls
    // it again. The result is null when the form cannot be opened, which is why callers assert on
    // it before use.
    ui::py760frm* shown() {
        auto* f = open<ui::py760frm>("misc/py760");
        if (f) f->show();
        return f;
    }
    // Salary goes to py405 and net to py408; hours and rate stay fixed because no check depends on
    // them. line(kFirst, "100.00", "90.00") therefore adds 90.00 to the total the chooser shows
    // for its file.
    static TestLine line(const char* employee, const char* salary, const char* net) {
        return {employee,
                {{"py403", amount("40.00")},
                 {"py404", amount("20.00")},
                 {"py405", amount(salary)},
                 {"py408", amount(net)}}};
    }
    // Clicks OK and returns the pages previewed (0: no preview).
    static int clickOk(ui::py760frm& f) { return previewedPages(f.cmd_OK); }
};

TEST_F(Py760Test, TheChooserListsRegisteredFilesNewestFirstAndFillsTheInfoWhenChosen) {
    addRegisterFile("700001", kReg, payEnding(), deposit(), {line(kFirst, "100.00", "90.00")});
    // Two files share one register number, so their rows differ only in total and line count. That
    // is what lets the order of the list be checked.
    addRegisterFile("700002", kReg, payEnding(), deposit(),
                    {line(kFirst, "100.00", "90.00"), line(kSecond, "200.00", "150.00")});
    addRegisterFile("700003", "", payEnding(), deposit(), {});  // no register
    addRegisterFile("700004", "100001", payEnding(), deposit(), {}, true);  // private
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("MAPLE MOTORS LTD", f->windowTitle());
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768))
                      .join("\n")
                      .toStdString());
    std::vector<std::string> rows;
    // listRow gives null past the last row, and that ends the loop without a separate count.
    for (int r = 0; const framework::ui::ListRow* row = f->cboLookup->listRow(r); ++r)
        rows.push_back(textOf(row->values[0]) + " " + row->values[4].asDecimal().toString(2) +
                       " " + textOf(row->values[5]));
    // The later file comes first with 90.00 + 150.00 = 240.00 over 2 lines, then the earlier one
    // with 90.00 over 1. The file without a register and the private file must both be absent.
    EXPECT_EQ((std::vector<std::string>{"100000 240.00 (2)", "100000 90.00 (1)"}), rows);
    // With no current row the labels are empty, which shows that the values checked next come from
    // choose(1) and were not there already.
    f->cboLookup->selectionModel()->clearCurrentIndex();
    EXPECT_EQ("", f->lblPayroll->text().toStdString());
    // Rows count from 0, so row 1 is the older file, 700001.
    f->choose(1);
    EXPECT_EQ("700001", f->lblPayroll->text().toStdString());
    EXPECT_EQ("05/01/2024", f->lblCreation->text().toStdString());
    EXPECT_EQ("06/05/2024", f->lblDeposit->text().toStdString());
    EXPECT_EQ("05/31/2024", f->lblPayEnding->text().toStdString());
    EXPECT_EQ(kReg, f->lblRegister->text().toStdString());

    // A payroll manager sees the private file too.
    app.appGlobals.gcaccessoptions = QString(30, '0') + "1" + QString(9, '0');
    // The list is read from a form opened after the option changed. The string is still 40
    // characters long: 30 zeros, the '1' at index 30, and 9 zeros.
    f = shown();
    ASSERT_NE(nullptr, f);
    ASSERT_NE(nullptr, f->cboLookup->listRow(0));
    EXPECT_EQ("100001", textOf(f->cboLookup->listRow(0)->values[0]));
}

TEST_F(Py760Test, TheFormBoxesClearEachOtherAndTabReachesEveryControl) {
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    // Being disabled, these two boxes must also be missing from the Tab order expected below.
    EXPECT_FALSE(f->chkXLS->isEnabled());
    EXPECT_FALSE(f->chkPDF->isEnabled());
    f->chkEarningsDeductions->click();
    f->chkExtendedRegister->click();
    EXPECT_FALSE(f->chkEarningsDeductions->isChecked());
    EXPECT_TRUE(f->chkExtendedRegister->isChecked());
    f->chkEarningsDeductions->click();
    EXPECT_TRUE(f->chkEarningsDeductions->isChecked());
    EXPECT_FALSE(f->chkExtendedRegister->isChecked());
    // The Tab chain from the list: the enabled controls that take Tab.
    std::vector<QWidget*> order{f->cboLookup};
    // Qt's focus chain is a ring, so coming back to the list ends the walk even when fewer than
    // five controls qualify; the comparison below then fails instead of the loop running on.
    for (QWidget* w = f->cboLookup->nextInFocusChain(); order.size() < 5 && w != f->cboLookup;
         w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !f->cboLookup->isAncestorOf(w))
            order.push_back(w);
    EXPECT_EQ((std::vector<QWidget*>{f->cboLookup, f->chkEarningsDeductions, f->chkExtendedRegister,
                                     f->cmd_OK, f->cmd_Exit}),
              order);
}

TEST_F(Py760Test, OkWithoutAChoicePrintsNothingAndWithOnePreviewsTheRegister) {
    addRegisterFile("700001", kReg, payEnding(), deposit(), {line(kFirst, "100.00", "90.00")});
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    // Nothing chosen (a list taking the focus by Tab makes its first row
    // the chosen one).
    f->cboLookup->selectionModel()->clearCurrentIndex();
    // OK without a choice still releases the form, so the second half of the test has to open
    // another.
    EXPECT_EQ(0, clickOk(*f));
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("Payroll register: nothing to print.", host.status.toStdString());

    f = shown();
    ASSERT_NE(nullptr, f);
    f->choose(0);
    EXPECT_EQ(2, clickOk(*f));  // the register, then the update sheet
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("Payroll register 100000 shown: 18 lines.", host.status.toStdString());
    // The run must close its working cursors. The PDF test below creates cursors under these same
    // two names.
    EXPECT_FALSE(session_->isOpen("rept"));
    EXPECT_FALSE(session_->isOpen("header1"));
}

TEST_F(Py760Test, EachFormReadsBackFromItsPdfWithItsColumnsAligned) {
    addRegisterFile("700001", kReg, payEnding(), deposit(),
                    {line(kFirst, "950.00", "930.00"), line(kSecond, "1234.56", "1000.00")});
    // Layouts are loaded by name from the program's own output folder, so the layout files
    // themselves are under test as well as the code.
    const report::LayoutStore store{{torq::testing::programFiles() / "output"}};
    std::string said;  // the box that says the file is written
    report::setMessageHook([&](report::MessageIcon, const std::string&, const std::string& text) {
        said += text + "\n";
    });
    // The hook holds a reference to `said`. Locals are destroyed in reverse order, so this one,
    // declared later, removes the hook before the string goes, also when an ASSERT leaves the test
    // early.
    struct Restore {
        ~Restore() { report::setMessageHook({}); }
    } restore;
    // The first two forms share one layout and differ in the lines fed to it; the extended form
    // has a layout of its own.
    const struct {
        RegisterForm form;
        const char* layout;
        const char* heading;  // a caption ending where the salaries end
    } cases[] = {{RegisterForm::Standard, "py760w", "SALARY"},
                 {RegisterForm::EarningsDeductions, "py760w", "SALARY"},
                 {RegisterForm::Extended, "py760x", "SALARY"}};
    for (const auto& c : cases) {
        // The form's number is added because the layout name alone would not tell the first two
        // cases apart.
        SCOPED_TRACE(c.layout + std::to_string(int(c.form)));
        RegisterPrintRequest r;
        r.company = kCompany;
        r.registerNumber = kReg;
        r.payEnding = payEnding();
        r.deposit = deposit();
        r.form = c.form;
        // The cursor takes its line width from the form, so the same form must be given here and
        // in the request that makes the lines.
        fillRegisterCursor(*session_, "rept", registerLineWidth(c.form),
                           registerPrintLines(*session_, r));
        {
            // One row of heading texts; the company and the register number are looked for on page
            // 1 further down.
            db::Cursor& h = session_->createCursor(
                "header1", db::TableDecl("header1", {db::FieldDecl::character("rpt100", 60),
                                                     db::FieldDecl::character("rpt101", 45),
                                                     db::FieldDecl::character("rpt103", 6)}));
            h.append({{"rpt100", Value::character("Payroll Register")},
                      {"rpt101", Value::character("MAPLE MOTORS LTD")},
                      {"rpt103", Value::character(kReg)}});
        }
        // header1 was created after rept, so rept is selected again before the report runs over
        // it.
        session_->select("rept");
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = (root_ / (std::string(c.layout) + ".pdf")).string();
        {
            // The block ends the life of `rows`, which refers to the session's cursor, before that
            // cursor is closed.
            report::SessionData rows(*session_, "rept");
            ASSERT_EQ(report::OutputResult::Done, report::runReport(store.load(c.layout), rows, request));
        }
        EXPECT_NE(std::string::npos, said.find("COMPLETED SUCCESSFULLY")) << said;
        // Emptied so that the next pass cannot succeed on this pass's message.
        said.clear();
        // Both names must be free again, since the next pass creates the same cursors.
        session_->close("rept");
        session_->close("header1");
        const std::vector<std::string> pages = torq::testing::pdfPages(request.fileName);
        ASSERT_EQ(2u, pages.size());
        for (const char* phrase : {"MAPLE MOTORS LTD", "Payroll Register No. 100000", "Page 1 of 2"})
            EXPECT_TRUE(torq::testing::hasPhrase(pages[0], phrase)) << phrase << "\n" << pages[0];
        EXPECT_TRUE(torq::testing::hasPhrase(pages[1], "* GENERAL LEDGER UPDATE SHEET *"));
        // The salaries end in the column their caption ends in.
        size_t captionEnd = std::string::npos;
        // Offsets are counted within one line of text, one past the last character. Right-aligned
        // amounts then share an end: " 950.00" found at 40 ends at 47, and " 1234.56" found at 39
        // ends at 47 too.
        std::vector<size_t> amountEnds;
        size_t at = 0;
        const std::string& page = pages[0];
        while (at < page.size()) {
            size_t end = page.find('\n', at);
            // A last line without a newline runs to the end of the page; `at` then passes
            // page.size() and the loop stops.
            if (end == std::string::npos) end = page.size();
            const std::string text = page.substr(at, end - at);
            const size_t caption = text.find(c.heading);
            // The first caption on the page is the one that counts; later ones are ignored.
            if (caption != std::string::npos && captionEnd == std::string::npos)
                captionEnd = caption + std::string(c.heading).size();
            // The leading blank keeps 950.00 from matching inside a longer number such as 1950.00.
            for (const char* amount : {" 950.00", " 1234.56"}) {
                const size_t a = text.find(amount);
                // An amount counts when the employee's number stands before it on the same line,
                // so a total that happens to show the same figure is passed over.
                if (a != std::string::npos && text.rfind(kFirst, a) != std::string::npos)
                    amountEnds.push_back(a + std::string(amount).size());
                if (a != std::string::npos && text.rfind(kSecond, a) != std::string::npos)
                    amountEnds.push_back(a + std::string(amount).size());
            }
            at = end + 1;
        }
        ASSERT_NE(std::string::npos, captionEnd) << page;
        // One salary for each of the two employees. Fewer or more would make the comparison of the
        // ends meaningless, so the test stops here.
        ASSERT_EQ(2u, amountEnds.size()) << page;
        for (size_t e : amountEnds) EXPECT_EQ(captionEnd, e) << page;
    }
}

}  // namespace
}  // namespace torq::payroll::testing

// The payroll journal screen driven headless: what it opens with, the
// layout at 1024x768 and the Tab chain, a start or end date left out of
// order, a reversed range, the detail journal, an empty month's note and
// totals page, and each layout written to PDF and read back.
#include "payroll/ui/py600.h"

#include <gtest/gtest.h>

#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/layout_check.h"
#include "ledger/ui/box_values.h"
#include "payroll/payroll_journal.h"
#include "platform/db/session.h"
#include "support/payroll_screen_fixture.h"
#include "support/report_fixture.h"

namespace torq::payroll::testing {
namespace {

// Drives the payroll journal form through its own widgets over three seeded history rows of May
// 2024, then checks the preview's page count, the status line and whether the form was released.
// Most tests open it through a helper that puts the form on that month, so a test wanting another
// month changes it afterwards. A finished run releases the form, so a further run needs a newly
// opened one. The last test leaves the form out and builds the journal directly, once for each
// layout.
class Py600Test : public PayrollScreenTest<PayrollReportTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        ui::registerPy600Form(registry);
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gcdealername = "MAPLE MOTORS LTD";
        app.appGlobals.gcaccessoptions = QString(40, '0');
        addReportEmployees();
        history(kCompany, kFirst, "100001", may(3),
                {{"py504", "1000.00"}, {"py505", "800.00"}, {"py536", "40.00"}, {"py535", "10.00"}},
                "CHQ1");
        history(kCompany, kSecond, "100001", may(3), {{"py504", "500.00"}, {"py505", "450.00"}},
                "CHQ2");
        history(kCompany, kInactive, "100001", may(3), {{"py504", "200.00"}, {"py505", "150.00"}},
                "CHQ3");
    }
    static Date may(int day) { return Date::fromYmd(2024, 5, day); }
    // Returns null when the form can't be opened, so callers assert on the result before using it.
    // Month and year are set after opening because the form starts on today's, where the seeded
    // rows would not be found.
    ui::py600frm* shown() {
        auto* f = open<ui::py600frm>("misc/py600");
        if (f) {
            f->show();
            f->spnMth->setValue(5);
            f->spnYr->setValue(2024);
        }
        return f;
    }
    static int preview(ui::py600frm& f) { return previewedPages(f.cmdPrint); }
};

TEST_F(Py600Test, TheFormOpensOnThisMonthFitsTheScreenAndTabReachesEveryControl) {
    // Opened directly: the helper would overwrite the month and year that are checked here.
    auto* f = open<ui::py600frm>("misc/py600");
    ASSERT_NE(nullptr, f);
    f->show();
    EXPECT_EQ("MAPLE MOTORS LTD", f->windowTitle());
    EXPECT_EQ(Date::today().month(), int(f->spnMth->value()));
    EXPECT_EQ(Date::today().year(), int(f->spnYr->value()));
    EXPECT_TRUE(ledger::ui::boxDate(f->txtStart).isEmpty());
    // Ticked from the start, which is why the inactive employee counts among the three in the
    // preview test.
    EXPECT_TRUE(f->chkIncludeInactiveEmps->isChecked());
    for (auto* b : {f->chkIncludeNonPayrollEmps, f->chkSummaryPage, f->chkSummary})
        EXPECT_FALSE(b->isChecked());
    // The faults are joined into one string, so a failure prints them all and an empty string
    // means none.
    EXPECT_EQ(
        "",
        framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n").toStdString());
    // The order here is the expected Tab order, compared as a whole, so a control moved in the
    // chain must be moved here too.
    const std::vector<QWidget*> controls{f->spnMth,
                                         f->spnYr,
                                         f->txtStart,
                                         f->txtEnd,
                                         f->txtEmpNo1,
                                         f->txtEmpNo2,
                                         f->chkIncludeInactiveEmps,
                                         f->chkIncludeNonPayrollEmps,
                                         f->chkSummaryPage,
                                         f->chkSummary,
                                         f->cmdPrint,
                                         f->cmdExit};
    EXPECT_EQ(controls, tabChain(controls));
}

TEST_F(Py600Test, ADateLeftOutOfOrderIsCleared) {
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(typeInto(f->txtStart, "05/20/2024"));
    // The typing itself succeeds; the box is emptied as a consequence of the order. 10 May falls
    // before the start of 20 May, so the end just typed goes and the start stays.
    ASSERT_TRUE(typeInto(f->txtEnd, "05/10/2024"));
    EXPECT_TRUE(ledger::ui::boxDate(f->txtEnd).isEmpty());
    EXPECT_EQ(may(20), ledger::ui::boxDate(f->txtStart));
    ASSERT_TRUE(typeInto(f->txtEnd, "05/31/2024"));
    // The same rule from the other side: 1 June is after the end of 31 May, so this time the start
    // is cleared.
    ASSERT_TRUE(typeInto(f->txtStart, "06/01/2024"));
    EXPECT_TRUE(ledger::ui::boxDate(f->txtStart).isEmpty());
    EXPECT_EQ(may(31), ledger::ui::boxDate(f->txtEnd));
}

TEST_F(Py600Test, PreviewShowsTheJournalAndAnEmptyMonthOnlyItsTotalsPage) {
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(f->txtEmpNo1->setValue(kSecond));
    ASSERT_TRUE(f->txtEmpNo2->setValue(kFirst));
    EXPECT_EQ(0, preview(*f));
    EXPECT_FALSE(f->isReleased());  // a reversed range does nothing
    // The form is still open after the refused range, so it's used again; both boxes blank take in
    // every seeded employee.
    ASSERT_TRUE(f->txtEmpNo1->setValue(""));
    ASSERT_TRUE(f->txtEmpNo2->setValue(""));
    EXPECT_EQ(1, preview(*f));
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("Payroll Journal: 3 history rows, 3 employees.", host.status.toStdString());
    // The run's cursors must not outlast the preview, since later runs share this session.
    EXPECT_FALSE(session_->isOpen("emplist"));
    EXPECT_FALSE(session_->isOpen("header1"));

    // One employee: the employee reports' single-employee layout over the journal's rows.
    f = shown();
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(f->txtEmpNo1->setValue(kFirst));
    ASSERT_TRUE(f->txtEmpNo2->setValue(kFirst));
    EXPECT_EQ(1, preview(*f));
    EXPECT_EQ("Payroll Journal: 1 history row, 1 employee.", host.status.toStdString());

    f = shown();
    ASSERT_NE(nullptr, f);
    // February has no seeded rows. Unlike the reversed range, this run still releases the form,
    // though it shows no page.
    f->spnMth->setValue(2);
    EXPECT_EQ(0, preview(*f));
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("Payroll Journal: nothing to list.", host.status.toStdString());

    f = shown();
    ASSERT_NE(nullptr, f);
    f->spnMth->setValue(2);
    // With this ticked, the same empty month yields one page instead of none.
    f->chkSummaryPage->click();
    EXPECT_EQ(1, preview(*f));
    EXPECT_EQ("Payroll Journal: 0 history rows, 0 employees.", host.status.toStdString());
}

TEST_F(Py600Test, EachLayoutReadsBackFromItsPdfWithItsTitleAndRows) {
    struct Case {
        bool summary, page, quebec;
        const char* phrase;  // a text of a row or of the totals
    };
    // Three layouts, each with the Quebec flag off and on; summary and totals page are not
    // combined.
    for (const Case& c :
         {Case{false, false, false, "ANNE B. ROY"}, Case{false, false, true, "ANNE B. ROY"},
          Case{true, false, false, "PAUL LEE"}, Case{true, false, true, "PAUL LEE"},
          Case{false, true, false, "24.00"}, Case{false, true, true, "24.00"}}) {
        JournalRequest r;
        r.company = kCompany;
        r.companyName = "MAPLE MOTORS LTD";
        r.month = 5;
        r.year = 2024;
        r.summary = c.summary;
        r.summaryPageOnly = c.page;
        r.quebec = c.quebec;
        const JournalRun run = buildPayrollJournal(*session_, r);
        SCOPED_TRACE(run.layout);
        const std::string text = reportPdfText(*session_, run.layout, run.cursor,
                                               (root_ / (run.layout + ".pdf")).string());
        // Closed only after the PDF is written, because the report reads its rows from the run's
        // cursor, and before the next case builds its own.
        closePayrollJournal(*session_);
        for (const char* phrase : {"PAYROLL JOURNAL", "MAPLE MOTORS LTD", "{ MONTH  5  YEAR 2024 }",
                                   "Page 1 of 1", c.phrase})
            EXPECT_TRUE(torq::testing::hasPhrase(text, phrase)) << phrase << "\n" << text;
    }
}

}  // namespace
}  // namespace torq::payroll::testing

// The vacation and holiday pay report screen driven headless: what it opens
// with, the layout at 1024x768 and the Tab chain, the report boxes that
// clear each other, a reversed range, an empty report's note, and each
// layout written to PDF and read back.
#include "payroll/ui/py300.h"

#include <gtest/gtest.h>

#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/layout_check.h"
#include "payroll/vacation_pay_report.h"
#include "platform/db/session.h"
#include "support/payroll_screen_fixture.h"
#include "support/report_fixture.h"

namespace torq::payroll::testing {
namespace {

// Fixture that opens the form over seeded payroll data. PayrollReportTest, given as the template
// argument, supplies the data helpers, and PayrollScreenTest supplies the registry, the app
// globals and the host whose status line the tests read.
class Py300Test : public PayrollScreenTest<PayrollReportTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        ui::registerPy300Form(registry);
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gcdealername = "MAPLE MOTORS LTD";
        app.appGlobals.gcaccessoptions = QString(40, '0');
        addReportEmployees();
        const int year = Date::today().year();
        // One ledger entry and three history entries, all dated in January of the current year so
        // that the year the form opens on covers them. The row counts asserted below (1 for the
        // ledger report, 3 for the holiday report) depend on these entries, so adding one here can
        // change those status texts.
        ledger(kCompany, kFirst, Date::fromYmd(year, 1, 15), "",
               {{"py903", "2.0"}, {"py904", "80.00"}, {"py905", "40.00"}});
        history(kCompany, kFirst, "100001", Date::fromYmd(year, 1, 5),
                {{"py544", "40.00"}, {"py519", "2.0"}}, "CHQ1");
        history(kCompany, kSecond, "100001", Date::fromYmd(year, 1, 5), {{"py545", "25.00"}},
                "CHQ2");
        history(kCompany, kSecond, "100002", Date::fromYmd(year, 1, 19), {{"py545", "25.00"}},
                "CHQ3");
    }
    // Gives null when the form does not open, so each caller asserts on the pointer before using
    // it.
    ui::py300frm* shown() {
        auto* f = open<ui::py300frm>("misc/py300");
        if (f) f->show();
        return f;
    }
    // Presses the print button through previewedPages and gives the page count; 0 means that no
    // page was previewed.
    static int preview(ui::py300frm& f) { return previewedPages(f.cmdPrint); }
};

TEST_F(Py300Test, TheFormOpensOnThisYearFitsTheScreenAndTabReachesEveryControl) {
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("MAPLE MOTORS LTD", f->windowTitle());
    EXPECT_EQ(Date::today().year(), int(f->spnYr->value()));
    EXPECT_EQ(1980, int(f->spnYr->minimum()));
    EXPECT_EQ(2050, int(f->spnYr->maximum()));
    EXPECT_FALSE(f->chkIncludeInactiveEmps->isChecked());
    // The faults are joined into one string, so a failure prints all of them instead of only a
    // count.
    EXPECT_EQ(
        "",
        framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n").toStdString());
    // Every employee, the inactive one too, then the blank row.
    f->txtEmpNo1->showPopup();
    f->txtEmpNo1->hidePopup();
    // Four employees at indexes 0 to 3 plus the blank row at index 4 make five.
    ASSERT_EQ(5, f->txtEmpNo1->count());
    EXPECT_EQ(kInactive, f->txtEmpNo1->rows()[2][0].toStdString());
    EXPECT_EQ("", f->txtEmpNo1->rows()[4][0].toStdString());
    const std::vector<QWidget*> controls{f->txtEmpNo1, f->txtEmpNo2,   f->chkIncludeInactiveEmps,
                                         f->spnYr,     f->chkVacation, f->chkHoliday,
                                         f->cmdPrint,  f->cmdExit};
    // The vector is compared in order, so it states the focus sequence as well as which controls
    // take part.
    EXPECT_EQ(controls, tabChain(controls));
}

TEST_F(Py300Test, HolidayTickedAfterVacationRunsTheHolidayReport) {
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    // The click order matters: vacation is ticked first so that the holiday click has something to
    // clear. The status text then proves that the remaining box chose the report.
    f->chkVacation->click();
    f->chkHoliday->click();
    EXPECT_FALSE(f->chkVacation->isChecked());
    EXPECT_LT(0, preview(*f));
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("EMPLOYEE HOLIDAY PAY {YEAR-TO-DATE}: 3 rows.", host.status.toStdString());
    // The report's cursor must not outlive the run, because it belongs to the session and not to
    // the form.
    EXPECT_FALSE(session_->isOpen("empList"));

    // Neither box: the ledger report.
    f = shown();
    ASSERT_NE(nullptr, f);
    EXPECT_LT(0, preview(*f));
    EXPECT_EQ("EMPLOYEE VACATION PAY REPORT: 1 row.", host.status.toStdString());
}

TEST_F(Py300Test, AReversedRangeDoesNothingAndAnEmptyReportClosesWithANote) {
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(f->txtEmpNo1->setValue(kSecond));
    ASSERT_TRUE(f->txtEmpNo2->setValue(kFirst));
    // Both refusals in this test preview 0 pages, so isReleased() tells them apart: a reversed
    // range leaves the form open, while an empty report closes it. That is why the same form can
    // be corrected and used again below.
    EXPECT_EQ(0, preview(*f));
    EXPECT_FALSE(f->isReleased());

    // With both ends on the second employee the range is valid again, so the next print gets past
    // the range check and reaches the report itself.
    ASSERT_TRUE(f->txtEmpNo2->setValue(kSecond));
    f->chkVacation->click();
    // 1990 lies inside the box's limits of 1980 to 2050, but the second employee's entries are all
    // in the current year, so the report finds nothing.
    f->spnYr->setValue(1990);
    EXPECT_EQ(0, preview(*f));
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("EMPLOYEE VACATION PAY {YEAR-TO-DATE}: nothing to list.", host.status.toStdString());
}

// Works without the form: each pass builds the report, renders its layout from the "empList"
// cursor and closes the report before the next kind is built. Rendering has to come before
// closeVacationReport, since it reads the cursor that the build filled.
TEST_F(Py300Test, EachLayoutReadsBackFromItsPdfWithItsTitleAndRows) {
    for (VacationReport kind : {VacationReport::Ledger, VacationReport::YearToDateHoliday}) {
        VacationReportRequest r;
        r.report = kind;
        r.company = kCompany;
        r.companyName = "MAPLE MOTORS LTD";
        r.year = Date::today().year();
        r.today = Date::today();
        ASSERT_LT(0, buildVacationReport(*session_, r));
        const std::string layout = vacationReportLayout(kind);
        const std::string text =
            reportPdfText(*session_, layout, "empList", (root_ / (layout + ".pdf")).string());
        closeVacationReport(*session_);
        for (const std::string& phrase :
             {vacationReportTitle(kind), std::string("MAPLE MOTORS LTD"),
              std::string("ANNE B. ROY"), std::string("Page 1 of 1")})
            EXPECT_TRUE(torq::testing::hasPhrase(text, phrase)) << phrase << "\n" << text;
        // Each amount comes from the entries made in SetUp: 80.00 is py904 of the ledger entry,
        // and 25.00 is py545 of the second employee's history.
        EXPECT_TRUE(
            torq::testing::hasPhrase(text, kind == VacationReport::Ledger ? "80.00" : "25.00"))
            << text;
    }
}

}  // namespace
}  // namespace torq::payroll::testing

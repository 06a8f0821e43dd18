// The vacation and holiday pay reports' cursors on four employees (one
// inactive, one with a private history row) and another company sharing an
// employee number: the ledger's eight years with the balance over all
// years, method "A" accruals, the year-to-date rows of a year, and the
// selection texts with the numbers as stored or trimmed.
#include "payroll/vacation_pay_report.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/report_fixture.h"

namespace torq::payroll::testing {
namespace {

class VacationPayReportTest : public PayrollReportTest {
  protected:
    void SetUp() override {
        PayrollReportTest::SetUp();
        addReportEmployees();
        const int year = today().year();
        // ANNE: a method "A" accrual this year, a pay with vacation last
        // year, a row ten years back that counts only in the balance, and
        // a deleted row.
        row(kCompany, kFirst, Date::fromYmd(year, 2, 1), "*", "1.5", "0", "0", "0", "100.00");
        row(kCompany, kFirst, Date::fromYmd(year - 1, 7, 1), "", "0", "2.0", "50.00", "40.00");
        row(kCompany, kFirst, Date::fromYmd(year - 10, 7, 1), "", "0", "0", "300.00", "0");
        const long long gone =
            row(kCompany, kFirst, Date::fromYmd(year, 3, 1), "", "0", "9.0", "999.00", "0");
        db::Cursor& c = session_->use("py009", "gone");
        c.go(gone);
        c.markDeleted();
        session_->close("gone");
        // PAUL: only rows more than seven years back.
        row(kCompany, kSecond, Date::fromYmd(year - 8, 12, 31), "", "0", "1.0", "80.00", "20.00");
        row(kCompany, kInactive, Date::fromYmd(year, 1, 15), "", "0", "0", "25.00", "0");
        row(kOtherCompany, kFirst, Date::fromYmd(year, 1, 15), "", "0", "0", "77.00", "0");

        pay(kFirst, "100001", Date::fromYmd(2024, 1, 5), "CHQ1", "30.00", "0");
        pay(kFirst, "100002", Date::fromYmd(2024, 12, 20), "CHQ2", "0", "0");  // neither pay
        pay(kFirst, "100003", Date::fromYmd(2024, 2, 2), "VOID", "30.00", "0", "V");
        pay(kFirst, "100004", Date::fromYmd(2023, 12, 29), "LAST", "30.00", "0");
        pay(kSecond, "100001", Date::fromYmd(2024, 1, 5), "CHQ3", "0", "45.00");
        pay(kInactive, "100001", Date::fromYmd(2024, 1, 5), "CHQ4", "10.00", "0");
        pay(kPrivate, "100001", Date::fromYmd(2024, 1, 5), "CHQ5", "10.00", "0", "", true);
        history(kOtherCompany, kFirst, "100001", Date::fromYmd(2024, 1, 5), {{"py544", "5.00"}},
                "OTHER");
    }

    static Date today() { return Date::fromYmd(2026, 6, 30); }

    // A ledger row: days accrued `py913`, taken `py903`, amounts accrued
    // `py904` and paid `py905`, the accrual of method "A" `py914`.
    long long row(const char* company, const char* number, Date date, const char* star,
                  const char* accrued, const char* taken, const char* dollarsAccrued,
                  const char* paid, const char* starDollars = "0") {
        return ledger(company, number, date, star,
                      {{"py913", accrued},
                       {"py903", taken},
                       {"py904", dollarsAccrued},
                       {"py905", paid},
                       {"py914", starDollars}});
    }
    void pay(const char* number, const char* reg, Date deposit, const char* cheque,
             const char* vacation, const char* holiday, const char* voidMark = "",
             bool isPrivate = false) {
        history(kCompany, number, reg, deposit, {{"py544", vacation}, {"py545", holiday}}, cheque,
                voidMark, isPrivate);
    }

    VacationReportRequest request(VacationReport report) const {
        VacationReportRequest r;
        r.report = report;
        r.company = kCompany;
        r.year = 2024;
        r.today = today();
        return r;
    }
    std::vector<std::string> ledgerRows() {
        std::vector<std::string> out;
        db::Cursor& c = session_->cursor("empList");
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(c.text("py101") + " " + textOf(c.value("temp1")) + " " +
                          textOf(c.value("temp2")) + " " + textOf(c.value("temp3")) + " " +
                          textOf(c.value("temp4")) + " " + textOf(c.value("temp5")) + " " +
                          textOf(c.value("temp6")) + " [" + c.text("py123") + "][" +
                          c.text("cflag") + "]");
        return out;
    }
    std::vector<std::string> yearRows() {
        std::vector<std::string> out;
        db::Cursor& c = session_->cursor("empList");
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(c.text("py101") + " " + c.text("py503") + " " +
                          c.decimal("py544").toString(2) + " " + c.decimal("py545").toString(2) +
                          " [" + c.text("py123") + "]");
        return out;
    }
};

TEST_F(VacationPayReportTest, TheLedgerGivesTheYearsWithFiguresNewestFirstAndTheBalanceOfAllYears) {
    VacationReportRequest r = request(VacationReport::Ledger);
    EXPECT_EQ(2, buildVacationReport(*session_, r));
    // The accrual of method "A" shows its days but no amount; the row of ten
    // years back and PAUL's rows give no year but count in the balance:
    // 100.00 + (50.00 - 40.00) + 300.00.
    EXPECT_EQ((std::vector<std::string>{"000101 2026 1.5 0.0 0.00 0.00 410.00 [][]",
                                        "000101 2025 0.0 2.0 50.00 40.00 410.00 [][*]"}),
              ledgerRows());
    db::Cursor& h = session_->cursor("header1");
    EXPECT_EQ("EMPLOYEE VACATION PAY REPORT", h.text("rpt100"));
    session_->cursor("empList").goTop();
    EXPECT_EQ("ANNE B. ROY", session_->cursor("empList").text("cname"));

    r.includeInactive = true;
    EXPECT_EQ(3, buildVacationReport(*session_, r));
    EXPECT_EQ("000103 2026 0.0 0.0 25.00 0.00 25.00 [*][]", ledgerRows().back());
}

TEST_F(VacationPayReportTest, TheYearToDateReportsListEveryValidRowOfTheYear) {
    for (VacationReport report :
         {VacationReport::YearToDateVacation, VacationReport::YearToDateHoliday}) {
        VacationReportRequest r = request(report);
        EXPECT_EQ(3, buildVacationReport(*session_, r));
        EXPECT_EQ(
            (std::vector<std::string>{"000101 CHQ1 30.00 0.00 [Y]", "000101 CHQ2 0.00 0.00 [Y]",
                                      "000102 CHQ3 0.00 45.00 [Y]"}),
            yearRows());
        EXPECT_EQ("{ YEAR 2024 }", session_->cursor("header1").text("rpt103"));
    }
    EXPECT_EQ("EMPLOYEE HOLIDAY PAY {YEAR-TO-DATE}", session_->cursor("header1").text("rpt100"));

    VacationReportRequest r = request(VacationReport::YearToDateVacation);
    r.includeInactive = true;
    r.payrollManager = true;
    buildVacationReport(*session_, r);
    EXPECT_EQ((std::vector<std::string>{"000101 CHQ1 30.00 0.00 [Y]", "000101 CHQ2 0.00 0.00 [Y]",
                                        "000102 CHQ3 0.00 45.00 [Y]", "000103 CHQ4 10.00 0.00 [N]",
                                        "000104 CHQ5 10.00 0.00 [Y]"}),
              yearRows());
    r.year = 2023;
    buildVacationReport(*session_, r);
    EXPECT_EQ((std::vector<std::string>{"000101 LAST 30.00 0.00 [Y]"}), yearRows());
}

TEST_F(VacationPayReportTest, AStartAloneTakesTheEmployeesFromItOn) {
    VacationReportRequest r = request(VacationReport::YearToDateHoliday);
    r.employees = {kSecond, ""};
    buildVacationReport(*session_, r);
    EXPECT_EQ((std::vector<std::string>{"000102 CHQ3 0.00 45.00 [Y]"}), yearRows());
    EXPECT_EQ("Starting From 000102   { YEAR 2024 }", session_->cursor("header1").text("rpt103"));
}

TEST_F(VacationPayReportTest, TheLedgerKeepsTheNumbersAsStoredAndTheYearToDateReportsTrimThem) {
    struct Case {
        VacationReport report;
        const char* from;
        const char* to;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {VacationReport::Ledger, "12", "40", "From 12     To 40    "},
             {VacationReport::Ledger, "12", "", "Starting From 12    "},
             {VacationReport::Ledger, "", "", ""},
             {VacationReport::YearToDateVacation, "12", "40", "From 12 To 40   { YEAR 2024 }"},
             {VacationReport::YearToDateHoliday, "", "40", "Up To 40   { YEAR 2024 }"},
             {VacationReport::YearToDateHoliday, "", "", "{ YEAR 2024 }"}}) {
        VacationReportRequest r = request(c.report);
        r.employees = {c.from, c.to};
        EXPECT_EQ(c.text, vacationSelectionText(r));
    }
}

}  // namespace
}  // namespace torq::payroll::testing

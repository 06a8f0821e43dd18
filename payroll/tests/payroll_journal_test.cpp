// The payroll journal's cursors on four employees (one inactive, one with
// only a private row) and another company sharing an employee number: the
// rows a month selects with their department order, the totals with their
// factors summed unrounded, the second pension contributions, the Quebec
// split, the summary, the layout each choice gives and the selection text.
#include "payroll/payroll_journal.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "support/report_fixture.h"

namespace torq::payroll::testing {
namespace {

class PayrollJournalTest : public PayrollReportTest {
  protected:
    void SetUp() override {
        PayrollReportTest::SetUp();
        addReportEmployees();
        for (const auto& [number, dept] : {std::pair{kFirst, "200"}, std::pair{kSecond, "100"},
                                           std::pair{kInactive, "100"}, std::pair{kPrivate, "300"}})
            setEmployee(number, {{"py119", Value::character(dept)}});
        // ANNE: two May pays (two deposits, their references whole), a void
        // one and a June one.
        history(kCompany, kFirst, "100001", may(3),
                {{"py504", "1000.00"},
                 {"py505", "700.00"},
                 {"py506", "100.00"},
                 {"py535", "10.01"},
                 {"py536", "40.00"},
                 {"py585", "5.00"},
                 {"py539", "100.00"},
                 {"py529", "10.00"},
                 {"py540", "50.00"},
                 {"py579", "2.00"},
                 {"py584", "50.00"},
                 {"py580", "20.00"},
                 {"py544", "30.00"},
                 {"py534", "8.00"},
                 {"py582", "3.00"},
                 {"py538", "6.00"},
                 {"py519", "1.5"}},
                "DEFT0001");
        history(kCompany, kFirst, "100002", may(17),
                {{"py504", "1000.00"}, {"py505", "750.00"}, {"py535", "1.01"}, {"py536", "40.00"}},
                "DEFT0002");
        history(kCompany, kFirst, "100003", may(10), {{"py504", "9999.00"}}, "VOID", "V");
        history(kCompany, kFirst, "100004", Date::fromYmd(2024, 6, 7), {{"py504", "500.00"}},
                "JUNE");
        // PAUL: one May pay with the provincial pension and its second part.
        history(kCompany, kSecond, "100001", may(3),
                {{"py504", "800.00"},
                 {"py505", "600.00"},
                 {"py537", "30.00"},
                 {"py586", "4.00"},
                 {"py535", "8.00"}},
                "CHQ3");
        history(kCompany, kInactive, "100001", may(3), {{"py504", "300.00"}, {"py505", "250.00"}},
                "CHQ4");
        history(kCompany, kPrivate, "100001", may(3), {{"py504", "400.00"}, {"py505", "300.00"}},
                "CHQ5", "", true);
        history(kOtherCompany, kFirst, "100001", may(3), {{"py504", "7777.00"}}, "OTHER");
    }

    static Date may(int day) { return Date::fromYmd(2024, 5, day); }

    JournalRequest may2024() const {
        JournalRequest r;
        r.company = kCompany;
        r.companyName = "MAPLE MOTORS LTD";
        r.month = 5;
        r.year = 2024;
        return r;
    }
    // Each row of `alias` as "employee cheque gross".
    std::vector<std::string> rowsOf(const char* alias) {
        std::vector<std::string> out;
        db::Cursor& c = session_->cursor(alias);
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(c.text("py101") + " " + c.text("py503") + " " +
                          c.decimal("py504").toString(2));
        return out;
    }
    std::string header(const char* field) {
        return textOf(session_->cursor("header1").value(field));
    }
};

TEST_F(PayrollJournalTest, AMonthListsTheValidRowsOfTheCompanyByDepartmentWithTheirTotals) {
    const JournalRun run = buildPayrollJournal(*session_, may2024());
    EXPECT_EQ("PY600", run.layout);
    EXPECT_EQ("emplist", run.cursor);
    EXPECT_EQ(4, run.rows);
    // Collected in employee order; printed by department, in that order within one.
    EXPECT_EQ((std::vector<std::string>{"000101 DEFT0001 1000.00", "000101 DEFT0002 1000.00",
                                        "000102 CHQ3 800.00", "000103 CHQ4 300.00"}),
              rowsOf("XempList"));
    EXPECT_EQ((std::vector<std::string>{"000102 CHQ3 800.00", "000103 CHQ4 300.00",
                                        "000101 DEFT0001 1000.00", "000101 DEFT0002 1000.00"}),
              rowsOf("emplist"));
    db::Cursor& first = session_->cursor("XempList");
    first.goTop();
    EXPECT_EQ("ANNE B. ROY", first.text("cname"));
    EXPECT_EQ("200", first.text("py119"));
    EXPECT_EQ("45.00", first.decimal("py536").toString(2));  // CPP with CPP2
    first.skip(2);
    EXPECT_EQ("34.00", first.decimal("py537").toString(2));  // QPP with QPP2

    EXPECT_EQ("PAYROLL JOURNAL", header("rpt100"));
    EXPECT_EQ("MAPLE MOTORS LTD", header("rpt101"));
    EXPECT_EQ("3", header("rpt209"));
    EXPECT_EQ("3100.00", header("rpt208"));  // nor the void, June, private or other company's rows
    EXPECT_EQ("50.00", header("rpt200"));    // 50.00 + 0 extra
    EXPECT_EQ("68.00", header("rpt201"));    // 2 x (30.00 + 4.00)
    EXPECT_EQ("6.00", header("rpt202"));
    EXPECT_EQ("110.00", header("rpt204"));
    EXPECT_EQ("170.00", header("rpt205"));  // 2 x (40.00 + 5.00 + 40.00)
    // 2.4 x (10.01 + 1.01 + 8.00) = 45.648: summed before rounding, not 24.02 + 2.42 + 19.20.
    EXPECT_EQ("45.65", header("rpt206"));
    EXPECT_EQ("4.80", header("rpt210"));
    EXPECT_EQ("325.65", header("rpt207"));  // 110 + 170 + 45.648
    EXPECT_EQ("128.80", header("rpt203"));  // 50 + 68 + 4.80 + 6
    EXPECT_EQ("3000.00", header("t01"));    // 3100 less the commission
    EXPECT_EQ("30.00", header("t01a"));
    EXPECT_EQ("50.00", header("t01c"));
    EXPECT_EQ("1.50", header("t06"));
    EXPECT_EQ("21.02", header("t10"));    // EI with QPIP outside Quebec
    EXPECT_EQ("85.00", header("t11"));    // CPP with CPP2
    EXPECT_EQ("34.00", header("t12"));    // QPP with QPP2
    EXPECT_EQ("5.00", header("t13"));     // the health fund less its credit
    EXPECT_EQ("2320.00", header("t14"));  // net pay and the advance repaid
}

TEST_F(PayrollJournalTest, AQuebecCompanySplitsInsuranceParentalInsuranceAndBothPensions) {
    JournalRequest r = may2024();
    r.quebec = true;
    const JournalRun run = buildPayrollJournal(*session_, r);
    EXPECT_EQ("PY600qc", run.layout);
    EXPECT_EQ("19.02", header("t10"));
    EXPECT_EQ("2.00", header("t11"));
    EXPECT_EQ("119.00", header("t12"));
    EXPECT_EQ("170.00", header("rpt205"));
}

TEST_F(PayrollJournalTest, EmployeesAndRowsTakenFollowTheBoxesAndTheUser) {
    struct Case {
        const char* what;
        bool inactive, excluded, manager;
        int employees;
        const char* gross;
    };
    setEmployee(kSecond, {{"py1g0", Value::logical(true)}});
    for (const Case& c : std::vector<Case>{
             {"default", true, false, false, 2, "2300.00"},
             {"no inactive", false, false, false, 1, "2000.00"},
             {"excluded too", true, true, false, 3, "3100.00"},
             {"a payroll manager sees the private row", true, true, true, 4, "3500.00"}}) {
        JournalRequest r = may2024();
        r.includeInactive = c.inactive;
        r.includeExcluded = c.excluded;
        r.payrollManager = c.manager;
        const JournalRun run = buildPayrollJournal(*session_, r);
        EXPECT_EQ(c.employees, run.employees) << c.what;
        EXPECT_EQ(c.gross, header("rpt208")) << c.what;
    }
}

TEST_F(PayrollJournalTest, DatesGivenReplaceTheMonthEitherEndAlone) {
    struct Case {
        Date start, end;
        std::vector<std::string> rows;
    };
    for (const Case& c : std::vector<Case>{
             {may(17), Date(), {"000101 DEFT0002 1000.00", "000101 JUNE 500.00"}},
             {Date(), may(3), {"000101 DEFT0001 1000.00", "000102 CHQ3 800.00", "000103 CHQ4 300.00"}},
             {may(4), Date::fromYmd(2024, 6, 7), {"000101 DEFT0002 1000.00", "000101 JUNE 500.00"}}}) {
        JournalRequest r = may2024();
        r.month = 1;  // ignored with a date
        r.start = c.start;
        r.end = c.end;
        buildPayrollJournal(*session_, r);
        EXPECT_EQ(c.rows, rowsOf("XempList")) << c.start.toDtos() << "-" << c.end.toDtos();
    }
}

TEST_F(PayrollJournalTest, TheChoiceOfReportGivesItsLayoutAndAnEmptyMonthOnlyTheTotalsPage) {
    struct Case {
        bool summary, page, quebec;
        const char* from;
        const char* to;
        int month;
        const char* layout;
    };
    for (const Case& c : std::vector<Case>{{false, false, false, kFirst, kFirst, 5, "PY100d"},
                                           {false, false, true, kFirst, kFirst, 5, "PY100d"},
                                           {false, true, false, kFirst, kFirst, 5, "PY601"},
                                           {true, false, false, kFirst, kFirst, 5, "PY602"},
                                           {true, true, false, "", "", 5, "PY602"},
                                           {true, true, true, "", "", 5, "PY602qc"},
                                           {false, true, true, "", "", 5, "PY601qc"},
                                           {false, false, false, "", "", 2, ""},
                                           {true, false, false, "", "", 2, ""},
                                           {false, true, false, "", "", 2, "PY601"}}) {
        JournalRequest r = may2024();
        r.summary = c.summary;
        r.summaryPageOnly = c.page;
        r.quebec = c.quebec;
        r.employees = {c.from, c.to};
        r.month = c.month;
        const JournalRun run = buildPayrollJournal(*session_, r);
        EXPECT_EQ(c.layout, run.layout) << c.summary << c.page << c.quebec << c.from << c.month;
    }
    // The empty month's totals page: one header row of zeros.
    EXPECT_EQ("header1", buildPayrollJournal(*session_,
                                             [&] {
                                                 JournalRequest r = may2024();
                                                 r.month = 2;
                                                 r.summaryPageOnly = true;
                                                 return r;
                                             }())
                             .cursor);
    EXPECT_EQ("0.00", header("rpt207"));
    EXPECT_EQ("0", header("rpt209"));
}

TEST_F(PayrollJournalTest, TheSummaryHasOneRowPerEmployeeSortedByDepartmentAndEmployee) {
    JournalRequest r = may2024();
    r.summary = true;
    buildPayrollJournal(*session_, r);
    EXPECT_EQ((std::vector<std::string>{"000101  2000.00", "000102  800.00", "000103  300.00"}),
              rowsOf("YempList"));
    EXPECT_EQ((std::vector<std::string>{"000102  800.00", "000103  300.00", "000101  2000.00"}),
              rowsOf("emplist"));
    db::Cursor& s = session_->cursor("YempList");
    s.goTop();
    EXPECT_EQ("85.00", s.decimal("py536").toString(2));
    EXPECT_EQ("11.02", s.decimal("py535").toString(2));
    EXPECT_TRUE(s.date("py543").isEmpty());
    EXPECT_EQ("", s.text("py509"));
}

TEST_F(PayrollJournalTest, TheSelectionTextNamesTheRangeAndTheMonthOrTheDates) {
    struct Case {
        const char* from;
        const char* to;
        Date start, end;
        const char* text;
    };
    ValueSettings settings;
    settings.century = true;
    for (const Case& c : std::vector<Case>{
             {"", "", Date(), Date(), "{ MONTH  5  YEAR 2024 }"},
             {"000101", "000102", Date(), Date(),
              "From 000101 To 000102   { MONTH  5  YEAR 2024 }"},
             {"", "000102", Date(), Date(), "Up To 000102   { MONTH  5  YEAR 2024 }"},
             {"000101", "", Date(), Date(), "Starting From 000101   { MONTH  5  YEAR 2024 }"},
             {"", "", may(3), Date(), "{ FROM: 05/03/2024 }"},
             {"", "", Date(), may(3), "{ TO: 05/03/2024 }"},
             {"000101", "", may(3), may(17),
              "Starting From 000101   { FROM: 05/03/2024   TO: 05/17/2024 }"}}) {
        JournalRequest r = may2024();
        r.employees = {c.from, c.to};
        r.start = c.start;
        r.end = c.end;
        EXPECT_EQ(c.text, journalSelectionText(r, settings));
    }
    JournalRequest r = may2024();
    r.month = 12;
    EXPECT_EQ("{ MONTH 12  YEAR 2024 }", journalSelectionText(r, settings));
}

TEST_F(PayrollJournalTest, ARangeTakesOnlyItsEmployees) {
    JournalRequest r = may2024();
    r.employees = {kSecond, ""};
    buildPayrollJournal(*session_, r);
    EXPECT_EQ((std::vector<std::string>{"000102 CHQ3 800.00", "000103 CHQ4 300.00"}),
              rowsOf("XempList"));
    EXPECT_NE(std::string::npos, header("rpt103").find("Starting From 000102"));
    r.employees = {"", kSecond};
    buildPayrollJournal(*session_, r);
    EXPECT_EQ((std::vector<std::string>{"000101 DEFT0001 1000.00", "000101 DEFT0002 1000.00",
                                        "000102 CHQ3 800.00"}),
              rowsOf("XempList"));
}

TEST_F(PayrollJournalTest, TotalsPastTenMillionAreKeptWhole) {
    for (const char* reg : {"200001", "200002"})
        history(kCompany, kSecond, reg, may(24), {{"py504", "9000000.00"}, {"py539", "4000000.00"}},
                reg);
    buildPayrollJournal(*session_, may2024());
    EXPECT_EQ("18003100.00", header("rpt208"));
    EXPECT_EQ("8000110.00", header("rpt204"));
}

}  // namespace
}  // namespace torq::payroll::testing

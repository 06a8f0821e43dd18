// The employee readers, the removal of a payroll record, the open-line
// guard, the history reader's options and the three ledger balances, on a
// fixture of two employees of one company and one of another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/employees.h"
#include "payroll/payroll_history.h"
#include "platform/db/cursor.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

class PayrollRecordsTest : public PayrollTest {
  protected:
    void SetUp() override {
        PayrollTest::SetUp();
        addEmployees();
    }
    // A history row of kFirst (or `employee`) in `register` deposited on
    // `deposit` with its CPP `py536`.
    void history(const char* reg, Date deposit, const char* cpp, const char* voidMark = "",
                 bool isPrivate = false, const char* company = kCompany,
                 const char* employee = kFirst) {
        append("py005", {{"py500", Value::character(company)},
                         {"py501", Value::character(reg)},
                         {"py502", Value::character(employee)},
                         {"py536", Value::numeric(money(cpp))},
                         {"py543", Value::date(deposit)},
                         {"py548", Value::character(voidMark)},
                         {"py581", Value::logical(isPrivate)}});
    }
};

TEST_F(PayrollRecordsTest, AnEmployeeIsFoundByCompanyAndNumberAndADeletedOneIsMissing) {
    EXPECT_NE(0, employeeRecno(*session_, kCompany, kFirst));
    EXPECT_NE(employeeRecno(*session_, kCompany, kFirst),
              employeeRecno(*session_, kOtherCompany, kFirst));
    EXPECT_EQ(0, employeeRecno(*session_, kCompany, "000999"));
    // A number that only begins another one is not that employee.
    EXPECT_EQ(0, employeeRecno(*session_, kCompany, "00010"));
    db::Cursor& employees = session_->use("py001");
    ASSERT_TRUE(seekEmployee(employees, kCompany, kSecond));
    employees.markDeleted();
    EXPECT_EQ(0, employeeRecno(*session_, kCompany, kSecond));
    EXPECT_FALSE(seekEmployee(employees, kCompany, kSecond));
    EXPECT_TRUE(employees.eof());
}

TEST(PayrollNames, ThePrintedNameLeavesOutABlankMiddleInitial) {
    const struct {
        const char *first, *middle, *last, *printed;
    } cases[] = {{"ANNE  ", "B.   ", "ROY ", "ANNE B. ROY"},
                 {"PAUL", "     ", "LEE", "PAUL LEE"},
                 {"  CHER", "", "", "CHER"},
                 {"", "", "LEE", "LEE"}};
    for (const auto& c : cases) EXPECT_EQ(c.printed, printedName(c.first, c.middle, c.last));
}

TEST(PayrollPeriods, EachPayCodeHasItsPeriodsPerYear) {
    const std::pair<const char*, int> cases[] = {{"W", 52}, {"B", 26}, {"S", 24}, {"M", 12},
                                                 {"H", 52}, {"O", 52}, {" ", 52}, {"B ", 26}};
    for (const auto& [code, periods] : cases) EXPECT_EQ(periods, periodsPerYear(code)) << code;
}

TEST(PayrollManager, OnlyPosition31OfTheAccessOptionsMakesAPayrollManager) {
    const std::string none(40, '0');
    std::string manager = none;
    manager[30] = '1';
    std::string neighbour = none;
    neighbour[31] = '1';
    EXPECT_TRUE(isPayrollManager(manager));
    EXPECT_FALSE(isPayrollManager(none));
    EXPECT_FALSE(isPayrollManager(neighbour));
    EXPECT_FALSE(isPayrollManager(std::string(30, '1')));
}

TEST_F(PayrollRecordsTest, ARemovedRecordLeavesTheCompanyAtOnceAndStaysUntilThePack) {
    addFile(kCompany, "100001", 2);
    db::Cursor& lines = session_->use("py004");
    lines.setOrder("PY004A");
    ASSERT_TRUE(lines.seek(std::string("ABC  100001")));
    removePayrollRecord(lines);
    const auto all = rows("py004", true);
    ASSERT_EQ(2u, all.size());
    int removed = 0;
    for (const auto& row : all)
        if (row.at("_deleted").asBool()) {
            ++removed;
            EXPECT_EQ("", textOf(row.at("py400")));
            EXPECT_EQ("100001", textOf(row.at("py401")));
        }
    EXPECT_EQ(1, removed);
    EXPECT_EQ(1u, rowsWhere("py004", "py400", kCompany).size());
}

TEST_F(PayrollRecordsTest, AnEmployeeWithALineOfAnUnpostedFileMayNotBeRemoved) {
    // File 100001 is open with kFirst's line; 100002 posted with kSecond's.
    addFile(kCompany, "100001", 0);
    addFile(kCompany, "100002", 0);
    append("py004", {{"py400", Value::character(kCompany)},
                     {"py401", Value::character("100001")},
                     {"py402", Value::character(kFirst)}});
    append("py004", {{"py400", Value::character(kCompany)},
                     {"py401", Value::character("100002")},
                     {"py402", Value::character(kSecond)},
                     {"py409", Value::character("*")}});
    db::Cursor& files = session_->use("py003");
    files.setOrder("PY003A");
    ASSERT_TRUE(files.seek(std::string("ABC  100002")));
    files.replace("py303", Value::character("*"));
    // The other company's open file holds kSecond too: not ours.
    addFile(kOtherCompany, "100001", 0);
    append("py004", {{"py400", Value::character(kOtherCompany)},
                     {"py401", Value::character("100001")},
                     {"py402", Value::character(kSecond)}});
    EXPECT_TRUE(employeeHasOpenLine(*session_, kCompany, kFirst));
    EXPECT_FALSE(employeeHasOpenLine(*session_, kCompany, kSecond));
    EXPECT_TRUE(employeeHasOpenLine(*session_, kOtherCompany, kSecond));
    EXPECT_FALSE(employeeHasOpenLine(*session_, kOtherCompany, kFirst));
}

TEST_F(PayrollRecordsTest, TheHistoryReaderCountsTheRowsItsOptionsAsk) {
    history("000001", Date::fromYmd(2023, 12, 29), "10.00");
    history("000002", Date::fromYmd(2024, 1, 12), "20.00");
    history("000002", Date::fromYmd(2024, 1, 12), "25.00");  // a second file of the register
    history("000003", Date::fromYmd(2024, 2, 9), "40.00", "V");
    history("000004", Date::fromYmd(2024, 2, 23), "80.00", "", true);
    history("000005", Date::fromYmd(2024, 3, 8), "160.00");
    history("000005", Date::fromYmd(2024, 3, 8), "320.00", "", false, kCompany, kSecond);
    history("000005", Date::fromYmd(2024, 3, 8), "640.00", "", false, kOtherCompany);
    const auto options = [](std::optional<int> year, std::optional<Date> before,
                            std::string other, bool priv) {
        HistoryRows h;
        h.depositYear = year;
        h.before = before;
        h.otherThanRegister = std::move(other);
        h.withPrivate = priv;
        return h;
    };
    const struct {
        const char* name;
        HistoryRows which;
        long long rows;
        const char* cpp;
    } cases[] = {
        {"every valid row", options({}, {}, "", false), 4, "215.00"},
        {"with the private row", options({}, {}, "", true), 5, "295.00"},
        {"deposit year 2024", options(2024, {}, "", true), 4, "285.00"},
        {"before March", options(2024, Date::fromYmd(2024, 3, 8), "", true), 3, "125.00"},
        {"another register", options(2024, {}, "000002", true), 2, "240.00"},
        {"a year without rows", options(2025, {}, "", true), 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        long long visited = 0;
        EXPECT_EQ(c.rows, forEachHistoryRow(*session_, kCompany, kFirst, c.which,
                                            [&](const db::Cursor&) { ++visited; }));
        EXPECT_EQ(c.rows, visited);
        EXPECT_EQ(money(c.cpp), historySums(*session_, kCompany, kFirst, c.which, {"py536"})[0]);
    }
}

TEST_F(PayrollRecordsTest, TheLedgerBalancesFollowTheirRows) {
    const Date d = Date::fromYmd(2024, 4, 30);
    const auto vacation = [&](const char* employee, const char* accrualMark, const char* owed,
                              const char* paid, const char* accrued) {
        append("py009", {{"py900", Value::character(kCompany)},
                         {"py901", Value::character(employee)},
                         {"py902", Value::date(d)},
                         {"py904", Value::numeric(money(owed))},
                         {"py905", Value::numeric(money(paid))},
                         {"py907", Value::character(accrualMark)},
                         {"py914", Value::numeric(money(accrued))}});
    };
    // kFirst, method "A": an accrual of 300.00, a payment of 120.00.
    vacation(kFirst, "*", "0", "0", "300.00");
    vacation(kFirst, " ", "0", "120.00", "0");
    // kSecond, method "B": accrual equal to the pay leaves nothing owed.
    vacation(kSecond, " ", "55.50", "55.50", "0");
    const auto advance = [&](const char* employee, const char* amount) {
        append("py00c", {{"pyc00", Value::character(kCompany)},
                         {"pyc01", Value::character(employee)},
                         {"pyc02", Value::date(d)},
                         {"pyc03", Value::numeric(money(amount))}});
    };
    advance(kFirst, "250.00");
    advance(kSecond, "400.00");
    advance(kSecond, "-400.00");
    const auto medical = [&](const char* employee, const char* mark, const char* in,
                             const char* used) {
        append("py00b", {{"pyb00", Value::character(kCompany)},
                         {"pyb01", Value::character(employee)},
                         {"pyb02", Value::date(d)},
                         {"pyb04", Value::numeric(money(in))},
                         {"pyb05", Value::numeric(money(used))},
                         {"pyb07", Value::character(mark)}});
    };
    medical(kFirst, "*", "90.00", "0");
    medical(kFirst, " ", "0", "35.00");
    medical(kFirst, " ", "1000.00", "0");  // a use row's accrual column is not read
    // The other company's rows of the same employee number count nowhere here.
    append("py009", {{"py900", Value::character(kOtherCompany)},
                     {"py901", Value::character(kFirst)},
                     {"py907", Value::character("*")},
                     {"py914", Value::numeric(money("999.00"))}});
    append("py00c", {{"pyc00", Value::character(kOtherCompany)},
                     {"pyc01", Value::character(kSecond)},
                     {"pyc03", Value::numeric(money("999.00"))}});
    const struct {
        const char* employee;
        const char *vacation, *medical, *advance;
    } cases[] = {{kFirst, "180.00", "55.00", "250.00"},
                 {kSecond, "0.00", "0.00", "0.00"},
                 {"000777", "0.00", "0.00", "0.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.employee);
        EXPECT_EQ(money(c.vacation), vacation_owed(*session_, kCompany, c.employee));
        EXPECT_EQ(money(c.medical), medical_plan_balance(*session_, kCompany, c.employee));
        EXPECT_EQ(money(c.advance), advance_balance(*session_, kCompany, c.employee));
    }
    EXPECT_EQ(3u, rowsWhere("py00c", "pyc00", kCompany).size());
}

TEST_F(PayrollRecordsTest, TheVacationFiguresAreGroupedByTheYearOfTheirDate) {
    const auto row = [&](Date d, const char* mark, const char* taken, const char* owed,
                         const char* paid, const char* daysAccrued) {
        append("py009", {{"py900", Value::character(kCompany)},
                         {"py901", Value::character(kFirst)},
                         {"py902", Value::date(d)},
                         {"py903", Value::numeric(money(taken))},
                         {"py904", Value::numeric(money(owed))},
                         {"py905", Value::numeric(money(paid))},
                         {"py907", Value::character(mark)},
                         {"py913", Value::numeric(money(daysAccrued))}});
    };
    row(Date::fromYmd(2023, 6, 30), "*", "0", "0", "0", "10.0");
    row(Date::fromYmd(2023, 8, 15), " ", "5.0", "0", "400.00", "0");
    row(Date::fromYmd(2024, 1, 31), "*", "0", "0", "0", "1.5");
    row(Date::fromYmd(2024, 2, 29), " ", "0", "80.00", "30.00", "7.0");
    const std::vector<VacationYear> years = vacationYears(*session_, kCompany, kFirst);
    ASSERT_EQ(2u, years.size());
    EXPECT_EQ(2023, years[0].year);
    EXPECT_EQ(money("10.0"), years[0].daysAccrued);
    EXPECT_EQ(money("5.0"), years[0].daysTaken);
    EXPECT_EQ(money("400.00"), years[0].dollarsPaid);
    EXPECT_EQ(2024, years[1].year);
    EXPECT_EQ(money("1.5"), years[1].daysAccrued);  // 7.0 is on a row that accrues no days
    EXPECT_EQ(money("80.00"), years[1].dollarsAccrued);
    EXPECT_EQ(money("30.00"), years[1].dollarsPaid);
    EXPECT_TRUE(vacationYears(*session_, kCompany, kSecond).empty());
}

}  // namespace
}  // namespace torq::payroll

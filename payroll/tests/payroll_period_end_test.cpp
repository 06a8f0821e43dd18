// The payroll month-end packs every company's deleted payroll rows, or
// nothing while a payroll table is in use; the year-end sets the employees'
// year-to-date totals to their posted history of the new payroll year,
// outside January for "SUPERVISOR" only.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ledger/period_end.h"
#include "payroll/employees.h"
#include "payroll/payroll_period_end.h"
#include "platform/db/cursor.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

const std::vector<std::string> kTotals = {"py163", "py164", "py165", "py166",
                                          "py1e4", "py1g5", "py1g6"};
const std::vector<std::string> kSources = {"py536", "py537", "py535", "py538",
                                           "py579", "py585", "py586"};

class PayrollPeriodEndTest : public PayrollTest {
  protected:
    void SetUp() override {
        PayrollTest::SetUp();
        addEmployees();
        // Every employee starts with totals 11.11 ... 77.77 and a loan balance.
        db::Cursor& e = session_->use("py001", "totals");
        for (e.goTop(); !e.eof(); e.skip()) {
            db::FieldValues v = {{"py142", Value::numeric(money("500.00"))}};
            for (size_t i = 0; i < kTotals.size(); ++i)
                v.emplace_back(kTotals[i], Value::numeric(money(start(i).c_str())));
            e.replace(v);
        }
        session_->close("totals");
    }
    static std::string start(size_t i) {
        const std::string d(1, char('1' + i));
        return d + d + "." + d + d;
    }
    // A history row of `employee` deposited on `deposit`, each source field
    // holding `amount` times its position (1 to 7).
    void posted(const char* employee, Date deposit, int amount, const char* voidMark = "",
                bool isPrivate = false) {
        db::FieldValues v = {
            {"py500", Value::character(kCompany)}, {"py501", Value::character("000001")},
            {"py502", Value::character(employee)}, {"py543", Value::date(deposit)},
            {"py548", Value::character(voidMark)}, {"py581", Value::logical(isPrivate)}};
        for (size_t i = 0; i < kSources.size(); ++i)
            v.emplace_back(kSources[i], Value::numeric(Decimal::fromInt(amount * int(i + 1))));
        append("py005", v);
    }
    // The seven totals of an employee, as texts.
    std::vector<std::string> totals(const char* company, const char* employee) {
        db::Cursor& e = session_->use("py001", "read_totals");
        std::vector<std::string> out;
        if (seekEmployee(e, company, employee))
            for (const std::string& f : kTotals) out.push_back(textOf(e.value(f)));
        session_->close("read_totals");
        return out;
    }
    std::vector<std::string> unchanged() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < kTotals.size(); ++i) out.push_back(start(i));
        return out;
    }
    YearEndResult yearEnd(const char* user, Date today) {
        return runPayrollYearEnd(*session_, {kCompany, user, today});
    }
};

using Totals = std::vector<std::string>;
const Totals kZero(7, "0.00");

TEST_F(PayrollPeriodEndTest, AYearEndOutsideJanuaryByAnotherUserChangesNothing) {
    const YearEndResult r = yearEnd("CLERK", Date::fromYmd(2024, 3, 14));
    EXPECT_FALSE(r.done);
    ASSERT_EQ(1u, r.messages.size());
    EXPECT_EQ(yearEndRefusedMessage(), r.messages[0]);
    EXPECT_EQ(
        "THE CURRENT SYSTEM DATE DOES NOT MATCH THE CALENDAR YEAR-END DATE.\n"
        "USER-ID 'SUPERVISOR' MUST BE USED TO UPDATE AND RE-SET YEAR-TO-DATE FIGURES.\n"
        "YEAR-END UPDATE ON EMPLOYEE RECORDS WILL NOT BE PERFORMED.",
        r.messages[0].text);
    EXPECT_EQ("Warning", r.messages[0].title);
    EXPECT_EQ(unchanged(), totals(kCompany, kFirst));
    EXPECT_EQ(unchanged(), totals(kCompany, kSecond));
}

TEST_F(PayrollPeriodEndTest, AYearEndSetsTheTotalsOfTheCompanysEmployeesToTheYearsPostings) {
    // The posted history: last year's, a void row and a private row.
    posted(kFirst, Date::fromYmd(2023, 12, 29), 1000);
    posted(kFirst, Date::fromYmd(2024, 1, 12), 1);
    posted(kFirst, Date::fromYmd(2024, 2, 9), 2);
    posted(kFirst, Date::fromYmd(2024, 3, 8), 500, "V");
    posted(kFirst, Date::fromYmd(2024, 3, 8), 4, "", true);
    const struct {
        const char* name;
        const char* user;
        Date today;
        Totals first, second;
    } cases[] = {
        {"a supervisor in March",
         "SUPERVISOR",
         Date::fromYmd(2024, 3, 14),
         {"7.00", "14.00", "21.00", "28.00", "35.00", "42.00", "49.00"},
         kZero},
        {"any user in January",
         "CLERK",
         Date::fromYmd(2024, 1, 20),
         {"7.00", "14.00", "21.00", "28.00", "35.00", "42.00", "49.00"},
         kZero},
        {"a run in December is for the next year",
         "SUPERVISOR",
         Date::fromYmd(2023, 12, 30),
         {"7.00", "14.00", "21.00", "28.00", "35.00", "42.00", "49.00"},
         kZero},
        {"a year without postings", "SUPERVISOR", Date::fromYmd(2025, 3, 1), kZero, kZero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const YearEndResult r = yearEnd(c.user, c.today);
        EXPECT_TRUE(r.done);
        EXPECT_TRUE(r.messages.empty());
        EXPECT_EQ(2, r.employees);
        EXPECT_EQ(c.first, totals(kCompany, kFirst));
        EXPECT_EQ(c.second, totals(kCompany, kSecond));
        EXPECT_EQ(unchanged(), totals(kOtherCompany, kFirst));
    }
    // The loan balance and every other field keep their values.
    EXPECT_EQ("500.00", textOf(rowsWhere("py001", "py101", kSecond)[0].at("py142")));
}

TEST_F(PayrollPeriodEndTest, ASecondYearEndAfterJanuarysPostingKeepsThatPosting) {
    const YearEndResult first = yearEnd("SUPERVISOR", Date::fromYmd(2024, 1, 2));
    EXPECT_TRUE(first.done);
    EXPECT_EQ(kZero, totals(kCompany, kFirst));
    posted(kFirst, Date::fromYmd(2024, 1, 12), 3);
    ASSERT_TRUE(yearEnd("CLERK", Date::fromYmd(2024, 1, 15)).done);
    EXPECT_EQ("3.00", totals(kCompany, kFirst)[0]);
    EXPECT_EQ(kZero, totals(kCompany, kSecond));
}

TEST_F(PayrollPeriodEndTest, AYearEndPassesOverADeletedEmployee) {
    db::Cursor& e = session_->use("py001");
    ASSERT_TRUE(seekEmployee(e, kCompany, kSecond));
    e.markDeleted();
    session_->close("py001");
    const YearEndResult r = yearEnd("SUPERVISOR", Date::fromYmd(2024, 6, 1));
    EXPECT_EQ(1, r.employees);
    db::Session::SettingsGuard guard(*session_);
    session_->setDeleted(false);
    for (const auto& row : rows("py001", true))
        if (textOf(row.at("py101")) == kSecond && textOf(row.at("py100")) == kCompany) {
            EXPECT_EQ(start(0), textOf(row.at("py163")));
        }
}

TEST_F(PayrollPeriodEndTest, TheMonthEndRemovesTheDeletedRowsOfEveryCompany) {
    addFile(kCompany, "100001", 3);
    addFile(kOtherCompany, "100001", 2);
    for (const char* table : {"py004", "py003"}) {
        db::Cursor& c = session_->use(table);
        c.goTop();
        removePayrollRecord(c);  // a line (or file) of the first company
        c.goBottom();
        c.markDeleted();  // one of the other company, left with its code
        session_->close(table);
    }
    const MonthEndResult r = runPayrollMonthEnd(*session_);
    EXPECT_TRUE(r.done);
    EXPECT_TRUE(r.busy.empty());
    EXPECT_EQ(4, r.removed);
    EXPECT_EQ(int(monthEndTables().size()) -
                  int(!catalogue_->find(db::DatabaseKind::Company, "py007")) -
                  int(!catalogue_->find(db::DatabaseKind::Company, "py00a")),
              r.tables);
    EXPECT_EQ(3u, rows("py004", true).size());
    EXPECT_EQ(0u, rows("py003", true).size());
    for (const auto& row : rows("py004", true)) EXPECT_FALSE(row.at("_deleted").asBool());
    EXPECT_EQ(3u, rows("py001", true).size());
}

TEST_F(PayrollPeriodEndTest, AMonthEndWithATableInUsePacksNothingAndNamesIt) {
    addFile(kCompany, "100001", 2);
    {
        db::Cursor& c = session_->use("py004");
        c.goTop();
        removePayrollRecord(c);
        session_->close("py004");
    }
    auto other = newSession();
    other->use("py004");
    other->use("py009");
    const MonthEndResult r = runPayrollMonthEnd(*session_);
    EXPECT_FALSE(r.done);
    EXPECT_EQ((std::vector<std::string>{"py004", "py009"}), r.busy);
    ASSERT_EQ(2u, r.messages.size());
    EXPECT_EQ(ledger::tableInUseMessage("py004"), r.messages[0]);
    EXPECT_EQ(0, r.removed);
    EXPECT_EQ(2u, rows("py004", true).size());
    // Every table was let go: once the other user leaves, the month-end runs.
    other.reset();
    EXPECT_TRUE(runPayrollMonthEnd(*session_).done);
    EXPECT_EQ(1u, rows("py004", true).size());
}

}  // namespace
}  // namespace torq::payroll

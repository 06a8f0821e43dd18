// The payroll file editor over the tables, on a fixture of one open and one
// registered file: the list with its name column and totals, the removal of
// a line with its entries, the three dates written together, and the
// advance history and the outstanding advances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/payroll_file_edit.h"
#include "platform/db/cursor.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

constexpr const char* kOpen = "200001";
constexpr const char* kRegistered = "200002";

class PayrollFileEditTest : public PayrollTest {
  protected:
    void SetUp() override {
        PayrollTest::SetUp();
        addEmployees();
        header(kOpen, " ", "");
        header(kRegistered, " ", "300001");
        line(kCompany, kOpen, kSecond, "1000.00", "800.00");
        line(kCompany, kOpen, kFirst, "500.00", "400.00");
        line(kOtherCompany, kOpen, kFirst, "9999.00", "9999.00");
        line(kCompany, kRegistered, kFirst, "700.00", "600.00");
    }

    void header(const char* number, const char* status, const char* registerNumber) {
        append("py003", {{"py300", Value::character(kCompany)},
                         {"py301", Value::character(number)},
                         {"py303", Value::character(status)},
                         {"py304", Value::date(Date::fromYmd(2024, 3, 1))},
                         {"py305", Value::date(Date::fromYmd(2024, 3, 8))},
                         {"py306", Value::date(Date::fromYmd(2024, 3, 15))},
                         {"py307", Value::character(registerNumber)}});
    }

    long long line(const char* company, const char* number, const char* employee,
                   const char* salary, const char* net) {
        return append("py004", {{"py400", Value::character(company)},
                                {"py401", Value::character(number)},
                                {"py402", Value::character(employee)},
                                {"py403", Value::numeric(money("30.00"))},
                                {"py410", Value::numeric(money("2.50"))},
                                {"py405", Value::numeric(money(salary))},
                                {"py432", Value::numeric(money("20.00"))},
                                {"py457", Value::numeric(money("50.00"))},
                                {"py408", Value::numeric(money(net))},
                                {"py443", Value::character("B")}});
    }

    void entry(const char* number, const char* employee, Date day) {
        append("py008", {{"py800", Value::character(kCompany)},
                         {"py801", Value::character(number)},
                         {"py803", Value::character(employee)},
                         {"py804", Value::date(day)},
                         {"py805", Value::numeric(money("8.00"))}});
    }

    long long liveEntries(const char* number, const char* employee) {
        db::Cursor& c = session_->use("py008", "count_entries");
        session_->setDeleted(true);
        const long long n = c.count(db::Condition([&](const db::Cursor& row) {
            return row.text("py800") == kCompany && row.text("py801") == number &&
                   row.text("py803") == employee;
        }));
        session_->close("count_entries");
        return n;
    }

    void advance(const char* company, const char* employee, const char* amount) {
        append("py00c", {{"pyc00", Value::character(company)},
                         {"pyc01", Value::character(employee)},
                         {"pyc02", Value::date(Date::fromYmd(2024, 2, 1))},
                         {"pyc03", Value::numeric(money(amount))},
                         {"pyc04", Value::character("300000")}});
    }
};

TEST_F(PayrollFileEditTest, TheHeadingGivesTheDatesAndTheLock) {
    header("200003", "*", "");
    struct Case {
        const char* company;
        const char* number;
        bool found;
        bool locked;
    };
    const Case cases[] = {
        {kCompany, kOpen, true, false},
        {kCompany, kRegistered, true, true},
        {kCompany, "200003", true, true},  // posted without a register number
        {kCompany, kNoPayrollNumber, false, false},
        {kOtherCompany, kOpen, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.company) + " " + c.number);
        const auto heading = payrollFileHeading(*session_, c.company, c.number);
        ASSERT_EQ(bool(heading), c.found);
        if (!heading) continue;
        EXPECT_EQ(heading->locked, c.locked);
        EXPECT_EQ(heading->dates.creation, Date::fromYmd(2024, 3, 1));
        EXPECT_EQ(heading->dates.deposit, Date::fromYmd(2024, 3, 15));
        EXPECT_EQ(heading->dates.payEnding, Date::fromYmd(2024, 3, 8));
    }
}

TEST_F(PayrollFileEditTest, TheListShowsTheCompanysLinesInEmployeeOrderWithTheirTotals) {
    const std::vector<PayrollListingRow> rows =
        payrollLinesAfter(*session_, kCompany, kOpen, "", 10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].employee, kFirst);
    EXPECT_EQ(rows[0].name, "ANNE B. ROY         (B)");
    EXPECT_EQ(rows[0].hours, money("32.50"));  // unweighted
    EXPECT_EQ(rows[0].severance, " ");
    EXPECT_EQ(rows[1].employee, kSecond);

    // Windows from either end.
    const auto after = payrollLinesAfter(*session_, kCompany, kOpen, kFirst, 10);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].employee, kSecond);
    const auto last = payrollLinesBefore(*session_, kCompany, kOpen, "", 1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].employee, kSecond);

    const auto totals = payrollFileTotals(*session_, kCompany, kOpen);
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->salary, money("1500.00"));
    EXPECT_EQ(totals->vacation, money("40.00"));
    EXPECT_EQ(totals->advancePaid, money("100.00"));
    EXPECT_EQ(totals->net, money("1200.00"));
}

TEST_F(PayrollFileEditTest, ALineWhoseEmployeeIsMissingKeepsItsPayCodeInPlace) {
    line(kCompany, kOpen, "000999", "1.00", "1.00");
    const auto rows = payrollLinesAfter(*session_, kCompany, kOpen, kSecond, 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, std::string(20, ' ') + "(B)");
}

TEST_F(PayrollFileEditTest, RemovingALineTakesItsEntriesWithItAndTheLastLineBlanksTheTotals) {
    entry(kOpen, kFirst, Date::fromYmd(2024, 3, 4));
    entry(kOpen, kFirst, Date::fromYmd(2024, 3, 5));
    entry(kOpen, kSecond, Date::fromYmd(2024, 3, 4));
    EXPECT_EQ(removePayrollLine(*session_, kCompany, kOpen, kFirst), LineRemoval::removed);
    EXPECT_EQ(liveEntries(kOpen, kFirst), 0);
    EXPECT_EQ(liveEntries(kOpen, kSecond), 1);
    EXPECT_EQ(removePayrollLine(*session_, kCompany, kOpen, kFirst), LineRemoval::missing);
    EXPECT_EQ(payrollFileTotals(*session_, kCompany, kOpen)->net, money("800.00"));

    EXPECT_EQ(removePayrollLine(*session_, kCompany, kOpen, kSecond), LineRemoval::removed);
    EXPECT_FALSE(payrollFileTotals(*session_, kCompany, kOpen));
    EXPECT_TRUE(payrollLinesAfter(*session_, kCompany, kOpen, "", 10).empty());
    // The other company's line of the same number stays.
    EXPECT_EQ(payrollLinesAfter(*session_, kOtherCompany, kOpen, "", 10).size(), 1u);
}

TEST_F(PayrollFileEditTest, RemovalLeavesPostedLinesAndLockedFilesAlone) {
    db::Cursor& lines = session_->use("py004", "post_line");
    lines.setOrder("PY004A");
    ASSERT_TRUE(lines.seek(std::string("ABC  200001000102")));
    lines.replace("py409", "*");
    session_->close("post_line");

    struct Case {
        const char* number;
        const char* employee;
        LineRemoval result;
    };
    const Case cases[] = {
        {kOpen, kSecond, LineRemoval::posted},
        {kRegistered, kFirst, LineRemoval::fileLocked},
        {"299999", kFirst, LineRemoval::noFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(removePayrollLine(*session_, kCompany, c.number, c.employee), c.result);
    }
    EXPECT_EQ(payrollLinesAfter(*session_, kCompany, kOpen, "", 10).size(), 2u);
    EXPECT_EQ(payrollLinesAfter(*session_, kCompany, kRegistered, "", 10).size(), 1u);

    // A file posted after the editor filled its list refuses too.
    db::Cursor& headers = session_->use("py003", "post_file");
    headers.setOrder("PY003A");
    ASSERT_TRUE(headers.seek(std::string("ABC  200001")));
    headers.replace("py303", "*");
    session_->close("post_file");
    EXPECT_EQ(removePayrollLine(*session_, kCompany, kOpen, kFirst), LineRemoval::fileLocked);
}

TEST_F(PayrollFileEditTest, TheThreeDatesAreWrittenTogetherOrNotAtAll) {
    const Date a = Date::fromYmd(2024, 3, 2), b = Date::fromYmd(2024, 3, 9),
               c = Date::fromYmd(2024, 3, 16);
    const auto stored = [&](const char* number) {
        db::Cursor& headers = session_->use("py003", "read_dates");
        headers.setOrder("PY003A");
        headers.seek(std::string("ABC  ") + number);
        FileDates d{headers.date("py304"), headers.date("py306"), headers.date("py305")};
        session_->close("read_dates");
        return d;
    };
    EXPECT_TRUE(writePayrollFileDates(*session_, kCompany, kOpen, {a, Date(), c}));
    EXPECT_EQ(stored(kOpen).deposit, Date::fromYmd(2024, 3, 15));

    EXPECT_EQ(writePayrollFileDates(*session_, kCompany, kRegistered, {a, b, c}),
              std::string(kFileLockedMessage));
    EXPECT_EQ(stored(kRegistered).creation, Date::fromYmd(2024, 3, 1));

    EXPECT_EQ(writePayrollFileDates(*session_, kCompany, kOpen, {a, b, c}), std::nullopt);
    const FileDates now = stored(kOpen);
    EXPECT_EQ(now.creation, a);
    EXPECT_EQ(now.deposit, b);
    EXPECT_EQ(now.payEnding, c);
}

TEST_F(PayrollFileEditTest, AdvanceHistoryAndTheOutstandingAdvances) {
    // ANNE paid and repaid 300.00; PAUL repaid more than he was advanced;
    // an inactive employee still owes; the other company's rows stay apart.
    advance(kCompany, kFirst, "300.00");
    advance(kCompany, kFirst, "-300.00");
    advance(kCompany, kSecond, "100.00");
    advance(kCompany, kSecond, "-140.00");
    advance(kOtherCompany, kFirst, "55.00");
    append("py001", {{"py100", Value::character(kCompany)},
                     {"py101", Value::character("000103")},
                     {"py102", Value::character("IDA")},
                     {"py104", Value::character("GONE")},
                     {"py123", Value::character("N")},
                     {"py119", Value::character("SALES")}});
    advance(kCompany, "000103", "250.00");

    const AdvanceHistory anne = advanceHistory(*session_, kCompany, kFirst);
    EXPECT_EQ(anne.rows.size(), 2u);
    EXPECT_EQ(dollars(anne.balance), "$0.00");
    EXPECT_EQ(dollars(advanceHistory(*session_, kCompany, kSecond).balance), "$-40.00");
    EXPECT_EQ(dollars(advanceHistory(*session_, kCompany, "000103").balance), "$250.00");
    EXPECT_TRUE(advanceHistory(*session_, kCompany, "000777").rows.empty());

    const std::vector<OutstandingAdvance> report = outstandingAdvances(*session_, kCompany);
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].employee, kSecond);
    EXPECT_EQ(report[0].name, "PAUL LEE");
    EXPECT_EQ(report[0].balance, money("-40.00"));
    EXPECT_EQ(report[1].employee, "000103");
    EXPECT_EQ(report[1].py123, "N");
    EXPECT_EQ(report[1].py119, "SALES");
    EXPECT_EQ(report[1].balance, money("250.00"));
}

TEST_F(PayrollFileEditTest, AdvancesOnLinesNotYetPostedAreNotInTheLedger) {
    // The open file's lines pay 50.00 of advance each; only posting writes
    // the ledger, so nothing is outstanding yet.
    EXPECT_TRUE(advanceHistory(*session_, kCompany, kFirst).rows.empty());
    EXPECT_TRUE(outstandingAdvances(*session_, kCompany).empty());
}

TEST_F(PayrollFileEditTest, TheVacationOwedStopsOnlyALinePaidByDaysAboveWhatIsOwed) {
    // 500.00 accrued, 120.00 paid: 380.00 owed.
    append("py009", {{"py900", Value::character(kCompany)},
                     {"py901", Value::character(kFirst)},
                     {"py907", Value::character("*")},
                     {"py914", Value::numeric(money("500.00"))}});
    append("py009", {{"py900", Value::character(kCompany)},
                     {"py901", Value::character(kFirst)},
                     {"py905", Value::numeric(money("120.00"))}});
    struct Case {
        const char* method;
        const char* vacation;
        bool stops;
    };
    const Case cases[] = {
        {"A", "380.00", false}, {"A", "380.01", true}, {"B", "9999.00", false}, {"", "400", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.vacation);
        const auto stop =
            vacationOwedStop(*session_, kCompany, kFirst, c.method, money(c.vacation));
        EXPECT_EQ(bool(stop), c.stops);
        if (stop) {
            EXPECT_EQ(stop->substr(0, 36), ":WARNING:  ($380.00) = VACATION OWED");
        }
    }
}

TEST_F(PayrollFileEditTest, NotesAndMemosKeepTheLastWriter) {
    append("de002", {});
    writePayrollManagerNotes(*session_, "Pay the bonus on Friday");
    writePayrollManagerNotes(*session_, "Pay the bonus on Thursday");
    EXPECT_EQ(payrollManagerNotes(*session_), "Pay the bonus on Thursday");

    EXPECT_TRUE(writePayrollFileMessage(*session_, kCompany, kOpen, "Happy holidays"));
    EXPECT_EQ(payrollFileMessage(*session_, kCompany, kOpen), "Happy holidays");
    EXPECT_EQ(payrollFileMessage(*session_, kCompany, kRegistered), "");
    EXPECT_TRUE(writePayrollLineMessage(*session_, kCompany, kOpen, kSecond, "Welcome back"));
    EXPECT_EQ(payrollLineMessage(*session_, kCompany, kOpen, kSecond), "Welcome back");
    EXPECT_EQ(payrollLineMessage(*session_, kCompany, kOpen, kFirst), "");
    // The other company's line of the same file number is not touched.
    EXPECT_EQ(payrollLineMessage(*session_, kOtherCompany, kOpen, kFirst), "");

    EXPECT_FALSE(writePayrollLineMessage(*session_, kCompany, kOpen, "000999", "nobody"));
    EXPECT_EQ(payrollLineMessage(*session_, kCompany, kOpen, "000999"), std::nullopt);
    EXPECT_FALSE(writePayrollFileMessage(*session_, kCompany, "299999", "nobody"));
}

}  // namespace
}  // namespace torq::payroll

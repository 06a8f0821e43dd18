// Adding an employee's line and accepting a line's changes, each ending in
// the deductions, on a fixture of one open and one registered file: the
// defaults and the calculated amounts stored, the refusals that write
// nothing, the overrides and their marks, and a line changed by another
// user since it was opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "payroll/line_save.h"
#include "payroll/payroll_file_edit.h"
#include "payroll/payroll_tables.h"
#include "payroll/tax_year_table.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/testing/earlier_catalogue.h"
#include "platform/testing/test_database.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

constexpr const char* kOpen = "200001";
constexpr const char* kRegistered = "200002";

class LineSaveTest : public PayrollTest {
  protected:
    void SetUp() override {
        PayrollTest::SetUp();
        addEmployees();
        addWeeklyEmployee();
        header(kOpen, "", Date::fromYmd(2024, 3, 15));
        header(kRegistered, "300001", Date::fromYmd(2024, 3, 15));
        calculation_.figures = &deductionFigures();
    }

    void header(const char* number, const char* registerNumber, Date deposit) {
        append("py003", {{"py300", Value::character(kCompany)},
                         {"py301", Value::character(number)},
                         {"py306", Value::date(deposit)},
                         {"py307", Value::character(registerNumber)}});
    }

    // The stored line, positioned in an alias of its own.
    db::Cursor& stored(const char* number, const char* employee) {
        db::Cursor& c = session_->use("py004", "stored_line");
        c.setOrder("PY004A");
        c.seek(std::string("ABC  ") + number + employee);
        return c;
    }

    long long lineCount() {
        db::Cursor& c = session_->use("py004", "count_lines");
        const long long n = c.count();
        session_->close("count_lines");
        return n;
    }

    // The editor's boxes as Modify loads them from the stored line.
    LineEdit loaded(const char* employee) {
        db::Cursor& l = stored(kOpen, employee);
        LineEdit e;
        e.employee = employee;
        e.salary = l.decimal("py405");
        e.rate = l.decimal("py404");
        e.payCode = l.text("py443");
        e.hours.at10 = l.decimal("py403");
        e.insurance = l.decimal("py422") + l.decimal("py423");
        e.unionFees = l.decimal("py421");
        e.commission = l.decimal("py406");
        e.garnisheed = l.decimal("py439");
        session_->close("stored_line");
        return e;
    }

    LineCalculation calculation_;
};

TEST_F(LineSaveTest, ANewLineTakesTheEmployeesDefaultsAndItsDeductions) {
    const LineSaveResult r = addPayrollLine(*session_, kCompany, kOpen, kWeekly, calculation_);
    ASSERT_EQ(r.status, LineSaveStatus::saved) << r.message;
    db::Cursor& l = stored(kOpen, kWeekly);
    ASSERT_TRUE(l.found());
    EXPECT_EQ(l.decimal("py403"), money("40.00"));
    EXPECT_EQ(l.decimal("py404"), money("25.00"));
    EXPECT_EQ(l.decimal("py405"), money("1000.00"));
    EXPECT_EQ(l.decimal("py424"), money("5.00"));
    EXPECT_EQ(l.text("py435"), "A");
    EXPECT_EQ(l.decimal("py417"), money("55.50"));
    EXPECT_EQ(l.decimal("py419"), money("16.60"));
    EXPECT_EQ(l.decimal("py415"), money("138.59"));
    // 1000.00 less the plan, insurance, tax, the 5.00 extra tax and 40.00 insurance
    EXPECT_EQ(l.decimal("py408"), money("789.31") - money("45.00"));
}

TEST_F(LineSaveTest, AddingRefusesAndWritesNothing) {
    ASSERT_EQ(addPayrollLine(*session_, kCompany, kOpen, kWeekly, calculation_).status,
              LineSaveStatus::saved);
    header("200003", "", Date::fromYmd(1990, 3, 15));
    struct Case {
        const char* name;
        const char* number;
        const char* employee;
        LineSaveStatus status;
        std::string message;
    };
    const Case cases[] = {
        {"a second line for the employee", kOpen, kWeekly, LineSaveStatus::refused,
         kEmployeeOnFileMessage},
        {"a registered file", kRegistered, kWeekly, LineSaveStatus::refused, kFileLockedMessage},
        {"an employee not on file", kOpen, "000999", LineSaveStatus::nothing, ""},
        {"a blank choice", kOpen, "", LineSaveStatus::nothing, ""},
        {"a deposit year without figures", "200003", kWeekly, LineSaveStatus::refused, "1990"},
    };
    const long long before = lineCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineSaveResult r =
            addPayrollLine(*session_, kCompany, c.number, c.employee, calculation_);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    }
    EXPECT_EQ(lineCount(), before);
}

TEST_F(LineSaveTest, OneLiveLinePerEmployeeInAFileWhateverWritesIt) {
    ASSERT_EQ(addPayrollLine(*session_, kCompany, kOpen, kWeekly, calculation_).status,
              LineSaveStatus::saved);
    const db::FieldValues again = {{"py400", Value::character(kCompany)},
                                   {"py401", Value::character(kOpen)},
                                   {"py402", Value::character(kWeekly)}};
    db::Cursor& other = session_->use("py004", "second_user");
    try {
        other.append(again);
        ADD_FAILURE() << "a second live line was written";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), 1884);
    }
    session_->close("second_user");
    EXPECT_EQ(lineCount(), 1);
    // Removed lines leave the key: the employee can be added again, and
    // again after a second removal.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(removePayrollLine(*session_, kCompany, kOpen, kWeekly), LineRemoval::removed);
        EXPECT_EQ(addPayrollLine(*session_, kCompany, kOpen, kWeekly, calculation_).status,
                  LineSaveStatus::saved);
    }
    // The same employee in another file, and another company's file of the
    // same number, are other keys.
    append("py004", {{"py400", Value::character(kOtherCompany)},
                     {"py401", Value::character(kOpen)},
                     {"py402", Value::character(kWeekly)}});
    EXPECT_EQ(addPayrollLine(*session_, kCompany, "200003", kWeekly, calculation_).status,
              LineSaveStatus::refused);  // no such file
}

TEST_F(LineSaveTest, AcceptWritesTheTypedOverridesAndLetsTheRestBeRecomputed) {
    ASSERT_EQ(addPayrollLine(*session_, kCompany, kOpen, kWeekly, calculation_).status,
              LineSaveStatus::saved);
    LineEdit e = loaded(kWeekly);
    e.federalTax = money("20.00");
    e.cpp2 = money("12.00");
    auto snapshot = readLineSnapshot(*session_, kCompany, kOpen, kWeekly);
    ASSERT_TRUE(snapshot);
    LineSaveResult r = acceptPayrollLine(*session_, kCompany, kOpen, *snapshot, e, calculation_);
    ASSERT_EQ(r.status, LineSaveStatus::saved) << r.message;
    {
        db::Cursor& l = stored(kOpen, kWeekly);
        EXPECT_EQ(l.decimal("py415"), money("20.00"));
        EXPECT_EQ(l.decimal("py424"), money("0.00"));
        EXPECT_TRUE(l.logical("py446"));
        EXPECT_EQ(l.decimal("py458"), money("12.00"));
        EXPECT_TRUE(l.logical("py460"));
        EXPECT_FALSE(l.logical("py448"));
        // Insurance left at its stored 40.00 keeps its two parts.
        EXPECT_EQ(l.decimal("py422"), money("30.00"));
        EXPECT_EQ(l.decimal("py423"), money("10.00"));
        session_->close("stored_line");
    }

    // Clearing the boxes: the tax is recomputed without the 5.00 extra, the
    // second plan contribution is recomputed (nothing on 1000.00 a week).
    e = loaded(kWeekly);
    e.insurance = money("45.00");
    snapshot = readLineSnapshot(*session_, kCompany, kOpen, kWeekly);
    r = acceptPayrollLine(*session_, kCompany, kOpen, *snapshot, e, calculation_);
    ASSERT_EQ(r.status, LineSaveStatus::saved) << r.message;
    db::Cursor& l = stored(kOpen, kWeekly);
    EXPECT_EQ(l.decimal("py415"), money("138.59"));
    EXPECT_EQ(l.decimal("py424"), money("0.00"));
    EXPECT_EQ(l.decimal("py458"), money("0.00"));
    EXPECT_FALSE(l.logical("py446"));
    EXPECT_FALSE(l.logical("py460"));
    EXPECT_EQ(l.decimal("py422"), money("45.00"));
    EXPECT_EQ(l.decimal("py423"), money("0.00"));
}

TEST_F(LineSaveTest, APercentageGarnisheeCountsOnceHoweverOftenTheLineIsAccepted) {
    {
        db::Cursor& employee = session_->use("py001", "garnished");
        employee.setOrder("PY001A");
        ASSERT_TRUE(employee.seek(std::string("ABC  ") + kWeekly));
        employee.replace("py1f9", Value::numeric(money("10.00")));
        session_->close("garnished");
    }
    ASSERT_EQ(addPayrollLine(*session_, kCompany, kOpen, kWeekly, calculation_).status,
              LineSaveStatus::saved);
    std::string garnishee, net;
    {
        db::Cursor& l = stored(kOpen, kWeekly);
        garnishee = l.decimal("py439").toString(2);
        net = l.decimal("py408").toString(2);
        EXPECT_EQ(garnishee, l.decimal("py462").toString(2));
        session_->close("stored_line");
    }
    ASSERT_NE("0.00", garnishee);
    for (int accept = 1; accept <= 3; ++accept) {
        const LineEdit e = loaded(kWeekly);
        const auto snapshot = readLineSnapshot(*session_, kCompany, kOpen, kWeekly);
        ASSERT_TRUE(snapshot);
        const LineSaveResult r =
            acceptPayrollLine(*session_, kCompany, kOpen, *snapshot, e, calculation_);
        ASSERT_EQ(r.status, LineSaveStatus::saved) << r.message;
        db::Cursor& l = stored(kOpen, kWeekly);
        EXPECT_EQ(garnishee, l.decimal("py439").toString(2)) << "Accept " << accept;
        EXPECT_EQ(net, l.decimal("py408").toString(2)) << "Accept " << accept;
        session_->close("stored_line");
    }
}

TEST_F(LineSaveTest, VacationDaysWithoutHoursStoreNoSalaryAndTheirPay) {
    ASSERT_EQ(addPayrollLine(*session_, kCompany, kOpen, kWeekly, calculation_).status,
              LineSaveStatus::saved);
    LineEdit e = loaded(kWeekly);
    e.hours = {};
    e.vacationDays = money("2");
    auto snapshot = readLineSnapshot(*session_, kCompany, kOpen, kWeekly);
    ASSERT_EQ(acceptPayrollLine(*session_, kCompany, kOpen, *snapshot, e, calculation_).status,
              LineSaveStatus::saved);
    db::Cursor& l = stored(kOpen, kWeekly);
    EXPECT_EQ(l.decimal("py405"), money("0.00"));
    EXPECT_EQ(l.decimal("py432"), money("400.00"));
    EXPECT_EQ(l.decimal("py413"), money("2.0"));
}

TEST_F(LineSaveTest, ALineChangedOrRemovedSinceItWasOpenedIsNotWritten) {
    ASSERT_EQ(addPayrollLine(*session_, kCompany, kOpen, kWeekly, calculation_).status,
              LineSaveStatus::saved);
    LineEdit e = loaded(kWeekly);
    e.bonus = money("500.00");
    const auto snapshot = readLineSnapshot(*session_, kCompany, kOpen, kWeekly);
    ASSERT_TRUE(snapshot);
    {
        db::Cursor& l = stored(kOpen, kWeekly);
        l.replace("py406", Value::numeric(money("77.00")));  // another user's Accept
        session_->close("stored_line");
    }
    LineSaveResult r = acceptPayrollLine(*session_, kCompany, kOpen, *snapshot, e, calculation_);
    EXPECT_EQ(r.status, LineSaveStatus::refused);
    EXPECT_EQ(r.message, kLineChangedMessage);
    {
        db::Cursor& l = stored(kOpen, kWeekly);
        EXPECT_EQ(l.decimal("py438"), money("0.00"));
        EXPECT_EQ(l.decimal("py406"), money("77.00"));
        session_->close("stored_line");
    }

    // The line's message written from the memo form while the line is open
    // is no change that stops Accept.
    const auto reopened = readLineSnapshot(*session_, kCompany, kOpen, kWeekly);
    ASSERT_TRUE(writePayrollLineMessage(*session_, kCompany, kOpen, kWeekly, "Welcome back"));
    r = acceptPayrollLine(*session_, kCompany, kOpen, *reopened, e, calculation_);
    EXPECT_EQ(r.status, LineSaveStatus::saved) << r.message;
    EXPECT_EQ(payrollLineMessage(*session_, kCompany, kOpen, kWeekly), "Welcome back");

    ASSERT_EQ(removePayrollLine(*session_, kCompany, kOpen, kWeekly), LineRemoval::removed);
    r = acceptPayrollLine(*session_, kCompany, kOpen, *snapshot, e, calculation_);
    EXPECT_EQ(r.status, LineSaveStatus::missing);
    EXPECT_EQ(lineCount(), 0);
}

TEST_F(LineSaveTest, EmployeeNotesAreWrittenWhileTheEmployeeIsOnFile) {
    writeEmployeeNotes(*session_, kCompany, kWeekly, "Paid by cheque this week");
    writeEmployeeNotes(*session_, kCompany, "000999", "nobody");
    db::Cursor& e = session_->use("py001", "notes");
    e.setOrder("PY001A");
    ASSERT_TRUE(e.seek(std::string("ABC  ") + kWeekly));
    EXPECT_EQ(e.text("py1g1"), "Paid by cheque this week");
    EXPECT_EQ(e.count(), 4);
}

TEST(GarnisheePartSchema, ACompanyOfTheEarlierStepOpensWithItsLinesAndNoPartHeld) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("torq-garnishee-upgrade-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    auto earlier = torq::testing::catalogueBefore(*payrollCatalogue(), kGarnisheePartStep);
    ASSERT_EQ(kGarnisheePartStep - 1, earlier->version(db::DatabaseKind::Company));
    {
        db::Installation installation(root, earlier, torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        session.use("py004").append({{"py400", Value::character(kCompany)},
                                     {"py401", Value::character(kOpen)},
                                     {"py402", Value::character(kWeekly)},
                                     {"py439", Value::numeric(money("74.43"))}});
    }
    {
        db::Installation installation(root, payrollCatalogue(),
                                      torq::testing::databaseOptions(root, false));
        db::Location location(installation, "LOC1");
        EXPECT_EQ(payrollCatalogue()->version(db::DatabaseKind::Company),
                  location.companyDatabase()->schemaVersion());
        db::Session session(location);
        db::Cursor& lines = session.use("py004");
        lines.goTop();
        ASSERT_FALSE(lines.eof());
        EXPECT_EQ("74.43", lines.decimal("py439").toString(2));
        EXPECT_EQ("0.00", lines.decimal("py462").toString(2));
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace torq::payroll

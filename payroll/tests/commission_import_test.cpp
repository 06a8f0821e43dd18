// The commission import of the payroll file editor: the chooser's answer
// and the question, which records one import marks (the range's ends, the
// void and paid marks, other codes and companies), the line it creates or
// adds to, the employee it does not find, a file that can no longer
// change, a second import, another user's lock, and the records a deleted
// line gives back.
#include "payroll/commission_import.h"

#include <gtest/gtest.h>

#include <string>

#include "customers/commission_records.h"
#include "payroll/line_save.h"
#include "payroll/payroll_file_edit.h"
#include "payroll/tax_year_table.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

// The two files differ only in py307, which SetUp leaves blank for this one and fills for
// kRegistered. That entry is what makes the second file refuse an import.
constexpr const char* kOpen = "200001";
constexpr const char* kRegistered = "200002";

Date march(int day) {
    return Date::fromYmd(2024, 3, day);
}

// The range covers the whole of March 2024, both end days included. The mode keeps its default,
// which the answer text below shows to be 1.
CommissionChoice choiceFor(const char* employee, const char* salesperson) {
    CommissionChoice c;
    c.first = march(1);
    c.last = march(31);
    c.employee = employee;
    c.salesperson = salesperson;
    return c;
}

TEST(CommissionChoiceTest, TheAnswerTextReadsBackAndTheQuestionShowsItsDates) {
    CommissionChoice c = choiceFor(kWeekly, "S1");
    c.amount = money("150.00");
    const std::string text = commissionChoiceText(c);
    // The text has fixed positions, 40 in all: one for the mode, eight for each date, six for the
    // employee, then 17 for the salesperson code, padded on its right, and the amount, padded on
    // its left.
    EXPECT_EQ("12024030120240331000201S1         150.00", text);
    const std::optional<CommissionChoice> back = parseCommissionChoice(text);
    ASSERT_TRUE(back);
    EXPECT_EQ('1', back->mode);
    EXPECT_EQ(march(1), back->first);
    EXPECT_EQ(march(31), back->last);
    EXPECT_EQ(kWeekly, back->employee);
    EXPECT_EQ("S1", back->salesperson);
    EXPECT_EQ(money("150.00"), back->amount);

    // The commission in the question is the second argument, 75.50, and not the 150.00 held in the
    // choice. The salesperson code keeps its padding, so the blanks after S1 belong to the
    // expected text.
    EXPECT_EQ(
        "ARE YOU SURE YOU WANT TO PROCEED WITH IMPORT OF COMMISSION RECORDS?\n"
        "\n"
        "  [ WARNING ]  \n"
        "COMMISSION RECORDS WILL BE UPDATED AND CAN ONLY BE IMPORTED THIS TIME\n"
        "\n"
        "  EMPLOYEE NO.: 000201\n"
        "  SALESPERSON CODE: S1   \n"
        "  FROM DATE: 01/MAR/2024\n"
        "  TO DATE: 31/MAR/2024\n"
        "  COMMISSION: $75.50",
        commissionImportQuestion(c, money("75.5")));
    EXPECT_EQ("09/DEC/1999", commissionQuestionDate(Date::fromYmd(1999, 12, 9)));

    struct Case {
        const char* answer;
        bool chosen;
        const char* amount;
    };
    // An unknown mode or an impossible date makes the whole answer no choice, while an unreadable
    // amount counts as zero and leaves the choice standing. A negative amount is kept.
    const Case cases[] = {
        {"", false, ""},
        {"42024030120240331000201S1         150.00", false, ""},   // no such mode
        {"12024023020240331000201S1         150.00", false, ""},   // 30 February
        {"22024030120240331000201S1            abc", true, "0"},   // not a number
        {"32024030120240331000201S1          -5.25", true, "-5.25"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.answer);
        const std::optional<CommissionChoice> parsed = parseCommissionChoice(k.answer);
        ASSERT_EQ(k.chosen, parsed.has_value());
        // Only an answer that was accepted has an amount to compare; the refused cases leave
        // theirs blank.
        if (parsed) {
            EXPECT_EQ(money(k.amount), parsed->amount);
        }
    }
}

// Each test starts with one open and one registered file, both dated 15 March, and no commission
// records. Tests add their own through record, run import, and read the records and the stored
// line back from the tables.
class CommissionImportTest : public PayrollTest {
  protected:
    void SetUp() override {
        PayrollTest::SetUp();
        addEmployees();
        addWeeklyEmployee();
        for (const char* number : {kOpen, kRegistered})
            append("py003", {{"py300", Value::character(kCompany)},
                             {"py301", Value::character(number)},
                             {"py306", Value::date(march(15))},
                             {"py307", Value::character(std::string(number) == kOpen ? "" : "300001")}});
        // The calculation holds a pointer to the fixture's figures, so a line that the import
        // creates or changes can have its deductions worked out.
        calculation_.figures = &deductionFigures();
    }

    // With the defaults a record is ready for import: "+" for payroll and not voided. A counter
    // gives each its own document number, so records alike in date and code stay distinct. The
    // record number returned is the handle for read.
    long long record(const char* company, const char* person, Date date, const char* amount,
                     const char* payroll = "+", const char* voided = " ") {
        customers::CommissionRecord r;
        r.company = company;
        r.salesperson = person;
        r.document = "D" + std::to_string(++documents_);
        r.sequence = "  1";
        r.date = date;
        r.commission = money(amount);
        r.voided = voided;
        r.payroll = payroll;
        return customers::append_commission_record(*session_, r);
    }
    // The number must be one that record returned. A deleted record can be read as well, which the
    // first import test needs for its comparison.
    customers::CommissionRecord read(long long recno) {
        return *customers::read_commission_record(*session_, recno);
    }

    // The stored line of the open file, in an alias of its own.
    db::Cursor& stored(const char* employee) {
        // The key is the company padded to five positions, the open file and the employee. The
        // seek may find nothing, so a test that doubts the line is there asks found() first.
        db::Cursor& c = session_->use("py004", "stored_line");
        c.setOrder("PY004A");
        c.seek(std::string("ABC  ") + kOpen + employee);
        return c;
    }

    CommissionImportResult import(const CommissionChoice& c, const char* number = kOpen) {
        return importCommissions(*session_, kCompany, number, c, calculation_);
    }

    LineCalculation calculation_;
    int documents_ = 0;
};

// The two ready records sit on the first and last day of the range, which proves both ends are
// included: 100.00 + 50.00 = 150.00.
TEST_F(CommissionImportTest, OnlyTheReadyRecordsOfTheCodeAndRangeAreMarked) {
    const long long first = record(kCompany, "S1", march(1), "100.00");
    const long long last = record(kCompany, "S1", march(31), "50.00");
    struct Left {
        const char* why;
        long long recno;
    };
    // Each record misses the import for one reason alone. The amounts double from 1.00 to 128.00,
    // so a wrong total names the culprits: 158.00 would mean the record already paid through
    // another file was taken.
    const Left left[] = {
        {"the day after the range", record(kCompany, "S1", Date::fromYmd(2024, 4, 1), "1.00")},
        {"the day before the range", record(kCompany, "S1", Date::fromYmd(2024, 2, 29), "2.00")},
        {"voided", record(kCompany, "S1", march(10), "4.00", "+", "*")},
        {"paid through another file", record(kCompany, "S1", march(10), "8.00", "*")},
        {"not for payroll", record(kCompany, "S1", march(10), "16.00", " ")},
        {"another code", record(kCompany, "S11", march(10), "32.00")},
        {"another company", record(kOtherCompany, "S1", march(10), "64.00")},
        {"deleted", record(kCompany, "S1", march(10), "128.00")},
    };
    {
        // A record can only be appended live, so the last entry of the table is deleted
        // afterwards. The index 7 has to move with that entry if cases are added.
        db::Cursor& c = session_->use("cm001", "delete_one");
        c.go(left[7].recno);
        c.markDeleted();
        session_->close("delete_one");
    }
    std::vector<customers::CommissionRecord> before;
    // Whole records are kept, not just their marks, so a change to any compared field of a record
    // that should be left alone shows up.
    for (const Left& l : left) before.push_back(read(l.recno));

    const CommissionImportResult r = import(choiceFor(kWeekly, "S1"));
    ASSERT_EQ(CommissionImportStatus::imported, r.status) << r.message;
    EXPECT_EQ(2, r.marked);
    EXPECT_EQ(money("150.00"), r.amount);
    for (long long recno : {first, last}) {
        const customers::CommissionRecord m = read(recno);
        EXPECT_EQ("*", m.payroll);
        EXPECT_EQ(kOpen, m.payRun);
        EXPECT_EQ(kWeekly, m.employee);
    }
    for (size_t i = 0; i < std::size(left); ++i)
        EXPECT_EQ(before[i], read(left[i].recno)) << left[i].why;

    // The same import again finds nothing ready and writes nothing.
    const CommissionImportResult again = import(choiceFor(kWeekly, "S1"));
    EXPECT_EQ(CommissionImportStatus::nothing, again.status);
    // The line still holds 150.00. A second import that counted the same records again would have
    // made it 300.00.
    db::Cursor& l = stored(kWeekly);
    EXPECT_EQ(money("150.00"), l.decimal("py406"));
}

TEST_F(CommissionImportTest, ACreatedLineHasNoHoursAndTheEmployeesCommissionPlusTheRecords) {
    {
        db::Cursor& e = session_->use("py001", "standing");
        e.setOrder("PY001A");
        ASSERT_TRUE(e.seek(std::string("ABC  ") + kWeekly));
        // This is the employee's standing commission. The new line must hold it together with the
        // records: 30.00 + 120.00 = 150.00.
        e.replace("py1b0", Value::numeric(money("30.00")));
        session_->close("standing");
    }
    record(kCompany, "S1", march(31), "120.00");
    calculation_.showFactors = true;
    const CommissionImportResult r = import(choiceFor(kWeekly, "S1"));
    ASSERT_EQ(CommissionImportStatus::imported, r.status) << r.message;
    EXPECT_TRUE(r.lineCreated);
    db::Cursor& l = stored(kWeekly);
    ASSERT_TRUE(l.found());
    for (const char* hours : {"py403", "py410", "py411", "py412"})
        EXPECT_EQ(money("0.00"), l.decimal(hours)) << hours;
    // The hourly rate is copied to the line although it has no hours, so earnings stay zero until
    // hours are entered.
    EXPECT_EQ(money("25.00"), l.decimal("py404"));
    EXPECT_EQ(money("0.00"), l.decimal("py405"));  // no hours at a rate
    EXPECT_EQ(money("150.00"), l.decimal("py406"));
    // The deductions were figured afresh on the commission.
    EXPECT_LT(money("0.00"), l.decimal("py417"));
    EXPECT_GT(money("150.00"), l.decimal("py408"));
}

TEST_F(CommissionImportTest, AnExistingLineKeepsItsHoursAndAddsTheCommission) {
    ASSERT_EQ(LineSaveStatus::saved,
              addPayrollLine(*session_, kCompany, kOpen, kWeekly, calculation_).status);
    {
        db::Cursor& l = stored(kWeekly);
        // Writing the fields directly recalculates nothing. The earnings of 1075.00 checked at the
        // end must therefore come from the import, which has to work the 2.00 overtime hours into
        // the line.
        l.replace({{"py406", Value::numeric(money("10.00"))},
                   {"py410", Value::numeric(money("2.00"))}});
        session_->close("stored_line");
    }
    record(kCompany, "S1", march(5), "40.00");
    const CommissionImportResult r = import(choiceFor(kWeekly, "S1"));
    ASSERT_EQ(CommissionImportStatus::imported, r.status) << r.message;
    EXPECT_FALSE(r.lineCreated);
    db::Cursor& l = stored(kWeekly);
    EXPECT_EQ(money("40.00"), l.decimal("py403"));
    EXPECT_EQ(money("2.00"), l.decimal("py410"));
    EXPECT_EQ(money("50.00"), l.decimal("py406"));
    EXPECT_EQ(money("1075.00"), l.decimal("py405"));  // (40 + 1.5 x 2) x 25.00
}

// A record worth nothing is still used up by the import, but there is no amount to add, so no line
// is created for the employee.
TEST_F(CommissionImportTest, ZeroCommissionMarksTheRecordsAndLeavesTheLines) {
    const long long zero = record(kCompany, "S1", march(5), "0.00");
    const CommissionImportResult r = import(choiceFor(kWeekly, "S1"));
    EXPECT_EQ(CommissionImportStatus::imported, r.status);
    EXPECT_EQ(1, r.marked);
    EXPECT_FALSE(r.lineChanged);
    EXPECT_EQ("*", read(zero).payroll);
    EXPECT_FALSE(stored(kWeekly).found());
}

TEST_F(CommissionImportTest, NothingIsMarkedWhenTheEmployeeOrTheFileRefuses) {
    const long long ready = record(kCompany, "S1", march(5), "40.00");
    struct Case {
        const char* name;
        const char* employee;
        const char* number;
        CommissionImportStatus status;
        std::string message;
    };
    // A missing employee is told by the status alone, with an empty message; a file that cannot
    // take the import gives a message to show.
    const Case cases[] = {
        {"an employee not on file", "000999", kOpen, CommissionImportStatus::noEmployee, ""},
        {"an employee of the other company only", "000555", kOpen,
         CommissionImportStatus::noEmployee, ""},
        {"a registered file", kWeekly, kRegistered, CommissionImportStatus::refused,
         kFileLockedMessage},
        {"no such file", kWeekly, "299999", CommissionImportStatus::refused,
         kSelectPayrollMessage},
    };
    // This employee exists only under the other company, so a lookup by number alone would wrongly
    // find him.
    append("py001", {{"py100", Value::character(kOtherCompany)},
                     {"py101", Value::character("000555")}});
    // One ready record serves all the cases, since each must leave it at "+" for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommissionImportResult r = import(choiceFor(c.employee, "S1"), c.number);
        EXPECT_EQ(c.status, r.status);
        EXPECT_EQ(c.message, r.message);
        EXPECT_EQ("+", read(ready).payroll);
    }
    CommissionChoice nothing = choiceFor(kWeekly, "S1");
    // Mode 3 imports nothing even with a ready record and a good employee and file. The last check
    // shows that none of these attempts left a line in the open file.
    nothing.mode = '3';
    EXPECT_EQ(CommissionImportStatus::nothing, import(nothing).status);
    EXPECT_EQ("+", read(ready).payroll);
    EXPECT_EQ(0u, rowsWhere("py004", "py401", kOpen).size());
}

TEST_F(CommissionImportTest, ARecordAnotherUserHoldsStopsTheWholeImport) {
    // The free record has the earlier date and could be marked before the held one is reached. It
    // must be back at "+" after the failure, so the import has to be all or nothing.
    const long long free = record(kCompany, "S1", march(1), "10.00");
    const long long held = record(kCompany, "S1", march(2), "20.00");
    std::unique_ptr<db::Session> other = newSession();
    db::Cursor& c = other->use("cm001", "held");
    c.go(held);
    ASSERT_TRUE(c.lock());
    EXPECT_THROW(import(choiceFor(kWeekly, "S1")), db::DbError);
    EXPECT_EQ("+", read(free).payroll);
    EXPECT_EQ("+", read(held).payroll);
    c.unlock();
    // Once the lock is gone the same import takes both records, so the failed attempt left nothing
    // behind that blocks it.
    EXPECT_EQ(2, import(choiceFor(kWeekly, "S1")).marked);
}

// The file and employee written on a record at import tie it to its line. Removing the line clears
// both and sets the mark back to "+", after which a new import finds the full 10.00 + 20.00 again.
TEST_F(CommissionImportTest, DeletingTheLineMakesItsRecordsReadyAgain) {
    const long long r1 = record(kCompany, "S1", march(1), "10.00");
    const long long r2 = record(kCompany, "S1", march(2), "20.00");
    ASSERT_EQ(CommissionImportStatus::imported, import(choiceFor(kWeekly, "S1")).status);
    ASSERT_EQ(LineRemoval::removed, removePayrollLine(*session_, kCompany, kOpen, kWeekly));
    for (long long recno : {r1, r2}) {
        const customers::CommissionRecord r = read(recno);
        EXPECT_EQ("+", r.payroll);
        EXPECT_EQ("", r.payRun);
        EXPECT_EQ("", r.employee);
    }
    EXPECT_EQ(money("30.00"), import(choiceFor(kWeekly, "S1")).amount);
}

}  // namespace
}  // namespace torq::payroll

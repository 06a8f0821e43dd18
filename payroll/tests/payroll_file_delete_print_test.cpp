// Deleting and printing a payroll file on two files of one company and a
// file of the other under the same number: what a delete removes and what
// it leaves, the posted file it refuses, and the print's rows, names and
// piece-work text.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "payroll/payroll_file_delete.h"
#include "payroll/payroll_file_print.h"
#include "platform/db/cursor.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

// Three files, with number 200001 used by both companies, so code that selects by number alone
// would touch or print the wrong rows. Employee 000999 has a line but no employee record, which
// the print has to cope with.
class PayrollFileDeletePrintTest : public PayrollTest {
  protected:
    void SetUp() override {
        PayrollTest::SetUp();
        addEmployees();
        file(kCompany, "200001", " ", {kFirst, kSecond, "000999"});
        file(kCompany, "200002", " ", {kFirst});
        file(kOtherCompany, "200001", " ", {kFirst});
    }

    // Writes a header and, for each employee, one line and one piece-work entry, so py003, py004
    // and py008 all have rows to delete. `status` goes to py303, where "*" marks a posted file.
    void file(const char* company, const char* number, const char* status,
              std::initializer_list<const char*> employees) {
        append("py003", {{"py300", Value::character(company)},
                         {"py301", Value::character(number)},
                         {"py303", Value::character(status)}});
        for (const char* e : employees) {
            append("py004", {{"py400", Value::character(company)},
                             {"py401", Value::character(number)},
                             {"py402", Value::character(e)},
                             {"py403", Value::numeric(money("40.00"))},
                             {"py417", Value::numeric(money("50.00"))},
                             {"py458", Value::numeric(money("4.00"))},
                             {"py408", Value::numeric(money("700.00"))}});
            entry(company, number, e, Date::fromYmd(2024, 3, 12), "2.00", "1.50");
        }
    }

    // `at10` and `at15` are the hours at 1.0 and 1.5 times. Hours at the two higher rates are
    // never set. The amounts are fixed, 15.00 and 60.00 making 75.00, so expected totals are
    // multiples of them.
    void entry(const char* company, const char* number, const char* employee, Date date,
               const char* at10, const char* at15) {
        append("py008", {{"py800", Value::character(company)},
                         {"py801", Value::character(number)},
                         {"py803", Value::character(employee)},
                         {"py804", Value::date(date)},
                         {"py805", Value::numeric(money(at10))},
                         {"py806", Value::numeric(money(at15))},
                         {"py809", Value::numeric(money("15.00"))},
                         {"py810", Value::numeric(money("60.00"))},
                         {"py811", Value::numeric(money("75.00"))}});
    }

    // The live rows of `table` whose company and payroll number are given.
    long long rowsOf(const char* table, const char* company, const char* number) {
        db::Cursor& c = session_->use(table, "count_rows");
        // The field prefix comes from the fifth character of the table name: "py003" gives "py3",
        // hence py300 and py301. This holds only for the py00 tables whose first two fields are
        // company and payroll number, not for cm001.
        const std::string p = std::string("py") + table[4];
        long long n = 0;
        c.scan([&](db::Cursor& r) {
            if (!r.isDeleted() && r.text(p + "00") == company && r.text(p + "01") == number) ++n;
        });
        session_->close("count_rows");
        return n;
    }
};

TEST_F(PayrollFileDeletePrintTest, DeletingAFileRemovesItsHeaderLinesAndEntriesOnly) {
    // Commission records two lines imported: the deleted file's is given back,
    // the other file's stays with its line.
    for (const auto& [person, number, employee] :
         {std::tuple{"GIVEN", "200001", kSecond}, {"KEPT", "200002", kFirst}})
        append("cm001", {{"cm100", Value::character(kCompany)},
                         {"cm101", Value::character(person)},
                         {"cm118", Value::character("*")},
                         {"cm125", Value::character(number)},
                         {"cm126", Value::character(employee)}});
    // Asks without deleting: the real delete that follows still finds the file.
    EXPECT_EQ(FileDeletion::deleted, payrollFileDeletable(*session_, kCompany, "200001"));
    long long lines = 0;
    EXPECT_EQ(FileDeletion::deleted, deletePayrollFile(*session_, kCompany, "200001", &lines));
    EXPECT_EQ(3, lines);
    // In each table the deleted file's rows must be gone, while the company's other file and the
    // other company's file of the same number keep their single row.
    for (const char* table : {"py003", "py004", "py008"}) {
        EXPECT_EQ(0, rowsOf(table, kCompany, "200001")) << table;
        EXPECT_EQ(1, rowsOf(table, kCompany, "200002")) << table;
        EXPECT_EQ(1, rowsOf(table, kOtherCompany, "200001")) << table;
    }
    // Giving a record back turns "*" into "+" and clears the payroll number, so it no longer
    // points to a line that is gone.
    const auto given = rowsWhere("cm001", "cm101", "GIVEN");
    ASSERT_EQ(1u, given.size());
    EXPECT_EQ("+", textOf(given[0].at("cm118")));
    EXPECT_EQ("", textOf(given[0].at("cm125")));
    const auto kept = rowsWhere("cm001", "cm101", "KEPT");
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ("*", textOf(kept[0].at("cm118")));
    EXPECT_EQ("200002", textOf(kept[0].at("cm125")));
    // A second delete finds no header and reports the file missing, as does an empty number.
    EXPECT_EQ(FileDeletion::missing, deletePayrollFile(*session_, kCompany, "200001"));
    EXPECT_EQ(FileDeletion::missing, deletePayrollFile(*session_, kCompany, ""));
}

TEST_F(PayrollFileDeletePrintTest, APostedFileIsNotDeletedButARegisteredOneIs) {
    file(kCompany, "200003", "*", {kFirst});
    file(kCompany, "200004", " ", {kFirst});
    {
        db::Cursor& h = session_->use("py003", "register");
        h.setOrder("PY003A");
        ASSERT_TRUE(h.seek(std::string("ABC  200004")));
        // A number in py307 marks the file as registered. That alone does not block the delete;
        // only the posted mark does.
        h.replace("py307", Value::character("300001"));
        session_->close("register");
    }
    // The question and the delete itself give the same answer, so the delete does not depend on
    // the caller having asked first. The header and the line must both survive the refusal.
    EXPECT_EQ(FileDeletion::posted, payrollFileDeletable(*session_, kCompany, "200003"));
    EXPECT_EQ(FileDeletion::posted, deletePayrollFile(*session_, kCompany, "200003"));
    EXPECT_EQ(1, rowsOf("py003", kCompany, "200003"));
    EXPECT_EQ(1, rowsOf("py004", kCompany, "200003"));
    EXPECT_EQ(FileDeletion::deleted, deletePayrollFile(*session_, kCompany, "200004"));
    EXPECT_EQ(0, rowsOf("py004", kCompany, "200004"));
}

TEST_F(PayrollFileDeletePrintTest, ThePrintHasARowPerLineWithTheNameAndThePlansTogether) {
    setPieceWork(false);
    // Returns the number of rows and leaves the result in two open cursors, "header1" for the
    // heading and "empList" for the lines, which are read below.
    EXPECT_EQ(3, buildPayrollFilePrint(*session_, kCompany, "200001", "DEALER", "1 MAIN ST"));
    db::Cursor& h = session_->cursor("header1");
    EXPECT_EQ("PAYROLL FILE", h.text("rpt100"));
    EXPECT_EQ("DEALER", h.text("rpt101"));
    EXPECT_EQ("1 MAIN ST", h.text("rpt102"));
    db::Cursor& rows = session_->cursor("empList");
    rows.goTop();
    EXPECT_EQ("ANNE B. ROY", rows.text("cname"));
    // The two plan amounts are printed as one: 50.00 in py417 and 4.00 in py458.
    EXPECT_EQ(money("54.00"), rows.decimal("py417"));
    EXPECT_EQ(money("700.00"), rows.decimal("py408"));
    EXPECT_EQ("", rows.text("cpiecework"));
    // From the first row to the third. A line whose employee is not on record is still printed,
    // with an empty name.
    rows.skip(2);
    EXPECT_EQ("000999", rows.text("py402"));
    EXPECT_EQ("", rows.text("cname"));  // no such employee

    // A number without a header gives 0 rows, and so does a header without lines, as 200005 shows
    // next.
    EXPECT_EQ(0, buildPayrollFilePrint(*session_, kCompany, "209999", "DEALER", ""));
    append("py003", {{"py300", Value::character(kCompany)}, {"py301", Value::character("200005")}});
    EXPECT_EQ(0, buildPayrollFilePrint(*session_, kCompany, "200005", "DEALER", ""));
}

TEST_F(PayrollFileDeletePrintTest, WithPieceWorkOnEachLineCarriesItsEntriesAndTotals) {
    setPieceWork(true);
    // A second entry for the first employee, with zero hours, so the text has two dates to total
    // and a row whose hour columns are empty.
    entry(kCompany, "200001", kFirst, Date::fromYmd(2024, 3, 13), "0", "0");
    ASSERT_EQ(3, buildPayrollFilePrint(*session_, kCompany, "200001", "DEALER", ""));
    db::Cursor& rows = session_->cursor("empList");
    rows.goTop();
    // Zero hours print as blanks on a date row but as 0.00 in its total and in the totals row. The
    // amounts add up over both dates: 30.00, 120.00 and 150.00. The other company's entry has the
    // same number, employee and date as the first one; taken in by mistake, it would add a row and
    // make the piece work 45.00.
    const std::string expected =
        "   DATE     1.0 x  1.5 x  2.0 x  2.5 x  TOTAL  PIECE WORK     EARNED  ACTUAL PAY\r"
        "03/12/2024   2.00   1.50                 3.50       15.00      60.00       75.00\r"
        "03/13/2024                               0.00       15.00      60.00       75.00\r"
        "           ====== ====== ====== ====== ======  ========== ==========  ==========\r"
        "             2.00   1.50   0.00   0.00   3.50       30.00     120.00      150.00\r"
        "           ====== ====== ====== ====== ======  ========== ==========  ==========\r";
    EXPECT_EQ(expected, rows.text("cpiecework"));
    // The other company's entry under the same number is not this file's.
    rows.skip(1);
    // The second employee has an entry for 03/12 only, so 03/13 in this text would mean that the
    // first employee's entries had run into the next row.
    EXPECT_EQ(std::string::npos, rows.text("cpiecework").find("03/13/2024"));
}

}  // namespace
}  // namespace torq::payroll

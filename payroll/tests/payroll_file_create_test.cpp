// Creating a payroll file on five employees: the proposed dates, the last
// and the duplicate internal numbers, the lines each pay group makes with
// the new-line rule and their deductions, the copy of an earlier file, and
// the refusals that write nothing and draw no number.
#include <gtest/gtest.h>

#include <string>

#include "payroll/payroll_file_create.h"
#include "payroll/tax_year_table.h"
#include "platform/db/cursor.h"
#include "platform/testing/program_files.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

// Loaded once, on first use, and kept until the program ends. The fixture stores only a pointer to
// the table, so it has to outlive every test.
const TaxYearTable& figures() {
    static const TaxYearTable table =
        TaxYearTable::load(torq::testing::programFiles() / "tax" / "payroll_deductions.txt");
    return table;
}

const Date kToday = Date::fromYmd(2024, 3, 13);  // a Wednesday
const Date kDeposit = Date::fromYmd(2024, 3, 15);

// One employee as text. The amounts go through money() when the row is written, and the pay code
// is what the pay groups select on.
struct Staff {
    const char* number;
    const char* payCode;
    const char* department;
    const char* noLine;  // py1f8
    const char* active;  // py123
    const char* hours;
    const char* rate;
    const char* annual;
    const char* loan;
    const char* balance;
};

// Five employees of one company, of whom 000001, 000002 and 000005 can get a line in a new file,
// plus one of another company. Each test creates its files through createPayrollFile and reads the
// tables back through the helpers here.
class PayrollFileCreateTest : public PayrollTest {
  protected:
    void SetUp() override {
        PayrollTest::SetUp();
        const Staff staff[] = {
            // Hourly with an annual salary: keeps 18.50.
            {"000001", "H", "SALES", "", "Y", "40.00", "18.50", "52000", "50.00", "30.00"},
            // Weekly, 52,000 on 40 hours: 25.00 and 1000.00.
            {"000002", "W", "SALES1", "", "Y", "40.00", "0", "52000", "50.00", "0"},
            // Never gets a line in a new file.
            {"000003", "W", "SALES", "Y", "Y", "40.00", "20.00", "0", "0", "0"},
            // Inactive.
            {"000004", "B", "SALES", "", "N", "40.00", "20.00", "0", "0", "0"},
            {"000005", "B", "SERV", "", "Y", "80.00", "21.00", "0", "0", "0"},
        };
        for (const Staff& s : staff)
            append("py001", {{"py100", Value::character(kCompany)},
                             {"py101", Value::character(s.number)},
                             {"py102", Value::character("EMPLOYEE")},
                             {"py104", Value::character(s.number)},
                             {"py119", Value::character(s.department)},
                             {"py123", Value::character(s.active)},
                             {"py124", Value::character(s.payCode)},
                             {"py1f8", Value::character(s.noLine)},
                             {"py167", Value::character("ON ")},
                             {"py137", Value::character("Y")},
                             {"py138", Value::character("Y")},
                             {"py126", Value::numeric(money(s.hours))},
                             {"py127", Value::numeric(money(s.rate))},
                             {"py128", Value::numeric(money(s.annual))},
                             {"py141", Value::numeric(money(s.loan))},
                             {"py142", Value::numeric(money(s.balance))}});
        // The other company's employee never shows in this company's files.
        append("py001", {{"py100", Value::character(kOtherCompany)},
                         {"py101", Value::character("000009")},
                         {"py123", Value::character("Y")},
                         {"py124", Value::character("W")},
                         {"py167", Value::character("ON ")}});
        calculation_.figures = &figures();
    }

    // A request that is valid as it stands, with creation, deposit and pay ending dates in that
    // order. Tests change one field of the returned copy, so a different outcome can be put down
    // to that field.
    PayrollFileRequest request(PayGroup group, const char* department = "") {
        PayrollFileRequest r;
        r.company = kCompany;
        r.today = kToday;
        r.dates = {kToday, kDeposit, Date::fromYmd(2024, 3, 16)};
        r.internalNumber = "RUN-1";
        r.group = group;
        r.department = department;
        return r;
    }

    // The employees of the file's lines, in key order.
    std::string employeesOf(const std::string& number) {
        // The key is the company padded to five characters followed by the payroll number, hence
        // the two blanks after ABC. If the seek finds nothing the scan is skipped and the result
        // is "", which is what the tests expect of a file without lines.
        db::Cursor& c = session_->use("py004", "read_lines");
        c.setOrder("PY004A");
        std::string out;
        if (c.seek(std::string("ABC  ") + number))
            c.scan({{},
                    db::Condition([&](const db::Cursor& l) { return l.text("py401") == number; }),
                    true},
                   [&](db::Cursor& l) { out += (out.empty() ? "" : " ") + l.text("py402"); });
        session_->close("read_lines");
        return out;
    }

    // Opens one line under an alias made from the employee number, so the lines of two employees
    // can be held at the same time. The employee must have a line in that file. The cursor stays
    // open for the caller, who closes the alias before asking for the same employee in another
    // file.
    db::Cursor& line(const std::string& number, const char* employee) {
        db::Cursor& c = session_->use("py004", std::string("line_") + employee);
        c.setOrder("PY004A");
        c.seek("ABC  " + number + employee);
        return c;
    }

    // Counts over all companies and payroll numbers, so 0 means that nothing at all was written to
    // the table.
    long long rows(const char* table) {
        db::Cursor& c = session_->use(table, "count_rows");
        const long long n = c.count();
        session_->close("count_rows");
        return n;
    }

    LineCalculation calculation_;
};

TEST_F(PayrollFileCreateTest, TheDatesStartAtTodayTheNextFridayAndTheNextSaturday) {
    // Either date can be today itself: the deposit on a Friday, the pay ending on a Saturday. They
    // are found separately, so on Saturday the 16th the deposit moves on to the 22nd while the pay
    // ending stays on the 16th, ahead of it.
    struct Case {
        Date today, deposit, payEnding;
    } cases[] = {
        {Date::fromYmd(2024, 3, 13), Date::fromYmd(2024, 3, 15), Date::fromYmd(2024, 3, 16)},
        // On a Friday the deposit is that day and the pay ending the next.
        {Date::fromYmd(2024, 3, 15), Date::fromYmd(2024, 3, 15), Date::fromYmd(2024, 3, 16)},
        {Date::fromYmd(2024, 3, 16), Date::fromYmd(2024, 3, 22), Date::fromYmd(2024, 3, 16)},
        {Date::fromYmd(2024, 3, 17), Date::fromYmd(2024, 3, 22), Date::fromYmd(2024, 3, 23)},
    };
    for (const Case& c : cases) {
        const FileDates d = creationDefaults(c.today);
        EXPECT_EQ(c.today, d.creation);
        EXPECT_EQ(c.deposit, d.deposit) << c.today.toDtos();
        EXPECT_EQ(c.payEnding, d.payEnding) << c.today.toDtos();
    }
}

TEST_F(PayrollFileCreateTest, AllEmployeesMakesALineForEachActiveEmployeeWithTheNewLineRule) {
    const PayrollFileCreated created =
        createPayrollFile(*session_, request(PayGroup::all), calculation_);
    ASSERT_FALSE(created.refused) << *created.refused;
    // With no earlier file for the company, the first number drawn is 100000.
    EXPECT_EQ("100000", created.number);
    EXPECT_EQ(3, created.lines);
    // py1f8 "Y", the inactive employee and the other company's are left out.
    EXPECT_EQ("000001 000002 000005", employeesOf("100000"));

    // 40 hours at 18.50 make 740.00. Had the annual salary been used as it is for the weekly
    // employee, the rate would read 25.00.
    db::Cursor& hourly = line("100000", "000001");
    EXPECT_EQ(money("18.50"), hourly.decimal("py404"));
    EXPECT_EQ(money("740.00"), hourly.decimal("py405"));
    EXPECT_EQ(money("30.00"), hourly.decimal("py430"));  // 50.00 against a balance of 30.00
    EXPECT_FALSE(hourly.decimal("py408").isZero());      // DETAIL2 ran
    // 52,000 over 52 weeks is 1000.00 a week, and over 40 hours 25.00 an hour; the stored rate of
    // 0 is not used. The loan payment of 50.00 is held to what is still owed, here nothing.
    db::Cursor& weekly = line("100000", "000002");
    EXPECT_EQ(money("25.00"), weekly.decimal("py404"));
    EXPECT_EQ(money("1000.00"), weekly.decimal("py405"));
    EXPECT_EQ(money("0.00"), weekly.decimal("py430"));  // against a balance of 0
    EXPECT_EQ("W", weekly.text("py443"));
    EXPECT_FALSE(weekly.decimal("py417").isZero());

    // py304 takes the creation date too. py303 and py307 must start out blank: the delete refuses
    // a file with "*" in py303, and py307 is filled when a file is registered.
    db::Cursor& h = session_->use("py003", "header");
    h.setOrder("PY003A");
    ASSERT_TRUE(h.seek(std::string("ABC  100000")));
    EXPECT_EQ(kToday, h.date("py302"));
    EXPECT_EQ(kToday, h.date("py304"));
    EXPECT_EQ(Date::fromYmd(2024, 3, 16), h.date("py305"));
    EXPECT_EQ(kDeposit, h.date("py306"));
    EXPECT_EQ("", h.text("py303"));
    EXPECT_EQ("", h.text("py307"));
    EXPECT_EQ("RUN-1", h.text("py308"));
}

TEST_F(PayrollFileCreateTest, APayGroupAndADepartmentChooseExactly) {
    // Group and department must both match. Weekly with SALES gives nobody, because the weekly
    // employee with a line is in SALES1 and the one in SALES is hourly. 000003 and 000004 are also
    // in SALES but stay out, one by py1f8 and the other as inactive.
    struct Case {
        PayGroup group;
        const char* department;
        const char* employees;
    } cases[] = {
        {PayGroup::weekly, "", "000002"},
        {PayGroup::hourly, "", "000001"},
        {PayGroup::biWeekly, "", "000005"},
        {PayGroup::monthly, "", ""},
        // SALES is not SALES1; trailing blanks do not count.
        {PayGroup::all, "SALES", "000001"},
        {PayGroup::all, "SALES ", "000001"},
        {PayGroup::all, "SALES1", "000002"},
        {PayGroup::weekly, "SALES", ""},
        {PayGroup::special, "", ""},
    };
    // Each pass adds another file to the same tables, so the lines are looked up by the number
    // just returned and not by a fixed one.
    for (const Case& c : cases) {
        const PayrollFileCreated created =
            createPayrollFile(*session_, request(c.group, c.department), calculation_);
        // A choice that matches nobody still makes a file, with no lines. That differs from a
        // choice whose employees all lack figures, which is refused.
        ASSERT_FALSE(created.refused);
        EXPECT_EQ(c.employees, employeesOf(created.number)) << c.department;
    }
}

TEST_F(PayrollFileCreateTest, ACopyTakesEveryFieldButThePostingAndTheSecondPlanMarks) {
    // The source is an ordinary new file. One of its lines is then altered by hand, so that what
    // was copied can be told from what was calculated or cleared.
    const std::string source =
        createPayrollFile(*session_, request(PayGroup::all), calculation_).number;
    {
        db::Cursor& l = line(source, "000005");
        // py410, py407 and py448 must reach the copy. py417 and py458 get amounts the calculation
        // does not produce, so finding them again would mean they were copied. py460, py409 and
        // py436 are set so that the copy can be seen to clear them.
        l.replace({{"py410", Value::numeric(money("3.00"))},
                   {"py407", Value::numeric(money("55.00"))},
                   {"py417", Value::numeric(money("999.99"))},
                   {"py448", Value::logical(true)},
                   {"py458", Value::numeric(money("777.77"))},
                   {"py460", Value::logical(true)},
                   {"py409", Value::character("*")},
                   {"py436", Value::character("0001234")}});
        // The alias must be free again, because the copy's line for the same employee is opened
        // under it below.
        session_->close("line_000005");
    }
    // Only 000005 is in SERV, so a copy that obeyed the department would have one line instead of
    // three.
    PayrollFileRequest r = request(PayGroup::copy, "SERV");
    r.source = source;
    const PayrollFileCreated copy = createPayrollFile(*session_, r, calculation_);
    ASSERT_FALSE(copy.refused);
    // The department and the group do not filter a copy.
    EXPECT_EQ("000001 000002 000005", employeesOf(copy.number));
    db::Cursor& l = line(copy.number, "000005");
    EXPECT_EQ(money("3.00"), l.decimal("py410"));
    EXPECT_EQ(money("55.00"), l.decimal("py407"));
    EXPECT_TRUE(l.logical("py448"));
    EXPECT_NE(money("999.99"), l.decimal("py417"));  // calculated afresh
    EXPECT_NE(money("777.77"), l.decimal("py458"));
    EXPECT_FALSE(l.logical("py460"));
    EXPECT_EQ("", l.text("py409"));
    EXPECT_EQ("", l.text("py436"));

    // No source chosen: a header without lines.
    r.source = "";
    const PayrollFileCreated empty = createPayrollFile(*session_, r, calculation_);
    ASSERT_FALSE(empty.refused);
    EXPECT_EQ(0, empty.lines);
}

TEST_F(PayrollFileCreateTest, ARefusalWritesNothingAndDrawsNoNumber) {
    // Only the deposit date differs from a valid request, so the refusal comes from the 1990
    // deposit alone.
    PayrollFileRequest noYear = request(PayGroup::all);
    noYear.dates.deposit = Date::fromYmd(1990, 3, 16);
    PayrollFileRequest noDate = request(PayGroup::all);
    // A default Date stands for a date left empty.
    noDate.dates.payEnding = Date();
    // The only monthly employee works where the figures have no table: no
    // line can be made, so the file is not made either.
    append("py001", {{"py100", Value::character(kCompany)},
                     {"py101", Value::character("000006")},
                     {"py123", Value::character("Y")},
                     {"py124", Value::character("M")},
                     {"py126", Value::numeric(money("40"))},
                     {"py127", Value::numeric(money("20"))},
                     {"py167", Value::character("ZZ ")}});
    // The three run on the same tables with no clean-up between them, so anything an earlier
    // refusal left behind would show in the counts of the next.
    for (const PayrollFileRequest& r : {noYear, noDate, request(PayGroup::monthly)}) {
        const PayrollFileCreated created = createPayrollFile(*session_, r, calculation_);
        ASSERT_TRUE(created.refused);
        // Even when the cause is an employee without figures, the reason is given in `refused` and
        // the list of those left out stays empty.
        EXPECT_TRUE(created.leftOut.empty());
        EXPECT_EQ("", created.number);
        EXPECT_EQ(0, rows("py003"));
        EXPECT_EQ(0, rows("py004"));
        // The counter has no value at all yet, so the number is drawn only once the request is
        // known to be good.
        EXPECT_FALSE(counter(kCompany, "015"));
    }
    EXPECT_NE(std::string::npos,
              createPayrollFile(*session_, noDate, calculation_).refused->find("Pay Ending Date"));
    // The province is quoted with its trailing blank, exactly as stored in the three-character
    // field.
    EXPECT_EQ("NO PAYROLL TAX TABLE FOR PROVINCE \"ZZ \" OF EMPLOYEE 000006",
              *createPayrollFile(*session_, request(PayGroup::monthly), calculation_).refused);
}

// An employee whose province has no figures does not hold up the others'
// pay: the file is made with their lines and names the one left out.
TEST_F(PayrollFileCreateTest, AnEmployeeWithoutFiguresIsLeftOutAndNamedAndTheOthersArePaid) {
    // The same employee as in the refusal test, but weekly and requested with the whole company.
    // The other three can still be calculated, which turns the refusal into a file with one
    // employee missing.
    append("py001", {{"py100", Value::character(kCompany)},
                     {"py101", Value::character("000006")},
                     {"py123", Value::character("Y")},
                     {"py124", Value::character("W")},
                     {"py126", Value::numeric(money("40"))},
                     {"py127", Value::numeric(money("20"))},
                     {"py167", Value::character("ZZ ")}});
    const PayrollFileCreated created =
        createPayrollFile(*session_, request(PayGroup::all), calculation_);
    ASSERT_FALSE(created.refused) << *created.refused;
    EXPECT_EQ(3, created.lines);
    EXPECT_EQ("000001 000002 000005", employeesOf(created.number));
    // Comparing the whole list also proves that nobody else is reported, neither the inactive
    // employee nor the one barred by py1f8. The wording is the same as that of the refusal.
    EXPECT_EQ(std::vector<std::string>{"NO PAYROLL TAX TABLE FOR PROVINCE \"ZZ \" OF EMPLOYEE "
                                       "000006"},
              created.leftOut);
    EXPECT_EQ(1, rows("py003"));
}

TEST_F(PayrollFileCreateTest, TheLastAndTheDuplicateInternalNumbersReadTheCompanysOwnFiles) {
    // Without any file the answer is an empty string.
    EXPECT_EQ("", lastInternalNumber(*session_, kCompany));
    // Writes a header alone, since both lookups are tested on headers without lines. A deleted one
    // is written first and then marked through its record number, so the row stays in the table
    // and the lookups have to pass over it.
    const auto file = [&](const char* company, const char* number, const char* internal,
                          Date created, bool deleted = false) {
        const long long recno = append("py003", {{"py300", Value::character(company)},
                                                 {"py301", Value::character(number)},
                                                 {"py302", Value::date(created)},
                                                 {"py308", Value::character(internal)}});
        if (deleted) {
            db::Cursor& c = session_->use("py003", "delete_one");
            c.go(recno);
            c.markDeleted();
            session_->close("delete_one");
        }
    };
    // Newest first, the candidates drop out one by one: 100009 belongs to the other company,
    // 100004 is deleted and 100003 has no internal number. That leaves PP-7, which is newer than
    // OLDER.
    file(kCompany, "100001", "OLDER", Date::fromYmd(2023, 6, 1));
    file(kCompany, "100002", "PP-7", Date::fromYmd(2024, 2, 1));
    file(kCompany, "100003", "", Date::fromYmd(2024, 2, 8));
    file(kCompany, "100004", "GONE", Date::fromYmd(2024, 2, 15), true);
    file(kOtherCompany, "100009", "OTHER", Date::fromYmd(2024, 2, 15));
    EXPECT_EQ("PP-7", lastInternalNumber(*session_, kCompany));

    // Trailing blanks do not count, but the rest must match in full, so "PP" does not find "PP-7".
    // The year is that of the file's creation date, here February 2024, which is why 2023 finds
    // nothing.
    EXPECT_TRUE(duplicateInternalNumber(*session_, kCompany, "PP-7  ", 2024));
    EXPECT_FALSE(duplicateInternalNumber(*session_, kCompany, "PP-7", 2023));
    EXPECT_FALSE(duplicateInternalNumber(*session_, kCompany, "PP", 2024));
    EXPECT_FALSE(duplicateInternalNumber(*session_, kCompany, "GONE", 2024));
    EXPECT_FALSE(duplicateInternalNumber(*session_, kCompany, "OTHER", 2024));
}

}  // namespace
}  // namespace torq::payroll

// The employee listings and salary records of misc/py100 on a company of
// four employees (one inactive, one paid only from a private payroll file)
// beside another company's employee of the same number: the rows each
// cursor takes, the selection texts of the employee range, the vacation
// columns, the pensions and the advance balance; the layout of each type
// and province; every layout run to PDF and read back, PY100d also over
// the payroll journal's columns; and a salary record's spreadsheet read by
// another program.
#include "payroll/employee_reports.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "platform/testing/spreadsheet_reader.h"
#include "support/payroll_fixture.h"

namespace torq::payroll::testing {
namespace {

// The four numbers ascend in this order, and the expected row lists below are written in it. The
// other company's employee reuses kAnne, so a number identifies an employee only together with the
// company.
constexpr const char* kAnne = "000101";      // active, vacation method "A" at 4.00 %
constexpr const char* kPaul = "000102";      // active, a Quebec pay
constexpr const char* kInactive = "000103";  // not active
constexpr const char* kPrivate = "000104";   // paid only from a private payroll file

Value text(const char* s) {
    return Value::character(s);
}
// Takes the figure as text, as in "1000.00", and turns it into a numeric value through money().
Value amount(const char* s) {
    return Value::numeric(money(s));
}
Value day(int y, int m, int d) {
    return Value::date(Date::fromYmd(y, m, d));
}

// Seeds one set of employees, pays and advances that the tests below share. The expected counts
// and totals are worked out from these rows, so a changed or added row means reworking them.
class EmployeeReportsTest : public PayrollTest {
  protected:
    // The base SetUp() must come first, since the appends below go through what it prepares. The
    // rows are laid down again before each test.
    void SetUp() override {
        PayrollTest::SetUp();
        // The percentage drives the vacation entitlement the listing test expects: 4.00 here gives
        // 10.0 days, and 2.00 for kPrivate gives 5.0.
        employee(kCompany, kAnne, "ANNE", "B.", "ROY", "Y", "A", "4.00", "123-456-789");
        employee(kCompany, kPaul, "PAUL", "", "LEE", "Y", "", "6.00", "987-654-321");
        employee(kCompany, kInactive, "IRIS", "", "IDLE", "N", "", "0.00", "");
        employee(kCompany, kPrivate, "PAT", "Q", "PRIVÉ", "Y", "A", "2.00", "");
        // Same number as Anne under another company: a lookup by number alone would mix this
        // employee's pay and advance into hers.
        employee(kOtherCompany, kAnne, "OTTO", "", "OTHER", "Y", "A", "4.00", "");
        // Anne: two valid pays of 2024, one void, one of 2023, one deleted.
        pay(kCompany, kAnne, "R1", day(2024, 1, 15), "1000.00", "800.00", "40.00", "5.00", "0.00",
            "0.00", "1.5");
        // R1 and R2 are the pays that count for 2024. Their pension columns come to 40.00 + 5.00 =
        // 45.00 and 44.00 + 0.00 = 44.00, and their vacation days to 1.5 + 2.0 = 3.5.
        pay(kCompany, kAnne, "R2", day(2024, 2, 15), "1100.00", "880.00", "44.00", "0.00", "0.00",
            "0.00", "2.0");
        // Dated inside 2024 so that the "V" alone keeps it out. Its 9.0 days would lift Anne's
        // vacation from 3.5 to 12.5. The false is spelled out just to reach the void mark behind
        // it.
        pay(kCompany, kAnne, "R3", day(2024, 3, 15), "999.00", "999.00", "0", "0", "0", "0", "9.0",
            false, "V");
        // The one pay dated 2023, which is what a request for that year must find.
        pay(kCompany, kAnne, "R0", day(2023, 12, 15), "777.00", "700.00", "0", "0", "0", "0",
            "4.0");
        // The result of append() is kept because go() needs it to find this row again.
        const long long gone = pay(kCompany, kAnne, "R4", day(2024, 4, 15), "555.00", "500.00", "0",
                                   "0", "0", "0", "3.0");
        // The row is written and then marked, so the report builder meets a deleted row and not
        // merely an absent one.
        db::Cursor& h = session_->use("py005", "deleting");
        h.go(gone);
        h.markDeleted();
        // Frees the name "deleting", which is opened again below on py00c.
        session_->close("deleting");
        // Paul: a Quebec pay with both provincial contributions.
        pay(kCompany, kPaul, "R1", day(2024, 1, 15), "2000.00", "1500.00", "0.00", "0.00", "90.00",
            "9.50", "0.0");
        // An ordinary valid pay: it is the employee's inactive flag that keeps it off a report,
        // until the request includes inactive employees.
        pay(kCompany, kInactive, "R1", day(2024, 1, 15), "300.00", "250.00", "0", "0", "0", "0",
            "0.0");
        // The true marks the pay as private. It lies in 2024, so a payroll manager sees the row
        // and its 1.0 vacation day, while a clerk sees neither.
        pay(kCompany, kPrivate, "R9", day(2024, 5, 1), "400.00", "350.00", "0", "0", "0", "0",
            "1.0", true);
        pay(kOtherCompany, kAnne, "R1", day(2024, 1, 15), "9999.00", "9999.00", "0", "0", "0", "0",
            "8.0");
        // Anne's advances: paid in 2022, repaid in 2024, and a deleted row.
        advance(kCompany, kAnne, day(2022, 6, 1), "500.00");
        // Repayments are negative, so the balance is a plain sum over all years: 500.00 - 100.00 =
        // 400.00. Counting the deleted 999.00 or the other company's 50.00 would show at once in
        // that figure.
        advance(kCompany, kAnne, day(2024, 1, 15), "-100.00");
        const long long dropped = advance(kCompany, kAnne, day(2024, 2, 1), "999.00");
        db::Cursor& a = session_->use("py00c", "deleting");
        a.go(dropped);
        a.markDeleted();
        session_->close("deleting");
        advance(kOtherCompany, kAnne, day(2024, 1, 1), "50.00");
    }

    // The bank account is the same for each employee seeded, so one search for its digits in a
    // printed report covers them all.
    void employee(const char* company, const char* number, const char* first, const char* middle,
                  const char* last, const char* active, const char* method, const char* percent,
                  const char* sin) {
        append("py001", {{"py100", text(company)},
                         {"py101", text(number)},
                         {"py102", text(first)},
                         {"py103", text(middle)},
                         {"py104", text(last)},
                         {"py112", text(sin)},
                         {"py118", text("003-12345-9876543")},
                         {"py123", text(active)},
                         {"py124", text("B")},
                         {"py129", amount(percent)},
                         {"py168", text(method)},
                         {"py1d8", text("54321")}});
    }
    // Returns what append() gives, used by SetUp() as the record to go to. The four pension
    // amounts are stored in separate fields, which the salary record adds in pairs: py536 with
    // py585, and py537 with py586. Each pay also gets a fixed 25.00 in py584.
    long long pay(const char* company, const char* employee, const char* reg, const Value& deposit,
                  const char* gross, const char* net, const char* cpp, const char* cpp2,
                  const char* qpp, const char* qpp2, const char* vacationDays,
                  bool isPrivate = false, const char* voidMark = "") {
        return append("py005", {{"py500", text(company)},
                                {"py501", text(reg)},
                                {"py502", text(employee)},
                                {"py503", text("C1")},
                                {"py504", amount(gross)},
                                {"py505", amount(net)},
                                {"py536", amount(cpp)},
                                {"py585", amount(cpp2)},
                                {"py537", amount(qpp)},
                                {"py586", amount(qpp2)},
                                {"py519", amount(vacationDays)},
                                {"py543", deposit},
                                {"py548", text(voidMark)},
                                {"py581", Value::logical(isPrivate)},
                                {"py584", amount("25.00")}});
    }
    long long advance(const char* company, const char* employee, const Value& date,
                      const char* value) {
        return append("py00c", {{"pyc00", text(company)},
                                {"pyc01", text(employee)},
                                {"pyc02", date},
                                {"pyc03", amount(value)}});
    }

    // The request of an ordinary clerk: payrollManager and includeInactive keep their defaults,
    // and tests wanting more set them. The year and today's date are both fixed in 2024, the year
    // of the seeded pays, so results do not depend on the day the tests run.
    EmployeeReportRequest request(EmployeeReport type) const {
        EmployeeReportRequest r;
        r.type = type;
        r.company = kCompany;
        r.dealerName = "MAPLE MOTORS LTD";
        r.address = "1 KING ST, TORONTO";
        r.year = 2024;
        r.today = Date::fromYmd(2024, 6, 30);
        return r;
    }
    // emplist's rows as "number field field ...".
    std::vector<std::string> rows(const std::vector<std::string>& fields) {
        // Reads the cursor the last buildEmployeeReport() left in the session, so a build must
        // come first. With no fields the lines hold the employee numbers alone; with {"py123"} a
        // line reads "000101 Y".
        std::vector<std::string> out;
        db::Cursor& c = session_->cursor("emplist");
        for (c.goTop(); !c.eof(); c.skip()) {
            std::string line = c.text("py101");
            for (const std::string& f : fields) line += " " + textOf(c.value(f));
            out.push_back(line);
        }
        return out;
    }
    // The selection text is kept in the header cursor, apart from the rows, and is rewritten by
    // each build.
    std::string selection() { return session_->cursor("header1").text("rpt103"); }
};

TEST_F(EmployeeReportsTest,
       TheSalaryRecordListsEachValidPayOfTheYearWithBothPensionsAndTheAdvanceBalance) {
    // The build returns the number of rows: out of nine seeded pays, two of Anne's and one of
    // Paul's remain.
    EXPECT_EQ(3, buildEmployeeReport(*session_, request(EmployeeReport::SalaryRecord)));
    // Void, other-year and deleted pays, the inactive employee, the private
    // pay and the other company's employee are all absent; the advance
    // balance of every year repeats on each row of the employee.
    EXPECT_EQ((std::vector<std::string>{"000101 20240115 1000.00 45.00 0.00 400.00 ANNE B. ROY",
                                        "000101 20240215 1100.00 44.00 0.00 400.00 ANNE B. ROY",
                                        "000102 20240115 2000.00 0.00 99.50 0.00 PAUL LEE"}),
              rows({"py543", "py504", "py536", "py537", "nadvancetotal", "cname"}));
    db::Cursor& header = session_->cursor("header1");
    EXPECT_EQ("EMPLOYEE SALARY RECORD {YEAR-TO-DATE}", header.text("rpt100"));
    EXPECT_EQ("MAPLE MOTORS LTD", header.text("rpt101"));
    EXPECT_EQ("{ YEAR 2024 }", selection());
    db::Cursor& first = session_->cursor("emplist");
    first.goTop();
    // The cursor carries the number whole; it is the printed layouts that must not show it, which
    // the output tests check.
    EXPECT_EQ("123-456-789", first.text("py112"));
}

TEST_F(EmployeeReportsTest, AManagerSeesPrivatePaysAndTheTickedBoxAddsInactiveEmployees) {
    EmployeeReportRequest r = request(EmployeeReport::SalaryRecordDeductions);
    r.payrollManager = true;
    r.includeInactive = true;
    // The clerk's three rows, plus the inactive employee's pay and the private one.
    EXPECT_EQ(5, buildEmployeeReport(*session_, r));
    EXPECT_EQ(
        (std::vector<std::string>{"000101 Y", "000101 Y", "000102 Y", "000103 N", "000104 Y"}),
        rows({"py123"}));
    // The same request is built again with both flags still set. Anne's pay R0 is the single row
    // of that year, and the header must follow the new year.
    r.year = 2023;
    EXPECT_EQ(1, buildEmployeeReport(*session_, r));
    EXPECT_EQ("{ YEAR 2023 }", selection());
}

TEST_F(EmployeeReportsTest, TheRangeGivesItsSelectionTextAndItsEmployees) {
    // Here text is what a listing puts in its header, and yearText is the same range with the year
    // added, as yearSelectionText() gives it.
    struct Case {
        const char* from;
        const char* to;
        const char* text;
        const char* yearText;
        std::vector<std::string> taken;
    };
    // An empty bound leaves that side open, and both bounds are inclusive. Three spaces part the
    // range from the year, but none precede the year when there is no range. "0001" sorts before
    // "000101", so Anne is taken, and the text quotes it as typed, without padding.
    const std::vector<Case> cases = {
        {"", "", "", "{ YEAR 2024 }", {kAnne, kPaul, kInactive, kPrivate}},
        {kPaul,
         kInactive,
         "From 000102 To 000103",
         "From 000102 To 000103   { YEAR 2024 }",
         {kPaul, kInactive}},
        {kPaul,
         "",
         "Starting From 000102",
         "Starting From 000102   { YEAR 2024 }",
         {kPaul, kInactive, kPrivate}},
        {"", kPaul, "Up To 000102", "Up To 000102   { YEAR 2024 }", {kAnne, kPaul}},
        {kAnne, kAnne, "From 000101 To 000101", "From 000101 To 000101   { YEAR 2024 }", {kAnne}},
        {"0001",
         "000102",
         "From 0001 To 000102",
         "From 0001 To 000102   { YEAR 2024 }",
         {kAnne, kPaul}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        // A listing has one row per employee, pays or not, so its numbers can be compared directly
        // with the expected ones. This is why kPrivate appears even for a clerk.
        EmployeeReportRequest r = request(EmployeeReport::Listing);
        r.range = {c.from, c.to};
        // Lets the range alone decide on kInactive, which would otherwise be missing from each
        // case that spans it.
        r.includeInactive = true;
        buildEmployeeReport(*session_, r);
        EXPECT_EQ(c.text, selection());
        EXPECT_EQ(c.taken, rows({}));
        EXPECT_EQ(c.yearText, yearSelectionText(r.range, 2024));
    }
}

TEST_F(EmployeeReportsTest, TheRangeComparesSixCharacterNumbersAndKeepsThemAsStoredOnRequest) {
    // A range is reversed when both bounds are filled and the first sorts after the second; equal
    // bounds or an open side are not.
    EXPECT_TRUE((EmployeeRange{"000200", "000100"}.reversed()));
    EXPECT_FALSE((EmployeeRange{"000100", "000100"}.reversed()));
    EXPECT_FALSE((EmployeeRange{"000200", ""}.reversed()));
    EXPECT_FALSE((EmployeeRange{"", "000100"}.reversed()));
    // "12" pads to "12    ", which sorts before "120   ".
    EXPECT_FALSE((EmployeeRange{"12", "120"}.reversed()));
    // The lower bound itself belongs to the range, while "121   " sorts after "120   " and falls
    // outside.
    EXPECT_TRUE((EmployeeRange{"12", "120"}.contains("12")));
    EXPECT_FALSE((EmployeeRange{"12", "120"}.contains("121")));
    // As stored, both numbers are padded to six characters: "12" brings four spaces, and the fifth
    // is the one before "To". In the next check a bound of blanks counts as empty.
    EXPECT_EQ("From 12     To 40    ", rangeSelectionText({"12", "40"}, RangeNumbers::AsStored));
    EXPECT_EQ("Up To 40    ", rangeSelectionText({"  ", "40"}, RangeNumbers::AsStored));
    // On its own the year text keeps its three leading spaces, ready to follow a range.
    EXPECT_EQ("   { YEAR 1980 }", yearText(1980));
}

TEST_F(EmployeeReportsTest, TheListingsVacationColumnsCountVisibleDaysOfThisYearForMethodAOnly) {
    EmployeeReportRequest r = request(EmployeeReport::ListingWithSalary);
    EXPECT_EQ(3, buildEmployeeReport(*session_, r));
    // Anne: 1.5 + 2.0 of 2024 (the void, deleted and 2023 rows left out),
    // 4.00 % gives 10.0 days; Paul has no method "A"; the private day of
    // kPrivate is hidden from a clerk.
    EXPECT_EQ((std::vector<std::string>{"000101 |  3.5| 10.0|", "000102 |     |     |",
                                        "000104 |  0.0|  5.0|"}),
              [&] {
                  // Reads the columns at full width, so that a blank column, for an employee
                  // without method "A", can be told from a real 0.0.
                  std::vector<std::string> out;
                  db::Cursor& c = session_->cursor("emplist");
                  for (c.goTop(); !c.eof(); c.skip())
                      out.push_back(c.text("py101") + " |" + c.padded("vacation1") + "|" +
                                    c.padded("vacation2") + "|");
                  return out;
              }());
    EXPECT_EQ("EMPLOYEE MASTER LISTING", session_->cursor("header1").text("rpt100"));
    // A listing without a range has an empty selection; unlike a salary record it names no year.
    EXPECT_EQ("", selection());
    r.payrollManager = true;
    // Narrows the listing to one employee, whose row is then read without a goTop(). The private
    // day that showed as 0.0 to the clerk now counts.
    r.range = {kPrivate, kPrivate};
    buildEmployeeReport(*session_, r);
    EXPECT_EQ("  1.0", session_->cursor("emplist").padded("vacation1"));
}

TEST_F(EmployeeReportsTest, EachListingCarriesItsColumnsInOrderCopiedAsStored) {
    const struct {
        EmployeeReport type;
        int columns;
        const char* first;
        const char* last;
    } cases[] = {{EmployeeReport::Listing, 8, "py101", "py123"},
                 {EmployeeReport::ListingWithSalary, 23, "py101", "vacation2"},
                 {EmployeeReport::MasterDetail, 84, "py101", "vacation2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        buildEmployeeReport(*session_, request(c.type));
        const db::TableDecl& s = session_->cursor("emplist").structure();
        // Stops the test on a wrong count, so front() and back() below are not called on an empty
        // list.
        ASSERT_EQ(size_t(c.columns), s.fields.size());
        EXPECT_EQ(c.first, s.fields.front().name);
        EXPECT_EQ(c.last, s.fields.back().name);
    }
    // Here emplist still holds the last case's build, MasterDetail. Reordering the cases would
    // change which columns these checks can read.
    db::Cursor& e = session_->cursor("emplist");
    e.goTop();
    EXPECT_EQ("ANNE", e.text("py102"));
    EXPECT_EQ("54321", e.text("py1d8"));
    EXPECT_EQ("003-12345-9876543", e.text("py118"));
}

TEST_F(EmployeeReportsTest, EachTypeAndProvinceChoosesItsLayout) {
    // Two of the salary records have a Quebec layout of their own; the deductions record and the
    // listings use one layout for all.
    const struct {
        EmployeeReport type;
        const char* elsewhere;
        const char* quebec;
    } cases[] = {{EmployeeReport::Listing, "PY100a", "PY100a"},
                 {EmployeeReport::ListingWithSalary, "PY100b", "PY100b"},
                 {EmployeeReport::MasterDetail, "PY100c", "PY100c"},
                 {EmployeeReport::SalaryRecord, "PY100d", "PY100dQC"},
                 {EmployeeReport::SalaryRecordBenefits, "PY100e", "PY100eQC"},
                 {EmployeeReport::SalaryRecordDeductions, "PY100f", "PY100f"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.elsewhere, employeeReportLayout(c.type, "ON"));
        // The province is passed here with its trailing blank, the three-character form in which
        // provinces are stored.
        EXPECT_EQ(c.quebec, employeeReportLayout(c.type, "QC "));
    }
}

class EmployeeReportOutputTest : public EmployeeReportsTest {
  protected:
    void SetUp() override {
        EmployeeReportsTest::SetUp();
        // The file's completion message, which would wait for a click.
        report::setMessageHook([this](report::MessageIcon, const std::string&,
                                      const std::string& text) { said += text; });
    }
    // The hook captures this fixture, so it is taken off before the fixture goes away; left in
    // place, a later message would write to a destroyed object.
    void TearDown() override {
        report::setMessageHook({});
        EmployeeReportsTest::TearDown();
    }
    // Loads the layout from the program's own output folder, so the tests print what the program
    // prints.
    report::Layout layout(const std::string& name) {
        return report::LayoutStore({torq::testing::programFiles() / "output"}).load(name);
    }
    // Prints whatever emplist and the header hold at the moment, so build the report first.
    // Returns the text read back from the finished PDF.
    std::string pdf(const std::string& name) {
        report::OutputRequest out;
        out.destination = report::Destination::Pdf;
        out.fileName = folder.filePath(QString::fromStdString(name + ".pdf")).toStdString();
        report::SessionData data(*session_, "emplist");
        EXPECT_EQ(report::OutputResult::Done, report::runReport(layout(name), data, out));
        return torq::testing::pdfText(out.fileName);
    }
    QTemporaryDir folder;
    std::string said;
};

TEST_F(EmployeeReportOutputTest, EveryLayoutPrintsItsTitleSelectionAndRows) {
    for (EmployeeReport type :
         {EmployeeReport::Listing, EmployeeReport::ListingWithSalary, EmployeeReport::MasterDetail,
          EmployeeReport::SalaryRecord, EmployeeReport::SalaryRecordBenefits,
          EmployeeReport::SalaryRecordDeductions}) {
        EmployeeReportRequest r = request(type);
        // Two employees give a known range text and keep the report to the single page checked
        // below.
        r.range = {kAnne, kPaul};
        for (const char* province : {"ON", "QC"}) {
            const std::string name = employeeReportLayout(type, province);
            SCOPED_TRACE(name);
            // Built anew for each layout, so no printing depends on where the previous one left
            // the cursors.
            buildEmployeeReport(*session_, r);
            const std::string text = pdf(name);
            EXPECT_TRUE(torq::testing::hasPhrase(text, employeeReportTitle(type)));
            EXPECT_TRUE(torq::testing::hasPhrase(text, "MAPLE MOTORS LTD"));
            EXPECT_TRUE(torq::testing::hasPhrase(text, "Page 1 of 1"));
            EXPECT_TRUE(torq::testing::hasPhrase(text, "From 000101 To 000102"));
            EXPECT_TRUE(torq::testing::hasPhrase(text, "PAUL LEE"));
            // The social insurance number never prints whole, the bank
            // account not at all.
            EXPECT_EQ(std::string::npos, text.find("123-456-789"));
            EXPECT_EQ(std::string::npos, text.find("9876543"));
            // Pays and advances appear on salary records alone: 1,000.00 is Anne's gross of R1,
            // and 400.00 her 500.00 less the 100.00 repaid.
            if (isSalaryRecord(type)) {
                EXPECT_TRUE(torq::testing::hasPhrase(text, "1,000.00"));
                EXPECT_TRUE(torq::testing::hasPhrase(text, "Advance balance (all years): 400.00"));
            }
        }
    }
}

TEST_F(EmployeeReportOutputTest, PY100dPrintsThePayrollJournalsColumnsWithoutTheAdvanceLine) {
    buildEmployeeReport(*session_, request(EmployeeReport::SalaryRecord));
    // The journal's detail rows carry neither the advance paid nor the
    // advance balance, and two columns of their own.
    using F = db::FieldDecl;
    // The structure and the rows are copied out before emplist is closed, because the replacement
    // takes the same name and nothing can be read from the old cursor afterwards.
    std::vector<F> fields;
    for (const F& f : session_->cursor("emplist").structure().fields)
        if (f.name != "py584" && f.name != "nadvancetotal") fields.push_back(f);
    fields.push_back(F::character("py119", 6));
    fields.push_back(F::character("py1a6", 8));
    std::vector<std::vector<Value>> journal;
    db::Cursor& salary = session_->cursor("emplist");
    for (salary.goTop(); !salary.eof(); salary.skip()) {
        std::vector<Value> row;
        // A negative index means the salary record lacks the field, as with the two columns added
        // above; those are left blank.
        for (const F& f : fields)
            row.push_back(salary.fieldIndex(f.name) >= 0 ? salary.value(f.name)
                                                         : Value::character(""));
        journal.push_back(std::move(row));
    }
    // The name must be free before the journal's cursor is created under it, since pdf() reads its
    // rows from "emplist". The reference salary is not used past this point.
    session_->close("emplist");
    db::Cursor& rows = session_->createCursor("emplist", db::TableDecl("emplist", fields));
    rows.appendRows(journal);
    rows.goTop();
    const std::string text = pdf("PY100d");
    EXPECT_TRUE(torq::testing::hasPhrase(text, "ANNE B. ROY"));
    EXPECT_TRUE(torq::testing::hasPhrase(text, "2,000.00"));
    EXPECT_EQ(std::string::npos, text.find("Advance balance"));
    EXPECT_EQ(std::string::npos, text.find("Adv.Paid"));
}

// The record with the payroll deductions lists every deduction the pay
// took, the statutory ones too: each income tax with its additional
// amount, EI and QPIP, per pay and in the employee's and the report's totals.
TEST_F(EmployeeReportOutputTest, TheDeductionsRecordPrintsTheTaxesAndInsuranceThePayTook) {
    {
        // Adds the deductions to Paul's one seeded pay. The tax columns must print as sums, 311.11
        // + 10.00 = 321.11 and 222.22 + 5.00 = 227.22, while 33.33 and 9.87 print as they are.
        db::Cursor& h = session_->use("py005", "statutory");
        for (h.goTop(); !h.eof(); h.skip())
            if (h.text("py502") == kPaul)
                h.replace({{"py539", amount("311.11")},
                           {"py529", amount("10.00")},
                           {"py540", amount("222.22")},
                           {"py530", amount("5.00")},
                           {"py535", amount("33.33")},
                           {"py579", amount("9.87")}});
        session_->close("statutory");
    }
    EmployeeReportRequest r = request(EmployeeReport::SalaryRecordDeductions);
    // With one employee and one pay, the pay, the employee's total and the report's total are the
    // same figure, which is what makes the count of three below hold.
    r.range = {kPaul, kPaul};
    buildEmployeeReport(*session_, r);
    const std::string text = pdf(employeeReportLayout(r.type, "ON"));
    for (const char* caption : {"Fed.Tax", "Prov.Tax", "E.I.", "Q.P.I.P."})
        EXPECT_TRUE(torq::testing::hasPhrase(text, caption)) << caption << "\n" << text;
    // The pay, the employee's totals and the report's totals: three times each.
    for (const char* paid : {"321.11", "227.22", "33.33", "9.87"}) {
        size_t seen = 0;
        // Resumes one character after each hit, so each occurrence is counted once and the loop
        // ends when none is left.
        for (size_t at = text.find(paid); at != std::string::npos; at = text.find(paid, at + 1))
            ++seen;
        EXPECT_EQ(3u, seen) << paid << "\n" << text;
    }
}

TEST_F(EmployeeReportOutputTest, ASalaryRecordsSpreadsheetHoldsItsAmountsAsNumbers) {
    // The second reader is an outside package, so the test is skipped, not failed, where it is
    // absent.
    if (!torq::testing::spreadsheetReaderInstalled())
        GTEST_SKIP() << "python3-openpyxl is not installed (./torq.sh build installs it)";
    EmployeeReportRequest r = request(EmployeeReport::SalaryRecord);
    r.range = {kPaul, kPaul};
    buildEmployeeReport(*session_, r);
    report::OutputRequest out;
    out.destination = report::Destination::Spreadsheet;
    out.fileName = folder.filePath("salary.xlsx").toStdString();
    report::SessionData data(*session_, "emplist");
    ASSERT_EQ(report::OutputResult::Done, report::runReport(layout("PY100d"), data, out));
    // Find the gross pay's cell by its text, then read it with the other reader.
    const std::vector<std::vector<std::string>> cells = torq::testing::xlsxCells(out.fileName);
    // Minus one means not found. The search runs on to the end, so the last match is kept; with
    // Paul's single pay any total would hold the same figure.
    int row = -1, column = -1;
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = 0; j < cells[i].size(); ++j)
            if (cells[i][j] == "2000" || cells[i][j] == "2000.00") row = int(i), column = int(j);
    // Must stop the test here, or the reader would be asked for row 0.
    ASSERT_GE(row, 0) << "no cell holds the gross pay";
    // The cells found count from zero and the reader counts from one, hence the + 1. An amount
    // stored as text, such as "2000.00", would not come back as "2000".
    EXPECT_EQ("2000", torq::testing::spreadsheetReaderValue(out.fileName, row + 1, column + 1));
}

}  // namespace
}  // namespace torq::payroll::testing

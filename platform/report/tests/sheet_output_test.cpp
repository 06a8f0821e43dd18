// Spreadsheet and CSV copies of a cursor, read back; the spreadsheet of a
// layout's printed rows.
#include <gtest/gtest.h>

#include "platform/report/output.h"
#include "platform/testing/spreadsheet_reader.h"
#include "support/report_test_support.h"

namespace torq::report {
namespace {

using namespace testing;

// A number cell as a spreadsheet reads it (a binary number), rounded to the
// decimals of its cell format; the cell must hold the number nearest to
// that decimal.
Decimal spreadsheetNumber(const std::string& cell, int decimals) {
    // Text that is not a number gives 0 here and passes the check below, so callers must compare
    // the result with the value they expect.
    const double v = std::strtod(cell.c_str(), nullptr);
    Decimal d = Decimal::fromDouble(v, decimals);
    // Rounding alone would hide a stray error: 0.1000001 also rounds to 0.10. Turning the rounded
    // decimal back into a double and asking for exact equality catches it. The check is not fatal,
    // so the caller still gets its decimal.
    EXPECT_EQ(std::strtod(d.toString(decimals).c_str(), nullptr), v) << cell;
    return d;
}

// The records shared by the cursor tests. The tests address cells by position, so a change to the
// order of columns or records here means changing their indexes and expected texts too.
MemoryData stock() {
    MemoryTable t;
    t.alias = "inventory_report";
    // Each column is name, type, width, decimals. The decimals 2 and 4 reappear in the tests, as
    // the digits written to CSV and as the cell formats of the spreadsheet.
    t.columns = {{"stock", Type::Character, 10, 0}, {"price", Type::Numeric, 12, 2},
                 {"rate", Type::Numeric, 8, 4},     {"qty", Type::Integer, 4, 0},
                 {"received", Type::Date, 8, 0},    {"sold", Type::Logical, 1, 0},
                 {"notes", Type::Memo, 10, 0}};
    // Each record brings its own edge cases: a leap day and a memo with a comma and quotes; a text
    // that looks like a formula, an empty date and a memo of two lines; a text that starts with a
    // minus sign and a memo that starts with @.
    t.rows = {
        {text("A100"), number("19999.99"), number("0.0725"), Value::integer(3),
         Value::date(Date::fromYmd(2024, 2, 29)), Value::logical(true),
         Value::memo("clean, \"as is\"")},
        {text("=SUM(A1)"), number("-1234567.01"), number("-0.0001"), Value::integer(-2),
         Value::date(Date()), Value::logical(false), Value::memo("line one\r\nline two")},
        {text("-42"), number("0.10"), number("12.5000"), Value::integer(0),
         Value::date(Date::fromYmd(1999, 12, 31)), Value::logical(false),
         Value::memo("@home 12\" RIM")},
    };
    return MemoryData({t}, "inventory_report");
}

// Texts starting with =, - or @ get a leading apostrophe, but the number -1234567.01 does not, so
// the rule goes by column type and not by the characters written. The apostrophe is added before
// quoting and so stands inside the quotes of the @home memo. An empty date is an empty field, and
// the line break in a memo is kept within its quotes, so that record spans two lines of the file.
TEST(SheetOutput, CsvOfACursorReadsBackWithExactDecimalsAndSafeTexts) {
    MemoryData data = stock();
    TempFolder folder;
    writeCsv(data, folder.file("stock.csv"));
    EXPECT_EQ(
        "stock,price,rate,qty,received,sold,notes\r\n"
        "A100,19999.99,0.0725,3,02/29/2024,TRUE,\"clean, \"\"as is\"\"\"\r\n"
        "'=SUM(A1),-1234567.01,-0.0001,-2,,FALSE,\"line one\r\nline two\"\r\n"
        "'-42,0.10,12.5000,0,12/31/1999,FALSE,\"'@home 12\"\" RIM\"\r\n",
        readFile(folder.file("stock.csv")));
}

TEST(SheetOutput, CsvTakesTheColumnsAskedForInTheirOrder) {
    MemoryData data = stock();
    TempFolder folder;
    // PRICE finds the column price whatever the case, and the heading shows the table's own
    // spelling, not the one asked for.
    writeCsv(data, folder.file("two.csv"), {"PRICE", "stock"});
    EXPECT_EQ("price,stock\r\n19999.99,A100\r\n-1234567.01,'=SUM(A1)\r\n0.10,'-42\r\n",
              readFile(folder.file("two.csv")));
    // An unknown column is an error, not a column left out.
    EXPECT_THROW(writeCsv(data, folder.file("bad.csv"), {"nosuch"}), OutputError);
}

TEST(SheetOutput, XlsxOfACursorReadsBackToTheSameValues) {
    MemoryData data = stock();
    TempFolder folder;
    writeXlsx(data, folder.file("stock.xlsx"));
    auto cells = xlsxCells(folder.file("stock.xlsx"));
    // The heading row plus three records. This one is fatal because the lines below index into the
    // rows.
    ASSERT_EQ(4u, cells.size());
    EXPECT_EQ(
        (std::vector<std::string>{"stock", "price", "rate", "qty", "received", "sold", "notes"}),
        cells[0]);
    // Numbers are numbers: each cell holds the binary number nearest to the
    // exact decimal, which gives the decimal back at the column's decimals.
    const char* prices[] = {"19999.99", "-1234567.01", "0.10"};
    const char* rates[] = {"0.0725", "-0.0001", "12.5000"};
    // Row 0 holds the headings, so record r is in cells[r + 1].
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(Decimal::parse(prices[r]), spreadsheetNumber(cells[r + 1][1], 2))
            << cells[r + 1][1];
        EXPECT_EQ(Decimal::parse(rates[r]), spreadsheetNumber(cells[r + 1][2], 4))
            << cells[r + 1][2];
    }
    EXPECT_EQ("A100", cells[1][0]);
    EXPECT_EQ("=SUM(A1)", cells[2][0]);  // a string cell, never a formula
    EXPECT_EQ("-2", cells[2][3]);
    EXPECT_EQ("45351", cells[1][4]);  // 2024-02-29 as a spreadsheet date
    // An empty date must not turn into day 0. A row that ends before this column counts as empty
    // as well.
    EXPECT_EQ("", cells[2].size() > 4 ? cells[2][4] : "");
    // Logicals are stored as 1 and 0 here, where the CSV has TRUE and FALSE.
    EXPECT_EQ("1", cells[1][5]);
    EXPECT_EQ("0", cells[2][5]);
    EXPECT_EQ("clean, \"as is\"", cells[1][6]);
    // The cell formats carry the column's decimals.
    std::string styles = zipEntry(folder.file("stock.xlsx"), "xl/styles.xml");
    EXPECT_NE(std::string::npos, styles.find("formatCode=\"#,##0.00\""));
    EXPECT_NE(std::string::npos, styles.find("formatCode=\"#,##0.0000\""));
}

TEST(SheetOutput, XlsxOfALayoutHasItsPrintedRowsWithNumbersAsNumbers) {
    // The amounts have different signs, so the total checked at the end, 1500.25 - 99.10 =
    // 1401.15, differs from both and from a sum that ignores the sign.
    MemoryTable d{"detail1",
                  {{"gl101", Type::Character, 8, 0},
                   {"gl102", Type::Character, 50, 0},
                   {"gl103", Type::Character, 30, 0},
                   {"amount", Type::Numeric, 13, 2}},
                  {{text("1000"), text("CASH"), text("CURRENT ASSETS"), number("1500.25")},
                   {text("4000"), text("SALES"), text("INCOME"), number("-99.10")}}};
    MemoryData data({header1("G/L ACCOUNT MASTER LISTING"), d}, "detail1");
    TempFolder folder;
    writeXlsx(fixtureLayout("chart_listing"), data, folder.file("chart.xlsx"));
    auto cells = xlsxCells(folder.file("chart.xlsx"));
    std::vector<std::vector<std::string>> rows;
    // Keeps the column headings and the two detail rows in sheet order, and drops titles and
    // totals, so the test does not depend on how many rows the layout prints above them.
    for (auto& r : cells)
        if (!r.empty() && (r[0] == "1000" || r[0] == "4000" || r[0] == "G/L Code"))
            rows.push_back(r);
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ((std::vector<std::string>{"G/L Code", "Description", "Type", "Balance"}), rows[0]);
    ASSERT_EQ(4u, rows[1].size());
    ASSERT_EQ(4u, rows[2].size());
    EXPECT_EQ((std::vector<std::string>{"1000", "CASH", "CURRENT ASSETS"}),
              std::vector<std::string>(rows[1].begin(), rows[1].begin() + 3));
    EXPECT_EQ(Decimal::parse("1500.25"), spreadsheetNumber(rows[1][3], 2));
    EXPECT_EQ(Decimal::parse("-99.10"), spreadsheetNumber(rows[2][3], 2));
    // The total row: the sum as a number in the Balance column.
    EXPECT_EQ(Decimal::parse("1401.15"), spreadsheetNumber(cells.back().back(), 2));
}

TEST(SheetOutput, ANoteOfTwoLinesReadsBackAsTwoLinesFromAnExportAndAReport) {
    // Reading back goes through a Python library, so without it the whole test is skipped, not
    // failed.
    if (!torq::testing::spreadsheetReaderInstalled())
        GTEST_SKIP() << "python3-openpyxl is not installed (./torq.sh build installs it)";
    TempFolder folder;
    MemoryData data = stock();
    writeXlsx(data, folder.file("export.xlsx"));
    // Row 3, column 7: the second record's notes, "line one" CR LF "line two".
    EXPECT_EQ("\"line one\\nline two\"", torq::testing::spreadsheetReaderValue(folder.file("export.xlsx"), 3, 7));
    // _x000D_ is the file format's escape for a carriage return. Its absence shows that the CR of
    // the CR LF pair was not carried into the stored string.
    EXPECT_EQ(std::string::npos,
              zipEntry(folder.file("export.xlsx"), "xl/sharedStrings.xml").find("_x000D_"));

    // CR LF, a lone CR and a lone LF must each come back as one line break; CR LF must not become
    // two. The expected texts hold a backslash and an n, since the reader answers in JSON.
    struct Case {
        const char* written;
        const char* read;  // as JSON
    } cases[] = {{"CASH\r\nPETTY", "\"CASH\\nPETTY\""},
                 {"CASH\rPETTY", "\"CASH\\nPETTY\""},
                 {"CASH\nPETTY", "\"CASH\\nPETTY\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        MemoryTable d{
            "detail1",
            {{"gl101", Type::Character, 8, 0},
             {"gl102", Type::Memo, 10, 0},
             {"gl103", Type::Character, 30, 0},
             {"amount", Type::Numeric, 13, 2}},
            {{text("1000"), Value::memo(c.written), text("CURRENT ASSETS"), number("1500.25")}}};
        MemoryData report({header1("G/L ACCOUNT MASTER LISTING"), d}, "detail1");
        writeXlsx(fixtureLayout("chart_listing"), report, folder.file("report.xlsx"));
        const auto cells = xlsxCells(folder.file("report.xlsx"));
        // The reader counts rows from 1 and the vector from 0, so index 5 would be row 6. That
        // leaves 0 free to mean that the record was not found.
        int row = 0;
        for (size_t r = 0; r < cells.size(); ++r)
            if (!cells[r].empty() && cells[r][0] == "1000") row = static_cast<int>(r) + 1;
        ASSERT_NE(0, row);
        EXPECT_EQ(c.read, torq::testing::spreadsheetReaderValue(folder.file("report.xlsx"), row, 2));
    }
}

// The parent folder does not exist, and both writers must report that with OutputError and not
// return as if the file had been written.
TEST(SheetOutput, AFileThatCannotBeWrittenThrows) {
    MemoryData data = stock();
    EXPECT_THROW(writeCsv(data, "/nonexistent-folder/x.csv"), OutputError);
    EXPECT_THROW(writeXlsx(data, "/nonexistent-folder/x.xlsx"), OutputError);
}

}  // namespace
}  // namespace torq::report

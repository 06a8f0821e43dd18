// The federal T4 slip: the spacing routines, the boxes of one slip, the
// laser slip's cursors, the continuous forms and the CSV of a file run.
#include "payroll/t4_slip.h"
#include "platform/value/utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "payroll/tax_year_table.h"
#include "platform/testing/program_files.h"
#include "support/t4_slip_fixture.h"

namespace torq::payroll {
namespace {

// Parses an amount from its text, so an expected 10150.35 does not pass through a binary double on
// its way into a comparison.
Decimal d(const char* text) { return Decimal::parse(text); }

// Reads a golden file whole. A file that cannot be opened gives an empty string rather than an
// error, so a wrong name shows up as a mismatch against nothing.
std::string golden(const std::string& name) {
    std::ifstream in(std::string(TORQ_PAYROLL_GOLDEN) + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Loaded on the first call and shared by the tests after it. The maxima expected below are the
// figures of this data file, so a change to those years there changes the tests too.
const TaxYearTable& shippedTable() {
    static const TaxYearTable table = TaxYearTable::load(torq::testing::programFiles() / "tax" /
                                                         "payroll_deductions.txt");
    return table;
}

// Gives a new slip by value on each call, so a test may change its fields without touching another
// test's sample.
T4Slip anne(const char* year = "2024") { return testing::sampleT4Slip(year); }

// The flag says whether the company itself is in Quebec; with true, box 22 holds the federal tax
// alone whatever the employee's province.
const T4SlipCompany kOntario{"123456789RP0001", false};

// The maxima are those of the slip's own year, read from pya01, so a slip of another year needs no
// second argument here. The year must be numeric, since std::stoi throws on other text.
T4SlipBoxes boxesOf(const T4Slip& s, const T4SlipCompany& company = kOntario) {
    return t4SlipBoxes(s.t4, s.employee, company,
                       t4SlipYearMaxima(shippedTable(), std::stoi(s.t4.pya01)));
}

// Two indexes are needed because pg is a number kept outside the texts: i walks the 49 names and t
// the 48 texts, standing still at pg. From there on a column's text lies one place before its
// name, the shift the column lookups below also make.
std::string columnsText(const T4SlipRow& row) {
    std::ostringstream out;
    const std::vector<std::string>& names = t4SlipColumnNames();
    for (size_t i = 0, t = 0; i < names.size(); ++i)
        out << names[i] << "=[" << (names[i] == "pg" ? std::to_string(row.pg) : row.texts[t++])
            << "]\n";
    return out.str();
}

// Puts a line feed after each line, the last one included, so a golden file compared with this
// text must end in one as well.
std::string text(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(T4SlipTest, SpacingRoutinesSpreadCodesAndAmountsOverTheBoxes) {
    // The routine is called through a pointer, which says nothing in a failure message; name is
    // there to tell which one failed.
    struct Case {
        std::string (*routine)(std::string_view);
        const char* name;
        std::string in, expected;
    } cases[] = {
        {update1, "update1", "2024", "2 0 2 4"},
        {update1, "update1", "BC ", "B C  "},
        {update1, "update1", "", ""},
        {update1, "update1", "É1", "É 1"},
        {update2, "update2", "   1234.56", "      1 2 3 4 5 6"},
        {update2, "update2", "", ""},
        {update3, "update3", "  12345.67", "    1 2 3 4 5 6 7"},
        {update3, "update3", " 123456.78", " 123456 7 8"},
        {update3, "update3", " 100000.00", " 100000 0 0"},
        {update3, "update3", "  99999.99", "    9 9 9 9 9 9 9"},
        {update3, "update3", "   -500.00", "      - 5 0 0 0 0"},
        {update3, "update3", "", ""},
    };
    // The rows show two rules. update1 counts characters, not bytes: the two-byte É takes one
    // place. update3 spreads the digits like update2 up to 99,999.99, but from 100,000.00 keeps
    // the dollars together and spaces only the cents, so 123456.78 ends as "123456 7 8".
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.routine(c.in)) << c.name << "(\"" << c.in << "\")";
    // The width follows from the places asked for: ten places lose the decimal point, leaving nine
    // characters, and the eight blanks between them make 17. Eight places give 7 + 6 = 13, and
    // seven give 6 + 5 = 11.
    EXPECT_EQ(17u, update2(inPlaces(d("1234.56"), 10)).size());
    EXPECT_EQ(13u, update2(inPlaces(d("1234.56"), 8)).size());
    EXPECT_EQ(11u, update2(inPlaces(d("1234.56"), 7)).size());
}

// Either condition is enough for the federal tax alone: an employee employed in Quebec or a
// company in Quebec. Otherwise box 22 adds the provincial tax, here 7,100.25 + 3,050.10 =
// 10,150.35.
TEST(T4SlipTest, IncomeTaxIsFederalAloneInQuebec) {
    const T4Slip ontario = anne();
    T4Slip quebec = anne();
    quebec.employee.py167 = "QC ";
    EXPECT_EQ(d("10150.35"), boxesOf(ontario).box22);
    EXPECT_EQ(d("7100.25"), boxesOf(quebec).box22) << "a Quebec employee of an Ontario company";
    EXPECT_EQ(d("7100.25"), boxesOf(ontario, {"", true}).box22) << "a Quebec company";
}

TEST(T4SlipTest, InsurableAndPensionableEarningsTakeTheSlipYearsMaxima) {
    T4Slip high = anne();
    // The sample's commissions of 1,500.00 come on top, so box 14 reaches exactly 100,000.00 and
    // lies above both maxima; box 14 itself is not capped.
    high.t4.pya07 = d("98500.00");
    const T4SlipBoxes b = boxesOf(high);
    EXPECT_EQ(d("100000.00"), b.box14);
    EXPECT_EQ(d("63200.00"), b.box24);
    EXPECT_EQ(d("73200.00"), b.box26) << "YAMPE from 2024 on";

    const T4SlipYearMaxima y2023 = t4SlipYearMaxima(shippedTable(), 2023);
    EXPECT_EQ(d("66600.00"), y2023.pensionable) << "YMPE before 2024";
    EXPECT_EQ(d("61500.00"), y2023.eiInsurable);

    // Earnings below the maxima pass through unchanged into both boxes.
    const T4SlipBoxes low = boxesOf(anne());
    EXPECT_EQ(d("53500.00"), low.box24);
    EXPECT_EQ(d("53500.00"), low.box26);

    // A year without figures must be refused by name, not served with the maxima of a neighbouring
    // year. ADD_FAILURE does not leave the loop, so the remaining years are still tried.
    for (int year : {2028, 2040, 2005}) {
        try {
            t4SlipYearMaxima(shippedTable(), year);
            ADD_FAILURE() << year << " has no maxima and must be refused";
        } catch (const NoPayrollTaxTable& e) {
            EXPECT_EQ("NO PAYROLL TAX TABLE FOR " + std::to_string(year), std::string(e.what()));
        }
    }
}

TEST(T4SlipTest, QuebecEmployeesGetParentalInsuranceBoxes) {
    T4Slip quebec = anne();
    quebec.employee.py167 = "QC ";
    quebec.t4.pya38 = d("264.29");
    // With the commissions this makes 121,500.00, above the parental insurance maximum, so box 56
    // shows the cap of 94,000.00 and not the earnings.
    quebec.t4.pya07 = d("120000.00");
    const T4SlipBoxes b = boxesOf(quebec);
    EXPECT_TRUE(b.quebecEmployee);
    EXPECT_EQ(d("264.29"), b.box55);
    EXPECT_EQ(d("94000.00"), b.box56);
    const T4SlipRow row = t4SlipRow(b, quebec.employee, "ACME", 0, T4RowKind::Slip);
    EXPECT_EQ("  2 6 4 2 9", row.texts[46]);
    EXPECT_EQ("9 4 0 0 0 0 0", row.texts[47]);

    // The same premium on an employee who is not in Quebec must leave both boxes empty: the
    // province decides, not the presence of an amount.
    T4Slip ontario = anne();
    ontario.t4.pya38 = d("264.29");
    const T4SlipRow none = t4SlipRow(boxesOf(ontario), ontario.employee, "ACME", 0,
                                     T4RowKind::Slip);
    EXPECT_EQ("", none.texts[46]);
    EXPECT_EQ("", none.texts[47]);
}

TEST(T4SlipTest, LaserSlipRowMatchesItsGolden) {
    T4Slip s = anne();
    s.t4.pya07 = d("106956.78");  // E of 123,456.78 with the commissions and code 34
    s.t4.pya33 = d("15000.00");   // code 34 in the first row
    s.t4.pya46 = d("700.00");     // code 57 where there is room
    // The blanks around the company name and the margin of 2 are deliberate input: the golden row
    // fixes how both come out. Box 14 is 106,956.78 + 1,500.00 + 15,000.00 = 123,456.78, with code
    // 57's 700.00 left out of it.
    const T4SlipRow row = t4SlipRow(boxesOf(s), s.employee, "  ACME MOTORS LTD  ", 2,
                                    T4RowKind::Slip);
    EXPECT_EQ(golden("t4_laser_row.txt"), columnsText(row));
    EXPECT_EQ("   123456 7 8", row.texts[5]) << "box 14 with the left margin";
}

TEST(T4SlipTest, EmployeeWithoutCppHasBox26BlankAndMarkedExemptOnTheLaserSlipOnly) {
    T4Slip s = anne();
    s.employee.py137 = "N";
    const T4SlipBoxes b = boxesOf(s);
    const T4SlipRow row = t4SlipRow(b, s.employee, "ACME", 0, T4RowKind::Slip);
    EXPECT_EQ(" ", row.texts[16]);  // col5d
    EXPECT_EQ("X", row.texts[17]);  // col5e
    EXPECT_EQ(" ", row.texts[18]);  // col5f
    // The continuous form treats the same boxes differently: box 26 still prints 53,500.00 and
    // there is no exemption mark. The search for X covers all the lines, so the sample's names and
    // address must not contain a capital X.
    const std::vector<std::string> lines = continuousT4Lines(b, s, "ACME", {});
    EXPECT_NE(std::string::npos, lines[10].find("5 3 5 0 0 0 0")) << lines[10];
    EXPECT_EQ(std::string::npos, text(lines).find('X'));
}

TEST(T4SlipTest, OtherInformationIsPlacedByAmountAndRoom) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> amounts;  // code, amount
        std::vector<int> first, second;                    // codes placed
    } cases[] = {
        {"six codes under 10,000.00 all go to the second row",
         {{42, "100.00"}, {40, "200.00"}, {34, "300.00"}, {32, "400.00"}, {77, "500.00"},
          {85, "600.00"}},
         {},
         {42, 40, 34, 32, 77, 85}},
        {"10,000.00 and more go to the first row, negatives to the second",
         {{42, "10000.00"}, {40, "-5.00"}},
         {42},
         {40}},
        {"57 goes to the first row's place 1 when the second is full",
         {{42, "1.00"}, {40, "2.00"}, {34, "3.00"}, {32, "4.00"}, {57, "5.00"}},
         {57},
         {42, 40, 34, 32}},
        {"57 goes to place 2 when the first row holds one entry",
         {{42, "10001.00"}, {40, "2.00"}, {34, "3.00"}, {32, "4.00"}, {77, "5.00"}, {57, "6.00"}},
         {42, 57},
         {40, 34, 32, 77}},
        {"57 to 60 left out when both rows are full",
         {{42, "10001.00"}, {40, "10002.00"}, {34, "3.00"}, {32, "4.00"}, {77, "5.00"},
          {85, "7.00"}, {57, "6.00"}},
         {42, 40},
         {34, 32, 77, 85}},
    };
    // The amounts go into named fields, so the order in which codes come out is the placement's
    // own and not that of the case's list. The sample's commissions already give an entry of code
    // 42, which is why each case names 42.
    for (const Case& c : cases) {
        T4Slip s = anne();
        for (const auto& [code, amount] : c.amounts) {
            // The last branch takes whatever code is not listed above it. A case with a new code
            // needs its own branch here, or its amount lands in pya46 as code 57.
            Decimal* field = code == 42   ? &s.t4.pya40
                             : code == 40 ? &s.t4.pya39
                             : code == 34 ? &s.t4.pya33
                             : code == 32 ? &s.t4.pya35
                             : code == 77 ? &s.t4.pya41
                             : code == 85 ? &s.t4.pya42
                                          : &s.t4.pya46;
            *field = d(amount);
        }
        const T4SlipBoxes b = boxesOf(s);
        std::vector<int> first, second;
        for (const T4OtherAmount& a : b.firstRow) first.push_back(a.code);
        for (const T4OtherAmount& a : b.secondRow) second.push_back(a.code);
        EXPECT_EQ(c.first, first) << c.what;
        EXPECT_EQ(c.second, second) << c.what;
    }
    // Of six codes under 10,000.00 the slip shows the first four places.
    T4Slip six = anne();
    six.t4.pya40 = d("100.00");
    six.t4.pya39 = d("200.00");
    six.t4.pya33 = d("300.00");
    six.t4.pya35 = d("400.00");
    six.t4.pya41 = d("500.00");
    six.t4.pya42 = d("600.00");
    const T4SlipRow row = t4SlipRow(boxesOf(six), six.employee, "ACME", 0, T4RowKind::Slip);
    std::string shown;
    // These are the twelve texts just before pg, the codes and amounts of the six places. The bar
    // between them keeps a search from matching across two neighbouring columns.
    for (size_t i = 31; i < 43; ++i) shown += row.texts[i] + "|";
    for (const char* code : {"4 2", "4 0", "3 4", "3 2"})
        EXPECT_NE(std::string::npos, shown.find(code)) << code << " in " << shown;
    // None of the amounts on this slip has a digit 7 or 8, so a match here could only be one of
    // the codes that found no place.
    for (const char* code : {"7 7", "8 5"})
        EXPECT_EQ(std::string::npos, shown.find(code)) << code << " in " << shown;
}

TEST(T4SlipTest, ListRowsCarryCodesAndAmountsApart) {
    T4Slip s = anne();
    s.t4.pya33 = d("15000.00");
    const T4SlipRow row = t4SlipRow(boxesOf(s), s.employee, "ACME", 0, T4RowKind::List);
    const std::vector<std::string>& names = t4SlipColumnNames();
    // Finds a text by column name, stepping back one beyond position 43, where pg stands. The name
    // must be a listed one other than pg, since pg has no text and an unknown name would index
    // past the last.
    auto column = [&](const char* name) {
        const size_t at = std::find(names.begin(), names.end(), name) - names.begin();
        return row.texts[at > 43 ? at - 1 : at];
    };
    EXPECT_EQ("3 4", column("col14ax"));
    EXPECT_EQ("    1 5 0 0 0 0 0", column("col14a"));
    EXPECT_EQ("4 2", column("col15ax")) << "pya13's commissions under 10,000.00";
    EXPECT_EQ("      1 5 0 0 0 0", column("col15a"));
}

// The plain-paper slip printed 2,496.00 as "2 4 9 6 0 0": there its
// amounts read as amounts, ending where the form's spaced digits end.
TEST(T4SlipTest, PlainPaperRowsCarryAmountsWithTheirPoint) {
    T4Slip s = anne();
    s.t4.pya33 = d("15000.00");
    s.t4.pya18 = d("2496.00");
    const T4SlipBoxes boxes = boxesOf(s);
    const T4SlipRow spaced = t4SlipRow(boxes, s.employee, "ACME", 0, T4RowKind::List);
    const T4SlipRow plain = t4SlipRow(boxes, s.employee, "ACME", 0, T4RowKind::Plain);
    const std::vector<std::string>& names = t4SlipColumnNames();
    auto column = [&](const T4SlipRow& row, const char* name) {
        const size_t at = std::find(names.begin(), names.end(), name) - names.begin();
        return row.texts[at > 43 ? at - 1 : at];
    };
    // Box 16: the spaced digits, and on plain paper the amount ending where they end.
    const std::string digits = update2(inPlaces(d("2496.00"), 7));
    EXPECT_EQ(digits, column(spaced, "col4c"));
    EXPECT_EQ(utf8::padLeft("2496.00", digits.size()), column(plain, "col4c"));
    EXPECT_EQ("3 4", column(plain, "col14ax"));
    EXPECT_EQ("15000.00", utf8::trimmed(column(plain, "col14a")));
    EXPECT_EQ(column(spaced, "col14a").size(), column(plain, "col14a").size());
    EXPECT_EQ(utf8::trimmed(inPlaces(boxes.box14, 10)), utf8::trimmed(column(plain, "col3a")));
}

// Plain paper printed box 54 as "1 2 3 4 5 6 7 8 9   0 0 0 1", the
// program letters left to a form that is not there: it carries the number
// as the box holds it, and the forms keep their combs.
TEST(T4SlipTest, PlainPaperPrintsTheBusinessNumberWholeAndTheFormsSpaceItWithoutRp) {
    T4Slip s = anne();
    T4SlipBoxes boxes = boxesOf(s);
    boxes.box54 = "123456789RP0001";
    const std::vector<std::string>& names = t4SlipColumnNames();
    const size_t at = std::find(names.begin(), names.end(), "col4a") - names.begin();
    // The forms space nine digits, leave two blanks where RP stood, and space the last four. A
    // margin of 2 only adds two blanks in front.
    const struct {
        T4RowKind kind;
        int margin;
        const char* box54;
    } cases[] = {{T4RowKind::Plain, 0, "123456789RP0001"},
                 {T4RowKind::Slip, 0, "1 2 3 4 5 6 7 8 9  0 0 0 1"},
                 {T4RowKind::Slip, 2, "  1 2 3 4 5 6 7 8 9  0 0 0 1"},
                 {T4RowKind::List, 0, "1 2 3 4 5 6 7 8 9  0 0 0 1"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.box54, t4SlipRow(boxes, s.employee, "ACME", c.margin, c.kind).texts[at])
            << int(c.kind);
}

// Zero does not give an empty list: the one row "{EOF}" stands in its place. Blank rows hold one
// blank each, not an empty string.
TEST(T4SlipTest, TopOfFormIsBlankRowsOrOneEofRow) {
    EXPECT_EQ(std::vector<std::string>{"{EOF}"}, topOfFormRows(0));
    EXPECT_EQ((std::vector<std::string>{" ", " ", " "}), topOfFormRows(3));
}

TEST(T4SlipTest, ContinuousFormsMatchTheirGoldens) {
    T4Slip s = anne();
    s.t4.pya07 = d("109906.78");  // E of 123,456.78
    s.t4.pya31 = d("12000.00");
    s.t4.pya39 = d("50.00");  // the laser slip's code 40; not the continuous form's
    s.t4.pya46 = d("700.00");
    s.t4.pya41 = d("25.00");  // code 77: laser only
    // Box 14 is 109,906.78 + 1,500.00 commissions + 12,000.00 + 50.00 = 123,456.78. So pya39
    // counts in the income although its code is not printed on this form, while pya46 and pya41
    // stay outside it.
    const T4SlipBoxes b = boxesOf(s);
    const T4EmployerAddress address{"100 KING ST W", "SUITE 5", "TORONTO", "ON ", "M5X 1A9"};
    const std::vector<std::string> t4 = continuousT4Lines(b, s, "ACME MOTORS LTD", address);
    // Stops the test on a wrong line count, before t4[4] is read below.
    ASSERT_EQ(33u, t4.size());
    EXPECT_EQ(golden("t4_continuous.txt"), text(t4));
    EXPECT_EQ(44u, t4[4].find("  1 2 3 4 5 6 7 8")) << "box 14 spaced without point";

    T4Slip contractor = anne();
    contractor.employee.py124 = "O";
    const std::vector<std::string> t4a =
        continuousT4ALines(boxesOf(contractor), contractor, "ACME MOTORS LTD");
    ASSERT_EQ(24u, t4a.size());
    EXPECT_EQ(golden("t4a_continuous.txt"), text(t4a));
}

TEST(T4SlipTest, CsvHasAHeaderAndOneLineOf49ValuesPerSlip) {
    T4Slip quoted = anne();
    quoted.employee.py104 = "O\"BRIEN";
    std::vector<T4SlipRow> rows;
    for (const T4Slip& s : {anne(), quoted, anne()})
        rows.push_back(t4SlipRow(boxesOf(s), s.employee, "ACME", 0, T4RowKind::List));
    const std::string csv = t4SlipsCsv(rows);
    std::vector<std::string> lines;
    std::istringstream in(csv);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(4u, lines.size());
    // Counts commas outside quotes, plus one. A doubled quote inside a value switches the state
    // twice and so changes nothing, which keeps the comma of "O""BRIEN, ANNE B" inside its value.
    auto values = [](const std::string& line) {
        int n = 1;
        bool inQuotes = false;
        for (char c : line) {
            if (c == '"') inQuotes = !inQuotes;
            if (c == ',' && !inQuotes) ++n;
        }
        return n;
    };
    for (const std::string& l : lines) EXPECT_EQ(49, values(l)) << l;
    EXPECT_EQ(0u, lines[0].find("col1a,col1b,col1c,col1d,col2,"));
    EXPECT_NE(std::string::npos, lines[0].find(",col15dx,pg,col16a,col17a,col45,col55,col56"));
    // pg is written as a bare number between quoted texts; empty texts still get their pair of
    // quotes.
    EXPECT_NE(std::string::npos, lines[1].find("\"\",\"\",1,\"  1 8 8 0 0\"")) << lines[1];
    EXPECT_NE(std::string::npos, lines[2].find("\"O\"\"BRIEN, ANNE B\"")) << lines[2];
    EXPECT_EQ(0u, lines[1].find("\"\",\"ACME\",\"\",\"\",\"2 0 2 4\","))
        << "no left margin, trailing blanks cut";
}

// Only plain paper depends on the year in these cases: 2022 has its own layout, and the one of
// 2023 also serves later years, 2030 included.
TEST(T4SlipTest, LayoutFollowsPaperAndYear) {
    struct Case {
        T4Paper paper;
        const char* year;
        const char* layout;
    } cases[] = {{T4Paper::Plain, "2022", "PY842x"},     {T4Paper::Plain, "2023", "PY842x23"},
                 {T4Paper::Plain, "2024", "PY842x23"},   {T4Paper::Plain, "2030", "PY842x23"},
                 {T4Paper::PrePrinted, "2022", "PY840"}, {T4Paper::Internet, "2024", "PY841"}};
    for (const Case& c : cases) EXPECT_EQ(c.layout, t4SlipLayout(c.paper, c.year)) << c.year;
}

// The name fields arrive padded with blanks. Each is trimmed before joining, and a blank initial
// must not leave its separator behind, or the name would read with two blanks.
TEST(T4SlipTest, MailNameHasOneBlankWithoutAnInitial) {
    T4Employee e;
    e.py102 = "ANNE      ";
    e.py103 = "     ";
    e.py104 = "ROY  ";
    EXPECT_EQ("ANNE ROY", t4MailName(e));
    e.py103 = "B";
    EXPECT_EQ("ANNE B ROY", t4MailName(e));
}

}  // namespace
}  // namespace torq::payroll

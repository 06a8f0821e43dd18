// The provincial slip's two images: the continuous form and the page
// printer's `rept` row as golden text, zero amounts on each, the left
// margin, box B.B, and the parental insurance earnings capped by the year's
// maximum.
#include "payroll/provincial_slips.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/testing/read_back.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using testing::money;
using torq::testing::readFile;

// The directory comes from the TORQ_PAYROLL_GOLDEN macro, so the build has to define it.
std::string golden(const std::string& name) { return std::string(TORQ_PAYROLL_GOLDEN) + "/" + name; }

// The last line gets its line end as well, so a missing or extra empty line at the end shows in
// the golden comparison.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Filled by position, so the order must follow the members of ProvincialSlipCompany.
ProvincialSlipCompany company() {
    return {"GARAGE DU NORD INC", "200 RUE PRINCIPALE", "BUREAU 3", "MONTREAL", "QC", "H2X 1Y4"};
}

// The amounts are all different, so a box that took its figure from the wrong field shows up in
// the text. Three of them make up the income checked below: 48,000.00 + 2,000.00 + 500.00 =
// 50,500.00.
T4Slip quebecSlip() {
    T4Slip s;
    s.t4.pya01 = "2024";
    s.t4.pya02 = "000101";
    s.t4.pya07 = money("48000.00");
    s.t4.pya13 = money("2000.00");
    s.t4.pya17 = money("5100.25");
    s.t4.pya19 = money("3100.00");
    s.t4.pya20 = money("640.00");
    s.t4.pya22 = money("300.00");
    s.t4.pya32 = money("500.00");
    s.t4.pya38 = money("247.00");
    s.t4.pya52 = money("120.00");
    s.employee.py101 = "000101";
    s.employee.py102 = "MARIE";
    s.employee.py104 = "TREMBLAY";
    s.employee.py105 = "12 RUE DES ERABLES";
    s.employee.py106 = "APP 4";
    s.employee.py107 = "LAVAL";
    s.employee.py108 = "QC";
    s.employee.py109 = "H7N 2K1";
    // Stored with dashes; the slip prints the groups apart with two blanks, "046  454  286".
    s.employee.py112 = "046-454-286";
    s.employee.py167 = "QC ";
    return s;
}

const std::vector<std::string>& columns() { return provincialSlipColumns(); }
// Looks a cell up by column name, so the tests do not depend on the order of the columns. An
// unknown name records a failure and gives "", which a check for an empty cell would otherwise
// accept.
std::string column(const std::vector<std::string>& row, const std::string& name) {
    for (size_t i = 0; i < columns().size(); ++i)
        if (columns()[i] == name) return row.at(i);
    ADD_FAILURE() << "no column " << name;
    return {};
}

TEST(ProvincialSlipsTest, TheSlipMatchesItsGoldenText) {
    const Decimal maximum = money("94000.00");
    const std::vector<std::string> lines = provincialFormLines(quebecSlip(), company(), maximum);
    EXPECT_EQ(size_t(kProvincialFormLines), lines.size());
    const std::vector<std::string> row = provincialSlipRow(quebecSlip(), company(), maximum, 2);
    // The loop below walks names and cells by one index, so unequal sizes must stop the test
    // first.
    ASSERT_EQ(columns().size(), row.size());
    std::string rept;
    // The bar after each value makes trailing blanks visible in the golden file.
    for (size_t i = 0; i < row.size(); ++i) rept += columns()[i] + "=" + row[i] + "|\n";
    // With TORQ_WRITE_GOLDEN set the files are written first and then compared with what was just
    // written, so only a run without it tests anything.
    if (std::getenv("TORQ_WRITE_GOLDEN")) {
        // Binary mode keeps line ends as they are on all platforms. The stream is a temporary,
        // closed at the end of the statement and so before the file is read back.
        std::ofstream(golden("PY850-continuous.txt"), std::ios::binary) << joined(lines);
        std::ofstream(golden("PY850-rept.txt"), std::ios::binary) << rept;
    }
    EXPECT_EQ(readFile(golden("PY850-continuous.txt")), joined(lines));
    EXPECT_EQ(readFile(golden("PY850-rept.txt")), rept);
}

// Box A is the provincial income; B.A holds pya19 and B.B pya52.
TEST(ProvincialSlipsTest, BoxesAAndBTakeTheirAmounts) {
    const T4Slip s = quebecSlip();
    EXPECT_EQ(money("50500.00"), provincialEmploymentIncome(s.t4));
    const std::vector<std::string> row = provincialSlipRow(s, company(), money("94000.00"), 0);
    EXPECT_EQ("    50500.00", column(row, "col1a"));
    EXPECT_EQ("     3100.00", column(row, "col1b"));
    EXPECT_EQ("      120.00", column(row, "colbb"));
    EXPECT_EQ("046  454  286", column(row, "col6a"));
}

TEST(ProvincialSlipsTest, ZerosAreEmptyOnThePagePrinterAndPrintOnContinuousForms) {
    T4Slip s = quebecSlip();
    // Clears the whole amounts record, the year included; the employee's data stays.
    s.t4 = T4Amounts();
    const std::vector<std::string> row = provincialSlipRow(s, company(), money("94000.00"), 0);
    // Column col1a is the exception among those checked: it prints its zero where the others stay
    // empty.
    EXPECT_EQ("        0.00", column(row, "col1a"));
    for (const char* empty : {"col1b", "col1c", "col1e", "col2b", "col2c", "col3a", "colbb"})
        EXPECT_EQ("", column(row, empty)) << empty;
    const std::vector<std::string> lines = provincialFormLines(s, company(), money("94000.00"));
    // The continuous form prints the zeros in their places.
    EXPECT_EQ("      0.00        0.00        0.00                    0.00        0.00", lines[3]);
    EXPECT_EQ(" ", lines[0]);
}

TEST(ProvincialSlipsTest, TheLeftMarginStartsEveryColumn) {
    const std::vector<std::string> row =
        provincialSlipRow(quebecSlip(), company(), money("94000.00"), 5);
    // With a margin of 5 a cell without an amount is still five blanks and not "", as col1d shows
    // just below.
    for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ("     ", row[i].substr(0, 5)) << columns()[i];
    EXPECT_EQ("     ", column(row, "col1d"));
    EXPECT_EQ("     TREMBLAY, MARIE", column(row, "col5a"));
}

TEST(ProvincialSlipsTest, InsurableEarningsAreCappedByTheYearsMaximum) {
    T4Slip s = quebecSlip();
    s.t4.pya07 = money("90000.00");
    s.t4.pya31 = money("3000.00");
    s.t4.pya39 = money("2000.00");
    // 90,000 + 2,000 + 500 + 3,000 + 2,000 = 97,500: above 2024's 94,000.
    EXPECT_EQ(money("94000.00"), qpipInsurableEarnings(s.t4, money("94000.00")));
    // The same sum under a maximum of 98,000 comes through unchanged, so the 94,000 above is the
    // cap and not the sum. A maximum of 0 caps everything to 0 and does not mean "no limit".
    EXPECT_EQ(money("97500.00"), qpipInsurableEarnings(s.t4, money("98000.00")));
    EXPECT_EQ(money("0.00"), qpipInsurableEarnings(s.t4, money("0")));
}

}  // namespace
}  // namespace torq::payroll

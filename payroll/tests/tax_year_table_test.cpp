// The payroll deductions' figures by tax year: the program's own file loads
// and holds what its sections say, a pay takes the section of its deposit
// date, and a file or section that cannot be trusted is refused with the
// file and line named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "payroll/tax_year_table.h"
#include "platform/db/db_error.h"
#include "platform/testing/program_files.h"

namespace torq::payroll {
namespace {

Decimal d(const char* text) {
    return Decimal::parse(text);
}

std::filesystem::path shippedFile() {
    return torq::testing::programFiles() / "tax" / "payroll_deductions.txt";
}

std::string shippedText() {
    std::ifstream in(shippedFile());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The shipped text with its first line that starts with `key` replaced by
// `replacement` (removed when empty).
std::string withLine(const std::string& key, const std::string& replacement) {
    std::string text = shippedText();
    const size_t at = text.find("\n" + key);
    EXPECT_NE(std::string::npos, at) << key;
    const size_t end = text.find('\n', at + 1);
    text.replace(at + 1, end - at, replacement.empty() ? "" : replacement + "\n");
    return text;
}

int lineOf(const std::string& text, const std::string& start) {
    const size_t at = text.find("\n" + start);
    return 2 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

TEST(TaxYearTable, TheProgramFileHoldsThe2024EditionAsPublished) {
    const TaxYearTable table = TaxYearTable::load(shippedFile());
    const TaxYearSection& s = table.forDeposit(Date::fromYmd(2024, 6, 14));
    EXPECT_EQ(Date::fromYmd(2024, 1, 1), s.effective);
    EXPECT_NE(std::string::npos, s.source.find("119th edition")) << s.source;
    EXPECT_EQ(d("0.0595"), s.cppRate);
    EXPECT_EQ(d("0.0495"), s.cppBaseRate);
    EXPECT_EQ(d("3867.50"), s.cppMaximum);
    EXPECT_EQ(d("3217.50"), s.cppBaseMaximum);
    EXPECT_EQ(d("0.064"), s.qppRate);
    EXPECT_EQ(d("4160.00"), s.qppMaximum);
    EXPECT_EQ(d("3510.00"), s.qppBaseMaximum);
    EXPECT_EQ(d("68500"), s.ympe);
    EXPECT_EQ(d("73200"), s.yampe);
    EXPECT_EQ(d("0.04"), s.cpp2Rate);
    EXPECT_EQ(d("188.00"), s.cpp2Maximum);
    EXPECT_EQ(d("1049.12"), s.eiMaximum);
    EXPECT_EQ(d("834.24"), s.eiQuebecMaximum);
    EXPECT_EQ(d("0.00494"), s.qpipRate);
    EXPECT_EQ(d("0.15"), s.federalLowestRate());
    EXPECT_EQ(d("0.165"), s.quebecAbatement);
    EXPECT_TRUE(s.hasQuebec);
    ASSERT_EQ(5u, s.federalBrackets.size());
    EXPECT_EQ(d("55867"), *s.federalBrackets[0].upTo);
    EXPECT_FALSE(s.federalBrackets[4].upTo);
    EXPECT_EQ(d("24284"), s.federalBrackets[4].constant);
    // Every province and territory outside Quebec, under the employee
    // file's codes.
    for (const char* code :
         {"YUK", "NWT", "NU ", "BC ", "AB ", "SK ", "MB ", "ON ", "NB ", "PEI", "NF ", "NL ", "NS "})
        EXPECT_TRUE(s.province(code)) << code;
    for (const char* code : {"QC ", "   ", "XX "}) EXPECT_FALSE(s.province(code)) << code;
    EXPECT_EQ(d("0.064"), s.province("YUK")->lowestRate());
    EXPECT_EQ(d("1433.00"), *s.province("YUK")->employmentAmount);
    EXPECT_EQ(d("0.04"), s.province("NU ")->lowestRate());
    EXPECT_EQ(d("8059"), s.province("NU ")->brackets.back().constant);
    EXPECT_EQ(d("572"), *s.province("ON ")->taxReduction);
    EXPECT_EQ(5u, s.province("ON ")->healthPremium.size());
    EXPECT_EQ(d("0.0356"), s.province("BC ")->lowIncomeReduction->rate);
    EXPECT_FALSE(s.province("AB ")->supplementalCredit);
}

// What each later edition brings, as the shipped file gives it.
TEST(TaxYearTable, TheProgramFileHoldsTheLaterEditionsFromTheirDates) {
    const TaxYearTable table = TaxYearTable::load(shippedFile());
    ASSERT_EQ(6u, table.sections().size());
    const struct {
        Date effective;
        const char* edition;
        const char* ympe;
        const char* cppMaximum;
        const char* cpp2Maximum;
        const char* eiMaximum;
        const char* federalLowestRate;
        const char* federalSecondConstant;
        const char* albertaLowestRate;
        const char* albertaCreditThreshold;  // "" without the credit
        bool britishColumbia;
        bool quebec;
    } cases[] = {
        {Date::fromYmd(2025, 1, 1), "120th", "71300", "4034.10", "396.00", "1077.48", "0.15",
         "3156", "0.10", "", true, true},
        {Date::fromYmd(2025, 7, 1), "121st", "71300", "4034.10", "396.00", "1077.48", "0.14",
         "3729", "0.06", "3600.00", true, true},
        {Date::fromYmd(2026, 1, 1), "122nd", "74600", "4230.45", "416.00", "1123.07", "0.14",
         "3804", "0.08", "4896.00", true, true},
        {Date::fromYmd(2026, 7, 1), "123rd", "74600", "4230.45", "416.00", "1123.07", "0.14",
         "3804", "0.08", "4896.00", false, true},
        {Date::fromYmd(2027, 1, 1), "124th", "76700", "4209.00", "428.00", "1161.12", "0.14",
         "3903", "0.08", "4993.92", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        const TaxYearSection& s = table.forDeposit(c.effective);
        EXPECT_EQ(c.effective, s.effective);
        EXPECT_NE(std::string::npos, s.source.find(c.edition)) << s.source;
        EXPECT_EQ(d(c.ympe), s.ympe);
        EXPECT_EQ(d(c.cppMaximum), s.cppMaximum);
        EXPECT_EQ(d(c.cpp2Maximum), s.cpp2Maximum);
        EXPECT_EQ(d(c.eiMaximum), s.eiMaximum);
        EXPECT_EQ(d(c.federalLowestRate), s.federalLowestRate());
        EXPECT_EQ(d(c.federalSecondConstant), s.federalBrackets[1].constant);
        const ProvinceTaxTable* alberta = s.province("AB ");
        ASSERT_TRUE(alberta);
        EXPECT_EQ(d(c.albertaLowestRate), alberta->lowestRate());
        EXPECT_EQ(*c.albertaCreditThreshold != 0, bool(alberta->supplementalCredit));
        if (alberta->supplementalCredit) {
            EXPECT_EQ(d(c.albertaCreditThreshold), alberta->supplementalCredit->threshold);
        }
        EXPECT_EQ(c.britishColumbia, s.province("BC ") != nullptr);
        EXPECT_EQ(c.quebec, s.hasQuebec);
        EXPECT_TRUE(s.province("NU "));
    }
    // July 2025's credit: 0.04 of 0.06, the 10 % the credits were worth
    // over the 6 % they are now credited at.
    const ProvinceTaxTable& july = *table.forDeposit(Date::fromYmd(2025, 7, 1)).province("AB ");
    EXPECT_EQ(d("0.666666666667"), july.supplementalCredit->factor);
    EXPECT_EQ(d("0.0043"), table.forDeposit(Date::fromYmd(2026, 1, 1)).qpipRate);
    EXPECT_EQ(d("0.0475"), table.forDeposit(Date::fromYmd(2027, 1, 1)).cppBaseRate);
}

// A transcribed constant that does not follow from its brackets is caught:
// each is the one before plus the bound before times the rise in rate,
// rounded to the dollar or, in Quebec's tables, cut to it.
TEST(TaxYearTable, EveryBracketConstantFollowsFromItsBrackets) {
    const TaxYearTable table = TaxYearTable::load(shippedFile());
    auto check = [](const std::vector<TaxBracket>& brackets, const std::string& what) {
        Decimal running;
        for (size_t i = 1; i < brackets.size(); ++i) {
            running += *brackets[i - 1].upTo * (brackets[i].rate - brackets[i - 1].rate);
            const Decimal off = brackets[i].constant - running;
            EXPECT_TRUE(off > d("-1") && off <= d("0.5"))
                << what << " bracket " << i << ": " << brackets[i].constant.toString(0)
                << " against " << running.toString(4);
        }
        EXPECT_TRUE(brackets.front().constant.isZero()) << what;
    };
    for (const TaxYearSection& s : table.sections()) {
        const std::string section = s.effective.toDtos();
        check(s.federalBrackets, section + " federal");
        if (s.hasQuebec) check(s.quebecBrackets, section + " Quebec");
        for (const ProvinceTaxTable& p : s.provinces) check(p.brackets, section + " " + p.code);
    }
}

TEST(TaxYearTable, APayTakesTheSectionInForceOnItsDepositDate) {
    const TaxYearTable table = TaxYearTable::load(shippedFile());
    const struct {
        Date deposit;
        Date section;
    } cases[] = {
        {Date::fromYmd(2024, 12, 31), Date::fromYmd(2024, 1, 1)},
        {Date::fromYmd(2025, 1, 1), Date::fromYmd(2025, 1, 1)},
        {Date::fromYmd(2025, 6, 30), Date::fromYmd(2025, 1, 1)},
        {Date::fromYmd(2025, 7, 1), Date::fromYmd(2025, 7, 1)},
        {Date::fromYmd(2025, 12, 31), Date::fromYmd(2025, 7, 1)},
        {Date::fromYmd(2026, 6, 30), Date::fromYmd(2026, 1, 1)},
        {Date::fromYmd(2026, 7, 1), Date::fromYmd(2026, 7, 1)},
        {Date::fromYmd(2027, 1, 1), Date::fromYmd(2027, 1, 1)},
        {Date::fromYmd(2027, 12, 31), Date::fromYmd(2027, 1, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.section, table.forDeposit(c.deposit).effective) << c.deposit.toDtos();
}

TEST(TaxYearTable, SlipsTakeTheMaximaOfTheirYear) {
    const TaxYearTable table = TaxYearTable::load(shippedFile());
    // As the agency and Revenu Quebec publish them; 2024 on from the last
    // section of the year.
    const struct {
        int year;
        const char* ympe;
        const char* ei;
        const char* qpip;
    } cases[] = {{2006, "42100", "39000", "57000"}, {2015, "53600", "49500", "70000"},
                 {2019, "57400", "53100", "76500"}, {2023, "66600", "61500", "91000"},
                 {2024, "68500", "63200", "94000"}, {2025, "71300", "65700", "98000"},
                 {2026, "74600", "68900", "103000"}, {2027, "76700", "70800", "106000"}};
    for (const auto& c : cases) {
        const SlipMaxima m = table.forSlipYear(c.year);
        EXPECT_EQ(d(c.ympe), m.ympe) << c.year;
        EXPECT_EQ(d(c.ei), m.eiInsurableMaximum) << c.year;
        EXPECT_EQ(d(c.qpip), m.qpipInsurableMaximum) << c.year;
    }
    for (int year : {2005, 2028, 2039}) EXPECT_THROW(table.forSlipYear(year), NoPayrollTaxTable);
}

TEST(TaxYearTable, AYearWithoutASectionIsRefusedNeverReadAsZero) {
    const TaxYearTable table = TaxYearTable::load(shippedFile());
    const struct {
        Date deposit;
        const char* message;
    } cases[] = {{Date::fromYmd(2040, 3, 1), "NO PAYROLL TAX TABLE FOR 2040"},
                 {Date::fromYmd(2023, 12, 31), "NO PAYROLL TAX TABLE FOR 2023"},
                 {Date::fromYmd(2028, 1, 1), "NO PAYROLL TAX TABLE FOR 2028"}};
    for (const auto& c : cases) {
        try {
            table.forDeposit(c.deposit);
            ADD_FAILURE() << c.message;
        } catch (const NoPayrollTaxTable& e) {
            EXPECT_STREQ(c.message, e.what());
        }
    }
}

// The later editions were read from copies of the agency's tables alone:
// each section says what it was read from, and those read from copies only
// are provisional.
TEST(TaxYearTable, EachSectionSaysWhatItWasReadFromAndCopiesAloneAreProvisional) {
    const TaxYearTable table = TaxYearTable::load(shippedFile());
    for (const TaxYearSection& s : table.sections()) {
        SCOPED_TRACE(s.effective.toDtos());
        EXPECT_FALSE(s.readFrom.empty());
        EXPECT_EQ(shippedFile().string(), s.file);
        const bool primary =
            std::any_of(s.readFrom.begin(), s.readFrom.end(),
                        [](const std::string& f) { return f.rfind("primary: ", 0) == 0; });
        if (!primary) {
            EXPECT_TRUE(s.provisional);
        }
    }
    EXPECT_FALSE(table.forDeposit(Date::fromYmd(2024, 6, 1)).provisional);
    EXPECT_TRUE(table.forDeposit(Date::fromYmd(2026, 7, 1)).provisional);
    EXPECT_TRUE(table.forDeposit(Date::fromYmd(2027, 1, 1)).provisional);
}

// Quebec's employees were refused for all of 2027, British Columbia's from
// July 2026, until a new build shipped their figures.
TEST(TaxYearTable, TheInstallationsOwnSectionWinsForItsDatesBesideTheShippedOnes) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("torq-tax-folder-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "tax");
    // Without a file of its own the installation has the shipped sections.
    EXPECT_EQ(TaxYearTable::load(shippedFile()).sections().size(),
              TaxYearTable::forInstallation(root).sections().size());
    // The shipped 2024 section again, as of September 2026 and with a CPP
    // rate of its own, put in the installation's folder.
    std::string own = shippedText();
    own = own.substr(0, own.find("[2025-01-01]"));
    own.replace(own.find("[2024-01-01]"), 12, "[2026-09-01]");
    own.replace(own.find("status = published"), 18, "status = provisional");
    own.replace(own.find("cpp.rate = 5.95"), 15, "cpp.rate = 5.99");
    {
        std::ofstream out(TaxYearTable::installationFile(root));
        out << own;
    }
    const TaxYearTable table = TaxYearTable::forInstallation(root);
    const TaxYearSection& september = table.forDeposit(Date::fromYmd(2026, 9, 15));
    EXPECT_EQ(Date::fromYmd(2026, 9, 1), september.effective);
    EXPECT_EQ(d("0.0599"), september.cppRate);
    EXPECT_EQ(TaxYearTable::installationFile(root).string(), september.file);
    EXPECT_TRUE(september.provisional);
    // Before its date, and in the next year, the shipped sections hold.
    EXPECT_EQ(Date::fromYmd(2026, 7, 1), table.forDeposit(Date::fromYmd(2026, 8, 31)).effective);
    EXPECT_EQ(shippedFile().string(), table.forDeposit(Date::fromYmd(2026, 8, 31)).file);
    EXPECT_EQ(Date::fromYmd(2027, 1, 1), table.forDeposit(Date::fromYmd(2027, 1, 5)).effective);

    // A section of the same date takes the shipped one's place.
    std::string same = own;
    same.replace(same.find("[2026-09-01]"), 12, "[2027-01-01]");
    {
        std::ofstream out(TaxYearTable::installationFile(root));
        out << same;
    }
    const TaxYearTable replaced = TaxYearTable::forInstallation(root);
    EXPECT_EQ(TaxYearTable::load(shippedFile()).sections().size(), replaced.sections().size());
    EXPECT_TRUE(replaced.forDeposit(Date::fromYmd(2027, 3, 1)).hasQuebec);
    EXPECT_EQ(TaxYearTable::installationFile(root).string(),
              replaced.forDeposit(Date::fromYmd(2027, 3, 1)).file);

    // Checked as the shipped file is: a fault names the installation's file.
    {
        std::ofstream out(TaxYearTable::installationFile(root));
        out << same.replace(same.find("cpp.maximum"), 11, "cpp.maximun");
    }
    try {
        TaxYearTable::forInstallation(root);
        ADD_FAILURE() << "a faulty file of the installation was taken";
    } catch (const db::ProgramFileError& e) {
        EXPECT_EQ(TaxYearTable::installationFile(root).string(), e.file());
    }
    std::filesystem::remove_all(root);
}

TEST(TaxYearTable, AFileThatCannotBeTrustedNamesTheFileAndTheLine) {
    const std::string shipped = shippedText();
    const int section = lineOf(shipped, "[2024-01-01]");
    const int qpp = lineOf(shipped, "qpp.rate");
    const int ontario = lineOf(shipped, "province.ON.brackets");
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {withLine("cpp.maximum", ""),
         "t.txt line " + std::to_string(section) + ": section 20240101 lacks cpp.maximum"},
        {withLine("province.ON.surtax", ""),
         "t.txt line " + std::to_string(section) + ": section 20240101 lacks province.ON.surtax"},
        {withLine("qpp.rate", "qpp.rate = 6,40"),
         "t.txt line " + std::to_string(qpp) + ": \"6,40\" is not a number"},
        {withLine("qpp.rate", "qpp.rate ="),
         "t.txt line " + std::to_string(qpp) + ": \"qpp.rate\" has no value"},
        {withLine("qpp.rate", "qpp.rat = 6.40"),
         "t.txt line " + std::to_string(qpp) + ": unknown name \"qpp.rat\""},
        {withLine("province.ON.brackets", "province.ON.brackets = 51446 5.05 0 | 102894 9.15"),
         "t.txt line " + std::to_string(ontario) +
             ": a bracket needs a bound, a rate and a constant"},
        {withLine("province.ON.brackets",
                  "province.ON.brackets = 51446 5.05 0 | 40000 9.15 2109 | above 13.16 7877"),
         "t.txt line " + std::to_string(ontario) + ": the bounds must rise"},
        {withLine("province.ON.brackets", "province.ON.brackets = 51446 5.05 0 | 102894 9.15 2109"),
         "t.txt line " + std::to_string(ontario) + ": the last bracket, and only it, is \"above\""},
        {withLine("[2024-01-01]", "[2024-02-30]"),
         "t.txt line " + std::to_string(section) + ": \"[2024-02-30]\" is not a date"},
        {"# nothing\n", "t.txt: no section"},
        {withLine("2015 =", "2015 = 53600 49500"),
         "t.txt line " + std::to_string(lineOf(shipped, "2015 =")) + ": each row needs 3 numbers"},
        {withLine("qpp2.maximum", ""),
         "t.txt line " + std::to_string(section) + ": section 20240101 lacks qpp2.maximum"},
        // Alberta's credit left out of an edition that has it was taken as 0.
        {withLine("province.AB.supplemental_credit = 3600.00 4 6", ""),
         "t.txt line " + std::to_string(lineOf(shipped, "[2025-07-01]")) +
             ": section 20250701 lacks province.AB.supplemental_credit"},
        {withLine("province.AB.supplemental_credit", "province.AB.supplemental_credit = 3600 4 0"),
         "t.txt line " + std::to_string(lineOf(shipped, "province.AB.supplemental_credit")) +
             ": the supplemental credit's factor divides by 0"},
        {withLine("status = published", "status = final"),
         "t.txt line " + std::to_string(lineOf(shipped, "status = published")) +
             ": the status is \"published\" or \"provisional\""},
        {withLine("read_from = primary: Canada Revenue Agency, T4127", "read_from = the edition"),
         "t.txt line " + std::to_string(lineOf(shipped, "read_from = primary: Canada Revenue Agency, T4127")) +
             ": a read_from line begins \"primary: \" or \"secondary: \""},
        {withLine("status = provisional", "status = published"),
         "t.txt line " + std::to_string(lineOf(shipped, "status = provisional")) +
             ": section 20260701 is read only from secondary copies: its status is provisional"},
        {withLine("source = Canada Revenue Agency, \"CPP", ""),
         "t.txt line " + std::to_string(lineOf(shipped, "[slip maxima]")) +
             ": the slip maxima lack their source"},
    };
    for (const auto& c : cases) {
        try {
            TaxYearTable::parse(c.text, "t.txt");
            ADD_FAILURE() << c.message;
        } catch (const db::ProgramFileError& e) {
            EXPECT_EQ(c.message, e.what());
            EXPECT_EQ("t.txt", e.file());
        }
    }
    try {
        TaxYearTable::load("/nonexistent/payroll_deductions.txt");
        ADD_FAILURE();
    } catch (const db::ProgramFileError& e) {
        EXPECT_EQ("/nonexistent/payroll_deductions.txt: cannot be read", std::string(e.what()));
    }
}

}  // namespace
}  // namespace torq::payroll

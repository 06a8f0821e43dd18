// The employment conditions declaration: the English, French and Quebec
// prints as golden text, the period, the marks and amounts of the edge
// cases, and the answers stored in one unit on both backends.
#include "payroll/employment_conditions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/db/cursor.h"
#include "platform/testing/read_back.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using testing::money;
using torq::testing::readFile;

std::string golden(const std::string& name) { return std::string(TORQ_PAYROLL_GOLDEN) + "/" + name; }

const Date kToday = Date::fromYmd(2025, 2, 14);

ConditionsEmployee employee() {
    ConditionsEmployee e;
    e.py101 = "000101";
    e.py102 = "ANNE";
    e.py104 = "ROY";
    e.py105 = "12 ELM ROAD";
    e.py107 = "TORONTO";
    e.py108 = "ON";
    e.py109 = "M4B 1B3";
    e.py112 = "046-454-286";
    e.py167 = "ON ";
    e.py114 = Date::fromYmd(2024, 3, 4);
    for (const std::string& f : conditionsYesNoFields()) e.answers.texts[f] = "Y";
    e.answers.texts["py175"] = "N";
    e.answers.texts["py189"] = "";
    e.answers.texts["py176"] = "GREATER TORONTO";
    e.answers.texts["py184"] = "TOOLS";
    e.answers.texts["py186"] = "  VEHICLES";
    e.answers.texts["py1e8"] = "WEEKLY";
    for (const std::string& f : conditionsAmountFields()) e.answers.amounts[f] = money("123.45");
    e.answers.amounts["py193"] = money("0.55");
    return e;
}

ConditionsCompany company() {
    return {"A&B MOTORS LIMITED", "100 MAIN STREET", "TORONTO", "ON", "416-555-1234", "PAT CLERK"};
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

std::vector<std::string> print(const ConditionsEmployee& e, const std::string& language,
                               const ConditionsCompany& c = company()) {
    return conditionsPrintLines(e, c, language, kToday, "02/14/2025");
}

TEST(EmploymentConditionsTest, ThePrintsMatchTheirGoldenText) {
    ConditionsEmployee quebec = employee();
    quebec.py167 = "QC ";
    const struct {
        const char* file;
        std::vector<std::string> lines;
        size_t count;
    } cases[] = {{"PY400-english.txt", print(employee(), "ENGLISH"), kEnglishConditionsLines},
                 {"PY400-french.txt", print(employee(), "FRENCH"), kFrenchConditionsLines},
                 {"PY400-quebec.txt", print(quebec, "ENGLISH"), kQuebecConditionsLines}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.count, c.lines.size()) << c.file;
        if (std::getenv("TORQ_WRITE_GOLDEN"))
            std::ofstream(golden(c.file), std::ios::binary) << joined(c.lines);
        EXPECT_EQ(readFile(golden(c.file)), joined(c.lines)) << c.file;
    }
}

TEST(EmploymentConditionsTest, ABlankLanguagePrintsEnglishAndQuebecIgnoresIt) {
    EXPECT_EQ(print(employee(), "ENGLISH"), print(employee(), ""));
    ConditionsEmployee quebec = employee();
    quebec.py167 = "QC ";
    EXPECT_EQ(print(quebec, "ENGLISH"), print(quebec, "FRENCH"));
}

// Lines are 1-based as on the form.
TEST(EmploymentConditionsTest, EdgeCasesPrintWhereTheFormExpects) {
    const std::string yes = std::string(71, ' ') + "X", no = std::string(78, ' ') + "X";
    const struct Case {
        const char* name;
        std::function<void(ConditionsEmployee&)> change;
        const char* language;
        int line;
        std::string expected;
    } cases[] = {
        {"start before the previous year", [](ConditionsEmployee& e) { e.py114 = Date::fromYmd(2019, 6, 1); },
         "ENGLISH", 25, std::string(39, ' ') + "24     JAN     01        24     DEC     31"},
        {"empty start and end", [](ConditionsEmployee& e) { e.py114 = Date(); },
         "ENGLISH", 25, std::string(39, ' ') + "24     JAN     01        24     DEC     31"},
        {"stored dates, an end in the current year",
         [](ConditionsEmployee& e) { e.py115 = Date::fromYmd(2025, 1, 10); }, "FRENCH", 25,
         std::string(36, ' ') + "24      MAR      04       25      JAN      10"},
        {"a Yes", [](ConditionsEmployee&) {}, "ENGLISH", 18, yes},
        {"a No", [](ConditionsEmployee&) {}, "ENGLISH", 22, no},
        {"a blank answer in the No column", [](ConditionsEmployee&) {}, "ENGLISH", 71, no},
        {"a zero rate keeps the amount's column",
         [](ConditionsEmployee& e) { e.answers.amounts["py193"] = Decimal(); }, "ENGLISH", 32,
         std::string(16 + 6 + 28, ' ') + "    123.45"},
        {"a zero 7 b) keeps the goods' column",
         [](ConditionsEmployee& e) { e.answers.amounts["py1a0"] = Decimal(); }, "ENGLISH", 47,
         std::string(25 + 10 + 30, ' ') + "VEHICLES"},
        {"the French 7 b) on two lines", [](ConditionsEmployee&) {}, "FRENCH", 49,
         std::string(13, ' ') + "VEHICLES"},
        {"nine SIN digits", [](ConditionsEmployee&) {}, "ENGLISH", 11,
         "    ROY" + std::string(17 + 7, ' ') + "ANNE" + std::string(16 + 15, ' ') +
             "0 4 6 4 5 4 2 8 6"},
        {"a long company name cut on the signature line", [](ConditionsEmployee&) {}, "ENGLISH",
         92, ""},
    };
    for (const Case& c : cases) {
        ConditionsEmployee e = employee();
        c.change(e);
        ConditionsCompany co = company();
        if (c.line == 92) co.de101 = "THE VERY LONG NAMED AUTOMOBILE DEALERSHIP LTD";
        const std::vector<std::string> lines = print(e, c.language, co);
        if (c.line == 92) {
            EXPECT_EQ("    THE VERY LONG NAMED AUTOMOBILE DEALERSHI   PAT CLERK",
                      lines[91].substr(0, 56))
                << c.name;
            continue;
        }
        EXPECT_EQ(c.expected, lines.at(c.line - 1)) << c.name;
    }
}

TEST(EmploymentConditionsTest, TheQuebecBlockKeepsTheWholeCompanyName) {
    ConditionsEmployee e = employee();
    e.py167 = "QC ";
    ConditionsCompany co = company();
    co.de101 = "THE VERY LONG NAMED AUTOMOBILE DEALERSHIP LTD";
    const std::vector<std::string> lines = print(e, "FRENCH", co);
    EXPECT_EQ("     THE VERY LONG NAMED AUTOMOBILE DEALERSHIP LTD", lines[14]);
    EXPECT_EQ(std::string(67, ' ') + "2024", lines[10]);
    EXPECT_EQ("M4B  1B3", lines[16].substr(lines[16].size() - 8));
}

TEST(EmploymentConditionsTest, ThePeriodShowsTheYearBeforeWhenOutside) {
    const struct {
        Date start, end;
        const char* startText;
        const char* endText;
    } cases[] = {{Date(), Date(), "01JAN'24", "31DEC'24"},
                 {Date::fromYmd(2023, 12, 31), Date(), "01JAN'24", "31DEC'24"},
                 {Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 8, 2), "S", "E"},
                 {Date::fromYmd(2025, 1, 2), Date::fromYmd(2025, 1, 3), "S", "E"}};
    for (const auto& c : cases) {
        const ConditionsPeriod p = conditionsPeriodText(c.start, c.end, kToday, "S", "E");
        EXPECT_EQ(c.startText, p.start);
        EXPECT_EQ(c.endText, p.end);
    }
}

class EmploymentConditionsStoreTest : public testing::PayrollTest {};

// Storing writes the answers and nothing else of the row; a reopened
// database reads them back; an employee not on file stores nothing.
TEST_F(EmploymentConditionsStoreTest, AnswersRoundTripAndNothingElseChanges) {
    addEmployees();
    ConditionsAnswers a = employee().answers;
    a.language = "FRENCH";
    ASSERT_TRUE(storeConditionsAnswers(*session_, testing::kCompany, testing::kFirst, a));
    reopen();
    const std::optional<ConditionsEmployee> back =
        readConditionsEmployee(*session_, testing::kCompany, testing::kFirst);
    ASSERT_TRUE(back);
    EXPECT_EQ("ANNE", back->py102);
    EXPECT_EQ("FRENCH", back->answers.language);
    EXPECT_EQ("Y", back->answers.texts.at("py174"));
    EXPECT_EQ("", back->answers.texts.at("py189"));
    EXPECT_EQ(money("0.55"), back->answers.amounts.at("py193"));
    EXPECT_EQ("  VEHICLES", back->answers.texts.at("py186"));
    const std::optional<ConditionsEmployee> other =
        readConditionsEmployee(*session_, testing::kOtherCompany, testing::kFirst);
    ASSERT_TRUE(other);
    EXPECT_EQ("", other->answers.texts.at("py174"));
    EXPECT_FALSE(storeConditionsAnswers(*session_, testing::kCompany, "999999", a));
}

}  // namespace
}  // namespace torq::payroll

// The inspection master: the repeat rule's steps (exclusion, extra steps,
// the stops and their sound forms), the headings, type I's shared steps and
// its limit of 32, type II's grid halves and type III's 32 rows a type, each
// printed and read back.
#include "marketing/in_setup.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/print_fonts.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"

namespace torq::marketing {
namespace {

using customers::testing::kOtherCompany;
using testing::kCompany;
using testing::number;
using testing::text;
using Steps = std::vector<std::pair<long long, long long>>;

TEST(RepeatSteps, TheRuleGivesItsSteps) {
    struct Case {
        const char* name;
        RepeatRule rule;
        Steps steps;
    };
    const Case cases[] = {
        {"every 6 months to 24",
         {{6, 8000}, {6, 8000}, {24, 0}},
         {{6, 8000}, {12, 16000}, {18, 24000}, {24, 32000}}},
        {"the 12/16,000 multiples excluded",
         {{6, 8000}, {6, 8000}, {24, 0}, {}, {12, 16000}},
         {{6, 8000}, {18, 24000}}},
        {"an exclusion of distance alone",
         {{6, 8000}, {6, 8000}, {0, 32000}, {}, {0, 16000}},
         {{6, 8000}, {18, 24000}}},
        {"no interval: the first step only", {{6, 8000}}, {{6, 8000}}},
        {"a negative months interval moves by distance only",
         {{6, 8000}, {-6, 8000}, {0, 24000}},
         {{6, 8000}, {6, 16000}, {6, 24000}}},
        {"both intervals negative: the first step only", {{6, 8000}, {-6, -8000}}, {{6, 8000}}},
        {"the extra steps, never excluded",
         {{}, {}, {}, {3, 0}, {3, 0}, {0, 500}},
         {{3, 0}, {0, 500}}},
        {"no limit stops at 999 months", {{500, 0}, {400, 0}}, {{500, 0}, {900, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.steps, repeatSteps(c.rule)) << c.name;
}

TEST(InspectionHeadings, StepAndColumnHeadings) {
    EXPECT_EQ("6 Mths./8,000 Kms.", inspectionStepHeading(6, 8000, false));
    EXPECT_EQ("12 Mths./100,000 Mi.", inspectionStepHeading(12, 100000, true));
    EXPECT_EQ("3 Mths./500 Kms.", inspectionStepHeading(3, 500, false));
    EXPECT_EQ("120 Mths./1000000 Kms.", inspectionStepHeading(120, 1000000, false));
    EXPECT_EQ("8K\ror\r6\rMths", inspectionColumnHeading(6, 7500, false));
    EXPECT_EQ("K\ror\r3\rMths", inspectionColumnHeading(3, 400, false));
    EXPECT_EQ("8Mi\ror\r6\rMths", inspectionColumnHeading(6, 7500, true));
    EXPECT_EQ("12K\ror\r\rMths", inspectionColumnHeading(0, 12000, false));
}

class InspectionTest : public ::testing::Test {
  protected:
    InspectionTest() {
        company.add(
            "mt001",
            {{"mt100", text(kCompany)}, {"mt101", text("CAR")}, {"mt102", text("Passenger cars")}});
        company.add(
            "mt001",
            {{"mt100", text(kCompany)}, {"mt101", text("TRK")}, {"mt102", text("Light trucks")}});
    }
    void operation(const char* code, const char* description, db::FieldValues more = {},
                   const char* owner = kCompany) {
        db::FieldValues v = {{"sr100", text(owner)},
                             {"sr102", text(code)},
                             {"sr103", Value::memo(description)},
                             {"sr111", Value::numeric(Decimal::parse("10.25"))},
                             {"sr112", Value::numeric(Decimal::parse("0.50"))}};
        v.insert(v.end(), more.begin(), more.end());
        company.add("sr001", v);
    }
    void row(const char* type, const char* language, int months, long long distance,
             std::vector<const char*> codes) {
        db::FieldValues v = {{"in100", text(kCompany)},
                             {"in101", text(type)},
                             {"in102", text(language)},
                             {"in103", number(months)},
                             {"in104", number(distance)}};
        for (size_t i = 0; i < codes.size(); ++i)
            v.push_back({"in" + std::to_string(105 + i), text(codes[i])});
        company.add("in001", v);
    }
    InspectionRequest request(const char* type = "CAR", bool usa = false) {
        return {kCompany, "Best Motors", "1 Main St, Ottawa", usa, type, "Passenger cars"};
    }
    std::vector<std::string> column(const char* field) {
        std::vector<std::string> out;
        db::Cursor& c = company.session().cursor(kInspectionResults);
        for (c.goTop(); !c.eof(); c.skip()) {
            const Value v = c.value(field);
            out.push_back(v.type() == Type::Numeric ? v.asDecimal().toString() : c.text(field));
        }
        return out;
    }
    std::string pdf(int type) {
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        const std::string file = (folder.path() + "/in.pdf").toStdString();
        report::SessionData data(company.session(), kInspectionResults);
        report::renderPdf(store.load(inspectionLayout(type)), data, file);
        return torq::testing::singleSpaced(torq::testing::pdfText(file));
    }

    // The company's own schedule of the fixture is of the type CAR.
    testing::FollowUpCompany company;
    QTemporaryDir folder;
};

TEST_F(InspectionTest, TypeOneSharesStepsAndSumsTheirAmounts) {
    const db::FieldValues every6 = {{"sr116", number(6)},  {"sr117", number(8000)},
                                    {"sr118", number(6)},  {"sr119", number(8000)},
                                    {"sr120", number(12)}, {"sr129", text("CAR")}};
    db::FieldValues starred = every6;
    starred.push_back({"sr107", Value::logical(true)});
    starred.push_back({"sr128", text("FROM")});
    operation("A1", "Change oil", every6);
    operation("A2", "Rotate tyres", starred);
    operation("A3", "Truck only", {{"sr116", number(3)}, {"sr129", text("TRK")}});
    operation("A4", "Another company's", every6, kOtherCompany);
    ASSERT_EQ(1, printcalculationa(company.session(), request()));
    EXPECT_EQ((std::vector<std::string>{"6 Mths./8,000 Kms."}), column("in103_1"));
    EXPECT_EQ((std::vector<std::string>{"12 Mths./16,000 Kms."}), column("in103_2"));
    EXPECT_EQ((std::vector<std::string>{""}), column("in103_3"));
    EXPECT_EQ((std::vector<std::string>{"Change oil\r*Rotate tyres\r"}), column("sr103_1"));
    EXPECT_EQ((std::vector<std::string>{"20.50"}), column("price_1"));
    EXPECT_EQ((std::vector<std::string>{"1.00"}), column("labor_2"));
    EXPECT_EQ((std::vector<std::string>{"*"}), column("from_1"));
    ASSERT_TRUE(report::loadPrintFonts());
    const std::string t = pdf(0);
    for (const char* phrase : {"Best Motors", "INSPECTION MASTER", "Passenger cars",
                               "6 Mths./8,000 Kms.", "*Rotate tyres", "Page 1 of 1"})
        EXPECT_TRUE(torq::testing::hasPhrase(t, phrase)) << phrase << "\n" << t;
}

TEST_F(InspectionTest, TypeOnePrintsTheFirstThirtyTwoSteps) {
    operation("A1", "Every month",
              {{"sr116", number(1)},
               {"sr118", number(1)},
               {"sr120", number(40)},
               {"sr129", text("CAR")}});
    EXPECT_EQ(8, printcalculationa(company.session(), request()));
    EXPECT_EQ("32 Mths./0 Kms.", column("in103_4").back());
    // No type picked: every operation with an empty slot (A1 has 19).
    operation("A2", "Any type", {{"sr116", number(2)}});
    EXPECT_EQ(8, printcalculationa(company.session(), request("")));
    EXPECT_EQ("Every month\rAny type\r", column("sr103_2").front());
    EXPECT_EQ(1, printcalculationa(company.session(), request("BOAT")));
    EXPECT_EQ((std::vector<std::string>{""}), column("in103_1"));
    printcalculationa(company.session(), request("", true));
    EXPECT_EQ("1 Mths./0 Mi.", column("in103_1").front());
}

TEST_F(InspectionTest, TypeTwoGridsTheOperationsAgainstTheScheduleInHalves) {
    operation("A1", "Change oil");
    operation("A2", "Rotate tyres");
    operation("A3", "Never listed");
    for (int i = 1; i <= 20; ++i)
        row("TRK", "EN", i, 500 * i,
            i == 18 ? std::vector<const char*>{"A2", "ZZ"} : std::vector<const char*>{"A1"});
    ASSERT_EQ(3, printcalculationb(company.session(), request("TRK")));
    EXPECT_EQ((std::vector<std::string>{"01-ROW", "02-ROW", "02-ROW"}), column("groupid"));
    EXPECT_EQ((std::vector<std::string>{"A1", "A1", "A2"}), column("s_code"));
    // recid counts every listed operation of both passes.
    EXPECT_EQ((std::vector<std::string>{"1", "4", "5"}), column("recid"));
    EXPECT_EQ((std::vector<std::string>{"X", "X", ""}), column("check_1"));
    EXPECT_EQ((std::vector<std::string>{"X", "", "X"}), column("check_2"));
    EXPECT_EQ((std::vector<std::string>{"X", "", ""}), column("check_16"));
    EXPECT_EQ((std::vector<std::string>{"X", "X", ""}), column("check_4"));
    EXPECT_EQ((std::vector<std::string>{"1K\ror\r1\rMths", "9K\ror\r17\rMths", "9K\ror\r17\rMths"}),
              column("col_1"));
    EXPECT_EQ((std::vector<std::string>{"8K\ror\r16\rMths", "", ""}), column("col_16"));
    ASSERT_TRUE(report::loadPrintFonts());
    const std::string t = pdf(1);
    for (const char* phrase : {"Best Motors", "Light trucks", "Change oil", "Rotate tyres", "Mths"})
        EXPECT_TRUE(torq::testing::hasPhrase(t, phrase)) << phrase << "\n" << t;
    // A type without schedule rows writes nothing.
    EXPECT_EQ(0, printcalculationb(company.session(), request("BOAT")));
    EXPECT_FALSE(company.session().isOpen(kInspectionResults));
}

TEST_F(InspectionTest, TypeThreeListsThirtyTwoRowsATypeAcrossItsLanguages) {
    operation("A1", "Change oil", {{"sr104", Value::memo("Drain and refill")}});
    for (const char* language : {"EN", "FR"})
        for (int i = 1; i <= 20; ++i) row("TRK", language, i, 1000 * i, {"A1", "ZZ"});
    const long long lines = printcalculationc(company.session(), request("TRK"));
    ASSERT_EQ(32, lines);
    const auto languages = column("in102");
    EXPECT_EQ(20, std::count(languages.begin(), languages.end(), "EN"));
    EXPECT_EQ(12, std::count(languages.begin(), languages.end(), "FR"));
    EXPECT_EQ("32", column("recid").back());
    ASSERT_TRUE(report::loadPrintFonts());
    const std::string t = pdf(2);
    for (const char* phrase :
         {"Best Motors", "Light trucks", "Change oil", "Drain and refill", "12 Months / 12000"})
        EXPECT_TRUE(torq::testing::hasPhrase(t, phrase)) << phrase << "\n" << t;
    EXPECT_EQ(0, printcalculationc(company.session(), request("BOAT")));
}

}  // namespace
}  // namespace torq::marketing

// The service operation lists: the repeat texts, the company's operations in
// code order only, the type names of each operation's slots, and both lists
// printed and read back.
#include "marketing/service_operations.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "framework/run_progress.h"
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

// Zeros are written out and not left blank, large distances get no separators, and the country
// changes only the word for the unit, not the number.
TEST(RepeatText, MonthsAndDistanceWithTheCountrysUnit) {
    struct Case {
        long long months, distance;
        bool usa;
        const char* expected;
    };
    const Case cases[] = {{6, 8000, false, "6 MONTHS/ 8000 KMS"},
                          {6, 8000, true, "6 MONTHS/ 8000 MILES"},
                          {0, 0, false, "0 MONTHS/ 0 KMS"},
                          {120, 1000000, false, "120 MONTHS/ 1000000 KMS"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, repeatText(c.months, c.distance, c.usa)) << c.expected;
}

class OperationListTest : public ::testing::Test {
  protected:
    // Every test starts with two live types and one deleted one. The type "OLD" is added like the
    // others and then marked deleted through its record number, so an operation can still name a
    // code that no longer has a live type.
    OperationListTest() {
        type("CAR", "Passenger cars");
        type("TRK", "Light trucks");
        const long long gone = type("OLD", "Retired type");
        company.session().use("mt001", "fixture_mt");
        company.session().cursor("fixture_mt").go(gone);
        company.session().cursor("fixture_mt").markDeleted();
        company.session().close("fixture_mt");
    }
    long long type(const char* code, const char* name, const char* owner = kCompany) {
        return company.add("mt001",
                           {{"mt100", text(owner)}, {"mt101", text(code)}, {"mt102", text(name)}});
    }
    void operation(const char* code, const char* description, db::FieldValues more = {},
                   const char* owner = kCompany) {
        // The group, 49.95 and 0.50 are looked for in the printed lists. Extra fields go in after
        // these, and the tests pass only fields that are not set here.
        db::FieldValues v = {{"sr100", text(owner)},
                             {"sr101", text("GROUP " + std::string(code))},
                             {"sr102", text(code)},
                             {"sr103", Value::memo(description)},
                             {"sr111", Value::numeric(Decimal::parse("49.95"))},
                             {"sr112", Value::numeric(Decimal::parse("0.50"))}};
        v.insert(v.end(), more.begin(), more.end());
        company.add("sr001", v);
    }
    std::vector<std::string> column(const char* field) {
        std::vector<std::string> out;
        // This reads the list as the last build left it, so a build must have succeeded and the
        // list must not have been closed yet.
        db::Cursor& c = company.session().cursor(kOperationList);
        for (c.goTop(); !c.eof(); c.skip()) out.push_back(c.text(field));
        return out;
    }
    // The layout is loaded from the program's output folder and filled from the open list. The
    // returned text has its runs of blanks reduced to one, while the PDF stays in the temporary
    // folder under the layout's name for a test that needs the exact spacing.
    std::string pdf(const char* layout) {
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        const std::string file = (folder.path() + "/" + layout + ".pdf").toStdString();
        report::SessionData data(company.session(), kOperationList);
        report::renderPdf(store.load(layout), data, file);
        return torq::testing::singleSpaced(torq::testing::pdfText(file));
    }

    testing::FollowUpCompany company;
    QTemporaryDir folder;
};

TEST_F(OperationListTest, TheCodeListHoldsTheCompanysOperationsInCodeOrder) {
    // B20 is added before A10, so the expected order can only come from the build and not from the
    // order of the records.
    operation("B20", "Rotate tyres");
    operation("A10", "Change oil", {{"sr104", Value::memo("Drain and refill")}});
    operation("A05", "Another company's", {}, kOtherCompany);
    EXPECT_EQ(2, buildSr100(company.session(), kCompany, "Best Motors"));
    EXPECT_EQ((std::vector<std::string>{"A10", "B20"}), column("sr102"));
    EXPECT_EQ((std::vector<std::string>{"Drain and refill", ""}), column("sr104"));
    closeOperationList(company.session());
    // With no operation to show, the build returns 0 and leaves no list open; the list of the
    // build before is closed first so that the next check means something.
    EXPECT_EQ(0, buildSr100(company.session(), "NONE", "Best Motors"));
    EXPECT_FALSE(company.session().isOpen(kOperationList));
}

TEST_F(OperationListTest, TheTypeListNamesEachLiveTypeOfTheSlotsInSlotOrder) {
    const std::string mark = kOperationMark;
    // Each filled slot gives one line of mark, two blanks, name and carriage return. TRK stands in
    // two slots and is written twice, on either side of CAR: slots are neither merged nor sorted.
    operation("A10", "Change oil",
              {{"sr129", text("TRK")}, {"sr131", text("CAR")}, {"sr140", text("TRK")}});
    operation("A20", "No types");
    // The unknown XYZ and the deleted OLD are passed over without leaving an empty line, and CAR
    // is still found in the far slot sr148. An operation with no types at all, like A20, keeps its
    // row with an empty text.
    operation("A30", "Unknown and retired types",
              {{"sr129", text("XYZ")}, {"sr130", text("OLD")}, {"sr148", text("CAR")}});
    operation("A40", "Another company's", {{"sr129", text("CAR")}}, kOtherCompany);
    EXPECT_EQ(3, buildSr200(company.session(), kCompany, "Best Motors", false));
    EXPECT_EQ((std::vector<std::string>{mark + "  Light trucks\r" + mark + "  Passenger cars\r" +
                                            mark + "  Light trucks\r",
                                        "", mark + "  Passenger cars\r"}),
              column("xmodel"));
}

TEST_F(OperationListTest, TheTypeListWritesEachRepeatPair) {
    // Some pairs are filled by half on purpose: 48 months without a distance gives "48 MONTHS/ 0",
    // and sr125 alone gives "0 MONTHS/ 16000". The missing half must print as 0 and not take a
    // number from its neighbour.
    operation("A10", "Change oil",
              {{"sr116", number(6)},
               {"sr117", number(8000)},
               {"sr118", number(6)},
               {"sr119", number(8000)},
               {"sr120", number(48)},
               {"sr125", number(16000)},
               {"sr126", number(3)}});
    for (bool usa : {false, true}) {
        // The second pass builds over the list still open from the first, without a close between,
        // and must show the new unit.
        buildSr200(company.session(), kCompany, "Best Motors", usa);
        const std::string unit = usa ? " MILES" : " KMS";
        const std::vector<std::pair<const char*, std::string>> expected = {
            {"mstart", "6 MONTHS/ 8000" + unit},    {"minclude", "6 MONTHS/ 8000" + unit},
            {"mend", "48 MONTHS/ 0" + unit},        {"mspecial", "0 MONTHS/ 0" + unit},
            {"mexclude", "0 MONTHS/ 16000" + unit}, {"mother", "3 MONTHS/ 0" + unit}};
        for (const auto& [field, text] : expected)
            EXPECT_EQ(std::vector<std::string>{text}, column(field)) << field;
    }
}

TEST_F(OperationListTest, BothListsPrintTheirTexts) {
    // The fonts have to be loaded before anything is rendered, so a failure here ends the test at
    // once.
    ASSERT_TRUE(report::loadPrintFonts());
    operation("A10", "Change oil",
              {{"sr104", Value::memo("Drain and refill")},
               {"sr110", text("ENGINE")},
               {"sr116", number(6)},
               {"sr117", number(8000)},
               {"sr129", text("CAR")}});
    buildSr100(company.session(), kCompany, "Best Motors");
    std::string t = pdf("SR100");
    for (const char* phrase : {"Best Motors", "SERVICE OPERATIONS", "A10", "Change oil",
                               "Drain and refill", "ENGINE", "49.95", "0.50", "Page 1 of 1"})
        EXPECT_TRUE(torq::testing::hasPhrase(t, phrase)) << phrase << "\n" << t;
    buildSr200(company.session(), kCompany, "Best Motors", false);
    t = pdf("SR200");
    for (const char* phrase : {"Best Motors", "SERVICE OPERATIONS BY TYPE", "GROUP A10",
                               "Change oil", "6 MONTHS/ 8000 KMS", "Passenger cars", "Page 1 of 1"})
        EXPECT_TRUE(torq::testing::hasPhrase(t, phrase)) << phrase << "\n" << t;
    // The headings stand apart: "Labour" and "Make & Model Types" do not run
    // together.
    const std::string raw = torq::testing::pdfText((folder.path() + "/SR200.pdf").toStdString());
    const auto labour = raw.find("Labour");
    ASSERT_NE(std::string::npos, labour) << raw;
    EXPECT_EQ("  ", raw.substr(labour + 6, 2)) << raw;
}

// Cancel pressed once the first hundred operations are read.
class StopAfterHundred : public framework::RunProgress {
  protected:
    void changed() override {
        if (completed() >= 100) requestStop();
    }
};

// With 250 operations the stop at 100 falls in the middle. The build then returns -1, which keeps
// a cancelled list apart from an empty one with its 0, and the count must stay at exactly 100, so
// no further operation is read after the request.
TEST_F(OperationListTest, ACancelledListStopsPartWayAndLeavesNothingOpen) {
    for (int i = 0; i < 250; ++i) operation(std::to_string(100 + i).c_str(), "Inspection");
    for (bool byType : {false, true}) {
        const auto build = [&](framework::RunProgress& p) {
            return byType ? buildSr200(company.session(), kCompany, "Best Motors", false, &p)
                          : buildSr100(company.session(), kCompany, "Best Motors", &p);
        };
        StopAfterHundred stopping;
        EXPECT_EQ(-1, build(stopping)) << byType;
        EXPECT_EQ(100, stopping.completed()) << byType;
        EXPECT_FALSE(company.session().isOpen(kOperationList)) << byType;
        framework::RunProgress untouched;
        // A full build after the cancelled one must find all 250, showing that the stopped run
        // left nothing behind in the session. The close that follows clears the way for the other
        // list.
        EXPECT_EQ(250, build(untouched)) << byType;
        closeOperationList(company.session());
    }
}

}  // namespace
}  // namespace torq::marketing

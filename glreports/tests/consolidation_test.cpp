// The consolidation of company locations: the list, the chosen locations
// and their refusals, and both merges, over location folders of their own.
#include "glreports/consolidation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "glreports/tests/support/glreports_fixture.h"
#include "glreports/trial_balance.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports::testing {
namespace {

TEST(LocationList, PositionsHoldingAStarAreChosen) {
    struct Case {
        const char* list;
        std::array<bool, 5> chosen;
        const char* padded;
    };
    const Case cases[] = {
        {"", {false, false, false, false, false}, "     "},
        {"*", {true, false, false, false, false}, "*    "},
        {"  *", {false, false, true, false, false}, "  *  "},
        {"* x *", {true, false, false, false, true}, "* x *"},
        {"     *", {false, false, false, false, false}, "     "},
        {"   ", {false, false, false, false, false}, "     "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.list + "'");
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(c.chosen[size_t(n - 1)], locationChosen(c.list, n));
        EXPECT_EQ(c.padded, paddedLocationList(c.list));
    }
    EXPECT_FALSE(anyLocationChosen("     "));
    EXPECT_TRUE(anyLocationChosen("    *"));
    EXPECT_EQ("", locationListOf({false, false, false, false, false}));
    EXPECT_EQ(" * *", locationListOf({false, true, false, true, false}));
    EXPECT_EQ("*****", locationListOf({true, true, true, true, true}));
    EXPECT_EQ("COMPANY LOCATION III CANNOT BE READ", unreadableLocationMessage(3));
    EXPECT_EQ("[CONSOLIDATED]", statementMark("  *"));
    EXPECT_EQ(" ", statementMark(""));
    EXPECT_TRUE(isStatementAmount("gl104"));
    EXPECT_TRUE(isStatementAmount("gl155"));
    EXPECT_TRUE(isStatementAmount("gl1d5"));
    for (const char* f : {"gl153", "gl154", "gl156", "gl1d9", "gl1e0", "gl101"})
        EXPECT_FALSE(isStatementAmount(f)) << f;
}

class ConsolidationTest : public GlReportsTest {
  protected:
    void SetUp() override {
        GlReportsTest::SetUp();
        if (HasFatalFailure()) return;
        sampleCompany();
        // Location III: another company, with rows of a further company
        // code in the same table that it must not give.
        addLocation(3, "LOC2", "XYZ", "Harbour Motors");
        addAccountAt("LOC2", "XYZ", "1000", "CURRENT ASSETS", "XYZ CASH");
        setAmounts("XYZ", "1000", FiscalYear::Current, "50.00", {"1.00", "2.00", "3.00"}, "LOC2");
        addAccountAt("LOC2", "XYZ", "8000", "EXPENSE", "XYZ ONLY");
        setAmounts("XYZ", "8000", FiscalYear::Current, "0.00", {"0", "0", "4.00"}, "LOC2");
        setAmounts("XYZZ", "1000", FiscalYear::Current, "0.00", {"0", "0", "777.00"}, "LOC2");
    }
    TrialBalance run(const std::string& list, TrialBalanceForm form = TrialBalanceForm::Period,
                     bool multiple = false) {
        TrialBalanceRequest r;
        r.period = 3;
        r.form = form;
        r.multiplePeriods = multiple;
        r.locations = list;
        r.company = kCompany;
        return computeTrialBalance(*session_, shell::FiscalCalendar(12, 2024), r);
    }
    static std::vector<std::string> codes(const TrialBalance& b) {
        std::vector<std::string> out;
        for (const auto& r : b.rows)
            out.push_back(std::string(utf8::trimRight(r.code)) + " " + r.amounts[0].toString(2));
        return out;
    }
};

TEST_F(ConsolidationTest, TheTrialBalanceReadsTheChosenLocationsAlone) {
    // "  *": location III alone, its own company's rows; the connected
    // company takes no part.
    const TrialBalance third = run("  *");
    EXPECT_EQ((std::vector<std::string>{"1000 3.00", "8000 4.00"}), codes(third));
    EXPECT_EQ("[ CONSOLIDATED ]", third.optionText);
    EXPECT_EQ("XYZ CASH", utf8::trimRight(third.rows[0].name));
    // "* *": both, merged by account; the first location's name stays.
    const TrialBalance both = run("* *");
    EXPECT_EQ((std::vector<std::string>{"1000 223.00", "2000 -100.00", "4000 -200.00", "5000 80.00",
                                        "8000 4.00"}),
              codes(both));
    EXPECT_EQ("ACCOUNT 1000", utf8::trimRight(both.rows[0].name));
    EXPECT_EQ("307.00", both.debits[0].toString(2));
    EXPECT_EQ("-300.00", both.credits[0].toString(2));
    // The comparison merges the locations per column.
    const TrialBalance four = run("* *", TrialBalanceForm::Period, true);
    EXPECT_EQ("1000", utf8::trimRight(four.rows[0].code));
    EXPECT_EQ("201.00/152.00/223.00", four.rows[0].amounts[1].toString(2) + "/" +
                                          four.rows[0].amounts[2].toString(2) + "/" +
                                          four.rows[0].amounts[3].toString(2));
    EXPECT_EQ("[CONSOLIDATED]", four.optionText);
}

// An account with 100.00 in one location and -30.00 in the other is one row
// of 70.00, while each amount goes into the total of its own sign.
TEST_F(ConsolidationTest, AmountsMergeWhileTotalsKeepEachLocationsSign) {
    addAccountAt("LOC1", kCompany, "6000", "EXPENSE", "SHARED");
    setAmounts(kCompany, "6000", FiscalYear::Current, "0.00", {"0", "0", "100.00"});
    addAccountAt("LOC2", "XYZ", "6000", "EXPENSE", "SHARED THERE");
    setAmounts("XYZ", "6000", FiscalYear::Current, "0.00", {"0", "0", "-30.00"}, "LOC2");
    const TrialBalance b = run("* *");
    const auto row = std::find_if(b.rows.begin(), b.rows.end(), [](const TrialBalanceRow& r) {
        return utf8::trimRight(r.code) == "6000";
    });
    ASSERT_NE(b.rows.end(), row);
    EXPECT_EQ("70.00", row->amounts[0].toString(2));
    EXPECT_EQ("SHARED", utf8::trimRight(row->name));
    EXPECT_EQ("407.00", b.debits[0].toString(2));    // 300 + 3 + 4 + 100
    EXPECT_EQ("-330.00", b.credits[0].toString(2));  // -300 - 30
}

TEST_F(ConsolidationTest, AnUnusableChosenLocationRefusesTheReportNamingIt) {
    setLocationPath(2, "   ");
    setLocationPath(4, "NOWHERE/");
    std::filesystem::create_directories(root_ / "EMPTY" / "TEMPLATE");
    setLocationPath(5, "  EMPTY/  ");
    struct Case {
        const char* list;
        int location;
    };
    for (const Case& c : {Case{" *", 2}, Case{"*  *", 4}, Case{"    *", 5}, Case{"  * *", 5}}) {
        SCOPED_TRACE(c.list);
        try {
            run(c.list);
            ADD_FAILURE() << "no refusal";
        } catch (const LocationUnreadable& e) {
            EXPECT_EQ(c.location, e.location());
            EXPECT_EQ(unreadableLocationMessage(c.location), e.what());
        }
    }
}

// The statement merge: location I always (the connected company's own when
// it is not chosen), the others when chosen, merged by the seven fields.
TEST_F(ConsolidationTest, TheStatementMergeKeysOnSevenFieldsAndRunsTheCallersSteps) {
    // Two departments of one account stay two rows; the same key in two
    // locations is one row adding every amount field.
    addAccountAt("LOC1", kCompany, "6000A", "EXPENSE", "DEPT A");
    addAccountAt("LOC1", kCompany, "6000A", "EXPENSE", "DEPT B");
    {
        db::Cursor& c = session_->use("gl001", "dept");
        c.goBottom();
        c.replace(
            {{"gl158", Value::character("02")}, {"gl107", Value::numeric(Decimal::fromInt(9))}});
        c.skip(-1);
        c.replace(
            {{"gl158", Value::character("01")}, {"gl107", Value::numeric(Decimal::fromInt(8))}});
        session_->close("dept");
    }
    std::vector<std::string> steps;
    StatementMergeSteps hooks;
    hooks.perRow = [&](const LocationRead& l, const std::vector<Value>& read,
                       std::vector<Value>& merged) {
        if (utf8::trimRight(read[1].asString()) == "1000")
            steps.push_back("row " + std::to_string(l.number) + (l.connected ? "c" : ""));
    };
    hooks.perLocation = [&](const LocationRead& l) {
        steps.push_back("location " + std::to_string(l.number) + " " + l.company);
    };
    const StatementRows rows = statementMerge(*session_, "  *", kCompany, "", hooks);
    EXPECT_EQ((std::vector<std::string>{"row 1c", "location 1 ABC", "row 3", "location 3 XYZ"}),
              steps);
    const int code = rows.field("gl101"), dept = rows.field("gl158"), p3 = rows.field("gl107"),
              bf = rows.field("gl104"), name = rows.field("gl102");
    std::vector<std::string> seen;
    for (const auto& r : rows.rows)
        seen.push_back(std::string(utf8::trimRight(r[size_t(code)].asString())) + ":" +
                       std::string(utf8::trimRight(r[size_t(dept)].asString())) + ":" +
                       r[size_t(p3)].asDecimal().toString(2));
    EXPECT_EQ(
        (std::vector<std::string>{"1000::223.00", "2000::-100.00", "3000::0.00", "4000::-200.00",
                                  "5000::80.00", "6000A:01:8.00", "6000A:02:9.00", "8000::4.00"}),
        seen);
    EXPECT_EQ("1050.00", rows.rows[0][size_t(bf)].asDecimal().toString(2));
    EXPECT_EQ("ACCOUNT 1000", utf8::trimRight(rows.rows[0][size_t(name)].asString()));
    // One department; an all-blank list reads the connected company alone.
    const StatementRows one = statementMerge(*session_, "   ", kCompany, "02", {});
    ASSERT_EQ(1u, one.rows.size());
    EXPECT_EQ("DEPT B", utf8::trimRight(one.rows[0][size_t(name)].asString()));
    db::Cursor& results = writeStatementResults(*session_, rows);
    EXPECT_EQ(8, results.recordCount());
    EXPECT_EQ("1000", results.text("gl101"));
    EXPECT_EQ("223.00", results.decimal("gl107").toString());
}

}  // namespace
}  // namespace torq::glreports::testing

// The rollover beside another running copy of the program: a journal table
// that copy holds open refuses the run with nothing changed, and of two
// copies closing the same year one rolls and the other is refused.
#include <gtest/gtest.h>

#include "ledger/gl_yr.h"
#include "platform/testing/child_process.h"
#include "support/year_end_company.h"

namespace torq::ledger {
namespace {

using namespace year_end_testing;

using GlYrProcessesTest = YearEndTest;

TEST_F(GlYrProcessesTest, ATableHeldByAnotherCopyRefusesTheRunWithNothingChanged) {
    build();
    const DatabaseDump before = dump();
    {
        torq::testing::ChildProcess other =
            torq::testing::startChild("YearEndChild", root_.string());
        ASSERT_EQ("held", other.send("hold gl004x5"));
        const PeriodEndResult r = gl_yr(*session_, context(), kFiscalYear);
        EXPECT_FALSE(r.done);
        ASSERT_EQ(1u, r.messages.size());
        EXPECT_EQ("Unable to open table GL004X5 exclusively.\r\nProcessing will be aborted.",
                  r.messages[0].text);
        EXPECT_TRUE(before == dump());
    }
    // Once the other copy has gone, the run goes through.
    EXPECT_TRUE(gl_yr(*session_, context(), kFiscalYear).done);
}

TEST_F(GlYrProcessesTest, OfTwoCopiesClosingTheSameYearOneRollsAndTheOtherIsRefused) {
    build({.extraLinesPerYear = 40});
    torq::testing::ChildProcess other = torq::testing::startChild("YearEndChild", root_.string());
    other.post("roll");
    ASSERT_EQ("started", other.answer());
    const PeriodEndResult mine = gl_yr(*session_, context(), kFiscalYear);
    const std::string theirs = other.answer(std::chrono::seconds(60));
    SCOPED_TRACE("child: " + theirs);
    EXPECT_NE(mine.done, theirs == "done");
    if (!mine.done) {
        ASSERT_EQ(1u, mine.messages.size());
        const std::string& text = mine.messages[0].text;
        EXPECT_TRUE(text.rfind("Unable to open table GL", 0) == 0 ||
                    text == "THE YEAR-END OF FISCAL YEAR 2024 HAS ALREADY BEEN EXECUTED")
            << text;
    } else {
        EXPECT_TRUE(theirs.rfind("Unable to open table GL", 0) == 0 ||
                    theirs == "THE YEAR-END OF FISCAL YEAR 2024 HAS ALREADY BEEN EXECUTED");
    }
    session_ = newSession();
    EXPECT_EQ(kFiscalYear + 1, fiscalYear());
    size_t closing = 0;
    for (const auto& row : companyRows("gl004", kCompany))
        if (row.at("gl405").asString() == "***") ++closing;
    EXPECT_EQ(4u, closing);
}

}  // namespace
}  // namespace torq::ledger

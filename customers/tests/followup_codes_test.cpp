// The follow-up codes and the retention groups of the retirement reasons.
#include "customers/followup_codes.h"

#include <gtest/gtest.h>

namespace torq::customers {
namespace {

TEST(FollowUpCodes, EachCodeHasItsTextAndKindAndOnlyHoldsAndDeletesAreRecorded) {
    struct Case {
        const char* code;
        const char* text;
        bool recorded;
    } cases[] = {{"", "", false},
                 {"END", "", false},
                 {"AFT", "AFTER MARKET", true},
                 {"NO#", "INCORRECT PHONE#", true},
                 {"SNW", "SNOWBIRD", true},
                 {"CAN", "CANCELLED", true},
                 {"MOV ", "MOVED", true},
                 {"TRA", "TRADED VEHICLE", true},
                 {"XYZ", nullptr, false}};
    for (const Case& c : cases) {
        const FollowUpCode* found = findFollowUpCode(c.code);
        if (!c.text) {
            EXPECT_EQ(nullptr, found) << c.code;
        } else {
            ASSERT_NE(nullptr, found) << c.code;
            EXPECT_STREQ(c.text, found->text);
        }
        EXPECT_EQ(c.recorded, isHoldOrDeleteCode(c.code)) << c.code;
    }
    EXPECT_EQ(21u, followUpCodes().size());
    EXPECT_EQ(FollowUpCodeKind::Hold, findFollowUpCode("RET")->kind);
    EXPECT_EQ(FollowUpCodeKind::Delete, findFollowUpCode("DEC")->kind);
}

TEST(FollowUpCodes, TheReasonsFallIntoTheRetentionReportsGroups) {
    struct Case {
        const char* reason;
        const char* group;
    } cases[] = {{"0-SERVICES", "RETIRED, 0-SERVICES"},
                 {"0-SERVICES 812days", "RETIRED, 0-SERVICES"},
                 {"POSTAL CODE", "FILTERED: POSTAL CODE"},
                 {" MILEAGE ", "FILTERED: MILEAGE"},
                 {"ADDRESS", "FILTERED: ADDRESS"},
                 {"SOMETHING", "FILTERED: OTHER"},
                 {"  ", ""}};
    for (const Case& c : cases) EXPECT_EQ(c.group, retirementGroup(c.reason)) << c.reason;
    EXPECT_EQ(9u, retirementGroups().size());
}

}  // namespace
}  // namespace torq::customers

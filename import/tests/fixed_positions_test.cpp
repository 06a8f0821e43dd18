// The position check of the fixed-length layouts over the screen's
// defaults (VIN 1-17, year 18-21, make 22-41, model 42-61): refusals that
// blank the box, the filled-in halves, ranges that hold another field, and
// the half-set range that stops an import.
#include "import/fixed_positions.h"

#include <gtest/gtest.h>

namespace torq::import {
namespace {

// Field numbers count from 1 but the position arrays from 0, so each access takes the number less
// one: kStock, 9, is element 8.
constexpr int kYear = 1, kMake = 2, kModel = 3, kDescription = 8, kStock = 9, kCost = 13;

// Fields not listed stay blank, which is 0 in both boxes. The stock, cost and description cases
// start from that state.
Positions defaults() {
    Positions p;
    const int ranges[][3] = {{kVinField, 1, 17}, {kYear, 18, 21}, {kMake, 22, 41},
                             {kModel, 42, 61}};
    for (const auto& [n, s, e] : ranges) {
        p.start[size_t(n - 1)] = s;
        p.end[size_t(n - 1)] = e;
    }
    return p;
}

TEST(FixedPositions, LeavingABoxBlanksARefusedValueAndFillsTheOtherHalf) {
    struct Step {
        int field;
        bool end;
        int value;
    };
    struct Case {
        const char* name;
        std::vector<Step> before;  // typed first, each checked
        Step step;
        // A refusal blanks just the box that was typed in; the other half keeps its value, as in 0
        // and 130 for a start of 131 against an end of 130.
        int start, end;  // the field's boxes afterwards
        // True when the typed value itself was refused. A filled-in half that is blanked again
        // leaves it false: cost start 95 would end at 103, inside stock's 100-103, so the end goes
        // back to 0 and 95 stays.
        bool refocus;
    } cases[] = {
        {"a year starting inside the VIN", {{kYear, false, 0}, {kYear, true, 0}},
         {kYear, false, 17}, 0, 0, true},
        {"a year start with a blank end", {{kYear, true, 0}, {kYear, false, 0}},
         {kYear, false, 18}, 18, 21, false},
        {"a year end with a blank start", {{kYear, false, 0}, {kYear, true, 0}},
         {kYear, true, 21}, 18, 21, false},
        {"above 254", {}, {kStock, false, 255}, 0, 0, true},
        {"the description at 250", {}, {kDescription, false, 250}, 250, 503, false},
        {"inside another field's range", {{kStock, false, 100}, {kStock, true, 103}},
         {kCost, false, 101}, 0, 0, true},
        {"right after another field's range", {{kStock, false, 100}, {kStock, true, 103}},
         {kCost, false, 104}, 104, 112, false},
        {"a range holding another, completed by its end",
         {{kStock, false, 100}, {kStock, true, 103}, {kCost, false, 90}, {kCost, true, 0}},
         {kCost, true, 110}, 90, 0, true},
        {"a range holding another, completed by its start",
         {{kStock, false, 100}, {kStock, true, 103}, {kCost, true, 110}, {kCost, false, 0}},
         {kCost, false, 90}, 0, 110, true},
        {"a start after its end", {{kStock, false, 120}, {kStock, true, 130}},
         {kStock, false, 131}, 0, 130, true},
        {"a filled-in end that would overlap is blanked again",
         {{kStock, false, 100}, {kStock, true, 103}},
         {kCost, false, 95}, 95, 0, false},
        {"a filled-in start that would overlap is blanked again", {}, {kStock, true, 70}, 0, 70,
         false},
        {"a filled-in start below 1 is raised to 1", {{kYear, false, 0}, {kYear, true, 0},
          {kVinField, false, 0}, {kVinField, true, 0}},
         {kStock, true, 5}, 1, 5, false},
        {"a blank is accepted", {}, {kYear, false, 0}, 0, 21, false},
    };
    for (const Case& c : cases) {
        Positions p = defaults();
        // These steps go through the same filling-in as the tested one. That is why a case types
        // 90 as the cost start and then blanks the end: 90 has already filled in 98, and a blank
        // is not filled again.
        for (const Step& s : c.before) checkPosition(p, s.field, s.end, s.value);
        const PositionCheck check = checkPosition(p, c.step.field, c.step.end, c.step.value);
        const size_t i = size_t(c.step.field - 1);
        EXPECT_EQ(c.start, p.start[i]) << c.name;
        EXPECT_EQ(c.end, p.end[i]) << c.name;
        EXPECT_EQ(c.refocus, check.refocus) << c.name;
    }
}

TEST(FixedPositions, TwoCompleteRangesNeverShareAPosition) {
    const Positions p = defaults();
    EXPECT_TRUE(checkrangeok(p, kStock, 0));
    // The defaults cover 1 to 61 without a gap, so 62 is the first free position. 0 passes because
    // it means blank.
    for (int v = 1; v <= 61; ++v) EXPECT_FALSE(checkrangeok(p, kStock, v)) << v;
    EXPECT_TRUE(checkrangeok(p, kStock, 62));
}

TEST(FixedPositions, AHalfSetRangeIsFoundInFieldOrder) {
    Positions p = defaults();
    EXPECT_EQ(0, halfRange(p));
    // Written straight into the arrays, because checkPosition would fill in the other half. Cost
    // is set first, yet stock is reported first: 9 comes before 13.
    p.start[size_t(kCost - 1)] = 100;
    p.end[size_t(kStock - 1)] = 90;
    EXPECT_EQ(kStock, halfRange(p));
    p.start[size_t(kStock - 1)] = 80;
    EXPECT_EQ(kCost, halfRange(p));
}

}  // namespace
}  // namespace torq::import

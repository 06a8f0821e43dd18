// The count entry's rules: the ring of five counts per warehouse, the
// duplicate question, a count recorded with its bins or refused when the
// part left the count, when the ring changed meanwhile or while a pass runs,
// the next tag, and parts brought into the count by pick or from history.
#include "parts/physical_count.h"

#include <gtest/gtest.h>

#include "parts/physical_inventory.h"
#include "platform/db/cursor.h"
#include "support/parts_fixture.h"

namespace torq::parts {
namespace {

using testing::kCompany;
using testing::kOtherCompany;

TEST(CountRingTest, ACountAdvancesTheRingOrAddsToTheLatest) {
    const struct {
        CountRing before;
        long long quantity;
        bool add;
        CountRing after;
    } cases[] = {
        {{"", {}}, 7, false, {"1", {7, 0, 0, 0, 0}}},
        {{"", {}}, 7, true, {"1", {7, 0, 0, 0, 0}}},  // nothing to add to
        {{"X", {}}, 7, false, {"1", {7, 0, 0, 0, 0}}},
        {{"1", {7}}, 3, true, {"1", {10, 0, 0, 0, 0}}},
        {{"1", {7}}, 3, false, {"2", {7, 3, 0, 0, 0}}},
        {{"4", {1, 2, 3, 4}}, 5, false, {"5", {1, 2, 3, 4, 5}}},
        {{"5", {1, 2, 3, 4, 5}}, 6, false, {"5", {2, 3, 4, 5, 6}}},
        {{"5", {1, 2, 3, 4, 5}}, 6, true, {"5", {1, 2, 3, 4, 11}}},
        {{"3", {1, 2, 3, 9, 9}}, 0, false, {"4", {1, 2, 3, 0, 9}}},  // 0 is a count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("state '" + c.before.state + "' + " + std::to_string(c.quantity));
        EXPECT_EQ(c.after, advanced(c.before, c.quantity, c.add));
    }
}

TEST(CountRingTest, TheDuplicateQuestionHasSixLinesWithTheSum) {
    EXPECT_EQ(
        "  [ DUPLICATE ENTRY ]\n"
        "ON HAND QUANTITY FOR PART HAS ALREADY BEEN ENTERED\n"
        "DO YOU WISH TO [ADD] QUANTITYs TO PREVIOUS COUNT?\n"
        "\n"
        "  [YES]: QTY: 7+3 = 10\n"
        "   [NO]: QTY: 3",
        duplicateQuestion(7, 3));
}

class PhysicalCountTest : public testing::PartsTest {
  protected:
    void SetUp() override {
        testing::PartsTest::SetUp();
        for (const char* n : {"P-1", "P-2", "P-3"}) addPart({.number = n});
        addPart({.number = "P-9", .company = kOtherCompany});
        ASSERT_EQ(3, initialisePhysical(*session_, kCompany, ""));
        ASSERT_EQ(1, initialisePhysical(*session_, kOtherCompany, ""));
    }

    db::Cursor& row(const std::string& number, const std::string& company = kCompany) {
        if (session_->isOpen("row")) session_->close("row");
        db::Cursor& part = session_->use("pt001", "row");
        part.setOrder("PT001A");
        std::string key = company;
        key.resize(5, ' ');
        key += number;
        key.resize(30, ' ');
        EXPECT_TRUE(part.seek(key)) << number;
        return part;
    }
    long long recno(const std::string& number, const std::string& company = kCompany) {
        return row(number, company).recno();
    }
    void set(const std::string& number, const db::FieldValues& values) {
        row(number).replace(values);
    }
    long long tag(const std::string& number, const std::string& company = kCompany) {
        return row(number, company).decimal("pt145").scaled(0);
    }

    // A count answered as the screen would: against the ring stored now.
    CountResult count(const std::string& number, int warehouse, long long quantity,
                      bool add = false, std::array<std::string, 3> bins = {}) {
        CountEntry e;
        e.company = kCompany;
        e.recno = recno(number);
        e.warehouse = warehouse;
        e.quantity = quantity;
        e.bins = bins;
        e.seen = ringOf(*session_, e.recno, warehouse);
        e.addToPrevious = add;
        return recordCount(*session_, e);
    }
    CountRing ring(const std::string& number, int warehouse) {
        return ringOf(*session_, recno(number), warehouse);
    }
};

TEST_F(PhysicalCountTest, CountsLandInTheRingOfTheirWarehouse) {
    EXPECT_EQ(CountOutcome::Recorded, count("P-1", 0, 7).outcome);
    EXPECT_EQ((CountRing{"1", {7, 0, 0, 0, 0}}), ring("P-1", 0));
    EXPECT_EQ(CountOutcome::Recorded, count("P-1", 0, 3, true).outcome);
    EXPECT_EQ((CountRing{"1", {10, 0, 0, 0, 0}}), ring("P-1", 0));
    count("P-1", 0, 3, false);
    EXPECT_EQ((CountRing{"2", {10, 3, 0, 0, 0}}), ring("P-1", 0));
    // ALT-2 of a part counted in Main only starts its own ring.
    count("P-1", 2, 4);
    EXPECT_EQ((CountRing{"1", {4, 0, 0, 0, 0}}), ring("P-1", 2));
    EXPECT_EQ((CountRing{"", {}}), ring("P-1", 1));
    // Six counts in one warehouse keep the last five.
    for (long long q = 1; q <= 6; ++q) count("P-2", 3, q);
    EXPECT_EQ((CountRing{"5", {2, 3, 4, 5, 6}}), ring("P-2", 3));
    EXPECT_EQ(6, countedQuantity(row("P-2"), 3));
}

TEST_F(PhysicalCountTest, BinsAreWrittenAsTyped) {
    set("P-1", {{"pt125", Value::character("A1")},
                {"pt126", Value::character("B2")},
                {"pt127", Value::character("C3")}});
    count("P-1", 0, 1, false, {"NEW", "", "C3"});
    db::Cursor& part = row("P-1");
    EXPECT_EQ("NEW", part.text("pt125"));
    EXPECT_EQ("", part.text("pt126"));
    EXPECT_EQ("C3", part.text("pt127"));
}

TEST_F(PhysicalCountTest, ACountOnAChangedRingWritesNothingAndReturnsTheNewRing) {
    CountEntry e;
    e.company = kCompany;
    e.recno = recno("P-1");
    e.quantity = 5;
    e.seen = ringOf(*session_, e.recno, 0);  // blank
    // Another user counts 2 meanwhile.
    auto other = newSession();
    CountEntry theirs = e;
    theirs.quantity = 2;
    ASSERT_EQ(CountOutcome::Recorded, recordCount(*other, theirs).outcome);
    const CountResult stale = recordCount(*session_, e);
    EXPECT_EQ(CountOutcome::RingChanged, stale.outcome);
    EXPECT_EQ((CountRing{"1", {2, 0, 0, 0, 0}}), stale.ring);
    EXPECT_EQ((CountRing{"1", {2, 0, 0, 0, 0}}), ring("P-1", 0));
    // Asked again on the new figures, both counts are kept.
    e.seen = stale.ring;
    e.addToPrevious = true;
    EXPECT_EQ(CountOutcome::Recorded, recordCount(*session_, e).outcome);
    EXPECT_EQ((CountRing{"1", {7, 0, 0, 0, 0}}), ring("P-1", 0));
}

TEST_F(PhysicalCountTest, APartOutsideTheCountOrUpdatedTakesNoCount) {
    set("P-2", {{"pt139", Value::character("*")}, {"pt175", Value::character("*")}});
    set("P-3", {{"pt138", Value::character("")}});
    for (int w = 0; w < kWarehouses; ++w) {
        EXPECT_EQ(CountOutcome::NotInCount, count("P-2", w, 1).outcome) << w;
        EXPECT_EQ(CountOutcome::NotInCount, count("P-3", w, 1).outcome) << w;
    }
    EXPECT_EQ("", ring("P-2", 2).state);
    EXPECT_EQ("", ring("P-3", 0).state);
    // Another company's row is not ours to count.
    CountEntry e;
    e.company = kCompany;
    e.recno = recno("P-9", kOtherCompany);
    EXPECT_EQ(CountOutcome::NotInCount, recordCount(*session_, e).outcome);
    EXPECT_EQ("", ringOf(*session_, e.recno, 0).state);
}

TEST_F(PhysicalCountTest, TagsFindOnlyCountablePartsAndTheNextTagFollows) {
    EXPECT_EQ("P-1", partOfCount(*session_, kCompany, 1)->number);
    EXPECT_EQ(3, partOfCount(*session_, kCompany, 3)->tag);
    EXPECT_FALSE(partOfCount(*session_, kCompany, 0));
    EXPECT_FALSE(partOfCount(*session_, kCompany, 4));
    set("P-2", {{"pt139", Value::character("*")}});
    EXPECT_FALSE(partOfCount(*session_, kCompany, 2));
    // The next tag is shown whatever its state; none after the highest.
    EXPECT_EQ("P-2", partAfter(*session_, kCompany, 1)->number);
    EXPECT_EQ("P-3", partAfter(*session_, kCompany, 2)->number);
    EXPECT_FALSE(partAfter(*session_, kCompany, 3));
    EXPECT_EQ("P-9", partAfter(*session_, kOtherCompany, 0)->number);
}

TEST_F(PhysicalCountTest, APartBroughtIntoTheCountTakesTheNextTag) {
    addPart({.number = "P-4"});
    set("P-3", {{"pt145", Value::numeric(Decimal::fromInt(57))}});
    EXPECT_EQ(58, bringIntoCount(*session_, kCompany, recno("P-4")));
    EXPECT_EQ(58, tag("P-4"));
    EXPECT_EQ("*", row("P-4").text("pt138"));
    EXPECT_EQ("P-4", partOfCount(*session_, kCompany, 58)->number);
    // A part in the count keeps its tag; another company's row is refused.
    EXPECT_EQ(1, bringIntoCount(*session_, kCompany, recno("P-1")));
    EXPECT_EQ(0, bringIntoCount(*session_, kCompany, recno("P-9", kOtherCompany)));
    EXPECT_EQ(0, bringIntoCount(*session_, kCompany, 9999));
    EXPECT_EQ(1, tag("P-9", kOtherCompany));
}

TEST_F(PhysicalCountTest, WithoutACycleTheFirstPartBroughtInStartsOne) {
    cancelPhysical(*session_, kCompany);
    ASSERT_FALSE(inventoryInProgress(*session_, kCompany));
    EXPECT_EQ(1, bringIntoCount(*session_, kCompany, recno("P-2")));
    EXPECT_TRUE(inventoryInProgress(*session_, kCompany));
}

TEST_F(PhysicalCountTest, AHistoryRowIsRestoredAndBroughtIntoTheCount) {
    db::Cursor& history = session_->use("pt001h", "setup");
    history.append({{"pt100", Value::character(kCompany)},
                    {"pt101", Value::character("H-1")},
                    {"pt102", Value::character("Restored part")},
                    {"pt112", Value::numeric(Decimal::parse("2.500"))}});
    const long long historyRow = history.recno();
    session_->close("setup");
    EXPECT_EQ(4, bringHistoryIntoCount(*session_, kCompany, historyRow));
    EXPECT_EQ("Restored part", partOfCount(*session_, kCompany, 4)->description);
    EXPECT_EQ(0, bringHistoryIntoCount(*session_, kCompany, historyRow + 1));
}

TEST_F(PhysicalCountTest, CountsAndTagsAreRefusedWhileAPassRuns) {
    addPart({.number = "P-4"});
    auto other = newSession();
    {
        CycleLock running(*other, kCompany);
        for (const auto& attempt : std::initializer_list<std::function<void()>>{
                 [&] { count("P-1", 0, 5); },
                 [&] { bringIntoCount(*session_, kCompany, recno("P-4")); }}) {
            try {
                attempt();
                ADD_FAILURE() << "accepted while a pass runs";
            } catch (const PhysicalError& e) {
                EXPECT_STREQ(kCycleLocked, e.what());
            }
        }
        EXPECT_EQ("", ring("P-1", 0).state);
        EXPECT_EQ(0, tag("P-4"));
        // Another company's count goes on.
        CountEntry e;
        e.company = kOtherCompany;
        e.recno = recno("P-9", kOtherCompany);
        e.quantity = 1;
        EXPECT_EQ(CountOutcome::Recorded, recordCount(*session_, e).outcome);
    }
    EXPECT_EQ(CountOutcome::Recorded, count("P-1", 0, 5).outcome);
}

}  // namespace
}  // namespace torq::parts

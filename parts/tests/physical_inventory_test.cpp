// The physical inventory passes: tags by make, the in-progress refusal, the
// update of a counted part to one layer at the average cost with its
// journal row, the nil case, the rerun that writes nothing, the exception
// list, the cancel, one company's passes leaving another's parts alone,
// and the cycle lock refusing a second pass.
#include "parts/physical_inventory.h"

#include <gtest/gtest.h>

#include "parts/stock.h"
#include "platform/db/cursor.h"
#include "support/parts_fixture.h"

namespace torq::parts {
namespace {

using testing::kCompany;
using testing::kOtherCompany;
using testing::layers;

const Date kAsOf = Date::fromYmd(2026, 4, 30);

class PhysicalInventoryTest : public testing::PartsTest {
  protected:
    // Sets fields of a part row.
    void set(const std::string& number, const db::FieldValues& values,
             const std::string& company = kCompany) {
        db::Cursor& part = session_->use("pt001", "set_part");
        part.setOrder("PT001A");
        std::string key = company;
        key.resize(5, ' ');
        std::string padded = number;
        padded.resize(25, ' ');
        ASSERT_TRUE(part.seek(key + padded)) << number;
        part.replace(values);
        session_->close("set_part");
    }
    Value get(const std::string& number, const char* field, const std::string& company = kCompany) {
        db::Cursor& part = session_->use("pt001", "get_part");
        part.setOrder("PT001A");
        std::string key = company;
        key.resize(5, ' ');
        std::string padded = number;
        padded.resize(25, ' ');
        Value v;
        if (part.seek(key + padded)) v = part.value(field);
        session_->close("get_part");
        return v;
    }
    long long tag(const std::string& number, const std::string& company = kCompany) {
        return get(number, "pt145", company).asDecimal().scaled(0);
    }
    // A count in Main: slot 1 holds `n`, state "1".
    void countMain(const std::string& number, long long n) {
        set(number,
            {{"pt139", Value::character("1")}, {"pt140", Value::numeric(Decimal::fromInt(n))}});
    }
    void addMakePart(const std::string& number, const char* make,
                     const std::string& company = kCompany) {
        addPart(
            {.number = number, .layers = layers({{5, "2.000"}, {5, "4.000"}}), .company = company});
        set(number, {{"pt104", Value::character(make)}}, company);
    }
};

TEST_F(PhysicalInventoryTest, InitialiseTagsTheMakesPartsInOrderAndRefusesASecondCount) {
    addMakePart("K-2", "KIA");
    addMakePart("F-1", "FORD");
    addMakePart("K-1", "KIA");
    addMakePart("K-0", "KIA", kOtherCompany);
    EXPECT_EQ(2, initialisePhysical(*session_, kCompany, "KIA"));
    EXPECT_EQ(1, tag("K-1"));
    EXPECT_EQ(2, tag("K-2"));
    EXPECT_EQ(0, tag("F-1"));
    EXPECT_EQ("*", get("K-1", "pt138").asString());
    EXPECT_EQ(0, tag("K-0", kOtherCompany));  // another company's parts stay out
    EXPECT_TRUE(inventoryInProgress(*session_, kCompany));
    EXPECT_FALSE(inventoryInProgress(*session_, kOtherCompany));
    try {
        initialisePhysical(*session_, kCompany, "");
        FAIL() << "a second count was started";
    } catch (const PhysicalError& e) {
        EXPECT_STREQ(kInventoryInProgress, e.what());
    }
    EXPECT_EQ(0, tag("F-1"));
    // After an update the count is still in progress until it is cancelled.
    updatePhysical(*session_, kCompany, "", kAsOf);
    EXPECT_THROW(initialisePhysical(*session_, kCompany, ""), PhysicalError);
    cancelPhysical(*session_, kCompany);
    EXPECT_FALSE(inventoryInProgress(*session_, kCompany));
    EXPECT_EQ(std::string::npos, get("K-1", "pt138").asString().find('*'));
    EXPECT_EQ(0, get("K-1", "pt140").asDecimal().scaled(0));
    EXPECT_EQ(0, tag("K-1"));
    EXPECT_EQ(3, initialisePhysical(*session_, kCompany, ""));
}

TEST_F(PhysicalInventoryTest, TheUpdateSetsTheCountAtTheAverageCostAndARerunWritesNothing) {
    addMakePart("P-1", "KIA");  // 5 @ 2 + 5 @ 4, counted 8
    addMakePart("P-2", "KIA");  // in the count, never counted: nil
    addMakePart("P-3", "KIA");
    addMakePart("P-9", "KIA", kOtherCompany);
    initialisePhysical(*session_, kCompany, "");
    initialisePhysical(*session_, kOtherCompany, "");
    countMain("P-1", 8);
    set("P-3", {{"pt175", Value::character("2")},
                {"pt177", Value::numeric(Decimal::fromInt(4))},
                {"pt163", Value::numeric(Decimal::fromInt(1))},
                {"pt121", Value::numeric(Decimal::fromInt(9))},
                {"pt139", Value::character("1")},
                {"pt140", Value::numeric(Decimal::fromInt(10))}});
    EXPECT_EQ(std::vector<std::string>{"P-2"}, exceptionParts(*session_, kCompany, false));

    EXPECT_EQ(3, updatePhysical(*session_, kCompany, "", kAsOf, 2));
    EXPECT_EQ(layers({{8, "3.000"}}), layersOf("P-1"));
    EXPECT_EQ(8, quantitiesOf("P-1").onHand[0]);
    std::vector<JournalRow> journal = journalOf("P-1");
    ASSERT_EQ(1u, journal.size());
    EXPECT_EQ("PHY", journal[0].type);
    EXPECT_EQ("*PHYSICAL*", journal[0].description);
    EXPECT_EQ(kAsOf, journal[0].date);
    EXPECT_EQ(0, journal[0].quantityIn);
    EXPECT_EQ(2, journal[0].quantityOut);
    EXPECT_EQ("*", get("P-1", "pt175").asString());
    // Nil: no count in any warehouse.
    EXPECT_EQ(layers({{0, "3.000"}}), layersOf("P-2"));
    EXPECT_EQ(10, journalOf("P-2")[0].quantityOut);
    // Main 10 and ALT-1 4 from before 9 + 1.
    EXPECT_EQ(layers({{14, "3.000"}}), layersOf("P-3"));
    const testing::Quantities q = quantitiesOf("P-3");
    EXPECT_EQ(10, q.onHand[0]);
    EXPECT_EQ(4, q.onHand[1]);
    EXPECT_EQ(4, journalOf("P-3")[0].quantityIn);
    // The other company's counted part is untouched.
    EXPECT_EQ(layers({{5, "2.000"}, {5, "4.000"}}), layersOf("P-9", kOtherCompany));
    // The rerun finds nothing left.
    EXPECT_EQ(0, updatePhysical(*session_, kCompany, "", kAsOf));
    EXPECT_EQ(1u, journalOf("P-1").size());
}

TEST_F(PhysicalInventoryTest, AZeroAverageCostFallsBackToTheNewestLayerCost) {
    const struct {
        const char* name;
        Layers before;
        const char* cost;
    } cases[] = {
        {"average", layers({{5, "2.000"}, {5, "4.000"}}), "3.000"},
        {"quantities add up to 0", layers({{0, "0"}, {0, "0"}, {0, "1.500"}}), "1.500"},
        {"value adds up to 0", layers({{5, "2.000"}, {-2, "5.000"}}), "5.000"},
        {"no cost at all", layers({{4, "0"}}), "0.000"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string number = "C-" + std::to_string(++n);
        addPart({.number = number, .layers = c.before});
    }
    initialisePhysical(*session_, kCompany, "");
    for (int i = 1; i <= n; ++i) countMain("C-" + std::to_string(i), 1);
    updatePhysical(*session_, kCompany, "", kAsOf);
    n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layers({{1, c.cost}}), layersOf("C-" + std::to_string(++n)));
    }
}

TEST_F(PhysicalInventoryTest, AnAlternateOnlyCountOrAnUnchangedCountStillWritesItsRow) {
    addPart({.number = "A-1", .layers = layers({{4, "1.000"}})});  // 4 in Main
    addPart({.number = "U-1", .layers = layers({{6, "1.000"}})});
    initialisePhysical(*session_, kCompany, "");
    set("A-1", {{"pt175", Value::character("1")}, {"pt176", Value::numeric(Decimal::fromInt(4))}});
    countMain("U-1", 6);
    EXPECT_EQ(std::vector<std::string>{"A-1"}, exceptionParts(*session_, kCompany, false));
    updatePhysical(*session_, kCompany, "", kAsOf);
    const testing::Quantities q = quantitiesOf("A-1");
    EXPECT_EQ(0, q.onHand[0]);
    EXPECT_EQ(4, q.onHand[1]);
    EXPECT_EQ(0, journalOf("A-1")[0].quantityIn + journalOf("A-1")[0].quantityOut);
    ASSERT_EQ(1u, journalOf("U-1").size());
    EXPECT_EQ(0, journalOf("U-1")[0].quantityIn);
    EXPECT_EQ(0, journalOf("U-1")[0].quantityOut);
    EXPECT_TRUE(exceptionParts(*session_, kCompany, true).empty());
}

TEST_F(PhysicalInventoryTest, AMakeChoiceUpdatesOnlyThatMakesParts) {
    addMakePart("K-1", "KIA");
    addMakePart("F-1", "FORD");
    initialisePhysical(*session_, kCompany, "");
    countMain("K-1", 1);
    countMain("F-1", 1);
    EXPECT_EQ(1, updatePhysical(*session_, kCompany, "KIA", kAsOf));
    EXPECT_EQ(layers({{1, "3.000"}}), layersOf("K-1"));
    EXPECT_EQ(layers({{5, "2.000"}, {5, "4.000"}}), layersOf("F-1"));
}

TEST_F(PhysicalInventoryTest, PassesTellTheirProgressRowByRowAgainstTheRowsStored) {
    addMakePart("K-1", "KIA");
    addMakePart("F-1", "FORD");
    addMakePart("K-2", "KIA");
    addMakePart("K-9", "KIA", kOtherCompany);  // stored, so counted in the total
    using Calls = std::vector<std::pair<long long, long long>>;
    Calls calls;
    const PassProgress record = [&](long long done, long long total) {
        calls.emplace_back(done, total);
    };
    // Initialise tells each tag as it gives it.
    initialisePhysical(*session_, kCompany, "KIA", record);
    EXPECT_EQ((Calls{{1, 4}, {2, 4}}), calls);
    calls.clear();
    cancelPhysical(*session_, kCompany, record);
    EXPECT_EQ((Calls{{1, 4}, {2, 4}, {3, 4}, {4, 4}}), calls);
    initialisePhysical(*session_, kCompany, "");
    calls.clear();
    // The update tells the rows passed up to each part it updates: F-1
    // of make FORD comes first and is left out by the make choice.
    updatePhysical(*session_, kCompany, "KIA", kAsOf, 1, record);
    EXPECT_EQ((Calls{{2, 4}, {3, 4}, {4, 4}}), calls);
}

TEST_F(PhysicalInventoryTest, ASecondPassOfTheCompanyIsRefusedWhileOneRuns) {
    addMakePart("K-1", "KIA");
    auto other = newSession();
    {
        CycleLock running(*other, kCompany);
        try {
            updatePhysical(*session_, kCompany, "", kAsOf);
            FAIL() << "a second pass ran";
        } catch (const PhysicalError& e) {
            EXPECT_STREQ(kCycleLocked, e.what());
        }
        EXPECT_THROW(initialisePhysical(*session_, kCompany, ""), PhysicalError);
        // Another company's pass is not held up.
        CycleLock elsewhere(*session_, kOtherCompany);
    }
    EXPECT_EQ(1, initialisePhysical(*session_, kCompany, ""));
}

}  // namespace
}  // namespace torq::parts

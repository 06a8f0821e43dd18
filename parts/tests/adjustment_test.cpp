// Adjustments and transfers, and withdrawals limited to a warehouse's stock:
// one table of cases over the layers, the four warehouses and the journal
// row, the default cost, and a count that another user's movement overtook.
#include <gtest/gtest.h>

#include "parts/stock.h"
#include "platform/db/cursor.h"
#include "support/parts_fixture.h"

namespace torq::parts {
namespace {

using testing::kCompany;
using testing::layers;
using testing::Quantities;

Decimal d(const char* s) {
    return Decimal::parse(s);
}

const Date kDay = Date::fromYmd(2026, 4, 2);

class AdjustmentTest : public testing::PartsTest {
  protected:
    Adjustment entry(long long quantity, long long seen, const char* cost,
                     const char* warehouse = "Main", const char* to = "") {
        Adjustment a;
        a.quantity = quantity;
        a.onHandSeen = seen;
        a.cost = d(cost);
        a.warehouse = warehouse;
        a.toWarehouse = to;
        a.date = kDay;
        a.description = "COUNT";
        a.reference = "R7";
        a.batch = 9;
        a.user = "CLERK";
        return a;
    }
};

TEST(AdjustmentRules, TheDefaultCostAveragesTheLayersOrTakesTheNewestCost) {
    EXPECT_EQ(d("2.333"), averageLayerCost(layers({{10, "2.000"}, {5, "3.000"}})));
    EXPECT_EQ(d("1.500"), averageLayerCost(layers({{0, "0"}, {0, "1.500"}})));
    EXPECT_EQ(d("4.000"), averageLayerCost(layers({{-2, "4.000"}})));
    EXPECT_EQ(d("0.000"), averageLayerCost(Layers{}));
}

TEST_F(AdjustmentTest, CountsAndTransfersChangeLayersWarehousesAndJournalAsTheRulesSay) {
    struct Case {
        const char* what;
        Layers before;
        std::array<long long, 3> alternates;
        Adjustment entry;
        Layers after;
        std::array<long long, 4> onHand;
        long long in, out, layerTotal;
        const char *warehouse, *to;
    };
    const Case cases[] = {
        {"count Main at 12",
         layers({{10, "2.000"}, {5, "3.000"}}),
         {},
         entry(12, 15, "2.333"),
         layers({{12, "2.333"}}),
         {12, 0, 0, 0},
         0,
         3,
         12,
         "Main",
         ""},
        {"a count equal to the stock changes nothing",
         layers({{10, "2.000"}, {5, "3.000"}}),
         {},
         entry(15, 15, "9.000"),
         layers({{10, "2.000"}, {5, "3.000"}}),
         {15, 0, 0, 0},
         0,
         0,
         15,
         "Main",
         ""},
        {"count ALT-1",
         layers({{10, "2.000"}}),
         {3, 0, 0},
         entry(5, 3, "4.000", "ALT-1"),
         layers({{12, "4.000"}}),
         {7, 5, 0, 0},
         2,
         0,
         12,
         "ALT-1",
         ""},
        {"a count below the layers' total",
         layers({{2, "1.000"}}),
         {5, 0, 0},
         entry(0, 5, "1.000", "ALT-1"),
         layers({{-3, "1.000"}}),
         {-3, 0, 0, 0},
         0,
         5,
         -3,
         "ALT-1",
         ""},
        {"a blank warehouse counts Main",
         layers({{4, "1.000"}}),
         {},
         entry(6, 4, "1.000", ""),
         layers({{6, "1.000"}}),
         {6, 0, 0, 0},
         2,
         0,
         6,
         "",
         ""},
        {"transfer Main to ALT-2",
         layers({{10, "2.000"}, {5, "3.000"}}),
         {},
         entry(4, 0, "2.333", "Main", "ALT-2"),
         layers({{10, "2.000"}, {5, "3.000"}}),
         {11, 0, 4, 0},
         0,
         0,
         15,
         "Main",
         "ALT-2"},
        {"a transfer may overdraw its source",
         layers({{2, "2.000"}}),
         {1, 0, 0},
         entry(3, 0, "2.000", "ALT-1", "ALT-3"),
         layers({{2, "2.000"}}),
         {1, -2, 0, 3},
         0,
         0,
         2,
         "ALT-1",
         "ALT-3"},
        {"a transfer to itself changes nothing",
         layers({{2, "2.000"}}),
         {},
         entry(2, 0, "2.000", "Main", "Main"),
         layers({{2, "2.000"}}),
         {2, 0, 0, 0},
         0,
         0,
         2,
         "Main",
         "Main"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string number = "A-" + std::to_string(++n);
        testing::PartSetup setup;
        setup.number = number;
        setup.layers = c.before;
        setup.alternateOnHand = c.alternates;
        addPart(setup);
        adjust_parts(*session_, kCompany, number, c.entry);
        EXPECT_EQ(c.after, layersOf(number));
        EXPECT_EQ(c.onHand, quantitiesOf(number).onHand);
        const std::vector<JournalRow> journal = journalOf(number);
        ASSERT_EQ(1u, journal.size());
        const JournalRow& row = journal[0];
        EXPECT_EQ("ADJ", row.type);
        EXPECT_EQ(c.in, row.quantityIn);
        EXPECT_EQ(c.out, row.quantityOut);
        EXPECT_EQ(c.entry.cost, row.unitCost);
        EXPECT_EQ("     9", row.batch);
        EXPECT_EQ(kDay, row.date);
        EXPECT_EQ("COUNT", row.description);
        EXPECT_EQ("R7", row.reference);
        EXPECT_EQ(c.warehouse, row.warehouse);
        EXPECT_EQ(0, receiptsRows(number));
        db::Cursor& j = session_->use("pt007", "check");
        j.goBottom();
        EXPECT_EQ(c.layerTotal, j.decimal("pt712").scaled(0));
        EXPECT_EQ(c.entry.quantity, j.decimal("pt720").scaled(0));
        EXPECT_EQ(c.to, j.text("pt719"));
        EXPECT_EQ("EA", j.text("pt711"));
        session_->close("check");
    }
}

TEST_F(AdjustmentTest, AMovementBookedSinceThePartWasEnteredStaysOnTopOfTheCount) {
    testing::PartSetup setup;
    setup.layers = layers({{10, "2.000"}});
    addPart(setup);
    // The count of 12 was taken when the part showed 10; another user
    // withdraws 2 before it is saved.
    Movement m;
    m.type = "WDL";
    m.quantity = 2;
    m.date = kDay;
    update_parts(*session_, kCompany, "P-100", m);
    adjust_parts(*session_, kCompany, "P-100", entry(12, 10, "2.500"));
    EXPECT_EQ(layers({{10, "2.500"}}), layersOf());
    EXPECT_EQ(10, quantitiesOf().onHand[0]);
}

TEST_F(AdjustmentTest, AWithdrawalIsLimitedToItsWarehouseUnderTheLock) {
    testing::PartSetup setup;
    setup.layers = layers({{5, "2.000"}});
    setup.alternateOnHand = {2, 0, 0};
    addPart(setup);
    Movement m;
    m.type = "WDL";
    m.quantity = 6;
    m.cost = d("2.000");
    m.date = kDay;
    m.limitToOnHand = true;
    const auto refused = [&](const Movement& movement) {
        try {
            update_parts(*session_, kCompany, "P-100", movement);
        } catch (const StockError& e) {
            return e.refusal() == StockRefusal::NotEnoughStock;
        }
        return false;
    };
    EXPECT_TRUE(refused(m));  // 6 against 5
    m.quantity = 4;
    m.warehouse = "ALT-1";
    EXPECT_TRUE(refused(m));  // ALT-1 holds 2
    m.type = "RET";
    EXPECT_TRUE(refused(m));  // a return too, from its own warehouse
    EXPECT_EQ(layers({{5, "2.000"}}), layersOf());
    EXPECT_TRUE(journalOf().empty());
    // A negative receipt is not limited, nor is a negative withdrawal.
    m.type = "REC";
    m.quantity = -6;
    m.warehouse = "Main";
    EXPECT_FALSE(refused(m));
    m.type = "WDL";
    m.quantity = -1;
    EXPECT_FALSE(refused(m));
    m.quantity = 2;
    m.warehouse = "ALT-1";
    EXPECT_FALSE(refused(m));  // exactly what ALT-1 holds
    EXPECT_EQ(layers({{-2, "2.000"}}), layersOf());
}

TEST_F(AdjustmentTest, RefusedEntriesWriteNothing) {
    testing::PartSetup setup;
    setup.layers = layers({{5, "2.000"}});
    addPart(setup);
    const auto refusal = [&](const std::string& part, const Adjustment& a) {
        try {
            adjust_parts(*session_, kCompany, part, a);
        } catch (const StockError& e) {
            return e.refusal();
        }
        return StockRefusal::UnknownType;  // not refused
    };
    EXPECT_EQ(StockRefusal::UnknownPart, refusal("NONE", entry(1, 5, "1.000")));
    EXPECT_EQ(StockRefusal::UnknownWarehouse, refusal("P-100", entry(1, 5, "1.000", "ALT-9")));
    EXPECT_EQ(StockRefusal::UnknownWarehouse,
              refusal("P-100", entry(1, 5, "1.000", "Main", "ALT-0")));
    EXPECT_EQ(StockRefusal::BadQuantity, refusal("P-100", entry(10000000000LL, 5, "1.000")));
    EXPECT_EQ(layers({{5, "2.000"}}), layersOf());
    EXPECT_TRUE(journalOf().empty());
}

}  // namespace
}  // namespace torq::parts

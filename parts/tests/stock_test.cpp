// The stock library over the cases that matter: one table of movements, each
// checked for its price, the five layers, the four warehouses' on hand and
// available, the receipts-history slot and the journal row; the layer rules'
// special cases; the batch number; and movements refused before anything is
// written.
#include "parts/stock.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/counters.h"
#include "support/parts_fixture.h"

namespace torq::parts {

namespace {

using testing::kCompany;
using testing::layers;
using testing::Quantities;

// Costs are written as text and parsed, so that a rounded average such as 1.571 is compared as an
// exact decimal and not as a binary floating-point value.
Decimal d(const char* s) {
    return Decimal::parse(s);
}

// A fixed day, so that the history fields expected below do not move with the clock: January means
// pt303 for quantity and pt352 for value.
const Date kToday = Date::fromYmd(2026, 1, 20);

// The receipts-history fields a movement is expected to touch and what they hold afterwards. Each
// case books on a part that starts without a history row, so the change and the stored total are
// the same number. A return gives negative figures.
struct HistoryChange {
    const char* quantityField;
    long long quantity;
    const char* valueField;
    const char* value;
};

// One row of the movement table: the part's state before, the movement, and the state expected
// after it. The layers cover the stock of all four warehouses together, so the on-hand figures
// after a movement add up to the layer total: a receipt of 5 into ALT-2 that ends with 15 in layer
// 1 leaves 7 in Main and 8 in ALT-2.
struct Case {
    const char* what;
    Layers before;
    // ALT-1 to ALT-3 in that order. Main has no entry because it is what the layers hold beyond
    // these: 10 in the layers with 5 in ALT-1 starts Main at 5.
    std::array<long long, 3> alternateOnHand;
    const char* type;
    // Signed for REC and WDL, where a negative quantity books the opposite movement. Returns in
    // this table are positive.
    long long quantity;
    // The unit cost carried by the movement. It sets the layer cost for a receipt; for a
    // withdrawal or return it goes to the journal and leaves the costs of the layers alone, as in
    // the case where 7 go out at 2.286 and layer 1 stays at 2.000.
    const char* cost;
    // Blank stands for Main, and surrounding spaces are ignored when the warehouse is chosen.
    const char* warehouse;
    Date date;
    const char* price;  // the price of the quantity before booking, or nullptr
    // The five slots in order. A layer emptied behind one that still counts can stay in place with
    // quantity 0 and its old cost, until a later receipt drops it: {-2 at 2.000, 0 at 3.000} plus
    // 5 at 4.000 becomes the single layer {3 at 4.000}.
    Layers after;
    Quantities quantities;
    std::optional<HistoryChange> history;  // nullopt: no pt003 row
    // The type as booked, which differs from the type asked for when the sign turns the movement
    // round: REC of -15 is journalled as WDL, and WDL of -5 as REC.
    const char* journalType;
    // Neither is negative and at most one is nonzero, because the direction is told by the column
    // and not by a sign. A zero movement has 0 in both.
    long long journalIn, journalOut;
};

// On hand and available of the four warehouses, nothing allocated.
Quantities held(long long main, long long alt1 = 0, long long alt2 = 0, long long alt3 = 0) {
    // The same four figures serve as on hand and as available, which holds only while no stock is
    // allocated.
    return {{main, alt1, alt2, alt3}, {main, alt1, alt2, alt3}};
}

class StockTest : public testing::PartsTest {};

// Runs each row on a part of its own: sets up the starting state, checks the price where one is
// given, books the movement once, then reads back layers, warehouses, history and journal. Cases
// whose starting layers equal an earlier result do not depend on that earlier case having run, so
// a row can be added, moved or removed alone.
TEST_F(StockTest, EachMovementLeavesLayersWarehousesHistoryAndJournalAsTheRulesSay) {
    const Date march = Date::fromYmd(2026, 3, 10);
    // The year before the other dates, to show that the history slot follows the month alone:
    // December 2025 lands in pt314 and pt363, the same fields as December of the current year.
    const Date lastDecember = Date::fromYmd(2025, 12, 15);
    // Averages are rounded to three decimals. With all five layers in use, 3 at 1.000 plus 4 at
    // 2.000 is 11.000 over 7, so layer 5 costs 1.571. A withdrawal of 11 takes 10 at 2.000 and 1
    // at 2.500, 22.500 in all, or 2.045 each. Units beyond the layers are priced at layer 1's
    // cost: 7 from {3 at 2.000, 2 at 3.000} is 6 + 6 + 2 times 2.000 = 16.000, or 2.286 each.
    const Case cases[] = {
        // Receipts: the target layer, averaging, the merges.
        {"first receipt",
         {},
         {},
         "REC",
         10,
         "2.000",
         "Main",
         kToday,
         nullptr,
         layers({{10, "2.000"}}),
         held(10),
         HistoryChange{"pt303", 10, "pt352", "20.000"},
         "REC",
         10,
         0},
        {"a new cost opens a layer",
         layers({{10, "2.000"}}),
         {},
         "REC",
         5,
         "2.500",
         "",
         kToday,
         nullptr,
         layers({{10, "2.000"}, {5, "2.500"}}),
         held(15),
         HistoryChange{"pt303", 5, "pt352", "12.500"},
         "REC",
         5,
         0},
        {"the newest layer's cost joins it",
         layers({{10, "2.000"}, {5, "2.500"}}),
         {},
         "REC",
         3,
         "2.500",
         "Main",
         kToday,
         nullptr,
         layers({{10, "2.000"}, {8, "2.500"}}),
         held(18),
         HistoryChange{"pt303", 3, "pt352", "7.500"},
         "REC",
         3,
         0},
        {"cost 0.000 joins the layer below",
         layers({{10, "2.000"}, {8, "2.500"}}),
         {},
         "REC",
         4,
         "0.000",
         "Main",
         kToday,
         nullptr,
         layers({{10, "2.000"}, {12, "2.500"}}),
         held(22),
         HistoryChange{"pt303", 4, "pt352", "0.000"},
         "REC",
         4,
         0},
        {"five layers average into the fifth",
         layers({{1, "1.000"}, {1, "2.000"}, {1, "3.000"}, {1, "4.000"}, {3, "1.000"}}),
         {},
         "REC",
         4,
         "2.000",
         "Main",
         kToday,
         nullptr,
         layers({{1, "1.000"}, {1, "2.000"}, {1, "3.000"}, {1, "4.000"}, {7, "1.571"}}),
         held(11),
         HistoryChange{"pt303", 4, "pt352", "8.000"},
         "REC",
         4,
         0},
        {"average of a full fifth layer",
         layers({{1, "1.000"}, {1, "2.000"}, {1, "3.000"}, {1, "4.000"}, {1, "5.000"}}),
         {},
         "REC",
         3,
         "9.000",
         "Main",
         kToday,
         nullptr,
         layers({{1, "1.000"}, {1, "2.000"}, {1, "3.000"}, {1, "4.000"}, {4, "8.000"}}),
         held(8),
         HistoryChange{"pt303", 3, "pt352", "27.000"},
         "REC",
         3,
         0},
        {"equal costs left by a restore merge down",
         layers({{3, "7.000"}, {2, "7.000"}, {1, "7.000"}}),
         {},
         "REC",
         4,
         "9.000",
         "Main",
         kToday,
         nullptr,
         layers({{6, "7.000"}, {4, "9.000"}}),
         held(10),
         HistoryChange{"pt303", 4, "pt352", "36.000"},
         "REC",
         4,
         0},
        {"equal costs that are not neighbours stay apart",
         layers({{10, "2.000"}, {5, "3.000"}}),
         {},
         "REC",
         2,
         "2.000",
         "Main",
         kToday,
         nullptr,
         layers({{10, "2.000"}, {5, "3.000"}, {2, "2.000"}}),
         held(17),
         HistoryChange{"pt303", 2, "pt352", "4.000"},
         "REC",
         2,
         0},
        // Withdrawals, oldest first; exhaustion and negative stock.
        {"withdrawal empties layer 1 and moves up",
         layers({{10, "2.000"}, {12, "2.500"}}),
         {},
         "WDL",
         11,
         "2.045",
         "Main",
         kToday,
         "2.045",
         layers({{11, "2.500"}}),
         held(11),
         std::nullopt,
         "WDL",
         0,
         11},
        {"a negative receipt is a withdrawal past the layers",
         layers({{11, "2.500"}}),
         {},
         "REC",
         -15,
         "2.500",
         "Main",
         kToday,
         "2.500",
         layers({{-4, "2.500"}}),
         held(-4),
         std::nullopt,
         "WDL",
         0,
         15},
        {"a receipt refills a negative layer 1",
         layers({{-4, "2.500"}}),
         {},
         "REC",
         10,
         "3.000",
         "Main",
         kToday,
         nullptr,
         layers({{6, "3.000"}}),
         held(6),
         HistoryChange{"pt303", 10, "pt352", "30.000"},
         "REC",
         10,
         0},
        {"exhausted layers leave layer 1 negative",
         layers({{3, "2.000"}, {2, "3.000"}}),
         {},
         "WDL",
         7,
         "2.286",
         "Main",
         kToday,
         "2.286",
         layers({{-2, "2.000"}, {0, "3.000"}}),
         held(-2),
         std::nullopt,
         "WDL",
         0,
         7},
        {"the next receipt joins layer 1 at its cost",
         layers({{-2, "2.000"}, {0, "3.000"}}),
         {},
         "REC",
         5,
         "4.000",
         "Main",
         kToday,
         nullptr,
         layers({{3, "4.000"}}),
         held(3),
         HistoryChange{"pt303", 5, "pt352", "20.000"},
         "REC",
         5,
         0},
        {"withdrawing from negative stock",
         layers({{-4, "2.500"}}),
         {},
         "WDL",
         5,
         "2.500",
         "Main",
         kToday,
         "2.500",
         layers({{-9, "2.500"}}),
         held(-9),
         std::nullopt,
         "WDL",
         0,
         5},
        {"more than the layers hold",
         layers({{5, "2.000"}}),
         {},
         "WDL",
         10,
         "2.000",
         "Main",
         kToday,
         "2.000",
         layers({{-5, "2.000"}}),
         held(-5),
         std::nullopt,
         "WDL",
         0,
         10},
        {"a negative withdrawal is a receipt",
         layers({{10, "2.000"}}),
         {},
         "WDL",
         -5,
         "2.000",
         "Main",
         kToday,
         nullptr,
         layers({{15, "2.000"}}),
         held(15),
         HistoryChange{"pt303", 5, "pt352", "10.000"},
         "REC",
         5,
         0},
        // Warehouses.
        {"withdrawal from ALT-1",
         layers({{10, "2.000"}}),
         {5, 0, 0},
         "WDL",
         2,
         "2.000",
         "ALT-1",
         kToday,
         "2.000",
         layers({{8, "2.000"}}),
         held(5, 3),
         std::nullopt,
         "WDL",
         0,
         2},
        {"receipt into ALT-2",
         layers({{10, "2.000"}}),
         {0, 3, 0},
         "REC",
         5,
         "2.000",
         "  ALT-2 ",
         kToday,
         nullptr,
         layers({{15, "2.000"}}),
         held(7, 0, 8),
         HistoryChange{"pt303", 5, "pt352", "10.000"},
         "REC",
         5,
         0},
        // Receipts history by the month alone.
        {"last December's receipt in this year's December",
         {},
         {},
         "REC",
         2,
         "1.250",
         "Main",
         lastDecember,
         nullptr,
         layers({{2, "1.250"}}),
         held(2),
         HistoryChange{"pt314", 2, "pt363", "2.500"},
         "REC",
         2,
         0},
        // Returns, newest first.
        {"return newest first",
         layers({{10, "2.000"}, {5, "3.000"}, {5, "4.000"}}),
         {},
         "RET",
         7,
         "3.714",
         "Main",
         march,
         "3.714",
         layers({{10, "2.000"}, {3, "3.000"}, {0, "4.000"}}),
         held(13),
         HistoryChange{"pt305", -7, "pt354", "-25.998"},
         "RET",
         0,
         7},
        {"return from ALT-1 below its stock",
         layers({{12, "2.000"}}),
         {2, 0, 0},
         "RET",
         4,
         "2.000",
         "ALT-1",
         kToday,
         "2.000",
         layers({{8, "2.000"}}),
         held(10, -2),
         HistoryChange{"pt303", -4, "pt352", "-8.000"},
         "RET",
         0,
         4},
        {"return in March lowers March",
         layers({{8, "2.000"}}),
         {},
         "RET",
         5,
         "2.000",
         "Main",
         march,
         "2.000",
         layers({{3, "2.000"}}),
         held(3),
         HistoryChange{"pt305", -5, "pt354", "-10.000"},
         "RET",
         0,
         5},
        {"return past the layers",
         layers({{2, "1.500"}, {1, "3.000"}}),
         {},
         "RET",
         5,
         "1.800",
         "Main",
         kToday,
         "1.800",
         layers({{-2, "1.500"}, {0, "3.000"}}),
         held(-2),
         HistoryChange{"pt303", -5, "pt352", "-9.000"},
         "RET",
         0,
         5},
        // Zero: the journal row alone.
        {"zero quantity",
         layers({{4, "1.000"}}),
         {},
         "REC",
         0,
         "1.000",
         "Main",
         kToday,
         nullptr,
         layers({{4, "1.000"}}),
         held(4),
         std::nullopt,
         "REC",
         0,
         0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new number for each case keeps the row counts below exact: one journal row, and one
        // history row or none. Reusing a part would add up the movements of earlier cases.
        const std::string number = "P-" + std::to_string(++n);
        testing::PartSetup setup;
        setup.number = number;
        setup.layers = c.before;
        setup.alternateOnHand = c.alternateOnHand;
        addPart(setup);
        // The price is worked out from the starting layers, before booking changes what is stored.
        // Plain receipts and the zero movement have no price to check.
        if (c.price) {
            // A string_view makes the comparison with "RET" compare text; on the bare const char*
            // it would compare addresses.
            const std::string_view type = c.type;
            // Returns are priced from the newest layer down, everything else from the oldest up.
            // The negative receipt also takes the withdrawal branch with its quantity of -15,
            // which works because the withdrawal price ignores the sign.
            const Decimal price = type == "RET" ? returnPrice(c.before, c.quantity)
                                                : withdrawalPrice(c.before, c.quantity);
            EXPECT_EQ(d(c.price), price);
        }
        Movement m;
        m.type = c.type;
        m.quantity = c.quantity;
        m.cost = d(c.cost);
        m.date = c.date;
        m.description = "BATCH TEXT";
        m.reference = "REF1";
        m.batch = 42;
        m.unit = "EA";
        m.warehouse = c.warehouse;
        m.user = "CLERK";
        // The result reports the type actually booked, so a caller can tell that a negative
        // receipt went through as a withdrawal.
        const Booked booked = update_parts(*session_, kCompany, number, m);
        EXPECT_EQ(c.journalType, booked.type);

        const Layers after = layersOf(number);
        // All five slots are compared, so a layer left behind after a merge or a move up fails
        // here even when the total is right.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(c.after[k], after[k]) << "layer " << k + 1;
        EXPECT_EQ(c.quantities, quantitiesOf(number));
        // The value is quantity times the rounded unit cost, not the worth of the layers consumed:
        // returning 7 at 3.714 gives -25.998, although the layers gave up 26.000.
        if (c.history) {
            EXPECT_EQ(1, receiptsRows(number));
            EXPECT_EQ(Decimal::fromInt(c.history->quantity),
                      receiptsValue(c.history->quantityField, number));
            EXPECT_EQ(d(c.history->value), receiptsValue(c.history->valueField, number));
        } else {
            // Withdrawals and zero movements must not even create an empty history row.
            EXPECT_EQ(0, receiptsRows(number));
        }
        const std::vector<JournalRow> journal = journalOf(number);
        // Has to be an ASSERT, since the next line reads journal[0]. A failure here ends the whole
        // test, including the cases still to come.
        ASSERT_EQ(1u, journal.size());
        const JournalRow& row = journal[0];
        EXPECT_EQ(kCompany, row.company);
        EXPECT_EQ(c.date, row.date);
        EXPECT_EQ(c.journalType, row.type);
        EXPECT_EQ(c.journalIn, row.quantityIn);
        EXPECT_EQ(c.journalOut, row.quantityOut);
        // The batch number is stored as text, right-aligned in six places.
        EXPECT_EQ("    42", row.batch);
        EXPECT_EQ(d(c.cost), row.unitCost);
        EXPECT_EQ("BATCH TEXT", row.description);
        EXPECT_EQ("REF1", row.reference);
        EXPECT_EQ("EA", row.unit);
        EXPECT_EQ("CLERK", row.user);
        // The journal keeps the warehouse as given, trimmed but not filled in: a blank one stays
        // blank and is not turned into "Main".
        EXPECT_EQ(std::string(utf8::trim(c.warehouse)), row.warehouse);
    }
}

// Works on layers in memory without a database. With no quantity there is nothing to divide by, so
// the price functions must answer zero themselves.
TEST(StockLayerRules, PricesOfNothingAndOfNegativeReturnsAreZero) {
    const Layers some = layers({{5, "2.000"}, {5, "3.000"}});
    EXPECT_EQ(d("0.000"), withdrawalPrice(some, 0));
    EXPECT_EQ(d("0.000"), returnPrice(some, 0));
    // Unlike a withdrawal, a return does not have its sign dropped: a negative quantity is priced
    // as nothing.
    EXPECT_EQ(d("0.000"), returnPrice(some, -3));
    // The sign of a withdrawal's quantity is left out.
    EXPECT_EQ(d("2.500"), withdrawalPrice(some, -10));
    // An average into layer 5 that comes to nothing costs 0.000.
    Layers full = layers({{1, "1.000"}, {1, "2.000"}, {1, "3.000"}, {1, "4.000"}, {-2, "5.000"}});
    // Layer 5 goes from -2 to 0 units, so the average would divide by zero. The cost is set to
    // 0.000 instead of keeping 5.000 or taking 6.000.
    receiveIntoLayers(full, 2, d("6.000"));
    EXPECT_EQ(0, full[4].quantity);
    EXPECT_EQ(d("0.000"), full[4].cost);
}

// Each group of fields holds four years of twelve months, numbered without gaps: first field + 12
// * year + (month - 1). March of year 2 is 26 places on, so receipts quantity is pt303 + 26 =
// pt329 and its value pt352 + 26 = pt378. Here year is an index from 0 to 3, not a calendar year.
TEST(StockLayerRules, ReceiptsAndSalesHistoryFieldsFollowMonthAndYear) {
    const struct {
        int month, year;
        const char* quantity;
        const char* value;
        const char* sold;
        const char* amount;
    } fields[] = {{1, 0, "pt303", "pt352", "pt203", "pt252"},
                  {12, 0, "pt314", "pt363", "pt214", "pt263"},
                  {1, 1, "pt315", "pt364", "pt215", "pt264"},
                  {3, 2, "pt329", "pt378", "pt229", "pt278"},
                  {1, 3, "pt339", "pt388", "pt239", "pt288"},
                  {12, 3, "pt350", "pt399", "pt250", "pt299"}};
    for (const auto& s : fields) {
        EXPECT_EQ(s.quantity, receiptsQuantityField(s.month, s.year));
        EXPECT_EQ(s.value, receiptsValueField(s.month, s.year));
        EXPECT_EQ(s.sold, salesQuantityField(s.month, s.year));
        EXPECT_EQ(s.amount, salesAmountField(s.month, s.year));
    }
    // One step outside each bound. The check matters because the sum alone could still name a real
    // field: month 13 of year 0 would come out as pt315, which belongs to month 1 of year 1. The
    // first entry spells out std::pair so that the bare braces after it take the same type.
    for (const auto& [month, year] : {std::pair{0, 0}, {13, 0}, {1, 4}, {1, -1}}) {
        EXPECT_THROW(receiptsQuantityField(month, year), std::out_of_range);
        EXPECT_THROW(receiptsValueField(month, year), std::out_of_range);
        EXPECT_THROW(salesQuantityField(month, year), std::out_of_range);
        EXPECT_THROW(salesAmountField(month, year), std::out_of_range);
    }
}

// The first calls must come before the loop, which overwrites the counter and would hide where
// numbering starts.
TEST_F(StockTest, BatchNumbersStartAtOneAndWrapTo100001) {
    EXPECT_EQ(1, get_partbatch_number(*session_, kCompany));
    EXPECT_EQ(2, get_partbatch_number(*session_, kCompany));
    // Each company counts for itself, so the two numbers just taken do not show here.
    EXPECT_EQ(1, get_partbatch_number(*session_, testing::kOtherCompany));
    // 999999 is the last number that fits six digits, and the next one is 100001 and not 1 or
    // 1000000. Standing at 100000 reaches the same number by plain counting.
    for (long long standing : {999999LL, 100000LL}) {
        db::Cursor& counter = session_->use("bc001", "counter");
        counter.setOrder("BC001A");
        // The row has to be found before replace writes to it, so a miss stops the test here.
        ASSERT_TRUE(counter.seek("PRT  004"));
        counter.replace("bc102", Decimal::fromInt(standing));
        // Gives up the alias before the library is called; the next pass opens it again under the
        // same name.
        session_->close("counter");
        EXPECT_EQ(100001, get_partbatch_number(*session_, kCompany)) << standing;
    }
    // Short numbers are padded with spaces on the left to six places; a six-digit number fills the
    // field exactly.
    EXPECT_EQ("    42", batchNumberText(42));
    EXPECT_EQ("100001", batchNumberText(100001));
}

TEST_F(StockTest, RefusedMovementsWriteNothing) {
    testing::PartSetup setup;
    setup.layers = layers({{5, "2.000"}});
    addPart(setup);
    // A part that exists, but under the other company. Asking for it as kCompany must give the
    // same refusal as a number that is nowhere on file.
    testing::PartSetup other;
    other.company = testing::kOtherCompany;
    other.number = "P-OTHER";
    addPart(other);
    // Acceptable in itself. The refused movements are copies with one thing changed, so each
    // refusal can have only one cause; with the part unknown or foreign it is passed unchanged.
    Movement good;
    good.type = "REC";
    good.quantity = 1;
    good.cost = d("1.000");
    good.date = kToday;
    struct Refused {
        const char* what;
        std::string part;
        Movement movement;
        StockRefusal refusal;
    };
    Movement badWarehouse = good, tooMany = good, negativeReturn = good, badType = good,
             tooLarge = good;
    badWarehouse.warehouse = "ALT-4";
    // Eleven digits, one more than the field holds.
    tooMany.quantity = 10000000000LL;
    // Only ten digits, but the minus sign takes a place too, which makes it eleven characters.
    tooLarge.quantity = -1000000000LL;
    negativeReturn.type = "RET";
    // Receipts and withdrawals accept a negative quantity and turn into each other; a return has
    // no such opposite and is refused.
    negativeReturn.quantity = -3;
    badType.type = "ADJ";
    const Refused refused[] = {
        {"part not on file", "P-NONE", good, StockRefusal::UnknownPart},
        {"another company's part", "P-OTHER", good, StockRefusal::UnknownPart},
        {"unknown warehouse", "P-100", badWarehouse, StockRefusal::UnknownWarehouse},
        {"quantity wider than N(10)", "P-100", tooMany, StockRefusal::BadQuantity},
        {"negative quantity wider than N(10)", "P-100", tooLarge, StockRefusal::BadQuantity},
        {"negative return", "P-100", negativeReturn, StockRefusal::BadQuantity},
        {"type not booked here", "P-100", badType, StockRefusal::UnknownType},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        // Caught by hand and not with EXPECT_THROW, because the reason inside the exception is
        // checked as well. ADD_FAILURE does not stop the loop, so the remaining movements are
        // still tried.
        try {
            update_parts(*session_, kCompany, r.part, r.movement);
            ADD_FAILURE() << "not refused";
        } catch (const StockError& e) {
            EXPECT_EQ(r.refusal, e.refusal());
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
    // One check after the loop is enough, as nothing in between undoes a write: a layer, journal
    // row or history row left on P-100 by one of the movements would still be there.
    EXPECT_EQ(layers({{5, "2.000"}}), layersOf());
    EXPECT_TRUE(journalOf().empty());
    EXPECT_TRUE(journalOf("P-NONE").empty());
    EXPECT_EQ(0, receiptsRows());
}

// A movement booked inside a transaction the caller already holds is not final on its own: it
// stands or falls with the caller's unit, so several movements can be booked as one.
TEST_F(StockTest, AMovementInTheCallersUnitIsUndoneWithIt) {
    testing::PartSetup setup;
    setup.layers = layers({{5, "2.000"}});
    addPart(setup);
    Movement m;
    m.type = "REC";
    m.quantity = 3;
    m.cost = d("4.000");
    m.date = kToday;
    {
        // Never committed, so leaving the block rolls it back and takes the movement with it.
        db::Session::Transaction unit(*session_);
        update_parts(*session_, kCompany, "P-100", m);
        // Within the unit the same session already sees the new layer, which proves the movement
        // was written and that the checks after the block test the undoing.
        EXPECT_EQ(layers({{5, "2.000"}, {3, "4.000"}}), layersOf());
    }  // rolled back
    EXPECT_EQ(layers({{5, "2.000"}}), layersOf());
    EXPECT_TRUE(journalOf().empty());
    EXPECT_EQ(0, receiptsRows());
    // Two receipts make one receipts-history row.
    update_parts(*session_, kCompany, "P-100", m);
    // The same movement a second time, now outside any unit of the caller's. It must find the
    // history row the first one made and add to it, 3 + 3 = 6 in January's field, while the
    // journal gets a row for each.
    update_parts(*session_, kCompany, "P-100", m);
    EXPECT_EQ(1, receiptsRows());
    EXPECT_EQ(Decimal::fromInt(6), receiptsValue("pt303"));
    EXPECT_EQ(2u, journalOf().size());
}

}  // namespace
}  // namespace torq::parts

// Receiving against purchase orders: the grid rules, the totals and landed
// costs, and the update's writes to the order, the parts, the receipts
// history, the journal and the repair order; a refused negative quantity,
// and a copy killed in the middle of an update.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "parts/receiving.h"
#include "parts/receiving_print.h"
#include "parts/stock.h"
#include "platform/db/cursor.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/report/tests/support/report_test_support.h"
#include "platform/testing/child_process.h"
#include "platform/testing/program_files.h"
#include "platform/testing/test_database.h"
#include "support/parts_fixture.h"

namespace torq::parts {
namespace {

using testing::kCompany;

// Puts purchase orders into a test database, receives goods against them and checks the rows that
// result. An order's record number goes to openReceiving, which gives an in-memory Receiving;
// setSelected, receiveAll, setReceived or direct edits change that copy, and updateReceiving
// writes it to the tables. The read helpers then fetch single fields through short-lived aliases
// on the shared session_, so they show stored rows and not the copy. An old copy does not follow
// later updates, so tests reopen the order when they need its new state. The received-order hook
// is shared too and is not tied to a session, so the fixture clears it around the tests.
Decimal d(const char* s) {
    return Decimal::parse(s);
}

// A fixed day, handed to both the grid calls and the update, so the date checks do not depend on
// the clock.
const Date kToday = Date::fromYmd(2026, 5, 14);
// With the defaults the order has no warehouse, currency or repair order: stock goes to onHand[0].
// The journal's customer is then built from the order's own name fields, JOHN Q and lastName.
struct OrderSetup {
    std::string number = "4711";
    std::string warehouse;
    std::string repairOrder;  // po154
    std::string currency;
    std::string lastName = "SMITH";
};

// The default is an untouched line of 10 at 5.000. Tests override members with designated
// initializers, which must follow the declaration order here, so moving a member can break those
// calls. A line with something received and a back order of 0 counts as finished, even at 5
// received of 10.
struct LineSetup {
    long long line = 1;
    std::string part = "P-100";
    long long ordered = 10, received = 0, backOrder = 0;
    const char* cost = "5.000";
    const char* price = "0";
    std::string repairOrder = {};  // po210
};

// Writes an order and its lines through `session`; returns its record number.
long long addOrder(db::Session& session, const OrderSetup& order,
                   const std::vector<LineSetup>& lines) {
    db::Cursor& header = session.use("po001", "setup_po001");
    header.append({{"po100", Value::character(kCompany)},
                   {"po101", Value::character(order.number)},
                   {"po102", Value::date(Date::fromYmd(2026, 5, 1))},
                   {"po103", Value::character("SUP1")},
                   {"po104", Value::character("ACME SUPPLY")},
                   {"po109", Value::character(order.currency)},
                   {"po132", Value::character("SO")},
                   {"po136", Value::character("JOHN")},
                   {"po137", Value::character("Q")},
                   {"po138", Value::character(order.lastName)},
                   {"po154", Value::character(order.repairOrder)},
                   {"po159", Value::character(order.warehouse)}});
    // Taken while the cursor is open, because header refers to the cursor behind the alias that
    // the next statement closes.
    const long long recno = header.recno();
    session.close("setup_po001");
    db::Cursor& rows = session.use("po002", "setup_po002");
    // Each line gets the order's number in po201, which together with the company and line number
    // forms the key that the line() reader seeks.
    for (const LineSetup& line : lines)
        rows.append({{"po200", Value::character(kCompany)},
                     {"po201", Value::character(order.number)},
                     {"po202", Value::numeric(Decimal::fromInt(line.line))},
                     {"po203", Value::character(line.part)},
                     {"po204", Value::character("DESC " + line.part)},
                     {"po205", Value::character("EA")},
                     {"po206", Value::numeric(Decimal::fromInt(line.ordered))},
                     {"po207", Value::numeric(Decimal::fromInt(line.received))},
                     {"po208", Value::numeric(Decimal::fromInt(line.backOrder))},
                     {"po209", Value::numeric(d(line.cost))},
                     {"po210", Value::character(line.repairOrder)},
                     {"po211", Value::numeric(d(line.price))}});
    session.close("setup_po002");
    return recno;
}

// Adds order and repair order setup plus table readers to the parts fixture. The setup helpers and
// readers close the alias they open, so they can be mixed freely with updates on the same
// session_.
class ReceivingTest : public testing::PartsTest {
  protected:
    void SetUp() override {
        testing::PartsTest::SetUp();
        setReceivedOrderHook({});
    }
    void TearDown() override {
        // Test hooks capture locals of the test body by reference. Dropping the hook here keeps a
        // later update from calling into variables that no longer exist.
        setReceivedOrderHook({});
        testing::PartsTest::TearDown();
    }

    long long order(const OrderSetup& o, const std::vector<LineSetup>& lines) {
        return addOrder(*session_, o, lines);
    }

    // Takes the Receiving as const, so a test can update the same copy twice and see what
    // accumulates. Without offers, no repair order offer is accepted.
    ReceivingResult update(const Receiving& r, std::set<size_t> offers = {}) {
        ReceivingUpdate u;
        u.user = "CLERK";
        u.today = kToday;
        u.acceptedOffers = std::move(offers);
        return updateReceiving(*session_, r, u);
    }

    // A field of the current row of `table` found by `key` in `tag`.
    Value field(const char* table, const char* tag, const std::string& key, const char* name) {
        // The guard has to come before setDeleted, so that the setting made for this read does not
        // stay on for the code under test.
        db::Session::SettingsGuard guard(*session_);
        session_->setDeleted(true);
        db::Cursor& c = session_->use(table, "read_field");
        c.setOrder(tag);
        // Remains a default Value when the key is missing. ADD_FAILURE marks the test as failed
        // but lets it run on, so the alias is still closed and the caller gets this empty value.
        Value v;
        if (c.seek(key))
            v = c.value(name);
        else
            ADD_FAILURE() << "no " << table << " row " << key;
        session_->close("read_field");
        return v;
    }
    // The key has fixed widths: the company, two blanks, then the part number padded to 25
    // characters. resize would also cut a longer number down to 25.
    Decimal part(const char* name, const std::string& number = "P-100") {
        std::string key = number;
        key.resize(25, ' ');
        return field("pt001", "PT001A", std::string(kCompany) + "  " + key, name).asDecimal();
    }
    Value line(long long n, const char* name, const std::string& po = "4711") {
        std::string key = po;
        key.resize(7, ' ');
        std::string number = std::to_string(n);
        number.insert(0, 4 - number.size(), ' ');
        return field("po002", "PO002A", std::string(kCompany) + "  " + key + number, name);
    }
    Value header(const char* name, const std::string& po = "4711") {
        std::string key = po;
        key.resize(7, ' ');
        return field("po001", "PO001A", std::string(kCompany) + "  " + key, name);
    }
    // Trailing blanks are cut from the stored text, so an open order compares equal to "" and a
    // closed one to "H".
    std::string status(const std::string& po = "4711") {
        std::string s = header("po133", po).asString();
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    long long lineQuantity(long long n, const char* name) {
        return line(n, name).asDecimal().scaled(0);
    }

    // With the default empty company the customer name falls back to the person's, and the blank
    // middle name gives "MARY JONES".
    void addRepairOrder(const std::string& number, const std::string& company = "") {
        db::Cursor& ro = session_->use("oe001", "setup_oe001");
        ro.append({{"oe100", Value::character(kCompany)},
                   {"oe101", Value::character(number)},
                   {"oe104", Value::character("MARY")},
                   {"oe105", Value::character("")},
                   {"oe106", Value::character("JONES")},
                   {"oe107", Value::character(company)}});
        session_->close("setup_oe001");
    }
    // Gives a repair order existing lines, so that a test can see which number the update picks
    // for the one it appends.
    void addRepairOrderLine(const std::string& number, long long n) {
        db::Cursor& lines = session_->use("oe004", "setup_oe004");
        lines.append({{"oe400", Value::character(kCompany)},
                      {"oe401", Value::character(number)},
                      {"oe402", Value::numeric(Decimal::fromInt(n))},
                      {"oe404", Value::character("OTHER")}});
        session_->close("setup_oe004");
    }
    struct RoLine {
        long long line;
        std::string part;
        long long quantity;
        Decimal price, cost;
        long long po, poLine;
    };
    // Chooses no index order and filters by number while walking the whole table. The offer test
    // relies on the appended line coming back last.
    std::vector<RoLine> repairOrderLines(const std::string& number) {
        db::Cursor& lines = session_->use("oe004", "read_oe004");
        std::vector<RoLine> out;
        for (lines.goTop(); !lines.eof(); lines.skip())
            if (lines.text("oe401") == number)
                out.push_back({lines.decimal("oe402").scaled(0), lines.text("oe404"),
                               lines.decimal("oe407").scaled(0), lines.decimal("oe408"),
                               lines.decimal("oe415"), lines.decimal("oe412").scaled(0),
                               lines.decimal("oe413").scaled(0)});
        session_->close("read_oe004");
        return out;
    }
};

TEST(ReceivingRules, TotalsAndLandedCostsSpreadTheOtherCostsOverTheGoods) {
    // Amounts are kept as text and parsed by d(), so the decimals are exact. k is the goods value
    // divided by everything added to it, and a landed cost is cost + cost / k. With freight only,
    // 50 / 10 = 5 and 5 + 5 / 5 = 6. A k of 0 means nothing is added, which covers both no other
    // costs and no goods.
    struct Case {
        const char* what;
        std::vector<std::pair<long long, const char*>> rows;  // received, cost
        const char *freight, *brokerage, *factor;
        const char *conversion, *k, *receivedCost, *converted;
        std::vector<const char*> landed;
    };
    // In the converted case goods 50 and freight 10 make 60. The conversion adds 60 x 0.25 = 15,
    // and the brokerage of 5 is added unconverted, giving 80. So k is 50 / 30 = 1.66666667, and
    // the rounding in it is why the landed cost is 7.99999999 and not 8. A factor of 0 converts
    // nothing, just like a factor of 1.
    const Case cases[] = {
        {"freight only", {{10, "5.000"}}, "10.00", "0", "0", "0", "5", "60", "60", {"6"}},
        {"two lines share the freight",
         {{10, "5.000"}, {4, "12.500"}},
         "20.00",
         "0",
         "0",
         "0",
         "5",
         "120",
         "120",
         {"6", "15"}},
        {"converted, brokerage not",
         {{10, "5.000"}},
         "10.00",
         "5.00",
         "1.25",
         "15",
         "1.66666667",
         "60",
         "80",
         {"7.99999999"}},
        {"no other costs add nothing", {{3, "2.000"}}, "0", "0", "1", "0", "0", "6", "6", {"2"}},
        {"no goods add nothing", {{0, "2.000"}}, "10.00", "0", "0", "0", "0", "10", "10", {"2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Receiving r;
        r.hasOrder = true;
        for (const auto& [q, cost] : c.rows) {
            ReceivingRow row;
            row.selected = row.dirty = true;
            row.received = q;
            row.cost = d(cost);
            r.rows.push_back(row);
        }
        // An unselected row never counts.
        r.rows.push_back(ReceivingRow{});
        // If this row were counted, it would add 99 x 9.000 = 891 to the received cost of each
        // case.
        r.rows.back().received = 99;
        r.rows.back().cost = d("9.000");
        r.costs.freight = d(c.freight);
        r.costs.brokerage = d(c.brokerage);
        r.costs.factor = d(c.factor);
        const ReceivingTotals t = receivingTotals(r);
        EXPECT_EQ(d(c.conversion), t.conversion);
        EXPECT_EQ(d(c.k), t.costFactor);
        EXPECT_EQ(d(c.receivedCost), t.receivedCost);
        EXPECT_EQ(d(c.converted), t.converted);
        // Runs over the expected values and not over r.rows, which has the extra unselected row at
        // its end.
        for (size_t i = 0; i < c.landed.size(); ++i)
            EXPECT_EQ(d(c.landed[i]), landedCost(r.rows[i].cost, t.costFactor)) << i;
    }
}

// Empty name parts leave no double blank behind, and a company that holds only a blank counts as
// empty.
TEST(ReceivingRules, ACustomerNameIsTheCompanyElseThePersonsName) {
    EXPECT_EQ("ACME LTD", customerName("JOHN", "Q", "SMITH", "ACME LTD"));
    EXPECT_EQ("JOHN Q SMITH", customerName("JOHN", "Q", "SMITH", ""));
    EXPECT_EQ("JOHN SMITH", customerName("JOHN", "", "SMITH", " "));
    EXPECT_EQ("SMITH", customerName("", "", "SMITH", ""));
}

TEST_F(ReceivingTest, AFullReceiptWithFreightBooksTheLandedCostEverywhere) {
    addPart({});
    {
        db::Cursor& p = session_->use("pt001", "w");
        // Values from before the receipt, chosen to show two kinds of write: pt122 goes down by
        // the 10 received to 0, while pt154 is replaced, since 7.00 becomes the new freight per
        // unit, 10.00 / 10 = 1.00.
        p.replace("pt122", Decimal::fromInt(10));
        p.replace("pt154", d("7.00"));
        session_->close("w");
    }
    const long long recno = order({}, {{}});
    Receiving r = openReceiving(*session_, recno);
    ASSERT_TRUE(r.hasOrder);
    ASSERT_EQ(1, r.pocount);
    EXPECT_EQ("4711", r.header.number);
    EXPECT_EQ("ACME SUPPLY", r.header.supplierName);
    setSelected(r, 0, true, false, kToday);
    EXPECT_EQ(10, r.rows[0].received);
    EXPECT_EQ(kToday, r.rows[0].date);
    r.costs.freight = d("10.00");
    r.costs.packingSlip = "PS-99";
    const ReceivingTotals t = receivingTotals(r);
    EXPECT_EQ(d("60.00"), t.receivedCost);
    EXPECT_EQ(d("60.00"), t.converted);
    std::string hooked;
    setReceivedOrderHook([&](db::Session&, const std::string& po) { hooked = po; });

    const ReceivingResult result = update(r);
    EXPECT_TRUE(result.closed);
    EXPECT_TRUE(result.askPrint);
    EXPECT_EQ("4711", hooked);
    // The stock layer carries the landed cost, 5.000 + 10.00 / 10 = 6.000, and the receipts value
    // below is 10 x 6 = 60. pt153 and the journal keep the order's own 5.000, so the two costs
    // must not be mixed up.
    EXPECT_EQ(testing::layers({{10, "6.000"}}), layersOf());
    EXPECT_EQ(10, quantitiesOf().onHand[0]);
    EXPECT_EQ(d("0"), part("pt122"));
    EXPECT_EQ(d("1.00"), part("pt154"));
    EXPECT_EQ(d("0"), part("pt156"));
    EXPECT_EQ(d("5.000"), part("pt153"));
    EXPECT_EQ(kToday, field("pt001", "PT001A", "PRT  P-100", "pt135").asDate());
    EXPECT_EQ(d("60"), receiptsValue(receiptsValueField(5)));
    EXPECT_EQ(10, lineQuantity(1, "po207"));
    EXPECT_EQ(0, lineQuantity(1, "po208"));
    EXPECT_EQ("PS-99", line(1, "po214").asString().substr(0, 5));
    EXPECT_EQ("H", status());
    EXPECT_EQ(d("10.00"), header("po144").asDecimal());
    const std::vector<JournalRow> journal = journalOf();
    ASSERT_EQ(1u, journal.size());
    EXPECT_EQ("REC", journal[0].type);
    EXPECT_EQ(10, journal[0].quantityIn);
    EXPECT_EQ(d("5.000"), journal[0].unitCost);
    EXPECT_EQ(batchNumberText(result.batch), journal[0].batch);
    EXPECT_EQ("ACME SUPPLY", journal[0].description);
    EXPECT_EQ("PS-99", journal[0].reference);
    EXPECT_EQ("CLERK", journal[0].user);
}

TEST_F(ReceivingTest, AConvertedReceiptStoresTheLandedCostAtThreeDecimals) {
    addPart({});
    {
        // The rate must be on file before the order is opened, because openReceiving already fills
        // costs.factor from the order's currency.
        db::Cursor& rate = session_->use("cr001", "w");
        rate.append({{"cr100", Value::character(kCompany)},
                     {"cr101", Value::character("USD")},
                     {"cr102", Value::numeric(d("1.25"))}});
        session_->close("w");
    }
    OrderSetup o;
    o.currency = "USD";
    Receiving r = openReceiving(*session_, order(o, {{}}));
    EXPECT_EQ(d("1.25"), r.costs.factor);
    receiveAll(r, kToday);
    r.costs.freight = d("10.00");
    r.costs.brokerage = d("5.00");
    EXPECT_EQ(d("80.00"), receivingTotals(r).converted);
    update(r);
    // The computed landed cost is 7.99999999, as in the converted case of the totals test. Stored
    // at three decimals it becomes 8.000.
    EXPECT_EQ(testing::layers({{10, "8.000"}}), layersOf());
    EXPECT_EQ(d("1.00"), part("pt154"));
    // Brokerage is kept apart from freight, again per unit: 5.00 / 10 = 0.50.
    EXPECT_EQ(d("0.50"), part("pt156"));
    EXPECT_EQ(d("1.25"), part("pt158"));
    EXPECT_EQ(d("5.00"), header("po145").asDecimal());
}

TEST_F(ReceivingTest, TheGridRulesDecideWhatEachLineStoresAndWhetherTheOrderCloses) {
    // The shown values are the cells right after selecting, before anything is typed. The stored
    // ones are the order line after the update, where the receipt is added to what was there: 6
    // received before plus 3 typed gives 9, and the back order of 4 drops to 1.
    struct Case {
        const char* what;
        LineSetup line;
        bool option2, option3, clearAgain, all;
        // Empty means the cell is left alone, which differs from typing 0.
        std::optional<long long> typed;
        long long shownReceived, shownBackOrder;
        long long storedReceived, storedBackOrder;
        bool journal;
        const char* status;
    };
    LineSetup backOrdered;
    backOrdered.received = 6;
    backOrdered.backOrder = 4;
    // Option 2 makes a selected line start at 0, while receive all still fills in the full 10.
    // Option 3 drops the rest of a short receipt: 3 of 10 stores a back order of 0 and closes the
    // order, where without it 7 stay on back order and the order stays open.
    const Case cases[] = {
        {"back-order then typed 3", backOrdered, false, false, false, false, 3, 4, 0, 9, 1, true,
         ""},
        {"option 2 and nothing typed", {}, true, false, false, false, {}, 0, 0, 0, 0, true, "H"},
        {"option 2 with receive all", {}, true, false, false, true, {}, 10, 0, 10, 0, true, "H"},
        {"option 3 typed 3 of 10", {}, false, true, false, false, 3, 10, 0, 3, 0, true, "H"},
        {"typed 3 of 10", {}, false, false, false, false, 3, 10, 0, 3, 7, true, ""},
        {"selected then cleared",
         backOrdered,
         false,
         false,
         true,
         false,
         {},
         4,
         0,
         6,
         4,
         false,
         ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addPart({});
        OrderSetup o;
        o.number = std::to_string(100 + n++);
        Receiving r = openReceiving(*session_, order(o, {c.line}));
        ASSERT_EQ(1u, r.rows.size());
        if (c.all)
            receiveAll(r, kToday);
        else
            setSelected(r, 0, true, c.option2, kToday);
        EXPECT_EQ(c.shownReceived, r.rows[0].received);
        EXPECT_EQ(c.shownBackOrder, r.rows[0].backOrder);
        if (c.typed) setReceived(r, 0, *c.typed, c.option3);
        // Clearing the selection must restore the 6 received before and empty the date; the update
        // then leaves the line at 6 and 4 and writes no journal row.
        if (c.clearAgain) {
            setSelected(r, 0, false, c.option2, kToday);
            EXPECT_TRUE(r.rows[0].date.isEmpty());
            EXPECT_EQ(6, r.rows[0].received);
        }
        update(r);
        EXPECT_EQ(c.storedReceived, line(1, "po207", o.number).asDecimal().scaled(0));
        EXPECT_EQ(c.storedBackOrder, line(1, "po208", o.number).asDecimal().scaled(0));
        EXPECT_EQ(c.journal ? 1u : 0u, journalOf().size());
        EXPECT_EQ(c.status, status(o.number));
        // A line received in full leaves the grid.
        const bool complete = c.storedReceived != 0 && c.storedBackOrder == 0;
        // A line stored with 0 received and 0 on back order is not complete. In the option 2 case
        // with nothing typed the order is closed, yet its line is still listed when the order is
        // opened again.
        EXPECT_EQ(complete ? 0u : 1u, openReceiving(*session_, r.header.recno).rows.size());
        // Each case needs a fresh database, because the journal count would otherwise include rows
        // of earlier cases. The SetUp after the last case is paired with the TearDown that the
        // test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(ReceivingTest, AnOrderClosesOnlyWhenEveryOpenLineIsReceivedInFull) {
    addPart({});
    addPart({.number = "P-200"});
    addPart({.number = "P-300"});
    const long long recno = order(
        {},
        {{.line = 1}, {.line = 2, .part = "P-200"}, {.line = 3, .part = "P-300", .received = 5}});
    Receiving r = openReceiving(*session_, recno);
    ASSERT_EQ(2, r.pocount);  // line 3 was received in full before
    setSelected(r, 0, true, false, kToday);
    update(r);
    EXPECT_EQ("", status());
    r = openReceiving(*session_, recno);
    ASSERT_EQ(1, r.pocount);
    receiveAll(r, kToday);
    update(r);
    EXPECT_EQ("H", status());

    // No open line at all: the update closes it and asks no print question.
    OrderSetup empty;
    empty.number = "4800";
    const long long none = order(empty, {{.received = 10}});
    const ReceivingResult result = update(openReceiving(*session_, none));
    EXPECT_TRUE(result.closed);
    EXPECT_FALSE(result.askPrint);
    EXPECT_EQ("H", status("4800"));
}

TEST_F(ReceivingTest, NothingSelectedStillTakesABatchAndAddsTheOtherCosts) {
    const long long recno = order({}, {{}});
    Receiving r = openReceiving(*session_, recno);
    r.costs.freight = d("3.00");
    r.costs.crating = d("1.00");
    r.costs.miscellaneous = d("2.00");
    r.costs.packingSlip = "SLIP";
    int hooks = 0;
    setReceivedOrderHook([&](db::Session&, const std::string&) { ++hooks; });
    const ReceivingResult first = update(r);
    // The same copy is updated a second time on purpose: the batch number moves on by one and the
    // costs are added to the order again instead of replacing the first amounts.
    const ReceivingResult second = update(r);
    EXPECT_EQ(first.batch + 1, second.batch);
    EXPECT_EQ(2, hooks);
    // Freight and crating go together into po144, so two updates give 2 x (3.00 + 1.00) = 8.00.
    // Miscellaneous goes into po145, the field that also takes brokerage, giving 2 x 2.00 = 4.00.
    EXPECT_EQ(d("8.00"), header("po144").asDecimal());
    EXPECT_EQ(d("4.00"), header("po145").asDecimal());
    EXPECT_EQ("SLIP", header("po158").asString().substr(0, 4));
    EXPECT_FALSE(first.closed);
    EXPECT_TRUE(journalOf().empty());

    // Opened without an order: nothing is stored and no batch is taken.
    EXPECT_FALSE(openReceiving(*session_, 0).hasOrder);
    // A batch of 0 stands for none taken, and the hook is not called either.
    EXPECT_EQ(0, update(openReceiving(*session_, 0)).batch);
    EXPECT_EQ(2, hooks);
}

TEST_F(ReceivingTest, PricesDatesWarehousesAndUnknownPartsAsTheLineSays) {
    addPart({});
    addPart({.number = "P-200"});
    OrderSetup o;
    o.warehouse = "ALT-2";
    const long long recno = order(o, {{.line = 1, .price = "19.950"},
                                      {.line = 2, .part = "P-200", .ordered = 4},
                                      {.line = 3, .part = "NOPART", .ordered = 2}});
    Receiving r = openReceiving(*session_, recno);
    receiveAll(r, kToday);
    r.rows[0].warranty = true;
    r.rows[1].wholesale = true;  // price 0: no price set
    r.rows[1].date = Date();     // emptied date cell
    update(r);
    // A nonzero price sets pt107 and the price date in pt136. The warranty flag adds pt109, and
    // pt108 stays at 0 because the wholesale flag is off on this row.
    EXPECT_EQ(d("19.95"), part("pt107"));
    EXPECT_EQ(d("0"), part("pt108"));
    EXPECT_EQ(d("19.95"), part("pt109"));
    EXPECT_EQ(kToday, field("pt001", "PT001A", "PRT  P-100", "pt136").asDate());
    // A price of 0 never overwrites: even with the wholesale flag on, P-200 keeps its price and
    // gets no price date.
    EXPECT_EQ(d("0"), part("pt108", "P-200"));
    EXPECT_TRUE(field("pt001", "PT001A", "PRT  P-200", "pt136").asDate().isEmpty());
    // ALT-2 takes the stock; Main keeps none.
    const testing::Quantities q = quantitiesOf();
    EXPECT_EQ(0, q.onHand[0]);
    EXPECT_EQ(10, q.onHand[2]);
    // For ALT-2 the received quantity comes off pt168 and not pt122. It started at 0 here, so it
    // goes down to -10 and is not held at zero.
    EXPECT_EQ(d("-10"), part("pt168"));
    EXPECT_EQ(d("0"), part("pt122"));
    EXPECT_EQ(testing::layers({{10, "5.000"}}), layersOf());
    // The emptied date: no receipts history, no date on the line or journal.
    EXPECT_EQ(0, receiptsRows("P-200"));
    EXPECT_TRUE(line(2, "po212").asDate().isEmpty());
    ASSERT_EQ(1u, journalOf("P-200").size());
    EXPECT_TRUE(journalOf("P-200")[0].date.isEmpty());
    EXPECT_EQ("ALT-2", journalOf("P-200")[0].warehouse);
    // A part not on file: the line, history and journal still are written.
    EXPECT_EQ(2, lineQuantity(3, "po207"));
    EXPECT_EQ(1u, journalOf("NOPART").size());
    EXPECT_EQ(1, receiptsRows("NOPART"));
    EXPECT_EQ("H", status());
}

TEST_F(ReceivingTest, TheOfferAsksTheExactQuestionAndAppendsTheNextRepairOrderLine) {
    addPart({});
    addRepairOrder("R500");
    addRepairOrderLine("R500", 1);
    addRepairOrderLine("R500", 2);
    const long long recno = order({}, {{.line = 3, .price = "12.500", .repairOrder = "R500"},
                                       {.line = 4, .ordered = 2},
                                       {.line = 5, .ordered = 1, .repairOrder = "R999"}});
    Receiving r = openReceiving(*session_, recno);
    receiveAll(r, kToday);
    // The goods are worth 10 x 5 + 2 x 5 + 1 x 5 = 65, so k is 65 / 13 = 5 and the landed cost in
    // the question is 5 + 5 / 5 = $6.00. The lines that get no offer still carry their share of
    // the freight.
    r.costs.freight = d("13.00");
    const std::vector<RepairOrderOffer> offers = repairOrderOffers(*session_, r, "");
    ASSERT_EQ(1u, offers.size());  // line 4 has no repair order, R999 does not exist
    EXPECT_EQ(0u, offers[0].row);
    EXPECT_EQ(
        "DO YOU WISH TO ADD RECEIVED ITEM TO THE FOLLOWING INVOICE?\n\n"
        "  ORDER NO.: R500\n"
        "  CUSTOMER NAME: MARY JONES\n"
        "  PART NO.: P-100\n"
        "  QUANTITY: 10\n"
        "  SELLING PRICE: $12.50\n"
        "  COST: $6.00",
        offers[0].question);
    // With the order's number filled too, the line that names the same
    // repair order is offered only under code "A"; the line without one now
    // goes to the order's.
    Receiving withBoth = r;
    withBoth.header.repairOrder = "R500";
    const std::vector<RepairOrderOffer> plain = repairOrderOffers(*session_, withBoth, "");
    ASSERT_EQ(1u, plain.size());
    EXPECT_EQ(1u, plain[0].row);
    // Code "A" adds row 0 to the offer for row 1. The line for R999 is still left out, as that
    // repair order is not on file.
    EXPECT_EQ(2u, repairOrderOffers(*session_, withBoth, "A").size());

    // Uses r and not withBoth, so the order itself names no repair order and the accepted offer is
    // the one for row 0.
    update(r, {0});
    const std::vector<RoLine> lines = repairOrderLines("R500");
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(3, lines[2].line);
    EXPECT_EQ("P-100", lines[2].part);
    EXPECT_EQ(10, lines[2].quantity);
    EXPECT_EQ(d("12.50"), lines[2].price);
    EXPECT_EQ(d("6.00"), lines[2].cost);
    EXPECT_EQ(4711, lines[2].po);
    EXPECT_EQ(3, lines[2].poLine);
    // The journal names the line's repair order and its customer.
    db::Cursor& journal = session_->use("pt007", "j");
    journal.goTop();
    EXPECT_EQ("R500", journal.text("pt714"));
    EXPECT_EQ("MARY JONES", journal.text("pt715"));
    journal.skip();
    // The second row has no repair order, so the journal falls back to the customer name on the
    // purchase order.
    EXPECT_EQ("", journal.text("pt714"));
    EXPECT_EQ("JOHN Q SMITH", journal.text("pt715"));
    session_->close("j");
}

TEST_F(ReceivingTest, ANegativeQuantityIsRefusedAndNothingIsStored) {
    addPart({});
    const long long recno = order({}, {{}, {.line = 2}});
    Receiving r = openReceiving(*session_, recno);
    receiveAll(r, kToday);
    setReceived(r, 1, -2, false);
    r.costs.freight = d("5.00");
    EXPECT_THROW(update(r), ReceivingError);
    EXPECT_EQ(0, lineQuantity(1, "po207"));
    EXPECT_EQ(d("0"), header("po144").asDecimal());
    EXPECT_TRUE(journalOf().empty());
    EXPECT_EQ(Layers{}, layersOf());
}

TEST_F(ReceivingTest, TwoReceivingsOfOneOrderEachAddTheirOwnQuantities) {
    addPart({});
    const long long recno = order({}, {{.ordered = 10}});
    Receiving first = openReceiving(*session_, recno);
    // Both copies are opened before either is stored, so both start from 0 received. The second
    // update must add its 3 to the 4 now on file; writing a total worked out from its own copy
    // would lose the first receipt.
    Receiving second = openReceiving(*session_, recno);
    setSelected(first, 0, true, false, kToday);
    setReceived(first, 0, 4, false);
    setSelected(second, 0, true, false, kToday);
    setReceived(second, 0, 3, false);
    update(first);
    // The second update runs in a session of its own, although its Receiving was opened through
    // session_. Equal costs end up in one stock layer of 7.
    auto other = newSession();
    ReceivingUpdate u;
    u.today = kToday;
    updateReceiving(*other, second, u);
    EXPECT_EQ(7, lineQuantity(1, "po207"));
    EXPECT_EQ(7, layersOf()[0].quantity);
}

TEST_F(ReceivingTest, TheReceivingRecordPrintsThisUpdatesReceiptsOnly) {
    addPart({});
    const long long recno = order({}, {{}, {.line = 2, .part = "GONE", .ordered = 3}});
    Receiving r = openReceiving(*session_, recno);
    receiveAll(r, kToday);
    r.costs.freight = d("10.00");
    // This fresh copy has nothing selected, so its update takes a batch number without booking any
    // line. The record built for that batch must come out empty, which shows that rows are picked
    // by batch and not by order.
    const ReceivingResult earlier = update(openReceiving(*session_, recno));  // nothing received
    const ReceivingResult result = update(r);
    EXPECT_EQ(0, buildReceivingRecord(*session_, r, earlier.batch, "PARTS HOUSE", "MAIN ST"));
    ASSERT_EQ(2, buildReceivingRecord(*session_, r, result.batch, "PARTS HOUSE", "MAIN ST"));
    // buildReceivingRecord leaves its result as the selected cursor under the alias BATCH_RPT, and
    // the report below reads its data by that name.
    db::Cursor& rows = session_->selected();
    EXPECT_EQ("BATCH_RPT", rows.alias());
    EXPECT_EQ("* UNKNOWN *", rows.text("pt102"));  // GONE sorts before P-100
    std::vector<std::string> shown;
    report::setMessageHook([&](report::MessageIcon, const std::string&, const std::string& text) {
        shown.push_back(text);
    });
    const report::LayoutStore store(
        {torq::testing::programFiles() / "output"});
    report::OutputRequest request;
    request.destination = report::Destination::Pdf;
    request.fileName = (root_ / "receiving.pdf").string();
    {
        report::SessionData data(*session_, "BATCH_RPT");
        ASSERT_EQ(report::OutputResult::Done,
                  report::runReport(store.load(kReceivingRecordLayout), data, request));
    }
    std::string text;
    // The pages are joined first, so a phrase may stand on any of them.
    for (const std::string& page : report::testing::pdfPages(request.fileName)) text += page;
    for (const char* phrase : {"RECEIVING CONFIRMATION", "PO Number: 4711", "PARTS HOUSE", "P-100",
                               "PART P-100", "* UNKNOWN *", "ACME SUPPLY", "5.000"})
        EXPECT_TRUE(report::testing::hasPhrase(text, phrase)) << phrase << "\n" << text;
    report::setMessageHook({});
}

// The helper's side: "update <count>" receives every line of order 4711
// and answers "midway" when half of them are booked, then waits to be killed.
TORQ_CHILD(ReceivingChild) {
    db::Installation installation(folder, testing::partsCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    torq::testing::serveCommands([&](const std::string&, std::istringstream&) {
        // Record 1 is the one order in the database; the parent test asserts that number before it
        // starts this process.
        Receiving r = openReceiving(session, 1);
        receiveAll(r, kToday);
        r.costs.freight = d("50.00");
        ReceivingUpdate u;
        u.today = kToday;
        // With 50 rows this fires at row 24, when 25 rows are booked and the update is still
        // running. The sleep then holds the update open far longer than the parent's 120-second
        // wait, so the kill lands inside it.
        u.afterRow = [&](size_t row) {
            if (row + 1 != r.rows.size() / 2) return;
            torq::testing::reply("midway");
            std::this_thread::sleep_for(std::chrono::minutes(5));
        };
        updateReceiving(session, r, u);
    });
}

TEST_F(ReceivingTest, ACopyKilledDuringAnUpdateOfFiftyLinesLeavesNoneOfIt) {
    std::vector<LineSetup> lines;
    for (int i = 1; i <= 50; ++i) {
        const std::string number = "P-" + std::to_string(1000 + i);
        addPart({.number = number});
        lines.push_back({.line = i, .part = number});
    }
    // The child opens the order by the literal record number 1, so any other number would make the
    // rest of the test meaningless.
    ASSERT_EQ(1, order({}, lines));
    // The parent gives up its session before the child works on the same folder and makes a new
    // one after the kill, so the checks read the state through a newly made session.
    session_.reset();
    {
        torq::testing::ChildProcess child =
            torq::testing::startChild("ReceivingChild", root_.string());
        child.post("update");
        ASSERT_EQ("midway", child.answer(std::chrono::seconds(120)));
        // The child gets no chance to undo its work, so removing the half-booked update cannot
        // depend on it ending in an orderly way.
        child.killHard();
    }
    session_ = newSession();
    // Goes over all 50 lines, both the 25 the child had booked and the ones it never reached.
    for (int i = 1; i <= 50; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(0, lineQuantity(i, "po207"));
        EXPECT_EQ(Layers{}, layersOf("P-" + std::to_string(1000 + i)));
    }
    EXPECT_EQ(d("0"), header("po144").asDecimal());
    EXPECT_EQ("", status());
    db::Cursor& journal = session_->use("pt007", "j");
    journal.goTop();
    // Being at the end right after goTop means the journal has no rows at all.
    EXPECT_TRUE(journal.eof());
    session_->close("j");
    // The rerun books all of it.
    ReceivingUpdate u;
    u.today = kToday;
    Receiving r = openReceiving(*session_, 1);
    receiveAll(r, kToday);
    EXPECT_EQ(50, updateReceiving(*session_, r, u).rowsReceived);
    EXPECT_EQ(10, lineQuantity(50, "po207"));
}

}  // namespace
}  // namespace torq::parts

// The closing's steps after its status: the parts through their cost
// layers, the month figures and the journal; the cost of a dealership
// vehicle; the follow-on programs; and the close-out into the history.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>

#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "parts/stock.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/pending_work.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "receivables/ro_close_receivable.h"
#include "service/ro_close_stock.h"
#include "service/service_tables.h"
#include "shell/lookup_tables.h"
#include "support/receivable_fixture.h"
#include "vehicles/vehicle_tables.h"

namespace torq::receivables {
namespace {

using service::ClosingPayment;
using service::PaymentBox;
using testing::kCompany;
using testing::textOf;

// The VIN serves as cu101 of customer S-1001 and as oe103 of the orders, so it comes back as the
// reference (pt713) of the journal's sale and credit rows.
constexpr const char* kVin = "1FTFW1E50MFA00001";

Value text(const std::string& s) {
    return Value::character(s);
}
Value num(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
Value day(int y, int m, int d) {
    return Value::date(Date::fromYmd(y, m, d));
}
Value yes() {
    return Value::logical(true);
}

// Ticks the Invoice box alone and derives the kind from that same box, so that the two cannot
// disagree. The fill comes first because the one tick is set on top of it.
ClosingPayment invoiceOnly() {
    ClosingPayment p;
    p.ticked.fill(false);
    p.ticked[static_cast<int>(PaymentBox::Invoice)] = true;
    p.kind = service::paymentKind(PaymentBox::Invoice);
    return p;
}

using Fields = std::map<std::string, Value>;
using Lines = std::vector<std::string>;

// A line of the document: a parts line (oe003) or an other line (oe004).
struct Line {
    bool partsLine = true;
    std::string part;
    long long quantity = 0;
    const char* price = "0.00";
    const char* cost = "0.00";
    // Goes into oe317 on a parts line and oe418 on an other line. Together with code "A" in de1p3
    // it makes the closing receive the part before selling it; on a credit memo, or without the
    // code, it changes nothing.
    bool nonInventory = false;
};
Line sale(std::string part, long long q, const char* price = "20.00") {
    return {true, std::move(part), q, price};
}
// Leaves the cost at "0.00" and the line an inventory one; in the warehouse cases this kind of
// line can draw on ALT-1, where a parts line draws on main.
Line other(std::string part, long long q, const char* price = "20.00") {
    return {false, std::move(part), q, price};
}
// Takes the cost before the price, the reverse of the order in Line, so that a case can name the
// cost and keep the default price. Both are strings: swapping them compiles and gives wrong
// figures.
Line bought(std::string part, long long q, const char* cost, const char* price = "20.00") {
    return {true, std::move(part), q, price, cost, true};
}

// Writes parts and orders straight into the tables, runs the real closing on them and reads the
// tables back as short strings, so that an expected state fits on one line. The readers keep the
// table's own formatting, such as "5.000" or a padded batch number, which makes number formats
// part of what is checked.
class RoCloseStockTest : public testing::ReceivableTest {
  protected:
    // Starts from the receivables' own catalogue and adds the tables that the closing's other
    // steps read or write. A step that touches a further table needs it declared here too.
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = testing::receivableCatalogue();
        ledger::declareTables(*catalogue);
        service::declareTables(*catalogue);
        shell::declareLookupTables(*catalogue);
        parts::declareTables(*catalogue);
        vehicles::declareTables(*catalogue);
        torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Payables});
        return catalogue;
    }

    // The base runs first because append works on its session_. The rows added here are those the
    // orders refer to: customer S-1001, the "[INTERNAL]" customer and supplier SUP1, whose su102
    // becomes the description of a receipt's journal row.
    void SetUp() override {
        ReceivableTest::SetUp();
        append("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("S-1001")},
                         {"cu101", text(kVin)}});
        append("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("[INTERNAL]")}});
        append("su001", {{"su100", text(kCompany)}, {"su101", text("SUP1")},
                         {"su102", text("ACME PARTS")}});
        confirmation("");
    }

    service::ClosingContext context() const {
        service::ClosingContext c{kCompany, {"CAN", "ON ", std::string(120, '0')}};
        // Ends up as the description of a vehicle cost line when the order has no company name in
        // oe107; with one, the line carries that name instead.
        c.dealerName = "TORQ MOTORS";
        return c;
    }

    // Opens the table under an alias of its own and closes it again, so that a fixture row leaves
    // no cursor open in the session that the closing then uses.
    void append(const char* table, const db::FieldValues& values) {
        db::Cursor& c = session_->use(table, "t_append");
        c.append(values);
        session_->close("t_append");
    }

    // Keeps de001 at one row: the first call appends it and later ones overwrite de1p3. Appending
    // each time would leave the code of an earlier case in the first row.
    void confirmation(const std::string& code) {
        db::Cursor& de001 = session_->use("de001", "t_de001");
        de001.goTop();
        if (de001.eof())
            de001.append({{"de1p3", text(code)}});
        else
            de001.replace("de1p3", text(code));
        session_->close("t_de001");
    }

    // A part with its layers as (quantity, cost) pairs and the warehouses
    // as given; pt121 is the layers less the alternates unless told.
    void part(const std::string& number, std::vector<std::pair<long long, const char*>> layers,
              Fields more = {}) {
        // Layer i has its quantity in pt1(11+2i) and its cost in pt1(12+2i): the first is pt111
        // and pt112, the fifth pt119 and pt120. Pass at most five layers, since a sixth would
        // write its quantity into pt121, the main warehouse.
        Fields f = {{"pt100", text(kCompany)}, {"pt101", text(number)}};
        long long total = 0;
        for (size_t i = 0; i < layers.size(); ++i) {
            f["pt1" + std::to_string(11 + 2 * i)] = whole(layers[i].first);
            f["pt1" + std::to_string(12 + 2 * i)] = num(layers[i].second);
            total += layers[i].first;
        }
        // Puts the whole layer sum into main, on hand and available alike. A part with stock in
        // ALT-1 has to pass its own split: for a layer of 10 the cases give 6 in pt121 and pt124
        // and 4 in pt163 and pt166.
        f["pt121"] = whole(total);
        f["pt124"] = whole(total);
        // Applied last, so that a field given by the caller wins over the computed one.
        for (auto& [k, v] : more) f[k] = v;
        append("pt001", db::FieldValues(f.begin(), f.end()));
    }

    // An open "RO" of S-1001, closed on 2 May 2024 unless told.
    void order(const std::string& number, Fields more, const std::vector<Line>& lines) {
        // oe104 to oe106 yield the journal's "JOHN Q DOE" as long as oe107 is empty. A case that
        // moves the closing into another month sets both oe131 and oe132.
        Fields f = {{"oe100", text(kCompany)},  {"oe101", text(number)},
                    {"oe146", text("RO")},      {"oe154", text("S-1001")},
                    {"oe103", text(kVin)},      {"oe127", whole(100)},
                    {"oe128", whole(200)},      {"oe102", day(2024, 5, 1)},
                    {"oe131", day(2024, 5, 2)}, {"oe132", day(2024, 5, 2)},
                    {"oe168", text("CAN")},     {"oe104", text("JOHN")},
                    {"oe105", text("Q")},       {"oe106", text("DOE")}};
        for (auto& [k, v] : more) f[k] = v;
        // The header and its lines are written as one unit, which the commit at the end makes
        // permanent.
        db::Session::Transaction unit(*session_);
        append("oe001", db::FieldValues(f.begin(), f.end()));
        int n = 0;
        for (const Line& l : lines) {
            // Counts through both kinds of line, so the number is the line's place in the list
            // given. It also names the vendor reference: the second line of an order has VREF2,
            // which its receipt shows in the journal.
            ++n;
            // Both line tables number their company and document fields alike, so the prefix gives
            // oe300 and oe301 or oe400 and oe401; the other fields differ and are filled per kind
            // below.
            const std::string p = l.partsLine ? "oe3" : "oe4";
            db::FieldValues row = {{p + "00", text(kCompany)}, {p + "01", text(number)}};
            if (l.partsLine) {
                row.insert(row.end(), {{"oe302", whole(1)},
                                       {"oe303", whole(n)},
                                       {"oe304", text(l.part)},
                                       {"oe306", text("EA")},
                                       {"oe307", whole(l.quantity)},
                                       {"oe308", num(l.price)},
                                       {"oe314", num(l.cost)},
                                       {"oe317", Value::logical(l.nonInventory)},
                                       {"oe318", text("SUP1")},
                                       {"oe319", text("VREF" + std::to_string(n))}});
                append("oe003", row);
            } else {
                row.insert(row.end(), {{"oe402", whole(n)},
                                       {"oe404", text(l.part)},
                                       {"oe406", text("EA")},
                                       {"oe407", whole(l.quantity)},
                                       {"oe408", num(l.price)},
                                       {"oe415", num(l.cost)},
                                       {"oe418", Value::logical(l.nonInventory)}});
                append("oe004", row);
            }
        }
        unit.commit();
    }

    // Loads the document afresh from the tables and closes it as the screen's caller would, paid
    // by invoice. An order that cannot be loaded throws with its number instead of dereferencing
    // an empty optional.
    service::ClosingOutcome close(const std::string& number,
                                  service::ClosingSteps steps = repairOrderClosingSteps()) {
        const auto d = service::loadClosingDocument(*session_, context(), number);
        if (!d) throw std::runtime_error("not loaded: " + number);
        return service::closeRepairOrder(*session_, context(), *d, invoiceOnly(), steps);
    }

    // Gives an empty map for an unknown number. The readers below then index it without a check,
    // because operator[] of a map adds a default Value rather than failing.
    std::map<std::string, Value> partRow(const std::string& number) {
        for (auto& r : rows("pt001"))
            if (textOf(r["pt101"]) == number) return r;
        return {};
    }
    // The non-empty layers as "3@5.000 4@6.000".
    std::string layers(const std::string& number) {
        auto r = partRow(number);
        std::string out;
        for (int i = 0; i < 5; ++i) {
            const std::string q = textOf(r["pt1" + std::to_string(11 + 2 * i)]);
            const std::string c = textOf(r["pt1" + std::to_string(12 + 2 * i)]);
            if (q == "0" && c == "0.000") continue;
            out += (out.empty() ? "" : " ") + q + "@" + c;
        }
        return out;
    }
    // "main/available alt1/available".
    std::string warehouses(const std::string& number) {
        auto r = partRow(number);
        return textOf(r["pt121"]) + "/" + textOf(r["pt124"]) + " " + textOf(r["pt163"]) + "/" +
               textOf(r["pt166"]);
    }
    // A month slot of pt002 or pt003 as "quantity amount"; "-" without a row.
    std::string slot(const char* table, const std::string& number, int month) {
        // Sales (pt002) and receipts (pt003) share the shape of a row but not the field names of a
        // month, which come from the parts module. The "-" for no row keeps "never received" apart
        // from a receipt worth nothing, which reads "2 0.000".
        const std::string p = std::string(table) == "pt002" ? "pt2" : "pt3";
        for (auto& r : rows(table))
            if (textOf(r[p + "01"]) == number) {
                const std::string qf = p == "pt2" ? parts::salesQuantityField(month)
                                                  : parts::receiptsQuantityField(month);
                const std::string vf = p == "pt2" ? parts::salesAmountField(month)
                                                  : parts::receiptsValueField(month);
                return textOf(r[qf]) + " " + textOf(r[vf]);
            }
        return "-";
    }
    // The journal as "type in/out ro batch cost unit total reference|description".
    Lines journal(const std::string& number) {
        // Rows come in table order, so the comparison also fixes that a receipt is written before
        // the sale it supplies. The batch stands in brackets to make its padding visible: "[
        // 1]" against "[]" for a sale. The total, pt712, is the stock over both warehouses after
        // the movement.
        Lines out;
        for (auto& r : rows("pt007"))
            if (textOf(r["pt701"]) == number)
                out.push_back(textOf(r["pt703"]) + " " + textOf(r["pt705"]) + "/" +
                              textOf(r["pt706"]) + " " + textOf(r["pt707"]) + " [" +
                              textOf(r["pt709"]) + "] " + textOf(r["pt710"]) + " " +
                              textOf(r["pt711"]) + " " + textOf(r["pt712"]) + " " +
                              textOf(r["pt713"]) + "|" + textOf(r["pt704"]));
        return out;
    }

    // Requires that no header or line is left in the current tables, and that oe001h has exactly
    // one row with status "H" in oe147 and an empty oe185. A document copied but not removed, or
    // moved twice, fails.
    bool inHistoryOnly(const std::string& number) {
        const std::pair<const char*, const char*> current[] = {
            {"oe001", "oe101"}, {"oe003", "oe301"}, {"oe004", "oe401"}};
        for (const auto& [table, field] : current)
            if (!rowsWhere(table, field, number).empty()) return false;
        auto h = rowsWhere("oe001h", "oe101", number);
        return h.size() == 1 && textOf(h[0]["oe147"]) == "H" && textOf(h[0]["oe185"]).empty();
    }
};

TEST_F(RoCloseStockTest, MayClosingSellsFromTheOldestLayerAndEndsInHistory) {
    part("P1", {{3, "5.000"}, {4, "6.000"}});
    order("0000100", {}, {sale("P1", 5)});
    ASSERT_TRUE(close("0000100").closed);
    EXPECT_EQ("2@6.000", layers("P1"));
    EXPECT_EQ("2/2 0/0", warehouses("P1"));
    EXPECT_EQ("5 100.000", slot("pt002", "P1", 5));
    EXPECT_EQ("-", slot("pt003", "P1", 5));
    EXPECT_EQ((Lines{"INV 0/5 100 [] 20.000 EA 2 " + std::string(kVin) + "|JOHN Q DOE"}),
              journal("P1"));
    EXPECT_EQ("20240502", textOf(partRow("P1")["pt134"]));
    EXPECT_TRUE(inHistoryOnly("0000100"));
    EXPECT_EQ(1u, rowsWhere("oe003h", "oe301", "0000100").size());
}

// One document per case, each on its own part.
TEST_F(RoCloseStockTest, EachStockCaseLeavesItsLayersFiguresAndJournal) {
    // The fields stand in the order of the brace lists below, so a new one goes at the end with a
    // default. Lines name the part "X" and journals the document 1; the loop puts in the real
    // ones.
    struct Case {
        const char* name;
        std::vector<std::pair<long long, const char*>> start;
        Fields partMore;
        Fields header;
        std::string code;  // de1p3
        std::vector<Line> lines;
        std::string layers, warehouses, sales, receipts;
        Lines journal;
        // The month slot that both figures are read from; 5 fits the default closing in May 2024.
        int month = 5;
        // The value of counter "004" before the closing; without one it is set to 0, and a first
        // receipt gets batch 1. From 7 it gets 8, which two receipts of one closing share, and
        // from 999999 it gets 100001.
        std::optional<long long> counter = std::nullopt;  // "004" before
    };
    const std::string vin = kVin;
    // Turns an order into a credit memo: journal type "C/N", stock coming in and sales figures
    // with the opposite sign. Five returned at 20.00 count as -5 and -100.000; a line of -2 goes
    // out of stock and counts as 2 and 40.000.
    const Fields credit = {{"oe146", text("CR")}};
    const std::vector<Case> cases = {
        {"sale beyond the stock takes layer 1 below zero",
         {{2, "10.000"}}, {}, {}, "", {sale("X", 5)},
         "-3@10.000", "-3/-3 0/0", "5 100.000", "-",
         {"INV 0/5 1 [] 20.000 EA -3 " + vin + "|JOHN Q DOE"}},
        {"credit memo return into a negative layer folds into layer 1",
         {{-3, "10.000"}}, {}, credit, "", {sale("X", 5)},
         "2@10.000", "2/2 0/0", "-5 -100.000", "-",
         {"C/N 5/0 1 [] 20.000 EA 2 " + vin + "|JOHN Q DOE"}},
        {"a non-inventory receipt into a negative layer takes its cost, then is sold",
         {{-3, "10.000"}}, {}, {}, "A", {bought("X", 5, "12.00")},
         "-3@12.000", "-3/-3 0/0", "5 100.000", "5 60.000",
         {"REC 5/0 0 [     1] 12.000 EA 0 VREF1|ACME PARTS",
          "INV 0/5 1 [] 20.000 EA -3 " + vin + "|JOHN Q DOE"}},
        {"credit memo return at layer 1's cost merges into it",
         {{3, "5.000"}}, {}, credit, "", {sale("X", 2)},
         "5@5.000", "5/5 0/0", "-2 -40.000", "-",
         {"C/N 2/0 1 [] 20.000 EA 5 " + vin + "|JOHN Q DOE"}},
        {"return at layer 1's cost goes on top",
         {{3, "5.000"}, {4, "6.000"}}, {}, credit, "", {sale("X", 2)},
         "3@5.000 4@6.000 2@5.000", "9/9 0/0", "-2 -40.000", "-",
         {"C/N 2/0 1 [] 20.000 EA 9 " + vin + "|JOHN Q DOE"}},
        {"a receipt into a full layer 5 is averaged",
         {{1, "1.000"}, {1, "2.000"}, {1, "3.000"}, {1, "4.000"}, {2, "5.000"}}, {}, {}, "A",
         {bought("X", 2, "7.00")},
         "1@3.000 1@4.000 4@6.000", "6/6 0/0", "2 40.000", "2 14.000",
         {"REC 2/0 0 [     1] 7.000 EA 0 VREF1|ACME PARTS",
          "INV 0/2 1 [] 20.000 EA 6 " + vin + "|JOHN Q DOE"}},
        {"a non-inventory line at cost 0 joins layer 1",
         {{3, "5.000"}}, {}, {}, "A", {bought("X", 2, "0.00")},
         "3@5.000", "3/3 0/0", "2 40.000", "2 0.000",
         {"REC 2/0 0 [     1] 0.000 EA 0 VREF1|ACME PARTS",
          "INV 0/2 1 [] 20.000 EA 3 " + vin + "|JOHN Q DOE"}},
        {"code A receives a non-inventory line, then sells it",
         {{3, "5.000"}}, {}, {}, "A", {bought("X", 2, "6.00")},
         "1@5.000 2@6.000", "3/3 0/0", "2 40.000", "2 12.000",
         {"REC 2/0 0 [     1] 6.000 EA 0 VREF1|ACME PARTS",
          "INV 0/2 1 [] 20.000 EA 3 " + vin + "|JOHN Q DOE"}},
        {"the same line on a credit memo is only returned",
         {{3, "5.000"}}, {}, credit, "A", {bought("X", 2, "6.00")},
         "5@5.000", "5/5 0/0", "-2 -40.000", "-",
         {"C/N 2/0 1 [] 20.000 EA 5 " + vin + "|JOHN Q DOE"}},
        {"without code A a non-inventory line is only sold",
         {{3, "5.000"}}, {}, {}, "", {bought("X", 2, "6.00")},
         "1@5.000", "1/1 0/0", "2 40.000", "-",
         {"INV 0/2 1 [] 20.000 EA 1 " + vin + "|JOHN Q DOE"}},
        {"two non-inventory lines share one batch number",
         {{3, "5.000"}}, {}, {}, "A", {bought("X", 1, "6.00"), bought("X", 1, "6.00")},
         "1@5.000 2@6.000", "3/3 0/0", "2 40.000", "2 12.000",
         {"REC 1/0 0 [     8] 6.000 EA 0 VREF1|ACME PARTS",
          "INV 0/1 1 [] 20.000 EA 3 " + vin + "|JOHN Q DOE",
          "REC 1/0 0 [     8] 6.000 EA 0 VREF2|ACME PARTS",
          "INV 0/1 1 [] 20.000 EA 3 " + vin + "|JOHN Q DOE"},
         5, 7},
        {"counter 004 at 999999 gives 100001",
         {{3, "5.000"}}, {}, {}, "A", {bought("X", 1, "6.00")},
         "2@5.000 1@6.000", "3/3 0/0", "1 20.000", "1 6.000",
         {"REC 1/0 0 [100001] 6.000 EA 0 VREF1|ACME PARTS",
          "INV 0/1 1 [] 20.000 EA 3 " + vin + "|JOHN Q DOE"},
         5, 999999},
        {"warehouse ALT-1: a parts line moves main, an other line ALT-1",
         {{10, "5.000"}}, {{"pt121", whole(6)}, {"pt124", whole(6)}, {"pt163", whole(4)},
                           {"pt166", whole(4)}},
         {{"oe1d9", text("ALT-1")}}, "", {sale("X", 1), other("X", 2)},
         "7@5.000", "5/5 2/2", "3 60.000", "-",
         {"INV 0/1 1 [] 20.000 EA 9 " + vin + "|JOHN Q DOE",
          "INV 0/2 1 [] 20.000 EA 7 " + vin + "|JOHN Q DOE"}},
        {"an unknown warehouse on an other line moves main",
         {{10, "5.000"}}, {{"pt121", whole(6)}, {"pt124", whole(6)}, {"pt163", whole(4)},
                           {"pt166", whole(4)}},
         {{"oe1d9", text("BACK")}}, "", {other("X", 2)},
         "8@5.000", "4/4 4/4", "2 40.000", "-",
         {"INV 0/2 1 [] 20.000 EA 8 " + vin + "|JOHN Q DOE"}},
        {"a negative sale comes back at layer 1's cost, figures keep the sign",
         {{3, "5.000"}, {4, "6.000"}}, {}, {}, "", {sale("X", -2)},
         "3@5.000 4@6.000 2@5.000", "9/9 0/0", "-2 -40.000", "-",
         {"INV 0/-2 1 [] 20.000 EA 9 " + vin + "|JOHN Q DOE"}},
        {"a negative credit memo line is withdrawn",
         {{3, "5.000"}, {4, "6.000"}}, {}, credit, "", {sale("X", -2)},
         "1@5.000 4@6.000", "5/5 0/0", "2 40.000", "-",
         {"C/N -2/0 1 [] 20.000 EA 5 " + vin + "|JOHN Q DOE"}},
        {"last year's March goes into this year's March slot",
         {{3, "5.000"}}, {}, {{"oe131", day(2023, 3, 9)}, {"oe132", day(2023, 3, 10)},
                              {"oe102", day(2023, 3, 1)}},
         "", {sale("X", 1)},
         "2@5.000", "2/2 0/0", "1 20.000", "-",
         {"INV 0/1 1 [] 20.000 EA 2 " + vin + "|JOHN Q DOE"}, 3},
        {"the company name names the customer; a zero quantity and an unknown part leave nothing",
         {{3, "5.000"}}, {}, {{"oe107", text("  FLEET CO  ")}}, "",
         {sale("X", 0), sale("NOSUCH", 2), sale("X", 1)},
         "2@5.000", "2/2 0/0", "1 20.000", "-",
         {"INV 0/1 1 [] 20.000 EA 2 " + vin + "|FLEET CO"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        // Seven digits, as in oe101: case 12 closes document "0000012" on part "P12". Distinct
        // numbers keep the rows of earlier cases, which stay in the tables, out of the later
        // comparisons.
        const std::string number = utf8::padLeft(std::to_string(n), 7, "0");
        const std::string p = "P" + std::to_string(n);
        // The code and the counter are shared by the whole table run, so both are set anew before
        // each closing. Otherwise a case would inherit the code of the one before, and its batch
        // number would depend on how many receipts came earlier.
        confirmation(c.code);
        setCounter(kCompany, "004", c.counter.value_or(0));
        part(p, c.start, c.partMore);
        // The cases are const, so the part is filled in on a copy. Other names stay as they are,
        // which is how "NOSUCH" remains a part without a row.
        std::vector<Line> lines = c.lines;
        for (Line& l : lines)
            if (l.part == "X") l.part = p;
        order(number, c.header, lines);
        ASSERT_TRUE(close(number).closed);
        EXPECT_EQ(c.layers, layers(p));
        EXPECT_EQ(c.warehouses, warehouses(p));
        EXPECT_EQ(c.sales, slot("pt002", p, c.month));
        EXPECT_EQ(c.receipts, slot("pt003", p, c.month));
        Lines expected = c.journal;
        for (std::string& row : expected) {
            // The journal shows the document number without its leading zeros, so case 12 expects
            // " 12 [" where its text says " 1 [". Receipts have 0 in that column and do not match,
            // so they stay unchanged. A journal text written with another number would not be
            // adapted.
            const std::string ro = " 1 [";
            const auto at = row.find(ro);
            if (at != std::string::npos) row.replace(at, ro.size(), " " + std::to_string(n) + " [");
        }
        EXPECT_EQ(expected, journal(p));
        EXPECT_TRUE(rows("pt002").size() >= 1);
        EXPECT_TRUE(rowsWhere("pt007", "pt701", "NOSUCH").empty());
        EXPECT_TRUE(inHistoryOnly(number));
    }
}

// The return would make the layer 9999999999 + 5 = 10000000004, one digit more than it holds now.
// StockError has to leave the part as it was and also take back the rest of the closing: no
// journal, no sales figure, no receivable in ar001, and an order still open with an empty oe147.
TEST_F(RoCloseStockTest, AQuantityTooWideRefusesTheWholeClosing) {
    part("BIG", {{9999999999LL, "1.000"}});
    order("0000300", {{"oe146", text("CR")}}, {sale("BIG", 5)});
    EXPECT_THROW(close("0000300"), parts::StockError);
    EXPECT_EQ("9999999999@1.000", layers("BIG"));
    EXPECT_TRUE(rows("pt007").empty());
    EXPECT_TRUE(rows("pt002").empty());
    EXPECT_TRUE(rows("ar001").empty());
    auto h = rowsWhere("oe001", "oe101", "0000300");
    ASSERT_EQ(1u, h.size());
    EXPECT_EQ("", textOf(h[0]["oe147"]));
    EXPECT_TRUE(rows("oe001h").empty());
}

// --- the vehicle step --------------------------------------------------------------------

class RoCloseVehicleTest : public RoCloseStockTest {
  protected:
    // Adds one stock vehicle that orders reach through oe184 = ve111. Its R.O. cost starts at
    // 10.00 rather than zero, so that a charge which replaced the cost instead of adding to it
    // would show.
    void SetUp() override {
        RoCloseStockTest::SetUp();
        append("ve001", {{"ve100", text("V-SEQ-1")}, {"ve111", text("ST100")},
                         {"ve126", num("10.00")}});
    }
    // Expects the vehicle's row to exist, as it takes the first match unchecked.
    std::string roCost() { return textOf(rowsWhere("ve001", "ve100", "V-SEQ-1")[0]["ve126"]); }
    // A cost line as "vehicle ro date type amount|description".
    Lines costLines(const char* table) {
        // Cost lines of stock vehicles are in ve002 and those of sold ones in ve003, with the same
        // field numbers behind each prefix.
        const std::string p = std::string(table) == "ve002" ? "ve2" : "ve3";
        Lines out;
        for (auto& r : rows(table))
            out.push_back(textOf(r[p + "00"]) + " " + textOf(r[p + "01"]) + " " +
                          textOf(r[p + "02"]) + " " + textOf(r[p + "03"]) + " " +
                          textOf(r[p + "05"]) + "|" + textOf(r[p + "06"]));
        return out;
    }
};

// The cost goes from 10.00 to 260.00 with the invoice and to 220.00 with the credit memo. oe150 is
// positive on both documents; the closing turns the sign for "CR", in the cost line as well.
TEST_F(RoCloseVehicleTest, AStockVehicleCarriesTheInvoiceAndACreditMemoTakesItBack) {
    order("0000401", {{"oe184", text("ST100")}, {"oe150", num("250.00")}, {"oe107", text("FLEET CO")}},
          {});
    ASSERT_TRUE(close("0000401").closed);
    EXPECT_EQ("260.00", roCost());
    order("0000402", {{"oe184", text("ST100")}, {"oe150", num("40.00")}, {"oe146", text("CR")}},
          {});
    ASSERT_TRUE(close("0000402").closed);
    EXPECT_EQ("220.00", roCost());
    EXPECT_EQ((Lines{"V-SEQ-1 0000401 20240502 RO 250.00|FLEET CO",
                     "V-SEQ-1 0000402 20240502 CR -40.00|TORQ MOTORS"}),
              costLines("ve002"));
    EXPECT_TRUE(costLines("ve003").empty());
}

TEST_F(RoCloseVehicleTest, ASoldVehicleIsFoundOnTheLastDealRowWithAVehicle) {
    // Two deal rows with stock number ST200: the last one is taken, and its
    // empty cu1k3 takes its customer number.
    append("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("S-2001")},
                     {"cu101", text("OLDVIN")}, {"cu1a7", text("ST200")},
                     {"cu1k3", text("OLD-SEQ")}});
    append("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("S-2002")},
                     {"cu101", text("3VWFE21C04M000001")}, {"cu1a7", text("ST200")}});
    // A row with "-" as the second character of cu101 carries no vehicle.
    append("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("S-3001")},
                     {"cu101", text("S-3001")}, {"cu1a7", text("ST300")}});
    order("0000501", {{"oe184", text("ST200")}, {"oe150", num("80.00")}}, {});
    order("0000502", {{"oe184", text("ST300")}, {"oe150", num("80.00")}}, {});
    order("0000503", {{"oe184", text("NOWHERE")}, {"oe150", num("80.00")}}, {});
    // No stock number: nothing, even with the VIN of a stock vehicle.
    order("0000504", {{"oe150", num("80.00")}}, {});
    // One after the other on the same data, so the checks below see the sum of four closings: one
    // cost line for 0000501 and none for the other three.
    for (const char* n : {"0000501", "0000502", "0000503", "0000504"})
        ASSERT_TRUE(close(n).closed) << n;
    // The vehicle's key in a ve003 line is cu1k3. Here it was empty, so it was filled from cu1d9
    // and the line starts with S-2002; the earlier row keeps its OLD-SEQ, and the row without a
    // vehicle gets no key.
    EXPECT_EQ("S-2002", textOf(rowsWhere("cu001", "cu1d9", "S-2002")[0]["cu1k3"]));
    EXPECT_EQ("OLD-SEQ", textOf(rowsWhere("cu001", "cu1d9", "S-2001")[0]["cu1k3"]));
    EXPECT_EQ("", textOf(rowsWhere("cu001", "cu1d9", "S-3001")[0]["cu1k3"]));
    EXPECT_EQ((Lines{"S-2002 0000501 20240502 RO 80.00|TORQ MOTORS"}), costLines("ve003"));
    EXPECT_TRUE(costLines("ve002").empty());
    EXPECT_EQ("10.00", roCost());
}

TEST_F(RoCloseVehicleTest, AWarrantyCreditAndAnInternalOrderRunTheirShareOfTheSteps) {
    // Declared before the two registrations because their lambdas hold a reference to it; locals
    // are destroyed in reverse order, so it outlives them.
    Lines ran;
    service::ClosingProgramRegistration followOn(service::FollowOnProgram(
        [&](db::Session&, const service::ClosedDocument& d) { ran.push_back("oe601 " + d.number); }));
    // Runs inside the closing and uses its session, so it sees the document's state at that
    // moment, before the commit. It closes its own cursor again to leave the session as it found
    // it.
    service::ClosingProgramRegistration closedOut(service::ClosedOutProgram(
        [&](db::Session& s, std::string_view number) {
            // The document is out of the current tables by now.
            db::Cursor& c = s.use("oe001", "t_probe");
            bool current = false;
            for (c.goTop(); !c.eof(); c.skip())
                if (!c.isDeleted() && c.text("oe101") == number) current = true;
            s.close("t_probe");
            ran.push_back("tsfr03 " + std::string(number) + (current ? " current" : " moved"));
        }));
    part("P1", {{3, "5.000"}});
    order("0000601", {{"oe1f7", yes()}, {"oe184", text("ST100")}, {"oe150", num("50.00")}},
          {sale("P1", 1)});
    // oe150 says 50.00, yet the vehicle is charged 20.00: for an internal order the charge is the
    // total of its lines, here one part at 20.00.
    order("0000602", {{"oe154", text("[INTERNAL]")}, {"oe184", text("ST100")},
                      {"oe150", num("50.00")}, {"oe1b8", num("50.00")}},
          {sale("P1", 1)});
    order("0000603", {{"oe150", num("50.00")}}, {});
    for (const char* n : {"0000601", "0000602", "0000603"}) ASSERT_TRUE(close(n).closed) << n;
    // The follow-on program runs for the ordinary order alone and before the closed-out one, which
    // runs for all three and finds the document already moved.
    EXPECT_EQ((Lines{"tsfr03 0000601 moved", "tsfr03 0000602 moved", "oe601 0000603",
                     "tsfr03 0000603 moved"}),
              ran);
    // The warranty credit moved no part and charged no vehicle; the internal
    // order did both.
    EXPECT_EQ("2@5.000", layers("P1"));
    EXPECT_EQ((Lines{"V-SEQ-1 0000602 20240502 RO 20.00|TORQ MOTORS"}), costLines("ve002"));
    EXPECT_EQ("30.00", roCost());  // its one part line of 20.00 is its total
    for (const char* n : {"0000601", "0000602", "0000603"}) EXPECT_TRUE(inHistoryOnly(n)) << n;
}

// The closed-out program comes after parts, vehicle and the move into history, so its exception
// tests the longest way back. The exception reaches the caller, each table has its former content,
// and the order is open again.
TEST_F(RoCloseVehicleTest, AFailingFollowOnProgramUndoesTheWholeClosing) {
    service::ClosingProgramRegistration closedOut(service::ClosedOutProgram(
        [](db::Session&, std::string_view) { throw std::runtime_error("tsfr03 failed"); }));
    part("P1", {{3, "5.000"}});
    order("0000701", {{"oe184", text("ST100")}, {"oe150", num("50.00")}}, {sale("P1", 1)});
    EXPECT_THROW(close("0000701"), std::runtime_error);
    EXPECT_EQ("3@5.000", layers("P1"));
    EXPECT_EQ("10.00", roCost());
    EXPECT_TRUE(rows("ve002").empty());
    EXPECT_TRUE(rows("pt007").empty());
    EXPECT_TRUE(rows("oe001h").empty());
    EXPECT_EQ("", textOf(rowsWhere("oe001", "oe101", "0000701")[0]["oe147"]));
}

// Vehicle stock kept in a folder of its own is another database: its rows
// come as the closing's pending work, written right after the commit.
class RoCloseSharedStockTest : public RoCloseVehicleTest {
  protected:
    // Creates the second stock with one vehicle, ST900, at a cost of 1.00. The local session ends
    // with SetUp, so it holds nothing open when a test closes an order.
    void SetUp() override {
        RoCloseVehicleTest::SetUp();
        stock_.emplace(*installation_, "STOCK", true);
        db::Session s(*stock_);
        s.use("ve001").append({{"ve100", text("SHARED-1")}, {"ve111", text("ST900")},
                               {"ve126", num("1.00")}});
    }
    // The hook is process-wide, so it is cleared even if a test stopped halfway; left set, it
    // would cut off commits of later tests. stock_ was opened on installation_ and is released
    // before the base takes its own things down.
    void TearDown() override {
        db::setBetweenUnitCommits({});
        stock_.reset();
        RoCloseVehicleTest::TearDown();
    }
    // Decides which behaviour the tests below expect: on a server both stocks share one
    // transaction, while with sqlite each is a file with its own commit.
    bool onServer() const { return torq::testing::testBackend() != "sqlite"; }
    // Does not go through close(), which builds a plain context(). The document has to be loaded
    // and closed with the same vehicleInventory, so that ST900 is looked up in the other folder.
    service::ClosingOutcome closeShared(const std::string& number) {
        service::ClosingContext shared = context();
        shared.vehicleInventory = "STOCK/";
        order(number, {{"oe184", text("ST900")}, {"oe150", num("75.00")}}, {});
        const auto d = service::loadClosingDocument(*session_, shared, number);
        if (!d) throw std::runtime_error("not loaded: " + number);
        return service::closeRepairOrder(*session_, shared, *d, invoiceOnly(),
                                         repairOrderClosingSteps());
    }
    // The stock's R.O. cost and its cost lines as "vehicle amount".
    std::string stockCost() {
        // A session of its own reads what is really stored in the stock, not what the closing's
        // session still holds.
        db::Session s(*stock_);
        db::Cursor& v = s.use("ve001");
        v.goTop();
        return textOf(v.value("ve126"));
    }
    Lines stockLines() {
        db::Session s(*stock_);
        Lines out;
        s.use("ve002").scan([&](db::Cursor& c) {
            out.push_back(textOf(c.value("ve200")) + " " + textOf(c.value("ve205")));
        });
        return out;
    }
    // The company opened again, as the next start would.
    void reopenCompany() { db::Location again(*installation_, location_->folder()); }
    std::optional<db::Location> stock_;
};

TEST_F(RoCloseSharedStockTest, TheStockInAnotherFolderIsChargedWithTheClosing) {
    const service::ClosingOutcome out = closeShared("0000801");
    ASSERT_TRUE(out.closed);
    EXPECT_EQ("", out.warning);
    EXPECT_TRUE(inHistoryOnly("0000801"));
    EXPECT_EQ("76.00", stockCost());
    EXPECT_EQ((Lines{"SHARED-1 75.00"}), stockLines());
    // The company's own stock is untouched.
    EXPECT_EQ("10.00", roCost());
    EXPECT_TRUE(rows("ve002").empty());
}

// The process dies after the closing committed and before the stock's file
// took the charge: the next open of the company charges it, once.
TEST_F(RoCloseSharedStockTest, AChargeCutOffAfterTheClosingCommittedLandsAtTheNextOpen) {
    // A type of its own, so that EXPECT_THROW is met by this interruption and not by some other
    // error of the closing.
    struct CutOff {};
    db::setBetweenUnitCommits([] { throw CutOff(); });
    if (onServer()) {
        // One server transaction holds both files: nothing comes between.
        ASSERT_TRUE(closeShared("0000803").closed);
    } else {
        EXPECT_THROW(closeShared("0000803"), CutOff);
        EXPECT_EQ("1.00", stockCost());
        EXPECT_TRUE(stockLines().empty());
    }
    // Taken away before the reopening, which must be free to commit the charge.
    db::setBetweenUnitCommits({});
    EXPECT_TRUE(inHistoryOnly("0000803"));
    // Opened twice on purpose: the first time lands the charge, 1.00 + 75.00 = 76.00, and the
    // second must find nothing left to do. A charge applied again would give 151.00 and a second
    // cost line.
    reopenCompany();
    reopenCompany();
    EXPECT_EQ("76.00", stockCost());
    EXPECT_EQ((Lines{"SHARED-1 75.00"}), stockLines());
}

TEST_F(RoCloseSharedStockTest, AChargeTheStockCannotTakeNowIsNamedAndLandsAtTheNextOpen) {
    // A separate session, so that its lock stands against the closing's own access to the row. It
    // is local to the test and therefore gone before TearDown releases stock_.
    db::Session holder(*stock_);
    // Another user holds the stock vehicle past the wait.
    db::Cursor& held = holder.use("ve001", "held");
    held.goTop();
    ASSERT_TRUE(held.lock());
    if (onServer()) {
        // On the server the charge is part of the closing's one unit: the
        // closing waits for the vehicle like for any row it needs, and
        // past the wait nothing is closed.
        EXPECT_THROW(closeShared("0000802"), db::DbError);
        EXPECT_FALSE(inHistoryOnly("0000802"));
        held.unlock();
        EXPECT_EQ("1.00", stockCost());
        EXPECT_TRUE(stockLines().empty());
        return;
    }
    // With separate files the company's part is committed by the time the charge fails, so the
    // closing counts as done and reports the failure as a warning instead of throwing.
    const service::ClosingOutcome out = closeShared("0000802");
    ASSERT_TRUE(out.closed);
    // The warning has to give the order, the vehicle, the amount and the folder, which is what a
    // user needs to recognise the outstanding charge.
    for (const char* named : {"R.O. #0000802", "ST900", "75.00", "REACHABLE", "STOCK"})
        EXPECT_NE(std::string::npos, out.warning.find(named)) << named << ": " << out.warning;
    EXPECT_TRUE(inHistoryOnly("0000802"));
    EXPECT_TRUE(stockLines().empty());
    // The lock has to go before the reopening, since the pending charge needs this very row.
    held.unlock();
    reopenCompany();
    EXPECT_EQ("76.00", stockCost());
    EXPECT_EQ((Lines{"SHARED-1 75.00"}), stockLines());
}

}  // namespace
}  // namespace torq::receivables

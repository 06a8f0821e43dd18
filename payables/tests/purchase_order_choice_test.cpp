// A new invoice's header from the parts side: the purchase-order list, the
// header of a taken order, the received parts PART56x prices and its
// result, the parts import's result read back, and the save that refuses
// parts another invoice has matched since they were priced.
#include "payables/purchase_order_choice.h"

#include <gtest/gtest.h>

#include "customers/customer_tables.h"
#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "payables/invoice_entry_checks.h"
#include "payables/invoice_save.h"
#include "payables/part_receipts.h"
#include "payables/payable_error.h"
#include "platform/db/cursor.h"
#include "receivables/receivable_tables.h"
#include "support/payable_fixture.h"
#include "vehicles/vehicle_tables.h"

namespace torq::payables {
namespace {

using testing::kCompany;
using testing::kOtherCompany;
using testing::money;
using testing::textOf;

Value text(const char* t) {
    return Value::character(t);
}

// Purchase orders (po001) and parts journal rows (pt007) are set up here and tied together by
// number, not by record: pt708 holds 101 for the order whose po101 is "0000101". The code under
// test takes the order's record number instead, which is why order() returns it. Pricing turns the
// open receipts into a result text, and that text travels inside the invoice to save_invoice,
// which checks it against the rows as they then stand.
class PurchaseOrderTest : public testing::PayableTest {
  protected:
    // Adds the tables of five other modules to those of the base fixture, because the tests and
    // the code they run go beyond the payables' own tables.
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = testing::payableCatalogue();
        ledger::declareTables(*catalogue);
        customers::declareTables(*catalogue);
        vehicles::declareTables(*catalogue);
        parts::declareTables(*catalogue);
        receivables::declareTables(*catalogue);
        return catalogue;
    }

    // One po001 row; returns its record number.
    long long order(const char* company, const char* supplier, const char* number,
                    const char* reference = "", bool invoiced = false, const char* status = "H") {
        db::Cursor& orders = session_->use("po001", "setup");
        // The amounts are fixed so that the header test can trace them: po145 is the 10.00 added
        // to the priced parts, po143 the discount, po144 the freight. po129 and po130 are the
        // rates used in Canada, and po131 the one used in the U.S.
        orders.append({{"po100", text(company)},
                       {"po101", text(number)},
                       {"po103", text(supplier)},
                       {"po156", text(reference)},
                       {"po133", text(status)},
                       {"po160", Value::logical(invoiced)},
                       {"po129", Value::numeric(money("5.000"))},
                       {"po130", Value::numeric(money("8.000"))},
                       {"po131", Value::numeric(money("6.250"))},
                       {"po143", Value::numeric(money("12.50"))},
                       {"po144", Value::numeric(money("40.00"))},
                       {"po145", Value::numeric(money("10.00"))}});
        const long long recno = orders.recno();
        session_->close("setup");
        return recno;
    }

    // One pt007 row; returns its record number.
    long long journal(const char* company, long long order, const char* type, const char* in,
                      const char* cost, const char* matched = "", const char* part = "PART-1") {
        db::Cursor& rows = session_->use("pt007", "setup");
        // Quantity in (pt705) times cost (pt710) gives the extension that pricing adds up. A star
        // in pt716 marks the row as matched by an invoice.
        rows.append({{"pt700", text(company)},
                     {"pt701", text(part)},
                     {"pt702", Value::date(testing::day(2024, 5, 3))},
                     {"pt703", text(type)},
                     {"pt705", Value::numeric(money(in))},
                     {"pt708", Value::numeric(Decimal::fromInt(order))},
                     {"pt710", Value::numeric(money(cost))},
                     {"pt716", text(matched)}});
        const long long recno = rows.recno();
        session_->close("setup");
        return recno;
    }

    // ACME1's invoice of 200.00 priced from a purchase order.
    InvoiceEntryValues invoice(long long purchaseOrder, const std::string& result) {
        InvoiceEntryValues v;
        RegisterRow& r = v.document.row;
        r.company = kCompany;
        r.supplier = "ACME1";
        // Asked for on each call, so two invoices built from the same pricing do not share a
        // number held by the test.
        r.control = get_invoice_number(*session_, kCompany);
        r.date = testing::day(2024, 5, 10);
        r.amount = r.total = money("200.00");
        r.currency = "CAN";
        // A single line carries the whole 200.00, so the distribution equals the total.
        r.line(1) = {"6200", money("200.00"), ""};
        v.document.reference = "PS-1";
        v.purchaseOrder = purchaseOrder;
        v.pricingResult = result;
        return v;
    }
};

// Of the six orders two qualify for ACME1: 0000102 is taken, 0000104 belongs to ACME, 0000105 to
// the other company, and 0000106 is deleted. As the highest number, the deleted order would head
// the list if it were let in.
TEST_F(PurchaseOrderTest, TheListHoldsTheSuppliersUntakenOrdersNewestKeyFirst) {
    EXPECT_TRUE(purchase_order_list(*session_, kCompany, "ACME1", false).empty());
    const long long first = order(kCompany, "ACME1", "0000101", "PS-77");
    order(kCompany, "ACME1", "0000102", "", true);  // taken by an invoice
    const long long third = order(kCompany, "ACME1", "0000103", "");
    order(kCompany, "ACME", "0000104", "PS-9");  // a supplier code one shorter
    order(kOtherCompany, "ACME1", "0000105", "PS-8");
    const long long deleted = order(kCompany, "ACME1", "0000106");
    {
        db::Cursor& orders = session_->use("po001", "setup");
        orders.go(deleted);
        orders.markDeleted();
        session_->close("setup");
    }
    using L = std::vector<ListedOrder>;
    EXPECT_EQ((L{{"0000103", third}, {"0000101", first}}),
              purchase_order_list(*session_, kCompany, "ACME1", false));
    // Option 174: the supplier's reference where there is one.
    EXPECT_EQ((L{{"0000103", third}, {"PS-77", first}}),
              purchase_order_list(*session_, kCompany, "ACME1", true));
    // ACME must match the whole supplier code, or the ACME1 orders would come along. The record
    // number is 4 because this was the fourth order appended.
    EXPECT_EQ((L{{"PS-9", 4}}), purchase_order_list(*session_, kCompany, "ACME", true));
}

// The amount is the priced sum plus the order's own 10.00: 240.00 gives 250.00, no result gives
// 10.00, and -10.00 gives 0.00. The percentage follows from the discount, 12.50 / 250.00 = 5.00,
// and may pass 100, as 12.50 / 10.00 = 125.00 shows. An amount of 0 leaves nothing to divide by,
// so discount and percentage are 0 and the override is off.
TEST_F(PurchaseOrderTest, ATakenOrderGivesTheHeaderByCountryAndAmount) {
    const long long recno = order(kCompany, "ACME1", "0000101", "PS-77");
    const struct {
        const char* name;
        std::string result;
        // Chooses the tax side: po131 with no provincial rate when true, po129 with po130 when
        // false.
        bool usa;
        const char *amount, *discount, *percent, *rate, *pst;
        bool override_;
    } cases[] = {
        {"priced in Canada", "*      240.00", false, "250.00", "12.50", "5.00", "5.00", "8.00",
         true},
        {"priced in the U.S.", "*      240.00", true, "250.00", "12.50", "5.00", "6.25", "0.00",
         true},
        {"nothing priced", "", false, "10.00", "12.50", "125.00", "5.00", "8.00", true},
        {"an amount of 0", "*     -10.00", false, "0.00", "0.00", "0.00", "5.00", "8.00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<OrderHeader> h =
            purchase_order_header(*session_, kCompany, recno, c.result, c.usa);
        ASSERT_TRUE(h);
        EXPECT_EQ("PS-77", h->reference);
        EXPECT_EQ(money(c.amount), h->amount);
        EXPECT_EQ(money(c.discount), h->discount);
        EXPECT_EQ(money(c.percent), h->discountPercent);
        EXPECT_EQ(money("40.00"), h->freight);
        EXPECT_EQ(money(c.rate), h->rate);
        EXPECT_EQ(money(c.pst), h->pstRate);
        EXPECT_EQ(money("0.00"), h->itcRate);
        EXPECT_EQ(c.override_, h->discountOverride);
    }
    // A record of another company is treated like one that does not exist, so a record number
    // alone does not open a foreign order.
    const long long other = order(kOtherCompany, "ACME1", "0000102");
    EXPECT_FALSE(purchase_order_header(*session_, kCompany, other, "", false));
    EXPECT_FALSE(purchase_order_header(*session_, kCompany, 99, "", false));
}

TEST_F(PurchaseOrderTest, TheResultsAreReadByTheirCharacters) {
    EXPECT_EQ(money("0"), priced_amount(""));
    // The text is cut by position: one flag character, twelve for the amount, then ten digits for
    // each record. The amount here ends at 1234.56, and the rest, 0000000012, is record 12.
    // Reading on to the end of the number would take those digits for decimals.
    EXPECT_EQ(money("1234.56"), priced_amount("*     1234.560000000012"));
    // Text that is no number counts as 0 and is not refused.
    EXPECT_EQ(money("0"), priced_amount("*    garbage!"));
    EXPECT_FALSE(imported_header(""));
    // An import result has ten characters of amount and then the reference. A subtotal of 0 gives
    // no header even though a reference follows.
    EXPECT_FALSE(imported_header("      0.00INV-1"));
    EXPECT_FALSE(imported_header("abcdefghijINV-1"));
    // A negative subtotal is accepted, and the space inside the reference is kept.
    const auto h = imported_header("   -125.40INV 77");
    ASSERT_TRUE(h);
    EXPECT_EQ(money("-125.40"), h->subtotal);
    EXPECT_EQ("INV 77", h->reference);
}

// Seven journal rows, of which five each miss by one condition: already matched, not a receipt,
// another order, another company, or no quantity in. The two left come back in the order they were
// entered, with extensions rounded to cents: 2 x 10.125 = 20.25, and 3 x 0.333 = 0.999, which
// becomes 1.00.
TEST_F(PurchaseOrderTest, PricingListsTheOrdersUnmatchedReceiptsAndBuildsItsResult) {
    const long long po = order(kCompany, "ACME1", "0000101");
    const long long a = journal(kCompany, 101, "REC", "2", "10.125");  // 20.25
    journal(kCompany, 101, "REC", "1", "5.00", "*");                   // matched already
    journal(kCompany, 101, "SAL", "1", "5.00");                        // not a receipt
    journal(kCompany, 102, "REC", "1", "5.00");                        // another order
    journal(kOtherCompany, 101, "REC", "1", "5.00");
    journal(kCompany, 101, "REC", "0", "5.00");                                     // nothing in
    const long long b = journal(kCompany, 101, "REC", "3", "0.333", "", "PART-2");  // 1.00
    const std::vector<ReceivedPart> rows = unmatched_receipts(*session_, kCompany, po);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(a, rows[0].recno);
    EXPECT_EQ(money("20.25"), rows[0].extension);
    EXPECT_EQ(b, rows[1].recno);
    EXPECT_EQ("PART-2", rows[1].part);
    EXPECT_EQ(money("1.00"), rows[1].extension);
    // Record numbers are padded to ten digits so that the result can be split again by position: 7
    // becomes 0000000007.
    const auto digits = [](long long n) {
        const std::string s = std::to_string(n);
        return std::string(10 - s.size(), '0') + s;
    };
    // One tick per row decides what is added and which records follow. With both ticked the sum is
    // 20.25 + 1.00 = 21.25 behind a star. With the first row left out, a blank holds the star's
    // place, so the amount keeps its position.
    EXPECT_EQ("*       21.25" + digits(a) + digits(b), pricing_result(rows, {true, true}));
    EXPECT_EQ("         1.00" + digits(b), pricing_result(rows, {false, true}));
    // With nothing ticked the amount is still written, and no record number follows.
    EXPECT_EQ("         0.00", pricing_result(rows, {false, false}));
    // A sum wider than its 12 characters is refused, not cut.
    std::vector<ReceivedPart> wide = rows;
    wide[0].extension = money("9999999999.99");
    EXPECT_THROW(pricing_result(wide, {true, false}), PayableError);
    // 999999999.99 fills the twelve characters exactly, so it is the widest sum that passes. One
    // more digit, as above, would push the record numbers out of place.
    wide[0].extension = money("999999999.99");
    EXPECT_EQ("*999999999.99" + digits(a), pricing_result({wide[0]}, {true}));
}

// Both companies have an open receipt for order 101, so the empty lists come from the order
// itself: one belongs to another company, P-101 is no number that pt708 could hold, and record 0
// is no order.
TEST_F(PurchaseOrderTest, AnOrderWithoutANumberOrOfAnotherCompanyPricesNothing) {
    const long long other = order(kOtherCompany, "ACME1", "0000101");
    const long long lettered = order(kCompany, "ACME1", "P-101");
    journal(kCompany, 101, "REC", "1", "5.00");
    journal(kOtherCompany, 101, "REC", "1", "5.00");
    EXPECT_TRUE(unmatched_receipts(*session_, kCompany, other).empty());
    EXPECT_TRUE(unmatched_receipts(*session_, kCompany, lettered).empty());
    EXPECT_TRUE(unmatched_receipts(*session_, kCompany, 0).empty());
}

TEST_F(PurchaseOrderTest, ASecondInvoiceOverTheSameRowsIsRefusedAndWritesNothing) {
    const long long po = order(kCompany, "ACME1", "0000101");
    journal(kCompany, 101, "REC", "2", "50.00");
    journal(kCompany, 101, "REC", "1", "100.00", "", "PART-2");
    // The two receipts, 2 x 50.00 and 1 x 100.00, make up the 200.00 that invoice() carries.
    const std::string result =
        pricing_result(unmatched_receipts(*session_, kCompany, po), {true, true});
    // Both clerks priced the order before either saved.
    save_invoice(*session_, invoice(po, result), {});
    // The first save must stamp both receipts and mark the order as invoiced. The refusal below
    // rests on these stamps.
    for (const auto& row : rows("pt007")) EXPECT_EQ("*", textOf(row.at("pt716")));
    EXPECT_TRUE(rows("po001")[0].at("po160").asBool());
    // Taken after the first save, so the comparison at the end shows that the refused one added
    // nothing to the register or its lines.
    const auto registerBefore = rows("pa003");
    const auto linesBefore = rows("pa001");
    // Caught by hand because the kind of refusal and the order number in its message are checked,
    // not just that something was thrown.
    try {
        save_invoice(*session_, invoice(po, result), {});
        ADD_FAILURE() << "saved twice";
    } catch (const PayableError& e) {
        EXPECT_EQ(Refusal::AlreadyMatched, e.refusal());
        EXPECT_NE(std::string::npos, std::string(e.what()).find("{0000101}")) << e.what();
    }
    EXPECT_EQ(registerBefore, rows("pa003"));
    EXPECT_EQ(linesBefore, rows("pa001"));
}

TEST_F(PurchaseOrderTest, OneRowMatchedMeanwhileRefusesTheWholeSave) {
    const long long po = order(kCompany, "ACME1", "0000101", "", false, "H");
    const long long a = journal(kCompany, 101, "REC", "2", "50.00");
    journal(kCompany, 101, "REC", "1", "100.00", "", "PART-2");
    const std::string result =
        pricing_result(unmatched_receipts(*session_, kCompany, po), {true, true});
    {
        // A second session plays the other user. It ends with this block, after the pricing and
        // before the save, so the save meets a row changed since its result was built.
        std::unique_ptr<db::Session> other = newSession();
        db::Cursor& rows = other->use("pt007");
        rows.go(a);
        rows.replace("pt716", "*");
    }
    EXPECT_THROW(save_invoice(*session_, invoice(po, result), {}), PayableError);
    EXPECT_TRUE(rows("pa003").empty());
    EXPECT_FALSE(rows("po001")[0].at("po160").asBool());
    // The second row was still free to match and must stay unstamped, so that it can be priced
    // again.
    EXPECT_EQ("", textOf(rows("pt007")[1].at("pt716")));
}

}  // namespace
}  // namespace torq::payables

// Header totals from a document's lines: the worked document through the
// tax rule, and a table of documents of every type whose category totals
// must equal their lines' gross with each share where its pay type puts it.
#include "service/ro_totals.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "service/ro_taxes.h"
#include "support/service_fixture.h"

namespace torq::service {
namespace {

using testing::kCompany;

Decimal d(const char* s) {
    return Decimal::parse(s);
}
Value text(const char* s) {
    return Value::character(s);
}
Value number(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

db::FieldValues labour(int line, const char* code, const char* amount, const char* payType = "",
                       const char* discount = "0") {
    return {{"oe202", whole(line)},
            {"oe203", text(code)},
            {"oe205", number(amount)},
            {"oe216", number(discount)},
            {"oe217", text(payType)}};
}
db::FieldValues part(int labourLine, int partLine, long long quantity, const char* price,
                     const char* discount = "0") {
    return {{"oe302", whole(labourLine)}, {"oe303", whole(partLine)}, {"oe304", text("P-1")},
            {"oe307", whole(quantity)},   {"oe308", number(price)},   {"oe316", number(discount)}};
}
db::FieldValues product(int line, long long quantity, const char* price,
                        const char* discount = "0") {
    return {{"oe402", whole(line)},
            {"oe404", text("ITEM")},
            {"oe407", whole(quantity)},
            {"oe408", number(price)},
            {"oe417", number(discount)}};
}

class RoTotalsTest : public testing::ServiceTest {
  protected:
    RoHeaderTotals totalsOf(const testing::TestDocument& doc, const char* typedDiscount = "0") {
        testing::writeDocument(*session_, doc);
        RepairOrderStore store(*session_, kCompany, Generation::current());
        EXPECT_TRUE(store.find(doc.number));
        const RoLines lines = readStoredLines(*session_, store, doc.number);
        return headerTotals(lines, store.header().text("oe146"), store.header().text("oe1i0"),
                            d(typedDiscount));
    }
};

TEST_F(RoTotalsTest, TheWorkedDocumentTotalsThroughTheTaxRule) {
    testing::TestDocument doc;
    doc.number = "0000001";
    doc.header = {
        {"oe146", text("RO")},      {"oe189", number("12.50")}, {"oe190", Value::logical(true)},
        {"oe138", number("20.00")}, {"oe143", number("5")},     {"oe144", number("10")},
        {"oe111", text("ON")}};
    doc.labour = {labour(1, "BRAKES", "200.00")};
    doc.parts = {part(1, 1, 5, "20.00")};
    const RoHeaderTotals totals = totalsOf(doc, "10.00");
    EXPECT_EQ(d("200.00"), totals.labour.total);
    EXPECT_EQ(d("100.00"), totals.parts.total);
    EXPECT_EQ(d("10.00"), totals.discount);

    RepairOrderStore store(*session_, kCompany, Generation::current());
    ASSERT_TRUE(store.find(doc.number));
    applyHeaderTotals(store.header(), totals);
    const RoTaxResult taxes =
        recalc_payment(readRoTaxHeader(store.header()), {"CAN", "ON ", std::string(150, '0')});
    EXPECT_EQ(d("370.88"), taxes.invoiceTotal);
}

// One document of each type with lube, sublet, warranty, internal and
// discounted lines: the four category totals add up to the lines' gross,
// each share follows its pay type (parts their labour line's, products the
// document's), and the discount is the lines' plus the typed one.
TEST_F(RoTotalsTest, EveryDocumentTypeKeepsTheHeaderEqualToItsLines) {
    struct Case {
        const char* type;
        const char* internalMark;
        PayShare productShare;
    };
    const Case cases[] = {{"RO", "", PayShare::Customer}, {"RO", "IN", PayShare::Internal},
                          {"WR", "", PayShare::Warranty}, {"WH", "", PayShare::Customer},
                          {"CR", "", PayShare::Customer}, {"DR", "", PayShare::Customer},
                          {"IN", "", PayShare::Internal}, {"PT", "", PayShare::Customer},
                          {"RT", "", PayShare::Customer}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.internalMark);
        testing::TestDocument doc;
        doc.number = std::to_string(100 + ++n);
        doc.header = {{"oe146", text(c.type)}, {"oe1i0", text(c.internalMark)}};
        doc.labour = {labour(1, "BRAKES", "80.00", "", "5.00"),  // customer, discounted
                      labour(2, "QUICK LUBE", "30.00", "WR"),    // lube by its name
                      labour(3, "SUBLET GLASS", "45.50", "IN"),  // sublet by its name
                      labour(4, "ALIGN", "60.00", "WR")};
        doc.parts = {part(1, 1, 3, "10.00", "1.50"),  // follows line 1: customer
                     part(2, 1, 2, "7.25"),           // follows line 2: warranty
                     part(3, 1, 1, "19.99"),          // follows line 3: internal
                     part(9, 1, 1, "4.00")};          // no such line: customer
        doc.products = {product(1, 4, "2.50", "0.25")};
        const RoHeaderTotals t = totalsOf(doc, "3.00");

        const Decimal labourGross = d("80.00") + d("30.00") + d("45.50") + d("60.00");
        const Decimal partsGross = d("30.00") + d("14.50") + d("19.99") + d("4.00") + d("10.00");
        EXPECT_EQ(labourGross + partsGross,
                  t.labour.total + t.lube.total + t.sublet.total + t.parts.total);
        EXPECT_EQ(d("140.00"), t.labour.total);
        EXPECT_EQ(d("30.00"), t.lube.total);
        EXPECT_EQ(d("45.50"), t.sublet.total);
        EXPECT_EQ(d("30.00") + d("14.50") + d("19.99") + d("4.00") + d("10.00"), t.parts.total);
        EXPECT_EQ(d("60.00"), t.labour.warranty);
        EXPECT_EQ(Decimal(), t.labour.internal);
        EXPECT_EQ(d("30.00"), t.lube.warranty);
        EXPECT_EQ(d("45.50"), t.sublet.internal);
        const Decimal productGross = d("10.00");
        const Decimal warrantyParts =
            d("14.50") + (c.productShare == PayShare::Warranty ? productGross : Decimal());
        const Decimal internalParts =
            d("19.99") + (c.productShare == PayShare::Internal ? productGross : Decimal());
        EXPECT_EQ(warrantyParts, t.parts.warranty);
        EXPECT_EQ(internalParts, t.parts.internal);
        // 5.00 on labour, 3 x 1.50 on a part, 4 x 0.25 on a product, 3.00 typed.
        EXPECT_EQ(d("10.50"), t.lineDiscounts);
        EXPECT_EQ(d("13.50"), t.discount);
    }
}

}  // namespace
}  // namespace torq::service

// The closing rules: the typed number, the payment boxes, loading with the
// totals of the stored lines, the save under the row lock and the sync id.
#include "service/ro_closing.h"

#include <gtest/gtest.h>

#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "service/oe_srch.h"
#include "shell/counters.h"
#include "support/service_fixture.h"

namespace torq::service {
namespace {

using testing::kCompany;
using testing::TestDocument;

Decimal d(const char* s) {
    return Decimal::parse(s);
}
Value text(const char* s) {
    return Value::character(s);
}
Value amount(const char* s) {
    return Value::numeric(d(s));
}

// The number is read from the digits at the front once leading blanks are passed, then filled with
// zeros to seven places: "12AB" stops at the A and gives 0000012. Text with no leading digit gives
// 0000000, and so does a run too long for seven places, such as 12345678. It is refused whole, not
// cut to its first seven digits. The twenty nines check that a very long run ends the same way.
TEST(RoClosing, TheTypedNumberIsItsLeadingDigitsZeroFilled) {
    const std::pair<const char*, const char*> cases[] = {
        {"123", "0000123"},   {" 45  ", "0000045"},     {"12AB", "0000012"},
        {"A12", "0000000"},   {"*AUTO*", "0000000"},    {"", "0000000"},
        {"0000123", "0000123"}, {"12345678", "0000000"}, {"99999999999999999999", "0000000"},
    };
    for (const auto& [typed, want] : cases) EXPECT_EQ(want, closingNumber(typed)) << typed;
}

TEST(RoClosing, TheLookUpAnswerGivesARecordNumber) {
    // The answer may carry blanks before the number, and other text after it as long as a blank
    // comes between.
    EXPECT_EQ(42, searchAnswerRecno("        42"));
    EXPECT_EQ(42, searchAnswerRecno("42        MORE"));
    EXPECT_EQ(0, searchAnswerRecno("EXIT"));
    EXPECT_EQ(0, searchAnswerRecno(""));
    // A digit run that meets a letter is no number at all: this gives 0, not 4.
    EXPECT_EQ(0, searchAnswerRecno("4x2"));
    // What the look-up answers for a pick: the number, a blank, its filter.
    EXPECT_EQ(42, searchAnswerRecno(resultString(searchMode("ADJUSTMENT"), 42, "EMPTY(oe147)")));
    // Eight digits fill the number completely, and the single blank after them is what keeps the
    // filter text out of it.
    EXPECT_EQ(12345678, searchAnswerRecno("12345678 EMPTY(oe147)"));
}

TEST(RoClosing, ExactlyOneBoxIsTickedAfterAnyClick) {
    const Decimal total = d("370.88");
    ClosingPayment p;  // as opened: Invoice ticked, amount 0
    // An empty result means the click changed nothing, so the caller has no fields to open or
    // close. The kind stays empty because it is set by a click that moves the tick, not by opening
    // the screen.
    EXPECT_FALSE(clickPaymentBox(p, PaymentBox::Invoice, total));  // a second click keeps it
    EXPECT_EQ("", p.kind);

    // Cash on a zero amount takes the total.
    auto open = clickPaymentBox(p, PaymentBox::Cash, total);
    ASSERT_TRUE(open);
    EXPECT_EQ(d("370.88"), p.amount);
    EXPECT_EQ("CASH", p.kind);
    EXPECT_TRUE(open->amount);
    EXPECT_FALSE(open->cardAndExpiry);

    // Visa after Cash: card and expiry open and blank, the amount stays.
    p.card = "4111111111111111";
    // A nonzero amount different from the total shows that changing boxes keeps what was typed.
    // Were the total taken again, 370.88 would replace the 100.00 here.
    p.amount = d("100.00");
    open = clickPaymentBox(p, PaymentBox::Visa, total);
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->cardAndExpiry);
    EXPECT_FALSE(open->chequeNumber);
    EXPECT_EQ("", p.card);
    EXPECT_EQ(d("100.00"), p.amount);
    EXPECT_EQ("VISA", p.kind);
    p.card = "4111";
    // A second click on the ticked box must not blank the card a second time, or a stray click
    // would lose the digits just typed.
    EXPECT_FALSE(clickPaymentBox(p, PaymentBox::Visa, total));  // changes nothing
    EXPECT_EQ("4111", p.card);

    // Invoice sets 0.00 and closes every field; Cash afterwards takes the total.
    open = clickPaymentBox(p, PaymentBox::Invoice, total);
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->amount || open->cardAndExpiry || open->chequeNumber);
    // The zero set here has an effect on the next click: Cash finds a zero amount and takes 370.88
    // again, where the earlier 100.00 would have stayed.
    EXPECT_EQ(d("0.00"), p.amount);
    clickPaymentBox(p, PaymentBox::Cash, total);
    EXPECT_EQ(d("370.88"), p.amount);

    // Clicks go through the boxes in the order of their enum values, with p carried from one to
    // the next, so each round also shows that the tick of the round before was taken away.
    for (int b = 0; b < kPaymentBoxes; ++b) {
        clickPaymentBox(p, static_cast<PaymentBox>(b), total);
        int ticked = 0;
        for (bool t : p.ticked) ticked += t;
        EXPECT_EQ(1, ticked);
        // ticked is indexed by the value of PaymentBox, so the order of the enum and of the array
        // must stay the same.
        EXPECT_TRUE(p.ticked[b]);
    }
    EXPECT_TRUE(paymentFieldsOf(PaymentBox::Cheque).chequeNumber);
    // Indexed by the value of PaymentBox: the box with value 0 needs six tabs, the one with value
    // 6 none and the last one seven. A new box or a changed enum order needs a matching entry
    // here, since the loop runs to kPaymentBoxes.
    const int tabs[] = {6, 5, 4, 3, 2, 1, 0, 7};
    for (int b = 0; b < kPaymentBoxes; ++b)
        EXPECT_EQ(tabs[b], tabsAfterEnter(static_cast<PaymentBox>(b)));
}

TEST(RoClosing, ACardKeepsOnlyItsLastFourCharacters) {
    // Trailing blanks are dropped before the last four characters are picked. Twenty characters
    // with four blanks leave sixteen, which give twelve stars and 1111; without the trim the
    // visible part would be blanks.
    EXPECT_EQ("************1111", maskedCard("4111111111111111    "));
    // Four characters or fewer have nothing in front to cover and come back as they are, while
    // five characters get one star.
    EXPECT_EQ("1234", maskedCard("1234"));
    EXPECT_EQ("", maskedCard("   "));
    EXPECT_EQ("*2345", maskedCard("12345"));
}

// Supplies a standard open order, a way to write it and a way to read its header back from the
// table. Tests start from openOrder and change the few fields they are about.
class RoClosingStored : public testing::ServiceTest {
  protected:
    ClosingContext context() const { return {kCompany, {"CAN", "ON", std::string(120, '0')}}; }

    // An open customer-pay order: labour 200.00, parts 100.00, GST 5, PST 10.
    TestDocument openOrder(const char* number, const char* type = "RO") {
        // The figures are chosen so the total is easy to follow: 200.00 + 100.00 = 300.00, plus 5%
        // (15.00) and 10% (30.00) makes the 345.00 that several tests expect. An empty oe147 marks
        // the order as open. The blanks after the street and the make are there to show that
        // joined texts are trimmed.
        TestDocument doc;
        doc.number = number;
        doc.header = {{"oe146", text(type)},      {"oe147", text("")},
                      {"oe104", text("JOHN")},    {"oe105", text("Q")},
                      {"oe106", text("DOE")},     {"oe108", text("1 MAIN ST  ")},
                      {"oe109", text("UNIT 4")},  {"oe120", text("FORD  ")},
                      {"oe121", text("F150")},    {"oe150", amount("200.00")},
                      {"oe151", amount("100.00")}, {"oe143", amount("5")},
                      {"oe144", amount("10")}};
        return doc;
    }

    void write(const TestDocument& doc) { testing::writeDocument(*session_, doc); }

    // The stored header of `number`, read afresh.
    template <class F>
    void withHeader(const char* number, F check) {
        db::Cursor& c = session_->use("oe001", "check_header");
        c.setOrder("OE001A");
        // The key is the company filled to five characters, followed by the seven-digit number. If
        // it is not found, ASSERT_TRUE leaves this helper alone: check does not run, the test
        // counts as failed, and the caller goes on.
        ASSERT_TRUE(c.seek(std::string("SRV  ") + number));
        check(c);
        session_->close("check_header");
    }
};

TEST_F(RoClosingStored, LoadsEveryTypeByNumberAndByRecord) {
    write(openOrder("0000123"));
    write(openOrder("0000200", "PT"));
    write(openOrder("0000201", "RT"));
    write(openOrder("0000202", "IN"));
    // This order has a person's name in its header as well as [INTERNAL] in oe107. The loaded name
    // must be the one in oe107, so that field wins over the joined first, middle and last names.
    TestDocument internalCustomer = openOrder("0000300");
    internalCustomer.header.push_back({"oe107", text("[INTERNAL]")});
    internalCustomer.header.push_back({"oe1i0", text("IN")});
    write(internalCustomer);

    const auto loaded = loadClosingDocument(*session_, context(), "123");
    ASSERT_TRUE(loaded);
    EXPECT_EQ("0000123", loaded->number);
    EXPECT_EQ("JOHN Q DOE", loaded->customerName);
    EXPECT_EQ("1 MAIN ST UNIT 4", loaded->address);
    EXPECT_EQ("FORD F150", loaded->makeModel);
    EXPECT_EQ(d("200.00"), loaded->customerLabour);
    // 300.00 of labour and parts plus 15.00 and 30.00 of tax.
    EXPECT_EQ(d("345.00"), loaded->taxes.customerTotal);

    // A typed text without leading digits becomes 0000000, which finds no document, just as the
    // unused number 999 finds none.
    EXPECT_FALSE(loadClosingDocument(*session_, context(), "A12"));
    EXPECT_FALSE(loadClosingDocument(*session_, context(), "999"));
    // Parts invoices, parts returns and internal sales load like the others.
    for (const char* n : {"200", "201", "202"}) {
        const auto other = loadClosingDocument(*session_, context(), n);
        ASSERT_TRUE(other) << n;
        EXPECT_EQ("0000" + std::string(n), other->number);
        EXPECT_EQ(d("345.00"), other->taxes.customerTotal) << n;
        // The record number kept in the loaded document must lead back to the same document by the
        // other way of loading.
        const auto byRecord = loadClosingDocumentAt(*session_, context(), other->recno);
        ASSERT_TRUE(byRecord) << n;
        EXPECT_EQ(other->number, byRecord->number);
    }
    const auto internal = loadClosingDocument(*session_, context(), "300");
    ASSERT_TRUE(internal);
    EXPECT_EQ("[INTERNAL]", internal->customerName);

    // By record number, as the look-up answers.
    const auto again = loadClosingDocumentAt(*session_, context(), loaded->recno);
    ASSERT_TRUE(again);
    EXPECT_EQ("0000123", again->number);
    // Record 0, which searchAnswerRecno gives for no pick, and a record that does not exist both
    // load nothing.
    EXPECT_FALSE(loadClosingDocumentAt(*session_, context(), 0));
    EXPECT_FALSE(loadClosingDocumentAt(*session_, context(), 999));
}

TEST_F(RoClosingStored, AnOrderWhoseLinesCameWithoutTotalsShowsTheirTotals) {
    TestDocument converted = openOrder("0000400");
    // Replaces the whole header of openOrder, so the labour and parts totals in oe150 and oe151
    // are absent and have to come from the lines.
    converted.header = {{"oe146", text("RO")}, {"oe106", text("DOE")}, {"oe143", amount("5")},
                        {"oe144", amount("10")}};
    converted.labour = {{{"oe202", Value::numeric(Decimal::fromInt(1))},
                         {"oe203", text("BRAKES")},
                         {"oe205", amount("150.00")}}};
    converted.parts = {{{"oe302", Value::numeric(Decimal::fromInt(1))},
                        {"oe303", Value::numeric(Decimal::fromInt(1))},
                        {"oe304", text("PAD")},
                        {"oe307", amount("2")},
                        {"oe308", amount("25.00")}}};
    write(converted);
    const auto loaded = loadClosingDocument(*session_, context(), "400");
    ASSERT_TRUE(loaded);
    // Labour comes from the one line's 150.00 and parts from 2 x 25.00. The taxes are then worked
    // out on these sums, not on the zeros in the stored header.
    EXPECT_EQ(d("150.00"), loaded->customerLabour);
    EXPECT_EQ(d("50.00"), loaded->customerParts);
    EXPECT_EQ(d("230.00"), loaded->taxes.customerTotal);  // 200.00 + 10.00 GST + 20.00 PST
    // Loading writes nothing.
    withHeader("0000400", [](db::Cursor& c) { EXPECT_EQ(d("0"), c.decimal("oe150")); });
}

TEST_F(RoClosingStored, SaveWritesThePaymentMaskedAndClearsTheSecondPayment) {
    TestDocument doc = openOrder("0000123");
    doc.header.push_back({"oe179", Value::logical(true)});  // loaded with Visa
    doc.header.push_back({"oe183", Value::logical(false)});
    // These four fields belong to the second payment. They are stored with values opposite to the
    // cleared ones, so the checks after the save can tell a reset from a field that was never
    // touched.
    doc.header.push_back({"oe1a4", Value::logical(true)});
    doc.header.push_back({"oe1b1", Value::logical(false)});
    doc.header.push_back({"oe1a0", text("778")});
    doc.header.push_back({"oe1a3", amount("12.00")});
    write(doc);
    auto loaded = loadClosingDocument(*session_, context(), "123");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->payment.ticked[static_cast<int>(PaymentBox::Visa)]);

    // Saved without a click: the flag stays, the kind text is empty.
    ASSERT_TRUE(saveClosingPayment(*session_, context(), *loaded, loaded->payment).saved);
    withHeader("0000123", [](db::Cursor& c) {
        EXPECT_EQ("", c.text("oe137"));
        EXPECT_TRUE(c.logical("oe179"));
        EXPECT_FALSE(c.logical("oe1a4"));
        EXPECT_TRUE(c.logical("oe1b1"));
        EXPECT_EQ("", c.text("oe1a0"));
        EXPECT_EQ(d("0"), c.decimal("oe1a3"));
    });

    ClosingPayment p = loaded->payment;
    // The stored amount is zero, so this click takes the 345.00 that oe175 must show after the
    // save.
    clickPaymentBox(p, PaymentBox::MasterCard, loaded->taxes.customerTotal);
    p.card = "5500000000000004";
    p.expiry = "12/29";
    // Uses the same loaded copy as the first save. An earlier save of the payment does not stand
    // in the way, because the document has not been closed since it was loaded.
    ASSERT_TRUE(saveClosingPayment(*session_, context(), *loaded, p).saved);
    withHeader("0000123", [](db::Cursor& c) {
        EXPECT_EQ("M/C", c.text("oe137"));
        EXPECT_TRUE(c.logical("oe180"));
        EXPECT_FALSE(c.logical("oe179"));
        EXPECT_EQ("************0004", c.text("oe173"));
        // The expiry is given above, yet oe174 stays blank after the save.
        EXPECT_EQ("", c.text("oe174"));
        EXPECT_EQ(d("345.00"), c.decimal("oe175"));
    });
    // Loaded again, the card shows masked.
    EXPECT_EQ("************0004",
              loadClosingDocument(*session_, context(), "123")->payment.card);
}

TEST_F(RoClosingStored, ADocumentClosedOrRemovedSinceLoadingIsLeftAlone) {
    write(openOrder("0000123"));
    write(openOrder("0000124"));
    const auto first = loadClosingDocument(*session_, context(), "123");
    const auto second = loadClosingDocument(*session_, context(), "124");
    ASSERT_TRUE(first && second);

    // A second session plays the other user, changing both headers after they were loaded and
    // before they are saved.
    auto other = newSession();
    db::Cursor& c = other->use("oe001", "other_header");
    c.go(first->recno);
    c.replace("oe147", "H");
    c.go(second->recno);
    // A removed header is marked deleted and also has its oe100 blanked; the save must notice this
    // although it still knows the record number.
    c.markDeleted();
    c.replace("oe100", "");
    other->close("other_header");

    ClosingPayment p = first->payment;
    clickPaymentBox(p, PaymentBox::Cash, first->taxes.customerTotal);
    const ClosingSave closed = saveClosingPayment(*session_, context(), *first, p);
    EXPECT_FALSE(closed.saved);
    EXPECT_EQ("R.O. #0000123 HAS ALREADY BEEN CLOSED BY ANOTHER USER", closed.message);
    // The refused save left the flag of the Cash box unset, so nothing of the payment reached the
    // header.
    withHeader("0000123", [](db::Cursor& c) { EXPECT_FALSE(c.logical("oe176")); });

    // A removed document is refused with the same words as a closed one, under its own number.
    const ClosingSave gone = saveClosingPayment(*session_, context(), *second, p);
    EXPECT_FALSE(gone.saved);
    EXPECT_EQ("R.O. #0000124 HAS ALREADY BEEN CLOSED BY ANOTHER USER", gone.message);

    // A document closed before it was loaded still takes its payment.
    const auto closedOne = loadClosingDocument(*session_, context(), "123");
    // The save compares the state at loading with the state under the lock. Here oe147 was already
    // H when the document was loaded, so nothing has changed meanwhile and the payment is
    // accepted.
    ASSERT_TRUE(closedOne);
    EXPECT_TRUE(saveClosingPayment(*session_, context(), *closedOne, p).saved);
}

TEST_F(RoClosingStored, SyncIdsStartAtOneAndWrapToTwo) {
    EXPECT_EQ(1, get_sync_id(*session_, kCompany));
    EXPECT_EQ(2, get_sync_id(*session_, kCompany));
    // The callback ignores the current value and puts 9999999 in its place, which saves drawing
    // millions of ids to reach the end of the range.
    db::changeCounter(*session_, shell::counterRow(kCompany, "025"),
                      [](std::optional<long long>) { return std::optional<long long>(9999999); });
    // After the wrap the next id is 2. The id 1 is given by a counter that has not been used yet.
    EXPECT_EQ(2, get_sync_id(*session_, kCompany));
}

}  // namespace
}  // namespace torq::service

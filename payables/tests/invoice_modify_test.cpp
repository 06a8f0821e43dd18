// Inquire and Modify of saved payable invoices: the invoice a pick names as
// the entry shows it, the derived percentages, the history references, the
// duplicate reference of Modify, and Accept's write, refusals and the
// invoice posted meanwhile.
#include "payables/invoice_modify.h"

#include <gtest/gtest.h>

#include "payables/payable_register.h"
#include "platform/db/cursor.h"
#include "support/invoice_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// Most tests follow one path: save an invoice, find it through the selector list, load it as
// shown, turn that into Modify's values, change a few of them and hand them to accept_modify().
// The stored register row and document line are then read back to see what was written and what
// was left alone.
class InvoiceModifyTest : public InvoiceTest {
  protected:
    // The pick goes through the selector's result text and is parsed back, so every test using it
    // also checks that the two agree. A control number not listed records a failure and gives an
    // empty pick, without ending the test.
    InvoicePick pickOf(const std::string& control) {
        for (const InvoicePickRow& r :
             invoicePickRows(*session_, kCompany, InvoicePickList::Selector))
            if (r.control == control) return parseInvoicePick(invoiceSelectorResult(&r));
        ADD_FAILURE() << control << " not listed";
        return {};
    }
    ShownInvoice shown(const std::string& control, const char* province = "ON") {
        // If nothing can be shown, the failure is recorded and a default invoice returned, so the
        // caller runs on with empty values.
        std::optional<ShownInvoice> s = shownInvoice(*session_, pickOf(control), {}, province);
        EXPECT_TRUE(s.has_value());
        return s.value_or(ShownInvoice());
    }
    // Modify's values of a shown invoice, unchanged.
    ModifyValues valuesOf(const ShownInvoice& s, long long recno) {
        // Amounts are taken from the figures and not from the stored row, because a credit note is
        // stored negative but shown positive. The kind travels along with them.
        ModifyValues v;
        v.company = kCompany;
        v.registerRecno = recno;
        v.supplier = s.stored.supplier;
        v.control = s.stored.control;
        // This records the posted state as it was at loading. It lets accept_modify() tell an
        // invoice that was already posted, answered with Written, from one posted in the meantime,
        // answered with HeaderOnly.
        v.loadedPosted = !s.stored.posted.empty();
        v.kind = s.kind;
        v.date = s.stored.date;
        v.currency = s.stored.currency;
        v.province = s.stored.province;
        v.reference = s.reference;
        v.due = s.stored.due;
        v.discountDate = s.stored.discountDate;
        v.termsPercent = s.figures.termPercent;
        v.termsAmount = s.figures.termDiscount;
        v.job = s.stored.job;
        // Stored lines are numbered from 1, the two arrays from 0.
        for (int n = 1; n <= kDistributionLines; ++n)
            v.lines[size_t(n - 1)] = {s.stored.line(n).account, s.figures.lines[size_t(n - 1)],
                                      s.stored.line(n).vin};
        return v;
    }
};

// GST of 5.00 on 100.00 shows as 5 percent with a total of 105.00, all positive, although the
// stored amounts are negative.
TEST_F(InvoiceModifyTest, ACreditNoteShowsPositiveAndIsStoredNegativeAgainAfterAccept) {
    const std::string control = save(
        {.creditNote = true, .amount = "100.00", .gst = "5.00", .lines = {{"6200", "100.00", ""}}});
    ShownInvoice s = shown(control);
    EXPECT_EQ("C/N", s.type);
    EXPECT_EQ(money("100.00"), s.figures.lines[0]);
    EXPECT_EQ(money("5.00"), s.figures.gst);
    EXPECT_EQ(money("105.00"), s.figures.total);
    EXPECT_EQ(money("5.00"), s.figures.gstPercent);
    EXPECT_EQ(money("100.00"), s.figures.distributionTotal);
    ModifyValues v = valuesOf(s, pickOf(control).registerRecno);
    // The 100.00 is split into 90.00 and 10.00, so the distribution still adds up. Accept stores
    // the two as -90.00 and -10.00, while the GST and the document line's -105.00 stay as they
    // were.
    v.lines[0].amount = money("90.00");
    v.lines[1] = {"6300", money("10.00"), ""};
    v.reference = "CN-2";
    EXPECT_EQ(ModifyOutcome::Written, accept_modify(*session_, v));
    const auto row = registerRow(control);
    EXPECT_EQ(money("-90.00"), row.at("pa313").asDecimal());
    EXPECT_EQ(money("-10.00"), row.at("pa315").asDecimal());
    EXPECT_EQ(money("-5.00"), row.at("pa307").asDecimal());  // not rewritten
    const auto line = rowsWhere("pa001", "pa102", control).at(0);
    EXPECT_EQ("CN-2", textOf(line.at("pa109")));
    EXPECT_EQ(money("-105.00"), line.at("pa106").asDecimal());
}

// In the second case discount and freight cancel out, so 33.33 on 1000.00 gives 3.33 percent. For
// PEI the PST is measured on the amount with GST: 105.00 on 1050.00 is 10 percent. A zero subtotal
// gives zero percentages instead of a division by zero.
TEST_F(InvoiceModifyTest, ThePercentagesAreDerivedFromTheStoredAmounts) {
    const struct {
        const char* what;
        const char *amount, *discount, *freight, *gst, *pst;
        const char* province;
        const char* gstPercentBefore;
        const char *gstPercent, *pstPercent, *gstShown;
    } cases[] = {
        {"plain", "1000.00", "0.00", "0.00", "50.00", "80.00", "ON", "0", "5.00", "8.00", "50.00"},
        {"discount and freight", "1000.00", "100.00", "100.00", "33.33", "0.00", "ON", "0", "3.33",
         "0.00", "33.33"},
        {"PEI compounds", "1000.00", "0.00", "0.00", "50.00", "105.00", "PEI", "0", "5.00", "10.00",
         "50.00"},
        {"a zero subtotal", "100.00", "100.00", "0.00", "0.00", "0.00", "ON", "0", "0.00", "0.00",
         "0.00"},
        {"a zero amount keeps a percent", "0.00", "0.00", "0.00", "7.00", "0.00", "ON", "5.00",
         "5.00", "0.00", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceFigures f;
        f.amount = money(c.amount);
        f.discount = money(c.discount);
        f.freight = money(c.freight);
        f.gst = money(c.gst);
        f.pst = money(c.pst);
        // The percentage present before the call matters only in the last case: with a zero amount
        // nothing can be derived, so the 5.00 is kept and the GST of 7.00 becomes 0.00.
        f.gstPercent = money(c.gstPercentBefore);
        derivePercents(f, c.province);
        EXPECT_EQ(money(c.gstPercent), f.gstPercent);
        EXPECT_EQ(money(c.pstPercent), f.pstPercent);
        EXPECT_EQ(money(c.gstShown), f.gst);
    }
}

TEST_F(InvoiceModifyTest, APostedInvoiceKeepsItsLinesAndAnUnpostedOneIsStoredAsTyped) {
    for (bool posted : {true, false}) {
        SCOPED_TRACE(posted ? "posted" : "unposted");
        const std::string control = save({.lines = {{"6200", "100.00", ""}}});
        // Posting comes before loading, so the values already know of it and Accept answers
        // Written in both rounds. The date is changed either way; accounts, amounts, VIN and job
        // are changed only on the unposted invoice.
        if (posted) mark_register_posted(*session_, kCompany, kSupplier, control);
        const ShownInvoice s = shown(control);
        ModifyValues v = valuesOf(s, pickOf(control).registerRecno);
        v.lines[0] = {"6300", money("70.00"), kStockVin};  // no longer adds up
        v.job = "JOB9";
        v.date = day(2024, 6, 1);
        EXPECT_EQ(ModifyOutcome::Written, accept_modify(*session_, v));
        const auto row = registerRow(control);
        EXPECT_EQ(day(2024, 6, 1), row.at("pa303").asDate());
        EXPECT_EQ(posted ? "6200" : "6300", textOf(row.at("pa312")));
        EXPECT_EQ(money(posted ? "100.00" : "70.00"), row.at("pa313").asDecimal());
        EXPECT_EQ(posted ? "" : kStockVin, textOf(row.at("pa342")));
        EXPECT_EQ(posted ? "" : "JOB9", textOf(row.at("pa3b6")));
        EXPECT_EQ(money("100.00"), vehicleField("ve126"));  // costs never change
    }
}

// Once paid in full, the invoice has no line left in pa001, so Accept must write the reference and
// due date to its line in pa002.
TEST_F(InvoiceModifyTest, APaidOffInvoiceIsChangedOnItsHistoryLine) {
    const std::string control = save({.payment = "Cash", .paid = "100.00"});
    ASSERT_TRUE(rowsWhere("pa001", "pa102", control).empty());
    ModifyValues v = valuesOf(shown(control), pickOf(control).registerRecno);
    v.reference = "PAID-1";
    v.due = day(2024, 7, 1);
    EXPECT_EQ(ModifyOutcome::Written, accept_modify(*session_, v));
    // The control number may have several history lines, and "  0" in pa203 picks out the
    // document's own. The flag keeps the test from passing when the loop meets no such line.
    bool found = false;
    for (const auto& line : rowsWhere("pa002", "pa202", control))
        if (textOf(line.at("pa203")) == "  0") {
            found = true;
            EXPECT_EQ("PAID-1", textOf(line.at("pa209")));
            EXPECT_EQ(day(2024, 7, 1), line.at("pa215").asDate());
        }
    EXPECT_TRUE(found);
}

TEST_F(InvoiceModifyTest, AcceptWritesNothingForARowRemovedReplacedOrVoid) {
    const std::string removed = save({});
    // The values are loaded while the row still exists; once it is deleted, the pick could no
    // longer be made.
    const ModifyValues gone = valuesOf(shown(removed), pickOf(removed).registerRecno);
    {
        db::Cursor& reg = session_->use("pa003", "setup");
        reg.go(gone.registerRecno);
        reg.markDeleted();
        session_->close("setup");
    }
    EXPECT_EQ(ModifyOutcome::NotFound, accept_modify(*session_, gone));
    const std::string kept = save({});
    // The record number alone is not enough for Accept: the row found there must also carry the
    // same control number and company, otherwise the answer is NotFound.
    ModifyValues other = valuesOf(shown(kept), pickOf(kept).registerRecno);
    other.control = "1999998";  // the row at that number is another invoice now
    EXPECT_EQ(ModifyOutcome::NotFound, accept_modify(*session_, other));
    ModifyValues otherCompany = valuesOf(shown(kept), pickOf(kept).registerRecno);
    otherCompany.company = kOtherCompany;
    EXPECT_EQ(ModifyOutcome::NotFound, accept_modify(*session_, otherCompany));
    const long long voidRecno = add_void_placeholder(*session_, kCompany, kSupplier, "1999999");
    // Record number and control number are replaced together, so that the row matches and the
    // refusal comes from its being void, not from a mismatch.
    ModifyValues placeholder = other;
    placeholder.registerRecno = voidRecno;
    placeholder.control = "1999999";
    EXPECT_EQ(ModifyOutcome::Void, accept_modify(*session_, placeholder));
    EXPECT_EQ(day(2024, 5, 10), registerRow(kept).at("pa303").asDate());
}

// Here the posting falls between loading and Accept. The account stays 6200, yet the new reference
// is still written, and HeaderOnly tells the caller that only part of the change was taken.
TEST_F(InvoiceModifyTest, AnInvoicePostedSinceItWasLoadedKeepsItsLinesAndSaysSo) {
    const std::string control = save({.lines = {{"6200", "100.00", ""}}});
    ModifyValues v = valuesOf(shown(control), pickOf(control).registerRecno);
    mark_register_posted(*session_, kCompany, kSupplier, control);
    v.lines[0].account = "6300";
    v.reference = "LATE";
    EXPECT_EQ(ModifyOutcome::HeaderOnly, accept_modify(*session_, v));
    EXPECT_EQ("6200", textOf(registerRow(control).at("pa312")));
    EXPECT_EQ("LATE", textOf(rowsWhere("pa001", "pa102", control).at(0).at("pa109")));
    EXPECT_NE(std::string::npos, postedMeanwhileMessage(control).find(control));
}

// REF0 to REF4 have a zero amount and count as paid off, which leaves REF5 to REF24 open. Eighteen
// entries from REF24 downwards end at REF7.
TEST_F(InvoiceModifyTest, TheHistoryListsOpenDocumentsFirstHighestFirstAtMost18) {
    std::vector<std::string> saved;
    for (int i = 0; i < 25; ++i)
        saved.push_back(
            save({.amount = i < 5 ? "0.00" : "10.00", .reference = "REF" + std::to_string(i)}));
    save({.supplier = kOtherSupplier, .reference = "OTHER"});
    const auto short18 = supplierReferences(*session_, kCompany, kSupplier, 18);
    ASSERT_EQ(18u, short18.size());
    EXPECT_EQ("REF24", short18[0]);  // open, highest control number first
    EXPECT_EQ("REF7", short18[17]);
    // A limit of 0 means no limit. The 20 open documents fill indexes 0 to 19, ending with REF5,
    // and the paid-off ones follow from REF4 down to REF0. The other supplier's invoice is not
    // counted.
    const auto all = supplierReferences(*session_, kCompany, kSupplier, 0);
    ASSERT_EQ(25u, all.size());
    EXPECT_EQ("REF5", all[19]);
    EXPECT_EQ("REF4", all[20]);  // then the paid-off ones
    EXPECT_EQ("REF0", all[24]);
    EXPECT_EQ("A\rB\r", historyText({"A", "B"}));
}

// The comparison ignores case and trailing spaces, so "xyz9" and "XYZ9  " both match XYZ9. The
// invoice's own reference is no duplicate of itself, and an empty one never counts.
TEST_F(InvoiceModifyTest, TheDuplicateReferenceOfModifyLooksAtTheOtherDocumentsOnly) {
    const std::string own = save({.reference = "ABC123"});
    const std::string other = save({.reference = "XYZ9"});
    const struct {
        const char* typed;
        bool duplicate;
    } cases[] = {{"ABC123", false}, {"xyz9", true}, {"XYZ9  ", true}, {"", false}, {"NEW", false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.duplicate,
                  isDuplicateReferenceElsewhere(*session_, kCompany, kSupplier, c.typed, own))
            << c.typed;
    // Seen from the other invoice, the same reference is a duplicate, so the exclusion follows the
    // control number passed in.
    EXPECT_TRUE(isDuplicateReferenceElsewhere(*session_, kCompany, kSupplier, "abc123", other));
}

}  // namespace
}  // namespace torq::payables

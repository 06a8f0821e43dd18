// The invoice entry's control numbers and entry checks: the counter's first
// number and wrap, the give-back or placeholder of an abandoned number with
// two workstations, the sync id, the duplicate reference, which boxes run
// which check, the due date, the focus after the terms and the date window.
#include "payables/invoice_entry_checks.h"

#include <gtest/gtest.h>

#include "payables/payable_lines.h"
#include "payables/payable_register.h"
#include "platform/db/cursor.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

class InvoiceEntryChecksTest : public PayableTest {};

// The counter holds the last number given out. Without a row for the company the first number is
// 1000000, and after 9999999 the count goes on at 1000001, not at 1000000.
TEST_F(InvoiceEntryChecksTest, ControlNumbersStartAtAMillionAndWrapToTheSecond) {
    EXPECT_EQ("1000000", get_invoice_number(*session_, kCompany));
    EXPECT_EQ("1000001", get_invoice_number(*session_, kCompany));
    // Each company counts by itself, so the two numbers taken above do not affect this one.
    EXPECT_EQ("1000000", get_invoice_number(*session_, kOtherCompany));
    setCounter(kCompany, "011", 9999999);
    EXPECT_EQ("1000001", get_invoice_number(*session_, kCompany));
}

TEST_F(InvoiceEntryChecksTest, ACancelGivesTheLastNumberBackOrLeavesAPlaceholder) {
    // Add then Cancel at once: the next Add shows the same number.
    setCounter(kCompany, "011", 1000009);
    // The counter stood at 1000009, so this is 1000010, the number the rest of the test is about.
    const std::string first = get_invoice_number(*session_, kCompany);
    // The number is still the last one given out, so the counter can simply step back and no row
    // is needed to account for it.
    EXPECT_EQ(VoidOutcome::GivenBack, voidinvoice(*session_, kCompany, kSupplier, first));
    EXPECT_EQ(first, get_invoice_number(*session_, kCompany));
    EXPECT_TRUE(rows("pa003").empty());
    // Another workstation took 1000011 meanwhile: 1000010 is held by a
    // placeholder and the counter stays.
    std::unique_ptr<db::Session> other = newSession();
    // A second session moves the counter to 1000011. Stepping back now would lead to a number
    // already in use being given out again.
    EXPECT_EQ("1000011", get_invoice_number(*other, kCompany));
    EXPECT_EQ(VoidOutcome::Placeholder, voidinvoice(*session_, kCompany, kSupplier, first));
    EXPECT_EQ(1000011, counter(kCompany, "011"));
    // The placeholder is an ordinary pa003 row with the supplier and the number, "*" in pa323 and
    // an amount of zero, so the abandoned number is accounted for.
    const auto placeholders = rows("pa003");
    ASSERT_EQ(1u, placeholders.size());
    EXPECT_EQ(kSupplier, textOf(placeholders[0].at("pa301")));
    EXPECT_EQ("1000010", textOf(placeholders[0].at("pa302")));
    EXPECT_EQ("*", textOf(placeholders[0].at("pa323")));
    EXPECT_EQ(Decimal(), placeholders[0].at("pa309").asDecimal());
    // No number on the screen, or no counter row: nothing at all.
    EXPECT_EQ(VoidOutcome::Nothing, voidinvoice(*session_, kCompany, kSupplier, ""));
    EXPECT_EQ(VoidOutcome::Nothing, voidinvoice(*session_, kOtherCompany, kSupplier, "1000000"));
    EXPECT_EQ(1u, rows("pa003").size());
    // Voiding for a company without a counter must not create one as a side effect.
    EXPECT_EQ(std::nullopt, counter(kOtherCompany, "011"));
}

// These ids have a counter of their own, "025", apart from the "011" of the control numbers. After
// 9999999 the count goes on at 2, so the 1 given out first is not used again.
TEST_F(InvoiceEntryChecksTest, SyncIdsStartAtOneAndWrapToTwo) {
    EXPECT_EQ(1, getrec_sync_id(*session_, kCompany));
    EXPECT_EQ(2, getrec_sync_id(*session_, kCompany));
    setCounter(kCompany, "025", 9999999);
    EXPECT_EQ(2, getrec_sync_id(*session_, kCompany));
}

TEST_F(InvoiceEntryChecksTest, AReferenceOnFileForTheSupplierIsADuplicateWhateverItsCase) {
    writeDocument(kCompany, kSupplier, "1000001", {{"INV", "500.00"}});
    // An amount of 0.00, as this is the document that is closed to history further down.
    writeDocument(kCompany, kSupplier, "1000002", {{"INV", "0.00"}});
    // Writes the reference on every line of the document: the loop runs to the end of the table
    // and does not stop at the first match.
    const auto setReference = [&](const char* document, const char* reference) {
        db::Cursor& lines = session_->use("pa001", "ref");
        for (lines.goTop(); !lines.eof(); lines.skip())
            if (lines.text("pa102") == document)
                lines.replace("pa109", Value::character(reference));
        session_->close("ref");
    };
    setReference("1000001", "ABC123");
    // Set before the document is closed, because the helper edits pa001 and the closed lines have
    // to carry the reference with them into history.
    setReference("1000002", "PAID-9");
    close_invoice_to_history(*session_, kCompany, kSupplier, "1000002");
    const struct {
        const char* supplier;
        const char* reference;
        // The whole reference is compared without regard to case or trailing blanks, so "ABC123 "
        // matches but the shorter "ABC12" does not. An empty reference is not a duplicate.
        bool duplicate;
    } cases[] = {{kSupplier, "abc123", true},       {kSupplier, "ABC123 ", true},
                 {kSupplier, " ABC123", false},  // a leading blank counts
                 {kSupplier, "paid-9", true},    // paid off, in history
                 {kOtherSupplier, "ABC123", false}, {kSupplier, "", false},
                 {kSupplier, "ABC12", false},       {kSupplier, "' OR '1'='1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.duplicate, isDuplicateReference(*session_, kCompany, c.supplier, c.reference))
            << c.supplier << " " << c.reference;
    // The same supplier and reference under another company do not count.
    EXPECT_FALSE(isDuplicateReference(*session_, kOtherCompany, kSupplier, "ABC123"));
}

TEST_F(InvoiceEntryChecksTest, EachBoxRunsItsChecksOnEntry) {
    // Only a negative amount is refused; zero passes.
    EXPECT_TRUE(amountRefused(money("-5.00")));
    EXPECT_FALSE(amountRefused(money("0.00")));
    // The distribution boxes are recognised by exact name, txtGL1 to txtGL38. Numbers outside that
    // range and a leading zero, as in txtGL01, get no checks. In these rows the amount check
    // appears only together with the duplicate check.
    const struct {
        const char* box;
        bool duplicate, amount;
    } cases[] = {
        {"txtPer1", true, true},     {"txtPA305", true, true},   {"txtPA306", true, true},
        {"cmbType", true, true},     {"txtGL1", true, true},     {"txtGL38", true, true},
        {"txtGL39", false, false},   {"txtGL0", false, false},   {"txtGL01", false, false},
        {"txtPA304", true, false},   {"txtPA307", true, false},  {"txtPer4", true, false},
        {"txtDueDate", true, false}, {"txtPA303", false, false}, {"txtReference", false, false},
        {"txtPA327", false, false},  {"txtPA309", false, false}, {"txtPA3B6", false, false}};
    for (const auto& c : cases) {
        const EntryChecks checks = entryChecksOf(c.box);
        EXPECT_EQ(c.duplicate, checks.duplicate) << c.box;
        EXPECT_EQ(c.amount, checks.amount) << c.box;
    }
}

// In the first-following form the days are a day of the next month: 31 is cut to 28 February, 15
// from December rolls into January of the next year, and 0 gives the 1st. Otherwise the days are
// added to the invoice date. An empty invoice date gives an empty due date.
TEST_F(InvoiceEntryChecksTest, DueDatesFollowTheTerms) {
    const struct {
        Date invoice;
        int days;
        bool firstFollowing;
        Date due;
    } cases[] = {{day(2025, 1, 15), 31, true, day(2025, 2, 28)},
                 {day(2024, 12, 20), 15, true, day(2025, 1, 15)},
                 {day(2025, 3, 9), 0, true, day(2025, 4, 1)},
                 {day(2025, 1, 15), 30, false, day(2025, 2, 14)},
                 {Date(), 30, false, Date()}};
    for (const auto& c : cases)
        EXPECT_EQ(c.due, firstfollowing(c.invoice, c.days, c.firstFollowing)) << c.days;
}

// The result is the box just before the first ticked one in the order Invoice, Cash, Check, Debit,
// Visa, M/C, AMEX, Other. For Other and Check the first in that order is Check, hence Cash,
// although Other is listed first. Invoice has no box before it, so it gives an empty name, as does
// no tick at all.
TEST_F(InvoiceEntryChecksTest, TheFocusAfterTheTermsFollowsTheFirstTickedPayment) {
    const struct {
        std::vector<std::string> ticked;
        const char* focus;
    } cases[] = {{{"Cash"}, "Invoice"},       {{"Check"}, "Cash"}, {{"Debit"}, "Check"},
                 {{"Visa"}, "Debit"},         {{"M/C"}, "Visa"},   {{"AMEX"}, "M/C"},
                 {{"Other"}, "AMEX"},         {{"Invoice"}, ""},   {{}, ""},
                 {{"Other", "Check"}, "Cash"}};  // the order of the boxes decides
    for (const auto& c : cases) EXPECT_EQ(c.focus, paymentPositionAfterTerms(c.ticked));
}

TEST_F(InvoiceEntryChecksTest, TheInvoiceDateMustFallInsideItsWindow) {
    // A fixed day keeps the limits independent of the clock.
    const Date today = day(2025, 6, 15);
    const struct {
        Date date;
        // A supervisor may go back past the 60 days as far as 1 January 1980, but the limit of 365
        // days ahead stays the same. The limits themselves are accepted; one day beyond is
        // refused. An empty date passes.
        bool supervisor;
        InvoiceDateCheck expected;
    } cases[] = {{Date(), false, InvoiceDateCheck::Accepted},
                 {today.addDays(365), false, InvoiceDateCheck::Accepted},
                 {today.addDays(366), false, InvoiceDateCheck::AfterAYear},
                 {today.addDays(366), true, InvoiceDateCheck::AfterAYear},
                 {today.addDays(-60), false, InvoiceDateCheck::Accepted},
                 {today.addDays(-61), false, InvoiceDateCheck::TooEarly},
                 {today.addDays(-61), true, InvoiceDateCheck::Accepted},
                 {day(1980, 1, 1), true, InvoiceDateCheck::Accepted},
                 {day(1979, 12, 31), true, InvoiceDateCheck::TooEarly}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, checkInvoiceDate(c.date, today, c.supervisor))
            << c.date.toDtos() << (c.supervisor ? " supervisor" : "");
}

}  // namespace
}  // namespace torq::payables

// The payment adjustment Save and its posting, its refusals, the entry
// checks, the open-item list with its texts and ageing, the supplier boxes
// and the invoice transfer.
#include <gtest/gtest.h>

#include "ledger/adjustment_entry.h"
#include "payables/adjustments.h"
#include "payables/invoice_transfer.h"
#include "payables/payable_error.h"
#include "payables/payable_lines.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/adjustment_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// Adds two helpers to the shared fixture: a count of the company's open lines and a check that a
// refused save left no trace. The tests that loop over cases call TearDown and SetUp themselves,
// so the count has to be taken again after each SetUp and before the save it is compared with.
class PaymentAdjustmentSave : public AdjustmentTest {
  protected:
    // Counts the pa001 rows of kCompany alone, so an open line of another company does not shift
    // the number.
    size_t openLines() {
        size_t n = 0;
        for (const auto& r : rows("pa001"))
            if (textOf(r.at("pa100")) == kCompany) ++n;
        return n;
    }
    // Nothing of an adjustment anywhere: only the fixture's discount row,
    // the open lines as they were, no journal line.
    void expectNothingWritten(size_t open) {
        EXPECT_EQ(1u, rows("pa006").size());
        EXPECT_EQ(open, openLines());
        EXPECT_TRUE(ledgerLines().empty());
        // A successful first save leaves this counter at 10000, so a missing value shows that the
        // refusal used up no batch number.
        EXPECT_FALSE(counter(kCompany, "002").has_value());
    }
};

TEST_F(PaymentAdjustmentSave, MinusTheBalanceMovesTheInvoiceWithItsAdjLineToHistory) {
    // The invoice stands at 500.00, so this amount brings it to exactly 0.00. That is what makes
    // the save close it instead of just adding a line.
    const AdjustmentSaveResult r = save(entry("-500.00"));
    ASSERT_TRUE(r.saved);
    EXPECT_TRUE(r.closed);
    EXPECT_EQ("  1", r.line);
    EXPECT_TRUE(document_lines(*session_, kCompany, kVendor, kInvoice).empty());
    // The last argument switches the read from the open lines to the history. Both reads are
    // needed to tell a move from a copy or a loss.
    const auto history = document_lines(*session_, kCompany, kVendor, kInvoice, true);
    ASSERT_EQ(2u, history.size());
    EXPECT_EQ("INV", history[0].type);
    EXPECT_EQ("A-500", history[0].reference);  // every field went along
    EXPECT_EQ(day(2024, 3, 25), history[0].discountDate);
    EXPECT_EQ("ADJ", history[1].type);
    EXPECT_EQ(money("-500.00"), history[1].amount);
    EXPECT_EQ("PRICE CORRECTION", history[1].remark);
    // The supplier's other invoice, 1000002, is still open, so the list cannot be expected empty
    // and its rows are searched instead.
    for (const AdjustmentListRow& row :
         adjustment_open_items(*session_, kCompany, kVendor, today()).rows)
        EXPECT_NE(kInvoice, row.pa102);
}

TEST_F(PaymentAdjustmentSave, TheAmountRuleHoldsInsideTheSave) {
    struct Case {
        const char* amount;
        // The limit lies at the balance: 500.00 - 500.01 would leave -0.01 and is refused, while
        // 500.00 - 500.00 = 0.00 is accepted. The two increases show that the balance sets no
        // limit upwards.
        bool saved;
    } cases[] = {{"-500.01", false}, {"-500.00", true}, {"200.00", true}, {"9999999.99", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // The framework has already run SetUp once, so it is undone before the next one. A fresh
        // start is needed because the accepted -500.00 moves the invoice to history, and the cases
        // after it would find nothing open to adjust.
        TearDown();
        SetUp();
        const size_t open = openLines();
        const AdjustmentSaveResult r = save(entry(c.amount));
        EXPECT_EQ(c.saved, r.saved);
        if (!c.saved) {
            ASSERT_EQ(1u, r.messages.size());
            // A find result of 0 means that the message begins with this text; what follows it is
            // left open.
            EXPECT_EQ(0u, r.messages[0].text.find("* WARNING *\nTHE AMOUNT CURRENTLY BEING"));
            expectNothingWritten(open);
        }
    }
}

TEST_F(PaymentAdjustmentSave, AReductionPostsTheControlAccountAndTheDiscountAccountInOneBatch) {
    const AdjustmentSaveResult r = save(entry("-25.00"));
    ASSERT_TRUE(r.saved);
    EXPECT_TRUE(r.posted);
    EXPECT_FALSE(r.closed);
    EXPECT_TRUE(r.messages.empty());
    // The batch number is the counter's value 10000 written as six digits with leading zeros.
    EXPECT_EQ("010000", r.batchNumber);
    // The offset first with the amount, then the control account with minus it.
    EXPECT_EQ((std::vector<std::string>{"4900 -25.00", "2000 25.00"}), ledgerLines());
    // The two journal lines differ in account and amount and share the rest. This loop would also
    // pass over no rows at all, so it relies on the ledgerLines check above it to prove that there
    // are two.
    for (const auto& gl : rows("gl003")) {
        EXPECT_EQ("ADJ", textOf(gl.at("gl305")));
        EXPECT_EQ("ACME SUPPLY - 1000001", textOf(gl.at("gl306")));
        EXPECT_EQ("3", textOf(gl.at("gl302")));
        EXPECT_EQ("010000", textOf(gl.at("gl308")));
        EXPECT_EQ(today(), gl.at("gl304").asDate());
        EXPECT_EQ("CLERK", textOf(gl.at("gl319")));
    }
    const auto adj = rows("pa006");
    // Row 0 is the fixture's own discount row, which makes the saved adjustment row 1.
    ASSERT_EQ(2u, adj.size());
    EXPECT_EQ(kVendor, textOf(adj[1].at("pa601")));
    EXPECT_EQ(kInvoice, textOf(adj[1].at("pa602")));
    EXPECT_EQ("-25.00", textOf(adj[1].at("pa604")));
    // Each text is one pa006 row, control account first and offset second, the reverse of the
    // journal order above. The fixture's row names no accounts and so reads "/".
    EXPECT_EQ((std::vector<std::string>{"/", "2000/4900"}), rowAccounts());
    const auto lines = document_lines(*session_, kCompany, kVendor, kInvoice);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("ADJ", lines[1].type);
    EXPECT_EQ(money("-25.00"), lines[1].amount);
}

TEST_F(PaymentAdjustmentSave, AChosenGlCodeTakesThePlaceOfTheDiscountAccount) {
    AdjustmentEntry e = entry("40.00");
    // The code replaces the offset side alone: 4900 gives way to 6200 while the control account
    // stays 2000. With a positive amount the signs turn round as well, 40.00 on the offset and
    // -40.00 on the control account.
    e.glCode = kExpense;
    ASSERT_TRUE(save(e).posted);
    EXPECT_EQ((std::vector<std::string>{"6200 40.00", "2000 -40.00"}), ledgerLines());
    EXPECT_EQ("2000/6200", rowAccounts().back());
}

TEST_F(PaymentAdjustmentSave, ASupplierMissingFromTheFileIsDescribedByItsCode) {
    db::Cursor& su = session_->use("su001", "setup");
    for (su.goTop(); !su.eof(); su.skip())
        if (textOf(su.value("su101")) == kSecondVendor) su.markDeleted();
    // The work area is closed before the save, so the test itself has su001 no longer open when
    // the save looks for the supplier.
    session_->close("setup");
    ASSERT_TRUE(save(entry("-5.00", kDecorInvoice)).posted);
    // With no name to be found, the supplier code in braces stands where "ACME SUPPLY" stands in
    // the ordinary case. A missing supplier does not stop the posting.
    EXPECT_EQ("{DECOR} - 2000001", textOf(rows("gl003").front().at("gl306")));
}

TEST_F(PaymentAdjustmentSave, AZeroAmountTakesABatchNumberButPostsNothing) {
    const AdjustmentSaveResult r = save(entry("0.00"));
    EXPECT_TRUE(r.saved);
    // Saved with nothing to post is a result of its own: the counter still moves to 10000, so
    // batch numbers can have gaps with no journal lines behind them.
    EXPECT_TRUE(r.noJournalLines);
    EXPECT_EQ(10000, counter(kCompany, "002").value_or(0));
    EXPECT_TRUE(ledgerLines().empty());
    // The invoice and its 0.00 adjustment line; the entry is kept on the invoice even though the
    // ledger got nothing.
    EXPECT_EQ(2u, document_lines(*session_, kCompany, kVendor, kInvoice).size());
}

TEST_F(PaymentAdjustmentSave, WithTheIntegrationOffTheAdjustmentStaysUnpostedAndTheCounterMoves) {
    setSwitch(false);
    const AdjustmentSaveResult r = save(entry("-25.00"));
    ASSERT_TRUE(r.saved);
    EXPECT_FALSE(r.posted);
    // Here a message comes with a successful save, so a caller must read the saved flag and not
    // take any message for a refusal.
    ASSERT_EQ(1u, r.messages.size());
    EXPECT_NE(std::string::npos, r.messages[0].text.find("{INTEGRATION=OFF}"));
    EXPECT_EQ(10000, counter(kCompany, "002").value_or(0));
    EXPECT_TRUE(ledgerLines().empty());
    // The new row has blank accounts just like the fixture's row, where a posted one would read
    // "2000/4900".
    EXPECT_EQ((std::vector<std::string>{"/", "/"}), rowAccounts());
    EXPECT_EQ(2u, document_lines(*session_, kCompany, kVendor, kInvoice).size());
}

TEST_F(PaymentAdjustmentSave, PreviousYearCarriesAnExpenseIntoRetainedEarnings) {
    AdjustmentEntry e = entry("30.00");
    e.glCode = kExpense;
    // This flag sends the journal lines to gl004 instead of gl003, and the amounts to last year's
    // period fields of the accounts.
    e.previousYear = true;
    ASSERT_TRUE(save(e).posted);
    EXPECT_TRUE(ledgerLines("gl003").empty());
    EXPECT_EQ((std::vector<std::string>{"6200 30.00", "2000 -30.00"}), ledgerLines("gl004"));
    const auto expense = account(kExpense);
    EXPECT_EQ(money("30.00"), expense.at("gl119").asDecimal());  // period 3 of last year
    // An expense does not carry its balance over the year end. Its gl104 stays at 0.00 and the
    // 30.00 goes to retained earnings, while the payable account carries its own -30.00, so the
    // carried amounts still add up to zero.
    EXPECT_EQ(money("0.00"), expense.at("gl104").asDecimal());
    EXPECT_EQ(money("30.00"), account(kRetained).at("gl104").asDecimal());
    EXPECT_EQ(money("-30.00"), account(kPayable).at("gl104").asDecimal());
}

TEST_F(PaymentAdjustmentSave, EachRefusalWritesNothing) {
    struct Case {
        const char* name;
        // Runs after the fresh SetUp and may change the tables, the entry or both; the lambdas
        // that change tables capture the fixture for that.
        std::function<void(AdjustmentEntry&)> arrange;
        std::string firstLine;  // of the first message; empty: refused quietly
    };
    const std::vector<Case> cases = {
        {"closed period", [this](AdjustmentEntry&) { closePeriod(false, 3); },
         "   :SYSTEM MESSAGE:"},
        {"previous year's closed period",
         [this](AdjustmentEntry& e) {
             // Closing last year's period is not enough for this case: the entry must also ask for
             // the previous year, or it would be posted to the current year, whose period is still
             // open.
             closePeriod(true, 3);
             e.previousYear = true;
         },
         "   :SYSTEM MESSAGE:"},
        {"locked offset account",
         [this](AdjustmentEntry&) {
             // The two lock cases take one side of the posting each, because either account alone
             // must be able to stop the whole save.
             setAccountField(kDiscount, "gl1d9", Value::numeric(Decimal::fromInt(3)));
         },
         "[ SYSTEM INTEGRITY ]"},
        {"locked control account",
         [this](AdjustmentEntry&) {
             setAccountField(kPayable, "gl1d9", Value::numeric(Decimal::fromInt(4)));
         },
         "[ SYSTEM INTEGRITY ]"},
        {"offset account missing from the chart",
         [this](AdjustmentEntry&) { setIntegration("gl521", "9999"); },
         "Unable to update journal with G/L Code: 9999"},
        {"invoice no longer open", [](AdjustmentEntry& e) { e.invoice = "1999999"; },
         "INVOICE 1999999 IS NO LONGER OPEN"},
        {"366 days back", [](AdjustmentEntry& e) { e.date = today().addDays(-366); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Counted before the case is arranged, so an arrangement must not add or remove lines in
        // pa001.
        const size_t open = openLines();
        AdjustmentEntry e = entry("-25.00");
        c.arrange(e);
        const AdjustmentSaveResult r = save(e);
        EXPECT_FALSE(r.saved);
        // The date check itself has a message for a clerk at 366 days back, but the save refuses
        // such an entry without passing one on.
        if (c.firstLine.empty()) {
            EXPECT_TRUE(r.messages.empty());
        } else {
            ASSERT_FALSE(r.messages.empty());
            // For a message of one line, find returns npos and substr then gives the whole text,
            // so the comparison works with or without a line break.
            EXPECT_EQ(c.firstLine, r.messages[0].text.substr(0, r.messages[0].text.find('\n')));
        }
        expectNothingWritten(open);
    }
}

TEST_F(PaymentAdjustmentSave, InputWiderThanItsFieldIsRefusedBeforeAnythingIsRead) {
    AdjustmentEntry e = entry("-5.00");
    // Input that is too wide throws, unlike the refusals above, which come back as a result with
    // saved false. Callers have to handle both ways.
    e.remark = std::string(31, 'X');
    EXPECT_THROW(save(e), PayableError);
    // The entry is built anew so that the second throw can come from the G/L code alone and not
    // from the long remark.
    e = entry("-5.00");
    e.glCode = "123456789";
    EXPECT_THROW(save(e), PayableError);
}

// --- the entry checks ---------------------------------------------------------------------

TEST(PaymentAdjustmentChecks, TheDateWindowKeepsSixtyDaysAheadAndAYearBackButForTheSupervisor) {
    // The check takes today as an argument, so it runs without a session. 29 February 2024 lies in
    // the year before this date: 365 days back is 21 March 2023, and the same calendar day a year
    // earlier is already 366 days back and refused to a clerk.
    const Date today = day(2024, 3, 20);
    struct Case {
        Date date;
        const char* user;
        bool accepted;
        // A refusal can be silent. An empty date and a date too far ahead give no message, for the
        // supervisor as well; a date too far back gives one. The supervisor is freed from the
        // one-year limit but still stops at 1 January 1980.
        bool message;
    } cases[] = {
        {Date(), "CLERK", false, false},
        {today.addDays(60), "CLERK", true, false},
        {today.addDays(61), "CLERK", false, false},
        {today.addDays(61), "SUPERVISOR", false, false},
        {today.addDays(-365), "CLERK", true, false},
        {today.addDays(-366), "CLERK", false, true},
        {today.addDays(-366), "SUPERVISOR", true, false},
        {day(1980, 1, 1), "SUPERVISOR", true, false},
        {day(1979, 12, 31), "SUPERVISOR", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + std::to_string(c.date.dayNumber()));
        const ledger::DateCheck check = ledger::adjustment_date_check(c.date, today, c.user);
        EXPECT_EQ(c.accepted, check.accepted);
        EXPECT_EQ(c.message, check.message.has_value());
    }
    const auto clerk = ledger::adjustment_date_check(today.addDays(-400), today, "CLERK").message;
    ASSERT_TRUE(clerk);
    EXPECT_TRUE(clerk->halvex);
    EXPECT_EQ("Warning", clerk->title);
    EXPECT_NE(std::string::npos,
              clerk->text.find("\n\nUSER-ID: 'SUPERVISOR'  {ABILITY TO OVERRIDE}"));
}

// --- the list -------------------------------------------------------------------------------

TEST_F(PaymentAdjustmentSave, TheListShowsEachLineWithItsTextsAndAgesEachInvoiceWhole) {
    const AdjustmentList list = adjustment_open_items(*session_, kCompany, kVendor, today());
    ASSERT_EQ(4u, list.rows.size());
    const AdjustmentListRow& inv = list.rows[0];
    EXPECT_EQ(kInvoice, inv.invoice);
    EXPECT_EQ(day(2024, 3, 25), inv.paymentdate);  // the discount date before the due date
    EXPECT_EQ("2.00", inv.discount);
    EXPECT_EQ("A-500", inv.transmemo);
    // Amount texts are twelve wide: the figure right-aligned in ten, then two blanks, or CR in
    // their place for a negative amount.
    EXPECT_EQ("    500.00  ", inv.amount);
    EXPECT_EQ("CAN$", inv.currencycd);
    EXPECT_EQ(kThreeLines, list.rows[1].invoice);
    EXPECT_EQ("", list.rows[2].invoice);  // later lines of an invoice
    EXPECT_EQ("    100.00CR", list.rows[2].amount);
    EXPECT_EQ(Date(), list.rows[2].paymentdate);
    EXPECT_EQ("     10.00CR", list.rows[3].amount);
    EXPECT_EQ("  2", list.rows[3].pa103);
    // 500.00 from the first invoice and 190.00 from the second, whose 100.00 and 10.00 credits are
    // already taken off.
    EXPECT_EQ(money("690.00"), list.ageing.owing);
    EXPECT_EQ(money("690.00"), list.ageing.current);

    const AdjustmentList later =
        adjustment_open_items(*session_, kCompany, kVendor, day(2024, 6, 8));
    // 1000001 of 10 March is 90 days old; 1000002 of May 2024 under 30.
    EXPECT_EQ(money("500.00"), later.ageing.days90);
    // The credits stay with their invoice, so the second one appears here as its net 190.00 and
    // nothing of it falls into another bucket.
    EXPECT_EQ(money("190.00"), later.ageing.current);
    EXPECT_TRUE(adjustment_open_items(*session_, kCompany, "NOONE", today()).rows.empty());
}

// The windows give the whole list's rows from either end and on from any
// row, each control number shown on its invoice's first row only, whichever
// way the window was read.
TEST_F(PaymentAdjustmentSave, TheListIsReadAWindowAtATimeAsTheWholeListShowsIt) {
    // The full list serves as the yardstick, so the windows are checked against what it shows and
    // not against texts written out by hand.
    const std::vector<AdjustmentListRow> whole =
        adjustment_open_items(*session_, kCompany, kVendor, today()).rows;
    ASSERT_EQ(4u, whole.size());
    // Puts the invoice as displayed in brackets after the real key. A window starting inside
    // invoice 1000002 must show "[]" for its first row, so a control number repeated at the top of
    // a window would be caught.
    const auto shown = [](const std::vector<AdjustmentListRow>& rows) {
        std::string out;
        for (const AdjustmentListRow& r : rows)
            out += (out.empty() ? "" : ";") + r.pa102 + r.pa103 + "[" + r.invoice + "]";
        return out;
    };
    const auto part = [&](std::initializer_list<int> at) {
        std::vector<AdjustmentListRow> rows;
        for (int i : at) rows.push_back(whole[size_t(i)]);
        return shown(rows);
    };
    const struct {
        // True reads down the list. False reads up it and returns the nearest row first, so the
        // last two rows arrive as 3, 2.
        bool after;
        int from;  // the row read on from, -1 for an end
        int n;
        std::string expected;
    } cases[] = {
        {true, -1, 2, part({0, 1})},  {true, 1, 2, part({2, 3})},  {true, 2, 5, part({3})},
        {true, 3, 5, ""},             {false, -1, 2, part({3, 2})}, {false, 3, 1, part({2})},
        {false, 2, 5, part({1, 0})},  {false, 0, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.after ? "after " : "before ") + std::to_string(c.from));
        // Record number 0 asks for an end of the list: the top when reading after, the bottom when
        // reading before.
        const long long from = c.from < 0 ? 0 : whole[size_t(c.from)].recno;
        EXPECT_EQ(c.expected,
                  shown(c.after ? adjustment_open_items_after(*session_, kCompany, kVendor, from,
                                                              c.n)
                                : adjustment_open_items_before(*session_, kCompany, kVendor, from,
                                                               c.n)));
    }
    EXPECT_TRUE(adjustment_open_items_after(*session_, kCompany, kSecondVendor, whole[0].recno, 5)
                    .empty())
        << "another supplier's line is no place to read on from";
}

TEST(PaymentAdjustmentTexts, TheDiscountColumnTakesThePercentElseTheAmountOverTheTaxFreeBase) {
    struct Case {
        // A percent that is filled in wins. Otherwise the discount is divided by the amount less
        // taxes: 10.00 / (565.00 - 65.00) = 2.00 percent. The sign of the discount is dropped, and
        // a base of zero, as in 50.00 - 50.00, gives an empty text instead of a division.
        const char *percent, *discount, *amount, *taxes, *text;
    } cases[] = {{"2.00", "0.00", "500.00", "0.00", "2.00"},
                 {"0.00", "10.00", "565.00", "65.00", "2.00"},
                 {"0.00", "-3.33", "100.00", "0.00", "3.33"},
                 {"0.00", "5.00", "50.00", "50.00", ""},
                 {"0.00", "0.00", "500.00", "0.00", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(c.text, adjustmentDiscountText(money(c.percent), money(c.discount),
                                                 money(c.amount), money(c.taxes)));
    struct AmountCase {
        const char *type, *amount, *text;
    } amounts[] = {{"INV", "12.00", "     12.00  "},
                   {"ADJ", "0.00", "      0.00  "},
                   {"ADJ", "-1.00", "      1.00CR"},
                   {"PAY", "-5.00", "      5.00CR"},
                   {"NSF", "7.00", "      7.00  "}};
    for (const AmountCase& c : amounts)
        EXPECT_EQ(c.text, adjustmentAmountText(c.type, money(c.amount)));
    // The currency text is four wide. A blank code gives four blanks with no dollar sign, and a
    // shorter code is pushed to the right.
    EXPECT_EQ("    ", adjustmentCurrencyText(""));
    EXPECT_EQ(" US$", adjustmentCurrencyText("US"));
}

TEST_F(PaymentAdjustmentSave, TheSupplierBoxesJoinTheAddressAndTheTransferLines) {
    const auto k = adjustment_supplier(*session_, kCompany, kVendor);
    ASSERT_TRUE(k);
    EXPECT_EQ("ACME SUPPLY", k->name);
    // The one-line address leaves out "UNIT 4", which the separate box lines below keep.
    EXPECT_EQ("1 MAIN STREET, OTTAWA, ON   K1A 0B1", k->address);
    EXPECT_EQ("1 MAIN STREET UNIT 4", k->info[1]);
    EXPECT_EQ("OTTAWA, ON   K1A 0B1", k->info[2]);
    EXPECT_EQ("TEL: 613-555-0101   FAX: 613-555-0102", k->info[3]);
    EXPECT_EQ("E-MAIL: AP@ACME.EXAMPLE", k->info[4]);
    const auto decor = adjustment_supplier(*session_, kCompany, kSecondVendor);
    // A supplier with no address on file is still found and has an empty address, without stray
    // commas. One that belongs to another company gives no value at all.
    ASSERT_TRUE(decor);
    EXPECT_EQ("", decor->address);
    EXPECT_FALSE(adjustment_supplier(*session_, kOtherCompany, kSecondVendor));
}

// --- the transfer ----------------------------------------------------------------------------

TEST_F(PaymentAdjustmentSave, ATransferMovesEveryLineOfTheInvoiceAndNothingElse) {
    // A transfer is not an adjustment, so the number of pa006 rows must be the same afterwards.
    const auto before = rows("pa006").size();
    const InvoiceTransferResult r =
        transfer_supplier_invoice(*session_, kCompany, kVendor, kThreeLines, kSecondVendor);
    ASSERT_TRUE(r.done);
    EXPECT_EQ(3, r.lines);
    EXPECT_TRUE(document_lines(*session_, kCompany, kVendor, kThreeLines).empty());
    const auto moved = document_lines(*session_, kCompany, kSecondVendor, kThreeLines);
    ASSERT_EQ(3u, moved.size());
    // The sum shows that the amounts, credits included, arrived unchanged: 190.00, the same
    // balance the list gave under the old supplier.
    EXPECT_EQ(money("190.00"), moved[0].amount + moved[1].amount + moved[2].amount);
    EXPECT_TRUE(document_lines(*session_, kCompany, kSecondVendor, kThreeLines, true).empty());
    EXPECT_EQ(before, rows("pa006").size());
    EXPECT_TRUE(ledgerLines().empty());
    for (const auto& row : adjustment_open_items(*session_, kCompany, kVendor, today()).rows)
        EXPECT_NE(kThreeLines, row.pa102);
    // Row 0 is the moved invoice because 1000002 sorts before this supplier's own 2000001.
    EXPECT_EQ(kThreeLines,
              adjustment_open_items(*session_, kCompany, kSecondVendor, today()).rows[0].invoice);
}

TEST_F(PaymentAdjustmentSave, ATransferIsRefusedWhenItWouldRepeatLinesOrFindsNothing) {
    // One line under the same number at the receiving supplier is enough to refuse the whole
    // transfer, as two sets of lines would then share one invoice number.
    writeDocument(kCompany, kSecondVendor, kThreeLines, {{"INV", "1.00"}});
    InvoiceTransferResult r =
        transfer_supplier_invoice(*session_, kCompany, kVendor, kThreeLines, kSecondVendor);
    EXPECT_FALSE(r.done);
    ASSERT_EQ(1u, r.messages.size());
    EXPECT_EQ(0u, r.messages[0].text.find("SUPPLIER DECOR ALREADY HAS LINES ON INVOICE 1000002"));
    EXPECT_EQ(3u, document_lines(*session_, kCompany, kVendor, kThreeLines).size());
    r = transfer_supplier_invoice(*session_, kCompany, kVendor, "1999999", kSecondVendor);
    EXPECT_FALSE(r.done);
    EXPECT_EQ(1u, r.messages.size());
    // A transfer to the same supplier does nothing and gives no message, unlike the two refusals
    // before it.
    r = transfer_supplier_invoice(*session_, kCompany, kVendor, kThreeLines, kVendor);
    EXPECT_FALSE(r.done);
    EXPECT_TRUE(r.messages.empty());
}

TEST_F(PaymentAdjustmentSave, ATransferWaitsForNoLineAnotherUserHolds) {
    // The lock is taken through a second session so that it belongs to someone other than the
    // session doing the transfer.
    auto other = newSession();
    db::Cursor& held = other->use("pa001", "held");
    held.setOrder("PA001A");
    // The key stops at the invoice number, without a line number, and so finds the first line of
    // the invoice.
    ASSERT_TRUE(held.seek(std::string(kCompany) + "  " + kVendor + kThreeLines));
    // Moves on to the second line before locking. A transfer that dealt with the lines one by one
    // would have moved the first before meeting the lock, and the count of three at the end would
    // show it.
    held.skip();
    ASSERT_TRUE(held.lock());
    const InvoiceTransferResult r =
        transfer_supplier_invoice(*session_, kCompany, kVendor, kThreeLines, kSecondVendor);
    EXPECT_FALSE(r.done);
    EXPECT_EQ(3u, document_lines(*session_, kCompany, kVendor, kThreeLines).size());
}

}  // namespace
}  // namespace torq::payables

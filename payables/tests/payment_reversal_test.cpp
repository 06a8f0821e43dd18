// Taking payments back: the three lists and their edges, and what a
// take-back leaves in every table, over one small company: two suppliers
// and a card account with waiting, posted, card and transfer payments, an
// invoice paid with a discount, and the ledger's accounts in gl005.
#include "payables/payment_reversal.h"

#include <gtest/gtest.h>

#include "payables/payment_records.h"
#include "platform/db/cursor.h"
#include "support/payment_reversal_fixture.h"

namespace torq::payables {
namespace {

using testing::day;
using testing::kCompany;
using testing::kVendor;
using testing::money;
using testing::textOf;

using testing::kCardAccount;
using testing::kDecor;
using testing::kMarch12;
using testing::Paid;
// The day goes into the list requests, so the age limit of the history is counted from this
// constant and the edge tested below does not depend on the clock.
const Date kToday = testing::kReversalToday;
constexpr const char* kCard = kCardAccount;

using PaymentReversal = testing::PaymentReversalTest;

TEST_F(PaymentReversal, EachListShowsItsPaymentsWithTheirEdges) {
    invoice(kVendor, "1000001", "500.00");
    invoice(kVendor, "1000002", "500.00");
    invoice(kDecor, "2000001", "900.00");
    // The waiting payments, for the Current list: one with a cheque number, one still without, and
    // one transfer. The payment without a number is expected in neither form of that list.
    pay({.cheque = "8001", .documents = {{"1000001", "100.00"}}});
    pay({.supplier = kDecor, .documents = {{"2000001", "10.00"}}});  // queued: no number yet
    pay({.cheque = "E-TRANSFER", .documents = {{"1000001", "20.00"}}});
    // A negative amount marks this row as a reversal; it must stay out of the Current list
    // although it waits in pa004 like the others.
    write_payment_row(*session_, {kCompany, kVendor, kMarch12, money("-50.00"), "CAN", "7999", 0,
                                  testing::kBank});  // an earlier take-back's reversing row
    // Three applications of one cheque to one invoice have to be listed as a single payment, of
    // 100.00 + 200.00 + 50.00 = 350.00.
    pay({.cheque = "7001",
         .documents = {{"1000002", "100.00"}, {"1000002", "200.00"}, {"1000002", "50.00"}},
         .posted = true});
    // The two sides of the history's age limit: a payment 182 days old is still listed, and the
    // next one, 183 days old, no longer is.
    pay({.supplier = kDecor,
         .cheque = "7002",
         .date = kToday.addDays(-182),
         .documents = {{"2000001", "30.00"}},
         .posted = true});
    pay({.supplier = kDecor,
         .cheque = "7003",
         .date = kToday.addDays(-183),
         .documents = {{"2000001", "40.00"}},
         .posted = true});
    // Two transfers with the same supplier, word and day. The history must show both and not melt
    // them into one payment of 11.00.
    pay({.supplier = kDecor,
         .cheque = "E-TRANSFER",
         .documents = {{"2000001", "5.00"}},
         .posted = true});
    pay({.supplier = kDecor,
         .cheque = "E-TRANSFER",
         .documents = {{"2000001", "6.00"}},
         .posted = true});

    // With nonCheques the transfers join the numbered cheques; without it they are left out.
    // "Newest" goes by the order of writing: 7002 comes before 7001 although its date is 182 days
    // back.
    const struct {
        ReversalMode mode;
        bool nonCheques;
        const char* expected;
    } cases[] = {
        {ReversalMode::Current, false, "8001"},
        {ReversalMode::Current, true, "8001,E-TRANSFER"},
        // The posted payments newest first.
        {ReversalMode::History, false, "7002,7001"},
        {ReversalMode::History, true, "E-TRANSFER,E-TRANSFER,7002,7001"},
        {ReversalMode::Modify, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, cheques(list(c.mode, c.nonCheques)))
            << int(c.mode) << " " << c.nonCheques;
    const std::vector<ListedPayment> history = list(ReversalMode::History);
    // Position 1 is 7001 because 7002, written later, stands before it.
    EXPECT_EQ(money("350.00"), history.at(1).amount);
    EXPECT_EQ("ACME SUPPLY", history.at(1).name);
    EXPECT_EQ("DECOR HOUSE", history.at(0).name);
}

TEST_F(PaymentReversal, TheListsReadAWindowAtATimeInBothDirections) {
    invoice(kVendor, "1000001", "9000.00");
    // 7104 is still waiting; the neighbour's rows lie between the runs.
    for (int i = 0; i < 10; ++i) {
        // Two applications each, so a window must count payments and not rows. The payment with i
        // = 4 is not posted, which leaves a gap at 7104 in the history.
        pay({.cheque = std::to_string(7100 + i),
             .documents = {{"1000001", "10.00"}, {"1000001", "1.00"}},
             .posted = i != 4});
        // A row of another company after each payment separates the runs in the table. The reader
        // has to step over it without ending the list or adding its 1.00 to a sum.
        write_application(*session_, {testing::kOtherCompany, kVendor, "1000001", kMarch12,
                                      money("1.00"), "CAN", "7200", 1, "", testing::kBank});
    }
    const ReversalListRequest request{kCompany, ReversalMode::History, false, kToday};
    // An id of 0 starts at the list's beginning; later windows start from the id of a row already
    // shown, which itself is not repeated.
    const auto first = reversal_list_after(*session_, request, 0, 4);
    ASSERT_EQ(4u, first.size());
    EXPECT_EQ("7109,7108,7107,7106", cheques(first)) << "newest first";
    // Continues below 7106. 7104 is passed over and the window is still filled with four payments,
    // down to 7101.
    EXPECT_EQ("7105,7103,7102,7101",
              cheques(reversal_list_after(*session_, request, first.back().id, 4)));
    // Reading back from 7106 gives the nearest payment first, the reverse of the list's own order.
    // Five are asked for, but only three lie above it.
    EXPECT_EQ("7107,7108,7109",
              cheques(reversal_list_before(*session_, request, first.back().id, 5)));
    // Backwards, an id of 0 means the far end of the list, so the oldest two come first.
    EXPECT_EQ("7100,7101", cheques(reversal_list_before(*session_, request, 0, 2)));
    EXPECT_EQ(money("11.00"), first.front().amount);
}

// A posted run without a sync id (written before sync ids were kept) is
// still waiting when pa004 holds a row of its supplier, date, cheque and
// sum: only then is it left out of the history list.
TEST_F(PaymentReversal, AnUnsyncedRunIsLeftOutOfTheHistoryOnlyWhileItsOwnPaymentWaits) {
    invoice(kVendor, "1000001", "900.00");
    invoice(kDecor, "2000001", "900.00");
    // The amounts form the inner loop, so both rows of a cheque lie next to each other and make
    // one run of 10.00 + 15.00 = 25.00. The sync id written is 0 for them all.
    for (const char* cheque : {"7301", "7302", "7303", "7304", "7305"})
        for (const char* amount : {"10.00", "15.00"})
            write_application(*session_, {kCompany, kVendor, "1000001", kMarch12, money(amount),
                                          "CAN", cheque, 0, "", testing::kBank});
    write_application(*session_, {kCompany, kDecor, "2000001", kMarch12, money("25.00"), "CAN",
                                  "7306", 0, "", testing::kBank});
    // Each waiting row that is not a run's own differs from it in one thing only. A comparison
    // that forgot the sum would drop 7302 from the history, one that forgot the date 7303, and one
    // that forgot the supplier 7304.
    const struct {
        const char* supplier;
        Date date;
        const char* amount;
        const char* cheque;
    } waiting[] = {
        {kVendor, kMarch12, "25.00", "7301"},            // its own: left out
        {kVendor, kMarch12, "10.00", "7302"},            // another sum
        {kVendor, kMarch12.addDays(1), "25.00", "7303"},  // another date
        {kVendor, kMarch12, "25.00", "7399"},            // another cheque
        {kDecor, kMarch12, "25.00", "7304"},             // another supplier
        {kDecor, kMarch12, "25.00", "7306"},             // its own: left out
    };
    for (const auto& w : waiting)
        write_payment_row(*session_, {kCompany, w.supplier, w.date, money(w.amount), "CAN",
                                      w.cheque, 0, testing::kBank});
    // 7301 and 7306 are gone, as each has its exact counterpart in pa004. 7305 has no waiting row
    // at all and shows the plain case.
    EXPECT_EQ("7305,7304,7303,7302", cheques(list(ReversalMode::History)));
}

TEST_F(PaymentReversal, ACompanyWhoseCodeBeginsWithThisOnesIsNeitherListedNorTakenBack) {
    // Codes compare without exact comparison, as the screens leave it.
    session_->setExact(false);
    invoice(kVendor, "1000001", "500.00");
    const long long sync = pay({.cheque = "8001", .documents = {{"1000001", "100.00"}}});
    // The neighbour's waiting payments: one of its own, one with this
    // payment's cheque number and sync id.
    write_payment_row(*session_, {testing::kOtherCompany, kVendor, kMarch12, money("70.00"), "CAN",
                                  "8002", sync + 1, testing::kBank});
    write_payment_row(*session_, {testing::kOtherCompany, kVendor, kMarch12, money("100.00"), "CAN",
                                  "8001", sync, testing::kBank});
    // One 8001 is expected, not two: the neighbour's payment with the same cheque and id must not
    // appear a second time, nor its 8002.
    EXPECT_EQ("8001", cheques(list(ReversalMode::Current)));
    ASSERT_EQ(1, takeBack(ReversalMode::Current, {"8001"}).taken);
    // Both rows of the neighbour are still there after the take-back, including the one that
    // agrees in supplier, cheque, date, amount and sync id and differs in the company alone.
    EXPECT_EQ(2u, rowsWhere("pa004", "pa400", testing::kOtherCompany).size());
}

TEST_F(PaymentReversal, AHistoryTakeBackLeavesOneReversingRowThatThePaymentJournalPosts) {
    invoice(kVendor, "1000002", "500.00");
    pay({.cheque = "7001",
         .documents = {{"1000002", "100.00"}, {"1000002", "200.00"}, {"1000002", "50.00"}},
         .posted = true});
    // The payment is already posted, so taking it back cannot just remove it: the ledger needs an
    // opposite entry, which the new pa004 row carries to the journal.
    const TakeBackResult result = takeBack(ReversalMode::History, {"7001"});
    ASSERT_EQ(1, result.taken) << ::testing::PrintToString(result.refusals.size());

    EXPECT_TRUE(rows("pa005").empty());
    const auto waitingRows = rows("pa004");
    ASSERT_EQ(1u, waitingRows.size());
    // The row repeats the payment's date, cheque and bank, with the sum of the three applications
    // negated. Its sync id is 0, so nothing ties it to the payment that is gone.
    const auto& r = waitingRows[0];
    EXPECT_EQ(money("-350.00"), r.at("pa403").asDecimal());
    EXPECT_EQ(Decimal(), r.at("pa406").asDecimal());
    EXPECT_EQ(kMarch12, r.at("pa402").asDate());
    EXPECT_EQ("7001", textOf(r.at("pa405")));
    EXPECT_EQ(testing::kBank, textOf(r.at("pa407")));
    EXPECT_EQ("1000002:INV=500.00", linesOf("pa001", kVendor));
    EXPECT_TRUE(rows("gl006").empty());
    EXPECT_TRUE(list(ReversalMode::Current).empty()) << "a negative row is never listed";

    auto p = panel();
    // The range has to cover March 12, the date the reversing row took over from the payment;
    // otherwise the journal would have nothing of it to post.
    previewAndPost(*p, day(2024, 3, 1), day(2024, 3, 31));
    ASSERT_TRUE(p->lastPosting() && p->lastPosting()->posted)
        << ::testing::PrintToString(ui.messages);
    // The row of -350.00 becomes two ledger lines that sum to zero. The name is qualified to reach
    // the journal fixture's linesOf and not the one that takes a table and a supplier.
    EXPECT_EQ("1000=350.00;2000=-350.00", PaymentJournalTest::linesOf());
}

TEST_F(PaymentReversal, APaymentWithADiscountBringsItsInvoiceBackWithTheDiscountLine) {
    invoice(kVendor, "1000001", "300.00");
    invoice(kVendor, "1000003", "80.00");
    // 298.00 paid and 2.00 discount settle the first invoice of 300.00, and 80.00 settles the
    // second. The payment itself amounts to 378.00, the figure looked for in the audit row at the
    // end.
    pay({.cheque = "8001",
         .documents = {{"1000001", "298.00"}, {"1000003", "80.00"}},
         .discount = "2.00"});
    // Settled documents have left pa001, so the take-back must bring them back from pa002 and not
    // only drop a payment line.
    ASSERT_EQ("", linesOf("pa001", kVendor)) << "both invoices were paid off";
    const TakeBackResult result = takeBack(ReversalMode::Current, {"8001"});
    ASSERT_EQ(1, result.taken);
    // The discount stays granted: the first invoice returns with its ADJ line and 298.00 open, not
    // 300.00.
    EXPECT_EQ("1000001:INV=300.00;1000001:ADJ=-2.00;1000003:INV=80.00", linesOf("pa001", kVendor));
    EXPECT_EQ("", linesOf("pa002", kVendor));
    EXPECT_TRUE(rows("pa004").empty());
    EXPECT_TRUE(rows("pa005").empty());
    EXPECT_EQ(1u, rows("pa006").size()) << "the discount row stays";
    // The supplier's paid total for the year returns to zero, so the take-back lowered it by as
    // much as the payment had raised it.
    EXPECT_EQ(Decimal(), paidThisYear(kVendor));
    const auto audit = rows("appaudit");
    ASSERT_EQ(1u, audit.size());
    EXPECT_EQ("CLERK", textOf(audit[0].at("cuserid")));
    EXPECT_EQ("DELETE", textOf(audit[0].at("caction")));
    // The audit text is searched for its parts, the list, the company, the cheque and the amount,
    // which leaves its layout free to change.
    const std::string changed = audit[0].at("mvalue").asString();
    for (const char* part : {"CURRENT", "ACME1", "8001", "378.00"})
        EXPECT_NE(std::string::npos, changed.find(part)) << part << " in " << changed;
}

TEST_F(PaymentReversal, VoidKeepsTheChequeRowsMarkedAndDeleteRemovesThem) {
    const struct {
        bool voidCheques;
        size_t written;
        const char* payee;
        const char* mark;
    } cases[] = {{true, 1, "{VOID} - ACME SUPPLY", "*"}, {false, 0, "", ""}};
    // Both cases run over the same tables, and the voided cheque of the first stays in pa008. The
    // second therefore has its own invoice and cheque number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.voidCheques);
        invoice(kVendor, c.voidCheques ? "1000001" : "1000002", "100.00");
        pay({.cheque = c.voidCheques ? "8001" : "8002",
             .documents = {{c.voidCheques ? "1000001" : "1000002", "40.00"}}});
        ASSERT_EQ(1,
                  takeBack(ReversalMode::Current, {c.voidCheques ? "8001" : "8002"}, c.voidCheques)
                      .taken);
        // A voided cheque keeps its row and its number, so it is still found here; a deleted one
        // gives no row, and the payee and mark are then not looked at.
        const auto written = rowsWhere("pa008", "pa802", c.voidCheques ? "8001" : "8002");
        ASSERT_EQ(c.written, written.size());
        if (c.written) {
            EXPECT_EQ(c.payee, textOf(written[0].at("pa804")));
            EXPECT_EQ(c.mark, textOf(written[0].at("pa815")));
        }
        EXPECT_TRUE(rows("gl006").empty()) << "the outstanding item goes either way";
    }
}

// The status bar's words say what became of the cheque and the bank item,
// and whether the ledger still has a reversal to post.
TEST_F(PaymentReversal, TheSummarySaysWhatBecameOfTheChequeTheBankItemAndTheLedger) {
    // The two cases differ in both choices at once: posted and voided, then waiting and removed.
    // Only the posted payment leaves the Payment Journal something to post, the 40.00; the other
    // never reached the ledger.
    const struct {
        ReversalMode mode;
        bool posted, voidCheques;
        const char* cheque;
        const char* said;
    } cases[] = {
        {ReversalMode::History, true, true, "7001",
         "1 payment taken back: 7001; its check kept as VOID, 1 bank item removed; the Payment "
         "Journal posts the reversal of 40.00"},
        {ReversalMode::Current, false, false, "7002",
         "1 payment taken back: 7002; its check removed, 1 bank item removed; not yet posted, so "
         "the ledger is unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cheque);
        // The cheque number serves as the invoice number too, which keeps the cases apart without
        // a second column.
        invoice(kVendor, c.cheque, "100.00");
        Paid paid;
        paid.cheque = c.cheque;
        paid.documents = {{c.cheque, "40.00"}};
        paid.posted = c.posted;
        pay(paid);
        const TakeBackResult result = takeBack(c.mode, {c.cheque}, c.voidCheques);
        ASSERT_EQ(1, result.taken);
        EXPECT_EQ(c.said, takeBackSummary(result));
    }
    // Two payments at once: the counts are of both.
    invoice(kVendor, "1000009", "100.00");
    for (const auto& [cheque, amount] : {std::pair("7003", "10.00"), std::pair("7004", "20.00")}) {
        Paid paid;
        paid.cheque = cheque;
        paid.documents = {{"1000009", amount}};
        pay(paid);
    }
    // Both payments go in one request, so the summary must list both numbers and use the plural
    // for the checks and the bank items.
    TakeBackResult both = takeBack(ReversalMode::Current, {"7003", "7004"}, true);
    ASSERT_EQ(2, both.taken);
    EXPECT_EQ(
        "2 payments taken back: 7003, 7004; 2 checks kept as VOID, 2 bank items removed; "
        "not yet posted, so the ledger is unchanged",
        takeBackSummary(both));
}

TEST_F(PaymentReversal, TwoTransfersOfOneSupplierAreTakenBackOneAtATime) {
    invoice(kDecor, "2000001", "900.00");
    // Paid on the same day with the same word: only the sync id tells them apart.
    const long long first = pay({.supplier = kDecor,
                                 .cheque = "E-TRANSFER",
                                 .documents = {{"2000001", "5.00"}},
                                 .posted = true});
    pay({.supplier = kDecor,
         .cheque = "E-TRANSFER",
         .documents = {{"2000001", "6.00"}},
         .posted = true});
    // A credit applied with the same cheque number and no sync id stays.
    writeDocument(kCompany, kDecor, "2000009", {{"INV", "1.00"}, {"PAY", "-1.00"}});
    db::Cursor& pa001 = session_->use("pa001", "setup");
    // Sets the word on each PAY line of the table. The transfers' lines carry it already; the one
    // that matters is the line of 2000009, which now looks like a transfer's line except for the
    // sync id.
    for (pa001.goTop(); !pa001.eof(); pa001.skip())
        if (pa001.text("pa104") == "PAY") pa001.replace("pa108", Value::character("E-TRANSFER"));
    session_->close("setup");

    std::vector<ListedPayment> listed = list(ReversalMode::History, true);
    ASSERT_EQ(2u, listed.size());
    // Only the first listed payment is ticked. That is the newer transfer of 6.00, since the
    // history lists the last one written first.
    TakeBackRequest request{kCompany, "CLERK", ReversalMode::History, false, {ticked(listed[0])}};
    ASSERT_EQ(1, take_back_payments(*session_, request).taken);

    listed = list(ReversalMode::History, true);
    ASSERT_EQ(1u, listed.size());
    EXPECT_EQ(first, listed[0].syncId) << "the newer one went";
    EXPECT_EQ(money("5.00"), listed[0].amount);
    // The line of -5.00 belongs to the other transfer and stays, as does the line of 2000009.
    // Matching by supplier, date and cheque word would have removed all of them.
    EXPECT_EQ("2000001:INV=900.00;2000001:PAY=-5.00;2000009:INV=1.00;2000009:PAY=-1.00",
              linesOf("pa001", kDecor));
    // The list is read again and the request filled from it, so the second take-back works on the
    // payment as it stands after the first.
    request.payments = {ticked(listed[0])};
    ASSERT_EQ(1, take_back_payments(*session_, request).taken);
    EXPECT_TRUE(list(ReversalMode::History, true).empty());
    EXPECT_EQ("2000001:INV=900.00;2000009:INV=1.00;2000009:PAY=-1.00", linesOf("pa001", kDecor));
    // The two rows are kept apart, not added up into one of -11.00.
    EXPECT_EQ(2u, rows("pa004").size()) << "one reversing row each";
}

TEST_F(PaymentReversal, APaymentTheBankOrAnotherInvoiceHasUsedIsRefusedAndTheOthersGoOn) {
    // Each change is made after the payment was entered and before it is taken back, the way the
    // bank screen or another application would come between. It always concerns 8001; 8002 is the
    // payment that must still go through.
    const struct {
        const char* what;
        std::function<void()> change;
        const char* refused;
    } cases[] = {
        {"ticked", [this] { setBankState("8001", "+"); }, "TICKED OR CLEARED"},
        {"cleared", [this] { setBankState("8001", "*"); }, "TICKED OR CLEARED"},
        {"on account used",
         [this] {
             db::Cursor& pa001 = session_->use("pa001", "setup");
             for (pa001.goTop(); !pa001.eof(); pa001.skip())
                 if (pa001.text("pa104") == "O/A") {
                     // The document number is copied out before the cursor is closed, because
                     // add_line comes after the close and needs it. The return leaves the loop at
                     // once: its cursor is no longer open.
                     const std::string document = pa001.text("pa102");
                     session_->close("setup");
                     add_line(*session_, testing::line(kCompany, kVendor, document, "PAY", "3.00"));
                     return;
                 }
             // Reached only if no O/A line was found; the other way out has closed the cursor
             // already.
             session_->close("setup");
         },
         "APPLIED SINCE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases use the same invoices and cheque numbers, so the rows of the case before are
        // marked deleted first. Otherwise the counts of 8001 below would include them.
        for (const char* table : {"pa001", "pa002", "pa004", "pa005", "pa007", "pa008", "gl006"}) {
            db::Cursor& t = session_->use(table, "wipe");
            t.scan([](db::Cursor& r) { r.markDeleted(); });
            session_->close("wipe");
        }
        invoice(kVendor, "1000001", "100.00");
        invoice(kVendor, "1000002", "100.00");
        // The sync id is needed for the on-account item, which has to carry it to count as part of
        // payment 8001.
        const long long sync = pay({.cheque = "8001", .documents = {{"1000001", "40.00"}}});
        pay({.cheque = "8002", .documents = {{"1000002", "40.00"}}});
        // The first payment's on-account item, as the payment entry adds it.
        add_onaccount_item(*session_, {kCompany, kVendor, kMarch12, "CAN", "8001", sync, ""},
                           money("10.00"));
        c.change();
        const auto before = rows("pa001");
        const TakeBackResult result = takeBack(ReversalMode::Current, {"8001", "8002"});
        // A refusal does not stop the request: 8001 is refused first and 8002 after it is still
        // taken back.
        EXPECT_EQ(1, result.taken);
        ASSERT_EQ(1u, result.refusals.size());
        EXPECT_NE(std::string::npos, result.refusals[0].text.find(c.refused))
            << result.refusals[0].text;
        EXPECT_NE(std::string::npos, result.refusals[0].text.find("8001"));
        // The refused payment keeps its payment row and its cheque, so a refusal leaves no
        // half-done work behind.
        EXPECT_EQ(1u, rowsWhere("pa004", "pa405", "8001").size());
        EXPECT_TRUE(rowsWhere("pa004", "pa405", "8002").empty());
        EXPECT_EQ(1u, rowsWhere("pa008", "pa802", "8001").size());
    }
}

TEST_F(PaymentReversal, OfTwoUsersTakingBackOnePaymentOneDoes) {
    invoice(kVendor, "1000001", "100.00");
    pay({.cheque = "8001", .documents = {{"1000001", "40.00"}}});
    const ListedPayment listed = list(ReversalMode::Current).at(0);
    // One listing serves both requests, as if two users had ticked the same row. By the second
    // call the listing is out of date.
    TakeBackRequest request{kCompany, "CLERK", ReversalMode::Current, false, {ticked(listed)}};
    EXPECT_EQ(1, take_back_payments(*session_, request).taken);
    const TakeBackResult second = take_back_payments(*session_, request);
    // The second call must find the payment gone and answer with a refusal. Trusting the ticked
    // row would lower the year's total twice, to -40.00, and write a second audit row.
    EXPECT_EQ(0, second.taken);
    ASSERT_EQ(1u, second.refusals.size());
    EXPECT_EQ(Decimal(), paidThisYear(kVendor)) << "lowered once";
    EXPECT_EQ(1u, rows("appaudit").size());
    EXPECT_EQ("1000001:INV=100.00", linesOf("pa001", kVendor));
}

TEST_F(PaymentReversal, CardPaymentsAreListedByTheirLinesAndTakenBackTogether) {
    invoice(kVendor, "1000001", "100.00");
    invoice(kVendor, "1000002", "100.00");
    invoice(kDecor, "2000001", "100.00");
    invoice(kDecor, "2000002", "100.00");
    invoice(kDecor, "2000003", "100.00");
    // The full 100.00 settles this invoice, so its lines move to pa002; the next payment of 30.00
    // leaves its invoice open. The list has to look for a card payment's lines in both tables.
    pay({.cheque = "VISA", .documents = {{"1000001", "100.00"}}, .card = kCard});  // settled
    pay({.cheque = "VISA", .documents = {{"1000002", "30.00"}}, .card = kCard});
    pay({.supplier = kDecor, .cheque = "M/C", .documents = {{"2000001", "20.00"}}, .card = kCard});
    // Unlisted: a debit note with a mark, one with a later line, one whose
    // supplier lines sum to another amount.
    pay({.supplier = kDecor, .cheque = "AMEX", .documents = {{"2000002", "21.00"}}, .card = kCard});
    pay({.supplier = kDecor,
         .cheque = "DEBIT",
         .documents = {{"2000002", "22.00"}},
         .card = kCard});
    pay({.supplier = kDecor,
         .cheque = "VISA2",
         .documents = {{"2000003", "23.00"}},
         .card = kCard});
    {
        db::Cursor& pa001 = session_->use("pa001", "setup");
        // The card's debit notes in the order of the payments above: positions 0 to 2 are the ones
        // to be listed, 3 is AMEX, 4 DEBIT and 5 VISA2.
        std::vector<std::string> cardDocuments;
        for (pa001.goTop(); !pa001.eof(); pa001.skip())
            if (pa001.text("pa101") == kCard) cardDocuments.push_back(pa001.text("pa102"));
        // A second pass is needed because position 3 is known only once the notes have been
        // collected.
        for (pa001.goTop(); !pa001.eof(); pa001.skip()) {
            if (pa001.text("pa101") == kCard && pa001.text("pa102") == cardDocuments[3])
                pa001.replace("pa120", Value::character("+"));
            // The supplier's line now says -22.00 against a debit note of 23.00, so the two no
            // longer agree and VISA2 drops out of the list.
            if (pa001.text("pa101") == kDecor && pa001.text("pa108") == "VISA2")
                pa001.replace("pa106", Value::numeric(money("-22.00")));
        }
        session_->close("setup");
        // Added after the cursor is closed. The note at position 4 now has a line of its own after
        // it, which keeps DEBIT out of the list.
        add_line(*session_, testing::line(kCompany, kCard, cardDocuments[4], "PAY", "-22.00"));
    }
    const std::vector<ListedPayment> listed = list(ReversalMode::Card);
    ASSERT_EQ("VISA,VISA,M/C", cheques(listed));
    // Card payments are listed with a negative amount, unlike the history's 350.00 above.
    EXPECT_EQ(money("-100.00"), listed[0].amount);
    EXPECT_EQ(kVendor, listed[0].supplier);
    // The table named is the one where the supplier's lines were found: settled with the full
    // amount, hence PA002.
    EXPECT_EQ("PA002", listed[0].paymentTable);
    EXPECT_EQ(kDecor, listed[2].supplier) << "found through its lines, not the card's name";

    TakeBackRequest request{kCompany, "CLERK", ReversalMode::Card, false, {}};
    // All three go in one request, across two suppliers and across open and settled invoices.
    for (const ListedPayment& p : listed) request.payments.push_back(ticked(p));
    ASSERT_EQ(3, take_back_payments(*session_, request).taken);
    // Invoice 1000001 now comes second: it had moved to pa002 and returns behind the line that
    // stayed in pa001.
    EXPECT_EQ("1000002:INV=100.00;1000001:INV=100.00", linesOf("pa001", kVendor));
    EXPECT_EQ("", linesOf("pa002", kVendor));
    // Four rows for three notes: AMEX, DEBIT and VISA2 have one each, and the line added to DEBIT
    // is the fourth.
    EXPECT_EQ(4u, rowsWhere("pa001", "pa101", kCard).size())
        << "the three unlisted debit notes stay, one with its later line";
    EXPECT_TRUE(list(ReversalMode::Card).empty());
}

TEST_F(PaymentReversal, TheCardListReadsAWindowAtATimePassingUnlistedNotes) {
    for (const char* cheque : {"C1", "C2", "C3", "C4", "C5"}) {
        const std::string document = std::string("10000") + cheque;
        invoice(kVendor, document, "100.00");
        pay({.cheque = cheque, .documents = {{document, "10.00"}}, .card = kCard});
    }
    {
        // The third note is ticked on the card account: no longer listed.
        db::Cursor& pa001 = session_->use("pa001", "setup");
        // Counts card rows only: && evaluates ++seen just when the supplier is the card, so the
        // third note is hit whatever rows lie between.
        int seen = 0;
        for (pa001.goTop(); !pa001.eof(); pa001.skip())
            if (pa001.text("pa101") == kCard && ++seen == 3)
                pa001.replace("pa120", Value::character("+"));
        session_->close("setup");
    }
    const ReversalListRequest request{kCompany, ReversalMode::Card, false, kToday};
    // Unlike the history, the card list runs forward in the order of writing, so C1 comes first.
    const auto first = reversal_list_after(*session_, request, 0, 2);
    ASSERT_EQ("C1,C2", cheques(first));
    const auto next = reversal_list_after(*session_, request, first.back().id, 2);
    // The ticked C3 is passed over and the window still holds two. The limit counts payments
    // listed, not notes read, so a short window means that the list has ended.
    EXPECT_EQ("C4,C5", cheques(next));
    // Past the last payment the answer is empty, not a repeat of the last window.
    EXPECT_EQ("", cheques(reversal_list_after(*session_, request, next.back().id, 2)));
    // An id of 0 reading backwards starts at the end, as in the history list.
    EXPECT_EQ("C5,C4", cheques(reversal_list_before(*session_, request, 0, 2)));
    // Backwards from C4 the ticked note is skipped as well, and asking for five gives just the two
    // that are left.
    EXPECT_EQ("C2,C1", cheques(reversal_list_before(*session_, request, next.front().id, 5)));
}

}  // namespace
}  // namespace torq::payables

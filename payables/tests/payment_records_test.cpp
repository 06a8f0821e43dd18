// The payment records: documents paid exactly or a cent short, the
// numbers and sync ids drawn and where they go, the two forms of a payment
// row, discounts, credit notes taken into a payment, credits applied to
// documents whole and in part, the payment memory, and bad input.
#include <gtest/gtest.h>

#include <functional>

#include "customers/customer_tables.h"
#include "payables/payable_error.h"
#include "payables/payable_lines.h"
#include "payables/payable_lines_io.h"
#include "payables/payment_records.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "shell/counters.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

class PaymentRecordsTest : public PayableTest {
  protected:
    // Two suppliers' invoices, a credit note and an on-account item, and
    // the other company's invoice of the same number.
    void SetUp() override {
        // The base fixture is set up first because the calls after it already work on the session
        // and its tables.
        PayableTest::SetUp();
        writeDocument(kCompany, kSupplier, "1000001", {{"INV", "500.00"}});
        writeDocument(kCompany, kSupplier, "1000002", {{"INV", "200.00"}, {"PAY", "-50.00"}});
        writeDocument(kCompany, kSupplier, "1000003", {{"C/N", "-80.00"}});
        writeDocument(kCompany, kSupplier, "*100007", {{"O/A", "-60.00"}});
        writeDocument(kCompany, kOtherSupplier, "1000004", {{"INV", "90.00"}});
        writeDocument(kOtherCompany, kSupplier, "1000001", {{"INV", "500.00"}});
        // References and cheques are edited into rows already written, so these calls have to
        // follow the writeDocument calls. 1000003 gets a blank reference on purpose: the reference
        // expected later on the line it serves is its document number.
        setReference("1000001", "INV-77");
        setReference("1000003", "");
        setCheque("*100007", "CHQ-5");
    }
    // Sets one field on every open line of a document. It matches company and document but not
    // supplier, which is enough here because no two suppliers of the company share a number; the
    // other company's 1000001 is skipped by the company test.
    void setField(const std::string& document, const char* field, const std::string& value) {
        // The cursor is opened under an alias of its own, "set", and closed by that alias at the
        // end, so each call starts with a new one.
        db::Cursor& items = session_->use("pa001", "set");
        for (items.goTop(); !items.eof(); items.skip())
            if (textOf(items.value("pa100")) == kCompany && items.text("pa102") == document)
                items.replace(field, Value::character(value));
        session_->close("set");
    }
    // The reference matters to the tests because a payment line takes it over: INV-77 set on
    // 1000001 is expected on the PAY line of that document.
    void setReference(const std::string& document, const std::string& reference) {
        setField(document, "pa109", reference);
    }
    // The cheque set on an on-account item is the one expected on the line left on the document it
    // serves, CHQ-5 for *100007.
    void setCheque(const std::string& document, const std::string& cheque) {
        setField(document, "pa108", cheque);
    }
    // Builds payment lines for the main supplier with a blank card name, so it stands for a cheque
    // payment. Tests that pay the other supplier or pay by card change those members on the
    // returned copy.
    PaymentLines payment(long long syncId = 41, const std::string& cheque = "1234") const {
        return {kCompany, kSupplier, day(2024, 6, 3), "CAN", cheque, syncId, ""};
    }
    // The live lines of the company's document in a table.
    size_t live(const std::string& table, const std::string& document) {
        // Field names carry their table's prefix, so the document is pa102 in the open items and
        // pa202 in the history. Any table name other than pa001 is read with the history's prefix.
        const std::string p = table == "pa001" ? "pa1" : "pa2";
        size_t n = 0;
        for (const auto& r : rowsWhere(table, p + "02", document))
            n += textOf(r.at(p + "00")) == kCompany;
        // The comparison adds 1 for a row of the company and 0 for another's, needed since
        // rowsWhere selects by document number alone.
        return n;
    }
};

TEST_F(PaymentRecordsTest, ADocumentPaidExactlyMovesWithAllItsLinesAndOneCentShortStays) {
    // 490.00 + 10.00 meets the 500.00 owed and 150.00 meets 200.00 - 50.00, so both close; 89.99
    // against 90.00 leaves 0.01 and the document stays. The line counts include what the payment
    // adds: INV, PAY and ADJ for the first, INV and two PAY for the second, where a discount of
    // 0.00 adds no line.
    const struct {
        const char* document;
        const char* applied;
        const char* discount;
        bool closed;
        size_t lines;
    } cases[] = {
        {"1000001", "490.00", "10.00", true, 3},
        {"1000002", "150.00", "0.00", true, 3},
        {"1000004", "89.99", "0.00", false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        PaymentLines p = payment();
        // A document is looked up under the payment's supplier, so paying 1000004 under the main
        // supplier would not find it.
        if (std::string(c.document) == "1000004") p.supplier = kOtherSupplier;
        EXPECT_EQ(c.closed,
                  pay_document(*session_, p, c.document, money(c.applied), money(c.discount)));
        // The two counts together show that a document is never split: all its lines are in one
        // table and none in the other, whether it closed or not.
        EXPECT_EQ(c.closed ? 0 : c.lines, live("pa001", c.document));
        EXPECT_EQ(c.closed ? c.lines : 0, live("pa002", c.document));
    }
    // The last argument true reads the history instead of the open items. The lines come in the
    // order written: the invoice, the payment, then the discount.
    const auto paid = document_lines(*session_, kCompany, kSupplier, "1000001", true);
    ASSERT_EQ(3u, paid.size());
    EXPECT_EQ("PAY", paid[1].type);
    EXPECT_EQ(money("-490.00"), paid[1].amount);
    EXPECT_EQ("1234", paid[1].cheque);
    EXPECT_EQ("INV-77", paid[1].reference);
    EXPECT_EQ(41, paid[1].syncId);
    EXPECT_EQ("ADJ", paid[2].type);
    EXPECT_EQ(money("-10.00"), paid[2].amount);
    // The discount line is written by the same call as the payment line but carries sync id 0;
    // only the PAY line carries the payment's 41.
    EXPECT_EQ(0, paid[2].syncId);
    // The other company's document of the same number is untouched.
    EXPECT_EQ(1u, rowsWhere("pa001", "pa100", kOtherCompany).size());
}

// The open items and history whole, deleted rows included, in record order.
std::vector<std::string> dumpOf(const std::vector<std::map<std::string, Value>>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) {
        std::string line;
        // The map is walked in field name order, so rows with equal values give equal text and two
        // dumps can be compared as plain vectors of strings.
        for (const auto& [field, value] : r) line += field + "=" + textOf(value) + ";";
        out.push_back(line);
    }
    return out;
}

TEST_F(PaymentRecordsTest, PayingManyDocumentsAtOnceLeavesWhatPayingThemOneByOneLeaves) {
    // A few documents are sought one by one, many read in one walk of the
    // supplier's lines: both with a document paid twice in the list, a
    // discount, a credit taken whole and a document left owing.
    std::vector<DocumentPayment> few = {
        {"1000002", money("100.00"), money("0.00")},   // 50.00 left
        {"1000001", money("490.00"), money("10.00")},  // closes with its discount line
        {"1000003", money("-80.00"), money("0.00")},   // the credit note taken whole
        {"1000002", money("45.00"), money("5.00")},    // listed again: closes
    };
    std::vector<DocumentPayment> many = few;
    // Each document owes 30.00 - 5.00 = 25.00. Odd ones are paid 25.00 and close, even ones 20.00
    // and keep 5.00 owing, so the long list mixes documents that move to history with documents
    // that stay.
    for (int i = 0; i < 40; ++i) {
        const std::string document = std::to_string(2000000 + i);
        writeDocument(kCompany, kSupplier, document, {{"INV", "30.00"}, {"ADJ", "-5.00"}});
        many.push_back({document, money(i % 2 ? "25.00" : "20.00"), money("0.00")});
    }
    // Both lists run over the same tables, the forty extra documents included, since these were
    // written before the loop. The lists have 4 and 44 entries.
    for (const auto* list : {&few, &many}) {
        SCOPED_TRACE(list->size());
        const PaymentLines p = payment();
        // Both ways of paying must start from the same rows, so the first runs in a transaction,
        // is dumped while its changes are still there, and is rolled back before the second
        // begins.
        session_->begin();
        std::vector<bool> oneByOne;
        for (const DocumentPayment& d : *list)
            oneByOne.push_back(pay_document(*session_, p, d.document, d.applied, d.discount));
        const auto expectedOpen = dumpOf(rows("pa001", true));
        const auto expectedHistory = dumpOf(rows("pa002", true));
        session_->rollback();
        session_->begin();
        EXPECT_EQ(oneByOne, pay_documents(*session_, p, *list));
        EXPECT_EQ(expectedOpen, dumpOf(rows("pa001", true)));
        EXPECT_EQ(expectedHistory, dumpOf(rows("pa002", true)));
        session_->rollback();
        // The first four results, traced: 1000002 goes from 150.00 to 50.00 and stays; 1000001
        // closes with 490.00 + 10.00; the credit note closes with -80.00; 1000002 closes with
        // 45.00 + 5.00. This fixed expectation keeps the test from passing merely because both
        // ways are wrong alike.
        EXPECT_EQ((std::vector<bool>{false, true, true, true}),
                  std::vector<bool>(oneByOne.begin(), oneByOne.begin() + 4));
    }
}

TEST_F(PaymentRecordsTest, PayingSeveralSuppliersTogetherLeavesWhatPayingEachInTurnLeaves) {
    // Two suppliers' payments through one run: the same lines, numbers,
    // moves to history and results as pay_documents of each in turn, the
    // balances read with the lines, and the other company's document of
    // the same number untouched.
    struct Paid {
        PaymentLines lines;
        std::vector<DocumentPayment> documents;
    };
    // The second payment has its own sync id, 42 against 41, so a line written with the wrong
    // payment's data would show in the dumps.
    PaymentLines other = payment(42, "");
    other.supplier = kOtherSupplier;
    const std::vector<Paid> paid = {
        {payment(41, ""),
         {{"1000002", money("100.00"), money("0.00")},
          {"1000001", money("490.00"), money("10.00")},
          {"1000002", money("45.00"), money("5.00")}}},
        {other, {{"1000004", money("90.00"), money("0.00")}}},
    };
    session_->begin();
    std::vector<std::vector<bool>> inTurn;
    for (const Paid& p : paid) inTurn.push_back(pay_documents(*session_, p.lines, p.documents));
    const auto expectedOpen = dumpOf(rows("pa001", true));
    const auto expectedHistory = dumpOf(rows("pa002", true));
    session_->rollback();

    session_->begin();
    // The run is told every supplier and document pair when it is built, before any balance is
    // asked or payment made. 1000002 is listed twice here because it is paid twice, which the run
    // has to accept.
    std::vector<std::pair<std::string, std::string>> listed;
    for (const Paid& p : paid)
        for (const DocumentPayment& d : p.documents)
            listed.emplace_back(p.lines.supplier, d.document);
    listed.emplace_back(kOtherSupplier, "1000001");  // not this supplier's: never open
    // Built inside the transaction begun after the rollback, so the balances it reads are those
    // from before the payments made in turn.
    DocumentPaymentRun run(*session_, kCompany, listed);
    const struct {
        const char* supplier;
        const char* document;
        const char* balance;
    } before[] = {{kSupplier, "1000001", "500.00"},
                  {kSupplier, "1000002", "150.00"},
                  {kOtherSupplier, "1000004", "90.00"},
                  {kOtherSupplier, "1000001", "0.00"}};
    // A listed pair that is not open answers 0.00 and does not throw: 1000001 is open for the main
    // supplier with 500.00, yet reads 0.00 under the other one.
    for (const auto& b : before) EXPECT_EQ(money(b.balance), run.balance(b.supplier, b.document));
    std::vector<std::vector<bool>> together;
    // Both suppliers are paid on the one run before write is called, each with its own payment
    // lines.
    for (const Paid& p : paid) together.push_back(run.pay(p.lines, p.documents));
    // The balance already counts payments made on the run though write has not been called yet:
    // 500.00 - 490.00 - 10.00 = 0.00. That is also what lets the second entry for 1000002 see only
    // 50.00 owing.
    EXPECT_EQ(money("0.00"), run.balance(kSupplier, "1000001"));
    // The dumps are compared only after write, which finishes the run; the rollback that follows
    // it then discards everything.
    run.write();
    EXPECT_EQ(inTurn, together);
    EXPECT_EQ(expectedOpen, dumpOf(rows("pa001", true)));
    EXPECT_EQ(expectedHistory, dumpOf(rows("pa002", true)));
    session_->rollback();
    EXPECT_EQ((std::vector<std::vector<bool>>{{false, true, true}, {true}}), inTurn);
}

TEST_F(PaymentRecordsTest, TakingManyCreditsAtOnceLeavesWhatTakingThemOneByOneLeaves) {
    writeDocument(kCompany, kSupplier, "1000005", {{"INV", "30.00"}});
    // Traced: the credit note gives 30.00 of its 80.00 and closes 1000005, then its last 50.00
    // brings 1000002 from 150.00 to 100.00, then the on-account item's 60.00 brings it to 40.00.
    // One credit serves two documents and one document is served by two credits.
    std::vector<CreditTaken> few = {
        {"1000003", "1000005", money("30.00")},  // the invoice closes
        {"1000003", "1000002", money("50.00")},  // the credit note is used up
        {"*100007", "1000002", money("60.00")},  // the on-account item is used up
    };
    std::vector<CreditTaken> many = few;
    writeDocument(kCompany, kSupplier, "3000000", {{"C/N", "-40.00"}});
    // The credit note 3000000 of 40.00 pays forty invoices of 1.00, so each invoice closes and the
    // credit is used up exactly at the last entry.
    for (int i = 0; i < 40; ++i) {
        const std::string document = std::to_string(2000000 + i);
        writeDocument(kCompany, kSupplier, document, {{"INV", "1.00"}});
        many.push_back({"3000000", document, money("1.00")});
    }
    for (const auto* list : {&few, &many}) {
        SCOPED_TRACE(list->size());
        session_->begin();
        std::vector<CreditUse> oneByOne;
        for (const CreditTaken& t : *list) {
            // apply_credit tells only whether the credit was used up, so whether the document
            // closes is worked out first: documentOpen is true when the amount taken equals the
            // whole balance. It has to be read before the call, which changes that balance. For
            // 1000005 it is 30.00 against 30.00, for 1000002 it is 150.00 against 50.00.
            const bool documentOpen =
                document_balance(*session_, kCompany, kSupplier, t.document) == t.taken;
            const bool usedUp =
                apply_credit(*session_, kCompany, kSupplier, t.credit, t.document, t.taken);
            oneByOne.push_back({documentOpen, usedUp});
        }
        const auto expectedOpen = dumpOf(rows("pa001", true));
        const auto expectedHistory = dumpOf(rows("pa002", true));
        session_->rollback();
        session_->begin();
        const std::vector<CreditUse> together =
            apply_credits(*session_, kCompany, kSupplier, *list);
        // Results come one for each entry, in list order. The sizes are asserted first because the
        // loop below indexes both vectors by the same k.
        ASSERT_EQ(oneByOne.size(), together.size());
        for (size_t k = 0; k < together.size(); ++k) {
            EXPECT_EQ(oneByOne[k].documentClosed, together[k].documentClosed) << k;
            EXPECT_EQ(oneByOne[k].creditUsedUp, together[k].creditUsedUp) << k;
        }
        EXPECT_EQ(expectedOpen, dumpOf(rows("pa001", true)));
        EXPECT_EQ(expectedHistory, dumpOf(rows("pa002", true)));
        session_->rollback();
        // Both lists begin with the same three entries, so these fixed expectations hold for
        // either one.
        EXPECT_TRUE(together[0].documentClosed);
        EXPECT_FALSE(together[0].creditUsedUp);
        EXPECT_TRUE(together[1].creditUsedUp);
        EXPECT_TRUE(together[2].creditUsedUp);
        EXPECT_FALSE(together[2].documentClosed);
    }
}

TEST_F(PaymentRecordsTest, ARefusedDocumentInAListOfPaymentsWritesNoneOfThem) {
    const auto before = dumpOf(rows("pa001", true));
    // Gives back a call to be made later, inside the try block. The list is captured by value
    // because the parameter is gone by the time the call runs.
    const auto pay = [&](std::vector<DocumentPayment> list) {
        return [&, list] { pay_documents(*session_, payment(), list); };
    };
    const auto apply = [&](std::vector<CreditTaken> list) {
        return [&, list] { apply_credits(*session_, kCompany, kSupplier, list); };
    };
    // Except for the invoice taken as a credit, each list opens with an entry that would be
    // accepted alone, so a write made before the whole list was checked would show. Taking 50.00
    // and then 30.01 from 80.00 is a cent too much and is a bad payment. A credit already used up
    // is instead a document not open: in the last case *100007 gives its whole 60.00 and is then
    // taken again, while 1000002 still owes 10.00.
    const struct {
        const char* name;
        std::function<void()> write;
        Refusal refusal;
    } cases[] = {
        {"listed again after it closed",
         pay({{"1000001", money("500.00"), {}}, {"1000001", money("1.00"), {}}}),
         Refusal::DocumentNotOpen},
        {"not open at all", pay({{"1000001", money("5.00"), {}}, {"1999999", money("1.00"), {}}}),
         Refusal::DocumentNotOpen},
        {"blank document", pay({{"1000001", money("5.00"), {}}, {" ", money("1.00"), {}}}),
         Refusal::EmptyDocument},
        {"amount too wide",
         pay({{"1000001", money("5.00"), {}}, {"1000002", money("12345678.90"), {}}}),
         Refusal::BadAmount},
        {"a credit taken beyond what it has left",
         apply({{"1000003", "1000001", money("50.00")}, {"1000003", "1000002", money("30.01")}}),
         Refusal::BadPayment},
        {"an invoice taken as a credit", apply({{"1000001", "1000002", money("1.00")}}),
         Refusal::BadPayment},
        {"a document served after it closed",
         apply({{"1000003", "1000002", money("80.00")},
                {"*100007", "1000002", money("60.00")},
                {"*100007", "1000001", money("1.00")},
                {"1000003", "1000002", money("1.00")}}),
         Refusal::DocumentNotOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.write();
            // Reached only when the call did not throw. It records a failure without throwing, so
            // the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const PayableError& e) {
            EXPECT_EQ(c.refusal, e.refusal());
        }
        // No transaction is opened by the test here, so it is the refused call itself that must
        // leave nothing. Deleted rows are in the dump too, so a line added and then deleted again
        // would also be noticed.
        EXPECT_EQ(before, dumpOf(rows("pa001", true)));
        EXPECT_TRUE(rows("pa002", true).empty());
    }
    // A document line another user holds refuses the list by its name.
    auto other = newSession();
    db::Cursor& theirs = other->use("pa001");
    // The order is chosen before the seek because the key text of company, supplier and document
    // is looked up in the current order.
    theirs.setOrder("PA001A");
    ASSERT_TRUE(theirs.seek(detail::documentKeyText(kCompany, kSupplier, "1000002")));
    ASSERT_TRUE(theirs.lock());
    try {
        // 1000001 is free and comes first, and 500.00 would close it; the lock on 1000002 must
        // still keep it from being paid.
        pay_documents(*session_, payment(),
                      {{"1000001", money("500.00"), {}}, {"1000002", money("150.00"), {}}});
        ADD_FAILURE() << "accepted";
    } catch (const PayableError& e) {
        EXPECT_EQ(Refusal::InUse, e.refusal());
        EXPECT_NE(std::string::npos, std::string(e.what()).find("1000002"));
    }
    EXPECT_EQ(before, dumpOf(rows("pa001", true)));
    EXPECT_TRUE(rows("pa002", true).empty());
}

TEST_F(PaymentRecordsTest, NumbersAndSyncIdsWrapAtTheirMaximum) {
    EXPECT_EQ("*100000", draw_onaccount_number(*session_, kCompany));
    // At the maximum of six digits the next draw starts over, and gives *100001 where a company's
    // first draw gave *100000. The sync ids behave alike below: 1 at first, then 2 after 9999999.
    setCounter(kCompany, "014", 999999);
    EXPECT_EQ("*100001", draw_onaccount_number(*session_, kCompany));
    EXPECT_EQ("1000000", draw_card_document_number(*session_, kCompany));
    EXPECT_EQ(1, draw_payment_sync_id(*session_, kCompany));
    setCounter(kCompany, "022", 9999999);
    EXPECT_EQ(2, draw_payment_sync_id(*session_, kCompany));
    // Counters are kept for each company: the other company's first sync id is 1 although this one
    // has wrapped.
    EXPECT_EQ(1, draw_payment_sync_id(*session_, kOtherCompany));
}

TEST_F(PaymentRecordsTest, AChequePaymentsRowsCarryItsSyncIdAndACardPaymentsOnlyItsLines) {
    // A cheque payment of 500.00 with 30.00 on account.
    const long long sync = draw_payment_sync_id(*session_, kCompany);
    const PaymentLines cheque = payment(sync);
    // The payment row holds the whole 530.00, the application row the 500.00 that goes to the
    // invoice, and the remaining 30.00 becomes the on-account item. These are separate calls, so
    // the caller has to give all of them the same sync id for the records to belong together.
    write_payment_row(*session_, {kCompany, kSupplier, cheque.date, money("530.00"), "CAN", "1234",
                                  sync, "1000"});
    write_application(*session_, {kCompany, kSupplier, "1000001", cheque.date, money("500.00"),
                                  "CAN", "1234", sync, "INV-77", "1000"});
    pay_document(*session_, cheque, "1000001", money("500.00"));
    // The item draws its own number and is stored with the amount turned negative, so 30.00 given
    // becomes -30.00 in the supplier's open items.
    const std::string onAccount = add_onaccount_item(*session_, cheque, money("30.00"));
    EXPECT_EQ("*100000", onAccount);
    EXPECT_EQ(std::to_string(sync), textOf(rows("pa004")[0].at("pa406")));
    EXPECT_EQ(std::to_string(sync), textOf(rows("pa005")[0].at("pa507")));
    EXPECT_EQ(sync, document_lines(*session_, kCompany, kSupplier, "1000001", true)[1].syncId);
    const auto oa = document_lines(*session_, kCompany, kSupplier, onAccount);
    ASSERT_EQ(1u, oa.size());
    EXPECT_EQ("O/A", oa[0].type);
    EXPECT_EQ(money("-30.00"), oa[0].amount);
    EXPECT_EQ(sync, oa[0].syncId);

    // A card payment of the other supplier's invoice: no pa004 or pa005
    // row, the payment line names the card, the card account gets a D/N.
    const long long cardSync = draw_payment_sync_id(*session_, kCompany);
    PaymentLines card = payment(cardSync, "VISA");
    card.supplier = kOtherSupplier;
    card.cardName = "BANK VISA";
    EXPECT_TRUE(pay_document(*session_, card, "1000004", money("90.00")));
    // The note is written under the card's account in the supplier's place, with a number from the
    // card document counter. Its amount stays positive, 90.00, as it is now owed to the card, and
    // the supplier's name goes in the remark.
    const std::string note =
        add_card_debit_note(*session_, card, "****1", money("90.00"), "DECOR LTD");
    EXPECT_EQ("1000000", note);
    const auto dn = document_lines(*session_, kCompany, "****1", note);
    ASSERT_EQ(1u, dn.size());
    EXPECT_EQ("D/N", dn[0].type);
    EXPECT_EQ(money("90.00"), dn[0].amount);
    EXPECT_EQ("DECOR LTD", dn[0].remark);
    // The note leaves the cheque blank although the payment carries VISA there; the sync id is
    // what ties it to the payment line.
    EXPECT_EQ("", dn[0].cheque);
    EXPECT_EQ(cardSync, dn[0].syncId);
    const auto paidByCard = document_lines(*session_, kCompany, kOtherSupplier, "1000004", true);
    EXPECT_EQ("BANK VISA", paidByCard[1].remark);
    EXPECT_EQ(cardSync, paidByCard[1].syncId);
    // Still the one row each from the cheque payment: neither paying a document nor adding the
    // debit note writes to these tables.
    EXPECT_EQ(1u, rows("pa004").size());
    EXPECT_EQ(1u, rows("pa005").size());
    EXPECT_THROW(add_card_debit_note(*session_, card, "****0", money("1.00"), "X"), PayableError);
}

TEST_F(PaymentRecordsTest, PaymentRowsKeepTheFormTheirCallerGives) {
    // The payment screens: positive amounts, the sync id, and 0 for a
    // payment of 0.00; invoice entry: signed amounts and no sync id.
    const struct {
        const char* amount;
        long long sync;
    } cases[] = {{"120.00", 17}, {"0.00", 0}, {"-45.00", 0}};
    for (const auto& c : cases)
        write_payment_row(*session_, {kCompany, kSupplier, day(2024, 6, 3), money(c.amount), "CAN",
                                      "CASH", c.sync, ""});
    // An application row keeps its sign as well, so a credit note taken at entry is stored as
    // -45.00.
    write_application(*session_, {kCompany, kSupplier, "1000003", day(2024, 6, 3), money("-45.00"),
                                  "CAN", "CASH", 0, "", ""});
    const auto payments = rows("pa004");
    ASSERT_EQ(3u, payments.size());
    // Rows come back in the order written, which is why each can be matched to its case by index.
    for (size_t i = 0; i < payments.size(); ++i) {
        EXPECT_EQ(money(cases[i].amount).toString(), textOf(payments[i].at("pa403")));
        EXPECT_EQ(std::to_string(cases[i].sync), textOf(payments[i].at("pa406")));
    }
    EXPECT_EQ("-45.00", textOf(rows("pa005")[0].at("pa504")));
}

TEST_F(PaymentRecordsTest, DiscountsAreStoredUnpostedAndAWholePaymentDiscountHasNoDocument) {
    write_payment_discount(*session_, {kCompany, kSupplier, "1000001", day(2024, 6, 3),
                                       money("-10.00"), "CAN", "1234"});
    write_payment_discount(*session_,
                           {kCompany, kSupplier, "", day(2024, 6, 3), money("-5.00"), "CAN", ""});
    const auto discounts = rows("pa006");
    ASSERT_EQ(2u, discounts.size());
    // The remark is the cheque followed by " DISCOUNT", so a blank cheque leaves the leading space
    // seen in the second row.
    EXPECT_EQ("1234 DISCOUNT", textOf(discounts[0].at("pa606")));
    EXPECT_EQ("", textOf(discounts[1].at("pa602")));
    EXPECT_EQ(" DISCOUNT", textOf(discounts[1].at("pa606")));
    for (const auto& d : discounts) {
        // Both fields blank is the unposted state that a new discount must have.
        EXPECT_EQ("", textOf(d.at("pa607")));
        EXPECT_EQ("", textOf(d.at("pa608")));
    }
    // Recording a discount touches only its own table: the invoice still has its single line.
    // Lowering what is owed is left to the discount given to pay_document.
    EXPECT_EQ(1u, live("pa001", "1000001"));
}

TEST_F(PaymentRecordsTest, ACreditNoteTakenIntoAPaymentGetsAPositivePayLine) {
    write_application(*session_, {kCompany, kSupplier, "1000003", day(2024, 6, 3), money("-80.00"),
                                  "CAN", "1234", 41, "", ""});
    // A payment line is the opposite of the amount applied, so -80.00 writes a line of 80.00, and
    // -80.00 + 80.00 = 0.00 closes the credit note. The application row keeps the -80.00 as given.
    EXPECT_TRUE(pay_document(*session_, payment(), "1000003", money("-80.00")));
    const auto lines = document_lines(*session_, kCompany, kSupplier, "1000003", true);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("PAY", lines[1].type);
    EXPECT_EQ(money("80.00"), lines[1].amount);
    EXPECT_EQ("-80.00", textOf(rows("pa005")[0].at("pa504")));
}

TEST_F(PaymentRecordsTest, ACreditAppliedLeavesATraceOnBothDocumentsAndClosesWhenUsedUp) {
    // The cases build on each other and are not rolled back: 30.00 and then 50.00 use up the 80.00
    // of the credit note. A credit note leaves a C/N line naming it in braces as the cheque and
    // plainly as the reference; an on-account item leaves a PAY line with its own cheque.
    const struct {
        const char* name;
        const char* credit;
        const char* document;
        const char* taken;
        bool usedUp;
        const char* type;
        const char* servedCheque;
        const char* servedReference;
    } cases[] = {
        {"credit note in part", "1000003", "1000001", "30.00", false, "C/N", "{1000003}",
         "1000003"},
        {"credit note the rest", "1000003", "1000001", "50.00", true, "C/N", "{1000003}",
         "1000003"},
        {"on-account item whole", "*100007", "1000002", "60.00", true, "PAY", "CHQ-5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.usedUp, apply_credit(*session_, kCompany, kSupplier, c.credit, c.document,
                                         money(c.taken)));
        // The served documents are read from the open items because none of them closes here; the
        // new line is the last one.
        const auto served = document_lines(*session_, kCompany, kSupplier, c.document);
        ASSERT_LE(2u, served.size());
        const PayableLine& l = served.back();
        EXPECT_EQ(c.type, l.type);
        EXPECT_EQ(money(c.taken), -l.amount);
        EXPECT_EQ(c.servedCheque, l.cheque);
        EXPECT_EQ(c.servedReference, l.reference);
        // Applying a credit is no payment, so the line has no sync id. The call is given no date
        // either.
        EXPECT_EQ(0, l.syncId);
        EXPECT_EQ(day(2024, 5, 15), l.date);
        // The credit's "  0" line keeps its amount; its own lines carry the rest.
        const auto credit = find_document_line(*session_, kCompany, kSupplier, c.credit);
        ASSERT_TRUE(credit);
        // A credit used up has moved to the history, one with something left is still open; the
        // same flag picks the table its lines are read from next.
        EXPECT_EQ(c.usedUp ? "pa002" : "pa001", credit->table);
        const auto creditLines = document_lines(*session_, kCompany, kSupplier, c.credit, c.usedUp);
        // Each side names the other in braces, and the amounts are opposite: the credit gets the
        // positive amount taken, the served document the negative.
        EXPECT_EQ(std::string("{") + c.document + "}", creditLines.back().cheque);
        EXPECT_EQ(money(c.taken), creditLines.back().amount);
    }
    // Even used up, the credit note's first line still reads -80.00. What is left is the sum of
    // the lines: -80.00 + 30.00 + 50.00 = 0.00.
    EXPECT_EQ(money("-80.00"),
              find_document_line(*session_, kCompany, kSupplier, "1000003")->amount);
    EXPECT_EQ(money("420.00"), document_balance(*session_, kCompany, kSupplier, "1000001"));
    EXPECT_EQ(money("90.00"), document_balance(*session_, kCompany, kSupplier, "1000002"));
    // A credit cannot give more than it has, nor an invoice serve as one.
    for (const auto& [credit, taken] : std::vector<std::pair<const char*, const char*>>{
             {"1000001", "1.00"}, {"1000003", "1.00"}}) {
        // 1000002 still owes 90.00, so the refusal comes from the credit's side: 1000001 is an
        // invoice, and 1000003 has nothing left to give even 1.00.
        EXPECT_THROW(apply_credit(*session_, kCompany, kSupplier, credit, "1000002", money(taken)),
                     PayableError)
            << credit;
    }
}

TEST_F(PaymentRecordsTest, TheMemoryGivesEachDocumentsFirstRowOnceAndKeepsTheRest) {
    // 1000001 is remembered twice on purpose; the order of the calls decides which row a restore
    // gives first.
    remember_payment(*session_, kCompany, kSupplier, "1000001", money("100.00"), money("2.00"));
    remember_payment(*session_, kCompany, kSupplier, "1000001", money("999.00"), Decimal());
    remember_payment(*session_, kCompany, kSupplier, "1000002", money("150.00"), Decimal());
    remember_payment(*session_, kCompany, kOtherSupplier, "1000004", money("90.00"), Decimal());
    // A restore takes at most one row for each document and uses it up, so the result can be keyed
    // by document. The 999.00 row stays behind for the next call, and the third call finds
    // nothing.
    auto first = restore_payment_memory(*session_, kCompany, kSupplier);
    ASSERT_EQ(2u, first.size());
    EXPECT_EQ(money("100.00"), first["1000001"].amount);
    EXPECT_EQ(money("2.00"), first["1000001"].discount);
    EXPECT_EQ(money("150.00"), first["1000002"].amount);
    auto second = restore_payment_memory(*session_, kCompany, kSupplier);
    ASSERT_EQ(1u, second.size());
    EXPECT_EQ(money("999.00"), second["1000001"].amount);
    EXPECT_TRUE(restore_payment_memory(*session_, kCompany, kSupplier).empty());
    // The three restores for the main supplier have left the other supplier's row alone.
    EXPECT_EQ(1u, restore_payment_memory(*session_, kCompany, kOtherSupplier).size());
    // A row given out has its company blanked, so it cannot match again; deleted rows are read
    // too, to check that all four were.
    for (const auto& r : rows("pa001h", true)) EXPECT_EQ("", textOf(r.at("pa100")));
}

TEST_F(PaymentRecordsTest, BadInputIsRefusedWithNothingWritten) {
    const size_t lines = rows("pa001").size();
    // A supplier or document of spaces is refused like an empty one. The width limit ignores the
    // sign, as the negative discount shows, and 10000000.00, with eight digits before the point,
    // is already too wide. The empty dates are not what is refused.
    const struct {
        const char* name;
        std::function<void()> write;
        Refusal refusal;
    } cases[] = {
        {"blank company",
         [&] {
             write_payment_row(*session_, {"", kSupplier, {}, money("1.00"), "", "", 0, ""});
         },
         Refusal::EmptyCompany},
        {"blank supplier",
         [&] {
             write_application(*session_,
                               {kCompany, " ", "1000001", {}, money("1.00"), "", "", 0, "", ""});
         },
         Refusal::EmptySupplier},
        {"blank document",
         [&] {
             write_application(*session_,
                               {kCompany, kSupplier, "", {}, money("1.00"), "", "", 0, "", ""});
         },
         Refusal::EmptyDocument},
        {"amount too wide",
         [&] {
             write_payment_row(*session_,
                               {kCompany, kSupplier, {}, money("10000000.00"), "", "", 0, ""});
         },
         Refusal::BadAmount},
        {"payment too wide",
         [&] { pay_document(*session_, payment(), "1000001", money("12345678.90")); },
         Refusal::BadAmount},
        {"blank document paid", [&] { pay_document(*session_, payment(), " ", money("1.00")); },
         Refusal::EmptyDocument},
        {"document not open", [&] { pay_document(*session_, payment(), "1999999", money("1.00")); },
         Refusal::DocumentNotOpen},
        {"discount too wide",
         [&] {
             write_payment_discount(*session_,
                                    {kCompany, kSupplier, "", {}, money("-99999999.00"), "", ""});
         },
         Refusal::BadAmount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.write();
            ADD_FAILURE() << "accepted";
        } catch (const PayableError& e) {
            EXPECT_EQ(c.refusal, e.refusal());
        }
    }
    // Deleted rows are counted as well, so a row written and then taken back would fail here.
    EXPECT_TRUE(rows("pa004", true).empty());
    EXPECT_TRUE(rows("pa005", true).empty());
    EXPECT_TRUE(rows("pa006", true).empty());
    EXPECT_EQ(lines, rows("pa001").size());
}

// A payment applied to a customer's receivable: the fixture's company has
// the customers' and receivables' tables too.
class CustomerOnAccountTest : public PayableTest {
  protected:
    // The receivables' tables are added to the payables' ones because the item is written and read
    // back there. This class does not derive from PaymentRecordsTest, so none of its documents
    // exist here.
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = payableCatalogue();
        customers::declareTables(*catalogue);
        receivables::declareTables(*catalogue);
        return catalogue;
    }
};

TEST_F(CustomerOnAccountTest, APaymentToAReceivableBecomesTheCustomersOnAccountItem) {
    // A customer's on-account number has its own counter, 013, apart from the suppliers' 014, and
    // wraps the same way: after 999999 comes *100001. Counter 025 at 41 gives sync id 42.
    setCounter(kCompany, "013", 999999);
    setCounter(kCompany, "025", 41);
    const std::string document = add_customer_onaccount_item(
        *session_, kCompany, "CUST-0001", day(2024, 6, 3), "CAN", money("75.00"));
    EXPECT_EQ("*100001", document);
    const auto lines = receivables::document_lines(*session_, kCompany, "CUST-0001", document);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("O/A", lines[0].type);
    EXPECT_EQ("  0", lines[0].line);
    EXPECT_EQ(money("-75.00"), lines[0].amount);
    // The call takes no cheque, so the item gets this fixed mark as its payment.
    EXPECT_EQ("*TSFR", lines[0].payment);
    EXPECT_EQ(42, lines[0].syncId);
    EXPECT_EQ(day(2024, 6, 3), lines[0].date);
    // The payment's own counter "022" is not drawn for it.
    EXPECT_FALSE(counter(kCompany, "022"));
}

}  // namespace
}  // namespace torq::payables

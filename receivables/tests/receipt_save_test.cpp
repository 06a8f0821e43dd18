// The receipt entry's Save: receipts applied in full, in part, with a
// discount and on account as a table of cases; a new company's first
// receipt; the stops before anything is written; the direct posting into a
// closed and an open period; credit notes and on-account items applied to
// invoices; an item closed by another user meanwhile; the date window; and
// the clearing of customers whose open items net to zero.
#include <gtest/gtest.h>

#include "ledger/fiscal_year.h"
#include "platform/db/session.h"
#include "receivables/receipt_records.h"
#include "receivables/receipt_save.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_numbers.h"
#include "support/journal_company.h"

namespace torq::receivables {
namespace {

using namespace testing;

constexpr const char* kSecondCustomer = "S-000011";
// The test of clearing adds an on-account item of -20.00 beside this account's 25.00 invoice,
// which leaves 5.00, so its items stay open there.
constexpr const char* kPseudoAccount = "[SHOP]";
constexpr const char* kInvoice = "0000101";
constexpr const char* kSecondInvoice = "0000102";
constexpr const char* kThirdInvoice = "0000201";
constexpr const char* kCreditNote = "0000103";
// This must differ from *100000, the number that the on-account test expects the first save to
// draw for its own document.
constexpr const char* kOnAccount = "*100001";

// Fixture in which each test starts from the same open items of two customers, a bracketed account
// and a second company. The helpers build the screen's values, save them and read a document back
// as short strings.
class ReceiptSaveTest : public JournalTest {
  protected:
    // The base set-up has to run first, because the documents are written into the database it
    // prepares. The table of receipt cases also calls this by hand to get fresh documents for each
    // case.
    void SetUp() override {
        JournalTest::SetUp();
        addDocument(kCompany, kInvoiceCustomer, kInvoice, {{"INV", "100.00"}});
        addDocument(kCompany, kInvoiceCustomer, kSecondInvoice, {{"INV", "80.00"}});
        addDocument(kCompany, kInvoiceCustomer, kCreditNote, {{"C/N", "-150.00"}});
        addDocument(kCompany, kInvoiceCustomer, kOnAccount, {{"O/A", "-40.00"}});
        addDocument(kCompany, kSecondCustomer, kThirdInvoice, {{"INV", "100.00"}});
        addDocument(kCompany, kPseudoAccount, "0000301", {{"INV", "25.00"}});
        // The other company's row of the same key must never be touched.
        addDocument(kOtherCompany, kInvoiceCustomer, kInvoice, {{"INV", "100.00"}});
    }

    ReceiptPostingCompany postingCompany() const {
        ReceiptPostingCompany c;
        c.company = kCompany;
        c.userId = "CLERK";
        c.dealerType = "NV";
        c.country = "CAN";
        return c;
    }

    // A list row of an open document as the screen lists it, ticked.
    ReceiptItem item(const std::string& document, const char* applied, const char* discount = "0",
                     const std::string& account = kInvoiceCustomer) {
        // The row is a snapshot of the document's open lines at this moment, and what another save
        // does later does not reach it. The tests of stale lists depend on that. A document that
        // is already closed fails the check below, so build the item before closing anything.
        const auto lines = document_lines(*session_, kCompany, account, document);
        EXPECT_FALSE(lines.empty()) << document;
        ReceiptItem i;
        i.ticked = true;
        i.document = document;
        // The empty checks keep front() from being called on an empty vector. The EXPECT above
        // lets the function go on, since gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        i.type = lines.empty() ? "INV" : lines.front().type;
        i.date = lines.empty() ? Date() : lines.front().date;
        i.reference = lines.empty() ? "" : lines.front().reference;
        i.currency = "CAN";
        i.applied = money(applied);
        i.discount = money(discount);
        i.payment = lines.empty() ? "" : lines.front().payment;
        i.account = account;
        i.receivableAccount = kReceivable;
        return i;
    }

    // A receipt of `amount` by cheque "4567" into bank 1010, receivable 1200.
    ReceiptEntryValues receipt(const char* amount, std::vector<ReceiptItem> items) {
        ReceiptEntryValues v;
        v.company = kCompany;
        v.userId = "CLERK";
        v.account = kInvoiceCustomer;
        v.date = day(2024, 3, 12);
        v.amount = money(amount);
        v.currency = "CAN";
        v.payment = "4567";
        v.bankAccount = kChequeBank;
        v.receivableAccount = kReceivable;
        v.period = 3;
        v.items = std::move(items);
        // Sums the ticked rows only, with their signs, and leaves discounts out. For 500.00
        // received and 100.00 plus 80.00 applied, toApply becomes 320.00. It is worked out once,
        // so a test that changes the items or the amount afterwards must set it itself.
        Decimal applied;
        for (const ReceiptItem& i : v.items)
            if (i.ticked) applied = applied + i.applied;
        v.toApply = v.amount - applied;
        return v;
    }

    // The flag is the one answer given to whatever the save asks. With the default yes a warning
    // does not stop it, so a test that wants a refusal at a question has to pass false.
    ReceiptSaveResult save(const ReceiptEntryValues& v, bool yes = true) {
        return save_receipt(*session_, v, postingCompany(), answer(yes));
    }

    // The open lines of a document: type and amount, in line order.
    std::vector<std::string> open(const std::string& document,
                                  const std::string& account = kInvoiceCustomer) {
        return describe(document_lines(*session_, kCompany, account, document));
    }
    // Reads closed lines through the last argument, true. A closed document shows up here and is
    // empty in open(), so tests check both sides of the move.
    std::vector<std::string> history(const std::string& document,
                                     const std::string& account = kInvoiceCustomer) {
        return describe(document_lines(*session_, kCompany, account, document, true));
    }
    // The line number keeps its stored width of three, so a first line reads "  0 INV 100.00" with
    // two leading blanks. Expected strings must carry those blanks.
    static std::vector<std::string> describe(const std::vector<ReceivableLine>& lines) {
        std::vector<std::string> out;
        for (const ReceivableLine& l : lines)
            out.push_back(l.line + " " + l.type + " " + l.amount.toString(2));
        return out;
    }
};

// One receipt on the 100.00 invoice. The closed flag decides whether the expected lines are looked
// for in history or among the open ones, and ar006 is the number of discount rows expected.
struct ApplyCase {
    const char* name;
    const char* amount;
    const char* applied;
    const char* discount;
    std::vector<std::string> lines;  // the invoice's lines afterwards
    bool closed;
    size_t ar006;
};

TEST_F(ReceiptSaveTest, AReceiptOnAnInvoiceWritesItsLinesAndClosesAPaidOffOne) {
    // An invoice closes only when its lines net to exactly zero. 95.00 with a 5.00 discount gives
    // 100 - 95 - 5 = 0 and closes, while 100.00 with the same discount gives -5.00 and stays open,
    // as does the part payment with 40.00 left.
    const std::vector<ApplyCase> cases = {
        {"in full", "100.00", "100.00", "0", {"  0 INV 100.00", "  1 REC -100.00"}, true, 0},
        {"in part", "60.00", "60.00", "0", {"  0 INV 100.00", "  1 REC -60.00"}, false, 0},
        {"with a discount",
         "95.00",
         "95.00",
         "5.00",
         {"  0 INV 100.00", "  1 REC -95.00", "  2 ADJ -5.00"},
         true,
         1},
        {"in full and a discount",
         "100.00",
         "100.00",
         "5.00",
         {"  0 INV 100.00", "  1 REC -100.00", "  2 ADJ -5.00"},
         false,
         1},
    };
    bool first = true;
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each further case needs the invoice unpaid again. After the case "in full" it sits in
        // history, and item() would find no open line for it. The first case uses the set-up that
        // gtest has already run.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        const ReceiptSaveResult r =
            save(receipt(c.amount, {item(kInvoice, c.applied, c.discount)}));
        ASSERT_EQ(ReceiptSaveOutcome::Stored, r.outcome);
        EXPECT_EQ(c.lines, c.closed ? history(kInvoice) : open(kInvoice));
        EXPECT_EQ(c.closed, open(kInvoice).empty());
        const auto ar006 = rows("ar006");
        // This has to be an ASSERT, since front() below needs a row to exist.
        ASSERT_EQ(c.ar006, ar006.size());
        if (c.ar006) {
            const auto& row = ar006.front();
            EXPECT_EQ(kCompany, textOf(row.at("ar600")));
            EXPECT_EQ(kInvoiceCustomer, textOf(row.at("ar601")));
            EXPECT_EQ(kInvoice, textOf(row.at("ar602")));
            EXPECT_EQ(day(2024, 3, 12), row.at("ar603").asDate());
            // The discount is entered as 5.00 and stored negative, with the same sign as the
            // invoice's ADJ line.
            EXPECT_EQ(money("-5.00"), row.at("ar604").asDecimal());
            EXPECT_EQ("4567 DISCOUNT", textOf(row.at("ar606")));
            EXPECT_EQ("", textOf(row.at("ar607")));
            EXPECT_EQ("", textOf(row.at("ar608")));
        }
        // The other company's invoice of the same key is untouched.
        EXPECT_EQ(1u, document_lines(*session_, kOtherCompany, kInvoiceCustomer, kInvoice).size());
    }
}

TEST_F(ReceiptSaveTest, ANewCompanysFirstReceiptWritesEveryRecord) {
    const ReceiptSaveResult r = save(receipt("100.00", {item(kInvoice, "100.00")}));
    ASSERT_EQ(ReceiptSaveOutcome::Stored, r.outcome);
    // No earlier save has drawn a sync id in this company, so the first one is 1. The same number
    // is checked on the receipt's line in history further down.
    EXPECT_EQ(1, r.syncId);
    const auto ar004 = rows("ar004");
    ASSERT_EQ(1u, ar004.size());
    // The receipt row keeps the amount as received, positive, while the line it adds to the
    // invoice is -100.00.
    EXPECT_EQ(money("100.00"), ar004[0].at("ar403").asDecimal());
    EXPECT_EQ("4567", textOf(ar004[0].at("ar405")));
    EXPECT_EQ("1", textOf(ar004[0].at("ar406")));
    // Empty here because the ledger update was not asked for. A receipt left waiting by a closed
    // period has the same empty value.
    EXPECT_EQ("", textOf(ar004[0].at("ar407")));
    EXPECT_EQ(kChequeBank, textOf(ar004[0].at("ar408")));
    EXPECT_EQ(kReceivable, textOf(ar004[0].at("ar409")));
    const auto ar005 = rows("ar005");
    ASSERT_EQ(1u, ar005.size());
    EXPECT_EQ(money("100.00"), ar005[0].at("ar504").asDecimal());
    EXPECT_EQ(kReceivable, textOf(ar005[0].at("ar510")));
    const auto moved = document_lines(*session_, kCompany, kInvoiceCustomer, kInvoice, true);
    ASSERT_EQ(2u, moved.size());
    // The receipt's own line carries the sync id and the cheque number, which tie the closed
    // invoice back to the receipt.
    EXPECT_EQ(1, moved[1].syncId);
    EXPECT_EQ("4567", moved[1].payment);
    EXPECT_EQ(std::vector<std::string>{kInvoice}, r.closed);
    // The counts are read again after reopen(), so they do not rest on what was read before it.
    // Both lines of the invoice, INV and REC, must be in ar002.
    reopen();
    EXPECT_EQ(1u, rows("ar004").size());
    EXPECT_EQ(2u, rowsWhere("ar002", "ar202", kInvoice).size());
}

TEST_F(ReceiptSaveTest, TheRestGoesOnAccountAndACancelledDepositMakesACreditBack) {
    ReceiptEntryValues v =
        receipt("500.00", {item(kInvoice, "100.00"), item(kSecondInvoice, "80.00")});
    // The receipt leaves 500 - 180 = 320.00 unapplied. This flag lets the save put the rest into a
    // new document, whereas a rest without it ends as NothingToStore.
    v.onAccount = true;
    ReceiptSaveResult r = save(v);
    ASSERT_EQ(ReceiptSaveOutcome::Stored, r.outcome);
    EXPECT_EQ("*100000", r.onAccountDocument);
    EXPECT_EQ(std::vector<std::string>{"  0 O/A -320.00"}, open(r.onAccountDocument));
    // Two rows for the invoices and one for the new on-account document. That row holds 320.00
    // with the receipt's sign, the opposite of the -320.00 on the document's line.
    EXPECT_EQ(3u, rows("ar005").size());
    EXPECT_EQ(money("320.00"), rowsWhere("ar005", "ar502", "*100000")[0].at("ar504").asDecimal());

    // A negative amount with no items is a deposit taken back. It is stored without the on-account
    // flag and makes a document of +50.00, which offsets on-account credit.
    ReceiptEntryValues cancel = receipt("-50.00", {});
    r = save(cancel);
    ASSERT_EQ(ReceiptSaveOutcome::Stored, r.outcome);
    EXPECT_EQ(std::vector<std::string>{"  0 O/A 50.00"}, open(r.onAccountDocument));
    // The result was overwritten by the second save, so this sync id finds the cancelled deposit
    // and not the 500.00 receipt, though both carry cheque 4567.
    const auto apps = find_receipt(*session_, kCompany, r.syncId, kInvoiceCustomer, "4567");
    ASSERT_EQ(1u, apps.applications.size());
    EXPECT_EQ(money("-50.00"), apps.applications[0].amount);
    ASSERT_EQ(1u, apps.deposits.size());
    EXPECT_EQ(money("-50.00"), apps.deposits[0].amount);
}

// A case spoils one value of a receipt that would otherwise be stored. The questions field tells a
// stop reached by answering no to a warning from one that asks nothing.
struct StopCase {
    const char* name;
    std::function<void(ReceiptEntryValues&)> change;
    bool answer;
    ReceiptSaveOutcome outcome;
    size_t questions;
};

TEST_F(ReceiptSaveTest, EveryStopComesBeforeAnythingIsWritten) {
    // The cases that end as Declined answer no to their one warning. The others answer yes, which
    // shows that a yes cannot carry the save past them.
    const std::vector<StopCase> cases = {
        {"notes required", [](auto& v) { v.notesRequired = true; }, true,
         ReceiptSaveOutcome::NotesMissing, 0},
        {"currency differs", [](auto& v) { v.currency = "USD"; }, false,
         ReceiptSaveOutcome::Declined, 1},
        {"no receivable account", [](auto& v) { v.receivableAccount = ""; }, false,
         ReceiptSaveOutcome::Declined, 1},
        {"receivable account differs", [](auto& v) { v.receivableAccount = "1210"; }, false,
         ReceiptSaveOutcome::Declined, 1},
        {"rest without O/A", [](auto& v) { v.toApply = money("10.00"); }, true,
         ReceiptSaveOutcome::NothingToStore, 0},
        {"applied more than received", [](auto& v) { v.toApply = money("-10.00"); }, true,
         ReceiptSaveOutcome::NothingToStore, 0},
        {"no cheque number", [](auto& v) { v.payment = ""; }, true,
         ReceiptSaveOutcome::PaymentMissing, 0},
        {"locked bank",
         [this](auto& v) {
             // The lock is only looked at when the ledger is to be updated, so the flag is set as
             // well. The receipt's period 3 lies inside the locked range 1 to 4. The lock stays in
             // place after this case, and the save below the loop relies on it.
             v.updateLedger = true;
             lockAccount(kChequeBank, 4);
         },
         true, ReceiptSaveOutcome::LedgerLocked, 0},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh values for each case keep one change from leaking into the next. Reading the
        // invoice again works because no case before it may have closed it.
        ReceiptEntryValues v = receipt("100.00", {item(kInvoice, "100.00")});
        c.change(v);
        // Cleared so that the count below covers this save alone.
        asked_.clear();
        const ReceiptSaveResult r = save(v, c.answer);
        EXPECT_EQ(c.outcome, r.outcome);
        EXPECT_EQ(c.questions, asked_.size());
        EXPECT_TRUE(rows("ar004").empty());
        EXPECT_TRUE(rows("ar005").empty());
        EXPECT_EQ(1u, open(kInvoice).size());
        // An absent counter, not a zero one, shows that the stopped save did not draw a sync id.
        EXPECT_EQ(std::nullopt, counter(kCompany, "025"));
    }
    // The last case's message names the locked account and its period.
    ReceiptEntryValues v = receipt("100.00", {item(kInvoice, "100.00")});
    v.updateLedger = true;
    const ReceiptSaveResult r = save(v);
    ASSERT_EQ(1u, r.messages.size());
    EXPECT_EQ(
        "[ SYSTEM INTEGRITY ]\nUNABLE to UPDATE JOURNAL with G/L CODE: 1010\n"
        "G/L CODE is LOCKED from PERIOD:01 to PERIOD:04",
        r.messages[0].text);
    EXPECT_TRUE(r.messages[0].halvex);
}

TEST_F(ReceiptSaveTest, AWarningAnsweredYesGoesOn) {
    ReceiptEntryValues v = receipt("100.00", {item(kInvoice, "100.00")});
    // Only the receipt's currency changes and the listed invoice stays in CAN, so the two differ.
    // The same change answered with no ends as Declined in the table of stops.
    v.currency = "USD";
    EXPECT_EQ(ReceiptSaveOutcome::Stored, save(v, true).outcome);
    ASSERT_EQ(1u, asked_.size());
    EXPECT_EQ(
        " [WARNING] \nCURRENCY CODE OF CHECK DOES NOT CORRESPOND WITH INVOICE(s)\n"
        "ARE YOU SURE YOU WANT TO CONTINUE WITH UPDATE?",
        asked_[0]);
}

TEST_F(ReceiptSaveTest, UpdateLedgerLeavesAReceiptWaitingInAClosedPeriodAndPostsInAnOpenOne) {
    // Period 3 is the period the receipt carries. A closed period does not stop the save as a
    // locked account does: the receipt is stored, and only its posting is held back, with a
    // message.
    setClosed(3, true);
    ReceiptEntryValues v = receipt("100.00", {item(kInvoice, "100.00")});
    v.updateLedger = true;
    ReceiptSaveResult r = save(v);
    ASSERT_EQ(ReceiptSaveOutcome::Stored, r.outcome);
    EXPECT_FALSE(r.postingRan);
    ASSERT_EQ(1u, r.messages.size());
    EXPECT_EQ(
        "   :SYSTEM MESSAGE:\nFISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED AND CAN'T BE "
        "MODIFIED",
        r.messages[0].text);
    ASSERT_EQ(1u, rows("ar004").size());
    EXPECT_EQ("", textOf(rows("ar004")[0].at("ar407")));
    EXPECT_TRUE(postedLines().empty());

    setClosed(3, false);
    // The 80.00 invoice is used here because the first save paid the other one in full and moved
    // it to history.
    v = receipt("80.00", {item(kSecondInvoice, "80.00")});
    v.updateLedger = true;
    r = save(v);
    ASSERT_EQ(ReceiptSaveOutcome::Stored, r.outcome);
    EXPECT_TRUE(r.postingRan);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(1u, rows("ar004").size());  // only the waiting one
    const auto posted = postedLines();
    // An empty list would also sum to zero, so it is ruled out before the sum is checked.
    ASSERT_FALSE(posted.empty());
    Decimal sum;
    for (const PostedLine& l : posted) sum = sum + Decimal::parse(l.amount);
    EXPECT_TRUE(sum.isZero());
    // Only the second receipt is in the ledger, bank against receivable. Opening the period again
    // does not by itself post the one that was waiting.
    EXPECT_EQ((std::vector<PostedLine>{{kChequeBank, "80.00"}, {kReceivable, "-80.00"}}), posted);
}

TEST_F(ReceiptSaveTest, ALaterSaveSeesTheLineOfAnEarlierOne) {
    ReceiptEntryValues first = receipt("60.00", {item(kInvoice, "60.00")});
    ReceiptEntryValues second = first;  // listed before the first was saved
    ASSERT_EQ(ReceiptSaveOutcome::Stored, save(first).outcome);
    ASSERT_EQ(ReceiptSaveOutcome::Stored, save(second).outcome);
    // The second save numbers its line from the invoice as it stands now, giving 2 and not another
    // 1. The balance is 100 - 60 - 60 = -20.00, and since that is not zero the invoice stays open.
    EXPECT_EQ((std::vector<std::string>{"  0 INV 100.00", "  1 REC -60.00", "  2 REC -60.00"}),
              open(kInvoice));
}

TEST_F(ReceiptSaveTest, AnItemClosedMeanwhileRefusesTheSaveNamingIt) {
    // The item that gets closed stands second on purpose for this check: the 80.00 invoice ahead
    // of it is still open, and it must not keep a line from the refused save.
    ReceiptEntryValues v =
        receipt("180.00", {item(kSecondInvoice, "80.00"), item(kInvoice, "100.00")});
    // The list above must be read first. Closing the invoice through another session then leaves
    // this receipt holding a row that is no longer open.
    auto other = newSession();
    close_invoice_to_history(*other, kCompany, kInvoiceCustomer, kInvoice);
    const ReceiptSaveResult r = save(v);
    EXPECT_EQ(ReceiptSaveOutcome::ItemNotOpen, r.outcome);
    ASSERT_EQ(1u, r.messages.size());
    EXPECT_NE(std::string::npos, r.messages[0].text.find(kInvoice));
    EXPECT_TRUE(rows("ar004").empty());
    EXPECT_TRUE(rows("ar005").empty());
    EXPECT_EQ(1u, open(kSecondInvoice).size());
    EXPECT_EQ(std::nullopt, counter(kCompany, "025"));

    // A credit application refuses the same way.
    ReceiptEntryValues credit =
        receipt("0", {item(kCreditNote, "-150.00"), item(kSecondInvoice, "80.00")});
    // The stale row is taken from the earlier list, since item() can no longer find open lines for
    // that invoice. Placed last, it comes after an invoice the credit could serve, and neither
    // that invoice nor the credit note may gain a line.
    credit.items.push_back(v.items[1]);
    credit.credit = CreditApplication::CreditNote;
    EXPECT_EQ(ReceiptSaveOutcome::ItemNotOpen, save(credit).outcome);
    EXPECT_EQ(1u, open(kCreditNote).size());
    EXPECT_EQ(1u, open(kSecondInvoice).size());
}

TEST_F(ReceiptSaveTest, ACreditNoteServesInvoicesInListOrderAndClosesWhenUsedUp) {
    ReceiptEntryValues v = receipt("0", {item(kCreditNote, "-150.00"), item(kInvoice, "100.00"),
                                         item(kSecondInvoice, "80.00")});
    // The items sum to -150 + 100 + 80 = 30, so toApply is -30.00. A plain receipt with more
    // applied than received is stopped, but with a credit kind set the save goes on.
    v.credit = CreditApplication::CreditNote;
    const ReceiptSaveResult r = save(v);
    ASSERT_EQ(ReceiptSaveOutcome::CreditApplied, r.outcome);
    EXPECT_EQ((std::vector<std::string>{"  0 INV 100.00", "  1 C/N -100.00"}), history(kInvoice));
    // The first invoice takes 100 of the 150, so only 50 is left for this one although 80.00 was
    // asked. It stays open with 30.00 owing.
    EXPECT_EQ((std::vector<std::string>{"  0 INV 80.00", "  1 C/N -50.00"}), open(kSecondInvoice));
    // The credit note gets one line of opposite sign for each invoice served: -150 + 100 + 50 = 0,
    // which moves it to history.
    EXPECT_EQ((std::vector<std::string>{"  0 C/N -150.00", "  1 C/N 100.00", "  2 C/N 50.00"}),
              history(kCreditNote));
    EXPECT_TRUE(open(kCreditNote).empty());
    const auto lines = document_lines(*session_, kCompany, kInvoiceCustomer, kCreditNote, true);
    // Each side names its counterpart in braces where a receipt's line has its cheque number. The
    // sync id stays 0 because no receipt is made, and the receipt tables below stay empty for the
    // same reason.
    EXPECT_EQ("{0000101}", lines[1].payment);
    EXPECT_EQ(0, lines[1].syncId);
    EXPECT_EQ("{0000103}",
              document_lines(*session_, kCompany, kInvoiceCustomer, kInvoice, true)[1].payment);
    EXPECT_TRUE(rows("ar004").empty());
    EXPECT_TRUE(rows("ar005").empty());
    EXPECT_TRUE(rows("ar006").empty());
}

TEST_F(ReceiptSaveTest, AnOnAccountItemServesAnInvoiceWithReceiptLines) {
    ReceiptEntryValues v = receipt("0", {item(kOnAccount, "-40.00"), item(kInvoice, "100.00")});
    v.credit = CreditApplication::CreditNote;
    EXPECT_EQ(ReceiptSaveOutcome::CreditApplied, save(v).outcome);
    EXPECT_EQ(1u, open(kInvoice).size());  // the wrong kind of credit applies nothing

    // The same values can be saved again because the first attempt left both documents open and
    // unchanged.
    v.credit = CreditApplication::OnAccount;
    EXPECT_EQ(ReceiptSaveOutcome::CreditApplied, save(v).outcome);
    // On-account credit is written as REC lines on both sides, unlike the C/N lines of a credit
    // note. It covers 40.00, so the invoice stays open with 60.00 owing, while the on-account item
    // nets to zero and closes.
    EXPECT_EQ((std::vector<std::string>{"  0 INV 100.00", "  1 REC -40.00"}), open(kInvoice));
    EXPECT_EQ((std::vector<std::string>{"  0 O/A -40.00", "  1 REC 40.00"}), history(kOnAccount));
}

TEST_F(ReceiptSaveTest, ClearingMovesCustomersWhoseItemsNetToZeroAsTheyStood) {
    // Together with the customer's 100.00 invoice this nets to zero, although neither document
    // does so alone. Clearing looks at the customer's total, not at single documents.
    addDocument(kCompany, kSecondCustomer, "*100002", {{"O/A", "-100.00"}});
    addDocument(kCompany, kPseudoAccount, "*100003", {{"O/A", "-20.00"}});
    EXPECT_EQ(std::vector<std::string>{kSecondCustomer},
              clear_zero_balance_customers(*session_, kCompany));
    EXPECT_EQ(std::vector<std::string>{"  0 INV 100.00"}, history(kThirdInvoice, kSecondCustomer));
    EXPECT_EQ(std::vector<std::string>{"  0 O/A -100.00"}, history("*100002", kSecondCustomer));
    EXPECT_TRUE(open(kThirdInvoice, kSecondCustomer).empty());
    // This customer's items come to 100 + 80 - 150 - 40 = -10.00, so the run over the whole
    // company leaves them open, as does the run for this customer alone below.
    EXPECT_EQ(1u, open(kInvoice).size());
    EXPECT_EQ(1u, open("0000301", kPseudoAccount).size());

    // A chosen customer whose items do not net to zero stays.
    EXPECT_TRUE(clear_zero_balance_customers(*session_, kCompany, kInvoiceCustomer).empty());
    EXPECT_EQ(1u, open(kInvoice).size());
}

TEST(ReceiptDateWindow, RefusesDatesOutsideTheUsersWindow) {
    // A fixed date keeps the bounds independent of the day the test runs.
    const Date today = Date::fromYmd(2026, 6, 15);
    // Both bounds are inclusive: 120 days ahead passes and 121 fails, 60 days back passes and 61
    // fails. SUPERVISOR is held to the same limit ahead but may go back as far as 1 January 2000.
    // The user is matched whatever its case and with a trailing blank, and an empty date is
    // refused.
    const struct {
        Date date;
        const char* user;
        bool accepted;
    } cases[] = {
        {Date(), "CLERK", false},
        {today.addDays(120), "CLERK", true},
        {today.addDays(121), "CLERK", false},
        {today.addDays(121), "SUPERVISOR", false},
        {today.addDays(-60), "CLERK", true},
        {today.addDays(-61), "CLERK", false},
        {today.addDays(-61), "supervisor ", true},
        {Date::fromYmd(2000, 1, 1), "SUPERVISOR", true},
        {Date::fromYmd(1999, 12, 31), "SUPERVISOR", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toDtos() + " " + c.user);
        EXPECT_EQ(c.accepted, receiptDateAccepted(c.date, today, c.user));
    }
}

}  // namespace
}  // namespace torq::receivables

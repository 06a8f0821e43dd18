// The receipt journal's rows, and the receipt posting: the sheet lines of receipts as a table of
// cases, and oe615's claim, batch, removal and stamps (the journal's range, the receipt entry's one
// row, other companies and journals, integration off, refusals, two users).
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "ledger/journal_host.h"
#include "platform/db/cursor.h"
#include "receivables/receipt_journal.h"
#include "receivables/receipt_posting.h"
#include "receivables/receivable_lines.h"
#include "support/invoice_company.h"

namespace torq::receivables {
namespace {

using namespace testing;

constexpr const char* kDefaultBank = "1000";  // gl503
constexpr const char* kUsBank = "1020";       // gl504
constexpr const char* kChequeBank = "1010";
constexpr const char* kOwnReceivable = "1210";
constexpr const char* kAppReceivable = "1220";
constexpr const char* kStockCustomer = "S-000020";
constexpr const char* kOtherStockCustomer = "S-000030";

// One application written straight into ar005.
struct App {
    const char* amount;
    const char* receivable;
};

class ReceiptTest : public InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        db::Cursor& gl001 = session_->use("gl001", "setup");
        for (const char* account :
             {kDefaultBank, kUsBank, kChequeBank, kOwnReceivable, kAppReceivable})
            gl001.append({{"gl100", Value::character(kCompany)},
                          {"gl101", Value::character(account)},
                          {"gl102", Value::character(std::string("ACCOUNT ") + account)},
                          {"gl103", Value::character("CURRENT ASSETS")}});
        session_->close("setup");
        setIntegrationAccount("gl503", kDefaultBank);
        setIntegrationAccount("gl504", kUsBank);
        db::Cursor& cu001 = session_->use("cu001", "setup");
        cu001.append({{"cu100", Value::character(kCompany)},
                      {"cu1d9", Value::character(kStockCustomer)},
                      {"cu105", Value::character("ACME LTD")},
                      {"cu1a7", Value::character("STK1")}});
        cu001.append({{"cu100", Value::character(kCompany)},
                      {"cu1d9", Value::character(kOtherStockCustomer)},
                      {"cu105", Value::character("BETA INC")},
                      {"cu1a7", Value::character("STK2")}});
        session_->close("setup");
    }

    // A receipt written straight into ar004 (and its applications into
    // ar005 under the same sync id); its record number.
    long long receipt(const char* amount, const std::vector<App>& apps = {},
                      const char* customer = kInvoiceCustomer, const char* receivable = "",
                      const char* bank = "", const char* flag = " ", const char* company = kCompany,
                      Date date = day(2024, 3, 12)) {
        const long long sync = ++sync_;
        db::Cursor& ar005 = session_->use("ar005", "setup");
        for (const App& a : apps)
            ar005.append({{"ar500", Value::character(company)},
                          {"ar501", Value::character(customer)},
                          {"ar504", Value::numeric(money(a.amount))},
                          {"ar506", Value::character("4567")},
                          {"ar507", Value::numeric(Decimal::fromInt(sync))},
                          {"ar510", Value::character(a.receivable)}});
        session_->close("setup");
        db::Cursor& ar004 = session_->use("ar004", "setup");
        ar004.append({{"ar400", Value::character(company)},
                      {"ar401", Value::character(customer)},
                      {"ar402", Value::date(date)},
                      {"ar403", Value::numeric(money(amount))},
                      {"ar404", Value::character("CAN")},
                      {"ar405", Value::character("4567")},
                      {"ar406", Value::numeric(Decimal::fromInt(sync))},
                      {"ar407", Value::character(flag)},
                      {"ar408", Value::character(bank)},
                      {"ar409", Value::character(receivable)}});
        const long long recno = ar004.recno();
        session_->close("setup");
        return recno;
    }

    ReceiptPostingCompany company() const {
        ReceiptPostingCompany c;
        c.company = kCompany;
        c.userId = "CLERK";
        c.dealerType = "NV";
        c.country = "CAN";
        return c;
    }

    long long bound() { return ledger::documentBound(*session_, "ar004"); }

    // The live ar004 rows' record numbers.
    std::vector<long long> liveReceipts() {
        db::Session::SettingsGuard guard(*session_);
        session_->setDeleted(true);
        std::vector<long long> live;
        db::Cursor& ar004 = session_->use("ar004", "live");
        for (ar004.goTop(); !ar004.eof(); ar004.skip()) live.push_back(ar004.recno());
        session_->close("live");
        return live;
    }

    // Removes every receipt, for the next case of a table.
    void wipeReceipts() {
        db::Session::SettingsGuard guard(*session_);
        session_->setDeleted(true);
        db::Cursor& ar004 = session_->use("ar004", "wipe");
        for (ar004.goTop(); !ar004.eof(); ar004.skip()) ar004.markDeleted();
        session_->close("wipe");
    }

    void setField(long long recno, const char* field, const char* value) {
        db::Cursor& ar004 = session_->use("ar004", "setup");
        ar004.go(recno);
        ar004.replace(field, value);
        session_->close("setup");
    }

    long long sync_ = 100;
};

TEST_F(ReceiptTest, TheJournalNameTakesThePersonOrTheCompany) {
    const struct {
        const char *first, *initial, *last, *company, *expected;
    } cases[] = {
        {"", "", "", "ACME LTD", "ACME LTD"},
        {" JANE ", "Q", " DOE", "", "JANE Q DOE"},
        {"JANE", "", "DOE", " ACME LTD ", "JANE DOE [ACME LTD]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, receiptCustomerName(c.first, c.initial, c.last, c.company));
}

TEST_F(ReceiptTest, TheCurrentJournalListsTheCompanysUnpostedReceiptsByCheque) {
    ReceiptJournalRequest request;
    request.company = kCompany;
    EXPECT_FALSE(receiptJournal(*session_, request));
    const long long jane = receipt("10.00");
    setField(jane, "ar405", "B");
    const long long nobody = receipt("20.00", {}, "NOBODY");
    setField(nobody, "ar405", "A");
    receipt("11.00", {}, kInvoiceCustomer, "", "", "X");
    receipt("13.00", {}, kInvoiceCustomer, "", "", " ", kOtherCompany);
    const long long named = receipt("30.00", {}, kStockCustomer);
    setField(named, "ar405", "C");
    setField(named, "ar410", "Multiple Customer {Name}");
    const auto journal = receiptJournal(*session_, request);
    ASSERT_TRUE(journal);
    EXPECT_EQ(5, journal->bound);
    ASSERT_EQ(3u, journal->rows.size());
    EXPECT_EQ("NOBODY", journal->rows[0].vin);
    EXPECT_EQ("", journal->rows[0].name);
    EXPECT_EQ(kInvoiceCustomer, journal->rows[1].vin);
    EXPECT_EQ("JANE Q DOE", journal->rows[1].name);
    EXPECT_EQ(money("10.00"), journal->rows[1].amount);
    EXPECT_EQ("Multiple Customer {Name}", journal->rows[2].name);
    // A date range applies only with both dates.
    request.start = day(2024, 4, 1);
    EXPECT_EQ(3u, receiptJournal(*session_, request)->rows.size());
    request.end = day(2024, 4, 30);
    EXPECT_FALSE(receiptJournal(*session_, request));
}

TEST_F(ReceiptTest, TheHistoryJournalListsReceiptLinesOfTheRangeTurned) {
    addDocument(kCompany, kInvoiceCustomer, "1000001", {{"INV", "100.00"}, {"REC", "-40.00"}});
    addDocument(kCompany, kInvoiceCustomer, "*000001", {{"O/A", "-5.00"}});
    addDocument(kOtherCompany, kInvoiceCustomer, "1000002", {{"INV", "100.00"}, {"REC", "-9.00"}});
    close_invoice_to_history(*session_, kCompany, kInvoiceCustomer, "1000001");
    ReceiptJournalRequest request;
    request.company = kCompany;
    request.history = true;
    request.start = day(2024, 5, 1);
    EXPECT_FALSE(receiptJournal(*session_, request));
    request.end = day(2024, 5, 31);
    const auto journal = receiptJournal(*session_, request);
    ASSERT_TRUE(journal);
    ASSERT_EQ(1u, journal->rows.size());
    EXPECT_EQ(money("40.00"), journal->rows[0].amount);
    EXPECT_EQ("JANE Q DOE", journal->rows[0].name);
    request.start = day(2024, 6, 1);
    request.end = day(2024, 6, 30);
    EXPECT_FALSE(receiptJournal(*session_, request));
}

struct Expected {
    const char* account;
    const char* amount;  // signed: debit positive
    const char* description;
};

TEST_F(ReceiptTest, SheetLinesFollowTheirRules) {
    const std::string jane = "JANE Q DOE - 4567      ";
    const char* cash = "CASH RECEIPTS AND DEPOSITS";
    const struct {
        const char* name;
        std::string country;
        std::function<void()> write;
        std::vector<Expected> expected;
    } cases[] = {
        {"no receivable account: the rest of the receipt to the control account",
         "CAN",
         [&] {
             receipt("100.00", {{"60.00", kAppReceivable}, {"40.00", ""}});
         },
         {{kDefaultBank, "100.00", jane.c_str()},
          {kReceivable, "-40.00", cash},
          {kAppReceivable, "-60.00", cash}}},
        {"its own receivable account takes it whole, whatever the applications",
         "CAN",
         [&] {
             receipt("100.00", {{"100.00", kAppReceivable}}, kInvoiceCustomer, kOwnReceivable);
         },
         {{kDefaultBank, "100.00", jane.c_str()}, {kOwnReceivable, "-100.00", cash}}},
        {"every application with its account: no control line",
         "CAN",
         [&] {
             receipt("100.00", {{"100.00", kAppReceivable}});
         },
         {{kDefaultBank, "100.00", jane.c_str()}, {kAppReceivable, "-100.00", cash}}},
        {"the receipt's bank; the U.S. default for the other",
         "USA",
         [&] {
             receipt("100.00", {}, kInvoiceCustomer, "", kChequeBank);
             receipt("20.00");
         },
         {{kChequeBank, "100.00", jane.c_str()},
          {kUsBank, "20.00", jane.c_str()},
          {kReceivable, "-120.00", cash}}},
        {"a negative receipt: a negative debit",
         "CAN",
         [&] { receipt("-50.00"); },
         {{kDefaultBank, "-50.00", jane.c_str()}, {kReceivable, "50.00", cash}}},
        {"without stock numbers summed per account, in first-taken order",
         "CAN",
         [&] {
             receipt("100.00", {}, kInvoiceCustomer, kOwnReceivable);
             receipt("30.00", {{"30.00", kAppReceivable}});
             receipt("50.00", {}, kInvoiceCustomer, kOwnReceivable);
         },
         {{kDefaultBank, "100.00", jane.c_str()},
          {kDefaultBank, "30.00", jane.c_str()},
          {kDefaultBank, "50.00", jane.c_str()},
          {kOwnReceivable, "-150.00", cash},
          {kAppReceivable, "-30.00", cash}}},
        {"with stock numbers a line each",
         "CAN",
         [&] {
             receipt("100.00", {}, kStockCustomer, kOwnReceivable);
             receipt("50.00", {}, kOtherStockCustomer, kOwnReceivable);
         },
         {{kDefaultBank, "100.00", "ACME LTD - 4567      "},
          {kDefaultBank, "50.00", "BETA INC - 4567      "},
          {kOwnReceivable, "-100.00", "CASH RECEIPT OR DEPOSIT - STK1"},
          {kOwnReceivable, "-50.00", "CASH RECEIPT OR DEPOSIT - STK2"}}},
        {"slots summing to 0.00 give no line; an unknown customer in braces",
         "CAN",
         [&] {
             receipt("100.00", {}, "NOBODY", kOwnReceivable);
             receipt("-100.00", {}, "NOBODY", kOwnReceivable);
         },
         {{kDefaultBank, "100.00", "{NOBODY           } - 4567      "},
          {kDefaultBank, "-100.00", "{NOBODY           } - 4567      "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wipeReceipts();
        c.write();
        ReceiptSheetSetup setup;
        setup.company = kCompany;
        setup.country = c.country;
        setup.accounts = integration();
        const auto lines = receiptSheetLines(*session_, setup,
                                             unpostedReceipts(*session_, kCompany, 1, 0, {}, {}));
        ASSERT_EQ(c.expected.size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(c.expected[i].account, lines[i].account);
            EXPECT_EQ(money(c.expected[i].amount), lines[i].signedAmount());
            EXPECT_EQ(c.expected[i].description, lines[i].description);
        }
    }
}

TEST_F(ReceiptTest, TheNameWrittenOnTheReceiptReplacesTheCustomers) {
    receipt("10.00");
    receipt("10.00", {}, "NOBODY");
    db::Cursor& ar004 = session_->use("ar004", "setup");
    for (ar004.goTop(); !ar004.eof(); ar004.skip())
        ar004.replace("ar410", "Multiple Customer {Name}");
    session_->close("setup");
    for (const DepositRow& r : unpostedReceipts(*session_, kCompany, 1, 0, {}, {}))
        EXPECT_EQ("Multiple Customer {Name} - 4567      ", receiptDescription(*session_, r));
}

TEST_F(ReceiptTest, OnlyTheCompanysBlankFlaggedRowsInBoundsAndRangeAreTaken) {
    const long long march = receipt("10.00");
    receipt("11.00", {}, kInvoiceCustomer, "", "", "X");
    receipt("12.00", {}, kInvoiceCustomer, "", "", "*");
    receipt("13.00", {}, kInvoiceCustomer, "", "", " ", kOtherCompany);
    const long long april =
        receipt("14.00", {}, kInvoiceCustomer, "", "", " ", kCompany, day(2024, 4, 2));
    const long long later = receipt("15.00");
    const auto taken = [&](long long bound, Date start, Date end) {
        std::vector<long long> recnos;
        for (const DepositRow& r : unpostedReceipts(*session_, kCompany, 1, bound, start, end))
            recnos.push_back(r.recno);
        return recnos;
    };
    EXPECT_EQ((std::vector<long long>{march, april}), taken(later - 1, {}, {}));
    EXPECT_EQ((std::vector<long long>{march}), taken(later - 1, day(2024, 3, 1), day(2024, 3, 31)));
    // One date alone is no range.
    EXPECT_EQ((std::vector<long long>{march, april}), taken(later - 1, day(2024, 3, 1), {}));
    EXPECT_EQ((std::vector<long long>{march, april, later}), taken(0, {}, {}));
}

TEST_F(ReceiptTest, TheJournalPostsOneBatchRemovesTheReceiptsAndStampsTheirLines) {
    addDocument(kCompany, kInvoiceCustomer, "1000001", {{"INV", "100.00"}});
    NewReceipt n;
    n.company = kCompany;
    n.account = kInvoiceCustomer;
    n.date = day(2024, 3, 12);
    n.amount = money("100.00");
    n.currency = "CAN";
    n.payment = "4567";
    n.bankAccount = kChequeBank;
    n.applications = {{kInvoiceCustomer, "1000001", money("100.00"), "", ""}};
    const WrittenReceipt written = append_receipt(*session_, n);
    const long long limit = bound();
    const long long afterPreview = receipt("25.00");

    const Oe615Result r = oe615(*session_, company(), 3, 0, limit, Date{}, Date{});
    ASSERT_TRUE(r.messages.empty());
    EXPECT_EQ(std::vector<long long>{written.depositRecno}, r.posted);
    ASSERT_FALSE(r.batchNumber.empty());
    const std::vector<PostedLine> expected = {{kChequeBank, "100.00"}, {kReceivable, "-100.00"}};
    EXPECT_EQ(expected, postedLines());
    // The row added after the preview waits; the posted one is gone.
    EXPECT_EQ(std::vector<long long>{afterPreview}, liveReceipts());
    const FoundReceipt found = find_receipt(*session_, kCompany, written.syncId, n.account, "4567");
    EXPECT_EQ(1u, found.applications.size());
    ASSERT_EQ(1u, found.lines.size());
    EXPECT_EQ(r.batchNumber, found.lines[0].batch);
    // Nothing is posted twice.
    EXPECT_TRUE(oe615(*session_, company(), 3, 0, limit, Date{}, Date{}).posted.empty());
    EXPECT_EQ(2u, postedLines().size());
}

TEST_F(ReceiptTest, TheReceiptEntryPostsItsOneRow) {
    const long long first = receipt("10.00");
    const long long mine = receipt("20.00");
    const Oe615Result r = oe615(*session_, company(), 3, 0, 0, mine);
    EXPECT_EQ(std::vector<long long>{mine}, r.posted);
    EXPECT_EQ((std::vector<PostedLine>{{kDefaultBank, "20.00"}, {kReceivable, "-20.00"}}),
              postedLines());
    EXPECT_EQ(std::vector<long long>{first}, liveReceipts());
}

TEST_F(ReceiptTest, OtherCompaniesAndJournalsAreNeverPosted) {
    receipt("11.00", {}, kInvoiceCustomer, "", "", "X");
    receipt("12.00", {}, kInvoiceCustomer, "", "", "*");
    receipt("13.00", {}, kInvoiceCustomer, "", "", " ", kOtherCompany);
    EXPECT_TRUE(oe615(*session_, company(), 3, 0, bound(), Date{}, Date{}).posted.empty());
    EXPECT_EQ(3u, liveReceipts().size());
    EXPECT_TRUE(postedLines().empty());
}

TEST_F(ReceiptTest, IntegrationOffRemovesTheReceiptsWithoutLedgerLines) {
    const long long recno = receipt("10.00", {{"10.00", ""}});
    setIntegrationSwitch(false);
    const Oe615Result r = oe615(*session_, company(), 3, 0, bound(), Date{}, Date{});
    EXPECT_FALSE(r.integrationOn);
    EXPECT_EQ(std::vector<long long>{recno}, r.posted);
    EXPECT_TRUE(r.batchNumber.empty());
    EXPECT_TRUE(liveReceipts().empty());
    EXPECT_EQ(1u, rows("ar005").size());
    EXPECT_TRUE(postedLines().empty());
}

TEST_F(ReceiptTest, ARefusalClaimsNothing) {
    const struct {
        const char* name;
        std::function<void()> shape;
        const char* message;  // part of the first message's text
    } cases[] = {
        {"a bank account not in the chart",
         [&] { receipt("10.00", {}, kInvoiceCustomer, "", "9999"); },
         "Receipt 4567 of S-000010: its bank account 9999 is not in the chart of accounts."},
        {"a closed period",
         [&] {
             receipt("10.00");
             setClosed(3, true);
         },
         "FISCAL PERIOD #3"},
        {"a locked receivable account",
         [&] {
             receipt("10.00", {}, kInvoiceCustomer, kOwnReceivable);
             lockAccount(kOwnReceivable, 3);
         },
         kOwnReceivable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wipeReceipts();
        c.shape();
        const Oe615Result r = oe615(*session_, company(), 3, 0, bound(), Date{}, Date{});
        EXPECT_TRUE(r.posted.empty());
        ASSERT_FALSE(r.messages.empty());
        EXPECT_NE(std::string::npos, r.messages[0].text.find(c.message)) << r.messages[0].text;
        EXPECT_EQ(1u, liveReceipts().size());
        EXPECT_EQ(" ", deposit_at(*session_, liveReceipts().at(0))->journalFlag);
        EXPECT_TRUE(postedLines().empty());
        setClosed(3, false);
        lockAccount(kOwnReceivable, 0);
    }
}

TEST_F(ReceiptTest, TwoUsersPostAReceiptOnce) {
    receipt("10.00");
    receipt("20.00");
    const long long limit = bound();
    auto other = newSession();
    Oe615Result mine, theirs;
    std::thread t([&] { theirs = oe615(*other, company(), 3, 0, limit, Date{}, Date{}); });
    mine = oe615(*session_, company(), 3, 0, limit, Date{}, Date{});
    t.join();
    EXPECT_EQ(2u, mine.posted.size() + theirs.posted.size());
    // Two debits and one summed control credit, once.
    EXPECT_EQ(3u, postedLines().size());
    EXPECT_TRUE(liveReceipts().empty());
}

}  // namespace
}  // namespace torq::receivables

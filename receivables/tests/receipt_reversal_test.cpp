// The reversal of waiting receipts: reverse and cancel, NSF, shared and
// open invoices, the all-or-none check, the listing, and the non-customer
// receipt whose batch, vehicle changes and debit note are undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "ledger/fiscal_year.h"
#include "ledger/totals_check.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/receipt_records.h"
#include "receivables/receipt_reversal.h"
#include "receivables/receivable_lines.h"
#include "support/noncustomer_company.h"

namespace torq::receivables {
namespace {

using namespace testing;

class ReceiptReversalTest : public NonCustomerTest {
  protected:
    // A receipt of the customer paying `invoice` with `amount`; the invoice
    // goes to history when it is paid off.
    ReceiptToReverse pay(const char* invoice, const char* amount, const char* cheque) {
        NewReceipt r;
        r.company = kCompany;
        r.account = kInvoiceCustomer;
        r.date = day(2024, 3, 20);
        r.amount = money(amount);
        r.currency = "CAN";
        r.payment = cheque;
        r.bankAccount = kReceiptBank;
        r.receivableAccount = kReceivable;
        r.userId = "CLERK";
        r.applications = {{kInvoiceCustomer, invoice, money(amount), "", kReceivable}};
        const WrittenReceipt w = append_receipt(*session_, r);
        if (document_balance(*session_, kCompany, kInvoiceCustomer, invoice).isZero())
            close_invoice_to_history(*session_, kCompany, kInvoiceCustomer, invoice);
        return {kInvoiceCustomer, w.syncId, cheque, " "};
    }
    ReversalRequest request(std::vector<ReceiptToReverse> receipts, bool nsf = false) {
        ReversalRequest q;
        q.ledger.company = kCompany;
        q.ledger.userId = "CLERK";
        q.ledger.retainedEarnings = kRetained;
        q.nsf = nsf;
        q.nsfDate = day(2024, 4, 2);
        q.receipts = std::move(receipts);
        return q;
    }
    // "line type amount" of the open lines of a document, in line order.
    std::vector<std::string> openLines(const char* invoice) {
        std::vector<std::string> out;
        for (const ReceivableLine& l : document_lines(*session_, kCompany, kInvoiceCustomer, invoice))
            out.push_back(l.line + " " + l.type + " " + l.amount.toString(2));
        return out;
    }
    void expectNoReceiptRows() {
        EXPECT_TRUE(rows("ar004").empty());
        EXPECT_TRUE(rows("ar005").empty());
    }
};

TEST_F(ReceiptReversalTest, AReversedPaidOffInvoiceComesBackWithoutTheReceipt) {
    addDocument(kCompany, kInvoiceCustomer, "1000001", {{"INV", "100.00"}});
    const ReceiptToReverse r = pay("1000001", "100.00", "004417");
    ASSERT_TRUE(openLines("1000001").empty());
    const ReversalResult done = reverse_receipts(*session_, request({r}));
    ASSERT_TRUE(done.reversed);
    EXPECT_EQ((std::vector<std::string>{"  0 INV 100.00"}), openLines("1000001"));
    EXPECT_TRUE(rows("ar002").empty());
    expectNoReceiptRows();
}

TEST_F(ReceiptReversalTest, NSFBringsBothLinesBackAndChargesTheAmountOnTheNSFDate) {
    addDocument(kCompany, kInvoiceCustomer, "1000001", {{"INV", "100.00"}});
    const ReceiptToReverse r = pay("1000001", "100.00", "004417");
    ASSERT_TRUE(reverse_receipts(*session_, request({r}, true)).reversed);
    EXPECT_EQ((std::vector<std::string>{"  0 INV 100.00", "  1 REC -100.00", "  2 NSF 100.00"}),
              openLines("1000001"));
    const auto nsf = document_lines(*session_, kCompany, kInvoiceCustomer, "1000001").back();
    EXPECT_EQ(day(2024, 4, 2), nsf.date);
    EXPECT_EQ("004417", nsf.payment);
    expectNoReceiptRows();
}

TEST_F(ReceiptReversalTest, NSFOnAnOpenInvoiceKeepsTheReceiptLineAndAddsTheNextLine) {
    addDocument(kCompany, kInvoiceCustomer, "1000001", {{"INV", "300.00"}});
    const ReceiptToReverse r = pay("1000001", "100.00", "004417");
    ASSERT_TRUE(reverse_receipts(*session_, request({r}, true)).reversed);
    EXPECT_EQ((std::vector<std::string>{"  0 INV 300.00", "  1 REC -100.00", "  2 NSF 100.00"}),
              openLines("1000001"));
}

TEST_F(ReceiptReversalTest, AnInvoicePaidOffByTwoReceiptsComesBackWithTheOthersLine) {
    addDocument(kCompany, kInvoiceCustomer, "1000001", {{"INV", "100.00"}});
    const ReceiptToReverse first = pay("1000001", "60.00", "A1");
    const ReceiptToReverse second = pay("1000001", "40.00", "B2");
    ASSERT_TRUE(reverse_receipts(*session_, request({first})).reversed);
    EXPECT_EQ((std::vector<std::string>{"  0 INV 100.00", "  2 REC -40.00"}), openLines("1000001"));
    EXPECT_EQ(money("60.00"), document_balance(*session_, kCompany, kInvoiceCustomer, "1000001"));
    // Both at once: the second is found again after the first brought the invoice back.
    ASSERT_TRUE(reverse_receipts(*session_, request({second})).reversed);
    EXPECT_EQ((std::vector<std::string>{"  0 INV 100.00"}), openLines("1000001"));
}

TEST_F(ReceiptReversalTest, TwoPaidOffTogetherAreBothReversedInOneUnit) {
    addDocument(kCompany, kInvoiceCustomer, "1000001", {{"INV", "100.00"}});
    const ReceiptToReverse first = pay("1000001", "60.00", "A1");
    const ReceiptToReverse second = pay("1000001", "40.00", "B2");
    ASSERT_TRUE(reverse_receipts(*session_, request({first, second})).reversed);
    EXPECT_EQ((std::vector<std::string>{"  0 INV 100.00"}), openLines("1000001"));
    expectNoReceiptRows();
}

TEST_F(ReceiptReversalTest, OneInconsistentReceiptStopsEveryTickedOne) {
    addDocument(kCompany, kInvoiceCustomer, "1000001", {{"INV", "100.00"}});
    addDocument(kCompany, kInvoiceCustomer, "1000002", {{"INV", "100.00"}});
    const ReceiptToReverse good = pay("1000001", "50.00", "A1");
    const ReceiptToReverse bad = pay("1000002", "50.00", "B2");
    {
        db::Cursor& ar005 = session_->use("ar005", "edit");
        ar005.goBottom();
        ar005.replace("ar504", Value::numeric(money("40.00")));
        session_->close("edit");
    }
    const ReversalResult refused = reverse_receipts(*session_, request({good, bad}));
    EXPECT_FALSE(refused.reversed);
    ASSERT_EQ(1u, refused.messages.size());
    EXPECT_EQ(reversalCheckMessage(), refused.messages[0]);
    EXPECT_EQ(2u, rows("ar004").size());
    EXPECT_EQ((std::vector<std::string>{"  0 INV 100.00", "  1 REC -50.00"}), openLines("1000001"));
}

TEST_F(ReceiptReversalTest, AReceiptTakenMeanwhileOrWithItsCreditAppliedIsRefused) {
    addDocument(kCompany, kInvoiceCustomer, "1000001", {{"INV", "100.00"}});
    const ReceiptToReverse taken = pay("1000001", "30.00", "A1");
    {
        db::Cursor& ar004 = session_->use("ar004", "edit");
        ar004.goTop();
        ar004.markDeleted();
        session_->close("edit");
    }
    ReversalResult refused = reverse_receipts(*session_, request({taken}));
    EXPECT_FALSE(refused.reversed);
    ASSERT_EQ(1u, refused.messages.size());
    EXPECT_NE(std::string::npos, refused.messages[0].text.find("NO LONGER WAITING"));

    NewReceipt r;
    r.company = kCompany;
    r.account = kInvoiceCustomer;
    r.date = day(2024, 3, 20);
    r.amount = money("50.00");
    r.payment = "C3";
    r.onAccount = money("50.00");
    const WrittenReceipt w = append_receipt(*session_, r);
    ReceivableLine applied = line(kCompany, kInvoiceCustomer, w.onAccountDocument, "REC", "50.00");
    add_line(*session_, applied);
    refused = reverse_receipts(*session_, request({{kInvoiceCustomer, w.syncId, "C3", " "}}));
    EXPECT_FALSE(refused.reversed);
    ASSERT_EQ(1u, refused.messages.size());
    EXPECT_NE(std::string::npos, refused.messages[0].text.find("HAS BEEN APPLIED SINCE"));
}

TEST_F(ReceiptReversalTest, TheListShowsOnlyTheCompanysReceiptsOfKnownCustomers) {
    addDocument(kCompany, kInvoiceCustomer, "1000001", {{"INV", "100.00"}});
    pay("1000001", "30.00", "A1");
    NonCustomerReceipt other = receipt();
    other.bankItem = false;
    ASSERT_TRUE(post_noncustomer_receipt(*session_, other).posted);
    session_->use("cu001", "setup")
        .append({{"cu100", Value::character(kCompany)},
                 {"cu1d9", Value::character("[OTHER]")},
                 {"cu105", Value::character("OTHER RECEIPTS")}});
    session_->close("setup");
    db::Cursor& ar004 = session_->use("ar004", "setup");
    ar004.append({{"ar400", Value::character(kOtherCompany)},
                  {"ar401", Value::character(kInvoiceCustomer)},
                  {"ar403", Value::numeric(money("9.00"))},
                  {"ar405", Value::character("X9")}});
    ar004.append({{"ar400", Value::character(kCompany)},
                  {"ar401", Value::character("S-GONE")},
                  {"ar403", Value::numeric(money("8.00"))},
                  {"ar405", Value::character("X8")}});
    session_->close("setup");

    const auto all = waiting_receipts(*session_, kCompany, " ");
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ("A1", all[0].payment);
    EXPECT_EQ("JANE Q DOE", all[0].name);
    EXPECT_EQ("OTHER RECEIPTS", all[1].name);
    EXPECT_EQ("*", all[1].flag);
    const auto nonCustomer = waiting_receipts(*session_, kCompany, "*");
    ASSERT_EQ(1u, nonCustomer.size());
    EXPECT_EQ(money("100.00"), nonCustomer[0].amount);

    // The screen reads the same lists a window at a time, either way, a
    // doubled customer record listing its receipts once.
    pay("1000001", "20.00", "A2");
    session_->use("cu001", "setup")
        .append({{"cu100", Value::character(kCompany)},
                 {"cu1d9", Value::character("[OTHER]")},
                 {"cu105", Value::character("OTHER RECEIPTS")}});
    session_->close("setup");
    const auto shown = [](const std::vector<WaitingReceipt>& rows) {
        std::vector<std::string> out;
        for (const WaitingReceipt& w : rows)
            out.push_back(std::to_string(w.recno) + "|" + std::to_string(w.syncId) + "|" +
                          w.payment + "|" + std::to_string(w.date.dayNumber()) + "|" + w.currency +
                          "|" + w.amount.toString(2) + "|" + w.name + "|" + w.account + "|" +
                          w.flag);
        return out;
    };
    for (const char* type : {" ", "*"}) {
        const auto whole = shown(waiting_receipts(*session_, kCompany, type));
        EXPECT_EQ(std::string(type) == "*" ? 1u : 3u, whole.size());
        for (const int n : {1, 2, 10})
            for (const bool forward : {true, false}) {
                SCOPED_TRACE(std::string(type) + std::to_string(n) +
                             (forward ? " forward" : " back"));
                std::vector<std::string> read;
                long long from = 0;
                while (true) {
                    const auto window =
                        forward ? waiting_receipts_after(*session_, kCompany, type, from, n)
                                : waiting_receipts_before(*session_, kCompany, type, from, n);
                    const auto rows = shown(window);
                    read.insert(forward ? read.end() : read.begin(), rows.begin(), rows.end());
                    if (!forward) std::reverse(read.begin(), read.begin() + long(rows.size()));
                    if (int(window.size()) < n) break;
                    from = window.back().recno;
                }
                EXPECT_EQ(whole, read);
            }
    }
}

TEST_F(ReceiptReversalTest, WindowsFindTheFewReceiptsOfKnownCustomersAmongMany) {
    // Long runs of receipts whose customer has no record, flagged or not,
    // with the few of customers on file among them; "S-1" is on file and "S-10" is not, a
    // customer of ABCD and a deleted record count for nothing, nor do the
    // receipts of ABCD, deleted ones and those without a cheque number.
    db::Cursor& cu001 = session_->use("cu001", "setup");
    for (const auto& [company, account, name] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {kCompany, "S-1", "ONE"},
             {kCompany, "S-100", "HUNDRED"},
             {kCompany, "S-5", "FIVE"},
             {kCompany, "S-GONE", "GONE"},
             {kOtherCompany, "S-7", "SEVEN"},
             {kCompany, "T-1", "NO RECEIPTS"}}) {
        cu001.append({{"cu100", Value::character(company)},
                      {"cu1d9", Value::character(account)},
                      {"cu105", Value::character(name)}});
        if (std::string(account) == "S-GONE") cu001.markDeleted();
    }
    session_->close("setup");
    struct Receipt {
        const char* company;
        const char* account;
        const char* cheque;
        const char* flag;
        bool deleted;
    };
    std::vector<Receipt> written;
    for (int i = 0; i < 520; ++i) {
        Receipt r{kCompany, i % 2 ? "S-10" : "R-9", "CHQ", i % 3 ? "*" : " ", false};
        if (i == 3 || i == 230 || i == 515) r = {kCompany, "S-1", "CHQ", " ", false};
        if (i == 240) r = {kCompany, "S-100", "CHQ", "*", false};
        if (i == 250) r = {kCompany, "S-5", "CHQ", " ", false};
        if (i == 260) r = {kCompany, "S-5", "CHQ", "*", false};
        if (i == 270) r = {kCompany, "S-5", " ", " ", false};
        if (i == 280) r = {kCompany, "S-5", "CHQ", " ", true};
        if (i == 290) r = {kOtherCompany, "S-1", "CHQ", " ", false};
        if (i == 300) r = {kCompany, "S-7", "CHQ", " ", false};
        if (i == 310) r = {kCompany, "S-GONE", "CHQ", " ", false};
        written.push_back(r);
    }
    db::Cursor& ar004 = session_->use("ar004", "setup");
    for (size_t i = 0; i < written.size(); ++i) {
        const Receipt& r = written[i];
        ar004.append({{"ar400", Value::character(r.company)},
                      {"ar401", Value::character(r.account)},
                      {"ar403", Value::numeric(Decimal::fromInt(static_cast<long long>(i)))},
                      {"ar405", Value::character(r.cheque)},
                      {"ar406", Value::numeric(Decimal::fromInt(static_cast<long long>(i) + 1))},
                      {"ar407", Value::character(r.flag)}});
        if (r.deleted) ar004.markDeleted();
    }
    session_->close("setup");

    const auto shown = [](const std::vector<WaitingReceipt>& rows) {
        std::vector<std::string> out;
        for (const WaitingReceipt& w : rows)
            out.push_back(std::to_string(w.recno) + "|" + w.account + "|" + w.name + "|" +
                          w.amount.toString(2) + "|" + w.flag);
        return out;
    };
    const struct {
        const char* type;
        std::vector<std::string> listed;
    } cases[] = {
        {" ",
         {"4|S-1|ONE|3.00| ", "231|S-1|ONE|230.00| ", "241|S-100|HUNDRED|240.00|*",
          "251|S-5|FIVE|250.00| ", "261|S-5|FIVE|260.00|*", "516|S-1|ONE|515.00| "}},
        {"*", {"241|S-100|HUNDRED|240.00|*", "261|S-5|FIVE|260.00|*"}},
    };
    for (const auto& c : cases) {
        const auto whole = shown(waiting_receipts(*session_, kCompany, c.type));
        EXPECT_EQ(c.listed, whole) << c.type;
        for (const int n : {1, 2, 5, 50})
            for (const bool forward : {true, false}) {
                SCOPED_TRACE(std::string(c.type) + std::to_string(n) +
                             (forward ? " forward" : " back"));
                std::vector<std::string> read;
                long long from = 0;
                while (true) {
                    const auto window =
                        forward ? waiting_receipts_after(*session_, kCompany, c.type, from, n)
                                : waiting_receipts_before(*session_, kCompany, c.type, from, n);
                    const auto rows = shown(window);
                    read.insert(forward ? read.end() : read.begin(), rows.begin(), rows.end());
                    if (!forward) std::reverse(read.begin(), read.begin() + long(rows.size()));
                    if (int(window.size()) < n) break;
                    from = window.back().recno;
                }
                EXPECT_EQ(whole, read);
            }
    }
    // Reading on from a receipt not listed goes on from its place.
    EXPECT_EQ((std::vector<std::string>{"241|S-100|HUNDRED|240.00|*"}),
              shown(waiting_receipts_after(*session_, kCompany, " ", 235, 1)));
    EXPECT_EQ((std::vector<std::string>{"231|S-1|ONE|230.00| "}),
              shown(waiting_receipts_before(*session_, kCompany, " ", 235, 1)));
}

class NonCustomerReversalTest : public ReceiptReversalTest {
  protected:
    // A pending receipt of 500.00 on the new-vehicle account for the
    // vehicle in stock, with a debit note to the supplier.
    NonCustomerPosting postPending() {
        NonCustomerReceipt r = receipt();
        r.bankItem = false;
        r.supplier = kSupplier;
        r.costOption = true;
        r.applyLines = true;
        r.total = money("500.00");
        r.lines = {{kNewStock, "ACV", kStockNumber, money("500.00")}};
        const NonCustomerPosting p = post_noncustomer_receipt(*session_, r);
        EXPECT_TRUE(p.posted);
        return p;
    }
    ReceiptToReverse pending(const NonCustomerPosting& p) {
        return {"[OTHER]", p.syncId, "CASH", "*"};
    }
};

TEST_F(NonCustomerReversalTest, ReversingItRemovesTheBatchRowsAndDebitNoteAndGivesTheCostBack) {
    const NonCustomerPosting p = postPending();
    ASSERT_EQ(money("19500.00"), stockField("ve115").asDecimal());
    const ReversalResult done = reverse_receipts(*session_, request({pending(p)}, true));
    ASSERT_TRUE(done.reversed) << (done.messages.empty() ? "" : done.messages[0].text);
    EXPECT_EQ((std::vector<std::string>{p.batchNumber}), done.batches);
    EXPECT_TRUE(rows(ledger::journalTable(ledger::FiscalYear::Current)).empty());
    expectNoReceiptRows();
    EXPECT_TRUE(rows("pa001").empty());
    EXPECT_TRUE(rows("ar008").empty());
    EXPECT_TRUE(rows("ar001").empty());  // no NSF line for a non-customer receipt
    EXPECT_EQ(money("20000.00"), stockField("ve115").asDecimal());
    EXPECT_EQ(money("20000.00"), stockField("ve181").asDecimal());
    EXPECT_EQ("", textOf(stockField("ve171")));
    EXPECT_EQ("", textOf(stockField("ve175")));
    EXPECT_EQ(Decimal(), periodTotal(kNewStock, 3));
    EXPECT_EQ(Decimal(), periodTotal(kReceiptBank, 3));
    EXPECT_TRUE(
        ledger::checkPeriodTotals(*session_, kCompany, ledger::FiscalYear::Current, kRetained).clean());
}

TEST_F(NonCustomerReversalTest, APaidDebitNoteAClosedPeriodOrALockedAccountRefusesAndKeepsAll) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* fragment;
    };
    const std::vector<Case> cases = {
        {"debit note paid",
         [this] {
             session_->use("pa001", "setup")
                 .append({{"pa100", Value::character(kCompany)},
                          {"pa101", Value::character(kSupplier)},
                          {"pa102", Value::character("1000000")},
                          {"pa103", Value::character("  1")},
                          {"pa104", Value::character("PAY")},
                          {"pa106", Value::numeric(money("-500.00"))}});
             session_->close("setup");
         },
         "HAS BEEN PAID OR POSTED"},
        {"closed period", [this] { setClosed(3, true); }, "PERMANENTLY CLOSED"},
        {"locked account", [this] { lockAccount(kReceiptBank, 3); }, "LOCKED from PERIOD:01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const NonCustomerPosting p = postPending();
        c.prepare();
        const ReversalResult refused = reverse_receipts(*session_, request({pending(p)}));
        EXPECT_FALSE(refused.reversed);
        ASSERT_EQ(1u, refused.messages.size());
        EXPECT_NE(std::string::npos, refused.messages[0].text.find(c.fragment))
            << refused.messages[0].text;
        EXPECT_EQ(1u, rows("ar004").size());
        EXPECT_EQ(2u, rows(ledger::journalTable(ledger::FiscalYear::Current)).size());
        EXPECT_EQ(money("19500.00"), stockField("ve115").asDecimal());
        EXPECT_FALSE(rows("ar008").empty());
    }
}

}  // namespace
}  // namespace torq::receivables

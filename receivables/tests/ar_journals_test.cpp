// The invoice and receipt journals on the journal panel, headless: what the
// prints list and how, the journal number, the date and lock tests of the
// invoice journal, the posting of exactly the previewed rows, integration
// off, other companies, and two users pressing OK at once.
#include <gtest/gtest.h>

#include <thread>

#include "framework/run_progress.h"
#include "ledger/fiscal_year.h"
#include "ledger/journal_hosts.h"
#include "ledger/status_words.h"
#include "platform/db/cursor.h"
#include "platform/value/utf8.h"
#include "receivables/invoice_journal.h"
#include "receivables/receipt_records.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_numbers.h"
#include "shell/counters.h"
#include "support/journal_company.h"

namespace torq::receivables {
namespace {

using namespace testing;

constexpr const char* kIntegrationOff = "{INTEGRATION=OFF}";

class ArJournals : public JournalTest {
  protected:
    InvoiceJournalHost invoiceHost(const std::string& user = "CLERK") {
        return InvoiceJournalHost(journalCompany(user), ui.listingPreview());
    }
    ReceiptJournalHost receiptHost() {
        return ReceiptJournalHost(journalCompany(), ui.listingPreview());
    }
    std::unique_ptr<ledger::GlUpdatePanel> panel(const char* screen, ledger::JournalHost& host,
                                                 const std::string& user = "CLERK",
                                                 db::Session* session = nullptr) {
        return std::make_unique<ledger::GlUpdatePanel>(session ? *session : *session_,
                                                       ledger::journalHost(screen), host, ui,
                                                       panelCompany(user), day(2024, 3, 20));
    }
    // Preview, then OK with "Update Journal" ticked, in period 3.
    static void previewAndPost(ledger::GlUpdatePanel& p, Date start = {}, Date end = {}) {
        p.setStart(start);
        p.setEnd(end);
        p.firstClick();
        p.setUpdateJournal(true);
        p.setPeriod(3);
        p.secondClick();
    }
    bool anyMessage(const std::string& part) const {
        for (const std::string& m : ui.messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
};

const Date kMarch1 = day(2024, 3, 1);
const Date kMarch31 = day(2024, 3, 31);

TEST_F(ArJournals, TheInvoiceJournalListsTheCompanysUnpostedRowsWithTheirTextsByCurrency) {
    db::Cursor& cu001 = session_->use("cu001", "setup");
    cu001.append({{"cu100", Value::character(kCompany)},
                  {"cu1d9", Value::character("S-000020")},
                  {"cu101", Value::character("1FTEX1EP5GKF00001")},
                  {"cu105", Value::character("ACME LTD")}});
    session_->close("setup");
    const long long usd = invoice("1000001", "100.00");
    {
        db::Cursor& ar003 = session_->use("ar003", "setup");
        ar003.go(usd);
        ar003.replace("ar310", "USD");
        ar003.replace("ar330", "PAID BY WIRE");
        session_->close("setup");
    }
    const long long blank = invoice("1000002", "200.00", day(2024, 3, 14), kCompany, "S-000020");
    {
        db::Cursor& ar003 = session_->use("ar003", "setup");
        ar003.go(blank);
        ar003.replace("ar310", "");
        session_->close("setup");
    }
    invoice("1000003", "300.00", day(2024, 3, 15), kCompany, "NOBODY");
    invoice("1000004", "400.00");
    ASSERT_TRUE(mark_register_posted(*session_, kCompany, "1000004"));
    invoice("1000005", "500.00", day(2024, 3, 12), kOtherCompany);
    const std::string spare = get_invoice_number(*session_, kCompany);
    get_invoice_number(*session_, kCompany);
    ASSERT_EQ(VoidOutcome::Placeholder, voidinvoice(*session_, kCompany, kInvoiceCustomer, spare));

    InvoiceJournalHost host = invoiceHost();
    ledger::ListingRequest request;
    request.start = kMarch1;  // one date: no range
    const auto bound = host.listing(*session_, request);
    ASSERT_TRUE(bound);
    EXPECT_EQ(ledger::documentBound(*session_, "ar003"), *bound);
    const Shown journal = ui.last("ar500");
    EXPECT_EQ(" INVOICE JOURNAL", journal.header.at("rpt100"));
    EXPECT_EQ("MAPLE MOTORS", journal.header.at("rpt101"));
    EXPECT_EQ("", journal.header.at("rpt103"));
    const struct {
        const char* document;
        const char* vin;
        const char* cname;
        const char* reference;
        const char* currency;
    } expected[] = {
        {"1000002", "1FTEX1EP5GKF00001", "ACME LTD", "REF-1000002", "CAN"},
        {"1000003", "NOBODY", "", "REF-1000003", "CAN"},
        {"1000001", "S-000010", "JANE Q DOE", "REF-1000001 - PAID BY WIRE", "USD"},
    };
    ASSERT_EQ(std::size(expected), journal.rows.size());
    for (size_t i = 0; i < journal.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].document, journal.rows[i].at("ar302"));
        EXPECT_EQ(expected[i].vin, journal.rows[i].at("vin"));
        EXPECT_EQ(expected[i].cname, journal.rows[i].at("cname"));
        EXPECT_EQ(expected[i].reference, journal.rows[i].at("refnodescription"));
        EXPECT_EQ(expected[i].currency, journal.rows[i].at("ar310"));
    }
    // The blank currency was filled in the register itself.
    EXPECT_EQ("CAN", register_row_at(*session_, blank)->currency);

    // The edit list takes the same rows on its own layout; history takes
    // the posted row of its range too.
    request.editList = true;
    ASSERT_TRUE(host.listing(*session_, request));
    EXPECT_EQ(3u, ui.last("ar510").rows.size());
    request = {};
    request.history = true;
    request.start = day(2024, 3, 12);
    request.end = day(2024, 3, 12);
    ASSERT_TRUE(host.listing(*session_, request));
    const Shown history = ui.last("ar500");
    EXPECT_EQ(2u, history.rows.size());
    EXPECT_EQ("Between 03/12/2024 AND 03/12/2024", history.header.at("rpt103"));
    bool sawPosted = false;
    for (const auto& row : history.rows) sawPosted |= row.at("ar302") == "1000004";
    EXPECT_TRUE(sawPosted);
    // Nothing in the range: no print.
    request.start = request.end = day(2025, 1, 1);
    const size_t shown = ui.previews.size();
    EXPECT_FALSE(host.listing(*session_, request));
    EXPECT_EQ(shown, ui.previews.size());
}

TEST_F(ArJournals, TheJournalNumberIsReadByThePrintAndDrawnByEachPosting) {
    setCounter(kCompany, "015", 42);
    InvoiceJournalHost host = invoiceHost();
    invoice("1000001", "100.00");
    const auto printed = [&] {
        ui.previews.clear();
        ledger::ListingRequest request;
        request.history = true;
        request.start = kMarch1;
        request.end = kMarch31;
        EXPECT_TRUE(host.listing(*session_, request));
        return ui.last("ar500").header.at("rpt104");
    };
    EXPECT_EQ("10000", printed());
    EXPECT_EQ("10000", printed());
    auto p = panel("misc/ar500", host);
    previewAndPost(*p, kMarch1, kMarch31);
    ASSERT_TRUE(p->lastPosting() && p->lastPosting()->posted);
    EXPECT_EQ("10001", printed());
    // At 99999 the next journal is 10000 again.
    setCounter(kCompany, "017", 99999);
    EXPECT_EQ("10000", printed());
    invoice("1000002", "100.00");
    p = panel("misc/ar500", host);
    previewAndPost(*p, kMarch1, kMarch31);
    EXPECT_EQ(10000, counter(kCompany, "017").value_or(0));
    // The payroll files' counter is never touched.
    EXPECT_EQ(42, counter(kCompany, "015").value_or(0));
}

TEST_F(ArJournals, TheDateTestStopsAClerkAndAsksTheSupervisor) {
    const struct {
        const char* name;
        const char* user;
        Date start, end;
        Date date;
        bool answer;
        bool asked;
        bool stopped;  // the date message shown and the panel left at OK
        bool posted;
    } cases[] = {
        {"the period's month", "CLERK", kMarch1, kMarch31, kMarch31, true, false, false, true},
        {"one date only", "CLERK", kMarch1, Date(), kMarch31, true, false, true, false},
        {"two months", "CLERK", day(2024, 3, 15), day(2024, 4, 2), kMarch31, true, false, true,
         false},
        {"another month", "CLERK", day(2024, 4, 1), day(2024, 4, 30), day(2024, 4, 10), true, false,
         true, false},
        {"the supervisor goes on", "SUPERVISOR", kMarch1, Date(), kMarch31, true, true, false,
         true},
        {"the supervisor stops", "SUPERVISOR", kMarch1, Date(), kMarch31, false, true, false,
         false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui = RecordingUi();
        ui.answer = c.answer;
        const long long recno = invoice(std::to_string(1000100 + ++n), "10.00", c.date);
        InvoiceJournalHost host = invoiceHost(c.user);
        auto p = panel("misc/ar500", host, c.user);
        previewAndPost(*p, c.start, c.end);
        EXPECT_EQ(c.asked, !ui.questions.empty());
        EXPECT_EQ(c.stopped, anyMessage("YOU MAY NOT PROCEED"));
        EXPECT_EQ(c.posted ? "*" : "", registerMark(recno));
        EXPECT_EQ(c.stopped || (c.asked && !c.answer), !p->closed());
        // Leave nothing unposted for the next case.
        mark_register_posted(*session_, kCompany, std::to_string(1000100 + n));
    }
}

TEST_F(ArJournals, ALockedAccountStopsThePostingRowByRowThenTheDefaults) {
    const auto distributed = [&](const char* document) {
        const long long recno = invoice(document, "10.00");
        db::Cursor& ar003 = session_->use("ar003", "setup");
        ar003.go(recno);
        ar003.replace("ar312", kOtherSales);
        ar003.replace("ar313", Value::numeric(money("10.00")));
        session_->close("setup");
        return recno;
    };
    const long long first = distributed("1000001");
    distributed("1000002");
    lockAccount(kOtherSales, 3);
    // A lock on the U.S. sales-tax account stops a Canadian company's
    // posting although no line uses it.
    lockAccount(kUsTax, 4);
    InvoiceJournalHost host = invoiceHost();
    auto p = panel("misc/ar500", host);
    previewAndPost(*p, kMarch1, kMarch31);
    const std::vector<std::string> expected = {
        "[ SYSTEM INTEGRITY ]\nUNABLE to UPDATE JOURNAL with G/L CODE: 4010\nG/L CODE is LOCKED "
        "from PERIOD:01 to PERIOD:03",
        "[ SYSTEM INTEGRITY ]\nUNABLE to UPDATE JOURNAL with G/L CODE: 2330\nG/L CODE is LOCKED "
        "from PERIOD:01 to PERIOD:04"};
    EXPECT_EQ(expected, ui.messages);
    EXPECT_TRUE(p->closed());
    EXPECT_EQ("", registerMark(first));
    EXPECT_TRUE(postedLines().empty());
    EXPECT_TRUE(ui.last("gl900").rows.empty());
}

TEST_F(ArJournals, AnAccountNotInTheChartRefusesTheWholeJournalNamingTheInvoice) {
    const long long good = invoice("1000001", "100.00");
    const long long bad = invoice("1000002", "50.00");
    db::Cursor& ar003 = session_->use("ar003", "setup");
    ar003.go(bad);
    ar003.replace("ar312", "9999");
    ar003.replace("ar313", Value::numeric(money("50.00")));
    session_->close("setup");
    InvoiceJournalHost host = invoiceHost();
    auto p = panel("misc/ar500", host);
    previewAndPost(*p, kMarch1, kMarch31);
    const std::vector<std::string> expected = {
        "Invoice 1000002 of S-000010: its distribution account 9999 is not in the chart of "
        "accounts.\nNothing was posted."};
    EXPECT_EQ(expected, ui.messages);
    EXPECT_EQ("", registerMark(good));
    EXPECT_EQ("", registerMark(bad));
    EXPECT_TRUE(postedLines().empty());
    EXPECT_EQ(10000, shell::nextCounterNumber(*session_, kCompany, "017"));
}

TEST_F(ArJournals, OkPostsExactlyThePreviewedRowsAsTheSheetShowsThem) {
    const long long first = invoice("1000001", "100.00");
    const long long direct = invoice("1000002", "50.00");
    invoice("1000009", "70.00", day(2024, 3, 12), kOtherCompany);
    InvoiceJournalHost host = invoiceHost();
    auto p = panel("misc/ar500", host);
    p->setStart(kMarch1);
    p->setEnd(kMarch31);
    p->firstClick();
    ASSERT_EQ(ledger::GlUpdatePanel::Stage::Panel, p->stage());
    // After the preview: a row saved by another user waits, and a row
    // posted at entry is not posted again.
    const long long later = invoice("1000003", "30.00");
    Ar510Arguments one;
    one.period = 3;
    one.recno = direct;
    one.bound = direct;
    ASSERT_EQ(1u, ar510(*session_, company(), one).posted.size());
    p->setUpdateJournal(true);
    p->setPeriod(3);
    p->secondClick();
    ASSERT_TRUE(p->lastPosting() && p->lastPosting()->posted);
    EXPECT_EQ(std::vector<long long>{first}, p->lastPosting()->documents);
    EXPECT_EQ("*", registerMark(first));
    EXPECT_EQ("", registerMark(later));
    const Shown sheet = ui.last("gl900");
    EXPECT_EQ("Invoice Journal {Receivables}", sheet.header.at("rpt100"));
    EXPECT_EQ("Period:  3", sheet.header.at("rpt103"));
    // The sheet's lines are the ledger's, per account and side.
    ASSERT_EQ(2u, sheet.rows.size());
    EXPECT_EQ(kSales, sheet.rows[0].at("t101"));
    EXPECT_EQ("100.00", std::string(utf8::trim(sheet.rows[0].at("t104"))));
    EXPECT_EQ("CUSTOMER INVOICE JOURNAL", sheet.rows[1].at("t102"));
    const std::vector<PostedLine> expected = {
        {kSales, "-50.00"}, {kReceivable, "50.00"}, {kSales, "-100.00"}, {kReceivable, "100.00"}};
    EXPECT_EQ(expected, postedLines());
}

TEST_F(ArJournals, TheInvoiceSheetFollowsTheCompanysCountryAndOption193) {
    const struct {
        const char* name;
        std::string country;
        std::string options;
        std::vector<std::pair<std::string, std::string>> lines;  // account, description
    } cases[] = {
        {"option 193 off: one set of totals",
         "CAN",
         "",
         {{kSales, "JANE Q DOE - 1000001"},
          {kSales, "JANE Q DOE - 1000002"},
          {kReceivable, "CUSTOMER INVOICE JOURNAL"},
          {kGst, "CUSTOMER INVOICE JOURNAL"}}},
        {"option 193 on: totals per invoice",
         "CAN",
         std::string(192, '0') + "1",
         {{kSales, "JANE Q DOE - 1000001"},
          {kReceivable, "JANE Q DOE - 1000001"},
          {kGst, "JANE Q DOE - 1000001"},
          {kSales, "JANE Q DOE - 1000002"},
          {kReceivable, "JANE Q DOE - 1000002"},
          {kGst, "JANE Q DOE - 1000002"}}},
        {"the U.S.: one sales-tax line",
         "USA",
         "",
         {{kSales, "JANE Q DOE - 1000001"},
          {kSales, "JANE Q DOE - 1000002"},
          {kReceivable, "CUSTOMER INVOICE JOURNAL"},
          {kUsTax, "CUSTOMER INVOICE JOURNAL"}}},
    };
    for (const char* document : {"1000001", "1000002"}) {
        const long long recno = invoice(document, "100.00");
        db::Cursor& ar003 = session_->use("ar003", "setup");
        ar003.go(recno);
        ar003.replace("ar307", Value::numeric(money("5.00")));
        ar003.replace("ar309", Value::numeric(money("105.00")));
        session_->close("setup");
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        country_ = c.country;
        options_ = c.options;
        InvoiceJournalHost host = invoiceHost();
        std::vector<std::pair<std::string, std::string>> lines;
        for (const ledger::SheetLine& l : host.sheetLines(*session_, ledger::DocumentScope{}))
            lines.push_back({l.account, l.description});
        EXPECT_EQ(c.lines, lines);
    }
}

TEST_F(ArJournals, WithIntegrationOffTheSheetsSaySoAndOkPostsWithoutLedgerLines) {
    const long long recno = invoice("1000001", "100.00");
    NewReceipt n;
    n.company = kCompany;
    n.account = kInvoiceCustomer;
    n.date = day(2024, 3, 12);
    n.amount = money("100.00");
    n.currency = "CAN";
    n.payment = "4567";
    n.applications = {{kInvoiceCustomer, "1000001", money("100.00"), "", ""}};
    const WrittenReceipt written = append_receipt(*session_, n);
    setIntegrationSwitch(false);

    InvoiceJournalHost invoices = invoiceHost();
    auto p = panel("misc/ar500", invoices);
    previewAndPost(*p, kMarch1, kMarch31);
    EXPECT_EQ("Period:  3  {INTEGRATION=OFF}", ui.last("gl900").header.at("rpt103"));
    EXPECT_EQ("*", registerMark(recno));

    ReceiptJournalHost receipts = receiptHost();
    p = panel("misc/ar300", receipts);
    previewAndPost(*p);
    EXPECT_EQ("Receipt Journal", ui.last("gl900").header.at("rpt100"));
    EXPECT_NE(std::string::npos, ui.last("gl900").header.at("rpt103").find(kIntegrationOff));
    EXPECT_TRUE(liveReceipts().empty());
    const FoundReceipt found = find_receipt(*session_, kCompany, written.syncId, n.account, "4567");
    EXPECT_EQ(1u, found.applications.size());
    ASSERT_EQ(1u, found.lines.size());
    EXPECT_EQ("", found.lines[0].batch);
    EXPECT_TRUE(postedLines().empty());
    EXPECT_EQ("", document_line(*session_, kCompany, kInvoiceCustomer, "1000001")->batch);
    ASSERT_TRUE(p->lastPosting());
    EXPECT_EQ("1 document posted without ledger lines: general-ledger integration is off.",
              ledger::postedJournalText(*p->lastPosting()));

    // Integration on with a default the lines take not named: the sheet
    // says the integration is on and the accounts are not named.
    setIntegrationSwitch(true);
    setIntegrationAccount("gl503", "");
    receipt("5.00");
    ui.previews.clear();
    p = panel("misc/ar300", receipts);
    p->setUpdateSheet(true);
    p->firstClick();
    EXPECT_EQ("Period:  3  {ACCOUNTS NOT NAMED}", ui.last("gl900").header.at("rpt103"));
}

TEST_F(ArJournals, WithIntegrationOnAMissingAccountRefusesBeforeAnyQuestionOrPrint) {
    const long long recno = invoice("1000001", "100.00");
    receipt("25.00");
    InvoiceJournalHost invoices = invoiceHost("SUPERVISOR");
    ReceiptJournalHost receipts = receiptHost();
    const struct {
        const char* screen;
        ledger::JournalHost* host;
        const char* field;
        const char* account;
        const char* named;
    } cases[] = {
        {"misc/ar500", &invoices, "gl517", kSales, "\nSales, on the page Receivables\n"},
        {"misc/ar300", &receipts, "gl503", kDefaultBank,
         "\nBank 1 (Canadian funds), on the page Banks\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        setIntegrationAccount(c.field, "");
        ui = {};
        const size_t linesBefore = postedLines().size();
        // The supervisor without dates would be asked about the dates first.
        auto p = panel(c.screen, *c.host, "SUPERVISOR");
        p->firstClick();
        ASSERT_EQ(ledger::GlUpdatePanel::Stage::Panel, p->stage());
        ui.previews.clear();
        p->setUpdateJournal(true);
        p->setPeriod(3);
        p->secondClick();
        ledger::testing::expectIntegrationRefusal(*p, ui, c.named);
        EXPECT_EQ(std::string(c.screen) == "misc/ar500" ? "" : "*", registerMark(recno));
        EXPECT_EQ(1u, liveReceipts().size());
        EXPECT_EQ(linesBefore, postedLines().size());

        // Named, the same OK posts, once.
        setIntegrationAccount(c.field, c.account);
        ui.messages.clear();
        p->secondClick();
        ASSERT_TRUE(p->lastPosting());
        EXPECT_TRUE(p->lastPosting()->posted) << ui.messages.front();
        EXPECT_EQ(1u, p->lastPosting()->documents.size());
        EXPECT_FALSE(p->lastPosting()->integrationOff);
        EXPECT_LT(linesBefore, postedLines().size());
        p->secondClick();
        EXPECT_EQ(1u, p->lastPosting()->documents.size());
    }
    EXPECT_EQ("*", registerMark(recno));
    EXPECT_TRUE(liveReceipts().empty());
}

TEST_F(ArJournals, TheReceiptJournalPostsTheWorkedReceipt) {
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
    const long long others = receipt("33.00", kOtherCompany);
    receipt("44.00", kCompany, "X");
    receipt("55.00", kCompany, "*");

    ReceiptJournalHost host = receiptHost();
    auto p = panel("misc/ar300", host);
    p->firstClick();
    ASSERT_EQ(ledger::GlUpdatePanel::Stage::Panel, p->stage());
    const Shown journal = ui.last("ar300");
    EXPECT_EQ("RECEIPT JOURNAL", journal.header.at("rpt100"));
    ASSERT_EQ(1u, journal.rows.size());
    EXPECT_EQ("4567", journal.rows[0].at("ar405"));
    EXPECT_EQ("100.00", journal.rows[0].at("ar403"));
    EXPECT_EQ("JANE Q DOE", journal.rows[0].at("cname"));
    // A receipt written after the preview waits for the next run.
    const long long later = receipt("25.00");
    p->setUpdateJournal(true);
    p->setPeriod(3);
    p->secondClick();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_TRUE(p->lastPosting() && p->lastPosting()->posted);
    const Shown sheet = ui.last("gl900");
    ASSERT_EQ(2u, sheet.rows.size());
    EXPECT_EQ(kChequeBank, sheet.rows[0].at("t101"));
    EXPECT_EQ("JANE Q DOE - 4567", sheet.rows[0].at("t102"));
    EXPECT_EQ(kReceivable, sheet.rows[1].at("t101"));
    EXPECT_EQ("CASH RECEIPTS AND DEPOSITS", sheet.rows[1].at("t102"));
    const std::vector<PostedLine> expected = {{kChequeBank, "100.00"}, {kReceivable, "-100.00"}};
    EXPECT_EQ(expected, postedLines());
    const FoundReceipt found = find_receipt(*session_, kCompany, written.syncId, n.account, "4567");
    EXPECT_TRUE(found.deposits.empty());
    EXPECT_EQ(1u, found.applications.size());
    ASSERT_EQ(1u, found.lines.size());
    EXPECT_EQ(p->lastPosting()->batchNumber, found.lines[0].batch);
    const std::vector<long long> left = liveReceipts();
    EXPECT_EQ(4u, left.size());
    EXPECT_NE(left.end(), std::find(left.begin(), left.end(), later));
    EXPECT_NE(left.end(), std::find(left.begin(), left.end(), others));
}

TEST_F(ArJournals, ALongReceiptRunCreditsEachApplicationAsAShortOneDoes) {
    // A run of a few receipts seeks each receipt's applications; a long one
    // walks them once. Both give the same sheet.
    for (const int count : {3, 300}) {
        SCOPED_TRACE(count);
        for (long long recno : liveReceipts()) {
            db::Cursor& ar004 = session_->use("ar004", "setup");
            ar004.go(recno);
            ar004.markDeleted();
            session_->close("setup");
        }
        for (int i = 0; i < count; ++i) {
            receipt("10.00");
            db::Cursor& ar005 = session_->use("ar005", "setup");
            for (const char* account : {"1210", ""})
                ar005.append({{"ar500", Value::character(kCompany)},
                              {"ar501", Value::character(kInvoiceCustomer)},
                              {"ar504", Value::numeric(money("4.00"))},
                              {"ar507", Value::numeric(Decimal::fromInt(sync_))},
                              {"ar510", Value::character(account)}});
            // Another company's application under the same sync id is not the receipt's.
            ar005.append({{"ar500", Value::character(kOtherCompany)},
                          {"ar504", Value::numeric(money("1.00"))},
                          {"ar507", Value::numeric(Decimal::fromInt(sync_))},
                          {"ar510", Value::character("1299")}});
            session_->close("setup");
        }
        ReceiptJournalHost host = receiptHost();
        const auto lines = host.sheetLines(*session_, ledger::DocumentScope{});
        ASSERT_EQ(size_t(count) + 2, lines.size());
        EXPECT_EQ(kDefaultBank, lines[0].account);
        EXPECT_EQ(money("10.00"), lines[0].amount);
        EXPECT_EQ(kReceivable, lines[count].account);
        EXPECT_EQ(-money("6.00") * Decimal::fromInt(count), lines[count].amount);
        EXPECT_EQ("1210", lines[count + 1].account);
        EXPECT_EQ(-money("4.00") * Decimal::fromInt(count), lines[count + 1].amount);
    }
}

TEST_F(ArJournals, TheReceiptJournalHasNoDateTestButRefusesAClosedPeriod) {
    receipt("10.00", kCompany, " ", day(2024, 4, 20));
    ReceiptJournalHost host = receiptHost();
    // A closed period with the box unticked: OK does nothing at all.
    setClosed(3, true);
    auto p = panel("misc/ar300", host);
    p->setStart(day(2024, 2, 1));
    p->setEnd(day(2024, 4, 30));
    p->firstClick();
    p->setPeriod(3);
    p->secondClick();
    EXPECT_FALSE(p->closed());
    EXPECT_TRUE(ui.messages.empty());
    p->setUpdateJournal(true);
    p->secondClick();
    ASSERT_EQ(1u, ui.messages.size());
    EXPECT_EQ(
        "   :SYSTEM MESSAGE:\nFISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED AND CAN'T BE MODIFIED",
        ui.messages[0]);
    EXPECT_FALSE(p->closed());
    EXPECT_EQ(1u, liveReceipts().size());
    // Open again: a range over three months posts without a question.
    setClosed(3, false);
    p->secondClick();
    EXPECT_TRUE(p->closed());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(liveReceipts().empty());
}

TEST_F(ArJournals, TwoUsersPressingOkOnEachJournalPostEveryRowOnce) {
    for (int i = 0; i < 20; ++i) {
        invoice(std::to_string(1000001 + i), "10.00");
        receipt("5.00");
    }
    for (const char* screen : {"misc/ar500", "misc/ar300"}) {
        SCOPED_TRACE(screen);
        auto other = newSession();
        RecordingUi otherUi;
        const bool invoices = std::string(screen) == "misc/ar500";
        std::unique_ptr<ledger::JournalHost> mine, theirs;
        if (invoices) {
            mine = std::make_unique<InvoiceJournalHost>(journalCompany(), ui.listingPreview());
            theirs =
                std::make_unique<InvoiceJournalHost>(journalCompany(), otherUi.listingPreview());
        } else {
            mine = std::make_unique<ReceiptJournalHost>(journalCompany(), ui.listingPreview());
            theirs =
                std::make_unique<ReceiptJournalHost>(journalCompany(), otherUi.listingPreview());
        }
        ledger::GlUpdatePanel a(*session_, ledger::journalHost(screen), *mine, ui, panelCompany(),
                                day(2024, 3, 20));
        ledger::GlUpdatePanel b(*other, ledger::journalHost(screen), *theirs, otherUi,
                                panelCompany(), day(2024, 3, 20));
        for (ledger::GlUpdatePanel* p : {&a, &b}) {
            p->setStart(kMarch1);
            p->setEnd(kMarch31);
            p->firstClick();
            p->setUpdateJournal(true);
            p->setPeriod(3);
        }
        std::thread t([&] { b.secondClick(); });
        a.secondClick();
        t.join();
        const size_t posted = (a.lastPosting() ? a.lastPosting()->documents.size() : 0) +
                              (b.lastPosting() ? b.lastPosting()->documents.size() : 0);
        EXPECT_EQ(20u, posted);
    }
    // 20 sales lines and one receivable line; 20 bank lines and one control line.
    EXPECT_EQ(42u, postedLines().size());
    for (const auto& row : rows("ar003")) EXPECT_EQ("*", textOf(row.at("ar322")));
    EXPECT_TRUE(liveReceipts().empty());
}

}  // namespace
// The invoice journal's OK under a progress that is cancelled: while its
// lines are written, or once they are written and before the commit, the
// journal writes nothing (no ledger line, no posted mark, no journal
// number drawn) and says so; a Cancel once the commit has begun is
// refused and the journal posts whole.
TEST_F(ArJournals, AJournalCancelledBeforeItsCommitWritesNothing) {
    const long long first = invoice("1000001", "100.00");
    invoice("1000002", "200.00");
    const auto ledgerLines = [&] {
        db::Session check(session_->location());
        return check.use("gl003").recordCount();
    };
    const long long linesBefore = ledgerLines();
    const std::optional<long long> numberBefore = counter(kCompany, "017");
    struct Case {
        const char* name;
        std::function<void(framework::RunProgress&)> watch;
    } cases[] = {
        {"while the lines are written",
         [](framework::RunProgress& p) {
             if (p.units() == "Journal lines") p.requestStop();
         }},
        {"with every line written, before the commit",
         [](framework::RunProgress& p) {
             if (p.units() == "Journal lines" && p.total() > 0 && p.completed() == p.total())
                 p.requestStop();
         }},
    };
    InvoiceJournalHost host = invoiceHost();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUi cancelling;
        cancelling.watchPosting = c.watch;
        ledger::GlUpdatePanel p(*session_, ledger::journalHost("misc/ar500"), host, cancelling,
                                panelCompany(), day(2024, 3, 20));
        previewAndPost(p, kMarch1, kMarch31);
        ASSERT_TRUE(p.lastPosting());
        EXPECT_TRUE(p.lastPosting()->cancelled);
        EXPECT_FALSE(p.lastPosting()->posted);
        EXPECT_TRUE(cancelling.messages.empty());
        EXPECT_EQ("Cancelled: nothing was written.", ledger::postedJournalText(*p.lastPosting()));
        EXPECT_EQ(linesBefore, ledgerLines());
        EXPECT_TRUE(utf8::trimmed(registerMark(first)).empty());
        EXPECT_EQ(numberBefore, counter(kCompany, "017"));
    }
    RecordingUi late;
    bool refused = false;
    late.watchPosting = [&](framework::RunProgress& p) {
        if (p.committing() && !refused) refused = !p.requestStop();
    };
    ledger::GlUpdatePanel p(*session_, ledger::journalHost("misc/ar500"), host, late,
                            panelCompany(), day(2024, 3, 20));
    previewAndPost(p, kMarch1, kMarch31);
    EXPECT_TRUE(refused);
    ASSERT_TRUE(p.lastPosting());
    EXPECT_TRUE(p.lastPosting()->posted);
    EXPECT_EQ(2u, p.lastPosting()->documents.size());
    EXPECT_LT(linesBefore, ledgerLines());
    EXPECT_FALSE(utf8::trimmed(registerMark(first)).empty());
}

}  // namespace torq::receivables

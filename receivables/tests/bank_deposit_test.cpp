// Bank deposits of waiting receipts on a fixture of the three receipt kinds
// and two banks: the pick list's rows, the deposit's lines as a table of
// cases, the sheet and the posting through the journal panel, the refusals,
// the date change, two users and the listings.
#include <gtest/gtest.h>

#include <filesystem>

#include "ledger/bank_items.h"
#include "ledger/gl_update_panel.h"
#include "ledger/journal_hosts.h"
#include "ledger/status_words.h"
#include "platform/db/cursor.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "receivables/receipt_records.h"
#include "receivables/receivable_lines.h"
#include "service/bank_deposit.h"
#include "support/invoice_company.h"

namespace torq::receivables {
namespace {

using namespace testing;
using service::BankDepositHost;
using service::DepositChoice;
using service::DepositLine;
using service::WaitingReceipt;

// SetUp adds this customer to cu001. kInvoiceCustomer, the payer of the receivable receipts, is
// not added here.
constexpr const char* kClosingCustomer = "S-0000042";
constexpr const char* kDepositBank = "1000";  // gl503
constexpr const char* kCashBank = "1010";     // gl576
constexpr const char* kOtherBank = "1020";    // gl524
constexpr const char* kAdjustment = "1090";   // gl5f2

// Passed to the host and the panel as today's date, so the results don't change with the day the
// tests run.
const Date kToday = Date::fromYmd(2024, 5, 20);

// Strips blanks only. A text of nothing but blanks returns early, since substr would throw on a
// start of npos.
std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The panel's user: messages and questions recorded, the sheet captured.
class ScriptedUi : public ledger::PanelUi {
  public:
    void show(const ledger::LedgerMessage& m) override { shown.push_back(m.text); }
    // The question is recorded with the messages and answered with `yes`, which starts out false:
    // a test that does nothing gets "no".
    bool ask(const ledger::LedgerMessage& m) override {
        shown.push_back(m.text);
        return yes;
    }
    // Copies the sheet into strings while the session's cursors are still open. `sheet` holds only
    // the latest preview, whereas `layouts` grows by one with each. A row reads
    // account|description|debit|credit, so a credit looks like "1200|JOHN SMITH - CASH||370.88".
    void preview(db::Session& session, const std::string& layout,
                 const std::string& detail) override {
        layouts.push_back(layout);
        header = session.cursor("header1").text("rpt104");
        period = session.cursor("header1").text("rpt103");
        sheet.clear();
        db::Cursor& rows = session.cursor(detail);
        for (rows.goTop(); !rows.eof(); rows.skip())
            sheet.push_back(rows.text("t101") + "|" + rows.text("t102") + "|" +
                            trim(rows.text("t103")) + "|" +
                            trim(rows.text("t104")));
    }
    bool yes = false;
    std::vector<std::string> shown, layouts, sheet;
    std::string header, period;
};

// The tests write receipts with the three writers below, then either call the service functions
// directly or go through preview() and ok(), and finally read the tables back. The bank accounts
// that SetUp names are what the expected lines rest on.
class BankDepositTest : public InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        db::Cursor& gl001 = session_->use("gl001", "setup");
        // All four must be in the chart: posting to an account that isn't there is refused, and
        // the bank list leaves such an account out.
        for (const char* account : {kDepositBank, kCashBank, kOtherBank, kAdjustment})
            gl001.append({{"gl100", Value::character(kCompany)},
                          {"gl101", Value::character(account)},
                          {"gl102", Value::character(std::string("BANK ") + account)},
                          {"gl103", Value::character("CURRENT ASSETS")}});
        session_->close("setup");
        // gl503 is the bank taken when neither the deposit nor the receipt names one, and gl5f2 is
        // the account a deposit's adjustment goes against.
        setIntegrationAccount("gl503", kDepositBank);
        setIntegrationAccount("gl524", kOtherBank);
        setIntegrationAccount("gl576", kCashBank);
        setIntegrationAccount("gl528", kReceivable);
        setIntegrationAccount("gl5f2", kAdjustment);
        db::Cursor& de001 = session_->use("de001", "setup");
        de001.goTop();
        de001.replace("de1g6", Value::numeric(Decimal::fromInt(12)));
        de001.replace("de1g7", Value::numeric(Decimal::fromInt(2024)));
        session_->close("setup");
        db::Cursor& gl005 = session_->use("gl005", "setup");
        for (gl005.goTop(); !gl005.eof(); gl005.skip())
            gl005.replace("gl501", Value::numeric(Decimal::fromInt(5)));
        session_->close("setup");
        db::Cursor& cu001 = session_->use("cu001", "setup");
        // The names give the payer text "JOHN SMITH", and cu101 is what the pick list shows as
        // this customer's vehicle.
        cu001.append({{"cu100", Value::character(kCompany)},
                      {"cu1d9", Value::character(kClosingCustomer)},
                      {"cu101", Value::character("1FTVIN00000000042")},
                      {"cu102", Value::character("JOHN")},
                      {"cu104", Value::character("SMITH")},
                      {"cu1a7", Value::character("STK42")}});
        session_->close("setup");
    }

    // The cash closing's receipt: "X", cash account 1010, its application
    // to invoice 0000123 on receivable 1200, the invoice then in history.
    WrittenReceipt closingReceipt(const char* amount = "370.88", Date date = day(2024, 5, 14)) {
        // The first document of a test gets 0000110, the next one 0000111 or 0000211. The counter
        // is shared with receivableReceipt(), whose numbers begin with 00002, so no two invoices
        // of a test have the same number.
        const std::string invoice = "00001" + std::to_string(10 + documents_++);
        addDocument(kCompany, kClosingCustomer, invoice, {{"INV", amount}});
        NewReceipt r;
        r.writer = ReceiptWriter::RepairOrderClosing;
        r.company = kCompany;
        r.account = kClosingCustomer;
        r.date = date;
        r.amount = money(amount);
        r.currency = "CAN";
        r.payment = "CASH";
        r.bankAccount = kCashBank;
        r.note = "PAYMENT IN FULL";
        r.receiptNumber = "REC#0000042";
        r.applications = {{kClosingCustomer, invoice, money(amount), "", kReceivable}};
        // The receipt is written while the invoice is still open, and only then does the invoice
        // move to history. The pick list must therefore find the invoice and the receipt number
        // there.
        const WrittenReceipt w = append_receipt(*session_, r);
        close_invoice_to_history(*session_, kCompany, kClosingCustomer, invoice);
        return w;
    }

    // A receivable receipt on bank 1020 paying an invoice of S-000010.
    WrittenReceipt receivableReceipt(const char* amount, const char* cheque = "004417",
                                     const char* bank = kOtherBank, Date date = day(2024, 5, 15)) {
        const std::string invoice = "00002" + std::to_string(10 + documents_++);
        // The invoice is for 1000.00 whatever the receipt pays, and it is not moved to history. A
        // negative `amount` makes the receipt a credit, and an empty `bank` leaves the deposit to
        // find one.
        addDocument(kCompany, kInvoiceCustomer, invoice, {{"INV", "1000.00"}});
        NewReceipt r;
        r.company = kCompany;
        r.account = kInvoiceCustomer;
        r.date = date;
        r.amount = money(amount);
        r.currency = "CAN";
        r.payment = cheque;
        r.bankAccount = bank;
        r.applications = {{kInvoiceCustomer, invoice, money(amount), "", kReceivable}};
        return append_receipt(*session_, r);
    }

    // Has no customer and no invoice: the application goes straight to ledger account 4000, and
    // the receipt brings a batch number of its own. In a deposit such a receipt counts towards the
    // screen's total but gives no ledger line.
    WrittenReceipt nonCustomerReceipt(const char* amount) {
        NewReceipt r;
        r.writer = ReceiptWriter::NonCustomer;
        r.company = kCompany;
        r.account = "[OTHER]";
        r.date = day(2024, 5, 16);
        r.amount = money(amount);
        r.payment = "CHECK";
        r.bankAccount = kDepositBank;
        r.name = "PETTY CASH";
        r.batch = "010500";
        r.applications = {{"[OTHER]", "", money(amount), "4000", ""}};
        return append_receipt(*session_, r);
    }

    service::DepositCompany depositCompany(const char* user = "CLERK") const {
        service::DepositCompany c;
        c.code = kCompany;
        c.name = "SUNRISE MOTORS";
        c.address = "1 MAIN ST";
        c.country = "CAN";
        c.userId = user;
        c.dealerType = "NV";
        return c;
    }

    // The host and the panel each take a company record of their own type, so these values have to
    // agree with those of depositCompany().
    ledger::PanelCompany panelCompany(const char* user = "CLERK") const {
        ledger::PanelCompany c;
        c.code = kCompany;
        c.name = "SUNRISE MOTORS";
        c.address = "1 MAIN ST";
        c.country = "CAN";
        c.dealerType = "NV";
        c.userId = user;
        return c;
    }

    // The whole OK cycle of the deposit screen: Preview over May, tick,
    // then OK with the posting box in `period`.
    struct Run {
        // The panel works on the host and the user interface it was given. They live on the heap
        // so that their addresses stay the same when a Run is moved, and they are declared before
        // the panel so that they are destroyed after it.
        std::unique_ptr<BankDepositHost> host;
        std::unique_ptr<ScriptedUi> ui;
        std::unique_ptr<ledger::GlUpdatePanel> panel;
    };
    // The dates are set before the first click because that click lists the receipts between them.
    // The tests then tick rows in host->rows() before they call ok().
    Run preview(db::Session& session, Date from = day(2024, 5, 1), Date to = day(2024, 5, 31)) {
        Run run;
        run.host = std::make_unique<BankDepositHost>(depositCompany(), kToday);
        run.ui = std::make_unique<ScriptedUi>();
        run.panel = std::make_unique<ledger::GlUpdatePanel>(
            session, ledger::journalHost("misc/oe610"), *run.host, *run.ui, panelCompany(), kToday);
        run.panel->setStart(from);
        run.panel->setEnd(to);
        run.panel->firstClick();
        return run;
    }
    // Needs a Run from preview(), with its rows ticked. Any deposit date, bank or adjustment must
    // be set in host->choice before this call, because the second click prints the sheet and
    // posts.
    void ok(Run& run, int period = 5) {
        run.panel->setUpdateJournal(true);
        run.panel->setPeriod(period);
        run.panel->secondClick();
    }

    // One text per gl003 row, in the order of the file: account, signed amount, description and
    // batch, as in "1200 -370.88 JOHN SMITH - CASH 010001". Credits are negative.
    std::vector<std::string> journal() {
        std::vector<std::string> lines;
        for (const auto& row : rows("gl003"))
            lines.push_back(textOf(row.at("gl301")) + " " +
                            row.at("gl307").asDecimal().toString(2) + " " + textOf(row.at("gl306")) +
                            " " + textOf(row.at("gl308")));
        return lines;
    }

    // Counts the invoices made by closingReceipt() and receivableReceipt() together.
    int documents_ = 0;
};

TEST_F(BankDepositTest, TheCashClosingsReceiptIsDepositedAsOneBatch) {
    const WrittenReceipt w = closingReceipt();
    Run run = preview(*session_);
    ASSERT_EQ(ledger::GlUpdatePanel::Stage::Panel, run.panel->stage());
    ASSERT_EQ(1u, run.host->rows().size());
    run.host->rows()[0].ticked = true;
    run.host->choice.depositDate = day(2024, 5, 14);
    ok(run);
    ASSERT_TRUE(run.host->lastPosting() && run.host->lastPosting()->posted) << ::testing::PrintToString(run.ui->shown);

    // The sheet shows the batch it created the counter for, and the lines.
    EXPECT_EQ("BATCH #010001     DATE: 14-MAY-2024", run.ui->header);
    // The sheet has debit and credit in separate columns where the ledger has one signed amount,
    // but the lines and their order are the same.
    EXPECT_EQ((std::vector<std::string>{"1200|JOHN SMITH - CASH||370.88",
                                        "1010|JOHN SMITH - CASH|370.88|"}),
              run.ui->sheet);
    // The new counter starts at 10000. The posting raises it to 10001 and pads that to six digits
    // for the batch number.
    EXPECT_EQ("010001", run.host->lastPosting()->batchNumber);
    EXPECT_EQ((std::vector<std::string>{"1200 -370.88 JOHN SMITH - CASH 010001",
                                        "1010 370.88 JOHN SMITH - CASH 010001"}),
              journal());
    // Type, date and period are the same on both lines: the date is the deposit date chosen above,
    // and the period is the default of ok().
    for (const auto& line : rows("gl003")) {
        EXPECT_EQ("REC", textOf(line.at("gl305")));
        EXPECT_EQ(day(2024, 5, 14), line.at("gl304").asDate());
        EXPECT_EQ(5, line.at("gl302").asDecimal().scaled(0));
    }
    const auto items = rows("gl006");
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ("DEPOSIT RECEIVED BY BANK", textOf(items[0].at("gl601")));
    EXPECT_EQ(money("370.88"), items[0].at("gl605").asDecimal());
    EXPECT_EQ(kCashBank, textOf(items[0].at("gl607")));
    EXPECT_EQ("010001", textOf(items[0].at("gl603")));
    const auto stamped = rowsWhere("ar002", "ar213", std::to_string(w.syncId));
    // Without this check the loop below would pass when no line carried the sync id.
    ASSERT_FALSE(stamped.empty());
    for (const auto& line : stamped) EXPECT_EQ("010001", textOf(line.at("ar215")));
    EXPECT_TRUE(rows("ar004").empty());
    EXPECT_EQ(1u, rows("ar005").size());  // the application stays
    EXPECT_EQ(10001, counter(kCompany, "002"));
}

TEST_F(BankDepositTest, ThePickListRowsFollowTheRowRule) {
    closingReceipt();
    receivableReceipt("-25.00", "CR-1");
    nonCustomerReceipt("40.00");
    // Another company's receipt is never listed.
    db::Cursor& ar004 = session_->use("ar004", "other");
    ar004.append({{"ar400", Value::character(kOtherCompany)},
                  {"ar401", Value::character(kInvoiceCustomer)},
                  {"ar402", Value::date(day(2024, 5, 15))},
                  {"ar403", Value::numeric(money("99.00"))}});
    session_->close("other");
    // An application without sync id ties no receipt to its invoice.
    db::Cursor& ar005 = session_->use("ar005", "other");
    // The non-customer receipt's empty invoice, checked further down, shows that 9999999 was not
    // picked up.
    ar005.append({{"ar500", Value::character(kCompany)},
                  {"ar502", Value::character("9999999")},
                  {"ar504", Value::numeric(money("1.00"))}});
    session_->close("other");

    service::ListingFilter filter;
    filter.from = day(2024, 5, 1);
    filter.to = day(2024, 5, 31);
    const auto listed = service::listReceipts(*session_, kCompany, filter);
    ASSERT_EQ(3u, listed.rows.size());
    // Three rows are listed but the bound is 4: ar004 holds four records, the other company's
    // among them.
    EXPECT_EQ(4, listed.bound);
    const service::PickRow& closing = listed.rows[0];
    EXPECT_EQ("1FTVIN00000000042", closing.vehicle);
    EXPECT_EQ("JOHN SMITH", closing.payer);
    EXPECT_EQ("0000110", closing.invoice);
    EXPECT_EQ("REC#0000042", closing.receiptNumber);  // from the history line
    EXPECT_EQ("CAN$", closing.currencyShown);
    const service::PickRow& credit = listed.rows[1];
    // A credit is shown as a positive amount with the mark CR, while receipt.amount keeps its
    // sign, as the sort at the end of this test shows.
    EXPECT_EQ(money("25.00"), credit.shown);
    EXPECT_EQ("CR", credit.credit);
    EXPECT_EQ("JANE Q DOE", credit.payer);
    const service::PickRow& other = listed.rows[2];
    EXPECT_EQ("[OTHER]", other.vehicle);  // not a customer on file
    EXPECT_EQ("PETTY CASH", other.payer);
    EXPECT_EQ("", other.invoice);

    // The total: adjustment plus the ticked signed amounts.
    BankDepositHost host(depositCompany(), kToday);
    host.rows() = listed.rows;
    host.choice.adjustment = money("10.00");
    host.tickAll(true);
    // 10.00 + 370.88 - 25.00 + 40.00 = 395.88. The credit lowers the total even though the list
    // shows it as 25.00.
    EXPECT_EQ(money("395.88"), host.total());
    host.tickAll(false);
    EXPECT_EQ(money("10.00"), host.total());

    // Date windows and the bank filter.
    const struct {
        Date from, to;
        const char* bank;
        size_t rows;
    } cases[] = {{Date(), day(2024, 5, 14), "", 1},
                 {day(2024, 5, 1), Date(), "", 0},
                 {Date(), Date(), "", 3},
                 {day(2024, 5, 1), day(2024, 5, 31), kOtherBank, 1},
                 {day(2024, 5, 1), day(2024, 5, 31), "9999", 0}};
    // The receipts are dated 14, 15 and 16 May. An empty From leaves the start open, so up to 14
    // May finds one. An empty To after a set From finds none, while two empty dates mean no window
    // at all. The bank cases match the receipt's own bank, and a bank that no receipt names gives
    // an empty list.
    for (const auto& c : cases) {
        service::ListingFilter f;
        f.from = c.from;
        f.to = c.to;
        f.bank = c.bank;
        EXPECT_EQ(c.rows, service::listReceipts(*session_, kCompany, f).rows.size())
            << c.from.toDtos() << "-" << c.to.toDtos() << " " << c.bank;
    }
    // The sort goes by the signed amount, so the credit comes first although its shown amount is
    // not negative.
    filter.sort = service::DepositSort::ByAmount;
    EXPECT_EQ(money("-25.00"), service::listReceipts(*session_, kCompany, filter).rows[0].receipt.amount);
}

TEST_F(BankDepositTest, TheLinesOfADepositFollowTheMergeAndDescriptionRules) {
    closingReceipt("100.00");
    closingReceipt("50.00");
    receivableReceipt("200.00");
    nonCustomerReceipt("40.00");
    service::ListingFilter filter;
    const auto listed = service::listReceipts(*session_, kCompany, filter);
    std::vector<WaitingReceipt> all;
    for (const auto& r : listed.rows) all.push_back(r.receipt);
    // Puts the receipts back in the order they were written, so that the indexes in `picked` are 0
    // for 100.00, 1 for 50.00, 2 for 200.00 and 3 for 40.00, whatever order the listing uses.
    std::sort(all.begin(), all.end(),
              [](const WaitingReceipt& a, const WaitingReceipt& b) { return a.recno < b.recno; });
    const service::DepositSetup setup = service::readDepositSetup(*session_, depositCompany());

    // `picked` holds indexes into `all`. An empty `bank` sends each receipt to its own bank, and
    // `lines` must match in order as well as in content.
    struct Case {
        const char* what;
        std::vector<size_t> picked;
        bool perAccount;
        const char* bank;
        const char* adjustment;
        bool option56;
        std::vector<std::string> lines;  // account amount description [control]
    };
    // Credits merge when account and description agree: 100.00 and 50.00 become -150.00. Option 56
    // adds control numbers and keeps them apart. With one debit per account, a lone receipt lends
    // the debit its own text, and more than one picked receipt gives the general text, even when
    // the second is a non-customer receipt with no line. An adjustment of 12.50 adds two lines of
    // its own, -12.50 on 1090 and 12.50 on 1000.
    const Case cases[] = {
        {"two cash receipts of one customer merge into one credit",
         {0, 1}, true, "", "0.00", false,
         {"1200 -150.00 JOHN SMITH - CASH", "1010 150.00 CASH RECEIPTS AND DEPOSITS"}},
        {"with option 56 each carries its control number",
         {0, 1}, true, "", "0.00", true,
         {"1200 -100.00 JOHN SMITH - CASH S-0000042", "1200 -50.00 JOHN SMITH - CASH S-0000042",
          "1010 150.00 CASH RECEIPTS AND DEPOSITS"}},
        {"a receivable receipt's control number is the stock number; a chosen bank takes the debit",
         {2}, true, kDepositBank, "0.00", false,
         {"1200 -200.00 JANE Q DOE - 004417", "1000 200.00 JANE Q DOE - 004417"}},
        {"detailed debits follow the receipt texts",
         {0, 2}, false, "", "0.00", false,
         {"1200 -100.00 JOHN SMITH - CASH", "1200 -200.00 JANE Q DOE - 004417",
          "1010 100.00 JOHN SMITH - CASH", "1020 200.00 JANE Q DOE - 004417"}},
        {"a non-customer receipt alone gives no line",
         {3}, true, "", "0.00", false, {}},
        {"the adjustment goes against gl5f2 and the default bank",
         {0, 3}, true, "", "12.50", false,
         {"1200 -100.00 JOHN SMITH - CASH", "1010 100.00 CASH RECEIPTS AND DEPOSITS",
          "1090 -12.50 CASH RECEIPTS AND DEPOSITS", "1000 12.50 CASH RECEIPTS AND DEPOSITS"}},
    };
    for (const Case& c : cases) {
        // Each case changes a copy of the setup, so option 56 doesn't carry over into the next
        // one.
        service::DepositSetup s = setup;
        s.company.customerControlNumbers = c.option56;
        std::vector<WaitingReceipt> picked;
        for (size_t i : c.picked) picked.push_back(all[i]);
        DepositChoice choice;
        choice.bank = c.bank;
        choice.perAccount = c.perAccount;
        choice.adjustment = money(c.adjustment);
        choice.depositDate = day(2024, 5, 20);
        choice.today = kToday;
        const service::DepositRun run = service::depositRun(*session_, s, picked, choice);
        std::vector<std::string> got;
        Decimal sum;
        for (const DepositLine& l : run.lines) {
            std::string text = l.account + " " + l.amount.toString(2) + " " + trim(l.description);
            // The control number is added only when there is one, so an unexpected control number
            // would make the comparison fail.
            if (!l.controlNumber.empty()) text += " " + l.controlNumber;
            got.push_back(text);
            sum += l.amount;
            EXPECT_EQ(day(2024, 5, 20), l.date) << c.what;
        }
        EXPECT_EQ(c.lines, got) << c.what;
        // Every deposit must balance, including the one that has no lines.
        EXPECT_TRUE(sum.isZero()) << c.what;
    }
}

TEST_F(BankDepositTest, ADepositHasNoLimitOfEntriesOrBanks) {
    // 260 receipts with texts of their own on twelve bank accounts.
    db::Cursor& gl001 = session_->use("gl001", "setup");
    for (int b = 0; b < 12; ++b)
        gl001.append({{"gl100", Value::character(kCompany)},
                      {"gl101", Value::character(std::to_string(1100 + b))},
                      {"gl102", Value::character("BANK")},
                      {"gl103", Value::character("CURRENT ASSETS")}});
    session_->close("setup");
    db::Cursor& ar004 = session_->use("ar004", "setup");
    // These rows are written straight into ar004 with no applications in ar005. The receivable
    // account and the payer's text come from the receipt itself. The sync ids 5000 to 5259 are all
    // different, and i % 12 spreads the receipts over accounts 1100 to 1111.
    for (int i = 0; i < 260; ++i)
        ar004.append({{"ar400", Value::character(kCompany)},
                      {"ar401", Value::character(kInvoiceCustomer)},
                      {"ar402", Value::date(day(2024, 5, 10))},
                      {"ar403", Value::numeric(Decimal::fromScaled(100 + i, 2))},
                      {"ar405", Value::character("CHECK")},
                      {"ar406", Value::numeric(Decimal::fromInt(5000 + i))},
                      {"ar408", Value::character(std::to_string(1100 + i % 12))},
                      {"ar409", Value::character(kReceivable)},
                      {"ar410", Value::character("PAYER " + std::to_string(i))}});
    session_->close("setup");
    Run run = preview(*session_);
    run.host->tickAll(true);
    ok(run);
    ASSERT_TRUE(run.host->lastPosting()->posted) << ::testing::PrintToString(run.ui->shown);
    // No two payer texts are alike, so nothing merges on the credit side: 260 credits and one
    // debit for each of the 12 banks make 272 lines.
    EXPECT_EQ(260u + 12u, rows("gl003").size());
    EXPECT_EQ(12u, rows("gl006").size());
    // The sheet must list as many lines as were posted, so nothing is cut off in print either.
    EXPECT_EQ(run.ui->sheet.size(), rows("gl003").size());
    EXPECT_TRUE(rows("ar004").empty());
}

TEST_F(BankDepositTest, TheSheetShowsTheAdjustmentNegatedInTheOppositeColumns) {
    closingReceipt("100.00");
    Run run = preview(*session_);
    run.host->tickAll(true);
    run.host->choice.adjustment = money("12.50");
    // Only the sheet is asked for, not the journal, so the second click previews the deposit and
    // posts nothing.
    run.panel->setUpdateSheet(true);
    // 999999 is the highest number six digits can hold. The sheet must start the counter again at
    // 10000 and show 010001 as the next batch.
    setCounter(kCompany, "002", 999999);
    run.panel->secondClick();
    ASSERT_EQ(1u, run.ui->layouts.size());
    EXPECT_EQ("gl900", run.ui->layouts[0]);
    // The panel's To date is still to come: the deposit is dated today.
    EXPECT_EQ("BATCH #010001     DATE: 20-MAY-2024", run.ui->header);
    EXPECT_EQ("Period:  5", run.ui->period);
    ASSERT_EQ(4u, run.ui->sheet.size());
    // The adjustment's ledger lines would be -12.50 on 1090 and 12.50 on 1000. The sheet prints
    // the first as a negative debit and the second as a negative credit, which comes to the same
    // balance.
    EXPECT_EQ("1090|CASH RECEIPTS AND DEPOSITS|-12.50|", run.ui->sheet[2]);
    EXPECT_EQ("1000|CASH RECEIPTS AND DEPOSITS||-12.50", run.ui->sheet[3]);
    EXPECT_EQ(10000, counter(kCompany, "002"));  // the sheet set the top counter back
    EXPECT_EQ(1u, rows("ar004").size());          // nothing posted
}

TEST_F(BankDepositTest, WithTheIntegrationOffTheReceiptsLeaveAndOnlyTheCounterRises) {
    closingReceipt();
    receivableReceipt("200.00");
    setIntegrationSwitch(false);
    // A starting value other than the default shows that the counter goes up by one from where it
    // stood, to 10008.
    setCounter(kCompany, "002", 10007);
    Run run = preview(*session_);
    run.host->tickAll(true);
    // The second row is the 200.00 receipt. Leaving it out shows that only ticked receipts are
    // removed.
    run.host->rows()[1].ticked = false;
    ok(run);
    ASSERT_TRUE(run.host->lastPosting()->posted);
    EXPECT_EQ(10008, counter(kCompany, "002"));
    EXPECT_TRUE(rows("gl003").empty());
    EXPECT_TRUE(rows("gl006").empty());
    // No batch number is stamped on the receivable lines, because no ledger batch was written.
    for (const auto& line : rows("ar002")) EXPECT_EQ("", textOf(line.at("ar215")));
    ASSERT_EQ(1u, rows("ar004").size());  // the unticked one waits
    EXPECT_EQ(money("200.00"), rows("ar004")[0].at("ar403").asDecimal());
    ASSERT_TRUE(run.panel->lastPosting());
    EXPECT_EQ("1 document posted without ledger lines: general-ledger integration is off.",
              ledger::postedJournalText(*run.panel->lastPosting()));
}

TEST_F(BankDepositTest, WithIntegrationOnAMissingAccountRefusesBeforeTheSheetAndWritesNothing) {
    // A receipt on no bank of its own, applied to its receivable: the A/R
    // control is none of its lines and is not asked for; its bank is the
    // default one.
    receivableReceipt("100.00", "004417", "");
    // Three accounts are cleared, but the message may name only the bank. The other two belong to
    // no line of this deposit, so asking for them would stop the user for no reason.
    setIntegrationAccount("gl505", "");
    setIntegrationAccount("gl502", "");
    setIntegrationAccount("gl503", "");
    const auto before = counter(kCompany, "002");
    Run run = preview(*session_);
    run.host->tickAll(true);
    ok(run);
    // The accounts are checked before anything is printed, so the user never sees a sheet for a
    // deposit that can't be posted.
    EXPECT_TRUE(run.ui->layouts.empty());
    ASSERT_EQ(1u, run.ui->shown.size());
    EXPECT_NE(std::string::npos,
              run.ui->shown[0].find("not named:\nBank 1 (Canadian funds), on the page Banks\n"))
        << run.ui->shown[0];
    EXPECT_EQ(std::string::npos, run.ui->shown[0].find("Receivable control")) << run.ui->shown[0];
    EXPECT_EQ(std::string::npos, run.ui->shown[0].find("Retained")) << run.ui->shown[0];
    EXPECT_NE(std::string::npos, run.ui->shown[0].find("G/L Integration File"));
    EXPECT_FALSE(run.panel->lastPosting());
    // The panel stays open with its ticks, so the user can name the account and press OK again.
    EXPECT_EQ(ledger::GlUpdatePanel::Stage::Panel, run.panel->stage());
    EXPECT_EQ(1u, rows("ar004").size());
    EXPECT_TRUE(rows("gl003").empty());
    EXPECT_TRUE(rows("gl006").empty());
    EXPECT_EQ(before, counter(kCompany, "002"));

    // Named, the same OK posts the receipt once.
    setIntegrationAccount("gl503", kDepositBank);
    run.ui->shown.clear();
    run.panel->secondClick();
    ASSERT_TRUE(run.panel->lastPosting());
    EXPECT_TRUE(run.panel->lastPosting()->posted) << ::testing::PrintToString(run.ui->shown);
    EXPECT_EQ(1u, run.panel->lastPosting()->documents.size());
    // One credit on the receivable and one debit on the bank: the refused attempt left nothing
    // behind to be posted twice.
    EXPECT_EQ(2u, rows("gl003").size());
    EXPECT_TRUE(rows("ar004").empty());
}

TEST_F(BankDepositTest, TwoBanksGiveTwoItemsAndTheAdjustmentGoesOnTheFirst) {
    closingReceipt("100.00");
    receivableReceipt("200.00");
    Run run = preview(*session_);
    run.host->tickAll(true);
    run.host->choice.adjustment = money("5.00");
    ok(run);
    ASSERT_TRUE(run.host->lastPosting()->posted) << ::testing::PrintToString(run.ui->shown);
    const auto items = rows("gl006");
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(kCashBank, textOf(items[0].at("gl607")));
    // 100.00 from the receipt plus the adjustment of 5.00. The second bank's item stays at its
    // receipt's 200.00.
    EXPECT_EQ(money("105.00"), items[0].at("gl605").asDecimal());
    EXPECT_EQ(kOtherBank, textOf(items[1].at("gl607")));
    EXPECT_EQ(money("200.00"), items[1].at("gl605").asDecimal());
    EXPECT_EQ("CASH RECEIPTS AND DEPOSITS", textOf(items[0].at("gl604")));
    // The posting wrote exactly the sheet's lines, and they sum to zero.
    std::vector<std::string> sheet;
    // The accounts here are four digits long, so the first four characters of a sheet row are its
    // account.
    for (const std::string& s : run.ui->sheet) sheet.push_back(s.substr(0, 4));
    Decimal sum;
    std::vector<std::string> posted;
    for (const auto& row : rows("gl003")) {
        posted.push_back(textOf(row.at("gl301")));
        sum += row.at("gl307").asDecimal();
    }
    // Compares the accounts in order, so a line that was missing, added or moved between sheet and
    // ledger would show up.
    EXPECT_EQ(sheet, posted);
    EXPECT_TRUE(sum.isZero());
    EXPECT_EQ(run.host->lastPosting()->lines.size(), posted.size());
}

// With no deposit bank chosen each receipt goes to its own bank, or to the
// default one when it names none: the result says which, by bank; a bank
// chosen takes them all and the result says so.
TEST_F(BankDepositTest, TheResultSaysWhichBankEachReceiptWentTo) {
    // With no bank chosen, 200.00 stays on the receipt's own bank 1020, and the two receipts that
    // name none add up to 100.00 + 50.00 = 150.00 on the default bank. With 1010 chosen, all
    // 350.00 goes there.
    const struct {
        const char* name;
        const char* chosen;
        const char* said;
    } cases[] = {
        {"none chosen", "",
         "; 200.00 to bank 1020, the receipt's own; 150.00 to bank 1000, the default bank (the "
         "receipts name none)."},
        {"one chosen", kCashBank, "; 350.00 to bank 1010, the bank chosen."},
    };
    // Each case posts all three of its receipts, so the next one starts with none waiting.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        receivableReceipt("200.00", "004417", kOtherBank);
        receivableReceipt("100.00", "004418", "");
        receivableReceipt("50.00", "004419", "");
        Run run = preview(*session_);
        run.host->tickAll(true);
        run.host->choice.bank = c.chosen;
        ok(run);
        ASSERT_TRUE(run.host->lastPosting()->posted) << ::testing::PrintToString(run.ui->shown);
        ASSERT_TRUE(run.panel->lastPosting());
        const std::string said = ledger::postedJournalText(*run.panel->lastPosting());
        // Only the start and the end of the text are compared, because the batch number between
        // them is different in each case.
        EXPECT_TRUE(said.starts_with("Batch ")) << said;
        EXPECT_TRUE(said.ends_with("3 documents" + std::string(c.said))) << said;
    }
}

TEST_F(BankDepositTest, TheRunsItemsAreListedForTheBankReconciliationWithTheirBatch) {
    closingReceipt("100.00");
    receivableReceipt("200.00");
    Run run = preview(*session_);
    run.host->tickAll(true);
    ok(run);
    ASSERT_TRUE(run.host->lastPosting()->posted) << ::testing::PrintToString(run.ui->shown);
    const std::string batch = run.host->lastPosting()->batchNumber;
    // Each bank must list its own item alone, so one bank's deposit doesn't turn up in the other's
    // reconciliation. Both items carry the batch of the same run.
    for (const auto& [bank, amount] : {std::pair{kCashBank, "100.00"}, {kOtherBank, "200.00"}}) {
        SCOPED_TRACE(bank);
        const auto listed = ledger::bankItemsAfter(*session_, {kCompany, bank}, nullptr, 10);
        ASSERT_EQ(1u, listed.size());
        EXPECT_EQ("DEPOSIT RECEIVED BY BANK", listed[0].kind);
        EXPECT_EQ(batch, listed[0].reference);
        EXPECT_EQ(money(amount), listed[0].amount);
    }
}

TEST_F(BankDepositTest, ARefusedRunWritesNothing) {
    closingReceipt("100.00");
    receivableReceipt("200.00");
    const auto before = counter(kCompany, "002");

    // Changed by another user since Preview.
    {
        Run run = preview(*session_);
        run.host->tickAll(true);
        // The edit comes after the preview and the ticks, so the host still holds 100.00 when the
        // posting finds 101.00 in the file. One changed receipt refuses the whole run, including
        // the 200.00 that nobody touched.
        db::Cursor& ar004 = session_->use("ar004", "edit");
        ar004.goTop();
        ar004.replace("ar403", Value::numeric(money("101.00")));
        session_->close("edit");
        ok(run);
        ASSERT_TRUE(run.host->lastPosting());
        EXPECT_FALSE(run.host->lastPosting()->posted);
        EXPECT_EQ(std::vector<std::string>{service::kReceiptsChanged}, run.ui->shown);
    }
    // An account no longer in the chart.
    {
        // A new preview reads the changed amount, so this run can be refused only because of the
        // account.
        Run run = preview(*session_);
        run.host->tickAll(true);
        db::Cursor& gl001 = session_->use("gl001", "edit");
        gl001.setOrder("GL001A");
        // The key is the company code, two blanks and the account. The assertion makes sure the
        // right row is deleted.
        ASSERT_TRUE(gl001.seek(std::string(kCompany) + "  " + kOtherBank));
        gl001.markDeleted();
        session_->close("edit");
        ok(run);
        EXPECT_FALSE(run.host->lastPosting()->posted);
        ASSERT_FALSE(run.ui->shown.empty());
        EXPECT_NE(std::string::npos, run.ui->shown.back().find(kOtherBank));
    }
    // Checked once for both refusals: each must have left both receipts waiting.
    EXPECT_EQ(2u, rows("ar004").size());
    EXPECT_TRUE(rows("gl003").empty());
    EXPECT_TRUE(rows("gl006").empty());
    // The sheets of the two runs created the counter row; no run drew from it.
    EXPECT_EQ(before ? *before : 10000, counter(kCompany, "002").value_or(0));
}

TEST_F(BankDepositTest, LockedAccountsStopTheRunWithTheirPeriod) {
    // The run posts into period 3. A lock at 5 covers that period and refuses, and a lock at 2
    // doesn't reach it. A lock at 5 doesn't hold back period 3 of the future year.
    const struct {
        int lock;
        bool future;
        bool refused;
    } cases[] = {{5, false, true}, {2, false, false}, {5, true, false}};
    for (const auto& c : cases) {
        closingReceipt("100.00");
        lockAccount(kReceivable, c.lock);
        Run run = preview(*session_);
        run.host->tickAll(true);
        run.panel->setFutureYear(c.future);
        run.panel->setUpdateJournal(true);
        run.panel->setPeriod(3);
        // The dates move to March only after the preview has listed May's receipts, so the ticked
        // rows stay while the panel's dates agree with period 3 of the chosen year.
        run.panel->setStart(day(c.future ? 2025 : 2024, 3, 1));
        run.panel->setEnd(day(c.future ? 2025 : 2024, 3, 31));
        run.panel->secondClick();
        // Refusal is read from whether the posting step ran, since a locked account stops the run
        // before it.
        const bool refused = !run.panel->ran(ledger::PanelStep::Posting);
        EXPECT_EQ(c.refused, refused) << c.lock;
        // The receipt's account, then the same account as the control account.
        EXPECT_EQ(c.refused ? 2u : 0u, run.ui->shown.size());
        for (const std::string& shown : run.ui->shown) {
            EXPECT_NE(std::string::npos, shown.find("1200"));
            EXPECT_TRUE(shown.ends_with("PERIOD:05")) << shown;
        }
    }
}

TEST_F(BankDepositTest, AReceiptAddedAfterPreviewWaitsAndASecondPosterIsRefused) {
    closingReceipt("100.00");
    Run first = preview(*session_);
    // A second session stands for the second user, with a list and ticks of its own.
    auto other = newSession();
    Run second = preview(*other);
    first.host->tickAll(true);
    second.host->tickAll(true);
    receivableReceipt("200.00");  // after both previews
    ok(first);
    // By now the 100.00 receipt has left ar004, so the second list no longer matches the file and
    // nothing of it is posted.
    ok(second);
    EXPECT_TRUE(first.host->lastPosting()->posted);
    EXPECT_FALSE(second.host->lastPosting()->posted);
    EXPECT_EQ(std::vector<std::string>{service::kReceiptsChanged}, second.ui->shown);
    ASSERT_EQ(1u, rows("ar004").size());
    EXPECT_EQ(money("200.00"), rows("ar004")[0].at("ar403").asDecimal());
    // The two lines are the first user's credit and debit.
    EXPECT_EQ(2u, rows("gl003").size());
}

TEST_F(BankDepositTest, TheDateChangeMovesEveryRowOfTheTickedSyncIds) {
    const WrittenReceipt w = receivableReceipt("200.00");
    receivableReceipt("50.00", "777");
    // A receipt without sync id ties nothing.
    db::Cursor& ar004 = session_->use("ar004", "old");
    ar004.append({{"ar400", Value::character(kCompany)},
                  {"ar401", Value::character(kInvoiceCustomer)},
                  {"ar402", Value::date(day(2024, 5, 2))},
                  {"ar403", Value::numeric(money("9.00"))}});
    session_->close("old");
    const auto listed = service::listReceipts(*session_, kCompany, {});
    std::vector<WaitingReceipt> ticked;
    // Ticks the 200.00 receipt and the one without a sync id, but not the 50.00 one, which must
    // keep its date.
    for (const auto& r : listed.rows)
        if (r.receipt.syncId == w.syncId || r.receipt.syncId == 0) ticked.push_back(r.receipt);
    const Date moved = day(2024, 6, 3);
    // The three changed rows all belong to the 200.00 receipt. The ticked receipt without a sync
    // id adds none and keeps its date.
    EXPECT_EQ(3, service::changeReceiptDates(*session_, kCompany, ticked, moved));
    // Compares two conditions: a row has the new date exactly when it has the ticked sync id. A
    // row moved by mistake fails just as a row left behind does.
    for (const auto& r : rows("ar004"))
        EXPECT_EQ(r.at("ar406").asDecimal().scaled(0) == w.syncId, r.at("ar402").asDate() == moved);
    for (const auto& r : rowsWhere("ar001", "ar113", std::to_string(w.syncId)))
        EXPECT_EQ(moved, r.at("ar105").asDate());
    for (const auto& r : rowsWhere("ar005", "ar507", std::to_string(w.syncId)))
        EXPECT_EQ(moved, r.at("ar503").asDate());
}

TEST(BankDepositDate, TheDepositDateWindow) {
    const Date today = Date::fromYmd(2024, 5, 20);
    // With today at 20 May, 4 June is the last date accepted, for SUPERVISOR as well. CLERK may go
    // back 60 days, while SUPERVISOR may go back to 1 January 1980. The name is compared without
    // regard to case or surrounding blanks.
    const struct {
        Date date;
        const char* user;
        int result;  // 0 accepted, 1 refused silently, 2 refused with the message
        bool overrideLine;
    } cases[] = {{Date(), "CLERK", 2, false},
                 {today.addDays(15), "CLERK", 0, false},
                 {today.addDays(16), "SUPERVISOR", 2, false},
                 {today.addDays(-60), "CLERK", 0, false},
                 {today.addDays(-61), "CLERK", 2, true},
                 {Date::fromYmd(1980, 1, 1), "SUPERVISOR", 0, false},
                 {Date::fromYmd(1979, 12, 31), "SUPERVISOR", 2, false},
                 {today.addDays(-61), " supervisor ", 0, false}};
    for (const auto& c : cases) {
        const auto refusal = service::depositDateRefusal(c.date, today, c.user);
        const int result = !refusal ? 0 : (refusal->text.empty() ? 1 : 2);
        EXPECT_EQ(c.result, result) << c.date.toDtos() << " " << c.user;
        if (result == 2) {
            EXPECT_TRUE(refusal->text.starts_with("[ DEPOSIT DATE ]"));
            // The line about overriding is expected only where the date is too old for CLERK. It
            // must be missing when the date is empty, too late or before 1980.
            EXPECT_EQ(c.overrideLine, refusal->text.find("ABILITY TO OVERRIDE") != std::string::npos);
        }
    }
    // Every refusal says why: none leaves the user at the box without a word.
    EXPECT_EQ("[ DEPOSIT DATE ]\nTHE DATE OF THE DEPOSIT IS REQUIRED",
              service::depositDateRefusal(Date(), today, "CLERK")->text);
    EXPECT_EQ("[ DEPOSIT DATE ]\nTHE DATE OF THE DEPOSIT MAY BE AT MOST 15 DAYS AFTER TODAY: "
              "06/04/2024 AT THE LATEST",
              service::depositDateRefusal(today.addDays(16), today, "CLERK")->text);
}

// The deposit goes to a bank: with none chosen, a ticked receipt with no
// bank of its own and no default bank named, printing is refused, saying
// where the Bank list comes from when it is empty.
TEST_F(BankDepositTest, ADepositWithNoBankToGoToIsRefusedSayingWhereTheBanksComeFrom) {
    receivableReceipt("100.00", "004417", "");
    // The Run ends with the lambda, so only a copy of the ticked receipts is kept and no panel is
    // open while the refusals are tried.
    const std::vector<service::WaitingReceipt> ticked = [&] {
        Run run = preview(*session_);
        run.host->tickAll(true);
        return run.host->ticked();
    }();
    ASSERT_EQ(1u, ticked.size());
    setIntegrationAccount("gl503", "");
    // Read after gl503 has been cleared. The setup is a snapshot, which is why the last check of
    // this test reads it again once the account is named.
    const service::DepositSetup setup =
        service::readDepositSetup(*session_, depositCompany());
    const auto refused = service::depositBankRefusal(setup, ticked, "", true);
    ASSERT_TRUE(refused);
    EXPECT_EQ(std::string("Choose the bank the deposit goes to.\n") + ledger::kEmptyBankListHint,
              refused->text);
    // With false as the last argument the refusal is still given, but without the hint about the
    // G/L settings. Reading its text relies on that.
    EXPECT_FALSE(service::depositBankRefusal(setup, ticked, "", false)->text.find("G/L") !=
                 std::string::npos);
    // A chosen bank is enough by itself: the same receipts and the same setup are no longer
    // refused.
    EXPECT_FALSE(service::depositBankRefusal(setup, ticked, kDepositBank, true));
    setIntegrationAccount("gl503", kDepositBank);
    EXPECT_FALSE(service::depositBankRefusal(
        service::readDepositSetup(*session_, depositCompany()), ticked, "", true));
}

TEST_F(BankDepositTest, TheBankListAndTheRememberedBank) {
    // gl524 already names 1020, so the same bank in gl525 must not appear twice. 7777 must not
    // appear at all, because the chart has no such account. The entry with an empty code stands
    // for the default bank.
    setIntegrationAccount("gl525", kOtherBank);  // listed once
    setIntegrationAccount("gl526", "7777");      // not in the chart
    EXPECT_EQ((std::vector<service::BankChoice>{{kCashBank, "BANK 1010"},
                                                {kDepositBank, "BANK 1000"},
                                                {kOtherBank, "BANK 1020"},
                                                {"", "DEFAULT"}}),
              service::depositBanks(*session_, kCompany, true));
    // With the cash account now the same as gl503, 1010 drops out and 1000 is listed once. That
    // leaves 1000 and 1020, and a count of 2 has no room for the DEFAULT entry.
    setIntegrationAccount("gl576", kDepositBank);  // the cash account is a bank
    EXPECT_EQ(2u, service::depositBanks(*session_, kCompany, false).size());

    EXPECT_EQ("", service::rememberedBank(*session_, kCompany));
    // Remembering a bank changes an existing de000 row but doesn't create one, so the bank read
    // back is still empty.
    service::rememberBank(*session_, kCompany, kOtherBank);  // no row: nothing stored
    EXPECT_EQ("", service::rememberedBank(*session_, kCompany));
    db::Cursor& de000 = session_->use("de000", "setup");
    de000.append({{"dedealer", Value::character(kCompany)},
                  {"dekey", Value::character("011")},
                  {"dedata", Value::character("1000    KEEP")}});
    session_->close("setup");
    EXPECT_EQ(kDepositBank, service::rememberedBank(*session_, kCompany));
    service::rememberBank(*session_, kCompany, kOtherBank);
    EXPECT_EQ(kOtherBank, service::rememberedBank(*session_, kCompany));
    // Only the bank has changed. KEEP must stay at its position, so the new code is padded to the
    // same width.
    EXPECT_EQ("1020    KEEP", textOf(rows("de000").back().at("dedata")));
}

// --- the prints ------------------------------------------------------------------

using torq::testing::pdfText;

// Runs the program's own layouts from its output folder and checks the text of the resulting PDF,
// which ScriptedUi doesn't do because it only copies cursor rows.
class BankDepositPdfTest : public BankDepositTest {
  protected:
    std::string print(const char* layout, const char* alias) {
        const report::LayoutStore store(
            {torq::testing::programFiles() / "output"});
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = (root_ / (std::string(layout) + ".pdf")).string();
        // The cursor behind `alias` must already be open, so a test builds its listing before it
        // prints and closes it afterwards.
        session_->select(alias);
        {
            report::SessionData rows(*session_, alias);
            EXPECT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(layout), rows, request));
        }
        return pdfText(request.fileName);
    }
    static void expectPhrases(const std::string& text, std::initializer_list<const char*> phrases) {
        for (const char* phrase : phrases)
            EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
    }
};

TEST_F(BankDepositPdfTest, TheListingsAndTheSheetPrintTitlesRowsAndTotals) {
    // Messages raised by the report code go to a function that ignores them. The hook applies
    // beyond this test, so it is taken off again at the end.
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    closingReceipt("370.88");
    receivableReceipt("200.00");
    nonCustomerReceipt("40.00");
    service::ListingFilter every;
    // Lists the receipts of every date, so no window has to be set.
    every.everyDate = true;
    auto listed = service::listReceipts(*session_, kCompany, every);
    for (auto& r : listed.rows) r.ticked = true;
    // The ticked receipts add up to 370.88 + 200.00 + 40.00 = 610.88, and the adjustment of 2.00
    // brings the total to 612.88. Both figures must be in print.
    service::buildDepositListing(*session_, depositCompany(), listed.rows, money("2.00"));
    expectPhrases(print("AR410", "Receipts"),
                  {"CASH RECEIPTS JOURNAL", "SUNRISE MOTORS", "JOHN SMITH", "0000110", "370.88",
                   "PETTY CASH", "610.88", "612.88"});
    // The next listing uses the alias "Receipts" too, so this one has to be closed first.
    service::closeDepositListing(*session_);

    // The result is 3 although the print counts one receipt: only the closing's receipt is of the
    // repair-order kind this journal shows.
    ASSERT_EQ(std::optional<long long>(3), service::oe610(*session_, depositCompany()));
    expectPhrases(print("AR400", "Receipts"),
                  {"CASH RECEIPTS JOURNAL", "JOHN SMITH", "1FTVIN00000000042", "370.88",
                   "Receipts: 1"});
    service::closeOe610(*session_);

    Run run = preview(*session_);
    run.host->tickAll(true);
    run.panel->setUpdateSheet(true);
    // The sheet is put together here from the host's own second line and lines, because the
    // panel's second click would hand it to ScriptedUi and nothing would be printed.
    ledger::UpdateSheet sheet;
    sheet.title = "Receipts by Check Number";
    sheet.companyName = "SUNRISE MOTORS";
    sheet.period = 5;
    sheet.secondLine = *run.host->sheetSecondLine(*session_, day(2024, 5, 31));
    sheet.lines = run.host->sheetLines(*session_, {});
    // Printing needs at least one row in detail1, so the test stops here if none was built.
    ASSERT_GT(ledger::buildUpdateSheet(*session_, sheet), 0);
    expectPhrases(print("GL900", "detail1"),
                  {"Receipts by Check Number", "Period: 5", "BATCH #010001", "1200", "370.88",
                   "1010", "1020", "200.00"});
    ledger::closeUpdateSheet(*session_);
    report::setMessageHook(nullptr);
}

TEST_F(BankDepositTest, TheCashReceiptsJournalNeedsRepairOrderReceipts) {
    receivableReceipt("200.00");
    nonCustomerReceipt("40.00");
    // Receipts are waiting, but none is of the repair-order kind, so there is no result. The
    // cursor isn't left open either, so a caller has nothing to close.
    EXPECT_FALSE(service::oe610(*session_, depositCompany()));
    EXPECT_FALSE(session_->isOpen("Receipts"));
}

}  // namespace
}  // namespace torq::receivables

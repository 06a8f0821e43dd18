// The repair-order journal's posting over the worked example and its
// refusals, the selection's walk and bound, the distribution's cases as a
// table of documents, and the register's cursors.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "ledger/gl_update_panel.h"
#include "ledger/glupdate_journal.h"
#include "ledger/journal_host.h"
#include "ledger/journal_hosts.h"
#include "ledger/status_words.h"
#include "ledger/tests/support/panel_recording.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "service/ro_distribution.h"
#include "service/ro_journal.h"
#include "service/ro_register.h"
#include "support/journal_company.h"

namespace torq::service {
namespace {

using namespace journal_testing;

// Account and signed amount are joined with a blank, so a whole journal compares as a list of
// short strings and a failure prints in readable form.
std::string lineText(const JournalLine& l) {
    return l.account + " " + l.amount;
}

// The fixture for tests that run against a company's tables. Each test gets its own
// JournalCompany, so counters, accounts and documents set up in one do not reach the next, and a
// test has to call tuneCode() itself when its documents need the operation code.
class RoJournalTest : public ::testing::Test {
  protected:
    // The bound is read from the history header table at the moment of the call. A row added later
    // lies beyond it, so a test about late rows has to take it before adding them.
    long long historyCount() { return ledger::documentBound(co.session(), "oe001h"); }
    // Takes the bound just before posting, so the history rows present at the call lie within it.
    // Tests that need an older bound, another session or another year call clear_journal directly.
    RoPosting post(const RoSelection& s) {
        return clear_journal(co.session(), co.company(), s, posting(historyCount()));
    }

    JournalCompany co;
};

// The lines come to zero together. The receivable is 200.00 labour + 100.00 parts + 12.50 supplies
// - 10.00 discount + 20.00 freight = 322.50, plus taxes of 16.13 and 32.25, which gives 370.88.
TEST_F(RoJournalTest, TheWorkedExamplePostsOneInvoiceBatchAndARerunPostsNothing) {
    co.tuneCode();
    // The counter holds the last number drawn: from 10000 the first run takes 10001, written with
    // six digits as 010001.
    co.setCounter(10000);
    const long long recno = co.write({JournalCompany::example()}).front();

    const RoPosting done = post(may());
    // An ASSERT, because the checks below read a journal that a refused run would not have
    // written. The first refusal text, if there is one, goes into the failure output.
    ASSERT_TRUE(done.result.posted)
        << (done.result.messages.empty() ? "" : done.result.messages[0].text);
    EXPECT_EQ("010001", done.result.batchNumber);
    const std::vector<JournalLine> lines = co.journal();
    std::vector<std::string> shown;
    for (const JournalLine& l : lines) shown.push_back(lineText(l));
    EXPECT_EQ((std::vector<std::string>{"4100 -200.00", "6100 80.00", "1300 -80.00", "4200 -100.00",
                                        "5200 25.00", "1400 -25.00", "1200 370.88", "4500 -12.50",
                                        "4590 10.00", "4510 -20.00", "2300 -16.13", "2305 -32.25"}),
              shown);
    // The fields shared by the twelve lines. The control number is the document number here, and
    // the description is built from the customer's name and that number.
    for (const JournalLine& l : lines) {
        EXPECT_EQ(5, l.period);
        EXPECT_EQ("INV", l.type);
        EXPECT_EQ("010001", l.batch);
        EXPECT_EQ("0000123", l.control);
        EXPECT_EQ(day(2024, 5, 14), l.date);
        EXPECT_EQ("JOHN SMITH - 0000123", l.description);
    }
    // oe185 is the posted mark and oe1e5 the batch the document went out with. The mark is what
    // makes the second run pass the document over.
    EXPECT_EQ("*", co.field("oe001h", recno, "oe185"));
    EXPECT_EQ("010001", co.field("oe001h", recno, "oe1e5"));

    const RoPosting again = post(may());
    EXPECT_TRUE(again.result.documents.empty());
    EXPECT_EQ(lines.size(), co.journal().size());
    EXPECT_EQ(10002, co.counter());  // every run draws its batch
}

// The foreign document is written first and post() takes its bound after both, so it lies within
// the bound. It has to be passed over for its company code and not for its position.
TEST_F(RoJournalTest, AnotherCompanysDocumentsAreNeitherListedNorPosted) {
    co.tuneCode();
    db::FieldValues other = JournalCompany::exampleHeader();
    other.push_back({"oe100", text("SRVX")});
    other.push_back({"oe101", text("0000050")});
    const long long foreign = co.add("oe001h", other);
    co.write({JournalCompany::example()});
    buildInvoiceRegister(co.session(), co.company(), may(), RegisterForm::Summary);
    // One row for two documents in the table: the register applies the company condition as well
    // as the posting.
    EXPECT_EQ(1, co.session().cursor(kRegisterRows).recordCount());
    closeInvoiceRegister(co.session());
    EXPECT_EQ(1u, post(may()).result.documents.size());
    EXPECT_EQ("", co.field("oe001h", foreign, "oe185"));
}

TEST_F(RoJournalTest, WithTheIntegrationOffTheDocumentsAreMarkedAndNoLineIsWritten) {
    co.tuneCode();
    const long long recno = co.write({JournalCompany::example()}).front();
    co.setIntegration(false);
    const RoPosting done = post(may());
    // A run without ledger lines still counts as posted. The integration flag in the result, and
    // the wording of the closing message, tell it from a run that wrote lines.
    EXPECT_TRUE(done.result.posted);
    EXPECT_FALSE(done.integration);
    EXPECT_EQ("*", co.field("oe001h", recno, "oe185"));
    // The batch number stays blank on the document although a number was drawn, since no journal
    // line carries that batch.
    EXPECT_EQ("", co.field("oe001h", recno, "oe1e5"));
    EXPECT_TRUE(co.journal().empty());
    EXPECT_EQ(10000, co.counter());  // no counter row: the first batch is 10000
    EXPECT_EQ("1 document posted without ledger lines: general-ledger integration is off.",
              ledger::postedJournalText(done.result));
}

// Drives the posting through the panel and not through clear_journal, because the question about
// missing accounts belongs to the panel's second click. The refusal has to leave the documents,
// the journal and the counter as they were.
TEST_F(RoJournalTest, WithIntegrationOnAMissingAccountRefusesBeforeTheSheetAndNamesIt) {
    co.tuneCode();
    const long long recno = co.write({JournalCompany::example()}).front();
    // This default is one the document needs: it is the account of the 370.88 receivable line.
    // Blanking it is enough to refuse the whole run.
    co.setDefault("gl528", "");
    // Defaults the document's lines never take: not asked for.
    co.setDefault("gl502", "");
    co.setDefault("gl5c3", "");
    co.setDefault("gl517", "");
    ledger::testing::RecordingPanelUi ui;
    RoJournalHost host(co.company(), ui.listingPreview());
    ledger::GlUpdatePanel panel(co.session(), ledger::journalHost("misc/oe100"), host, ui,
                                ledger::testing::panelCompanyOf(kCompany, "CAN", "CLERK"),
                                day(2024, 5, 20));
    panel.firstClick();
    ASSERT_EQ(ledger::GlUpdatePanel::Stage::Panel, panel.stage());
    // Drops the listing preview made by the first click, so what the recorder holds afterwards
    // comes from the second click.
    ui.previews.clear();
    panel.setUpdateJournal(true);
    panel.setPeriod(5);
    panel.secondClick();
    ledger::testing::expectIntegrationRefusal(
        panel, ui, "\nReceivable control: repair-order invoices, on the page Repair Orders\n");
    // The question must name just what the documents need. A default that is blank but not used by
    // them would otherwise stop a run that could post.
    for (const char* unneeded : {"Retained earnings", "Policy adjustment", "Sales,"})
        EXPECT_EQ(std::string::npos, ui.questions[0].find(unneeded)) << ui.questions[0];
    // The recorder shows which setting the panel led the user to: the one missing field, and none
    // of the three that were blanked without being needed.
    EXPECT_EQ(std::vector<std::string>{"gl528"}, ui.opened);
    EXPECT_EQ("", co.field("oe001h", recno, "oe185"));
    EXPECT_TRUE(co.journal().empty());
    // The counter still reads 0, so the refusal came before a batch number was drawn and leaves no
    // gap in the numbers.
    EXPECT_EQ(0, co.counter());

    // Named, the same OK posts the document once, with no retained-earnings
    // account.
    co.setDefault("gl528", "1200");
    // The recorder adds to its lists, so they are emptied to keep the refusal's texts out of what
    // the second attempt shows.
    ui.messages.clear();
    ui.questions.clear();
    // The journal box and the period are not set again: the panel keeps them through a refusal,
    // and the same click can be repeated once the account is there.
    panel.secondClick();
    ASSERT_TRUE(panel.lastPosting());
    EXPECT_TRUE(panel.lastPosting()->posted) << ::testing::PrintToString(ui.messages);
    EXPECT_EQ(1u, panel.lastPosting()->documents.size());
    EXPECT_EQ(12u, co.journal().size());
    EXPECT_EQ("*", co.field("oe001h", recno, "oe185"));
}

// The history table is empty when the bound is taken, so the selection finds nothing. The run
// nevertheless draws a batch number and moves closed documents out of the current tables.
TEST_F(RoJournalTest, NothingSelectedStillDrawsTheBatchAndClosesOutTheCurrentTables) {
    // The highest number that fits six digits. The next batch starts over at 010001 and does not
    // grow to seven digits.
    co.setCounter(999999);
    // A closed repair order of the current tables, and an open one.
    JournalCompany::Document closed = JournalCompany::example("0000200");
    JournalCompany::Document open = JournalCompany::example("0000201");
    // A blank oe147 makes this document open, so it has to stay behind in the current tables while
    // 0000200 is closed out.
    open.header.push_back({"oe147", text("")});
    co.write({closed, open}, Generation::current());

    const RoPosting done = post(may());
    EXPECT_TRUE(done.result.documents.empty());
    EXPECT_EQ("010001", done.result.batchNumber);
    EXPECT_EQ((std::vector<std::string>{"0000200"}), done.closedOut);
    // The closed document has reached the history table, but this run did not post it. It waits
    // for the next run, whose bound will take it in.
    EXPECT_EQ(1, ledger::documentBound(co.session(), "oe001h"));
    EXPECT_TRUE(co.journal().empty());
}

// The walk goes by document number and ends at the first row beyond the bound. 0000100 sorts ahead
// of 0000300 and 0000301, so the walk ends before it reaches them and they stay unposted too. What
// gets posted is thus no more than what the register listed.
TEST_F(RoJournalTest, ARowAddedAfterTheRegisterAndSortingFirstStopsTheWalk) {
    co.tuneCode();
    co.write({JournalCompany::example("0000300"), JournalCompany::example("0000301")});
    // Taken with two documents on file; the third, written next, is the one beyond it. Swapping
    // the two statements would let all three post.
    const long long bound = historyCount();
    const long long late = co.write({JournalCompany::example("0000100")}).front();
    const RoPosting done = clear_journal(co.session(), co.company(), may(), posting(bound));
    // Ending early is no refusal: the run reports itself as posted with an empty list of
    // documents.
    EXPECT_TRUE(done.result.posted);
    EXPECT_TRUE(done.result.documents.empty());
    EXPECT_EQ("", co.field("oe001h", late, "oe185"));
    EXPECT_TRUE(co.journal().empty());
}

// Accounts are checked for the whole run before anything is written, so one bad line holds back
// the good documents with it. The message gives the account in brackets, the part it plays and the
// document.
TEST_F(RoJournalTest, AnUnknownOrBlankAccountRefusesTheRunBeforeAnyWrite) {
    co.tuneCode();
    co.setCounter(10000);
    // Role 2 names an account the chart lacks; a second document's code
    // has a labour cost account without its offset.
    db::Cursor& op = co.session().use("op001", "edit");
    op.goTop();
    op.replace("op109", text("6999"));
    co.session().close("edit");
    // This code has op109, the labour cost account, but no offset for it. A cost that could be
    // debited without its credit must be refused, and the empty brackets in the message show the
    // blank account.
    co.add("op001", {{"op100", text(kCompany)}, {"op101", text("HALF")}, {"op109", text("6100")}});
    JournalCompany::Document other = JournalCompany::example("0000124");
    // Replaces the operation code in the example's first labour line by its position: the code has
    // to remain the second field of that line for this to work.
    other.labour[0][1].second = text("HALF");
    const std::vector<long long> recnos = co.write({JournalCompany::example(), other});

    const RoPosting done = post(may());
    EXPECT_FALSE(done.result.posted);
    // Two messages, one for each document: the check goes on after the first bad account, so the
    // user can mend them in one go.
    ASSERT_EQ(2u, done.result.messages.size());
    EXPECT_NE(std::string::npos,
              done.result.messages[0].text.find("[6999] (labour cost) OF DOCUMENT 0000123"));
    EXPECT_NE(std::string::npos,
              done.result.messages[1].text.find("[] (labour cost offset) OF DOCUMENT 0000124"));
    // The counter is untouched, which shows that the check comes before the batch number is drawn.
    EXPECT_EQ(10000, co.counter());
    for (long long r : recnos) EXPECT_EQ("", co.field("oe001h", r, "oe185"));
    EXPECT_TRUE(co.journal().empty());
}

// Both sessions post with the same bound, so the second is held back by the mark the first one
// left and not by the bound. It must see that mark although another session wrote it.
TEST_F(RoJournalTest, ASecondSessionPostingTheSameDocumentsPassesThemOver) {
    co.tuneCode();
    co.write({JournalCompany::example()});
    const long long bound = historyCount();
    auto other = co.newSession();
    const RoPosting first = clear_journal(*other, co.company(), may(), posting(bound));
    const RoPosting second = clear_journal(co.session(), co.company(), may(), posting(bound));
    EXPECT_EQ(1u, first.result.documents.size());
    EXPECT_TRUE(second.result.documents.empty());
    EXPECT_EQ(12u, co.journal().size());
}

TEST_F(RoJournalTest, APreviousYearRunPostsIntoTheEarlierJournal) {
    co.tuneCode();
    co.write({JournalCompany::example()});
    // The second argument is the ledger period, which the lines must carry even though the
    // document is dated in May.
    ledger::JournalPosting p = posting(historyCount(), 3);
    p.previousYear = true;
    const RoPosting done = clear_journal(co.session(), co.company(), may(), p);
    ASSERT_TRUE(done.result.posted);
    // The year flag changes the table that receives the lines: gl004 holds the twelve and the
    // usual journal stays empty.
    EXPECT_TRUE(co.journal().empty());
    const auto lines = co.journal("gl004");
    ASSERT_EQ(12u, lines.size());
    EXPECT_EQ(3, lines[0].period);
}

// The choice of tables depends on the selection's From date and on the non-updated box. A year
// without tables of its own, and an empty date, both fall back to the history tables.
TEST_F(RoJournalTest, TheFamilyFollowsTheFromDatesYear) {
    RoSelection s = may();
    EXPECT_EQ(Generation::history(), journalFamily(co.session(), s, kYear));
    s.from = day(2019, 3, 1);
    EXPECT_EQ(Generation::history(), journalFamily(co.session(), s, kYear));  // no 2019 archive
    s.from = Date();
    EXPECT_EQ(Generation::history(), journalFamily(co.session(), s, kYear));
    // The box outweighs the date: documents not yet updated are looked for in the current tables,
    // even with From left empty.
    s.nonUpdated = true;
    EXPECT_EQ(Generation::current(), journalFamily(co.session(), s, kYear));
}

TEST_F(RoJournalTest, TheDistributionFindsTheDocumentsCustomersAndVehiclesOnFile) {
    co.add("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("C-100")}});
    co.add("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("C-2000")}});
    co.add("cu001", {{"cu100", text("OTHER")}, {"cu1d9", text("C-300")}});
    co.add("ve001", {{"ve111", text("STK1")}, {"ve124", text("USED")}});
    co.add("ve001", {{"ve111", text("STK30")}, {"ve124", text("USED")}});
    co.add("ve001h", {{"ve111", text("STK1")}, {"ve124", text("DEMO")}});
    co.add("ve001h", {{"ve111", text("STK2")}, {"ve124", text("DEMO")}});
    std::vector<RoDocument> documents;
    // The last pair is empty: a document without customer or vehicle goes through the same lookup
    // and must not upset it.
    for (const auto& [customer, stock] : {std::pair{"C-100", "STK1"}, std::pair{"C-200", "STK2"},
                                          std::pair{"C-300", "STK3"}, std::pair{"", ""}}) {
        RoDocument d;
        d.customer = customer;
        d.stockNumber = stock;
        documents.push_back(d);
    }
    const DistributionContext context = distributionContext(co.session(), co.company(), documents);
    // On file: the company's own customer of that very number, a vehicle
    // in stock before one in the history; never a longer number that
    // begins with the one asked.
    EXPECT_EQ(1u, context.customers.count("C-100"));
    EXPECT_EQ(0u, context.customers.count("C-200"));
    EXPECT_EQ(0u, context.customers.count("C-300"));
    // Looks the number up without adding it, so a vehicle that is not on file reads as "none" and
    // differs from one whose kind is blank.
    const auto kind = [&](const std::string& stock) {
        const auto at = context.vehicleKinds.find(stock);
        return at == context.vehicleKinds.end() ? std::string("none") : at->second;
    };
    // STK1 is in both tables with different kinds; the stock table's USED wins over the history's
    // DEMO.
    EXPECT_EQ("USED", kind("STK1"));
    EXPECT_EQ("DEMO", kind("STK2"));
    EXPECT_EQ("none", kind("STK3"));
}

// One closed, one open and one posted document run against selections that differ in a single
// point. Posting wants a closed document without the posted mark; the register and the sheet
// loosen or tighten that according to the boxes.
TEST(RoSelection, TheStatusDateAndTypeConditions) {
    RoDocument closed;
    closed.type = "RO";
    closed.status = "H";
    closed.closed = day(2024, 5, 14);
    // Opened in April and closed in May on purpose: a range over one of the two months shows which
    // date a condition compares.
    closed.opened = day(2024, 4, 2);
    RoDocument open = closed;
    open.status = "";
    open.closed = Date();
    RoDocument posted = closed;
    posted.posted = "*";
    RoSelection range;
    range.from = day(2024, 5, 1);
    range.to = day(2024, 5, 31);
    // No dates at all, which takes the closed, unposted documents whatever their closing date.
    RoSelection none;
    RoSelection history = range;
    history.history = true;
    RoSelection nonUpdated = range;
    nonUpdated.nonUpdated = true;
    // With To left empty the range is not open-ended: the empty date counts as earlier than 14
    // May, so nothing passes. An empty From in the next selection does no such harm.
    RoSelection fromOnly;
    fromOnly.from = day(2024, 5, 1);
    RoSelection toOnly;
    toOnly.to = day(2024, 5, 31);
    // April holds the opening date, 2 April, but not the closing date, 14 May. The open document
    // is therefore taken and the closed one is not.
    RoSelection april = nonUpdated;
    april.from = day(2024, 4, 1);
    april.to = day(2024, 4, 30);
    RoSelection noBox = range;
    // Eight boxes, all cleared. The sheet reads that as no restriction, while the register reads
    // it as nothing wanted.
    noBox.types.assign(8, false);
    RoSelection credit = range;
    credit.types.assign(8, false);
    // The fifth box stands for credit memos, so a document of type RO falls outside this
    // selection.
    credit.types[4] = true;
    const struct {
        const char* name;
        // A reference is enough even for the selection written out inside the table: binding it in
        // the braces keeps that temporary alive as long as the table.
        const RoSelection& s;
        SelectionUse use;
        const RoDocument& d;
        bool taken;
    } cases[] = {
        {"closed in range", range, SelectionUse::Posting, closed, true},
        {"posted", range, SelectionUse::Posting, posted, false},
        {"open", range, SelectionUse::Posting, open, false},
        {"no dates: every closed unposted", none, SelectionUse::Posting, closed, true},
        {"history takes posted ones", history, SelectionUse::Register, posted, true},
        {"history without dates takes none", RoSelection{{}, true}, SelectionUse::Register, closed,
         false},
        {"the sheet ignores the history box", history, SelectionUse::Sheet, closed, true},
        {"non-updated: open by opened date", april, SelectionUse::Register, open, true},
        {"non-updated: closed by closing date", april, SelectionUse::Register, closed, false},
        {"only From: nothing after the empty To", fromOnly, SelectionUse::Posting, closed, false},
        {"only To", toOnly, SelectionUse::Posting, closed, true},
        {"no box: the register takes none", noBox, SelectionUse::Register, closed, false},
        {"no box: the sheet takes every type", noBox, SelectionUse::Sheet, closed, true},
        {"credit box only", credit, SelectionUse::Posting, closed, false},
    };
    // EXPECT and the case name let the whole table run and name the rows that fail.
    for (const auto& c : cases) EXPECT_EQ(c.taken, selected(c.s, c.use, c.d)) << c.name;
}

// --- the distribution ------------------------------------------------------------

DistributionSetup setup(const char* country = "CAN") {
    DistributionSetup s;
    // Default accounts are keyed by field name, so a case can blank or replace a single one
    // without touching the others.
    for (const auto& [field, account] : exampleDefaults()) s.defaults[field] = account;
    s.tax.country = country;
    s.tax.province = "ON";
    return s;
}

// The document without a database. Its header agrees with its lines: one labour line of 200.00 and
// five parts at 20.00. The taxable sum is 322.50, so 5 percent gives 16.125, rounded to 16.13, and
// 10 percent gives 32.25. A case that changes one side has to keep the other in step.
RoDocument exampleDocument() {
    RoDocument d;
    d.number = "0000123";
    d.type = "RO";
    d.status = "H";
    d.customer = "C-100";
    d.lastName = "SMITH";
    // The type is held twice, once for the accounts and once for the tax rules. Cases that turn
    // the document into another type set both in one statement.
    d.tax.documentType = "RO";
    d.tax.gstRate = Decimal::parse("5");
    d.tax.pstRate = Decimal::parse("10");
    d.tax.labour = Decimal::parse("200.00");
    d.tax.parts = Decimal::parse("100.00");
    d.tax.shopSupplies = Decimal::parse("12.50");
    d.tax.shopSuppliesTaxable = true;
    // The header's discount covers the whole document, and discounts already taken on the lines
    // come off it. With 3.00 off each of five parts the lines carry 15.00, which leaves 10.00 -
    // 15.00 = -5.00 for the discount account.
    d.tax.discount = Decimal::parse("10.00");
    d.tax.freight = Decimal::parse("20.00");
    d.labour = {
        {1, "TUNE", "", Decimal::parse("200.00"), {}, {}, "", "", Decimal::parse("80.00"), {}, ""}};
    // Sales and cost both go by quantity: 5 x 20.00 = 100.00 to the sales account and 5 x 5.00 =
    // 25.00 to cost and its offset.
    d.parts = {
        {1, "PLUG", "", Decimal::parse("5"), Decimal::parse("20.00"), Decimal::parse("5.00"), {}}};
    return d;
}

// The seven roles in order: labour sales, labour cost, its offset, parts sales, parts cost, its
// offset, and a receivable for the line itself. The last is blank, so the document's own
// receivable takes the full amount.
OperationCodes tune() {
    OperationCode c;
    c.base = {"4100", "6100", "1300", "4200", "5200", "1400", ""};
    return {{"TUNE", c}};
}

// Writes a line as account, column letter and signed amount, such as "4100 C-200.00". Column and
// sign are kept apart because a credit memo flips the sign and stays in the same column: "4100
// C200.00".
std::vector<std::string> shown(const Distribution& d) {
    std::vector<std::string> out;
    for (const DistributionLine& l : d.lines)
        out.push_back(l.account + (l.debitColumn ? " D" : " C") + l.amount.toString(2));
    return out;
}

// Every case starts from the worked example, changes it, and names just the lines it cares about;
// the zero sum watches over the rest.
TEST(RoDistribution, EachCaseGivesItsLinesAndBalances) {
    const auto defaults = exampleDefaults();
    // Gives a default account by its field name. The lookup throws for an unknown field, so a
    // mistyped name cannot pass as a blank account.
    const auto acc = [&](const char* field) { return defaults.at(field); };
    struct Case {
        const char* name;
        // Receives the document, the operation codes, the setup and the vehicle kind by reference,
        // so a case can alter any of the four before the distribution runs.
        std::function<void(RoDocument&, OperationCodes&, DistributionSetup&, std::string&)> change;
        std::vector<std::string> expected;  // a line of each account it names, in order
    };
    // The two role 7 cases show the split of the receivable. With 1250 as the line's own account
    // it takes 200.00 + 100.00 = 300.00 and 1200 keeps 370.88 - 300.00 = 70.88. With 1200 in both
    // places the amounts come together again as one 370.88.
    const std::vector<Case> cases = {
        {"the worked example",
         [](auto&, auto&, auto&, auto&) {},
         {"4100 C-200.00", "6100 D80.00", "1300 C-80.00", "4200 C-100.00", "5200 D25.00",
          "1400 C-25.00", "1200 D370.88", "4500 C-12.50", "4590 D10.00", "4510 C-20.00",
          "2300 C-16.13", "2305 C-32.25"}},
        {"internal pay on a USED vehicle: used field, else internal, else base; override beats all",
         [](RoDocument& d, OperationCodes& c, auto&, std::string& kind) {
             // The first filled account wins, role by role. Role 1 takes 4102 from the used set;
             // role 2 is blank there and takes 6101 from the internal set; role 3 is blank in both
             // and falls to 1300. Role 4 comes from the document's override, 4203.
             kind = "USED";
             d.labour[0].payType = "IN";
             c["TUNE"].internal = {"4101", "6101", "", "", "", "", ""};
             c["TUNE"].used = {"4102", "", "", "", "", "", ""};
             d.overrides = {"", "", "", "4203", "", "", ""};
         },
         {"4102 C-200.00", "6101 D80.00", "1300 C-80.00", "4203 C-100.00"}},
        {"internal pay on a NEW vehicle ignores the used set",
         [](RoDocument& d, OperationCodes& c, auto&, auto&) {
             // The vehicle kind stays at the loop's starting value, new. The internal set still
             // applies through the pay type, but the filled used account 4102 must not be picked.
             d.labour[0].payType = "IN";
             c["TUNE"].internal = {"4101", "", "", "", "", "", ""};
             c["TUNE"].used = {"4102", "", "", "", "", "", ""};
         },
         {"4101 C-200.00"}},
        {"role 7 takes the line's sales and the receivable the rest",
         [](auto&, OperationCodes& c, auto&, auto&) { c["TUNE"].base[6] = "1250"; },
         {"1250 D300.00", "1200 D70.88"}},
        {"role 7 equal to the receivable gives no line receivable",
         [](auto&, OperationCodes& c, auto&, auto&) { c["TUNE"].base[6] = "1200"; },
         {"1200 D370.88"}},
        {"no operation code row: the defaults and no labour cost",
         [](auto&, OperationCodes& c, auto&, auto&) { c.clear(); },
         {acc("gl536") + " C-200.00", acc("gl535") + " C-100.00", acc("gl589") + " D25.00",
          acc("gl516") + " C-25.00", "1200 D370.88"}},
        {"a credit memo negates every number in the same columns",
         [](RoDocument& d, auto&, auto&, auto&) { d.type = d.tax.documentType = "CR"; },
         {"4100 C200.00", "6100 D-80.00", "1200 D-370.88", "4500 C12.50", "4590 D-10.00"}},
        {"warranty: W and R on one line, charges to the warranty account",
         [](RoDocument& d, auto&, auto&, auto&) {
             // The warranty share equals the full 200.00 of labour. The expected receivable line
             // ends after its column, because this case is about the accounts: supplies and
             // discount both move to gl5c6.
             d.type = d.tax.documentType = "WR";
             d.tax.warrantyLabour = Decimal::parse("200.00");
             d.tax.warrantyRate = Decimal::parse("8");
         },
         {acc("gl5b0") + " D", acc("gl5c6") + " C-12.50", acc("gl5c6") + " D10.00"}},
        {"an internal sale's products",
         [](RoDocument& d, auto&, auto&, auto&) {
             d.type = d.tax.documentType = "IN";
             // The header has to include the products: 100.00 of parts and 2 x 15.00 of oil make
             // 130.00. Their cost is 2 x 4.00 = 8.00.
             d.tax.parts = Decimal::parse("130.00");
             d.products = {{"OIL",
                            "",
                            Decimal::parse("2"),
                            Decimal::parse("15.00"),
                            Decimal::parse("4.00"),
                            {}}};
         },
         {acc("gl5b8") + " C-30.00", acc("gl5b9") + " D8.00", acc("gl516") + " C-8.00",
          acc("gl550") + " D", acc("gl5c5") + " C-12.50"}},
        {"ALT-2 wholesale with its sales account blank falls back",
         [](RoDocument& d, auto&, DistributionSetup& s, auto&) {
             d.warehouse = "ALT-2";
             d.wholesale = true;
             // A blank special account is passed over for the general one, gl593, while the filled
             // cost account beside it is still used. Sales and cost fall back separately.
             s.defaults["gl5d0"] = "";
             s.defaults["gl5d6"] = "5660";
             d.tax.parts = Decimal::parse("130.00");
             d.products = {{"OIL",
                            "",
                            Decimal::parse("2"),
                            Decimal::parse("15.00"),
                            Decimal::parse("4.00"),
                            {}}};
         },
         {acc("gl593") + " C-30.00", "5660 D8.00"}},
        {"Quebec PST to its own account",
         [](RoDocument& d, auto&, DistributionSetup& s, auto&) {
             // The document's province decides here, not the company's, which stays ON. The amount
             // remains 32.25 and just the account changes.
             d.tax.province = "QC";
             s.defaults["gl5b7"] = "2310";
         },
         {"2310 C-32.25"}},
        {"Quebec without its account keeps the PST account",
         [](RoDocument& d, auto&, auto&, auto&) { d.tax.province = "QC"; },
         {"2305 C-32.25"}},
        {"an exempt document with a warranty share: no PST line, W keeps its taxes",
         [](RoDocument& d, auto&, auto&, auto&) {
             d.tax.exemption = "X";
             // The taxes on the 100.00 warranty share are 5 percent and 8 percent, 5.00 + 8.00 =
             // 13.00. The exemption does not reach them.
             d.tax.warrantyLabour = Decimal::parse("100.00");
             d.tax.warrantyRate = Decimal::parse("8");
         },
         {acc("gl5b0") + " D13.00"}},
        {"a U.S. company: one sales-tax line",
         [](RoDocument& d, auto&, DistributionSetup& s, auto&) {
             s.tax.country = "USA";
             // Of the example's amounts the 12.50 of shop supplies is the one flagged as taxable,
             // and 6 percent of it is 0.75.
             d.tax.salesTaxRate = Decimal::parse("6");
         },
         {acc("gl509") + " C-0.75"}},
        {"line discounts equal to the header discount: no discount line",
         [](RoDocument& d, auto&, auto&, auto&) { d.labour[0].discount = Decimal::parse("10.00"); },
         {"4100 C-190.00"}},
        {"line discounts above the header's: a negative debit",
         [](RoDocument& d, auto&, auto&, auto&) { d.parts[0].discount = Decimal::parse("3.00"); },
         {"4200 C-85.00", "4590 D-5.00"}},
        {"policy kind S",
         [](RoDocument& d, auto&, auto&, auto&) {
             // The kind picks the account and not the amount: 5.00 goes to gl5c2 with S and to
             // gl588 when the kind is blank.
             d.tax.policyAdjustment = Decimal::parse("5.00");
             d.policyKind = "S";
         },
         {acc("gl5c2") + " D5.00"}},
        {"policy kind blank",
         [](RoDocument& d, auto&, auto&, auto&) {
             d.tax.policyAdjustment = Decimal::parse("5.00");
         },
         {acc("gl588") + " D5.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built afresh for each case, since the change writes into all four. The change has to run
        // before distribute(), which takes its figures from them.
        RoDocument d = exampleDocument();
        OperationCodes codes = tune();
        DistributionSetup s = setup();
        std::string kind = kNewVehicle;
        c.change(d, codes, s, kind);
        const Distribution out = distribute(d, codes, s, true, kind);
        const std::vector<std::string> lines = shown(out);
        Decimal sum;
        // Amounts are signed, so debits and credits can simply be added whatever their column. A
        // rounding cent lost between the taxes and the receivable would show up here.
        for (const DistributionLine& l : out.lines) sum += l.amount;
        EXPECT_TRUE(sum.isZero()) << sum.toString(2);
        for (const std::string& want : c.expected) {
            const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                // Matches the start of a line, so an expectation such as "account D" leaves the
                // amount open. The match may be on any line of the distribution.
                return l.rfind(want, 0) == 0;
            });
            EXPECT_TRUE(found) << want << " in " << ::testing::PrintToString(lines);
        }
    }
}

// One document is changed step by step, so later expectations rest on the names and types set
// above them.
TEST(RoDistribution, TheDescriptionAndControlNumber) {
    RoDocument d = exampleDocument();
    d.firstName = "JOHN";
    d.initials = "";
    EXPECT_EQ("JOHN SMITH - 0000123",
              distribute(d, tune(), setup(), true, kNewVehicle).description);
    // With the flag off the customer's name gives way to the customer number, in braces and padded
    // with blanks to a fixed width.
    EXPECT_EQ("{C-100            } - 0000123",
              distribute(d, tune(), setup(), false, kNewVehicle).description);
    d.companyName = "ACME LTD";
    // A company name replaces the person's name, though first and last name are still filled in.
    EXPECT_EQ("ACME LTD - 0000123", distribute(d, tune(), setup(), true, kNewVehicle).description);

    DistributionSetup withCustomers = setup();
    withCustomers.customerControlNumbers = true;
    d.customer = "C-100-LONGER-THAN";
    // The control number is cut at 15 characters: the 17 of C-100-LONGER-THAN lose the last two.
    EXPECT_EQ("C-100-LONGER-TH",
              distribute(d, tune(), withCustomers, true, kNewVehicle).controlNumber);
    d.type = "IN";
    d.stockNumber = "STK42";
    // With customer control numbers on, an internal sale goes by its stock number and a warranty
    // document, below, by its own document number.
    EXPECT_EQ("STK42", distribute(d, tune(), withCustomers, true, kNewVehicle).controlNumber);
    d.type = "WR";
    EXPECT_EQ("0000123", distribute(d, tune(), withCustomers, true, kNewVehicle).controlNumber);
    d.type = "RO";
    d.internalMark = "IN";  // an internal repair order is no internal sale here
    EXPECT_EQ("C-100-LONGER-TH",
              distribute(d, tune(), withCustomers, true, kNewVehicle).controlNumber);
}

// A document may need far more accounts than the usual dozen. Each code has a sales account of its
// own, from 41000 to 41119, and each must get a line, in the order of the labour lines.
TEST(RoDistribution, TheAccountTableTakesEveryAccount) {
    RoDocument d = exampleDocument();
    OperationCodes codes;
    d.labour.clear();
    d.parts.clear();
    // Clears supplies, discount, freight and tax rates, which would add lines of their own and
    // spoil the count. The type goes too and has to be put back.
    d.tax = RoTaxHeader();
    d.tax.documentType = "RO";
    for (int i = 0; i < 120; ++i) {
        const std::string code = "OP" + std::to_string(i);
        OperationCode c;
        c.base = {"4" + std::to_string(1000 + i), "", "", "", "", "", ""};
        codes[code] = c;
        // The cost is left empty, so the blank cost accounts of these codes ask for no line and
        // are no obstacle.
        d.labour.push_back({i + 1, code, "", Decimal::parse("1.00"), {}, {}, "", "", {}, {}, ""});
    }
    d.tax.labour = Decimal::parse("120.00");
    const Distribution out = distribute(d, codes, setup(), true, kNewVehicle);
    ASSERT_EQ(121u, out.lines.size());  // 120 sales accounts and the receivable
    // Index 119 is the last code's account, "4" followed by 1119. The receivable comes after it.
    EXPECT_EQ("41119", out.lines[119].account);
}

// --- the register -------------------------------------------------------------------

class RoRegisterTest : public RoJournalTest {
  protected:
    // Reads the totals cursor's first row into a map from field name to amount with two decimals.
    // The register has to be built and not yet closed, and the size of the map is the number of
    // fields in that form.
    std::map<std::string, std::string> summary() {
        std::map<std::string, std::string> m;
        db::Cursor& s = co.session().cursor(kRegisterSummary);
        s.goTop();
        for (int f = 0; f < s.fieldCount(); ++f)
            m[s.structure().fields[f].name] = s.value(f).asDecimal().toString(2);
        return m;
    }
    // One string per row in the cursor's own order: document, type, line, code, quantity, profit
    // percent, line total, document total. The quantity is rounded to a whole number, so 1.5 shows
    // as 2.
    std::vector<std::string> detailRows() {
        std::vector<std::string> out;
        db::Cursor& d = co.session().cursor(kRegisterDetail);
        for (d.goTop(); !d.eof(); d.skip())
            out.push_back(d.text("oe101") + "|" + d.text("oe146") + "|" +
                          std::to_string(d.integer("l1line")) + "|" + d.text("l1opcode") + "|" +
                          d.decimal("l1qty").toString(0) + "|" + d.decimal("l1gp").toString(1) +
                          "|" + d.decimal("l1total").toString(2) + "|" +
                          d.decimal("totalamt").toString(2));
        return out;
    }
};

TEST_F(RoRegisterTest, TheDetailFormListsLinesAndSignsTheTotals) {
    // A credit memo of labour 100.00 net and parts 50.00; a repair order
    // with a LUBE code flagged sublet, a line discount, a losing line and a
    // part of quantity 1.5; an invoice of products only; an "RO" of an
    // unknown mark, opened the same day as the credit memo.
    co.add("op001", {{"op100", text(kCompany)},
                     {"op101", text("OIL LUBE SPECIAL")},
                     {"op104", Value::logical(true)}});
    JournalCompany::Document credit = JournalCompany::example("0000400");
    // Replaces the example's header whole, so no tax, freight or supplies are left in it. The
    // document's total is then just labour and parts, 150.00, and it counts as negative for a
    // credit memo.
    credit.header = {{"oe146", text("CR")},
                     {"oe147", text("H")},
                     {"oe102", Value::date(day(2024, 5, 2))},
                     {"oe132", Value::date(day(2024, 5, 20))},
                     {"oe150", money("100.00")},
                     {"oe151", money("50.00")}};
    credit.labour = {{{"oe202", whole(1)},
                      {"oe203", text("WORK")},
                      {"oe205", money("100.00")},
                      {"oe206", money("2.0")}}};
    credit.parts = {{{"oe302", whole(1)}, {"oe307", money("1")}, {"oe308", money("50.00")}}};
    JournalCompany::Document order = JournalCompany::example("0000401");
    order.header = {{"oe146", text("RO")},
                    {"oe147", text("H")},
                    {"oe102", Value::date(day(2024, 5, 1))},
                    {"oe132", Value::date(day(2024, 5, 3))},
                    {"oe150", money("130.00")},
                    {"oe151", money("3.00")}};
    order.labour = {{{"oe202", whole(1)},
                     {"oe203", text("ZZ LOSS")},
                     {"oe205", money("10.00")},
                     {"oe214", money("150.00")}},
                    {{"oe202", whole(2)},
                     {"oe203", text("OIL LUBE SPECIAL")},
                     {"oe205", money("120.00")},
                     {"oe216", money("20.00")},
                     {"oe214", money("30.00")}}};
    order.parts = {{{"oe302", whole(1)},
                    {"oe304", text("WASHER")},
                    {"oe307", money("1.5")},
                    {"oe308", money("2.00")},
                    {"oe314", money("1.00")}},
                   {{"oe302", whole(9)},
                    {"oe304", text("ORPHAN")},
                    {"oe307", money("1")},
                    {"oe308", money("99.00")}}};
    JournalCompany::Document products = JournalCompany::example("0000402");
    products.header = {{"oe146", text("PT")},
                       {"oe147", text("H")},
                       {"oe102", Value::date(day(2024, 5, 4))},
                       {"oe132", Value::date(day(2024, 5, 4))},
                       {"oe151", money("30.00")}};
    // The example brings labour and parts with it; both are cleared so that the product alone
    // makes up the invoice.
    products.labour.clear();
    products.parts.clear();
    // Sales are 2 x 15.00 = 30.00 and cost is 2 x 9.00 = 18.00, so the profit is 12.00, or 40.0
    // percent.
    products.products = {{{"oe402", whole(1)},
                          {"oe404", text("FILTER")},
                          {"oe407", money("2")},
                          {"oe408", money("15.00")},
                          {"oe415", money("9.00")}}};
    JournalCompany::Document odd = JournalCompany::example("0000399");
    odd.header = {{"oe146", text("RO")},
                  {"oe1i0", text("XX")},
                  {"oe147", text("H")},
                  {"oe102", Value::date(day(2024, 5, 2))},
                  {"oe132", Value::date(day(2024, 5, 5))},
                  {"oe150", money("10.00")}};
    odd.labour = {{{"oe202", whole(1)}, {"oe203", text("WORK")}, {"oe205", money("10.00")}}};
    odd.parts.clear();
    // Written in another order than the register lists them, so the order checked below is the
    // register's own: opening date first, then document number.
    co.write({credit, order, products, odd});

    const long long bound =
        buildInvoiceRegister(co.session(), co.company(), may(), RegisterForm::Detail);
    // Building the register returns the bound to hand to the posting: the four history rows there
    // at that moment.
    EXPECT_EQ(4, bound);
    const auto s = summary();
    // The detail form has 20 more totals than the summary form, which gives 60 further down;
    // profits are among the totals read here.
    EXPECT_EQ(80u, s.size());
    EXPECT_EQ("-100.00", s.at("crlabor"));
    EXPECT_EQ("-50.00", s.at("crparts"));
    EXPECT_EQ("-2.00", s.at("crhours"));
    EXPECT_EQ("100.00", s.at("rosublet"));  // the LUBE code flagged sublet, net of its discount
    EXPECT_EQ("10.00", s.at("rolabor"));
    EXPECT_EQ("3.00", s.at("roparts"));  // 1.5 x 2.00; the orphan part is left out
    EXPECT_EQ("30.00", s.at("ptparts"));
    EXPECT_EQ("12.00", s.at("ptpartsprofit"));
    EXPECT_EQ("-70.00", s.at("rolaborprofit"));  // (10 - 150) + (100 - 30)
    EXPECT_EQ("-80.00", s.at("alllabor"));       // 10 - 100 + 10 (the unknown mark)
    // 3.00 of the repair order, less 50.00 of the credit memo, plus 30.00 of products.
    EXPECT_EQ("-17.00", s.at("allparts"));
    // The document's total stands on its first row and is 0.00 on the others, so adding up the
    // column counts each document once. The line totals of the credit memo stay positive; its sign
    // shows in the document total, -150.00.
    EXPECT_EQ(std::vector<std::string>({
                  "0000401|RO|1|OIL LUBE SPECIAL|0|75.0|120.00|133.00",
                  "0000401||2|ZZ LOSS|0|0.0|10.00|0.00",
                  "0000401||0|    WASHER|2|50.0|3.00|0.00",
                  "0000399|RO|1|WORK|0|100.0|10.00|10.00",
                  "0000400|CR|1|WORK|0|100.0|100.00|-150.00",
                  "0000400||0||1|100.0|50.00|0.00",
                  "0000402|PT|1|FILTER|2|40.0|30.00|30.00",
              }),
              detailRows());
    // The register's cursors have fixed aliases, so one form is closed before the other is built.
    // That the detail cursor is not open afterwards also shows that closing removed it.
    closeInvoiceRegister(co.session());

    buildInvoiceRegister(co.session(), co.company(), may(), RegisterForm::Summary);
    EXPECT_EQ(60u, summary().size());
    EXPECT_FALSE(co.session().isOpen(kRegisterDetail));
    db::Cursor& rows = co.session().cursor(kRegisterRows);
    rows.goTop();
    EXPECT_EQ("0000401", rows.text("oe101"));
    rows.skip();
    EXPECT_EQ("0000399", rows.text("oe101"));  // opened the same day as 0000400, lower number
    closeInvoiceRegister(co.session());
}

// --- the prints ---------------------------------------------------------------

using torq::testing::pdfText;

class RoJournalPdfTest : public RoJournalTest {
  protected:
    // Runs a layout over a cursor that is already open and returns the text of the PDF. The file
    // is named after the layout and lies in the company's own folder, so printing the same layout
    // twice in a test replaces the first file.
    std::string print(const char* layout, const char* alias) {
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = (co.root() / (std::string(layout) + ".pdf")).string();
        // The report reads its rows through the session, so the cursor is made the current one
        // before SessionData is set up.
        co.session().select(alias);
        {
            report::SessionData rows(co.session(), alias);
            EXPECT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(layout), rows, request));
        }
        return pdfText(request.fileName);
    }
    // Looks for the phrases anywhere in the text, without regard to their order or place on the
    // page. Every missing one is reported together with the whole text.
    static void expectPhrases(const std::string& text, std::initializer_list<const char*> phrases) {
        for (const char* phrase : phrases)
            EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
    }
};

TEST_F(RoJournalPdfTest, BothRegisterFormsAndBothSheetsPrint) {
    // Takes up the messages a report may raise and drops them, so that the run does not depend on
    // someone answering. The hook is not part of the fixture, so the test itself takes it down at
    // the end.
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    co.tuneCode();
    co.write({JournalCompany::example()});
    buildInvoiceRegister(co.session(), co.company(), may(), RegisterForm::Summary);
    expectPhrases(print("OE300", kRegisterRows),
                  {"INVOICE REGISTER", "SUNRISE MOTORS", "0000123", "JOHN SMITH", "300.00",
                   "370.88", "TOTALS BY DOCUMENT TYPE", "LABOR", "200.00"});
    closeInvoiceRegister(co.session());
    buildInvoiceRegister(co.session(), co.company(), may(), RegisterForm::Detail);
    // The percentages are the profit on the lines: (200 - 80) / 200 = 60.0 for labour and (100 -
    // 25) / 100 = 75.0 for the part. The labour profit in the totals is 200.00 - 80.00 = 120.00.
    expectPhrases(print("OE300a", kRegisterDetail),
                  {"INVOICE REGISTER", "R.O. 0000123", "TUNE", "PLUG", "60.0", "75.0", "370.88",
                   "LABOR PROFIT", "120.00"});
    closeInvoiceRegister(co.session());

    // Both sheets are built from the same lines. The flag decides which cursor and layout go
    // together: detail1 with GL900, and detail2 with GL901 for the summary.
    for (const bool summary : {false, true}) {
        ledger::UpdateSheet sheet;
        sheet.title = "Invoice Register";
        sheet.companyName = "SUNRISE MOTORS";
        sheet.period = 5;
        sheet.summary = summary;
        sheet.lines = roSheetLines(co.session(), co.company(), may(), 0);
        // Twelve in both rounds, the count of the worked example's ledger lines. An ASSERT, since
        // the print below needs the cursor this call makes.
        ASSERT_EQ(12, ledger::buildUpdateSheet(co.session(), sheet));
        if (summary)
            expectPhrases(print("GL901", "detail2"),
                          {"Invoice Register", "1200", "370.88", "2305", "32.25"});
        else
            expectPhrases(print("GL900", "detail1"),
                          {"Invoice Register", "Period:", "JOHN SMITH - 0000123", "4100", "200.00",
                           "1200", "370.88"});
        // Closed inside the loop, so the second sheet is not built over the cursors of the first.
        ledger::closeUpdateSheet(co.session());
    }
    report::setMessageHook(nullptr);
}

// One document gives 600 x 9,000.00 = 5,400,000.00 and two give 10,800,000.00, a digit more than
// the document's field can hold. The total must have a wider field, and the layout enough room to
// print it with its separators.
TEST_F(RoJournalPdfTest, TypeTotalsWiderThanADocumentsAmountAreKeptAndPrinted) {
    // Two repair orders of 5,400,000.00 in parts each: every amount of a
    // document fits N(10,2), their total does not.
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    co.tuneCode();
    std::vector<JournalCompany::Document> orders;
    for (const char* number : {"0000501", "0000502"}) {
        JournalCompany::Document order = JournalCompany::example(number);
        // Only the part lines are replaced and the header stays as the example made it, so the
        // totals expected below have to come from the lines.
        order.parts = {{{"oe302", whole(1)},
                        {"oe303", whole(1)},
                        {"oe304", text("ENGINE")},
                        {"oe307", money("600")},
                        {"oe308", money("9000.00")},
                        {"oe314", money("8000.00")}}};
        orders.push_back(order);
    }
    co.write(orders);
    for (const RegisterForm form : {RegisterForm::Summary, RegisterForm::Detail}) {
        buildInvoiceRegister(co.session(), co.company(), may(), form);
        db::Cursor& totals = co.session().cursor(kRegisterSummary);
        totals.goTop();
        EXPECT_EQ("10800000.00", totals.decimal("roparts").toString(2));
        EXPECT_EQ("10800000.00", totals.decimal("allparts").toString(2));
        // The profit fields belong to the detail form, so reading this one in the summary form
        // would ask for a field it lacks. The value is 2 x 600 x (9,000.00 - 8,000.00).
        if (form == RegisterForm::Detail) {
            EXPECT_EQ("1200000.00", totals.decimal("allpartsprofit").toString(2));
        }
        const bool detail = form == RegisterForm::Detail;
        expectPhrases(print(detail ? "OE300a" : "OE300", detail ? kRegisterDetail : kRegisterRows),
                      {"10,800,000.00"});
        closeInvoiceRegister(co.session());
    }
    report::setMessageHook(nullptr);
}

}  // namespace
}  // namespace torq::service

// The payables invoice journal's listing and posting, headless: the lines
// an invoice posts and where they go in each fiscal year, the batch
// number, the refusals that write nothing, void rows, the bound, other
// companies, the listing's selection, currency and order, the integration
// confirmation and the update sheet's columns.
#include <gtest/gtest.h>

#include "ledger/fiscal_year.h"
#include "ledger/glupdate_journal.h"
#include "ledger/journal_hosts.h"
#include "payables/pa500.h"
#include "payables/pa_journal_host.h"
#include "payables/payable_lines.h"
#include "platform/db/cursor.h"
#include "support/pa_journal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

const Date kMarch1 = day(2024, 3, 1);
const Date kMarch31 = day(2024, 3, 31);

class PaJournal : public PaJournalTest {
  protected:
    ledger::JournalPosting posting(int period = 3, bool previous = false, bool future = false,
                                   long long bound = 0) {
        ledger::JournalPosting p;
        p.period = period;
        p.previousYear = previous;
        p.futureYear = future;
        p.scope.bound = bound == 0 ? 1000 : bound;
        p.context.company = kCompany;
        p.context.userId = "CLERK";
        p.context.integrationOn = true;
        p.context.retainedEarnings = kRetained;
        return p;
    }
    ledger::JournalPostingResult post(const ledger::JournalPosting& p) {
        return postPaJournal(*session_, company(), p);
    }
    ledger::JournalPostingResult post() { return post(posting()); }
    std::string posted(long long recno) { return register_row_at(*session_, recno)->posted; }
    // account=amount of the table's lines, in record order.
    std::string linesOf(const std::string& table = "gl003") {
        const std::string p = table == "gl003" ? "gl3" : (table == "gl007" ? "gl7" : "gl4");
        std::string out;
        for (const auto& row : journal(table)) {
            if (!out.empty()) out += ";";
            out += textOf(row.at(p + "01")) + "=" + row.at(p + "07").asDecimal().toString(2);
        }
        return out;
    }
    Decimal field(const std::string& account, const char* f) {
        return this->account(account).at(f).asDecimal();
    }
};

TEST_F(PaJournal, TheAcmeInvoicePostsItsLinesAndIsFoundByTheConfirmation) {
    const long long recno = invoice(acme(), "INV-778");
    const auto r = post();
    ASSERT_TRUE(r.posted) << (r.messages.empty() ? "" : r.messages[0].text);
    EXPECT_EQ("6200=1080.00;2000=-1130.00;2310=50.00", linesOf());
    const auto lines = journal();
    for (const auto& line : lines) {
        EXPECT_EQ("INV", textOf(line.at("gl305")));
        EXPECT_EQ(kVendor, textOf(line.at("gl311")));
        EXPECT_EQ("1000000", textOf(line.at("gl316")));
        EXPECT_EQ("ACME SUPPLY - INV-778", textOf(line.at("gl306")));
        EXPECT_EQ("3", textOf(line.at("gl302")));
        EXPECT_EQ("20240312", textOf(line.at("gl304")));
        EXPECT_EQ("010000", textOf(line.at("gl308")));
        EXPECT_EQ("CLERK", textOf(line.at("gl319")));
        EXPECT_EQ("0", textOf(line.at("gl314")));
    }
    EXPECT_EQ("*", posted(recno));
    EXPECT_EQ(money("1080.00"), field(kExpense, "gl107"));
    EXPECT_EQ(money("-1130.00"), field(kPayable, "gl107"));
    EXPECT_EQ(money("1"), field(kExpense, "gl153"));
    EXPECT_EQ(money("0"), field(kPst, "gl153"));

    Pa500Request request;
    request.company = kCompany;
    request.country = "CAN";
    request.integrationList = true;
    request.history = true;
    request.start = kMarch1;
    request.end = kMarch31;
    const auto listing = pa500Rows(*session_, request);
    ASSERT_TRUE(listing);
    ASSERT_EQ(1u, listing->rows.size());
    EXPECT_EQ(3, listing->rows[0].nperiod);
    EXPECT_EQ("TY", listing->rows[0].cfiscalyear);
    EXPECT_EQ("010000", listing->rows[0].cbatch);
}

TEST_F(PaJournal, TheJobControlNumberAndAVehicleBoxGoOnTheLines) {
    options_ = std::string(78, '0') + "1";
    RegisterRow r = acme();
    r.job = "JOB-42";
    r.line(1) = {kExpense, money("1000.00"), kNowhereVin};
    r.line(2) = {kOtherExpense, money("80.00"), "  LEADING"};
    invoice(r);
    ASSERT_TRUE(post().posted);
    const auto lines = journal();
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ(kInventory, textOf(lines[0].at("gl301")));
    EXPECT_EQ(std::string(kNowhereVin).substr(0, 15), textOf(lines[0].at("gl311")));
    // As the box holds it, leading blanks and all, with no VIN rule.
    EXPECT_EQ(kInventory, textOf(lines[1].at("gl301")));
    EXPECT_EQ("  LEADING", textOf(lines[1].at("gl311")));
    EXPECT_EQ(kVendor, textOf(lines[2].at("gl311")));
    for (const auto& line : lines) EXPECT_EQ("JOB-42", textOf(line.at("gl315")));
}

TEST_F(PaJournal, APreviousYearRunMovesBalancesAndRetainedEarningsOnce) {
    RegisterRow r = acme();
    invoice(r);
    RegisterRow second = acme();
    second.control = "1000001";
    invoice(second, "INV-779");
    ASSERT_TRUE(post(posting(1, true)).posted);
    EXPECT_EQ(6u, journal("gl004").size());
    EXPECT_TRUE(journal("gl003").empty());
    // A balance account: its previous-year period and its brought-forward.
    EXPECT_EQ(money("-2260.00"), field(kPayable, "gl117"));
    EXPECT_EQ(money("-2260.00"), field(kPayable, "gl104"));
    EXPECT_EQ(money("2"), field(kPayable, "gl154"));
    // An expense account: only its previous-year period.
    EXPECT_EQ(money("2160.00"), field(kExpense, "gl117"));
    EXPECT_EQ(money("0"), field(kExpense, "gl104"));
    // Retained earnings take the year's expenses once.
    EXPECT_EQ(money("2160.00"), field(kRetained, "gl104"));
    EXPECT_EQ(money("0"), field(kRetained, "gl117"));
}

TEST_F(PaJournal, AFutureYearRunWritesLinesWithoutSequenceAndLeavesTheChart) {
    invoice(acme());
    const auto before = rows("gl001");
    ASSERT_TRUE(post(posting(12, false, true)).posted);
    const auto lines = journal("gl007");
    ASSERT_EQ(3u, lines.size());
    for (const auto& line : lines) EXPECT_EQ("0", textOf(line.at("gl703")));
    EXPECT_EQ(before, rows("gl001"));
}

TEST_F(PaJournal, PeriodTwelveAddsToTheLastCurrentPeriod) {
    invoice(acme());
    ASSERT_TRUE(post(posting(12)).posted);
    EXPECT_EQ(money("1080.00"), field(kExpense, "gl116"));
}

TEST_F(PaJournal, TheBatchNumberStartsAt10000AndWrapsTo10001) {
    invoice(acme());
    EXPECT_EQ("010000", post().batchNumber);
    EXPECT_EQ(10000, counter(kCompany, "002"));
    setCounter(kCompany, "002", 999999);
    RegisterRow second = acme();
    second.control = "1000001";
    invoice(second, "INV-779");
    EXPECT_EQ("010001", post().batchNumber);
}

TEST_F(PaJournal, RefusedRunsWriteNothingAndDrawNoBatch) {
    const struct Case {
        const char* what;
        std::function<void(RegisterRow&)> change;
        const char* message;
    } cases[] = {
        {"a line's account not in the chart", [](RegisterRow& r) { r.line(1).account = "6999"; },
         "Invoice 1000000 of ACME1 posts to account 6999, which is not in the chart"},
        {"a default account not in the chart, used",
         [this](RegisterRow&) { setIntegration("gl510", "2399"); }, "posts to account 2399"},
        {"the ledger switched off", [this](RegisterRow&) { setSwitch(false); },
         "{INTEGRATION=OFF}"},
        {"a U.S. company without gl513",
         [this](RegisterRow&) {
             country_ = "USA";
             setIntegration("gl513", "");
         },
         "not named:\nU.S. sales tax on purchases, on the page Taxes\n"},
        {"a company in neither country", [this](RegisterRow&) { country_ = "MEX"; },
         "{INTEGRATION=OFF}"},
        {"the payables control not named", [this](RegisterRow&) { setIntegration("gl523", ""); },
         "not named:\nPayables control, on the page Payables\nName them"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        country_ = "CAN";
        RegisterRow r = acme();
        c.change(r);
        const long long recno = invoice(r);
        const auto result = post();
        EXPECT_FALSE(result.posted);
        ASSERT_EQ(1u, result.messages.size());
        EXPECT_NE(std::string::npos, result.messages[0].text.find(c.message))
            << result.messages[0].text;
        EXPECT_EQ("", posted(recno));
        EXPECT_TRUE(journal().empty());
        EXPECT_FALSE(counter(kCompany, "002"));
        EXPECT_EQ(money("0"), field(kExpense, "gl107"));
    }
}

TEST_F(PaJournal, AnUnusedDefaultMissingFromTheChartDoesNotRefuse) {
    setIntegration("gl513", "2999");  // a Canadian company never posts to it
    setIntegration("gl530", "1499");  // nor, without option 79, to the vehicle account
    invoice(acme());
    EXPECT_TRUE(post().posted);
}

// Nor does a default the invoice's lines do not take that is not named at
// all, the retained-earnings account included: a parts supplier's invoice
// needs no vehicle inventory account.
TEST_F(PaJournal, AnUnusedDefaultNotNamedDoesNotRefuse) {
    for (const char* field : {"gl502", "gl513", "gl530", "gl521", "gl522"}) setIntegration(field, "");
    invoice(acme());
    const auto result = post();
    EXPECT_TRUE(result.posted) << (result.messages.empty() ? "" : result.messages[0].text);
}

TEST_F(PaJournal, VoidRowsAreMarkedWithoutLinesAndAnEmptyRunDrawsNoBatch) {
    const long long placeholder = add_void_placeholder(*session_, kCompany, kVendor, "1000005");
    const auto onlyVoid = post();
    EXPECT_EQ(std::vector<long long>{placeholder}, onlyVoid.documents);
    EXPECT_EQ("*", posted(placeholder));
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(counter(kCompany, "002"));
    const auto nothing = post();
    EXPECT_FALSE(nothing.posted);
    EXPECT_FALSE(counter(kCompany, "002"));
}

TEST_F(PaJournal, OnlyTheCompanysRowsWithinTheBoundAndRangeArePosted) {
    const long long inRange = invoice(acme());
    RegisterRow other = acme();
    other.company = kOtherCompany;
    const long long otherCompany = invoice(other);
    RegisterRow april = acme();
    april.control = "1000001";
    april.date = day(2024, 4, 2);
    const long long outOfRange = invoice(april, "INV-779");
    RegisterRow late = acme();
    late.control = "1000002";
    const long long beyond = invoice(late, "INV-780");
    ledger::JournalPosting p = posting(3, false, false, beyond - 1);
    p.scope.start = kMarch1;
    p.scope.end = kMarch31;
    const auto r = post(p);
    ASSERT_TRUE(r.posted);
    EXPECT_EQ(std::vector<long long>{inRange}, r.documents);
    EXPECT_EQ("", posted(otherCompany));
    EXPECT_EQ("", posted(outOfRange));
    EXPECT_EQ("", posted(beyond));
    for (const auto& line : journal()) EXPECT_EQ(kCompany, textOf(line.at("gl300")));
}

TEST_F(PaJournal, TheListingSelectsFillsTheCurrencyAndOrders) {
    RegisterRow usd = acme();
    usd.currency = "USA";
    usd.supplier = "AAAA";
    const long long first = invoice(usd);
    RegisterRow blank = plain("1000001");
    blank.currency = "";
    blank.supplier = "ZZZZ";
    const long long noCurrency = invoice(blank, "R-1");
    RegisterRow later = plain("1000002");
    later.date = day(2024, 3, 20);
    invoice(later, "R-2");
    RegisterRow earlier = plain("1000003");
    earlier.date = day(2024, 3, 2);
    invoice(earlier, "R-3");
    RegisterRow done = plain("1000004");
    const long long postedRow = invoice(done, "R-4");
    ASSERT_TRUE(mark_register_posted(*session_, kCompany, kVendor, "1000004"));
    add_void_placeholder(*session_, kCompany, kVendor, "1000006");
    RegisterRow other = plain("1000007");
    other.company = kOtherCompany;
    invoice(other, "R-7");

    PaInvoiceJournalHost host(company(), ui.listingPreview());
    ledger::ListingRequest request;
    request.start = kMarch1;  // one date: no range
    const auto bound = host.listing(*session_, request);
    ASSERT_TRUE(bound);
    EXPECT_EQ(session_->use("pa003", "count").recordCount(), *bound);
    session_->close("count");
    const Shown journal = ui.last("pa500");
    EXPECT_EQ(" INVOICE JOURNAL", journal.header.at("rpt100"));
    EXPECT_EQ("", journal.header.at("rpt103"));
    std::vector<std::string> order;
    for (const auto& row : journal.rows) order.push_back(row.at("pa310") + " " + row.at("pa302"));
    EXPECT_EQ(
        (std::vector<std::string>{"CAN 1000003", "CAN 1000002", "CAN 1000001", "USA 1000000"}),
        order);
    EXPECT_EQ("CAN", register_row_at(*session_, noCurrency)->currency);
    EXPECT_EQ("ACME SUPPLY", journal.rows[0].at("cname"));
    EXPECT_EQ("R-3", journal.rows[0].at("crefno"));
    EXPECT_EQ(kVendor, journal.rows[0].at("vin"));
    EXPECT_EQ("ZZZZ", journal.rows[2].at("vin"));  // not on file
    EXPECT_EQ("", journal.rows[2].at("cname"));
    EXPECT_EQ("6200", journal.rows[3].at("pa312"));
    EXPECT_EQ("0", journal.rows[3].at("nperiod"));
    EXPECT_EQ(0u, journal.rows[3].count("pa331"));
    (void)first;

    // History: posted rows too, never void ones; the range in the header.
    request.history = true;
    request.end = kMarch31;
    ASSERT_TRUE(host.listing(*session_, request));
    const Shown history = ui.last("pa500");
    EXPECT_EQ(5u, history.rows.size());
    EXPECT_EQ("Between 03/01/2024 AND 03/31/2024", history.header.at("rpt103"));
    (void)postedRow;

    // Nothing qualifies: none, and no print.
    ui.previews.clear();
    request.start = request.end = day(2023, 1, 1);
    EXPECT_FALSE(host.listing(*session_, request));
    EXPECT_TRUE(ui.previews.empty());
}

TEST_F(PaJournal, TheEditListAndTheConfirmationPrintTheirLayouts) {
    invoice(acme());
    PaInvoiceJournalHost host(company(), ui.listingPreview());
    ledger::ListingRequest request;
    request.editList = true;
    ASSERT_TRUE(host.listing(*session_, request));
    request.editList = false;
    request.integrationList = true;
    ASSERT_TRUE(host.listing(*session_, request));
    ASSERT_EQ(2u, ui.previews.size());
    EXPECT_EQ("pa510", ui.previews[0].layout);
    EXPECT_EQ("pa511", ui.previews[1].layout);
    EXPECT_EQ("", ui.previews[1].rows[0].at("cfiscalyear"));  // not posted yet
}

TEST_F(PaJournal, TheConfirmationFindsEachYearsPosting) {
    const long long thisYear = invoice(acme());
    ASSERT_TRUE(post().posted);
    RegisterRow last = acme();
    last.control = "1000001";
    invoice(last, "INV-779");
    ASSERT_TRUE(post(posting(11, true)).posted);
    // Two years back: a line written there by the year-end roll.
    RegisterRow older = acme();
    older.control = "1000002";
    invoice(older, "INV-780");
    ASSERT_TRUE(mark_register_posted(*session_, kCompany, kVendor, "1000002"));
    session_->use("gl004x2", "setup")
        .append({{"gl400", Value::character(kCompany)},
                 {"gl401", Value::character(kPayable)},
                 {"gl402", Value::numeric(Decimal::fromInt(7))},
                 {"gl405", Value::character("INV")},
                 {"gl407", Value::numeric(money("-1130.00"))},
                 {"gl408", Value::character("012345")},
                 {"gl411", Value::character(kVendor)},
                 {"gl416", Value::character("1000002")}});
    session_->close("setup");
    Pa500Request request;
    request.company = kCompany;
    request.country = "CAN";
    request.integrationList = true;
    request.history = true;
    request.start = kMarch1;
    request.end = kMarch31;
    const auto listing = pa500Rows(*session_, request);
    ASSERT_TRUE(listing);
    std::map<std::string, std::string> found;
    for (const Pa500Row& r : listing->rows)
        found[r.row.control] = std::to_string(r.nperiod) + " " + r.cfiscalyear + " " + r.cbatch;
    EXPECT_EQ("3 TY 010000", found["1000000"]);
    EXPECT_EQ("11 LY 010001", found["1000001"]);
    EXPECT_EQ("7 2X 012345", found["1000002"]);
    (void)thisYear;
}

TEST_F(PaJournal, TheSheetKeepsEachRoleInItsColumnWithTheRegistersSign) {
    RegisterRow credit = plain();
    credit.line(1) = {kExpense, money("60.00"), ""};
    credit.line(2) = {kOtherExpense, money("40.00"), ""};
    const long long note = invoice(credit, "CN-1", DocumentKind::CreditNote);
    RegisterRow over = plain("1000001");
    over.line(1) = {kExpense, money("120.00"), ""};
    const long long overRow = invoice(over, "INV-2");
    ledger::UpdateSheet sheet;
    sheet.title = "Invoice Journal {Payables}";
    sheet.period = 5;
    sheet.lines = paSheetLines(*session_, setup(), {note, overRow});
    ASSERT_EQ(10, ledger::buildUpdateSheet(*session_, sheet));
    const auto column = [&](int row) {
        db::Cursor& d = session_->cursor("detail1");
        d.go(row);
        const std::string debit = textOf(d.value("t103")), credit = textOf(d.value("t104"));
        return textOf(d.value("t101")) + (debit.empty() ? " C" + credit : " D" + debit);
    };
    std::vector<std::string> shown;
    for (int i = 1; i <= 10; ++i) shown.push_back(column(i));
    for (std::string& s : shown) s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    EXPECT_EQ((std::vector<std::string>{"6200D-60.00", "6300D-40.00", "2000C-112.00", "2310D-5.00",
                                        "2320D-7.00", "6200D120.00", "5000D-20.00", "2000C112.00",
                                        "2310D5.00", "2320D7.00"}),
              shown);
    ledger::closeUpdateSheet(*session_);
}

TEST_F(PaJournal, ManyInvoicesAreReadInOnePassWithTheSameTextsAndSelection) {
    // Enough rows for the one-pass reads, a paid-off one, a deleted one
    // and another company's among them.
    constexpr int kMany = 240;
    {
        db::Session::Transaction unit(*session_);
        for (int i = 0; i < kMany; ++i) {
            RegisterRow r = acme();
            r.control = std::to_string(3000000 + i);
            invoice(r, "R-" + r.control);
        }
        RegisterRow other = acme();
        other.company = kOtherCompany;
        other.control = "3999999";
        invoice(other, "R-OTHER");
        unit.commit();
    }
    {
        db::Cursor& pa003 = session_->use("pa003", "setup");
        pa003.go(10);
        pa003.markDeleted();
        session_->close("setup");
        db::Cursor& open = session_->use("pa001", "move");
        db::Cursor& history = session_->use("pa002", "history");
        for (open.goTop(); !open.eof(); open.skip()) {
            if (textOf(open.value("pa102")) != "3000100") continue;
            db::FieldValues values;
            for (const db::FieldDecl& f : open.structure().fields)
                values.push_back({"pa2" + f.name.substr(3), open.value(f.name)});
            history.append(values);
            open.markDeleted();
        }
        session_->close("move");
        session_->close("history");
    }
    Pa500Request request;
    request.company = kCompany;
    request.country = "CAN";
    const auto listing = pa500Rows(*session_, request);
    ASSERT_TRUE(listing);
    ASSERT_EQ(size_t(kMany - 1), listing->rows.size());
    for (const Pa500Row& r : listing->rows) {
        EXPECT_EQ("R-" + r.row.control, r.crefno);
        EXPECT_EQ("ACME SUPPLY", r.cname);
    }
    buildPa500Cursors(*session_, *listing, request);
    {
        db::Cursor& detail = session_->cursor("detail1");
        long long n = 0;
        for (detail.goTop(); !detail.eof(); detail.skip(), ++n)
            EXPECT_EQ("R-" + textOf(detail.value("pa302")), textOf(detail.value("crefno")));
        EXPECT_EQ(kMany - 1, n);
        session_->close("detail1");
        session_->close("header1");
    }
    const auto r = post();
    ASSERT_TRUE(r.posted);
    EXPECT_EQ(size_t(kMany - 1), r.documents.size());
    const auto lines = journal();
    ASSERT_EQ(size_t(3 * (kMany - 1)), lines.size());
    for (const auto& line : lines)
        EXPECT_EQ("ACME SUPPLY - R-" + textOf(line.at("gl316")), textOf(line.at("gl306")));
}

TEST_F(PaJournal, TheSheetsIntegrationStateFollowsTheCountry) {
    const struct {
        const char* country;
        bool on;
    } cases[] = {{"CAN", true}, {"USA", true}, {"MEX", false}};
    for (const auto& c : cases) {
        country_ = c.country;
        PaInvoiceJournalHost host(company(), {});
        EXPECT_EQ(c.on, host.sheetIntegration(*session_).value()) << c.country;
    }
}

}  // namespace
}  // namespace torq::payables

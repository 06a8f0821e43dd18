// The commission journal over what the report listed: the batch of the
// "From Other" rows with its credit, the deal rows only cleared, the runs
// that post nothing, the refusals that write nothing and draw no number,
// the previous year, rows changed since the report, two runs over one
// listing, and a run that fails half-way leaving nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "customers/commission_records.h"
#include "customers/commission_report.h"
#include "payables/commission_journal.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "support/pa_journal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

constexpr const char* kCommissionPayable = "2000";  // gl514
constexpr const char* kCommissionExpense = "6200";  // gl515
const Date kStart = day(2024, 3, 1);
const Date kEnd = day(2024, 3, 31);

Value text(const std::string& t) {
    return Value::character(t);
}

class CommissionJournalTest : public PaJournalTest {
  protected:
    void SetUp() override {
        PaJournalTest::SetUp();
        setIntegration("gl514", kCommissionPayable);
        setIntegration("gl515", kCommissionExpense);
        for (const auto& [code, name] : std::vector<std::pair<const char*, const char*>>{
                 {"AL", "ALICE ADAMS"}, {"BO", "BOB BROWN"}}) {
            session_->use("sp002", "setup")
                .append({{"sp200", text(kCompany)}, {"sp201", text(code)}, {"sp202", text(name)}});
            session_->close("setup");
        }
        // A deal delivered in March with two salespeople.
        session_->use("cu001", "setup")
            .append({{"cu100", text(kCompany)},
                     {"cu101", text("VINDEAL0000000001")},
                     {"cu1d9", text("C-1")},
                     {"cu171", text("AL")},
                     {"cu172", text("BO")},
                     {"cu160", Value::date(day(2024, 3, 15))},
                     {"cu188", Value::logical(true)}});
        session_->close("setup");
        customers::write_deal_commission_rows(
            *session_, {kCompany, "C-1", "AL", "BO", "", day(2024, 3, 15), "ST1", money("1.00")});
        alice = adjustment("AL", "0000001", "INV", "100.00");
        credit = adjustment("AL", "0000002", "C/N", "-50.00");
        bob = adjustment("BO", "0000003", "INV", "80.00");
        selection.company = kCompany;
        selection.start = kStart;
        selection.end = kEnd;
        selection.other = true;
        run.company = kCompany;
        run.userId = "CLERK";
        run.period = 3;
        run.end = kEnd;
    }

    long long adjustment(const char* person, const char* control, const char* type,
                         const char* commission) {
        return customers::append_commission_record(
            *session_,
            customers::adjustment_record(kCompany, person, control, type, day(2024, 2, 1), "CAN",
                                         money(commission), money("100.00"), {}, {}, {}, {}));
    }

    customers::CommissionListing report() {
        const customers::CommissionListing listed =
            customers::commission_report(*session_, selection, {});
        customers::close_commission_report(*session_);
        return listed;
    }

    // Each line as account/amount/text/type/date/batch.
    std::vector<std::string> lines(const char* table = "gl003") {
        const std::string p = std::string("gl") + table[4];
        std::vector<std::string> out;
        for (const auto& row : journal(table))
            out.push_back(textOf(row.at(p + "01")) + "/" + textOf(row.at(p + "07")) + "/" +
                          textOf(row.at(p + "06")) + "/" + textOf(row.at(p + "05")) + "/" +
                          textOf(row.at(p + "04")) + "/" + textOf(row.at(p + "08")) + "/" +
                          textOf(row.at(p + "02")) + "/" + textOf(row.at(p + "19")));
        return out;
    }

    // The posted and cleared marks of a row, as "PC", "-C", "--" ...
    std::string marks(long long recno) {
        const auto row = customers::read_commission_record(*session_, recno);
        return std::string(row->posted == "*" ? "P" : "-") + (row->cleared == "*" ? "C" : "-");
    }

    std::vector<long long> dealRows() {
        std::vector<long long> out;
        db::Cursor& c = session_->use("cm001", "deal_rows");
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("cm104") == "C-1") out.push_back(c.recno());
        session_->close("deal_rows");
        return out;
    }

    customers::CommissionSelection selection;
    CommissionJournal run;
    long long alice = 0, credit = 0, bob = 0;
};

TEST_F(CommissionJournalTest, OtherRowsPostAsOneBatchAndDealRowsAreOnlyCleared) {
    const customers::CommissionListing listed = report();
    ASSERT_EQ(2u, listed.deals.size());
    ASSERT_EQ(3u, listed.other.size());
    const ledger::JournalPostingResult result = clear_journal(*session_, listed, run);
    ASSERT_TRUE(result.posted) << (result.messages.empty() ? "" : result.messages[0].text);
    EXPECT_EQ("010000", result.batchNumber);
    EXPECT_EQ(4, result.journalLines);
    EXPECT_EQ(5u, result.documents.size());
    // The credit note's negative commission is a credit on the expense
    // account and lowers the total credited.
    EXPECT_EQ(
        (std::vector<std::string>{"6200/100.00/ALICE ADAMS/CHK/20240331/010000/3/CLERK",
                                  "6200/-50.00/ALICE ADAMS/CHK/20240331/010000/3/CLERK",
                                  "6200/80.00/BOB BROWN/CHK/20240331/010000/3/CLERK",
                                  "2000/-130.00/COMMISSION REPORT/CHK/20240331/010000/3/CLERK"}),
        lines());
    EXPECT_EQ("130.00", textOf(account(kCommissionExpense).at("gl107")));
    EXPECT_EQ("3", textOf(account(kCommissionExpense).at("gl153")));
    EXPECT_EQ("-130.00", textOf(account(kCommissionPayable).at("gl107")));
    for (long long r : {alice, credit, bob}) EXPECT_EQ("PC", marks(r));
    // Deal rows keep the posted mark they were made with and are cleared.
    for (long long r : dealRows()) EXPECT_EQ("PC", marks(r));
    EXPECT_EQ(10000, counter(kCompany, "002"));

    // A second OK over the same listing, as another user's: every row is
    // taken already, so nothing is posted twice.
    const ledger::JournalPostingResult again = clear_journal(*newSession(), listed, run);
    EXPECT_TRUE(again.posted);
    EXPECT_TRUE(again.documents.empty());
    EXPECT_EQ(0, again.journalLines);
    EXPECT_EQ(4u, lines().size());
}

TEST_F(CommissionJournalTest, WithoutFromOtherABatchNumberIsTakenAndDealRowsAreCleared) {
    selection.other = false;
    const customers::CommissionListing listed = report();
    const ledger::JournalPostingResult result = clear_journal(*session_, listed, run);
    EXPECT_TRUE(result.posted);
    EXPECT_EQ("010000", result.batchNumber);
    EXPECT_EQ(0, result.journalLines);
    EXPECT_TRUE(lines().empty());
    for (long long r : dealRows()) EXPECT_EQ("PC", marks(r));
    EXPECT_EQ("--", marks(alice));
    EXPECT_EQ(10000, counter(kCompany, "002"));
    // Nothing listed at all: a number again, no credit line.
    const ledger::JournalPostingResult empty = clear_journal(*session_, {}, run);
    EXPECT_EQ("010001", empty.batchNumber);
    EXPECT_TRUE(lines().empty());
}

TEST_F(CommissionJournalTest, APreviousYearRunGoesThroughThePostingRule) {
    run.previousYear = true;
    run.end = {};  // today
    const ledger::JournalPostingResult result = clear_journal(*session_, report(), run);
    ASSERT_TRUE(result.posted);
    EXPECT_TRUE(lines().empty());
    const std::vector<std::string> last = lines("gl004");
    ASSERT_EQ(4u, last.size());
    EXPECT_NE(std::string::npos,
              last[3].find("2000/-130.00/COMMISSION REPORT/CHK/" + Date::today().toDtos()));
    EXPECT_EQ("130.00", textOf(account(kCommissionExpense).at("gl119")));
    EXPECT_EQ("3", textOf(account(kCommissionExpense).at("gl154")));
    EXPECT_EQ("0.00", textOf(account(kCommissionExpense).at("gl107")));
    // The expense moves into retained earnings; the payable's own balance.
    EXPECT_EQ("130.00", textOf(account(kRetained).at("gl104")));
    EXPECT_EQ("-130.00", textOf(account(kCommissionPayable).at("gl104")));
}

TEST_F(CommissionJournalTest, ARefusedRunWritesNothingAndDrawsNoNumber) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::string message;
    } cases[] = {
        {"integration off", [&] { setSwitch(false); }, "{INTEGRATION=OFF}"},
        {"no expense account", [&] { setIntegration("gl515", ""); },
         "not named:\nCommission debit, on the page Receivables\n"},
        {"no payable account", [&] { setIntegration("gl514", ""); },
         "not named:\nCommission credit, on the page Receivables\n"},
        {"a payable account not in the chart", [&] { setIntegration("gl514", "9999"); },
         "Unable to update journal with G/L Code: 9999"},
        {"a locked expense account",
         [&] {
             db::Cursor& gl001 = session_->use("gl001", "lock");
             for (gl001.goTop(); !gl001.eof(); gl001.skip())
                 if (gl001.text("gl100") == kCompany && gl001.text("gl101") == kCommissionExpense)
                     gl001.replace("gl1d9", Value::numeric(Decimal::fromInt(3)));
             session_->close("lock");
         },
         "G/L CODE: 6200"},
        {"a closed period",
         [&] {
             db::Cursor& gl008 = session_->use("gl008", "close");
             gl008.goTop();
             gl008.replace("gl803", Value::logical(true));
             session_->close("close");
         },
         "FISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        const customers::CommissionListing listed = report();
        c.setup();
        const ledger::JournalPostingResult result = clear_journal(*session_, listed, run);
        EXPECT_FALSE(result.posted) << c.what;
        ASSERT_FALSE(result.messages.empty()) << c.what;
        EXPECT_NE(std::string::npos, result.messages[0].text.find(c.message))
            << c.what << ": " << result.messages[0].text;
        EXPECT_TRUE(lines().empty()) << c.what;
        EXPECT_FALSE(counter(kCompany, "002")) << c.what;
        for (long long r : dealRows()) EXPECT_EQ("P-", marks(r)) << c.what;
        EXPECT_EQ("--", marks(alice)) << c.what;
    }
}

TEST_F(CommissionJournalTest, RowsChangedSinceTheReportWaitForTheNextOne) {
    const customers::CommissionListing listed = report();
    customers::set_commission_void(*session_, alice, true);
    customers::change_commission(*session_, bob, money("90.00"));
    const long long late = adjustment("BO", "0000004", "INV", "5.00");
    const ledger::JournalPostingResult result = clear_journal(*session_, listed, run);
    ASSERT_TRUE(result.posted);
    EXPECT_EQ(
        (std::vector<std::string>{"6200/-50.00/ALICE ADAMS/CHK/20240331/010000/3/CLERK",
                                  "2000/50.00/COMMISSION REPORT/CHK/20240331/010000/3/CLERK"}),
        lines());
    EXPECT_EQ("--", marks(alice));
    EXPECT_EQ("--", marks(bob));
    EXPECT_EQ("--", marks(late));
    EXPECT_EQ("PC", marks(credit));
}

TEST_F(CommissionJournalTest, ARunThatFailsHalfWayLeavesNothing) {
    const customers::CommissionListing listed = report();
    auto holder = newSession();
    db::Cursor& held = holder->use("cm001");
    held.go(bob);
    ASSERT_TRUE(held.lock());
    EXPECT_THROW(clear_journal(*session_, listed, run), db::DbError);
    held.unlock();
    holder.reset();
    EXPECT_TRUE(lines().empty());
    EXPECT_FALSE(counter(kCompany, "002"));
    EXPECT_EQ("0.00", textOf(account(kCommissionExpense).at("gl107")));
    for (long long r : {alice, credit, bob}) EXPECT_EQ("--", marks(r));
    for (long long r : dealRows()) EXPECT_EQ("P-", marks(r));
    // Once the row is free the same listing posts whole.
    EXPECT_EQ(4, clear_journal(*session_, listed, run).journalLines);
}

}  // namespace
}  // namespace torq::payables

// The batch reprint and the journal list: each line on its side by the sign
// of its amount, the company's lines only, the journal list's selection by
// period and batch bounds, and account names from the line's own company.
#include <gtest/gtest.h>

#include "ledger/reprint_batchno.h"
#include "ledger/reprint_journal.h"
#include "platform/db/cursor.h"
#include "support/ledger_fixture.h"

namespace torq::ledger {
namespace {

using testing::amount;
using testing::kBank;
using testing::kCompany;
using testing::kExpense;
using testing::kOtherCompany;

// The company code selects the lines, while the name is printed in the report header.
const ListingCompany kListed{kCompany, "TEST MOTORS", "1 MAIN ST"};

// Lines are written straight into a year's journal, then a report function runs and leaves its
// result in cursors of the session, which the tests read by alias.
class ReprintListingTest : public testing::LedgerTest {
  protected:
    // One journal line written as posted, with no posting rule in between.
    void addLine(FiscalYear year, const std::string& company, const std::string& account,
                 int period, const std::string& batch, const char* value, bool cheque = false) {
        // Field names differ by fiscal year, so the fields are given by number and the same list
        // of values fits each year's journal.
        const auto f = [&](int n) { return journalField(year, n); };
        db::Cursor& journal = session_->use(journalTable(year), "edit");
        journal.append({{f(0), Value::character(company)},
                        {f(1), Value::character(account)},
                        {f(2), Value::numeric(Decimal::fromInt(period))},
                        {f(6), Value::character("LINE " + account)},
                        {f(7), Value::numeric(amount(value))},
                        {f(8), Value::character(batch)},
                        {f(9), Value::logical(cheque)},
                        {f(11), Value::character("CTL" + batch)}});
        // The alias has to be free again, as the next call opens its table under the same name.
        session_->close("edit");
    }

    // Gives the named fields of every row as text, in cursor order. Leading blanks stay, so
    // expected amounts include their padding.
    std::vector<std::vector<std::string>> listed(const std::string& alias,
                                                 const std::vector<std::string>& fields) {
        std::vector<std::vector<std::string>> out;
        db::Cursor& rows = session_->cursor(alias);
        // The report may have left the cursor on another row, so reading starts by going to the
        // top.
        for (rows.goTop(); !rows.eof(); rows.skip()) {
            out.emplace_back();
            for (const std::string& f : fields) out.back().push_back(rows.text(f));
        }
        return out;
    }
};

TEST_F(ReprintListingTest, TheReprintPutsEachLineOnItsSideAndTotalsBoth) {
    // Each year has its own journal table, so lines from an earlier pass do not add to the count
    // of the next.
    for (FiscalYear year : {FiscalYear::Current, FiscalYear::ThirdBack, FiscalYear::Future}) {
        SCOPED_TRACE(journalTable(year));
        addLine(year, kCompany, kExpense, 4, "000010", "12.50", true);
        addLine(year, kCompany, kBank, 5, "000011", "-1.00");  // another batch
        addLine(year, kCompany, kBank, 4, "000010", "-12.50");
        // Same batch number, other company: if this line were taken, the credit total would be
        // 111.50 instead of 12.50.
        addLine(year, kOtherCompany, kBank, 4, "000010", "-99.00");
        // Zero is the boundary case: only an amount above zero goes to the debit side, so this
        // line is expected as a credit of 0.00.
        addLine(year, kCompany, kBank, 4, "000010", "0.00");

        // Three of the five lines match company and batch. Period 7 is passed although the lines
        // carry period 4, which shows that the period does not select here.
        EXPECT_EQ(3, reprint_batchno(*session_, kListed, year, 7, "000010"));
        const std::vector<std::vector<std::string>> expected = {
            {kExpense, "        12.50", "********", "*************", "X"},
            {"********", "*************", kBank, "        12.50", ""},
            {"********", "*************", kBank, "         0.00", ""}};
        // The side a line does not use is filled with asterisks, and credits are shown without
        // their minus sign. The last field is "X" for the line written with the cheque flag.
        EXPECT_EQ(expected, listed("tmp_listing", {"t103", "t104x", "t105", "t106x", "t107"}));
        db::Cursor& header = session_->cursor("header1");
        EXPECT_EQ("General Transaction List", header.text("rpt100"));
        EXPECT_EQ("TEST MOTORS", header.text("rpt101"));
        EXPECT_EQ("000010", header.text("batch100"));
        EXPECT_EQ(7, header.integer("period100"));  // the screen's period, not the lines'
        EXPECT_EQ(amount("12.50"), header.decimal("amt100"));
        // The credit total is positive as well: 12.50 from the negative line plus 0.00 from the
        // zero line.
        EXPECT_EQ(amount("12.50"), header.decimal("amt101"));
    }
}

TEST_F(ReprintListingTest, ABatchWithoutLinesGivesNoRow) {
    addLine(FiscalYear::Current, kOtherCompany, kBank, 4, "000010", "5.00");
    EXPECT_EQ(0, reprint_batchno(*session_, kListed, FiscalYear::Current, 4, "000010"));
    // The listing cursor must exist even when nothing matched, so that it can be opened and found
    // empty.
    EXPECT_TRUE(session_->cursor("tmp_listing").eof());
}

TEST_F(ReprintListingTest, TheJournalListTakesThePeriodOrTheBatchRangeInBatchOrder) {
    const FiscalYear year = FiscalYear::Previous;
    // The lines go in out of batch order, so a listing in table order would fail. Lines that share
    // a batch have the same amount apart from the sign, which keeps the expected rows independent
    // of the order within a batch.
    addLine(year, kCompany, kBank, 4, "000003", "3.00");
    addLine(year, kCompany, kBank, 4, "000001", "1.00");
    addLine(year, kCompany, kBank, 5, "000002", "2.00");
    addLine(year, kCompany, kBank, 4, "000002", "-2.00");
    addLine(year, kCompany, kBank, 6, "000001", "-1.00");
    addLine(year, kOtherCompany, kBank, 4, "000001", "9.00");

    struct Case {
        JournalSelection selection;
        std::vector<std::vector<std::string>> rows;  // batch, amount text
        std::string text;
    };
    // With the flag true the period selects and the batch bounds narrow it further; blanks around
    // a bound are ignored. With the flag false only the bounds count: period 12 has no lines, yet
    // batch 000002 gives its two, from periods 4 and 5. Both bounds are inclusive and an empty one
    // is open.
    const std::vector<Case> cases = {
        {{4, "", "", true},
         {{"000001", "1.00"}, {"000002", "2.00"}, {"000003", "3.00"}},
         "For PERIOD  4"},
        {{4, " 000002", "000003 ", true},
         {{"000002", "2.00"}, {"000003", "3.00"}},
         "For PERIOD  4"},
        {{4, "", "000002", false},
         {{"000001", "1.00"}, {"000001", "1.00"}, {"000002", "2.00"}, {"000002", "2.00"}},
         "From BATCH No.  To 000002"},
        {{12, "000002", "000002", false},
         {{"000002", "2.00"}, {"000002", "2.00"}},
         "From BATCH No. 000002 To 000002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All cases run in one session, so each call must replace the rows and header of the one
        // before.
        reprint_journal(*session_, kListed, year, c.selection);
        std::vector<std::vector<std::string>> rows;
        for (std::vector<std::string> row : listed("detail1", {"t109", "t104x", "t106x"})) {
            // In this list the unused side is empty text, not asterisks, so whichever of the two
            // amounts has text is the line's amount.
            const std::string& side = row[1].empty() ? row[2] : row[1];
            // Drops the padding on the left, so that "         1.00" compares as "1.00".
            rows.push_back({row[0], side.substr(side.find_first_not_of(' '))});
        }
        EXPECT_EQ(c.rows, rows);
        EXPECT_EQ(c.text, session_->cursor("header1").text("rpt103"));
    }
}

TEST_F(ReprintListingTest, TheJournalListNamesAccountsOfTheLinesCompanyAndLeavesOtherSidesEmpty) {
    // Both companies have an account 1000. A name lookup by account alone could pick up this text
    // instead of "ACCOUNT 1000".
    setAccountField(kOtherCompany, kBank, "gl102", Value::character("NOT OURS"));
    addLine(FiscalYear::Previous, kCompany, kBank, 4, "000001", "-8.00");
    // A line whose account cannot be found is still listed, with its number and amount but an
    // empty name.
    addLine(FiscalYear::Previous, kCompany, "9999", 4, "000001", "8.00");  // no longer in the chart
    reprint_journal(*session_, kListed, FiscalYear::Previous, {4, "", "", true});
    // The -8.00 line fills the three credit fields and the 8.00 line the three debit fields; the
    // other three stay empty.
    const std::vector<std::vector<std::string>> expected = {
        {"", "", "", kBank, "ACCOUNT 1000", "         8.00"},
        {"9999", "", "         8.00", "", "", ""}};
    EXPECT_EQ(expected, listed("detail1", {"t103", "t103x", "t104x", "t105", "t105x", "t106x"}));
    EXPECT_EQ("Journal Entry List", session_->cursor("header1").text("rpt100"));
}

}  // namespace
}  // namespace torq::ledger

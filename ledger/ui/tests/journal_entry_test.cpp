// The journal entry rules without the screen: the date window, the totals,
// the checks of an entry line, the sub-ledger documents of a new batch, and
// the modification of a posted batch, which replaces it in one unit of work
// or leaves it untouched.
#include <gtest/gtest.h>

#include "ledger/delete_gl_batch.h"
#include "ledger/journal_entry.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "support/journal_company.h"

namespace torq::ledger::testing {
namespace {

// The helpers below follow a batch through its life: post() writes a new one, load() takes a
// snapshot of it, and saveModified() posts changed rows against that snapshot. The remaining
// helpers read the tables back so that a test can compare them before and after.
class JournalEntryTest : public JournalCompany {
  protected:
    Date today() const { return Date::today(); }

    // With neither a batch number nor an original set, the entry counts as a new batch. Customer
    // and supplier belong to the entry as a whole, not to a row.
    JournalEntryResult post(const std::vector<BatchRow>& rows, const std::string& customer = {},
                            const std::string& supplier = {}) {
        JournalEntry entry;
        entry.period = currentPeriod();
        entry.rows = rows;
        entry.customer = customer;
        entry.supplier = supplier;
        return postJournalEntry(session(), postingContext(), vehicleContext(), accounts(), entry);
    }

    // The company's live lines of a batch in gl003, in table order.
    std::vector<Row> batchLines(const std::string& batch) const {
        std::vector<Row> out;
        for (const Row& r : rows("gl003"))
            if (r.at("gl308").asString() == batch) out.push_back(r);
        return out;
    }

    // A posted three-line batch: a sale banked, an expense paid by cheque.
    std::string postedBatch() {
        // This row has only a credit side; the expense it pays is a debit-only row of its own. The
        // three rows therefore become four journal lines: bank 100.00, sales 100.00, expense 40.00
        // and bank 40.00, in that order, and later tests index them that way.
        BatchRow cheque = batchRow("", kBank, "40.00", today(), "OFFICE SUPPLIES");
        cheque.cheque = true;
        cheque.chequeNumber = "001234";
        const JournalEntryResult result =
            post({batchRow(kBank, kSales, "100.00", today(), "CASH SALE"),
                  batchRow(kExpense, "", "40.00", today(), "OFFICE SUPPLIES"), cheque});
        // An EXPECT, since the ASSERT macros return without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(result.posted);
        return result.batchNumber;
    }

    // Looks in the current year only. The last line id comes back through the reference argument
    // and is dropped, as no test here needs it.
    LoadedBatch load(const std::string& batch) {
        int lastLineId = 0;
        return loadbatchdata(session(), kCompany, FiscalYear::Current, batch, lastLineId);
    }

    // The default user differs from the CLERK who posts the batches, so the tests can tell who
    // entered a line from who changed it.
    JournalEntryResult saveModified(const LoadedBatch& original, std::vector<BatchRow> rows,
                                    const std::string& user = "EDITOR") {
        JournalEntry entry;
        entry.period = currentPeriod();
        entry.batchNumber = original.batchNumber;
        entry.rows = std::move(rows);
        // The entry only points at the snapshot, so the original must outlive the call. This
        // pointer is what marks the entry as a modification.
        entry.original = &original;
        return postJournalEntry(session(), postingContext(user), vehicleContext(), accounts(),
                                entry);
    }

    // The field to read depends on year and period, so its name is computed. Debits raise the
    // total and credits lower it.
    Decimal periodTotal(const char* code) const {
        return account(code, periodTotalField(FiscalYear::Current, currentPeriod())).asDecimal();
    }
};

TEST(JournalEntryRules, TheDateWindowIsTheEntryMonthExceptForTheSupervisor) {
    // A fixed day, because the supervisor's upper limit is tested against it; with the real date
    // the expected verdicts would shift as time passes.
    const Date today = Date::fromYmd(2025, 6, 1);
    struct Case {
        Date date;
        bool supervisor;
        DateVerdict verdict;
    };
    // The first four cases probe both edges of April 2024 and the same month of another year. For
    // the supervisor the window runs from 1 January 2000 to 31 December 2026, both included, and
    // the day beyond each end is refused. An empty date is Refused for either user, not reported
    // as outside the month.
    const Case cases[] = {
        {Date::fromYmd(2024, 3, 31), false, DateVerdict::OutsideEntryMonth},
        {Date::fromYmd(2024, 4, 1), false, DateVerdict::Accepted},
        {Date::fromYmd(2024, 4, 30), false, DateVerdict::Accepted},
        {Date::fromYmd(2025, 4, 15), false, DateVerdict::OutsideEntryMonth},
        {Date::fromYmd(2024, 3, 31), true, DateVerdict::Accepted},
        {Date::fromYmd(2000, 1, 1), true, DateVerdict::Accepted},
        {Date::fromYmd(2026, 12, 31), true, DateVerdict::Accepted},
        {Date::fromYmd(1999, 12, 31), true, DateVerdict::Refused},
        {Date::fromYmd(2027, 1, 1), true, DateVerdict::Refused},
        {Date(), true, DateVerdict::Refused},
        {Date(), false, DateVerdict::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toDtos() + (c.supervisor ? " SUPERVISOR" : ""));
        EXPECT_EQ(c.verdict, checkEntryDate(c.date, 4, 2024, c.supervisor, today));
    }
    EXPECT_EQ(
        "[ SYSTEM INTEGRITY ]\nYOU MAY ONLY PROCEED AFTER SPECIFIC MONTH AND YEAR IS ENTERED, "
        "UNLESS YOU ARE [USER-ID = SUPERVISOR]\n\nREQUIRED MONTH-YEAR: 04-2024",
        entryMonthMessage(4, 2024).text);
}

TEST(JournalEntryRules, TotalsCountEachSideThatHasAnAccount) {
    const Date day = Date::fromYmd(2024, 4, 2);
    // Neither row balances by itself. Balance is judged over the whole batch, 150.00 against
    // 150.00, so one-sided rows are allowed.
    BatchRow debitOnly = batchRow(kBank, "", "150.00", day);
    BatchRow creditOnly = batchRow("", kSales, "150.00", day);
    BatchTotals totals = recall_totals({debitOnly, creditOnly});
    EXPECT_TRUE(totals.balanced());
    EXPECT_EQ("0.00", totals.difference().toString(2));
    EXPECT_FALSE(totals.debitsShort());

    BatchRow noSide = batchRow("", "", "0", day);
    noSide.debitAmount = amount("999.00");  // an amount without its account counts for nothing
    // Debits of 100.00 stand against credits of 120.00. The difference is given as a positive
    // 20.00, and debitsShort() tells which side lacks it. Had the 999.00 been counted, the debits
    // would be the larger side.
    totals = recall_totals(
        {batchRow(kBank, "", "100.00", day), batchRow("", kSales, "120.00", day), noSide});
    EXPECT_FALSE(totals.balanced());
    EXPECT_EQ("20.00", totals.difference().toString(2));
    EXPECT_TRUE(totals.debitsShort());
}

TEST(JournalEntryRules, ThePostedTextCountsWhatTheEntryWrote) {
    // Builds a result by its counts alone. The document numbers are fillers, as the text reports
    // how many there are and not which.
    const auto result = [](int lines, size_t receivables, size_t payables, int vehicles) {
        JournalEntryResult r;
        r.posted = true;
        r.batchNumber = "010000";
        r.journalLines = lines;
        r.receivableDocuments.assign(receivables, "D");
        r.payableDocuments.assign(payables, "P");
        r.vehicleSides = vehicles;
        return r;
    };
    // A count of zero is left out of the text, and one takes the singular, as in "1 receivable
    // document" beside "3 payable documents". Zero journal lines turn the whole sentence into a
    // removal.
    const struct {
        JournalEntryResult result;
        const char* text;
    } cases[] = {
        {result(4, 0, 0, 0), "Batch 010000 posted: 4 journal lines."},
        {result(2, 1, 0, 0), "Batch 010000 posted: 2 journal lines, 1 receivable document."},
        {result(6, 0, 3, 1),
         "Batch 010000 posted: 6 journal lines, 3 payable documents, 1 vehicle cost."},
        {result(0, 0, 0, 0), "Batch 010000 removed: no lines left."},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, postedEntryText(c.result));
}

TEST_F(JournalEntryTest,
       TheScheduledPayablesAreTheCompanysAccountsWhoseScheduleIsTheTextBlanksAside) {
    // Only 2110, 2150 and 2105 qualify. The others fail for one reason each: another company, a
    // longer text, a text before the phrase, lower case, or a deleted record. 2105 is added last,
    // so a result sorted by code would differ from one in record order.
    const struct {
        const char* company;
        const char* code;
        const char* schedule;
    } chart[] = {
        {kCompany, "2110", "ACCOUNTS PAYABLE"},   {"ABCD", "2120", "ACCOUNTS PAYABLE"},
        {kCompany, "2130", "ACCOUNTS PAYABLES"},  {kCompany, "2140", "X ACCOUNTS PAYABLE"},
        {kCompany, "2150", "  ACCOUNTS PAYABLE"}, {kCompany, "2160", "accounts payable"},
        {kCompany, "2170", "ACCOUNTS PAYABLE"},  // deleted below
        {kCompany, "2105", "ACCOUNTS PAYABLE"},
    };
    // The record has to be added live first and is marked deleted afterwards, which takes its
    // record number.
    long long deleted = 0;
    for (const auto& a : chart) {
        const long long recno = add("gl001", {{"gl100", Value::character(a.company)},
                                              {"gl101", Value::character(a.code)},
                                              {"gl160", Value::character(a.schedule)}});
        if (std::string(a.code) == "2170") deleted = recno;
    }
    {
        // The deletion uses an alias of its own, closed again before accounts() reads the chart.
        db::Cursor& c = session().use("gl001", "doomed");
        c.go(deleted);
        c.markDeleted();
        session().close("doomed");
    }
    const JournalAccounts found = accounts();
    // After the integration record's four payable accounts.
    ASSERT_LE(4u, found.payable.size());
    EXPECT_EQ(kPayables, found.payable.front());
    EXPECT_EQ((std::vector<std::string>{"2110", "2150", "2105"}),
              std::vector<std::string>(found.payable.begin() + 4, found.payable.end()))
        << "in record order";
}

TEST_F(JournalEntryTest, AcceptChecksTheLineInOrder) {
    // No integration account names 2100; it can count as payable only through its schedule text,
    // here with blanks on both sides. It must exist before accounts() is called, because the
    // result is a snapshot of the chart.
    add("gl001", {{"gl100", Value::character(kCompany)},
                  {"gl101", Value::character("2100")},
                  {"gl160", Value::character("  ACCOUNTS PAYABLE ")}});
    const JournalAccounts chart = accounts();
    const Date day = today();
    const auto line = [&](const std::string& debit, const std::string& credit, CostKind kind,
                          const std::string& control) {
        BatchRow row = batchRow(debit, credit, "10.00", day);
        row.kind = kind;
        row.controlNumber = control;
        return row;
    };
    // Each of these two rows is valid but for one missing item, so the Incomplete verdict can come
    // from nothing else.
    BatchRow noType = line(kBank, kSales, CostKind::None, "");
    noType.type = " ";
    BatchRow chequeWithoutNumber = line(kExpense, kBank, CostKind::None, "");
    chequeWithoutNumber.cheque = true;
    using V = LineCheck::Verdict;
    struct Case {
        const char* name;
        BatchRow row;
        EntryRights rights;
        V verdict;
        const char* messagePart;
        bool receivable;
        bool payable;
    };
    // The first flag is false only for the modified batch; the last is the right to post to the
    // control accounts. The supervisor has that flag off and still gets Confirm, so the user id
    // alone is enough.
    const EntryRights clerk{true, "CLERK", false};
    const EntryRights rightful{true, "CLERK", true};
    const EntryRights supervisor{true, "SUPERVISOR", false};
    const EntryRights modifying{false, "CLERK", true};
    // The order matters where a line could fail on more than one count. A cost kind needs a
    // control number first and then an inventory account on either side, debit or credit. A
    // modified batch skips both checks: its case has an expense account and no control number and
    // is still accepted. A control account there still asks for confirmation, but sets neither
    // ledger flag.
    const Case cases[] = {
        {"no type", noType, clerk, V::Incomplete, "", false, false},
        {"cheque without number", chequeWithoutNumber, clerk, V::Incomplete, "", false, false},
        {"plain line", line(kBank, kSales, CostKind::None, ""), clerk, V::Accepted, "", false,
         false},
        {"kind without control number", line(kUsedCars, kBank, CostKind::VehicleCost, " "), clerk,
         V::Refused, "FIELD:[CONTROL NO.] IS REQUIRED TO PROCEED WITH ENTRY", false, false},
        {"kind off the inventory accounts", line(kExpense, kBank, CostKind::Rebate, "U1"), clerk,
         V::Refused, "FIELD:[ACCT#] IS REQUIRED TO BE DEFINED AS VEHICLE INVENTORY", false, false},
        {"kind on an inventory account", line(kBank, kUsedCars, CostKind::Default, "U1"), clerk,
         V::Accepted, "", false, false},
        {"kind in a modified batch", line(kExpense, kBank, CostKind::VehicleCost, ""), modifying,
         V::Accepted, "", false, false},
        {"receivable without the right", line(kReceivable, kSales, CostKind::None, ""), clerk,
         V::Refused,
         "UNLESS CUSTOMER and/or SUPPLIER CODES ARE SELECTED TO ENSURE INTEGRITY\n\n"
         "[ USER-ID: CLERK ]",
         false, false},
        {"receivable with the right", line(kReceivable, kSales, CostKind::None, ""), rightful,
         V::Confirm, "ARE YOU SURE YOU WANT TO UPDATE THE ABOVE (RECEIVABLE/PAYABLE) LEDGER", true,
         false},
        {"payables control, supervisor", line(kExpense, kPayables, CostKind::None, ""), supervisor,
         V::Confirm, "REQUIRES TO BE VERIFIED", false, true},
        {"scheduled payable account", line("2100", kBank, CostKind::None, ""), rightful, V::Confirm,
         "", false, true},
        {"control account in a modified batch", line(kReceivable, kPayables, CostKind::None, ""),
         modifying, V::Confirm, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineCheck check = checkEntryLine(c.row, chart, c.rights);
        EXPECT_EQ(c.verdict, check.verdict);
        // An empty messagePart is found at position 0 of any text, so those cases leave the
        // message unchecked.
        EXPECT_NE(std::string::npos, check.message.text.find(c.messagePart)) << check.message.text;
        // The flags tell which sub-ledger the line will touch. They stay false on a refused line
        // even though its account is the receivable control.
        EXPECT_EQ(c.receivable, check.receivableControl);
        EXPECT_EQ(c.payable, check.payableControl);
        if (c.verdict == V::Refused || c.verdict == V::Confirm) {
            EXPECT_EQ(0u, check.message.text.find("[ SYSTEM INTEGRITY ]\n"));
        }
    }
    // The case table has no column for lookupsDisabled, so the clerk's refused receivable line is
    // checked once more for it.
    const LineCheck refused =
        checkEntryLine(line(kReceivable, kSales, CostKind::None, ""), chart, clerk);
    EXPECT_TRUE(refused.lookupsDisabled);
}

// One-sided rows carry an empty account on the other side. If a blank matched a blank integration
// account, each such row would pass for a bank, inventory or receivable line. Empty and
// blank-filled codes are both covered.
TEST_F(JournalEntryTest, ABlankIntegrationAccountMatchesNoAccount) {
    const JournalAccounts chart = accounts();
    EXPECT_TRUE(chart.isBank(kBank));
    EXPECT_FALSE(chart.isBank(""));
    EXPECT_FALSE(chart.isBank("        "));
    EXPECT_FALSE(chart.isVehicleInventory(""));
    EXPECT_TRUE(chart.isVehicleInventory(kUsedCars));
    EXPECT_FALSE(chart.isReceivableControl(""));
}

TEST_F(JournalEntryTest, AReceivableControlLineGivesADocumentOnlyForAChosenCustomer) {
    // The entry's customer code is matched with cu1d9, not with cu101, and the "USA" in cu110 is
    // expected again in the document's ar107.
    add("cu001", {{"cu100", Value::character(kCompany)},
                  {"cu101", Value::character("1FTFW1E50PFA00001")},
                  {"cu1d9", Value::character("C-100")},
                  {"cu110", Value::character("USA")}});
    const std::vector<BatchRow> rows = {
        batchRow(kReceivable, kSales, "75.00", today(), "SERVICE CHARGE FOR LATE PAYMENT")};
    // The batch posts without a customer, but the receivable line then stays in the general ledger
    // alone.
    ASSERT_TRUE(post(rows).posted);
    EXPECT_TRUE(this->rows("ar001").empty());

    // The first row debits the receivable account and the second credits it, so one entry yields a
    // document of each kind: D/N for 75.00 and C/N for -30.00.
    const JournalEntryResult result =
        post({rows[0], batchRow(kBank, kReceivable, "30.00", today(), "REFUND")}, "C-100");
    ASSERT_TRUE(result.posted);
    const std::vector<Row> items = this->rows("ar001");
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ("C-100", items[0].at("ar101").asString().substr(0, 5));
    // Numbering starts here at 1000000, which shows that the earlier entry without a customer used
    // up no document number.
    EXPECT_EQ("1000000", items[0].at("ar102").asString());
    EXPECT_EQ("  0", items[0].at("ar103").asString());
    EXPECT_EQ("D/N", items[0].at("ar104").asString());
    EXPECT_EQ(today(), items[0].at("ar105").asDate());
    EXPECT_EQ(amount("75.00"), items[0].at("ar106").asDecimal());
    EXPECT_EQ("USA", items[0].at("ar107").asString());
    // The description is cut to the field's 15 characters: "SERVICE CHARGE FOR LATE PAYMENT" keeps
    // its first two words and the blank after them.
    EXPECT_EQ("SERVICE CHARGE ", items[0].at("ar109").asString());
    EXPECT_EQ("1200    ", items[0].at("ar112").asString());
    EXPECT_EQ("1000001", items[1].at("ar102").asString());
    EXPECT_EQ("C/N", items[1].at("ar104").asString());
    EXPECT_EQ(amount("-30.00"), items[1].at("ar106").asDecimal());
}

TEST_F(JournalEntryTest, OnlyThePayablesControlAccountGivesPayableDocuments) {
    add("su001", {{"su100", Value::character(kCompany)},
                  {"su101", Value::character("S1")},
                  {"su107", Value::character("USA")}});
    // Signs run opposite to the receivable side: a debit to payables gives a C/N of -60.00, a
    // credit gives a D/N of 25.00. The third row does not touch the payables account and gives no
    // document, although the entry has a supplier.
    const JournalEntryResult result =
        post({batchRow(kPayables, kBank, "60.00", today(), "RETURNED PARTS"),
              batchRow(kExpense, kPayables, "25.00", today(), "FREIGHT"),
              batchRow(kExpense, kBank, "5.00", today(), "NO SUPPLIER LINE")},
             {}, "S1");
    ASSERT_TRUE(result.posted);
    const std::vector<Row> items = rows("pa001");
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ("C/N", items[0].at("pa104").asString());
    EXPECT_EQ(amount("-60.00"), items[0].at("pa106").asDecimal());
    EXPECT_EQ("USA", items[0].at("pa107").asString());
    EXPECT_EQ("RETURNED PARTS ", items[0].at("pa109").asString());
    EXPECT_EQ("D/N", items[1].at("pa104").asString());
    EXPECT_EQ(amount("25.00"), items[1].at("pa106").asDecimal());
    // The result lists the numbers in row order, which is also the order of the records in pa001.
    EXPECT_EQ(std::vector<std::string>({"1000000", "1000001"}), result.payableDocuments);
}

TEST_F(JournalEntryTest, ALoadedBatchListsItsLinesWithTheirMarksCarried) {
    const std::string batch = postedBatch();
    const LoadedBatch loaded = load(batch);
    EXPECT_EQ("CLERK", loaded.firstUser);
    EXPECT_EQ(4u, loaded.lineRecnos.size());
    // The batch was entered as three rows but comes back as four: a row is built from each journal
    // line and has one side only, so the sale is split into its bank and sales halves.
    ASSERT_EQ(4u, loaded.rows.size());
    EXPECT_EQ(kBank, loaded.rows[0].debitAccount);
    EXPECT_EQ(amount("100.00"), loaded.rows[0].debitAmount);
    EXPECT_FALSE(loaded.rows[0].hasCredit());
    EXPECT_EQ(kSales, loaded.rows[1].creditAccount);
    EXPECT_EQ(amount("100.00"), loaded.rows[1].creditAmount);
    // The cheque mark returns as carriedCheque with its number, while cheque itself is off. Saving
    // can thus put the mark back on the journal line without treating the row as a newly written
    // cheque.
    const BatchRow& cheque = loaded.rows[3];
    EXPECT_EQ(kBank, cheque.creditAccount);
    EXPECT_FALSE(cheque.cheque);
    EXPECT_TRUE(cheque.carriedCheque);
    EXPECT_EQ("001234", cheque.chequeNumber);
    EXPECT_EQ(std::vector<int>({1, 2, 3, 4}),
              std::vector<int>({loaded.rows[0].lineId, loaded.rows[1].lineId, loaded.rows[2].lineId,
                                loaded.rows[3].lineId}));
    // The period is listed once, not once per line.
    EXPECT_EQ(std::vector<int>({currentPeriod()}), loaded.periods);
    EXPECT_EQ(4u, batchLines(batch).size());  // loading writes nothing
}

TEST_F(JournalEntryTest, ALineOnAnAccountGoneFromTheChartIsNeitherListedNorReversed) {
    const std::string batch = postedBatch();
    {
        // A second session removes the sales account, as another user would, after the batch was
        // posted and before it is loaded.
        auto writer = newSession();
        db::Cursor& chart = writer->use("gl001");
        chart.setOrder("GL001A");
        // The index key is the company filled to five characters followed by the account filled to
        // eight; without the blanks the seek would look for a different key.
        ASSERT_TRUE(chart.seek(std::string("ABC  ") + "4000    "));
        chart.markDeleted();
    }
    const LoadedBatch loaded = load(batch);
    // The two counts differ by design of the snapshot: lineRecnos holds every line of the batch,
    // rows only those whose account is still in the chart. The three listed rows have debits of
    // 140.00 and a credit of 40.00.
    EXPECT_EQ(4u, loaded.lineRecnos.size());
    EXPECT_EQ(3u, loaded.rows.size());
    // The listed lines no longer balance: the supervisor saves them.
    ASSERT_TRUE(saveModified(loaded, loaded.rows, "SUPERVISOR").posted);
    std::vector<Row> live = batchLines(batch);
    ASSERT_EQ(4u, live.size());  // the sales line stays, the other three come back
    // The sales line was never replaced, so it keeps its old place in the table and comes before
    // the three lines written anew.
    EXPECT_EQ("4000    ", live[0].at("gl301").asString());
}

TEST_F(JournalEntryTest, SavingAModificationReplacesTheBatchUnderItsNumber) {
    const std::string batch = postedBatch();
    // Taken before the change, because the test ends by comparing both figures with what the save
    // left behind.
    const long long bankItems = static_cast<long long>(rows("gl006").size());
    const Decimal expenseBefore = periodTotal(kExpense);
    const LoadedBatch loaded = load(batch);
    std::vector<BatchRow> edited = loaded.rows;
    // Both sides change by the same amount. With only one of them at 45.00 the batch would be out
    // of balance, which EDITOR may not save.
    edited[2].debitAmount = amount("45.00");   // the expense
    edited[3].creditAmount = amount("45.00");  // its cheque
    const JournalEntryResult result = saveModified(loaded, edited);
    ASSERT_TRUE(result.posted);
    EXPECT_EQ(batch, result.batchNumber);

    const std::vector<Row> live = batchLines(batch);
    ASSERT_EQ(4u, live.size());
    for (const Row& line : live) {
        // The user who first entered the batch is carried over to the new lines in gl319; the one
        // who saved the change goes into gl320.
        EXPECT_EQ("CLERK", line.at("gl319").asString().substr(0, 5));
        EXPECT_EQ("EDITOR", line.at("gl320").asString().substr(0, 6));
    }
    // The loaded row had only the carried mark, and it is written back to the line along with the
    // cheque number. Credits are stored as negative amounts, hence -45.00.
    EXPECT_TRUE(live[3].at("gl309").asBool());
    EXPECT_EQ("001234", live[3].at("gl312").asString().substr(0, 6));
    EXPECT_EQ(amount("-45.00"), live[3].at("gl307").asDecimal());
    // The old lines are marked removed, their company blanked.
    int removed = 0;
    // The second argument brings in records marked deleted. The old lines keep their batch number,
    // so they can be told from the new ones by the blank company.
    for (const Row& line : rows("gl003", true))
        if (line.at("gl308").asString() == batch && line.at("gl300").asString() == "     ")
            ++removed;
    EXPECT_EQ(4, removed);
    // Reversing takes 40.00 off and posting adds 45.00, so the total rises by 5.00; without the
    // reversal it would rise by 45.00. The number of bank items is unchanged, so the cheque did
    // not get a second one.
    EXPECT_EQ(expenseBefore + amount("5.00"), periodTotal(kExpense));
    EXPECT_EQ(bankItems, static_cast<long long>(rows("gl006").size()));
}

TEST_F(JournalEntryTest, AModificationGivesItsBatchsBankItemsTheNewSyncId) {
    // A deposit and a cheque, so this batch has two bank items and the test can see that both get
    // the new id.
    BatchRow deposit = batchRow(kBank, kSales, "100.00", today(), "CASH SALE");
    deposit.deposit = true;
    BatchRow cheque = batchRow(kExpense, kBank, "40.00", today(), "OFFICE SUPPLIES");
    cheque.cheque = true;
    cheque.chequeNumber = "001234";
    const JournalEntryResult first = post({deposit, cheque});
    ASSERT_TRUE(first.posted);
    const std::string other = postedBatch();  // its cheque keeps its own id
    const auto itemsOf = [&](const std::string& batch) {
        std::vector<Row> out;
        for (const Row& r : rows("gl006"))
            if (r.at("gl603").asString() == batch) out.push_back(r);
        return out;
    };
    // at(0) throws when there is no item, so a missing one fails the test here and is not read out
    // of bounds.
    const Decimal otherId = itemsOf(other).at(0).at("gl609").asDecimal();

    const LoadedBatch loaded = load(first.batchNumber);
    std::vector<BatchRow> edited = loaded.rows;
    // Only a text changes; a new id is given all the same, since the lines are replaced whatever
    // was edited.
    edited[0].description = "CASH SALE, CORRECTED";
    ASSERT_TRUE(saveModified(loaded, edited).posted);

    // The link between the two tables is gl314 on the journal line and gl609 on the bank item:
    // they must hold the same value after a save. The other batch keeps its id, so the update
    // reaches no further than the batch being saved.
    const Decimal newId = batchLines(first.batchNumber).at(0).at("gl314").asDecimal();
    const std::vector<Row> items = itemsOf(first.batchNumber);
    ASSERT_EQ(2u, items.size());
    for (const Row& item : items) EXPECT_EQ(newId, item.at("gl609").asDecimal());
    EXPECT_EQ(otherId, itemsOf(other).at(0).at("gl609").asDecimal());
    EXPECT_NE(otherId, newId);

    // Deleting the modified batch now takes exactly its two items along.
    const DeletionResult deleted = delete_gl_batch(session(), postingContext(), FiscalYear::Current,
                                                   currentPeriod(), first.batchNumber);
    ASSERT_TRUE(deleted.deleted);
    EXPECT_EQ(2, deleted.bankItemsRemoved);
    EXPECT_TRUE(itemsOf(first.batchNumber).empty());
    EXPECT_EQ(1u, itemsOf(other).size());
}

TEST_F(JournalEntryTest, AModificationMayMoveTheBatchToAnotherYearAndPeriod) {
    const std::string batch = postedBatch();
    const Decimal salesBefore = periodTotal(kSales);
    const LoadedBatch loaded = load(batch);
    JournalEntry entry;
    // The snapshot comes from the current year while the entry names the previous one. The
    // reversal has to follow the snapshot and the posting the entry.
    entry.year = FiscalYear::Previous;
    entry.period = 5;
    entry.batchNumber = batch;
    entry.rows = loaded.rows;
    entry.original = &loaded;
    ASSERT_TRUE(
        postJournalEntry(session(), postingContext(), vehicleContext(), accounts(), entry).posted);
    // The lines leave gl003 for gl004, where the batch number is in gl408 and the period in gl402.
    EXPECT_TRUE(batchLines(batch).empty());
    std::vector<Row> moved;
    for (const Row& r : rows("gl004"))
        if (r.at("gl408").asString() == batch) moved.push_back(r);
    ASSERT_EQ(4u, moved.size());
    EXPECT_EQ(Decimal::fromInt(5), moved[0].at("gl402").asDecimal());
    // Sales had been credited 100.00, so undoing it raises the current total by 100.00, and the
    // previous year's period 5 receives the -100.00. Retained earnings get the net of -100.00 and
    // 40.00, which is -60.00.
    EXPECT_EQ(salesBefore + amount("100.00"), periodTotal(kSales));
    EXPECT_EQ(amount("-100.00"),
              account(kSales, periodTotalField(FiscalYear::Previous, 5)).asDecimal());
    // The year's earnings go to retained earnings: sales 100.00 less the expense 40.00.
    EXPECT_EQ(amount("-60.00"), account(kRetained, "gl104").asDecimal());
}

TEST_F(JournalEntryTest, AModificationMakesNoDocumentsAndAppliesNothingToVehicles) {
    // The vehicle starts at 1000.00 and the new batch adds a cost of 500.00, so 1500.00 is the
    // figure that must still stand after the modification.
    const long long car =
        addVehicle("000000000000017", "U1234", "", {{"ve115", Value::numeric(amount("1000.00"))}});
    BatchRow cost = batchRow(kUsedCars, kBank, "500.00", today(), "PURCHASE");
    cost.controlNumber = "U1234";
    cost.kind = CostKind::VehicleCost;
    ASSERT_TRUE(post({cost, batchRow(kReceivable, kSales, "20.00", today())}, "C-1").posted);
    EXPECT_EQ(amount("1500.00"), row("ve001", car).at("ve115").asDecimal());
    const size_t items = rows("ar001").size();

    // Relies on the batch above being the first one posted in this test's company, which gets
    // number 010000.
    const LoadedBatch loaded = load("010000");
    std::vector<BatchRow> edited = loaded.rows;
    // Every row is given a cost kind, and the entry its customer below. If the save handled these
    // as it does for a new batch, the vehicle's cost could move and ar001 could grow.
    for (BatchRow& r : edited) r.kind = CostKind::VehicleCost;
    JournalEntry entry;
    entry.period = currentPeriod();
    entry.batchNumber = loaded.batchNumber;
    entry.rows = edited;
    entry.original = &loaded;
    entry.customer = "C-1";
    ASSERT_TRUE(
        postJournalEntry(session(), postingContext(), vehicleContext(), accounts(), entry).posted);
    EXPECT_EQ(amount("1500.00"), row("ve001", car).at("ve115").asDecimal());
    EXPECT_EQ(items, rows("ar001").size());
    // Vehicle offers are held back as well for an entry that has an original.
    EXPECT_TRUE(vehicleOffers(session(), vehicleContext(), entry).empty());
}

TEST_F(JournalEntryTest, AModificationIsRefusedWhenAnotherUserChangedTheBatchMeanwhile) {
    const std::string batch = postedBatch();
    // Two snapshots of the same lines. Once the second is saved, the first refers to lines that
    // have been replaced, and that is enough for a refusal: the rows themselves are the same in
    // both.
    const LoadedBatch mine = load(batch);
    const LoadedBatch theirs = load(batch);
    ASSERT_TRUE(saveModified(theirs, theirs.rows, "OTHER").posted);
    // Taken after the other user's save and including the deleted records, so a reversal started
    // by the refused save would show up in the comparison.
    const std::vector<Row> before = rows("gl003", true);
    const std::vector<Row> accountsBefore = rows("gl001");

    const JournalEntryResult result = saveModified(mine, mine.rows);
    EXPECT_FALSE(result.posted);
    ASSERT_EQ(1u, result.messages.size());
    EXPECT_NE(std::string::npos,
              result.messages[0].text.find("HAS BEEN CHANGED BY ANOTHER USER SINCE IT WAS OPENED"));
    EXPECT_EQ(before, rows("gl003", true));
    EXPECT_EQ(accountsBefore, rows("gl001"));
}

TEST_F(JournalEntryTest, AModificationIsRefusedWhenALineWasTakenOffASchedule) {
    const std::string batch = postedBatch();
    const LoadedBatch loaded = load(batch);
    // One marked line, the sales line here, blocks the whole batch. It is marked after loading, so
    // the save has to look at the stored lines again and cannot rely on the snapshot.
    change("gl003", loaded.lineRecnos[1], {{"gl313", Value::logical(true)}});
    const JournalEntryResult result = saveModified(loaded, loaded.rows);
    EXPECT_FALSE(result.posted);
    ASSERT_EQ(1u, result.messages.size());
    EXPECT_EQ(
        "   :SYSTEM MESSAGE:\nTRANSACTION(s) IN BATCH HAVE BEEN PERMANENTLY REMOVED FROM "
        "SCHEDULE(s) AND CAN'T BE UPDATED",
        result.messages[0].text);
    // A refusal comes before anything is reversed: all four lines are still live.
    EXPECT_EQ(4u, batchLines(batch).size());
}

TEST_F(JournalEntryTest, AModificationFailingHalfWayLeavesTheOriginalBatchAsItWas) {
    const std::string batch = postedBatch();
    // The snapshots cover what a save touches besides the lines: account totals in gl001 and the
    // counters in bc001. Deleted lines are included, as a half-done reversal would leave marks
    // there.
    const std::vector<Row> linesBefore = rows("gl003", true);
    const std::vector<Row> accountsBefore = rows("gl001");
    const std::vector<Row> countersBefore = rows("bc001");
    const LoadedBatch loaded = load(batch);
    std::vector<BatchRow> edited = loaded.rows;
    // Too wide for a journal line's amount: the posting fails after the
    // reversal has run.
    edited.push_back(batchRow(kExpense, kBank, "99999999999999.00", today()));
    // A failure in the database leaves as an exception, unlike a refusal, which returns a result
    // with posted false and a message. The added row has both sides, so the batch is in balance
    // and is not stopped earlier for that.
    EXPECT_THROW(saveModified(loaded, edited), db::DbError);
    // The transaction must be closed by the time the exception arrives; otherwise the session's
    // next work would fall inside it.
    EXPECT_FALSE(session().inTransaction());
    EXPECT_EQ(linesBefore, rows("gl003", true));
    EXPECT_EQ(accountsBefore, rows("gl001"));
    EXPECT_EQ(countersBefore, rows("bc001"));
}

TEST_F(JournalEntryTest, ASecondUserCannotReserveABatchAlreadyOpenForModification) {
    const std::string batch = postedBatch();
    const LoadedBatch loaded = load(batch);
    // The reservation belongs to this alias, opened just for it, and lasts as long as the alias is
    // open.
    session().use("gl003", "reserved");
    ASSERT_TRUE(reserveBatch(session(), loaded, "reserved"));
    auto other = newSession();
    other->use("gl003", "reserved");
    // A batch held elsewhere is reported by a false result, not by an exception.
    EXPECT_FALSE(reserveBatch(*other, loaded, "reserved"));
    // Closing the alias frees the lines, and the same call from the other session then succeeds.
    session().close("reserved");
    EXPECT_TRUE(reserveBatch(*other, loaded, "reserved"));
}

TEST_F(JournalEntryTest, ThePrecheckReportsEveryLockedAndUnknownSide) {
    // The 12 in gl1d9 is what makes account 1500 locked, and the message quotes it.
    add("gl001", {{"gl100", Value::character(kCompany)},
                  {"gl101", Value::character("1500")},
                  {"gl1d9", Value::numeric(Decimal::fromInt(12))}});
    JournalEntry entry;
    entry.period = currentPeriod();
    // One row with a fault on each side: the debit account is locked, the credit account does not
    // exist. Both are reported, debit first, and as 10.00 stands on either side no balance message
    // joins them.
    entry.rows = {batchRow("1500", "9999", "10.00", today())};
    const std::vector<LedgerMessage> messages =
        precheckJournalEntry(session(), postingContext(), entry);
    ASSERT_EQ(2u, messages.size());
    EXPECT_TRUE(messages[0].halvex);
    EXPECT_EQ(accountLockedMessage("1500", 12), messages[0]);
    EXPECT_EQ(accountNotFoundMessage("9999"), messages[1]);

    // A lone debit of 10.00 puts the entry out of balance. The default user gets that message,
    // while SUPERVISOR gets none, which is why an unbalanced batch can be saved under that user.
    entry.rows = {batchRow(kBank, "", "10.00", today())};
    EXPECT_EQ(std::vector<LedgerMessage>({batchNotInBalanceMessage()}),
              precheckJournalEntry(session(), postingContext(), entry));
    EXPECT_TRUE(precheckJournalEntry(session(), postingContext("SUPERVISOR"), entry).empty());
}

}  // namespace
}  // namespace torq::ledger::testing

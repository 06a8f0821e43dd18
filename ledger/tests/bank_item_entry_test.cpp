// The bank's own items as the reconciliation enters them: the silent
// refusals, the closed period and the locks, and the accepted item with
// its counters, its row and its two journal lines, over a company of four
// accounts.
#include "ledger/bank_item_entry.h"

#include <gtest/gtest.h>

#include "ledger/status_words.h"
#include "ledger/tests/support/bank_entry_company.h"

namespace torq::ledger {
namespace {

using namespace bank_entry_testing;

// The sign is what the entry's amount is multiplied by for the line on the other account, and the
// bank's line takes the opposite. A service charge of 25.00 has sign 1, so 6100 gets 25.00 and
// 1000 gets -25.00; a deposit of 100.00 has sign -1, so 4000 gets -100.00 and 1000 gets 100.00.
// The last row shows that blanks around the kind do not change its sign.
TEST_F(BankItemEntryTest, KindSignsFollowTheDirectionOfTheMoney) {
    const struct {
        const char* kind;
        int sign;
    } cases[] = {
        {"DEPOSIT RECEIVED BY BANK", -1},
        {"OUTSTANDING CHECK", 1},
        {"NSF CHECKS", 1},
        {"PROCEEDS FROM NOTES", -1},
        {"LOAN PAYMENTS", 1},
        {"SERVICE CHARGES", 1},
        {"VISA CHARGES", 1},
        {"INTEREST CHARGES", 1},
        {"EARNED INTEREST", -1},
        {"TRANSFERS", -1},
        {"  TRANSFERS  ", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.sign, bankItemPostingSign(c.kind)) << c.kind;
}

// Each row spoils one field of a complete entry. The rows answer alike with integration on and off
// except the blank account: without journal lines there is no other account to post to, so it may
// stay empty. An account equal to the bank is refused in both modes, and the comparison ignores
// trailing blanks.
TEST_F(BankItemEntryTest, IncompleteEntriesAreRefusedWithoutAWord) {
    const struct {
        const char* what;
        void (*change)(BankItemEntry&);
        // The expected answers when the second argument of bankEntryIncomplete is true and when it
        // is false.
        bool on, off;
    } cases[] = {
        {"complete", [](BankItemEntry&) {}, false, false},
        {"blank kind", [](BankItemEntry& e) { e.kind = "  "; }, true, true},
        {"no date", [](BankItemEntry& e) { e.date = Date(); }, true, true},
        {"blank description", [](BankItemEntry& e) { e.description = " "; }, true, true},
        {"blank bank", [](BankItemEntry& e) { e.bank = ""; }, true, true},
        {"account is the bank", [](BankItemEntry& e) { e.account = "1000    "; }, true, true},
        {"blank account", [](BankItemEntry& e) { e.account = ""; }, true, false},
    };
    for (const auto& c : cases) {
        // A fresh entry for each row, so that one row's change does not make the next row
        // incomplete as well.
        BankItemEntry e = entry();
        c.change(e);
        EXPECT_EQ(c.on, bankEntryIncomplete(e, true)) << c.what;
        EXPECT_EQ(c.off, bankEntryIncomplete(e, false)) << c.what;
    }
}

// The state is the company's switch, as the journals read it: a blank
// retained-earnings account does not turn it off.
TEST_F(BankItemEntryTest, IntegrationIsTheCompanysSwitchWhateverTheRetainedEarningsAccount) {
    EXPECT_TRUE(bankIntegrationOn(*session_, kCompany));
    setIntegration(false);
    EXPECT_FALSE(bankIntegrationOn(*session_, kCompany));
    setIntegration(true);
    // Blanks gl502 in the first row of gl005 while the switch stays on. The cursor is closed again
    // before the switch is read and the item accepted.
    db::Cursor& c = session_->use("gl005", "setup");
    c.goTop();
    c.replace("gl502", Value::character(""));
    session_->close("setup");
    EXPECT_TRUE(bankIntegrationOn(*session_, kCompany));
    const AcceptedBankItem accepted = accept_bank_item(*session_, context(), entry());
    EXPECT_TRUE(accepted.posted);
}

// The company starts with its batch counter at 10050 and its sync counter at 41. Accepting one
// item raises each by one, and the item and both journal lines carry the same new numbers.
TEST_F(BankItemEntryTest, ServiceChargePostsTwoLinesUnderOneBatchAndSyncNumber) {
    const AcceptedBankItem accepted = accept_bank_item(*session_, context(), entry());
    ASSERT_TRUE(accepted.written);
    EXPECT_TRUE(accepted.posted);
    // 10050 + 1 = 10051, written with six digits.
    EXPECT_EQ("010051", accepted.batchNumber);
    EXPECT_EQ(42, accepted.syncId);
    EXPECT_EQ(std::vector<std::string>{"SERVICE CHARGES|010051|25.00|1000|42| "}, items());
    // The other account's line comes first and the bank's second. The amounts are equal with
    // opposite signs, so the batch sums to zero.
    EXPECT_EQ(
        (std::vector<std::string>{"6100 25.00 010051 42 J/E 3 1", "1000 -25.00 010051 42 J/E 3 1"}),
        lines(FiscalYear::Current));
    for (const auto& row : rows("gl003")) {
        EXPECT_EQ("CLERK", textOf(row.at("gl319")));
        EXPECT_EQ("BANK FEES MARCH", textOf(row.at("gl306")));
        EXPECT_EQ("20250314", textOf(row.at("gl304")));
        EXPECT_EQ(".F.", textOf(row.at("gl309")));
        EXPECT_EQ(".F.", textOf(row.at("gl310")));
        EXPECT_EQ("", textOf(row.at("gl312")));
    }
    // The entry is dated 2025-03-14, in period 3. Its signed amount is added to gl107 of both
    // accounts, and gl153 goes up by one for the line each of them received.
    EXPECT_EQ("25.00", accountField(kCharges, "gl107"));
    EXPECT_EQ("-25.00", accountField(kBank, "gl107"));
    EXPECT_EQ("1", accountField(kCharges, "gl153"));
    EXPECT_EQ("1", accountField(kBank, "gl153"));
    // The counters hold the last number given out, not the next one: the stored values equal the
    // batch and sync number of this item.
    EXPECT_EQ(10051, counter(kCompany, "002"));
    EXPECT_EQ(42, counter(kCompany, "021"));
    EXPECT_EQ(
        "SERVICE CHARGES 25.00 added to bank 1000 and posted in batch 010051: 2 journal "
        "lines.",
        acceptedBankItemText("SERVICE CHARGES", "25.00", kBank, accepted.batchNumber,
                             accepted.posted, accepted.journalLines));
}

// An entry writes to one year's journal and leaves the other two empty, and the account totals it
// moves depend on that year. A previous-year entry moves gl119 and gl154 where a current one moves
// gl107 and gl153, and also carries its amount into gl104. A future entry leaves gl107 and gl153
// as they were.
TEST_F(BankItemEntryTest, EachYearAndKindPostsItsLinesAndTotals) {
    const struct {
        const char* what;
        const char* kind;
        const char* amount;
        const char* account;
        bool previous, future;
        FiscalYear table;
        // In the previous-year case the bank carries its own change into gl104: 1000.00 - 25.00 =
        // 975.00. The expense account 6100 keeps its 1000.00 there, and its 25.00 goes to 3900
        // instead, which ends at 1025.00.
        std::vector<std::string> lines;
        // account field -> value after
        std::vector<std::pair<std::string, std::string>> fields;
    } cases[] = {
        {"deposit",
         "DEPOSIT RECEIVED BY BANK",
         "100.00",
         kSales,
         false,
         false,
         FiscalYear::Current,
         {"4000 -100.00 010051 42 J/E 3 1", "1000 100.00 010051 42 J/E 3 1"},
         {{"4000.gl107", "-100.00"}, {"1000.gl107", "100.00"}, {"1000.gl104", "1000.00"}}},
        {"negative charge swaps the sides",
         "SERVICE CHARGES",
         "-10.00",
         kCharges,
         false,
         false,
         FiscalYear::Current,
         {"6100 -10.00 010051 42 J/E 3 1", "1000 10.00 010051 42 J/E 3 1"},
         {{"6100.gl107", "-10.00"}, {"1000.gl107", "10.00"}}},
        {"previous year on an expense account",
         "SERVICE CHARGES",
         "25.00",
         kCharges,
         true,
         false,
         FiscalYear::Previous,
         {"6100 25.00 010051 42 J/E 3 1", "1000 -25.00 010051 42 J/E 3 1"},
         {{"6100.gl119", "25.00"},
          {"1000.gl119", "-25.00"},
          {"6100.gl104", "1000.00"},
          {"1000.gl104", "975.00"},
          {"3900.gl104", "1025.00"},
          {"6100.gl154", "1"},
          {"1000.gl154", "1"},
          {"1000.gl153", "0"}}},
        {"future year",
         "EARNED INTEREST",
         "5.00",
         kSales,
         false,
         true,
         FiscalYear::Future,
         {"4000 -5.00 010051 42 J/E 3", "1000 5.00 010051 42 J/E 3"},
         {{"4000.gl107", "0.00"}, {"1000.gl107", "0.00"}, {"1000.gl153", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture has already been set up once when the loop starts, so it is torn down before
        // it is built again. Without the rebuild the second case would get batch 010052 and sync
        // number 43, and totals on top of the first case's.
        TearDown();
        SetUp();
        BankItemEntry e = entry(c.kind, c.amount, c.account);
        e.previousYear = c.previous;
        e.futureYear = c.future;
        ASSERT_TRUE(accept_bank_item(*session_, context(), e).posted);
        EXPECT_EQ(c.lines, lines(c.table));
        // The lines must be in the chosen year's journal alone.
        for (FiscalYear other : {FiscalYear::Current, FiscalYear::Previous, FiscalYear::Future})
            if (other != c.table) {
                EXPECT_TRUE(lines(other).empty());
            }
        // The key is a four-character account, a dot and the field: "6100.gl119" splits into
        // "6100" and "gl119". An account of another length would be cut in the wrong place.
        for (const auto& [field, value] : c.fields)
            EXPECT_EQ(value, accountField(field.substr(0, 4), field.substr(5))) << field;
    }
}

// A counter at its highest value starts over and is then raised, so the number given out is one
// above the first: after 999999 comes 010001, after 9999999 comes 2. A company with no counters
// gets the first numbers themselves, 010000 and 1.
TEST_F(BankItemEntryTest, CountersWrapAndStartAsTheirRulesSay) {
    const struct {
        // Both empty stands for a company built without counter rows.
        std::optional<long long> batch, sync;
        const char* batchNumber;
        long long syncId;
    } cases[] = {
        {999999, 9999999, "010001", 2},
        {std::nullopt, std::nullopt, "010000", 1},
    };
    for (const auto& c : cases) {
        TearDown();
        // This has to be set before SetUp, which builds the company anew for the case.
        withCounters = c.batch.has_value();
        SetUp();
        if (c.batch) setCounter(kCompany, "002", *c.batch);
        if (c.sync) setCounter(kCompany, "021", *c.sync);
        const AcceptedBankItem accepted = accept_bank_item(*session_, context(), entry());
        EXPECT_EQ(c.batchNumber, accepted.batchNumber);
        EXPECT_EQ(c.syncId, accepted.syncId);
        // The number returned to the caller must also be the one in gl308 of the journal line.
        EXPECT_EQ(c.batchNumber, textOf(rows("gl003").at(0).at("gl308")));
    }
}

// The two blocks run on the same company, so the second one sees the item and the counters the
// first one left: batch 10051 and sync number 42.
TEST_F(BankItemEntryTest, IntegrationOffAndZeroAmountsWriteTheItemOnly) {
    {
        SCOPED_TRACE("amount 0.00");
        const AcceptedBankItem accepted =
            accept_bank_item(*session_, context(), entry("SERVICE CHARGES", "0.00"));
        EXPECT_TRUE(accepted.written);
        EXPECT_FALSE(accepted.posted);
        // An item of zero amount still takes a batch number and keeps it, though no journal line
        // carries that batch.
        EXPECT_EQ(std::vector<std::string>{"SERVICE CHARGES|010051|0.00|1000|42| "}, items());
        EXPECT_TRUE(lines(FiscalYear::Current).empty());
        EXPECT_EQ(
            "SERVICE CHARGES 0.00 added to bank 1000; batch 010051 holds no journal line "
            "(amount 0.00).",
            acceptedBankItemText("SERVICE CHARGES", "0.00", kBank, accepted.batchNumber,
                                 accepted.posted, accepted.journalLines));
    }
    {
        SCOPED_TRACE("integration off, blank account");
        setIntegration(false);
        // The blank account is accepted here because integration is off; with it on, the entry
        // would count as incomplete.
        BankItemEntry e = entry("SERVICE CHARGES", "25.00", "");
        e.reference = " ";
        const AcceptedBankItem accepted = accept_bank_item(*session_, context(), e);
        EXPECT_TRUE(accepted.written);
        EXPECT_FALSE(accepted.posted);
        EXPECT_EQ("", accepted.batchNumber);
        // The sync number is taken even without posting: 42 went to the zero item, so this one
        // gets 43.
        EXPECT_EQ(43, accepted.syncId);
        EXPECT_EQ("SERVICE CHARGES||25.00|1000|43| ", items().at(1));
        EXPECT_TRUE(lines(FiscalYear::Current).empty());
        // Still the number the zero item took: with integration off no batch number is used up.
        EXPECT_EQ(10051, counter(kCompany, "002"));
        EXPECT_EQ("0.00", accountField(kBank, "gl107"));
    }
}

// Two checks refuse an entry of period 3. The period's closed flag is gl803 for the current year
// and gl815 for the previous one. An account's lock holds the last locked period, in gl1d9 for the
// current year and gl1e0 for the previous one, and refuses when it is 3 or more. Future entries
// are tested on the current year's fields. Turning integration off drops the flag test but not the
// lock test.
TEST_F(BankItemEntryTest, ClosedPeriodsAndLocksRefuseTheEntry) {
    const std::string closed3 =
        "   :SYSTEM MESSAGE:\nFISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED AND CAN'T BE MODIFIED";
    // The expected lock message; the period is given with two digits, as "03".
    const auto lock = [](const char* account, const char* period) {
        return std::string("[ SYSTEM INTEGRITY ]\nUNABLE to UPDATE JOURNAL with G/L CODE: ") +
               account + "\nG/L CODE is LOCKED from PERIOD:01 to PERIOD:" + period;
    };
    const struct {
        const char* what;
        std::vector<const char*> flags;
        std::vector<std::pair<const char*, const char*>> locks;  // account.field, period
        // Integration is passed straight to bankEntryRefusals, so the company's own switch plays
        // no part in these cases.
        bool previous, future, integration;
        // The messages in the order they are given: the entry's account before the bank. Empty
        // means the entry is allowed.
        std::vector<std::string> messages;
    } cases[] = {
        {"open",
         {"gl804", "gl815"},
         {{"6100.gl1d9", "2"}, {"1000.gl1e0", "3"}},
         false,
         false,
         true,
         {}},
        {"current period closed", {"gl803"}, {}, false, false, true, {closed3}},
        {"future entry tested on the current flags", {"gl803"}, {}, false, true, true, {closed3}},
        {"previous year's flag", {"gl815"}, {}, true, false, true, {closed3}},
        {"previous year box ignores the current flag", {"gl803"}, {}, true, false, true, {}},
        {"closed period not tested with integration off", {"gl803"}, {}, false, false, false, {}},
        {"account locked", {}, {{"6100.gl1d9", "3"}}, false, false, true, {lock("6100", "03")}},
        {"both locked",
         {},
         {{"6100.gl1d9", "5"}, {"1000.gl1d9", "12"}},
         false,
         false,
         true,
         {lock("6100", "05"), lock("1000", "12")}},
        {"future entry tested on the current locks",
         {},
         {{"1000.gl1d9", "4"}},
         false,
         true,
         true,
         {lock("1000", "04")}},
        {"previous year's lock",
         {},
         {{"1000.gl1e0", "3"}, {"1000.gl1d9", "9"}},
         true,
         false,
         true,
         {lock("1000", "03")}},
        {"locks tested with integration off",
         {},
         {{"6100.gl1d9", "3"}},
         false,
         false,
         false,
         {lock("6100", "03")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Flags and locks set for one case would refuse the next one too, so the company is
        // rebuilt.
        TearDown();
        SetUp();
        for (const char* flag : c.flags) setFlag(flag);
        for (const auto& [field, period] : c.locks)
            setAccountField(std::string(field).substr(0, 4), std::string(field).substr(5),
                            num(period));
        BankItemEntry e = entry();
        e.previousYear = c.previous;
        e.futureYear = c.future;
        std::vector<std::string> texts;
        for (const LedgerMessage& m : bankEntryRefusals(*session_, kCompany, e, c.integration)) {
            texts.push_back(m.text);
            EXPECT_EQ("Warning", m.title);
            EXPECT_EQ(16, m.icon);
        }
        // Whole lists are compared, so a missing, extra or misplaced message fails the case.
        EXPECT_EQ(c.messages, texts);
    }
}

// One missing account stops the whole entry. The item, the journal lines, the bank's total and
// both counters stay as they were, so a refused entry uses up no number.
TEST_F(BankItemEntryTest, AnAccountGoneFromTheChartWritesNothing) {
    db::Cursor& c = accountRow(kCharges);
    c.markDeleted();
    session_->close("setup");
    const AcceptedBankItem accepted = accept_bank_item(*session_, context(), entry());
    EXPECT_FALSE(accepted.written);
    // Stops the test here if there is no message, since the next check reads the first one.
    ASSERT_EQ(1u, accepted.messages.size());
    EXPECT_EQ("Unable to update journal with G/L Code: 6100", accepted.messages[0].text);
    EXPECT_TRUE(items().empty());
    EXPECT_TRUE(lines(FiscalYear::Current).empty());
    // 10050 and 41 are the values the company starts with.
    EXPECT_EQ(10050, counter(kCompany, "002"));
    EXPECT_EQ(41, counter(kCompany, "021"));
    EXPECT_EQ("0.00", accountField(kBank, "gl107"));
}

TEST_F(BankItemEntryTest, TheBatchOfAnItemIsSoughtInTheCurrentThenPreviousThenFutureYear) {
    // Lines: year, company, batch, period, removed mark, deleted.
    const auto line = [&](FiscalYear year, const char* company, const char* batch, int period,
                          bool removed = false, bool deleted = false) {
        // The field names depend on the year's journal, so they are asked for by position.
        const auto f = [&](int n) { return journalField(year, n); };
        db::Cursor& c = session_->use(journalTable(year), "setup");
        c.append({{f(0), Value::character(company)},
                  {f(1), Value::character(kBank)},
                  {f(2), Value::numeric(Decimal::fromInt(period))},
                  {f(8), Value::character(batch)},
                  {f(13), Value::logical(removed)}});
        // The mark goes on the line just appended, where the cursor still stands.
        if (deleted) c.markDeleted();
        session_->close("setup");
    };
    // Batch 000100 is in two years, and the previous year's line is written first, so the current
    // year wins by the order of the search and not by the order of writing. Of its two current
    // lines, periods 4 and 5, the answer is 5.
    line(FiscalYear::Previous, kCompany, "000100", 2);
    line(FiscalYear::Current, kCompany, "000100", 4);
    line(FiscalYear::Current, kCompany, "000100", 5);
    line(FiscalYear::Previous, kCompany, "000200", 7);
    line(FiscalYear::Future, kCompany, "000200", 1);
    line(FiscalYear::Future, kCompany, "000300", 6);
    // One line with the removed mark is enough to make the batch locked, although its other line
    // has none. A deleted line (000500) and another company's line (000600) do not count at all.
    line(FiscalYear::Current, kCompany, "000400", 3);
    line(FiscalYear::Current, kCompany, "000400", 3, true);
    line(FiscalYear::Current, kCompany, "000500", 3, false, true);
    line(FiscalYear::Current, "ABCD", "000600", 3);
    const struct {
        const char* reference;
        bool found, locked;
        FiscalYear year;
        int period;
    } cases[] = {
        {"000100", true, false, FiscalYear::Current, 5},
        {"000200", true, false, FiscalYear::Previous, 7},
        {"000300", true, false, FiscalYear::Future, 6},
        {"000400", true, true, FiscalYear::Current, 3},
        {"000500", false, false, FiscalYear::Current, 0},
        {"000600", false, false, FiscalYear::Current, 0},
        {"PAY", false, false, FiscalYear::Current, 0},
        {"      ", false, false, FiscalYear::Current, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        const ItemBatch b = findItemBatch(*session_, kCompany, c.reference);
        EXPECT_EQ(c.found, b.found);
        EXPECT_EQ(c.locked, b.locked);
        // The year and period mean something only for a batch that was found.
        if (c.found) {
            EXPECT_EQ(c.year, b.year);
            EXPECT_EQ(c.period, b.period);
        }
    }
    // gl805 closes period 5 of the current year and gl819 period 7 of the previous one, the
    // periods found for 000100 and 000200. Batch 000400 lies in the open period 3: it is locked by
    // its removed mark, yet not closed, so the two answers are independent.
    setFlag("gl805");
    setFlag("gl819");
    EXPECT_TRUE(itemBatchClosed(*session_, findItemBatch(*session_, kCompany, "000100")));
    EXPECT_TRUE(itemBatchClosed(*session_, findItemBatch(*session_, kCompany, "000200")));
    EXPECT_FALSE(itemBatchClosed(*session_, findItemBatch(*session_, kCompany, "000300")));
    EXPECT_FALSE(itemBatchClosed(*session_, findItemBatch(*session_, kCompany, "000400")));
}

}  // namespace
}  // namespace torq::ledger

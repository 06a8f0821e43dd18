// The adjustment Save and its posting, its refusals, the posting rule's
// descriptions, the batch counter, the entry checks, the open-item list and
// the SUPERVISOR's receivable-account change.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ledger/fiscal_year.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "receivables/adjustments.h"
#include "receivables/receivable_lines.h"
#include "support/adjustment_company.h"

namespace torq::receivables {
namespace {

using namespace testing;

// Fixture for the Save tests: an entry goes through save(), and the ledger set-up rows are first
// changed in place by setGl and setPreviousClosed. Both helpers open their table under the alias
// "setup" and close it again before the save runs, so the edits are made through cursors the code
// under test does not share.
class AdjustmentSave : public AdjustmentTest {
  protected:
    // The date is fixed to the fixture's today() and the user is CLERK unless named. That is why
    // the posted rows can be checked for an exact date in gl304 and for CLERK in gl319.
    AdjustmentSaveResult save(const AdjustmentEntry& e, const std::string& user = "CLERK") {
        return save_adjustment(*session_, adjustmentCompany(user), e, today());
    }
    // Finds the account by a key of the company padded to five characters followed by the account,
    // the form order GL001A is searched with: "ABC" and "1200" make "ABC  1200". The company may
    // have at most five characters, because the padding length is an unsigned subtraction that
    // would wrap.
    void setGl(const std::string& account, const char* field, int value) {
        db::Cursor& gl001 = session_->use("gl001", "setup");
        gl001.setOrder("GL001A");
        // A failed ASSERT leaves this helper only, not the calling test, so the caller would go on
        // with the account unchanged and the failure already recorded.
        ASSERT_TRUE(gl001.seek(std::string(kCompany) +
                               std::string(5 - std::string(kCompany).size(), ' ') + account));
        gl001.replace(field, Value::numeric(Decimal::fromInt(value)));
        session_->close("setup");
    }
    // Sets the flag on the first row of gl008 without a search by company, so it relies on that
    // row being the one the save reads.
    void setPreviousClosed(int period) {
        db::Cursor& gl008 = session_->use("gl008", "setup");
        gl008.goTop();
        gl008.replace(ledger::closedFlagField(ledger::FiscalYear::Previous, period), true);
        session_->close("setup");
    }
    // Cuts a message at its first line break. Without a break find returns npos and substr keeps
    // the whole text, so one-line messages such as the missing G/L code come through complete.
    std::vector<std::string> firstTexts(const std::vector<ledger::LedgerMessage>& messages) {
        std::vector<std::string> out;
        for (const auto& m : messages) out.push_back(m.text.substr(0, m.text.find('\n')));
        return out;
    }
};

// The full picture of one ordinary save. The later tests vary one condition each and check just
// the part that changes, so a new column in any of these tables is best checked here.
TEST_F(AdjustmentSave, AReductionAddsItsLineAndRowAndPostsBothSidesInOneBatch) {
    const AdjustmentSaveResult r = save(entry("-20.00"));
    ASSERT_TRUE(r.saved);
    EXPECT_FALSE(r.noJournalLines);
    EXPECT_TRUE(r.posted);
    EXPECT_FALSE(r.closed);
    EXPECT_TRUE(r.messages.empty());
    // With no counter yet the first batch is 10000. The counter stores the number, and the result
    // gives it as six characters with leading zeros.
    EXPECT_EQ("010000", r.batchNumber);
    const auto adj = rows("ar006");
    ASSERT_EQ(1u, adj.size());
    EXPECT_EQ(kInvoiceCustomer, textOf(adj[0].at("ar601")));
    EXPECT_EQ("-20.00", textOf(adj[0].at("ar604")));
    EXPECT_EQ("GOODWILL", textOf(adj[0].at("ar606")));
    EXPECT_EQ(kReceivable, textOf(adj[0].at("ar607")));
    EXPECT_EQ(kDiscount, textOf(adj[0].at("ar608")));
    const auto lines = document_lines(*session_, kCompany, kInvoiceCustomer, kInvoice);
    // The invoice starts with one line, so the adjustment is the second, and its line number is
    // the right-aligned text "  1".
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("  1", lines[1].line);
    EXPECT_EQ("ADJ", lines[1].type);
    EXPECT_EQ(money("-20.00"), lines[1].amount);
    EXPECT_EQ("GOODWILL", lines[1].remarks);
    // The receivable account is kept in the adjustment row (ar607) and not on the new receivable
    // line, which stays blank even though the entry has one.
    EXPECT_EQ("", lines[1].receivableAccount);
    // The receivable account is credited, the discount account debited.
    EXPECT_EQ((std::vector<std::string>{"1200 -20.00", "4900 20.00"}), ledgerLines());
    // The two journal lines must cancel, here -20.00 and 20.00. The period 3 expected in gl302 is
    // the same one the refusal cases close and lock.
    const auto gl = rows("gl003");
    EXPECT_EQ("JANE Q DOE - 0000101", textOf(gl[0].at("gl306")));
    EXPECT_EQ("ADJ", textOf(gl[0].at("gl305")));
    EXPECT_EQ("3", textOf(gl[0].at("gl302")));
    EXPECT_EQ("010000", textOf(gl[0].at("gl308")));
    EXPECT_EQ(today(), gl[0].at("gl304").asDate());
    EXPECT_EQ("CLERK", textOf(gl[0].at("gl319")));
}

// An increase turns the signs round: 15.00 is debited to the receivable account and credited to
// the chosen code, which replaces the discount account used when no code is given.
TEST_F(AdjustmentSave, ChosenGlCodeAndBlankReceivableAccountPostToTheCodeAndTheControlAccount) {
    AdjustmentEntry e = entry("15.00");
    e.receivableAccount = "";
    e.glCode = kSales;
    ASSERT_TRUE(save(e).posted);
    const auto adj = rows("ar006");
    EXPECT_EQ(kReceivable, textOf(adj[0].at("ar607")));  // gl505 filled in
    EXPECT_EQ(kSales, textOf(adj[0].at("ar608")));
    EXPECT_EQ((std::vector<std::string>{"1200 15.00", "4000 -15.00"}), ledgerLines());
}

TEST_F(AdjustmentSave, AZeroAmountAddsLineAndRowAndUsesABatchButPostsNothing) {
    const AdjustmentSaveResult r = save(entry("0.00"));
    EXPECT_TRUE(r.saved);
    EXPECT_TRUE(r.noJournalLines);  // the status bar says the batch holds nothing
    EXPECT_EQ(1u, rows("ar006").size());
    EXPECT_EQ(2u, document_lines(*session_, kCompany, kInvoiceCustomer, kInvoice).size());
    // The batch number is taken although nothing is posted. value_or(0) turns a missing counter
    // into an ordinary mismatch instead of an exception.
    EXPECT_EQ(10000, counter(kCompany, "002").value_or(0));
    EXPECT_TRUE(ledgerLines().empty());
}

TEST_F(AdjustmentSave, ReachingZeroMovesEveryLineOfTheInvoiceToHistory) {
    // The balance is 100.00, so -100.00 brings it to exactly 0.00: still a permitted reduction,
    // and the one that closes the invoice.
    const AdjustmentSaveResult r = save(entry("-100.00"));
    ASSERT_TRUE(r.saved);
    EXPECT_TRUE(r.closed);
    EXPECT_TRUE(document_lines(*session_, kCompany, kInvoiceCustomer, kInvoice).empty());
    // The last argument reads history instead of the open items. Both the original line and the
    // new ADJ line must be there, because the invoice moves as a whole, adjustment included.
    const auto history = document_lines(*session_, kCompany, kInvoiceCustomer, kInvoice, true);
    ASSERT_EQ(2u, history.size());
    EXPECT_EQ("ADJ", history[1].type);
    for (const auto& row :
         adjustment_open_items(*session_, kCompany, kInvoiceCustomer, today()).rows)
        EXPECT_NE(kInvoice, row.ar102);
}

TEST_F(AdjustmentSave, IncreasesHaveNoLimitAndAZeroBalanceTakesAnyAmount) {
    EXPECT_TRUE(save(entry("5000.00")).saved);
    // 10.00 less 10.00 leaves a balance of zero on an invoice that is still open, since the lines
    // are added directly and no save has closed it. With no balance to exceed, -75.00 is accepted.
    addDocument(kCompany, kInvoiceCustomer, "0000104", {{"INV", "10.00"}, {"REC", "-10.00"}});
    EXPECT_TRUE(save(entry("-75.00", "0000104")).saved);
}

TEST_F(AdjustmentSave, EachRefusalWritesNothing) {
    // arrange may change the entry, the tables or both. It runs after the company has been set up
    // afresh and before the save, and firstLine is compared with the first line of the first
    // message only.
    struct Case {
        const char* name;
        std::function<void(AdjustmentEntry&)> arrange;
        const char* firstLine;
    };
    const std::vector<Case> cases = {
        {"reduction beyond the balance", [](AdjustmentEntry& e) { e.amount = money("-100.01"); },
         "* WARNING *"},
        {"credit note raised beyond zero",
         [](AdjustmentEntry& e) {
             // The credit note's balance is -30.00, so the direction that can go too far is
             // upwards: 30.01 would pass zero by one cent.
             e.invoice = kCreditNote;
             e.amount = money("30.01");
         },
         "* WARNING *"},
        {"closed current period", [this](AdjustmentEntry&) { setClosed(3, true); },
         "   :SYSTEM MESSAGE:"},
        {"closed previous-year period",
         [this](AdjustmentEntry& e) {
             // The previous year has closed flags of its own in gl008, apart from the ones
             // setClosed changes, so both the flag and the entry's year box must be set.
             setPreviousClosed(3);
             e.previousYear = true;
         },
         "   :SYSTEM MESSAGE:"},
        {"locked receivable account", [this](AdjustmentEntry&) { setGl(kReceivable, "gl1d9", 3); },
         "[ SYSTEM INTEGRITY ]"},
        {"locked discount account", [this](AdjustmentEntry&) { setGl(kDiscount, "gl1d9", 4); },
         "[ SYSTEM INTEGRITY ]"},
        {"previous year's lock",
         [this](AdjustmentEntry& e) {
             // The previous year is tested against gl1e0, while the current year's cases set
             // gl1d9. Setting the wrong field here would let the save through.
             setGl(kDiscount, "gl1e0", 3);
             e.previousYear = true;
         },
         "[ SYSTEM INTEGRITY ]"},
        {"future year tested against the current locks",
         [this](AdjustmentEntry& e) {
             // There is no separate lock for the future year: a lock through period 12 in gl1d9
             // refuses an entry that would be posted to gl007.
             setGl(kReceivable, "gl1d9", 12);
             e.futureYear = true;
         },
         "[ SYSTEM INTEGRITY ]"},
        {"invoice no longer open",
         [this](AdjustmentEntry&) {
             // Stands for an invoice closed between the moment the entry was filled in and the
             // Save, so the save has to look at the open lines again and cannot rely on the entry.
             close_invoice_to_history(*session_, kCompany, kInvoiceCustomer, kInvoice);
         },
         "INVOICE 0000101 IS NO LONGER OPEN"},
        {"G/L code missing from the chart", [](AdjustmentEntry& e) { e.glCode = "9999"; },
         "Unable to update journal with G/L Code: 9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs untouched tables, since the closed flags and locks of one case would
        // refuse the next for the wrong reason. The test framework has already called SetUp once
        // and will call TearDown once more, so the pairs stay balanced.
        TearDown();
        SetUp();
        AdjustmentEntry e = entry("-20.00");
        c.arrange(e);
        // Counted after arrange, because the case that closes the invoice removes its lines from
        // the open items before the save.
        const size_t open = openLineCount();
        const AdjustmentSaveResult r = save(e);
        EXPECT_FALSE(r.saved);
        ASSERT_FALSE(r.messages.empty());
        EXPECT_EQ(c.firstLine, firstTexts(r.messages)[0]);
        EXPECT_TRUE(rows("ar006").empty());
        EXPECT_EQ(open, openLineCount());
        EXPECT_TRUE(ledgerLines().empty());
        // A refusal does not even use up a batch number, unlike a zero amount or a save without
        // the integration, which both do.
        EXPECT_FALSE(counter(kCompany, "002").has_value());
    }
}

// The check does not stop at the first locked account: the receivable account is reported first,
// then the other side, each in a message of its own. A lock value of 3 is worded as periods 01 to
// 03.
TEST_F(AdjustmentSave, BothLockedAccountsAreNamed) {
    setGl(kReceivable, "gl1d9", 3);
    setGl(kDiscount, "gl1d9", 3);
    const AdjustmentSaveResult r = save(entry("-20.00"));
    ASSERT_EQ(2u, r.messages.size());
    EXPECT_NE(std::string::npos, r.messages[0].text.find("G/L CODE: 1200\n"));
    EXPECT_NE(
        std::string::npos,
        r.messages[1].text.find("G/L CODE: 4900\nG/L CODE is LOCKED from PERIOD:01 to PERIOD:03"));
}

TEST_F(AdjustmentSave, TheYearBoxesChooseTheLedgerAndTheirTests) {
    // Future year alone: the current period's closed flag is not tested;
    // the lines go to gl007.
    setClosed(3, true);
    // The two saves share one invoice: 100.00 less 20.00 less 10.00 leaves 70.00, so neither
    // closes it and the second still finds it open.
    AdjustmentEntry future = entry("-20.00");
    future.futureYear = true;
    ASSERT_TRUE(save(future).posted);
    EXPECT_EQ((std::vector<std::string>{"1200 -20.00", "4900 20.00"}), ledgerLines("gl007"));
    EXPECT_TRUE(ledgerLines().empty());
    // Previous year: gl004.
    setClosed(3, false);
    AdjustmentEntry previous = entry("-10.00");
    previous.previousYear = true;
    ASSERT_TRUE(save(previous).posted);
    EXPECT_EQ((std::vector<std::string>{"1200 -10.00", "4900 10.00"}), ledgerLines("gl004"));
}

TEST_F(AdjustmentSave, WithoutTheIntegrationTheAdjustmentIsRecordedUnposted) {
    setIntegrationSwitch(false);
    AdjustmentEntry e = entry("-20.00");
    // Left blank on purpose: with the integration on, a blank account is filled from the control
    // account, so a blank ar607 below shows that the filling is skipped too.
    e.receivableAccount = "";
    const AdjustmentSaveResult r = save(e);
    EXPECT_TRUE(r.saved);
    EXPECT_FALSE(r.posted);
    // A message does not by itself mean a refusal. Here the adjustment is saved and the message
    // reports that it was not posted, so callers must look at saved and not at whether messages is
    // empty.
    ASSERT_EQ(1u, r.messages.size());
    EXPECT_EQ(" :GENERAL LEDGER: ", firstTexts(r.messages)[0]);
    EXPECT_EQ(10000, counter(kCompany, "002").value_or(0));
    const auto adj = rows("ar006");
    ASSERT_EQ(1u, adj.size());
    // Both accounts stay blank: the journal posts it later.
    EXPECT_EQ("", textOf(adj[0].at("ar607")));
    EXPECT_EQ("", textOf(adj[0].at("ar608")));
    EXPECT_TRUE(ledgerLines().empty());
}

TEST_F(AdjustmentSave, AFailureDuringThePostingLeavesNoRowAndNoLine) {
    // The receivable account's line counter cannot be raised: the journal
    // line fails after the row and the line were written.
    setGl(kReceivable, "gl153", 99999);
    const size_t open = openLineCount();
    // The failure comes out as an exception and not as a refusal result. The row and the line
    // written earlier must be undone with it, so all the writes have to stay within one unit of
    // work.
    EXPECT_THROW(save(entry("-20.00")), db::DbError);
    EXPECT_TRUE(rows("ar006").empty());
    EXPECT_EQ(open, openLineCount());
    EXPECT_TRUE(ledgerLines().empty());
}

TEST_F(AdjustmentSave, ABatchCounterAt999999GivesTheNext10001) {
    // The number never grows to seven digits. After 999999 it goes on at 10001, one above the
    // 10000 a company without a counter begins with.
    setCounter(kCompany, "002", 999999);
    EXPECT_EQ("010001", save(entry("-1.00")).batchNumber);
}

TEST_F(AdjustmentSave, TheLedgerDescriptionNamesTheCustomerFromItsOwnTable) {
    // The inter-company customer: its company name alone, its stock number.
    AdjustmentEntry away = entry("-5.00", kAwayInvoice);
    away.customer = kAwayCustomer;
    // This flag decides which customer table is read. Without it the number would be looked up
    // among the company's own customers.
    away.interCompany = true;
    ASSERT_TRUE(save(away).posted);
    // A number without a customer record.
    addDocument(kCompany, "S-000099", "0000301", {{"INV", "40.00"}});
    AdjustmentEntry lost = entry("-5.00", "0000301");
    lost.customer = "S-000099";
    ASSERT_TRUE(save(lost).posted);
    const auto gl = rows("gl003");
    // Each save adds two journal lines, so rows 0 and 1 belong to the first and rows 2 and 3 to
    // the second. The indexes below depend on the saves keeping this order.
    ASSERT_EQ(4u, gl.size());
    EXPECT_EQ("ACME LTD - 0000201", textOf(gl[0].at("gl306")));
    EXPECT_EQ("STK-77", textOf(gl[0].at("gl311")));
    // With no customer record the description falls back to the padded number in braces, and the
    // posting still goes through with an empty stock number.
    EXPECT_EQ("{S-000099         } - 0000301", textOf(gl[2].at("gl306")));
    EXPECT_EQ("", textOf(gl[2].at("gl311")));
}

TEST(AdjustmentChecks, TheDateWindowDependsOnTheUser) {
    // A fixed date keeps the limits exact. The window counts days and not calendar years: with 29
    // February 2024 in between, 2023-05-21 is 365 days back and accepted, while 2023-05-20 is 366
    // and refused to CLERK.
    const Date today = day(2024, 5, 20);
    struct Case {
        Date date;
        const char* user;
        bool accepted;
        bool message;
    };
    // Two refusals carry no message: an empty date and one more than 60 days ahead, which holds
    // for SUPERVISOR as well. Going back, SUPERVISOR may pass the 365 days but not 1980-01-01.
    const Case cases[] = {
        {Date(), "CLERK", false, false},
        {today.addDays(60), "CLERK", true, false},
        {today.addDays(61), "SUPERVISOR", false, false},
        {today.addDays(-365), "CLERK", true, false},
        {today.addDays(-366), "CLERK", false, true},
        {day(1980, 1, 1), "SUPERVISOR", true, false},
        {day(1979, 12, 31), "SUPERVISOR", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toDtos() + " " + c.user);
        const DateCheck check = adjustment_date_check(c.date, today, c.user);
        EXPECT_EQ(c.accepted, check.accepted);
        EXPECT_EQ(c.message, check.message.has_value());
    }
    const auto clerk = adjustment_date_check(day(2020, 1, 1), today, "CLERK").message;
    ASSERT_TRUE(clerk);
    EXPECT_TRUE(clerk->halvex);
    EXPECT_NE(std::string::npos,
              clerk->text.find("\n\nUSER-ID: 'SUPERVISOR'  {ABILITY TO OVERRIDE}"));
    // SUPERVISOR is refused here by the 1980 limit, so the line about who can override is left
    // out: this user already has that ability.
    EXPECT_EQ(
        std::string::npos,
        adjustment_date_check(day(1970, 1, 1), today, "SUPERVISOR").message->text.find("USER-ID"));
}

TEST(AdjustmentChecks, OnlyAReductionBeyondTheBalanceIsRefused) {
    struct Case {
        const char* amount;
        const char* balance;
        bool refused;
    };
    // A refusal needs an amount of the opposite sign to the balance and larger than it. -50.00 on
    // -30.00 moves further from zero and passes, 30.01 on -30.00 crosses it and does not, and a
    // zero balance accepts either sign.
    const Case cases[] = {{"-100.00", "100.00", false}, {"-100.01", "100.00", true},
                          {"500.00", "100.00", false},  {"30.01", "-30.00", true},
                          {"-50.00", "-30.00", false},  {"-999.00", "0.00", false},
                          {"0.00", "10.00", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " on " + c.balance);
        EXPECT_EQ(c.refused,
                  adjustment_amount_refusal(money(c.amount), money(c.balance)).has_value());
    }
}

using AdjustmentLists = AdjustmentTest;

TEST_F(AdjustmentLists, TheOpenItemListShowsTheLineTextsAndAgesEachInvoiceWhole) {
    add_line(*session_, line(kCompany, kInvoiceCustomer, kInvoice, "REC", "-40.00"));
    const AdjustmentList list =
        adjustment_open_items(*session_, kCompany, kInvoiceCustomer, day(2024, 7, 1));
    ASSERT_EQ(4u, list.rows.size());
    EXPECT_EQ(kInvoice, list.rows[0].invoice);
    EXPECT_EQ("", list.rows[1].invoice);  // the invoice's second line
    // The amount texts have one width: a credit ends in CR where other amounts have two blanks, so
    // the figures stay aligned in the list.
    EXPECT_EQ("    100.00  ", list.rows[0].amount);
    EXPECT_EQ("     40.00CR", list.rows[1].amount);
    EXPECT_EQ("     30.00CR", list.rows[3].amount);
    EXPECT_EQ("CAN$", list.rows[0].currencycd);
    EXPECT_EQ("  1", list.rows[1].ar103);
    // Dated 2024-05-15: 47 days on 2024-07-01.
    EXPECT_EQ(money("80.00"), list.ageing.owing);
    // The 40.00 payment falls in the same column as its invoice, so the whole 80.00 owing is in
    // days30 and nothing in current.
    EXPECT_EQ(money("80.00"), list.ageing.days30);
    EXPECT_EQ(Decimal(), list.ageing.current);
}

TEST_F(AdjustmentLists, TheGlCodesLeaveOutEquityAndInactiveAccountsAndEndBlank) {
    db::Cursor& gl001 = session_->use("gl001", "setup");
    gl001.setOrder("GL001A");
    ASSERT_TRUE(gl001.seek(std::string("ABC  ") + kFreight));
    // Makes the freight account inactive, so its absence below comes from this flag. The retained
    // earnings account is absent without any change.
    gl001.replace("gl1d8", true);
    session_->close("setup");
    const auto codes = adjustment_gl_codes(*session_, kCompany);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ("", codes.back().account);
    for (const AccountChoice& c : codes) {
        EXPECT_NE(kRetained, c.account);
        EXPECT_NE(kFreight, c.account);
    }
    // Guards the loop above, which a list holding just the blank entry would also pass.
    EXPECT_NE(codes.end(), std::find_if(codes.begin(), codes.end(), [](const AccountChoice& c) {
                  return c.account == kSales;
              }));
}

TEST_F(AdjustmentLists, OnlyTheSupervisorChangesTheReceivableAccountOfOneLineAndPostsNothing) {
    // The record number identifies the line for both attempts; the account is read again from the
    // table after each, so the checks see what was stored and not this copy.
    const auto first = document_lines(*session_, kCompany, kInvoiceCustomer, kInvoice)[0];
    EXPECT_FALSE(
        change_receivable_account(*session_, adjustmentCompany("CLERK"), first.recno, "1010"));
    EXPECT_EQ(kReceivable,
              document_lines(*session_, kCompany, kInvoiceCustomer, kInvoice)[0].receivableAccount);
    EXPECT_TRUE(
        change_receivable_account(*session_, adjustmentCompany("SUPERVISOR"), first.recno, "1010"));
    EXPECT_EQ("1010",
              document_lines(*session_, kCompany, kInvoiceCustomer, kInvoice)[0].receivableAccount);
    // The change applies to one record and does not spread to the customer's other invoice.
    EXPECT_EQ(
        kReceivable,
        document_lines(*session_, kCompany, kInvoiceCustomer, kSecondInvoice)[0].receivableAccount);
    EXPECT_TRUE(ledgerLines().empty());
    EXPECT_TRUE(rows("ar006").empty());
}

}  // namespace
}  // namespace torq::receivables

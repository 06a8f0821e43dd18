// The direct cheque's save: the posting and its records, the date and
// period check, locks, missing accounts and closed periods, the years, the
// queue, VOID, the next cheque number, the on-account and receivable items,
// the vehicle costs in both modes, and the stock kept in another folder.
#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/pending_work.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "support/direct_cheque_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using Outcome = DirectChequeOutcome;

// Shortens the reading of numeric fields; the tests add scaled(0) to compare sync ids, periods and
// counters as whole numbers.
Decimal dec(const Value& v) {
    return v.asDecimal();
}

// Adds nothing to the common fixture; it gives these tests their suite name and is the base of the
// shared stock fixture further down.
class DirectChequeSaveTest : public DirectChequeTest {};

TEST_F(DirectChequeSaveTest, AChequePostsOneBalancedBatchAndRecordsItWithItsSyncId) {
    // The fixture's cheque is number 100 for 100.00, split into 60.00 of rent and 40.00 of
    // repairs; the numbers expected below follow from that.
    const DirectChequeResult r = saveCheque(directCheque());
    ASSERT_EQ(Outcome::Saved, r.outcome);
    EXPECT_EQ("010000", r.batchNumber);
    EXPECT_EQ(1, r.syncId);
    const auto journal = rows("gl003");
    // One journal row for each of the two cheque lines and one for the bank, so the sum is 60.00 +
    // 40.00 - 100.00 = 0.00.
    ASSERT_EQ(3u, journal.size());
    EXPECT_EQ(money("0.00"), journalSum("gl003"));
    // The batch number and sync id tie the records of one save together: they are on the journal
    // rows here and again on the cheque and its outstanding item below.
    for (const auto& line : journal) {
        EXPECT_EQ(r.syncId, dec(line.at("gl314")).scaled(0));
        EXPECT_EQ(r.batchNumber, textOf(line.at("gl308")));
        EXPECT_EQ(3, dec(line.at("gl302")).scaled(0));
    }
    EXPECT_EQ("INV", textOf(journal[0].at("gl305")));
    EXPECT_EQ("60.00", textOf(journal[0].at("gl307")));
    // The bank's row is written after the cheque's lines, so it is found by position; a change in
    // posting order breaks this index.
    const auto& bank = journal[2];
    EXPECT_EQ("1010", textOf(bank.at("gl301")));
    EXPECT_EQ("CHK", textOf(bank.at("gl305")));
    EXPECT_EQ("-100.00", textOf(bank.at("gl307")));
    EXPECT_EQ("100", textOf(bank.at("gl312")));
    EXPECT_EQ("ACME PARTS LTD", textOf(bank.at("gl306")));
    EXPECT_FALSE(bank.at("gl309").asBool());
    EXPECT_EQ(money("60.00"), accountField(kRent, "gl107"));
    EXPECT_EQ(money("-100.00"), accountField("1010", "gl107"));

    const auto cheques = live("pa008");
    ASSERT_EQ(1u, cheques.size());
    const auto& c = cheques[0];
    EXPECT_EQ("100", textOf(c.at("pa802")));
    EXPECT_EQ("100.00", textOf(c.at("pa808")));
    EXPECT_EQ("1 MAIN STREET", textOf(c.at("pa805")));
    EXPECT_EQ("OTTAWA, ON   K1A 0B1", textOf(c.at("pa806")));
    EXPECT_EQ(r.batchNumber, textOf(c.at("pa814")));
    // Empty for a live cheque; a void one carries "*" here.
    EXPECT_EQ("", textOf(c.at("pa815")));
    EXPECT_EQ(r.syncId, dec(c.at("pa812")).scaled(0));
    EXPECT_EQ("MARCH RENT", textOf(c.at("pa816")));
    // Read with asString and not textOf because the carriage return after the last line is part of
    // what is checked.
    EXPECT_EQ("(5100) RENT  -  $60.00\r(5200) REPAIRS  -  $40.00\r", c.at("pa811").asString());
    const auto items = live("gl006");
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ("OUTSTANDING CHECK", textOf(items[0].at("gl601")));
    EXPECT_EQ(r.batchNumber, textOf(items[0].at("gl603")));
    EXPECT_EQ("100.00", textOf(items[0].at("gl605")));
    EXPECT_EQ(r.syncId, dec(items[0].at("gl609")).scaled(0));
    EXPECT_EQ(money("100.00"), paidThisYear());
    // The counter holds the next number to use, so cheque 100 leaves 101.
    EXPECT_EQ(101, counter(kCompany, "023").value_or(0));
    EXPECT_TRUE(live("pa007").empty());
}

TEST_F(DirectChequeSaveTest, TheDateMustLieInTheChosenPeriodUnlessTheSupervisorSaysSo) {
    struct Case {
        Date date;
        bool previousYear;
        const char* user;
        // The reply given if the save asks a question; it has no effect in the cases where asked
        // is 0.
        bool answer;
        Outcome outcome;
        size_t asked;
    };
    // The fixture's period is 3, so only March dates fit. On a conflict a clerk is refused without
    // being asked, while SUPERVISOR gets one question whose answer decides between Stopped and
    // Saved.
    const Case cases[] = {
        {day(2024, 3, 15), false, "CLERK", true, Outcome::Saved, 0},
        {day(2024, 4, 2), false, "CLERK", true, Outcome::Refused, 0},
        {day(2024, 4, 2), false, "SUPERVISOR", false, Outcome::Stopped, 1},
        {day(2024, 4, 2), false, "SUPERVISOR", true, Outcome::Saved, 1},
        {day(2023, 3, 15), true, "CLERK", true, Outcome::Saved, 0},
        {day(2024, 3, 15), true, "CLERK", true, Outcome::Refused, 0},
        {Date(), false, "CLERK", true, Outcome::Refused, 0},
        // A cheque without a date is never posted, the supervisor's option
        // aside: the box held no date.
        {Date(), false, "SUPERVISOR", true, Outcome::Refused, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + std::to_string(c.date.dayNumber()) +
                     (c.previousYear ? " LY" : ""));
        // Rebuilds the company by hand for each case, since the row counts and
        // expectNothingWritten need a company without an earlier case's records. The first
        // TearDown pairs with the SetUp that the test framework has already run.
        TearDown();
        SetUp();
        DirectChequeValues v = directCheque();
        v.date = c.date;
        v.previousYear = c.previousYear;
        v.userId = c.user;
        const DirectChequeResult r = saveCheque(v, c.answer);
        EXPECT_EQ(c.outcome, r.outcome);
        EXPECT_EQ(c.asked, asked.size());
        if (c.outcome == Outcome::Saved) {
            // The previous year has a journal of its own, gl004, with the same three rows.
            EXPECT_EQ(3u, rows(c.previousYear ? "gl004" : "gl003").size());
            continue;
        }
        // The text reaches a supervisor as the question asked and a clerk as a message in the
        // result, so it is looked up in a different place for each.
        const std::string& text = c.asked ? asked.at(0).text : r.messages.at(0).text;
        EXPECT_NE(std::string::npos,
                  text.find("YOU MAY NOT PROCEED DUE TO THE DATE SELECTED CONFLICTS WITH FISCAL "
                            "PERIOD"));
        if (c.asked) {
            EXPECT_NE(std::string::npos, text.find("{SUPERVISOR} HAS POSTING OPTION"));
        }
        expectNothingWritten();
    }
}

TEST_F(DirectChequeSaveTest, ALockedAccountAMissingOneOrAClosedPeriodRefusesWithNothingWritten) {
    struct Case {
        const char* name;
        int period;
        const char* lineAccount;
        bool closed;
        const char* message;  // the first; empty when the save passes
    };
    // The rent account is locked through period 4 in all the cases. The missing account case takes
    // rent off the cheque, so the lock plays no part there. The closed period case meets both
    // obstacles in period 3, and its first message must be the one about the closed period.
    const Case cases[] = {
        {"locked through 4", 4, kRent, false, "G/L CODE is LOCKED from PERIOD:01 to PERIOD:04"},
        {"period 5 passes", 5, kRent, false, ""},
        {"missing account", 3, "9999", false, "Unable to update journal with G/L Code: 9999"},
        {"closed period", 3, kRent, true, "FISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        db::Cursor& chart = session_->use("gl001", "setup");
        chart.setOrder("GL001A");
        // The index key is the company, two spaces and the account. The seek is asserted because
        // the lock would otherwise not be set on the rent account.
        ASSERT_TRUE(chart.seek(std::string(kCompany) + "  " + kRent));
        // The last locked period: with 4 here, period 4 is refused and period 5 goes through.
        chart.replace("gl1d9", Value::numeric(Decimal::fromInt(4)));
        session_->close("setup");
        if (c.closed) {
            db::Cursor& closed = session_->use("gl008", "setup");
            // The row sets the closed flag and nothing else.
            closed.append({{"gl803", Value::logical(true)}});
            session_->close("setup");
        }
        DirectChequeValues v = directCheque();
        v.period = c.period;
        // The date follows the period, so the date check passes and a refusal can only come from
        // the cause under test.
        v.date = day(2024, c.period, 10);
        v.lines[0].account = c.lineAccount;
        const DirectChequeResult r = saveCheque(v);
        if (!*c.message) {
            EXPECT_EQ(Outcome::Saved, r.outcome);
            continue;
        }
        EXPECT_EQ(Outcome::Refused, r.outcome);
        ASSERT_FALSE(r.messages.empty());
        EXPECT_NE(std::string::npos, r.messages[0].text.find(c.message)) << r.messages[0].text;
        expectNothingWritten();
    }
}

TEST_F(DirectChequeSaveTest, AFutureYearLineHasNoSequenceAndLeavesTheAccountsAlone) {
    DirectChequeValues v = directCheque();
    v.futureYear = true;
    // March of the year after, so the date agrees with period 3 of the future year and the save is
    // not stopped by the date check.
    v.date = day(2025, 3, 15);
    ASSERT_EQ(Outcome::Saved, saveCheque(v).outcome);
    EXPECT_TRUE(rows("gl003").empty());
    // The batch goes to gl007 with its bank row, and it balances there just as a current one does
    // in gl003.
    EXPECT_EQ(3u, rows("gl007").size());
    EXPECT_EQ(money("0.00"), journalSum("gl007"));
    // Covers both expense accounts and the bank: posting ahead must not move balances that belong
    // to the current or previous year.
    for (const char* account : {kRent, kRepairs, "1010"})
        for (const char* field : {"gl107", "gl153", "gl104"})
            EXPECT_EQ(money("0.00"), accountField(account, field)) << account << " " << field;
}

TEST_F(DirectChequeSaveTest, APreviousYearCarriesExpensesToRetainedEarningsAndBalancesToTheirOwn) {
    DirectChequeValues v = directCheque();
    v.previousYear = true;
    v.date = day(2023, 3, 15);
    // One expense line and one asset line, because the two carry forward differently. They still
    // add up to the cheque's 100.00.
    v.lines = {{kRent, "RENT", "", money("60.00")}, {kAsset, "DEPOSIT", "", money("40.00")}};
    const DirectChequeResult r = saveCheque(v);
    ASSERT_EQ(Outcome::Saved, r.outcome) << (r.messages.empty() ? "" : r.messages[0].text);
    EXPECT_EQ(3u, rows("gl004").size());
    // Period 3 of the previous year is gl119.
    EXPECT_EQ(money("60.00"), accountField(kRent, "gl119"));
    // In gl104 the expense's 60.00 shows under retained earnings and not under rent, while the
    // asset and the bank keep their own amounts. The carried figures balance: 60.00 + 40.00 -
    // 100.00 = 0.00.
    EXPECT_EQ(money("0.00"), accountField(kRent, "gl104"));
    EXPECT_EQ(money("60.00"), accountField(kRetained, "gl104"));
    EXPECT_EQ(money("40.00"), accountField(kAsset, "gl104"));
    EXPECT_EQ(money("-100.00"), accountField("1010", "gl104"));
}

TEST_F(DirectChequeSaveTest, AnEmptiedNumberQueuesTheChequeAndItsOnAccountItemCarriesTheSyncId) {
    // Set above the fixture's cheque number so that any change to the counter by the queued cheque
    // would show.
    setCounter(kCompany, "023", 250);
    DirectChequeValues v = directCheque();
    v.cheque = "";
    // The amount and the single line are changed together, so that the cheque still equals the sum
    // of its lines.
    v.amount = money("500.00");
    v.lines = {{kApControl, "ON ACCOUNT", "", money("500.00")}};
    const DirectChequeResult r = saveCheque(v);
    ASSERT_EQ(Outcome::Saved, r.outcome);
    EXPECT_TRUE(r.queued);
    // A cheque without a number is not yet a cheque on record: it waits in pa007, with no pa008
    // row and no outstanding item at the bank, though its batch is already posted.
    EXPECT_TRUE(live("pa008").empty());
    EXPECT_TRUE(live("gl006").empty());
    const auto queued = live("pa007");
    ASSERT_EQ(1u, queued.size());
    EXPECT_EQ(r.batchNumber, textOf(queued[0].at("pa714")));
    EXPECT_EQ(r.syncId, dec(queued[0].at("pa712")).scaled(0));
    // No number was used, so none is taken from the counter.
    EXPECT_EQ(250, counter(kCompany, "023").value_or(0));
    const auto onAccount = rowsWhere("pa001", "pa102", r.onAccount);
    ASSERT_EQ(1u, onAccount.size());
    EXPECT_EQ("O/A", textOf(onAccount[0].at("pa104")));
    EXPECT_EQ("-500.00", textOf(onAccount[0].at("pa106")));
    // With no cheque number to refer to, the item is tied to the queued cheque by the sync id. The
    // item of a numbered cheque has 0 here, as the next test shows.
    EXPECT_EQ(r.syncId, dec(onAccount[0].at("pa119")).scaled(0));
}

TEST_F(DirectChequeSaveTest, AnAPControlLineGivesASupplierAnOnAccountItemAndACustomerNone) {
    // The same control account line is saved twice, first for a supplier and then with the
    // supplier left empty.
    for (const char* supplier : {kSupplier, ""}) {
        SCOPED_TRACE(supplier);
        TearDown();
        SetUp();
        DirectChequeValues v = directCheque();
        v.supplier = supplier;
        v.amount = money("500.00");
        v.lines = {{kApControl, "ON ACCOUNT", "", money("500.00")}};
        const DirectChequeResult r = saveCheque(v);
        ASSERT_EQ(Outcome::Saved, r.outcome);
        // Without a supplier the save still passes, but there is no item to number, so counter 014
        // is not even created and nothing is added to the amount paid this year.
        if (!*supplier) {
            EXPECT_EQ("", r.onAccount);
            EXPECT_FALSE(counter(kCompany, "014").has_value());
            EXPECT_EQ(money("0.00"), paidThisYear());
            continue;
        }
        EXPECT_EQ("*100000", r.onAccount);
        const auto item = rowsWhere("pa001", "pa102", "*100000").at(0);
        // Negative, because the money paid stands in the supplier's favour until it is applied to
        // an invoice.
        EXPECT_EQ("-500.00", textOf(item.at("pa106")));
        EXPECT_EQ("100", textOf(item.at("pa108")));
        EXPECT_EQ(0, dec(item.at("pa119")).scaled(0));
        EXPECT_EQ(money("500.00"), paidThisYear());
    }
}

TEST_F(DirectChequeSaveTest, AVoidRecordsTheNumberAloneRaisesTheCounterAndStillAddsThePayee) {
    DirectChequeValues v = directCheque();
    v.voided = true;
    v.cheque = "345";
    // A void cheque is accepted without lines because nothing is posted. Its amount is left at the
    // fixture's value, yet the record below must show 0.00.
    v.lines.clear();
    v.addToMasterFile = true;
    v.book = PayeeBook::Supplier;
    const DirectChequeResult r = saveCheque(v);
    ASSERT_EQ(Outcome::Voided, r.outcome);
    const auto cheques = live("pa008");
    ASSERT_EQ(1u, cheques.size());
    EXPECT_EQ("{VOID} - ACME PARTS LTD", textOf(cheques[0].at("pa804")));
    EXPECT_EQ("0.00", textOf(cheques[0].at("pa808")));
    EXPECT_EQ("*", textOf(cheques[0].at("pa815")));
    EXPECT_EQ("", textOf(cheques[0].at("pa805")));
    // No batch is posted, so there is no sync id to record.
    EXPECT_EQ(0, dec(cheques[0].at("pa812")).scaled(0));
    for (const char* table : {"gl003", "gl006", "pa007"}) EXPECT_TRUE(rows(table).empty()) << table;
    // The number is used up even though the cheque is void: 345 moves the counter to 346.
    EXPECT_EQ(346, counter(kCompany, "023").value_or(0));
    EXPECT_EQ(money("0.00"), paidThisYear());
    // Voiding does not cancel the request to add the payee, who becomes a supplier under a new
    // code.
    EXPECT_EQ("+0001", r.supplierAdded);
    EXPECT_EQ(1u, rowsWhere("su001", "su101", "+0001").size());
}

TEST_F(DirectChequeSaveTest, TheNextChequeNumberIsOnlyEverRaised) {
    struct Case {
        const char* cheque;
        long long before, after;
    };
    // Only the digits at the front count: 100A gives 100 and so 101, while A100 gives no number
    // and leaves the counter at 1. A counter already at 250 is not pulled back to 101, but one at
    // 50 is raised.
    for (const Case c :
         {Case{"100A", 1, 101}, Case{"A100", 1, 1}, Case{"100", 250, 250}, Case{"100", 50, 101}}) {
        SCOPED_TRACE(c.cheque + std::string(" ") + std::to_string(c.before));
        TearDown();
        SetUp();
        setCounter(kCompany, "023", c.before);
        DirectChequeValues v = directCheque();
        v.cheque = c.cheque;
        ASSERT_EQ(Outcome::Saved, saveCheque(v).outcome);
        EXPECT_EQ(c.after, counter(kCompany, "023").value_or(0));
    }
}

TEST_F(DirectChequeSaveTest, TheCustomerBoxAsksAndPutsADebitNoteWithTheBatchOnTheAccount) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        TearDown();
        SetUp();
        DirectChequeValues v = directCheque();
        v.toCustomer = true;
        v.customer = kCustomer;
        const DirectChequeResult r = saveCheque(v, yes);
        // The question comes once whichever way it is answered, even though the date fits the
        // period.
        ASSERT_EQ(1u, asked.size());
        EXPECT_NE(std::string::npos, asked[0].text.find("ARE YOU SURE YOU WANT TO UPDATE?"));
        // A no ends the save before its first record, so neither the debit note nor the cheque's
        // own posting exists.
        if (!yes) {
            EXPECT_EQ(Outcome::Stopped, r.outcome);
            expectNothingWritten();
            continue;
        }
        ASSERT_EQ(Outcome::Saved, r.outcome);
        EXPECT_EQ("1000000", r.receivable);
        const auto notes = rowsWhere("ar001", "ar101", kCustomer);
        ASSERT_EQ(1u, notes.size());
        EXPECT_EQ("D/N", textOf(notes[0].at("ar104")));
        // Positive, since a debit note adds the cheque's amount to what the customer owes.
        EXPECT_EQ("100.00", textOf(notes[0].at("ar106")));
        EXPECT_EQ("100", textOf(notes[0].at("ar108")));
        EXPECT_EQ("*TSFR", textOf(notes[0].at("ar110")));
        EXPECT_EQ(r.batchNumber, textOf(notes[0].at("ar115")));
    }
}

TEST_F(DirectChequeSaveTest, PerLineModeRaisesTheStockVehicleOrTheDealAndIgnoresTheVehicleLines) {
    DirectChequeValues v = directCheque();
    // The two options together switch to costing by line, where a line's control number names the
    // vehicle and its account decides which cost is raised.
    v.costOption = true;
    v.applyLines = true;
    v.amount = money("24200.00");
    // ST100 is in stock and ST200 is sold. The five lines add up to the cheque: 20000.00 + 2600.00
    // + 100.00 + 1000.00 + 500.00 = 24200.00.
    v.lines = {{kNewStock, "PURCHASE", "ST100", money("20000.00")},
               {kGst, "GST", "ST100", money("2600.00")},
               {kRent, "CLEANING", "ST100", money("100.00")},
               {kNewStock, "SOLD ONE", "ST200", money("1000.00")},
               {kPst, "SOLD TAX", "ST200", money("500.00")}};
    // An amount that would be easy to see if it were applied: ve126 would go from 50.00 to
    // 1049.00.
    v.vehicles[0] = {"ST100", money("999.00")};
    ASSERT_EQ(Outcome::Saved, saveCheque(v).outcome);
    // The stock vehicle starts at 10000.00 and takes the purchase of 20000.00. The 100.00 of
    // cleaning names the same vehicle but is on the rent account, so it is left out.
    EXPECT_EQ(money("30000.00"), stockField("ve115").asDecimal());
    EXPECT_EQ(money("20000.00"), stockField("ve181").asDecimal());
    EXPECT_EQ(money("2600.00"), stockField("ve182").asDecimal());
    // The account of each raised cost is kept beside its amount, for the purchase and for the tax.
    EXPECT_EQ(kNewStock, textOf(stockField("ve175")));
    EXPECT_EQ(kGst, textOf(stockField("ve176")));
    EXPECT_EQ("*", textOf(stockField("ve171")));
    EXPECT_EQ(3, stockField("ve172").asDecimal().scaled(0));
    // The vehicle line is not applied.
    EXPECT_EQ(money("50.00"), stockField("ve126").asDecimal());
    EXPECT_TRUE(rows("ve002").empty());
    // The sold vehicle's deal takes the inventory line only.
    EXPECT_EQ(money("9000.00"), rowsWhere("cu001", "cu1a7", "ST200").at(0).at("cu1a4").asDecimal());
}

TEST_F(DirectChequeSaveTest, VehicleLineModeWritesCostLinesForStockAndSoldVehiclesOnly) {
    DirectChequeValues v = directCheque();
    // An amount of zero does not skip the line: it still writes a cost row of 0.00.
    v.vehicles[0] = {"ST100", money("0.00")};
    // The same vehicle named by its VIN; both rows must end up under its stock id, V-100.
    v.vehicles[1] = {kStockVin, money("25.00")};
    v.vehicles[2] = {"2FTFW1E50MFA00002", money("30.00")};  // sold, its stock id V-SOLD
    v.vehicles[3] = {"ST300", money("40.00")};              // sold, no stock id
    // Matches no vehicle. Like the sold one without a stock id, it gets no cost row and does not
    // stop the save.
    v.vehicles[4] = {"NOWHERE", money("45.00")};
    ASSERT_EQ(Outcome::Saved, saveCheque(v).outcome);
    // The starting 50.00 plus 0.00 and 25.00; the amounts of the sold and unknown vehicles stay
    // out.
    EXPECT_EQ(money("75.00"), stockField("ve126").asDecimal());
    std::vector<std::string> stock, sold;
    // Each row becomes one string, so a single comparison checks the fields, the number of rows
    // and their order.
    for (const auto& r : rows("ve002"))
        stock.push_back(textOf(r.at("ve200")) + " " + textOf(r.at("ve201")) + " " +
                        textOf(r.at("ve203")) + " " + textOf(r.at("ve204")) + " " +
                        textOf(r.at("ve205")) + " " + textOf(r.at("ve206")));
    for (const auto& r : rows("ve003"))
        sold.push_back(textOf(r.at("ve300")) + " " + textOf(r.at("ve305")));
    EXPECT_EQ((std::vector<std::string>{"V-100 100 RO ACME 0.00 ACME PARTS LTD",
                                        "V-100 100 RO ACME 25.00 ACME PARTS LTD"}),
              stock);
    EXPECT_EQ((std::vector<std::string>{"V-SOLD 30.00"}), sold);
    // Vehicle lines raise the repair cost only; the purchase cost stays where it was.
    EXPECT_EQ(money("10000.00"), stockField("ve115").asDecimal());
}

// Vehicle stock kept in a folder of its own is another database: the
// cheque's share there is pending work, done right after the commit or, cut
// off between the two commits, at the next open of the company.
class DirectChequeSharedStockTest : public DirectChequeSaveTest {
  protected:
    // The base comes first because the stock folder is opened from its installation. The vehicle
    // is added in a session that ends here, before any save starts. The company has an ST100 of
    // its own as well, which lets a test see which of the two was raised.
    void SetUp() override {
        DirectChequeSaveTest::SetUp();
        stock_.emplace(*installation_, "STOCK", true);
        db::Session s(*stock_);
        addStockVehicle(s);
    }
    void TearDown() override {
        // The hook is set for the whole program, so it is removed here too: a test that ends early
        // must not leave a throwing hook to the next one. The stock folder is then released before
        // the base takes down the installation it was opened from.
        db::setBetweenUnitCommits({});
        stock_.reset();
        DirectChequeSaveTest::TearDown();
    }
    DirectChequeValues sharedCheque() {
        DirectChequeValues v = directCheque();
        v.vehicleInventory = "STOCK/";
        v.vehicles[0] = {"ST100", money("60.00")};
        return v;
    }
    // Repair cost and number of cost rows in one string: "50.00 0" before a save and "110.00 1"
    // after the 60.00 of sharedCheque. It reads the first record, so it relies on the folder
    // holding a single vehicle.
    std::string stockCost() {
        db::Session s(*stock_);
        db::Cursor& v = s.use("ve001");
        v.goTop();
        return textOf(v.value("ve126")) + " " + std::to_string(s.use("ve002").recordCount());
    }
    // Opening the folder is what completes pending work, so the location is built and dropped at
    // once.
    void reopenCompany() { db::Location again(*installation_, location_->folder()); }
    std::optional<db::Location> stock_;
};

TEST_F(DirectChequeSharedStockTest, TheStockInAnotherFolderTakesTheVehicleLines) {
    ASSERT_EQ(Outcome::Saved, saveCheque(sharedCheque()).outcome);
    EXPECT_EQ("110.00 1", stockCost());
    // The company's own stock is untouched.
    EXPECT_EQ(money("50.00"), stockField("ve126").asDecimal());
    EXPECT_TRUE(rows("ve002").empty());
}

TEST_F(DirectChequeSharedStockTest, AShareCutOffAfterTheCommitLandsOnceAtTheNextOpen) {
    // A type of its own, so that EXPECT_THROW accepts only the hook's exception and not an error
    // raised by the save itself.
    struct CutOff {};
    // Throws after the company's commit and before the stock's, which leaves the cheque on record
    // and its share of the stock still to be done.
    db::setBetweenUnitCommits([] { throw CutOff(); });
    if (torq::testing::testBackend() != "sqlite") {
        // One server transaction holds both files: nothing comes between.
        ASSERT_EQ(Outcome::Saved, saveCheque(sharedCheque()).outcome);
    } else {
        EXPECT_THROW(saveCheque(sharedCheque()), CutOff);
        // The stock is as it was, although the save has already committed the cheque on the
        // company's side.
        EXPECT_EQ("50.00 0", stockCost());
    }
    // Taken off before the reopening, so that it cannot throw while the share is landed.
    db::setBetweenUnitCommits({});
    EXPECT_EQ(1u, live("pa008").size());
    // Opened twice on purpose: the first opening lands the share and the second must find nothing
    // left to do. A share applied again would give "170.00 2".
    reopenCompany();
    reopenCompany();
    EXPECT_EQ("110.00 1", stockCost());
}

}  // namespace
}  // namespace torq::payables

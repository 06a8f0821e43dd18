// The bank reconciliation's rules: the book balance, the figures, the bank
// list, the remembered choices, the outstanding list's windows, the batch
// view and the statement's lines, over one small company.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>

#include "ledger/bank_items.h"
#include "ledger/bank_reconciliation.h"
#include "ledger/ledger_tables.h"
#include "ledger/reconciliation_statement.h"
#include "ledger/tests/support/bank_rec_company.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"

namespace torq::ledger {
namespace {

using bank_testing::kBank;
using bank_testing::kCompany;
using bank_testing::kExpense;
using bank_testing::kOtherCompany;
using bank_testing::kSales;
using bank_testing::kSecondBank;

class BankReconciliationTest : public bank_testing::BankRecCompany {
  protected:
    static ReconciliationChoice choice(const char* bank, int period, const char* asOf,
                                       bool previous = false, bool future = false) {
        ReconciliationChoice c;
        c.bank = bank;
        c.period = period;
        c.asOf = *asOf ? day(asOf) : Date();
        c.previousYear = previous;
        c.futureYear = future;
        return c;
    }
    static std::string cents(const Decimal& d) { return d.rounded(2).toString(2); }

    // The lines as "col1|col2|col3|pg", blanks at the right of col1 dropped.
    static std::vector<std::string> printed(const ReconciliationStatement& s) {
        std::vector<std::string> out;
        for (const StatementLine& l : s.lines)
            out.push_back(std::string(utf8::trimRight(l.col1)) + "|" + l.col2 + "|" + l.col3 + "|" +
                          std::to_string(l.pg));
        return out;
    }

    std::string setting(const char* key) {
        db::Cursor& c = session_->use("de000", "look");
        c.setOrder("DEINDEX");
        const bool found = c.seek(std::string(kCompany) + "  " + key);
        std::string text = found ? std::string(utf8::trimRight(c.padded("dedata"))) : "<none>";
        session_->close("look");
        return text;
    }
    void setSetting(const char* key, const char* text) {
        db::Cursor& c = session_->use("de000", "look");
        c.setOrder("DEINDEX");
        ASSERT_TRUE(c.seek(std::string(kCompany) + "  " + key));
        c.replace("dedata", text);
        session_->close("look");
    }
    void dropSetting(const char* key) {
        db::Cursor& c = session_->use("de000", "look");
        c.setOrder("DEINDEX");
        ASSERT_TRUE(c.seek(std::string(kCompany) + "  " + key));
        c.markDeleted();
        session_->close("look");
    }
};

TEST_F(BankReconciliationTest, BookBalanceFollowsTheYearPeriodAndAsOfDate) {
    const struct {
        const char* what;
        ReconciliationChoice choice;
        const char* expected;
    } cases[] = {
        {"CY period 3 at 03-31", choice(kBank, 3, "2025-03-31"), "10000.00"},
        {"CY period 3 at 04-02 takes the later line", choice(kBank, 3, "2025-04-02"), "10050.00"},
        {"CY period 1: gl104 and the period-1 lines", choice(kBank, 1, "2025-03-31"), "8520.00"},
        {"CY with an empty as-of date counts no line", choice(kBank, 3, ""), "9900.00"},
        {"FY period 3: closing balance and FY period-3 lines up to the date",
         choice(kBank, 3, "2025-03-31", false, true), "10190.00"},
        {"FY wins over LY", choice(kBank, 3, "2025-03-31", true, true), "10190.00"},
        {"LY period 3: gl155, gl117, gl118 and LY period-3 lines up to the date",
         choice(kBank, 3, "2025-03-31", true), "5321.00"},
        {"LY period 3 before the second line", choice(kBank, 3, "2024-12-31", true), "5310.00"},
        {"no bank account", choice("", 3, "2025-03-31"), "0.00"},
        {"an account the chart lacks", choice("1999", 3, "2025-03-31"), "0.00"},
        {"the other bank has nothing", choice(kSecondBank, 3, "2025-03-31"), "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, cents(get_balance(*session_, kCompany, c.choice)));
    }
}

TEST_F(BankReconciliationTest, FiguresTotalTheOutstandingItemsUpToTheAsOfDate) {
    const struct {
        const char* what;
        ReconciliationChoice choice;
        const char* bankBalance;
        const char *book, *cheques, *deposits, *addedDeducted, *difference;
    } cases[] = {
        {"reconciles", choice(kBank, 3, "2025-03-31"), "9228.15", "10000.00", "600.00", "1250.00",
         "-121.85", "0.00"},
        {"bank side higher", choice(kBank, 3, "2025-03-31"), "9230.00", "10000.00", "600.00",
         "1250.00", "-121.85", "1.85"},
        {"the later cheque counts from its date", choice(kBank, 3, "2025-04-05"), "9228.15",
         "10050.00", "900.00", "1250.00", "-121.85", "-350.00"},
        {"before the transfer", choice(kBank, 3, "2025-03-19"), "0.00", "10000.00", "600.00",
         "0.00", "-25.00", "-10575.00"},
        {"the second bank", choice(kSecondBank, 3, "2025-03-31"), "25.00", "0.00", "50.00", "75.00",
         "0.00", "50.00"},
        {"no bank: every account's items, no book balance", choice("", 3, "2025-03-31"), "0.00",
         "0.00", "650.00", "1325.00", "-121.85", "796.85"},
        {"an empty as-of date counts nothing", choice(kBank, 3, ""), "100.00", "9900.00", "0.00",
         "0.00", "0.00", "-9800.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReconciliationFigures f =
            get_reconciliation(*session_, kCompany, c.choice, Decimal::parse(c.bankBalance));
        EXPECT_EQ(c.book, cents(f.bookBalance));
        EXPECT_EQ(c.cheques, cents(f.outstandingCheques));
        EXPECT_EQ(c.deposits, cents(f.deposits));
        EXPECT_EQ(c.addedDeducted, cents(f.addedDeducted));
        EXPECT_EQ(c.difference, cents(f.difference));
    }
}

// The analysis works the figures out to the same difference as the
// screen's, each side to its adjusted balance, and says which side is
// higher.
TEST_F(BankReconciliationTest, TheAnalysisBringsEachSideToItsAdjustedBalanceAndTheDifference) {
    ReconciliationFigures f;
    f.bookBalance = Decimal::parse("10000.00");
    f.outstandingCheques = Decimal::parse("1200.00");
    f.deposits = Decimal::parse("300.00");
    f.addedDeducted = Decimal::parse("-25.00");
    const struct {
        const char* bankBalance;
        const char* difference;
        const char* verdict;
    } cases[] = {
        {"10875.00", "0.00", "Reconciled"},
        {"10900.00", "25.00", "the adjusted bank balance is higher by 25.00"},
        {"10800.50", "-74.50", "the adjusted book balance is higher by 74.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bankBalance);
        const Decimal bank = Decimal::parse(c.bankBalance);
        ReconciliationFigures shown = f;
        shown.difference = bank - f.outstandingCheques + f.deposits - (f.bookBalance + f.addedDeducted);
        const ReconciliationAnalysis a = analyseReconciliation(shown, bank);
        ASSERT_EQ(4u, a.bankSide.size());
        ASSERT_EQ(3u, a.bookSide.size());
        EXPECT_EQ(c.bankBalance, cents(a.bankSide[0].amount));
        EXPECT_EQ("-1200.00", cents(a.bankSide[1].amount));
        EXPECT_EQ("300.00", cents(a.bankSide[2].amount));
        EXPECT_TRUE(a.bankSide[3].total);
        EXPECT_EQ(cents(bank - Decimal::parse("900.00")), cents(a.bankSide[3].amount));
        EXPECT_EQ("9975.00", cents(a.bookSide[2].amount));
        EXPECT_EQ(c.difference, cents(a.difference));
        EXPECT_EQ(cents(shown.difference), cents(a.difference)) << "the screen's difference";
        EXPECT_NE(std::string::npos, a.verdict.find(c.verdict)) << a.verdict;
    }
}

TEST_F(BankReconciliationTest, KindsOutsideTheTenCountInNoTotalAndGoOut) {
    item(kCompany, "SOMETHING ELSE", "2025-03-30", "999.00", kBank);
    const ReconciliationFigures f = get_reconciliation(
        *session_, kCompany, choice(kBank, 3, "2025-03-31"), Decimal::parse("9228.15"));
    EXPECT_EQ("0.00", cents(f.difference));
    const struct {
        const char* kind;
        const char* amount;
        int direction;
    } cases[] = {{"TRANSFERS", "-100.00", -1},      {"TRANSFERS", "0.00", +1},
                 {"TRANSFERS ", "100.00", +1},      {"EARNED INTEREST", "3.15", +1},
                 {"LOAN PAYMENTS", "5.00", -1},     {"DEPOSIT RECEIVED BY BANK", "1.00", +1},
                 {"OUTSTANDING CHECK", "1.00", -1}, {"SOMETHING ELSE", "1.00", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.direction, bankItemDirection(c.kind, Decimal::parse(c.amount)));
    }
    ASSERT_EQ(10u, bankItemKinds().size());
    EXPECT_STREQ("LOAN PAYAMENTS", findBankItemKind("LOAN PAYMENTS")->heading);
    EXPECT_EQ(nullptr, findBankItemKind("loan payments"));
}

TEST_F(BankReconciliationTest, TheStatementPrintsBothSidesAndTheDifference) {
    const std::vector<std::string> bookSide = {
        "|||1",
        "BALANCE PER GENERAL LEDGER||     10000.00|1",
        "|||1",
        "     ADD:|||1",
        "          EARNED INTEREST|||1",
        "          31 Mar 2025||         3.15|1",
        "|||1",
        "||-------------|1",
        "||         3.15|1",
        "|||1",
        "|||1",
        "     DEDUCT:|||1",
        "          SERVICE CHARGES|||1",
        "          15 Mar 2025||        25.00|1",
        "|||1",
        "          TRANSFERS|||1",
        "          20 Mar 2025         TO SAVINGS||       100.00|1",
        "|||1",
        "||-------------|1",
        "||       125.00|1",
        "|||1",
        "|||1",
        "||=============|1",
        "RECONCILED BALANCE||      9878.15|1",
        "||=============|1",
        "|||1",
    };
    const auto bankSide = [](const char* balance) {
        return std::vector<std::string>{
            "|||2",
            std::string("BALANCE PER BANK STATEMENT||") + balance + "|2",
            "|||2",
            "|||2",
            "     ADD:|||2",
            "          DEPOSITS RECEIVED BY BANK|||2",
            "          28 Mar 2025 000012  CASH RECEIPTS AND DEPOSITS||      1250.00|2",
            "|||2",
            "||-------------|2",
            "||      1250.00|2",
            "|||2",
            "|||2",
            "|||2",
            "     DEDUCT:|||2",
            "|||2",
            "          OUTSTANDING CHECKS|||2",
            "          12 Mar 2025 000007|102|       119.75|2",
            "           5 Mar 2025 000003  NORTHERN PARTS SUPPLY LIMITE|101|       480.25|2",
            "|||2",
            "||-------------|2",
            "||       600.00|2",
            "|||2",
            "|||2",
            "||=============|2",
        };
    };
    {
        SCOPED_TRACE("reconciled");
        const ReconciliationStatement s = calc_reconciliation(
            *session_, kCompany, choice(kBank, 3, "2025-03-31"), Decimal::parse("9228.15"));
        std::vector<std::string> expected = bookSide;
        for (const std::string& l : bankSide("      9228.15")) expected.push_back(l);
        expected.push_back("RECONCILED BALANCE||      9878.15|2");
        expected.push_back("||=============|2");
        expected.push_back("|||2");
        EXPECT_EQ(expected, printed(s));
    }
    {
        SCOPED_TRACE("1.85 apart");
        const ReconciliationStatement s = calc_reconciliation(
            *session_, kCompany, choice(kBank, 3, "2025-03-31"), Decimal::parse("9230.00"));
        std::vector<std::string> expected = bookSide;
        for (const std::string& l : bankSide("      9230.00")) expected.push_back(l);
        for (const char* l :
             {"RECONCILED BALANCE||      9880.00|2", "||=============|2", "|||2",
              "||*************|2", "DIFFERENCE||         1.85|2", "||*************|2", "|||2"})
            expected.push_back(l);
        EXPECT_EQ(expected, printed(s));
    }
}

TEST_F(BankReconciliationTest, TheStatementHeaderNamesTheCompanyDateAndBank) {
    session_->setDateFormat(DateFormat::British);
    const ReconciliationStatement s = calc_reconciliation(
        *session_, kCompany, choice(kBank, 3, "2025-03-31"), Decimal::parse("0"));
    EXPECT_EQ("BANK RECONCILIATION", s.header.rpt100);
    EXPECT_EQ("MAPLE MOTORS", s.header.rpt101);
    EXPECT_EQ("PETERBOROUGH, ON", s.header.rpt102);
    EXPECT_EQ("AsOf Date: 31/03/2025", s.header.rpt103);
    EXPECT_EQ(kBank, s.header.rpt104);

    fillStatementCursors(*session_, s);
    db::Cursor& rept = session_->cursor("rept");
    long long rows = 0;
    for (rept.goTop(); !rept.eof(); rept.skip()) ++rows;
    EXPECT_EQ(static_cast<long long>(s.lines.size()), rows);
    rept.goTop();
    rept.skip();
    EXPECT_EQ("BALANCE PER GENERAL LEDGER", rept.text("col1"));
    EXPECT_EQ("     10000.00", rept.padded("col3"));
    EXPECT_EQ("PETERBOROUGH, ON", session_->cursor("header1").text("rpt102"));
}

TEST_F(BankReconciliationTest, TheStatementEdges) {
    const auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    {
        SCOPED_TRACE("no bank entries: one page, straight to the bank side");
        const std::vector<std::string> l = printed(calc_reconciliation(
            *session_, kCompany, choice(kSecondBank, 3, "2025-03-31"), Decimal::parse("25.00")));
        ASSERT_GE(l.size(), 4u);
        EXPECT_EQ("BALANCE PER GENERAL LEDGER||         0.00|1", l[1]);
        EXPECT_EQ("BALANCE PER BANK STATEMENT||        25.00|1", l[3]);
        EXPECT_EQ(1, std::count(l.begin(), l.end(), "RECONCILED BALANCE||        50.00|1"));
        EXPECT_TRUE(has(l, "DIFFERENCE||        50.00|1"));
        EXPECT_TRUE(has(l, "          OUTSTANDING CHECKS|||1"));
    }
    {
        SCOPED_TRACE("only a negative transfer");
        item(kCompany, "TRANSFERS", "2025-03-01", "-10.00", "1300");
        const std::vector<std::string> l = printed(calc_reconciliation(
            *session_, kCompany, choice("1300", 3, "2025-03-31"), Decimal::parse("0")));
        ASSERT_GE(l.size(), 10u);
        EXPECT_EQ("     ADD:|||1", l[3]);
        EXPECT_EQ("||-------------|1", l[4]);
        EXPECT_EQ("||         0.00|1", l[5]);
        EXPECT_EQ("     DEDUCT:|||1", l[8]);
        EXPECT_EQ("          TRANSFERS|||1", l[9]);
        EXPECT_EQ("           1 Mar 2025||        10.00|1", l[10]);
        EXPECT_TRUE(has(l, "RECONCILED BALANCE||       -10.00|1"));
        EXPECT_TRUE(has(l, "DIFFERENCE||        10.00|2"));
        EXPECT_TRUE(has(l, "          OUTSTANDING CHECKS|||2") == false);
        EXPECT_TRUE(has(l, "||         0.00|2"));
    }
    {
        SCOPED_TRACE("an unknown kind alone gives page 2 with empty ADD and DEDUCT");
        item(kCompany, "ODD ONE", "2025-03-01", "5.00", "1400");
        const std::vector<std::string> l = printed(calc_reconciliation(
            *session_, kCompany, choice("1400", 3, "2025-03-31"), Decimal::parse("0")));
        ASSERT_GE(l.size(), 12u);
        EXPECT_EQ("     ADD:|||1", l[3]);
        EXPECT_EQ("||-------------|1", l[4]);
        EXPECT_EQ("     DEDUCT:|||1", l[8]);
        EXPECT_EQ("||-------------|1", l[9]);
        EXPECT_FALSE(has(l, "DIFFERENCE||         0.00|2"));
        EXPECT_TRUE(has(l, "BALANCE PER BANK STATEMENT||         0.00|2"));
    }
    {
        SCOPED_TRACE("an empty as-of date prints no item");
        const std::vector<std::string> l = printed(calc_reconciliation(
            *session_, kCompany, choice(kBank, 3, ""), Decimal::parse("9900.00")));
        EXPECT_FALSE(has(l, "     DEDUCT:|||2"));
        EXPECT_FALSE(has(l, "          OUTSTANDING CHECKS|||1"));
        EXPECT_FALSE(has(l, "DIFFERENCE||         0.00|1"));
    }
}

TEST_F(BankReconciliationTest, TheBankListTakesEachChartBankOnceCashFirst) {
    const auto setBanks = [&](std::vector<std::pair<const char*, const char*>> fields) {
        db::Cursor& gl005 = session_->use("gl005", "setup");
        gl005.setOrder("GL005A");
        ASSERT_TRUE(gl005.seek(std::string(kCompany) + "  "));
        for (const char* f : {"gl576", "gl503", "gl524", "gl525", "gl504", "gl526", "gl527",
                              "gl544", "gl545", "gl546"})
            gl005.replace(f, "");
        for (const auto& [f, v] : fields) gl005.replace(f, v);
        session_->close("setup");
    };
    const auto codes = [&] {
        std::string out;
        for (const AccountChoice& c : bankAccountChoices(*session_, kCompany))
            out += (out.empty() ? "" : ",") + c.account + "=" + c.description;
        return out;
    };
    addAccount(kCompany, "1020", "CURRENT ASSETS");
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> fields;
        const char* expected;
    } cases[] = {
        {"cash first",
         {{"gl576", "1020"}, {"gl503", kBank}, {"gl546", kSecondBank}},
         "1020=ACCOUNT 1020,1000=ACCOUNT 1000,1010=ACCOUNT 1010"},
        {"cash that is a bank goes in the bank's place",
         {{"gl576", kSecondBank}, {"gl503", kBank}, {"gl526", kSecondBank}},
         "1000=ACCOUNT 1000,1010=ACCOUNT 1010"},
        {"each once",
         {{"gl503", kBank}, {"gl524", kBank}, {"gl504", kSecondBank}},
         "1000=ACCOUNT 1000,1010=ACCOUNT 1010"},
        {"only chart accounts", {{"gl503", "7777"}, {"gl545", kBank}}, "1000=ACCOUNT 1000"},
        {"none", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setBanks(c.fields);
        EXPECT_EQ(c.expected, codes());
    }
}

TEST_F(BankReconciliationTest, RememberedChoicesAreSoughtAndReplacedNeverCreated) {
    const Date today = day("2025-06-30");
    RememberedChoices r = readRememberedChoices(*session_, kCompany, 3, today);
    EXPECT_EQ("", r.bank);
    EXPECT_EQ("0.00", cents(r.bankBalance));
    EXPECT_EQ(today, r.asOf);
    EXPECT_EQ(3, r.period);

    EXPECT_TRUE(rememberBank(*session_, kCompany, kSecondBank));
    EXPECT_TRUE(rememberBankBalance(*session_, kCompany, Decimal::parse("9228.15")));
    EXPECT_TRUE(rememberAsOf(*session_, kCompany, day("2025-03-31")));
    EXPECT_TRUE(rememberPeriod(*session_, kCompany, 11));
    EXPECT_EQ("1010", setting("001"));
    EXPECT_EQ("        9228.15", setting("002"));
    EXPECT_EQ("2025-03-31", setting("004"));
    EXPECT_EQ("11", setting("008"));

    // Another user, with another date setting, reads the same day.
    auto other = newSession();
    other->setDateFormat(DateFormat::British);
    r = readRememberedChoices(*other, kCompany, 3, today);
    EXPECT_EQ(kSecondBank, r.bank);
    EXPECT_EQ("9228.15", cents(r.bankBalance));
    EXPECT_EQ(day("2025-03-31"), r.asOf);
    EXPECT_EQ(11, r.period);

    const struct {
        const char* what;
        const char* key;
        const char* stored;
        const char* asOf;
        int period;
    } cases[] = {
        {"an older short date by the reader's setting", "004", "03/31/2025", "2025-03-31", 11},
        {"an empty date starts at today", "004", "", "2025-06-30", 11},
        {"an unreadable date starts at today", "004", "31/31/2025", "2025-06-30", 11},
        {"period 0 starts at the current period", "008", " 0", "2025-06-30", 3},
        {"period 13 starts at the current period", "008", "13", "2025-06-30", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setSetting(c.key, c.stored);
        r = readRememberedChoices(*session_, kCompany, 3, today);
        EXPECT_EQ(day(c.asOf), r.asOf);
        EXPECT_EQ(c.period, r.period);
    }
    EXPECT_TRUE(rememberAsOf(*session_, kCompany, Date()));
    EXPECT_EQ("", setting("004"));

    dropSetting("001");
    EXPECT_FALSE(rememberBank(*session_, kCompany, kBank));
    EXPECT_EQ("<none>", setting("001"));
    EXPECT_EQ("", readRememberedChoices(*session_, kCompany, 3, today).bank);
    EXPECT_FALSE(rememberPeriod(*session_, kOtherCompany, 4));
}

TEST_F(BankReconciliationTest, TheListReadsTheOutstandingItemsAWindowAtATime) {
    const auto all = [&](BankItemList list, int window, bool backwards) {
        std::vector<std::string> out;
        std::optional<BankItemRow> last;
        for (;;) {
            const auto rows =
                backwards ? bankItemsBefore(*session_, list, last ? &*last : nullptr, window)
                          : bankItemsAfter(*session_, list, last ? &*last : nullptr, window);
            for (const BankItemRow& r : rows)
                out.push_back(r.date.toDtos().substr(4) + " " + r.kind + " " +
                              r.amount.toString(2) + (r.cheque.empty() ? "" : " #" + r.cheque));
            if (int(rows.size()) < window) break;
            last = rows.back();
        }
        if (backwards) std::reverse(out.begin(), out.end());
        return out;
    };
    const std::vector<std::string> byDate = {"0305 OUTSTANDING CHECK 480.25 #101",
                                             "0312 OUTSTANDING CHECK 119.75 #102",
                                             "0315 SERVICE CHARGES 25.00",
                                             "0320 TRANSFERS -100.00",
                                             "0328 DEPOSIT RECEIVED BY BANK 1250.00",
                                             "0331 EARNED INTEREST 3.15",
                                             "0405 OUTSTANDING CHECK 300.00 #103"};
    const struct {
        const char* what;
        BankItemList list;
        std::vector<std::string> expected;
    } cases[] = {
        {"bank 1000 by date", {kCompany, kBank}, byDate},
        {"deposits",
         {kCompany, kBank, BankItemFilter::Deposits},
         {"0328 DEPOSIT RECEIVED BY BANK 1250.00"}},
        {"cheques",
         {kCompany, kBank, BankItemFilter::Cheques},
         {"0305 OUTSTANDING CHECK 480.25 #101", "0312 OUTSTANDING CHECK 119.75 #102",
          "0405 OUTSTANDING CHECK 300.00 #103"}},
        {"other",
         {kCompany, kBank, BankItemFilter::Other},
         {"0315 SERVICE CHARGES 25.00", "0320 TRANSFERS -100.00", "0331 EARNED INTEREST 3.15"}},
        {"by cheque number, then date, then kind",
         {kCompany, kBank, BankItemFilter::All, BankItemOrder::ByCheque},
         {"0315 SERVICE CHARGES 25.00", "0320 TRANSFERS -100.00",
          "0328 DEPOSIT RECEIVED BY BANK 1250.00", "0331 EARNED INTEREST 3.15",
          "0305 OUTSTANDING CHECK 480.25 #101", "0312 OUTSTANDING CHECK 119.75 #102",
          "0405 OUTSTANDING CHECK 300.00 #103"}},
        {"every bank account",
         {kCompany, ""},
         {"0305 OUTSTANDING CHECK 480.25 #101", "0312 OUTSTANDING CHECK 119.75 #102",
          "0315 SERVICE CHARGES 25.00", "0320 TRANSFERS -100.00",
          "0328 DEPOSIT RECEIVED BY BANK 1250.00", "0331 EARNED INTEREST 3.15",
          "0405 OUTSTANDING CHECK 300.00 #103", "0302 OUTSTANDING CHECK 50.00 #101",
          "0303 DEPOSIT RECEIVED BY BANK 75.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int window : {1, 2, 50}) {
            SCOPED_TRACE(window);
            EXPECT_EQ(c.expected, all(c.list, window, false));
            EXPECT_EQ(c.expected, all(c.list, window, true));
        }
    }
    EXPECT_EQ(7, bankItemCount(*session_, {kCompany, kBank}));
    EXPECT_EQ(9, bankItemCount(*session_, {kCompany, ""}));
    EXPECT_EQ(std::nullopt, bankItemCount(*session_, {kCompany, kBank, BankItemFilter::Other}));
}

TEST_F(BankReconciliationTest, ItemsOfAPostedEntryAreListedWithTheirBatch) {
    EntryLine deposit = line(kBank, kSales, "125.50", "COUNTER SALES");
    deposit.deposit = true;
    deposit.date = day("2025-03-20");
    EntryLine cheque = line(kExpense, kBank, "99.99", "RENT");
    cheque.cheque = true;
    cheque.chequeNumber = "000555";
    cheque.date = day("2025-03-21");
    GlBatch batch;
    batch.year = FiscalYear::Current;
    batch.period = 3;
    batch.lines = {deposit, cheque};
    const PostingResult r = post_gl_batch(*session_, context(), batch, {});
    ASSERT_TRUE(r.posted);
    std::vector<std::string> listed;
    for (const BankItemRow& row :
         bankItemsAfter(*session_, {kCompany, kBank, BankItemFilter::All}, nullptr, 50))
        if (row.description == "COUNTER SALES" || row.description == "RENT")
            listed.push_back(row.kind + " " + row.reference + " " + row.cheque);
    const std::string batchNumber = r.batchNumber;
    EXPECT_EQ((std::vector<std::string>{"DEPOSIT RECEIVED BY BANK " + batchNumber + " ",
                                        "OUTSTANDING CHECK " + batchNumber + " 000555"}),
              listed);

    const int lines =
        display_glbatch(*session_, kCompany, {"MAPLE MOTORS", "PETERBOROUGH"}, batchNumber);
    EXPECT_EQ(4, lines);
    db::Cursor& view = session_->cursor("TMP_GLBATCH");
    std::vector<std::string> rows;
    for (view.goTop(); !view.eof(); view.skip())
        rows.push_back(view.text("t103") + "|" + view.padded("t104x") + "|" + view.text("t105") +
                       "|" + view.padded("t106x") + "|" + view.text("t107") + view.text("t108"));
    EXPECT_EQ((std::vector<std::string>{"1000|       125.50|********|*************|X",
                                        "********|*************|4000|       125.50|X",
                                        "5000|        99.99|********|*************|X",
                                        "********|*************|1000|        99.99|X"}),
              rows);
    db::Cursor& head = session_->cursor("header1");
    EXPECT_EQ(batchNumber, head.text("batch100"));
    EXPECT_EQ(3, head.integer("period100"));
    EXPECT_EQ("225.49", cents(head.decimal("amt100")));
    EXPECT_EQ("225.49", cents(head.decimal("amt101")));
    EXPECT_EQ(0, display_glbatch(*session_, kCompany, {}, "999999"));
    EXPECT_EQ(0, display_glbatch(*session_, kOtherCompany, {}, batchNumber));
}

}  // namespace
}  // namespace torq::ledger

namespace torq::ledger {
namespace {

TEST(BankItemSchema, ACompanyOfTheEarlierStepGainsTheChequeOrderWithItsItemsKept) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    auto now = std::make_shared<db::Catalogue>();
    declareTables(*now);
    auto earlier = std::make_shared<db::Catalogue>();
    for (db::TableDecl table : now->tables(db::DatabaseKind::Company)) {
        if (table.name == "gl006") table.tags.pop_back();
        earlier->declare(db::DatabaseKind::Company, table);
    }
    earlier->requireVersion(db::DatabaseKind::Company, kBankItemRoomStep);
    {
        db::Installation installation(root, earlier, torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        db::Cursor& items = session.use("gl006");
        for (const char* cheque : {"300", "100", "200"})
            items.append({{"gl600", Value::character("ABC")},
                          {"gl601", Value::character(kChequeKind)},
                          {"gl606", Value::character(cheque)},
                          {"gl607", Value::character("1000")},
                          {"gl608", Value::character(" ")}});
    }
    EXPECT_EQ(kBankHistoryStep, now->version(db::DatabaseKind::Company));
    db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
    db::Location location(installation, "LOC1");
    EXPECT_EQ(kBankHistoryStep, location.companyDatabase()->schemaVersion());
    db::Session session(location);
    std::vector<std::string> cheques;
    for (const BankItemRow& r : bankItemsAfter(
             session, {"ABC", "1000", BankItemFilter::All, BankItemOrder::ByCheque}, nullptr, 10))
        cheques.push_back(r.cheque);
    EXPECT_EQ((std::vector<std::string>{"100", "200", "300"}), cheques);
}

}  // namespace
}  // namespace torq::ledger

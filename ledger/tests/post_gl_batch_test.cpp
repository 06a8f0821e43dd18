// The posting rule over a two-company chart of accounts: the fields each
// fiscal year changes, the refusals and their messages, bank items, counters
// at their wrap, the control-number rule and the unit of work.
#include "ledger/post_gl_batch.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ledger/period_checks.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "support/ledger_fixture.h"

namespace torq::ledger {
namespace {

using testing::AccountChanges;
using testing::amount;
using testing::kBank;
using testing::kCompany;
using testing::kExpense;
using testing::kOtherCompany;
using testing::kReceivable;
using testing::kRetained;
using testing::kSales;

// company + account as the snapshots key them.
std::string key(const std::string& company, const std::string& account) {
    std::string k = company;
    k.resize(5, ' ');
    std::string a = account;
    a.resize(8, ' ');
    return k + a;
}

// The journal rows of one company in a table.
using Rows = std::vector<std::map<std::string, Value>>;

class PostGlBatchTest : public testing::LedgerTest {
  protected:
    PostingResult post(GlBatch batch, const PostingChecks& checks = {},
                       const std::string& company = kCompany) {
        return post_gl_batch(*session_, context(company), batch, checks);
    }

    static GlBatch batch(FiscalYear year, int period, std::vector<EntryLine> lines) {
        GlBatch b;
        b.year = year;
        b.period = period;
        b.lines = std::move(lines);
        return b;
    }

    Rows companyRows(const std::string& table, const std::string& company = kCompany) {
        Rows out;
        const std::string prefix =
            table == "gl006" ? "gl6" : journalField(yearOf(table), 0).substr(0, 3);
        std::string padded = company;
        padded.resize(5, ' ');
        for (auto& row : rows(table))
            if (row.at(prefix + "00").asString() == padded) out.push_back(std::move(row));
        return out;
    }

    static FiscalYear yearOf(const std::string& table) {
        if (table == "gl003") return FiscalYear::Current;
        if (table == "gl007") return FiscalYear::Future;
        return FiscalYear::Previous;
    }

    // Posts `b` and expects it refused with `messages`, nothing written.
    void expectRefused(const GlBatch& b, const std::vector<LedgerMessage>& messages,
                       const PostingChecks& checks = {}, const PostingContext* ctx = nullptr) {
        const auto before = snapshot();
        const auto counts = rowCounts();
        const PostingResult r = post_gl_batch(*session_, ctx ? *ctx : context(), b, checks);
        EXPECT_FALSE(r.posted);
        EXPECT_EQ(messages, r.messages);
        EXPECT_EQ(AccountChanges{}, changes(before, snapshot()));
        EXPECT_EQ(counts, rowCounts());
    }
};

TEST_F(PostGlBatchTest, EachFiscalYearChangesExactlyItsFieldsAndWritesItsTable) {
    struct Case {
        FiscalYear year;
        int period;
        const char* debit;
        const char* credit;
        AccountChanges expected;
        const char* table;
        long long firstSequence;  // of the debit line; 0 for FY
    };
    const Decimal up = amount("100.00"), down = -amount("100.00");
    const Decimal in = amount("250.00"), out = -amount("250.00");
    const Decimal one = Decimal::fromInt(1);
    const std::string bank = key(kCompany, kBank), expense = key(kCompany, kExpense),
                      retained = key(kCompany, kRetained), receivable = key(kCompany, kReceivable),
                      sales = key(kCompany, kSales);
    const Case cases[] = {
        {FiscalYear::Current,
         5,
         kExpense,
         kBank,
         {{expense, {{"gl109", up}, {"gl153", one}}}, {bank, {{"gl109", down}, {"gl153", one}}}},
         "gl003",
         8},
        {FiscalYear::Current,
         6,
         kExpense,
         kBank,
         {{expense, {{"gl110", up}, {"gl153", one}}}, {bank, {{"gl110", down}, {"gl153", one}}}},
         "gl003",
         8},
        {FiscalYear::Previous,
         3,
         kExpense,
         kBank,
         {{expense, {{"gl119", up}, {"gl154", one}}},
          {bank, {{"gl119", down}, {"gl104", down}, {"gl154", one}}},
          {retained, {{"gl104", up}}}},
         "gl004",
         13},
        {FiscalYear::Previous,
         7,
         kReceivable,
         kSales,
         {{receivable, {{"gl123", in}, {"gl104", in}, {"gl154", one}}},
          {sales, {{"gl123", out}, {"gl154", one}}},
          {retained, {{"gl104", out}}}},
         "gl004",
         13},
        {FiscalYear::SecondBack,
         1,
         kExpense,
         kBank,
         {{expense, {{"gl162", up}, {"gl154", one}}},
          {bank, {{"gl162", down}, {"gl155", down}, {"gl104", down}, {"gl154", one}}},
          {retained, {{"gl155", up}, {"gl104", up}}}},
         "gl004x2",
         13},
        {FiscalYear::ThirdBack,
         12,
         kExpense,
         kBank,
         {{expense, {{"gl198", up}, {"gl154", one}}},
          {bank,
           {{"gl198", down}, {"gl161", down}, {"gl155", down}, {"gl104", down}, {"gl154", one}}},
          {retained, {{"gl161", up}, {"gl155", up}, {"gl104", up}}}},
         "gl004x3",
         13},
        {FiscalYear::Future, 1, kExpense, kBank, {}, "gl007", 0},
    };
    int batchNumber = 10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(fiscalYearCode(c.year)) + " period " + std::to_string(c.period));
        const auto before = snapshot();
        auto counts = rowCounts();
        const char* value = c.credit == std::string(kSales) ? "250.00" : "100.00";
        const PostingResult r = post(batch(c.year, c.period, {line(c.debit, c.credit, value)}));
        ASSERT_TRUE(r.posted);
        EXPECT_EQ(c.expected, changes(before, snapshot()));

        counts[c.table] += 2;
        counts["bc001"] = 2;
        EXPECT_EQ(counts, rowCounts());
        const Rows lines = companyRows(c.table);
        ASSERT_LE(2u, lines.size());
        const std::string p = journalField(yearOf(c.table), 0).substr(0, 3);
        const std::string number = "0" + std::to_string(batchNumber);
        EXPECT_EQ(number, r.batchNumber);
        for (int side = 0; side < 2; ++side) {
            const auto& row = lines[lines.size() - 2 + side];
            EXPECT_EQ(Value::character(side == 0 ? c.debit : c.credit), row.at(p + "01"));
            EXPECT_EQ(Decimal::fromInt(c.period), row.at(p + "02").asDecimal());
            EXPECT_EQ(Decimal::fromInt(c.firstSequence), row.at(p + "03").asDecimal());
            const Decimal a = amount(value);
            EXPECT_EQ(side == 0 ? a : -a, row.at(p + "07").asDecimal());
            EXPECT_EQ(Value::character(number), row.at(p + "08"));
            EXPECT_EQ(Decimal::fromInt(r.syncId), row.at(p + "14").asDecimal());
            EXPECT_EQ(Value::character("CLERK"), row.at(p + "19"));
            EXPECT_EQ(Value::character(""), row.at(p + "20"));
            EXPECT_EQ(Value::date(Date::fromYmd(2024, 5, 15)), row.at(p + "04"));
            EXPECT_EQ(Value::character("J/E"), row.at(p + "05"));
        }
        EXPECT_EQ(batchNumber, counter(kCompany, "002"));
        EXPECT_EQ(r.syncId, counter(kCompany, "021"));
        ++batchNumber;
        // The next case starts from the same counters.
        session_->begin();
        for (const char* account : {kBank, kExpense, kRetained, kReceivable, kSales}) {
            setAccountField(kCompany, account, "gl153", Value::numeric(Decimal::fromInt(7)));
            setAccountField(kCompany, account, "gl154", Value::numeric(Decimal::fromInt(12)));
        }
        session_->commit();
    }
}

TEST_F(PostGlBatchTest, BothSidesOnOneAccountTakeConsecutiveSequenceNumbers) {
    ASSERT_TRUE(post(batch(FiscalYear::Current, 2, {line(kBank, kBank, "10.00")})).posted);
    const Rows lines = companyRows("gl003");
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(Decimal::fromInt(8), lines[0].at("gl303").asDecimal());
    EXPECT_EQ(Decimal::fromInt(9), lines[1].at("gl303").asDecimal());
    EXPECT_EQ(Value::numeric(Decimal::fromInt(9)), accountField(kCompany, kBank, "gl153"));
    EXPECT_EQ(Value::numeric(Decimal()), accountField(kCompany, kBank, "gl106"));
}

TEST_F(PostGlBatchTest, AmountsAreSignedAndRoundedToCentsAlike) {
    EntryLine l = line(kExpense, kBank, "0");
    l.debitAmount = amount("10.005");
    l.creditAmount = amount("10.005");
    EntryLine only = line(kExpense, "", "0.004");
    EntryLine empty;
    ASSERT_TRUE(post(batch(FiscalYear::Current, 1, {l, l, only, empty})).posted);
    EXPECT_EQ(amount("20.02"), accountField(kCompany, kExpense, "gl105").asDecimal());
    EXPECT_EQ(amount("-20.02"), accountField(kCompany, kBank, "gl105").asDecimal());
    EXPECT_EQ(5u, companyRows("gl003").size());
}

TEST_F(PostGlBatchTest, ClosedPeriodsRefuseWithTheirMessageAndChangeNothing) {
    const struct {
        FiscalYear year;
        const char* flag;
        bool refused;
    } cases[] = {
        {FiscalYear::Current, "gl804", true},    {FiscalYear::Current, "gl816", false},
        {FiscalYear::Previous, "gl816", true},   {FiscalYear::Previous, "gl804", false},
        {FiscalYear::SecondBack, "gl816", true}, {FiscalYear::ThirdBack, "gl816", true},
        {FiscalYear::Future, "gl804", false},    {FiscalYear::Future, "gl816", false},
        {FiscalYear::Current, "gl803", false},
    };
    const LedgerMessage closed{
        "   :SYSTEM MESSAGE:\nFISCAL PERIOD #4 HAS BEEN PERMANENTLY CLOSED AND CAN'T BE MODIFIED",
        16, "Warning", false};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(fiscalYearCode(c.year)) + " " + c.flag);
        setClosed(c.flag, true);
        const GlBatch b = batch(c.year, 4, {line(kExpense, kBank, "1.00")});
        EXPECT_EQ(c.refused, isPeriodClosed(*session_, c.year, 4));
        if (c.refused)
            expectRefused(b, {closed});
        else
            EXPECT_TRUE(post(b).posted);
        setClosed(c.flag, false);
    }
    setClosed("gl804", true);
    PostingChecks unchecked;
    unchecked.closedPeriod = false;
    EXPECT_TRUE(
        post(batch(FiscalYear::Current, 4, {line(kExpense, kBank, "1.00")}), unchecked).posted);
}

TEST_F(PostGlBatchTest, LockedAccountsRefuseWithOneMessagePerLockedSide) {
    setAccountField(kCompany, kBank, "gl1d9", Value::numeric(Decimal::fromInt(3)));
    setAccountField(kCompany, kExpense, "gl1e0", Value::numeric(Decimal::fromInt(2)));
    const struct {
        FiscalYear year;
        int period;
        bool locked;
    } cases[] = {
        {FiscalYear::Current, 1, true},     {FiscalYear::Current, 3, true},
        {FiscalYear::Current, 4, false},    {FiscalYear::Previous, 1, true},
        {FiscalYear::Previous, 2, true},    {FiscalYear::Previous, 3, false},
        {FiscalYear::SecondBack, 2, true},  {FiscalYear::ThirdBack, 2, true},
        {FiscalYear::ThirdBack, 12, false}, {FiscalYear::Future, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(fiscalYearCode(c.year)) + " period " + std::to_string(c.period));
        const GlBatch b = batch(c.year, c.period, {line(kExpense, kBank, "1.00")});
        if (!c.locked) {
            EXPECT_TRUE(post(b).posted);
            continue;
        }
        const bool current = c.year == FiscalYear::Current;
        const LedgerMessage lock{
            std::string("[ SYSTEM INTEGRITY ]\nUNABLE to UPDATE JOURNAL with "
                        "G/L CODE: ") +
                (current ? "1000" : "5000") +
                "\nG/L CODE is LOCKED from PERIOD:01 to PERIOD:" + (current ? "03" : "02"),
            16, "Warning", true};
        expectRefused(b, {lock});
        EXPECT_TRUE(
            accountLock(*session_, kCompany, c.year, c.period, current ? kBank : kExpense).locked);
    }
    // Every side is tested: locked and unknown accounts in line order, debit first.
    const GlBatch b =
        batch(FiscalYear::Current, 2, {line(kBank, kExpense, "1.00"), line("7777", kBank, "2.00")});
    expectRefused(b, {accountLockedMessage(kBank, 3), accountNotFoundMessage("7777"),
                      accountLockedMessage(kBank, 3)});
    EXPECT_FALSE(accountLock(*session_, kOtherCompany, FiscalYear::Current, 2, kBank).locked);
}

TEST_F(PostGlBatchTest, AnUnknownAccountRefusesTheBatchBeforeAnythingIsWritten) {
    addAccount(kOtherCompany, "6000", "EXPENSE");
    const LedgerMessage missing{"Unable to update journal with G/L Code: 6000", 48, "Warning",
                                false};
    for (FiscalYear year : {FiscalYear::Current, FiscalYear::Previous, FiscalYear::Future}) {
        SCOPED_TRACE(std::string(fiscalYearCode(year)));
        expectRefused(batch(year, 1,
                            {line(kExpense, kBank, "5.00"), line("6000", kBank, "7.00"),
                             line(kExpense, "123456789", "1.00")}),
                      {missing, accountNotFoundMessage("123456789")});
    }
    EXPECT_EQ(std::nullopt, counter(kCompany, "002"));
    EXPECT_EQ(std::nullopt, counter(kCompany, "021"));
}

TEST_F(PostGlBatchTest, DepositsAndChequesMakeBankItemsOnTheirSideOnly) {
    EntryLine deposit = line(kBank, kSales, "125.50", std::string(60, 'D'));
    deposit.deposit = true;
    EntryLine cheque = line(kExpense, kBank, "99.99", "RENT");
    cheque.cheque = true;
    cheque.chequeNumber = "001234";
    EntryLine wrongSides = line(kBank, "", "1.00");
    wrongSides.cheque = true;
    EntryLine wrongSidesToo = line("", kBank, "2.00");
    wrongSidesToo.deposit = true;
    EntryLine carried = line(kBank, kExpense, "3.00");
    carried.carriedCheque = true;
    carried.carriedDeposit = true;
    const PostingResult r =
        post(batch(FiscalYear::Current, 3, {deposit, cheque, wrongSides, wrongSidesToo, carried}));
    ASSERT_TRUE(r.posted);
    EXPECT_EQ(2, r.bankItems);

    const Rows items = companyRows("gl006");
    ASSERT_EQ(2u, items.size());
    const struct {
        const char* kind;
        const char* description;
        const char* amount;
        const char* cheque;
    } expected[] = {{"DEPOSIT RECEIVED BY BANK", "", "125.50", ""},
                    {"OUTSTANDING CHECK", "RENT", "99.99", "001234"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].kind);
        const auto& item = items[i];
        EXPECT_EQ(Value::character(expected[i].kind), item.at("gl601"));
        EXPECT_EQ(Value::date(Date::fromYmd(2024, 5, 15)), item.at("gl602"));
        EXPECT_EQ(Value::character(r.batchNumber), item.at("gl603"));
        EXPECT_EQ(Value::character(i == 0 ? std::string(50, 'D') : expected[i].description),
                  item.at("gl604"));
        EXPECT_EQ(amount(expected[i].amount), item.at("gl605").asDecimal());
        EXPECT_EQ(Value::character(expected[i].cheque), item.at("gl606"));
        EXPECT_EQ(Value::character(kBank), item.at("gl607"));
        EXPECT_EQ(Value::character(""), item.at("gl608"));
        EXPECT_EQ(Decimal::fromInt(r.syncId), item.at("gl609").asDecimal());
    }

    const Rows lines = companyRows("gl003");
    ASSERT_EQ(8u, lines.size());
    const struct {
        bool cheque, deposit;
        const char* chequeNumber;
    } flags[] = {{false, true, ""}, {false, true, ""}, {true, false, ""}, {true, false, "001234"},
                 {true, false, ""}, {false, true, ""}, {true, true, ""},  {true, true, ""}};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Value::logical(flags[i].cheque), lines[i].at("gl309"));
        EXPECT_EQ(Value::logical(flags[i].deposit), lines[i].at("gl310"));
        EXPECT_EQ(Value::character(flags[i].chequeNumber), lines[i].at("gl312"));
    }
}

TEST_F(PostGlBatchTest, FutureYearLinesMakeBankItemsAndTakeNoSequenceNumbers) {
    EntryLine deposit = line(kBank, kSales, "10.00");
    deposit.deposit = true;
    const auto before = snapshot();
    const PostingResult r = post(batch(FiscalYear::Future, 2, {deposit}));
    ASSERT_TRUE(r.posted);
    EXPECT_EQ(AccountChanges{}, changes(before, snapshot()));
    const Rows items = companyRows("gl006");
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(Decimal::fromInt(r.syncId), items[0].at("gl609").asDecimal());
    EXPECT_EQ(Value::character(r.batchNumber), items[0].at("gl603"));
    for (const auto& row : companyRows("gl007")) {
        EXPECT_EQ(Decimal(), row.at("gl703").asDecimal());
        EXPECT_EQ(Value::character(r.batchNumber), row.at("gl708"));
    }
}

TEST_F(PostGlBatchTest, BatchNumbersAndSyncIdsFollowTheirCountersAndWrap) {
    const struct {
        std::optional<long long> batchCounter, syncCounter;
        shell::Drawer drawer;
        const char* batchNumber;
        long long syncId;
    } cases[] = {
        {std::nullopt, std::nullopt, shell::Drawer::JournalEntry, "010000", 1},
        {999999, 9999999, shell::Drawer::JournalEntry, "010000", 2},
        {999999, 41, shell::Drawer::OtherScreen, "010001", 42},
        {12344, 9999998, shell::Drawer::OtherScreen, "012345", 9999999},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.batchNumber);
        // A company of its own per case, with the accounts of the batch.
        const std::string company = "C" + std::to_string(++round);
        addAccount(company, kBank, "CURRENT ASSETS");
        addAccount(company, kExpense, "EXPENSE");
        if (c.batchCounter) setCounter(company, "002", *c.batchCounter);
        if (c.syncCounter) setCounter(company, "021", *c.syncCounter);
        PostingContext ctx = context(company);
        ctx.drawer = c.drawer;
        const PostingResult r = post_gl_batch(
            *session_, ctx, batch(FiscalYear::Current, 1, {line(kExpense, kBank, "1.00")}));
        ASSERT_TRUE(r.posted);
        EXPECT_EQ(c.batchNumber, r.batchNumber);
        EXPECT_EQ(c.syncId, r.syncId);
        EXPECT_EQ(std::stoll(c.batchNumber), counter(company, "002"));
        EXPECT_EQ(c.syncId, counter(company, "021"));
    }
    // A batch that has its number keeps it and draws none.
    GlBatch numbered = batch(FiscalYear::Current, 1, {line(kExpense, kBank, "1.00")});
    numbered.batchNumber = "054321";
    const PostingResult r = post(numbered);
    EXPECT_EQ("054321", r.batchNumber);
    EXPECT_EQ(std::nullopt, counter(kCompany, "002"));
    EXPECT_EQ("010000", get_batch_number(*session_, kCompany));
    EXPECT_EQ("010001", get_batch_number(*session_, kCompany));
}

TEST_F(PostGlBatchTest, LinesWithTheirOwnSyncIdsKeepThemAndDrawNoneForTheBatch) {
    // A payment's two lines, a reversing row's two lines (sync id 0), and
    // optionally a line of the batch's own.
    const auto own = [](const std::string& debit, const std::string& credit, long long id) {
        EntryLine l = line(debit, credit, "5.00");
        l.syncId = id;
        return l;
    };
    const struct {
        bool batchLine;
        long long drawn;  // the batch's sync id, 0: none drawn
        std::vector<long long> ids;
    } cases[] = {
        {false, 0, {41, 41, 0, 0}},
        {true, 1, {41, 41, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.batchLine ? "with a line of the batch" : "own ids only");
        const std::string company = c.batchLine ? "SYNC2" : "SYNC1";
        addAccount(company, kBank, "CURRENT ASSETS");
        addAccount(company, kExpense, "EXPENSE");
        std::vector<EntryLine> lines = {own("", kBank, 41), own(kExpense, "", 41),
                                        own("", kBank, 0), own(kExpense, "", 0)};
        if (c.batchLine) lines.push_back(line(kExpense, "", "1.00"));
        const PostingResult r =
            post_gl_batch(*session_, context(company), batch(FiscalYear::Current, 1, lines));
        ASSERT_TRUE(r.posted);
        EXPECT_EQ(c.drawn, r.syncId);
        EXPECT_EQ(c.drawn == 0 ? std::nullopt : std::optional<long long>(c.drawn),
                  counter(company, "021"));
        std::vector<long long> written;
        for (const auto& row : companyRows("gl003", company))
            written.push_back(row.at("gl314").asDecimal().scaled(0));
        EXPECT_EQ(c.ids, written);
    }
}

TEST_F(PostGlBatchTest, AChequeNumberGoesOnTheDebitSideOnlyWhenTheLineSaysSo) {
    EntryLine plain = line(kExpense, kBank, "3.00");
    plain.chequeNumber = "1001";
    EntryLine both = plain;
    both.chequeNumberOnDebit = true;
    ASSERT_TRUE(post(batch(FiscalYear::Current, 3, {plain, both})).posted);
    std::vector<std::string> numbers;
    for (const auto& row : companyRows("gl003")) numbers.push_back(row.at("gl312").asString());
    EXPECT_EQ((std::vector<std::string>{"        ", "1001    ", "1001    ", "1001    "}), numbers);
    EXPECT_TRUE(companyRows("gl006").empty()) << "no mark, no bank item";
}

TEST_F(PostGlBatchTest, ControlNumbersLongerThanFifteenAreVinsOfStockVehicles) {
    addVehicle("ve001", "1HGCM82633A004352", "ST1001");
    addVehicle("ve001", "2HGCM82633A004352", "ST1002", true);
    db::Location stock(*installation_, "STOCK", true);
    const std::string prefix = (root_ / "STOCK").string() + "/";
    addVehicle(prefix + "ve001", "3HGCM82633A00435", "ST2002");
    const struct {
        const char* control;
        const char* dealerType;
        const char* vehicleInventory;
        const char* stored;
    } cases[] = {
        {"1HGCM82633A004352", "NV", "", "ST1001"},
        {" 1HGCM82633A004352 ", "RV", "", "ST1001"},
        {"1HGCM82633A004352", "MA", "", ""},
        {"2HGCM82633A004352", "UV", "", ""},
        {"9HGCM82633A00435", "CY", "", ""},
        {"3HGCM82633A00435", "NV", "", ""},
        {"3HGCM82633A00435", "NV", "STOCK", "ST2002"},
        {"  CUST-12  ", "NV", "", "CUST-12"},
        {"123456789012345", "MA", "", "123456789012345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.dealerType);
        PostingContext ctx = context();
        ctx.dealerType = c.dealerType;
        if (*c.vehicleInventory) ctx.vehicleInventory = prefix;
        EntryLine l = line(kExpense, kBank, "1.00");
        l.controlNumber = c.control;
        ASSERT_TRUE(post_gl_batch(*session_, ctx, batch(FiscalYear::Current, 1, {l})).posted);
        const Rows lines = companyRows("gl003");
        EXPECT_EQ(Value::character(c.stored), lines[lines.size() - 2].at("gl311"));
        EXPECT_EQ(Value::character(c.stored), lines.back().at("gl311"));
        EXPECT_EQ(Value::character(c.stored),
                  Value::character(controlNumberOf(*session_, ctx, c.control)));
    }
}

TEST_F(PostGlBatchTest, TheIntegrationCheckRefusesWhatTheSubLedgersCannotPost) {
    PostingChecks checks;
    checks.integration = true;
    const LedgerMessage off{
        " :GENERAL LEDGER: \nYOU MAY NOT PROCEED DUE TO {INTEGRATION=OFF}\n"
        "VERIFY INTEGRATION FLAG and/or DEFAULT ACCOUNTS DEFINED IN "
        "INTEGRATION MASTER FILE",
        16, "Warning", false};
    const GlBatch b = batch(FiscalYear::Current, 1, {line(kExpense, kBank, "1.00")});
    PostingContext switchedOff = context();
    switchedOff.integrationOn = false;
    PostingContext missingDefault = context();
    missingDefault.requiredAccounts = {kBank, " "};
    for (const PostingContext* ctx : {&switchedOff, &missingDefault})
        expectRefused(b, {off}, checks, ctx);
    PostingContext ready = context();
    ready.requiredAccounts = {kBank, kReceivable};
    EXPECT_TRUE(post_gl_batch(*session_, ready, b, checks).posted);
    EXPECT_TRUE(post_gl_batch(*session_, switchedOff, b).posted);
    // A current-year batch moves no earnings: it needs no retained-earnings
    // account, which only an earlier year's earnings are carried to.
    PostingContext noRetained = context();
    noRetained.retainedEarnings = "        ";
    EXPECT_TRUE(post_gl_batch(*session_, noRetained, b, checks).posted);
}

TEST_F(PostGlBatchTest, AnUnbalancedBatchIsRefusedToAllButTheSupervisor) {
    PostingChecks checks;
    checks.balance = true;
    const GlBatch unbalanced =
        batch(FiscalYear::Current, 1, {line(kExpense, "", "100.00"), line("", kBank, "120.00")});
    expectRefused(
        unbalanced,
        {{"BATCH is NOT IN-BALANCE. DEBITs and CREDITs are NOT EQUAL", 16, "Warning", false}},
        checks);
    PostingContext supervisor = context();
    supervisor.userId = "SUPERVISOR";
    EXPECT_TRUE(post_gl_batch(*session_, supervisor, unbalanced, checks).posted);
    EXPECT_TRUE(post(batch(FiscalYear::Current, 1,
                           {line(kExpense, "", "150.00"), line("", kBank, "150.00")}),
                     checks)
                    .posted);
    EXPECT_TRUE(post(unbalanced).posted);
}

TEST_F(PostGlBatchTest, AModifiedBatchKeepsItsNumberAndFirstUser) {
    GlBatch modified = batch(FiscalYear::Previous, 2, {line(kExpense, kBank, "4.00")});
    modified.mode = BatchMode::Modified;
    modified.batchNumber = "010007";
    modified.firstUser = "ANNA";
    const PostingResult r = post(modified);
    ASSERT_TRUE(r.posted);
    for (const auto& row : companyRows("gl004")) {
        EXPECT_EQ(Value::character("010007"), row.at("gl408"));
        EXPECT_EQ(Value::character("ANNA"), row.at("gl419"));
        EXPECT_EQ(Value::character("CLERK"), row.at("gl420"));
    }
}

TEST_F(PostGlBatchTest, APostingInsideTheCallersUnitIsUndoneWithIt) {
    const auto before = snapshot();
    const auto counts = rowCounts();
    session_->begin();
    EntryLine deposit = line(kBank, kSales, "10.00");
    deposit.deposit = true;
    ASSERT_TRUE(post(batch(FiscalYear::Previous, 2, {deposit})).posted);
    EXPECT_TRUE(session_->inTransaction());
    session_->rollback();
    EXPECT_EQ(AccountChanges{}, changes(before, snapshot()));
    EXPECT_EQ(counts, rowCounts());

    session_->begin();
    const PostingResult r = post(batch(FiscalYear::Current, 2, {deposit}));
    session_->commit();
    EXPECT_EQ("010000", r.batchNumber);
    EXPECT_EQ(2u, companyRows("gl003").size());
}

TEST_F(PostGlBatchTest, AFailureHalfWayLeavesNothingOfTheBatch) {
    // Another user holds the bank account's row: the posting fails when it
    // comes to write it, after the journal lines, and undoes everything.
    auto other = newSession();
    db::Cursor& held = other->use("gl001", "held");
    held.setOrder("GL001A");
    ASSERT_TRUE(held.seek(key(kCompany, kBank)));
    ASSERT_TRUE(held.lock());
    const auto before = snapshot();
    const auto counts = rowCounts();
    EntryLine deposit = line(kBank, kSales, "10.00");
    deposit.deposit = true;
    EXPECT_THROW(post(batch(FiscalYear::Current, 1, {line(kExpense, kSales, "1.00"), deposit})),
                 db::DbError);
    EXPECT_EQ(AccountChanges{}, changes(before, snapshot()));
    EXPECT_EQ(counts, rowCounts());
    EXPECT_FALSE(session_->inTransaction());
    held.unlock();
    EXPECT_TRUE(post(batch(FiscalYear::Current, 1, {deposit})).posted);
    EXPECT_EQ(1, counter(kCompany, "021"));
}

TEST_F(PostGlBatchTest, EarlierYearEarningsNeedTheRetainedEarningsAccount) {
    const GlBatch earnings = batch(FiscalYear::SecondBack, 5, {line(kExpense, kBank, "9.00")});
    PostingContext unassigned = context();
    unassigned.retainedEarnings = "";
    expectRefused(earnings,
                  {{"RETAINED EARNINGS ACCOUNT MUST BE ASSIGNED IN G/L INTEGRATION FILE", 16,
                    "Warning", false}},
                  {}, &unassigned);
    PostingContext vanished = context();
    vanished.retainedEarnings = "3999";
    expectRefused(earnings, {accountNotFoundMessage("3999")}, {}, &vanished);
    // Earnings that net to nothing, and current-year earnings, carry nothing.
    EXPECT_TRUE(post_gl_batch(*session_, unassigned,
                              batch(FiscalYear::SecondBack, 5, {line(kExpense, kSales, "9.00")}))
                    .posted);
    EXPECT_TRUE(post_gl_batch(*session_, unassigned,
                              batch(FiscalYear::Current, 5, {line(kExpense, kBank, "9.00")}))
                    .posted);
}

TEST_F(PostGlBatchTest, TheFourthYearBackAndPeriodsOutsideTheYearAreRefusedAsFaults) {
    for (const auto& [year, period] :
         {std::pair{FiscalYear::FourthBack, 1}, std::pair{FiscalYear::Current, 0},
          std::pair{FiscalYear::Future, 13}}) {
        EXPECT_THROW(post(batch(year, period, {line(kExpense, kBank, "1.00")})),
                     std::invalid_argument);
    }
    EXPECT_EQ(std::nullopt, counter(kCompany, "021"));
}

}  // namespace
}  // namespace torq::ledger

// The value sources on a small chart: balances and period amounts with
// their signs by account type, the look-up by account and then by maker
// account code, the generic matching with its "*" variants (each account
// once), another company's and deleted accounts never, the statistics of
// the period and its year to date, and the grid's department totals,
// percentages, per-unit values and ratios.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"
#include "statements/statement_tables.h"
#include "statements/statistics_record.h"
#include "statements/value_sources.h"

namespace torq::statements {
namespace {

constexpr const char* kCompany = "00001";

Decimal d(const char* v) {
    return Decimal::parse(v);
}

std::shared_ptr<db::Catalogue> sourcesCatalogue() {
    auto c = std::make_shared<db::Catalogue>();
    shell::declareTables(*c);
    ledger::declareTables(*c);
    declareTables(*c);
    return c;
}

class ValueSourcesTest : public ::testing::Test {
  protected:
    ValueSourcesTest()
        : root_(dir_.path().toStdString()),
          installation_(root_, sourcesCatalogue(), torq::testing::databaseOptions(root_, true)),
          location_(installation_, "LOC1", true),
          session_(location_) {
        // A liability brought forward at -1000.00 with -100.00, -200.00 and
        // -50.00 in periods 1 to 3 (and last year 400.00 and 1.00 a period).
        account(kCompany, "2100", "CURRENT LIABILITIES", "", "-1000.00",
                {"-100.00", "-200.00", "-50.00"}, "400.00", {"1.00", "1.00", "1.00"});
        account(kCompany, "4000", "INCOME", "", "0", {"0", "0", "0", "0", "-800.00"});
        // Two accounts under one maker code: the lower key wins.
        account(kCompany, "6100", "EXPENSE", "610", "0", {"10.00"});
        account(kCompany, "6050", "EXPENSE", "610", "0", {"20.00"});
        // The generic matching: 105 an asset at 500.00, 105A a liability at
        // -200.00, 105B coded 105 as well, 105G and 1050 not matched, a
        // deleted 105C and another company's 105.
        account(kCompany, "105", "CURRENT ASSETS", "", "500.00");
        account(kCompany, "105A", "CURRENT LIABILITIES", "", "-200.00");
        account(kCompany, "105B", "CURRENT ASSETS", "105", "30.00");
        account(kCompany, "105G", "CURRENT ASSETS", "", "7.00");
        account(kCompany, "1050", "CURRENT ASSETS", "", "9.00");
        account(kCompany, "105C", "CURRENT ASSETS", "", "11.00", {}, "0", {}, true);
        account("00002", "105", "CURRENT ASSETS", "", "1000.00");
    }

    void account(const char* company, const char* code, const char* type, const char* statement,
                 const char* broughtForward, std::vector<const char*> periods = {},
                 const char* lastForward = "0", std::vector<const char*> lastPeriods = {},
                 bool deleted = false) {
        db::FieldValues v = {{"gl100", Value::character(company)},
                             {"gl101", Value::character(code)},
                             {"gl103", Value::character(type)},
                             {"gl1d6", Value::character(statement)},
                             {"gl104", Value::numeric(d(broughtForward))},
                             {"gl155", Value::numeric(d(lastForward))}};
        for (size_t p = 0; p < periods.size(); ++p)
            v.emplace_back("gl" + std::to_string(105 + p), Value::numeric(d(periods[p])));
        for (size_t p = 0; p < lastPeriods.size(); ++p)
            v.emplace_back("gl" + std::to_string(117 + p), Value::numeric(d(lastPeriods[p])));
        db::Cursor& gl001 = session_.use("gl001", "add");
        gl001.append(v);
        if (deleted) gl001.markDeleted();
        session_.close("add");
    }

    ValueSources sources(const AccountIndex& index, AccountMatching matching, int period,
                         int year) {
        return ValueSources(index,
                            readPeriodFigures(session_, kCompany, yearCodeOfFlag(year), period),
                            matching, period, year, 199);
    }

    QTemporaryDir dir_;
    std::filesystem::path root_;
    db::Installation installation_;
    db::Location location_;
    db::Session session_;
};

TEST_F(ValueSourcesTest, TheLedgerSourcesGiveBalancesAndAmountsSignedByTheAccountType) {
    const AccountIndex index = AccountIndex::read(session_, kCompany);
    const struct {
        const char* what;
        AccountMatching matching;
        int source;  // 1 or 2
        const char* code;
        int period, year;
        const char* sr1;
        const char* sr2;
    } cases[] = {
        {"a liability's balance turned", AccountMatching::ByAccount, 1, "2100 ", 3, 0, "1350.00",
         "-403.00"},
        {"its period and year to date as the ledger keeps them", AccountMatching::ByAccount, 2,
         "2100 ", 3, 0, "-50.00", "-1350.00"},
        {"last year's balance, nothing beside it", AccountMatching::ByAccount, 1, "2100 ", 3, 1,
         "-403.00", "0"},
        {"last year's period", AccountMatching::ByAccount, 2, "2100 ", 3, 1, "1.00", "403.00"},
        {"income turned", AccountMatching::ByAccount, 2, "4000 ", 5, 0, "800.00", "800.00"},
        {"the lower key of one maker code", AccountMatching::ByAccount, 2, "610  ", 1, 0, "20.00",
         "20.00"},
        {"no account", AccountMatching::ByAccount, 1, "9999 ", 3, 0, "0", "0"},
        {"a year that is neither", AccountMatching::ByAccount, 1, "2100 ", 3, 2, "0", "0"},
        // 105 (500.00), 105A (-200.00 turned), 105B (30.00, counted once
        // though both its code variant and its maker code match).
        {"the generic balance over its variants", AccountMatching::Generic, 1, "105* ", 3, 0,
         "730.00", "0"},
        {"the generic period without variants", AccountMatching::Generic, 2, "105  ", 1, 0, "0",
         "530.00"},
        {"the generic look-up of one code", AccountMatching::Generic, 1, "610  ", 1, 0, "30.00",
         "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ValueSources s = sources(index, c.matching, c.period, c.year);
        const SourceResult r = c.source == 1 ? s.update1(c.code) : s.update2(c.code);
        EXPECT_EQ(d(c.sr1), r.sr1);
        EXPECT_EQ(d(c.sr2), r.sr2);
    }
}

TEST_F(ValueSourcesTest, AMakerCodeStoredLaterIsFoundByTheNextRead) {
    {
        db::Cursor& gl001 = session_.use("gl001", "code");
        for (gl001.goTop(); !gl001.eof(); gl001.skip())
            if (gl001.text("gl101") == "1050") gl001.replace("gl1d6", Value::character("777"));
        session_.close("code");
    }
    const AccountIndex index = AccountIndex::read(session_, kCompany);
    ASSERT_NE(nullptr, index.firstByStatementCode("777  "));
    EXPECT_EQ("1050", index.firstByStatementCode("777  ")->code);
    EXPECT_EQ(d("9.00"), sources(index, AccountMatching::ByAccount, 1, 0).update1("777  ").sr1);
}

TEST_F(ValueSourcesTest, AStatisticGivesThePeriodAndItsYearToDateAMissingRecordAddingNothing) {
    for (int period : {1, 2, 4}) {
        db::Cursor& fs000 = session_.use("fs000", "add");
        fs000.append({{"fs100", Value::character(kCompany)},
                      {"fs101", Value::character("TY")},
                      {"fs102", Value::numeric(Decimal::fromInt(period))},
                      {"fs234", Value::numeric(Decimal::fromInt(period * 10))}});
        session_.close("add");
    }
    const AccountIndex index = AccountIndex::read(session_, kCompany);
    EXPECT_EQ((SourceResult{d("40"), d("70")}),
              sources(index, AccountMatching::ByAccount, 4, 0).update3("234"));
    EXPECT_EQ((SourceResult{d("0"), d("30")}),
              sources(index, AccountMatching::ByAccount, 3, 0).update3("234"));
    EXPECT_EQ((SourceResult{}), sources(index, AccountMatching::ByAccount, 4, 1).update3("234"));
}

TEST(ValueSourcesGrid, TotalsPercentagesPerUnitValuesAndRatiosFollowTheirRules) {
    const AccountIndex none({});
    const ValueSources s(none, {}, AccountMatching::ByAccount, 1, 0, 199);
    GridFigures grid;
    // UPDATE4 of line 120: page 3 a, c, e, g and b, d, f, h, then page 2's
    // e, g and f, h.
    const char* columns = "abcdefgh";
    for (int i = 0; i < 8; ++i) {
        grid.cell(3, 120, columns[i]) = Decimal::fromInt(i + 1);
        grid.cell(2, 120, columns[i]) = Decimal::fromInt(10 * (i + 1));
    }
    EXPECT_EQ((SourceResult{Decimal::fromInt(1 + 3 + 5 + 7 + 50 + 70),
                            Decimal::fromInt(2 + 4 + 6 + 8 + 60 + 80)}),
              s.update4(grid, 120));

    // UPDATE5 with 102a 0: b is left; d is 100 x 50 / 400 = 12.5.
    grid.cell(2, 102, 'a') = Decimal();
    grid.cell(2, 102, 'c') = d("400");
    grid.cell(2, 130, 'a') = d("5");
    grid.cell(2, 130, 'b') = d("9");
    grid.cell(2, 130, 'c') = d("50");
    s.update5(grid, 130);
    EXPECT_EQ(d("9"), grid.cell(2, 130, 'b'));
    EXPECT_EQ(d("12.5"), grid.cell(2, 130, 'd'));

    const struct {
        const char* a;
        const char* c;
        const char* expected;
    } perUnit[] = {{"3", "10", "3"}, {"4", "10", "3"}, {"4", "-10", "-3"}, {"0", "10", "7"}};
    for (const auto& c : perUnit) {
        SCOPED_TRACE(std::string(c.a) + " " + c.c);
        grid.cell(4, 150, 'a') = d(c.a);
        grid.cell(4, 150, 'c') = d(c.c);
        grid.cell(4, 150, 'd') = d("7");
        s.update6a(grid, 4, 150);
        EXPECT_EQ(d(c.expected), grid.cell(4, 150, 'd'));
    }
    // UPDATE6b: 100 x 1 / 3 = 33.3; a zero divisor leaves h.
    grid.cell(4, 160, 'b') = d("3");
    grid.cell(4, 160, 'c') = d("1");
    grid.cell(4, 160, 'h') = d("5");
    s.update6b(grid, 4, 160);
    EXPECT_EQ(d("33.3"), grid.cell(4, 160, 'd'));
    EXPECT_EQ(d("5"), grid.cell(4, 160, 'h'));
}

}  // namespace
}  // namespace torq::statements

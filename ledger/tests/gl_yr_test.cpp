// The year-end rollover and its reversal on a folder of three companies:
// what moves where, what the totals check finds in every year afterwards,
// what a reversal gives back, and the refusals that change nothing.
#include "ledger/gl_yr.h"

#include <gtest/gtest.h>

#include "framework/run_progress.h"
#include "ledger/fiscal_year.h"
#include "ledger/totals_check.h"
#include "platform/db/cursor.h"
#include "support/year_end_company.h"

namespace torq::ledger {
namespace {

using namespace year_end_testing;

class GlYrTest : public YearEndTest {
  protected:
    PeriodEndResult roll(const PeriodEndContext& c) { return gl_yr(*session_, c, fiscalYear()); }
    PeriodEndResult roll() { return roll(context()); }
    PeriodEndResult reverse(const PeriodEndContext& c) {
        return gl_yr_reverse(*session_, c, fiscalYear() - 1);
    }
    PeriodEndResult reverse() { return reverse(context()); }

    Decimal dec(const std::string& company, const std::string& code, const std::string& field) {
        return account(company, code, field).asDecimal();
    }
    // The company's lines of a table whose description is `text`.
    size_t linesWith(const std::string& table, const std::string& company,
                     const std::string& text) {
        size_t n = 0;
        for (const auto& row : companyRows(table, company))
            for (const auto& [field, value] : row)
                if (field.size() == 5 && field.substr(3) == "06" &&
                    value.asString().rfind(text, 0) == 0)
                    ++n;
        return n;
    }
    std::vector<std::map<std::string, Value>> closingLines(const std::string& company) {
        std::vector<std::map<std::string, Value>> out;
        for (auto& row : companyRows("gl004", company))
            if (row.at("gl405").asString() == "***") out.push_back(std::move(row));
        return out;
    }
    // The totals check of every year of the company: the brought-forward
    // chain and the totals against their lines.
    void expectInvariants(const std::string& company, size_t undefinedCurrentLines) {
        for (FiscalYear year : {FiscalYear::Current, FiscalYear::Previous, FiscalYear::SecondBack,
                                FiscalYear::ThirdBack, FiscalYear::FourthBack}) {
            SCOPED_TRACE(company + " " + std::string(fiscalYearCode(year)));
            const TotalsCheck check = checkPeriodTotals(*session_, company, year, kRetained);
            EXPECT_TRUE(check.periods.empty());
            EXPECT_TRUE(check.broughtForward.empty());
            EXPECT_EQ(year == FiscalYear::Current ? undefinedCurrentLines : 0u,
                      check.undefinedLines.size());
            for (const char* code : {kSales, kExpense, kEven})
                EXPECT_TRUE(dec(company, code, broughtForwardField(year)).isZero()) << code;
        }
    }
};

TEST_F(GlYrTest, TheRolloverMovesTheCompanyIntoTheNextYearAndNothingElse) {
    build();
    for (const char* other : kOtherCompanies) expectInvariants(other, 0);
    const DatabaseDump before = dump();
    std::vector<std::string> progress;
    PeriodEndContext c = context();
    c.progress = [&](const std::string& text) { progress.push_back(text); };
    const PeriodEndResult r = roll(c);
    ASSERT_TRUE(r.done);
    EXPECT_TRUE(r.messages.empty());

    struct Expected {
        const char* what;
        Value actual;
        Value expected;
    };
    const auto n = [](const char* text) { return Value::numeric(Decimal::parse(text)); };
    const auto cr = [&](const char* code, int number) {
        for (const auto& row : companyRows("cr001", kCompany))
            if (row.at("cr101").asString() == code) return row.at("cr" + std::to_string(number));
        return Value();
    };
    const auto fs = [&](const std::string& company, const char* year, int p) {
        for (const auto& row : companyRows("fs000", company))
            if (row.at("fs101").asString() == year &&
                row.at("fs102").asDecimal() == Decimal::fromInt(p))
                return row.at("fs103");
        return Value::character("none");
    };
    const auto closing = closingLines(kCompany);
    ASSERT_EQ(4u, closing.size());
    const auto flag = [&](int n) {
        return Value::logical(allRows("gl008").at(0).at(letteredField("gl8", n)).asBool());
    };
    const Expected table[] = {
        {"fiscal year", Value::numeric(Decimal::fromInt(fiscalYear())), n("2025")},
        {"period", Value::numeric(Decimal::fromInt(period())), n("1")},
        {"other company's period", Value::numeric(Decimal::fromInt(period(kOtherCompanies[0]))),
         n("12")},
        // The income account closed: its line with the raised counter.
        {"sales closing line account", closing[0].at("gl401"), Value::character(padded(kSales, 8))},
        {"sales closing amount", closing[0].at("gl407"), n("1000.00")},
        {"sales closing sequence", closing[0].at("gl403"), n("9")},
        {"sales closing type", closing[0].at("gl405"), Value::character("***")},
        {"sales closing text", closing[0].at("gl406"),
         Value::character(padded("YEAR-END PROCEDURE", 100))},
        {"sales closing batch", closing[0].at("gl408"), Value::character("AUTO  ")},
        {"sales closing period", closing[0].at("gl402"), n("12")},
        {"sales closing date", closing[0].at("gl404"), Value::date(Date::fromYmd(2025, 1, 3))},
        {"sales closing user", closing[0].at("gl419"), Value::character(padded("SUPERVISOR", 30))},
        {"retained line account", closing[1].at("gl401"), Value::character(padded(kRetained, 8))},
        {"retained line amount", closing[1].at("gl407"), n("-1000.00")},
        {"retained line sequence", closing[1].at("gl403"), n("99999")},
        {"expense closing amount", closing[2].at("gl407"), n("-250.00")},
        {"second retained line sequence", closing[3].at("gl403"), n("99999")},
        {"second retained line amount", closing[3].at("gl407"), n("250.00")},
        // Brought forward: balance accounts carry their closing balance,
        // retained earnings also the year's net; income and expense none.
        {"bank CY B/F", account(kCompany, kBank, "gl104"), n("930.00")},
        {"bank LY B/F", account(kCompany, kBank, "gl155"), n("180.00")},
        {"retained CY B/F", account(kCompany, kRetained, "gl104"), n("-930.00")},
        {"retained LY B/F", account(kCompany, kRetained, "gl155"), n("-180.00")},
        {"sales CY B/F", account(kCompany, kSales, "gl104"), n("0.00")},
        // Period totals one year back; the future line in period 2.
        {"sales LY period 5", account(kCompany, kSales, "gl121"), n("-1000.00")},
        {"sales 2X period 3", account(kCompany, kSales, "gl164"), n("-300.00")},
        {"sales CY period 5", account(kCompany, kSales, "gl109"), n("0.00")},
        {"sales CY period 2", account(kCompany, kSales, "gl106"), n("-50.00")},
        {"bank CY period 2", account(kCompany, kBank, "gl106"), n("50.00")},
        // Budgets one year back; the current ones stay.
        {"CY budget", account(kCompany, kSales, "gl129"), n("77.00")},
        {"LY budget", account(kCompany, kSales, "gl141"), n("77.00")},
        {"2X budget", account(kCompany, kSales, "gl174"), n("66.00")},
        {"3X budget", account(kCompany, kSales, "gl199"), n("55.00")},
        {"4X budget", account(kCompany, kSales, "gl1c4"), n("44.00")},
        // Counters and locks.
        {"sales gl154", account(kCompany, kSales, "gl154"), n("9")},
        {"sales gl153 after its future line", account(kCompany, kSales, "gl153"), n("1")},
        {"expense gl153", account(kCompany, kExpense, "gl153"), n("0")},
        {"even expense gl154 (not raised)", account(kCompany, kEven, "gl154"), n("9")},
        {"CY lock", account(kCompany, kSales, "gl1d9"), n("0")},
        {"LY lock", account(kCompany, kSales, "gl1e0"), n("3")},
        {"other company's counter", account(kOtherCompanies[0], kSales, "gl153"), n("41")},
        // Currencies of the company only.
        {"CAN CY rate 1", cr("CAN", 104), n("1.000000")},
        {"USA CY rate 12", cr("USA", 115), n("1.350000")},
        {"USA LY rate 1", cr("USA", 116), n("0.104002")},
        {"USA 4X rate 12", cr("USA", 163), n("0.151002")},
        // Statistics: "TY" into "LY", a partner made where there was none.
        {"TY period 1", fs(kCompany, "TY", 1), n("0.00")},
        {"LY period 1", fs(kCompany, "LY", 1), n("11.00")},
        {"TY period 2", fs(kCompany, "TY", 2), n("0.00")},
        {"LY period 2 made", fs(kCompany, "LY", 2), n("22.00")},
        {"other company's TY", fs(kOtherCompanies[0], "TY", 1), n("33.00")},
        {"su167", companyRows("su001", kCompany).at(0).at("su167"), n("0.00")},
        {"other company's su167", companyRows("su001", kOtherCompanies[1]).at(0).at("su167"),
         n("123.45")},
        // Closed flags: this year's become last year's.
        {"CY period 1 open", flag(1), Value::logical(false)},
        {"LY period 1 closed", flag(13), Value::logical(true)},
        {"LY period 2 closed", flag(14), Value::logical(true)},
        {"LY period 8 open", flag(20), Value::logical(false)},
    };
    for (const Expected& e : table) EXPECT_EQ(e.expected, e.actual) << e.what;

    // The lines: one table further back, the oldest gone, the future in.
    EXPECT_EQ(0u, linesWith("gl004x9", kCompany, "NINE"));
    EXPECT_EQ(1u, linesWith("gl004x9", kCompany, "EIGHT"));
    EXPECT_EQ(1u, linesWith("gl004x6", kCompany, "FIVE"));
    EXPECT_EQ(1u, linesWith("gl004x9", kOtherCompanies[0], "NINE"));
    EXPECT_EQ(8u + 4u, companyRows("gl004", kCompany).size());
    EXPECT_EQ(4u, companyRows("gl004x2", kCompany).size());
    const auto current = companyRows("gl003", kCompany);
    ASSERT_EQ(3u, current.size());
    for (const auto& line : current)
        if (line.at("gl301").asString() == padded(kUnknown, 8)) {
            EXPECT_EQ(Value::numeric(Decimal::fromInt(1)), line.at("gl303"));
            EXPECT_EQ(Value::character("000777"), line.at("gl308"));
        }
    EXPECT_TRUE(companyRows("gl007", kCompany).empty());
    EXPECT_EQ(before.at("gl007").size(), allRows("gl007", true).size()) << "gl007 is not packed";
    for (const char* other : kOtherCompanies) {
        EXPECT_EQ(8u, companyRows("gl003", other).size());
        EXPECT_EQ(2u, companyRows("gl007", other).size());
    }
    expectInvariants(kCompany, 1);
    for (const char* other : kOtherCompanies) expectInvariants(other, 0);

    // One progress text per account of the company, over every row of gl001.
    ASSERT_EQ(5u, progress.size());
    EXPECT_EQ("Percent complete: 7%", progress.front());
    EXPECT_EQ("Percent complete: 33%", progress.back());
}

TEST_F(GlYrTest, RefusalsChangeNothingAndReleaseEveryTable) {
    build();
    const DatabaseDump before = dump();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<PeriodEndResult()> run;
        std::string message;
    };
    std::unique_ptr<db::Session> other;
    const Case cases[] = {
        {"a clerk without the right",
         {},
         [&] { return roll(context("CLERK", std::string(40, '1').replace(28, 1, "0"))); },
         "Access denied!"},
        {"a year already closed",
         {},
         [&] { return gl_yr(*session_, context(), kFiscalYear - 1); },
         "THE YEAR-END OF FISCAL YEAR 2023 HAS ALREADY BEEN EXECUTED"},
        {"a journal table open elsewhere",
         [&] {
             other = newSession();
             other->use("gl004x5");
         },
         [&] { return roll(); },
         "Unable to open table GL004X5 exclusively.\r\nProcessing will be aborted."},
        {"the future year open elsewhere",
         [&] {
             other = newSession();
             other->use("gl007");
         },
         [&] { return roll(); },
         "Unable to open table GL007 exclusively.\r\nProcessing will be aborted."},
        {"no retained-earnings account",
         [&] {
             db::Cursor& c = session_->use("gl005", "arrange");
             c.setOrder("GL005A");
             c.seek(padded(kCompany, 5));
             c.replace("gl502", "");
             session_->close("arrange");
         },
         [&] { return roll(); },
         "RETAINED EARNINGS ACCOUNT MUST BE ASSIGNED IN G/L INTEGRATION FILE"},
        {"a retained-earnings account the company lacks",
         [&] {
             db::Cursor& c = session_->use("gl005", "arrange");
             c.setOrder("GL005A");
             c.seek(padded(kCompany, 5));
             c.replace("gl502", "3999");
             session_->close("arrange");
         },
         [&] { return roll(); },
         "RETAINED EARNINGS ACCOUNT MUST BE ASSIGNED IN G/L INTEGRATION FILE"},
    };
    DatabaseDump arranged = before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.arrange) c.arrange();
        arranged = dump();
        const PeriodEndResult r = c.run();
        EXPECT_FALSE(r.done);
        ASSERT_EQ(1u, r.messages.size());
        EXPECT_EQ(c.message, r.messages[0].text);
        EXPECT_TRUE(arranged == dump());
        other.reset();
        // Every table is free again: another session can have each exclusively.
        std::unique_ptr<db::Session> probe = newSession();
        for (const char* table : {"gl003", "gl004", "gl004x5", "gl004x9", "gl007"})
            EXPECT_NO_THROW(probe->use(table, "", db::OpenMode::Exclusive)) << table;
    }
    // Retained earnings back: the clerk with the right rolls.
    {
        db::Cursor& c = session_->use("gl005", "arrange");
        c.setOrder("GL005A");
        c.seek(padded(kCompany, 5));
        c.replace("gl502", kRetained);
        session_->close("arrange");
    }
    std::string rights(40, '0');
    rights[kPeriodEndRight - 1] = '1';
    EXPECT_TRUE(roll(context("CLERK", rights)).done);
    EXPECT_EQ(kFiscalYear + 1, fiscalYear());
}

// The rollover and its reversal stopped by Cancel at any step before their
// commit change nothing, say they were cancelled and leave every table
// free; run again without Cancel, each is done.
TEST_F(GlYrTest, ACancelBeforeTheCommitChangesNothing) {
    build({.futureAndOtherCurrent = false});
    struct Cancelling : framework::RunProgress {
        int stopAt = 0, seen = 0;
        void changed() override {
            if (++seen == stopAt && !committing()) requestStop();
        }
    };
    for (const bool reversal : {false, true}) {
        SCOPED_TRACE(reversal ? "the reversal" : "the rollover");
        const DatabaseDump before = dump();
        for (const int stopAt : {1, 2, 5, 12}) {
            SCOPED_TRACE(stopAt);
            Cancelling progress;
            progress.stopAt = stopAt;
            PeriodEndContext c = context();
            c.run = &progress;
            const PeriodEndResult r = reversal ? reverse(c) : roll(c);
            EXPECT_TRUE(r.cancelled);
            EXPECT_FALSE(r.done);
            EXPECT_TRUE(before == dump());
            std::unique_ptr<db::Session> probe = newSession();
            for (const char* table : {"gl003", "gl004", "gl004x5", "gl007"})
                EXPECT_NO_THROW(probe->use(table, "", db::OpenMode::Exclusive)) << table;
        }
        EXPECT_TRUE((reversal ? reverse() : roll()).done);
    }
    EXPECT_EQ(kFiscalYear, fiscalYear());
}

TEST_F(GlYrTest, TheReversalGivesTheYearBackButTheClosingLines) {
    build({.futureAndOtherCurrent = false});
    const DatabaseDump before = dump();
    const auto accounts = allRows("gl001");
    ASSERT_TRUE(roll().done);
    for (const char* other : kOtherCompanies) EXPECT_TRUE(companyRows("gl003", other).empty());
    const PeriodEndResult r = reverse();
    ASSERT_TRUE(r.done) << (r.messages.empty() ? "" : r.messages[0].text);
    const DatabaseDump after = dump();

    for (const char* table : {"gl003", "gl004", "gl004x2", "gl004x3", "gl004x4", "gl004x5",
                              "gl004x6", "gl004x7", "gl004x8", "gl007", "de001"})
        EXPECT_TRUE(before.at(table) == after.at(table)) << table;
    EXPECT_EQ(0u, companyRows("gl004x9", kCompany).size());
    EXPECT_EQ(1u, companyRows("gl004x9", kOtherCompanies[0]).size());
    EXPECT_EQ(kFiscalYear, fiscalYear());
    EXPECT_EQ(1, period());

    // The accounts: every year group as before but the counters, the locks
    // and the fourth year back's budgets, which the rollover dropped.
    const auto restored = allRows("gl001");
    ASSERT_EQ(accounts.size(), restored.size());
    for (size_t i = 0; i < accounts.size(); ++i) {
        const std::string company = accounts[i].at("gl100").asString();
        const std::string code = accounts[i].at("gl101").asString();
        SCOPED_TRACE(company + code);
        for (const auto& [field, was] : accounts[i]) {
            const Value& now = restored[i].at(field);
            if (company != padded(kCompany, 5)) {
                EXPECT_EQ(was, now) << field;
                continue;
            }
            if (field == "gl153") {
                const bool closed = code == padded(kSales, 8) || code == padded(kExpense, 8);
                EXPECT_EQ(was.asDecimal() + Decimal::fromInt(closed ? 1 : 0), now.asDecimal());
            } else if (field == "gl1d9") {
                EXPECT_EQ(Value::numeric(Decimal::fromInt(0)), now);
            } else if (field == "gl1e0") {
                EXPECT_EQ(Value::numeric(Decimal::fromInt(3)), now);
            } else if (field >= "gl1c4" && field <= "gl1d5" && field.size() == 5) {
                EXPECT_TRUE(now.asDecimal().isZero()) << field;
            } else if (field != "gl154") {
                EXPECT_EQ(was, now) << field;
            }
        }
    }
    // gl154: the highest sequence of the restored years, so no number is used twice.
    const std::pair<const char*, long long> highest[] = {
        {kBank, 14}, {kSales, 13}, {kExpense, 13}, {kRetained, 0}, {kEven, 0}};
    for (const auto& [code, sequence] : highest)
        EXPECT_EQ(Value::numeric(Decimal::fromInt(sequence)), account(kCompany, code, "gl154"))
            << code;

    // Rates, suppliers, statistics and flags.
    for (const auto& row : companyRows("cr001", kCompany))
        for (int n = 104; n <= 151; ++n)
            EXPECT_EQ(
                Decimal::fromScaled(n * 1000 + (row.at("cr101").asString() == "CAN" ? 1 : 2), 6),
                row.at("cr" + std::to_string(n)).asDecimal());
    for (const auto& row : companyRows("cr001", kCompany))
        EXPECT_EQ(row.at("cr102"), row.at("cr163"));
    EXPECT_TRUE(companyRows("su001", kCompany).at(0).at("su167").asDecimal().isZero());
    for (const auto& row : companyRows("fs000", kCompany)) {
        const bool thisYear = row.at("fs101").asString() == "TY";
        const long long p = row.at("fs102").asDecimal().scaled(0);
        EXPECT_EQ(thisYear ? (p == 1 ? Decimal::parse("11") : Decimal::parse("22")) : Decimal(),
                  row.at("fs103").asDecimal());
    }
    const auto flags = allRows("gl008").at(0);
    for (int p = 1; p <= 12; ++p) {
        EXPECT_EQ(p == 1 || p == 2, flags.at(letteredField("gl8", p)).asBool()) << p;
        EXPECT_TRUE(flags.at(letteredField("gl8", 12 + p)).asBool()) << p;
    }
    expectInvariants(kCompany, 0);
    for (const char* other : kOtherCompanies) expectInvariants(other, 0);
}

TEST_F(GlYrTest, RollingAgainAfterAReversalClosesTheYearOnce) {
    build({.futureAndOtherCurrent = false});
    ASSERT_TRUE(roll().done);
    const Decimal retained = dec(kCompany, kRetained, "gl104");
    expectInvariants(kCompany, 0);
    ASSERT_TRUE(reverse().done);
    expectInvariants(kCompany, 0);
    ASSERT_TRUE(roll().done);
    expectInvariants(kCompany, 0);
    EXPECT_EQ(4u, closingLines(kCompany).size());
    EXPECT_EQ(retained, dec(kCompany, kRetained, "gl104"));
    EXPECT_EQ(Decimal::parse("-930.00"), retained);
    // The closing lines of the second run take numbers past every used one.
    for (const auto& line : closingLines(kCompany))
        if (line.at("gl401").asString() == padded(kSales, 8)) {
            EXPECT_EQ(Decimal::fromInt(10), line.at("gl403").asDecimal());
        }
}

TEST_F(GlYrTest, TheReversalIsRefusedWithoutChangesWhileTheNewYearHoldsAnyRow) {
    build({.futureAndOtherCurrent = false});
    ASSERT_TRUE(roll().done);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        PeriodEndContext context;
        int year;
        std::string message;
    };
    std::string rights(40, '1');
    const Case cases[] = {
        {"a user with every right but not the supervisor",
         {},
         context("CLERK", rights),
         kFiscalYear,
         "Access denied!"},
        {"a year that is not the one closed",
         {},
         context(),
         kFiscalYear - 1,
         reversalRefusedMessage(false, kFiscalYear - 1).text},
        {"a line of the new year, deleted",
         [&] {
             append("gl003",
                    {{"gl300", Value::character(".....")}, {"gl301", Value::character(kBank)}},
                    true);
         },
         context(), kFiscalYear, reversalRefusedMessage(true, kFiscalYear).text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.arrange) c.arrange();
        const DatabaseDump arranged = dump();
        const PeriodEndResult r = gl_yr_reverse(*session_, c.context, c.year);
        EXPECT_FALSE(r.done);
        ASSERT_EQ(1u, r.messages.size());
        EXPECT_EQ(c.message, r.messages[0].text);
        EXPECT_TRUE(arranged == dump());
    }
}

}  // namespace
}  // namespace torq::ledger

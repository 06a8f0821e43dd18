// The system year-end over a company folder of two companies (the cheque
// queue's refusal, every cheque moved, the suppliers reset, both parts
// histories rolled back one year, once a year, nothing shifted by a copy
// killed midway) and the recalculation of one company's parts histories.
#include <gtest/gtest.h>

#include <unistd.h>

#include "app/all_tables.h"
#include "app/subsystems.h"
#include "parts/stock.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "service/ro_generations.h"
#include "support/period_end_fixture.h"

namespace torq::app::testing {
namespace {

using shell::YearEndOutcome;

const Date kToday = Date::fromYmd(2026, 1, 5);
constexpr int kYear = 2026;

std::string trimmed(const Value& v) {
    std::string s = v.asString();
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

class YearEndTest : public PeriodEndTest {
  protected:
    // Both companies: a supplier paid this year, a queued printed cheque, a
    // printed cheque of this year and one history row in pt002 and pt003
    // whose month field n holds n.
    void fill() {
        for (const char* company : {kCompany, kOtherCompany}) {
            add("su001",
                {{"su100", text(company)}, {"su101", text("S1")}, {"su167", number("123.45")}});
            add("pa007", {{"pa700", text(company)}, {"pa710", text("Y")}});
            add("pa008", {{"pa800", text(company)},
                          {"pa802", text("100")},
                          {"pa803", Value::date(Date::fromYmd(kYear, 1, 2))}});
            for (const char* prefix : {"pt2", "pt3"}) {
                db::FieldValues values = {{std::string(prefix) + "00", text(company)},
                                          {std::string(prefix) + "01", text("PART-1")}};
                for (int n = 2; n <= 99; ++n)
                    if (std::string(prefix) == "pt2" || (n != 2 && n != 51))
                        values.emplace_back(
                            prefix + std::string(n < 10 ? "0" : "") + std::to_string(n), whole(n));
                add(prefix == std::string("pt2") ? "pt002" : "pt003", values);
            }
        }
    }
    YearEndOutcome yearEnd(framework::RunProgress& progress, Date today = kToday) {
        shell::PeriodEndRun r = run(today, progress);
        return shell::runYearEnd(r, passes);
    }
    Decimal field(const std::string& table, const std::string& company, const std::string& name) {
        const std::string companyField = table.substr(0, 2) + table.substr(4, 1) + "00";
        for (const auto& r : rows(table, companyField, company)) return r.at(name).asDecimal();
        return Decimal::fromInt(-999);
    }
    // Whether each company's histories hold what fill() wrote, shifted
    // `shifts` years back.
    void expectShifted(int shifts) {
        for (const char* company : {kCompany, kOtherCompany})
            for (const char* table : {"pt002", "pt003"}) {
                const std::string p =
                    std::string(table).substr(0, 2) + std::string(table).substr(4, 1);
                const auto f = [&](int n) {
                    return field(table, company,
                                 p + std::string(n < 10 ? "0" : "") + std::to_string(n));
                };
                for (const int base : {2, 51})
                    for (int k = 0; k <= 3; ++k)
                        for (int m = 1; m <= 12; ++m) {
                            const int from = k - shifts;
                            const long long expected = from < 0 ? 0 : m + base + 12 * from;
                            EXPECT_EQ(Decimal::fromInt(expected), f(m + base + 12 * k))
                                << table << " " << company << " month " << m << " k " << k;
                        }
                if (p == "pt2") {
                    EXPECT_EQ(Decimal::fromInt(2), f(2));
                    EXPECT_EQ(Decimal::fromInt(51), f(51));
                }
            }
    }
};

TEST_F(YearEndTest, AnUnprintedQueuedChequeOfAnyCompanyRefusesItAndNothingChanges) {
    fill();
    add("pa007", {{"pa700", text(kOtherCompany)}, {"pa710", text("N")}});
    framework::RunProgress progress;
    const YearEndOutcome outcome = yearEnd(progress);
    EXPECT_EQ(
        "    Year-End Procedure may not be executed.    \n"
        "Accounts Payable cheques must be printed first.",
        outcome.refusal.toStdString());
    reopen();
    expectShifted(0);
    EXPECT_EQ(2u, rows("pa008", "", "").size());
    EXPECT_TRUE(rows("pa009", "", "").empty());
    EXPECT_EQ(Decimal::parse("123.45"), field("su001", kCompany, "su167"));
    EXPECT_EQ(0, shell::yearEndYear(*session));
}

TEST_F(YearEndTest, MovesEveryChequeResetsEverySupplierAndRollsEveryHistoryOnce) {
    fill();
    framework::RunProgress progress;
    const YearEndOutcome outcome = yearEnd(progress);
    EXPECT_TRUE(outcome.refusal.isEmpty());
    EXPECT_EQ(
        "Year-end run in 2026 done: 2 cheques moved, 2 suppliers reset, 4 history rows rolled back "
        "a year.",
        outcome.result.note.toStdString());
    reopen();
    expectShifted(1);
    EXPECT_TRUE(rows("pa008", "", "").empty());
    EXPECT_EQ(0, stored("pa008"));
    EXPECT_EQ(2u, rows("pa009", "", "").size());
    for (const char* company : {kCompany, kOtherCompany})
        EXPECT_TRUE(field("su001", company, "su167").isZero());
    EXPECT_EQ(kYear, shell::yearEndYear(*session));

    // A second run in that year, from either company, is refused.
    const YearEndOutcome again = yearEnd(progress);
    EXPECT_EQ("THE YEAR-END HAS ALREADY BEEN RUN IN 2026.", again.refusal.toStdString());
    shell::PeriodEndRun other{*session, kOtherCompany, kToday, "T", progress, {}};
    EXPECT_EQ(again.refusal, shell::runYearEnd(other, passes).refusal);
    reopen();
    expectShifted(1);
    // The next calendar year's runs again.
    EXPECT_TRUE(yearEnd(progress, Date::fromYmd(kYear + 1, 1, 3)).refusal.isEmpty());
    expectShifted(2);
}

TEST_F(YearEndTest, WithNothingQueuedAndAnEmptyRegisterItStillResetsAndRolls) {
    add("su001", {{"su100", text(kCompany)}, {"su167", number("5.00")}});
    add("pt002", {{"pt200", text(kCompany)}, {"pt201", text("P")}, {"pt205", whole(5)}});
    framework::RunProgress progress;
    EXPECT_TRUE(yearEnd(progress).refusal.isEmpty());
    EXPECT_TRUE(field("su001", kCompany, "su167").isZero());
    EXPECT_EQ(Decimal::fromInt(5), field("pt002", kCompany, "pt217"));
    EXPECT_TRUE(field("pt002", kCompany, "pt205").isZero());
}

TEST_F(YearEndTest, CancelBeforeTheUnitBeginsWritesNothing) {
    fill();
    StoppingProgress progress;
    progress.requestStop();
    const YearEndOutcome outcome = yearEnd(progress);
    EXPECT_TRUE(outcome.result.cancelled);
    EXPECT_EQ("Cancelled: nothing was written.", outcome.result.note.toStdString());
    expectShifted(0);
    EXPECT_EQ(0, shell::yearEndYear(*session));
}

// A copy of the program running the year-end, killed at the parent's word
// halfway through the roll-over.
TORQ_CHILD(YearEndHelper) {
    db::Installation installation(folder, declareAllTables(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    shell::PeriodEndPasses passes;
    registerPeriodEndPasses(passes);
    torq::testing::serveCommands([&](const std::string&, std::istringstream&) {
        StoppingProgress progress;
        progress.stopWhen = [](const StoppingProgress& p) {
            if (p.units() == "History rows" && p.text() == "Percent complete: 50%") {
                torq::testing::reply("halfway");
                for (;;) ::pause();
            }
            return false;
        };
        shell::PeriodEndRun run{session, kCompany, kToday, "HELPER", progress, {}};
        shell::runYearEnd(run, passes);
        torq::testing::reply("done");
    });
}

TEST_F(YearEndTest, AYearEndKilledMidwayShiftsNothingAndARerunShiftsOnce) {
    fill();
    session.reset();
    {
        torq::testing::ChildProcess helper =
            torq::testing::startChild("YearEndHelper", root.string());
        helper.post("run");
        ASSERT_EQ("halfway", helper.answer(std::chrono::seconds(120)));
        helper.killHard();
    }
    reopen();
    expectShifted(0);
    EXPECT_EQ(2u, rows("pa008", "", "").size());
    EXPECT_EQ(Decimal::parse("123.45"), field("su001", kOtherCompany, "su167"));
    EXPECT_EQ(0, shell::yearEndYear(*session));
    framework::RunProgress progress;
    EXPECT_TRUE(yearEnd(progress).refusal.isEmpty());
    reopen();
    expectShifted(1);
}

class RecalculationTest : public PeriodEndTest {
  protected:
    void SetUp() override {
        PeriodEndTest::SetUp();
        service::ensureArchiveSet(*session, *service::ArchiveYear::of(kYear - 1, kYear));
    }
    void part(const std::string& number, const std::string& company = kCompany) {
        add("pt001", {{"pt100", text(company)}, {"pt101", text(number)}});
    }
    // A document with one parts line and one other line of `part`.
    void document(const std::string& table, const std::string& documentNumber,
                  const std::string& type, Date closed, const std::string& part,
                  const char* quantity, const char* price, const std::string& company = kCompany) {
        const std::string lines = table == "history" ? "oe003h" : "oe3h" + table;
        const std::string others = table == "history" ? "oe004h" : "oe4h" + table;
        add(table == "history" ? "oe001h" : "oe1h" + table, {{"oe100", text(company)},
                                                             {"oe101", text(documentNumber)},
                                                             {"oe146", text(type)},
                                                             {"oe147", text("H")},
                                                             {"oe185", text("*")},
                                                             {"oe132", Value::date(closed)}});
        add(lines, {{"oe300", text(company)},
                    {"oe301", text(documentNumber)},
                    {"oe304", text(part)},
                    {"oe307", number(quantity)},
                    {"oe308", number(price)}});
        add(others, {{"oe400", text(company)},
                     {"oe401", text(documentNumber)},
                     {"oe404", text(part)},
                     {"oe407", number(quantity)},
                     {"oe408", number(price)}});
    }
    void receipt(const std::string& part, Date date, const char* type, long long quantity,
                 const char* cost) {
        add("pt007", {{"pt700", text(kCompany)},
                      {"pt701", text(part)},
                      {"pt702", Value::date(date)},
                      {"pt703", text(type)},
                      {"pt705", whole(quantity)},
                      {"pt710", number(cost)}});
    }
    std::map<std::string, Value> row(const std::string& table, const std::string& part,
                                     const std::string& company = kCompany) {
        const std::string p = table.substr(0, 2) + table.substr(4, 1);
        for (const auto& r : rows(table, p + "01", part))
            if (trimmed(r.at(p + "00")) == company) return r;
        return {};
    }
    framework::RunResult recalculate(framework::RunProgress& progress) {
        shell::PeriodEndRun r = run(kToday, progress);
        return shell::runRecalculation(r, passes);
    }
};

TEST_F(RecalculationTest, RebuildsEachMonthFromTheHistoryTheArchivesAndTheReceipts) {
    part("A");
    // An old figure everywhere, which the rebuild clears.
    db::FieldValues old = {{"pt200", text(kCompany)}, {"pt201", text("A")}};
    for (int n = 2; n <= 99; ++n)
        old.emplace_back("pt2" + std::string(n < 10 ? "0" : "") + std::to_string(n), whole(7));
    add("pt002", old);
    const Date march = Date::fromYmd(kYear, 3, 10);
    document("history", "0000001", "CR", march, "A", "2", "10.00");
    document("history", "0000002", "RT", march, "A", "2", "10.00");
    document("history", "0000003", "RO", Date::fromYmd(kYear - 2, 7, 1), "A", "3", "1.50");
    document("history", "0000004", "RO", Date::fromYmd(kYear - 4, 7, 1), "A", "9", "1.00");
    document(std::to_string(kYear - 1), "0000005", "RO", Date::fromYmd(kYear - 1, 2, 1), "A", "4",
             "2.00");
    receipt("A", Date::fromYmd(kYear, 5, 5), "REC", 4, "2.500");
    receipt("A", Date::fromYmd(kYear - 3, 12, 1), "REC", 1, "3.000");
    receipt("A", Date::fromYmd(kYear - 4, 12, 1), "REC", 8, "1.000");
    receipt("A", Date::fromYmd(kYear, 5, 6), "ADJ", 6, "1.000");

    framework::RunProgress progress;
    const framework::RunResult result = recalculate(progress);
    EXPECT_EQ("Recalculation done: 1 part rebuilt.", result.note.toStdString());
    reopen();
    const auto sales = row("pt002", "A");
    ASSERT_FALSE(sales.empty());
    std::map<std::string, Decimal> expected;
    // Credit and return each -2 and -20.00 from both lines: -8, -80.00.
    expected[parts::salesQuantityField(3, 0)] = Decimal::fromInt(-8);
    expected[parts::salesAmountField(3, 0)] = Decimal::parse("-80.00");
    expected[parts::salesQuantityField(7, 2)] = Decimal::fromInt(6);
    expected[parts::salesAmountField(7, 2)] = Decimal::parse("9.00");
    // The archived document of last year counts.
    expected[parts::salesQuantityField(2, 1)] = Decimal::fromInt(8);
    expected[parts::salesAmountField(2, 1)] = Decimal::parse("16.00");
    for (int n = 2; n <= 99; ++n) {
        const std::string f = "pt2" + std::string(n < 10 ? "0" : "") + std::to_string(n);
        const Decimal want = expected.count(f) ? expected[f] : Decimal();
        EXPECT_EQ(want, sales.at(f).asDecimal()) << f;
    }
    const auto receipts = row("pt003", "A");
    ASSERT_FALSE(receipts.empty());
    for (int n = 3; n <= 99; ++n) {
        if (n == 51) continue;
        const std::string f = "pt3" + std::string(n < 10 ? "0" : "") + std::to_string(n);
        Decimal want;
        if (f == parts::receiptsQuantityField(5, 0)) want = Decimal::fromInt(4);
        if (f == parts::receiptsValueField(5, 0)) want = Decimal::parse("10.00");
        if (f == parts::receiptsQuantityField(12, 3)) want = Decimal::fromInt(1);
        if (f == parts::receiptsValueField(12, 3)) want = Decimal::parse("3.00");
        EXPECT_EQ(want, receipts.at(f).asDecimal()) << f;
    }
}

TEST_F(RecalculationTest, MakesMissingRowsAndLeavesOtherCompaniesAndOrphanRowsAlone) {
    part("A");
    part("B", kOtherCompany);
    document("history", "0000001", "RO", Date::fromYmd(kYear, 1, 2), "B", "1", "1.00",
             kOtherCompany);
    add("pt002", {{"pt200", text(kOtherCompany)}, {"pt201", text("B")}, {"pt205", whole(3)}});
    add("pt002", {{"pt200", text(kCompany)}, {"pt201", text("GONE")}, {"pt205", whole(3)}});
    framework::RunProgress progress;
    recalculate(progress);
    reopen();
    for (const char* table : {"pt002", "pt003"}) {
        const auto made = row(table, "A");
        ASSERT_FALSE(made.empty()) << table;
        const std::string p = std::string(table).substr(0, 2) + std::string(table).substr(4, 1);
        for (int n = 3; n <= 99; ++n)
            if (n != 51) {
                EXPECT_TRUE(made.at(p + std::string(n < 10 ? "0" : "") + std::to_string(n))
                                .asDecimal()
                                .isZero());
            }
    }
    EXPECT_EQ(Decimal::fromInt(3), row("pt002", "B", kOtherCompany).at("pt205").asDecimal());
    EXPECT_TRUE(row("pt003", "B", kOtherCompany).empty());
    EXPECT_EQ(Decimal::fromInt(3), row("pt002", "GONE").at("pt205").asDecimal());
}

TEST_F(RecalculationTest, LinesOfPartsBetweenAUnitsPartsCountForNoneOfThem) {
    // The first two units take a part each, the third "A" and "C", between
    // which lie the lines and receipts of a removed part and of one that
    // is not on file; "D" has no history at all.
    for (const char* p : {"0", "1", "A", "B", "C", "D"}) part(p);
    db::Cursor& master = session->use("pt001");
    master.go(4);  // "B"
    master.markDeleted();
    add("pt002", {{"pt200", text(kCompany)}, {"pt201", text("B")}, {"pt205", whole(9)}});
    const Date march = Date::fromYmd(kYear, 3, 10);
    document("history", "0000001", "RO", march, "A", "1", "1.00");
    document("history", "0000002", "RO", march, "B", "20", "1.00");
    document("history", "0000003", "RO", march, "BB", "300", "1.00");
    document("history", "0000004", "RO", march, "C", "4", "1.00");
    for (const char* p : {"B", "BB"}) receipt(p, march, "REC", 50, "1.000");
    receipt("C", march, "REC", 5, "2.000");
    framework::RunProgress progress;
    EXPECT_EQ("Recalculation done: 5 parts rebuilt.", recalculate(progress).note.toStdString());
    reopen();
    const struct {
        const char* part;
        int sold;
        int received;
    } cases[] = {{"A", 2, 0}, {"C", 8, 5}, {"D", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        EXPECT_EQ(Decimal::fromInt(c.sold),
                  row("pt002", c.part).at(parts::salesQuantityField(3, 0)).asDecimal());
        EXPECT_EQ(Decimal::fromInt(c.received),
                  row("pt003", c.part).at(parts::receiptsQuantityField(3, 0)).asDecimal());
    }
    EXPECT_EQ(Decimal::fromInt(9), row("pt002", "B").at("pt205").asDecimal());
    EXPECT_TRUE(row("pt003", "B").empty());
    EXPECT_TRUE(row("pt002", "BB").empty());
}

TEST_F(RecalculationTest, CancelLeavesEachPartRebuiltOrAsItWas) {
    for (const char* p : {"A", "B", "C"}) {
        part(p);
        add("pt002", {{"pt200", text(kCompany)}, {"pt201", text(p)}, {"pt205", whole(9)}});
    }
    StoppingProgress progress;
    progress.stopWhen = [](const StoppingProgress& p) {
        return p.units() == "Parts" && p.completed() == 1;
    };
    const framework::RunResult result = recalculate(progress);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ("Recalculation cancelled: 1 part rebuilt; the others are as they were.",
              result.note.toStdString());
    reopen();
    EXPECT_TRUE(row("pt002", "A").at("pt205").asDecimal().isZero());
    EXPECT_TRUE(row("pt003", "A").size() > 0);
    for (const char* p : {"B", "C"}) {
        EXPECT_EQ(Decimal::fromInt(9), row("pt002", p).at("pt205").asDecimal()) << p;
        EXPECT_TRUE(row("pt003", p).empty()) << p;
    }
}

}  // namespace
}  // namespace torq::app::testing

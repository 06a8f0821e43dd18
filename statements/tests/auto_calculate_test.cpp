// The automatic calculation on a small company: a new and a used vehicle in
// stock, a vehicle sold after the period, a delivered deal and a closed
// repair order, counted under the standard and the KIA layouts; another
// company's deal and repair order never count, and a stop writes nothing.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "customers/customer_tables.h"
#include "framework/run_progress.h"
#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "service/ro_generations.h"
#include "service/service_tables.h"
#include "shell/shell_tables.h"
#include "statements/auto_calculate.h"
#include "statements/statement_tables.h"
#include "statements/statistics_record.h"
#include "vehicles/vehicle_tables.h"

namespace torq::statements {
namespace {

constexpr const char* kCompany = "00001";

std::shared_ptr<db::Catalogue> calculationCatalogue() {
    auto c = std::make_shared<db::Catalogue>();
    shell::declareTables(*c);
    customers::declareTables(*c);
    vehicles::declareTables(*c);
    ledger::declareTables(*c);
    service::declareTables(*c);
    declareTables(*c);
    return c;
}

Value money(const char* v) {
    return Value::numeric(Decimal::parse(v));
}
Value text(const char* v) {
    return Value::character(v);
}
Value date(int y, int m, int d) {
    return Value::date(Date::fromYmd(y, m, d));
}

class AutoCalculateTest : public ::testing::Test {
  protected:
    AutoCalculateTest()
        : root_(dir_.path().toStdString()),
          installation_(root_, calculationCatalogue(), torq::testing::databaseOptions(root_, true)),
          location_(installation_, "LOC1", true),
          session_(location_) {
        for (const char* company : {kCompany, "00002"}) {
            put("gl005", {{"gl500", text(company)},
                          {"gl533", text("300")},
                          {"gl537", text("317")},
                          {"gl536", text("330")},
                          {"gl535", text("354")},
                          {"gl584", text("330")}});
            put("mt001", {{"mt100", text(company)}, {"mt101", text("M1")}, {"mt115", text("300")}});
            put("mt001", {{"mt100", text(company)}, {"mt101", text("M2")}, {"mt115", text("301")}});
            put("mt001",
                {{"mt100", text(company)}, {"mt101", text("KT")}, {"mt115", text("4040")}});
        }
        // A new vehicle received 73 days before TO with one R.O. cost line
        // (and a later one), a used one of 45 days.
        put("ve001", {{"ve100", text("V1")},
                      {"ve124", text("NEW")},
                      {"ve113", text("M1")},
                      {"ve119", text("IN INVENTORY")},
                      {"ve114", date(2024, 1, 18)},
                      {"ve115", money("10000.00")},
                      {"ve117", money("12")},
                      {"ve123", money("200.00")}});
        put("ve002",
            {{"ve200", text("V1")}, {"ve202", date(2024, 3, 2)}, {"ve205", money("150.00")}});
        put("ve002",
            {{"ve200", text("V1")}, {"ve202", date(2024, 4, 2)}, {"ve205", money("99.00")}});
        put("ve001", {{"ve100", text("V2")},
                      {"ve124", text("USED")},
                      {"ve119", text(" IN SERVICE ")},
                      {"ve114", date(2024, 2, 15)},
                      {"ve115", money("5000.00")}});
        // Not counted: sold, inactive, received after TO.
        put("ve001", {{"ve100", text("V3")},
                      {"ve110", text("SOLD")},
                      {"ve124", text("USED")},
                      {"ve119", text("IN INVENTORY")},
                      {"ve114", date(2024, 2, 15)}});
        put("ve001", {{"ve100", text("V4")},
                      {"ve124", text("USED")},
                      {"ve119", text("{INACTIVE}")},
                      {"ve114", date(2024, 2, 15)}});
        put("ve001", {{"ve100", text("V5")},
                      {"ve124", text("USED")},
                      {"ve119", text("IN INVENTORY")},
                      {"ve114", date(2024, 4, 1)}});
        // The deal of 15 March: new, model M2, financed, premium 500.
        deal(kCompany, "VIN1",
             {{"cu160", date(2024, 3, 15)},
              {"cu179", text("NEW")},
              {"cu150", text("M2")},
              {"cu191", text("FINANCE")},
              {"cu190", money("25000.00")},
              {"cu1m6", money("500.00")}});
        // Another company's deal of the same day.
        deal("00002", "VIN2",
             {{"cu160", date(2024, 3, 15)},
              {"cu179", text("NEW")},
              {"cu191", text("FINANCE")},
              {"cu190", money("25000.00")}});
        // A demonstrator in stock on TO, delivered in April: 10 days, KIA truck.
        deal(kCompany, "VIN3",
             {{"cu160", date(2024, 4, 5)},
              {"cu1n0", date(2024, 3, 21)},
              {"cu1k3", text("S1")},
              {"cu179", text("DEMO")},
              {"cu150", text("KT")},
              {"cu1a4", money("8000.00")}});
        put("ve001h", {{"ve100", text("S1")}, {"ve110", text("SOLD")}});
        // A closed, posted repair order: two labour lines on one account,
        // parts on the first, shop supplies; and another company's.
        for (const char* company : {kCompany, "00002"}) {
            put("oe001h", {{"oe100", text(company)},
                           {"oe101", text("R1")},
                           {"oe147", text("H")},
                           {"oe185", text("*")},
                           {"oe132", date(2024, 3, 20)},
                           {"oe189", money("5.00")}});
            for (int line : {1, 2})
                put("oe002h", {{"oe200", text(company)},
                               {"oe201", text("R1")},
                               {"oe202", Value::numeric(Decimal::fromInt(line))},
                               {"oe205", money("80.00")}});
            put("oe003h", {{"oe300", text(company)},
                           {"oe301", text("R1")},
                           {"oe302", Value::numeric(Decimal::fromInt(1))},
                           {"oe307", money("2")},
                           {"oe308", money("10.00")}});
        }
    }

    void deal(const char* company, const char* vin, db::FieldValues values) {
        values.push_back({"cu100", text(company)});
        values.push_back({"cu101", text(vin)});
        values.push_back({"cu188", Value::logical(true)});
        values.push_back({"cu1k4", Value::logical(true)});
        values.push_back({"cu144", Value::logical(true)});
        put("cu001", values);
    }
    void put(const char* table, const db::FieldValues& values) {
        (session_.isOpen(table) ? session_.cursor(table) : session_.use(table)).append(values);
    }

    CalculatedFigures run(const StatisticsLayout& layout, Date today) {
        const CalculationRequest request{kCompany, "", Date::fromYmd(2024, 3, 1),
                                         Date::fromYmd(2024, 3, 31), today};
        const auto figures = calculateStatistics(session_, layout, request);
        EXPECT_TRUE(figures.has_value());
        return figures.value_or(CalculatedFigures{});
    }

    QTemporaryDir dir_;
    std::filesystem::path root_;
    db::Installation installation_;
    db::Location location_;
    db::Session session_;
};

// The figures that are not 0.
std::map<int, std::string> changed(const CalculatedFigures& figures) {
    std::map<int, std::string> out;
    for (const auto& [field, value] : figures)
        if (value != Decimal()) out[field] = value.toString(2);
    return out;
}

TEST_F(AutoCalculateTest, TheStandardLayoutCountsTheStockTheSoldVehicleTheDealAndTheRepairOrder) {
    const CalculatedFigures figures = run(standardLayout(), Date::fromYmd(2024, 6, 1));
    // Every field of the zeroing set is given, and no other.
    std::vector<int> given;
    for (const auto& [field, value] : figures) given.push_back(field);
    EXPECT_EQ(zeroedByCalculation(standardLayout()), given);
    EXPECT_EQ((std::map<int, std::string>{
                  // the new vehicle: 10000 + 240 + 150 + 200, 73 days
                  {103, "1.00"},
                  {236, "1.00"},
                  {240, "10590.00"},
                  // the used one, 45 days
                  {122, "1.00"},
                  {125, "1.00"},
                  {124, "5000.00"},
                  {243, "1.00"},
                  {247, "5000.00"},
                  // the demonstrator sold after TO, 10 days: not a truck here
                  {118, "1.00"},
                  {234, "1.00"},
                  {238, "8000.00"},
                  // the deal: "301" and "317"
                  {251, "1.00"},
                  {289, "1.00"},
                  // the repair order: "330" once for both lines, "354" for
                  // the parts, then the shop supplies on "330" again
                  {268, "2.00"},
                  {280, "1.00"},
              }),
              changed(figures));
}

TEST_F(AutoCalculateTest, TheKiaLayoutKeepsTheStockInItsOwnFieldsAndCountsThroughItsMap) {
    // TO is today: the sold vehicle is not counted.
    EXPECT_EQ((std::map<int, std::string>{
                  {104, "1.00"},
                  {107, "1.00"},
                  {220, "1.00"},
                  {224, "10590.00"},
                  {108, "1.00"},
                  {227, "1.00"},
                  {231, "5000.00"},
              }),
              changed(run(kiaLayout(), Date::fromYmd(2024, 3, 31))));
    // Another day: the demonstrator of model account 4040 is a KIA truck.
    const auto later = changed(run(kiaLayout(), Date::fromYmd(2024, 6, 1)));
    EXPECT_EQ("1.00", later.at(105));
    EXPECT_EQ("2.00", later.at(107));
}

TEST_F(AutoCalculateTest, AStopBetweenTwoRowsEndsTheRunWithNothing) {
    int asked = 0;
    const CalculationRequest request{kCompany, "", Date::fromYmd(2024, 3, 1),
                                     Date::fromYmd(2024, 3, 31), Date::fromYmd(2024, 6, 1)};
    EXPECT_FALSE(calculateStatistics(session_, standardLayout(), request, [&] {
                     return ++asked < 3;
                 }).has_value());
    EXPECT_EQ(3, asked);
}

// One row at a time on an otherwise empty company: what each row adds.
class AutoCalculateCaseTest : public ::testing::Test {
  protected:
    AutoCalculateCaseTest()
        : root_(dir_.path().toStdString()),
          installation_(root_, calculationCatalogue(), torq::testing::databaseOptions(root_, true)),
          location_(installation_, "LOC1", true),
          session_(location_) {
        put("gl005", {{"gl500", text(kCompany)},
                      {"gl533", text("300")},
                      {"gl534", text("326")},
                      {"gl537", text("317")},
                      {"gl562", text("340")},
                      {"gl568", text("324")},
                      {"gl536", text("330")},
                      {"gl535", text("354")}});
        put("mt001", {{"mt100", text(kCompany)}, {"mt101", text("M2")}, {"mt115", text("301")}});
        put("mt001", {{"mt100", text(kCompany)}, {"mt101", text("M5")}, {"mt115", text("305")}});
        put("op001", {{"op100", text(kCompany)}, {"op101", text("OIL")}, {"op108", text("331")}});
    }
    void put(const char* table, const db::FieldValues& values) {
        (session_.isOpen(table) ? session_.cursor(table) : session_.use(table)).append(values);
    }
    void empty(const char* table) {
        if (session_.isOpen(table)) session_.close(table);
        session_.use(table, "empty", db::OpenMode::Exclusive).zap();
        session_.close("empty");
    }
    std::map<int, std::string> counted(Date today = Date::fromYmd(2024, 6, 1),
                                       const StatisticsLayout& layout = standardLayout(),
                                       Date from = Date::fromYmd(2024, 3, 1),
                                       Date to = Date::fromYmd(2024, 3, 31)) {
        const CalculationRequest request{kCompany, "", from, to, today};
        const auto figures = calculateStatistics(session_, layout, request);
        EXPECT_TRUE(figures.has_value());
        return changed(figures.value_or(CalculatedFigures{}));
    }

    QTemporaryDir dir_;
    std::filesystem::path root_;
    db::Installation installation_;
    db::Location location_;
    db::Session session_;
};

TEST_F(AutoCalculateCaseTest, AStockVehicleIsClassedByTypeAndModelAndAgedToTheDay) {
    const Date to = Date::fromYmd(2024, 3, 31);
    const struct {
        const char* what;
        const char* type;
        const char* model;
        const char* status;
        int daysBefore;  // -1: no receipt date
        std::map<int, std::string> expected;
    } cases[] = {
        {"received on TO: 0 days",
         "NEW",
         "",
         "IN INVENTORY",
         0,
         {{103, "1.00"}, {234, "1.00"}, {238, "100.00"}}},
        {"no receipt date: 0 days",
         "NEW",
         "",
         "IN TRANSIT",
         -1,
         {{103, "1.00"}, {234, "1.00"}, {238, "100.00"}}},
        {"30 days: not over 30",
         "USED",
         "",
         "IN INVENTORY",
         30,
         {{122, "1.00"}, {242, "1.00"}, {246, "100.00"}}},
        {"31 days",
         "USED",
         "",
         "IN WHOLESALE",
         31,
         {{122, "1.00"}, {125, "1.00"}, {124, "100.00"}, {243, "1.00"}, {247, "100.00"}}},
        {"60 days",
         "USED",
         "",
         "IN INVENTORY",
         60,
         {{122, "1.00"}, {125, "1.00"}, {124, "100.00"}, {243, "1.00"}, {247, "100.00"}}},
        {"61 days",
         "USED",
         "",
         "IN INVENTORY",
         61,
         {{122, "1.00"}, {125, "1.00"}, {124, "100.00"}, {244, "1.00"}, {248, "100.00"}}},
        {"90 days",
         "USED",
         "",
         "IN INVENTORY",
         90,
         {{122, "1.00"}, {125, "1.00"}, {124, "100.00"}, {244, "1.00"}, {248, "100.00"}}},
        {"91 days",
         "USED",
         "",
         "IN INVENTORY",
         91,
         {{122, "1.00"}, {125, "1.00"}, {124, "100.00"}, {245, "1.00"}, {249, "100.00"}}},
        {"a blank type is used",
         "",
         "",
         "IN INVENTORY",
         1,
         {{122, "1.00"}, {242, "1.00"}, {246, "100.00"}}},
        {"new on 305: a car",
         "NEW",
         "M5",
         "IN INVENTORY",
         1,
         {{103, "1.00"}, {234, "1.00"}, {238, "100.00"}}},
        {"demonstrator on 305: a truck",
         "DEMO",
         "M5",
         "IN INVENTORY",
         1,
         {{119, "1.00"}, {234, "1.00"}, {238, "100.00"}}},
        {"demonstrator on 301: a car",
         "DEMO",
         "M2",
         "IN INVENTORY",
         1,
         {{118, "1.00"}, {234, "1.00"}, {238, "100.00"}}},
        {"inactive", "NEW", "", "{INACTIVE}", 1, {}},
        {"received after TO", "NEW", "", "IN INVENTORY", -2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        empty("ve001");
        db::FieldValues v = {{"ve100", text("V1")},
                             {"ve124", text(c.type)},
                             {"ve113", text(c.model)},
                             {"ve119", text(c.status)},
                             {"ve115", money("100.00")}};
        if (c.daysBefore != -1)
            v.push_back({"ve114", Value::date(Date::fromDayNumber(to.dayNumber() - c.daysBefore))});
        put("ve001", v);
        EXPECT_EQ(c.expected, counted());
    }
}

TEST_F(AutoCalculateCaseTest, ADealCountsItsItemsInTheirOrderUnderTheirAccounts) {
    const struct {
        const char* what;
        db::FieldValues deal;
        std::map<int, std::string> expected;
    } cases[] = {
        {"gl562 twice",
         {{"cu179", text("NEW")}, {"cu1c8", money("1")}, {"cu1d4", money("2")}},
         {{272, "2.00"}}},
        {"wholesale NEW: the wholesale account only",
         {{"cu179", text("NEW")}, {"cu191", text("WHOLESALE")}, {"cu190", money("9000")}},
         {{264, "1.00"}}},
        {"dealer trade: its premium only",
         {{"cu179", text("NEW")},
          {"cu191", text("DEALER TRADE")},
          {"cu190", money("9000")},
          {"cu1m6", money("50")}},
         {{289, "1.00"}}},
        {"a used deal on a model account",
         {{"cu179", text("USED")}, {"cu150", text("M2")}, {"cu190", money("9000")}},
         {{251, "1.00"}}},
        {"a used deal without one",
         {{"cu179", text("USED")}, {"cu190", money("9000")}},
         {{266, "1.00"}}},
        {"price 0 counts no vehicle", {{"cu179", text("NEW")}, {"cu190", money("0")}}, {}},
        {"not posted",
         {{"cu179", text("NEW")}, {"cu190", money("9000")}, {"cu144", Value::logical(false)}},
         {}},
        {"delivered after TO",
         {{"cu179", text("NEW")}, {"cu190", money("9000")}, {"cu160", date(2024, 4, 1)}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        empty("cu001");
        db::FieldValues values = c.deal;
        for (const auto& [field, value] : db::FieldValues{{"cu100", text(kCompany)},
                                                          {"cu101", text("VIN")},
                                                          {"cu160", date(2024, 3, 29)},
                                                          {"cu188", Value::logical(true)},
                                                          {"cu1k4", Value::logical(true)},
                                                          {"cu144", Value::logical(true)}}) {
            const bool given = std::any_of(values.begin(), values.end(),
                                           [&](const auto& v) { return v.first == field; });
            if (!given) values.push_back({field, value});
        }
        put("cu001", values);
        EXPECT_EQ(c.expected, counted());
    }
}

TEST_F(AutoCalculateCaseTest, ARepairOrderCountsEachOfItsAccountsOnce) {
    const auto header = [&](const char* number, const char* posted, Date closed) {
        put("oe001h", {{"oe100", text(kCompany)},
                       {"oe101", text(number)},
                       {"oe147", text("H")},
                       {"oe185", text(posted)},
                       {"oe132", Value::date(closed)}});
    };
    const auto labour = [&](const char* number, int line, const char* operation, const char* amount,
                            const char* discount) {
        put("oe002h", {{"oe200", text(kCompany)},
                       {"oe201", text(number)},
                       {"oe202", Value::numeric(Decimal::fromInt(line))},
                       {"oe203", text(operation)},
                       {"oe205", money(amount)},
                       {"oe216", money(discount)}});
    };
    // Three lines on one operation's account: 1; a line whose discount is
    // its amount: nothing; unposted and out of the period: nothing.
    header("R1", "*", Date::fromYmd(2024, 3, 5));
    for (int line : {1, 2, 3}) labour("R1", line, "OIL", "40.00", "0");
    header("R2", "*", Date::fromYmd(2024, 3, 6));
    labour("R2", 1, "", "40.00", "40.00");
    header("R3", " ", Date::fromYmd(2024, 3, 7));
    labour("R3", 1, "", "40.00", "0");
    header("R4", "*", Date::fromYmd(2024, 4, 1));
    labour("R4", 1, "", "40.00", "0");
    header("R5", "*", Date::fromYmd(2024, 2, 29));
    labour("R5", 1, "", "40.00", "0");
    EXPECT_EQ((std::map<int, std::string>{{269, "1.00"}}), counted());
}

TEST_F(AutoCalculateCaseTest, AVehicleSoldSinceTOCountsInStockUnlessTOIsToday) {
    put("cu001", {{"cu100", text(kCompany)},
                  {"cu101", text("VIN")},
                  {"cu1n0", date(2024, 3, 1)},
                  {"cu160", date(2024, 4, 1)},
                  {"cu1k3", text("S1")},
                  {"cu179", text("USED")},
                  {"cu1a4", money("100.00")}});
    put("ve001h", {{"ve100", text("S1")}, {"ve110", text("SOLD")}});
    put("ve003", {{"ve300", text("S1")}, {"ve302", date(2024, 3, 30)}, {"ve305", money("5.00")}});
    put("ve003", {{"ve300", text("S1")}, {"ve302", date(2024, 3, 31)}, {"ve305", money("7.00")}});
    put("ve003", {{"ve300", text("S1")}, {"ve302", date(2024, 4, 1)}, {"ve305", money("9.00")}});
    EXPECT_EQ((std::map<int, std::string>{}), counted(Date::fromYmd(2024, 3, 31)));
    // TO yesterday: 30 days to TO, the cost lines up to TO.
    EXPECT_EQ((std::map<int, std::string>{{122, "1.00"}, {242, "1.00"}, {246, "112.00"}}),
              counted(Date::fromYmd(2024, 4, 1)));
}

TEST_F(AutoCalculateCaseTest, AKiaDealOfTheTwentyNinthOfFebruaryCountsInFebruary) {
    put("mt001", {{"mt100", text(kCompany)}, {"mt101", text("RIO")}, {"mt115", text("4000")}});
    put("cu001", {{"cu100", text(kCompany)},
                  {"cu101", text("VIN")},
                  {"cu160", date(2024, 2, 29)},
                  {"cu179", text("NEW")},
                  {"cu150", text("RIO")},
                  {"cu190", money("9000")},
                  {"cu188", Value::logical(true)},
                  {"cu1k4", Value::logical(true)},
                  {"cu144", Value::logical(true)}});
    EXPECT_EQ((std::map<int, std::string>{{234, "1.00"}}),
              counted(Date::fromYmd(2024, 6, 1), kiaLayout(), Date::fromYmd(2024, 2, 1),
                      Date::fromYmd(2024, 2, 29)));
    // The repair orders still open (oe001) never count.
    put("oe001", {{"oe100", text(kCompany)},
                  {"oe101", text("R9")},
                  {"oe185", text("*")},
                  {"oe132", date(2024, 2, 10)},
                  {"oe189", money("5.00")}});
    put("oe002", {{"oe200", text(kCompany)},
                  {"oe201", text("R9")},
                  {"oe202", Value::numeric(Decimal::fromInt(1))},
                  {"oe205", money("40.00")}});
    EXPECT_EQ((std::map<int, std::string>{}), counted());
}

TEST_F(AutoCalculateCaseTest, AFigureThatDoesNotFitItsFieldRefusesTheRunAndWritesNothing) {
    ensureStatisticsRecords(session_, kCompany);
    // Forty used vehicles of some 275,000,000.00 each, in stock for 10,000 days.
    for (int i = 0; i < 40; ++i)
        put("ve001",
            {{"ve100", Value::character("V" + std::to_string(i))},
             {"ve124", text("USED")},
             {"ve119", text("IN INVENTORY")},
             {"ve114",
              Value::date(Date::fromDayNumber(Date::fromYmd(2024, 3, 31).dayNumber() - 10000))},
             {"ve115", money("999999.99")},
             {"ve117", money("999.99")}});
    framework::RunProgress progress;
    const CalculationRequest request{kCompany, "", Date::fromYmd(2024, 3, 1),
                                     Date::fromYmd(2024, 3, 31), Date::fromYmd(2024, 6, 1)};
    const framework::RunResult result =
        runAutoCalculate(session_, standardLayout(), request, "TY", 3, progress);
    ASSERT_EQ(1, result.problems.size());
    EXPECT_TRUE(
        result.problems[0].startsWith("The figure of fs124 (USED VEHICLES, Used +30 Days $"))
        << result.problems[0].toStdString();
    EXPECT_TRUE(result.problems[0].contains("does not fit")) << result.problems[0].toStdString();
    EXPECT_EQ(Decimal(), readStatistics(session_, kCompany, "TY", 3).value(122));
}

// --- a run killed as it reads ------------------------------------------------------

// A progress that says where the run is and then waits to be killed.
class StalledProgress : public framework::RunProgress {
  protected:
    void changed() override {
        if (completed() != 1) return;
        torq::testing::reply("reading");
        std::this_thread::sleep_for(std::chrono::seconds(60));
    }
};

TORQ_CHILD(AutoCalculateCopy) {
    torq::testing::serveCompanyCommands(
        calculationCatalogue,
        [](db::Session* session, const std::string& command, std::istringstream& words) {
            if (command != "calculate") return false;
            std::string how;
            words >> how;
            const CalculationRequest request{kCompany, "", Date::fromYmd(2024, 3, 1),
                                             Date::fromYmd(2024, 3, 31), Date::fromYmd(2024, 6, 1)};
            StalledProgress stalled;
            framework::RunProgress whole;
            const framework::RunResult result = runAutoCalculate(
                *session, standardLayout(), request, "TY", 3, how == "stalled" ? stalled : whole);
            torq::testing::reply(result.problems.isEmpty() ? "done" : "refused");
            return true;
        });
}

TEST_F(AutoCalculateTest, ARunKilledBeforeItsUnitCommitsLeavesTheRecordAsItWas) {
    ensureStatisticsRecords(session_, kCompany);
    {
        db::Cursor& c = session_.use("fs000", "set");
        ASSERT_TRUE(seekStatistics(c, kCompany, "TY", 3));
        c.replace({{"fs103", money("7")}, {"fs250", money("3")}});
        session_.close("set");
    }
    {
        torq::testing::ChildProcess other(torq::testing::ChildSteps{"AutoCalculateCopy"});
        ASSERT_EQ("ok", other.send("open " + root_.string()));
        ASSERT_EQ("reading", other.send("calculate stalled"));
        other.killHard();
    }
    const StatisticsFigures after = readStatistics(session_, kCompany, "TY", 3);
    EXPECT_EQ(Decimal::fromInt(7), after.value(103));
    EXPECT_EQ(Decimal::fromInt(3), after.value(250));
    // The record takes a whole run afterwards.
    framework::RunProgress progress;
    const CalculationRequest request{kCompany, "", Date::fromYmd(2024, 3, 1),
                                     Date::fromYmd(2024, 3, 31), Date::fromYmd(2024, 6, 1)};
    EXPECT_FALSE(
        runAutoCalculate(session_, standardLayout(), request, "TY", 3, progress).cancelled);
    EXPECT_EQ(Decimal::fromInt(1), readStatistics(session_, kCompany, "TY", 3).value(103));
}

TEST_F(AutoCalculateTest, TwoCopiesCalculatingOneRecordAtOnceLeaveOneWholeResult) {
    ensureStatisticsRecords(session_, kCompany);
    {
        // A figure outside the zeroing set, typed by a user, and one inside it.
        db::Cursor& c = session_.use("fs000", "set");
        ASSERT_TRUE(seekStatistics(c, kCompany, "TY", 3));
        c.replace({{"fs126", money("4")}, {"fs103", money("7")}});
        session_.close("set");
    }
    const CalculationRequest request{kCompany, "", Date::fromYmd(2024, 3, 1),
                                     Date::fromYmd(2024, 3, 31), Date::fromYmd(2024, 6, 1)};
    const CalculatedFigures expected = run(standardLayout(), request.today);
    torq::testing::ChildProcess other(torq::testing::ChildSteps{"AutoCalculateCopy"});
    ASSERT_EQ("ok", other.send("open " + root_.string()));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        other.post("calculate whole");
        framework::RunProgress progress;
        const framework::RunResult mine =
            runAutoCalculate(session_, standardLayout(), request, "TY", 3, progress);
        EXPECT_TRUE(mine.problems.isEmpty()) << mine.problems.join("; ").toStdString();
        EXPECT_EQ("done", other.answer());
        const StatisticsFigures after = readStatistics(session_, kCompany, "TY", 3);
        for (const auto& [field, value] : expected) EXPECT_EQ(value, after.value(field)) << field;
        EXPECT_EQ(Decimal::fromInt(4), after.value(126));
    }
}

TEST_F(AutoCalculateCaseTest, CreditsCountLikeAnyDocumentAndOrdersOutsideTheHistoryTablesNever) {
    const auto header = [&](const char* table, const char* number, const char* type) {
        put(table, {{"oe100", text(kCompany)},
                    {"oe101", text(number)},
                    {"oe146", text(type)},
                    {"oe147", text("H")},
                    {"oe185", text("*")},
                    {"oe132", date(2024, 3, 12)}});
    };
    const auto labour = [&](const char* table, const char* number) {
        put(table, {{"oe200", text(kCompany)},
                    {"oe201", text(number)},
                    {"oe202", Value::numeric(Decimal::fromInt(1))},
                    {"oe203", text("OIL")},
                    {"oe205", money("40.00")}});
    };
    // A credit memo on the operation's labour account, and a parts return
    // of a product line on the parts account: each counts as an invoice.
    header("oe001h", "C1", "CR");
    labour("oe002h", "C1");
    header("oe001h", "P1", "RT");
    put("oe004h", {{"oe400", text(kCompany)},
                   {"oe401", text("P1")},
                   {"oe407", money("1")},
                   {"oe408", money("25.00")}});
    // Closed and posted, but still in the current tables, or kept in a
    // year's archive set: not counted.
    header("oe001", "K1", "");
    labour("oe002", "K1");
    const std::optional<service::ArchiveYear> year = service::ArchiveYear::of(2023, 2024);
    ASSERT_TRUE(year.has_value());
    service::ensureArchiveSet(session_, *year);
    const service::Generation archive = service::Generation::archive(*year);
    header(archive.table(service::RoTable::Header).c_str(), "A1", "");
    labour(archive.table(service::RoTable::Labour).c_str(), "A1");
    EXPECT_EQ((std::map<int, std::string>{{269, "1.00"}, {280, "1.00"}}), counted());
}

}  // namespace
}  // namespace torq::statements

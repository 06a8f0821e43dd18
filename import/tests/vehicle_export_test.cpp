// The export of the vehicle stock: totals by table of cases (pack in or out
// of the base, exchange, carrying days, cost lines); the layout forms read
// back by Python's csv module and by position; the filters; the header
// line; the hosted file of 31 columns; a total that does not fit leaving
// totals and file as they were.
#include "import/vehicle_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

#include "import/tests/support/import_company.h"
#include "import/tests/support/python_csv.h"
#include "platform/testing/child_process.h"

namespace torq::import {
namespace {

using testing::ImportCompany;
using testing::money;
using testing::pythonRows;
using testing::number;
using testing::text;
using Rows = std::vector<std::vector<std::string>>;

// A fixed day keeps the carrying days the same whenever the tests run. The cases count 73 days
// back from it, a fifth of a 365-day year, so a yearly 10 percent comes to exactly 2 percent.
const Date kToday = Date::fromYmd(2025, 6, 30);

// Read in binary so that the line ends stay in the text and the CR LF pairs can be compared byte
// for byte.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class VehicleExportTest : public ::testing::Test {
  protected:
    // Each pair is a field number, counted from 1, and the column it goes to. The array counts
    // from 0, so {12, 5} sets columns[11] to 5; fields not named stay out of the layout.
    VehicleExportRequest request(ExportForm form, std::initializer_list<std::pair<int, int>> columns) {
        VehicleExportRequest r;
        r.file = company.root() / "out.txt";
        r.form = form;
        r.terms.today = kToday;
        for (const auto& [n, c] : columns) r.columns[size_t(n - 1)] = c;
        return r;
    }
    // Reads through a session of its own, so it sees what the installation holds and not what the
    // export's session has in hand. The vehicle must exist, as front() on an empty result is
    // undefined.
    Decimal storedTotal(const std::string& vin) {
        return company.vehicles(vin).front().at("ve1e7").asDecimal();
    }
    ImportCompany company;
};

// Traced for the first two cases: the cost is 900.00 and the lines add 50.00. With the pack out of
// the base, 10 percent is taken on 900.00 - 100.00 for 73 days, 16.00, giving 966.00; with it in
// the base, on 900.00, 18.00, giving 968.00. The pack moves only the base and is never added
// itself. The last case is 100.00 + 10.00 - 5.00 + 1.00 - 2.00 = 104.00.
TEST_F(VehicleExportTest, TheTotalCostFollowsThePackTheExchangeAndTheDays) {
    struct Case {
        const char* name;
        db::FieldValues fields;
        const char* lines;
        bool packInBase;
        const char* total;
    } cases[] = {
        {"pack out of the base",
         {{"ve115", money("900.00")}, {"ve144", money("100.00")}, {"ve117", number(10)},
          {"ve114", Value::date(kToday.addDays(-73))}},
         "50.00", false, "966.00"},
        {"pack in the base",
         {{"ve115", money("900.00")}, {"ve144", money("100.00")}, {"ve117", number(10)},
          {"ve114", Value::date(kToday.addDays(-73))}},
         "50.00", true, "968.00"},
        {"an exchange",
         {{"ve115", money("800.00")}, {"ve193", money("1.05")}, {"ve117", number(10)},
          {"ve114", Value::date(kToday.addDays(-73))}},
         "0", true, "856.80"},  // X 40.00, C 16.80 on 840.00
        {"no receipt date: no days", {{"ve115", money("500.00")}, {"ve117", number(10)}}, "0",
         false, "500.00"},
        {"additions and deductions",
         {{"ve115", money("100.00")}, {"ve162", money("10.00")}, {"ve165", money("5.00")},
          {"ve1e6", money("1.00")}},
         "-2.00", false, "104.00"},
    };
    for (const Case& c : cases) {
        ImportCompany fresh;
        fresh.vehicle("1", "TOTAL", "T", c.fields);
        fresh.add("ve002", {{"ve200", text("1")}, {"ve205", money(c.lines)}});
        // A cost line of another vehicle; if the sum did not go by ve200, every total would be
        // 1000.00 too high.
        fresh.add("ve002", {{"ve200", text("OTHER")}, {"ve205", money("1000.00")}});
        VehicleExportRequest r = request(ExportForm::Comma, {{kVinField, 1}});
        // request() names a file in the fixture's company, while this case exports from its own
        // installation.
        r.file = fresh.root() / "out.txt";
        r.terms.packInBase = c.packInBase;
        ASSERT_TRUE(exportVehicles(fresh.session(), r).exported()) << c.name;
        EXPECT_EQ(Decimal::parse(c.total), fresh.vehicles("TOTAL").front().at("ve1e7").asDecimal())
            << c.name;
    }
}

TEST_F(VehicleExportTest, TheLayoutFormsHoldTheNumberedFieldsInColumnOrder) {
    // VINB is added before VINA but expected after it, so the order of the file can't come from
    // the order of entry.
    company.vehicle("1", "VINB", "B", {{"ve101", number(1997)}, {"ve102", text("To \"y\", ota")},
                                        {"ve115", money("900.00")}});
    company.vehicle("2", "VINA", "A", {{"ve101", number(2001)}, {"ve102", text("Ford")},
                                        {"ve114", Value::date(Date::fromYmd(2005, 3, 1))}});
    // Without a VIN this vehicle is not exported, which is why two are written out of three.
    company.vehicle("3", "", "NOVIN");
    // VIN 1, year 2, receipt 5, cost 9 (the total).
    const std::initializer_list<std::pair<int, int>> columns = {
        {kVinField, 1}, {1, 2}, {12, 5}, {kCostField, 9}};
    for (ExportForm form : {ExportForm::Comma, ExportForm::Tab}) {
        auto r = request(form, columns);
        r.headers = true;
        const auto result = exportVehicles(company.session(), r);
        ASSERT_TRUE(result.exported());
        EXPECT_EQ(2, result.written);
        // Columns 3, 4 and 6 to 8 have no field and leave no gap: a row has four values. A missing
        // date comes out empty, a missing cost as 0.00.
        Rows expected = {{"VINA", "2001", "20050301", "0.00"}, {"VINB", "1997", "", "900.00"}};
        // Only the comma form writes the header line; the tab form is asked for it too and starts
        // with the first vehicle.
        if (form == ExportForm::Comma)
            expected.insert(expected.begin(), {"V.I.N.", "VEHICLE YEAR", "RECEIPT DATE", "COST"});
        EXPECT_EQ(expected, pythonRows(r.file, form == ExportForm::Comma ? ',' : '\t'));
    }
    auto r = request(ExportForm::Fixed, {{kVinField, 1}, {2, 2}, {1, 5}});
    exportVehicles(company.session(), r);
    // Precondition: the text is no longer than w, or the unsigned subtraction wraps round. The
    // fixed form has no separators and leaves quotes as they are, so position alone tells the
    // fields apart.
    const auto pad = [](const std::string& s, size_t w) { return s + std::string(w - s.size(), ' '); };
    EXPECT_EQ(pad("VINA", 17) + pad("Ford", 20) + "2001\r\n" + pad("VINB", 17) +
                  pad("To \"y\", ota", 20) + "1997\r\n",
              contents(r.file));
}

TEST_F(VehicleExportTest, LotsAndStatusFilterTheLayoutButNotTheHostedFile) {
    company.vehicle("1", "LOT1", "S1", {{"ve121", text("0001")}, {"ve119", text("IN TRANSIT")}});
    company.vehicle("2", "LOT2", "S2", {{"ve121", text("0002")}});
    company.vehicle("3", "LOT3", "S3", {{"ve121", text("0003")}, {"ve119", text("IN TRANSIT")}});
    company.vehicle("4", "NOLOT", "S4", {{"ve119", text("IN TRANSIT")}});
    company.vehicle("5", "SOLD", "S5", {{"ve110", text("DEAL")}, {"ve121", text("0001")}});
    // An empty list of lots or an empty status filters nothing, so NOLOT passes by status alone.
    // Given together, both must hold. Lots match as whole texts: 001 does not find 0001.
    struct Case {
        std::vector<std::string> lots;
        std::string status;
        Rows expected;
    } cases[] = {
        {{"0001", "0002"}, "", {{"LOT1"}, {"LOT2"}, {"SOLD"}}},
        {{}, "IN TRANSIT", {{"LOT1"}, {"LOT3"}, {"NOLOT"}}},
        {{"0001", "0003"}, "IN TRANSIT", {{"LOT1"}, {"LOT3"}}},
        {{"001"}, "", {}},
    };
    for (const Case& c : cases) {
        auto r = request(ExportForm::Web, {{kVinField, 1}});
        r.lots = c.lots;
        r.status = c.status;
        exportVehicles(company.session(), r);
        EXPECT_EQ(c.expected, pythonRows(r.file, '\t')) << c.status;
    }
    // The hosted file brings its own 31 columns, separated by tabs although the form says comma.
    // The lot filter and the header are both set and must have no effect: five rows for five
    // vehicles, the first of them LOT1.
    auto hosted = request(ExportForm::Comma, {});
    hosted.hosted = true;
    hosted.lots = {"0002"};
    hosted.headers = true;
    ASSERT_TRUE(exportVehicles(company.session(), hosted).exported());
    const Rows rows = pythonRows(hosted.file, '\t');
    ASSERT_EQ(5u, rows.size());
    for (const auto& row : rows) EXPECT_EQ(31u, row.size());
    EXPECT_EQ("LOT1", rows[0][0]);
    EXPECT_EQ("0001", rows[0][30]);
    EXPECT_EQ("IN TRANSIT", rows[0][7]);
}

TEST_F(VehicleExportTest, ATotalThatDoesNotFitLeavesTotalsAndFileAsTheyWere) {
    company.vehicle("1", "SMALL", "S1", {{"ve115", money("100.00")}, {"ve1e7", money("1.00")}});
    // The total would be 999999.00 + 900.00 = 1000899.00. SMALL alone would come to 100.00, so its
    // stored 1.00 shows that one refusal holds back the totals of the whole run.
    company.vehicle("2", "HUGE", "BIG7", {{"ve115", money("999999.00")}, {"ve162", money("900.00")}});
    auto r = request(ExportForm::Comma, {{kVinField, 1}});
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the export starts.
    std::ofstream(r.file) << "OLD";
    const auto result = exportVehicles(company.session(), r);
    EXPECT_FALSE(result.exported());
    EXPECT_NE(std::string::npos, result.refusal.find("BIG7")) << result.refusal;
    EXPECT_EQ(Decimal::parse("1.00"), storedTotal("SMALL"));
    EXPECT_EQ("OLD", contents(r.file));
}

// Exports the stock of the installation in its folder to the file of
// "export <file>" and stops after the second total is stored, answering
// "stopped" and waiting there to be killed.
TORQ_CHILD(VehicleExportHelper) {
    using torq::testing::reply;
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        std::string file;
        words >> file;
        auto session = ImportCompany::reopen(folder);
        VehicleExportRequest r;
        r.file = file;
        r.columns[kVinField - 1] = 1;
        r.terms.today = kToday;
        int stored = 0;
        // Called after each stored total. Of three vehicles, two are then done and one is not, so
        // the kill falls in the middle of the run. The reply goes out before the wait, which tells
        // the parent that this point is reached.
        r.afterTotal = [&](long long) {
            if (++stored != 2) return;
            reply("stopped");
            // pause() returns when a signal has been handled, hence the loop.
            for (;;) pause();
        };
        exportVehicles(*session, r);
        reply("finished");
    });
}

TEST_F(VehicleExportTest, AKilledExportLeavesTheOldFileAndTotals) {
    for (const char* vin : {"V1", "V2", "V3"})
        company.vehicle(vin, vin, vin, {{"ve115", money("100.00")}, {"ve1e7", money("1.00")}});
    const auto file = company.root() / "out.txt";
    std::ofstream(file) << "OLD";
    {
        torq::testing::ChildProcess helper =
            torq::testing::startChild("VehicleExportHelper", company.root().string());
        helper.post("export " + file.string());
        ASSERT_EQ("stopped", helper.answer(std::chrono::seconds(60)));
        // The child ends without running destructors or any clean-up, so the old state must
        // survive without its help.
        helper.killHard();
    }
    // V1 and V2 had their new totals stored before the kill; reading 1.00 shows that these were
    // undone as well.
    for (const char* vin : {"V1", "V2", "V3"}) EXPECT_EQ(Decimal::parse("1.00"), storedTotal(vin));
    EXPECT_EQ("OLD", contents(file));
    // The stock is free again: the export goes through.
    auto r = request(ExportForm::Comma, {{kVinField, 1}});
    r.file = file;
    ASSERT_TRUE(exportVehicles(company.session(), r).exported());
    EXPECT_EQ(Decimal::parse("100.00"), storedTotal("V2"));
    EXPECT_EQ("\"V1\"\r\n\"V2\"\r\n\"V3\"\r\n", contents(file));
}

// The values are columns and the result is field numbers: field 1 in column 2 and field 3 in
// column 5 follow the VIN in column 1, whatever their place in the array. A column of 0 means not
// exported.
TEST_F(VehicleExportTest, ExportedFieldsTakeTheColumnsInAscendingOrder) {
    std::array<int, kFieldCount> columns{};
    columns[kVinField - 1] = 1;
    columns[0] = 2;
    columns[2] = 5;
    EXPECT_EQ((std::vector<int>{kVinField, 1, 3}), exportedFields(columns));
    EXPECT_TRUE(exportedFields({}).empty());
}

}  // namespace
}  // namespace torq::import

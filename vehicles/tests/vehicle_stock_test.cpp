// The vehicle stock tables and their rules: round trips of every table, the
// shared-stock prefix, the inventory value, status words and states, model
// codes, option flags, the new sequence id and the import's identity by VIN.
#include "vehicles/vehicle_stock.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "support/vehicle_company.h"

namespace torq::vehicles {
namespace {

using namespace vehicles::testing;

// Exercises the stock functions against real tables in a temporary installation. A test writes
// rows through the fixture's company or the functions under test, then compares what comes back,
// either directly from a cursor or through the helpers read and stockIds. Rows written with
// company.add or company.vehicle bypass the id counter, whereas appendNewVehicle and importVehicle
// draw from it, so a test that mixes both has to set the counter itself. Cursors are opened under
// fixed aliases and closed again, which lets a later step reuse the name.
class VehicleStockTest : public ::testing::Test {
  protected:
    // Copies the fields the table declares into a map, so the values stay usable after the cursor
    // is closed. The row is found by record number, not by key, which works for tables with any
    // index and for rows that share an id.
    std::map<std::string, Value> read(db::Session& session, const std::string& table,
                                      long long recno) {
        db::Cursor& c = session.use(table, "read_back");
        c.go(recno);
        std::map<std::string, Value> row;
        for (const db::FieldDecl& f : c.structure().fields) row.emplace(f.name, c.value(f.name));
        session.close("read_back");
        return row;
    }

    // Opens the table through openStockTable, so the prefix is resolved by the code under test.
    // Ids come in the order of tag VE001A, and an expected list has to be written in that order.
    std::vector<std::string> stockIds(db::Session& session, const std::string& prefix) {
        db::Cursor& c = openStockTable(session, prefix, "VE001", "ids");
        c.setOrder("VE001A");
        std::vector<std::string> ids;
        c.scan([&](db::Cursor& row) { ids.push_back(row.text("ve100")); });
        session.close("ids");
        return ids;
    }

    // Built afresh for each test, because googletest makes a new fixture object per test; that is
    // why several tests can expect numbering to start at one.
    VehicleCompany company;
};

TEST_F(VehicleStockTest, EveryStockTableKeepsItsFieldsAcrossAReopen) {
    // The values cover character, numeric, memo, logical and date fields, with edge cases among
    // them: a memo holding a line break, a number with eight decimals and a leap day.
    const db::FieldValues vehicle = {{"ve100", text("000000000000007")},
                                     {"ve101", number(2021)},
                                     {"ve102", text("MAKER")},
                                     {"ve107", text("1ABCDEFGH12345678")},
                                     {"ve109", Value::memo("two\nlines")},
                                     {"ve115", money("12345.67")},
                                     {"ve119", text("IN TRANSIT")},
                                     {"ve128", Value::logical(true)},
                                     {"ve141", text("101")},
                                     {"ve193", money("1.25000000")},
                                     {"ve1f5", text("TRUCK-9")},
                                     {"ve1f8", Value::logical(true)},
                                     {"ve1g7", text("+")},
                                     {"ve1i0", Value::date(Date::fromYmd(2024, 2, 29))}};
    const db::FieldValues cost2 = {
        {"ve200", text("000000000000007")}, {"ve205", money("-10.50")}, {"ve208", text("0000042")},
        {"ve209", money("1.05")},           {"ve211", text("1234")},    {"ve213", text("*")}};
    const db::FieldValues cost3 = {{"ve300", text("000000000000007")},
                                   {"ve305", money("99.99")},
                                   {"ve307", number(0)},
                                   {"ve308", text("0000043")},
                                   {"ve312", text("*")}};
    const db::FieldValues codes = {{"vn100", text(kCompany)},
                                   {"vn101", number(2021)},
                                   {"vn103", text("MODEL")},
                                   {"vn106", text("ABC")}};
    // The cases refer to the value lists above instead of copying them, so those lists must stay
    // named locals that outlive the array.
    struct Case {
        const char* table;
        const db::FieldValues& values;
    } cases[] = {{"ve001", vehicle},
                 {"ve001h", vehicle},
                 {"ve002", cost2},
                 {"ve003", cost3},
                 {"vn001", codes}};
    for (const Case& c : cases) {
        const long long recno = company.add(c.table, c.values);
        // Reading through a second installation shows that the row reached the files and not just
        // the writer's memory. reopen keeps its installation and location in statics and replaces
        // them on the next call, so this session must end with the loop pass, before that call.
        auto session = VehicleCompany::reopen(company.root());
        const auto row = read(*session, c.table, recno);
        // Compares just the fields that were written; at() throws if the table does not declare
        // one of them.
        for (const auto& [field, value] : c.values)
            EXPECT_EQ(value, row.at(field)) << c.table << "." << field;
    }
}

TEST_F(VehicleStockTest, TheSharedPrefixShowsTwoCompaniesOneStockAndAnEmptyOneTheirOwn) {
    db::Session other(company.otherLocation());
    // The three appends go to three different stock tables but draw on one id counter: the shared
    // vehicle gets 1, the LOC1 vehicle 2 and the LOC2 vehicle 3. An id therefore also tells which
    // append a row came from.
    appendNewVehicle(company.session(), kSharedStock, {{"ve107", text("SHARED")}});
    appendNewVehicle(company.session(), "", {{"ve107", text("OWN1")}});
    appendNewVehicle(other, "", {{"ve107", text("OWN2")}});

    EXPECT_EQ(std::vector<std::string>{"000000000000001"}, stockIds(other, kSharedStock));
    EXPECT_EQ(stockIds(company.session(), kSharedStock), stockIds(other, kSharedStock));
    EXPECT_EQ(std::vector<std::string>{"000000000000002"}, stockIds(company.session(), ""));
    EXPECT_EQ(std::vector<std::string>{"000000000000003"}, stockIds(other, ""));
}

TEST_F(VehicleStockTest, APrefixWithoutACompanyDatabaseIsRefusedNamingTheFolder) {
    try {
        // No folder NOWHERE exists under the root, so the open must throw; returning normally
        // reaches FAIL. The error text has to contain the prefix as it was passed, slash included.
        openStockTable(company.session(), "NOWHERE/", "VE001", "v");
        FAIL() << "opened";
    } catch (const db::DbError& e) {
        EXPECT_EQ(db::err::kFileNotFound, e.number());
        EXPECT_NE(std::string::npos, std::string(e.what()).find("NOWHERE/")) << e.what();
    }
}

TEST_F(VehicleStockTest, TheInventoryValueAddsTheAdditionsAndTakesOffTheDeductions) {
    // Worked through: 20000.00 + 100.10 + 200.20 + 300.30 + 7.00 + 0.99 = 20608.59, less 1000.00 +
    // 50.05 + 0.01 = 1050.06, gives 19558.53. The last three fields, ve144, ve168 and ve126, hold
    // large amounts that must not count; including one would shift the result by hundreds.
    company.vehicle("1", "V", "S",
                    {{"ve115", money("20000.00")},
                     {"ve162", money("100.10")},
                     {"ve163", money("200.20")},
                     {"ve164", money("300.30")},
                     {"ve165", money("1000.00")},
                     {"ve166", money("50.05")},
                     {"ve167", money("0.01")},
                     {"ve1e5", money("7.00")},
                     {"ve1e6", money("0.99")},
                     {"ve144", money("999.00")},
                     {"ve168", money("888.00")},
                     {"ve126", money("777.00")}});
    db::Cursor& v = company.session().use("ve001");
    v.goTop();
    EXPECT_EQ(Decimal::parse("19558.53"), inventoryValue(v));
}

TEST_F(VehicleStockTest, StatusWordsAreComparedTrimmedAndExactly) {
    // Trailing blanks are ignored but letter case is not, so "In Transit" falls to Other. The
    // listed word is empty both for a vehicle in inventory and for an unrecognised status, and so
    // cannot tell the two apart.
    struct Case {
        const char* stored;
        StockStatus status;
        const char* listed;
    } cases[] = {{"IN INVENTORY", StockStatus::InInventory, ""},
                 {"IN TRANSIT     ", StockStatus::InTransit, "IN-TRANSIT"},
                 {"In Transit", StockStatus::Other, ""},
                 {"IN WHOLESALE", StockStatus::InWholesale, "IN-WHOLESALE"},
                 {"IN SERVICE", StockStatus::InService, "IN-SERVICE"},
                 {"{INACTIVE}", StockStatus::Inactive, "{INACTIVE}"},
                 {"", StockStatus::Other, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.status, stockStatus(c.stored)) << c.stored;
        EXPECT_EQ(c.listed, listedStatus(c.stored)) << c.stored;
    }
}

TEST_F(VehicleStockTest, TheStateFollowsTheSoldMarkerStatusAndPendingMark) {
    // The cases fix the precedence: a sold marker wins over the pending mark, and the pending mark
    // wins over the transit status.
    struct Case {
        const char* sold;
        const char* status;
        bool pending;
        VehicleState state;
    } cases[] = {{"", "IN INVENTORY", false, VehicleState::InStock},
                 {"", "IN TRANSIT", true, VehicleState::Pending},
                 {"", "{INACTIVE}", false, VehicleState::Inactive},
                 {"SOLD", "IN INVENTORY", true, VehicleState::Sold}};
    for (const Case& c : cases)
        company.vehicle("1", "V", "S",
                        {{"ve110", text(c.sold)},
                         {"ve119", text(c.status)},
                         {"ve128", Value::logical(c.pending)}});
    // No order is set, so goTop and skip walk the rows as they were appended, in step with the
    // cases. The rows share one id, so position is what tells them apart.
    db::Cursor& v = company.session().use("ve001");
    v.goTop();
    for (const Case& c : cases) {
        EXPECT_EQ(c.state, vehicleState(v)) << c.sold << "/" << c.status;
        v.skip();
    }
}

TEST_F(VehicleStockTest, ModelCodesOptionFlagsAndCodesOfOtherCompanies) {
    // Trailing blanks of the stored code are padding, but a leading blank is part of the code, and
    // a longer code does not match on its beginning.
    EXPECT_TRUE(modelCodeMatches("ABC       ", "ABC"));
    EXPECT_FALSE(modelCodeMatches("ABCD      ", "ABC"));
    EXPECT_FALSE(modelCodeMatches(" ABC      ", "ABC"));

    // Option numbers count from one: in "0010" the mark is the third character, so option 3 is
    // fitted. Number 0 names no option, even when the first flag is set.
    EXPECT_TRUE(optionFitted("0010", 3));
    EXPECT_FALSE(optionFitted("0010", 4));
    EXPECT_FALSE(optionFitted("0010", 33));  // past the end of a short field
    EXPECT_FALSE(optionFitted("1", 0));

    company.add("vn001", {{"vn100", text("OTHER")},
                          {"vn101", number(2020)},
                          {"vn102", text("X")},
                          {"vn106", text("OTH")}});
    company.add("vn001", {{"vn100", text(kCompany)},
                          {"vn101", number(2022)},
                          {"vn102", text("MAKER ")},
                          {"vn103", text("VAN")},
                          {"vn106", text("B22")}});
    company.add("vn001", {{"vn100", text(kCompany)},
                          {"vn101", number(2021)},
                          {"vn102", text("MAKER")},
                          {"vn103", text("CAR")},
                          {"vn106", text("A21")}});
    // The row of OTHER is left out, and A21 comes first although it was added last. The size is
    // asserted because the checks below index into the list.
    const auto codes = modelCodes(company.session(), kCompany);
    ASSERT_EQ(2u, codes.size());
    EXPECT_EQ("A21", codes[0].code);
    EXPECT_EQ("2021 MAKER CAR", codes[0].text);
    EXPECT_EQ("B22", codes[1].code);
}

TEST_F(VehicleStockTest, NewVehiclesAreNumberedFromOneInFifteenDigits) {
    EXPECT_EQ(QString("000000000000001"), appendNewVehicle(company.session(), "", {}));
    company.add("appids", {});  // a stray row of another counter changes nothing
    db::Cursor& ids = company.session().use("appids", "ids");
    ids.setOrder("CKEY");
    // The append above left the counter's row for this seek to find. Without a match the replace
    // below would have no row to act on, hence the assertion.
    ASSERT_TRUE(ids.seek(std::string(kVehicleIdCounter)));
    ids.replace("cvalue", "000000000000099");
    // Frees the alias, which stockIds also uses for the vehicle table.
    company.session().close("ids");
    EXPECT_EQ(QString("000000000000100"), appendNewVehicle(company.session(), "", {}));
    EXPECT_EQ((std::vector<std::string>{"000000000000001", "000000000000100"}),
              stockIds(company.session(), ""));
}

TEST_F(VehicleStockTest, AnAppendThatFailsHandsOutNoId) {
    // The unknown field makes the append throw. The next vehicle still gets number 1, so the
    // failed call used up no id.
    EXPECT_THROW(appendNewVehicle(company.session(), "", {{"nosuchfield", text("x")}}),
                 std::exception);
    EXPECT_EQ(QString("000000000000001"), appendNewVehicle(company.session(), "", {}));
}

TEST_F(VehicleStockTest, AnIncomingVinUpdatesTheInStockRowAndElseAddsOne) {
    // VIN-A has a sold row before its in-stock row, so a search that took the first match would
    // return the wrong one. VIN-B has a sold row alone.
    company.vehicle("000000000000005", "VIN-A", "OLD", {{"ve110", text("SOLD")}});
    const long long inStock = company.vehicle("000000000000006", "VIN-A", "NOW");
    company.vehicle("000000000000007", "VIN-B", "GONE", {{"ve110", text("SOLD")}});
    db::Cursor& ids = company.session().use("appids", "ids");
    // Sets the counter to 7, the highest id written by hand above, so that imported vehicles
    // continue at 8 instead of colliding.
    ids.append({{"ckey", text(kVehicleIdCounter)}, {"cvalue", text("000000000000007")}});
    company.session().close("ids");

    EXPECT_EQ(inStock, inStockVehicleWithVin(company.session(), "", "VIN-A"));
    // The in-stock row keeps its id and takes the new ve116; nothing is added.
    const ImportedVehicle a =
        importVehicle(company.session(), "", {{"ve107", text("VIN-A")}, {"ve116", money("5.00")}});
    EXPECT_EQ(QString("000000000000006"), a.id);
    EXPECT_FALSE(a.added);
    EXPECT_EQ(money("5.00"), read(company.session(), "ve001", inStock).at("ve116"));

    EXPECT_EQ(std::nullopt, inStockVehicleWithVin(company.session(), "", "VIN-B"));
    // A sold row does not count as a match, so the vehicle coming back gets a row and an id of its
    // own, as the unknown VIN-C does next.
    const ImportedVehicle b = importVehicle(company.session(), "", {{"ve107", text("VIN-B")}});
    EXPECT_EQ(QString("000000000000008"), b.id);
    EXPECT_TRUE(b.added);
    const ImportedVehicle c = importVehicle(company.session(), "", {{"ve107", text("VIN-C")}});
    EXPECT_EQ(QString("000000000000009"), c.id);
    EXPECT_TRUE(c.added);
}

}  // namespace
}  // namespace torq::vehicles

// The vehicle cost application: what each kind does to a stock vehicle, the
// recomputed inventory value with and without the exchange option, finding
// the vehicle by stock number, VIN or the last sold deal, the cost lines of
// stock and sold vehicles, and the payables note of a vehicle bought on a
// supplier's account.
#include <gtest/gtest.h>

#include "ledger/vehicle_cost.h"
#include "platform/db/cursor.h"
#include "support/journal_company.h"

namespace torq::ledger::testing {
namespace {

using Where = VehicleMatch::Where;

class VehicleCostTest : public JournalCompany {
  protected:
    // A used car in stock: cost 10000.00, nothing else, so its inventory
    // value is 10000.00.
    long long addStockCar(const db::FieldValues& more = {}) {
        db::FieldValues values = {{"ve115", Value::numeric(amount("10000.00"))},
                                  {"ve181", Value::numeric(amount("10000.00"))},
                                  {"ve114", Value::date(Date::fromYmd(2024, 3, 1))}};
        values.insert(values.end(), more.begin(), more.end());
        return addVehicle("000000000000017", "U1234", "1HGCM82633A004352", values);
    }

    CostSide side(EntrySide s, const char* value, CostKind kind, const char* control = "U1234",
                  const char* account = kUsedCars) {
        CostSide out;
        out.side = s;
        out.account = account;
        out.amount = s == EntrySide::Debit ? amount(value) : -amount(value);
        out.controlNumber = control;
        out.kind = kind;
        out.date = Date::fromYmd(2024, 4, 15);
        out.description = "RECONDITIONING AND DETAIL";
        return out;
    }

    // A deal of the company for stock number U9999 (the car has left the stock).
    long long addDeal(const char* customer, const char* vin, const char* soldId = "") {
        return add("cu001", {{"cu100", Value::character(kCompany)},
                             {"cu101", Value::character(vin)},
                             {"cu1d9", Value::character(customer)},
                             {"cu1a7", Value::character("U9999")},
                             {"cu1k3", Value::character(soldId)}});
    }
};

TEST_F(VehicleCostTest, EachKindChangesItsOwnFieldAndTheInventoryValueFollows) {
    struct Case {
        EntrySide side;
        const char* amount;
        CostKind kind;
        const char* cost;
        const char* roCost;
        const char* rebate;
        const char* depreciation;
        const char* value;
    };
    const Case cases[] = {
        {EntrySide::Debit, "500.00", CostKind::VehicleCost, "10500.00", "0.00", "0.00", "0.00",
         "10500.00"},
        {EntrySide::Credit, "500.00", CostKind::VehicleCost, "9500.00", "0.00", "0.00", "0.00",
         "9500.00"},
        {EntrySide::Credit, "200.00", CostKind::Rebate, "10000.00", "0.00", "200.00", "0.00",
         "9800.00"},
        {EntrySide::Credit, "300.00", CostKind::Depreciation, "10000.00", "0.00", "0.00", "300.00",
         "9700.00"},
        {EntrySide::Debit, "150.00", CostKind::RoCost, "10000.00", "150.00", "0.00", "0.00",
         "10000.00"},
        {EntrySide::Debit, "75.00", CostKind::Default, "10000.00", "0.00", "0.00", "0.00",
         "10000.00"},
        {EntrySide::Debit, "75.00", CostKind::None, "10000.00", "0.00", "0.00", "0.00", "10000.00"},
    };
    for (const Case& c : cases) {
        const long long car = addStockCar({{"ve181", Value::numeric(amount("1.00"))},
                                           {"ve182", Value::numeric(amount("40.00"))},
                                           {"ve186", Value::numeric(amount("15.00"))}});
        change("ve001", car, {{"ve111", Value::character("C" + std::to_string(car))}});
        const VehicleCostResult result = apply_vehicle_cost(
            session(), vehicleContext(),
            side(c.side, c.amount, c.kind, ("C" + std::to_string(car)).c_str()), false);
        SCOPED_TRACE(std::string(costKindText(c.kind)) + " " + c.amount);
        EXPECT_EQ(Where::InStock, result.where);
        const Row v = row("ve001", car);
        EXPECT_EQ(amount(c.cost), v.at("ve115").asDecimal());
        EXPECT_EQ(amount(c.roCost), v.at("ve126").asDecimal());
        EXPECT_EQ(amount(c.rebate), v.at("ve165").asDecimal());
        EXPECT_EQ(amount(c.depreciation), v.at("ve166").asDecimal());
        EXPECT_EQ(amount(c.value), v.at("ve181").asDecimal());
        // Without the exchange option the purchase total takes the stored
        // exchange adjustment off: value + 40.00 - 15.00.
        EXPECT_EQ(amount(c.value) + amount("25.00"), v.at("ve184").asDecimal());
        EXPECT_EQ(amount("15.00"), v.at("ve186").asDecimal());
    }
}

TEST_F(VehicleCostTest, TheExchangeOptionAddsTheRoundedAdjustmentToTheInventoryValue) {
    const long long car = addStockCar({{"ve193", Value::numeric(amount("1.25"))},
                                       {"ve179", Value::character("1410")},
                                       {"ve162", Value::numeric(amount("100.00"))},
                                       {"ve115", Value::numeric(amount("9900.00"))}});
    std::string options(80, '0');
    options[31] = '1';  // option 32: the exchange adjustment
    options[75] = '1';  // option 76: ve162 copied into ve185
    apply_vehicle_cost(session(), vehicleContext(options),
                       side(EntrySide::Debit, "0.00", CostKind::Default), false);
    const Row v = row("ve001", car);
    EXPECT_EQ(amount("12500.00"), v.at("ve181").asDecimal());
    EXPECT_EQ(amount("2500.00"), v.at("ve186").asDecimal());
    EXPECT_EQ(amount("100.00"), v.at("ve185").asDecimal());
    // The purchase total is taken before the adjustment: 10000.00 - 100.00.
    EXPECT_EQ(amount("9900.00"), v.at("ve184").asDecimal());
}

TEST_F(VehicleCostTest, AStockVehicleIsFoundByStockNumberOrVinButNotWhenDeleted) {
    addStockCar();
    const long long removed = addVehicle("000000000000018", "U5555", "2T1BURHE0JC012345");
    {
        auto writer = newSession();
        writer->setDeleted(false);
        db::Cursor& c = writer->use("ve001");
        c.go(removed);
        c.markDeleted();
    }
    struct Case {
        const char* control;
        Where where;
        const char* id;
    };
    const Case cases[] = {
        {"U1234", Where::InStock, "000000000000017"},
        {"1HGCM82633A004352", Where::InStock, "000000000000017"},
        {"  U1234  ", Where::InStock, "000000000000017"},
        {"U5555", Where::None, ""},  // marked deleted
        {"U12", Where::None, ""},
        {"", Where::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const VehicleMatch match = findVehicle(session(), vehicleContext(), c.control);
        EXPECT_EQ(c.where, match.where);
        EXPECT_EQ(c.id, match.vehicleId);
    }
}

TEST_F(VehicleCostTest, ASoldVehicleIsTheLatestDealWithThatStockNumberWhenItCarriesAVehicle) {
    addDeal("S-OLD-BUYER", "3FAHP0HA7CR123456", "000000000000011");
    const long long latest = addDeal("S-NEW-BUYER-LONG1", "3FAHP0HA7CR654321");
    VehicleMatch match = findVehicle(session(), vehicleContext(), "U9999");
    EXPECT_EQ(Where::Sold, match.where);
    EXPECT_EQ(latest, match.recno);
    // A blank sold-vehicle id is to be filled with the customer number's
    // first 15 characters.
    EXPECT_EQ("S-NEW-BUYER-LON", match.vehicleId);

    addDeal("S-NO-VEHICLE", "S-NO-VEHICLE");
    match = findVehicle(session(), vehicleContext(), "U9999");
    EXPECT_EQ(Where::None, match.where);
}

TEST_F(VehicleCostTest, AnRoCostOfASoldVehicleGoesToTheDealsVehicleIdFilledFirst) {
    const long long deal = addDeal("S-BUYER", "3FAHP0HA7CR654321");
    const VehicleCostResult result =
        apply_vehicle_cost(session(), vehicleContext(),
                           side(EntrySide::Credit, "80.00", CostKind::RoCost, "U9999"), false);
    EXPECT_EQ(Where::Sold, result.where);
    EXPECT_TRUE(result.costLine);
    EXPECT_EQ("S-BUYER", row("cu001", deal).at("cu1k3").asString().substr(0, 7));
    const std::vector<Row> lines = rows("ve003");
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("S-BUYER        ", lines[0].at("ve300").asString());
    EXPECT_EQ("CR", lines[0].at("ve303").asString());
    EXPECT_EQ(amount("-80.00"), lines[0].at("ve305").asDecimal());
    EXPECT_EQ(Date::fromYmd(2024, 4, 15), lines[0].at("ve302").asDate());
    EXPECT_TRUE(rows("ve002").empty());
}

TEST_F(VehicleCostTest, AnyOtherKindOnASoldVehicleWritesNoCostLine) {
    addDeal("S-BUYER", "3FAHP0HA7CR654321", "000000000000011");
    const VehicleCostResult result =
        apply_vehicle_cost(session(), vehicleContext(),
                           side(EntrySide::Debit, "500.00", CostKind::VehicleCost, "U9999"), false);
    EXPECT_EQ(Where::Sold, result.where);
    EXPECT_FALSE(result.costLine);
    EXPECT_FALSE(result.vehicleUpdated);
    EXPECT_TRUE(rows("ve003").empty());
}

TEST_F(VehicleCostTest, AnRoCostOfAStockVehicleAlsoWritesAStockCostLine) {
    addStockCar();
    apply_vehicle_cost(session(), vehicleContext(),
                       side(EntrySide::Debit, "150.00", CostKind::RoCost), false);
    const std::vector<Row> lines = rows("ve002");
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("000000000000017", lines[0].at("ve200").asString());
    EXPECT_EQ("DR", lines[0].at("ve203").asString());
    EXPECT_EQ(amount("150.00"), lines[0].at("ve205").asDecimal());
    EXPECT_EQ("RECONDITIONING AND DETAIL", lines[0].at("ve206").asString().substr(0, 25));
    EXPECT_EQ(std::string(7, ' '), lines[0].at("ve201").asString());
    EXPECT_EQ(std::string(5, ' '), lines[0].at("ve204").asString());
}

TEST_F(VehicleCostTest, NothingIsAppliedOffTheInventoryAccountsOrWithoutAControlNumber) {
    const long long car = addStockCar();
    const CostSide sides[] = {
        side(EntrySide::Debit, "500.00", CostKind::VehicleCost, "U1234", kExpense),
        side(EntrySide::Debit, "500.00", CostKind::VehicleCost, "   ")};
    for (const CostSide& s : sides) {
        EXPECT_FALSE(appliesToVehicle(vehicleContext(), s));
        EXPECT_EQ(Where::None, apply_vehicle_cost(session(), vehicleContext(), s, true).where);
    }
    EXPECT_EQ(amount("10000.00"), row("ve001", car).at("ve115").asDecimal());
}

TEST_F(VehicleCostTest, AVehicleBoughtOnAccountOffersAndWritesThePayablesNote) {
    add("su001", {{"su100", Value::character(kCompany)},
                  {"su101", Value::character("FM 1")},
                  {"su102", Value::character("FLEET MOTORS")},
                  {"su115", Value::numeric(Decimal::fromInt(30))}});
    addStockCar({{"ve174", Value::logical(true)}, {"ve145", Value::character("FM 1")}});
    const CostSide credit = side(EntrySide::Credit, "200.00", CostKind::Rebate);

    const std::optional<PayablesNote> note = payablesNoteOffer(session(), vehicleContext(), credit);
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(
        "DO YOU WISH TO UPDATE ACCOUNTS PAYABLE ?\n\n  SUPPLIER: (FM1) FLEET MOTORS\n  TYPE: C/N\n"
        "  DATE: 04/15/2024\n  AMOUNT: $-200.00 CAN",
        payablesNoteQuestion(*note));

    const VehicleCostResult result = apply_vehicle_cost(session(), vehicleContext(), credit, true);
    EXPECT_EQ("1000000", result.payablesDocument);
    const std::vector<Row> items = rows("pa001");
    ASSERT_EQ(1u, items.size());
    const Row& item = items[0];
    EXPECT_EQ("ABC  ", item.at("pa100").asString());
    EXPECT_EQ("FM 1 ", item.at("pa101").asString());
    EXPECT_EQ("1000000", item.at("pa102").asString());
    EXPECT_EQ("  0", item.at("pa103").asString());
    EXPECT_EQ("C/N", item.at("pa104").asString());
    EXPECT_EQ(amount("-200.00"), item.at("pa106").asDecimal());
    EXPECT_EQ("CAN", item.at("pa107").asString());
    EXPECT_EQ("U1234", item.at("pa109").asString().substr(0, 5));
    EXPECT_EQ(Date::fromYmd(2024, 3, 31), item.at("pa115").asDate());
    // No answer Yes: the vehicle changes, no note is written.
    apply_vehicle_cost(session(), vehicleContext(), credit, false);
    EXPECT_EQ(1u, rows("pa001").size());
}

TEST_F(VehicleCostTest, TheNotesCurrencyIsThePurchaseAccountsThenThePurchaseCurrency) {
    add("gl001", {{"gl100", Value::character(kCompany)},
                  {"gl101", Value::character("1420")},
                  {"gl156", Value::character("USA")}});
    struct Case {
        const char* account;
        const char* currency;
        const char* expected;
    };
    const Case cases[] = {{"", "", "CAN"},
                          {"1420", "", "USA"},
                          {"1410", "", "CAN"},  // an account whose currency is CAN
                          {"9999", "", "CAN"},  // no such account
                          {"1420", "EUR", "EUR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.account) + "/" + c.currency);
        const long long car = addStockCar({{"ve174", Value::logical(true)},
                                           {"ve178", Value::character(c.account)},
                                           {"ve1e4", Value::character(c.currency)}});
        change("ve001", car, {{"ve111", Value::character("N" + std::to_string(car))}});
        const auto note = payablesNoteOffer(
            session(), vehicleContext(),
            side(EntrySide::Debit, "1.00", CostKind::None, ("N" + std::to_string(car)).c_str()));
        ASSERT_TRUE(note.has_value());
        EXPECT_EQ(c.expected, note->currency);
    }
}

TEST_F(VehicleCostTest, AVehicleNotBoughtOnAccountOffersNoNote) {
    addStockCar();
    EXPECT_FALSE(payablesNoteOffer(session(), vehicleContext(),
                                   side(EntrySide::Debit, "1.00", CostKind::VehicleCost))
                     .has_value());
}

}  // namespace
}  // namespace torq::ledger::testing

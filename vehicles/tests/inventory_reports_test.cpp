// The vehicle inventory report cursors over a small stock: the valuation
// and its terms, the selection of stock rows, the rows rebuilt from deal
// records with their credit cancellation, the sorts, the selection texts and
// the layout choice of the three report screens, the bank projection, and
// the attachment name and message of a mailed report.
#include "vehicles/inventory_reports.h"

#include <gtest/gtest.h>


#include "platform/db/session.h"
#include "support/vehicle_company.h"
#include "vehicles/inventory_valuation.h"

namespace torq::vehicles {
namespace {

using namespace vehicles::testing;

// A fixed day keeps every age and expected amount the same whenever the tests run; the dates below
// are counted from it.
const Date kToday = Date::fromYmd(2026, 6, 15);

// Positive is the past: `ago(73)` is 73 days before `kToday`. Dates after it are written out with
// `addDays`.
Value ago(int days) {
    return Value::date(kToday.addDays(-days));
}
Value flag(bool b) {
    return Value::logical(b);
}

class InventoryReportsTest : public ::testing::Test {
  protected:
    // The 300.00 of `de1n9` is part of each expected cost, as in 20,000.00 + 500.00 + 300.00 =
    // 20,800.00. The 500.00 of `de1o0` shows in the ve101 prices, where the test sets no pack
    // price of its own.
    InventoryReportsTest() {
        company.add(
            "de001",
            {{"de100", text(kCompany)}, {"de1n9", money("300.00")}, {"de1o0", money("500.00")}});
        info.company = kCompany;
        info.dealerName = "  Lakeside Motors ";
        info.address = "1 Shore Road";
        info.dealerType = "NV";
        info.today = kToday;
    }

    // The reference vehicle of the valuation: cost 20,000.00 with 500.00 of
    // additions, rate 6 %, bought 73 days ago, price 24,000.00, R.O. cost
    // 150.00 on or before the as-of date and 999.00 after it.
    void referenceVehicle(db::FieldValues more = {}) {
        // The purchase date `ve114` and the in-stock date `ve1i0` differ on purpose, 73 and 10
        // days back, so a test can tell which of the two a figure was counted from.
        db::FieldValues v = {{"ve115", money("20000.00")},
                             {"ve162", money("500.00")},
                             {"ve117", money("6.00")},
                             {"ve114", ago(73)},
                             {"ve1i0", ago(10)},
                             {"ve116", money("24000.00")},
                             {"ve119", text("IN INVENTORY")},
                             {"ve124", text("NEW")}};
        // The extra fields are appended, not merged, so callers pass fields that the list above
        // does not have.
        v.insert(v.end(), more.begin(), more.end());
        company.vehicle("000000000000001", "1REF0000000000001", "R1", v);
        company.add(
            "ve002",
            {{"ve200", text("000000000000001")}, {"ve202", ago(2)}, {"ve205", money("150.00")}});
        // Dated one day after `kToday`, this line must stay out of a report as of that day; if it
        // slipped in, the carrying amount would rise by 999.00.
        company.add("ve002", {{"ve200", text("000000000000001")},
                              {"ve202", Value::date(kToday.addDays(1))},
                              {"ve205", money("999.00")}});
    }

    // The pack price is added to the selling price and not to the cost: 24,000.00 + 500.00 =
    // 24,500.00.
    Ve100Options ve100() {
        Ve100Options o;
        o.asOf = kToday;
        o.packPrice = Decimal::parse("500.00");
        o.withCost = true;
        return o;
    }

    // The rows of Inventory_Report: `field` of each, trimmed.
    std::vector<std::string> listed(const std::string& field = "t100") {
        // Reads from the top in the report's own order, so comparing the result checks the sort as
        // well as the selection. The default field `t100` is the stock number.
        std::vector<std::string> out;
        db::Cursor& c = company.session().cursor("Inventory_Report");
        for (c.goTop(); !c.eof(); c.skip()) out.push_back(c.text(field));
        return out;
    }

    // Puts the cursor back on the first row, so callers reach the second with one `skip()`. Tests
    // call it again after each build.
    db::Cursor& report() {
        db::Cursor& c = company.session().cursor("Inventory_Report");
        c.goTop();
        return c;
    }

    // A sold vehicle's deal record of `dealer`: stocked in `in` days ago,
    // delivered `out` days ago.
    void deal(const std::string& vin, const std::string& stock, int in, int out,
              db::FieldValues more = {}, const std::string& dealer = kCompany) {
        // At 3.65 % a cost of 10,000.00 carries exactly 1.00 a day, so 30 days give 30.00. The
        // fields in `more` come after these defaults, and where both name a field, as the "W-7"
        // customer number does further down, the later value has to stand.
        db::FieldValues d = {
            {"cu100", text(dealer)},      {"cu101", text(vin)},         {"cu1d9", text("S-100")},
            {"cu1a7", text(stock)},       {"cu1n0", ago(in)},           {"cu160", ago(out)},
            {"cu179", text("USED")},      {"cu1a4", money("10000.00")}, {"cu1m9", money("3.65")},
            {"cu189", money("12000.00")}, {"cu146", text("Voyager")},   {"cu145", number(2020)}};
        d.insert(d.end(), more.begin(), more.end());
        company.add("cu001", d);
    }

    VehicleCompany company;
    InventoryCompany info;
};

TEST_F(InventoryReportsTest, StockValuationFollowsItsTermsCaseByCase) {
    struct Case {
        const char* name;
        db::FieldValues vehicle;
        bool option97;
        const char* packPrice;
        const char *cost, *carrying, *total, *price, *margin;
    } cases[] = {
        {"reference", {}, false, "500.00", "20800.00", "390.00", "21190.00", "24500.00", "13.5"},
        {"exchange 1.25 adds 25 % of 20,500.00",
         {{"ve193", money("1.25")}},
         false,
         "500.00",
         "25925.00",
         "390.00",
         "26315.00",
         "24500.00",
         "-7.4"},
        {"option 97 values on the cost alone",
         {{"ve193", money("1.25")}, {"ve165", money("1000.00")}},
         true,
         "500.00",
         "25300.00",
         "390.00",
         "25690.00",
         "24500.00",
         "-4.9"},
        {"price 0 gives margin 0",
         {{"ve116", money("0")}},
         false,
         "0",
         "20800.00",
         "390.00",
         "21190.00",
         "0.00",
         "0.0"},
    };
    for (const Case& c : cases) {
        // A company of its own for each case, so a case sees one vehicle and the record count of 1
        // holds.
        VehicleCompany fresh;
        fresh.add("de001", {{"de100", text(kCompany)}, {"de1n9", money("300.00")}});
        db::FieldValues v = {{"ve115", money("20000.00")}, {"ve162", money("500.00")},
                             {"ve117", money("6.00")},     {"ve114", ago(73)},
                             {"ve116", money("24000.00")}, {"ve124", text("NEW")}};
        // A case's field replaces the base value of the same name, as `ve116` does in the last
        // case, and is appended when the base has none, as `ve193` is. Either way a field appears
        // once in the list.
        for (const auto& [name, value] : c.vehicle) {
            bool replaced = false;
            for (auto& [n, existing] : v)
                if (n == name) existing = value, replaced = true;
            if (!replaced) v.emplace_back(name, value);
        }
        fresh.vehicle("000000000000001", "1REF0000000000001", "R1", v);
        fresh.add(
            "ve002",
            {{"ve200", text("000000000000001")}, {"ve202", ago(0)}, {"ve205", money("150.00")}});
        fresh.add("ve002", {{"ve200", text("000000000000001")},
                            {"ve202", Value::date(kToday.addDays(1))},
                            {"ve205", money("999.00")}});
        InventoryCompany terms = info;
        terms.option97 = c.option97;
        Ve100Options o = ve100();
        o.packPrice = Decimal::parse(c.packPrice);
        ASSERT_EQ(1, buildVe100Report(fresh.session(), terms, o)) << c.name;
        db::Cursor& r = fresh.session().cursor("Inventory_Report");
        r.goTop();
        EXPECT_EQ(Decimal::parse(c.cost), r.decimal("t108")) << c.name;
        EXPECT_EQ(Decimal::parse(c.carrying), r.decimal("t109")) << c.name;
        EXPECT_EQ(Decimal::parse(c.total), r.decimal("t110")) << c.name;
        EXPECT_EQ(Decimal::parse(c.price), r.decimal("t111")) << c.name;
        EXPECT_EQ(Decimal::parse(c.margin), r.decimal("t123")) << c.name;
        closeInventoryCursors(fresh.session());
    }
}

TEST_F(InventoryReportsTest, CarryingDaysRunFromThePurchaseDateWhateverTheBasis) {
    referenceVehicle();
    for (Basis basis : {Basis::InStockDate, Basis::PurchaseDate}) {
        Ve100Options o = ve100();
        o.basis = basis;
        o.includeRoCost = false;
        ASSERT_EQ(1, buildVe100Report(company.session(), info, o));
        db::Cursor& r = report();
        // 240.00 is 73 days of interest on 20,000.00 at 6 %. It stays the same when the report is
        // based on the 10-day in-stock date, while the days shown in `t122` and the date in `t118`
        // follow the basis. With R.O. costs left out, the 150.00 is missing.
        EXPECT_EQ(Decimal::parse("240.00"), r.decimal("t109"));
        EXPECT_EQ(basis == Basis::InStockDate ? 10 : 73, r.integer("t122"));
        EXPECT_EQ(kToday.addDays(basis == Basis::InStockDate ? -10 : -73), r.date("t118"));
        EXPECT_EQ(0, r.integer("t126"));
    }
}

TEST_F(InventoryReportsTest, AVehicleBoughtOrStockedInAfterTheAsOfDateIsNotListed) {
    company.vehicle("1", "1VIN0000000000001", "A",
                    {{"ve114", ago(20)}, {"ve1i0", ago(5)}, {"ve124", text("NEW")}});
    Ve100Options o = ve100();
    // The as-of date falls between the two dates of the vehicle: bought 20 days ago, before it,
    // but stocked in 5 days ago, after it. The basis therefore decides whether the vehicle is
    // listed.
    o.asOf = kToday.addDays(-10);
    o.status.inventory = false;  // no rebuilt rows; the blank status lists anyway
    o.basis = Basis::PurchaseDate;
    EXPECT_EQ(1, buildVe100Report(company.session(), info, o));
    o.basis = Basis::InStockDate;
    EXPECT_EQ(0, buildVe100Report(company.session(), info, o));
}

TEST_F(InventoryReportsTest, StatusBoxesDropOnlyTheNamedStatusesAndTheTypeFilterOnlyAdmitsThree) {
    // The first five each belong to a status box. The blank status and ON HOLD belong to none, so
    // no box can drop them.
    const char* statuses[] = {"IN INVENTORY", "IN TRANSIT", "IN WHOLESALE", "IN SERVICE",
                              "{INACTIVE}",   "",           "ON HOLD"};
    int n = 0;
    for (const char* s : statuses) {
        ++n;
        company.vehicle(std::to_string(n), "1VIN000000000000" + std::to_string(n),
                        "S" + std::to_string(n), {{"ve119", text(s)}, {"ve124", text("USED")}});
    }
    // Vehicles 8, 9 and 10 must be missing whatever the boxes say: a type outside the three, an
    // empty VIN, and SOLD in `ve110`.
    company.vehicle("8", "1VIN0000000000008", "S8", {{"ve124", text("VAN")}});
    company.vehicle("9", "", "S9", {{"ve124", text("USED")}});
    company.vehicle("10", "1VIN0000000000010", "S10",
                    {{"ve124", text("USED")}, {"ve110", text("SOLD")}});
    Ve100Options o = ve100();
    // The boxes stand in the order inventory, transit, wholesale, service, inactive. With transit
    // alone, S2 is listed along with S6 and S7, which no box governs.
    o.status = {false, true, false, false, false};
    buildVe100Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"S2", "S6", "S7"}), listed());
    o.status = {false, false, false, false, true};
    buildVe100Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"S5", "S6", "S7"}), listed());
    // The type boxes are new, used, demo. With new alone nothing is left, since the vehicles that
    // passed the status test are all USED.
    o.types = {true, false, false};
    EXPECT_EQ(0, buildVe100Report(company.session(), info, o));
}

TEST_F(InventoryReportsTest, YardAndWholesalerFiltersMatchExactly) {
    // One yard and one wholesaler are the beginning of the other, L1 of L12 and WHOLE of
    // WHOLESALE, so a comparison that stopped at the shorter text would list both vehicles.
    company.vehicle("1", "1VIN0000000000001", "A",
                    {{"ve121", text("L1")}, {"ve142", text("WHOLE")}, {"ve124", text("NEW")}});
    company.vehicle("2", "1VIN0000000000002", "B",
                    {{"ve121", text("L12")}, {"ve142", text("WHOLESALE")}, {"ve124", text("NEW")}});
    Ve100Options o = ve100();
    o.lot = "L1";
    buildVe100Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"A"}), listed());
    o.lot.clear();
    o.wholesaler = "WHOLESALE";
    buildVe100Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"B"}), listed());
}

TEST_F(InventoryReportsTest, RebuiltRowsListSoldVehiclesAndACreditReadAfterCancelsThem) {
    company.vehicle("1", "1VIN0000000000001", "A", {{"ve121", text("L1")}, {"ve124", text("NEW")}});
    // Stocked in 60 days ago and delivered 5 days ago, this vehicle was still in stock on the
    // as-of date 30 days back. `cu1k3` carries the vehicle's id, which leads to its R.O. lines in
    // `ve003` and its history row in `ve001h`.
    deal("2VIN0000000000002", "SOLD1", 60, 5,
         {{"cu1k3", text("000000000000077")}, {"cu159", ago(400)}});
    company.add(
        "ve003",
        {{"ve300", text("000000000000077")}, {"ve302", ago(40)}, {"ve305", money("50.00")}});
    company.vehicle("000000000000077", "2VIN0000000000002", "SOLD1", {{"ve171", text("*")}},
                    "ve001h");
    // Not rebuilt: stocked in after the as-of date, delivered before it, no vehicle.
    deal("3VIN0000000000003", "LATE", 10, 2);
    deal("4VIN0000000000004", "GONE", 90, 40);
    deal("5-NO-VEHICLE00005", "NOV", 60, 5);

    Ve100Options o = ve100();
    o.asOf = kToday.addDays(-30);
    o.lot = "L1";  // rebuilt rows take no yard filter
    buildVe100Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"A", "SOLD1"}), listed());
    db::Cursor& r = report();
    r.skip();
    EXPECT_EQ("IN INVENTORY", r.text("t112"));
    EXPECT_EQ("*", r.text("tbackdated"));
    EXPECT_EQ("*", r.text("t130"));
    // Days stop at the as-of date: in stock 60 days ago, seen from 30 days ago, makes 30. The cost
    // is 10,000.00 + 300.00 and the price 12,000.00 + 500.00.
    EXPECT_EQ(30, r.integer("t122"));
    EXPECT_EQ(Decimal::parse("10300.00"), r.decimal("t108"));
    EXPECT_EQ(Decimal::parse("80.00"), r.decimal("t109"));  // 30.00 + 50.00 R.O.
    EXPECT_EQ(Decimal::parse("12500.00"), r.decimal("t111"));

    // The date shown switches to the deal's `cu159`, 400 days back, but the day count stays at 30:
    // it still runs from the stock-in date.
    o.inServiceDate = true;
    o.receiptDate = false;
    buildVe100Report(company.session(), info, o);
    db::Cursor& s = report();
    s.skip();
    EXPECT_EQ(kToday.addDays(-400), s.date("t118"));
    EXPECT_EQ(30, s.integer("t122"));
    EXPECT_EQ(1, s.integer("t128"));

    // The credit repeats the sale's VIN and stock number and is added later, so it is read after
    // the sale and cancels it. Neither of the two deals is listed.
    deal("2VIN0000000000002", "SOLD1", 60, 5, {{"cu1a1", text("CREDIT")}});
    buildVe100Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"A"}), listed());
    // The work cursor still holds two rows although the report lists one vehicle, so its count is
    // not the number of listed vehicles.
    EXPECT_EQ(2, company.session().cursor("Inventory_TEMP").count());

    o.asOf = kToday;
    buildVe100Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"A"}), listed());
    o.asOf = kToday.addDays(-30);
    o.status = {false, true, false, false, false};
    buildVe100Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"A"}), listed());
}

TEST_F(InventoryReportsTest, ACreditDealReadBeforeTheSaleChangesNothing) {
    // The same two deals in the opposite order. When the credit is read there is no sale to cancel
    // yet, so the later sale stays, and the credit itself is not listed.
    deal("2VIN0000000000002", "CR", 60, 5, {{"cu1a1", text("CREDIT")}});
    deal("2VIN0000000000002", "SOLD1", 60, 5);
    Ve100Options o = ve100();
    o.asOf = kToday.addDays(-30);
    buildVe100Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"SOLD1"}), listed());
}

TEST_F(InventoryReportsTest, AnotherCompanysSoldVehiclesNeverAppearInTheBackDatedReport) {
    deal("2VIN0000000000002", "OURS", 60, 5);
    deal("3VIN0000000000003", "THEIRS", 60, 5, {}, "OTHER");
    // Their credit on our VIN cancels nothing of ours either.
    deal("2VIN0000000000002", "THEIRCR", 60, 5, {{"cu1a1", text("CREDIT")}}, "ZZZZZ");
    Ve100Options o = ve100();
    o.asOf = kToday.addDays(-30);
    buildVe100Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"OURS"}), listed());
    // The ve101 report rebuilds rows from deals too, so its company test is checked apart from the
    // one of ve100.
    Ve101Options k;
    k.kind = 'D';
    k.asOf = kToday.addDays(-30);
    buildVe101Report(company.session(), info, k);
    EXPECT_EQ((std::vector<std::string>{"OURS"}), listed());
}

TEST_F(InventoryReportsTest, TradeInExclusionDropsDeliveredNonUpdatedTradeIns) {
    company.vehicle("1", "1VIN0000000000001", "T1",
                    {{"ve171", text("*")}, {"ve114", ago(20)}, {"ve124", text("USED")}});
    company.vehicle("2", "1VIN0000000000002", "T2",
                    {{"ve171", text("*")}, {"ve114", ago(20)}, {"ve124", text("USED")}});
    // The deals name the trade-ins by stock number, in `cu1f3` or `cu1f4`. Deal X has `cu144` off,
    // so T1 is dropped; deal Y has it on, so T2 stays. Both deals were delivered before the as-of
    // date and add no rebuilt rows of their own.
    deal("9VIN0000000000009", "X", 90, 20,
         {{"cu1f3", text("T1")}, {"cu1k4", flag(true)}, {"cu144", flag(false)}});
    deal("8VIN0000000000008", "Y", 90, 20,
         {{"cu1f4", text("T2")}, {"cu1k4", flag(true)}, {"cu144", flag(true)}});
    Ve100Options o = ve100();
    o.excludeTradeIns = true;
    buildVe100Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"T2"}), listed());
    o.excludeTradeIns = false;
    buildVe100Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"T1", "T2"}), listed());
}

TEST_F(InventoryReportsTest, ReportTypesSortByTheirKeys) {
    struct V {
        const char *stock, *type, *make, *model, *mm, *lot;
        // The entry order differs from all the expected orders, so an unsorted report would fail
        // each case.
        int year;
    } vehicles[] = {{"S3", "USED", "Zephyr", "Alpha", "ZA", "L2", 2019},
                    {"S1", "NEW", "Meridian", "Coupe", "MC", "L9", 2024},
                    {"S2", "NEW", "Arrow", "Van", "AV", "L1", 2021},
                    {"S4", "DEMO", "Meridian", "Beta", "MB", "L5", 2022}};
    int n = 0;
    for (const V& v : vehicles) {
        ++n;
        company.vehicle(std::to_string(n), "1VIN000000000000" + std::to_string(n), v.stock,
                        {{"ve124", text(v.type)},
                         {"ve102", text(v.make)},
                         {"ve103", text(v.model)},
                         {"ve113", text(v.mm)},
                         {"ve121", text(v.lot)},
                         {"ve101", number(v.year)}});
    }
    struct Case {
        int type;
        const char* dealer;
        bool abbreviations;
        std::vector<std::string> order;
    } cases[] = {
        {1, "NV", false, {"S4", "S1", "S2", "S3"}},  {2, "NV", false, {"S4", "S2", "S1", "S3"}},
        {2, "MA", false, {"S3", "S2", "S4", "S1"}},  {2, "RV", false, {"S4", "S2", "S1", "S3"}},
        {7, "NV", false, {"S4", "S2", "S1", "S3"}},  {8, "NV", false, {"S4", "S2", "S1", "S3"}},
        {99, "NV", false, {"S4", "S1", "S2", "S3"}},
    };
    for (const Case& c : cases) {
        InventoryCompany dealer = info;
        dealer.dealerType = c.dealer;
        Ve100Options o = ve100();
        o.reportType = c.type;
        o.abbreviations = c.abbreviations;
        buildVe100Report(company.session(), dealer, o);
        EXPECT_EQ(c.order, listed()) << c.type << " " << c.dealer;
    }
}

TEST_F(InventoryReportsTest, AbbreviatedMakesAreListedAndSortedAbbreviated) {
    company.vehicle("1", "1VIN0000000000001", "S1",
                    {{"ve124", text("NEW")}, {"ve102", text("Merida")}, {"ve103", text("A")}});
    company.vehicle("2", "1VIN0000000000002", "S2",
                    {{"ve124", text("NEW")}, {"ve102", text("Meri")}, {"ve103", text("B")}});
    Ve100Options o = ve100();
    o.reportType = 2;
    buildVe100Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"S2", "S1"}), listed());  // "Meri" before "Merida"
    // Abbreviated, both makes become "MERI" and tie, so the model decides: A (S1) before B (S2).
    // The sort therefore has to use the shortened make, not the stored one.
    o.abbreviations = true;
    buildVe100Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"S1", "S2"}), listed());  // both "MERI": by model
    EXPECT_EQ((std::vector<std::string>{"MERI", "MERI"}), listed("t102"));
    std::string make = "  arrowhead";
    // Leading blanks go, the first four letters are kept in capitals, and the text is filled up to
    // 20 characters in place.
    tsfr00(make);
    EXPECT_EQ("ARRO" + std::string(16, ' '), make);
}

TEST_F(InventoryReportsTest, SelectionTextsOfTheStatusBoxesAndOptions) {
    struct Case {
        StatusBoxes boxes;
        char code;
        const char* text;
    } cases[] = {
        {{true, false, false, false, false}, 'I', "Vehicles In-Inventory"},
        {{false, true, false, false, false}, 'T', "Vehicles In-Transit"},
        {{false, false, true, false, false}, 'W', "Vehicles In-Wholesale"},
        {{false, false, false, true, false}, 'S', "Vehicles In-Service"},
        {{true, true, true, true, false},
         'B',
         "Vehicles In-Inventory, In-Transit, In-Wholesale, In-Service"},
        {{false, false, false, false, true}, 'X', "INCLUDES: {InActive} Vehicles"},
        {{true, true, false, false, false}, '?', " "},
        {{true, true, true, true, true}, '?', "INCLUDES: {InActive} Vehicles"},
        {{true, false, false, false, true}, '?', "INCLUDES: {InActive} Vehicles"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, c.boxes.statusCode()) << c.text;
        EXPECT_EQ(c.text, c.boxes.text());
    }
    Ve100Options o = ve100();
    o.asOf = Date::fromYmd(2026, 3, 4);
    o.includeRoCost = false;
    // The blanks around the yard and the wholesaler are trimmed before they go into the brackets.
    o.lot = "L1  ";
    o.wholesaler = " BIG ";
    o.status = {true, false, false, false, true};
    EXPECT_EQ(
        "INCLUDES: {InActive} Vehicles  AsOf: 03/04/2026  [Based On: "
        "IN-STOCK DATE]  {LESS R.O. COST} [Lot No: L1] [Wholesaler: BIG]",
        ve100SelectionText(o, info));
    o.status = {true, false, false, false, false};
    // `includeRoCost` is still off from above, yet the R.O. remark is gone: without costs on the
    // report there is nothing to remark on. Empty filters leave no brackets behind.
    o.withCost = false;
    o.basis = Basis::PurchaseDate;
    o.lot.clear();
    o.wholesaler.clear();
    EXPECT_EQ("Vehicles In-Inventory  AsOf: 03/04/2026  [Based On: PURCHASE DATE]",
              ve100SelectionText(o, info));
}

TEST_F(InventoryReportsTest, LayoutChoiceFollowsKindOptionsAndDealerType) {
    struct Case {
        int type;
        bool withCost, landscape, gp, price;
        const char* dealer;
        const char* layout;
    } cases[] = {
        {1, true, true, true, true, "NV", "VE100"},
        {2, true, false, true, true, "RV", "VE201"},
        {3, true, false, true, true, "MA", "VE301bt"},
        {7, true, false, false, true, "NV", "VE701c"},
        {6, false, false, true, true, "NV", "VE100c"},
        {8, false, true, true, false, "NV", "VE100p"},
        {2, false, false, false, false, "MA", "VE200p"},
        {7, true, true, false, true, "MA", "VE700"},
    };
    for (const Case& c : cases) {
        Ve100Options o;
        o.reportType = c.type;
        o.withCost = c.withCost;
        o.landscape = c.landscape;
        o.includeGp = c.gp;
        o.includePrice = c.price;
        EXPECT_EQ(c.layout, ve100Layout(o, c.dealer)) << c.layout;
    }
    // Kind B has a special layout for "MA", while kind A keeps VE100c for it.
    EXPECT_EQ("VE101bt", ve101Layout('B', "MA"));
    EXPECT_EQ("VE101", ve101Layout('B', "RV"));
    EXPECT_EQ("VE100c", ve101Layout('A', "MA"));
    EXPECT_EQ("VE500", ve101Layout('C', "NV"));
    EXPECT_EQ("VE900", ve101Layout('E', "NV"));
    EXPECT_EQ("Inventory by Lot No.", ve100Label(7));
    // Type 4 has no label of its own and gets the general one.
    EXPECT_EQ("Inventory Reports", ve100Label(4));
    EXPECT_EQ("INVENTORY BY MAKE & MODEL TYPE", ve100Title(2));
}

TEST_F(InventoryReportsTest, RowTextsTransmissionOdometerAndMarginRange) {
    struct Case {
        long long transmission, cylinders;
        const char* text;
    } cases[] = {{1, 6, "A-6"}, {2, 4, "M4-4"}, {3, 8, "M5-8"}, {4, 10, "M6-10"}, {5, 6, "SA-6"},
                 {6, 0, "O-0"}, {0, 8, " -8"},  {0, 0, ""},     {9, 12, " -12"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.text, transmissionText(c.transmission, c.cylinders)) << c.text;
    // Margins beyond N(5,1) are held to its range.
    EXPECT_EQ(Decimal::parse("-99.9"),
              marginPercent(Decimal::parse("500.00"), Decimal::parse("10300.00")));
    EXPECT_EQ(Decimal::parse("999.9"),
              marginPercent(Decimal::parse("100.00"), Decimal::parse("-2000.00")));
    EXPECT_EQ(Decimal::parse("-50.0"),
              marginPercent(Decimal::parse("100.00"), Decimal::parse("150.00")));
    // The second flag chooses miles or kilometres; with the first flag off there is no unit.
    EXPECT_EQ("mi", odometerUnit(true, true));
    EXPECT_EQ("kms", odometerUnit(true, false));
    EXPECT_EQ("", odometerUnit(false, false));
}

// ----------------------------------------------------------------------------
// ve101

TEST_F(InventoryReportsTest, DaysCodesAndAgeGroupsAtTheirEdges) {
    struct Days {
        long long days;
        const char* code;
    } codes[] = {{29, "0"}, {30, "30"}, {59, "30"}, {60, "60"}, {89, "60"}, {90, "90+"}};
    // Each day count sits at one edge of a range, 29 and 30, 59 and 60, 89 and 90, and is tried
    // against the whole table of codes. One range must keep it and the others refuse it, while the
    // code of three blanks keeps all.
    for (const Days& d : codes) {
        for (const DaysCode& c : daysCodes()) {
            const bool expected =
                std::string(c.code).rfind(d.code, 0) == 0 || std::string(c.code) == "   ";
            EXPECT_EQ(expected, daysCodeKeeps(c.code, d.days)) << d.days << " " << c.code;
        }
    }
    struct Group {
        char kind;
        long long days;
        const char* group;
    } groups[] = {{'D', 14, "  0"}, {'D', 15, " 15"}, {'D', 29, " 15"}, {'D', 30, " 30"},
                  {'D', 44, " 30"}, {'D', 45, " 45"}, {'E', 29, "  0"}, {'E', 30, " 30"},
                  {'E', 89, " 60"}, {'E', 90, " 90"}, {'A', 200, "  0"}};
    for (const Group& g : groups) EXPECT_EQ(g.group, ageGroup(g.kind, g.days)) << g.days;
}

TEST_F(InventoryReportsTest, AgedKindsFilterTypesAndDaysWhilePriceListsIgnoreThem) {
    const Value in = text("IN INVENTORY");
    company.vehicle("1", "1VIN0000000000001", "N",
                    {{"ve124", text("NEW")}, {"ve1i0", ago(30)}, {"ve119", in}});
    company.vehicle("2", "1VIN0000000000002", "U",
                    {{"ve124", text("USED")}, {"ve1i0", ago(20)}, {"ve119", in}});
    company.vehicle("3", "1VIN0000000000003", "D",
                    {{"ve124", text("DEMO")}, {"ve1i0", ago(10)}, {"ve119", in}});
    // B has no vehicle type, and Q below has no status. In this report a blank type passes the
    // type boxes, but a blank status is left out until inactive vehicles are included, unlike in
    // ve100.
    company.vehicle("4", "1VIN0000000000004", "B", {{"ve1i0", ago(45)}, {"ve119", in}});
    company.vehicle("6", "1VIN0000000000006", "Q", {{"ve124", text("NEW")}, {"ve1i0", ago(3)}});
    company.vehicle("5", "1VIN0000000000005", "X",
                    {{"ve124", text("NEW")}, {"ve1i0", ago(5)}, {"ve119", text("{INACTIVE}")}});
    Ve101Options o;
    o.kind = 'D';
    o.asOf = kToday;
    o.types = {true, false, false};
    buildVe101Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"N", "B"}), listed());
    EXPECT_EQ((std::vector<std::string>{" 30", " 45"}), listed("t129"));
    EXPECT_EQ("AsOf: 06/15/2026  [Based On: IN-STOCK DATE]  Vehicles: (NEW)",
              ve101SelectionText(o, info));
    o.types = {};
    // The code "30" covers 30 to 59 days, so N at 30 and B at 45 stay while U at 20 and D at 10
    // go.
    o.daysCode = "30";
    buildVe101Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"N", "B"}), listed());
    EXPECT_EQ("AsOf: 06/15/2026  [Based On: IN-STOCK DATE]  [30-59 Days]",
              ve101SelectionText(o, info));
    // The days code "30" is still set and the type box asks for new vehicles, yet D (10 days,
    // DEMO) and U (20 days, USED) return: kind A looks at neither filter.
    o.kind = 'A';
    o.types = {true, false, false};
    buildVe101Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"D", "U", "N", "B"}), listed());  // fewest days first
    // Inactive vehicles now join, and with them the blank status: Q at 3 days and X at 5 days sort
    // to the front.
    o.includeInactive = true;
    o.lot = "";
    buildVe101Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"Q", "X", "D", "U", "N", "B"}), listed());
    EXPECT_EQ("ALL Vehicles  AsOf: 06/15/2026  [Based On: IN-STOCK DATE]",
              ve101SelectionText(o, info));
    db::Cursor& r = report();
    EXPECT_EQ(1, r.integer("t124"));
    EXPECT_EQ(1, r.integer("t127"));
    EXPECT_EQ(0, r.integer("t128"));
}

TEST_F(InventoryReportsTest, Ve101RebuiltRowsTakeSalesCustomersYardAndCreditsInTurn) {
    company.vehicle("000000000000071", "2VIN0000000000002", "H", {{"ve121", text("L1")}}, "ve001h");
    deal("2VIN0000000000002", "SALE1", 60, 5, {{"cu1k3", text("000000000000071")}});
    deal("2VIN0000000000002", "SALE2", 50, 5, {{"cu1k3", text("000000000000071")}});
    // Its dates would qualify it as they do SALE1; the customer number "W-7" in place of the usual
    // "S-100" keeps it out.
    deal("3VIN0000000000003", "WHOLESALE", 60, 5, {{"cu1d9", text("W-7")}});
    // One credit cancels one sale. With two sales of the same VIN, CR1 takes SALE1 and leaves
    // SALE2; the second credit further down takes that one too.
    deal("2VIN0000000000002", "CR1", 60, 5, {{"cu1a1", text("CREDIT")}});
    Ve101Options o;
    o.kind = 'E';
    o.asOf = kToday.addDays(-30);
    buildVe101Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"SALE2"}), listed());
    // SALE2 came in 50 days ago, which is 20 days at the as-of date and so below the first 30-day
    // step. `padded` keeps the leading blanks that make up the group text.
    EXPECT_EQ("  0", report().padded("t129"));
    deal("2VIN0000000000002", "CR2", 60, 5, {{"cu1a1", text("CREDIT")}});
    buildVe101Report(company.session(), info, o);
    EXPECT_TRUE(listed().empty());
    o.lot = "L2";
    buildVe101Report(company.session(), info, o);
    EXPECT_TRUE(listed().empty());
}

TEST_F(InventoryReportsTest, Ve101RebuiltRowsListedWithTheirDealValuesAndYard) {
    company.vehicle("000000000000071", "2VIN0000000000002", "H", {{"ve121", text("L1")}}, "ve001h");
    deal("2VIN0000000000002", "SALE1", 60, 5, {{"cu1k3", text("000000000000071")}});
    // A deal has no yard itself; it comes from the history row that `cu1k3` points to. This deal
    // has no such row, so the yard filter drops it, and LATE fails because it was stocked in after
    // the as-of date.
    deal("4VIN0000000000004", "NOHIST", 60, 5);
    deal("5VIN0000000000005", "LATE", 20, 5);
    Ve101Options o;
    o.kind = 'D';
    o.asOf = kToday.addDays(-30);
    o.lot = "L1";
    buildVe101Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"SALE1"}), listed());
    db::Cursor& r = report();
    EXPECT_EQ("IN INVENTORY", r.text("t112"));
    EXPECT_EQ(30, r.integer("t122"));
    EXPECT_EQ(" 30", r.padded("t129"));
    // The deal's 12,000.00 plus 500.00, the amount in the company row's `de1o0`.
    EXPECT_EQ(Decimal::parse("12500.00"), r.decimal("t111"));
}

TEST_F(InventoryReportsTest, TheBankProjectionHasTheEightColumnsOfTheList) {
    referenceVehicle({{"ve101", number(2024)},
                      {"ve102", text("Meridian")},
                      {"ve103", text("Coupe")},
                      {"ve120", number(1234)}});
    Ve101Options o;
    o.kind = 'B';
    o.asOf = kToday;
    ASSERT_EQ(1, buildVe101Report(company.session(), info, o));
    // The projection is made from the report just built, so `buildVe101Report` has to run first.
    buildBankProjection(company.session());
    db::Cursor& x = company.session().cursor("xInventory_Report");
    std::vector<std::string> names;
    for (const db::FieldDecl& f : x.structure().fields) names.push_back(f.name);
    EXPECT_EQ((std::vector<std::string>{"YEAR", "MAKE", "MODEL", "VIN", "COST", "MILEAGE",
                                        "PURCHASED", "AGE"}),
              names);
    x.goTop();
    EXPECT_EQ(2024, x.integer("YEAR"));
    EXPECT_EQ("1REF0000000000001", x.text("VIN"));
    // COST is the total with carrying and R.O. costs, 20,800.00 + 240.00 + 150.00, not the bare
    // 20,800.00.
    EXPECT_EQ(Decimal::parse("21190.00"), x.decimal("COST"));
    EXPECT_EQ(1234, x.integer("MILEAGE"));
    // Despite its name, PURCHASED holds the in-stock date of 10 days ago here, not the purchase
    // date of 73 days ago, and AGE is counted from that same date.
    EXPECT_EQ(kToday.addDays(-10), x.date("PURCHASED"));
    EXPECT_EQ(10, x.integer("AGE"));
    EXPECT_EQ(1, x.count());
}

// ----------------------------------------------------------------------------
// ve102

TEST_F(InventoryReportsTest, Ve102ListsTheThreeTypesOnlyInTheChosenOrder) {
    struct V {
        const char *stock, *type, *price;
    } vehicles[] = {{"U1", "USED", "9000"},  {"D1", "DEMO", "20000"}, {"N1", "NEW", "30000"},
                    {"D2", "DEMO", "35000"}, {"D3", "DEMO", "20000"}, {"B1", "", "50000"},
                    {"D0", "DEMO", "20000"}};
    int n = 0;
    for (const V& v : vehicles) {
        ++n;
        company.vehicle(std::to_string(n), "1VIN000000000000" + std::to_string(n), v.stock,
                        {{"ve124", text(v.type)}, {"ve116", money(v.price)}});
    }
    Ve102Options o;
    o.sort = Ve102Sort::Price;
    buildVe102Report(company.session(), info, o);
    // Type comes first, then price from high to low: D2 at 35,000 leads the demos, and N1 at
    // 30,000 follows the demos at 20,000.
    EXPECT_EQ((std::vector<std::string>{"D2", "D0", "D1", "D3", "N1", "U1"}), listed());
    o.sort = Ve102Sort::StockNumber;
    o.types = {true, false, false};
    buildVe102Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"N1"}), listed());
    o.status = {false, false, false, false, true};
    o.types = {};
    buildVe102Report(company.session(), info, o);
    EXPECT_EQ(6u, listed().size());  // blank status: listed whatever the boxes
}

TEST_F(InventoryReportsTest, Ve102DaysCountToTodayAndAFutureStockInIsListedOnlyCompletely) {
    company.vehicle("1", "1VIN0000000000001", "A", {{"ve124", text("NEW")}, {"ve1i0", ago(30)}});
    company.vehicle("2", "1VIN0000000000002", "F",
                    {{"ve124", text("NEW")}, {"ve1i0", Value::date(kToday.addDays(3))}});
    Ve102Options o;
    buildVe102Report(company.session(), info, o);
    EXPECT_EQ((std::vector<std::string>{"A", "F"}), listed());
    db::Cursor& r = report();
    EXPECT_EQ(30, r.integer("t122"));
    r.skip();
    // A stock-in date three days ahead counts as -3 days. No range takes a negative number, so F
    // appears in the complete list and under none of the four codes.
    EXPECT_EQ(-3, r.integer("t122"));
    for (const char* code : {"0", "30", "60", "90+"}) {
        o.daysCode = code;
        buildVe102Report(company.session(), info, o);
        // A has exactly 30 days, the lower edge of its range, so just that one code finds it.
        EXPECT_EQ(
            std::string(code) == "30" ? std::vector<std::string>{"A"} : std::vector<std::string>{},
            listed())
            << code;
    }
    o.daysCode = "60";
    o.lot = "L1";
    EXPECT_EQ("Vehicles In-Inventory  [60-89 Days]  [Lot No: L1]  [Based On: IN-STOCK DATE]",
              ve102SelectionText(o));
    o.status = {false, false, false, false, true};
    o.daysCode.clear();
    o.lot.clear();
    EXPECT_EQ("INCLUDES: {InActive} Vehicles  [Based On: IN-STOCK DATE]", ve102SelectionText(o));
}

TEST_F(InventoryReportsTest, Ve102DescriptionAndOptionsText) {
    std::string flags(40, '0');
    // The three flags set at places 0, 14 and 29 give the first three names in the expected text,
    // and the numbers in `ve129` and `ve132` give the last two, Diesel and 4WD.
    flags[0] = flags[14] = flags[29] = '1';
    company.vehicle("1", "1VIN0000000000001", "A",
                    {{"ve124", text("NEW")},
                     {"ve141", text(flags)},
                     {"ve129", number(2)},
                     {"ve132", number(4)},
                     {"ve109", Value::memo("Clean car")}});
    company.vehicle("2", "1VIN0000000000002", "B",
                    {{"ve124", text("NEW")}, {"ve109", Value::memo("Bare")}});
    Ve102Options o;
    o.vehicleOptions = true;
    buildVe102Report(company.session(), info, o);
    EXPECT_EQ("Cassette, Climate Control, Cruise Control, Diesel, 4WD", report().text("t115"));
    o.description = true;
    buildVe102Report(company.session(), info, o);
    db::Cursor& r = report();
    EXPECT_EQ("Clean car\rCassette, Climate Control, Cruise Control, Diesel, 4WD", r.text("t115"));
    EXPECT_EQ(1, r.integer("t124"));
    r.skip();
    // The carriage return between description and options is written even when there are no
    // options, so B ends with it. The raw value is compared to make that last character count.
    EXPECT_EQ("Bare\r", r.value("t115").asString());
    o.vehicleOptions = false;
    o.description = false;
    buildVe102Report(company.session(), info, o);
    EXPECT_EQ("", report().text("t115"));
}

TEST_F(InventoryReportsTest, Ve102PackBoxChangesPricesAndMarginsOnly) {
    // The stored R.O. total is set to 150.00 while the vehicle's lines add up to 1,149.00 with the
    // one dated tomorrow, so the carrying amount tells which source was used: 240.00 + 150.00 =
    // 390.00.
    referenceVehicle({{"ve126", money("150.00")}});
    Ve102Options o;
    o.packPrice = Decimal::parse("500.00");
    buildVe102Report(company.session(), info, o);
    db::Cursor& a = report();
    EXPECT_EQ(Decimal::parse("20800.00"), a.decimal("t108"));
    EXPECT_EQ(Decimal::parse("390.00"), a.decimal("t109"));  // stored R.O. total, not the lines
    EXPECT_EQ(Decimal::parse("24500.00"), a.decimal("t111"));
    EXPECT_EQ(Decimal::parse("13.5"), a.decimal("t123"));
    // Raising the pack by 1,000.00 lifts the price to 25,500.00 and the margin to (25,500.00 -
    // 21,190.00) / 25,500.00 = 16.9 %. Cost and total stay as they were.
    o.packPrice = Decimal::parse("1500.00");
    buildVe102Report(company.session(), info, o);
    db::Cursor& b = report();
    EXPECT_EQ(Decimal::parse("20800.00"), b.decimal("t108"));
    EXPECT_EQ(Decimal::parse("21190.00"), b.decimal("t110"));
    EXPECT_EQ(Decimal::parse("25500.00"), b.decimal("t111"));
    EXPECT_EQ(Decimal::parse("16.9"), b.decimal("t123"));
}

}  // namespace
}  // namespace torq::vehicles

// The gross figures of one deal as the sales and F&I reports take them, step
// by step from a finance deal whose every figure is worked by hand: the
// cost lines and we-owe costs, the first- and second-gross items with their
// switches, the lease, the product exclusions, the carrying cost, the pack
// options, the fees, the commission percentage and the vehicle age; and the
// commission report's rules beside them where the two differ.
#include "customers/deal_gross.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace torq::customers {
namespace {

// A deal row held in maps.
class TestRow : public DealRow {
  public:
    TestRow& n(const std::string& f, const char* v) {
        numbers_[f] = Decimal::parse(v);
        return *this;
    }
    TestRow& t(const std::string& f, std::string v) {
        texts_[f] = std::move(v);
        return *this;
    }
    TestRow& d(const std::string& f, Date v) {
        dates_[f] = v;
        return *this;
    }
    TestRow& on(const std::string& f) {
        flags_[f] = true;
        return *this;
    }
    Decimal number(const char* f) const override {
        const auto at = numbers_.find(f);
        return at == numbers_.end() ? Decimal() : at->second;
    }
    std::string text(const char* f) const override {
        const auto at = texts_.find(f);
        return at == texts_.end() ? std::string() : at->second;
    }
    Date date(const char* f) const override {
        const auto at = dates_.find(f);
        return at == dates_.end() ? Date() : at->second;
    }
    bool flag(const char* f) const override { return flags_.count(f) > 0; }

  private:
    std::map<std::string, Decimal> numbers_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, Date> dates_;
    std::map<std::string, bool> flags_;
};

// Vehicles held in maps: cards and lines by (stock, id), stock ids by VIN.
class TestVehicles : public VehicleLookup {
  public:
    std::map<std::string, std::string> byVin;
    std::map<std::pair<bool, std::string>, VehicleCard> cards;
    struct Line {
        const char* amount;
        bool marked;
    };
    std::map<std::pair<bool, std::string>, std::vector<Line>> lines;

    std::string stockIdOfVin(const std::string& vin) override {
        const auto at = byVin.find(vin);
        return at == byVin.end() ? std::string() : at->second;
    }
    VehicleCard vehicle(bool stock, const std::string& id) override {
        const auto at = cards.find({stock, id});
        return at == cards.end() ? VehicleCard{} : at->second;
    }
    CostLines costLines(bool stock, const std::string& id, bool countMarked) override {
        CostLines sum;
        const auto at = lines.find({stock, id});
        if (at == lines.end()) return sum;
        for (const Line& l : at->second) {
            if (l.marked && !countMarked) continue;
            sum.amount += Decimal::parse(l.amount);
            ++sum.lines;
        }
        return sum;
    }
};

const Date kDelivered = Date::fromYmd(2026, 4, 20);
const Date kToday = Date::fromYmd(2026, 5, 10);

struct Deal {
    TestRow deal, second, third;
    bool withSecond = true;
    bool withThird = true;
    GrossCompany company;
    TestVehicles vehicles;
};

// The finance deal of the sales reports' figures: price 30,000.00, cost
// 25,000.00, allowance 5,000.00 for a trade-in worth 4,000.00, cu1c8
// 2,000.00 in the first gross less 10 %, two cost lines and a we-owe cost,
// reserve 500.00, insurance 600.00 at cost 400.00, commission 525.00.
Deal financeDeal() {
    Deal d;
    d.deal.t("cu101", "1HGCM82633A000001")
        .t("cu191", "FINANCE   ")
        .t("cu1k3", "SOLD1")
        .n("cu190", "30000.00")
        .n("cu1a4", "25000.00")
        .n("cu1d0", "5000.00")
        .n("cu181", "4000.00")
        .n("cu1c8", "2000.00")
        .n("cu1m6", "600.00")
        .n("cu1g1", "400.00")
        .n("cu1a6", "525.00")
        .d("cu160", kDelivered);
    d.second.n("cu2n0", "10.000").n("cu205", "100.00");
    d.third.n("cu355", "500.00");
    d.company.firstGross[3] = true;  // de1l7
    d.company.today = kToday;
    d.vehicles.cards[{false, "SOLD1"}] = {"2026 SEDAN LX", "LOT1"};
    d.vehicles.lines[{false, "SOLD1"}] = {{"300.00", false}, {"150.00", false}};
    return d;
}

DealGross figures(Deal& d, const GrossRules& rules = kSalesGrossRules) {
    const MissingRow missing;
    return deal_gross_figures(
        d.deal, d.withSecond ? static_cast<const DealRow&>(d.second) : missing,
        d.withThird ? static_cast<const DealRow&>(d.third) : missing, d.company, rules, d.vehicles);
}

Decimal m(const char* v) {
    return Decimal::parse(v);
}

TEST(DealGross, TheFinanceDealGivesItsFiguresWorkedByHand) {
    Deal d = financeDeal();
    const DealGross g = figures(d);
    EXPECT_EQ("2026 SEDAN LX", g.description);
    EXPECT_EQ("LOT1", g.lot);
    EXPECT_EQ(m("4000.00"), g.acvTradeIn);
    EXPECT_EQ(m("550.00"), g.roCost);
    EXPECT_EQ(2, g.roLines);
    EXPECT_EQ(m("1800.00"), g.firstGross);
    EXPECT_EQ(m("0"), g.carryingCost);
    EXPECT_EQ(m("25550.00"), g.totalCost);
    EXPECT_EQ(m("2000.00"), g.fees);
    EXPECT_EQ(m("500.00"), g.reserve);
    EXPECT_EQ(m("30000.00"), g.salePrice);
    EXPECT_EQ(m("27600.00"), g.financeAmount);
    EXPECT_EQ(m("5250.00"), g.gross);
    EXPECT_EQ(m("4150.00"), g.profit);
    EXPECT_EQ(m("10.0"), g.commissionPct);
    EXPECT_EQ(0, g.vehicleAge);

    // Option 8 at 6 % over 73 days carries 300.00 into the total cost only.
    d.deal.n("cu1m9", "6.00").d("cu1n0", kDelivered.addDays(-73));
    d.company.options = "00000001";
    const DealGross carried = figures(d);
    EXPECT_EQ(m("300.00"), carried.carryingCost);
    EXPECT_EQ(m("25850.00"), carried.totalCost);
    EXPECT_EQ(m("5250.00"), carried.gross);
    EXPECT_EQ(73, carried.vehicleAge);
}

// Each case changes the finance deal and names the figures it moves.
TEST(DealGross, EachRuleMovesItsFigures) {
    struct Case {
        const char* what;
        std::function<void(Deal&)> change;
        std::function<void(const DealGross&)> expect;
    };
    const std::vector<Case> cases = {
        {"the second gross takes cu1c8 whole", [](Deal& d) { d.company.secondGross[3] = true; },
         [](const DealGross& g) {
             EXPECT_EQ(m("2000.00"), g.secondGross);
             EXPECT_EQ(m("6150.00"), g.profit);
             EXPECT_EQ(m("5250.00"), g.gross);
         }},
        {"every first-gross switch adds its item",
         [](Deal& d) {
             d.company.firstGross = {true, true, true, false, true, true, true, true};
             for (const char* f : {"cu1c5", "cu1c4", "cu1g0", "cu1c9", "cu1d4", "cu1d5", "cu1d7"})
                 d.deal.n(f, "10.00");
         },
         [](const DealGross& g) {
             EXPECT_EQ(m("70.00"), g.firstGross);
             EXPECT_EQ(m("3520.00"), g.gross);
         }},
        {"a lease takes its own price and amounts and cu3l7 for both grosses",
         [](Deal& d) {
             d.deal.t("cu191", "LEASE");
             d.company.secondGross[3] = true;
             d.third.n("cu3i0", "28000.00")
                 .n("cu3i6", "1000.00")
                 .n("cu3i7", "200.00")
                 .n("cu3l7", "700.00");
         },
         [](const DealGross& g) {
             EXPECT_EQ(m("28000.00"), g.salePrice);
             EXPECT_EQ(m("700.00"), g.firstGross);
             EXPECT_EQ(m("700.00"), g.secondGross);
             EXPECT_EQ(m("6350.00"), g.gross);
             EXPECT_EQ(m("27600.00"), g.financeAmount);
         }},
        {"a product counts in the amount financed and the profit",
         [](Deal& d) { d.deal.n("cu1m3", "1000.00").n("cu1g2", "300.00"); },
         [](const DealGross& g) {
             EXPECT_EQ(m("28600.00"), g.financeAmount);
             EXPECT_EQ(m("4850.00"), g.profit);
         }},
        {"an excluded product counts in neither",
         [](Deal& d) {
             d.deal.n("cu1k8", "1000.00").n("cu1g6", "300.00");
             d.second.on("cu2m4");
         },
         [](const DealGross& g) {
             EXPECT_EQ(m("27600.00"), g.financeAmount);
             EXPECT_EQ(m("4150.00"), g.profit);
         }},
        {"without cu002 every product counts and cu1c8 is not reduced",
         [](Deal& d) {
             d.withSecond = false;
             d.deal.n("cu1k6", "1000.00").n("cu1g5", "300.00");
         },
         [](const DealGross& g) {
             EXPECT_EQ(m("450.00"), g.roCost);
             EXPECT_EQ(m("2000.00"), g.firstGross);
             EXPECT_EQ(m("28600.00"), g.financeAmount);
             EXPECT_EQ(m("5550.00"), g.gross);
             EXPECT_EQ(m("4950.00"), g.profit);
         }},
        {"the other product with cu002's two further products",
         [](Deal& d) {
             d.deal.n("cu1m7", "100.00").n("cu1g7", "60.00");
             d.second.n("cu2n6", "50.00")
                 .n("cu2o2", "25.00")
                 .n("cu2n5", "20.00")
                 .n("cu2o1", "10.00");
         },
         [](const DealGross& g) {
             EXPECT_EQ(m("175.00"), g.otherProductPrice);
             EXPECT_EQ(m("90.00"), g.otherProductCost);
             EXPECT_EQ(m("5335.00"), g.gross);
             EXPECT_EQ(m("27775.00"), g.financeAmount);
         }},
        {"option 8 off: no carrying cost, the age still counts",
         [](Deal& d) { d.deal.n("cu1m9", "6.00").d("cu1n0", kDelivered.addDays(-73)); },
         [](const DealGross& g) {
             EXPECT_EQ(m("0"), g.carryingCost);
             EXPECT_EQ(m("25550.00"), g.totalCost);
             EXPECT_EQ(73, g.vehicleAge);
         }},
        {"an undelivered deal carries to today, and has no age",
         [](Deal& d) {
             d.deal.n("cu1m9", "6.00").d("cu1n0", kToday.addDays(-73)).d("cu160", Date());
             d.company.options = "00000001";
         },
         [](const DealGross& g) {
             EXPECT_EQ(m("300.00"), g.carryingCost);
             EXPECT_EQ(0, g.vehicleAge);
         }},
        {"no stock-in date: no carrying cost",
         [](Deal& d) {
             d.deal.n("cu1m9", "6.00");
             d.company.options = "00000001";
         },
         [](const DealGross& g) { EXPECT_EQ(m("0"), g.carryingCost); }},
        {"option 23 without 48 adds no pack",
         [](Deal& d) {
             d.deal.n("cu1h5", "500.00");
             d.company.options = std::string(22, '0') + "1";
         },
         [](const DealGross& g) {
             EXPECT_EQ(m("25550.00"), g.totalCost);
             EXPECT_EQ(m("5250.00"), g.gross);
         }},
        {"options 23 and 48 put the pack in the total cost",
         [](Deal& d) {
             d.deal.n("cu1h5", "500.00");
             d.company.options = std::string(22, '0') + "1" + std::string(24, '0') + "1";
         },
         [](const DealGross& g) {
             EXPECT_EQ(m("26050.00"), g.totalCost);
             EXPECT_EQ(m("5250.00"), g.gross);
         }},
        {"option 182 without 48 takes nothing off the gross",
         [](Deal& d) {
             d.deal.n("cu1h5", "500.00");
             d.company.options = std::string(181, '0') + "1";
         },
         [](const DealGross& g) { EXPECT_EQ(m("5250.00"), g.gross); }},
        {"options 182 and 48 take the pack off the gross",
         [](Deal& d) {
             d.deal.n("cu1h5", "500.00");
             std::string o(182, '0');
             o[47] = o[181] = '1';
             d.company.options = o;
         },
         [](const DealGross& g) {
             EXPECT_EQ(m("4750.00"), g.gross);
             EXPECT_EQ(m("25550.00"), g.totalCost);
         }},
        {"a company in the USA counts cu1d4 in the fees",
         [](Deal& d) {
             d.deal.n("cu1d4", "75.00");
             d.company.country = "USA";
         },
         [](const DealGross& g) { EXPECT_EQ(m("2075.00"), g.fees); }},
        {"a gross of 0 gives a commission percentage of 0",
         [](Deal& d) { d.deal.n("cu190", "24750.00"); },
         [](const DealGross& g) {
             EXPECT_EQ(m("0"), g.gross);
             EXPECT_EQ(m("0"), g.commissionPct);
         }},
        {"a tiny gross gives a percentage too wide for five characters, whole",
         [](Deal& d) { d.deal.n("cu190", "24750.01"); },
         [](const DealGross& g) { EXPECT_EQ(m("5250000.0"), g.commissionPct); }},
        {"a record without a VIN, no id and no pending VIN: only the further vehicles",
         [](Deal& d) {
             d.deal.t("cu101", "S-0000001").t("cu1k3", "");
             d.second.t("cu242", "STK2");
             d.vehicles.lines[{true, "STK2"}] = {{"80.00", false}};
         },
         [](const DealGross& g) {
             EXPECT_EQ("", g.description);
             EXPECT_EQ(m("180.00"), g.roCost);
             EXPECT_EQ(1, g.roLines);
         }},
        {"a record without a VIN finds its stock vehicle by the pending VIN",
         [](Deal& d) {
             d.deal.t("cu101", "S-0000001").t("cu1k3", "").t("cu1i5", "PENDINGVIN0000001");
             d.vehicles.byVin["PENDINGVIN0000001"] = "STK1";
             d.vehicles.cards[{true, "STK1"}] = {"IN STOCK", "LOT2"};
             d.vehicles.lines[{true, "STK1"}] = {{"40.00", false}, {"5.00", true}};
         },
         [](const DealGross& g) {
             EXPECT_EQ("IN STOCK", g.description);
             EXPECT_EQ("LOT2", g.lot);
             EXPECT_EQ(m("145.00"), g.roCost);
             EXPECT_EQ(2, g.roLines);
         }},
        {"its own sequence id comes before the pending VIN",
         [](Deal& d) {
             d.deal.t("cu101", "S-0000001").t("cu1k3", "STK3").t("cu1i5", "PENDINGVIN0000001");
             d.vehicles.byVin["PENDINGVIN0000001"] = "STK1";
             d.vehicles.lines[{true, "STK1"}] = {{"40.00", false}};
             d.vehicles.lines[{true, "STK3"}] = {{"7.00", false}};
         },
         [](const DealGross& g) { EXPECT_EQ(m("107.00"), g.roCost); }},
        {"a VIN record's further vehicles add their sold lines",
         [](Deal& d) {
             d.second.t("cu244", "SOLD2");
             d.vehicles.lines[{false, "SOLD2"}] = {{"20.00", false}, {"30.00", false}};
         },
         [](const DealGross& g) {
             EXPECT_EQ(m("600.00"), g.roCost);
             EXPECT_EQ(4, g.roLines);
             EXPECT_EQ("2026 SEDAN LX", g.description);
         }},
        {"trade-ins 2, 3 and 4 count in the trade-in value",
         [](Deal& d) {
             d.deal.n("cu1f0", "100.00");
             d.second.n("cu265", "10.00").n("cu273", "1.00");
         },
         [](const DealGross& g) {
             EXPECT_EQ(m("4111.00"), g.acvTradeIn);
             EXPECT_EQ(m("5361.00"), g.gross);
         }},
        {"with every switch off, no products and no reserve the profit is the gross less cu2l8",
         [](Deal& d) {
             d.company.firstGross = {};
             d.withThird = false;
             d.deal.n("cu1m6", "0").n("cu1g1", "0");
             d.second.n("cu2l8", "45.00");
         },
         [](const DealGross& g) {
             EXPECT_EQ(m("3450.00"), g.gross);
             EXPECT_EQ(m("3405.00"), g.profit);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deal d = financeDeal();
        c.change(d);
        c.expect(figures(d));
    }
}

// The commission report's rules on the same deal: its own gross with the
// pack, the fee deduction and, by option 8, the carrying cost; cu1a6 in the
// total cost; no later trade-ins, items or lease prices; the marked line
// only with option 141; the pending VIN alone for a record without a VIN.
TEST(DealGross, TheCommissionRulesFigureTheirOwnGross) {
    Deal d = financeDeal();
    d.deal.n("cu1h5", "500.00").n("cu1m9", "10.00").d("cu1n0", kDelivered.addDays(-73));
    d.second.n("cu2l8", "60.00").n("cu265", "10.00");
    d.vehicles.lines[{false, "SOLD1"}].push_back({"99.00", true});
    const DealGross g = figures(d, kCommissionGrossRules);
    EXPECT_EQ("", g.description);
    EXPECT_EQ(m("550.00"), g.roCost);
    EXPECT_EQ(m("4000.00"), g.acvTradeIn);
    EXPECT_EQ(m("500.00"), g.carryingCost);
    EXPECT_EQ(m("26575.00"), g.totalCost);  // 25000 + 500 + 550 + 525
    EXPECT_EQ(m("2890.00"), g.gross);       // 30000 - 5000 + 4000 - 25000 - 500 - 550 - 60
    EXPECT_EQ(m("1800.00"), g.firstGross);

    d.company.options = "00000001" + std::string(132, '0') + "1";
    const DealGross withOptions = figures(d, kCommissionGrossRules);
    EXPECT_EQ(m("649.00"), withOptions.roCost);
    EXPECT_EQ(m("2291.00"), withOptions.gross);  // the marked line and the carrying cost off

    d.deal.t("cu101", "S-0000001").t("cu1k3", "STK3").t("cu1i5", "");
    d.vehicles.lines[{true, "STK3"}] = {{"7.00", false}};
    EXPECT_EQ(m("100.00"), figures(d, kCommissionGrossRules).roCost);
}

}  // namespace
}  // namespace torq::customers

// The steps of a deal's gross, and the keyed look-up of its vehicle.
#include "customers/deal_gross.h"

#include <optional>

#include "customers/deal_figures.h"
#include "framework/app_globals.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

using utf8::padRight;
using utf8::trimmed;

constexpr size_t kVehicleIdWidth = 15;
constexpr size_t kVinWidth = 17;

Decimal zero() {
    return Decimal::fromScaled(0, 2);
}

// The first- and second-gross items in the order of their switches.
constexpr std::array<const char*, 8> kGrossItems = {"cu1c5", "cu1c4", "cu1g0", "cu1c8",
                                                    "cu1c9", "cu1d4", "cu1d5", "cu1d7"};
constexpr const char* kFirstSwitches[] = {"de1f9", "de1l5", "de1l6", "de1l7",
                                          "de1l8", "de1l9", "de1m0", "de1m1"};
constexpr const char* kSecondSwitches[] = {"de1g0", "de1m2", "de1m3", "de1m4",
                                           "de1m5", "de1m6", "de1m7", "de1m8"};
constexpr size_t kFeeItem = 3;  // cu1c8: the first gross takes it less cu2n0 percent

constexpr const char* kExclusionFlags[] = {"cu2m0", "cu2m1", "cu2m2", "cu2m3", "cu2m4"};
// The product costs cu1g2 to cu1g6 of the five products.
constexpr const char* kProductCosts[] = {"cu1g2", "cu1g3", "cu1g4", "cu1g5", "cu1g6"};

}  // namespace

const std::array<const char*, 5> kExcludableProducts = {"cu1m3", "cu1m4", "cu1m5", "cu1k6",
                                                        "cu1k8"};

const GrossRules kSalesGrossRules{};

const GrossRules kCommissionGrossRules = [] {
    GrossRules r;
    r.sequenceIdFirst = false;
    r.describesVehicle = false;
    r.additionalVehicles = false;
    r.markedLines = Gate::byOption(141);
    r.laterTradeIns = false;
    r.carrying = Gate::always();
    r.carryToToday = false;
    r.carryingOffGross = Gate::byOption(8);
    r.totalWithCommission = true;
    r.pack = Gate::always();
    r.packInTotal = Gate::never();
    r.packOffGross = Gate::always();
    r.grossWithItems = false;
    r.leasePrices = false;
    r.feeDeductionOffGross = true;
    return r;
}();

bool Gate::on(const std::string& companyOptions) const {
    switch (kind) {
        case Kind::Always:
            return true;
        case Kind::Never:
            return false;
        case Kind::ByOption:
            break;
    }
    return framework::optionAllowed(QString::fromStdString(companyOptions), option);
}

GrossCompany readGrossCompany(db::Session& session, std::string options, std::string country,
                              Date today) {
    GrossCompany company;
    company.options = std::move(options);
    company.country = std::move(country);
    company.today = today;
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    const char* alias = "gross_de001";
    if (session.isOpen(alias)) session.close(alias);
    db::Cursor& settings = session.use("de001", alias);
    settings.goTop();
    if (!settings.eof())
        for (size_t i = 0; i < kGrossItems.size(); ++i) {
            company.firstGross[i] = settings.logical(kFirstSwitches[i]);
            company.secondGross[i] = settings.logical(kSecondSwitches[i]);
        }
    session.close(alias);
    return company;
}

bool productExcluded(const DealRow& second, const char* product) {
    for (size_t i = 0; i < kExcludableProducts.size(); ++i)
        if (std::string_view(kExcludableProducts[i]) == product)
            return second.flag(kExclusionFlags[i]);
    return false;
}

namespace {

// A cursor of the look-up under an alias of its own, opened when first
// needed and closed with the look-up.
class LookupCursor {
  public:
    LookupCursor(db::Session& session, std::string table, std::string alias, const char* tag)
        : session_(session), table_(std::move(table)), alias_(std::move(alias)), tag_(tag) {}
    ~LookupCursor() {
        if (cursor_ && session_.isOpen(alias_)) session_.close(alias_);
    }
    LookupCursor(const LookupCursor&) = delete;
    LookupCursor& operator=(const LookupCursor&) = delete;
    db::Cursor& get() {
        if (!cursor_) {
            if (session_.isOpen(alias_)) session_.close(alias_);
            cursor_ = &session_.use(table_, alias_);
            cursor_->setOrder(tag_);
        }
        return *cursor_;
    }

  private:
    db::Session& session_;
    std::string table_;
    std::string alias_;
    const char* tag_;
    db::Cursor* cursor_ = nullptr;
};

class SeekingLookup : public VehicleLookup {
  public:
    SeekingLookup(db::Session& session, const std::string& prefix)
        : byVin_(session, prefix + "ve001", "gross_ve001f", "VE001F"),
          stock_(session, prefix + "ve001", "gross_ve001", "VE001A"),
          history_(session, prefix + "ve001h", "gross_ve001h", "VE001A"),
          stockLines_(session, prefix + "ve002", "gross_ve002", "VE002A"),
          soldLines_(session, prefix + "ve003", "gross_ve003", "VE003A") {}

    std::string stockIdOfVin(const std::string& vin) override {
        db::Cursor& c = byVin_.get();
        for (bool at = c.seek(padRight(vin, kVinWidth)); at && !c.eof(); c.skip()) {
            if (c.padded("ve107") != padRight(vin, kVinWidth)) break;
            if (!c.isDeleted()) return c.text("ve100");
        }
        return {};
    }
    VehicleCard vehicle(bool stock, const std::string& id) override {
        db::Cursor& c = (stock ? stock_ : history_).get();
        const std::string key = padRight(id, kVehicleIdWidth);
        for (bool at = c.seek(key); at && !c.eof(); c.skip()) {
            if (c.padded("ve100") != key) break;
            if (!c.isDeleted()) return {c.text("ve109"), c.text("ve121")};
        }
        return {};
    }
    CostLines costLines(bool stock, const std::string& id, bool countMarked) override {
        db::Cursor& c = (stock ? stockLines_ : soldLines_).get();
        const std::string prefix = stock ? "ve2" : "ve3";
        const std::string key = padRight(id, kVehicleIdWidth);
        CostLines sum;
        for (bool at = c.seek(key); at && !c.eof(); c.skip()) {
            if (c.padded(prefix + "00") != key) break;
            if (c.isDeleted()) continue;
            if (!countMarked && c.text(prefix + "12") == "*") continue;
            sum.amount += c.decimal(prefix + "05");
            ++sum.lines;
        }
        return sum;
    }

  private:
    LookupCursor byVin_;
    LookupCursor stock_;
    LookupCursor history_;
    LookupCursor stockLines_;
    LookupCursor soldLines_;
};

// Step 1: the sold vehicle's card and the cost lines of it and of the
// deal's further vehicles.
void vehicleAndLines(DealGross& g, const DealRow& deal, const DealRow& second,
                     const GrossCompany& company, const GrossRules& rules,
                     VehicleLookup& vehicles) {
    DealVehicles v = dealVehicles(deal, second, rules);
    if (v.id.empty() && !v.pendingVin.empty()) v.id = trimmed(vehicles.stockIdOfVin(v.pendingVin));
    const bool countMarked = rules.markedLines.on(company.options);
    const auto add = [&](const std::string& vehicle) {
        const CostLines lines = vehicles.costLines(v.stock, vehicle, countMarked);
        g.roCost += lines.amount;
        g.roLines += lines.lines;
    };
    if (!v.id.empty()) {
        if (rules.describesVehicle) {
            const VehicleCard card = vehicles.vehicle(v.stock, v.id);
            g.description = card.description;
            g.lot = card.lot;
        }
        add(v.id);
    }
    for (const std::string& further : v.further) add(further);
}

}  // namespace

DealVehicles dealVehicles(const DealRow& deal, const DealRow& second, const GrossRules& rules) {
    DealVehicles v;
    const std::string key = deal.text("cu101");
    v.stock = key.size() > 1 && key[1] == '-';
    if (!v.stock || rules.sequenceIdFirst) v.id = trimmed(deal.text("cu1k3"));
    if (v.stock && v.id.empty()) v.pendingVin = trimmed(deal.text("cu1i5"));
    if (rules.additionalVehicles)
        for (const char* further : {"cu242", "cu244", "cu246"}) {
            std::string id = trimmed(second.text(further));
            if (!id.empty()) v.further.push_back(std::move(id));
        }
    return v;
}

std::unique_ptr<VehicleLookup> seekingVehicleLookup(db::Session& session, std::string prefix) {
    return std::make_unique<SeekingLookup>(session, prefix);
}

DealGross deal_gross_figures(const DealRow& deal, const DealRow& second, const DealRow& third,
                             const GrossCompany& company, const GrossRules& rules,
                             VehicleLookup& vehicles) {
    DealGross g;
    g.roCost = zero();
    vehicleAndLines(g, deal, second, company, rules, vehicles);
    const auto on = [&](const Gate& gate) { return gate.on(company.options); };
    const auto n = [&](const char* field) { return deal.number(field); };

    // Step 2: the trade-ins.
    g.acvTradeIn = n("cu181") + n("cu1f0");
    if (rules.laterTradeIns) g.acvTradeIn += second.number("cu265") + second.number("cu273");
    // Step 3: the we-owe costs.
    for (const char* owe : {"cu205", "cu209", "cu213", "cu217", "cu221", "cu225"})
        g.roCost += second.number(owe);
    // Step 4.
    g.reserve = third.number("cu355");

    // Step 5: the switched items.
    const bool lease = rules.leasePrices && trimmed(deal.text("cu191")) == "LEASE";
    g.firstGross = zero();
    g.secondGross = zero();
    if (lease) {
        if (company.firstGross[kFeeItem]) g.firstGross = third.number("cu3l7");
        if (company.secondGross[kFeeItem]) g.secondGross = third.number("cu3l7");
    } else {
        for (size_t i = 0; i < kGrossItems.size(); ++i) {
            const Decimal amount = n(kGrossItems[i]);
            if (company.firstGross[i])
                g.firstGross +=
                    i == kFeeItem
                        ? cents(divide(amount * (Decimal::fromInt(100) - second.number("cu2n0")),
                                       Decimal::fromInt(100)))
                        : amount;
            if (company.secondGross[i]) g.secondGross += amount;
        }
    }

    // Step 6: the carrying cost; a deal without a stock-in date has none.
    const Date stockIn = deal.date("cu1n0");
    const Date delivered = deal.date("cu160");
    g.carryingCost = zero();
    if (on(rules.carrying) && !stockIn.isEmpty()) {
        const Date until = !delivered.isEmpty() ? delivered
                           : rules.carryToToday ? company.today
                                                : Date();
        if (!until.isEmpty()) {
            const long long days = until.dayNumber() - stockIn.dayNumber();
            g.carryingCost = cents(
                divide(n("cu1a4") * n("cu1m9") * Decimal::fromInt(days), Decimal::fromInt(36500)));
        }
    }
    // Steps 7 and 8.
    g.pack = on(rules.pack) ? n("cu1h5") : zero();
    Decimal total = n("cu1a4") + g.carryingCost + g.roCost;
    if (on(rules.packInTotal)) total += g.pack;
    if (rules.totalWithCommission) total += n("cu1a6");
    g.totalCost = cents(total);

    // Step 9.
    g.fees = n("cu1c8");
    if (trimmed(company.country) == "USA") g.fees += n("cu1d4");
    // Step 10.
    g.salePrice = lease ? third.number("cu3i0") : n("cu190") - n("cu1e0");

    // Step 11.
    g.otherProductPrice = n("cu1m7") + second.number("cu2n6") + second.number("cu2o2");
    g.otherProductCost = n("cu1g7") + second.number("cu2n5") + second.number("cu2o1");
    Decimal financed = n("cu190");
    for (const char* add : {"cu1c4", "cu1c5", "cu1c6", "cu1c7", "cu1c8", "cu1c9", "cu1g0", "cu1d1",
                            "cu1d2", "cu1d4", "cu1d5", "cu1d6", "cu1d7", "cu1m6", "cu1h4"})
        financed += n(add);
    for (const char* less : {"cu1d0", "cu1d3", "cu192", "cu1p5"}) financed -= n(less);
    financed += g.otherProductPrice;
    for (const char* product : kExcludableProducts)
        if (!productExcluded(second, product)) financed += n(product);
    g.financeAmount = cents(financed);

    // Step 12.
    Decimal gross = (lease ? third.number("cu3i0") - third.number("cu3i6") + third.number("cu3i7")
                           : n("cu190") - n("cu1d0")) -
                    n("cu1a4") - g.roCost + g.acvTradeIn;
    if (rules.grossWithItems) gross += g.firstGross + g.otherProductPrice - g.otherProductCost;
    if (on(rules.packOffGross)) gross -= g.pack;
    if (rules.feeDeductionOffGross) gross -= second.number("cu2l8");
    if (on(rules.carryingOffGross)) gross -= g.carryingCost;
    g.gross = cents(gross);

    // Step 13.
    Decimal profit = g.gross + g.reserve + n("cu1m6") - n("cu1g1") + g.secondGross - g.firstGross -
                     second.number("cu2l8");
    for (size_t i = 0; i < kExcludableProducts.size(); ++i)
        if (!productExcluded(second, kExcludableProducts[i]))
            profit += n(kExcludableProducts[i]) - n(kProductCosts[i]);
    g.profit = cents(profit);

    // Step 14.
    g.commissionPct = g.gross.isZero()
                          ? Decimal::fromScaled(0, 1)
                          : divide(Decimal::fromInt(100) * n("cu1a6"), g.gross).rounded(1);
    // Step 15.
    if (!stockIn.isEmpty() && !delivered.isEmpty())
        g.vehicleAge = delivered.dayNumber() - stockIn.dayNumber();
    return g;
}

}  // namespace torq::customers

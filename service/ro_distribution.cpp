// The distribution of one repair order or invoice into ledger amounts.
#include "service/ro_distribution.h"

#include "platform/value/utf8.h"

namespace torq::service {
namespace {

using utf8::trimmed;

// The account table of one document: one entry per account in the order
// the accounts first occur, amounts unrounded until written out.
class AccountTable {
  public:
    void add(const std::string& account, const Decimal& amount, DistributionRole role) {
        for (Entry& e : entries_)
            if (e.account == account) {
                e.amount += amount;
                return;
            }
        entries_.push_back({account, amount, role});
    }

    struct Entry {
        std::string account;
        Decimal amount;
        DistributionRole role;
    };
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

// The settled roles of a labour line's code: the base set, the internal (and
// on a used vehicle the used-vehicle) or warranty set where set, then the
// header's overrides where set.
RoleAccounts settledRoles(const OperationCode& code, const RoDocument& d,
                          const std::string& payType, bool usedVehicle) {
    RoleAccounts roles = code.base;
    const auto over = [&roles](const RoleAccounts& set) {
        for (int r = 0; r < kPostedRoles; ++r)
            if (!set[r].empty()) roles[r] = set[r];
    };
    if (payType == "IN") {
        over(code.internal);
        if (usedVehicle) over(code.used);
    } else if (payType == "WR") {
        over(code.warranty);
    }
    over(d.overrides);
    return roles;
}

// The product sales and cost accounts by warehouse and wholesale flag; a
// blank warehouse account falls back to the general one of its column.
std::pair<std::string, std::string> productAccounts(const RoDocument& d,
                                                    const DistributionSetup& s) {
    if (d.type == "IN") return {s.account("gl5b8"), s.account("gl5b9")};
    struct Row {
        const char* warehouse;
        const char *sales, *cost, *wholesaleSales, *wholesaleCost;
    };
    static const Row rows[] = {{"ALT-1", "gl5c7", "gl5d3", "gl5c8", "gl5d4"},
                               {"ALT-2", "gl5c9", "gl5d5", "gl5d0", "gl5d6"},
                               {"ALT-3", "gl5d1", "gl5d7", "gl5d2", "gl5d8"}};
    std::string sales = s.account(d.wholesale ? "gl593" : "gl592");
    std::string cost = s.account(d.wholesale ? "gl591" : "gl590");
    for (const Row& r : rows) {
        if (d.warehouse != r.warehouse) continue;
        const std::string ws = s.account(d.wholesale ? r.wholesaleSales : r.sales);
        const std::string wc = s.account(d.wholesale ? r.wholesaleCost : r.cost);
        if (!ws.empty()) sales = ws;
        if (!wc.empty()) cost = wc;
    }
    return {sales, cost};
}

std::string describe(const RoDocument& d, bool customerKnown) {
    std::string text;
    if (!customerKnown) {
        text = "{" + utf8::padRight(d.customer, 17) + "}";
    } else if (!trimmed(d.companyName).empty()) {
        text = trimmed(d.companyName);
    } else {
        for (const std::string& part : {d.firstName, d.initials, d.lastName}) {
            const std::string t = trimmed(part);
            if (t.empty()) continue;
            if (!text.empty()) text += ' ';
            text += t;
        }
    }
    return text + " - " + d.number;
}

std::string controlNumberOf(const RoDocument& d, const DistributionSetup& setup) {
    std::string control;
    if (d.type == "IN" && !trimmed(d.stockNumber).empty())
        control = trimmed(d.stockNumber);
    else if (d.type == "IN" || d.type == "WR")
        control = d.number;
    else if (setup.customerControlNumbers)
        control = d.customer;
    else
        control = d.number;
    return trimmed(utf8::leftChars(control, 15));
}

}  // namespace

std::string receivableAccount(const RoDocument& d, const DistributionSetup& setup) {
    if (d.type == "PT" || d.type == "RT") return setup.account("gl529");
    if (d.type == "IN") return setup.account("gl550");
    if (d.type == "WR") return setup.account("gl5b0");
    return setup.account("gl528");
}

std::string DistributionSetup::account(std::string_view field) const {
    const auto at = defaults.find(field);
    return at == defaults.end() ? std::string() : at->second;
}

std::string roleName(DistributionRole role) {
    static const char* const names[] = {"labour sales",
                                        "labour cost",
                                        "labour cost offset",
                                        "parts sales",
                                        "parts cost of sales",
                                        "parts inventory",
                                        "line receivable",
                                        "product sales",
                                        "product cost",
                                        "product inventory",
                                        "warranty receivable",
                                        "receivable",
                                        "shop supplies",
                                        "other charge 1",
                                        "other charge 2",
                                        "discount",
                                        "policy adjustment",
                                        "freight",
                                        "GST",
                                        "PST",
                                        "sales tax"};
    return names[static_cast<int>(role)];
}

int signFactor(const std::string& type) {
    return type == "CR" || type == "RT" ? -1 : 1;
}

Distribution distribute(const RoDocument& d, const OperationCodes& codes,
                        const DistributionSetup& setup, bool customerKnown,
                        const std::string& vehicleKind) {
    using R = DistributionRole;
    Distribution out;
    out.description = describe(d, customerKnown);
    out.controlNumber = controlNumberOf(d, setup);
    out.factor = signFactor(d.type);

    const RoTaxResult taxes = recalc_payment(d.tax, setup.tax);
    const std::string country = trimmed(setup.tax.country);
    const bool canada = country == "CAN";
    const bool usa = country == "USA";
    const Decimal g = taxes.gstTotal;
    const Decimal p = taxes.pstTotal;
    const Decimal gw = canada ? taxes.warrantyGst : Decimal();
    const Decimal pw = canada ? taxes.warrantyPst : Decimal();
    const RoTaxHeader& h = d.tax;
    const Decimal total = taxes.invoiceTotal;
    out.total = total;

    Decimal remainder = h.discount;  // DA
    Decimal lineReceivables;         // LR
    const std::string receivable = receivableAccount(d, setup);
    const bool usedVehicle = vehicleKind == "USED";
    AccountTable table;

    for (const JournalLabourLine& labour : d.labour) {
        const Decimal net = labour.amount - labour.discount;
        remainder -= labour.discount;
        Decimal partsNet, partsCost;
        for (const JournalPartsLine& part : d.parts) {
            if (part.labourLine != labour.line) continue;
            const Decimal discount = part.quantity * part.discount;
            partsNet += part.quantity * part.price - discount;
            partsCost += part.quantity * part.cost;
            remainder -= discount;
        }
        const auto code = codes.find(labour.opcode);
        if (code == codes.end()) {
            table.add(setup.account("gl536"), -net, R::LabourSales);
            table.add(setup.account("gl535"), -partsNet, R::PartsSales);
            table.add(setup.account("gl589"), partsCost, R::PartsCost);
            table.add(setup.account("gl516"), -partsCost, R::PartsInventory);
            continue;
        }
        const RoleAccounts roles = settledRoles(code->second, d, labour.payType, usedVehicle);
        const auto orDefault = [&](int role, const char* field) {
            return roles[role].empty() ? setup.account(field) : roles[role];
        };
        table.add(orDefault(0, "gl536"), -net, R::LabourSales);
        table.add(roles[1], labour.cost, R::LabourCost);
        table.add(roles[2], -labour.cost, R::LabourCostOffset);
        table.add(orDefault(3, "gl535"), -partsNet, R::PartsSales);
        table.add(orDefault(4, "gl589"), partsCost, R::PartsCost);
        table.add(orDefault(5, "gl516"), -partsCost, R::PartsInventory);
        if (!roles[6].empty() && roles[6] != receivable) {
            table.add(roles[6], net + partsNet, R::LineReceivable);
            lineReceivables += net + partsNet;
        }
    }

    const auto [productSales, productCost] = productAccounts(d, setup);
    for (const JournalProductLine& product : d.products) {
        const Decimal gross = product.quantity * product.price;
        const Decimal discount = product.quantity * product.discount;
        const Decimal cost = product.quantity * product.cost;
        remainder -= discount;
        table.add(productSales, -(gross - discount), R::ProductSales);
        table.add(productCost, cost, R::ProductCost);
        table.add(setup.account("gl516"), -cost, R::ProductInventory);
    }

    if (!(gw + pw).isZero()) {
        table.add(setup.account("gl5b0"), gw + pw, R::WarrantyReceivable);
        lineReceivables += gw + pw;
    }
    if (!(total - lineReceivables).isZero())
        table.add(receivable, total - lineReceivables, R::Receivable);

    const Decimal factor = Decimal::fromInt(out.factor);
    for (const AccountTable::Entry& e : table.entries()) {
        const Decimal amount = (e.amount * factor).rounded(2);
        if (e.amount.rounded(2).isZero()) continue;
        out.lines.push_back({e.account, amount, e.amount.sign() > 0, e.role});
    }

    // The fixed lines, never merged with the table or each other.
    const auto chargeAccount = [&](const char* field) {
        if (d.type == "IN") return setup.account("gl5c5");
        if (d.type == "WR") return setup.account("gl5c6");
        return setup.account(field);
    };
    const auto fixed = [&](const Decimal& amount, const std::string& account, bool debit,
                           DistributionRole role) {
        const Decimal value = (amount * factor).rounded(2);
        if (value.isZero()) return;
        out.lines.push_back({account, debit ? value : -value, debit, role});
    };
    fixed(h.shopSupplies, chargeAccount("gl584"), false, R::ShopSupplies);
    fixed(h.otherCharge1, chargeAccount("gl585"), false, R::OtherCharge1);
    fixed(h.otherCharge2, chargeAccount("gl586"), false, R::OtherCharge2);
    fixed(remainder, chargeAccount("gl587"), true, R::Discount);
    const std::string kind = trimmed(d.policyKind);
    const char* policy = kind == "N"   ? "gl5c0"
                         : kind == "U" ? "gl5c1"
                         : kind == "S" ? "gl5c2"
                         : kind == "P" ? "gl5c3"
                         : kind == "B" ? "gl5c4"
                                       : "gl588";
    fixed(h.policyAdjustment, setup.account(policy), true, R::PolicyAdjustment);
    fixed(h.freight, setup.account("gl519"), false, R::Freight);
    if (canada) {
        fixed(g, setup.account("gl506"), false, R::Gst);
        const bool quebec = trimmed(d.tax.province) == "QC" && !setup.account("gl5b7").empty();
        fixed(p, setup.account(quebec ? "gl5b7" : "gl507"), false, R::Pst);
    } else if (usa) {
        fixed(g + p, setup.account("gl509"), false, R::SalesTax);
    }
    return out;
}

}  // namespace torq::service

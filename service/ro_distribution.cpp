// The distribution of one repair order or invoice into ledger amounts.
#include "service/ro_distribution.h"

#include "platform/value/utf8.h"

namespace torq::service {
namespace {

using utf8::trimmed;

// An account and the default field it was taken from (empty when it came
// from an operation code or the header).
struct Source {
    std::string account;
    std::string field;
};

// The account table of one document: one entry per account in the order
// the accounts first occur, amounts unrounded until written out. A blank
// default keeps an entry of its own, so that each default not named is
// told by its field.
class AccountTable {
  public:
    void add(const Source& source, const Decimal& amount, DistributionRole role) {
        for (Entry& e : entries_)
            if (e.source.account == source.account &&
                (!source.account.empty() || e.source.field == source.field)) {
                e.amount += amount;
                return;
            }
        entries_.push_back({source, amount, role});
    }

    struct Entry {
        Source source;
        Decimal amount;
        DistributionRole role;
    };
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

Source fromDefault(const DistributionSetup& s, const char* field) {
    return {s.account(field), field};
}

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
std::pair<Source, Source> productAccounts(const RoDocument& d, const DistributionSetup& s) {
    if (d.type == "IN") return {fromDefault(s, "gl5b8"), fromDefault(s, "gl5b9")};
    struct Row {
        const char* warehouse;
        const char *sales, *cost, *wholesaleSales, *wholesaleCost;
    };
    static const Row rows[] = {{"ALT-1", "gl5c7", "gl5d3", "gl5c8", "gl5d4"},
                               {"ALT-2", "gl5c9", "gl5d5", "gl5d0", "gl5d6"},
                               {"ALT-3", "gl5d1", "gl5d7", "gl5d2", "gl5d8"}};
    Source sales = fromDefault(s, d.wholesale ? "gl593" : "gl592");
    Source cost = fromDefault(s, d.wholesale ? "gl591" : "gl590");
    for (const Row& r : rows) {
        if (d.warehouse != r.warehouse) continue;
        const Source ws = fromDefault(s, d.wholesale ? r.wholesaleSales : r.sales);
        const Source wc = fromDefault(s, d.wholesale ? r.wholesaleCost : r.cost);
        if (!ws.account.empty()) sales = ws;
        if (!wc.account.empty()) cost = wc;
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

const char* receivableField(const RoDocument& d) {
    if (d.type == "PT" || d.type == "RT") return "gl529";
    if (d.type == "IN") return "gl550";
    if (d.type == "WR") return "gl5b0";
    return "gl528";
}

std::string receivableAccount(const RoDocument& d, const DistributionSetup& setup) {
    return setup.account(receivableField(d));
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
    const Source receivable = fromDefault(setup, receivableField(d));
    const bool usedVehicle = vehicleKind == "USED";
    AccountTable table;
    const auto account = [&](const char* field) { return fromDefault(setup, field); };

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
            table.add(account("gl536"), -net, R::LabourSales);
            table.add(account("gl535"), -partsNet, R::PartsSales);
            table.add(account("gl589"), partsCost, R::PartsCost);
            table.add(account("gl516"), -partsCost, R::PartsInventory);
            continue;
        }
        const RoleAccounts roles = settledRoles(code->second, d, labour.payType, usedVehicle);
        const auto orDefault = [&](int role, const char* field) {
            return roles[role].empty() ? account(field) : Source{roles[role], {}};
        };
        table.add(orDefault(0, "gl536"), -net, R::LabourSales);
        table.add({roles[1], {}}, labour.cost, R::LabourCost);
        table.add({roles[2], {}}, -labour.cost, R::LabourCostOffset);
        table.add(orDefault(3, "gl535"), -partsNet, R::PartsSales);
        table.add(orDefault(4, "gl589"), partsCost, R::PartsCost);
        table.add(orDefault(5, "gl516"), -partsCost, R::PartsInventory);
        if (!roles[6].empty() && roles[6] != receivable.account) {
            table.add({roles[6], {}}, net + partsNet, R::LineReceivable);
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
        table.add(account("gl516"), -cost, R::ProductInventory);
    }

    if (!(gw + pw).isZero()) {
        table.add(account("gl5b0"), gw + pw, R::WarrantyReceivable);
        lineReceivables += gw + pw;
    }
    if (!(total - lineReceivables).isZero())
        table.add(receivable, total - lineReceivables, R::Receivable);

    const Decimal factor = Decimal::fromInt(out.factor);
    for (const AccountTable::Entry& e : table.entries()) {
        const Decimal amount = (e.amount * factor).rounded(2);
        if (e.amount.rounded(2).isZero()) continue;
        out.lines.push_back(
            {e.source.account, amount, e.amount.sign() > 0, e.role, e.source.field});
    }

    // The fixed lines, never merged with the table or each other.
    const auto chargeAccount = [&](const char* field) {
        if (d.type == "IN") return account("gl5c5");
        if (d.type == "WR") return account("gl5c6");
        return account(field);
    };
    const auto fixed = [&](const Decimal& amount, const Source& source, bool debit,
                           DistributionRole role) {
        const Decimal value = (amount * factor).rounded(2);
        if (value.isZero()) return;
        out.lines.push_back({source.account, debit ? value : -value, debit, role, source.field});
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
    fixed(h.policyAdjustment, account(policy), true, R::PolicyAdjustment);
    fixed(h.freight, account("gl519"), false, R::Freight);
    if (canada) {
        fixed(g, account("gl506"), false, R::Gst);
        const bool quebec = trimmed(d.tax.province) == "QC" && !setup.account("gl5b7").empty();
        fixed(p, account(quebec ? "gl5b7" : "gl507"), false, R::Pst);
    } else if (usa) {
        fixed(g + p, account("gl509"), false, R::SalesTax);
    }
    return out;
}

}  // namespace torq::service

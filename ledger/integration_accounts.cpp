// The captions and pages of the integration record's accounts.
#include "ledger/integration_accounts.h"

#include <set>

#include "ledger/fiscal_year.h"

namespace torq::ledger {
namespace {

// gl503 .. gl5g1 by the lettered field-name rule; gl5f8 is a percentage.
constexpr int kFirstDefaultAccount = 3;
constexpr int kLastDefaultAccount = 161;
constexpr int kPercentageField = 158;

constexpr const char* kGeneral = "General";
constexpr const char* kBanks = "Banks";
constexpr const char* kReceivables = "Receivables";
constexpr const char* kPayables = "Payables";
constexpr const char* kTaxes = "Taxes";
constexpr const char* kRepairOrders = "Repair Orders";
constexpr const char* kParts = "Parts";
constexpr const char* kVehicles = "Vehicles";
constexpr const char* kOther = "Other";

// The accounts a poster of this system describes, page by page. Accounts
// that share a role are numbered in it (the bank list and the posters take
// them in this order).
constexpr struct {
    const char* field;
    const char* caption;
    const char* page;
} kDescribed[] = {
    {"gl502", "Retained earnings", kGeneral},
    {"gl503", "Bank 1 (Canadian funds)", kBanks},
    {"gl524", "Bank 2 (Canadian funds)", kBanks},
    {"gl525", "Bank 3 (Canadian funds)", kBanks},
    {"gl504", "Bank 1 (U.S. funds)", kBanks},
    {"gl526", "Bank 2 (U.S. funds)", kBanks},
    {"gl527", "Bank 3 (U.S. funds)", kBanks},
    {"gl544", "Bank 4 (U.S. funds)", kBanks},
    {"gl545", "Bank 5 (U.S. funds)", kBanks},
    {"gl546", "Bank 6 (U.S. funds)", kBanks},
    {"gl576", "Cash: cash", kBanks},
    {"gl577", "Cash: cheque", kBanks},
    {"gl578", "Cash: debit", kBanks},
    {"gl579", "Cash: Visa", kBanks},
    {"gl580", "Cash: M/C", kBanks},
    {"gl581", "Cash: AMEX", kBanks},
    {"gl582", "Cash: other", kBanks},
    {"gl5f2", "Cash adjustment of the deposit", kBanks},
    {"gl505", "Receivable control: invoices, receipts, adjustments", kReceivables},
    {"gl508", "Receivable control 2", kReceivables},
    {"gl549", "Receivable control 5", kReceivables},
    {"gl575", "Receivable control 7", kReceivables},
    {"gl5f5", "Receivable control 9", kReceivables},
    {"gl5f6", "Receivable control 10", kReceivables},
    {"gl517", "Sales", kReceivables},
    {"gl518", "Sales discount", kReceivables},
    {"gl519", "Freight", kReceivables},
    {"gl514", "Commission credit", kReceivables},
    {"gl515", "Commission debit", kReceivables},
    {"gl5f7", "Warranty credit", kReceivables},
    {"gl5f9", "Warranty debit", kReceivables},
    {"gl523", "Payables control", kPayables},
    {"gl5e7", "Payable control 2", kPayables},
    {"gl5e8", "Payable control 3", kPayables},
    {"gl5e9", "Payable control 4", kPayables},
    {"gl520", "Purchases", kPayables},
    {"gl521", "Purchase discount", kPayables},
    {"gl522", "Purchase freight", kPayables},
    {"gl506", "GST", kTaxes},
    {"gl507", "PST", kTaxes},
    {"gl509", "U.S. sales tax", kTaxes},
    {"gl5b7", "QST", kTaxes},
    {"gl510", "GST on purchases", kTaxes},
    {"gl511", "PST on purchases", kTaxes},
    {"gl513", "U.S. sales tax on purchases", kTaxes},
    {"gl528", "Receivable control: repair-order invoices", kRepairOrders},
    {"gl529", "Receivable control: parts invoices", kRepairOrders},
    {"gl550", "Receivable control: internal sales", kRepairOrders},
    {"gl5b0", "Receivable control: warranty", kRepairOrders},
    {"gl536", "Labour sales", kRepairOrders},
    {"gl584", "Shop supplies", kRepairOrders},
    {"gl585", "Other charge 1", kRepairOrders},
    {"gl586", "Other charge 2", kRepairOrders},
    {"gl587", "Repair-order discount", kRepairOrders},
    {"gl588", "Policy adjustment", kRepairOrders},
    {"gl5c0", "Policy adjustment: kind N", kRepairOrders},
    {"gl5c1", "Policy adjustment: kind U", kRepairOrders},
    {"gl5c2", "Policy adjustment: kind S", kRepairOrders},
    {"gl5c3", "Policy adjustment: kind P", kRepairOrders},
    {"gl5c4", "Policy adjustment: kind B", kRepairOrders},
    {"gl5c5", "Charges and discount: internal sales", kRepairOrders},
    {"gl5c6", "Charges and discount: warranty", kRepairOrders},
    {"gl516", "Parts inventory", kParts},
    {"gl535", "Parts sales", kParts},
    {"gl589", "Parts cost of sales", kParts},
    {"gl592", "Product sales", kParts},
    {"gl590", "Product cost", kParts},
    {"gl593", "Product sales: wholesale", kParts},
    {"gl591", "Product cost: wholesale", kParts},
    {"gl5b8", "Product sales: internal sales", kParts},
    {"gl5b9", "Product cost: internal sales", kParts},
    {"gl5c7", "Product sales: ALT-1", kParts},
    {"gl5d3", "Product cost: ALT-1", kParts},
    {"gl5c8", "Product sales: ALT-1 wholesale", kParts},
    {"gl5d4", "Product cost: ALT-1 wholesale", kParts},
    {"gl5c9", "Product sales: ALT-2", kParts},
    {"gl5d5", "Product cost: ALT-2", kParts},
    {"gl5d0", "Product sales: ALT-2 wholesale", kParts},
    {"gl5d6", "Product cost: ALT-2 wholesale", kParts},
    {"gl5d1", "Product sales: ALT-3", kParts},
    {"gl5d7", "Product cost: ALT-3", kParts},
    {"gl5d2", "Product sales: ALT-3 wholesale", kParts},
    {"gl5d8", "Product cost: ALT-3 wholesale", kParts},
    {"gl530", "Vehicle inventory: new", kVehicles},
    {"gl531", "Vehicle inventory: used", kVehicles},
    {"gl532", "Vehicle inventory: demo", kVehicles},
    {"gl570", "Vehicle inventory: wholesale", kVehicles},
};

std::vector<IntegrationAccount> makeAccounts() {
    std::vector<IntegrationAccount> accounts;
    std::set<std::string> described;
    for (const char* page : {kGeneral, kBanks, kReceivables, kPayables, kTaxes, kRepairOrders,
                             kParts, kVehicles})
        for (const auto& d : kDescribed)
            if (std::string_view(d.page) == page) {
                accounts.push_back({d.field, d.caption, d.page});
                described.insert(d.field);
            }
    // An account no poster of this system describes: by its number in the record.
    for (int n = kFirstDefaultAccount; n <= kLastDefaultAccount; ++n) {
        if (n == kPercentageField) continue;
        const std::string field = letteredField("gl5", n);
        if (!described.count(field))
            accounts.push_back({field, "Default account " + std::to_string(n), kOther});
    }
    return accounts;
}

const IntegrationAccount* find(std::string_view field) {
    for (const IntegrationAccount& a : integrationAccounts())
        if (a.field == field) return &a;
    return nullptr;
}

}  // namespace

const std::vector<IntegrationAccount>& integrationAccounts() {
    static const std::vector<IntegrationAccount> accounts = makeAccounts();
    return accounts;
}

const std::vector<std::string>& integrationPages() {
    static const std::vector<std::string> pages = {kGeneral, kBanks,        kReceivables,
                                                   kPayables, kTaxes,       kRepairOrders,
                                                   kParts,    kVehicles,    kOther};
    return pages;
}

std::string integrationCaption(std::string_view field) {
    const IntegrationAccount* a = find(field);
    return a ? a->caption : std::string();
}

std::string integrationPage(std::string_view field) {
    const IntegrationAccount* a = find(field);
    return a ? a->page : std::string();
}

std::string integrationPlace(std::string_view field) {
    const IntegrationAccount* a = find(field);
    if (!a) return std::string(field);
    return a->caption + ", on the page " + a->page;
}

}  // namespace torq::ledger

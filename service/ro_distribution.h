// The G/L distribution of one closed repair order or invoice: the header
// with its labour, parts and product lines turned into signed ledger
// amounts (receivables, sales, costs, inventory, discounts and taxes), the
// document's description and control number. The update sheet and the
// posting of the repair-order journal both take their lines from here. Pure:
// the caller reads the document, the operation codes and the defaults.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/value/value.h"
#include "service/ro_taxes.h"

namespace torq::service {

struct JournalLabourLine {
    int line = 0;              // oe202
    std::string opcode;        // oe203, trailing blanks removed
    std::string description;   // oe204
    Decimal amount;            // oe205
    Decimal hours;             // oe206
    Decimal rate;              // oe207
    std::string tech1, tech2;  // oe211, oe212
    Decimal cost;              // oe214
    Decimal discount;          // oe216
    std::string payType;       // oe217, trailing blanks removed
};

struct JournalPartsLine {
    int labourLine = 0;       // oe302
    std::string partNumber;   // oe304
    std::string description;  // oe305
    Decimal quantity;         // oe307
    Decimal price;            // oe308
    Decimal cost;             // oe314, per unit
    Decimal discount;         // oe316, per unit
};

struct JournalProductLine {
    std::string partNumber;   // oe404
    std::string description;  // oe405
    Decimal quantity;         // oe407
    Decimal price;            // oe408
    Decimal cost;             // oe415, per unit
    Decimal discount;         // oe417, per unit
};

// The seven posted roles, in the order of the operation code's sets.
inline constexpr int kPostedRoles = 7;
using RoleAccounts = std::array<std::string, kPostedRoles>;

// One document as the journal reads it; texts without trailing blanks.
struct RoDocument {
    long long recno = 0;
    std::string number;                         // oe101
    std::string type;                           // oe146
    std::string internalMark;                   // oe1i0
    std::string status;                         // oe147
    std::string posted;                         // oe185
    std::string batch;                          // oe1e5
    std::string customer;                       // oe154, as stored (17 characters)
    std::string firstName, initials, lastName;  // oe104 oe105 oe106
    std::string companyName;                    // oe107
    std::string vin;                            // oe103
    std::string stockNumber;                    // oe184
    std::string warehouse;                      // oe1d9
    bool wholesale = false;                     // oe1b3
    std::string policyKind;                     // oe1e1
    Date opened, ready, closed;                 // oe102 oe131 oe132
    RoleAccounts overrides;                     // oe1e6 oe1e7 oe1e8 oe1e9 oe1f0 oe1f1 oe1f3
    RoTaxHeader tax;                            // the amounts, rates and exemption
    std::vector<JournalLabourLine> labour;      // in line-number order
    std::vector<JournalPartsLine> parts;        // in the parts tag's order
    std::vector<JournalProductLine> products;   // in the products tag's order
};

// The role sets of one operation code (op001).
struct OperationCode {
    bool lube = false;      // op103
    bool sublet = false;    // op104
    RoleAccounts base;      // op108 op109 op110 op111 op112 op113 op115
    RoleAccounts internal;  // op123 .. op129
    RoleAccounts warranty;  // op135 .. op141
    RoleAccounts used;      // op147 .. op153
};
// By operation code, trailing blanks removed.
using OperationCodes = std::map<std::string, OperationCode, std::less<>>;

// What the distribution takes from the company.
struct DistributionSetup {
    // The default accounts of gl005 by field name ("gl528"), trailing
    // blanks removed; a missing field is blank.
    std::map<std::string, std::string, std::less<>> defaults;
    RoTaxCompany tax;
    bool customerControlNumbers = false;  // company option 56
    std::string account(std::string_view field) const;
};

// Where a line of the distribution comes from, for messages.
enum class DistributionRole {
    LabourSales,
    LabourCost,
    LabourCostOffset,
    PartsSales,
    PartsCost,
    PartsInventory,
    LineReceivable,
    ProductSales,
    ProductCost,
    ProductInventory,
    WarrantyReceivable,
    Receivable,
    ShopSupplies,
    OtherCharge1,
    OtherCharge2,
    Discount,
    PolicyAdjustment,
    Freight,
    Gst,
    Pst,
    SalesTax
};
// "labour sales", "GST" ...
std::string roleName(DistributionRole role);

// One ledger line: the signed amount (debit positive, factor applied,
// rounded to the cent once) and the column the sheet shows it in.
struct DistributionLine {
    std::string account;
    Decimal amount;
    bool debitColumn = true;  // the sheet's column; may differ from the sign
    DistributionRole role = DistributionRole::Receivable;  // the first role of its account
    // The default account of gl005 the account was taken from ("gl536"); a
    // blank account of a default means the default is not named. Empty for
    // an account of the operation code or the header, or of no default.
    std::string field = {};
};

struct Distribution {
    std::string description;    // "SMITH AUTO - 0000123", or "{customer} - number"
    std::string controlNumber;  // C(15)
    int factor = 1;             // -1 for "CR" and "RT"
    Decimal total;              // the invoice total T, before the factor
    // The account table (in the order the accounts first occur) and then
    // the fixed lines in their order; no line of zero amount.
    std::vector<DistributionLine> lines;
};

// "NEW" unless the vehicle file knows the document's stock number.
inline constexpr const char* kNewVehicle = "NEW";

// Distributes one document. `customerKnown`: the customer file holds its
// customer number; `vehicleKind`: the kind of the vehicle worked on ("NEW"
// when none). Unlike a fixed table of slots the account table takes every
// account the document touches.
Distribution distribute(const RoDocument& document, const OperationCodes& codes,
                        const DistributionSetup& setup, bool customerKnown,
                        const std::string& vehicleKind);

// The document receivable account R of the document's type: gl529 for "PT"
// and "RT", gl550 for "IN", gl5b0 for "WR", gl528 for every other type.
std::string receivableAccount(const RoDocument& document, const DistributionSetup& setup);
// The default account field that receivable is taken from ("gl528").
const char* receivableField(const RoDocument& document);

// -1 for the credit memo "CR" and the parts return "RT", else 1.
int signFactor(const std::string& type);

}  // namespace torq::service

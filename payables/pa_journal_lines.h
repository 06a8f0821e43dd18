// The ledger lines of a payable invoice: the one split of a register row
// `pa003` into account lines that the invoice journal's update sheet shows
// and its posting writes, with the invoice's description. Reads only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ledger/integration_record.h"
#include "payables/payable_register.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// What the split depends on besides the row.
struct PaJournalSetup {
    std::string company;           // gcdealercode
    std::string country;           // gccountry: "CAN" GST and PST lines, "USA" one sales-tax line
    std::string companyOptions;    // gccompaccessoptions: 79 vehicle rule, 138 ITC restricted
    std::string vehicleInventory;  // gcvehicleinventory: the prefix of ve001 to ve003
    ledger::IntegrationRecord accounts;  // gl005: gl510 .. gl530
};

// Why a line is there; each role keeps its column on the update sheet.
enum class PaLineRole {
    Distribution,  // one of the 38 lines with an account (debit)
    Remainder,     // gl520: the part of the base no line carries (debit)
    Purchases,     // gl520: the whole amount when nothing is distributed (debit)
    Payable,       // gl523: minus the total (credit)
    Discount,      // gl521: minus the discount (credit)
    Freight,       // gl522 (debit)
    Gst,           // gl510 (debit)
    Pst,           // gl511 (debit)
    SalesTax,      // gl513 (debit)
};

struct PaLedgerLine {
    std::string account;  // as the line or gl005 gives it, without trailing blanks
    Decimal amount;       // signed as posted: debit positive, credit negative
    PaLineRole role = PaLineRole::Distribution;
    int lineNumber = 0;   // 1 to 38 for a distribution line, else 0
    std::string control;  // gl311: the vehicle box's first 15 characters, else pa301
    // The account field of gl005 the account was taken from ("gl523"; gl530
    // for a vehicle line under option 79), empty for a line's own account.
    std::string field = {};

    // Whether the role's column on the sheet is the credit one.
    bool creditColumn() const {
        return role == PaLineRole::Payable || role == PaLineRole::Discount;
    }
    friend bool operator==(const PaLedgerLine&, const PaLedgerLine&) = default;
};

// The account field of gl005 that a role posts to ("gl520" ...); empty for
// a distribution line, which has its own.
const char* roleField(PaLineRole role);

// Splits register rows of one company into their lines. Its tables (the
// supplier master, the open items and history, and under option 79 the
// vehicle tables) stay open while it lives; make it for one run, in one scope.
class PaInvoiceSplitter {
  public:
    PaInvoiceSplitter(db::Session& session, PaJournalSetup setup);
    ~PaInvoiceSplitter();
    PaInvoiceSplitter(const PaInvoiceSplitter&) = delete;
    PaInvoiceSplitter& operator=(const PaInvoiceSplitter&) = delete;

    // The description on every line of the invoice: the supplier's name
    // (trimmed; "{" + the code in five characters + "}" when not on file),
    // " - " and the reference of the document line "  0" (open, else in
    // history) and " - " its remark when there is one, or " - " and the
    // control number; then " : " and the row's description when it has
    // one. Cut to 100 characters.
    std::string description(const RegisterRow& row);
    // Before splitting many rows: reads the document lines "  0" of these
    // rows in one pass over the company's open items, and under option 79
    // the vehicle tables (VehicleLineResolver::readAll), so that description
    // and split then need no seek there.
    void readOpenItems(const std::vector<RegisterRow>& rows);

    // The lines in their order: the distribution lines with an account in
    // line order (0.00 ones too; lines 1 to 15 under the vehicle rule), the
    // gl520 remainder, or the one gl520 line of the amount when no line
    // test holds; then the payable, discount, freight and tax lines, each
    // only when not 0.00. With option 138 an ITC-restricted amount that the
    // distribution does not carry goes to gl520, so the lines net to zero.
    std::vector<PaLedgerLine> split(const RegisterRow& row);

  private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace torq::payables

// Inquire, Modify and Copy of a saved payable invoice: the invoice a pick
// names as the entry screen shows it (a credit note's figures positive,
// the percentages derived from the stored amounts), the supplier's
// references for the history list, the duplicate-reference test of a
// changed reference, and Accept's write of what Modify may change.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payables/invoice_amounts.h"
#include "payables/invoice_pick_lists.h"
#include "payables/payable_register.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// The invoice of a pick: the register row read at the pick's record
// number (as stored, deleted or not), the type, reference and term
// percent of its document line (the open line where the pick names one,
// else the history line), and the figures as the screen shows them.
struct ShownInvoice {
    RegisterRow stored;
    bool deleted = false;  // the register row was removed since the list was built
    DocumentKind kind = DocumentKind::Invoice;
    std::string type = "INV";  // pa104 / pa204
    std::string reference;     // pa109 / pa209
    // The header, terms and the 38 line amounts as shown (a credit note's
    // negated back to positive), the percents derived (derivePercents) and
    // the distribution total the sum of the shown line amounts.
    InvoiceFigures figures;
};

// None when the pick's register record number is 0 or names no row.
// `percents` holds the percent boxes before the load (the supplier's
// rates for Modify, the idle zeros for Inquire); `companyProvince` is
// gcprovince.
std::optional<ShownInvoice> shownInvoice(db::Session& session, const InvoicePick& pick,
                                         const InvoiceFigures& percents,
                                         std::string_view companyProvince);

// The percents of the shown amounts, with subtotal = amount - discount +
// freight: GST and ITC each amount / subtotal x 100, PST amount x 100 /
// subtotal (for the company province "PEI" with a GST percent other than
// 0, / (subtotal x (1 + GST percent / 100))), two decimals halves away
// from zero; 0 for GST and ITC when the subtotal is 0 and the amount is
// not. While the amount is 0 (or, for the PST, the subtotal), a percent
// that is not 0 stays and its amount shows 0.00.
void derivePercents(InvoiceFigures& figures, std::string_view companyProvince);

// The supplier's references for the history list: the document lines
// ("  0", not deleted, a reference not blank) of `pa001` and then of
// `pa002`, each read from the highest control number down, the references
// trimmed; at most `limit` (0: all).
std::vector<std::string> supplierReferences(db::Session& session, std::string_view company,
                                            std::string_view supplier, size_t limit);
// The history box's text: each reference followed by a carriage return.
std::string historyText(const std::vector<std::string>& references);

// The reference check of Modify: true when another document of the
// supplier (any control number but `ownControl`) has a line with that
// reference (trimmed, case aside) in `pa001` or `pa002`. An empty
// reference is never a duplicate.
bool isDuplicateReferenceElsewhere(db::Session& session, std::string_view company,
                                   std::string_view supplier, std::string_view reference,
                                   std::string_view ownControl);

// What Modify writes back, as the screen shows it (a credit note's
// amounts positive), and which row it loaded.
struct ModifyValues {
    std::string company;          // gcdealercode
    long long registerRecno = 0;  // where the invoice was loaded from
    std::string supplier;         // pa301 of the loaded row
    std::string control;          // pa302 of the loaded row
    bool loadedPosted = false;    // pa322 when it was loaded
    DocumentKind kind = DocumentKind::Invoice;
    Date date;                                                // pa303, pa105
    std::string currency;                                     // pa310, pa107
    std::string province;                                     // pa311
    std::string reference;                                    // pa109
    Date due, discountDate;                                   // pa324 / pa115, pa325 / pa116
    Decimal termsPercent;                                     // pa326, pa117
    Decimal termsAmount;                                      // pa327, pa118
    std::string job;                                          // pa3b6
    std::array<DistributionEntry, kDistributionLines> lines;  // accounts, amounts, VINs
};

enum class ModifyOutcome {
    Written,     // every field Modify opens written
    HeaderOnly,  // posted since it was loaded: its lines, job and VINs kept
    NotFound,    // removed, or no longer the row that was loaded
    Void,        // a void placeholder: nothing written
};

// Accept in Modify, as one unit of work holding the company database's
// write lock, the lock the journal's claim takes, so a posting and this
// write never interleave. The register row is found again at its record
// number and must still be the company's live row of the loaded supplier
// and control number; it is locked and its posted mark read again. Then
// the document line "  0" (in `pa001`, else `pa002`) takes the date,
// currency, reference, due and discount dates and the terms; the register
// row the same with the province, and, while unposted, the job control
// number, the 38 lines and the 15 VINs. A credit note's line amounts and
// terms amount are stored negated. Header amounts, taxes, payment fields,
// description and vehicle costs are never written. Refuses with
// PayableError as the writers of the register (a text or figure that does
// not fit), nothing written.
ModifyOutcome accept_modify(db::Session& session, const ModifyValues& values);

// The message of an invoice posted while it was being modified.
std::string postedMeanwhileMessage(std::string_view control);

}  // namespace torq::payables

// The result texts the deal sub-forms hand back to the deal master forms,
// and one applier per text that turns it into the deal's field values by the
// text's fixed positions. The appliers only decode: the master form writes
// what they return, in its own unit of work (writeDealResult does it for a
// caller without one).
//
//   finance (59):    lender name 1-40, transit number 41-50, vendor fee
//                    51-59 right-aligned with 2 decimals; "EXIT" for no
//                    lender; empty for nothing to change.
//   insurance (115): insurer name 1-50, total premium 51-60, total cost
//                    61-70 (right-aligned, 2 decimals), insurer code 71-75,
//                    beneficiary 76-115.
//   party (373):     a co-buyer's or co-signer's identity (1-213) and credit
//                    information (214-373), in the layout of PartyDetails;
//                    empty for nothing to change.
//   worksheet (84):  the sold vehicle's cost worksheet: cost 1-9, carrying
//                    rate 10-15, pack 16-24 (right-aligned, 2 decimals),
//                    receipt date 25-34 (mm/dd/yyyy, blanks when empty),
//                    original owner 35-84.
#pragma once

#include <optional>
#include <string>

#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::customers {

inline constexpr size_t kFinanceResultWidth = 59;
inline constexpr size_t kInsuranceResultWidth = 115;
inline constexpr size_t kPartyResultWidth = 373;
inline constexpr size_t kWorksheetResultWidth = 84;

// The field values a result text gives, per deal table. Empty lists change
// nothing.
struct DealResultFields {
    db::FieldValues cu001;
    db::FieldValues cu002;
    db::FieldValues cu003;
    bool empty() const { return cu001.empty() && cu002.empty() && cu003.empty(); }
};

// --- finance --------------------------------------------------------------

// The 59 characters of a chosen lender: name and transit number padded (or
// cut) to 40 and 10, the fee right-aligned in 9 ("   125.50").
std::string financeResult(const std::string& lender, const std::string& transit,
                          const Decimal& vendorFee);
// cu1l8 and cu1l9 from a 59-character text; "EXIT" clears both; an empty
// or shorter text changes nothing.
DealResultFields applyFinanceResult(const std::string& result);
// The vendor fee of characters 51-59 (none for "EXIT", an empty text, or
// characters that are not a number).
std::optional<Decimal> financeResultFee(const std::string& result);

// --- cost worksheet -------------------------------------------------------

// cu1a4, cu1m9, cu1h5, cu1n0 and cu1h6 from an 84-character text; any
// other length changes nothing. A figure that is not a number reads 0, a
// date that is none is empty.
DealResultFields applyWorksheetResult(const std::string& result);

// --- insurance ------------------------------------------------------------

std::string insuranceResult(const std::string& insurerName, const Decimal& totalPremium,
                            const Decimal& totalCost, const std::string& insurerCode,
                            const std::string& beneficiary);
// cu1m0, cu1m6, cu1g1, cu1f2 and cu1g9 from a 115-character text; any other
// length changes nothing. A premium or cost that is not a number reads 0.
DealResultFields applyInsuranceResult(const std::string& result);

// --- co-buyer and co-signer -----------------------------------------------

enum class DealParty { CoBuyer, CoSigner };

// One person of the deal as the co-buyer and co-signer forms show them.
struct PartyDetails {
    std::string first, initial, last, address1, address2, city, province, country, postalCode;
    Date birthDate;
    std::string sin, licence;
    int addressYears = 0, addressMonths = 0;  // cu2c4, cu2c5 (co-signer cu2d4, cu2d5)
    Decimal mortgage;
    std::string previousAddress, employer, employerPhone;
    int employerYears = 0, employerMonths = 0;
    Decimal salary, otherIncome;
};

// The deal fields of a party: the twelve identity fields of cu003 (first
// name ... date of birth, S.I.N., licence) and the ten credit fields of
// cu002, in screen order.
const std::vector<std::string>& partyIdentityFields(DealParty party);
const std::vector<std::string>& partyCreditFields(DealParty party);

// The party as stored in the deal's rows (missing rows read blank).
PartyDetails readParty(const db::Cursor& cu002, const db::Cursor& cu003, DealParty party);

// The 373 characters: texts padded or cut to their widths, the date as
// month/day/year ("  /  /    " when empty), the four time numbers
// right-aligned in 2 and the three amounts in 10 with 2 decimals.
std::string partyResult(const PartyDetails& person);
// The party's cu003 and cu002 fields from a 373-character text; any other
// length (the empty text of a visit that changed nothing) changes nothing.
DealResultFields applyPartyResult(const std::string& result, DealParty party);

// Writes `fields` into the deal: cu001 row `cu001Recno`, and its deal's
// cu002 and cu003 rows, created through the find-or-create service when
// missing. One unit of work (joins the caller's when one is open), each row
// written in one replace. False, with nothing written, when `cu001Recno`
// is not a record.
bool writeDealResult(db::Session& session, long long cu001Recno, const DealResultFields& fields);

}  // namespace torq::customers

// The dealership forms the quick quote prints: the seven forms of its
// "Dealership Forms:" choice, and the four work cursors each print builds
// and closes again (the company lines, the amortization schedule of the
// quoted loan, the chosen customer with the payout quotation texts, and the
// company's header picture). Headless; reads de001 and cu001 shared,
// without locks, and writes nothing.
#pragma once

#include <string>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::customers {

// The forms, by their option (1 to 7) in the choice.
inline constexpr int kDealershipForms = 7;
// The caption of option `option` ("Check List for In-House Deals" ...);
// empty outside 1 .. 7.
std::string dealershipFormCaption(int option);
// Its layout: "FN400a" .. "FN400g"; empty outside 1 .. 7.
std::string dealershipFormLayout(int option);
// Option 6 prints the schedule; every other form the company row.
inline constexpr int kAmortizationForm = 6;

// The cursors' names.
inline constexpr const char* kFormCompany = "tmpResults";
inline constexpr const char* kFormSchedule = "tmpResultsX";
inline constexpr const char* kFormCustomer = "tmpCustomerX";
inline constexpr const char* kFormPicture = "CompanyPicture";

// What the forms read from the quote as it stands: read, never changed.
struct DealershipFormInput {
    std::string dealerCode;     // gcdealercode
    std::string dealerName;     // gcdealername
    std::string dealerAddress;  // gcaddress
    int term = 0;               // the months of the chosen term
    Decimal payment;            // M, the payment of that term
    Decimal financeRate;        // R
    Decimal financeBalance;     // A8
    Decimal financeDue;         // F
    Decimal penaltyFee;         // Y
    Decimal buyout;             // the buyout shown
    std::string customer;       // the chosen customer number (cu1d9); empty for none
};

// Builds the four cursors afresh (any left open by an earlier print, the
// quote's own tmpResults among them, are closed first): tmpResults with the
// company name, address and "Tel: ...   Fax: ..." line; tmpResultsX with
// one row per month of the term; tmpCustomerX with one row, the customer's
// columns (blank without a customer or when the number is not found; a
// record without a vehicle prints the pending deal's VIN) and the six payout
// texts; CompanyPicture with one row whose picturefield holds the picture
// named by de1p2 in base64, empty unless the path names a readable picture
// file. tmpResults is left selected.
void buildDealershipFormCursors(db::Session& session, const DealershipFormInput& input);

// Closes the four cursors that are open.
void closeDealershipFormCursors(db::Session& session);

}  // namespace torq::customers

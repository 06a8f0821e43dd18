// A repair order made from a booked appointment, without a display: the
// open-order check on the V.I.N., and the order itself (header, labour lines
// from the appointment's operation lines, parts lines from each operation's
// kit, the advisor and the closed mark) written in one unit of work.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::service {

inline constexpr const char* kMissingDataMessage =
    "NON-VALID and/or MISSING DATA IN APPOINTMENT MASTER FILES\nPLEASE CREATE R.O. MANUALLY";
inline constexpr const char* kAlreadyOrderedMessage =
    "THE APPOINTMENT HAS BEEN CLOSED BY ANOTHER USER - NO R.O. HAS BEEN CREATED";

// The signed-in user and the connected company as the order reads them.
struct OrderContext {
    std::string company;             // gcdealercode
    std::string userId;              // gcid
    bool administrator = false;      // the signed-in user is "SUPERVISOR"
    std::string country;             // gccountry
    std::string province;            // gcprovince
    std::string dealerType;          // gcdealertype
    std::string interCompanyPrefix;  // gcintercompanyap
    std::string warehouse;           // gcwhcode
    std::string location;            // gclotno
    std::string stockPrefix;         // gcvehicleinventory
    std::string options;             // gccompaccessoptions
    Date today;
};

// The entry panel's values the order reads.
struct OrderRequest {
    Date date;
    int bay = 0;
    std::string time;  // "hh:mm"
    std::string vin;   // txtVIN
    std::string technician1, technician2;
    std::string stockLabel;  // lblStockNo: the customer's vehicle's stock number
};

// The default technician of a bay (1 to 16) from `de002`: `de2j0` to `de2j9`
// for bays 1 to 10, `de2k0` to `de2k5` for 11 to 16; "" outside.
std::string defaultTechnician(db::Session& session, int bay);

// The numbers of the company's live repair orders with `vin`, ascending.
std::vector<std::string> openOrdersOnVin(db::Session& session, std::string_view company,
                                         std::string_view vin);
// "RO #0000001 #0000002".
std::string openOrdersList(const std::vector<std::string>& numbers);
// The refusal (option 146 for any user but the administrator) and the
// question.
std::string openOrdersRefusal(const std::string& list);
std::string openOrdersQuestion(const std::string& list);
// "RO# 0000001\n\nHAS BEEN SUCCESSFULLY CREATED ...".
std::string orderCreatedMessage(const std::string& number);

struct OrderOutcome {
    enum class Kind {
        Created,
        EmptyVin,        // nothing done, no message
        Refused,         // the open-order refusal (stop icon)
        Declined,        // the question was not answered Yes
        MissingData,     // kMissingDataMessage (stop icon)
        AlreadyOrdered,  // another user closed the appointment meanwhile
    };
    Kind kind = Kind::EmptyVin;
    std::string number;   // the new repair order (Created)
    std::string message;  // the text shown for Refused, MissingData, AlreadyOrdered
};

// Makes the repair order of the appointment of `request`: the open-order
// check (the refusal, or `confirm` asked the question and answering false
// stops), then in one unit of work the appointment re-read under its row
// lock (refused when it is closed by then or lacks its V.I.N. or customer),
// the number from counter "007", the header, its labour and parts lines,
// the advisor and the appointment's closed mark. Nothing is written and no
// number is used unless the whole order lands. Throws what the table layer
// throws, after undoing the unit.
OrderOutcome createRepairOrder(db::Session& session, const OrderContext& context,
                               const OrderRequest& request,
                               const std::function<bool(const std::string&)>& confirm);

// The header fields every new document starts with, whichever way it is
// made: company, date (`today`), province and country (the warehouse's own
// address for "ALT-1" to "ALT-3"), the document type ("IN" for a used-
// vehicle dealer with an inter-company prefix, else "RO"), the taxable
// marks of the charges by options 24 and 25, the invoice payment in both
// blocks, kilometres or miles by country, warehouse, work status, the tax
// rates (`de001`, or `cp002` for the warehouse's province with option 30),
// the labour rate `de1c3`, the two other charges of `de002`, the creating
// user and the vehicle location. The number is not among them.
std::map<std::string, Value> orderHeaderDefaults(db::Session& session, const OrderContext& context);

// The mirror fields of the company's customer `customerNumber` (`cu001` by
// `CU001E`; the vehicle-inventory company's when `otherCompany`) put into
// header fields `header`: address, telephones, e-mail, warranty and
// contract, the customer's advisor, and the company number `de1o2` for an
// inter-company customer. False, with nothing changed, when the customer is
// not on file.
bool fillFromCustomer(db::Session& session, const OrderContext& context,
                      std::string_view customerNumber, bool otherCompany,
                      std::map<std::string, Value>& header);
// The same fields of the customer record on `cu001`'s current row.
void copyCustomerMirror(db::Session& session, const db::Cursor& cu001,
                        std::map<std::string, Value>& header);

// Stock vehicle `stockNumber` (`VE001C` of the vehicle inventory) makes the
// document an internal one on it: the vehicle's fields, the customer
// "Internal Account" `[INTERNAL]`, type "IN", no taxes without option 106.
// With `unsoldOnly` a sold vehicle (`ve110` set) does not count. False,
// with nothing changed, when there is no such vehicle.
bool fillFromStockVehicle(db::Session& session, const OrderContext& context,
                          std::string_view stockNumber, bool unsoldOnly,
                          std::map<std::string, Value>& header);
// The same for the stock vehicle of sequence id `vehicleId` (`VE001A`),
// sold or not.
bool fillFromStockVehicleId(db::Session& session, const OrderContext& context,
                            std::string_view vehicleId, std::map<std::string, Value>& header);

// The code of the service advisor whose user id is the signed-in user's,
// when exactly one advisor has it; "" otherwise.
std::string userAdvisor(db::Session& session, const OrderContext& context);

// The cost and default price of a parts line.
struct PartPricing {
    bool onFile = false;  // a live `pt001` row of the company
    std::string description, unit;
    Decimal listPrice;  // pt107
    Decimal cost;       // kitLineCost, components by option 44
    Decimal price;      // the default unit price
};

// The pricing of part `partNumber` on a line of pay type `payType` in a
// document of type `orderType`: the kit's price when `kitPrice` is given,
// else the list price; the cost instead for internal (option 17) and
// warranty (option 18) lines; a warranty line then by the mark-up bands
// `de219` to `de222`.
PartPricing partPricing(db::Session& session, const OrderContext& context,
                        std::string_view partNumber, std::string_view orderType,
                        std::string_view payType, const Decimal* kitPrice = nullptr);

// The unit cost of a parts line of part `partNumber`: its layers' average
// cost in cents, and with company option 44 the cost of each live
// component of `pt006` times its quantity added. 0 for a missing part.
Decimal kitLineCost(db::Session& session, std::string_view company, std::string_view partNumber,
                    bool withComponents);

}  // namespace torq::service

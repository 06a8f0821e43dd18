// The repair-order and counter-sale entry without a display: what the entry
// screen's argument asks for, the body and document types each screen name
// offers, the defaults of a new document and of its lines, the checks of
// typed values, the browse filter, and the save of the whole document (header,
// lines, removals and totals) in one unit of work.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"
#include "service/order_from_appointment.h"
#include "service/ro_taxes.h"
#include "service/ro_totals.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::service {

// --- the argument and the body ------------------------------------------------

enum class EntryMode { Add, Edit, ReadOnly, Invalid };

struct EntryArgument {
    EntryMode mode = EntryMode::Invalid;
    std::string documentType;     // Add: "RO", "PT" or "CR"
    bool warrantyCredit = false;  // Add "A-WARRANTY-": a "CR" with oe1f7 true
    long long recno = 0;          // Edit, ReadOnly: the header's record number
    std::string filter;           // Edit, ReadOnly: the browse filter (may be blank)
};

// The argument of the entry screen `formName`: "A0000000000" adds a "RO"
// ("PT" in `OE_PART`), "A-WARRANTY-" a warranty credit; otherwise a letter,
// the header's record number in the next 8 characters and the browse
// filter after them: "N", "O" or "0" edit, "H", "1" or "V" only show.
// Anything else is Invalid.
EntryArgument parseEntryArgument(std::string_view argument, std::string_view formName);

// The six screen names the entry form is registered under.
const std::vector<std::string>& entryFormNames();

struct EntryBody {
    bool partsOnly = false;     // product lines only ("PT", "RT")
    bool vehicleWords = false;  // oe1d1, oe1d2 and oe1d6 (dealer types "RV", "MA")
};
// The body of a document of `documentType` for dealer type `dealerType`.
EntryBody entryBody(std::string_view documentType, std::string_view dealerType);

// The document types screen `formName` takes: `OE_PART` the parts invoice
// and its return ("PT", "RT"), the others the six service types and those two.
std::vector<std::string> allowedDocumentTypes(std::string_view formName);

// The documents an entry screen closes itself, through the cashier's
// screen: parts invoices and returns ("PT", "RT") and internal sales
// ("IN"). Repair orders and the other service documents are closed at the
// cashier's screen.
bool closesAtEntry(std::string_view documentType);

// The vehicle search a stock vehicle is picked with: `ve300rv` for dealer
// types "RV" and "MA", `ve300` otherwise.
std::string stockVehicleSearch(std::string_view dealerType);

// --- the document being edited -------------------------------------------------

using EntryRow = std::map<std::string, Value>;

struct EntryLine {
    long long recno = 0;  // the stored row; 0 for a line added in this edit
    EntryRow fields;      // without company and document number
};

struct EntryDocument {
    long long recno = 0;  // the stored header; 0 for a new document
    std::string number;   // oe101; blank until a new document is saved
    EntryRow header;      // oe001 fields without company and number
    std::vector<EntryLine> labour, parts, products;
    Decimal typedDiscount;  // the header's discount beside the lines' own
};

// The stored document of `company` at header record `recno` (or with number
// `number`) of the current tables with every line; nullopt when it is gone
// (deleted, or another company's). The typed discount is `oe167` less the
// lines' discounts. Throws DbError.
std::optional<EntryDocument> loadEntryDocument(db::Session& session, std::string_view company,
                                               long long recno);
std::optional<EntryDocument> loadEntryDocumentByNumber(db::Session& session,
                                                       std::string_view company,
                                                       std::string_view number);

// A closed document ("H") only shows.
bool isClosedDocument(const EntryDocument& document);

// A new document of `documentType` with the shared defaults of a new order
// and the signed-in user's advisor; a warranty credit is a "CR" with oe1f7.
EntryDocument newEntryDocument(db::Session& session, const OrderContext& context,
                               std::string_view documentType, bool warrantyCredit = false);

// The four special customer numbers a document may carry instead of a
// customer: "[INTERNAL]", "[C.I.A.]", "[C.O.D.]" and "[OTHER]".
const std::vector<std::string>& specialAccounts();

// What the customer box of the header took.
enum class CustomerEntry {
    Customer,     // a customer on file: its mirror fields filled in
    Internal,     // "+" and a stock vehicle's id: an internal document on that vehicle
    Special,      // a special account: the customer number only
    Several,      // a number with several records (vehicles): one is to be chosen
    NewCustomer,  // "?": the service customer master opens on a new record
    NotFound,     // nothing on file: the document is unchanged
};
// The text typed in the customer box of `document`'s header (or handed back
// by the customer look-up): "?" asks for a new customer, "+" followed by a
// stock vehicle's sequence id makes an internal document on that vehicle
// (sold or not), a special account is taken as the customer number, "!"
// followed by a number is the vehicle-inventory company's customer,
// anything else is a customer number. A number with several records
// changes nothing and answers Several: the caller offers customerRecords
// and fills the one chosen with fillFromCustomerRecord.
CustomerEntry enterCustomer(db::Session& session, const OrderContext& context,
                            EntryDocument& document, std::string_view typed);

// One record (vehicle) of a customer number, as the choice lists it.
struct CustomerRecord {
    long long recno = 0;                   // the cu001 row
    std::string vin;                       // cu101
    std::string year, make, model, plate;  // cu145, cu146, cu147, cu152, trimmed
};
// The live records of customer `number` in `company`'s cu001 (the vehicle-
// inventory company's when `otherCompany`), in CU001E order.
std::vector<CustomerRecord> customerRecords(db::Session& session, const OrderContext& context,
                                            std::string_view number, bool otherCompany);
// The mirror fields of customer record `recno` into `header`: those of a
// repair order made from an appointment (fillFromCustomer) and the names,
// company, telephones, V.I.N. and vehicle, and from the customer's cu003
// row the three vehicle words and the odometer marks. Texts are cut to the header's widths. False,
// with nothing changed, when the record is not a live row of the company.
// A parts invoice or return ("PT", "RT" in the header's oe146) takes the
// customer alone: no vehicle fields or vehicle words, and the customer
// number in place of the V.I.N.
bool fillFromCustomerRecord(db::Session& session, const OrderContext& context, long long recno,
                            bool otherCompany, EntryRow& header);

// The answer of the vehicle picker (misc/ve300, misc/ve300rv): a blank and
// a stock vehicle's id makes the document an internal one on it as "+" does;
// "H" and the id of a sold vehicle (ve001h) fills the document's vehicle
// (V.I.N., year, make, model, type, cylinders, model type, colour, in-
// service date, odometer marks), its stock number oe184 and id oe1e0.
enum class VehiclePick { None, Internal, Vehicle };
VehiclePick enterPickedVehicle(db::Session& session, const OrderContext& context,
                               EntryDocument& document, std::string_view answer);

// The next line number of `lines` in `field` (oe202, oe303, oe402): the
// highest there + 1, 1 for none. Part lines count within labour line
// `labourLine` when it is given.
int nextLineNumber(const std::vector<EntryLine>& lines, const char* field,
                   std::optional<int> labourLine = std::nullopt);

// Takes out labour line `line` and every parts line on it.
void removeLabourLine(EntryDocument& document, int line);

// A labour line's amount from hours x rate (cents rounded): the default kept
// in oe208, the amount (the typed one, else the default) in oe205, and oe210
// set when they differ. The rate defaults to the header's labour rate
// `oe135` and the cost `oe214` to hours x `labourCostRate` (`de1j7`) when 0.
void priceLabourLine(EntryRow& line, const Decimal& headerRate, const Decimal& labourCostRate,
                     std::optional<Decimal> typedAmount);

// The description `op102` of operation code `code` for a line whose
// description is blank; an unknown code keeps the line as it is.
void describeLabourLine(db::Session& session, std::string_view company, EntryRow& line);

// The hours a new labour line of operation code `code` bills: the working
// hours `op161` stored on the code, 1.00 when it stores none or is not on
// file (or is marked deleted).
Decimal operationHours(db::Session& session, std::string_view company, std::string_view code);

// The labour rate a line without a rate of its own takes: the header's
// labour rate `oe135`, or the company's default labour rate `de1c3` (the
// first de001 row) when the header holds none.
Decimal defaultLabourRate(db::Session& session, const Decimal& headerRate);

// A parts (oe003) or product (oe004) line of part `partNumber`: cost and
// default price by partPricing, the default kept in oe309/oe409, the unit
// price (the typed one, else the default) in oe308/oe408, and oe311/oe411
// set when they differ; a blank description and unit come from the part.
// The pay type is the labour line's for a parts line, the document's for a
// product line.
void pricePartsLine(db::Session& session, const OrderContext& context, RoTable table,
                    EntryRow& line, std::string_view documentType, std::string_view payType,
                    std::optional<Decimal> typedPrice);

// On hand of part `partNumber` as the parts look-up shows it on the line
// being edited: the stock's on hand less the quantity this line already
// holds. 0 for a part not on file.
Decimal onHandLessLine(db::Session& session, std::string_view company, std::string_view partNumber,
                       const Decimal& lineQuantity);

// Sets `oe321`/`oe423` on the stocked lines (not non-inventory) of a
// document other than "CR", "RT" and warranty credits, clears it elsewhere.
void markStockedLines(EntryDocument& document);

// --- totals -------------------------------------------------------------------

// The lines of the document as the header-totals rule takes them, each
// labour line classed by its operation code in `company`.
RoLines entryLines(db::Session& session, std::string_view company, const EntryDocument& document);

struct EntryTotals {
    RoHeaderTotals header;
    RoTaxResult taxes;  // recalc_payment over the header with the totals in
};
// ro_recalc without a display: the header totals of the document's lines
// written into `headerBuffer` (the header row being edited) and the tax
// rule over it.
EntryTotals recalcEntry(db::Cursor& headerBuffer, const RoLines& lines,
                        std::string_view documentType, std::string_view internalMark,
                        const Decimal& typedDiscount, const RoTaxCompany& company);

// --- checks -------------------------------------------------------------------

// Why `value` cannot stand in field `field` of a line of `table` ("" when it
// can), the rest of the line as `line` holds it: a quantity (oe307, oe407)
// is a whole number above 0; a price (oe308, oe408), a labour amount
// (oe205), hours (oe206), a rate (oe207) and a cost (oe214, oe314, oe415)
// are not below 0; a discount (oe216, oe316, oe417) is not below 0 nor
// above the line's amount or unit price, which in turn is not below the
// discount. A credit memo or a parts return holds positive lines (its type
// gives the sign), and a price cut is a discount. Other fields: "".
std::string lineValueProblem(RoTable table, std::string_view field, const Value& value,
                             const EntryRow& line);

struct EntryProblem {
    std::string field;  // the field at fault, to put the focus on
    std::string message;
};

// The first fault of the document as screen `formName` would save it:
// no customer, a type the screen does not take, a text wider than its
// field, a typed discount below 0, mileage out below mileage in, a line
// value lineValueProblem refuses, a part not on file on a stocked line, or
// an unknown supplier (su001), technician (sp004), advisor (sp003) or
// account (gl001). nullopt when there is none.
std::optional<EntryProblem> checkEntryDocument(db::Session& session, std::string_view company,
                                               std::string_view formName,
                                               const EntryDocument& document);

// --- the browse filter --------------------------------------------------------

struct BrowseFilter {
    std::string text;   // the accepted condition; blank when none or refused
    std::string error;  // why it was refused; blank when accepted
};
// Checks a browse filter over the header cursor `oe001` by the form
// filter's condition rules: only oe001's own fields, no other table's. As
// the search hands it on, it may hold dates relative to DATE() and joined
// texts.
BrowseFilter checkBrowseFilter(std::string_view condition, const db::Cursor& oe001);

// A search condition for the text typed in the name search: the last name
// beginning with it, the text written as one quoted literal. nullopt when
// the text cannot be quoted.
std::optional<std::string> lastNameSearch(std::string_view typed);

// --- the save -----------------------------------------------------------------

struct EntrySave {
    enum class Kind {
        Saved,
        Refused,   // bad input or a changed payables line: nothing written
        Conflict,  // another user saved the document since it was read
        Closed,    // closed meanwhile: nothing written
        Gone,      // removed meanwhile: nothing written
    };
    Kind kind = Kind::Refused;
    std::string number;  // the document's number (a new one drawn for a new document)
    long long recno = 0;
    EntryProblem problem;  // Refused, Closed, Gone
};

inline constexpr const char* kClosedMeanwhileMessage =
    "THIS DOCUMENT HAS BEEN CLOSED BY ANOTHER USER - YOUR CHANGES HAVE NOT BEEN SAVED";
inline constexpr const char* kConflictQuestion =
    "ANOTHER USER HAS SAVED THIS DOCUMENT SINCE YOU OPENED IT.\n\n"
    "DISCARD YOUR CHANGES AND SHOW THE DOCUMENT AS IT IS NOW?";
inline constexpr const char* kGoneMeanwhileMessage =
    "THIS DOCUMENT HAS BEEN REMOVED BY ANOTHER USER - YOUR CHANGES HAVE NOT BEEN SAVED";

// Saves `edited` as screen `formName` in one unit of work: the checks
// first; then, under the stored header's row lock, the document read again
// (closed or gone meanwhile refuses; a document that differs from
// `original`, the one the edit began from, is a Conflict unless `force`);
// a new document's number from counter "007"; the header, every changed and
// new line, the removal of lines missing from the edit (parts lines of a
// removed labour line with them), the stocked marks and the header totals.
// A line updated to payables (oe225, oe320, oe421) that was changed or
// removed refuses the save. Nothing is written and no number is used
// unless the whole document lands. Throws what the table layer throws,
// after undoing the unit.
EntrySave saveEntryDocument(db::Session& session, const OrderContext& context,
                            std::string_view formName, const EntryDocument* original,
                            const EntryDocument& edited, bool force = false);

}  // namespace torq::service

// What the invoice entry screen reads and works out besides the save: its
// lists (G/L accounts, salespeople, currencies, provinces, receivable
// accounts), the chosen customer's names and defaults, the fill of an
// empty distribution amount, and the window of dates it takes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"
#include "receivables/receivable_register.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

struct CodeName {
    std::string code;
    std::string name;
    friend bool operator==(const CodeName&, const CodeName&) = default;
};

// The lists of the screen, read once when it opens; texts trimmed.
struct InvoiceEntryLists {
    // The company's live accounts (GL001A order) whose type is not
    // "SHAREHOLDER'S EQUITY" and that are not inactive; a blank row last.
    std::vector<CodeName> accounts;
    // The company's salespeople (SP002A); a blank row last.
    std::vector<CodeName> salespeople;
    // The company's currencies (CR001A) whose rate is above 0.
    std::vector<CodeName> currencies;
    // Every province (CP002A); a blank row last.
    std::vector<CodeName> provinces;
    // A blank row first, then the receivable accounts (receivableAccounts).
    std::vector<CodeName> receivables;
    std::string defaultReceivable;
    // The integration record's current period when it is 1 to 12, else 1.
    int period = 1;
};

// The receivable-account list of the screen, after its blank first row.
// Dealer type "NV": the company's live accounts whose type contains "ASSETS"
// or "LIABILITIES", no default. Any other: the integration record's
// receivable accounts gl505, gl508, gl528, gl529, gl549, gl550, gl575,
// gl5b0, gl5f5, gl5f6 in that order, each once and only when set, named
// from the chart when the company has the account; the default is the first
// of them (also when the chart lacks it).
struct ReceivableAccounts {
    std::vector<CodeName> rows;
    std::string defaultAccount;
};
ReceivableAccounts receivableAccounts(db::Session& session, std::string_view company,
                                      std::string_view dealerType);

InvoiceEntryLists invoiceEntryLists(db::Session& session, std::string_view company,
                                    std::string_view dealerType);

// The lists of InvoiceEntryLists over tables that may be large, for a screen
// that reads each when its box first opens.
enum class InvoiceEntryList { Accounts, Salespeople, Currencies, Provinces };
// The list as InvoiceEntryLists holds it, blank row included.
std::vector<CodeName> invoiceEntryList(db::Session& session, std::string_view company,
                                       InvoiceEntryList list);
// The row of the list whose code is `code` (trailing blanks aside), found by
// key; the blank row for an empty code in a list that has one; nullopt when
// the list holds no such row.
std::optional<CodeName> invoiceEntryChoice(db::Session& session, std::string_view company,
                                           InvoiceEntryList list, std::string_view code);

// What the screen reads as it opens besides those lists: the receivable
// accounts with their blank first row and default, and the period, as
// InvoiceEntryLists gives them.
struct InvoiceEntrySetUp {
    std::vector<CodeName> receivables;
    std::string defaultReceivable;
    int period = 1;
};
InvoiceEntrySetUp invoiceEntrySetUp(db::Session& session, std::string_view company,
                                    std::string_view dealerType);
// The same without the receivable accounts (`receivables` left empty), for a
// screen that reads them when their box first opens: for dealer type "NV"
// they are every account of the chart.
InvoiceEntrySetUp invoiceEntryStart(db::Session& session, std::string_view company,
                                    std::string_view dealerType);
// The row of the receivable accounts' list (as InvoiceEntrySetUp holds it)
// whose code is `code` (trailing blanks aside), the first when several are:
// the blank row for an empty code; for dealer type "NV" found in the chart by
// key; nullopt when the list holds no such row.
std::optional<CodeName> receivableChoice(db::Session& session, std::string_view company,
                                         std::string_view dealerType, std::string_view code);

// The customer chosen for a new document, found by company + number (CU001E).
struct EntryCustomer {
    std::string number;       // cu1d9
    std::string box;          // the customer box: cu101, or cu1d9 when it is blank
    std::string captionName;  // cu105, or first name, initial and last name
    // First name, initial, then the last name followed by " [" + company
    // name + "]" when there is one, or the company name alone when the last
    // name is blank.
    std::string displayName;
    std::string province;  // cu109
    std::string currency;  // cu110
};
std::optional<EntryCustomer> findEntryCustomer(db::Session& session, std::string_view company,
                                               std::string_view number);
// Whether the customer box `box` of customer `number` holds a vehicle's VIN:
// a customer without a vehicle carries its own number in the VIN's place.
bool boxHoldsVin(std::string_view box, std::string_view number);

// The document the selector's 107-character result names, as the entry
// shows it for Modify and Inquire: the register row at positions 1-10 with
// a credit note's figures negated back to positive, the type and reference
// of its document line (the history line of positions 11-20, then the open
// line of 21-30, where not 0), the customer number (31-47) and name (48 on).
// None when positions 1-10 hold 0 or no register row is there.
struct ShownDocument {
    RegisterRow row;  // as shown: positive figures for a credit note
    std::string type = "INV";
    std::string reference;
    std::string customer;
    std::string name;
};
std::optional<ShownDocument> shownDocument(db::Session& session, std::string_view pickResult);

// gl_recalc, as distribution line `line` (0 to 4) receives the focus: line
// 0 takes the document amount when all five are 0.00; then the line, when
// it is 0.00, takes the amount less the sum of the five when that is
// positive. Returns the line's amount afterwards.
Decimal fillDistributionLine(std::array<Decimal, 5>& amounts, const Decimal& amount, int line);

// The date window of the entry: a date is taken when it is not empty, not
// later than today + 60 days, and, for the supervisor, not before 1980, for
// every other user not earlier than today - 60 days.
bool dateInEntryWindow(Date date, Date today, bool supervisor);

}  // namespace torq::receivables

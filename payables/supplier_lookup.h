// The rules of the supplier look-up `su_srch`: the search option the
// company starts on, the search over the connected company's suppliers
// (search as you type, anywhere in the chosen field, card accounts apart),
// the column sorts, the detail panel's captions and texts, and what a
// caller mode does with the choice. The screen in payables/ui shows them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::payables {

enum class SupplierSearchBy {
    Code = 1,          // su101, "Supplier Code"
    Name = 2,          // su102, "Supplier Name"
    ChequeName = 3,    // su114, "Check Printing Name"
    AccountNumber = 4  // su169, "Supplier's Acct No."
};
// The option for the company setting `de121`: 1 to 4 as above, any other
// value Name.
SupplierSearchBy searchOptionOf(long long de121);
// The option the look-up opens on: `de121` of the company settings' first
// live row (Name without one).
SupplierSearchBy startingSearchOption(db::Session& session);

// One row of the result cursor `Suppliers`.
struct SupplierHit {
    std::string supplier;     // su101
    std::string companyname;  // su102
    std::string address;      // su103, a blank and su104, each trimmed, the whole trimmed
    std::string city;         // su105
    std::string province;     // su106
    std::string postal;       // su108
    std::string telephone;    // su109
    std::string fax;          // su110
    long long recno = 0;
};

// The connected company's live suppliers in code order: with `cards`
// every card account whatever the key; otherwise every supplier but the
// card accounts whose field chosen by `by` holds the key (trimmed, case
// aside) anywhere, or all of them for an empty key. The key reaches the
// database as a bound value only, never as SQL. A blank company throws
// PayableError.
std::vector<SupplierHit> search_suppliers(db::Session& session, std::string_view company,
                                          SupplierSearchBy by, std::string_view key, bool cards);

// The same search as a window of rows, for a list that shows its first
// screenful before it reads the rest: the search runs once, in the
// database, into a work cursor of `session` that lives as long as this
// object; rows are then read a window at a time. The rows are those of the
// search when it ran. It must go before the session does.
class SupplierSearchRows {
  public:
    SupplierSearchRows(db::Session& session, std::string_view company, SupplierSearchBy by,
                       std::string_view key, bool cards);
    ~SupplierSearchRows();
    SupplierSearchRows(const SupplierSearchRows&) = delete;
    SupplierSearchRows& operator=(const SupplierSearchRows&) = delete;

    size_t size() const { return size_; }
    // Up to `count` rows from position `first` (0 the first row), in code
    // order; none past the end.
    std::vector<SupplierHit> rows(size_t first, size_t count) const;

  private:
    db::Session& session_;
    std::string alias_;
    db::Cursor* rows_ = nullptr;
    size_t size_ = 0;
};

// "DISPLAY ALL" and the card box as a window read straight from the code
// order `SU001A`, nothing copied: the company's live suppliers but the card
// accounts (with `cards`, the card accounts alone), in code order, rows of
// one code in record-number order. Up to `n` rows after the row `from` (its
// code and record number; from the first row when null), nearest first; or
// before it (from the last row when null), nearest first. A blank company
// throws PayableError.
std::vector<SupplierHit> suppliersAfter(db::Session& session, std::string_view company, bool cards,
                                        const SupplierHit* from, size_t n);
std::vector<SupplierHit> suppliersBefore(db::Session& session, std::string_view company, bool cards,
                                         const SupplierHit* from, size_t n);
// The number of rows suppliersAfter walks through, by one count over the
// code order (the card accounts, at most nine, read apart).
long long supplierCount(db::Session& session, std::string_view company, bool cards);

// The record count of the supplier table as a whole (the M of the look-up's
// "N of M Records").
long long supplierRecordCount(db::Session& session);

// The column sorts of Alt+1 to Alt+6: "Company Name", "Address", "City",
// "Postal", "Tel#", "Fax#"; each then by code.
enum class SupplierSort { Name = 1, Address, City, Postal, Telephone, Fax };
void sortHits(std::vector<SupplierHit>& hits, SupplierSort sort);

// The detail panel: its 22 captions with the chosen supplier's texts ("-"
// each before the first choice).
using DetailPanel = std::array<std::pair<std::string, std::string>, 22>;
DetailPanel emptyDetailPanel();
// The panel of the company's supplier `code`; false (the panel unchanged)
// when it no longer exists.
bool fillDetailPanel(db::Session& session, std::string_view company, std::string_view code,
                     DetailPanel& panel);

// What a double-click does for a caller mode (compared exactly, trailing
// blanks aside): return the code at once, or open the supplier inquiry
// first ("AP INQUIRE" hiding the look-up, any other mode over it).
enum class LookupChoice { ReturnAtOnce, InquiryHidingLookup, InquiryOverLookup };
LookupChoice choiceForMode(std::string_view mode);
// The result of a look-up closed without a choice.
inline constexpr const char* kLookupExit = "EXIT";

}  // namespace torq::payables

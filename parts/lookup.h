// The parts look-up's searches, as a library: parts found by part number,
// description, class, bin or a position inside the part number, each with
// its quantity on hand net of what open repair orders hold; a part's
// alternates; the make list; and the restore of a part from the parts
// history file. The look-up screen and the physical inventory screens call
// it; it reads without locks, and only the restore writes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::parts {

// The search options in the order of the company setting `de1k0` (1 to 6).
enum class SearchOption {
    PartNumber = 1,
    Description = 2,
    Class = 3,
    Bin = 4,
    FromSixthCharacter = 5,    // "Classification 7th"
    FromSeventhCharacter = 6,  // "Classification 6th"
};

// The option a company setting gives: 1 to 6 as above, anything else
// Description.
SearchOption searchOptionOf(int setting);

enum class PartStatus { Standard, NonStock, Alternate };
// "STANDARD", "NON-STOCK", "ALTERNATE": the `pt106` texts.
const char* statusText(PartStatus status);

// One listed part.
struct PartRow {
    std::string make;         // pt104
    std::string partClass;    // pt105
    std::string part;         // pt101
    std::string description;  // pt102
    long long onHand = 0;     // the four warehouses less what open repair orders hold
    long long recnum = 0;     // the row of pt001
    friend bool operator==(const PartRow&, const PartRow&) = default;
};

struct PartSearch {
    std::string company;
    std::string key;  // as typed; apostrophes are removed, then blanks around
    SearchOption option = SearchOption::Description;
    std::string make;  // blank: every make
    PartStatus status = PartStatus::Standard;
    bool anyMatch = false;         // "ALL": a contains-match instead of begins-with
    bool includeInactive = false;  // "Include ALL Part Numbers Active and/or InActive"
};

// The key as the box keeps it: every apostrophe removed.
std::string withoutApostrophes(std::string_view key);

// The live parts of the company that match, once per matching field, in the
// orders the option walks. An empty key lists every qualifying part in
// part-number order. Throws DbError.
std::vector<PartRow> searchParts(db::Session& session, const PartSearch& search);

// The same search as a window of rows, for a list that shows its first
// screenful before it reads the rest. A contains-match of the description
// is found through the description's index as the rows are asked for, so
// the first rows come before the whole index is searched; any other search
// runs once and keeps only the listed parts' record numbers in the list's
// order. Each window then reads its parts and what open repair orders hold
// of them, as they stand then. The session must outlive this object.
// Throws DbError.
class PartSearchRows {
  public:
    PartSearchRows(db::Session& session, const PartSearch& search);
    // "Search ALL", as allParts lists it.
    PartSearchRows(db::Session& session, std::string_view company, bool includeInactive);

    // The number of rows, once the search has gone through the whole file.
    std::optional<size_t> knownSize() const;
    // The number of rows, reading on to the end when it is not known yet.
    size_t size();
    // Up to `count` rows from position `first` (0 the first row), in the
    // list's order; none past the end.
    std::vector<PartRow> rows(size_t first, size_t count);

  private:
    void readOn(size_t wanted);
    db::Session& session_;
    std::string company_;
    PartSearch search_;
    std::vector<long long> recnos_;
    bool complete_ = true;
    long long scanned_ = 0;  // the last part the index search gave
};

// "Search ALL": every live part of the company in part-number order,
// whatever its status and make, inactive ones only when asked.
std::vector<PartRow> allParts(db::Session& session, std::string_view company, bool includeInactive);

// What open repair orders hold of part `partNumber`: the quantities of the
// company's live `oe003` and `oe004` lines of exactly that part whose
// counted-as-used mark is set.
long long quantityUsed(db::Session& session, std::string_view company, std::string_view partNumber);

// One line of a part on the company's open repair orders and invoices: a
// parts line of `oe003` or an other-product line of `oe004`.
struct OpenDocumentLine {
    std::string part;      // oe304 / oe404, padded
    std::string document;  // oe301 / oe401
    Decimal quantity;      // oe307 / oe407
    bool countedAsUsed;    // oe321 / oe423
};

// Visits the live `oe003` lines (through `partsLines`, in order `OE003C`)
// and then the live `oe004` lines (`otherLines`, `OE004B`) of the company
// `companyKey` and the part numbers `partKeys`, all padded to their widths,
// each table's lines in key order, read for many parts a statement. Sets
// the two cursors' orders; the caller's session keeps DELETED on.
void forEachOpenLine(db::Cursor& partsLines, db::Cursor& otherLines, const std::string& companyKey,
                     const std::vector<std::string>& partKeys,
                     const std::function<void(const OpenDocumentLine&)>& visit);

// The live alternates (`pt005`) of the part that are on file, active or
// with `includeInactive`; each one's on hand less what open repair orders
// hold of `partNumber` itself.
std::vector<PartRow> alternatesOf(db::Session& session, std::string_view company,
                                  std::string_view partNumber, bool includeInactive);

// The make list of the company's dealer type: a blank first (all makes),
// then for "NV", "UV" and "CY" the listed makes of `mt002` up to its first
// model row, for "MA" those of `mt005`. When these give no make, the
// distinct makes of the company's parts, ascending.
std::vector<std::string> makeList(db::Session& session, std::string_view company,
                                  std::string_view dealerType);

// Whether makeList offers `make` (a blank: always), found without reading
// the whole list: a screen that reads its make list when first opened
// chooses a make through it.
bool makeOffered(db::Session& session, std::string_view company, std::string_view dealerType,
                 std::string_view make);

// Every row of the parts master, deleted ones and every company's included:
// the M of the look-up's "N of M Records".
long long partsOnFile(db::Session& session);

// Brings the `pt001h` row `historyRecno` back into the company's parts
// master in one unit of work: the company's row of that part number is
// found, or appended when there is none (a second copy restoring at the
// same moment finds it and makes no second row), then its description,
// make, class, list price and price date are copied, layer 1 takes the
// history row's cost and so does every other layer holding stock. Layer and
// warehouse quantities stay. False when there is no such history row.
bool restoreFromHistory(db::Session& session, std::string_view company, long long historyRecno);

}  // namespace torq::parts

// The repair-order store every service screen and report reads through: the
// four tables of one generation open in a session, a document found by its
// number, its labour, parts and product lines by their key prefixes, and the
// rules over them: the class of a labour line, net sales, the sign of a
// document type, and the void of a closed, unposted document.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/value/value.h"
#include "service/ro_generations.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::service {

inline constexpr size_t kCompanyWidth = 5;
inline constexpr size_t kDocumentWidth = 7;

// A document number as typed in a search, zero-filled on the left to seven
// characters after its surrounding blanks are removed: "123" is "0000123".
// A longer text comes back trimmed, whole, and so matches no document.
std::string documentNumber(std::string_view typed);

// `text` blank-padded on the right to `width` characters (a longer text is
// returned whole), as a key part of a C field.
std::string keyPart(std::string_view text, size_t width);

// Walks the company's rows of the line table `table` in its order `tag`
// (company and document number first) from document `first`'s rows to
// document `last`'s (`first` not after `last`), handing each row and its
// document number (without surrounding blanks) to `visit`: the lines of
// many documents read in one pass instead of a look-up each.
void walkDocumentLines(
    db::Session& session, const std::string& table, const char* tag, const std::string& company,
    const std::string& first, const std::string& last,
    const std::function<void(const std::string& number, const db::Cursor&)>& visit);

// -1 for the types counted negative, "CR" (credit memo) and "RT" (parts
// invoice return), +1 for every other type; compared without surrounding
// blanks.
int documentSign(std::string_view type);
// An amount of a document of `type` as the registers and the posting count
// it: a credit memo of 100.00 counts -100.00.
Decimal countedAmount(std::string_view type, const Decimal& amount);

// Net sale of a labour line: `oe205` - `oe216`.
Decimal labourNetSale(const db::Cursor& labourLine);
// Net sale of a parts line: `oe307` x `oe308` - `oe307` x `oe316`.
Decimal partsNetSale(const db::Cursor& partsLine);
// Net sale of a product line: `oe407` x `oe408` - `oe407` x `oe417`.
Decimal productNetSale(const db::Cursor& productLine);

// How a labour line counts in the journal and the registers.
enum class LabourClass { Labour, Lube, Sublet };

// The class of a labour line's operation code by its name alone: lube when
// the code, in upper case, contains "LUBE", else sublet when it contains
// "SUBLET", else labour.
LabourClass labourClassByName(std::string_view operationCode);
// The class of a labour line with operation code `operationCode` in
// `company`: the name's class, then, when the code is on file in `op001`
// (tag `OP001A`, deleted rows counting as absent), its lube flag `op103`
// makes the line lube and after that its sublet flag `op104` makes it
// sublet, so a code with both flags is sublet. Throws DbError for table
// errors.
LabourClass labourClass(db::Session& session, std::string_view company,
                        std::string_view operationCode);
// The same through `codes`, `op001` open in the order `OP001A` under the
// session's settings (deleted rows hidden, exact comparison), for a caller
// that classes many lines.
LabourClass labourClassOn(db::Cursor& codes, std::string_view company,
                          std::string_view operationCode);

// The four tables of one generation open under private aliases of a session
// for the object's life, in the key orders `OE001A`, `OE002A`, `OE003A` and
// `OE004A`; deleted rows are passed over as the session's DELETED says. The
// caller's selected alias stays selected. Throws DbError 1 when a table of
// the generation does not exist.
class RepairOrderStore {
  public:
    RepairOrderStore(db::Session& session, std::string_view company, Generation generation);
    ~RepairOrderStore();
    RepairOrderStore(const RepairOrderStore&) = delete;
    RepairOrderStore& operator=(const RepairOrderStore&) = delete;

    const Generation& generation() const { return generation_; }
    const std::string& company() const { return company_; }

    // The header cursor stands on the company's document `typedNumber`
    // (zero-filled as documentNumber does); false, at end of file, when
    // there is none.
    bool find(std::string_view typedNumber);

    db::Cursor& header() const { return *cursors_[0]; }
    db::Cursor& labour() const { return *cursors_[1]; }
    db::Cursor& parts() const { return *cursors_[2]; }
    db::Cursor& products() const { return *cursors_[3]; }
    db::Cursor& cursor(RoTable table) const { return *cursors_[static_cast<int>(table)]; }

    using LineVisitor = std::function<void(db::Cursor&)>;
    // The document's labour lines by line number (`OE002A` prefix).
    void eachLabourLine(std::string_view typedNumber, const LineVisitor& visit);
    // The parts of one labour line by part line (`OE003A` prefix).
    void eachPartOfLabourLine(std::string_view typedNumber, int labourLine,
                              const LineVisitor& visit);
    // Every parts line of the document (`OE003B` prefix).
    void eachPartsLine(std::string_view typedNumber, const LineVisitor& visit);
    // The document's product lines by line number (`OE004A` prefix).
    void eachProductLine(std::string_view typedNumber, const LineVisitor& visit);
    // The lines of any of the three line tables, in its `A` order.
    void eachLine(RoTable table, std::string_view typedNumber, const LineVisitor& visit);

  private:
    void walk(db::Cursor& cursor, const std::string& tag, const std::string& key,
              const LineVisitor& visit);

    db::Session& session_;
    std::string company_;
    Generation generation_;
    std::string aliases_[4];
    db::Cursor* cursors_[4] = {};
};

// What a void did.
enum class VoidOutcome {
    Voided,     // the header and all its lines are gone
    NotFound,   // no such document in the tables
    NotClosed,  // the document is open: only closed documents are voided
    Posted,     // the document is posted to the ledger: it cannot be voided
};

// Voids the company's document `typedNumber` in `generation` (the history
// tables for the look-up's void): when it is closed ("H") and not posted,
// its header and every labour, parts and product line are marked deleted
// with their company code blanked, in one unit of work (the caller's when
// one is open), under the header's row lock. Throws DbError for table
// errors (109 when another user holds the header), after undoing its own
// unit.
VoidOutcome voidDocument(db::Session& session, std::string_view company,
                         std::string_view typedNumber,
                         Generation generation = Generation::history());

}  // namespace torq::service

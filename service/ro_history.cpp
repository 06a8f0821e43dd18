// The repair-order history: walk, grid and journal listing.
#include "service/ro_history.h"

#include <algorithm>
#include <map>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/opened_table.h"
#include "service/repair_orders.h"

namespace torq::service {
namespace {

using F = db::FieldDecl;

using utf8::trimmed;
// Search keys are joined from fixed-width pieces, so the company must fill its five places: "01"
// becomes "01" and three blanks. Trailing blanks are trimmed first, which makes padded and
// unpadded input equal.
std::string company5(std::string_view company) {
    return utf8::padRight(utf8::trimRight(company), 5);
}
std::string cutTo(std::string_view s, size_t n) {
    return std::string(utf8::leftChars(s, n));
}
std::string upper(std::string s) {
    utf8::toUpper(s);
    return s;
}

// A table of a source under a private alias, with deleted rows hidden.
class SourceTable {
  public:
    // The opener captures the table name by value and the session by reference, so the session
    // must outlive the opening. The role only makes the alias readable and has no effect on which
    // table is opened.
    SourceTable(db::Session& session, const std::string& name, const char* role)
        : table_(session, alias(role), [&session, name](const std::string& a) -> db::Cursor& {
              return session.use(name, a);
          }) {
        // This is a setting of the session, not of the one cursor, so it also governs other reads
        // through the same session.
        session.setDeleted(true);
    }
    db::Cursor* operator->() { return &*table_; }
    db::Cursor& operator*() { return *table_; }

  private:
    static std::string alias(const char* role) {
        // The counter is shared by all roles and keeps rising, which lets the same table be open
        // more than once under different aliases, such as "rohist_oe001_7" and "rohist_oe001_8".
        static long long next = 0;
        return std::string("rohist_") + role + "_" + std::to_string(++next);
    }
    OpenedTable table_;
};

// Opens the four tables of a source, products first and the headers last;
// false when one of them cannot be opened.
bool sourceOpens(db::Session& session, const HistorySource& source) {
    // Each probe lives for one turn of the loop, so the tables are tried one after another. Only a
    // DbError means "does not open"; other exceptions pass through to the caller.
    try {
        for (RoTable t : {RoTable::Products, RoTable::Parts, RoTable::Labour, RoTable::Header})
            SourceTable probe(session, source.table(t), "probe");
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

Value text(std::string s) {
    return Value::character(std::move(s));
}
// Amounts are rounded here, when they are written to a cursor; sums are formed from unrounded
// values before the call.
Value money(const Decimal& d) {
    return Value::numeric(d.rounded(2));
}

// The line tables of one document, read once.
struct LabourLine {
    // Parts refer to this number through ItemLine::labourLine; it is the link between the two
    // tables, not the line number printed in the listing.
    long long line;
    std::string code, description, tech, payType;
    Decimal amount, hours, rate, cost, discount;
};
struct ItemLine {
    // Stays 0 for products, which are not attached to a labour line.
    long long labourLine = 0;
    std::string code, description, unit;
    Decimal quantity, price, cost;
};
struct DocumentLines {
    std::vector<LabourLine> labour;  // by operation code
    std::vector<ItemLine> parts;     // in part-number order
    std::vector<ItemLine> products;  // in line order
};

// Reads the three line tables one after another, each in its own block so that only one is open at
// a time. The company must already be padded to five places, as company5 does, because it is used
// in the key unchanged.
DocumentLines readLines(db::Session& session, const HistorySource& source,
                        const std::string& company, const std::string& number) {
    DocumentLines out;
    // Five places of company and seven of number make the key that the loops below compare with
    // the two padded key fields of each row.
    const std::string key = company + utf8::padRight(utf8::trimRight(number), 7);
    {
        SourceTable oe002(session, source.table(RoTable::Labour), "oe002");
        oe002->setOrder("OE002A");
        // The seek lands on the document's first row and the loop runs until the key changes,
        // which relies on the tag keeping a document's rows together. The two technician fields
        // are joined with a comma only if the second is filled: "A" and "B" give "A,B", "A" alone
        // stays "A".
        if (oe002->seek(key))
            for (; !oe002->eof() && oe002->padded("oe200") + oe002->padded("oe201") == key;
                 oe002->skip())
                out.labour.push_back(
                    {oe002->integer("oe202"), oe002->padded("oe203"), oe002->text("oe204"),
                     trimmed(oe002->text("oe211")) + (trimmed(oe002->text("oe212")).empty()
                                                          ? ""
                                                          : "," + trimmed(oe002->text("oe212"))),
                     oe002->text("oe217"), oe002->decimal("oe205"), oe002->decimal("oe206"),
                     oe002->decimal("oe207"), oe002->decimal("oe214"), oe002->decimal("oe216")});
        // The sort is stable, so operations with the same code keep the order in which the tag
        // delivered them.
        std::stable_sort(out.labour.begin(), out.labour.end(),
                         [](const LabourLine& a, const LabourLine& b) { return a.code < b.code; });
    }
    {
        SourceTable oe003(session, source.table(RoTable::Parts), "oe003");
        // This order is by part and not by labour line, so parts of different operations come
        // mixed; historyGrid and prepareHistoryListing sort them out by labourLine.
        oe003->setOrder("OE003B");
        if (oe003->seek(key))
            for (; !oe003->eof() && oe003->padded("oe300") + oe003->padded("oe301") == key;
                 oe003->skip())
                out.parts.push_back({oe003->integer("oe302"), oe003->text("oe304"),
                                     oe003->text("oe305"), oe003->text("oe306"),
                                     oe003->decimal("oe307"), oe003->decimal("oe308"),
                                     oe003->decimal("oe314")});
    }
    {
        SourceTable oe004(session, source.table(RoTable::Products), "oe004");
        oe004->setOrder("OE004A");
        // A document without products fails the seek and leaves the list empty, which the callers
        // treat as a normal case.
        if (oe004->seek(key))
            for (; !oe004->eof() && oe004->padded("oe400") + oe004->padded("oe401") == key;
                 oe004->skip())
                out.products.push_back({0, oe004->text("oe404"), oe004->text("oe405"),
                                        oe004->text("oe406"), oe004->decimal("oe407"),
                                        oe004->decimal("oe408"), oe004->decimal("oe415")});
    }
    return out;
}

}  // namespace

// --- walk ---------------------------------------------------------------------

std::vector<HistorySource> historySources(db::Session& session, const std::string& prefix,
                                          int currentYear) {
    std::vector<HistorySource> out;
    const HistorySource history{prefix, Generation::history()};
    // Only a filled prefix is probed here. With a blank one the history source is listed
    // unchecked, and a failure to open it shows up later in historyWalk or prepareHistoryListing.
    if (!utf8::trim(prefix).empty() && !sourceOpens(session, history))
        throw HistoryFolderError("The repair-order history folder \"" + trimmed(prefix) +
                                 "\" holds no company database with the history tables.");
    out.push_back(history);
    for (int year = currentYear - 1;; --year) {
        const auto archive = ArchiveYear::of(year, currentYear);
        if (!archive) break;
        const HistorySource source{prefix, Generation::archive(*archive)};
        // The first year whose four tables do not all open ends the list, the same stopping rule
        // as allHistoryGenerations, but tested by opening the tables rather than by looking them
        // up in the catalogue.
        if (!sourceOpens(session, source)) break;
        out.push_back(source);
    }
    return out;
}

// Collects documents by one of two routes. A customer code that starts with "P-" is searched by
// customer, and everything else by VIN among closed documents. Both routes then compare the VIN
// exactly, and the result is sorted across all sources at the end.
std::vector<HistoryDocument> historyWalk(db::Session& session, std::string_view companyCode,
                                         const std::vector<HistorySource>& sources,
                                         std::string_view customerIn, std::string_view vinIn,
                                         std::string_view searchType) {
    const std::string company = company5(companyCode);
    const std::string customer(utf8::trimRight(customerIn));
    const std::string vin(utf8::trimRight(vinIn));
    const bool byCustomer = trimmed(searchType) == "CUSTOMER";
    const bool partsCustomer = customer.rfind("P-", 0) == 0;
    std::vector<HistoryDocument> out;
    // The VIN route needs a VIN. A parts customer may come with a blank one, and then matches only
    // rows whose VIN is blank too.
    if (!partsCustomer && vin.empty()) return out;
    // Both values are padded to 17 places in the keys below, so a longer one could not form a
    // valid key and gives an empty result.
    if (customer.size() > 17 || vin.size() > 17) return out;
    for (const HistorySource& source : sources) {
        // The optional lets the table be opened inside the try block and still be in use after it.
        std::optional<SourceTable> header;
        try {
            header.emplace(session, source.table(RoTable::Header), "oe001");
        } catch (const db::DbError&) {
            // The history tables are required, so their failure goes to the caller. For an archive
            // the walk stops, but the documents found so far are still sorted and returned.
            if (source.generation.kind == Generation::Kind::History) throw;
            break;  // an archive gone since the sources were listed ends the walk
        }
        std::string key;
        if (partsCustomer) {
            (*header)->setOrder("OE001B");
            key = company + utf8::padRight(customer, 17);
        } else {
            (*header)->setOrder("OE001I");
            // The status "H" sits between company and VIN in this key, so the route finds closed
            // documents only; the customer route takes rows of every status.
            key = company + "H" + utf8::padRight(vin, 17);
        }
        // No match in one source says nothing about the others, so the search moves on to the
        // next.
        if (!(*header)->seek(key)) continue;
        for (db::Cursor& h = **header; !h.eof(); h.skip()) {
            // The key is rebuilt from the padded fields in the same order as the tag in use; the
            // first row with a different key ends the run for this source.
            const std::string rowKey =
                partsCustomer ? h.padded("oe100") + h.padded("oe154")
                              : h.padded("oe100") + h.padded("oe147") + h.padded("oe103");
            if (rowKey != key) break;
            // On the VIN route the key already ensures this. On the customer route it is the
            // filter that keeps other vehicles of the same customer out.
            if (std::string(utf8::trimRight(h.padded("oe103"))) != vin) continue;
            // Narrows the VIN route to one customer when the search type is exactly "CUSTOMER"; on
            // the customer route the key has already matched it.
            if (byCustomer && std::string(utf8::trimRight(h.padded("oe154"))) != customer) continue;
            // The source travels with the document because its number alone does not tell which
            // generation's tables hold its lines.
            out.push_back({h.text("oe101"), h.date("oe102"), trimmed(h.text("oe146")),
                           trimmed(h.text("oe147")) == "H", h.text("oe148"), h.recno(), source});
        }
    }
    // Newest documents come first whichever source they came from; on the same date the numbers
    // rise, compared as text.
    std::stable_sort(out.begin(), out.end(),
                     [](const HistoryDocument& a, const HistoryDocument& b) {
                         if (a.date != b.date) return a.date > b.date;
                         return a.number < b.number;
                     });
    return out;
}

// --- grid ---------------------------------------------------------------------

namespace {

// The number is rounded to a whole quantity and right-aligned in ten places, so 2.6 shows as "3"
// after nine blanks.
std::string wholeQuantity(const Decimal& q) {
    return utf8::padLeft(q.rounded(0).toString(0), 10);
}

HistoryGridRow itemRow(std::string code, const ItemLine& line) {
    HistoryGridRow r;
    r.code = cutTo(code, 25);
    r.description = cutTo(line.description, 60);
    r.unit = line.unit;
    // The unit decides what the price column means. With quantity 3 and price 2.50, a line without
    // a unit shows 7.50 and leaves the quantity unset, while a line with a unit shows quantity 3
    // and the single price 2.50.
    if (utf8::trim(line.unit).empty()) {
        r.price = (line.quantity * line.price).rounded(2);
    } else {
        r.quantity = wholeQuantity(line.quantity);
        r.price = line.price.rounded(2);
    }
    return r;
}

}  // namespace

// Turns each document into its rows: every operation followed by its own parts, then the products.
// The order of the documents is kept, and a document without lines adds no rows.
std::vector<HistoryGridRow> historyGrid(db::Session& session, std::string_view companyCode,
                                        const std::vector<HistoryDocument>& documents) {
    const std::string company = company5(companyCode);
    std::vector<HistoryGridRow> out;
    for (const HistoryDocument& d : documents) {
        const DocumentLines lines = readLines(session, d.source, company, d.number);
        std::vector<HistoryGridRow> rows;
        for (const LabourLine& l : lines.labour) {
            HistoryGridRow r;
            r.code = trimmed(l.code);
            r.description = cutTo(l.description, 60);
            r.price = l.amount.rounded(2);
            rows.push_back(r);
            // Parts are picked by their labour line number, so they stand under their operation
            // although they were read in part-number order. The four blanks that indent the code
            // count towards the 25 places itemRow allows.
            for (const ItemLine& p : lines.parts)
                if (p.labourLine == l.line) rows.push_back(itemRow("    " + p.code, p));
        }
        for (const ItemLine& p : lines.products) rows.push_back(itemRow(p.code, p));
        // The document's own data is stamped on every row, so a row can be used alone;
        // prepareHistoryListing needs only the number from it.
        for (HistoryGridRow& r : rows) {
            // The asterisk marks a document whose status is not "H".
            r.current = d.closed ? "" : "*";
            r.roDate = d.date;
            r.roType = d.type;
            r.roNumber = d.number;
            r.comments = d.comments;
            r.source = d.source;
            out.push_back(std::move(r));
        }
    }
    return out;
}

// Looks the customer up by VIN and then by customer code. The second match replaces the first, so
// the code decides when both are found; with neither the result is empty.
std::string historyCustomerName(db::Session& session, std::string_view companyCode,
                                std::string_view customer, std::string_view vin) {
    const std::string company = company5(companyCode);
    SourceTable cu001(session, "cu001", "cu001");
    std::string name;
    bool found = false;
    // A filled cu105 is used alone. Otherwise the filled ones of the three name fields are joined
    // with single blanks. The name is cleared first because an earlier lookup may already have set
    // it.
    auto take = [&](db::Cursor& c) {
        if (!trimmed(c.text("cu105")).empty()) {
            name = trimmed(c.text("cu105"));
        } else {
            name.clear();
            for (const char* f : {"cu102", "cu103", "cu104"}) {
                const std::string part = trimmed(c.text(f));
                if (part.empty()) continue;
                if (!name.empty()) name += " ";
                name += part;
            }
        }
        found = true;
    };
    auto lookUp = [&](const char* tag, const char* field, std::string_view value) {
        const std::string v(utf8::trimRight(value));
        if (v.empty()) return;
        cu001->setOrder(tag);
        // The value is not padded here, so the seek may land on a longer value that merely starts
        // with it.
        if (!cu001->seek(company + v)) return;
        // Looking for "AB1", the walk passes over "AB12", which shares the beginning, and gives up
        // at "AB2" or at the next company. Only an equal value is taken.
        for (; !cu001->eof() && cu001->padded("cu100") == company; cu001->skip())
            if (std::string(utf8::trimRight(cu001->padded(field))) == v) {
                take(*cu001);
                return;
            } else if (cu001->padded(field).rfind(v, 0) != 0) {
                return;
            }
    };
    lookUp("CU001A", "cu101", vin);
    lookUp("CU001E", "cu1d9", customer);
    return found ? name : std::string();
}

// --- listing ------------------------------------------------------------------

Decimal grossProfitPercent(const Decimal& price, const Decimal& cost) {
    // A price of zero or less gives 0.0, which also keeps the division below from dividing by
    // zero.
    if (price.sign() <= 0) return Decimal::fromInt(0).rounded(1);
    // A price of 80 and a cost of 60 give 25.0.
    const Decimal pct = (Decimal::fromInt(100) * (price - cost) / price).rounded(1);
    // The result goes into a field six places wide with one decimal, where -999.9 just fits. A
    // price of 1 and a cost of 21 would give -2000.0 and is reported as 0.0.
    if (pct.abs() >= Decimal::fromInt(1000)) return Decimal::fromInt(0).rounded(1);
    return pct;
}

namespace {

// These spellings are joined, type first, into the summary's column names, such as "roparts" or
// "alllabor". A category passed to Summary::add must be spelled as below, or its total lands under
// a name that no column reads.
const std::array<const char*, 9> kTypes = {"ro", "wr", "wh", "cr", "dr", "in", "pt", "rt", "all"};
const std::array<const char*, 8> kCategories = {"parts", "labor", "lube",        "sublet",
                                                "shop",  "hours", "partsprofit", "laborprofit"};

// Adds an amount of a document type to its column and to the "all" column,
// where credit memos and returns subtract.
struct Summary {
    std::map<std::string, Decimal> totals;
    void add(const std::string& type, const char* category, const Decimal& amount) {
        const std::string t = upper(type);
        // An unknown type matches nothing here and counts only in the "all" column. "ALL" itself
        // is left out so that it is not added twice.
        for (const char* known : kTypes)
            if (t == upper(known) && t != "ALL") totals[std::string(known) + category] += amount;
        // A credit memo of 50 in parts adds 50 to "crparts" and takes 50 off "allparts": its own
        // column keeps the sign as given.
        const bool negated = t == "CR" || t == "RT";
        totals[std::string("all") + category] += negated ? -amount : amount;
    }
};

struct ListedDocument {
    std::string number;
    Date date;
    HistorySource source;
};

}  // namespace

// The list is built on the first call and kept, so the reference stays valid. Categories form the
// outer loop: all types of "parts" come first, then all types of "labor".
const std::vector<std::string>& listingSummaryColumns() {
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> out;
        for (const char* c : kCategories)
            for (const char* t : kTypes) out.push_back(std::string(t) + c);
        return out;
    }();
    return columns;
}

void closeHistoryListing(db::Session& session) {
    // Only aliases that are open are closed, so the call may be repeated or made when no listing
    // exists.
    for (const char* alias : {kListingHeader, kListingDetail, kListingSummary})
        if (session.isOpen(alias)) session.close(alias);
}

// Finds the documents behind the grid in the sources, then builds three cursors: one heading row,
// the detail rows and one row of totals. Each false is returned before a listing cursor is
// created; after true they stay open until closeHistoryListing or the next call.
bool prepareHistoryListing(db::Session& session, const std::vector<HistorySource>& sources,
                           const std::vector<HistoryGridRow>& grid,
                           const HistoryListingRequest& request) {
    // An earlier listing is closed before the checks, so a call that returns false does not leave
    // old results open.
    closeHistoryListing(session);
    if (grid.empty()) return false;
    // A missing or empty date leaves that end of the range open, so only two filled dates can
    // contradict each other.
    if (request.from && request.to && !request.from->isEmpty() && !request.to->isEmpty() &&
        *request.from > *request.to)
        return false;
    const std::string company = company5(request.company);
    // Both ends of the range are included.
    auto inRange = [&](Date d) {
        if (request.from && !request.from->isEmpty() && d < *request.from) return false;
        if (request.to && !request.to->isEmpty() && d > *request.to) return false;
        return true;
    };

    // The documents: each source searched for the grid's numbers.
    std::vector<ListedDocument> documents;
    for (const HistorySource& source : sources) {
        std::optional<SourceTable> header;
        try {
            header.emplace(session, source.table(RoTable::Header), "oe001");
        } catch (const db::DbError&) {
            // The same rule as in historyWalk: the history tables must open, while an archive that
            // does not open ends the search.
            if (source.generation.kind == Generation::Kind::History) throw;
            break;
        }
        (*header)->setOrder("OE001A");
        std::string last;
        bool first = true;
        for (const HistoryGridRow& row : grid) {
            // A document fills several consecutive grid rows, and such a run is sought once. The
            // flag is needed because an empty number in the very first row would otherwise equal
            // the initial value and be skipped.
            if (!first && row.roNumber == last) continue;
            first = false;
            last = row.roNumber;
            const std::string number = utf8::padRight(utf8::trimRight(row.roNumber), 7);
            // Padding does not shorten, so a number longer than the seven places of the key is
            // passed over here.
            if (number.size() != 7) continue;
            if (!(*header)->seek(company + number)) continue;
            // The date is taken from the header just found, not from the grid row.
            if (!inRange((*header)->date("oe102"))) continue;
            documents.push_back({(*header)->text("oe101"), (*header)->date("oe102"), source});
        }
    }
    if (documents.empty()) return false;
    // The listing runs from the oldest document to the newest, the reverse of historyWalk.
    std::stable_sort(documents.begin(), documents.end(),
                     [](const ListedDocument& a, const ListedDocument& b) {
                         if (a.date != b.date) return a.date < b.date;
                         return a.number < b.number;
                     });

    session
        .createCursor(kListingHeader,
                      db::TableDecl(kListingHeader,
                                    {F::character("rpt100", 60), F::character("rpt100a", 60),
                                     F::character("rpt101", 100), F::character("rpt102", 100)}))
        .append({{"rpt100", text(cutTo("HISTORY RECORDS for  " + request.customerName, 60))},
                 {"rpt100a", text(cutTo(request.customerVin, 60))},
                 {"rpt101", text(request.dealerName)},
                 {"rpt102", text(request.address)}});
    // The "l1" fields describe one line and the others its document, whose values are written into
    // the same row; "cfile1" to "cfile4" name the tables it was read from.
    std::vector<F> fields = {F::character("oe101", 7),
                             F::date("oe102"),
                             F::character("oe103", 17),
                             F::character("cname", 50),
                             F::character("oe107", 45),
                             F::character("oe146", 2),
                             F::date("oe131"),
                             F::date("oe132"),
                             F::numeric("amount", 10, 2),
                             F::numeric("oe167", 10, 2),
                             F::numeric("oe138", 10, 2),
                             F::numeric("oe189", 10, 2),
                             F::numeric("otheramt", 10, 2),
                             F::numeric("tax", 10, 2),
                             F::numeric("gst_tax", 10, 2),
                             F::numeric("pst_tax", 10, 2),
                             F::numeric("totalamt", 10, 2),
                             F::character("oe148", 254),
                             F::numeric("l1line", 3, 0),
                             F::character("l1opcode", 25),
                             F::character("l1tech", 15),
                             F::character("l1type", 2),
                             F::numeric("l1hrs", 6, 2),
                             F::numeric("l1qty", 5, 0),
                             F::numeric("l1price", 7, 2),
                             F::numeric("l1rate", 7, 2),
                             F::character("l1desc", 100),
                             F::numeric("l1cost", 7, 2),
                             F::numeric("l1gp", 6, 1),
                             F::numeric("l1total", 7, 2),
                             F::character("cfile1", 254),
                             F::character("cfile2", 254),
                             F::character("cfile3", 254),
                             F::character("cfile4", 254)};
    db::Cursor& detail =
        session.createCursor(kListingDetail, db::TableDecl(kListingDetail, std::move(fields)));

    Summary summary;
    std::optional<SourceTable> codes;
    // Opened once for the whole run, because labourClassOn needs it for every labour line.
    codes.emplace(session, "op001", "op001");
    session.setExact(true);
    (*codes)->setOrder("OP001A");

    for (const ListedDocument& d : documents) {
        // The common values go on every row of the document and the amounts only on its first, so
        // adding up an amount column over the detail rows counts each document once.
        db::FieldValues common, amounts;
        std::string type;
        {
            SourceTable header(session, d.source.table(RoTable::Header), "oe001");
            header->setOrder("OE001A");
            // The header was found earlier but is sought again here; if it is gone by now, the
            // document is left out without an error.
            if (!header->seek(company + utf8::padRight(d.number, 7))) continue;
            const db::Cursor& h = *header;
            std::string cname = trimmed(h.text("oe107"));
            // A blank oe107 is replaced by oe104, oe105 and oe106 joined with blanks. An empty
            // middle field leaves no double blank: "A", "" and "C" give "A C".
            if (cname.empty()) {
                cname = trimmed(h.text("oe104")) + " ";
                if (!trimmed(h.text("oe105")).empty()) cname += trimmed(h.text("oe105")) + " ";
                cname += trimmed(h.text("oe106"));
            }
            common = {{"oe101", text(h.text("oe101"))},
                      {"oe102", Value::date(h.date("oe102"))},
                      {"oe103", text(h.text("oe103"))},
                      {"cname", text(cutTo(cname, 50))},
                      {"oe107", text(trimmed(h.text("oe107")))},
                      {"oe131", Value::date(h.date("oe131"))},
                      {"oe132", Value::date(h.date("oe132"))},
                      {"oe148", text(h.text("oe148"))},
                      {"cfile1", text(d.source.table(RoTable::Header))},
                      {"cfile2", text(d.source.table(RoTable::Labour))},
                      {"cfile3", text(d.source.table(RoTable::Parts))},
                      {"cfile4", text(d.source.table(RoTable::Products))}};
            type = trimmed(h.text("oe146"));
            const Decimal amount =
                h.decimal("oe150") + h.decimal("oe151") + h.decimal("oe152") + h.decimal("oe186");
            // oe167 and oe199 are subtracted and the other four added; the result enters totalamt
            // together with amount and the two taxes.
            const Decimal other = h.decimal("oe189") + h.decimal("oe139") + h.decimal("oe141") +
                                  h.decimal("oe138") - h.decimal("oe167") - h.decimal("oe199");
            // The taxes are worked out from the header's values and the request's tax settings,
            // not copied from a stored tax total.
            const RoTaxResult taxes = recalc_payment(readRoTaxHeader(h), request.tax);
            // totalamt is rounded after the addition. Where parts carry more than two decimals it
            // can differ from the printed columns: 10.004 and 5.004 show as 10.00 and 5.00 but
            // total 15.01 without tax.
            amounts = {{"oe146", text(type)},
                       {"amount", money(amount)},
                       {"oe167", money(h.decimal("oe167"))},
                       {"oe138", money(h.decimal("oe138"))},
                       {"oe189", money(h.decimal("oe189"))},
                       {"otheramt", money(other)},
                       {"gst_tax", money(taxes.gstTotal)},
                       {"pst_tax", money(taxes.pstTotal)},
                       {"tax", money(taxes.gstTotal + taxes.pstTotal)},
                       {"totalamt", money(amount + other + taxes.gstTotal + taxes.pstTotal)}};
            // Added once per document, since the amount stands in the header and not in the lines.
            summary.add(type, "shop", h.decimal("oe189"));
        }
        const DocumentLines lines = readLines(session, d.source, company, d.number);
        // Parts print line number 0 but still use up a number: an operation with one part takes 1,
        // and the next operation shows 3.
        long long running = 1;
        bool firstRow = true;
        // The row is taken by value and extended, and the first call for a document also adds its
        // amounts. Every detail row must go through here, or the amounts would be missing or
        // repeated.
        auto write = [&](db::FieldValues row) {
            row.insert(row.end(), common.begin(), common.end());
            if (firstRow) row.insert(row.end(), amounts.begin(), amounts.end());
            firstRow = false;
            detail.append(row);
        };
        // Unlike the grid's function of the same name, this one always writes the extended total,
        // with or without a unit. Four pieces at 10.00 that cost 6.00 give total 40.00, cost 24.00
        // and 40.0 percent, and add 16.00 to the parts profit.
        auto itemRow = [&](const ItemLine& p, std::string code, long long lineNumber) {
            write({{"l1line", Value::numeric(Decimal::fromInt(lineNumber))},
                   {"l1opcode", text(cutTo(code, 25))},
                   {"l1qty", Value::numeric(p.quantity.rounded(0))},
                   {"l1desc", text(p.description)},
                   {"l1price", money(p.price)},
                   {"l1total", money(p.quantity * p.price)},
                   {"l1cost", money(p.quantity * p.cost)},
                   {"l1gp", Value::numeric(grossProfitPercent(p.price, p.cost))}});
            summary.add(type, "parts", p.quantity * p.price);
            summary.add(type, "partsprofit", p.quantity * (p.price - p.cost));
        };
        for (const LabourLine& l : lines.labour) {
            write({{"l1line", Value::numeric(Decimal::fromInt(running))},
                   {"l1opcode", text(l.code)},
                   {"l1tech", text(cutTo(l.tech, 15))},
                   {"l1type", text(l.payType)},
                   {"l1hrs", Value::numeric(l.hours)},
                   {"l1desc", text(l.description)},
                   {"l1total", money(l.amount)},
                   {"l1rate", money(l.rate)},
                   {"l1cost", money(l.cost)},
                   {"l1gp", Value::numeric(grossProfitPercent(l.amount, l.cost))}});
            ++running;
            // The row shows the amount before the discount, the summary takes it after. An amount
            // of 100 with discount 10 and cost 40 prints 100.00 and 60.0 percent, but adds 90 to
            // its class and 50 to the labour profit.
            const Decimal net = l.amount - l.discount;
            // The class only chooses the column for the net amount, with "labor" taking everything
            // that is neither lube nor sublet. Hours and labour profit are added for all classes
            // alike.
            const LabourClass cls = labourClassOn(**codes, company, l.code);
            summary.add(type,
                        cls == LabourClass::Lube     ? "lube"
                        : cls == LabourClass::Sublet ? "sublet"
                                                     : "labor",
                        net);
            summary.add(type, "hours", l.hours);
            summary.add(type, "laborprofit", net - l.cost);
            for (const ItemLine& p : lines.parts)
                if (p.labourLine == l.line) {
                    itemRow(p, "    " + p.code, 0);
                    ++running;
                }
        }
        for (const ItemLine& p : lines.products) {
            // Products print their own number, continuing the count after the operations and their
            // parts.
            itemRow(p, p.code, running);
            ++running;
        }
        // A document without lines still gets one row, so its header values and amounts appear in
        // the listing.
        if (firstRow) write({});
    }
    codes.reset();

    db::FieldValues totals;
    std::vector<F> columns;
    // One loop builds the fields and the values, which keeps them in step. Reading the map by name
    // creates the entries nothing was added to, so the row has a value for every column.
    for (const std::string& name : listingSummaryColumns()) {
        columns.push_back(F::numeric(name, 10, 2));
        totals.push_back({name, money(summary.totals[name])});
    }
    session.createCursor(kListingSummary, db::TableDecl(kListingSummary, std::move(columns)))
        .append(totals);
    // The caller finds the detail cursor selected and on its first row.
    session.select(kListingDetail);
    detail.goTop();
    return true;
}

}  // namespace torq::service

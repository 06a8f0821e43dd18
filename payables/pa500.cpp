// The payables invoice journal's listing, its cursors and the integration
// confirmation's search of the journal-line tables.
#include "payables/pa500.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>

#include "ledger/integration_record.h"
#include "ledger/journal_host.h"
#include "payables/payable_access.h"
#include "payables/payable_lines.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/index_reads.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;
using F = db::FieldDecl;

// Builds the invoice journal from the register and lays it out in the cursors header1 and detail1
// for each layout to be previewed. pa500 drives it: pa500Rows chooses the rows once and completes
// them with supplier, reference and, for the integration list, posting; buildPa500Cursors then
// turns that same listing into fresh cursors for each layout. The run also writes, since listed
// rows without a currency get one stored in the register. The record bound taken before the walk
// limits the listing and is what the caller gets back.
constexpr size_t kNameWidth = 50;
// From this many invoices on, the open items are read in one pass.
constexpr size_t kOnePassRows = 200;

std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

// The register fields the detail rows carry, in the register's order.
bool carried(const std::string& field) {
    // These names are left out although they begin with pa3. The test decides both the columns of
    // detail1 and the values read for them, so the two cannot drift apart; another pa3 field of
    // the register's structure is carried without a change here.
    static const std::set<std::string> left = {"pa300", "pa323", "pa324", "pa325", "pa326",
                                               "pa327", "pa328", "pa329", "pa330", "pa331",
                                               "pa368", "pa3b5", "pa3b6", "pa3b7"};
    return field.rfind("pa3", 0) == 0 && !left.count(field);
}

// Where the payable line of an invoice was posted: its period and batch in
// the first journal table (current year, last year, two to six years back)
// that has an "INV" line on the A/P control account with the supplier in
// gl311, the control number in gl316 and minus the total. Each table's
// lines on that account are read once, when an invoice is not found before.
class PostingFinder {
  public:
    // The session is held by reference and must outlive the finder. The company is padded here and
    // the account in lines(), since together they form the fixed-width journal key.
    PostingFinder(db::Session& session, std::string company, std::string account)
        : session_(session),
          company_(padded(trimmed(company), kCompanyWidth)),
          account_(std::move(account)) {}

    void find(Pa500Row& r) {
        // With no control account known there is nothing to search, and the row keeps its initial
        // posting values.
        if (account_.empty()) return;
        // The payable side of a posting has the opposite sign of the document: an invoice of
        // 113.00 is sought as -113.00, a credit note stored as -50.00 as 50.00. Supplier, control
        // number and amount must all match.
        const Key key{trimmed(r.row.supplier), trimmed(r.row.control), -r.row.total};
        // The order of kTables is the order of preference. A match in the current year ends the
        // search, so the older tables are read only when an invoice is missing from the newer
        // ones.
        for (size_t t = 0; t < kTables.size(); ++t) {
            const auto& found = lines(t);
            const auto at = found.find(key);
            if (at == found.end()) continue;
            r.nperiod = at->second.first;
            r.cfiscalyear = kTables[t].code;
            r.cbatch = at->second.second;
            return;
        }
    }

  private:
    using Key = std::tuple<std::string, std::string, Decimal>;
    // One journal table to search: the prefix makes its field names (gl3 and "05" give gl305), the
    // tag names the index used for the seek, and the code is what the listing shows as the fiscal
    // year.
    struct Table {
        const char* name;
        const char* prefix;
        const char* tag;
        const char* code;
    };
    static constexpr std::array<Table, 7> kTables = {{{"gl003", "gl3", "GL003A", "TY"},
                                                      {"gl004", "gl4", "GL004A", "LY"},
                                                      {"gl004x2", "gl4", "GL004A", "2X"},
                                                      {"gl004x3", "gl4", "GL004A", "3X"},
                                                      {"gl004x4", "gl4", "GL004A", "4X"},
                                                      {"gl004x5", "gl4", "GL004A", "5X"},
                                                      {"gl004x6", "gl4", "GL004A", "6X"}}};

    // Loads a table's lines on first use and answers from memory afterwards, also when the table
    // had no matching line. The returned reference stays good while other tables are added,
    // because a std::map does not move its entries.
    const std::map<Key, std::pair<int, std::string>>& lines(size_t t) {
        auto at = read_.find(t);
        if (at != read_.end()) return at->second;
        auto& found = read_[t];
        const Table& table = kTables[t];
        const std::string p = table.prefix;
        ScopedTable journal(session_, table.name, table.tag);
        const std::string key = company_ + padded(account_, 8);
        for (bool ok = journal->seek(key); ok && !journal->eof(); journal->skip()) {
            // The index keeps the lines of one company and account together, so the first row with
            // another key ends the read.
            if (journal->padded(p + "00") + journal->padded(p + "01") != key) break;
            if (trimmed(journal->text(p + "05")) != "INV") continue;
            // The first in index order (period, then sequence) wins.
            found.try_emplace(Key{trimmed(journal->text(p + "11")),
                                  trimmed(journal->text(p + "16")), journal->decimal(p + "07")},
                              static_cast<int>(journal->integer(p + "02")),
                              trimmed(journal->text(p + "08")));
        }
        return found;
    }

    db::Session& session_;
    std::string company_;
    std::string account_;
    std::map<size_t, std::map<Key, std::pair<int, std::string>>> read_;
};

// The supplier's invoice number of the document line "  0" in `items`.
std::optional<std::string> referenceOf(db::Cursor& items, const char* p, const std::string& key) {
    const std::string f(p);
    for (bool found = items.seek(key); found && !items.eof(); items.skip()) {
        if (items.padded(f + "00") + items.padded(f + "01") + items.padded(f + "02") != key) break;
        if (items.padded(f + "03") == lineNumberText(kDocumentLineNumber))
            return trimmed(items.text(f + "09"));
    }
    return std::nullopt;
}

// Gives the listed rows stored without currency the company's country, one
// row at a time under its lock; a row another user filled meanwhile keeps
// its currency.
void fillCurrencies(db::Session& session, const std::vector<long long>& recnos,
                    const std::string& country) {
    for (long long recno : recnos) fill_register_currency(session, recno, country);
}

std::vector<F> carriedFields(db::Session& session) {
    ScopedTable pa003(session, "pa003");
    std::vector<F> fields;
    // The loop variable is a copy, so the two settings changed below affect the cursor's columns
    // and not the register's own structure.
    for (F f : pa003->structure().fields) {
        if (!carried(f.name)) continue;
        f.since = 1;
        f.accountCode = false;
        fields.push_back(f);
    }
    return fields;
}

}  // namespace

// Chooses the register rows, completes them and sorts them. No value is returned when nothing is
// listed, or when the history is asked for without both dates; in neither case is a currency
// written.
std::optional<Pa500Listing> pa500Rows(db::Session& session, const Pa500Request& request) {
    Pa500Listing listing;
    // Both dates are needed for a range; with only one given, the dates do not filter at all. Both
    // ends are included, so a row dated on the start or the end day is listed.
    const bool range = !request.start.isEmpty() && !request.end.isEmpty();
    if (request.history && !range) return std::nullopt;
    // Taken before the walk, so rows numbered above it are not listed, even if another user adds
    // them while the journal is being built.
    listing.bound = ledger::documentBound(session, "pa003");
    const std::string company = detail::trimmedRight(request.company);
    const std::string country = trimmed(request.country);
    std::vector<long long> blank;
    // The walk reads the few fields that choose the rows; the rows chosen
    // are read whole after it (read in the walk, every row of the register
    // came whole).
    std::vector<long long> listed;
    {
        ScopedTable pa003(session, "pa003");
        // Stopping at the bound works because the table is opened without an index tag and is
        // walked by record number.
        for (pa003->goTop(); !pa003->eof() && pa003->recno() <= listing.bound; pa003->skip()) {
            if (pa003->text("pa300") != company || !pa003->text("pa323").empty()) continue;
            const Date date = pa003->date("pa303");
            if (range && (date < request.start || date > request.end)) continue;
            // Without the history, a row with pa322 filled is skipped; with it, rows are listed
            // whether pa322 is filled or not.
            if (!request.history && !pa003->text("pa322").empty()) continue;
            listed.push_back(pa003->recno());
        }
    }
    for (RegisterRow& row : register_rows_at(session, listed)) {
        Pa500Row r;
        r.row = std::move(row);
        // The listing takes the country at once, while the register is filled later under a lock.
        // If another user stores a currency in between, the listing still shows the country.
        if (trimmed(r.row.currency).empty()) {
            blank.push_back(r.row.recno);
            r.row.currency = country;
        }
        listing.rows.push_back(std::move(r));
    }
    if (listing.rows.empty()) return std::nullopt;
    fillCurrencies(session, blank, country);
    {
        ScopedTable suppliers(session, "su001", "SU001A");
        ScopedTable open(session, "pa001", kOpenItemOrder);
        ScopedTable history(session, "pa002", kHistoryOrder);
        const std::string c = padded(company, kCompanyWidth);
        // The open items and the history are both sought by this company, supplier and control
        // number key. Each part is padded to its full width, so a short code cannot run into the
        // next part.
        const auto keyOf = [&](const RegisterRow& r) {
            return c + padded(r.supplier, kSupplierWidth) + padded(r.control, kDocumentWidth);
        };
        // Many invoices: the documents' open lines "  0" read together (a
        // walk of the company's open items grew with the ledger).
        std::optional<std::map<std::string, std::string>> openLines;
        // From here on, whether openLines holds a map also tells the reference step below which
        // way to look up: in the map for a long listing, by a seek per invoice for a short one.
        if (listing.rows.size() >= kOnePassRows) {
            // Their lines "  0" sought together.
            openLines.emplace();
            std::vector<std::string> wanted;
            std::vector<Value> keys;
            const std::string zero = lineNumberText(kDocumentLineNumber);
            for (const Pa500Row& r : listing.rows) {
                std::string key = keyOf(r.row);
                // The map serves first as a set: two rows with the same key lead to one seek. keys
                // and wanted grow together, so the same position in both means the same document.
                if (openLines->try_emplace(key).second) {
                    keys.push_back(Value::character(key + zero));
                    wanted.push_back(std::move(key));
                }
            }
            // Emptied before the results go in, so that a key present in the map means a line was
            // found, and a missing key sends the invoice on to the history.
            openLines->clear();
            const std::vector<db::Cursor::KeyedRow> found = open->seekEach(keys, {"pa109"});
            // The results stand in the order of the keys sought, and a record number of 0 marks a
            // key without a row.
            for (size_t i = 0; i < wanted.size(); ++i)
                if (found[i].recno != 0)
                    openLines->try_emplace(wanted[i], trimmed(found[i].values[0].asString()));
        }
        // The suppliers' names, and the references of the invoices no open
        // item holds, each read together: a seek each was a round trip on
        // a server, several for every invoice of a long journal.
        std::map<std::string, std::pair<std::string, std::string>> names;
        {
            std::vector<std::string> who;
            for (const Pa500Row& r : listing.rows) {
                std::string code = padded(r.row.supplier, kSupplierWidth);
                // The entry starts with the register's own supplier code and a blank name. A
                // supplier missing from su001 is therefore still listed under its code, and
                // names.at() below finds an entry for each row.
                if (names.try_emplace(code, r.row.supplier, "").second)
                    who.push_back(std::move(code));
            }
            std::vector<Value> keys;
            keys.reserve(who.size());
            for (const std::string& code : who) keys.push_back(Value::character(c + code));
            const std::vector<db::Cursor::KeyedRow> found =
                suppliers->seekEach(keys, {"su101", "su102"});
            for (size_t i = 0; i < who.size(); ++i)
                if (found[i].recno != 0)
                    names[who[i]] = {std::string(utf8::trimRight(found[i].values[0].asString())),
                                     cut(trimmed(found[i].values[1].asString()), kNameWidth)};
        }
        // No value means not found yet. A blank reference found in the open items counts as an
        // answer and is not sought again in the history.
        std::vector<std::optional<std::string>> refs(listing.rows.size());
        std::vector<size_t> unreferenced;
        for (size_t i = 0; i < listing.rows.size(); ++i) {
            const std::string key = keyOf(listing.rows[i].row);
            if (openLines) {
                const auto at = openLines->find(key);
                if (at != openLines->end()) refs[i] = at->second;
            } else {
                refs[i] = referenceOf(*open, "pa1", key);
            }
            if (!refs[i]) unreferenced.push_back(i);
        }
        std::vector<std::string> prefixes;
        prefixes.reserve(unreferenced.size());
        for (size_t i : unreferenced) prefixes.push_back(keyOf(listing.rows[i].row));
        const std::string documentLine = lineNumberText(kDocumentLineNumber);
        // The history rows of all these keys are asked for together; when that gives no result,
        // the branch below seeks them one document at a time.
        if (const auto lines = db::rowsOfPrefixes(*history, prefixes, {"pa203", "pa209"})) {
            // Group n of the result belongs to prefix n, and unreferenced[n] leads back to the row
            // in the listing. The line number is padded before it is compared, so lost trailing
            // blanks do not hide the document line.
            for (size_t n = 0; n < unreferenced.size(); ++n)
                for (const db::Cursor::KeyedRow& line : (*lines)[n])
                    if (utf8::padRightWhole(line.values[0].asString(), documentLine.size()) ==
                        documentLine) {
                        refs[unreferenced[n]] = trimmed(line.values[1].asString());
                        break;
                    }
        } else {
            for (size_t i : unreferenced)
                refs[i] = referenceOf(*history, "pa2", keyOf(listing.rows[i].row));
        }
        for (size_t i = 0; i < listing.rows.size(); ++i) {
            Pa500Row& r = listing.rows[i];
            const auto& name = names.at(padded(r.row.supplier, kSupplierWidth));
            // The column named vin carries the supplier code here, from su101 or, for a supplier
            // not found, from the register row.
            r.vin = name.first;
            r.cname = name.second;
            r.crefno = refs[i].value_or("");
        }
    }
    // Only the integration list needs the postings. Without an integration record the account
    // stays empty and the finder leaves each row as it is.
    if (request.integrationList) {
        std::string payable;
        if (const auto record = ledger::readIntegrationRecord(session, request.company))
            payable = record->account("gl523");
        PostingFinder finder(session, request.company, payable);
        for (Pa500Row& r : listing.rows) finder.find(r);
    }
    // Currency comes first, so the rows of one currency stand together, then supplier and date.
    // The stable sort leaves rows equal in all three in register order.
    std::stable_sort(listing.rows.begin(), listing.rows.end(),
                     [](const Pa500Row& a, const Pa500Row& b) {
                         return std::tie(a.row.currency, a.row.supplier, a.row.date) <
                                std::tie(b.row.currency, b.row.supplier, b.row.date);
                     });
    return listing;
}

// Replaces both cursors with new ones filled from the listing. The register's fields are read
// again here by record number, because the listing does not hold them as cursor values.
void buildPa500Cursors(db::Session& session, const Pa500Listing& listing,
                       const Pa500Request& request) {
    for (const char* alias : {"header1", "detail1"})
        if (session.isOpen(alias)) session.close(alias);
    std::string range;
    if (!request.start.isEmpty() && !request.end.isEmpty()) {
        ValueSettings settings = session.valueSettings();
        // The settings are a copy, so the four-digit year applies to this range text and leaves
        // the session's own date format alone.
        settings.century = true;
        range = "Between " + dtoc(request.start, settings) + " AND " + dtoc(request.end, settings);
    }
    db::Cursor& head = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("rpt103", 120)}));
    head.append({{"rpt100", Value::character(" INVOICE JOURNAL ")},
                 {"rpt101", Value::character(cut(request.name, 45))},
                 {"rpt102", Value::character(cut(request.address, 120))},
                 {"rpt103", Value::character(range)}});

    const std::vector<F> registerFields = carriedFields(session);
    // The order of the columns is a contract with the loop that fills the rows: vin, the register
    // fields, crefno, cname, nperiod, cfiscalyear, cbatch. Values are pushed by position, so a
    // column added here needs its value at the same place there.
    std::vector<F> fields = {F::character("vin", 17)};
    fields.insert(fields.end(), registerFields.begin(), registerFields.end());
    fields.push_back(F::character("crefno", 15));
    fields.push_back(F::character("cname", 50));
    fields.push_back(F::numeric("nperiod", 2, 0));
    fields.push_back(F::character("cfiscalyear", 2));
    fields.push_back(F::character("cbatch", 6));
    db::Cursor& detail = session.createCursor("detail1", db::TableDecl("detail1", fields));

    // The position of pa310 in a row, one further than among the register fields because vin comes
    // first: as the third field (i = 2) it is values[3]. As vin holds position 0, 0 can mean that
    // the field is not carried.
    size_t currency = 0;
    for (size_t i = 0; i < registerFields.size(); ++i)
        if (registerFields[i].name == "pa310") currency = i + 1;
    std::vector<std::vector<Value>> rows;
    rows.reserve(listing.rows.size());
    // The register's values of the listed rows, read in record order.
    std::map<long long, std::vector<Value>> stored;
    {
        // A set puts the record numbers in ascending order and drops repeats. Both matter: its
        // ends bound the single pass, and take() appends, so reading a record twice would double
        // its values.
        std::set<long long> wanted;
        for (const Pa500Row& r : listing.rows) wanted.insert(r.row.recno);
        ScopedTable pa003(session, "pa003");
        const auto take = [&] {
            std::vector<Value>& values = stored[pa003->recno()];
            for (const F& f : registerFields) values.push_back(pa003->value(f.name));
        };
        // Few rows are fetched one by one. Many are picked out of one pass from the lowest to the
        // highest record number: 200 rows spread over records 5000 to 9000 mean 4001 records read.
        // That branch has at least 200 numbers, so begin() and rbegin() can be dereferenced.
        if (wanted.size() < kOnePassRows) {
            for (long long recno : wanted) {
                pa003->go(recno);
                take();
            }
        } else {
            for (pa003->go(*wanted.begin()); !pa003->eof() && pa003->recno() <= *wanted.rbegin();
                 pa003->skip())
                if (wanted.count(pa003->recno())) take();
        }
    }
    {
        for (const Pa500Row& r : listing.rows) {
            // The text columns are cut to the widths declared above: 17 characters for vin, 15 for
            // crefno and 50 for cname.
            std::vector<Value> values = {Value::character(cut(r.vin, 17))};
            const std::vector<Value>& row = stored[r.row.recno];
            values.insert(values.end(), row.begin(), row.end());
            // The currency as listed, also when another user changed the row since.
            if (currency != 0) values[currency] = Value::character(r.row.currency);
            values.push_back(Value::character(cut(r.crefno, 15)));
            values.push_back(Value::character(cut(r.cname, 50)));
            values.push_back(Value::numeric(Decimal::fromInt(r.nperiod)));
            values.push_back(Value::character(r.cfiscalyear));
            values.push_back(Value::character(r.cbatch));
            rows.push_back(std::move(values));
        }
    }
    detail.appendRows(rows);
    detail.goTop();
}

// The listing is built once, so each layout prints the same rows even if the register changes
// between previews. No value means there was nothing to print; otherwise the bound of the listing
// is returned.
std::optional<long long> pa500(db::Session& session, const Pa500Request& request,
                               const Pa500Preview& preview) {
    const std::optional<Pa500Listing> listing = pa500Rows(session, request);
    if (!listing) return std::nullopt;
    std::vector<const char*> layouts;
    // The plain journal is printed only when neither list is asked for. With both asked for, pa510
    // comes first and pa511 second.
    if (!request.editList && !request.integrationList) layouts.push_back("pa500");
    if (request.editList) layouts.push_back("pa510");
    if (request.integrationList) layouts.push_back("pa511");
    // Each preview closes the cursors it printed; the next layout gets them afresh.
    for (const char* layout : layouts) {
        buildPa500Cursors(session, *listing, request);
        // An empty preview is allowed: the cursors are still built, and then closed below.
        if (preview) preview(session, layout, "detail1");
    }
    // Removes what the last preview may have left open; isOpen is asked first because a preview
    // can have closed them already.
    for (const char* alias : {"header1", "detail1"})
        if (session.isOpen(alias)) session.close(alias);
    return listing->bound;
}

}  // namespace torq::payables

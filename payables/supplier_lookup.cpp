// The supplier look-up's rules: option, search, sorts, detail panel and
// caller modes.
#include "payables/supplier_lookup.h"

#include <algorithm>

#include "payables/payable_access.h"
#include "payables/payable_lines.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"

namespace torq::payables {
namespace {

using detail::trimmed;

// Finds suppliers in su001 for one company and turns them into rows, counts and panel texts,
// writing nothing back to that table. A search with a key runs as a query into a work cursor,
// which SupplierSearchRows owns and reads by position. Whole lists, card accounts and windows
// around a known row instead walk the code order SU001A on the table itself. Both routes build
// their rows through hitOf and keep card accounts apart from ordinary suppliers. A row's code and
// record number together mark the place from which the next window is read.
const char* fieldOf(SupplierSearchBy by) {
    switch (by) {
        case SupplierSearchBy::Code:
            return "su101";
        case SupplierSearchBy::ChequeName:
            return "su114";
        case SupplierSearchBy::AccountNumber:
            return "su169";
        // Name leaves the switch to share the final return, so a value outside the enumeration
        // also searches su102.
        case SupplierSearchBy::Name:
            break;
    }
    return "su102";
}

// Returns a reference into the hit, so the key is valid only as long as that hit stays in place;
// sortHits uses it within a single comparison.
const std::string& sortKey(const SupplierHit& h, SupplierSort sort) {
    switch (sort) {
        case SupplierSort::Name:
            return h.companyname;
        case SupplierSort::Address:
            return h.address;
        case SupplierSort::City:
            return h.city;
        case SupplierSort::Postal:
            return h.postal;
        case SupplierSort::Telephone:
            return h.telephone;
        case SupplierSort::Fax:
            break;
    }
    return h.fax;
}

}  // namespace

// The cast relies on the enumerators being numbered 1 to 4 without gaps: 3 becomes ChequeName,
// while 0 or 5 becomes Name. A fifth option would need this range widened too.
SupplierSearchBy searchOptionOf(long long de121) {
    return de121 >= 1 && de121 <= 4 ? static_cast<SupplierSearchBy>(de121) : SupplierSearchBy::Name;
}

SupplierSearchBy startingSearchOption(db::Session& session) {
    detail::ScopedTable settings(session, "de001");
    settings->goTop();
    return settings->eof() ? SupplierSearchBy::Name : searchOptionOf(settings->integer("de121"));
}

namespace {

// A card account: "****" and one of the digits 1 to 9.
constexpr const char* kCardAccount =
    "INLIST(su101, '****1', '****2', '****3', '****4', '****5', '****6', '****7', '****8', "
    "'****9')";

// The search's rows in code order into the work cursor `alias`. The key
// goes in as a bound value only.
db::Cursor& runSearch(db::Session& session, std::string_view company, SupplierSearchBy by,
                      std::string_view key, bool cards, const std::string& alias) {
    // The company is checked before any session setting changes, so a refused company leaves the
    // session as it was.
    const std::string c = detail::checkedCompany(company);
    const std::string match = trimmed(key);
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    db::Query q(session);
    q.from("su001");
    if (cards) {
        // With `cards` the key plays no part: the company and the fixed list of codes decide the
        // rows.
        q.where("su100", db::CompareOp::Equal, Value::character(c)).where(kCardAccount);
    } else {
        // A name is sought in the name order's keys, which hold it after
        // the company; only the rows found are read.
        if (by == SupplierSearchBy::Name && !match.empty())
            q.whereKeyContains("SU001B", Value::character(c), Value::character(match));
        else
            q.where("su100", db::CompareOp::Equal, Value::character(c));
        q.where(std::string("NOT ") + kCardAccount);
        // The name search was already narrowed through its index above. An empty name key adds no
        // condition at all, which leaves every ordinary supplier of the company.
        if (by != SupplierSearchBy::Name) q.whereContains(fieldOf(by), Value::character(match));
    }
    // These are the fields hitOf reads by name; a field added there must be selected here as well,
    // or the work cursor will not have it.
    for (const char* f : {"su101", "su102", "su103", "su104", "su105", "su106", "su108", "su109",
                          "su110"})
        q.select(f);
    // The sort fixes the order in which rows enter the work cursor, and SupplierSearchRows::rows
    // reads by that position. The table's own record number travels along as a column, since the
    // copy numbers its rows afresh.
    q.selectRecordNumber("recno").orderBy("su101");
    return q.into(alias);
}

SupplierHit hitOf(const db::Cursor& r) {
    SupplierHit h;
    h.supplier = r.text("su101");
    h.companyname = r.text("su102");
    // The outer trim removes the joining blank when one half is empty: "12 Main St" with an empty
    // su104 gives "12 Main St", and two empty halves give an empty text.
    h.address = trimmed(trimmed(r.text("su103")) + " " + trimmed(r.text("su104")));
    h.city = r.text("su105");
    h.province = r.text("su106");
    h.postal = r.text("su108");
    h.telephone = r.text("su109");
    h.fax = r.text("su110");
    // Only the work cursor has a `recno` column. For a row read from su001 itself the number stays
    // 0 here, and the caller sets it from the cursor's position.
    if (r.isWorkCursor()) h.recno = r.integer("recno");
    return h;
}

// The counter gives each call its own alias, so several searches and counts can be open in one
// session without closing each other's cursor.
std::string scratchAlias() {
    static int next = 0;
    return "su_srch_rows_" + std::to_string(++next);
}

}  // namespace

std::vector<SupplierHit> search_suppliers(db::Session& session, std::string_view company,
                                          SupplierSearchBy by, std::string_view key, bool cards) {
    if (cards || trimmed(key).empty()) {
        // Every row of the company but the cards, or every card: read
        // straight from the code order, which is quicker than a copy.
        const std::string c = detail::padded(detail::checkedCompany(company), kCompanyWidth);
        detail::ScopedTable suppliers(session, "su001", "SU001A");
        std::vector<SupplierHit> hits;
        // The seek uses the company alone, the leading part of the code order's key, and the walk
        // ends at the first row of another company.
        for (suppliers->seek(c); !suppliers->eof() && suppliers->padded("su100") == c;
             suppliers->skip()) {
            // One test serves both lists: without `cards` it drops the card accounts, with `cards`
            // it drops everything else.
            if (isCardAccount(suppliers->text("su101")) != cards) continue;
            hits.push_back(hitOf(*suppliers));
            hits.back().recno = suppliers->recno();
        }
        return hits;
    }
    // The work cursor belongs to this local object and closes on return; the hits are copies and
    // outlive it.
    SupplierSearchRows found(session, company, by, key, cards);
    return found.rows(0, found.size());
}

SupplierSearchRows::SupplierSearchRows(db::Session& session, std::string_view company,
                                       SupplierSearchBy by, std::string_view key, bool cards)
    : session_(session), alias_(scratchAlias()) {
    rows_ = &runSearch(session, company, by, key, cards, alias_);
    // The size is taken once, and rows() limits its windows by it.
    size_ = size_t(rows_->recordCount());
}

SupplierSearchRows::~SupplierSearchRows() {
    // A destructor that lets an exception out ends the program, so a failing close is swallowed.
    try {
        if (session_.isOpen(alias_)) session_.close(alias_);
    } catch (...) {
        // A session that failed keeps the work cursor until it closes.
    }
}

std::vector<SupplierHit> SupplierSearchRows::rows(size_t first, size_t count) const {
    std::vector<SupplierHit> out;
    // This test must come before the subtraction below, which would wrap round to a huge unsigned
    // number for a position past the end. With 50 rows, first 40 and count 20, the count becomes
    // 10.
    if (first >= size_) return out;
    count = std::min(count, size_ - first);
    out.reserve(count);
    // Record numbers of the work cursor follow the search's order.
    for (rows_->go((long long)first + 1); !rows_->eof() && out.size() < count; rows_->skip())
        out.push_back(hitOf(*rows_));
    return out;
}

namespace {

// The code order's start of the window: the row `from`, else the first
// ordinary supplier or card account of the company (`last`: the last one).
std::string windowKey(const std::string& company, bool cards, const SupplierHit* from, bool last) {
    if (from) return company + detail::padded(from->supplier, kSupplierWidth);
    // Above every character a stored key holds.
    const std::string top = last ? "\xF4\x8F\xBF\xBF" : "";
    // For the last card account the key is the company, "****" and the top character, which sorts
    // after all of them; in descending order the walk then starts at the highest one. For the
    // first row the key simply stops at the company or the asterisks.
    return company + (cards ? "****" : "") + top;
}

std::vector<SupplierHit> walkCodeOrder(db::Session& session, std::string_view company, bool cards,
                                       const SupplierHit* from, size_t n, bool backwards) {
    const std::string c = detail::padded(detail::checkedCompany(company), kCompanyWidth);
    std::vector<SupplierHit> out;
    // Asking for no rows still refuses a bad company, because the check stands above.
    if (n == 0) return out;
    detail::ScopedTable suppliers(session, "su001");
    // Descending order lets the same loop and the same skip serve both directions, with the
    // nearest row first either way.
    suppliers->setOrder("SU001A", backwards);
    // The start key often matches no row: the top character is never stored, and the row `from`
    // may be gone. A near seek then stops at the next row in the order instead of at the end of
    // the table.
    session.setNear(true);
    suppliers->seek(windowKey(c, cards, from, backwards));
    const std::string fromCode = from ? detail::trimmedRight(from->supplier) : std::string();
    for (; !suppliers->eof() && out.size() < n; suppliers->skip()) {
        if (suppliers->padded("su100") != c) break;
        const std::string code = suppliers->text("su101");
        // Card accounts sort together, before every letter and digit.
        if (cards && code.rfind("****", 0) != 0) break;
        // Several rows may share a code, so the code alone cannot mark the place. If `from` is
        // record 7 among records 3, 7 and 9 of one code, the forward walk passes over 3 and 7 and
        // gives 9; the backward walk passes over 9 and 7 and gives 3.
        if (from && code == fromCode &&
            (backwards ? suppliers->recno() >= from->recno : suppliers->recno() <= from->recno))
            continue;
        // A forward walk of ordinary suppliers from the company's start meets the card accounts
        // first and has to pass over them, not stop.
        if (isCardAccount(code) != cards) continue;
        out.push_back(hitOf(*suppliers));
        out.back().recno = suppliers->recno();
    }
    return out;
}

}  // namespace

std::vector<SupplierHit> suppliersAfter(db::Session& session, std::string_view company, bool cards,
                                        const SupplierHit* from, size_t n) {
    return walkCodeOrder(session, company, cards, from, n, false);
}

std::vector<SupplierHit> suppliersBefore(db::Session& session, std::string_view company, bool cards,
                                         const SupplierHit* from, size_t n) {
    // The rows come back in descending code order; a list shown ascending has to reverse them.
    return walkCodeOrder(session, company, cards, from, n, true);
}

long long supplierCount(db::Session& session, std::string_view company, bool cards) {
    const std::string c = detail::checkedCompany(company);
    long long count = 0;
    {
        // The card accounts, at most nine rows of the code order.
        const std::string padded = detail::padded(c, kCompanyWidth);
        detail::ScopedTable suppliers(session, "su001", "SU001A");
        for (suppliers->seek(padded + "****");
             !suppliers->eof() && suppliers->padded("su100") == padded &&
             suppliers->text("su101").rfind("****", 0) == 0;
             suppliers->skip())
            if (isCardAccount(suppliers->text("su101"))) ++count;
    }
    if (cards) return count;
    const std::string alias = scratchAlias();
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    db::Query q(session);
    q.from("su001")
        .where("su100", db::CompareOp::Equal, Value::character(c))
        .select(db::Aggregate::Count, "*", "n");
    // The count is read before the cursor is closed, since it lives only there.
    const long long all = q.into(alias).integer("n");
    session.close(alias);
    // The query counts cards and suppliers together: 120 rows with 4 card accounts give 116.
    return all - count;
}

long long supplierRecordCount(db::Session& session) {
    detail::ScopedTable suppliers(session, "su001");
    return suppliers->recordCount();
}

void sortHits(std::vector<SupplierHit>& hits, SupplierSort sort) {
    std::stable_sort(hits.begin(), hits.end(), [&](const SupplierHit& a, const SupplierHit& b) {
        const std::string& x = sortKey(a, sort);
        const std::string& y = sortKey(b, sort);
        // Texts compare character by character, so "10" sorts before "9". Equal keys fall back to
        // the code, and the stable sort keeps rows of one code in their earlier order.
        return x != y ? x < y : a.supplier < b.supplier;
    });
}

DetailPanel emptyDetailPanel() {
    // The order here is a contract with the values in fillDetailPanel, which are matched to the
    // captions by position alone.
    static const char* const captions[22] = {
        "COMPANY NAME", "ADDRESS.I",   "ADDRESS.II",    "CITY",     "PROVINCE/STATE", "POSTAL",
        "TEL#",         "FAX#",        "OTHER NO.",     "E-MAIL",   "LANGUAGE",       "TERMS",
        "SHIP VIA",     "DISCOUNT%",   "DISCOUNT DAYS", "G/L CODE", "GST RATE%",      "PST RATE%",
        "TAX RATE%",    "ATTENTION#1", "ATTENTION#2",   "WEB SITE"};
    DetailPanel panel;
    for (size_t i = 0; i < panel.size(); ++i) panel[i] = {captions[i], "-"};
    return panel;
}

bool fillDetailPanel(db::Session& session, std::string_view company, std::string_view code,
                     DetailPanel& panel) {
    const std::string c = detail::checkedCompany(company);
    const std::string s = detail::checkedSupplier(code);
    detail::ScopedTable suppliers(session, "su001", "SU001A");
    // Leaving before anything is assigned is what keeps the panel unchanged for a missing
    // supplier.
    if (!suppliers->seek(detail::padded(c, kCompanyWidth) + detail::padded(s, kSupplierWidth)))
        return false;
    const db::Cursor& r = *suppliers;
    const auto rate = [&](const char* f) { return str(r.decimal(f), 6, 2); };
    const std::array<std::string, 22> values = {
        r.text("su102"), r.text("su103"), r.text("su104"),
        r.text("su105"), r.text("su106"), r.text("su108"),
        r.text("su109"), r.text("su110"), r.text("su111"),
        r.text("su112"), r.text("su113"), str(r.decimal("su115"), 3),
        r.text("su184"), rate("su116"),   str(r.decimal("su117"), 3),
        r.text("su118"), rate("su120"),   rate("su122"),
        rate("su124"),   r.text("su125"), r.text("su129"),
        r.text("su185")};
    // Only the texts are replaced, so the captions must already be there from emptyDetailPanel.
    for (size_t i = 0; i < panel.size(); ++i) panel[i].second = values[i];
    return true;
}

LookupChoice choiceForMode(std::string_view mode) {
    static const char* const atOnce[] = {"AP - INQUIRY",
                                         "AP-PAYMENT-ENTRY",
                                         "AP-ADJUSTMENT-ENTRY",
                                         "AP-INVOICE-ENTRY",
                                         "GL-CHEQUES",
                                         "GL-JOURNAL-ENTRY",
                                         "PO_REGISTER",
                                         "INVENTORY",
                                         "SUPPLIER_MASTER_TABLE",
                                         "PO_PURCHASES",
                                         "F&I_PACKAGE",
                                         "F&I_WARRANTY",
                                         "WARRANTY_CREDIT",
                                         "F10",
                                         "SUFORM"};
    const std::string m = detail::trimmedRight(mode);
    for (const char* listed : atOnce)
        if (m == listed) return LookupChoice::ReturnAtOnce;
    // Any unlisted mode, an empty one included, opens the inquiry over the look-up.
    return m == "AP INQUIRE" ? LookupChoice::InquiryHidingLookup : LookupChoice::InquiryOverLookup;
}

}  // namespace torq::payables

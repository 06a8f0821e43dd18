// The repair-order search: modes, keys, date ranges, the scan of the open
// documents by the date tag backwards, and what a choice returns.
#include "service/oe_srch.h"

#include <QString>
#include <algorithm>
#include <set>

#include "framework/query_conditions.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/expr/expr.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "service/opened_table.h"
#include "vehicles/vehicle_stock.h"

namespace torq::service {
namespace {

using utf8::trimmed;

// displayAll matters for the standard rows alone, where it lets documents with oe1f7 set back in.
// The other two kinds give the same condition either way.
std::string typeCondition(SearchRows rows, bool displayAll) {
    switch (rows) {
        case SearchRows::WarrantyCredits:
            return "oe1f7 AND oe146 == \"CR\"";
        case SearchRows::Parts:
            return ro_search::kPartsRows;
        case SearchRows::Standard:
            break;
    }
    const std::string notParts = ro_search::kCounterRows;
    return displayAll ? notParts : "NOT oe1f7 AND " + notParts;
}

// The keys whose matches a tag narrows to a few documents, instead of the
// walk over the open documents of the range: the VIN's last eight or six
// characters in any range, and under "All" the last name with the company
// names (a ranged walk ends at the range's start and stays short).
bool narrowedByTag(SearchKey key, bool ranged) {
    return key == SearchKey::Vin8 || key == SearchKey::Vin6 ||
           (key == SearchKey::LastName && !ranged);
}

// One document the tags found: its date on the search's basis and its
// record number, by which the walk's order is restored.
struct Found {
    Date date;
    long long recno = 0;
};

// Seeks `prefix` in the cursor's tag (ascending) and calls `visit` on each
// row while `inRange` holds.
template <typename InRange, typename Visit>
void walkPrefix(db::Cursor& c, const char* tag, const std::string& prefix, InRange inRange,
                Visit visit) {
    // visit must leave the cursor on its row, because skip goes on from there. The tag stays
    // selected afterwards, so a caller that needs another order has to set it again.
    c.setOrder(tag);
    if (!c.seek(prefix)) return;
    for (; !c.eof() && inRange(); c.skip()) visit();
}

// A year of zero or below becomes an empty text rather than "0000", which lets vehicleText
// recognise a vehicle without data.
std::string digits4(long long year) {
    return year > 0 ? utf8::padLeft(std::to_string(year), 4, "0") : std::string();
}

}  // namespace

// --- modes ----------------------------------------------------------------------

SearchMode searchMode(const std::optional<std::string>& argument) {
    // Each branch sets just what differs from the defaults of SearchMode. A name with a trailing
    // "x" gives the same rows and caption as the one without it, but doesn't set addShown.
    SearchMode m;
    if (!argument) {
        m.mode = "OEFORM";
        m.caption = "R.O. Inquiry Look-Up";
        return m;
    }
    m.mode = *argument;
    const std::string& a = *argument;
    const auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (a == n) return true;
        return false;
    };
    if (is({"COUNTER_SALES_TABLE", "COUNTER_SALES_TABLEx"})) {
        m.caption = "R.O. Inquiry Look-Up";
        m.addShown = a == "COUNTER_SALES_TABLE";
    } else if (is({"WARRANTY_CREDIT_TABLE", "WARRANTY_CREDIT_TABLEx"})) {
        m.caption = "R.O. Inquiry Look-Up";
        m.rows = SearchRows::WarrantyCredits;
        m.addShown = a == "WARRANTY_CREDIT_TABLE";
        m.appointmentsEnabled = false;
    } else if (is({"PARTS_SALES_TABLE", "PARTS_SALES_TABLEx"})) {
        m.caption = "Invoice Inquiry Look-Up";
        m.rows = SearchRows::Parts;
        m.addShown = a == "PARTS_SALES_TABLE";
        m.partsModes = true;
    } else if (is({"OPEN", "OPEN_FIND"})) {
        m.caption = "Open Invoice Inquiry Look-Up";
    } else if (a == "ADJUSTMENT") {
        m.caption = "Cash Receipt Adjustment Look-Up";
    } else if (a == "OE300") {
        m.caption = "Customer Look-Up";
    } else {
        // Names not listed above also come here with their text kept in m.mode, among them
        // "HISTORY", "BOTH" and "VOID", which choiceLetter and choiceEntryScreen test later.
        m.caption = "Counter Sales Search";
    }
    return m;
}

// --- keys and ranges ------------------------------------------------------------

const std::vector<SearchKeyInfo>& searchKeys() {
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<SearchKeyInfo> keys = {
        {SearchKey::LastName, "optLast", "Last Name", KeyHolder::Name},
        {SearchKey::FirstName, "optFirst", "First Name", KeyHolder::Name},
        {SearchKey::Vin, "optVIN", "V.I.N.", KeyHolder::Vin},
        {SearchKey::RoNumber, "optRO", "RO Number", KeyHolder::Ro},
        {SearchKey::License, "optLic", "License Number", KeyHolder::Vin},
        {SearchKey::CompanyName, "optCompany", "Company Name", KeyHolder::Vin},
        {SearchKey::Vin8, "optVIN8", "V.I.N. (8-Digits)", KeyHolder::Vin},
        {SearchKey::Vin6, "optVIN6", "V.I.N. (6-Digits)", KeyHolder::Vin},
        {SearchKey::Make, "optMake", "Vehicle Make", KeyHolder::Vin},
        {SearchKey::Telephone, "optPhone", "Telephone No.", KeyHolder::Vin},
        {SearchKey::CustomerPo, "optPO", "Customer PO#", KeyHolder::Vin},
        {SearchKey::VendorRef, "optRef", "Vendor Ref#", KeyHolder::Vin},
        {SearchKey::StockNo, "optStockNo", "Stock No.", KeyHolder::Vin},
    };
    return keys;
}

bool keyEnabled(SearchKey key, const SearchMode& mode) {
    return !mode.partsModes || !ro_search::isVehicleKey(key);
}

const char* rangeCaption(DateRange range) {
    static const char* captions[] = {"Today",      "Yesterday",  "This Week", "Last Week",
                                     "This Month", "Last Month", "All"};
    // The values of DateRange must run from 1 for Today to 7 for All in the order of the array,
    // since the value less one is the index. rangeRegisterText relies on the same order.
    return captions[static_cast<int>(range) - 1];
}

const char* rangeRegisterText(DateRange range) {
    static const char* texts[] = {"{Today}",      "{Yesterday}",  "{This Week}", "{Last Week}",
                                  "{This Month}", "{Last Month}", "{All}"};
    return texts[static_cast<int>(range) - 1];
}

// --- texts of a result ------------------------------------------------------------

std::string customerText(const db::Cursor& oe001) {
    return ro_search::customerText(oe001);
}

std::string vehicleText(const db::Cursor& oe001, std::string_view dealerType) {
    const std::string year = digits4(oe001.integer("oe119"));
    std::string s;
    // The parts are joined without regard to blanks, so a missing one leaves its separating blank
    // in the middle of the text. The "RV" and "MA" branch below skips empty words instead.
    if (dealerType == "NV" || dealerType == "UV" || dealerType == "CY") {
        s = year + " " + trimmed(oe001.text("oe120")) + " " + trimmed(oe001.text("oe121")) + " " +
            trimmed(oe001.text("oe122")) + "  (" + trimmed(oe001.text("oe125")) + ")";
    } else if (dealerType == "RV" || dealerType == "MA") {
        std::string words;
        for (const char* f : {"oe1d1", "oe120", "oe1d2", "oe121"}) {
            const std::string w = trimmed(oe001.text(f));
            if (w.empty()) continue;
            if (!words.empty()) words += " ";
            words += w;
        }
        s = year + " " + words + "  (" + trimmed(oe001.text("oe122")) + ")";
    } else {
        return {};
    }
    // With no vehicle data at all, just the brackets remain after trimming, and "()" is turned
    // into an empty text. A year alone is enough to keep the text, empty brackets included.
    s = trimmed(s);
    if (s == "()") return {};
    return std::string(utf8::leftChars(s, 80));
}

// --- the search -------------------------------------------------------------------

std::string handedOnFilter(const SearchRequest& request, const std::string& cleanText) {
    // The result is an expression text for whoever receives the choice; runSearch itself selects
    // by the condition from prepare. With displayAll, neither the range nor the key goes into it.
    std::string f = "EMPTY(oe147)";
    if (request.displayAll) return f;
    const std::string field = request.closedBasis ? "oe132" : "oe102";
    switch (request.range) {
        case DateRange::Today:
            f += " AND " + field + " == DATE()";
            break;
        case DateRange::Yesterday:
            // Apart from Today, the ranges set a lower bound and no upper one, so this one takes
            // in today as well as yesterday.
            f += " AND " + field + " >= DATE() - 1";
            break;
        case DateRange::ThisWeek:
            // Goes back to the first day of the week. With Sunday counted as 1, a Wednesday is 4,
            // and minus 4 plus 1 is three days back, the Sunday.
            f += " AND " + field + " >= DATE() - DOW(DATE()) + 1";
            break;
        case DateRange::LastWeek:
            // Seven days before the start of this week: the same Wednesday gives minus 4 minus 6,
            // ten days back.
            f += " AND " + field + " >= DATE() - DOW(DATE()) - 6";
            break;
        case DateRange::ThisMonth:
            f += " AND " + field + " >= DATE(YEAR(DATE()), MONTH(DATE()), 1)";
            break;
        case DateRange::LastMonth:
            // Steps back from the first of the month and not from today, so any day in March gives
            // 1 February.
            f += " AND " + field + " >= GOMONTH(DATE(YEAR(DATE()), MONTH(DATE()), 1), -1)";
            break;
        case DateRange::All:
            break;
    }
    const std::string key =
        ro_search::keyCondition(request.key, ro_search::comparedText(cleanText));
    if (!key.empty()) f += " AND " + key;
    return f;
}

SearchOutcome runSearch(db::Session& session, const SearchContext& context, const SearchMode& mode,
                        const SearchRequest& requestIn) {
    // prepare works on this copy, and the filter and the steps below read the request as prepare
    // left it. The filter must therefore be built after that call.
    SearchRequest request = requestIn;
    const ro_search::Prepared p =
        ro_search::prepare(request, {typeCondition(mode.rows, request.displayAll)},
                           request.warehouse, context.company, context.today);
    SearchOutcome out;
    out.text = p.text;
    out.range = p.range;
    out.filter = handedOnFilter(request, request.text);
    const std::string& t = p.t;
    const std::string& condition = p.condition;
    const std::string& company = p.company;
    const bool ranged = p.ranged;

    // The numbers of the documents that carry the reference are collected before the walk, which
    // then needs just a lookup per row. The set stays empty for the other keys, and p.byReference
    // keeps it from being consulted.
    std::set<std::string> references;
    if (p.byReference)
        references = ro_search::documentsWithReference(session, Generation::current(),
                                                       context.company, t, "oesrch_refs");

    OpenedTable oe001(session, "oe001", "oesrch_oe001");
    // This is the record count of the whole table, not the number of matches.
    out.total = oe001->recordCount();
    oe001->setOrder(p.dateTag, true);
    // A ranged scan tests each row itself, so that the first row before the
    // start ends it; an unranged one leaves the conditions to the database.
    std::optional<expr::Expression> parsed;
    std::optional<expr::BoundExpression> test;
    if (ranged) {
        parsed = expr::Expression::parse(condition, oe001->settings());
        // The test is bound to the cursor and judges whichever row the cursor stands on, so it
        // needs no rebinding as the walk moves.
        test = parsed->bind(*oe001);
    } else {
        oe001->setFilter(db::Condition(condition));
    }

    std::optional<OpenedTable> ve001;
    // The stock table is opened only when the check applies: not under displayAll, and not when
    // the user's location is blank.
    const bool locationCheck = !request.displayAll && !trimmed(context.location).empty();
    if (locationCheck) {
        ve001.emplace(session, "oesrch_ve001",
                      stockTableOpener(session, context.stockPrefix, "VE001"));
        (*ve001)->setOrder("VE001C");
    }

    // Reads the current row of oe001, so the cursor must stand on the document to be added.
    const auto addRow = [&] {
        SearchRow r;
        ro_search::readFound(r, *oe001);
        r.status = oe001->text("oe1j0");
        r.vehicle = vehicleText(*oe001, context.dealerType);
        out.rows.push_back(std::move(r));
    };
    // True only when the vehicle is known to stand at another location. A document without a stock
    // number, a stock number not found and a vehicle with a blank ve121 all stay in the list.
    const auto elsewhere = [&] {
        if (!locationCheck) return false;
        const std::string stock = trimmed(oe001->text("oe184"));
        if (stock.empty() || !(*ve001)->seek(utf8::padRight(stock, 15))) return false;
        const std::string lot = trimmed((*ve001)->text("ve121"));
        return !lot.empty() && lot != trimmed(context.location);
    };

    // The VIN keys and the last name take their documents from tags. A tag
    // only narrows: each row it gives passes the same condition as a walked
    // row, and the rows are then put in the walk's order (latest date on the
    // basis first, equal dates newest entry first, undated last). The walk
    // takes every row from the range's start on, as the walk ending at the
    // first row before the start does.
    if (!t.empty() && narrowedByTag(request.key, ranged)) {
        // An unranged search has set a database filter above. It is lifted here because take tests
        // the same condition itself. The test is bound again after parsing, since the assignment
        // replaces the expression it was bound to.
        oe001->clearFilter();
        parsed = expr::Expression::parse(condition, oe001->settings());
        test = parsed->bind(*oe001);
        std::vector<Found> found;
        // The two walks for the last name can reach the same document; its record number lets it
        // in once.
        std::set<long long> seen;
        const auto openRows = [&] {
            return oe001->padded("oe100") == company && trimmed(oe001->text("oe147")).empty();
        };
        const auto take = [&] {
            if (!openRows() || !seen.insert(oe001->recno()).second) return;
            const Date d = oe001->date(p.dateField);
            // These tags are not in date order, so a row outside the range is passed over and
            // can't end the walk.
            if (ranged && (p.beforeStart(d) || p.afterToday(d))) return;
            if (test->test()) found.push_back({d, oe001->recno()});
        };
        // The sought key is the company and one blank, and openRows ends such a walk at the first
        // row whose oe147 is filled or whose company differs.
        const std::string open = company + " ";
        if (request.key == SearchKey::LastName) {
            // This walk is bounded by company and name alone and can meet documents with oe147
            // filled; take drops those. The name is put in upper case before comparing, so t has
            // to be in upper case too.
            walkPrefix(
                *oe001, "OE001C", company + t,
                [&] {
                    return oe001->padded("oe100") == company &&
                           ro_search::upper(oe001->padded("oe106")).starts_with(t);
                },
                take);
            // This walk is not narrowed by the text: it visits the open rows of the tag, and the
            // condition in take picks the matches.
            walkPrefix(*oe001, "OE001M", open, openRows, take);
        } else {
            const bool eight = request.key == SearchKey::Vin8;
            // The offsets count from zero in a VIN of 17 characters: 17 - 8 = 9 and 17 - 6 = 11.
            const size_t from = eight ? 9 : 11, width = eight ? 8 : 6;
            // A text longer than the compared characters matches nothing.
            if (utf8::charCount(t) <= width)
                walkPrefix(
                    *oe001, eight ? "OE001K" : "OE001L", open + t,
                    [&] {
                        if (!openRows()) return false;
                        const std::string vin = oe001->padded("oe103");
                        return ro_search::upper(std::string(utf8::midChars(vin, from, width)))
                            .starts_with(t);
                    },
                    take);
        }
        // Restores the order of the date walk: of records 12 and 40 with the same date, 40 comes
        // first.
        std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
            return a.date != b.date ? a.date > b.date : a.recno > b.recno;
        });
        for (const Found& f : found) {
            // elsewhere and addRow read the current row, so the cursor is put back on each
            // document found. The location is checked this late so that stock is looked up for
            // matches only.
            oe001->go(f.recno);
            if (elsewhere()) continue;
            addRow();
        }
        test.reset();
        return out;
    }

    // An R.O. number names at most one document of the company: it is sought
    // in the number tag and tested like a scanned row.
    const bool byNumber = p.byNumber;
    bool none = false;
    if (byNumber) {
        const std::string number = ro_search::numberKey(t);
        oe001->clearFilter();
        parsed = expr::Expression::parse(condition, oe001->settings());
        test = parsed->bind(*oe001);
        oe001->setOrder("OE001A");
        // The order of these tests matters: a number longer than the seven characters of the field
        // is refused before the seek, and the row is read only after the seek has succeeded. The
        // whole number must agree, not just its beginning.
        if (utf8::charCount(number) > 7 || !oe001->seek(company + number) ||
            oe001->padded("oe101") != number || !trimmed(oe001->text("oe147")).empty() ||
            !test->test())
            none = true;
    } else {
        // The result of the seek is not needed, because the loop checks company and oe147 on the
        // row it starts from.
        oe001->seek(company + " ");
    }
    for (; !none && !oe001->eof(); oe001->skip()) {
        // The rows wanted lie together in the tag, so the first one of another company or with
        // oe147 filled ends the walk.
        if (oe001->padded("oe100") != company || !trimmed(oe001->text("oe147")).empty()) break;
        if (ranged && !byNumber) {
            const Date d = oe001->date(p.dateField);
            // Dates run backwards here: rows after today come first and are skipped, while the
            // first row before the start means that no later row can match.
            if (p.beforeStart(d)) break;
            if (p.afterToday(d)) continue;
            // Without a range the database filter has already applied this condition, and a
            // document sought by number was tested above.
            if (!test->test()) continue;
        }
        if (p.byReference && !references.count(oe001->text("oe101"))) continue;
        if (elsewhere()) continue;
        addRow();
        // The cursor is in number order on this path, and the next row would be a different
        // document.
        if (byNumber) break;
    }
    test.reset();
    return out;
}

void sortRows(std::vector<SearchRow>& rows, int column) {
    // The columns shared with other searches are sorted there; a column number unknown to both
    // leaves the rows as they are.
    if (ro_search::sortFoundColumn(rows, column)) return;
    switch (column) {
        case 4:
            ro_search::sortBy(rows, &SearchRow::type, false);
            break;
        case 5:
            ro_search::sortBy(rows, &SearchRow::status, false);
            break;
        case 6:
            ro_search::sortBy(rows, &SearchRow::vehicle, false);
            break;
        default:
            break;
    }
}

// --- what a choice returns ----------------------------------------------------------

namespace {
bool oneOf(const std::string& s, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (s == n) return true;
    return false;
}
}  // namespace

std::string choiceLetter(const SearchMode& mode, std::string_view bothLetter) {
    const std::string& m = mode.mode;
    if (oneOf(m, {"COUNTER_SALES_TABLE", "COUNTER_SALES_TABLEx", "WARRANTY_CREDIT_TABLE",
                  "WARRANTY_CREDIT_TABLEx", "PARTS_SALES_TABLE", "PARTS_SALES_TABLEx"}))
        return "N";
    if (m == "HISTORY") return "H";
    if (m == "OPEN") return "O";
    if (m == "BOTH") return std::string(bothLetter);
    if (m == "VOID") return "V";
    // The remaining modes, such as "OE300", "ADJUSTMENT" and "OPEN_FIND", have no letter.
    return {};
}

// Record 1234 in mode "OPEN" gives "O", the number right-aligned in eight positions, a blank and
// the filter. In a mode without a letter the number field starts at the first position, so a
// reader has to know the mode to split the text. "OE300" returns the eight positions alone.
std::string resultString(const SearchMode& mode, long long recnum, const std::string& filter,
                         std::string_view bothLetter) {
    const std::string number = utf8::padLeft(std::to_string(recnum), 8);
    if (mode.mode == "OE300") return number;
    // "BOTH" and "VOID" hand their letter to the entry screen only.
    const std::string letter =
        oneOf(mode.mode, {"BOTH", "VOID"}) ? std::string() : choiceLetter(mode, bothLetter);
    return letter + number + " " + filter;
}

// No value means that the choice opens no entry screen, either because of the mode or because the
// dealer type is none of the five.
std::optional<std::string> choiceEntryScreen(const SearchMode& mode, std::string_view dealerType) {
    if (!oneOf(mode.mode, {"HISTORY", "OPEN", "BOTH", "VOID"})) return std::nullopt;
    if (dealerType == "NV" || dealerType == "UV" || dealerType == "CY") return "OEFORM";
    if (dealerType == "RV" || dealerType == "MA") return "OEFORMRV";
    return std::nullopt;
}

// Names are compared exactly, so the modes with a trailing "x" get an empty target. Parts sales
// add on the same screen for every dealer type, while warranty credits have a target for "MA"
// alone. Both argument texts are eleven characters long and begin with "A".
AddTarget addTarget(const SearchMode& mode, std::string_view dealerType) {
    const std::string add = "A0000000000";
    if (mode.mode == "PARTS_SALES_TABLE") return {"OE_PART", add};
    if (mode.mode == "COUNTER_SALES_TABLE") {
        if (dealerType == "NV" || dealerType == "UV" || dealerType == "CY") return {"OE_AUTO", add};
        if (dealerType == "RV") return {"OE_RV", add};
        if (dealerType == "MA") return {"OE_BOAT", add};
    }
    if (mode.mode == "WARRANTY_CREDIT_TABLE" && dealerType == "MA")
        return {"OE_BOAT", "A-WARRANTY-"};
    return {};
}

std::vector<std::pair<std::string, std::string>> activeAdvisors(db::Session& session,
                                                                std::string_view company) {
    std::vector<std::pair<std::string, std::string>> out;
    OpenedTable sp003(session, "sp003", "oesrch_sp003");
    sp003->setOrder("SP003A");
    const std::string key = utf8::padRight(company, 5);
    sp003->seek(key);
    // An advisor with sp308 set is left out; the others come in the order of the tag, as pairs of
    // sp301 and sp302.
    for (; !sp003->eof() && sp003->padded("sp300") == key; sp003->skip())
        if (!sp003->logical("sp308")) out.emplace_back(sp003->text("sp301"), sp003->text("sp302"));
    return out;
}

std::optional<std::pair<std::string, std::string>> findActiveAdvisor(db::Session& session,
                                                                     std::string_view company,
                                                                     std::string_view code) {
    const std::string key = utf8::padRight(company, 5) + utf8::padRight(code, 5);
    OpenedTable sp003(session, "sp003", "oesrch_sp003");
    sp003->setOrder("SP003A");
    // A code can have several rows. Those with sp308 set are stepped over until an active one is
    // found, so an inactive first row doesn't decide the answer.
    if (sp003->seek(key))
        for (; !sp003->eof() && sp003->padded("sp300") + sp003->padded("sp301") == key;
             sp003->skip())
            if (!sp003->logical("sp308"))
                return std::make_pair(sp003->text("sp301"), sp003->text("sp302"));
    return std::nullopt;
}

bool hasActiveAdvisors(db::Session& session, std::string_view company) {
    const std::string key = utf8::padRight(company, 5);
    OpenedTable sp003(session, "sp003", "oesrch_sp003");
    sp003->setOrder("SP003A");
    sp003->seek(key);
    // Stops at the first active advisor, where activeAdvisors would read the company's whole list.
    for (; !sp003->eof() && sp003->padded("sp300") == key; sp003->skip())
        if (!sp003->logical("sp308")) return true;
    return false;
}

}  // namespace torq::service

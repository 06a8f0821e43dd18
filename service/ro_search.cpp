// The conditions, look-ups and texts both repair-order searches build on.
#include "service/ro_search.h"

#include <algorithm>
#include <optional>

#include "framework/query_conditions.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::service {

// Only the opening date is given here; where the range ends is not part of the result. "All"
// leaves the switch and returns the empty date.
Date rangeStart(DateRange range, Date today) {
    switch (range) {
        case DateRange::Today:
            return today;
        case DateRange::Yesterday:
            return today.addDays(-1);
        // Day 1 of the week is the start, so on day 3 the start is two days back, and on day 1 it
        // is today itself.
        case DateRange::ThisWeek:
            return today.addDays(-(today.dayOfWeek() - 1));
        // Seven days before the start of this week: on day 3 that is 3 + 6 = 9 days back.
        case DateRange::LastWeek:
            return today.addDays(-(today.dayOfWeek() + 6));
        case DateRange::ThisMonth:
            return Date::fromYmd(today.year(), today.month(), 1);
        // Going to the first of the month before stepping back keeps the month arithmetic away
        // from days the earlier month may not have, such as the 31st.
        case DateRange::LastMonth:
            return Date::fromYmd(today.year(), today.month(), 1).addMonths(-1);
        case DateRange::All:
            break;
    }
    return {};
}

namespace ro_search {

// A text that quoteText cannot quote becomes a bare pair of double quotes, so callers always get
// something they can join into a condition.
std::string literal(std::string_view s) {
    const std::optional<QString> q = framework::quoteText(toQt(s));
    return q ? toStd(*q) : std::string("\"\"");
}

std::string upper(std::string s) {
    utf8::toUpper(s);
    return s;
}

std::string comparedText(std::string_view typed) {
    return upper(utf8::trimmed(typed));
}

// Must run before any condition is built, because literal() counts on texts without apostrophes.
void normaliseRequest(SearchKey key, bool displayAll, std::string& text, DateRange& range) {
    if (displayAll) {
        text.clear();
        range = DateRange::All;
    }
    // A number search ignores whatever range was chosen, so an old document is found by its number
    // alone.
    if (key == SearchKey::RoNumber) range = DateRange::All;
    text.erase(std::remove(text.begin(), text.end(), '\''), text.end());
}

bool isPartsType(std::string_view type) {
    return type == "PT" || type == "RT";
}

// "1234" becomes "0001234"; a text of seven or more characters is passed on unchanged.
std::string numberKey(const std::string& t) {
    return utf8::charCount(t) < 7 ? utf8::padLeft(t, 7, "0") : t;
}

// The caller's request is changed too: after the call it holds the cleaned text and the range
// really used. Everything below reads those values, so the normalising has to stay first.
Prepared prepare(SearchRequestBasics& request, std::vector<std::string> rows,
                 std::string_view warehouseIn, std::string_view company, Date today) {
    normaliseRequest(request.key, request.displayAll, request.text, request.range);
    Prepared p;
    p.text = request.text;
    p.range = request.range;
    p.t = request.displayAll ? std::string() : comparedText(request.text);
    std::vector<std::string> parts = std::move(rows);
    const std::string key = keyCondition(request.key, p.t);
    if (!key.empty()) parts.push_back(key);
    const std::string warehouse = utf8::trimmed(warehouseIn);
    if (!warehouse.empty()) {
        // A blank warehouse field counts as "Main"; any other warehouse must match by name.
        if (warehouse == "Main")
            parts.push_back("(oe1d9 == \"Main\" OR EMPTY(oe1d9))");
        else
            parts.push_back("oe1d9 == " + literal(warehouse));
    }
    const std::string advisor = utf8::trimmed(request.advisor);
    if (!advisor.empty()) parts.push_back("(EMPTY(oe133) OR oe133 == " + literal(advisor) + ")");
    // The parts that contain OR bring their own brackets, which they need because AND binds more
    // tightly. The first part gets no AND in front, and with no parts at all the condition stays
    // empty.
    for (const std::string& part : parts)
        p.condition += (p.condition.empty() ? "" : " AND ") + part;
    p.company = utf8::padRight(company, 5);
    p.dateField = request.closedBasis ? "oe132" : "oe102";
    p.dateTag = request.closedBasis ? "OE001H" : "OE001G";
    p.start = rangeStart(request.range, today);
    p.today = today;
    p.ranged = request.range != DateRange::All;
    // keyCondition returns nothing for this key, so the flag is what tells the caller that the
    // matching numbers must come from documentsWithReference.
    p.byReference = request.key == SearchKey::VendorRef && !p.t.empty();
    p.byNumber = request.key == SearchKey::RoNumber && !p.t.empty();
    return p;
}

// The type has to be read before the vin, which depends on it. It is stored as read and trimmed
// only for the comparison.
void readFound(FoundDocument& row, const db::Cursor& header) {
    row.ro = header.text("oe101");
    row.date = header.date("oe102");
    row.type = header.text("oe146");
    row.vin = isPartsType(utf8::trimmed(row.type)) ? header.text("oe154") : header.text("oe103");
    row.first = customerText(header);
    row.recnum = header.recno();
}

// Takes the text already prepared by comparedText. The length is counted in characters, so LEFT
// and SUBSTR cut the field to exactly what was typed: "SMI" gives UPPER(LEFT(oe106, 3)) == "SMI".
std::string keyCondition(SearchKey key, const std::string& t) {
    if (t.empty()) return {};
    const std::string q = literal(t);
    const std::string n = std::to_string(utf8::charCount(t));
    const auto begins = [&](const char* field) {
        return std::string("UPPER(LEFT(") + field + ", " + n + ")) == " + q;
    };
    // The $ operator is true when the left text occurs anywhere in the right one.
    const auto contains = [&](const std::string& expression) { return q + " $ " + expression; };
    switch (key) {
        case SearchKey::LastName:
            return "(" + begins("oe106") + " OR " + contains("UPPER(oe107)") + ")";
        case SearchKey::FirstName:
            return "(" + begins("oe104") + " OR " + contains("UPPER(oe107)") + ")";
        case SearchKey::Vin:
            return begins("oe103");
        case SearchKey::RoNumber:
            return "oe101 == " + literal(numberKey(t));
        case SearchKey::License:
            return begins("oe126");
        case SearchKey::CompanyName:
            return begins("oe107");
        // In a 17-character VIN the last eight characters start at position 10 and the last six at
        // position 12. A shorter text is compared from that position on, not with the end of the
        // VIN.
        case SearchKey::Vin8:
            return "UPPER(SUBSTR(oe103, 10, " + n + ")) == " + q;
        case SearchKey::Vin6:
            return "UPPER(SUBSTR(oe103, 12, " + n + ")) == " + q;
        case SearchKey::Make:
            // Both fields are joined with one space, so a text may run across them. Apostrophes
            // are taken out of the stored side because the typed side has lost its own.
            return contains("STRTRAN(UPPER(ALLTRIM(oe120) + \" \" + ALLTRIM(oe121)), \"'\", \"\")");
        case SearchKey::Telephone:
            return contains("UPPER(oe114)");
        case SearchKey::CustomerPo:
            return begins("oe134");
        case SearchKey::StockNo:
            return begins("oe184");
        case SearchKey::VendorRef:
            return {};
    }
    return {};
}

std::set<std::string> documentsWithReference(db::Session& session, const Generation& set,
                                             std::string_view company, const std::string& t,
                                             const std::string& alias) {
    std::set<std::string> out;
    struct Line {
        RoTable table;
        const char* company;
        const char* number;
        const char* reference;
    };
    // Each entry pairs a line table with its own company, number and reference columns, so one
    // query serves all three.
    static const Line lines[] = {{RoTable::Labour, "oe200", "oe201", "oe224"},
                                 {RoTable::Parts, "oe300", "oe301", "oe319"},
                                 {RoTable::Products, "oe400", "oe401", "oe420"}};
    for (const Line& l : lines) {
        db::Cursor& c =
            db::Query(session)
                .from(set.table(l.table), "l")
                .select(std::string("l.") + l.number, "ro")
                .where(std::string("l.") + l.company + " == " + literal(company))
                .where(std::string("UPPER(ALLTRIM(l.") + l.reference + ")) == " + literal(t))
                .into(alias);
        // The set keeps a number once, however many lines or tables carry the reference.
        for (c.goTop(); !c.eof(); c.skip()) out.insert(c.text("ro"));
        // The next pass opens its cursor under the same alias, so this one is closed first.
        session.close(alias);
    }
    return out;
}

// "Ann", "Lee", "Acme" and PO "77" give "Ann Lee [Acme] [77]"; without a last name the result is
// "Ann Acme [77]".
std::string customerText(const db::Cursor& header) {
    const std::string first = utf8::trimmed(header.text("oe104"));
    const std::string last = utf8::trimmed(header.text("oe106"));
    const std::string company = utf8::trimmed(header.text("oe107"));
    const std::string po = utf8::trimmed(header.text("oe134"));
    std::string s;
    if (!first.empty()) s += first + " ";
    if (last.empty()) {
        s += company;
    } else {
        s += last;
        if (!company.empty()) s += " [" + company + "]";
    }
    if (!po.empty()) s += " [" + po + "]";
    // The cut counts characters rather than bytes, and a long text can lose its closing bracket.
    return std::string(utf8::leftChars(s, 60));
}

bool isVehicleKey(SearchKey key) {
    switch (key) {
        case SearchKey::Vin:
        case SearchKey::License:
        case SearchKey::Vin8:
        case SearchKey::Vin6:
        case SearchKey::Make:
        case SearchKey::StockNo:
            return true;
        default:
            return false;
    }
}

}  // namespace ro_search
}  // namespace torq::service

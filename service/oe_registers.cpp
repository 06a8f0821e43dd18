// The counter sales register (OE100) and the parts received register
// (OE101) of the repair-order search: their header and detail cursors.
#include "service/oe_registers.h"

#include <algorithm>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "service/opened_table.h"

namespace torq::service {
namespace {

using F = db::FieldDecl;
constexpr const char* kHeader = "header1";
constexpr const char* kDetail = "detail1";

using utf8::trimmed;
// A quantity to the nearest unit, right-aligned in ten.
std::string quantity(const Decimal& q) {
    // Rounds for the print alone: add compares the unrounded quantity with the stock, so the tag
    // and the printed figure can differ in the last unit.
    return utf8::padLeft(q.toString(0), 10);
}

// Puts a single row into `header1`. rpt104 is the heading of the detail column `vin`, which the
// parts received register fills with oe154 for parts documents, so heading and column must change
// together.
void writeHeader(db::Session& session, const RegisterContext& ctx, const std::string& title,
                 const std::string& selection, bool partsModes) {
    db::TableDecl header{
        kHeader,
        {F::character("rpt100", 60), F::character("rpt101", 45), F::character("rpt102", 120),
         F::character("rpt103", 120), F::character("rpt104", 15)}};
    session.createCursor(kHeader, header)
        .append({{"rpt100", Value::character(title)},
                 {"rpt101", Value::character(ctx.dealerName)},
                 {"rpt102", Value::character(ctx.address)},
                 {"rpt103", Value::character(selection)},
                 {"rpt104", Value::character(partsModes ? "Customer Number" : "VIN")}});
}

bool isPartsType(std::string_view type) {
    return type == "PT" || type == "RT";
}

// The parts master and kit components, opened once for the whole register.
class PartsText {
  public:
    // Both tags are set once here, and find and add seek by company and part number in them, so
    // they must stay selected as long as the object is used.
    PartsText(db::Session& session, std::string company)
        : pt001_(session, "pt001", "pt001x"),
          pt006_(session, "pt006", "pt006x"),
          company_(utf8::padRight(company, 5)) {
        pt001_->setOrder("PT001A");
        pt006_->setOrder("PT006A");
    }

    // One line (and its kit components); true when something is on hand.
    bool add(std::string& text, std::string_view part, std::string_view description,
             std::string_view unit, const Decimal& qty, const std::string& dateText) {
        // find leaves pt001 on the part's row, and the `known` test keeps pt121 of some other row
        // from being read when the part is not found. A quantity equal to the stock counts as on
        // hand: 2 wanted with 2 in pt121 is tagged.
        const bool known = find(part);
        const bool onHand = known && qty <= pt001_->decimal("pt121");
        text += utf8::padRight(part, 21) + " ";
        // Both forms fill 38 positions when the month has three letters: 28 of description plus
        // the ten of lineDate. The quantity column therefore stays aligned.
        text += dateText.empty() ? utf8::padRight(description, 38)
                                 : utf8::padRight(description, 28) + dateText;
        text += quantity(qty) + " " + std::string(unit) + " " + (onHand ? "[ON HAND]" : "") + "\r";
        bool any = onHand;
        // A blank part number has no kit to look up. find refuses it too, so such a line is
        // printed but can't get the document listed.
        if (trimmed(part).empty()) return any;
        struct Component {
            std::string number;
            Decimal perKit;
        };
        std::vector<Component> components;
        // The key is five characters of company and 25 of part number. The loop compares both
        // stored fields with it, so it ends at the next kit and does nothing when the part is not
        // a kit.
        const std::string kit = company_ + utf8::padRight(trimmed(part), 25);
        pt006_->seek(kit);
        for (; !pt006_->eof() && pt006_->padded("pt600") + pt006_->padded("pt601") == kit;
             pt006_->skip())
            components.push_back({pt006_->text("pt602"), pt006_->decimal("pt603")});
        // Kits are opened one level deep: a component that is itself a kit is printed as a plain
        // part.
        for (const Component& c : components) {
            text += "<bom> " + utf8::padRight(c.number, 15) + " ";
            // A component without a parts master row prints its number alone and leaves the
            // on-hand result as it was.
            if (!find(c.number)) {
                text += "\r";
                continue;
            }
            // The kit quantity multiplies the component's: 2 per kit and 3 kits need 6, so with 5
            // in pt121 the component is not on hand. pt001 stands on the component's row here,
            // moved there by find.
            const Decimal need = c.perKit * qty;
            const bool componentOnHand = need <= pt001_->decimal("pt121");
            // One component on hand is enough for the whole line to count, even when the kit
            // itself and its other components are short.
            any = any || componentOnHand;
            text += utf8::padRight(pt001_->text("pt102"), 38) + quantity(need) + " " +
                    pt001_->padded("pt103") + " " + (componentOnHand ? "[ON HAND]" : "") + "\r";
        }
        return any;
    }

  private:
    // On true, pt001 stands on the part, and add reads its fields from there. The fields of the
    // row reached must spell the whole key, so a row that merely begins alike is not taken.
    bool find(std::string_view part) {
        const std::string key = company_ + utf8::padRight(trimmed(part), 25);
        return !trimmed(part).empty() && pt001_->seek(key) &&
               pt001_->padded("pt100") + pt001_->padded("pt101") == key;
    }

    OpenedTable pt001_, pt006_;
    std::string company_;
};

// Day and year are filled with zeros to two digits, so day 5 of 2007 gives "05" and "07" and the
// text keeps its width.
std::string lineDate(Date d) {
    const std::string dd = utf8::padLeft(std::to_string(d.day()), 2, "0");
    const std::string yy = utf8::padLeft(std::to_string(d.year() % 100), 2, "0");
    return "(" + dd + monthAbbreviation(d.month()) + "'" + yy + ")";
}

}  // namespace

std::string technicianList(db::Session& session, std::string_view company,
                           std::string_view number) {
    OpenedTable oe002(session, "oe002", "oereg_oe002");
    oe002->setOrder("OE002A");
    // The key is the company in five characters and the number in seven; the walk ends at the
    // first line of another document.
    const std::string key = utf8::padRight(company, 5) + utf8::padRight(number, 7);
    std::vector<std::string> seen;
    oe002->seek(key);
    for (; !oe002->eof() && oe002->padded("oe200") + oe002->padded("oe201") == key; oe002->skip())
        for (const char* f : {"oe211", "oe212"}) {
            const std::string t = trimmed(oe002->text(f));
            // A list searched in sequence keeps the order of first appearance, which a sorted set
            // would lose. Blank technician fields are passed over.
            if (!t.empty() && std::find(seen.begin(), seen.end(), t) == seen.end())
                seen.push_back(t);
        }
    std::string out;
    for (const std::string& t : seen) out += (out.empty() ? "" : ", ") + t;
    // The cut counts characters, not entries, so the last technician of a long list can be printed
    // in part.
    return std::string(utf8::leftChars(out, 80));
}

int printCounterSalesRegister(db::Session& session, const RegisterContext& ctx,
                              const std::vector<SearchRow>& rows, DateRange range,
                              bool partsModes) {
    writeHeader(session, ctx, "COUNTER SALES REGISTER", rangeRegisterText(range), partsModes);
    db::TableDecl detail{
        kDetail,
        {F::character("ro", 7), F::date("ro_date"), F::character("vin", 17),
         F::character("first", 60), F::character("ro_type", 2), F::character("advisor", 5),
         F::character("technicians", 80), F::character("vehicle", 80), F::numeric("recnum", 8)}};
    db::Cursor& out = session.createCursor(kDetail, detail);
    std::vector<db::FieldValues> lines;
    {
        OpenedTable oe001(session, "oe001", "oereg_oe001");
        for (const SearchRow& r : rows) {
            // The list carries record numbers, so each header is fetched again for the advisor and
            // for the number its technicians are sought by. The other columns come from the list
            // row as the search found it. A record number that leads to the end of the table is
            // dropped, and the returned count is lower by it.
            oe001->go(r.recnum);
            if (oe001->eof()) continue;
            lines.push_back({{"ro", Value::character(r.ro)},
                             {"ro_date", Value::date(r.date)},
                             {"vin", Value::character(r.vin)},
                             {"first", Value::character(r.first)},
                             {"ro_type", Value::character(r.type)},
                             {"advisor", Value::character(oe001->text("oe133"))},
                             {"technicians", Value::character(technicianList(
                                                 session, ctx.company, oe001->text("oe101")))},
                             {"vehicle", Value::character(r.vehicle)},
                             {"recnum", Value::numeric(Decimal::fromInt(r.recnum))}});
        }
    }
    // The indexes are positions in the row built above: 4 is ro_type and 0 is ro, so a field put
    // in before them changes the sort. The type is padded to two, which puts a blank type first.
    // Numbers compare as text: "1000" comes before "999".
    std::stable_sort(lines.begin(), lines.end(),
                     [](const db::FieldValues& a, const db::FieldValues& b) {
                         const std::string ka =
                             utf8::padRight(a[4].second.asString(), 2) + a[0].second.asString();
                         const std::string kb =
                             utf8::padRight(b[4].second.asString(), 2) + b[0].second.asString();
                         return ka < kb;
                     });
    for (const db::FieldValues& l : lines) out.append(l);
    session.select(kDetail);
    return static_cast<int>(lines.size());
}

int printPartsReceivedRegister(db::Session& session, const RegisterContext& ctx, bool partsModes,
                               bool closedBasis) {
    writeHeader(session, ctx, "PARTS RECEIVED REGISTER", "{PARTS = ON HAND}", partsModes);
    db::TableDecl detail{
        kDetail,
        {F::character("ro", 7), F::date("ro_date"), F::character("vin", 17),
         F::character("first", 60), F::character("ro_type", 2), F::character("advisor", 5),
         F::character("vehicle", 80), F::memo("parts"), F::numeric("recnum", 8)}};
    db::Cursor& out = session.createCursor(kDetail, detail);
    int count = 0;
    {
        OpenedTable oe001(session, "oe001", "oereg_oe001");
        OpenedTable oe003(session, "oe003", "oe003x");
        OpenedTable oe004(session, "oe004", "oe004x");
        PartsText parts(session, ctx.company);
        oe003->setOrder("OE003A");
        oe004->setOrder("OE004A");
        // The second argument walks the tag backwards, so the latest documents come first; seek
        // then lands on the company's first row in that direction.
        oe001->setOrder(closedBasis ? "OE001H" : "OE001G", true);
        const std::string company = utf8::padRight(ctx.company, 5);
        oe001->seek(company);
        for (; !oe001->eof() && oe001->padded("oe100") == company; oe001->skip()) {
            const std::string type = trimmed(oe001->text("oe146"));
            // In the parts modes oe1f7 is not looked at; otherwise a document with it set is left
            // out.
            const bool take =
                partsModes ? isPartsType(type) : !oe001->logical("oe1f7") && !isPartsType(type);
            if (!take) continue;
            const std::string key = company + oe001->padded("oe101");
            const Date roDate = oe001->date("oe102");
            std::string text;
            bool onHand = false;
            oe003->seek(key);
            // add stands to the left of || so that it runs for each line. The other way round, the
            // first line on hand would stop the text of the lines after it.
            for (; !oe003->eof() && oe003->padded("oe300") + oe003->padded("oe301") == key;
                 oe003->skip())
                onHand = parts.add(text, oe003->text("oe304"), oe003->text("oe305"),
                                   oe003->padded("oe306"), oe003->decimal("oe307"), "") ||
                         onHand;
            oe004->seek(key);
            for (; !oe004->eof() && oe004->padded("oe400") + oe004->padded("oe401") == key;
                 oe004->skip()) {
                const Date d = oe004->date("oe422");
                // The line's own date is printed only when it is set and differs from the
                // document's; otherwise the description gets the full width.
                const std::string dated = d.isEmpty() || d == roDate ? std::string() : lineDate(d);
                onHand = parts.add(text, oe004->text("oe404"), oe004->text("oe405"),
                                   oe004->padded("oe406"), oe004->decimal("oe407"), dated) ||
                         onHand;
            }
            // The text is built before this is known. A listed document shows all its lines, those
            // not on hand as well.
            if (!onHand) continue;
            // recnum is a running number from 1 here, while the counter sales register stores the
            // header's record number in the field of the same name.
            out.append({{"ro", Value::character(oe001->text("oe101"))},
                        {"ro_date", Value::date(roDate)},
                        {"vin", Value::character(isPartsType(type) ? oe001->text("oe154")
                                                                   : oe001->text("oe103"))},
                        {"first", Value::character(customerText(*oe001))},
                        {"ro_type", Value::character(type)},
                        {"advisor", Value::character(oe001->text("oe133"))},
                        {"vehicle", Value::character(vehicleText(*oe001, ctx.dealerType))},
                        {"parts", Value::memo(text)},
                        {"recnum", Value::numeric(Decimal::fromInt(++count))}});
        }
    }
    session.select(kDetail);
    return count;
}

void closeRegister(db::Session& session) {
    // Each alias has its own try, so an error on `header1` doesn't keep `detail1` open and no
    // exception reaches the caller.
    for (const char* alias : {kHeader, kDetail}) {
        try {
            session.close(alias);
        } catch (...) {
        }
    }
}

}  // namespace torq::service

// The journal listings and the sales and advertising journals' erasing.
#include "marketing/jr100.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>
#include <vector>

#include "marketing/jr_setup.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::marketing {

namespace {

using F = db::FieldDecl;
using utf8::trimmed;

// Aliases of the work cursors a listing leaves open. The due-date journals (2B, 2C, 2D) use
// RESULTSx; the other types and both buildJr200 journals use RESULTS. The chosen alias is returned
// in the listing so that closeJournalListing knows which one to close.
constexpr const char* kResults = "RESULTS";
constexpr const char* kOrdered = "RESULTSx";

std::string right(const db::Cursor& c, const char* f) {
    return c.text(f);  // trailing blanks removed
}

// Month and day are padded to two digits and the year to four, so 5 March 2026 gives 03/05/2026,
// ten characters in a buffer of sixteen.
std::string mmddyyyy(Date d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month(), d.day(), d.year());
    return buf;
}

// The model year as a number without blanks (0 when none), make and model.
std::string vehicleText(const db::Cursor& c) {
    // The blanks between the parts stay even when a part is empty, so a record without year or
    // make starts with "0" and two blanks before the model.
    return c.decimal("cu145").rounded(0).toString() + " " + right(c, "cu146") + " " +
           right(c, "cu147");
}

// Separators are written whether or not their part is filled: with cu107 empty, "12 Main St" is
// followed by a blank and then the comma. The caller picks what stands before the last part: three
// blanks for the due-date journals, a comma and a blank for the rest.
std::string addressText(const db::Cursor& c, const char* beforePostal) {
    return right(c, "cu106") + " " + right(c, "cu107") + ", " + right(c, "cu108") + ", " +
           right(c, "cu109") + beforePostal + right(c, "cu111");
}

// First name, " " + initial + " " (a single blank without initial), last name.
std::string listName(const db::Cursor& c) {
    // "Ann", "J", "Lee" gives "Ann J Lee", and without an initial "Ann Lee". At full widths the
    // result is 20 + 1 + 5 + 1 + 20 = 47 characters, which is the width of the name field in the
    // cursors.
    const std::string initial = right(c, "cu103");
    return right(c, "cu102") + (trimmed(initial).empty() ? " " : " " + initial + " ") +
           right(c, "cu104");
}

// The company's texts repeated on each listing row.
struct Company {
    std::string name, place;  // rpt101, rpt102
};

// Looks the company up by its padded code. A company not on file gives two empty strings, so the
// listing is still built, with blank headings.
Company companyOf(db::Session& session, const std::string& company) {
    db::ScopedTable de001(session, "de001", "jr100_de001", "DE001A");
    if (!de001->seek(company)) return {};
    return {right(*de001, "de101"), right(*de001, "de104") + ", " + right(*de001, "de105")};
}

// The company's journal rows of `type` made by `user`, in table order, with
// the record number of their customer and vehicle record.
std::vector<std::pair<long long, long long>> userRows(db::Session& session,
                                                      const std::string& company,
                                                      const std::string& user,
                                                      const std::string& type,
                                                      const std::string& makeModel) {
    // Pairs hold the jr001 record number first and the cu001 record number second. Callers open
    // their own cursors on both tables and go straight to these records, so the scoped cursors
    // here can close on return.
    std::vector<std::pair<long long, long long>> out;
    // No index is named, so the walk follows table order, and that order decides ties in the later
    // sorts.
    db::ScopedTable journal(session, "jr001", "jr100_jr001", "");
    db::ScopedTable customers(session, "cu001", "jr100_cu001", "CU001A");
    for (journal->goTop(); !journal->eof(); journal->skip()) {
        // Company and type are compared at full width, so the arguments must already be padded to
        // 5 and 2 characters: "5 " matches where "5" would not. The user is compared without
        // blanks and must arrive trimmed.
        if (journal->padded("jr100") != company || journal->padded("jr101") != type ||
            trimmed(journal->text("jr103")) != user)
            continue;
        // A journal row whose customer is not on file is left out, which lets callers go to the
        // customer record without checking.
        if (!customers->seek(company + journal->padded("jr102"))) continue;
        // An empty make and model code means no filter; otherwise cu150 must equal it exactly once
        // trimmed.
        if (!makeModel.empty() && trimmed(customers->text("cu150")) != makeModel) continue;
        out.push_back({journal->recno(), customers->recno()});
    }
    return out;
}

// Fields of the RESULTS cursor for every type except 2E and the due-date journals. The two journal
// fields are added only on request, and buildJr100 must fill them under the same condition.
std::vector<F> shapeBFields(bool withJournal) {
    std::vector<F> f = {F::character("name", 47),    F::character("cu105", 45),
                        F::character("cu101", 17),   F::character("cu112", 17),
                        F::character("cu113", 17),   F::character("cu114", 17),
                        F::character("address", 160), F::character("vehicle", 60),
                        F::character("cu117", 40),   F::date("cu159"),
                        F::date("cu162"),            F::character("rpt101", 45),
                        F::character("rpt102", 30)};
    if (withJournal) {
        f.push_back(F::character("jr101", 2));
        f.push_back(F::character("jr105", 3));
    }
    return f;
}

}  // namespace

// The module name must match exactly; any other text gets the general title.
std::string journalModuleTitle(const std::string& module) {
    if (module == "SALES") return "Journals for Sales Letters";
    if (module == "MARKETING") return "Advertising Journals";
    return "{Journals}";
}

// Builds one journal listing in a work cursor: the arguments are normalised, the type picks the
// layout, userRows finds the records, and one of two row shapes is filled, sorted and appended. An
// empty alias in the result means that no cursor was created, either because the type is unknown
// or because nothing matched.
JournalListing buildJr100(db::Session& session, const std::string& companyCode,
                          const std::string& userId, const std::string& typeCode,
                          const std::string& makeModelCode) {
    // Padding matters twice: for the comparison with padded fields in userRows and for the index
    // keys built by putting the company in front.
    const std::string company = utf8::padRight(utf8::trim(companyCode), 5);
    const std::string user = trimmed(userId);
    // A one-character code becomes two, so "5" finds the "5 " layout and the "5 " journal rows.
    const std::string type = utf8::padRight(typeCode, 2);
    const std::string makeModel = trimmed(makeModelCode);
    JournalListing out;
    // The title does double duty: it is the heading of the three due-date journals, and being null
    // sends every other type to the second shape further down.
    const char* title = type == "2B"   ? "APPOINTMENT JOURNAL"
                        : type == "2C" ? "REMINDER JOURNAL"
                        : type == "2D" ? "POTENTIAL LOST CUSTOMER JOURNAL"
                                       : nullptr;
    static const std::vector<std::pair<std::string, std::string>> layouts = {
        {"2A", "JR002AS"}, {"2B", "JR002B"}, {"2C", "JR002B"}, {"2D", "JR002D"},
        {"2E", "JR002E"},  {"5 ", "JR004"},  {"6 ", "JR006"},  {"7 ", "JR007"}};
    const auto layout = std::find_if(layouts.begin(), layouts.end(),
                                     [&](const auto& l) { return l.first == type; });
    if (layout == layouts.end()) return out;
    // Set before any rows are looked for, so a known type without rows still returns its layout,
    // with an empty alias.
    out.layout = layout->second;
    const auto rows = userRows(session, company, user, type, makeModel);
    if (rows.empty()) return out;
    const Company co = companyOf(session, company);
    // Opened without an index because these cursors are only moved by record number.
    db::ScopedTable customers(session, "cu001", "jr100_customers", "");
    db::ScopedTable journal(session, "jr001", "jr100_rows", "");

    if (title) {
        // Shape A, ordered into RESULTSx.
        struct Row {
            // Sort keys are kept beside the field values, so ordering never has to search the
            // values. The due day is cu157 as a day number.
            int32_t due;
            std::string last, first, initial, companyName;
            db::FieldValues values;
        };
        std::vector<Row> built;
        db::ScopedTable history(session, "hi001", "jr100_hi001", "HI001A");
        for (const auto& [jr, cu] : rows) {
            customers->go(cu);
            const db::Cursor& c = *customers;
            std::string services;
            // The same company and record key that HI001A is ordered by. The seek lands on the
            // first history row, and the walk stops as soon as the key changes.
            const std::string key = company + c.padded("cu101");
            if (history->seek(key))
                for (; !history->eof() && history->padded("hi100") + history->padded("hi101") == key;
                     history->skip())
                    if (trimmed(history->text("hi106")) == "SRV")
                        services += mmddyyyy(history->date("hi103")) + " [$" +
                                    history->decimal("hi120").rounded(2).toString() + "],  ";
            // cu105 wins when filled. Otherwise the name is built last name first: "Lee", "Ann",
            // "J" gives "Lee, Ann J".
            std::string name = trimmed(c.text("cu105"));
            if (name.empty())
                name = trimmed(c.text("cu104")) + ", " + trimmed(c.text("cu102")) + " " +
                       trimmed(c.text("cu103"));
            // These three fields are 12 wide in RESULTSx but 17 in the other listings, so only the
            // first 12 characters are kept.
            const auto cut = [&](const char* f) {
                return Value::character(std::string(utf8::leftChars(c.padded(f), 12)));
            };
            // The keys are due day, last name, first name, initial and cu105, in the order the
            // sort compares them. The services text is a memo because it grows with each visit:
            // one of 45.25 on 5 March 2026 adds "03/05/2026 [$45.25],  ", and the separator also
            // follows the last one. The recnum field carries the journal row's record number, not
            // the customer's.
            Row r{c.date("cu157").dayNumber(), c.text("cu104"), c.text("cu102"), c.text("cu103"),
                  c.text("cu105"),
                  {{"rpt100", Value::character(title)},
                   {"cu101", Value::character(c.text("cu101"))},
                   {"cu102", Value::character(c.text("cu102"))},
                   {"cu103", Value::character(c.text("cu103"))},
                   {"cu104", Value::character(c.text("cu104"))},
                   {"cu105", Value::character(c.text("cu105"))},
                   {"cu112", cut("cu112")},
                   {"cu113", cut("cu113")},
                   {"cu114", cut("cu114")},
                   {"cu117", Value::character(c.text("cu117"))},
                   {"cu155", Value::numeric(c.decimal("cu155"))},
                   {"cu156", Value::numeric(c.decimal("cu156"))},
                   {"cu157", Value::date(c.date("cu157"))},
                   {"cu159", Value::date(c.date("cu159"))},
                   {"xname", Value::character(std::string(utf8::leftChars(name, 60)))},
                   {"xaddress",
                    Value::character(std::string(utf8::leftChars(addressText(c, "   "), 60)))},
                   {"xvehicle", Value::character(std::string(utf8::leftChars(vehicleText(c), 60)))},
                   {"xservices", Value::memo(services)},
                   {"recnum", Value::numeric(Decimal::fromInt(jr))},
                   {"rpt101", Value::character(co.name)}}};
            built.push_back(std::move(r));
        }
        // Names count only between customers due on the same day, and rows equal in all five keys
        // stay in table order.
        std::stable_sort(built.begin(), built.end(), [](const Row& a, const Row& b) {
            return std::tie(a.due, a.last, a.first, a.initial, a.companyName) <
                   std::tie(b.due, b.last, b.first, b.initial, b.companyName);
        });
        // The cursor has no index, so its order is the order of appending; the sort must come
        // first. Field names here must match those in the values above.
        db::Cursor& cursor = session.createCursor(
            kOrdered,
            db::TableDecl(kOrdered,
                          {F::character("rpt100", 45), F::character("cu101", 17),
                           F::character("cu102", 20), F::character("cu103", 5),
                           F::character("cu104", 20), F::character("cu105", 45),
                           F::character("cu112", 12), F::character("cu113", 12),
                           F::character("cu114", 12), F::character("cu117", 40),
                           F::numeric("cu155", 3), F::numeric("cu156", 7), F::date("cu157"),
                           F::date("cu159"), F::character("xname", 60),
                           F::character("xaddress", 60), F::character("xvehicle", 60),
                           F::memo("xservices"), F::numeric("recnum", 8),
                           F::character("rpt101", 45)}));
        for (const Row& r : built) cursor.append(r.values);
        cursor.goTop();
        out.alias = kOrdered;
        out.rows = static_cast<long long>(built.size());
        return out;
    }

    // Both branches below fill this one row type. The keys are plain text, which lets a date in
    // year-month-day form sort correctly beside names: "20260305" comes before "20260401".
    struct Row {
        std::string key1, key2, key3;
        db::FieldValues values;
    };
    std::vector<Row> built;
    std::vector<F> fields;
    // Type 2E lists service visits rather than journal rows: the journal only tells which
    // customers to look at, and each of their matching history rows becomes a line.
    if (type == "2E") {
        fields = {F::character("name", 47), F::character("cu105", 45), F::character("hi101", 17),
                  F::numeric("hi111", 7),   F::date("hi103"),          F::character("hi110", 10),
                  F::numeric("hi112", 11, 2), F::character("rpt101", 45),
                  F::character("rpt102", 30)};
        db::ScopedTable history(session, "hi001", "jr100_hi001", "HI001A");
        // A customer with two journal rows of this type has the same history walked twice;
        // remembering what was listed keeps each visit from appearing again.
        std::set<std::vector<std::string>> seen;
        for (const auto& [jr, cu] : rows) {
            customers->go(cu);
            const db::Cursor& c = *customers;
            const std::string key = company + c.padded("cu101");
            if (!history->seek(key)) continue;
            for (; !history->eof() && history->padded("hi100") + history->padded("hi101") == key;
                 history->skip()) {
                // Only service rows whose hi118 is this user count; a customer may have other
                // visits that stay off the list.
                if (trimmed(history->text("hi106")) != "SRV" ||
                    trimmed(history->text("hi118")) != user)
                    continue;
                const Date visit = history->date("hi103");
                // Two visits count as one when all seven values agree, even if they are separate
                // history rows. A difference in just the amount keeps both.
                const std::vector<std::string> distinct = {
                    listName(c), c.text("cu105"), history->text("hi101"),
                    history->decimal("hi111").toString(), visit.toDtos(), history->text("hi110"),
                    history->decimal("hi112").toString()};
                // insert reports false in second when the combination is already there.
                if (!seen.insert(distinct).second) continue;
                // Ordered by visit date, then last name, then cu105.
                built.push_back({visit.toDtos(), c.text("cu104"), c.text("cu105"),
                                 {{"name", Value::character(listName(c))},
                                  {"cu105", Value::character(c.text("cu105"))},
                                  {"hi101", Value::character(history->text("hi101"))},
                                  {"hi111", Value::numeric(history->decimal("hi111"))},
                                  {"hi103", Value::date(visit)},
                                  {"hi110", Value::character(history->text("hi110"))},
                                  {"hi112", Value::numeric(history->decimal("hi112"))},
                                  {"rpt101", Value::character(co.name)},
                                  {"rpt102", Value::character(co.place)}}});
            }
        }
    } else {
        // Type 2A has no journal columns; 5, 6 and 7 carry the journal's type and code as well.
        const bool withJournal = type != "2A";
        fields = shapeBFields(withJournal);
        for (const auto& [jr, cu] : rows) {
            customers->go(cu);
            // Both cursors must stand on this pair's records before the values are read, since
            // jr105 comes from the journal row.
            journal->go(jr);
            const db::Cursor& c = *customers;
            db::FieldValues v = {
                {"name", Value::character(listName(c))},
                {"cu105", Value::character(c.text("cu105"))},
                {"cu101", Value::character(c.text("cu101"))},
                {"cu112", Value::character(c.text("cu112"))},
                {"cu113", Value::character(c.text("cu113"))},
                {"cu114", Value::character(c.text("cu114"))},
                {"address", Value::character(addressText(c, ", "))},
                {"vehicle", Value::character(std::string(utf8::leftChars(vehicleText(c), 60)))},
                {"cu117", Value::character(c.text("cu117"))},
                {"cu159", Value::date(c.date("cu159"))},
                {"cu162", Value::date(c.date("cu162"))},
                {"rpt101", Value::character(co.name)},
                {"rpt102", Value::character(co.place)}};
            // Same condition as in shapeBFields, so values are given only for fields the cursor
            // has.
            if (withJournal) {
                v.push_back({"jr101", Value::character(journal->padded("jr101"))});
                v.push_back({"jr105", Value::character(journal->text("jr105"))});
            }
            // The third key is left empty here, so customers with the same last name and cu105
            // keep table order.
            built.push_back({c.text("cu104"), c.text("cu105"), std::string(), std::move(v)});
        }
    }
    // Reached with nothing built when a 2E user's customers have no matching visits; no cursor is
    // created and the alias stays empty.
    if (built.empty()) return out;
    std::stable_sort(built.begin(), built.end(), [](const Row& a, const Row& b) {
        return std::tie(a.key1, a.key2, a.key3) < std::tie(b.key1, b.key2, b.key3);
    });
    // The field list is the one chosen by the branch that ran, so RESULTS has different columns
    // for 2E than for the other types.
    db::Cursor& cursor = session.createCursor(kResults, db::TableDecl(kResults, fields));
    for (const Row& r : built) cursor.append(r.values);
    cursor.goTop();
    out.alias = kResults;
    out.rows = static_cast<long long>(built.size());
    return out;
}

// Builds the follow-up or advertising journal. The first character of the mode picks the journal
// type and the second the layout: "3D" reads type "3 " rows for layout JR001D. Any other mode
// returns an empty listing.
JournalListing buildJr200(db::Session& session, const std::string& companyCode,
                          const std::string& userId, const std::string& mode) {
    const std::string company = utf8::padRight(utf8::trim(companyCode), 5);
    const std::string user = trimmed(userId);
    JournalListing out;
    if (mode != "1S" && mode != "1D" && mode != "3S" && mode != "3D") return out;
    const bool advertising = mode[0] == '3';
    out.layout = mode[1] == 'S' ? "JR001S" : "JR001D";
    // The empty last argument turns off the make and model filter.
    const auto rows = userRows(session, company, user, advertising ? "3 " : "1 ", {});
    if (rows.empty()) return out;
    const Company co = companyOf(session, company);
    db::ScopedTable customers(session, "cu001", "jr200_customers", "");
    db::ScopedTable journal(session, "jr001", "jr200_rows", "");
    db::ScopedTable templates(session, "le002", "jr200_le002", "LE002A");
    db::ScopedTable members(session, "mk001", "jr200_mk001", "MK001A");

    // The three keys serve the advertising order only.
    struct Row {
        std::string campaign, postal, last;
        db::FieldValues values;
    };
    std::vector<Row> built;
    // A vehicle is called once per campaign: the campaign run and the
    // advertising labels' update each write a journal row for it, which
    // would otherwise list it twice under the one search description.
    std::set<std::tuple<std::string, std::string, std::string, std::string>> listed;
    for (const auto& [jr, cu] : rows) {
        customers->go(cu);
        journal->go(jr);
        const db::Cursor& c = *customers;
        // Trimmed for comparing; the template seek pads it back to 3 characters to fit the index
        // key.
        const std::string letter = trimmed(journal->text("jr105"));
        std::vector<std::string> descriptions;
        // The company's templates of the code, one line each.
        if (!letter.empty() && templates->seek(company + utf8::padRight(letter, 3)))
            for (; !templates->eof() && templates->padded("le200") == company &&
                   trimmed(templates->text("le201")) == letter;
                 templates->skip())
                descriptions.push_back(templates->text("le202"));
        // A journal row without a code, or with one that has no template, still needs one pass of
        // the loop below, so it is listed with a blank description.
        if (descriptions.empty()) descriptions.push_back({});
        // For advertising, every membership row of the vehicle adds a campaign, and a vehicle with
        // none gets no line at all.
        std::vector<std::string> campaigns;
        if (advertising) {
            const std::string key = company + c.padded("cu101");
            if (members->seek(key))
                for (; !members->eof() && members->padded("mk100") + members->padded("mk103") == key;
                     members->skip())
                    campaigns.push_back(members->text("mk101"));
        } else {
            // A single blank campaign makes the outer loop run once for a follow-up row.
            campaigns.push_back(" ");
        }
        // Unlike listName, the blanks on both sides of the initial are fixed, so without one "Ann"
        // and "Lee" stand two blanks apart.
        const std::string name = right(c, "cu102") + " " + right(c, "cu103") + " " + right(c, "cu104");
        // Every campaign is paired with every description: two campaigns and three templates give
        // six lines for one journal row, before repeats are dropped.
        for (const std::string& campaign : campaigns)
            for (const std::string& description : descriptions) {
                // Only advertising lines are checked for repeats; two follow-up rows for the same
                // customer are both listed. The code and description are part of the key, so the
                // same vehicle in the same campaign appears again under a different letter.
                if (advertising &&
                    !listed.emplace(trimmed(campaign), c.padded("cu101"), letter, description)
                         .second)
                    continue;
                // cu104 and cu111 are filled for advertising and left empty for follow-up, while
                // both journals share one set of columns.
                built.push_back(
                    {campaign, c.text("cu111"), c.text("cu104"),
                     {{"name", Value::character(name)},
                      {"cu105", Value::character(c.text("cu105"))},
                      {"cu101", Value::character(c.text("cu101"))},
                      {"cu112", Value::character(c.text("cu112"))},
                      {"cu113", Value::character(c.text("cu113"))},
                      {"cu114", Value::character(c.text("cu114"))},
                      {"address", Value::character(addressText(c, ", "))},
                      {"vehicle",
                       Value::character(std::string(utf8::leftChars(vehicleText(c), 60)))},
                      {"cu117", Value::character(c.text("cu117"))},
                      {"cu159", Value::date(c.date("cu159"))},
                      {"rpt100", Value::character(advertising ? "ADVERTISING JOURNALS"
                                                              : "FOLLOW-UP JOURNALS")},
                      {"rpt101", Value::character(co.name)},
                      {"rpt102", Value::character(co.place)},
                      {"cu104", Value::character(advertising ? c.text("cu104") : "")},
                      {"cu111", Value::character(advertising ? c.text("cu111") : "")},
                      {"mk101", Value::character(campaign)},
                      {"jr105", Value::character(letter)},
                      {"le202", Value::character(description)}}});
            }
    }
    if (built.empty()) return out;
    // Advertising is grouped by campaign, then cu111, then last name. Follow-up lines keep the
    // journal's table order.
    if (advertising)
        std::stable_sort(built.begin(), built.end(), [](const Row& a, const Row& b) {
            return std::tie(a.campaign, a.postal, a.last) < std::tie(b.campaign, b.postal, b.last);
        });
    // Appended in the order reached above, then set to the top so that the caller starts at the
    // first line.
    db::Cursor& cursor = session.createCursor(
        kResults,
        db::TableDecl(kResults,
                      {F::character("name", 47), F::character("cu105", 45),
                       F::character("cu101", 17), F::character("cu112", 17),
                       F::character("cu113", 17), F::character("cu114", 17),
                       F::character("address", 160), F::character("vehicle", 60),
                       F::character("cu117", 40), F::date("cu159"), F::character("rpt100", 45),
                       F::character("rpt101", 45), F::character("rpt102", 30),
                       F::character("cu104", 20), F::character("cu111", 11),
                       F::character("mk101", 50), F::character("jr105", 3),
                       F::character("le202", 30)}));
    for (const Row& r : built) cursor.append(r.values);
    cursor.goTop();
    out.alias = kResults;
    out.rows = static_cast<long long>(built.size());
    return out;
}

// Does nothing for a listing that made no cursor or whose cursor is already closed, so it can be
// called after any build and more than once.
void closeJournalListing(db::Session& session, const JournalListing& listing) {
    if (!listing.alias.empty() && session.isOpen(listing.alias)) session.close(listing.alias);
}

// Erases through the service journals' own routine, limited to one type: "1 " for SALES and "3 "
// for MARKETING, the same types buildJr200 lists. Any other module returns 0 before anything is
// touched.
long long eraseModuleJournal(db::Session& session, const std::string& company,
                             const std::string& user, const std::string& module) {
    if (module != "SALES" && module != "MARKETING") return 0;
    ServiceJournals erase;
    erase.company = company;
    erase.user = user;
    // The type keeps its trailing blank because the codes are two characters wide.
    erase.types = {module == "SALES" ? "1 " : "3 "};
    return eraseServiceJournals(session, erase);
}

}  // namespace torq::marketing

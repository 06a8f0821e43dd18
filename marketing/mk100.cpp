// The campaign result report.
#include "marketing/mk100.h"

#include <map>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::marketing {

namespace {

using utf8::trimmed;

struct Visit {
    Date date;
    Decimal amount;
};

// A vehicle's history as the report reads it.
struct Vehicle {
    // Stays false when no customer row matches the vehicle; mk100 then leaves that vehicle out of
    // the groups, except in the report by date, which works from history alone.
    bool found = false;
    std::string value;  // the grouping value of its customer record
    std::vector<Visit> visits;
    std::vector<Date> events;  // every row's date
};

// One row of the report while it is being counted. In the report by date, letters holds the number
// of history rows on that day instead of membership rows.
struct Group {
    long long letters = 0, visits = 0;
    Decimal amount;
};

// Builds the key that the groups are counted and sorted under. Type 5 puts three characters of
// cu109 before cu108, so the rows sort by cu109 first and labelOf can split the key again at
// position 3. Type 0 and codes without a case use the first three characters of cu111. mk100
// ignores the value for type 4.
std::string groupingValue(const db::Cursor& c, int type) {
    switch (type) {
        case 1: return c.value("cu145").asDecimal().toString(0);
        case 2: return c.padded("cu146");
        case 3: return c.padded("cu147");
        case 5: return utf8::padRight(utf8::leftChars(c.padded("cu109"), 3), 3) + c.padded("cu108");
        default: return std::string(utf8::leftChars(c.padded("cu111"), 3));
    }
}

// Turns a group key into the printed text, at most 25 characters to fit tmp100. For type 5 the key
// "ON Toronto" becomes "Toronto, ON". A type 1 value of "0" prints as blank, and a type 4 key
// prints as its eight date digits.
std::string labelOf(const std::string& value, int type) {
    if (type == 5)
        return std::string(utf8::leftChars(
            trimmed(value.substr(3)) + ", " + trimmed(value.substr(0, 3)), 25));
    if (type == 1) return value == "0" ? std::string() : value;
    return std::string(utf8::leftChars(value, 25));
}

// Cuts the YYYYMMDD text apart, so 20240315 becomes 03/15/2024. An empty date gives blanks of the
// same ten-character width, which keeps the FROM ... TO line aligned.
std::string mdy(Date d) {
    if (d.isEmpty()) return "  /  /    ";
    const std::string s = d.toDtos();
    return s.substr(4, 2) + "/" + s.substr(6, 2) + "/" + s.substr(0, 4);
}

// Visits as a whole percentage of letters: 30 visits on 120 letters give 25. It can pass 100,
// since one vehicle may visit several times in the window. The zero test keeps the division
// defined for a date group without letters.
Decimal retention(long long visits, long long letters) {
    if (letters == 0) return Decimal();
    return (Decimal::fromInt(visits) * Decimal::fromInt(100) / Decimal::fromInt(letters)).rounded(0);
}

// The widths here match the cuts made in labelOf and in mk100 (25 for tmp100 and rpt102, 45 for
// rpt101, 50 for rpt105), so change them together.
db::TableDecl resultsDecl() {
    using F = db::FieldDecl;
    return db::TableDecl(kCampaignResults,
                         {F::character("tmp100", 25), F::numeric("tmp101", 6),
                          F::numeric("tmp102", 6), F::numeric("tmp103", 9, 2),
                          F::numeric("tmp104", 14, 2), F::character("rpt100", 60),
                          F::character("rpt101", 45), F::character("rpt102", 25),
                          F::character("rpt103", 15), F::character("rpt104", 20),
                          F::character("rpt105", 50), F::character("rpt106", 50)});
}

}  // namespace

// Grouping by description and date folds the many membership rows of a campaign into one entry.
std::vector<Campaign> campaigns(db::Session& session, const std::string& company,
                                long long offset, long long limit) {
    db::Query q(session);
    q.from("mk001")
        .where("mk100", db::CompareOp::Equal, Value::character(trimmed(company)))
        .select("mk101")
        .select("mk102")
        .groupBy("mk101")
        .groupBy("mk102")
        .orderBy("mk102", true)
        .orderBy("mk101");
    // The query has to deliver the skipped rows too: offset 20 and limit 10 read 30 rows, and the
    // callback drops the first 20. Without a limit the offset still applies.
    if (limit > 0) q.limit(offset + limit);
    std::vector<Campaign> out;
    long long seen = 0;
    q.each([&](const std::vector<Value>& row) {
        if (seen++ < offset) return;
        out.push_back({trimmed(row[0].asString()), row[1].asDate()});
    });
    return out;
}

// Trims and capitalises a copy before the look-up, so the map keys must be written in capitals.
int getreporttype(const std::string& name) {
    std::string n = trimmed(name);
    utf8::toUpper(n);
    static const std::map<std::string, int> types = {
        {"BY POSTAL CODE", 0}, {"BY VEHICLE YEAR", 1},   {"BY VEHICLE MAKE", 2},
        {"BY VEHICLE MODEL", 3}, {"BY DATE", 4},         {"BY CITY, PROVINCE", 5},
        {"BY CITY, STATE", 5},  {"BY OP CODE", 6}};
    const auto found = types.find(n);
    return found == types.end() ? 0 : found->second;
}

// Each name offered here must also be a key in getreporttype, or choosing it would silently run
// the postal code report.
std::vector<std::string> reportTypeNames(bool usa) {
    return {usa ? "BY CITY, STATE" : "BY CITY, PROVINCE", "BY POSTAL CODE", "BY VEHICLE YEAR",
            "BY VEHICLE MAKE", "BY VEHICLE MODEL"};
}

// The open test lets this be called at any time, including before the first report and after a run
// that built nothing.
void closeCampaignResults(db::Session& session) {
    if (session.isOpen(kCampaignResults)) session.close(kCampaignResults);
}

// Works in three stages: the membership rows give the vehicles, the customer and history reads
// fill them, and the groups are then counted in memory and written out. The results cursor is
// created only in the last stage, so earlier returns have nothing to close.
long long mk100(db::Session& session, const CampaignReport& r, framework::RunProgress* progress) {
    // Drops the previous report first, so a run that returns 0 or -1 does not leave old rows under
    // the same alias.
    closeCampaignResults(session);
    const std::string company = trimmed(r.company);
    const std::string key = utf8::padRight(company, 5);
    // The campaign's rows: one letter each.
    std::vector<std::string> members;
    {
        db::Query q(session);
        q.from("mk001")
            .where("mk100", db::CompareOp::Equal, Value::character(company))
            .where("mk102", db::CompareOp::Equal, Value::date(r.runDate))
            .select("mk101")
            .select("mk103");
        const std::string description = trimmed(r.description);
        q.each([&](const std::vector<Value>& row) {
            // Repeated vehicles are kept on purpose, as each membership row counts as one letter.
            if (trimmed(row[0].asString()) == description) members.push_back(row[1].asString());
        });
    }
    if (progress) progress->begin(QStringLiteral("Campaign letters"), static_cast<long long>(members.size()));
    if (members.empty()) return 0;
    // The campaign's vehicles, then their customer records and history rows
    // each in one read of the company's rows (no look-up per vehicle).
    std::map<std::string, Vehicle> vehicles;
    // Keys are trimmed and padded to 17 characters here and in each later look-up; a different
    // form would miss the vehicle. Repeated vehicles share one entry.
    for (const std::string& vin : members) vehicles.try_emplace(utf8::padRight(utf8::trimRight(vin), 17));
    if (progress && progress->stopRequested()) return -1;
    {
        db::Query q(session);
        q.from("cu001").where("cu100", db::CompareOp::Equal, Value::character(company));
        for (const char* f : {"cu101", "cu108", "cu109", "cu111", "cu145", "cu146", "cu147"})
            q.select(f);
        q.into("mk100_customers");
        db::Cursor& c = session.cursor("mk100_customers");
        for (c.goTop(); !c.eof(); c.skip()) {
            const auto at = vehicles.find(utf8::padRight(c.text("cu101"), 17));
            // The first customer row read for a vehicle decides its group; further rows with the
            // same cu101 are ignored.
            if (at == vehicles.end() || at->second.found) continue;
            at->second.found = true;
            at->second.value = groupingValue(c, r.type);
        }
        session.close("mk100_customers");
    }
    if (progress && progress->stopRequested()) return -1;
    {
        db::Query q(session);
        q.from("hi001").where("hi100", db::CompareOp::Equal, Value::character(company));
        // Other types than the visit date read the visits alone.
        if (r.type != 4) q.where("hi106", db::CompareOp::Equal, Value::character("SRV"));
        // The callback reads these by position: vehicle, date, row type, amount. Keep both in
        // step.
        q.select("hi101").select("hi103").select("hi106").select("hi112");
        q.each([&](const std::vector<Value>& row) {
            const auto at = vehicles.find(utf8::padRight(utf8::trimRight(row[0].asString()), 17));
            if (at == vehicles.end()) return;
            const Date on = row[1].asDate();
            // Only the report by date uses the events; they include rows that are not visits,
            // because that type reads history without the "SRV" filter.
            at->second.events.push_back(on);
            if (trimmed(row[2].asString()) == "SRV")
                at->second.visits.push_back({on, row[3].asDecimal()});
        });
    }
    if (progress && progress->stopRequested()) return -1;
    // Both ends of the window count.
    const auto inWindow = [&](Date d) { return d >= r.from && d <= r.to; };
    std::map<std::string, Group> groups;
    for (const std::string& vin : members) {
        const Vehicle& v = vehicles.at(utf8::padRight(utf8::trimRight(vin), 17));
        if (r.type == 4) {
            // Any visit date opens a group, even outside the window. Such a group shows letters
            // but no visits. The YYYYMMDD key makes the map run in date order.
            for (const Visit& visit : v.visits) groups.try_emplace(visit.date.toDtos());
            continue;
        }
        if (!v.found) continue;
        Group& g = groups[v.value];
        // A vehicle on two membership rows adds two letters and its visits twice, so the retention
        // ratio is not skewed by the repeat.
        ++g.letters;
        for (const Visit& visit : v.visits)
            if (inWindow(visit.date)) {
                ++g.visits;
                g.amount = g.amount + visit.amount;
            }
    }
    // A second pass is needed because a history row of one vehicle may fall on a date that only a
    // later vehicle's visit opens; all groups must exist before rows are counted.
    if (r.type == 4)
        for (const std::string& vin : members) {
            const Vehicle& v = vehicles.at(utf8::padRight(utf8::trimRight(vin), 17));
            for (Date d : v.events) {
                const auto g = groups.find(d.toDtos());
                if (g != groups.end()) ++g->second.letters;
            }
            for (const Visit& visit : v.visits)
                if (inWindow(visit.date)) {
                    // The first pass made a group for each visit date, so at() finds it.
                    Group& g = groups.at(visit.date.toDtos());
                    ++g.visits;
                    g.amount = g.amount + visit.amount;
                }
        }
    if (groups.empty()) return 0;

    std::string title, caption;
    switch (r.type) {
        case 1: title = "VEHICLE YEAR"; break;
        case 2: title = "VEHICLE MAKE"; break;
        case 3: title = "VEHICLE MODEL"; break;
        case 4: title = "DATE"; break;
        case 5: title = r.usa ? "CITY, STATE" : "CITY, PROVINCE"; break;
        default: title = "POSTAL CODE"; break;
    }
    // The caption keeps the short form ("DATE") for rpt103 before the title gets its prefix for
    // rpt100.
    caption = title;
    title = "ADVERTISING ANALYSIS BY " + title;
    const std::string place = trimmed(r.city) + ", " + trimmed(r.province);
    db::Cursor& results = session.createCursor(kCampaignResults, resultsDecl());
    if (progress) progress->begin(QStringLiteral("Grouping values"), static_cast<long long>(groups.size()));
    long long done = 0;
    for (const auto& [value, g] : groups) {
        if (progress) {
            // Adding half the total rounds to the nearest percent: with 3 groups the steps show
            // 33, 67 and 100. The increment of done happens here and progressed() below relies on
            // it.
            progress->setStatus(QStringLiteral("Percent complete: %1%")
                                    .arg((++done * 100 + groups.size() / 2) / groups.size()));
            if (!progress->progressed(done)) {
                // A cancelled run must not leave a half-filled cursor behind.
                closeCampaignResults(session);
                return -1;
            }
        }
        // The header texts are the same on every row; only the tmp fields differ by group.
        results.append({{"tmp100", Value::character(labelOf(value, r.type))},
                        {"tmp101", Value::numeric(Decimal::fromInt(g.letters))},
                        {"tmp102", Value::numeric(Decimal::fromInt(g.visits))},
                        {"tmp103", Value::numeric(retention(g.visits, g.letters))},
                        {"tmp104", Value::numeric(g.amount.rounded(2))},
                        {"rpt100", Value::character(title)},
                        {"rpt101", Value::character(std::string(utf8::leftChars(trimmed(r.companyName), 45)))},
                        {"rpt102", Value::character(std::string(utf8::leftChars(place, 25)))},
                        {"rpt103", Value::character(caption)},
                        {"rpt104", Value::character("UserID")},
                        {"rpt105", Value::character(std::string(utf8::leftChars(trimmed(r.description), 50)))},
                        {"rpt106", Value::character("FROM " + mdy(r.from) + " TO " + mdy(r.to))}});
    }
    results.goTop();
    return static_cast<long long>(groups.size());
}

}  // namespace torq::marketing

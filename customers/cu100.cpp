// The customer database analysis: the records' grouping values, buckets
// and record numbers read once, put in the order of the grouping field
// here (text compared as stored, letter case apart), then counted group by
// group.
#include "customers/cu100.h"

#include <algorithm>
#include <vector>

#include "framework/run_progress.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

using F = db::FieldDecl;
using utf8::trimmed;

// Width of tmp100 and also of the text that decides whether two neighbouring records share a
// group: values that differ only after the 20th character are counted together.
constexpr int kKeyWidth = 20;
constexpr int kRecentDays = 1825;
constexpr int kOldDays = 3650;

const char* const kPseudoAccounts[] = {"[C.I.A.]", "[C.O.D.]", "[INTERNAL]", "[OTHER]"};

// Thrown by `done` when the progress says to stop. It unwinds through the query callback as well
// as the counting loop and ends in the first handler of cu100.
struct Stopped {};

struct Record {
    Value value;  // the grouping value
    ServiceBucket bucket;
    long long recno;
};

std::string cut(std::string_view s, size_t width) {
    return std::string(utf8::leftChars(s, width));
}

// The part as a percentage with one decimal: 1 of 3 gives 33.3. A whole of 0 gives 0.0 instead of
// a division by zero; a group whose records all lack a bucket comes here that way.
Value share(long long part, long long whole) {
    if (whole == 0) return Value::numeric(Decimal::fromScaled(0, 1));
    return Value::numeric(
        (Decimal::fromInt(part) * Decimal::fromInt(100) / Decimal::fromInt(whole)).rounded(1));
}

}  // namespace

DatabaseAnalysisShape databaseAnalysisShape(int type, const std::string& country) {
    switch (type) {
        case 1:
            return {"cu145", "DATABASE BY VEHICLE YEAR", "VEHICLE YEAR", 0};
        case 2:
            return {"cu146", "DATABASE BY VEHICLE MAKE", "VEHICLE MAKE", 0};
        case 3:
            return {"cu147", "DATABASE BY VEHICLE MODEL", "VEHICLE MODEL", 0};
        default:
            break;
    }
    // Reached for each type but 1 to 3. A country of neither kind still groups by cu111, by the
    // whole value because the key length is 0.
    const std::string c = trimmed(country);
    if (c == "CAN") return {"cu111", "DATABASE BY POSTAL CODE", "POSTAL CODE", 3};
    if (c == "USA") return {"cu111", "DATABASE BY ZIP CODE", "ZIP CODE", 5};
    return {"cu111", "", "", 0};
}

std::string databaseAnalysisKey(int type, const DatabaseAnalysisShape& shape, const Value& value) {
    // The year is cut to a whole number and right-aligned, so a year of 0 becomes "   0". That
    // text is not blank, so such records form a group of their own, unlike records with a blank
    // make or model.
    if (type == 1)
        return utf8::padLeft(std::to_string(value.asDecimal().truncated().scaled(0)), 4);
    const std::string text(utf8::trimRight(value.asString()));
    return shape.keyLength > 0 ? cut(text, size_t(shape.keyLength)) : text;
}

ServiceBucket serviceBucket(bool active, Date lastVisit, Date today) {
    if (active) return ServiceBucket::Active;
    // A visit dated after `today` counts like no visit, so the day difference below cannot be
    // negative.
    if (lastVisit.isEmpty() || today < lastVisit) return ServiceBucket::None;
    const long long days = today.dayNumber() - lastVisit.dayNumber();
    if (days <= kRecentDays) return ServiceBucket::Recent;
    if (days <= kOldDays) return ServiceBucket::Old;
    return ServiceBucket::None;
}

void close_database_analysis(db::Session& session) {
    // Either cursor may be missing, at the start of a first run or after a failure between the two
    // creations, so each is tested before it is closed.
    for (const char* alias : {kAnalysisHeader, kAnalysisRows})
        if (session.isOpen(alias)) session.close(alias);
}

DatabaseAnalysisResult cu100(db::Session& session, int type, const SalesReportCompany& company,
                             framework::RunProgress* progress) {
    DatabaseAnalysisResult result;
    close_database_analysis(session);
    const DatabaseAnalysisShape shape = databaseAnalysisShape(type, company.country);
    const auto done = [&](long long n) {
        if (progress && !progress->progressed(n)) throw Stopped{};
    };
    try {
        db::Session reader(session.location());
        reader.setSettings(session.settings());
        reader.setDeleted(true);
        reader.setExact(true);
        if (progress) progress->begin("Customer records read", 0);
        std::vector<Record> records;
        {
            // The callback reads the columns by position: 0 the record number, 1 the grouping
            // field, 2 cu1d9, 3 cu137, 4 cu159. A new select has to go last or the indexes move.
            db::Query q(reader);
            q.from("cu001", "a")
                .selectRecordNumber("rn")
                .select("a." + shape.field)
                .select("a.cu1d9")
                .select("a.cu137")
                .select("a.cu159");
            q.where("a.cu100", db::CompareOp::Equal, Value::character(company.company));
            q.each([&](const std::vector<Value>& row) {
                const std::string customer = trimmed(row[2].asString());
                for (const char* pseudo : kPseudoAccounts)
                    if (customer == pseudo) return;
                records.push_back({row[1], serviceBucket(row[3].asBool(), row[4].asDate(), company.today),
                                   row[0].asDecimal().scaled(0)});
                if (records.size() % 5000 == 0) done(static_cast<long long>(records.size()));
            });
        }
        // Step 1's order: by the grouping field, as the records were added
        // where it is equal.
        std::stable_sort(records.begin(), records.end(), [&](const Record& a, const Record& b) {
            if (a.recno == b.recno) return false;
            if (type == 1) {
                const Decimal x = a.value.asDecimal(), y = b.value.asDecimal();
                if (x < y) return true;
                if (y < x) return false;
            } else {
                // Sorting by the whole value also puts equal beginnings side by side, which the
                // single pass below needs because it compares a record only with the one before
                // it.
                const std::string_view x = utf8::trimRight(a.value.asString());
                const std::string_view y = utf8::trimRight(b.value.asString());
                if (x != y) return x < y;
            }
            // Record numbers are unique within cu001, so this makes the order complete and
            // independent of the order in which the query delivered the rows.
            return a.recno < b.recno;
        });
        const long long n = static_cast<long long>(records.size());
        result.records = n;

        db::Cursor& header = session.createCursor(
            kAnalysisHeader,
            db::TableDecl{kAnalysisHeader,
                          {F::character("rpt100", 60), F::character("rpt101", 45),
                           F::character("rpt102", 120), F::character("rpt103", 15),
                           F::character("rpt104", 20)}});
        header.appendValues({Value::character(shape.title),
                             Value::character(cut(trimmed(company.dealerName), 45)),
                             Value::character(cut(trimmed(company.address), 120)),
                             Value::character(shape.caption), Value::character("UserID")});
        db::Cursor& rows = session.createCursor(
            kAnalysisRows,
            db::TableDecl{kAnalysisRows,
                          {F::character("tmp100", kKeyWidth), F::numeric("tmp101", 6),
                           F::numeric("tmp102", 5, 1), F::numeric("tmp103", 6),
                           F::numeric("tmp104", 6), F::numeric("tmp105", 5, 1)}});

        // Steps 2 to 5.
        if (progress) progress->begin("Customer records counted", n);
        std::vector<std::vector<Value>> out;
        long long active = 0, recent = 0, old = 0;
        std::string previous;
        bool previousBlank = true;
        int percent = -1;
        // Closes the group that `previous` names. The first share is taken of the group's
        // classified records, the second of all n: 10 active, 5 recent and 5 old among 200 records
        // give 50.0 and 10.0.
        const auto writeGroup = [&]() {
            const long long classified = active + recent + old;
            out.push_back({Value::character(cut(previous, kKeyWidth)),
                           Value::numeric(Decimal::fromInt(active)), share(active, classified),
                           Value::numeric(Decimal::fromInt(recent)),
                           Value::numeric(Decimal::fromInt(old)), share(classified, n)});
        };
        for (long long i = 0; i < n; ++i) {
            const Record& r = records[size_t(i)];
            const std::string key = databaseAnalysisKey(type, shape, r.value);
            const std::string head = cut(key, kKeyWidth);
            // After a blank key the counters restart without a row being written. Records with a
            // blank value thus get no group, but they stay in n and so weigh on the second share
            // of the other groups.
            if (i == 0 || previousBlank) {
                active = recent = old = 0;
            } else if (head != cut(previous, kKeyWidth)) {
                writeGroup();
                active = recent = old = 0;
            }
            if (r.bucket == ServiceBucket::Active) ++active;
            if (r.bucket == ServiceBucket::Recent) ++recent;
            if (r.bucket == ServiceBucket::Old) ++old;
            previous = key;
            previousBlank = trimmed(key).empty();
            // Rounded half up in whole numbers: record 2 of 3 gives (200 + 1) / 3 = 67. The loop
            // runs only for n above 0, so the division is defined.
            const int now = static_cast<int>((100 * (i + 1) + n / 2) / n);
            if (now != percent && progress) {
                percent = now;
                progress->setStatus(QString("Percent complete: %1%").arg(now));
            }
            if ((i + 1) % 5000 == 0) done(i + 1);
        }
        // The loop writes a group when the next one begins, so the last is still waiting here.
        if (n > 0 && !previousBlank) writeGroup();
        // The last point at which the run can be stopped; it comes before the rows are appended.
        done(n);
        if (!out.empty()) rows.appendRows(out);
        result.groups = static_cast<long long>(out.size());
        header.goTop();
        session.select(kAnalysisRows);
        rows.goTop();
        return result;
    } catch (const Stopped&) {
        close_database_analysis(session);
        DatabaseAnalysisResult stopped;
        stopped.stopped = true;
        return stopped;
    } catch (...) {
        // A failure leaves no half-filled cursor behind before the exception goes on to the
        // caller.
        close_database_analysis(session);
        throw;
    }
}

}  // namespace torq::customers

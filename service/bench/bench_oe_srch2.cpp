// History search and history look-up speed over a history of 500,000
// closed documents in the history tables and two archive years of 50,000
// each: the history search's keyed searches ("RO Number", "Last Name",
// "V.I.N. (8-Digits)", each over the current history and then last year's
// archive set) and the look-up's opening for a VIN with 40 documents across
// the three sets (walk, grid and title). Prints the median milliseconds
// (oe_srch2_key_ms is the median of the three keys' medians); on a run with
// TORQ_TEST_PG naming a server the same follows with "pg_".
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "customers/customer_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "service/bench/bench_installation.h"
#include "service/oe_srch2.h"
#include "service/ro_history.h"
#include "service/service_tables.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace {

using namespace torq;
using service::Generation;
using service::RoTable;

const int kDocuments = torq::testing::benchSize(500000, 5000);
const int kArchived = torq::testing::benchSize(50000, 500);
constexpr int kRuns = 15;
constexpr int kVinDocuments = 40;
const char* const kCompany = "BENCH";
const char* const kVin = "1FTFW1E50KFVIN040";
const Date kToday = Date::fromYmd(2025, 6, 30);
constexpr int kYear = 2025;

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

std::string digits(int n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

// `count` closed documents of one set, numbered from `first`, 700 a day
// back from `last`; every 12,500th belongs to the look-up's VIN and has a
// labour line with a part and a product line.
void fill(db::Session& session, const Generation& set, int first, int count, Date last) {
    db::Cursor& header = session.use(set.table(RoTable::Header), "b1");
    db::Cursor& labour = session.use(set.table(RoTable::Labour), "b2");
    db::Cursor& parts = session.use(set.table(RoTable::Parts), "b3");
    db::Cursor& products = session.use(set.table(RoTable::Products), "b4");
    for (int d = 0; d < count; d += 10000) {
        db::Session::Transaction unit(session);
        for (int i = d; i < d + 10000 && i < count; ++i) {
            const int n = first + i;
            const Date date = last.addDays(-(count - 1 - i) / 700);
            const bool ours = i % (count / (set.kind == Generation::Kind::History ? 20 : 10)) == 0;
            const std::string number = digits(n, 7);
            header.append({{"oe100", text(kCompany)},
                           {"oe101", text(number)},
                           {"oe146", text(n % 9 == 0 ? "PT" : "RO")},
                           {"oe147", text("H")},
                           {"oe185", text("*")},
                           {"oe102", Value::date(date)},
                           {"oe132", Value::date(date)},
                           {"oe103", text(ours ? std::string(kVin) : "1FTFW1E50KF" + digits(n, 6))},
                           {"oe106", text("LAST" + std::to_string(n % 3000))},
                           {"oe107", text(n % 7 == 0 ? "FLEET SERVICES LTD" : "")}});
            if (!ours) continue;
            labour.append({{"oe200", text(kCompany)},
                           {"oe201", text(number)},
                           {"oe202", whole(1)},
                           {"oe203", text("OIL")},
                           {"oe205", whole(60)}});
            parts.append({{"oe300", text(kCompany)},
                          {"oe301", text(number)},
                          {"oe302", whole(1)},
                          {"oe304", text("FILTER")},
                          {"oe306", text("EA")},
                          {"oe307", whole(1)},
                          {"oe308", whole(12)}});
            products.append({{"oe400", text(kCompany)},
                             {"oe401", text(number)},
                             {"oe402", whole(1)},
                             {"oe404", text("WIPER")},
                             {"oe406", text("EA")},
                             {"oe407", whole(2)},
                             {"oe408", whole(9)}});
        }
        unit.commit();
    }
    for (const char* alias : {"b1", "b2", "b3", "b4"}) session.close(alias);
}

bool measure(const char* prefix, const char* backend) {
    return service::bench::onFreshInstallation(
        "oesrch2", backend,
        {shell::declareTables, customers::declareTables, vehicles::declareTables,
         service::declareTables},
        [&](db::Session& session) {
            bool ok = true;
            const auto y2024 = *service::ArchiveYear::of(2024, kYear);
            const auto y2023 = *service::ArchiveYear::of(2023, kYear);
            service::ensureArchiveSet(session, y2024);
            service::ensureArchiveSet(session, y2023);
            // Numbers: the oldest archive first, then last year's, then the history.
            fill(session, Generation::archive(y2023), 1, kArchived, Date::fromYmd(2023, 12, 31));
            fill(session, Generation::archive(y2024), kArchived + 1, kArchived,
                 Date::fromYmd(2024, 12, 31));
            fill(session, Generation::history(), 2 * kArchived + 1, kDocuments, kToday);

            service::HistorySearchContext context;
            context.company = kCompany;
            context.today = kToday;
            context.currentYear = kYear;
            const auto timed = [&](service::SearchKey key, const char* typed, size_t expected) {
                service::HistorySearchRequest r;
                r.key = key;
                r.text = typed;
                return torq::testing::medianMs(kRuns, [&](int) {
                    const size_t n = service::runHistorySearch(session, context, r).rows.size();
                    if (n != expected) {
                        std::fprintf(stderr, "%s%s: %zu rows\n", prefix, typed, n);
                        ok = false;
                    }
                });
            };
            using service::SearchKey;
            // A number in the history (0550001 of 600,000), a VIN of the
            // history's (KF400000), and the repair orders LAST2990 names in
            // the history and last year's set (184).
            const std::string inHistory = std::to_string(2 * kArchived + 1 + kDocuments / 10 * 9);
            const std::string historyVin = "KF" + digits(2 * kArchived + kDocuments / 5 * 3, 6);
            size_t named = 0;
            for (int n = kArchived + 1; n <= 2 * kArchived + kDocuments; ++n)
                named += n % 3000 == 2990;
            std::vector<double> keys = {
                timed(SearchKey::RoNumber, inHistory.c_str(), 1),
                timed(SearchKey::LastName, "LAST2990", named),
                timed(SearchKey::Vin8, historyVin.c_str(), 1),
            };
            std::printf("%soe_srch2_ro_number_ms: %.1f\n", prefix, keys[0]);
            std::printf("%soe_srch2_last_name_ms: %.1f\n", prefix, keys[1]);
            std::printf("%soe_srch2_vin8_ms: %.1f\n", prefix, keys[2]);
            std::sort(keys.begin(), keys.end());
            std::printf("%soe_srch2_key_ms: %.1f\n", prefix, keys[1]);

            const double open = torq::testing::medianMs(kRuns, [&](int) {
                const auto sources = service::historySources(session, "", kYear);
                const auto docs = service::historyWalk(session, kCompany, sources, "", kVin, "VIN");
                const auto grid = service::historyGrid(session, kCompany, docs);
                service::historyCustomerName(session, kCompany, "", kVin);
                if (docs.size() != size_t(kVinDocuments) || grid.size() != 3 * docs.size()) {
                    std::fprintf(stderr, "%slook-up: %zu documents\n", prefix, docs.size());
                    ok = false;
                }
            });
            std::printf("%soe700_open_ms: %.1f\n", prefix, open);
            return ok;
        });
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(measure);
}

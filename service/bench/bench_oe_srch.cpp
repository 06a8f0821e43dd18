// Repair-order search speed over a header table of 500,000 documents, one
// in ten of them open, dated over two years: the keyed searches ("RO
// Number", "Last Name", "V.I.N. (8-Digits)", each under "All" over the open
// orders of the company) and "Today" with no text. Prints the median milliseconds
// (oe_srch_key_ms is the median of the three keys' medians); on a run with
// TORQ_TEST_PG naming a server the same follows with "pg_".
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "service/bench/bench_installation.h"
#include "service/oe_srch.h"
#include "service/service_tables.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace {

using namespace torq;

const int kDocuments = torq::testing::benchSize(500000, 5000);
constexpr int kRuns = 15;
const char* const kCompany = "BENCH";
const Date kToday = Date::fromYmd(2025, 6, 30);

Value text(const std::string& s) {
    return Value::character(s);
}

std::string digits(int n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

// Documents in date order, 700 a day back from today; every tenth is open.
void fill(db::Session& session) {
    db::Cursor& header = session.use("oe001");
    for (int d = 0; d < kDocuments; d += 10000) {
        db::Session::Transaction unit(session);
        for (int n = d; n < d + 10000 && n < kDocuments; ++n) {
            const Date date = kToday.addDays(-(kDocuments - 1 - n) / 700);
            header.append({{"oe100", text(kCompany)},
                           {"oe101", text(digits(n + 1, 7))},
                           {"oe146", text("RO")},
                           {"oe147", text(n % 10 == 0 ? "" : "H")},
                           {"oe102", Value::date(date)},
                           {"oe103", text("1FTFW1E50KF" + digits(n, 6))},
                           {"oe106", text("LAST" + std::to_string(n % 3000))},
                           {"oe107", text(n % 7 == 0 ? "FLEET SERVICES LTD" : "")}});
        }
        unit.commit();
    }
    session.close("oe001");
}

bool measure(const char* prefix, const char* backend) {
    return service::bench::onFreshInstallation(
        "oesrch", backend, {shell::declareTables, vehicles::declareTables, service::declareTables},
        [&](db::Session& session) {
            bool ok = true;
            fill(session);
            service::SearchContext context;
            context.company = kCompany;
            context.dealerType = "NV";
            context.today = kToday;
            const service::SearchMode mode = service::searchMode(std::string("OPEN"));
            const auto timed = [&](service::SearchKey key, const char* typed,
                                   service::DateRange range, size_t expected) {
                service::SearchRequest r;
                r.key = key;
                r.text = typed;
                r.range = range;
                return torq::testing::medianMs(kRuns, [&](int) {
                    if (service::runSearch(session, context, mode, r).rows.size() != expected)
                        ok = false;
                });
            };
            using service::DateRange;
            using service::SearchKey;
            // The document in the middle, and the open ones named LAST2990
            // (166 of 500,000).
            const std::string middle = std::to_string(kDocuments / 2 + 1);
            const std::string middleVin = "KF" + digits(kDocuments / 2, 6);
            size_t named = 0;
            for (int n = 2990; n < kDocuments; n += 3000) named += n % 10 == 0;
            std::vector<double> keys = {
                timed(SearchKey::RoNumber, middle.c_str(), DateRange::All, 1),
                timed(SearchKey::LastName, "LAST2990", DateRange::All, named),
                timed(SearchKey::Vin8, middleVin.c_str(), DateRange::All, 1),
            };
            std::printf("%soe_srch_ro_number_ms: %.1f\n", prefix, keys[0]);
            std::printf("%soe_srch_last_name_ms: %.1f\n", prefix, keys[1]);
            std::printf("%soe_srch_vin8_ms: %.1f\n", prefix, keys[2]);
            std::sort(keys.begin(), keys.end());
            const double today = timed(SearchKey::LastName, "", DateRange::Today, 70);
            std::printf("%soe_srch_key_ms: %.1f\n", prefix, keys[1]);
            std::printf("%soe_srch_today_ms: %.1f\n", prefix, today);
            if (!ok) std::fprintf(stderr, "%sa search found another number of rows\n", prefix);
            return ok;
        });
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(measure);
}

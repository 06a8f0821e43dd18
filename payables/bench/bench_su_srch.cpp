// Speed of the supplier look-up over 100,000 suppliers of the company and
// 100,000 of another: prints the median milliseconds until the list can
// show, as the look-up reads it (the search or the count, then the grid's
// first read), of a search by name with a key found in 1 % of the names
// and of "DISPLAY ALL"; then the whole lists, as a column sort reads them;
// on SQLite, then, with TORQ_TEST_PG naming a server, the same with "pg_".
// Targets: su_srch_key_ms 50 and su_srch_all_ms 500.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "payables/payable_tables.h"
#include "payables/supplier_lookup.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kSuppliers = torq::testing::benchSize(100000, 1000);
constexpr int kRuns = 7;

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

// Supplier codes are five characters: a letter and four base-36 places.
std::string codeOf(int n) {
    static const char* const places = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string code = "S";
    for (int p = 0, v = n; p < 4; ++p, v /= 36) code.insert(1, 1, places[v % 36]);
    return code;
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-su-srch", backend, catalogue);
        db::Session& session = bench.session;
        {
            db::Session::Transaction unit(session);
            db::Cursor& su = session.use("su001");
            for (const char* company : {"BENCH", "OTHER"})
                for (int i = 0; i < kSuppliers; ++i)
                    su.append(
                        {{"su100", Value::character(company)},
                         {"su101", Value::character(codeOf(i))},
                         {"su102", Value::character((i % 100 == 0 ? "QZX TRADING " : "SUPPLIER ") +
                                                    digits(i, 6))},
                         {"su103", Value::character(digits(i % 9000, 4) + " MAIN ST")},
                         {"su105", Value::character("CITY " + digits(i % 500, 3))},
                         {"su109", Value::character("416-555-" + digits(i % 10000, 4))}});
            unit.commit();
        }
        // What the look-up does before its list shows: the search or the
        // count, and the grid's first read of 64 rows.
        constexpr size_t kFirstRead = 64;
        size_t keyHits = 0, allHits = 0;
        const double key = torq::testing::medianMs(kRuns, [&](int) {
            payables::SupplierSearchRows found(session, "BENCH", payables::SupplierSearchBy::Name,
                                               "qzx", false);
            keyHits = found.size();
            found.rows(0, kFirstRead);
        });
        const double all = torq::testing::medianMs(kRuns, [&](int) {
            allHits = size_t(payables::supplierCount(session, "BENCH", false));
            payables::suppliersAfter(session, "BENCH", false, nullptr, kFirstRead);
        });
        // The whole lists, as a column sort reads them.
        const double keyWhole = torq::testing::medianMs(kRuns, [&](int) {
            payables::search_suppliers(session, "BENCH", payables::SupplierSearchBy::Name, "qzx",
                                       false);
        });
        const double allWhole = torq::testing::medianMs(kRuns, [&](int) {
            payables::search_suppliers(session, "BENCH", payables::SupplierSearchBy::Name, "",
                                       false);
        });
        std::printf("%ssuppliers: %d + %d\n", p, kSuppliers, kSuppliers);
        std::printf("%skey_hits: %zu\n", p, keyHits);
        std::printf("%sall_hits: %zu\n", p, allHits);
        std::printf("%ssu_srch_key_ms: %.1f\n", p, key);
        std::printf("%ssu_srch_all_ms: %.1f\n", p, all);
        std::printf("%ssu_srch_key_whole_list_ms: %.1f\n", p, keyWhole);
        std::printf("%ssu_srch_all_whole_list_ms: %.1f\n", p, allWhole);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}

// Speed of opening the invoice pick lists over 200,000 register rows of one
// company (2,000 customers, every row with its document line, one in four
// with a payment line, one in three posted, one in ten in history): prints
// the median milliseconds of opening the selector and the delete list as the
// screens do (each list's first screenful), of the selector's count, which
// its grid asks once the first screenful shows (`selector_count_ms`), and of
// building each whole list (`_full_ms`), and of a sort's first screenful
// read through the register's index (the selector by date, the delete list
// by invoice number) against the whole list sorted in memory
// (`sort_by_date_full_ms`), and of opening both lists of a thin company
// whose 40 invoices are the register's oldest rows, the large company's
// after them (`thin_`), on SQLite; then, with TORQ_TEST_PG naming a
// server, the same with "pg_".
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ledger/bench/sub_ledger_bench.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "receivables/invoice_pick_lists.h"
#include "receivables/receivable_tables.h"
#include "shell/counters.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kRows = torq::testing::benchSize(200000, 2000);
constexpr int kCustomers = 2000;
constexpr int kRuns = 5;
const char* const kCompany = "BENCH";
const char* const kThinCompany = "THIN";
constexpr int kThinRows = 40;

using ledger::bench::digits;

bool report(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-ar-pick", backend, catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        {
            db::Session::Transaction unit(session);
            db::Cursor& cu = session.use("cu001");
            const Value company = Value::character(kCompany);
            for (int c = 0; c < kCustomers; ++c)
                cu.append({{"cu100", company},
                           {"cu1d9", Value::character("S-" + digits(c, 6))},
                           {"cu102", Value::character("FIRST" + digits(c % 97, 2))},
                           {"cu104", Value::character("LAST" + digits(c, 4))}});
            cu.append({{"cu100", Value::character(kThinCompany)},
                       {"cu1d9", Value::character("S-000000")},
                       {"cu104", Value::character("LAST0000")}});
            ledger::bench::appendBenchInvoices(
                session, kThinCompany, "ar", kThinRows, [](int) { return std::string("S-000000"); },
                "REC");
            for (const char* table : {"ar003", "ar001", "ar002"}) session.close(table);
            ledger::bench::appendBenchInvoices(
                session, kCompany, "ar", kRows,
                [](int i) { return "S-" + digits(i % kCustomers, 6); }, "REC",
                [](int i) {
                    return db::FieldValues{{"ar324", Value::character(i % 2 ? "SP1" : "")}};
                });
            unit.commit();
        }
        using receivables::PickList;
        size_t selectorRows = 0, deleteRows = 0, firstRows = 0;
        long long counted = 0;
        // A screenful as the list's grid reads it first.
        constexpr int kScreenful = 64;
        const double selector = torq::testing::medianMs(kRuns, [&](int) {
            firstRows =
                receivables::pickRowsAfter(session, kCompany, PickList::Selector, 0, kScreenful)
                    .size();
        });
        const double selectorCount = torq::testing::medianMs(kRuns, [&](int) {
            counted = receivables::pickRowCount(session, kCompany, PickList::Selector).value_or(-1);
        });
        const double deleteList = torq::testing::medianMs(kRuns, [&](int) {
            firstRows +=
                receivables::pickRowsAfter(session, kCompany, PickList::Delete, 0, kScreenful)
                    .size();
        });
        size_t thinRows = 0;
        const double thinSelector = torq::testing::medianMs(kRuns, [&](int) {
            thinRows =
                receivables::pickRowsAfter(session, kThinCompany, PickList::Selector, 0, kScreenful)
                    .size();
        });
        const double thinDeleteList = torq::testing::medianMs(kRuns, [&](int) {
            thinRows +=
                receivables::pickRowsAfter(session, kThinCompany, PickList::Delete, 0, kScreenful)
                    .size();
        });
        const double selectorFull = torq::testing::medianMs(kRuns, [&](int) {
            selectorRows = receivables::pickRows(session, kCompany, PickList::Selector).size();
        });
        const double deleteFull = torq::testing::medianMs(kRuns, [&](int) {
            deleteRows = receivables::pickRows(session, kCompany, PickList::Delete).size();
        });
        // A sort by date: the first screenful read through the register's
        // index, and the whole list sorted in memory, as a sort no index
        // gives is done.
        size_t sortedRows = 0;
        const double sortByDate = torq::testing::medianMs(kRuns, [&](int) {
            sortedRows =
                receivables::pickRowsSortedAfter(session, kCompany, PickList::Selector,
                                                 receivables::PickSort::Date, nullptr, kScreenful)
                    .size();
        });
        const double sortByNumber = torq::testing::medianMs(kRuns, [&](int) {
            sortedRows += receivables::pickRowsSortedAfter(session, kCompany, PickList::Delete,
                                                           receivables::PickSort::Document, nullptr,
                                                           kScreenful)
                              .size();
        });
        const double sortFull = torq::testing::medianMs(kRuns, [&](int) {
            auto rows = receivables::pickRows(session, kCompany, PickList::Selector);
            receivables::sortPickRows(rows, receivables::PickSort::Date);
            sortedRows += rows.size();
        });
        if (counted != static_cast<long long>(selectorRows))
            std::fprintf(stderr, "selector count %lld, rows %zu\n", counted, selectorRows);
        ledger::bench::printCounts(p, {{"register_rows", kRows},
                                       {"selector_rows", (long long)selectorRows},
                                       {"delete_list_rows", (long long)deleteRows},
                                       {"thin_first_screenful_rows", (long long)thinRows}});
        ledger::bench::printTimes(p, {{"selector_open_ms", selector},
                                      {"selector_count_ms", selectorCount},
                                      {"delete_list_open_ms", deleteList},
                                      {"selector_full_ms", selectorFull},
                                      {"delete_list_full_ms", deleteFull},
                                      {"sort_by_date_open_ms", sortByDate},
                                      {"sort_by_number_open_ms", sortByNumber},
                                      {"sort_by_date_full_ms", sortFull},
                                      {"thin_selector_open_ms", thinSelector},
                                      {"thin_delete_list_open_ms", thinDeleteList}});
        if (sortedRows == 0) std::fprintf(stderr, "no sorted rows\n");
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}

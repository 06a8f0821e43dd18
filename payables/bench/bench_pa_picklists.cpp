// Speed of opening the payable invoice pick lists over 200,000 register
// rows of one company (2,000 suppliers, every row with its document line,
// one in four with a payment line, one in three posted, one in ten in
// history): prints the median milliseconds of opening the selector and the
// delete list as the screens do (each list's first screenful), and of
// building each whole list (`_full_ms`), and of opening both lists of a
// thin company whose 40 invoices are the register's oldest rows, the large
// company's after them (`thin_`), on SQLite; then, with TORQ_TEST_PG
// naming a server, the same with "pg_". What it made on the server is
// dropped at the end.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ledger/bench/sub_ledger_bench.h"
#include "payables/invoice_pick_lists.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

int kRows = torq::testing::benchSize(200000, 2000);  // TORQ_BENCH_ROWS makes a smaller run
constexpr int kSuppliers = 2000;
constexpr int kRuns = 5;
constexpr int kScreenful = 64;  // the rows a list's grid reads first
const char* const kCompany = "BENCH";
const char* const kThinCompany = "THIN";
constexpr int kThinRows = 40;

using ledger::bench::digits;

bool report(const char* p, const char* backend) {
    {
        auto catalogue = std::make_shared<db::Catalogue>();
        shell::declareCounterTables(*catalogue);
        payables::declareTables(*catalogue);
        testing::BenchInstallation bench("torq-bench-pa-pick", backend, catalogue);
        db::Session& session = bench.session;
        {
            db::Session::Transaction unit(session);
            db::Cursor& su = session.use("su001");
            const Value company = Value::character(kCompany);
            for (int s = 0; s < kSuppliers; ++s)
                su.append({{"su100", company},
                           {"su101", Value::character("S" + digits(s, 4))},
                           {"su102", Value::character("SUPPLIER " + digits(s, 4))}});
            su.append({{"su100", Value::character(kThinCompany)},
                       {"su101", Value::character("S0000")},
                       {"su102", Value::character("SUPPLIER 0000")}});
            ledger::bench::appendBenchInvoices(
                session, kThinCompany, "pa", kThinRows, [](int) { return std::string("S0000"); },
                "PAY");
            for (const char* table : {"pa003", "pa001", "pa002"}) session.close(table);
            ledger::bench::appendBenchInvoices(
                session, kCompany, "pa", kRows,
                [](int i) { return "S" + digits(i % kSuppliers, 4); }, "PAY");
            unit.commit();
        }
        using payables::InvoicePickList;
        size_t selectorRows = 0, deleteRows = 0, firstRows = 0;
        const double selector = torq::testing::medianMs(kRuns, [&](int) {
            firstRows = payables::invoicePickRowsAfter(session, kCompany, InvoicePickList::Selector,
                                                       0, kScreenful)
                            .size();
        });
        const double deleteList = torq::testing::medianMs(kRuns, [&](int) {
            firstRows += payables::invoicePickRowsAfter(session, kCompany, InvoicePickList::Delete,
                                                        0, kScreenful)
                             .size();
        });
        size_t thinRows = 0;
        const double thinSelector = torq::testing::medianMs(kRuns, [&](int) {
            thinRows = payables::invoicePickRowsAfter(session, kThinCompany,
                                                      InvoicePickList::Selector, 0, kScreenful)
                           .size();
        });
        const double thinDeleteList = torq::testing::medianMs(kRuns, [&](int) {
            thinRows += payables::invoicePickRowsAfter(session, kThinCompany,
                                                       InvoicePickList::Delete, 0, kScreenful)
                            .size();
        });
        const double selectorFull = torq::testing::medianMs(kRuns, [&](int) {
            selectorRows =
                payables::invoicePickRows(session, kCompany, InvoicePickList::Selector).size();
        });
        const double deleteFull = torq::testing::medianMs(kRuns, [&](int) {
            deleteRows =
                payables::invoicePickRows(session, kCompany, InvoicePickList::Delete).size();
        });
        ledger::bench::printCounts(p, {{"register_rows", kRows},
                                       {"selector_rows", (long long)selectorRows},
                                       {"delete_list_rows", (long long)deleteRows},
                                       {"first_screenful_rows", (long long)firstRows},
                                       {"thin_first_screenful_rows", (long long)thinRows}});
        ledger::bench::printTimes(p, {{"selector_open_ms", selector},
                                      {"delete_list_open_ms", deleteList},
                                      {"selector_full_ms", selectorFull},
                                      {"delete_list_full_ms", deleteFull},
                                      {"thin_selector_open_ms", thinSelector},
                                      {"thin_delete_list_open_ms", thinDeleteList}});
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    if (const char* rows = std::getenv("TORQ_BENCH_ROWS"); rows && std::atoi(rows) > 0)
        kRows = std::atoi(rows);
    return torq::testing::reportOnEachBackend(report);
}

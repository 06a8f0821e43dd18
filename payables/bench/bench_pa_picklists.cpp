// Speed of opening the payable invoice pick lists over 200,000 register
// rows of one company (2,000 suppliers, every row with its document line,
// one in four with a payment line, one in three posted, one in ten in
// history): prints the median milliseconds of opening the selector and the
// delete list as the screens do (each list's first screenful), and of
// building each whole list (`_full_ms`), on SQLite; then, with TORQ_TEST_PG
// naming a server, the same with "pg_". What it made on the server is
// dropped at the end.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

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
            db::Cursor& pa3 = session.use("pa003");
            db::Cursor& pa1 = session.use("pa001");
            db::Cursor& pa2 = session.use("pa002");
            const Value company = Value::character(kCompany);
            for (int s = 0; s < kSuppliers; ++s)
                su.append({{"su100", company},
                           {"su101", Value::character("S" + digits(s, 4))},
                           {"su102", Value::character("SUPPLIER " + digits(s, 4))}});
            const Date base = Date::fromYmd(2024, 1, 1);
            for (int i = 0; i < kRows; ++i) {
                const Value supplier = Value::character("S" + digits(i % kSuppliers, 4));
                const Value control = Value::character(digits(1000000 + i, 7));
                const Value date = Value::date(base.addDays(i % 365));
                const Value total = Value::numeric(Decimal::fromInt(10 + i % 5000));
                pa3.append({{"pa300", company},
                            {"pa301", supplier},
                            {"pa302", control},
                            {"pa303", date},
                            {"pa309", total},
                            {"pa310", Value::character("CAN")},
                            {"pa322", Value::character(i % 3 == 0 ? "*" : "")}});
                const bool history = i % 10 == 0;
                db::Cursor& lines = history ? pa2 : pa1;
                const std::string f = history ? "pa2" : "pa1";
                lines.append({{f + "00", company},
                              {f + "01", supplier},
                              {f + "02", control},
                              {f + "03", Value::character("  0")},
                              {f + "04", Value::character("INV")},
                              {f + "05", date},
                              {f + "06", total},
                              {f + "09", Value::character("REF" + digits(i, 6))}});
                if (!history && i % 4 == 1)
                    pa1.append({{"pa100", company},
                                {"pa101", supplier},
                                {"pa102", control},
                                {"pa103", Value::character("  1")},
                                {"pa104", Value::character("PAY")},
                                {"pa105", date},
                                {"pa106", Value::numeric(Decimal::fromInt(-5))}});
            }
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
        const double selectorFull = torq::testing::medianMs(kRuns, [&](int) {
            selectorRows =
                payables::invoicePickRows(session, kCompany, InvoicePickList::Selector).size();
        });
        const double deleteFull = torq::testing::medianMs(kRuns, [&](int) {
            deleteRows =
                payables::invoicePickRows(session, kCompany, InvoicePickList::Delete).size();
        });
        std::printf("%sregister_rows: %d\n", p, kRows);
        std::printf("%sselector_rows: %zu\n", p, selectorRows);
        std::printf("%sdelete_list_rows: %zu\n", p, deleteRows);
        std::printf("%sfirst_screenful_rows: %zu\n", p, firstRows);
        std::printf("%sselector_open_ms: %.1f\n", p, selector);
        std::printf("%sdelete_list_open_ms: %.1f\n", p, deleteList);
        std::printf("%sselector_full_ms: %.1f\n", p, selectorFull);
        std::printf("%sdelete_list_full_ms: %.1f\n", p, deleteFull);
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

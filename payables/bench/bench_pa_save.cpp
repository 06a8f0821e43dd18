// Speed of saving a new payable invoice over a register of 100,000 rows
// (with their open lines): prints the median milliseconds of the save of an
// invoice of five lines, two of them on stock vehicles, paid in full by a
// cheque, on SQLite; then, with TORQ_TEST_PG naming a server, the same with
// "pg_". Target: 150 milliseconds.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "payables/bench/journal_bench.h"
#include "payables/invoice_save.h"
#include "payables/payable_lines.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kRegisterRows = torq::testing::benchSize(100000, 1000);
constexpr int kSuppliers = 2000;
constexpr int kVehicles = 5000;
constexpr int kRuns = 11;
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

std::string supplierOf(int n) {
    return "S" + digits(n, 4);
}

std::string vinOf(int n) {
    return "VIN" + digits(n, 14);
}

payables::InvoiceEntryValues invoice(int run) {
    payables::InvoiceEntryValues v;
    payables::RegisterRow& r = v.document.row;
    r.company = kCompany;
    r.supplier = supplierOf(run);
    r.control = digits(9000000 + run, 7);
    r.date = Date::fromYmd(2024, 5, 10);
    r.amount = Decimal::parse("1000.00");
    r.gst = Decimal::parse("50.00");
    r.pst = Decimal::parse("80.00");
    r.total = Decimal::parse("1130.00");
    r.currency = "CAN";
    r.line(1) = {"6200", Decimal::parse("400.00"), ""};
    r.line(2) = {"6210", Decimal::parse("180.00"), ""};
    r.line(3) = {"6220", Decimal::parse("100.00"), ""};
    r.line(4) = {"6500", Decimal::parse("150.00"), vinOf(run * 7)};
    r.line(5) = {"6500", Decimal::parse("250.00"), vinOf(run * 7 + 1)};
    v.document.reference = "BENCH-" + std::to_string(run);
    v.supplierName = "BENCH SUPPLIER";
    v.payment = "Check";
    v.chequeNumber = std::to_string(5000 + run);
    v.bank = "1010";
    v.amountPaid = r.total;
    return v;
}

bool report(const char* p, const char* backend) {
    {
        testing::BenchInstallation bench("torq-bench-pa-save", backend,
                                         payables::bench::journalCatalogue());
        db::Session& session = bench.session;
        {
            db::Session::Transaction unit(session);
            db::Cursor& reg = session.use("pa003");
            db::Cursor& lines = session.use("pa001");
            const Value company = Value::character(kCompany);
            for (int i = 0; i < kRegisterRows; ++i) {
                const Value supplier = Value::character(supplierOf(i % kSuppliers));
                const Value control = Value::character(digits(1000000 + i, 7));
                reg.append({{"pa300", company},
                            {"pa301", supplier},
                            {"pa302", control},
                            {"pa303", Value::date(Date::fromYmd(2024, 1, 1).addDays(i % 365))},
                            {"pa304", Value::numeric(Decimal::fromInt(100))},
                            {"pa309", Value::numeric(Decimal::fromInt(100))},
                            {"pa312", Value::character("6200")},
                            {"pa313", Value::numeric(Decimal::fromInt(100))}});
                lines.append({{"pa100", company},
                              {"pa101", supplier},
                              {"pa102", control},
                              {"pa103", Value::character(payables::lineNumberText(0))},
                              {"pa104", Value::character("INV")},
                              {"pa106", Value::numeric(Decimal::fromInt(100))},
                              {"pa109", Value::character("R" + std::to_string(i))}});
            }
            db::Cursor& stock = session.use("ve001");
            for (int i = 0; i < kVehicles; ++i)
                stock.append({{"ve100", Value::character("SEQ" + std::to_string(i))},
                              {"ve107", Value::character(vinOf(i))},
                              {"ve111", Value::character("ST" + std::to_string(i))}});
            session.use("gl005").append({{"gl500", company}, {"gl530", Value::character("1400")}});
            unit.commit();
        }
        payables::InvoiceSaveSettings settings;
        settings.inventoryAccounts = {"1400", "", "", "", ""};
        int costLines = 0;
        const double save = torq::testing::medianMs(kRuns, [&](int r) {
            costLines += payables::save_invoice(session, invoice(r), settings).vehicleCostLines;
        });
        const long long cheques = session.use("pa008").recordCount();
        std::printf("%sregister_rows: %d\n", p, kRegisterRows);
        std::printf("%scost_lines: %d of %d\n", p, costLines, 2 * kRuns);
        std::printf("%scheques: %lld of %d\n", p, cheques, kRuns);
        std::printf("%ssave_ms: %.2f\n", p, save);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}

// Speed of the cheque run over a queue of 100,000 sent rows with 9,000
// pending cheques and 1,000 pending transfers, whose payments have 27,000
// applications: prints the milliseconds of numbering the queue, the
// seconds of the register update of the cheques and the milliseconds of
// the transfers' bank file, on SQLite and, with TORQ_TEST_PG naming a
// server, with "pg_". Targets: 2,000 ms, 10 s and 1,000 ms.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "payables/cheque_run.h"
#include "payables/etransfer_file.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/bank_deposit_file.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kSent = torq::testing::benchSize(100000, 1000);
const int kCheques = torq::testing::benchSize(9000, 90);
const int kTransfers = torq::testing::benchSize(1000, 10);
constexpr int kApplications = 3;  // per pending cheque: 27,000
constexpr int kSuppliers = 500;
constexpr int kBankSuppliers = 50;
const char* const kCompany = "BENCH";

std::string supplierOf(int n) {
    std::string s = std::to_string(n);
    return "S" + std::string(4 - s.size(), '0') + s;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-cheque-run", backend, catalogue);
        const fs::path& root = bench.root();
        db::Session& session = bench.session;
        const Value company = Value::character(kCompany);
        const Value can = Value::character("CAN");
        {
            db::Session::Transaction unit(session);
            db::Cursor& suppliers = session.use("su001");
            for (int s = 0; s < kSuppliers; ++s)
                suppliers.append(
                    {{"su100", company},
                     {"su101", Value::character(supplierOf(s))},
                     {"su102", Value::character("SUPPLIER " + std::to_string(s))},
                     {"su181",
                      Value::character(s < kBankSuppliers ? "003-01234-000012345678" : "")}});
            db::Cursor& queue = session.use("pa007");
            db::Cursor& payments = session.use("pa004");
            db::Cursor& applications = session.use("pa005");
            for (int i = 0; i < kSent; ++i)
                queue.append({{"pa700", company},
                              {"pa701", Value::character(supplierOf(kBankSuppliers + i % 400))},
                              {"pa702", Value::character(std::to_string(100000 + i))},
                              {"pa704", Value::character("SENT PAYEE")},
                              {"pa708", Value::numeric(Decimal::fromInt(50))},
                              {"pa709", can},
                              {"pa710", Value::character("Y")}});
            for (int i = 0; i < kCheques + kTransfers; ++i) {
                const bool transfer = i % 10 == 9;
                const int supplier = transfer ? i % kBankSuppliers : kBankSuppliers + i % 400;
                const Value sync = Value::numeric(Decimal::fromInt(i + 1));
                queue.append({{"pa700", company},
                              {"pa701", Value::character(supplierOf(supplier))},
                              {"pa703", Value::date(Date::fromYmd(2024, 1, 15))},
                              {"pa704", Value::character("PENDING PAYEE " + std::to_string(i))},
                              {"pa708", Value::numeric(Decimal::parse("123.45"))},
                              {"pa709", can},
                              {"pa711", Value::memo("INV 1\rINV 2\rINV 3")},
                              {"pa712", sync},
                              {"pa713", Value::character("1010")}});
                payments.append({{"pa400", company},
                                 {"pa401", Value::character(supplierOf(supplier))},
                                 {"pa403", Value::numeric(Decimal::parse("123.45"))},
                                 {"pa406", sync}});
                if (!transfer)
                    for (int a = 0; a < kApplications; ++a)
                        applications.append(
                            {{"pa500", company},
                             {"pa501", Value::character(supplierOf(supplier))},
                             {"pa502", Value::character("D" + std::to_string(i * 3 + a))},
                             {"pa507", sync}});
            }
            session.use("py002").append({{"py200", company},
                                         {"py209", Value::character("1234567890")},
                                         {"py210", Value::numeric(Decimal::fromInt(1))}});
            unit.commit();
        }
        payables::ChequeRunChoice choice;
        choice.company = kCompany;
        choice.currency = "CAN";
        choice.first = 1001;

        auto start = std::chrono::steady_clock::now();
        const payables::NumberingResult numbered = payables::fillupChequeNumbers(session, choice);
        const double numberingMs = msSince(start);

        start = std::chrono::steady_clock::now();
        payables::TransferFile file;
        const bool written =
            shell::writeBankFile(
                session, kCompany, shell::OriginatorBlock::Payables, root / "BANK.TXT",
                [&](const shell::BankOriginator& originator) {
                    file = payables::transferFile(session, choice, shell::BankFormat::Royal,
                                                  originator, Date::today());
                    return file.file;
                })
                .file.has_value();
        const double bankFileMs = msSince(start);

        payables::JournalUpdate update;
        update.choice = choice;
        update.bound = payables::queueBound(session);
        start = std::chrono::steady_clock::now();
        const payables::JournalUpdateResult updated = payables::clearJournal(session, update);
        const double updateS = msSince(start) / 1000.0;

        std::printf("%squeue_rows: %lld\n", p, update.bound);
        std::printf("%snumbered: %d\n", p, numbered.numbered);
        std::printf("%snumbering_ms: %.1f\n", p, numberingMs);
        std::printf("%sbank_file_transfers: %d%s\n", p, file.file.count,
                    written ? "" : " (not written)");
        std::printf("%sbank_file_ms: %.1f\n", p, bankFileMs);
        std::printf("%supdated_cheques: %d\n", p, updated.taken);
        std::printf("%supdate_s: %.2f\n", p, updateS);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}

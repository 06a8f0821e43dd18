// Posting speed: 100 batches of 1,000 journal lines (500 entry lines with a
// debit and a credit side each, spread over 200 accounts, with a deposit
// item on every tenth line) posted into the current year of a fresh company
// database, each batch its own unit of work. Prints the journal lines
// written per second.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "ledger/ledger_tables.h"
#include "ledger/post_gl_batch.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "shell/counters.h"
#include "vehicles/vehicle_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

constexpr int kBatches = 100;
constexpr int kEntryLines = 500;
constexpr int kAccounts = 25;

std::string accountCode(int n) {
    return std::to_string(10000 + n);
}

}  // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "torq-bench-posting-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path root = pattern;
    {
        auto catalogue = std::make_shared<db::Catalogue>();
        ledger::declareTables(*catalogue);
        shell::declareCounterTables(*catalogue);
        vehicles::declareTables(*catalogue);
        db::Installation installation(root, catalogue, db::DatabaseOptions{"sqlite", true});
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        {
            db::Session::Transaction unit(session);
            db::Cursor& accounts = session.use("gl001");
            for (int n = 0; n < kAccounts; ++n)
                accounts.append(
                    {{"gl100", Value::character("BENCH")},
                     {"gl101", Value::character(accountCode(n))},
                     {"gl103", Value::character(n % 2 ? "EXPENSE" : "CURRENT ASSETS")}});
            session.close("gl001");
            unit.commit();
        }

        ledger::PostingContext context;
        context.company = "BENCH";
        context.userId = "BENCH";
        context.dealerType = "NV";
        context.retainedEarnings = accountCode(0);
        long long journalLines = 0;
        std::chrono::steady_clock::duration spent{};
        for (int b = 0; b < kBatches; ++b) {
            ledger::GlBatch batch;
            batch.year = ledger::FiscalYear::Current;
            batch.period = 1 + b % 12;
            for (int i = 0; i < kEntryLines; ++i) {
                ledger::EntryLine line;
                line.date = Date::fromYmd(2024, 1 + b % 12, 1 + i % 28);
                line.type = "J/E";
                line.description = "BENCHMARK LINE " + std::to_string(i);
                line.debitAccount = accountCode((i * 7 + b) % kAccounts);
                line.creditAccount = accountCode((i * 13 + b + 1) % kAccounts);
                line.debitAmount = Decimal::fromScaled(1000 + i, 2);
                line.creditAmount = line.debitAmount;
                line.deposit = i % 10 == 0;
                line.controlNumber = std::to_string(1000000 + b * kEntryLines + i / 2);
                batch.lines.push_back(std::move(line));
            }
            const auto start = std::chrono::steady_clock::now();
            const ledger::PostingResult result = ledger::post_gl_batch(session, context, batch);
            spent += std::chrono::steady_clock::now() - start;
            if (!result.posted) return 2;
            journalLines += result.journalLines;
        }
        const double seconds = std::chrono::duration<double>(spent).count();
        std::printf("posting_batches: %d\n", kBatches);
        std::printf("posting_journal_lines: %lld\n", journalLines);
        std::printf("posting_seconds: %.3f\n", seconds);
        std::printf("posting_lines_per_s: %.0f\n", journalLines / seconds);
        std::printf("posting_entry_lines_per_s: %.0f\n", kBatches * kEntryLines / seconds);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}

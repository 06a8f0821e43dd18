// Posting speed: 100 batches of 1,000 journal lines (500 entry lines with a
// debit and a credit side each, a deposit item on every tenth line) posted
// into the current year of a fresh company database, each batch its own
// unit of work. The main figure is a sub-ledger journal's shape: 25 accounts
// and rising document numbers as control numbers. The spread figure puts the
// lines on 200 accounts with 50 recurring control numbers, so every order of
// the journal table is written all over. Prints journal lines per second.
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

std::string accountCode(int n) {
    return std::to_string(10000 + n);
}

struct Shape {
    int accounts;
    bool risingControlNumbers;
};

// Journal lines per second of the posting alone, or -1 when a batch was refused.
double postingRate(const Shape& shape) {
    std::string pattern = (fs::temp_directory_path() / "torq-bench-posting-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return -1;
    const fs::path root = pattern;
    double rate = -1;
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
            for (int n = 0; n < shape.accounts; ++n)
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
                line.debitAccount = accountCode((i * 7 + b) % shape.accounts);
                line.creditAccount = accountCode((i * 13 + b + 1) % shape.accounts);
                line.debitAmount = Decimal::fromScaled(1000 + i, 2);
                line.creditAmount = line.debitAmount;
                line.deposit = i % 10 == 0;
                line.controlNumber = shape.risingControlNumbers
                                         ? std::to_string(1000000 + b * kEntryLines + i / 2)
                                         : "CTL" + std::to_string(i % 50);
                batch.lines.push_back(std::move(line));
            }
            const auto start = std::chrono::steady_clock::now();
            const ledger::PostingResult result = ledger::post_gl_batch(session, context, batch);
            spent += std::chrono::steady_clock::now() - start;
            if (!result.posted) return -1;
            journalLines += result.journalLines;
        }
        rate = journalLines / std::chrono::duration<double>(spent).count();
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return rate;
}

}  // namespace

int main() {
    const double journal = postingRate({25, true});
    const double spread = postingRate({200, false});
    if (journal < 0 || spread < 0) return 1;
    std::printf("posting_batches: %d\n", kBatches);
    std::printf("posting_journal_lines_per_batch: %d\n", 2 * kEntryLines);
    std::printf("posting_lines_per_s: %.0f\n", journal);
    std::printf("posting_entry_lines_per_s: %.0f\n", journal / 2);
    std::printf("posting_spread_lines_per_s: %.0f\n", spread);
    return 0;
}

// Speed of the payment journal over 20,000 waiting payments of 2,000
// suppliers, half of them with their cheque's bank item: prints the seconds
// of OK with "Update Journal" ticked (pa800_ok_s: the lock test, the update
// sheet and the posting, which stamps the bank items and removes the
// payments) and its ratio to post_gl_batch of the same 40,000 lines in the
// same run (pa800_ratio; the middle of three runs), then the automatic
// payment run's figures; on SQLite, then, with TORQ_TEST_PG naming a
// server, the same with "pg_".
// Targets: 10 seconds and 2.5. With --journal only the journal's figures.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_payment_auto.h"
#include "journal_bench.h"
#include "ledger/gl_update_panel.h"
#include "ledger/integration_record.h"
#include "ledger/journal_hosts.h"
#include "payables/payable_tables.h"
#include "payables/payment_journal_host.h"
#include "platform/db/backend.h"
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
using namespace torq::payables::bench;

const int kPayments = torq::testing::benchSize(20000, 200);
constexpr int kSuppliers = 2000;
const char* const kCompany = "BENCH";

// The payments of March 2024 with sync ids 1 to 20,000; the even ones were
// written with their cheque number at payment time and have their bank item.
void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    const Value company = Value::character(kCompany);
    const auto text = [](const std::string& t) { return Value::character(t); };
    std::vector<std::vector<Value>> suppliers;
    for (int i = 0; i < kSuppliers; ++i)
        suppliers.push_back(
            {company, text("S" + digits(i, 4)), text("SUPPLIER " + std::to_string(i))});
    db::Cursor& su001 = session.use("su001");
    for (const auto& s : suppliers)
        su001.append({{"su100", s[0]}, {"su101", s[1]}, {"su102", s[2]}});
    db::Cursor& pa004 = session.use("pa004");
    db::Cursor& gl006 = session.use("gl006");
    const Value amount = Value::numeric(Decimal::parse("125.40"));
    for (int i = 1; i <= kPayments; ++i) {
        const bool written = i % 2 == 0;
        const Value date = Value::date(Date::fromYmd(2024, 3, 1 + i % 28));
        const Value sync = Value::numeric(Decimal::fromInt(i));
        const std::string cheque = written ? std::to_string(100000 + i) : "";
        pa004.append({{"pa400", company},
                      {"pa401", text("S" + digits(i % kSuppliers, 4))},
                      {"pa402", date},
                      {"pa403", amount},
                      {"pa404", text("CAN")},
                      {"pa405", text(cheque)},
                      {"pa406", sync}});
        if (written)
            gl006.append({{"gl600", company},
                          {"gl601", text("OUTSTANDING CHECK")},
                          {"gl602", date},
                          {"gl605", amount},
                          {"gl606", text(cheque)},
                          {"gl607", text("1000")},
                          {"gl609", sync}});
    }
    db::Cursor& chart = session.use("gl001");
    for (const auto& [account, type] :
         {std::pair{"1000", "CURRENT ASSETS"}, {"2000", "CURRENT LIABILITIES"}, {"3900", "EQUITY"}})
        chart.append({{"gl100", company}, {"gl101", text(account)}, {"gl103", text(type)}});
    session.use("gl005").append({{"gl500", company},
                                 {"gl501", Value::numeric(Decimal::fromInt(3))},
                                 {"gl502", text("3900")},
                                 {"gl503", text("1000")},
                                 {"gl523", text("2000")}});
    addFiscalSettings(session, company);
    unit.commit();
    for (const char* t : {"su001", "pa004", "gl006", "gl001", "gl005", "gl008", "de001"})
        session.close(t);
}

}  // namespace

// One measurement on a company of its own: the listing, post_gl_batch of
// the journal's lines and the journal's OK.
struct JournalRun {
    double listing = 0;
    double rule = 0;
    double ok = 0;
    bool referencePosted = false;
    size_t posted = 0;
    int journalLines = 0;
    long long stamped = 0;
    db::backend::RoundTrips trips;
    double ratio() const { return rule > 0 ? ok / rule : 0.0; }
};

std::optional<JournalRun> measureJournal(const char* backend) {
    const std::unique_ptr<BenchCompany> bench = newBenchCompany("torq-bench-pa800", backend);
    if (!bench) return std::nullopt;
    db::Session& session = bench->session;
    fill(session);
    JournalRun run;

    const payables::PaJournalCompany company = journalCompany(kCompany);

    // The same lines straight through the posting rule, as a batch of
    // its own, before the journal posts them.
    const auto record = ledger::readIntegrationRecord(session, kCompany);
    const payables::PaymentAccounts accounts = payables::paymentAccounts(*record, "CAN");
    ledger::GlBatch reference;
    reference.period = 3;
    reference.lines = payables::paymentEntryLines(session, kCompany, accounts,
                                                  payables::waitingPayments(session, kCompany, {}));
    ledger::PostingContext context;
    context.company = kCompany;
    context.userId = "CLERK";
    context.retainedEarnings = "3900";
    context.integrationOn = true;
    context.drawer = shell::Drawer::OtherScreen;
    ledger::PostingChecks checks;
    checks.integration = true;
    checks.balance = true;
    run.rule = seconds([&] {
        run.referencePosted = ledger::post_gl_batch(session, context, reference, checks).posted;
    });

    payables::PaymentJournalHost host(company, {});
    QuietPanel ui;
    ledger::GlUpdatePanel panel(session, ledger::journalHost("misc/pa800"), host, ui,
                                panelCompanyOf(company), Date::fromYmd(2024, 3, 20));
    panel.setStart(Date::fromYmd(2024, 3, 1));
    panel.setEnd(Date::fromYmd(2024, 3, 31));
    run.listing = seconds([&] { panel.firstClick(); });
    panel.setUpdateJournal(true);
    panel.setPeriod(3);
    const db::backend::RoundTrips before = db::backend::roundTrips();
    run.ok = seconds([&] { panel.secondClick(); });
    const db::backend::RoundTrips after = db::backend::roundTrips();
    run.trips.statements = after.statements - before.statements;
    run.trips.savepoints = after.savepoints - before.savepoints;
    run.trips.locks = after.locks - before.locks;
    const auto& posted = panel.lastPosting();
    run.posted = posted ? posted->documents.size() : size_t(0);
    run.journalLines = posted ? posted->journalLines : 0;
    {
        db::Cursor& gl006 = session.use("gl006", "count");
        run.stamped = gl006.count("!EMPTY(gl603)");
        session.close("count");
    }
    return run;
}

// One backend's figures; the name of each starts with `p`. A single run's
// ratio moves by a third from run to run on a busy server (its two
// halves are timed apart), so the journal is measured kRuns times, each on
// a company of its own, and the run of the middle ratio is reported.
constexpr int kRuns = 3;

bool reportPaymentJournal(const char* p, const char* backend) {
    std::vector<JournalRun> runs;
    for (int i = 0; i < kRuns; ++i) {
        std::optional<JournalRun> run = measureJournal(backend);
        if (!run) return false;
        runs.push_back(*run);
    }
    std::string ratios;
    for (const JournalRun& r : runs) {
        char one[32];
        std::snprintf(one, sizeof one, "%s%.2f", ratios.empty() ? "" : ", ", r.ratio());
        ratios += one;
    }
    std::sort(runs.begin(), runs.end(),
              [](const JournalRun& a, const JournalRun& b) { return a.ratio() < b.ratio(); });
    const JournalRun& run = runs[runs.size() / 2];
    std::printf("%spayments: %d, with bank items %d\n", p, kPayments, kPayments / 2);
    std::printf("%sposted: %zu, journal lines %d, bank items stamped %lld\n", p, run.posted,
                run.journalLines, run.stamped);
    std::printf("%spa800_runs: %d, ratios %s (the middle one reported)\n", p, kRuns,
                ratios.c_str());
    std::printf("%spa800_listing_s: %.2f\n", p, run.listing);
    std::printf("%spa800_post_gl_batch_s: %.2f%s\n", p, run.rule,
                run.referencePosted ? "" : " (refused)");
    std::printf("%spa800_ok_s: %.2f\n", p, run.ok);
    std::printf("%spa800_ratio: %.2f\n", p, run.ratio());
    std::printf("%spa800_ok_round_trips: %llu statements, %llu savepoints, %llu locks\n", p,
                static_cast<unsigned long long>(run.trips.statements),
                static_cast<unsigned long long>(run.trips.savepoints),
                static_cast<unsigned long long>(run.trips.locks));
    std::fflush(stdout);
    return true;
}

int main(int argc, char** argv) {
    const bool journalOnly = argc > 1 && std::string(argv[1]) == "--journal";
    return torq::testing::reportOnEachBackend([&](const char* prefix, const char* backend) {
        return reportPaymentJournal(prefix, backend) &&
               (journalOnly || reportAutoPayment(prefix, backend));
    });
}

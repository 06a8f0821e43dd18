// How long every run a user waits on takes on a large company: every run
// the program registers (framework/run_registry.h), in the registry's
// order, started as its registration says on the signed-in program's
// company, its files going to a folder of its own and its mail to a local
// test mail server with no pause between messages. Prints, in seconds of
// wall time,
//   run_s:<name>       each run (run_failed:<name> with the reason for one
//                      that threw)
//   runs               how many ran
//   slowest_run_s      the slowest of them
//   runs_over_10       how many took more than 10 (target 0)
// on SQLite; then, with TORQ_TEST_PG naming a server, the same prefixed
// "pg_", with pg_runs_over_20 (target 0) for the server's target.
//
// The company is the large company of app/bench/kept_company.h, kept in
// bench_every_run.data, with the data the runs check made fit for them
// (app/bench/run_bench_data.h); runs write, so each walk runs on a fresh copy of
// it (TORQ_BENCH_IN_PLACE=1: on the kept company itself, removed after the
// walk, where the copy would not fit on the disk). --rows 2000 builds and
// runs in seconds. TORQ_BENCH_RUNS, a regular expression, starts only the
// runs whose name it finds.
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "app/bench/kept_company.h"
#include "app/bench/run_bench_data.h"
#include "app/startup.h"
#include "app/velcaro.h"
#include "framework/app_globals.h"
#include "framework/run_registry.h"
#include "platform/db/backend.h"
#include "platform/db/session.h"
#include "platform/mail/tests/support/test_smtp_server.h"
#include "platform/testing/bench_backends.h"
#include "support/run_walk.h"

namespace {

using namespace torq;

void walk(app::Startup& startup, const std::string& backend, const char* prefix) {
    const double target = backend == "sqlite" ? 10 : 20;
    const db::Location& location = *startup.goApp()->formContext().location;
    framework::AppGlobals globals = startup.goApp()->globals();
    // Alive for the whole walk, and taking each message as it comes without
    // reading it back: what the runs' messages cost the server is no part
    // of their figure.
    mail::testing::TestSmtpServer mailServer({.lifetimeSeconds = 6 * 3600, .rawOnly = true});
    globals.gchostname = "127.0.0.1";
    globals.gcportnumber = mailServer.port();
    globals.gcsmtpusername = "clerk";
    globals.gcsmtppassword = "s3cret-Pa55";
    globals.gcemailaddress = "office@dealer.example";
    globals.gcmailcafile = QString::fromStdString(mail::testing::testCertificates().certFile);
    globals.gcmailpause = 0;
    const char* only = std::getenv("TORQ_BENCH_RUNS");
    const std::optional<std::regex> chosen =
        only && *only ? std::optional<std::regex>(std::regex(only, std::regex::icase))
                      : std::nullopt;
    int runs = 0, over = 0;
    double slowest = 0;
    for (const framework::RunEntry* entry :
         app::testing::runWalk(framework::RunRegistry::global())) {
        if (chosen && !std::regex_search(entry->name, *chosen)) continue;
        std::fprintf(stderr, "run: %s ...\n", entry->name.c_str());
        const db::backend::RoundTrips before = db::backend::roundTrips();
        const app::testing::StartedRun run =
            app::testing::startRun(*entry, location, globals, [&](db::Session& session) {
                startup.goApp()->getuserenvironmentpreferences(session);
            });
        if (!run.error.empty()) {
            std::printf("%srun_failed:%s: %s\n", prefix, entry->name.c_str(), run.error.c_str());
        } else {
            std::printf("%srun_s:%s: %.1f\n", prefix, entry->name.c_str(), run.seconds);
            std::fprintf(stderr, "run: %s: %s\n", entry->name.c_str(),
                         run.result.note.toStdString().c_str());
            const db::backend::RoundTrips after = db::backend::roundTrips();
            if (after.statements != before.statements)
                std::fprintf(stderr, "run: %s: %llu statements, %llu savepoints, %llu locks\n",
                             entry->name.c_str(),
                             static_cast<unsigned long long>(after.statements - before.statements),
                             static_cast<unsigned long long>(after.savepoints - before.savepoints),
                             static_cast<unsigned long long>(after.locks - before.locks));
            for (const QString& problem : run.result.problems)
                std::fprintf(stderr, "run: %s:   %s\n", entry->name.c_str(),
                             problem.toStdString().c_str());
            ++runs;
            slowest = std::max(slowest, run.seconds);
            if (run.seconds > target) ++over;
        }
        std::fflush(stdout);
    }
    std::printf("%sruns: %d\n", prefix, runs);
    std::printf("%slarge_table_rows: %lld\n", prefix, app::bench::largeRows());
    std::printf("%sslowest_run_s: %.1f\n", prefix, slowest);
    std::printf("%sruns_over_%.0f: %d\n", prefix, target, over);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    torq::app::bench::CompanyBench bench;
    bench.name = "bench_every_run";
    bench.walkWrites = true;
    bench.shape = torq::app::bench::shapeForRuns;
    bench.dataVersion = "-runs23";
    bench.walk = walk;
    return torq::app::bench::companyBenchMain(argc, argv, bench);
}

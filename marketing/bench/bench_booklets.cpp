// The booklet insert pages over 1,000 customers due for a booklet, each with
// eight coming steps of four operations: the run's cursors and the
// double-sided layout written as a PDF. Prints booklets_s (target 10), then
// with TORQ_TEST_PG naming a server the same with "pg_".
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "marketing/bki100.h"
#include "marketing/bench/bench_rows.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/value/utf8.h"
#include "program_paths.h"

namespace {

using namespace torq;
using marketing::bench::appendRows;

// measure compares the number of customers in the run with this, so fill has to make each customer
// it writes due for a booklet.
const int kCustomers = torq::testing::benchSize(1000, 20);
constexpr int kSteps = 8;
constexpr int kOperations = 4;
constexpr const char* kCompany = "BENCH";
// A fixed day, used both for the customers' dates and for the request, so the same customers are
// due whenever the bench runs.
const Date kToday = Date::fromYmd(2025, 1, 15);

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

// The rows of the four tables belong together through their values: all carry the company BENCH,
// and the steps and customers also share CAR and EN. Changing one side alone would break the
// match.
void fill(db::Session& s) {
    db::FieldValues settings = {{"de100", text(kCompany)}, {"de101", text("BENCH MOTORS")}};
    for (const char* day : {"de143", "de144", "de145", "de146", "de147"})
        settings.push_back({day, Value::logical(true)});
    appendRows(s, "de001", {settings});
    std::vector<db::FieldValues> rows;
    // The two figures grow with the step: 6 and 8000 for step 1, up to 48 and 64000 for step 8.
    for (int step = 1; step <= kSteps; ++step) {
        db::FieldValues row = {{"in100", text(kCompany)},     {"in101", text("CAR")},
                               {"in102", text("EN")},         {"in103", whole(6 * step)},
                               {"in104", whole(8000 * step)}};
        // Fills in105 to in108. Step 1 gets codes 4 to 7, step 7 gets 28 to 31, and step 8 wraps
        // round to 0 to 3, so each of the 32 codes is used once.
        for (int op = 0; op < kOperations; ++op)
            row.push_back({"in" + std::to_string(105 + op),
                           text(std::to_string((step * kOperations + op) % 32))});
        rows.push_back(row);
    }
    appendRows(s, "in001", rows);
    // The vector is reused for the next table; without this the rows just written would be
    // appended again to sr001.
    rows.clear();
    // The count must equal the modulus used for the step codes, or some steps would name an
    // operation with no row. Odd codes get a second text and even ones an empty one.
    for (int op = 0; op < 32; ++op)
        rows.push_back({{"sr100", text(kCompany)},
                        {"sr102", text(std::to_string(op))},
                        {"sr103", Value::memo("Inspect and service item " + std::to_string(op) +
                                              " of the vehicle as the maker's schedule asks")},
                        {"sr104", Value::memo(op % 2 ? "Replace when worn" : "")},
                        {"sr105", Value::memo("")}});
    appendRows(s, "sr001", rows);
    rows.clear();
    // The padded number makes each VIN 17 characters, as in BENCHVIN000000042. The cu160 dates
    // spread over twenty days: customer 25 gets 10 January 2025, five days before kToday.
    for (int n = 0; n < kCustomers; ++n)
        rows.push_back({{"cu100", text(kCompany)},
                        {"cu101", text("BENCHVIN" + utf8::padLeft(std::to_string(n), 9, "0"))},
                        {"cu1d9", text("V-" + std::to_string(n))},
                        {"cu102", text("OWNER")},
                        {"cu104", text("NUMBER" + std::to_string(n))},
                        {"cu111", text("M5V " + std::to_string(n % 97))},
                        {"cu118", text("EN")},
                        {"cu133", text("AAA")},
                        {"cu134", Value::logical(true)},
                        {"cu135", whole(99)},
                        {"cu145", whole(2024)},
                        {"cu146", text("HONDA")},
                        {"cu147", text("CIVIC")},
                        {"cu150", text("CAR")},
                        {"cu158", whole(16000)},
                        {"cu160", Value::date(kToday.addDays(-(n % 20)))}});
    appendRows(s, "cu001", rows);
}

bool measure(const char* prefix, const char* backend) {
    torq::testing::BenchInstallation run("bench-booklets", backend,
                                         torq::testing::benchCompanyCatalogue());
    fill(run.session);
    const report::LayoutStore layouts({std::filesystem::path(TORQ_BUILD_DATA_DIR) / "output"});
    // The double-sided choice here has to agree with request.doubleSided below, since this layout
    // draws the pages built for that request.
    const report::Layout layout = layouts.load(marketing::bookletLayout(true));
    const std::string pdf =
        (std::filesystem::temp_directory_path() / "torq-bench-booklets.pdf").string();
    marketing::BookletRequest request;
    request.company = kCompany;
    request.companyName = "BENCH MOTORS";
    request.country = "CAN";
    request.today = kToday;
    request.doubleSided = true;
    // The clock starts after the tables are filled and the layout is loaded, and stops before the
    // clean-up, so it covers building the pages and writing the PDF.
    const auto start = std::chrono::steady_clock::now();
    framework::RunProgress progress;
    const marketing::BookletRun booklets = marketing::buildBooklets(run.session, request, progress);
    {
        // Reads the cursor that buildBooklets leaves open in the session, so closeBookletCursors
        // has to wait until the PDF is written and this block has ended.
        report::SessionData rows(run.session, marketing::kBookletCursor);
        report::renderPdf(layout, rows, pdf);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    marketing::closeBookletCursors(run.session);
    // With an error code passed in, a failed removal does not throw and the figures are still
    // printed.
    std::error_code ignored;
    std::filesystem::remove(pdf, ignored);
    std::printf("%sbooklet_customers: %lld\n", prefix, booklets.customers);
    std::printf("%sbooklet_pages: %lld\n", prefix, booklets.pages);
    std::printf("%sbooklets_s: %.2f\n", prefix, seconds);
    // Puts this backend's figures out at once, so they are not lost if a later run ends the
    // program.
    std::fflush(stdout);
    // The time does not affect the result: the run fails when the outcome is not Built or the
    // number of customers differs.
    return booklets.outcome == marketing::BookletRun::Outcome::Built &&
           booklets.customers == kCustomers;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QGuiApplication, which chooses its platform when constructed. The
    // offscreen one needs no display, and a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return torq::testing::reportOnEachBackend(measure);
}

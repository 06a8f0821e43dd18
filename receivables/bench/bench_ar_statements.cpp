// Speed of the receivable reports over a company of 50,000 customers with
// 500,000 open and 1,500,000 history lines: prints the seconds of the
// statements run for every customer as of a past date rendered to PDF
// (statement_run_s), of the receivables-by-customer summary as of a past
// date (ar_by_customer_s) and of the receivable line back-fill over lines
// that need nothing (backfill_s), on SQLite; then, with TORQ_TEST_PG naming
// a server, the same with "pg_". Targets: 60, 20 and 5 seconds. An argument
// N divides every count by N, for a quick look while working on the reports.
#include <unistd.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "receivables/ar_backfill.h"
#include "receivables/ar_by_customer.h"
#include "receivables/ar_statement_run.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

int kCustomers = 50000;
int kOpenLines = 500000;
int kHistoryLines = 1500000;
constexpr int kLinesPerDocument = 4;
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

std::string customerOf(int n) {
    return "S-" + digits(n, 7);
}

// `count` lines, four to a document, the documents spread over the
// customers; every line has its currency, account and flag, so that the
// back-fill finds nothing to write. History documents are paid off within
// the year; open ones are not.
void fill(db::Cursor& lines, bool history, int count, long long firstDocument) {
    const auto f = [&](int n) { return receivables::lineField(n, history); };
    const Value company = Value::character(kCompany);
    const Date base = Date::fromYmd(2024, 1, 1);
    for (int i = 0; i < count; ++i) {
        const int document = i / kLinesPerDocument;
        const int line = i % kLinesPerDocument;
        const int customer = document % kCustomers;
        const Decimal amount = line == 0 ? Decimal::fromInt(300)
                               : history ? Decimal::fromInt(-100)
                                         : Decimal::fromInt(-50);
        lines.append({{f(0), company},
                      {f(1), Value::character(customerOf(customer))},
                      {f(2), Value::character(digits(firstDocument + document, 7))},
                      {f(3), Value::character(receivables::lineNumberText(line))},
                      {f(4), Value::character(line == 0 ? "INV" : "REC")},
                      {f(5), Value::date(base.addDays((document % 300) + line * 20))},
                      {f(6), Value::numeric(amount)},
                      {f(7), Value::character("CAN")},
                      {f(8), Value::character(line == 0 ? "" : "CHQ" + digits(i % 1000, 3))},
                      {f(9), Value::character("REF" + digits(document % 100000, 5))},
                      {f(12), Value::character("1200")},
                      {f(16), Value::logical(false)}});
    }
}

double seconds(const std::function<void()>& run) {
    return torq::testing::medianMs(1, [&](int) { run(); }) / 1000.0;
}

bool measure(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-ar-statements", backend, catalogue);
        const fs::path& root = bench.root();
        db::Location& location = bench.location;
        db::Session session(location);
        {
            db::Session::Transaction unit(session);
            db::Cursor& cu = session.use("cu001");
            for (int c = 0; c < kCustomers; ++c)
                cu.append({{"cu100", Value::character(kCompany)},
                           {"cu1d9", Value::character(customerOf(c))},
                           {"cu102", Value::character("FIRST" + digits(c % 700, 3))},
                           {"cu104", Value::character("LAST" + digits(c % 3000, 4))},
                           {"cu106", Value::character(digits(c, 5) + " KING STREET")},
                           {"cu108", Value::character("HAMILTON")},
                           {"cu109", Value::character("ON")}});
            fill(session.use("ar001"), false, kOpenLines, 1000000);
            fill(session.use("ar002"), true, kHistoryLines, 3000000);
            session.use("de001").append({{"de102", Value::character("12 KING STREET EAST")}});
            unit.commit();
        }
        const Date asOf = Date::fromYmd(2024, 9, 30);
        const Date today = Date::fromYmd(2024, 12, 31);

        int written = -1;
        const double backfill = seconds(
            [&] { written = receivables::backfillReceivableLines(session, kCompany, "CAN"); });

        size_t summaryRows = 0;
        const double byCustomer = seconds([&] {
            receivables::CustomerReportRequest r;
            r.company = kCompany;
            r.asOf = asOf;
            summaryRows = receivables::receivablesByCustomer(session, r).size();
        });

        size_t statementLines = 0;
        const fs::path pdf = root / "statements.pdf";
        const double statements = seconds([&] {
            receivables::StatementRunRequest r;
            r.company = kCompany;
            r.dealerName = "BENCH MOTORS";
            r.asOf = asOf;
            r.today = today;
            const receivables::Statement statement = receivables::statementRun(session, r);
            statementLines = statement.lines.size();
            receivables::buildStatementCursors(session, statement);
            const report::Layout layout =
                report::LayoutStore({fs::path(TORQ_LAYOUT_FOLDER)}).load("ar700");
            report::SessionData rows(session, "detail_rpt");
            report::renderPdf(layout, rows, pdf.string());
        });
        std::error_code ec;
        std::printf("%sbackfill_rows_written: %d\n", p, written);
        std::printf("%sar_by_customer_rows: %zu\n", p, summaryRows);
        std::printf("%sstatement_lines: %zu\n", p, statementLines);
        std::printf("%sstatement_pdf_bytes: %lld\n", p,
                    static_cast<long long>(fs::file_size(pdf, ec)));
        std::printf("%sstatement_run_s: %.2f\n", p, statements);
        std::printf("%sar_by_customer_s: %.2f\n", p, byCustomer);
        std::printf("%sbackfill_s: %.2f\n", p, backfill);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 1) {
        const int divisor = std::max(1, std::atoi(argv[1]));
        kCustomers /= divisor;
        kOpenLines /= divisor;
        kHistoryLines /= divisor;
    }
    return torq::testing::reportOnEachBackend(measure);
}

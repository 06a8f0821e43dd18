// Speed of the purchase-order register's two reports: the receipts,
// withdrawals, returns and adjustments of one month out of 1,000,000
// journal rows of five years (receipts_month_s), and the register of
// 100,000 outstanding lines on 10,000 open orders of every type
// (register_s, register_rows_per_s), each timed from the read to the last
// page of its PDF. Prints the figures on SQLite, then, with TORQ_TEST_PG
// naming a server, the same with "pg_". Targets: 3 s, 15,000 rows a second.
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "parts/bench/bench_fill.h"
#include "parts/journal_print.h"
#include "parts/purchase_order_reports.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "program_paths.h"

namespace {

using namespace torq;
using parts::bench::appendMany;
using parts::bench::partNumber;
using parts::bench::text;
using parts::bench::whole;

const int kJournalRows = torq::testing::benchSize(1000000, 2000);
const int kOrders = torq::testing::benchSize(10000, 20);
constexpr int kLinesPerOrder = 10;
const int kParts = torq::testing::benchSize(20000, 100);
const char* const kCompany = "BENCH";
const char* const kTypes[] = {"REC", "WDL", "RET", "ADJ", "PHY"};
const char* const kOrderTypes[] = {"SO", "SB", "CO", "CB", "EO", "EB", "OO", "OB"};

void fill(db::Session& session) {
    const Value company = text(kCompany);
    appendMany(session, "pt001", kParts, [&](int i, const auto& set) {
        set("pt100", company);
        set("pt101", text(partNumber(i)));
        set("pt102", text("DESCRIPTION OF PART " + std::to_string(i)));
    });
    // Five years, 2021 to 2025, the rows of a day together as they are entered.
    const Date first = Date::fromYmd(2021, 1, 1);
    const long long days = 5 * 365 + 1;  // 2024 is a leap year
    appendMany(session, "pt007", kJournalRows, [&](int r, const auto& set) {
        set("pt700", company);
        set("pt701", text(partNumber((r * 7919LL) % kParts)));
        set("pt702", Value::date(first.addDays(r * days / kJournalRows)));
        set("pt703", text(kTypes[r % 5]));
        set("pt704", text("BATCH ENTRY"));
        set("pt705", whole(r % 2 ? 0 : 1 + r % 7));
        set("pt706", whole(r % 2 ? 1 + r % 5 : 0));
        set("pt709", text(std::to_string(r / 40 % 1000000)));
        set("pt710", Value::numeric(Decimal::fromScaled(1000 + r % 9000, 3)));
        set("pt711", text("EA"));
    });
    appendMany(session, "po001", kOrders, [&](int o, const auto& set) {
        set("po100", company);
        set("po101", text(std::to_string(1000000 + o)));
        set("po102", Value::date(Date::fromYmd(2025, 1 + o % 12, 1 + o % 28)));
        set("po103", text("S" + std::to_string(o % 300)));
        set("po104", text("SUPPLIER " + std::to_string(o % 300)));
        set("po132", text(kOrderTypes[o % 8]));
        set("po133", text(" "));
        set("po136", text("JOHN"));
        set("po138", text("SMITH"));
    });
    appendMany(session, "po002", kOrders * kLinesPerOrder, [&](int l, const auto& set) {
        set("po200", company);
        set("po201", text(std::to_string(1000000 + l / kLinesPerOrder)));
        set("po202", whole(l % kLinesPerOrder + 1));
        set("po203", text(partNumber((l * 104729LL) % kParts)));
        set("po204", text("DESCRIPTION OF THE LINE"));
        set("po206", whole(10));
        set("po207", whole(l % 3 == 0 ? 4 : 0));
        set("po208", whole(l % 3 == 0 ? 6 : 0));  // each line outstanding
        set("po209", Value::numeric(Decimal::fromScaled(2500, 3)));
    });
}

struct Timed {
    double seconds = 0;
    long long rows = 0;
};

// Seconds from the read to the PDF's last page of `layout` over `detail`.
Timed timeReport(db::Session& session, const char* layout, const char* detail,
                 const std::function<long long()>& run) {
    const report::LayoutStore layouts({std::filesystem::path(TORQ_BUILD_DATA_DIR) / "output"});
    const std::string pdf =
        (std::filesystem::temp_directory_path() / "torq-bench-po-register.pdf").string();
    const auto start = std::chrono::steady_clock::now();
    Timed timed;
    timed.rows = run();
    {
        report::SessionData rows(session, detail);
        report::renderPdf(layouts.load(layout), rows, pdf);
    }
    timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::error_code ignored;
    std::filesystem::remove(pdf, ignored);
    return timed;
}

bool run(const char* p, const char* backend) {
    testing::BenchInstallation bench("torq-bench-po-register", backend,
                                     testing::benchCompanyCatalogue());
    db::Session& session = bench.session;
    fill(session);
    const parts::JournalHeading heading{"BENCH MOTORS", "1 MAIN ST"};

    const Timed month = timeReport(session, "PART52B", "BATCH_RPT", [&] {
        return parts::receiptsReport(session, kCompany, {"REC", "WDL", "RET", "ADJ"},
                                     Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31), heading)
            .value_or(0);
    });
    std::printf("%sreceipts_month_rows: %lld\n", p, month.rows);
    std::printf("%sreceipts_month_s: %.2f\n", p, month.seconds);
    std::fflush(stdout);

    parts::RegisterRequest request;
    request.company = kCompany;
    request.heading = {heading.companyName, heading.address};
    for (const parts::OrderType& t : parts::orderTypes()) request.types.push_back(t.code);
    const Timed reg = timeReport(session, "PART57", "PO_Register",
                                 [&] { return parts::part57(session, request).rows; });
    std::printf("%sregister_rows: %lld\n", p, reg.rows);
    std::printf("%sregister_s: %.2f\n", p, reg.seconds);
    std::printf("%sregister_rows_per_s: %.0f\n", p, reg.seconds > 0 ? reg.rows / reg.seconds : 0.0);
    std::fflush(stdout);
    return month.rows > 0 && reg.rows == kOrders * kLinesPerOrder;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return torq::testing::reportOnEachBackend(run);
}

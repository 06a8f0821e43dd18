// Service report speed: a year of 20,000 closed repair orders of five
// labour lines each (two technicians on every other line, one part per
// line) reported on the billing-hours listing by technician and written to
// PDF. Prints the seconds from the selection to the written file
// (sv_listing_s, goal 10 or less) and the rows printed.
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "service/repair_orders.h"
#include "service/service_tables.h"
#include "service/sv_report.h"
#include "shell/counters.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;
using Clock = std::chrono::steady_clock;

const int kDocuments = torq::testing::benchSize(20000, 200);
constexpr int kYear = 2024;
const char* const kCompany = "BENCH";

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
Value cents(long long c) {
    return Value::numeric(Decimal::fromScaled(c, 2));
}

void fill(db::Session& session) {
    db::Cursor& technicians = session.use("sp004");
    for (int t = 0; t < 9; ++t)
        technicians.append({{"sp400", text(kCompany)},
                            {"sp401", text("T" + std::to_string(t))},
                            {"sp402", text("TECHNICIAN " + std::to_string(t))},
                            {"sp405", cents(2500 + t * 100)}});
    session.close("sp004");
    db::Cursor& header = session.use("oe001h");
    db::Cursor& labour = session.use("oe002h");
    db::Cursor& parts = session.use("oe003h");
    for (int d = 1; d <= kDocuments; d += 1000) {
        db::Session::Transaction unit(session);
        for (int n = d; n < d + 1000 && n <= kDocuments; ++n) {
            const std::string number = service::documentNumber(std::to_string(n));
            const Date closed = Date::fromYmd(kYear, 1 + n % 12, 1 + n % 28);
            header.append({{"oe100", text(kCompany)},
                           {"oe101", text(number)},
                           {"oe146", text(n % 50 == 0 ? "CR" : "RO")},
                           {"oe147", text("H")},
                           {"oe102", Value::date(closed.addDays(-1))},
                           {"oe132", Value::date(closed)},
                           {"oe104", text("FIRST")},
                           {"oe106", text("LAST " + std::to_string(n % 300))},
                           {"oe103", text("1HGCM82633A" + std::to_string(100000 + n))},
                           {"oe150", cents(20000 + n)},
                           {"oe151", cents(5000 + n)},
                           {"oe143", whole(5)}});
            for (int i = 1; i <= 5; ++i) {
                labour.append({{"oe200", text(kCompany)},
                               {"oe201", text(number)},
                               {"oe202", whole(i)},
                               {"oe203", text("OP" + std::to_string(i * 7))},
                               {"oe205", cents(4000 + i)},
                               {"oe206", cents(150)},
                               {"oe214", cents(1500)},
                               {"oe211", text("T" + std::to_string(n % 9))},
                               {"oe212", text(i % 2 ? "T" + std::to_string((n + 1) % 9) : "")}});
                parts.append({{"oe300", text(kCompany)},
                              {"oe301", text(number)},
                              {"oe302", whole(i)},
                              {"oe303", whole(1)},
                              {"oe304", text("PART-" + std::to_string((n * 7 + i) % 5000))},
                              {"oe307", whole(1)},
                              {"oe308", cents(1999)},
                              {"oe314", cents(1200)}});
            }
        }
        unit.commit();
    }
    for (const char* alias : {"oe001h", "oe002h", "oe003h"}) session.close(alias);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    auto catalogue = torq::testing::benchCompanyCatalogue();
    int rows = 0;
    double seconds = -1;
    {
        torq::testing::BenchInstallation bench("torq-bench-sv", "sqlite", catalogue);
        const fs::path& root = bench.root();
        db::Location& location = bench.location;
        db::Session session(location);
        fill(session);
        service::SvReportRequest request;
        request.code = "1";
        request.option = service::SvOption::BillingHours;
        request.from = Date::fromYmd(kYear, 1, 1);
        request.to = Date::fromYmd(kYear, 12, 31);
        request.company = kCompany;
        request.dealerName = "BENCH MOTORS";
        request.tax = {"CAN", "ON", ""};
        request.currentYear = kYear;
        const auto start = Clock::now();
        const service::SvReportResult result = service::calculate_report(session, request);
        const report::LayoutStore store({fs::path(TORQ_LAYOUT_FOLDER)});
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        report::OutputRequest output;
        output.destination = report::Destination::Pdf;
        output.fileName = (root / "SV110.pdf").string();
        session.select(result.cursor);
        {
            report::SessionData data(session, result.cursor);
            report::runReport(store.load(result.layout), data, output);
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        rows = result.rows;
        service::closeSvReport(session);
    }
    std::printf("sv_listing_rows: %d\n", rows);
    std::printf("sv_listing_s: %.2f\n", seconds);
    return rows > 0 ? 0 : 1;
}

// Speed of the cheque history over 100,000 cheques of the company printed
// this year, as many of another company, and 300,000 of the company's
// earlier years (three years of 100,000): prints the median milliseconds of
// loading the history list (the registers read in date order and the list
// filled, as the screen opens), of a search by a key found in 1 % of the
// payees, and the seconds of the register of history cheques of one year
// written to PDF, on SQLite; then, with TORQ_TEST_PG naming a server, the
// same with "pg_". Targets: 500 ms, 300 ms and 8 s.
#include <unistd.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "cheques/cheque_history.h"
#include "cheques/ui/cheque_output.h"
#include "payables/payable_tables.h"
#include "payables/ui/cheque_list.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kCheques = torq::testing::benchSize(100000, 1000);
constexpr int kRuns = 5;

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

void fill(db::Session& session, const char* table, const char* company, int year, int count,
          int firstNumber) {
    const std::string p = std::string("pa") + table[4];
    db::Cursor& c = session.use(table, "fill");
    for (int i = 0; i < count; ++i) {
        const Date date = Date::fromYmd(year, 1 + i % 12, 1 + i % 28);
        c.append({{p + "00", Value::character(company)},
                  {p + "01", Value::character("S" + digits(i % 5000, 4))},
                  {p + "02", Value::character(digits(firstNumber + i, 6))},
                  {p + "03", Value::date(date)},
                  {p + "04", Value::character((i % 100 == 0 ? "QZX TRADING " : "SUPPLIER ") +
                                              digits(i % 5000, 4))},
                  {p + "05", Value::character(digits(i % 9000, 4) + " MAIN ST")},
                  {p + "07", Value::character("CITY " + digits(i % 500, 3))},
                  {p + "08", Value::numeric(Decimal::fromScaled(1000 + i % 90000, 2))},
                  {p + "09", Value::character("CAN")},
                  {p + "10", Value::character("Y")},
                  {p + "11", Value::memo("INV " + digits(i, 6))}});
    }
    session.close("fill");
}

bool measure(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-cheques", backend, catalogue);
        const fs::path& root = bench.root();
        db::Location& location = bench.location;
        db::Session session(location);
        {
            db::Session::Transaction unit(session);
            fill(session, "pa008", "BENCH", 2026, kCheques, 100000);
            fill(session, "pa008", "OTHER", 2026, kCheques, 300000);
            for (int y = 0; y < 3; ++y)
                fill(session, "pa009", "BENCH", 2023 + y, kCheques, 500000 + y * kCheques);
            unit.commit();
        }
        payables::ui::ChequeListModel model(nullptr, ValueSettings{});
        size_t listed = 0, found = 0;
        const double load = torq::testing::medianMs(kRuns, [&](int) {
            model.setRows(
                cheques::currentYearCheques(session, "BENCH", cheques::ChequeOrder::Date, "", {}));
            listed = size_t(model.rowCount());
        });
        const double search = torq::testing::medianMs(kRuns, [&](int) {
            model.setRows(cheques::currentYearCheques(session, "BENCH", cheques::ChequeOrder::Date,
                                                      "qzx", {}));
            found = size_t(model.rowCount());
        });
        // One year of the register to PDF: the screen's rows and layout.
        cheques::RegisterRange range;
        range.from = Date::fromYmd(2025, 1, 1);
        range.to = Date::fromYmd(2025, 12, 31);
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        const auto start = std::chrono::steady_clock::now();
        const auto lines = cheques::historyRegisterLines(session, "BENCH", range);
        const report::MemoryTable list = cheques::ui::historyRegisterTable(lines);
        const report::MemoryTable header =
            cheques::chequeReportHeader("HISTORY CHECK REGISTER", "BENCH", "", "");
        report::MemoryData data({list, header}, "ChkList");
        report::OutputRequest pdf = cheques::ui::outputTo(report::Destination::Pdf);
        pdf.fileName = (root / "register.pdf").string();
        report::runReport(report::LayoutStore({fs::path(TORQ_LAYOUT_FOLDER)}).load("pa901"), data, pdf);
        const double registerS =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%scheques: %d + %d this year, %d earlier\n", p, kCheques, kCheques, 3 * kCheques);
        std::printf("%slisted: %zu\n", p, listed);
        std::printf("%sfound: %zu\n", p, found);
        std::printf("%sregister_rows: %zu\n", p, lines.size());
        std::printf("%sgl720_load_ms: %.1f\n", p, load);
        std::printf("%sgl720_search_ms: %.1f\n", p, search);
        std::printf("%sgl721_register_s: %.2f\n", p, registerS);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return torq::testing::reportOnEachBackend(measure);
}

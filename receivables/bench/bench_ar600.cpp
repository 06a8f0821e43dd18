// Speed of the adjustments journal over 20,000 unposted discounts of 5,000
// customers: prints the seconds of the print written to PDF through the
// layout and of the posting of every row as one batch, and their sum
// ar600_post_s, on SQLite; then, with TORQ_TEST_PG naming a server, the same
// with "pg_". Target for the sum: 10 seconds.
#include <unistd.h>

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "ledger/gl_update_panel.h"
#include "ledger/journal_hosts.h"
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
#include "receivables/adjustments_journal.h"
#include "receivables/receivable_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;
using Clock = std::chrono::steady_clock;

const int kCustomers = torq::testing::benchSize(5000, 100);
const int kDiscounts = torq::testing::benchSize(20000, 400);
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The panel's side: every question answered Yes, nothing else shown.
class Quiet : public ledger::PanelUi {
  public:
    void show(const ledger::LedgerMessage& m) override {
        std::fprintf(stderr, "%s\n", m.text.c_str());
    }
    bool ask(const ledger::LedgerMessage&) override { return true; }
    void preview(db::Session&, const std::string&, const std::string&) override {}
};

bool measure(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-ar600", backend, catalogue);
        const fs::path& root = bench.root();
        db::Location& location = bench.location;
        db::Session session(location);
        {
            db::Session::Transaction unit(session);
            db::Cursor& gl001 = session.use("gl001");
            for (const auto& [account, type] : {std::pair{"1200", "CURRENT ASSETS"},
                                                {"4900", "INCOME"},
                                                {"3900", "SHAREHOLDER'S EQUITY"}})
                gl001.append({{"gl100", Value::character(kCompany)},
                              {"gl101", Value::character(account)},
                              {"gl103", Value::character(type)}});
            session.use("gl005").append({{"gl500", Value::character(kCompany)},
                                         {"gl501", Value::numeric(Decimal::fromInt(3))},
                                         {"gl502", Value::character("3900")},
                                         {"gl505", Value::character("1200")},
                                         {"gl518", Value::character("4900")}});
            session.use("gl008").appendBlank();
            session.use("de001").append({{"de1g6", Value::numeric(Decimal::fromInt(12))},
                                         {"de1g7", Value::numeric(Decimal::fromInt(2024))},
                                         {"de1g9", Value::logical(true)}});
            db::Cursor& cu = session.use("cu001");
            for (int c = 0; c < kCustomers; ++c)
                cu.append({{"cu100", Value::character(kCompany)},
                           {"cu1d9", Value::character("S-" + digits(c, 6))},
                           {"cu101", Value::character(c % 3 ? "VIN" + digits(c, 8) : "")},
                           {"cu102", Value::character("FIRST" + digits(c % 700, 3))},
                           {"cu104", Value::character("LAST" + digits(c % 3000, 4))}});
            db::Cursor& ar006 = session.use("ar006");
            const Date first = Date::fromYmd(2024, 1, 1);
            for (int i = 0; i < kDiscounts; ++i)
                ar006.append(
                    {{"ar600", Value::character(kCompany)},
                     {"ar601", Value::character("S-" + digits(i % kCustomers, 6))},
                     {"ar602", Value::character(digits(1000000 + i, 7))},
                     {"ar603", Value::date(first.addDays(i % 90))},
                     {"ar604", Value::numeric(-Decimal::fromInt(1 + i % 20))},
                     {"ar605", Value::character("CAN")},
                     {"ar606", Value::character("CHQ" + digits(i % 1000, 4) + " DISCOUNT")}});
            unit.commit();
        }
        receivables::ArJournalCompany company;
        company.code = kCompany;
        company.name = "BENCH MOTORS";
        company.address = "1 MAIN ST";
        company.userId = "CLERK";
        const report::LayoutStore store({fs::path(TORQ_LAYOUT_FOLDER)});
        const fs::path pdf = root / "ar600.pdf";
        size_t printed = 0;
        receivables::AdjustmentsJournalHost host(
            company, [&](db::Session& s, const std::string& layout, const std::string& alias) {
                printed = size_t(s.cursor(alias).recordCount());
                report::SessionData rows(s, alias);
                report::renderPdf(store.load(layout), rows, pdf.string());
            });
        Quiet ui;
        host.setAsk([](const ledger::LedgerMessage&) { return true; });
        ledger::PanelCompany panelCompany;
        panelCompany.code = kCompany;
        panelCompany.userId = "CLERK";
        panelCompany.country = "CAN";
        ledger::GlUpdatePanel panel(session, ledger::journalHost("progs/ar600"), host, ui,
                                    panelCompany);
        panel.setPeriod(3);
        const Clock::time_point startPrint = Clock::now();
        panel.firstClick();
        const double print = secondsSince(startPrint);
        const Clock::time_point startPost = Clock::now();
        panel.setUpdateJournal(true);
        panel.secondClick();
        const double post = secondsSince(startPost);
        const size_t posted =
            panel.lastPosting() ? panel.lastPosting()->documents.size() : size_t(0);
        std::printf("%sar600_printed: %zu\n", p, printed);
        std::printf("%sar600_posted: %zu\n", p, posted);
        std::printf("%sar600_print_s: %.2f\n", p, print);
        std::printf("%sar600_posting_s: %.2f\n", p, post);
        std::printf("%sar600_post_s: %.2f\n", p, print + post);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The PDF is laid out with the report fonts.
    QGuiApplication app(argc, argv);
    return torq::testing::reportOnEachBackend(measure);
}

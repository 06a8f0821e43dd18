// Speed of the payables invoice journal over 20,000 unposted invoices of
// three lines, two of them vehicle lines under option 79: prints the
// seconds of the journal's listing (pa500_listing_s), of OK with "Update
// Journal" ticked (pa500_ok_s: the lock test, the update sheet and the
// posting) and of the integration confirmation over the posted invoices
// (pa511_listing_s), on SQLite; then, with TORQ_TEST_PG naming a server,
// the same with "pg_". Targets: 5, 10 and 10 seconds.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "journal_bench.h"
#include "ledger/gl_update_panel.h"
#include "ledger/journal_hosts.h"
#include "payables/pa_journal_host.h"
#include "payables/payable_lines.h"
#include "payables/payable_tables.h"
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

const int kInvoices = torq::testing::benchSize(20000, 200);
constexpr int kSuppliers = 500;
constexpr int kVehicles = 5000;
const char* const kCompany = "BENCH";

std::string vinOf(int n) {
    return "VIN" + digits(n, 14);
}

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    const Value company = Value::character(kCompany);
    const auto text = [](const std::string& t) { return Value::character(t); };
    const auto money = [](const char* t) { return Value::numeric(Decimal::parse(t)); };
    db::Cursor& reg = session.use("pa003");
    db::Cursor& lines = session.use("pa001");
    std::vector<std::vector<Value>> none;
    for (int i = 0; i < kInvoices; ++i) {
        const Value supplier = text("S" + digits(i % kSuppliers, 4));
        const Value control = text(digits(1000000 + i, 7));
        reg.append({{"pa300", company},
                    {"pa301", supplier},
                    {"pa302", control},
                    {"pa303", Value::date(Date::fromYmd(2024, 3, 1 + i % 28))},
                    {"pa304", money("100.00")},
                    {"pa307", money("5.00")},
                    {"pa308", money("7.00")},
                    {"pa309", money("112.00")},
                    {"pa310", text("CAN")},
                    {"pa312", text("6200")},
                    {"pa313", money("40.00")},
                    {"pa314", text("6500")},
                    {"pa315", money("30.00")},
                    {"pa344", text(vinOf(i % kVehicles))},
                    {"pa316", text("6500")},
                    {"pa317", money("37.00")},
                    {"pa346", text(vinOf((i + 1) % kVehicles))}});
        lines.append({{"pa100", company},
                      {"pa101", supplier},
                      {"pa102", control},
                      {"pa103", text(payables::lineNumberText(0))},
                      {"pa104", text("INV")},
                      {"pa106", money("112.00")},
                      {"pa109", text("R" + std::to_string(i))}});
    }
    db::Cursor& suppliers = session.use("su001");
    for (int i = 0; i < kSuppliers; ++i)
        suppliers.append({{"su100", company},
                          {"su101", text("S" + digits(i, 4))},
                          {"su102", text("SUPPLIER " + std::to_string(i))}});
    db::Cursor& stock = session.use("ve001");
    for (int i = 0; i < kVehicles; ++i)
        stock.append({{"ve100", text("SEQ" + std::to_string(i))},
                      {"ve107", text(vinOf(i))},
                      {"ve111", text("ST" + std::to_string(i))}});
    db::Cursor& chart = session.use("gl001");
    for (const char* account :
         {"2000", "2310", "2320", "2330", "5000", "4900", "5100", "1400", "3900", "6200", "6500"})
        chart.append({{"gl100", company}, {"gl101", text(account)}, {"gl103", text("EXPENSE")}});
    session.use("gl005").append({{"gl500", company},
                                 {"gl501", Value::numeric(Decimal::fromInt(3))},
                                 {"gl502", text("3900")},
                                 {"gl510", text("2310")},
                                 {"gl511", text("2320")},
                                 {"gl513", text("2330")},
                                 {"gl520", text("5000")},
                                 {"gl521", text("4900")},
                                 {"gl522", text("5100")},
                                 {"gl523", text("2000")},
                                 {"gl530", text("1400")}});
    addFiscalSettings(session, company);
    unit.commit();
    for (const char* t : {"pa003", "pa001", "su001", "ve001", "gl001", "gl005", "gl008", "de001"})
        session.close(t);
}

bool report(const char* p, const char* backend) {
    const std::unique_ptr<BenchCompany> bench = newBenchCompany("torq-bench-pa-journal", backend);
    if (!bench) return false;
    db::Session& session = bench->session;
    fill(session);

    payables::PaJournalCompany company = journalCompany(kCompany);
    company.companyOptions = std::string(78, '0') + "1";
    payables::PaInvoiceJournalHost host(company, {});
    QuietPanel ui;
    ledger::GlUpdatePanel panel(session, ledger::journalHost("misc/pa500"), host, ui,
                                panelCompanyOf(company), Date::fromYmd(2024, 3, 20));
    const auto [listing, ok] = timeListingAndOk(panel);
    const auto& posted = panel.lastPosting();
    ledger::ListingRequest confirmation;
    confirmation.integrationList = true;
    confirmation.history = true;
    confirmation.start = Date::fromYmd(2024, 3, 1);
    confirmation.end = Date::fromYmd(2024, 3, 31);
    std::optional<long long> confirmed;
    const double pa511 = seconds([&] { confirmed = host.listing(session, confirmation); });
    std::printf("%sinvoices: %d\n", p, kInvoices);
    std::printf("%sposted: %zu, journal lines %d\n", p,
                posted ? posted->documents.size() : size_t(0), posted ? posted->journalLines : 0);
    std::printf("%spa500_listing_s: %.2f\n", p, listing);
    std::printf("%spa500_ok_s: %.2f\n", p, ok);
    std::printf("%spa511_listing_s: %.2f\n", p, pa511);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}

// Speed of the invoice verification against the ledger: 20,000 closed repair
// orders in the history, each with a labour and a parts line and posted as
// the repair-order journal posts it (receivable, labour and parts sales,
// GST, PST), among 1,000,000 current-year journal lines (the rest other
// journals' lines, some with " - " and numbers of no selected document, a
// tenth of the documents on a stock vehicle). Prints the seconds of one
// verification (verify_ledger_s) and the documents it lists
// (verify_ledger_rows, 0 when every posting is found); on a run with
// TORQ_TEST_PG naming a server the same follows with "pg_".
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "service/invoice_verify.h"
#include "service/ro_generations.h"
#include "service/service_tables.h"
#include "shell/counters.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;
using service::Generation;
using service::RoTable;
using Clock = std::chrono::steady_clock;

const int kDocuments = torq::testing::benchSize(20000, 200);
const int kLines = torq::testing::benchSize(1000000, 10000);
constexpr int kPostedPerDocument = 5;
const char* const kCompany = "BENCH";
const Date kDay = Date::fromYmd(2025, 6, 12);

Value text(const std::string& s) {
    return Value::character(s);
}
Value money(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

std::string digits(int n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

void fillDocuments(db::Session& session) {
    const Generation set = Generation::history();
    db::Cursor& header = session.use(set.table(RoTable::Header), "b1");
    db::Cursor& labour = session.use(set.table(RoTable::Labour), "b2");
    db::Cursor& parts = session.use(set.table(RoTable::Parts), "b3");
    db::Session::Transaction unit(session);
    for (int i = 1; i <= kDocuments; ++i) {
        const std::string number = digits(i, 7);
        header.append({{"oe100", text(kCompany)},
                       {"oe101", text(number)},
                       {"oe146", text("RO")},
                       {"oe147", text("H")},
                       {"oe185", text("*")},
                       {"oe102", Value::date(kDay)},
                       {"oe132", Value::date(kDay)},
                       {"oe154", text("C-" + digits(i % 3000, 5))},
                       {"oe106", text("LAST" + std::to_string(i % 3000))},
                       {"oe184", text(i % 10 == 0 ? "STK" + digits(i, 6) : "")},
                       {"oe150", money("100.00")},
                       {"oe151", money("50.00")},
                       {"oe143", money("5")},
                       {"oe144", money("8")}});
        labour.append({{"oe200", text(kCompany)},
                       {"oe201", text(number)},
                       {"oe202", whole(1)},
                       {"oe203", text("DIAG")},
                       {"oe205", money("100.00")}});
        parts.append({{"oe300", text(kCompany)},
                      {"oe301", text(number)},
                      {"oe302", whole(1)},
                      {"oe304", text("FILTER")},
                      {"oe307", whole(1)},
                      {"oe308", money("50.00")}});
    }
    unit.commit();
    for (const char* alias : {"b1", "b2", "b3"}) session.close(alias);
    db::Cursor& gl005 = session.use("gl005", "b5");
    gl005.append({{"gl500", text(kCompany)},
                  {"gl506", text("2310")},
                  {"gl507", text("2320")},
                  {"gl516", text("1400")},
                  {"gl528", text("1200")},
                  {"gl535", text("4100")},
                  {"gl536", text("4000")},
                  {"gl589", text("5100")}});
    session.close("b5");
}

// Labour 100.00 and parts 50.00 taxed at 5% and 8%: the receivable 169.50.
void fillJournal(db::Session& session) {
    db::Cursor& journal = session.use("gl003", "b6");
    const Value company = text(kCompany);
    const auto put = [&](const std::string& account, const std::string& description,
                         const char* amount, const std::string& control) {
        journal.append({{"gl300", company},
                        {"gl301", text(account)},
                        {"gl302", whole(6)},
                        {"gl304", Value::date(kDay)},
                        {"gl305", text("INV")},
                        {"gl306", text(description)},
                        {"gl307", money(amount)},
                        {"gl308", text("010001")},
                        {"gl311", text(control)}});
    };
    int written = 0;
    for (int start = 1; start <= kDocuments; start += 5000) {
        db::Session::Transaction unit(session);
        for (int i = start; i < start + 5000 && i <= kDocuments; ++i) {
            const std::string number = digits(i, 7);
            const std::string description = "LAST" + std::to_string(i % 3000) + " - " + number;
            put("1200", description, "169.50", number);
            put("4000", description, "-100.00", number);
            put("4100", description, "-50.00", number);
            put("2310", description, "-7.50", number);
            put("2320", description, "-12.00", number);
            written += kPostedPerDocument;
        }
        unit.commit();
    }
    while (written < kLines) {
        db::Session::Transaction unit(session);
        for (int k = 0; k < 50000 && written < kLines; ++k, ++written) {
            const bool dashed = written % 3 == 0;
            put(std::to_string(1000 + written % 800),
                dashed ? "DEPOSIT - " + digits(900000 + written % 90000, 7) : "J/E BENCH LINE",
                written % 2 ? "-25.00" : "25.00",
                written % 7 == 0 ? "CTL" + digits(written, 8) : "");
        }
        unit.commit();
    }
    session.close("b6");
}

bool measure(const char* prefix, const char* backend) {
    auto catalogue = torq::testing::benchCompanyCatalogue();
    {
        testing::BenchInstallation bench("torq-bench-oeverify", backend, catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        fillDocuments(session);
        fillJournal(session);

        service::VerifyRequest request;
        request.selection.company = kCompany;
        request.selection.from = kDay;
        request.selection.to = kDay;
        request.heading = {"BENCH MOTORS", "1 MAIN ST"};
        request.tax = {"CAN", "ON", std::string(200, '0')};
        request.kind = service::Verification::Ledger;
        const auto start = Clock::now();
        const int rows = service::calc_report2(session, request);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        service::closeVerification(session);
        std::printf("%sverify_ledger_s: %.2f\n", prefix, seconds);
        std::printf("%sverify_ledger_rows: %d\n", prefix, rows);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(measure);
}

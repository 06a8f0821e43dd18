// Repair-order journal speed: 20,000 closed, unposted invoices of the
// current year's history, five labour lines each with two parts lines
// under every labour line. Prints the seconds of the detail register
// (`register_s`, and the summary form's `register_summary_s`), of the
// update sheet's lines and cursors (`sheet_s`) and of the posting with its
// close-out (`post_s`); on a run with TORQ_TEST_PG naming a server the same
// follows with "pg_". Targets: 5, 10 and 15 seconds.
#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ledger/glupdate_journal.h"
#include "ledger/journal_host.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "service/repair_orders.h"
#include "service/ro_journal.h"
#include "service/ro_register.h"
#include "service/service_tables.h"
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

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void fillLedger(db::Session& session) {
    db::Session::Transaction unit(session);
    db::Cursor& gl001 = session.use("gl001");
    db::FieldValues gl005 = {
        {"gl500", text(kCompany)}, {"gl501", whole(5)}, {"gl502", text("3900")}};
    int n = 9000;
    std::vector<std::string> fields = {"gl506", "gl507", "gl509", "gl516", "gl517", "gl518",
                                       "gl519", "gl528", "gl529", "gl535", "gl536", "gl548",
                                       "gl550", "gl5b0", "gl5b8", "gl5b9", "gl5c0", "gl5c1",
                                       "gl5c2", "gl5c3", "gl5c4", "gl5c5", "gl5c6"};
    for (int f = 576; f <= 593; ++f) fields.push_back("gl" + std::to_string(f));
    for (const std::string& f : fields) {
        const std::string account = std::to_string(n++);
        gl005.push_back({f, text(account)});
        gl001.append({{"gl100", text(kCompany)},
                      {"gl101", text(account)},
                      {"gl103", text("CURRENT ASSETS")}});
    }
    for (const char* a : {"3900", "4100", "6100", "1300", "4200", "5200", "1400"})
        gl001.append({{"gl100", text(kCompany)}, {"gl101", text(a)}, {"gl103", text("INCOME")}});
    session.use("gl005").append(gl005);
    session.use("gl008").appendBlank();
    session.use("de001").append({{"de1g9", Value::logical(true)}});
    db::Cursor& op001 = session.use("op001");
    for (int c = 0; c < 5; ++c)
        op001.append({{"op100", text(kCompany)},
                      {"op101", text("OP" + std::to_string(c))},
                      {"op108", text("4100")},
                      {"op109", text("6100")},
                      {"op110", text("1300")},
                      {"op111", text("4200")},
                      {"op112", text("5200")},
                      {"op113", text("1400")}});
    unit.commit();
    for (const char* a : {"gl001", "gl005", "gl008", "de001", "op001"}) session.close(a);
}

void fillDocuments(db::Session& session) {
    db::Cursor& header = session.use("oe001h");
    db::Cursor& labour = session.use("oe002h");
    db::Cursor& parts = session.use("oe003h");
    const Date opened = Date::fromYmd(kYear, 5, 1);
    for (int d = 1; d <= kDocuments; d += 1000) {
        db::Session::Transaction unit(session);
        for (int n = d; n < d + 1000 && n <= kDocuments; ++n) {
            const std::string number = service::documentNumber(std::to_string(n));
            header.append({{"oe100", text(kCompany)},
                           {"oe101", text(number)},
                           {"oe146", text("RO")},
                           {"oe147", text("H")},
                           {"oe102", Value::date(opened.addDays(n % 20))},
                           {"oe132", Value::date(opened.addDays(n % 25))},
                           {"oe106", text("CUSTOMER")},
                           {"oe154", text("C-" + std::to_string(n % 3000))},
                           {"oe143", whole(5)},
                           {"oe144", whole(8)},
                           {"oe150", cents(5 * 6000)},
                           {"oe151", cents(5 * 2 * 2 * 1250)},
                           {"oe189", cents(1250)},
                           {"oe167", cents(500)}});
            for (int l = 1; l <= 5; ++l) {
                labour.append({{"oe200", text(kCompany)},
                               {"oe201", text(number)},
                               {"oe202", whole(l)},
                               {"oe203", text("OP" + std::to_string(l - 1))},
                               {"oe204", text("LABOUR OPERATION")},
                               {"oe205", cents(6000)},
                               {"oe206", cents(100)},
                               {"oe214", cents(2500)}});
                for (int p = 1; p <= 2; ++p)
                    parts.append({{"oe300", text(kCompany)},
                                  {"oe301", text(number)},
                                  {"oe302", whole(l)},
                                  {"oe303", whole(p)},
                                  {"oe304", text("PART-" + std::to_string((n * 7 + p) % 5000))},
                                  {"oe305", text("PART DESCRIPTION")},
                                  {"oe307", whole(2)},
                                  {"oe308", cents(1250)},
                                  {"oe314", cents(700)}});
            }
        }
        unit.commit();
    }
    for (const char* alias : {"oe001h", "oe002h", "oe003h"}) session.close(alias);
}

void analyse(const std::string& schema) {
    PGconn* c = PQconnectdb(std::getenv("TORQ_TEST_PG"));
    char* name = PQescapeIdentifier(c, schema.c_str(), schema.size());
    for (const char* table : {"oe001h", "oe002h", "oe003h", "oe004h", "gl001", "gl003"})
        PQclear(PQexec(c, ("ANALYZE " + std::string(name) + "." + table).c_str()));
    PQfreemem(name);
    PQfinish(c);
}

bool report(const char* p, const char* backend) {
    auto catalogue = torq::testing::benchCompanyCatalogue();
    bool ok = true;
    {
        testing::BenchInstallation bench("torq-bench-oe-journal", backend, catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        session.setDeleted(true);
        fillLedger(session);
        fillDocuments(session);
        if (std::string(backend) == "postgres") analyse(location.companyDatabase()->serverSchema());

        service::RoJournalCompany company;
        company.code = kCompany;
        company.name = "BENCH MOTORS";
        company.country = "CAN";
        company.province = "ON";
        company.userId = "BENCH";
        company.currentYear = kYear;
        service::RoSelection selection;
        selection.from = Date::fromYmd(kYear, 1, 1);
        selection.to = Date::fromYmd(kYear, 12, 31);

        auto start = Clock::now();
        const long long bound = service::buildInvoiceRegister(session, company, selection,
                                                              service::RegisterForm::Detail);
        const long long detailRows = session.cursor(service::kRegisterDetail).recordCount();
        service::closeInvoiceRegister(session);
        const double registerSeconds = since(start);

        start = Clock::now();
        service::buildInvoiceRegister(session, company, selection, service::RegisterForm::Summary);
        service::closeInvoiceRegister(session);
        const double summarySeconds = since(start);

        start = Clock::now();
        ledger::UpdateSheet sheet;
        sheet.title = "Invoice Register";
        sheet.lines = service::roSheetLines(session, company, selection, bound);
        const long long sheetRows = ledger::buildUpdateSheet(session, sheet);
        ledger::closeUpdateSheet(session);
        const double sheetSeconds = since(start);

        start = Clock::now();
        ledger::JournalPosting posting;
        posting.period = 5;
        posting.scope.bound = bound;
        posting.context.company = kCompany;
        posting.context.userId = "BENCH";
        posting.context.retainedEarnings = "3900";
        posting.context.integrationOn = true;
        const service::RoPosting posted =
            service::clear_journal(session, company, selection, posting);
        const double postSeconds = since(start);
        ok = posted.result.posted && posted.result.documents.size() == kDocuments;
        if (!ok && !posted.result.messages.empty())
            std::fprintf(stderr, "%s\n", posted.result.messages.front().text.c_str());

        std::printf("%sdocuments: %d\n", p, kDocuments);
        std::printf("%sregister_detail_rows: %lld\n", p, detailRows);
        std::printf("%ssheet_rows: %lld\n", p, sheetRows);
        std::printf("%sjournal_lines: %d\n", p, posted.result.journalLines);
        std::printf("%sregister_s: %.2f\n", p, registerSeconds);
        std::printf("%sregister_summary_s: %.2f\n", p, summarySeconds);
        std::printf("%ssheet_s: %.2f\n", p, sheetSeconds);
        std::printf("%spost_s: %.2f\n", p, postSeconds);
        std::fflush(stdout);
    }
    return ok;
}

}  // namespace

int main() {
    return testing::reportOnEachBackend(report);
}

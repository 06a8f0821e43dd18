// Speed of pressing OK on the invoice and receipt journals: 20,000
// unposted invoices of two distribution lines each, one entry per invoice
// (company option 193 on), and 20,000 receipts of two applications each
// (one to its own receivable account). Prints the seconds from OK to
// posted (the update sheet built, the lock test and the posting) of each
// journal on SQLite, then, with TORQ_TEST_PG naming a server, the same with
// "pg_". Target: 10 seconds each.
#include <unistd.h>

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
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "receivables/ar_journal_hosts.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kInvoices = torq::testing::benchSize(20000, 200);
const int kReceipts = torq::testing::benchSize(20000, 200);
const int kCustomers = torq::testing::benchSize(2000, 100);
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

std::string customerOf(int n) {
    return "S-" + digits(n, 6);
}

Value text(const std::string& t) {
    return Value::character(t);
}

Value money(int cents) {
    return Value::numeric(
        Decimal::parse(std::to_string(cents / 100) + "." + digits(cents % 100, 2)));
}

// Shows nothing and answers Yes.
class QuietUi : public ledger::PanelUi {
  public:
    void show(const ledger::LedgerMessage& m) override {
        std::fprintf(stderr, "message: %s\n", m.text.c_str());
    }
    bool ask(const ledger::LedgerMessage&) override { return true; }
    void preview(db::Session&, const std::string&, const std::string&) override {}
};

void setUp(db::Session& session) {
    db::Session::Transaction unit(session);
    db::Cursor& gl001 = session.use("gl001");
    for (const char* account :
         {"1000", "1010", "1200", "1210", "2300", "2310", "3900", "4000", "4010", "4100", "4900"})
        gl001.append({{"gl100", text(kCompany)},
                      {"gl101", text(account)},
                      {"gl102", text(std::string("ACCOUNT ") + account)},
                      {"gl103", text("CURRENT ASSETS")}});
    session.use("gl005").append({{"gl500", text(kCompany)},
                                 {"gl501", Value::numeric(Decimal::fromInt(3))},
                                 {"gl502", text("3900")},
                                 {"gl503", text("1000")},
                                 {"gl505", text("1200")},
                                 {"gl506", text("2300")},
                                 {"gl507", text("2310")},
                                 {"gl517", text("4000")},
                                 {"gl518", text("4900")},
                                 {"gl519", text("4100")}});
    session.use("gl008").appendBlank();
    session.use("de001").append({{"de100", text(kCompany)},
                                 {"de1g6", Value::numeric(Decimal::fromInt(12))},
                                 {"de1g7", Value::numeric(Decimal::fromInt(2024))},
                                 {"de1g9", Value::logical(true)}});
    db::Cursor& cu = session.use("cu001");
    for (int c = 0; c < kCustomers; ++c)
        cu.append({{"cu100", text(kCompany)},
                   {"cu1d9", text(customerOf(c))},
                   {"cu102", text("FIRST" + digits(c, 4))},
                   {"cu104", text("LAST" + digits(c, 4))}});
    const Date date = Date::fromYmd(2024, 3, 12);
    db::Cursor& ar003 = session.use("ar003");
    db::Cursor& ar001 = session.use("ar001");
    for (int i = 0; i < kInvoices; ++i) {
        const std::string customer = customerOf(i % kCustomers);
        const std::string document = digits(1000000 + i, 7);
        ar003.append({{"ar300", text(kCompany)},
                      {"ar301", text(customer)},
                      {"ar302", text(document)},
                      {"ar303", Value::date(date)},
                      {"ar304", money(10000)},
                      {"ar307", money(500)},
                      {"ar309", money(10500)},
                      {"ar310", text("CAN")},
                      {"ar311", text("ON")},
                      {"ar312", text("4000")},
                      {"ar313", money(6000)},
                      {"ar314", text("4010")},
                      {"ar315", money(4000)}});
        ar001.append({{"ar100", text(kCompany)},
                      {"ar101", text(customer)},
                      {"ar102", text(document)},
                      {"ar103", text(receivables::lineNumberText(0))},
                      {"ar104", text("INV")},
                      {"ar105", Value::date(date)},
                      {"ar106", money(10500)},
                      {"ar107", text("CAN")}});
    }
    db::Cursor& ar004 = session.use("ar004");
    db::Cursor& ar005 = session.use("ar005");
    for (int i = 0; i < kReceipts; ++i) {
        const std::string customer = customerOf(i % kCustomers);
        const std::string cheque = digits(i, 6);
        const long long sync = 100000 + i;
        ar004.append({{"ar400", text(kCompany)},
                      {"ar401", text(customer)},
                      {"ar402", Value::date(date)},
                      {"ar403", money(10000)},
                      {"ar404", text("CAN")},
                      {"ar405", text(cheque)},
                      {"ar406", Value::numeric(Decimal::fromInt(sync))},
                      {"ar408", text("1010")}});
        for (int a = 0; a < 2; ++a) {
            const std::string document = digits(1000000 + (2 * i + a) % kInvoices, 7);
            ar005.append({{"ar500", text(kCompany)},
                          {"ar501", text(customer)},
                          {"ar502", text(document)},
                          {"ar503", Value::date(date)},
                          {"ar504", money(5000)},
                          {"ar506", text(cheque)},
                          {"ar507", Value::numeric(Decimal::fromInt(sync))},
                          {"ar510", text(a == 0 ? "1210" : "")}});
            ar001.append({{"ar100", text(kCompany)},
                          {"ar101", text(customer)},
                          {"ar102", text(document)},
                          {"ar103", text(receivables::lineNumberText(1 + (2 * i + a) / kInvoices))},
                          {"ar104", text("REC")},
                          {"ar105", Value::date(date)},
                          {"ar106", money(-5000)},
                          {"ar107", text("CAN")},
                          {"ar108", text(cheque)},
                          {"ar113", Value::numeric(Decimal::fromInt(sync))}});
        }
    }
    unit.commit();
}

// Seconds from OK to posted on one journal, and the rows it posted.
double okSeconds(db::Session& session, const char* screen, ledger::JournalHost& host,
                 size_t& posted) {
    QuietUi ui;
    ledger::PanelCompany company;
    company.code = kCompany;
    company.name = "BENCH MOTORS";
    company.country = "CAN";
    company.dealerType = "NV";
    company.userId = "CLERK";
    ledger::GlUpdatePanel panel(session, ledger::journalHost(screen), host, ui, company,
                                Date::fromYmd(2024, 3, 20));
    panel.setStart(Date::fromYmd(2024, 3, 1));
    panel.setEnd(Date::fromYmd(2024, 3, 31));
    panel.firstClick();
    panel.setUpdateJournal(true);
    panel.setPeriod(3);
    const auto start = std::chrono::steady_clock::now();
    panel.secondClick();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posted = panel.lastPosting() ? panel.lastPosting()->documents.size() : 0;
    return seconds;
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-ar-journals", backend, catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        session.setDeleted(true);
        setUp(session);
        receivables::ArJournalCompany company;
        company.code = kCompany;
        company.name = "BENCH MOTORS";
        company.country = "CAN";
        company.userId = "CLERK";
        company.dealerType = "NV";
        company.companyOptions = std::string(192, '0') + "1";
        receivables::InvoiceJournalHost invoices(company, {});
        receivables::ReceiptJournalHost receipts(company, {});
        size_t postedInvoices = 0, postedReceipts = 0;
        const double invoiceOk = okSeconds(session, "misc/ar500", invoices, postedInvoices);
        const double receiptOk = okSeconds(session, "misc/ar300", receipts, postedReceipts);
        std::printf("%sinvoices_posted: %zu\n", p, postedInvoices);
        std::printf("%sreceipts_posted: %zu\n", p, postedReceipts);
        std::printf("%sinvoice_journal_ok_s: %.2f\n", p, invoiceOk);
        std::printf("%sreceipt_journal_ok_s: %.2f\n", p, receiptOk);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}

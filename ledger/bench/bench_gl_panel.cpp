// Speed of the journal panel's OK cycle over a large journal: 20,000
// unposted documents of five ledger lines each (four debits and the credit
// to the payables account) in a host of the benchmark's own. Prints the
// seconds of the listing (its bound), of the OK cycle as a whole (the lock
// test over every document's accounts, the update sheet's cursors of 100,000
// lines and the posting with its claim) and of each of its parts, on SQLite.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "ledger/gl_update_panel.h"
#include "ledger/journal_host.h"
#include "ledger/journal_hosts.h"
#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;
using Clock = std::chrono::steady_clock;

const int kDocuments = torq::testing::benchSize(20000, 200);
constexpr int kLines = 5;
const char* const kCompany = "BENCH";
const char* const kExpenses[] = {"5000", "5100", "5200", "5300"};
const char* const kPayables = "2000";

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

std::string field(int line, int part) {
    return "bp" + std::to_string(110 + 2 * line + part);
}

// Documents with five distribution lines: account and signed amount.
void declareBenchDocuments(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    std::vector<F> fields = {F::character("bp100", 5), F::character("bp101", 7), F::date("bp102"),
                             F::character("bp103", 1)};
    for (int l = 0; l < kLines; ++l) {
        fields.push_back(F::character(field(l, 0), 8));
        fields.push_back(F::numeric(field(l, 1), 13, 2));
    }
    catalogue.declare(db::DatabaseKind::Company, {"bp001", fields, {{"BP001A", "bp100+bp101"}}});
}

// The benchmark's journal host, timing its parts.
class BenchHost : public ledger::JournalHost {
  public:
    double lockSeconds = 0;
    double sheetSeconds = 0;
    double postingSeconds = 0;

    std::optional<long long> listing(db::Session& session, const ledger::ListingRequest&) override {
        const long long bound = ledger::documentBound(session, "bp001");
        return bound ? std::optional<long long>(bound) : std::nullopt;
    }
    void documentAccounts(
        db::Session& session, const ledger::DocumentScope& scope,
        const std::function<bool(const std::vector<std::string>&)>& visit) override {
        const auto start = Clock::now();
        walk(session, scope, [&](db::Cursor& row) {
            std::vector<std::string> accounts;
            for (int l = 0; l < kLines; ++l) accounts.push_back(row.text(field(l, 0)));
            return visit(accounts);
        });
        lockSeconds += seconds(start);
    }
    std::vector<ledger::SheetLine> sheetLines(db::Session& session,
                                              const ledger::DocumentScope& scope) override {
        const auto start = Clock::now();
        std::vector<ledger::SheetLine> lines;
        walk(session, scope, [&](db::Cursor& row) {
            for (int l = 0; l < kLines; ++l)
                lines.push_back({row.text(field(l, 0)), "INVOICE " + row.text("bp101"),
                                 row.decimal(field(l, 1))});
            return true;
        });
        sheetSeconds += seconds(start);
        return lines;
    }
    ledger::JournalPostingResult post(db::Session& session,
                                      const ledger::JournalPosting& posting) override {
        const auto start = Clock::now();
        ledger::ClaimRule rule;
        rule.table = "bp001";
        rule.companyField = "bp100";
        rule.company = kCompany;
        rule.markField = "bp103";
        rule.dateField = "bp102";
        auto result = ledger::postClaimedDocuments(
            session, rule, posting, [](db::Session& s, const std::vector<long long>& claimed) {
                std::vector<ledger::EntryLine> lines;
                db::Cursor& docs = s.use("bp001", "bench_claimed");
                for (const long long recno : claimed) {
                    docs.go(recno);
                    for (int l = 0; l < kLines; ++l) {
                        ledger::EntryLine line;
                        line.date = docs.date("bp102");
                        line.type = "INV";
                        line.description = "INVOICE " + docs.text("bp101");
                        const Decimal amount = docs.decimal(field(l, 1));
                        if (amount.sign() >= 0) {
                            line.debitAccount = docs.text(field(l, 0));
                            line.debitAmount = amount;
                        } else {
                            line.creditAccount = docs.text(field(l, 0));
                            line.creditAmount = amount.abs();
                        }
                        line.controlNumber = docs.text("bp101");
                        lines.push_back(std::move(line));
                    }
                }
                s.close("bench_claimed");
                return lines;
            });
        postingSeconds += seconds(start);
        return result;
    }

  private:
    void walk(db::Session& session, const ledger::DocumentScope& scope,
              const std::function<bool(db::Cursor&)>& body) {
        db::Cursor& docs = session.use("bp001", "bench_walk");
        for (docs.goTop(); !docs.eof(); docs.skip()) {
            if (scope.bound && docs.recno() > scope.bound) break;
            if (!docs.text("bp103").empty() || !scope.inRange(docs.date("bp102"))) continue;
            if (!body(docs)) break;
        }
        session.close("bench_walk");
    }
};

class SilentUi : public ledger::PanelUi {
  public:
    void show(const ledger::LedgerMessage& message) override {
        std::fprintf(stderr, "message: %s\n", message.text.c_str());
    }
    bool ask(const ledger::LedgerMessage&) override { return false; }
    void preview(db::Session& session, const std::string&, const std::string& alias) override {
        sheetRows = session.cursor(alias).recordCount();
    }
    long long sheetRows = 0;
};

}  // namespace

int main() {
    int failed = 0;
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        declareBenchDocuments(*catalogue);
        torq::testing::BenchInstallation bench("torq-bench-panel", "sqlite", catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        shell::NewCompany settings;
        settings.code = kCompany;
        settings.yearEndMonth = 12;
        settings.fiscalYear = 2024;
        shell::ensureCompanySettings(session, settings);
        {
            db::Session::Transaction unit(session);
            db::Cursor& accounts = session.use("gl001");
            for (const char* code :
                 {"1000", "1200", "2000", "3900", "5000", "5100", "5200", "5300"})
                accounts.append(
                    {{"gl100", Value::character(kCompany)},
                     {"gl101", Value::character(code)},
                     {"gl103", Value::character(code[0] == '5' ? "EXPENSE" : "CURRENT ASSETS")}});
            db::FieldValues integration = {{"gl500", Value::character(kCompany)},
                                           {"gl501", Value::numeric(Decimal::fromInt(4))},
                                           {"gl502", Value::character("3900")}};
            for (const char* f :
                 {"gl510", "gl511", "gl513", "gl520", "gl521", "gl522", "gl523", "gl530"})
                integration.push_back({f, Value::character(kPayables)});
            session.use("gl005").append(integration);
            session.use("gl008").appendBlank();
            db::Cursor& docs = session.use("bp001");
            for (int d = 0; d < kDocuments; ++d) {
                db::FieldValues row = {{"bp100", Value::character(kCompany)},
                                       {"bp101", Value::character(std::to_string(1000000 + d))},
                                       {"bp102", Value::date(Date::fromYmd(2024, 4, 1 + d % 28))}};
                long long total = 0;
                for (int l = 0; l < kLines - 1; ++l) {
                    const long long cents = 1000 + (d * 7 + l * 13) % 5000;
                    total += cents;
                    row.push_back({field(l, 0), Value::character(kExpenses[l])});
                    row.push_back({field(l, 1), Value::numeric(Decimal::fromScaled(cents, 2))});
                }
                row.push_back({field(kLines - 1, 0), Value::character(kPayables)});
                row.push_back(
                    {field(kLines - 1, 1), Value::numeric(Decimal::fromScaled(-total, 2))});
                docs.append(row);
            }
            unit.commit();
        }
        BenchHost host;
        SilentUi ui;
        ledger::PanelCompany company;
        company.code = kCompany;
        company.name = "BENCH MOTORS";
        company.country = "CAN";
        company.dealerType = "NV";
        company.userId = "CLERK";
        ledger::GlUpdatePanel panel(session, ledger::journalHost("misc/pa500"), host, ui, company);
        panel.setStart(Date::fromYmd(2024, 4, 1));
        panel.setEnd(Date::fromYmd(2024, 4, 30));
        auto start = Clock::now();
        panel.firstClick();
        const double listing = seconds(start);
        panel.setPeriod(4);
        panel.setUpdateJournal(true);
        start = Clock::now();
        panel.secondClick();
        const double ok = seconds(start);
        const auto& posted = panel.lastPosting();
        const size_t documents = posted ? posted->documents.size() : 0;
        const int lines = posted ? posted->journalLines : 0;
        if (documents != size_t(kDocuments) || lines != kDocuments * kLines ||
            ui.sheetRows != kDocuments * kLines)
            failed = 1;
        std::printf("panel_documents: %zu\n", documents);
        std::printf("panel_journal_lines: %d\n", lines);
        std::printf("panel_sheet_rows: %lld\n", ui.sheetRows);
        std::printf("panel_listing_s: %.3f\n", listing);
        std::printf("panel_lock_test_s: %.3f\n", host.lockSeconds);
        std::printf("panel_sheet_lines_s: %.3f\n", host.sheetSeconds);
        std::printf("panel_posting_s: %.3f\n", host.postingSeconds);
        std::printf("panel_ok_s: %.3f\n", ok);
        std::printf("panel_ok_target_s: 10\n");
    }
    return failed;
}

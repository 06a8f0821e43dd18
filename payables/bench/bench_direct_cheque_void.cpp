// Speed of taking back a direct cheque from history: five previous-year
// cheques, each its own batch of an expense and a bank line, among
// 1,000,000 journal lines (half this year's, half last year's) of 200
// accounts, and 200,000 printed cheques. Prints the median milliseconds of
// a void (void_ms, target 200) and of the first window of the screen's list
// by cheque number (list_window_ms) on SQLite; then, with TORQ_TEST_PG
// naming a server, the same with the prefix "pg_".
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_direct_cheque_void.h"
#include "cheques/cheque_history.h"
#include "cheques/cheque_records.h"
#include "framework/app_ids.h"
#include "framework/errorlog.h"
#include "ledger/fiscal_year.h"
#include "ledger/post_gl_batch.h"
#include "payables/delete_cheque.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

using namespace torq;

const int kLines = testing::benchSize(1000000, 4000);
const int kRegister = testing::benchSize(200000, 2000);
constexpr int kAccounts = 200;
constexpr int kCheques = 5;
const char* const kCompany = "BENCH";
const char* const kBank = "1000";
const char* const kExpense = "6200";
const char* const kRetained = "3900";

std::string code(int a) {
    return std::to_string(10000 + a);
}

Value text(const std::string& t) {
    return Value::character(t);
}

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    const Value company = text(kCompany);
    for (const char* table : {"gl003", "gl004"}) {
        const std::string p = std::string("gl") + table[4];
        db::Cursor& journal = session.use(table, "fill");
        for (int i = 0; i < kLines / 2; ++i)
            journal.append(
                {{p + "00", company},
                 {p + "01", text(code(i % kAccounts))},
                 {p + "02", Value::numeric(Decimal::fromInt(1 + i % 12))},
                 {p + "03", Value::numeric(Decimal::fromInt(i % 100000))},
                 {p + "05", text("J/E")},
                 {p + "06", text("BENCH LINE")},
                 {p + "07", Value::numeric(Decimal::fromScaled((i % 2 ? -1 : 1) * 1250, 2))},
                 {p + "08", text(std::to_string(100000 + i / 4))}});
        session.close("fill");
    }
    db::Cursor& accounts = session.use("gl001", "fill");
    for (int a = 0; a < kAccounts; ++a)
        accounts.append({{"gl100", company},
                         {"gl101", text(code(a))},
                         {"gl103", text(a % 2 ? "EXPENSE" : "CURRENT ASSETS")}});
    for (const auto& [account, type] :
         {std::pair{kBank, "CURRENT ASSETS"}, std::pair{kExpense, "EXPENSE"},
          std::pair{kRetained, "EQUITY"}})
        accounts.append({{"gl100", company}, {"gl101", text(account)}, {"gl103", text(type)}});
    session.close("fill");
    session.use("gl005", "fill")
        .append({{"gl500", company}, {"gl502", text(kRetained)}, {"gl503", text(kBank)}});
    session.close("fill");
    session.use("gl008", "fill").appendBlank();
    session.close("fill");
    db::Cursor& de001 = session.use("de001", "fill");
    de001.appendBlank();
    de001.replace({{"de100", company},
                   {"de1g6", Value::numeric(Decimal::fromInt(12))},
                   {"de1g7", Value::numeric(Decimal::fromInt(2024))},
                   {"de1g9", Value::logical(true)}});
    session.close("fill");
    session.use("su001", "fill")
        .append({{"su100", company}, {"su101", text("ACME1")}, {"su102", text("ACME SUPPLY")}});
    session.close("fill");
    db::Cursor& pa008 = session.use("pa008", "fill");
    for (int i = 0; i < kRegister; ++i)
        pa008.append({{"pa800", company},
                      {"pa801", text("ACME1")},
                      {"pa802", text(std::to_string(100000 + i))},
                      {"pa803", Value::date(Date::fromYmd(2024, 1 + i % 12, 1 + i % 28))},
                      {"pa804", text("ACME SUPPLY")},
                      {"pa808", Value::numeric(Decimal::fromInt(10 + i % 500))},
                      {"pa809", text("CAN")},
                      {"pa811", Value::memo(i % 50 ? "INV 1" : "SALARY\rNET PAY")}});
    session.close("fill");
    unit.commit();
}

// One previous-year direct cheque as the direct cheque form leaves it.
payables::HistoryCheque writeCheque(db::Session& session, int n) {
    db::Session::Transaction unit(session);
    ledger::PostingContext context;
    context.company = kCompany;
    context.userId = "BENCH";
    context.retainedEarnings = kRetained;
    context.integrationOn = true;
    const Date date = Date::fromYmd(2023, 6, 10);
    ledger::GlBatch batch;
    batch.year = ledger::FiscalYear::Previous;
    batch.period = 6;
    ledger::EntryLine expense, bank;
    expense.date = bank.date = date;
    expense.type = "INV";
    bank.type = "CHK";
    expense.description = bank.description = "ACME SUPPLY";
    expense.debitAccount = kExpense;
    expense.debitAmount = Decimal::fromInt(500);
    bank.creditAccount = kBank;
    bank.creditAmount = Decimal::fromInt(500);
    bank.chequeNumber = std::to_string(9000 + n);
    batch.lines = {expense, bank};
    const ledger::PostingResult posted = ledger::post_gl_batch(session, context, batch);
    if (!posted.posted) throw std::runtime_error("the cheque's batch was refused");
    cheques::ChequeRecord r;
    r.company = kCompany;
    r.supplier = "ACME1";
    r.number = bank.chequeNumber;
    r.date = date;
    r.payee = "ACME SUPPLY";
    r.amount = Decimal::fromInt(500);
    r.currency = "CAN";
    r.syncId = posted.syncId;
    r.bank = kBank;
    cheques::write_written_cheque(session, r);
    cheques::write_outstanding_cheque_item(session, r);
    db::Cursor& pa008 = session.use("pa008", "cheque");
    const long long recno = pa008.recordCount();
    pa008.go(recno);
    pa008.replace("pa814", text(posted.batchNumber));
    session.close("cheque");
    unit.commit();
    return *payables::history_cheque(session, kCompany, recno);
}

}  // namespace

bool reportDirectChequeVoid(const char* p, const char* backend) {
    auto catalogue = torq::testing::benchCompanyCatalogue();
    testing::BenchInstallation bench("torq-bench-cheque-void", backend, catalogue);
    db::Session& session = bench.session;
    fill(session);
    std::vector<payables::HistoryCheque> cheques;
    for (int i = 0; i < kCheques; ++i) cheques.push_back(writeCheque(session, i));
    int voided = 0;
    const double ms = testing::medianMs(kCheques, [&](int i) {
        payables::DeleteChequeRequest request{kCompany, "BENCH", cheques[size_t(i)], true, {}};
        if (payables::deletecheque(session, request).done) ++voided;
    });
    const double listMs = testing::medianMs(
        5, [&](int) { cheques::chequesByNumberAfter(session, kCompany, nullptr, 60, {}); });
    std::printf("%sjournal_lines: %d\n", p, kLines);
    std::printf("%scheques: %d\n", p, kRegister);
    std::printf("%slist_window_ms: %.1f\n", p, listMs);
    std::printf("%svoided: %d\n", p, voided);
    std::printf("%svoid_ms: %.1f\n", p, ms);
    std::fflush(stdout);
    return voided == kCheques;
}

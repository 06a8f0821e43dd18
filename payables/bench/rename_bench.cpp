// The payment rename's timing over one supplier's many-line payment.
#include "rename_bench.h"

#include <cstdio>
#include <vector>

#include "cheques/cheque_records.h"
#include "payables/payment_records.h"
#include "payables/payment_rename.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"

namespace torq::payables::bench {
namespace {

constexpr int kRuns = 5;
constexpr long long kSyncId = 9999901;

}  // namespace

RenameFigures renameTimes(db::Session& session, const std::string& company,
                          const std::string& supplier, Date date, int documents) {
    const std::string cheque = "R0";
    {
        db::Session::Transaction unit(session);
        db::Cursor& items = session.use("pa001", "rename_bench");
        const Value c = Value::character(company), s = Value::character(supplier);
        std::vector<ApplicationRow> applications;
        for (int i = 0; i < documents; ++i) {
            const std::string document = "R" + std::to_string(100000 + i);
            items.append({{"pa100", c},
                          {"pa101", s},
                          {"pa102", Value::character(document)},
                          {"pa103", Value::character("  0")},
                          {"pa104", Value::character("INV")},
                          {"pa105", Value::date(date.addDays(-30))},
                          {"pa106", Value::numeric(Decimal::fromInt(100))},
                          {"pa107", Value::character("CAN")}});
            items.append({{"pa100", c},
                          {"pa101", s},
                          {"pa102", Value::character(document)},
                          {"pa103", Value::character("  1")},
                          {"pa104", Value::character("PAY")},
                          {"pa105", Value::date(date)},
                          {"pa106", Value::numeric(Decimal::fromInt(-10))},
                          {"pa107", Value::character("CAN")},
                          {"pa108", Value::character(cheque)},
                          {"pa119", Value::numeric(Decimal::fromInt(kSyncId))}});
            applications.push_back({company, supplier, document, date, Decimal::fromInt(10), "CAN",
                                    cheque, kSyncId, "", "1000"});
        }
        session.close("rename_bench");
        write_payment_row(session, {company, supplier, date, Decimal::fromInt(10 * documents),
                                    "CAN", cheque, kSyncId, "1000"});
        write_applications(session, applications);
        cheques::ChequeRecord record;
        record.company = company;
        record.supplier = supplier;
        record.number = cheque;
        record.date = date;
        record.payee = "BENCH PAYEE";
        record.amount = Decimal::fromInt(10 * documents);
        record.currency = "CAN";
        record.syncId = kSyncId;
        record.bank = "1000";
        cheques::write_written_cheque(session, record);
        unit.commit();
    }
    RenameFigures figures;
    figures.renameMs = torq::testing::medianMs(kRuns, [&](int i) {
        const PaymentRenameResult r = rename_payment(session, {company,
                                                               "SUPERVISOR",
                                                               supplier,
                                                               "#R" + std::to_string(i),
                                                               date,
                                                               "R" + std::to_string(i + 1),
                                                               {}});
        figures.renamedRows = r.total();
    });
    return figures;
}

void printRename(const char* p, const RenameFigures& f) {
    std::printf("%srename_rows: %d\n", p, f.renamedRows);
    std::printf("%srename_ms: %.1f\n", p, f.renameMs);
    std::fflush(stdout);
}

}  // namespace torq::payables::bench

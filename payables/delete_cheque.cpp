// The void or delete of a direct cheque from the register of printed
// cheques, with the reversal of its bank item, supplier total and batch.
#include "payables/delete_cheque.h"

#include "cheques/cheque_records.h"
#include "framework/audit_values.h"
#include "framework/marlock.h"
#include "ledger/delete_gl_batch.h"
#include "ledger/integration_record.h"
#include "ledger/reverse_gl_batch.h"
#include "payables/payable_access.h"
#include "payables/payable_tables.h"
#include "payables/supplier_rules.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payables {

namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;
using detail::trimmedRight;

constexpr size_t kBatchWidth = 6;
constexpr const char* kDeleteChequeAuditWork = "pa_delete_cheque_audit";

std::string named(const HistoryCheque& c) {
    return "CHECK #" + (c.number.empty() ? std::string("(NO NUMBER)") : c.number);
}

// The row as it is now, read without a lock.
std::optional<HistoryCheque> readRow(db::Session& session, const std::string& company,
                                     long long recno) {
    ScopedTable t(session, "pa008");
    if (recno <= 0 || recno > t->recordCount()) return std::nullopt;
    t->go(recno);
    if (t->isDeleted() || trimmed(t->text("pa800")) != company) return std::nullopt;
    HistoryCheque c;
    c.recno = recno;
    c.supplier = trimmedRight(t->text("pa801"));
    c.number = trimmedRight(t->text("pa802"));
    c.date = t->value("pa803").asDate();
    c.payee = trimmedRight(t->text("pa804"));
    c.amount = t->decimal("pa808");
    c.syncId = t->integer("pa812");
    c.batch = trimmed(t->text("pa814"));
    if (c.batch.empty() || trimmed(t->text("pa815")) == "*") return std::nullopt;
    return c;
}

bool sameCheque(const HistoryCheque& a, const HistoryCheque& b) {
    return a.recno == b.recno && a.supplier == b.supplier && a.number == b.number &&
           a.date == b.date && a.amount == b.amount && a.syncId == b.syncId && a.batch == b.batch;
}

// The cheque's outstanding items as the register row names them.
std::vector<cheques::OutstandingItem> bankItems(db::Session& session, const std::string& company,
                                                const HistoryCheque& c) {
    cheques::ChequeRecord written;
    written.number = c.number;
    written.date = c.date;
    written.amount = c.amount;
    written.syncId = c.syncId;
    return cheques::outstanding_cheque_items(session, company, written);
}

// What the ledger's own deletion of the batch refuses, tested against the
// batch's own period.
std::vector<ledger::LedgerMessage> batchRefusals(db::Session& session, const std::string& company,
                                                 ledger::FiscalYear year,
                                                 const std::string& batch) {
    const ledger::BatchSearch first = ledger::searchBatch(session, company, year, 1, batch);
    const int period = first.batchPeriod >= 1 && first.batchPeriod <= 12 ? first.batchPeriod : 1;
    const ledger::BatchSearch search = ledger::searchBatch(session, company, year, period, batch);
    return ledger::batchRefusals(session, year, period, search);
}

void removeRow(db::Cursor& table, long long recno, const char* companyField) {
    table.go(recno);
    framework::marlock(table);
    table.replace(companyField, Value::character(""));
    table.markDeleted();
    table.unlock();
}

void lowerPaidThisYear(db::Session& session, const std::string& company,
                       const std::string& supplier, const Decimal& amount) {
    if (trimmed(supplier).empty()) return;
    const std::optional<Supplier> s = find_supplier(session, company, supplier);
    if (!s) return;
    ScopedTable suppliers(session, "su001");
    suppliers->go(s->recno);
    framework::marlock(*suppliers);
    suppliers->replace("su167", (suppliers->decimal("su167") - amount).rounded(2));
    suppliers->unlock();
}

// The audit trail lives in the system database: its row is owed to that
// file by the unit, so it lands with the void or delete or not at all.
void audit(db::Session& session, const DeleteChequeRequest& request, const std::string& company) {
    const HistoryCheque& c = request.cheque;
    session.addPending(db::PendingWork{kDeleteChequeAuditWork, "appaudit", {}}
                           .set("user", request.user)
                           .set("action", request.asVoid ? "VOID" : "DELETE")
                           .set("key", company + c.supplier + c.number)
                           .set("supplier", c.supplier)
                           .set("cheque", c.number)
                           .set("amount", c.amount.toString(2))
                           .set("batch", c.batch));
}

}  // namespace

std::optional<HistoryCheque> history_cheque(db::Session& session, const std::string& company,
                                            long long recno) {
    return readRow(session, trimmed(company), recno);
}

std::optional<ledger::FiscalYear> cheque_batch_year(db::Session& session,
                                                    const std::string& company,
                                                    const std::string& batch) {
    const std::string b = trimmed(batch);
    const std::string c = trimmed(company);
    if (b.empty() || b.size() > kBatchWidth || c.size() > kCompanyWidth) return std::nullopt;
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    const std::string key = padded(c, kCompanyWidth) + padded(b, kBatchWidth);
    for (const auto& [year, tag] : {std::pair{ledger::FiscalYear::Current, "GL003D"},
                                    std::pair{ledger::FiscalYear::Previous, "GL004D"}}) {
        ScopedTable journal(session, ledger::journalTable(year), tag);
        if (journal->seek(key)) return year;
    }
    return std::nullopt;
}

std::string voidQuestion(const HistoryCheque& cheque) {
    return "DO YOU WISH TO SAVE CHECK #" + trimmed(cheque.number) + " {" + trimmed(cheque.payee) +
           "} AS VOID?\n( NOTE: VOID CHECKS REMAIN IN THE REGISTER OF HISTORY CHECKS )";
}

namespace {

DeleteChequeResult takeCheque(db::Session& session, const DeleteChequeRequest& request) {
    const std::string company = detail::checkedCompany(request.company);
    const HistoryCheque& noted = request.cheque;
    return detail::inUnit(session, [&] {
        DeleteChequeResult result;
        const std::optional<HistoryCheque> now = readRow(session, company, noted.recno);
        if (!now || !sameCheque(*now, noted)) {
            result.refusals.push_back(ledger::refusalMessage(
                named(noted) +
                " HAS BEEN VOIDED, DELETED OR CHANGED MEANWHILE: IT IS LEFT AS IT IS"));
            return result;
        }
        const std::optional<ledger::FiscalYear> year =
            cheque_batch_year(session, company, noted.batch);
        if (!year) {
            result.refusals.push_back(
                ledger::refusalMessage("THE G/L BATCH " + noted.batch + " OF " + named(noted) +
                                       " IS IN NEITHER THE CURRENT NOR THE PREVIOUS YEAR"));
            return result;
        }
        result.year = *year;
        result.refusals = batchRefusals(session, company, *year, noted.batch);
        if (!result.refusals.empty()) return result;
        const auto items = bankItems(session, company, noted);
        for (const cheques::OutstandingItem& item : items)
            if (item.reconciled()) {
                result.refusals.push_back(ledger::refusalMessage(
                    "THE OUTSTANDING CHECK OF " + named(noted) +
                    " HAS BEEN TICKED OR CLEARED IN THE BANK RECONCILIATION: IT CAN'T BE "
                    "VOIDED OR DELETED"));
                return result;
            }

        ledger::PostingContext context;
        context.company = company;
        context.userId = request.user;
        if (const auto record = ledger::readIntegrationRecord(session, company))
            context.retainedEarnings = record->retainedEarnings;
        const ledger::ReversalResult reversal =
            ledger::reverse_gl_batch(session, context, *year, noted.batch, "", request.user);
        if (!reversal.reversed) {
            result.refusals = reversal.messages;
            return result;
        }
        if (request.asVoid) {
            cheques::void_register_cheque(session, "pa008", noted.recno);
        } else {
            ScopedTable cheques(session, "pa008");
            removeRow(*cheques, noted.recno, "pa800");
        }
        cheques::remove_bank_items(session, items);
        lowerPaidThisYear(session, company, noted.supplier, noted.amount);
        audit(session, request, company);
        if (request.midway) request.midway();
        result.done = true;
        result.linesRemoved = reversal.linesRemoved;
        result.bankItemsRemoved = static_cast<int>(items.size());
        return result;
    });
}

}  // namespace

DeleteChequeResult deletecheque(db::Session& session, const DeleteChequeRequest& request) {
    try {
        return takeCheque(session, request);
    } catch (const db::DbError& e) {
        // Another user holds a row the take-back writes (a line of the
        // batch, most often): the unit is undone, and the user is told so
        // in the ledger's words, to try again later.
        if (e.number() != db::err::kRecordInUse) throw;
        DeleteChequeResult refused;
        refused.refusals = {ledger::batchBeingModifiedMessage(trimmed(request.cheque.batch))};
        return refused;
    }
}

std::string deleteChequeSummary(const DeleteChequeRequest& request,
                                const DeleteChequeResult& result) {
    const HistoryCheque& c = request.cheque;
    const std::string cheque = "Check # " + (c.number.empty() ? std::string("-") : c.number);
    if (!result.done) return cheque + " left as it was.";
    const int lines = result.linesRemoved;
    return cheque + (request.asVoid ? " voided" : " deleted") + ": batch " + c.batch +
           " taken out (" + std::to_string(lines) + (lines == 1 ? " line" : " lines") + "), " +
           std::to_string(result.bankItemsRemoved) +
           (result.bankItemsRemoved == 1 ? " bank item" : " bank items") + " removed.";
}

void declareDeleteChequeWork(db::Catalogue& catalogue) {
    catalogue.declarePendingWork(
        kDeleteChequeAuditWork, [](db::Session& session, const db::PendingWork& work) {
            framework::writeAuditRow(session, {"pa008",
                                               work.value("user"),
                                               work.value("action"),
                                               work.value("key"),
                                               {{"pa801", "", work.value("supplier")},
                                                {"pa802", "", work.value("cheque")},
                                                {"pa808", "", work.value("amount")},
                                                {"pa814", "", work.value("batch")}}});
        });
}

}  // namespace torq::payables

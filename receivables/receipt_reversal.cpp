// The reversal of waiting receipts: the listing, the checks inside the unit
// of work, and the undo of each receipt's rows and lines.
#include "receivables/receipt_reversal.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <set>

#include "customers/lookup_rows.h"
#include "ledger/delete_gl_batch.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/noncustomer_receipt.h"
#include "receivables/receipt_entry_list.h"
#include "receivables/receipt_records.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines_io.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

constexpr size_t kCompanyWidth = 5;
constexpr size_t kNameWidth = 45;

ledger::LedgerMessage stop(std::string text) {
    return {std::move(text), 16, "Warning", false};
}

// A document of the customer, by account and number.
using DocumentKey = std::pair<std::string, std::string>;

// What one receipt is about to undo, gathered while it is checked.
struct Plan {
    ReceiptToReverse receipt;
    FoundReceipt found;
    std::set<long long> ownHistory, ownOpen;  // record numbers of its own lines
    std::vector<DocumentKey> historyDocuments, documents;  // first touched first
};

void addOnce(std::vector<DocumentKey>& documents, const DocumentKey& key) {
    for (const DocumentKey& d : documents)
        if (d == key) return;
    documents.push_back(key);
}

Decimal historySum(db::Session& session, const std::string& company, const DocumentKey& doc) {
    Decimal sum;
    for (const ReceivableLine& l : document_lines(session, company, doc.first, doc.second, true))
        sum += l.amount;
    return sum;
}

bool hasOtherLines(db::Session& session, const std::string& company, const ReceivableLine& own) {
    for (bool history : {false, true})
        for (const ReceivableLine& l :
             document_lines(session, company, own.account, own.document, history))
            if (l.recno != own.recno || l.table != own.table) return true;
    return false;
}

// The checks of one receipt; the refusal, or empty.
std::optional<ledger::LedgerMessage> check(db::Session& session, const std::string& company,
                                           Plan& plan) {
    const ReceiptToReverse& r = plan.receipt;
    plan.found = find_receipt(session, company, r.syncId, r.account, r.payment);
    const FoundReceipt& f = plan.found;
    if (f.deposits.empty())
        return stop("RECEIPT " + trimmed(r.payment) + " OF " + trimmed(r.account) +
                    " IS NO LONGER WAITING: IT HAS BEEN POSTED BY THE RECEIPT JOURNAL OR TAKEN "
                    "INTO A BANK DEPOSIT MEANWHILE");
    const ReceiptAgreement agreement = receipt_agreement(f);
    const bool nonCustomer = r.flag == "*";
    const bool agrees = nonCustomer
                            ? agreement.applied == agreement.deposit && f.lines.empty()
                            : agreement.applied == agreement.deposit &&
                                  agreement.lines == -agreement.deposit;
    if (!agrees) return reversalCheckMessage();
    for (const ReceivableLine& own : f.lines) {
        const DocumentKey doc{own.account, own.document};
        const bool history = own.table == "ar002";
        (history ? plan.ownHistory : plan.ownOpen).insert(own.recno);
        if (history) addOnce(plan.historyDocuments, doc);
        addOnce(plan.documents, doc);
        if (own.type == "O/A" && own.line == "  0" && hasOtherLines(session, company, own))
            return stop("THE ON-ACCOUNT CREDIT " + own.document + " OF RECEIPT " +
                        trimmed(r.payment) +
                        " HAS BEEN APPLIED SINCE AND THE RECEIPT CAN'T BE REVERSED");
    }
    for (const DocumentKey& doc : plan.historyDocuments)
        if (!historySum(session, company, doc).isZero()) return reversalCheckMessage();
    return std::nullopt;
}

void removeRow(db::Cursor& table, long long recno, const char* companyField) {
    table.go(recno);
    table.replace(companyField, Value::character({}));
    table.markDeleted();
}

// Undoes one checked receipt; returns its batch when it has one.
std::string undo(db::Session& session, const std::string& company, const Plan& plan, bool nsf,
                 Date nsfDate) {
    std::string batch;
    {
        ScopedTable applications(session, "ar005");
        for (const ApplicationRow& a : plan.found.applications)
            removeRow(*applications, a.recno, "ar500");
        ScopedTable deposits(session, "ar004");
        for (const DepositRow& d : plan.found.deposits) {
            if (batch.empty()) batch = trimmed(d.batch);
            removeRow(*deposits, d.recno, "ar400");
        }
    }
    std::map<DocumentKey, Decimal> charged;
    std::map<DocumentKey, std::pair<std::string, std::string>> lastOwn;  // currency, cheque
    const auto own = [&](const ReceivableLine& l) {
        const DocumentKey doc{l.account, l.document};
        charged[doc] += l.amount;
        lastOwn[doc] = {l.currency, l.payment};
    };
    {
        ScopedTable items(session, "ar001");
        ScopedTable history(session, "ar002");
        for (const DocumentKey& doc : plan.historyDocuments) {
            for (const ReceivableLine& l :
                 document_lines(session, company, doc.first, doc.second, true)) {
                const bool mine = plan.ownHistory.contains(l.recno);
                if (mine) own(l);
                if (nsf || !mine) {
                    ReceivableLine copy = l;
                    copy.company = company;
                    items->append(detail::lineValues(copy, false));
                }
                removeRow(*history, l.recno, "ar200");
            }
        }
        for (const ReceivableLine& l : plan.found.lines) {
            if (l.table != "ar001") continue;
            own(l);
            if (!nsf) removeRow(*items, l.recno, "ar100");
        }
    }
    if (nsf) {
        for (const DocumentKey& doc : plan.documents) {
            ReceivableLine line;
            line.company = company;
            line.account = doc.first;
            line.document = doc.second;
            line.type = "NSF";
            line.date = nsfDate;
            line.amount = -charged[doc];
            line.currency = lastOwn[doc].first;
            line.payment = lastOwn[doc].second;
            add_line(session, line);
        }
    }
    return batch;
}

std::optional<ledger::LedgerMessage> reverseBatch(db::Session& session,
                                                  const ledger::PostingContext& context,
                                                  const std::string& batch) {
    if (std::string refused = undo_receipt_changes(session, context.company, batch);
        !refused.empty())
        return stop(refused);
    const ledger::BatchSearch search =
        ledger::searchBatch(session, context.company, ledger::FiscalYear::Current, 1, batch);
    if (!search.found) return std::nullopt;
    const ledger::DeletionResult deleted =
        ledger::delete_gl_batch(session, context, search.year, search.batchPeriod, batch);
    if (!deleted.deleted && !deleted.messages.empty()) return deleted.messages.front();
    return std::nullopt;
}

ReversalResult run(db::Session& session, const ReversalRequest& request) {
    ReversalResult result;
    const std::string company = detail::checkedCompany(request.ledger.company);
    std::vector<Plan> plans;
    for (const ReceiptToReverse& r : request.receipts) {
        Plan& plan = plans.emplace_back();
        plan.receipt = r;
        plan.receipt.flag = r.flag.empty() ? " " : r.flag.substr(0, 1);
        if (auto refused = check(session, company, plan)) {
            result.messages.push_back(*refused);
            return result;
        }
    }
    for (const Plan& checked : plans) {
        // An earlier receipt may have brought a shared invoice back: each is
        // found again just before it is undone.
        Plan plan;
        plan.receipt = checked.receipt;
        if (auto refused = check(session, company, plan)) {
            result.messages.push_back(*refused);
            return result;
        }
        const std::string batch = undo(session, company, plan, request.nsf, request.nsfDate);
        if (plan.receipt.flag == "*" && !batch.empty()) {
            if (auto refused = reverseBatch(session, request.ledger, batch)) {
                result.messages.push_back(*refused);
                return result;
            }
            result.batches.push_back(batch);
        }
        ++result.receipts;
    }
    result.reversed = true;
    return result;
}

}  // namespace

std::vector<WaitingReceipt> waiting_receipts(db::Session& session, std::string_view company,
                                             std::string_view recordType) {
    const std::string c = detail::checkedCompany(company);
    const bool onlyNonCustomer = trimmed(recordType) == "*";
    std::vector<WaitingReceipt> rows;
    ScopedTable deposits(session, "ar004");
    for (deposits->goTop(); !deposits->eof(); deposits->skip()) {
        if (trimmed(deposits->text("ar400")) != c) continue;
        if (trimmed(deposits->text("ar405")).empty()) continue;
        const std::string flag = deposits->padded("ar407");
        if (onlyNonCustomer && flag != "*") continue;
        bool found = false;
        const std::string name =
            receipt_customer_name(session, c, deposits->text("ar401"), {}, &found);
        if (!found) continue;
        WaitingReceipt w;
        w.syncId = deposits->integer("ar406");
        w.payment = deposits->text("ar405");
        w.date = deposits->date("ar402");
        w.currency = deposits->text("ar404");
        w.amount = deposits->decimal("ar403");
        w.name = std::string(utf8::leftChars(trimmed(name), kNameWidth));
        w.account = deposits->text("ar401");
        w.flag = flag;
        w.recno = deposits->recno();
        rows.push_back(std::move(w));
    }
    return rows;
}

namespace {

// The receipts a window reads in record order before it seeks the rest by
// customer.
constexpr long long kRecordRun = 200;

// A waiting receipt from a row holding ar401 to ar407, without its name.
WaitingReceipt waitingReceipt(const db::Cursor& r, long long recno) {
    WaitingReceipt w;
    w.syncId = r.integer("ar406");
    w.payment = r.text("ar405");
    w.date = r.date("ar402");
    w.currency = r.text("ar404");
    w.amount = r.decimal("ar403");
    w.account = r.text("ar401");
    w.flag = r.padded("ar407");
    w.recno = recno;
    return w;
}

std::string shownName(const std::string& name) {
    return std::string(utf8::leftChars(trimmed(name), kNameWidth));
}

// The company's receipts past `from` in record order (descending
// `backward`), up to kRecordRun of them, with their customers looked up
// together; those whose customer has no record are left out, and `rows`
// takes the others up to `n` in all. `from` moves to the last receipt read.
// False when the run reached the end of the list.
bool readRecordRun(db::Session& session, const std::string& c, bool flagged, bool backward, int n,
                   std::optional<long long>& from, std::vector<WaitingReceipt>& rows) {
    static std::atomic<long long> next{0};
    const std::string alias = "waiting_receipts_" + std::to_string(++next);
    const std::string key = padded(c, kCompanyWidth);
    db::Query q(session);
    q.from("ar004", "d").selectRecordNumber("rn");
    for (const char* f : {"ar401", "ar402", "ar403", "ar404", "ar405", "ar406", "ar407"})
        q.select(std::string("d.") + f, f);
    // The company's equality reads the index of its receipts in record order.
    q.where("d.ar400", db::CompareOp::Equal, Value::character(key))
        .where("!EMPTY(d.ar405)")
        .orderBy("rn", backward)
        .limit(kRecordRun);
    if (flagged) q.where("d.ar407", db::CompareOp::Equal, Value::character("*"));
    if (from) q.whereRecordNumber(backward ? db::CompareOp::Less : db::CompareOp::Greater, *from);
    std::vector<WaitingReceipt> run;
    std::vector<Value> keys;
    db::Cursor& r = q.into(alias);
    for (r.goTop(); !r.eof(); r.skip()) {
        run.push_back(waitingReceipt(r, r.integer("rn")));
        keys.push_back(Value::character(key + padded(run.back().account, kAccountWidth)));
    }
    session.close(alias);
    if (!run.empty()) from = run.back().recno;
    ScopedTable cu(session, "cu001", "CU001E");
    const std::vector<db::Cursor::KeyedRow> found =
        cu->seekEach(keys, {"cu102", "cu103", "cu104", "cu105"});
    for (size_t i = 0; i < run.size() && int(rows.size()) < n; ++i) {
        if (found[i].recno == 0) continue;
        const std::vector<Value>& v = found[i].values;
        run[i].name = shownName(customers::customerName(v[0].asString(), v[1].asString(),
                                                        v[2].asString(), v[3].asString()));
        rows.push_back(std::move(run[i]));
    }
    return static_cast<long long>(run.size()) == kRecordRun;
}

// The rest of a window past `from` where the receipts in record order are
// mostly without a customer record: the receipts by customer and the
// customer master are walked together, each seeking on to the other's next
// customer, and of the receipts of customers on file the nearest are kept.
void readByCustomer(db::Session& session, const std::string& c, bool flagged, bool backward, int n,
                    std::optional<long long> from, std::vector<WaitingReceipt>& rows) {
    const std::string key = padded(c, kCompanyWidth);
    db::Session::SettingsGuard guard(session);
    session.setNear(true);
    ScopedTable receipts(session, "ar004", "AR004C");
    ScopedTable cu(session, "cu001", "CU001E");
    const auto inCompany = [&] { return !receipts->eof() && receipts->padded("ar400") == key; };
    std::vector<WaitingReceipt> found;
    receipts->seek(key);
    while (inCompany()) {
        const std::string account = receipts->text("ar401");
        cu->seek(key + padded(account, kAccountWidth));
        if (cu->eof() || cu->padded("cu100") != key) break;
        const std::string customer = cu->text("cu1d9");
        if (customer != account) {
            receipts->seek(key + padded(customer, kAccountWidth));
            continue;
        }
        const std::string name = shownName(customers::customerName(*cu));
        for (; inCompany() && receipts->text("ar401") == account; receipts->skip()) {
            const long long at = receipts->recno();
            if (from && (backward ? at >= *from : at <= *from)) continue;
            if (trimmed(receipts->text("ar405")).empty()) continue;
            if (flagged && receipts->padded("ar407") != "*") continue;
            found.push_back(waitingReceipt(*receipts, at));
            found.back().name = name;
        }
    }
    std::sort(found.begin(), found.end(), [backward](const auto& a, const auto& b) {
        return backward ? a.recno > b.recno : a.recno < b.recno;
    });
    for (WaitingReceipt& w : found) {
        if (int(rows.size()) >= n) break;
        rows.push_back(std::move(w));
    }
}

// A window of the waiting receipts: those of customers on the company's own
// master, in record order (descending `backward`) past `recno`.
std::vector<WaitingReceipt> waitingWindow(db::Session& session, std::string_view company,
                                          std::string_view recordType, long long recno, int n,
                                          bool backward) {
    const std::string c = detail::checkedCompany(company);
    std::vector<WaitingReceipt> rows;
    if (n <= 0) return rows;
    const bool flagged = trimmed(recordType) == "*";
    const std::string selected = session.hasSelected() ? session.selected().alias() : "";
    {
        db::Session::SettingsGuard guard(session);
        session.setDeleted(true);
        session.setExact(true);
        // Without a flagged receipt the list of them is empty at once.
        const bool none =
            flagged &&
            !ScopedTable(session, "ar004", "AR004D")->seek(padded(c, kCompanyWidth) + "*");
        std::optional<long long> from;
        if (recno > 0) from = recno;
        if (!none && readRecordRun(session, c, flagged, backward, n, from, rows) &&
            int(rows.size()) < n)
            readByCustomer(session, c, flagged, backward, n, from, rows);
    }
    if (!selected.empty() && session.isOpen(selected)) session.select(selected);
    return rows;
}

}  // namespace

std::vector<WaitingReceipt> waiting_receipts_after(db::Session& session, std::string_view company,
                                                   std::string_view recordType, long long recno,
                                                   int n) {
    return waitingWindow(session, company, recordType, recno, n, false);
}

std::vector<WaitingReceipt> waiting_receipts_before(db::Session& session, std::string_view company,
                                                    std::string_view recordType, long long recno,
                                                    int n) {
    return waitingWindow(session, company, recordType, recno, n, true);
}

ReversalResult reverse_receipts(db::Session& session, const ReversalRequest& request) {
    if (session.inTransaction()) {
        db::holdWriteLock(session, "ar001");
        return run(session, request);
    }
    db::Session::Transaction unit(session);
    db::holdWriteLock(session, "ar001");
    ReversalResult result = run(session, request);
    if (result.reversed) unit.commit();
    return result;
}

ledger::LedgerMessage reversalCheckMessage() {
    return stop(
        "REVERSE & CANCEL OF RECEIPT CAN NOT BE PERFORMED DUE TO MISSING AND/OR INCOMPLETE "
        "DATA.\nPLEASE HAVE DATABASE RECORDS VERIFIED. THANK YOU");
}

ledger::LedgerMessage receiptDeletionDisabledMessage() {
    return {"Ability to DELETE customer receipts is DISABLED and only permissible by the System "
            "Manager  User-ID: SUPERVISOR",
            16, "Warning", true};
}

}  // namespace torq::receivables

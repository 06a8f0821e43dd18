// The history integrity check and repair of one customer's closed lines.
#include "receivables/ar_integrity.h"

#include <QString>
#include <map>
#include <optional>

#include "framework/app_globals.h"
#include "framework/audit_values.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

namespace {

// Three characters wide, because it is compared with `ar203` as the padded read returns it.
constexpr const char* kDocumentLine = "  0";

// The invoice and line keep their padding, so they can be joined into the stored key. The currency
// and account are trimmed, so a blank field is simply an empty string for the check and the
// repair.
struct HistoryLine {
    long long recno = 0;
    std::string invoice, line, currency, account;
    std::string key;  // company + customer + invoice + line, as stored
};

std::vector<HistoryLine> historyLines(db::Session& session, std::string_view company,
                                      std::string_view customer) {
    std::vector<HistoryLine> lines;
    // A blank company or customer yields no lines, so the check then passes and the repair finds
    // nothing to change.
    if (trimmed(company).empty() || trimmed(customer).empty()) return lines;
    ScopedTable table(session, "ar002", kHistoryOrder);
    // Both parts are padded to their field widths, since the condition below compares them with
    // the joined padded fields of each row.
    const std::string key =
        padded(trimmed(company), kCompanyWidth) + padded(trimmed(customer), kAccountWidth);
    if (!table->seek(key)) return lines;
    const db::Condition same(
        [&](const db::Cursor& c) { return c.padded("ar200") + c.padded("ar201") == key; });
    table->scan({{}, same, true}, [&](db::Cursor& c) {
        HistoryLine l;
        l.recno = c.recno();
        l.invoice = c.padded("ar202");
        l.line = c.padded("ar203");
        l.currency = trimmed(c.text("ar207"));
        l.account = trimmed(c.text("ar212"));
        l.key = key + l.invoice + l.line;
        lines.push_back(std::move(l));
    });
    return lines;
}

// The lines of each invoice, in walk order, as index ranges.
template <typename Body>
void eachInvoice(const std::vector<HistoryLine>& lines, Body body) {
    // Groups only adjacent lines, so it relies on the key order in which historyLines reads them.
    // Invoices A, A, B give the calls (0, 2) and (2, 3); an empty list gives none.
    size_t begin = 0;
    while (begin < lines.size()) {
        size_t end = begin + 1;
        while (end < lines.size() && lines[end].invoice == lines[begin].invoice) ++end;
        body(begin, end);
        begin = end;
    }
}

std::optional<size_t> documentLineOf(const std::vector<HistoryLine>& lines, size_t begin,
                                     size_t end) {
    // The result is an index into the whole list, not an offset from `begin`.
    for (size_t i = begin; i < end; ++i)
        if (lines[i].line == kDocumentLine) return i;
    return std::nullopt;
}

}  // namespace

bool historyIntegrityFails(db::Session& session, std::string_view company,
                           std::string_view customer) {
    const std::vector<HistoryLine> lines = historyLines(session, company, customer);
    bool fails = false;
    eachInvoice(lines, [&](size_t begin, size_t end) {
        const std::optional<size_t> document = documentLineOf(lines, begin, end);
        for (size_t i = begin; i < end; ++i) {
            const HistoryLine& l = lines[i];
            if (l.currency.empty()) fails = true;
            // The document line's own account is not tested here; when it is blank, a later line
            // with a filled account fails the comparison below, and a blank later line fails by
            // itself.
            if (l.line == kDocumentLine) continue;
            if (l.account.empty()) fails = true;
            if (document && l.account != lines[*document].account) fails = true;
        }
    });
    return fails;
}

std::vector<IntegrityChange> repairHistoryIntegrity(db::Session& session, std::string_view company,
                                                    std::string_view customer,
                                                    std::string_view country,
                                                    std::string_view user) {
    std::vector<IntegrityChange> changes;
    // Tested before anything is read, so another user causes no table access at all.
    if (!framework::isSupervisor(QString::fromStdString(std::string(user)))) return changes;

    std::vector<HistoryLine> lines = historyLines(session, company, customer);
    std::map<long long, const HistoryLine*> keys;
    eachInvoice(lines, [&](size_t begin, size_t end) {
        // Currencies come before accounts, so within one invoice the `ar207` changes precede the
        // `ar212` changes in the list.
        for (size_t i = begin; i < end; ++i) {
            if (lines[i].currency.empty()) {
                changes.push_back({lines[i].recno, "ar207", "", std::string(country)});
            }
        }
        const std::optional<size_t> document = documentLineOf(lines, begin, end);
        if (document) {
            std::string target = lines[*document].account;
            // The loop stops at the first filled account. With accounts blank, blank, "B" the
            // target is "B", and the first two lines each get a change.
            for (size_t i = begin; i < end && target.empty(); ++i) target = lines[i].account;
            // Leaves only this invoice; the walk goes on with the next one.
            if (target.empty()) return;
            for (size_t i = begin; i < end; ++i) {
                if (lines[i].account != target)
                    changes.push_back({lines[i].recno, "ar212", lines[i].account, target});
            }
            return;
        }
        // Starts blank for each invoice, which keeps accounts from crossing over. Accounts blank,
        // "A", blank, "B", blank become blank, "A", "A", "B", "B".
        std::string previous;
        for (size_t i = begin; i < end; ++i) {
            if (lines[i].account.empty()) {
                if (!previous.empty()) changes.push_back({lines[i].recno, "ar212", "", previous});
            } else {
                previous = lines[i].account;
            }
        }
    });
    if (changes.empty()) return changes;
    // The pointers stay valid because `lines` is not altered after this point. Every change took
    // its record number from `lines`, so the lookups below find an entry.
    for (const HistoryLine& l : lines) keys[l.recno] = &l;

    db::Session::Transaction unit(session);
    {
        ScopedTable table(session, "ar002");
        for (const IntegrityChange& c : changes) {
            // Rows are reached by record number, so writing a field cannot disturb a walk. A row
            // with both a currency and an account change is visited twice.
            table->go(c.recno);
            if (!table->lock())
                throw db::DbError(db::err::kRecordInUse, "ar002 " + keys[c.recno]->key);
            table->replace(c.field, c.after);
            // The audit entry takes the new value before the old one, the reverse of the order in
            // IntegrityChange.
            framework::writeAuditRow(session, {"ar002",
                                               trimmed(user),
                                               "CHANGE",
                                               keys[c.recno]->key,
                                               {{c.field, c.after, c.before}}});
        }
    }
    unit.commit();
    return changes;
}

}  // namespace torq::receivables

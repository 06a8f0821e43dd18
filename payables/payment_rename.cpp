// The payment rename: the question, the in-use test and the walk over the
// seven tables with the remembered sync id, in one unit of work.
#include "payables/payment_rename.h"

#include <QString>

#include <algorithm>
#include <tuple>

#include "framework/app_globals.h"
#include "framework/audit_values.h"
#include "framework/marlock.h"
#include "payables/payable_access.h"
#include "payables/payable_tables.h"
#include "payables/payment_entry.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/pending_work.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

// Where one table keeps a payment's fields, and the tag its rows of a
// supplier are found by.
struct RenameTable {
    const char* name;
    const char* company;
    const char* supplier;
    const char* date;
    const char* number;
    const char* syncId;
    const char* tag;        // company + supplier (+ number): empty reads the company's rows
    bool byNumber;          // the tag's key goes on with the number in upper case
    bool byDocument;        // gone through by document and line, else in stored order
    bool remembers = true;  // pa004 tests the remembered sync id but never sets it
};

// The order is part of the logic: `rename_payment` walks the tables from first to last, so a sync
// id found in `pa001` or `pa002` already narrows the `pa004` rows. The position is also the index
// into `PaymentRenameResult::changed` and into the words of `tableWord`, so a table added or moved
// here must be added or moved there too.
const std::vector<RenameTable>& renameTables() {
    static const std::vector<RenameTable> tables = {
        {"pa001", "pa100", "pa101", "pa105", "pa108", "pa119", "PA001D", true, true},
        {"pa002", "pa200", "pa201", "pa205", "pa208", "pa219", "PA002D", true, true},
        {"pa004", "pa400", "pa401", "pa402", "pa405", "pa406", "", false, false, false},
        {"pa005", "pa500", "pa501", "pa503", "pa506", "pa507", "PA005A", false, false},
        {"pa007", "pa700", "pa701", "pa703", "pa702", "pa712", "", false, false},
        {"pa008", "pa800", "pa801", "pa803", "pa802", "pa812", "PA008A", false, false},
        {"pa009", "pa900", "pa901", "pa903", "pa902", "pa912", "PA009A", false, false},
    };
    return tables;
}

// `document` and `line` stay empty for the tables not gone through by document, so the sort falls
// through to `recno` for them.
struct Match {
    long long recno = 0, syncId = 0;
    std::string document, line;  // pa001 and pa002: the order they are gone through in
};

// The table's live rows of the supplier dated `date` whose number,
// trimmed, is `number`, in the order the rename goes through them: open
// and settled lines by document and line, the other tables in stored
// order.
std::vector<Match> matchingRows(db::Session& session, const RenameTable& t,
                                const std::string& company, const std::string& supplier, Date date,
                                const std::string& number) {
    // Rows are gathered first and written later by `writeNumber`: the number is part of the key of
    // some of the tags walked here, and changing it during the walk would move rows within the
    // order being read.
    std::vector<Match> rows;
    if (*t.tag) {
        ScopedTable table(session, t.name, t.tag);
        // The key built below may cover just the front part of an index entry. The seek therefore
        // has to accept a partial match, and the loop checks for itself where the supplier's rows
        // end.
        session.setExact(false);
        std::string key = padded(company, kCompanyWidth) + padded(supplier, kSupplierWidth);
        if (t.byNumber) key += padded(detail::upper(number), kChequeWidth);
        const std::string wanted = detail::upper(number);
        const std::string documentField = std::string(t.name) == "pa001" ? "pa102" : "pa202";
        const std::string lineField = std::string(t.name) == "pa001" ? "pa103" : "pa203";
        for (table->seek(key); !table->eof(); table->skip()) {
            // The tag keeps a supplier's rows together, so the first row of another company or
            // supplier ends the walk.
            if (table->text(t.company) != company || table->text(t.supplier) != supplier) break;
            const std::string stored = trimmed(table->text(t.number));
            // The tag holds numbers in upper case, so "ab12" and "AB12" lie in one run; leaving
            // that run ends the walk. The test below is case-sensitive and skips a differently
            // cased row without stopping, since a true match may still follow it.
            if (t.byNumber && detail::upper(stored) != wanted) break;
            if (stored != number || table->value(t.date).asDate() != date) continue;
            Match m{table->recno(), table->value(t.syncId).asDecimal().scaled(0), {}, {}};
            if (t.byDocument) {
                m.document = table->text(documentField);
                m.line = table->value(lineField).asString();
            }
            rows.push_back(std::move(m));
        }
    } else {
        // Without a tag, the query narrows by company, supplier and date, and the number is
        // compared trimmed in the callback, so padding in the stored field does not matter.
        db::Query q(session);
        q.from(t.name).selectRecordNumber("rn").select(t.number).select(t.syncId);
        q.where(t.company, db::CompareOp::Equal, Value::character(padded(company, kCompanyWidth)))
            .where(t.supplier, db::CompareOp::Equal,
                   Value::character(padded(supplier, kSupplierWidth)))
            .where(t.date, db::CompareOp::Equal, Value::date(date));
        q.each([&](const std::vector<Value>& v) {
            if (trimmed(v[1].asString()) == number)
                rows.push_back({v[0].asDecimal().scaled(0), v[2].asDecimal().scaled(0), {}, {}});
        });
    }
    // The order decides more than appearance: the first row with a sync id other than 0 settles
    // which payment is renamed. The query above asks for no order, so its rows get their stored
    // order here.
    std::sort(rows.begin(), rows.end(), [](const Match& a, const Match& b) {
        return std::tie(a.document, a.line, a.recno) < std::tie(b.document, b.line, b.recno);
    });
    return rows;
}

// Whether one of the supplier's cheques, queued or written, carries the
// number (upper case).
bool chequeNumberUsed(db::Session& session, const std::string& company, const std::string& supplier,
                      const std::string& number) {
    // Unlike `matchingRows`, this test ignores both case and date: "AB7" on a cheque of any day
    // makes "ab7" count as used.
    const std::string wanted = detail::upper(number);
    {
        db::Query q(session);
        q.from("pa007").select("pa702");
        q.where("pa700", db::CompareOp::Equal, Value::character(padded(company, kCompanyWidth)))
            .where("pa701", db::CompareOp::Equal,
                   Value::character(padded(supplier, kSupplierWidth)));
        bool used = false;
        q.each([&](const std::vector<Value>& v) {
            if (detail::upper(trimmed(v[0].asString())) == wanted) used = true;
        });
        if (used) return true;
    }
    for (const auto& [table, tag, p] :
         {std::tuple{"pa008", "PA008A", "pa8"}, std::tuple{"pa009", "PA009A", "pa9"}}) {
        // The prefix yields the field names, e.g. "pa8" gives "pa800" (company), "pa801"
        // (supplier) and "pa802" (number).
        const std::string f = p;
        ScopedTable cheques(session, table, tag);
        session.setExact(false);
        for (cheques->seek(padded(company, kCompanyWidth) + padded(supplier, kSupplierWidth));
             !cheques->eof(); cheques->skip()) {
            if (cheques->text(f + "00") != company || cheques->text(f + "01") != supplier) break;
            if (detail::upper(trimmed(cheques->text(f + "02"))) == wanted) return true;
        }
    }
    return false;
}

void writeNumber(db::Session& session, const RenameTable& t, const std::vector<long long>& recnos,
                 const std::string& number) {
    // A table with nothing to rename is not even opened.
    if (recnos.empty()) return;
    ScopedTable table(session, t.name);
    for (long long recno : recnos) {
        table->go(recno);
        // Each record is locked just for its own replace and unlocked before the next one is
        // visited.
        framework::marlock(*table);
        table->replace(t.number, Value::character(padded(number, kChequeWidth)));
        table->unlock();
    }
}

// Ties the work queued by `rename_payment` to the handler declared below; both must use the same
// name.
constexpr const char* kRenameAuditWork = "pa_rename_audit";

// `i` is the table's position in `renameTables`.
const char* tableWord(size_t i, bool plural) {
    static const char* const singular[] = {"open line",     "settled line",  "payment",
                                           "application",   "queued cheque", "cheque",
                                           "earlier cheque"};
    static const char* const plurals[] = {"open lines",     "settled lines",  "payments",
                                          "applications",   "queued cheques", "cheques",
                                          "earlier cheques"};
    return plural ? plurals[i] : singular[i];
}

}  // namespace

void declarePaymentRenameWork(db::Catalogue& catalogue) {
    // The handler runs apart from `rename_payment` and knows just what the work carries: the names
    // "user", "key", "from", "to" and "date" must match those set there.
    catalogue.declarePendingWork(
        kRenameAuditWork, [](db::Session& session, const db::PendingWork& work) {
            framework::writeAuditRow(session, {"pa004",
                                               work.value("user"),
                                               "RENAME",
                                               work.value("key"),
                                               {{"pa405", work.value("to"), work.value("from")},
                                                {"pa402", work.value("date"), ""}}});
        });
}

bool mayRenamePayment(std::string_view userId) {
    return framework::isSupervisor(QString::fromStdString(std::string(userId)));
}

// Compares trimmed but leaves a leading "#" in place: "#123" typed over "123" counts as asked,
// while `rename_payment` strips the mark, finds both equal and changes nothing.
bool renameAsked(std::string_view reference, std::string_view typed) {
    const std::string value = trimmed(typed);
    return !value.empty() && value != trimmed(reference);
}

std::array<std::string, 3> renameQuestion(std::string_view reference, std::string_view typed) {
    return {" [CONTROL NO.] ", "ARE YOU SURE YOU WANT TO CHANGE/RENAME?",
            "FROM: " + trimmed(reference) + "  TO:" + trimmed(typed)};
}

std::string renameNumber(std::string_view t) {
    std::string value(t);
    const size_t first = value.find_first_not_of(' ');
    // Drops one "#" together with the blanks before it: " #123 " becomes "123", "##5" becomes
    // "#5", and "12#3" stays as it is.
    if (first != std::string::npos && value[first] == '#') value.erase(0, first + 1);
    return trimmed(value);
}

int PaymentRenameResult::total() const {
    int n = 0;
    for (int c : changed) n += c;
    return n;
}

PaymentRenameResult rename_payment(db::Session& session, const PaymentRenameRequest& request) {
    PaymentRenameResult result;
    result.from = renameNumber(request.reference);
    result.to = renameNumber(request.typed);
    if (!mayRenamePayment(request.user)) {
        result.outcome = RenameOutcome::NotAllowed;
        return result;
    }
    // Nothing to do: `outcome` keeps the value the result was created with, and no unit of work is
    // opened.
    if (result.from.empty() || result.to.empty() || result.to == result.from) return result;
    const std::string company = detail::checkedCompany(request.company);
    const std::string supplier = detail::checkedSupplier(request.supplier);
    detail::checkWidth(result.to, kChequeWidth, "The cheque number");
    // Company "ABC" is not a prefix of "ABCD", nor cheque "12" of "123".
    db::Session::SettingsGuard exact(session);
    // The helpers switch this setting off for their seeks; the guard, taken before the change,
    // puts the caller's setting back on return.
    session.setExact(true);
    detail::inUnit(session, [&] {
        // Tested inside the unit, ahead of the first write, so a number in use leaves every row as
        // it was.
        if (cheque_number_used(session, company, supplier, result.to) ||
            chequeNumberUsed(session, company, supplier, result.to)) {
            result.outcome = RenameOutcome::InUse;
            result.message = kDuplicateChequeMessage;
            return;
        }
        // 0 means that no sync id is known yet.
        long long remembered = 0;
        const std::vector<RenameTable>& tables = renameTables();
        for (size_t i = 0; i < tables.size(); ++i) {
            std::vector<long long> renamed;
            for (const Match& m :
                 matchingRows(session, tables[i], company, supplier, request.date, result.from)) {
                // Two payments may share number and date. With rows of sync ids 0, 41 and 42 in
                // that order, the first is renamed and leaves 0 remembered, the second is renamed
                // and fixes 41, and the third is skipped, as is any later row with another id, 0
                // included.
                if (remembered != 0 && remembered != m.syncId) continue;
                renamed.push_back(m.recno);
                if (tables[i].remembers) remembered = m.syncId;
            }
            writeNumber(session, tables[i], renamed, result.to);
            result.changed[i] = static_cast<int>(renamed.size());
        }
        // Also set when no row matched; `renameSummary` tells that case by a total of 0, and no
        // audit work is queued for it.
        result.outcome = RenameOutcome::Renamed;
        // The audit trail lives in the system database: its row is owed to
        // that file by this unit, so it lands with the rename or not at all.
        if (result.total() > 0)
            session.addPending(db::PendingWork{kRenameAuditWork, "appaudit", {}}
                                   .set("user", request.user)
                                   .set("key", padded(company, kCompanyWidth) +
                                                   padded(supplier, kSupplierWidth) + result.from)
                                   .set("from", result.from)
                                   .set("to", result.to)
                                   .set("date", request.date.toDtos()));
        // Called after the rows are written and the audit work is queued, with the unit still
        // open.
        if (request.midway) request.midway();
    });
    return result;
}

std::string renameSummary(const PaymentRenameResult& r) {
    switch (r.outcome) {
        case RenameOutcome::NotAllowed:
        case RenameOutcome::Unchanged:
            return {};
        case RenameOutcome::InUse:
            return "Payment " + r.from + " not renamed: " + r.to +
                   " is already a cheque number of the supplier";
        case RenameOutcome::Renamed:
            break;
    }
    if (r.total() == 0) return "Payment " + r.from + ": nothing found to rename";
    std::string text = "Payment " + r.from + " renamed " + r.to + ":";
    bool first = true;
    // Tables without a change are left out: counts of 2 in `pa001` and 1 in `pa004` for 500
    // renamed to 501 read "Payment 500 renamed 501: 2 open lines, 1 payment".
    for (size_t i = 0; i < r.changed.size(); ++i) {
        if (r.changed[i] == 0) continue;
        text += (first ? " " : ", ") + std::to_string(r.changed[i]) + " " +
                tableWord(i, r.changed[i] != 1);
        first = false;
    }
    return text;
}

}  // namespace torq::payables

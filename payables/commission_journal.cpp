// The commission journal: the listed rows taken again, posted and marked
// in one unit of work.
#include "payables/commission_journal.h"

#include <unordered_map>
#include <vector>

#include "customers/commission_records.h"
#include "ledger/integration_record.h"
#include "ledger/period_checks.h"
#include "ledger/post_gl_batch.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/de_tables.h"

namespace torq::payables {
namespace {

using utf8::trimmed;

constexpr const char* kExpense = "gl515";  // debit side
constexpr const char* kPayable = "gl514";  // credit side

struct Wanted {
    const customers::ListedCommission* row;
    bool other;
};

// The listed rows still as they were printed, in the order listed: deal
// rows first, then the "From Other" rows.
struct TakenRows {
    std::vector<long long> deals;
    std::vector<const customers::ListedCommission*> other;
};

TakenRows takeAgain(db::Session& session, const std::string& company,
                    const customers::CommissionListing& listed) {
    std::unordered_map<long long, Wanted> wanted;
    for (const auto& row : listed.deals) wanted.emplace(row.recno, Wanted{&row, false});
    for (const auto& row : listed.other) wanted.emplace(row.recno, Wanted{&row, true});
    std::unordered_map<long long, bool> still;
    if (!wanted.empty()) {
        db::Session::SettingsGuard guard(session);
        session.setDeleted(true);
        db::Cursor& rows = session.use("cm001", "pa300_journal");
        for (rows.goTop(); !rows.eof(); rows.skip()) {
            const auto at = wanted.find(rows.recno());
            if (at == wanted.end()) continue;
            const customers::ListedCommission& l = *at->second.row;
            const bool same =
                trimmed(rows.text("cm100")) == company && rows.text("cm101") == trimmed(l.person) &&
                rows.decimal("cm110") == l.commission && rows.text("cm117").empty() &&
                rows.text("cm119").empty() && (!at->second.other || rows.text("cm116").empty());
            if (same) still[rows.recno()] = true;
        }
        session.close("pa300_journal");
    }
    TakenRows taken;
    for (const auto& row : listed.deals)
        if (still.count(row.recno)) taken.deals.push_back(row.recno);
    for (const auto& row : listed.other)
        if (still.count(row.recno)) taken.other.push_back(&row);
    return taken;
}

}  // namespace

ledger::JournalPostingResult clear_journal(db::Session& session,
                                           const customers::CommissionListing& listed,
                                           const CommissionJournal& run) {
    ledger::JournalPostingResult result;
    const std::string company = trimmed(run.company);
    const ledger::FiscalYear year =
        run.previousYear ? ledger::FiscalYear::Previous : ledger::FiscalYear::Current;

    const std::optional<ledger::IntegrationRecord> record =
        ledger::readIntegrationRecord(session, company);
    const std::string expense = record ? record->account(kExpense) : std::string();
    const std::string payable = record ? record->account(kPayable) : std::string();
    const std::string retained = record ? record->retainedEarnings : std::string();
    if (!shell::ledgerIntegrationOn(session)) {
        result.messages.push_back(ledger::integrationOffMessage());
        return result;
    }
    std::vector<std::string> unnamed;
    if (expense.empty()) unnamed.push_back(kExpense);
    if (payable.empty()) unnamed.push_back(kPayable);
    if (!unnamed.empty()) {
        result.messages.push_back(ledger::integrationAccountsMissingMessage(unnamed));
        return result;
    }
    if (ledger::isPeriodClosed(session, year, run.period)) {
        result.messages.push_back(ledger::periodClosedMessage(run.period));
        return result;
    }
    for (const std::string& account : {expense, payable}) {
        const ledger::AccountLock lock =
            ledger::accountLock(session, company, year, run.period, account);
        if (!lock.found)
            result.messages.push_back(ledger::accountNotFoundMessage(account));
        else if (lock.locked)
            result.messages.push_back(ledger::accountLockedMessage(account, lock.lockPeriod));
    }
    if (!result.messages.empty()) return result;

    ledger::PostingContext context;
    context.company = company;
    context.userId = trimmed(run.userId);
    context.retainedEarnings = retained;
    context.integrationOn = true;
    context.requiredAccounts = {payable, expense};
    context.drawer = shell::Drawer::OtherScreen;

    db::Session::Transaction unit(session);
    db::holdWriteLock(session, "cm001");
    const TakenRows taken = takeAgain(session, company, listed);
    std::vector<long long> other;
    if (taken.other.empty()) {
        result.batchNumber = ledger::get_batch_number(session, company, context.drawer);
    } else {
        const Date date = run.end.isEmpty() ? run.today : run.end;
        ledger::GlBatch batch;
        batch.year = year;
        batch.period = run.period;
        Decimal total = Decimal::fromScaled(0, 2);
        for (const customers::ListedCommission* row : taken.other) {
            ledger::EntryLine line;
            line.date = date;
            line.type = "CHK";
            line.description = row->name;
            line.debitAccount = expense;
            line.debitAmount = row->commission;
            batch.lines.push_back(line);
            total += row->commission;
            other.push_back(row->recno);
        }
        ledger::EntryLine credit;
        credit.date = date;
        credit.type = "CHK";
        credit.description = "COMMISSION REPORT";
        credit.creditAccount = payable;
        credit.creditAmount = total;
        batch.lines.push_back(credit);
        ledger::PostingChecks checks;
        checks.integration = true;
        checks.closedPeriod = true;
        checks.accountLocks = true;
        checks.balance = true;
        const ledger::PostingResult posted = ledger::post_gl_batch(session, context, batch, checks);
        if (!posted.posted) {
            result.messages = posted.messages;
            return result;
        }
        result.batchNumber = posted.batchNumber;
        result.journalLines = posted.journalLines;
    }
    customers::mark_commissions_cleared(session, taken.deals, false);
    customers::mark_commissions_cleared(session, other, true);
    unit.commit();
    result.posted = true;
    result.documents = taken.deals;
    result.documents.insert(result.documents.end(), other.begin(), other.end());
    return result;
}

}  // namespace torq::payables

// What both ledgers' adjustments share: their rows, the ageing of the
// screen's list, the posting lines, the Save and the journal's posting.
#include "ledger/adjustment_rows.h"

#include <algorithm>

#include "ledger/ageing.h"
#include "ledger/integration_record.h"
#include "ledger/open_item_access.h"
#include "ledger/period_checks.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"
#include "shell/de_tables.h"

namespace torq::ledger {
namespace {

using items::trimmedRight;

// A refusal inside the Save's unit: undoes everything written so far.
struct Refused {
    std::vector<LedgerMessage> messages;
};

// The column fields the rows are read from, in AdjustmentRow's order.
std::vector<std::string> rowColumns(const AdjustmentTable& table) {
    std::vector<std::string> columns;
    // The position in this list is the contract for every reader and writer of a row: entry i is
    // column 600 + i, so x604, the amount, is at index 4. Column 609 is named only for a table
    // that has it, since selecting it from the other would name a column that is not there.
    for (int n = 600; n <= (table.interCompany ? 609 : 608); ++n)
        columns.push_back(table.column(n));
    return columns;
}

// The row of values in rowColumns' order.
AdjustmentRow rowOfValues(long long recno, const std::vector<Value>& v) {
    AdjustmentRow r;
    r.recno = recno;
    // Trimming matters beyond display: a blank account must come out as an empty string, because
    // the Save and the journal tell a row without an account by empty().
    r.company = trimmedRight(v[0].asString());
    r.party = trimmedRight(v[1].asString());
    r.invoice = trimmedRight(v[2].asString());
    r.date = v[3].asDate();
    r.amount = v[4].asDecimal();
    r.currency = trimmedRight(v[5].asString());
    r.remark = trimmedRight(v[6].asString());
    r.controlAccount = trimmedRight(v[7].asString());
    r.offsetAccount = trimmedRight(v[8].asString());
    // A tenth value is there only when rowColumns named x609; otherwise the flag keeps its default
    // of false.
    if (v.size() > 9) r.interCompany = v[9].asBool();
    return r;
}

}  // namespace

std::string AdjustmentTable::column(int n) const {
    // Only the first two characters of the table name are kept, so "ar006" with 607 gives "ar607".
    return name.substr(0, 2) + std::to_string(n);
}

AdjustmentDefaults adjustmentDefaults(db::Session& session, const AdjustmentTable& table,
                                      std::string_view company) {
    const auto record = readIntegrationRecord(session, company);
    // A company with no integration record looks the same to callers as one whose two accounts are
    // unnamed: both strings are empty.
    if (!record) return {};
    return {record->account(table.controlDefault), record->account(table.offsetDefault)};
}

AdjustmentRow adjustmentRowOf(const db::Cursor& c, const AdjustmentTable& table) {
    std::vector<Value> values;
    for (const std::string& f : rowColumns(table)) values.push_back(c.value(f));
    return rowOfValues(c.recno(), values);
}

db::FieldValues adjustmentRowValues(const AdjustmentTable& table, const AdjustmentRow& row) {
    // The values must stay in rowColumns' order, as the loop below pairs them by index. The list
    // has ten; for a table without x609 the loop stops at nine and the last is not written.
    const Value written[] = {
        Value::character(row.company),       Value::character(row.party),
        Value::character(row.invoice),       Value::date(row.date),
        Value::numeric(row.amount),          Value::character(row.currency),
        Value::character(row.remark),        Value::character(row.controlAccount),
        Value::character(row.offsetAccount), Value::logical(row.interCompany)};
    db::FieldValues values;
    const std::vector<std::string> columns = rowColumns(table);
    for (size_t i = 0; i < columns.size(); ++i) values.push_back({columns[i], written[i]});
    return values;
}

db::FieldValues adjustmentPrintRow(const AdjustmentTable& table, const AdjustmentRow& row,
                                   std::string vin, std::string name) {
    return {{"vin", Value::character(std::move(vin))},
            {table.column(601), Value::character(row.party)},
            {table.column(602), Value::character(row.invoice)},
            {table.column(603), Value::date(row.date)},
            {table.column(604), Value::numeric(row.amount)},
            {table.column(605), Value::character(row.currency)},
            {table.column(606), Value::character(row.remark)},
            {table.column(607), Value::character(row.controlAccount)},
            {table.column(608), Value::character(row.offsetAccount)},
            {"cname", Value::character(std::move(name))}};
}

std::vector<AdjustmentRow> adjustmentRows(db::Session& session, const AdjustmentTable& table,
                                          std::string_view company, long long bound, Date from,
                                          Date to) {
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    db::Query q(session);
    q.from(table.name)
        .where(table.column(600), db::CompareOp::Equal, Value::character(std::string(company)));
    // A bound of zero or less puts no limit on the record number.
    if (bound > 0) q.whereRecordNumber(db::CompareOp::LessEqual, bound);
    // One date alone does not narrow the rows; the range applies only when both ends are given.
    if (!from.isEmpty() && !to.isEmpty())
        q.whereBetween(table.column(603), Value::date(from), Value::date(to));
    // Selected ahead of the row's columns, so the record number is v[0] and x600 begins at v[1];
    // the reader below relies on that shift.
    q.selectRecordNumber("recno");
    for (const std::string& f : rowColumns(table)) q.select(f);
    // Ascending record numbers are a promise to callers: the journal's posting walks these rows
    // side by side with its claimed numbers.
    q.orderBy("recno");
    std::vector<AdjustmentRow> rows;
    q.each([&](const std::vector<Value>& v) {
        rows.push_back(
            rowOfValues(v[0].asDecimal().scaled(0), std::vector<Value>(v.begin() + 1, v.end())));
    });
    return rows;
}

// --- the ageing ----------------------------------------------------------------------

void InvoiceAgeing::add(bool newInvoice, Date date, const Decimal& amount) {
    // The first line opens an invoice even if the caller did not flag it, since back() on an empty
    // vector is undefined.
    if (newInvoice || invoices_.empty()) invoices_.push_back({});
    Invoice& inv = invoices_.back();
    // An undated line adds to the sum but never sets the age; an invoice with no dated line keeps
    // an empty date.
    if (!date.isEmpty() && (inv.earliest.isEmpty() || date < inv.earliest)) inv.earliest = date;
    inv.sum = inv.sum + amount;
}

AdjustmentAgeing InvoiceAgeing::aged(Date today) const {
    AdjustmentAgeing ageing;
    for (const Invoice& inv : invoices_) {
        ageing.owing = ageing.owing + inv.sum;
        Decimal* buckets[] = {&ageing.current, &ageing.days30, &ageing.days60, &ageing.days90};
        // The array order must match the bucket index ageBucket returns. The whole sum goes into
        // one bucket: lines of 500.00 from 100 days ago and -200.00 from 10 days ago put 300.00 in
        // the bucket for 100 days and nothing in the one for 10. The four buckets therefore add up
        // to the amount owing.
        Decimal& into = *buckets[ageBucket(ageInDays(today, inv.earliest))];
        into = into + inv.sum;
    }
    return ageing;
}

// --- the posting lines ---------------------------------------------------------------

std::vector<EntryLine> adjustmentEntryLines(
    const std::vector<AdjustmentRow>& rows, bool controlDebit,
    const std::function<void(const AdjustmentRow&, EntryLine&)>& describe) {
    std::vector<EntryLine> lines;
    lines.reserve(rows.size());
    for (const AdjustmentRow& r : rows) {
        // Rows of 0.00 give no line, so the result can be shorter than the input or empty;
        // saveAdjustment reports the empty case as noJournalLines.
        if (r.amount.isZero()) continue;
        EntryLine l;
        l.date = r.date;
        l.type = "ADJ";
        // Called before the accounts and amounts are set, so whatever the callback puts in those
        // four fields is overwritten, while a change it makes to the date or type stays.
        describe(r, l);
        l.debitAccount = controlDebit ? r.controlAccount : r.offsetAccount;
        l.creditAccount = controlDebit ? r.offsetAccount : r.controlAccount;
        // Both sides carry the same signed amount. A row of -25.00 gives -25.00 as debit and as
        // credit; the accounts are not swapped for a negative amount.
        l.debitAmount = r.amount;
        l.creditAmount = r.amount;
        lines.push_back(std::move(l));
    }
    return lines;
}

// --- the Save ------------------------------------------------------------------------

void adjustmentLine(items::OpenItemLine& line, const AdjustmentRow& row) {
    line.company = row.company;
    line.document = row.invoice;
    line.type = "ADJ";
    line.date = row.date;
    line.amount = row.amount;
    line.currency = row.currency;
}

AdjustmentSaveResult saveAdjustment(db::Session& session, const AdjustmentSave& s) {
    AdjustmentSaveResult result;
    // Tested before the unit starts, so a refused date never takes the open items' write lock.
    if (!adjustment_date_check(s.row.date, s.today, s.userId).accepted) return result;
    // Periods such as 0 or 13 become 1. From here on p is the period to use, for the tests and for
    // the batch, not s.period.
    const int p = s.period < 1 || s.period > 12 ? 1 : s.period;
    const std::string& c = s.row.company;
    try {
        // How the lambda ends decides what is kept: a plain return ends the unit normally with its
        // writes, as the two unposted cases below do, while a thrown Refused undoes them and is
        // turned into messages outside.
        db::inUnit(
            session,
            [&] {
                if (s.testClosed && isPeriodClosed(session, s.guard, p))
                    throw Refused{{periodClosedMessage(p)}};
                const auto record = readIntegrationRecord(session, c);
                const std::string control =
                    record ? record->account(s.table.controlDefault) : std::string();
                const std::string offset =
                    record ? record->account(s.table.offsetDefault) : std::string();
                // The lock test needs the account the line would really go to, so a blank account
                // is replaced by its default here. If the default is unnamed too, the string stays
                // empty and the test passes over it.
                const std::string lockControl =
                    s.row.controlAccount.empty() ? control : s.row.controlAccount;
                const std::string lockOffset =
                    s.row.offsetAccount.empty() ? offset : s.row.offsetAccount;
                // The choice changes only the order of the messages. Both accounts are tested
                // before anything is thrown, so the user sees both locks at once.
                Refused locks{
                    s.offsetLockedFirst
                        ? lockedAccountMessages(session, c, s.guard, p, {lockOffset, lockControl})
                        : lockedAccountMessages(session, c, s.guard, p, {lockControl, lockOffset})};
                if (!locks.messages.empty()) throw locks;

                // Read inside the unit, and before the "ADJ" line is written: the closing test
                // below adds the amount to this balance itself, so a later reading would count it
                // twice.
                const std::optional<Decimal> balance = s.openBalance();
                if (!balance) throw Refused{{adjustmentNotOpenMessage(s.row.invoice)}};
                // Against a balance of 100.00, amounts of -100.00 and 30.00 pass and -100.01 is
                // refused.
                if (auto refusal = adjustment_amount_refusal(s.row.amount, *balance))
                    throw Refused{{*refusal}};

                items::ScopedTable table(session, s.table.name, {}, "adjustment_save_");
                // The table stays on the appended row from here on. The record number, the reading
                // back and the two replaces further down all depend on that position.
                table->append(adjustmentRowValues(s.table, s.row));
                result.recno = table->recno();

                result.line = s.addLine(s.row);
                // A balance of 100.00 with -100.00 comes to zero and closes the invoice; with
                // -40.00 it leaves 60.00 open. The "ADJ" line is written first so that it exists
                // when the invoice is moved.
                if ((*balance + s.row.amount).isZero()) result.closed = s.closeInvoice();
                // Drawn before the integration is looked at, so an adjustment that stays unposted
                // has a batch number in its result as well.
                result.batchNumber = get_batch_number(session, c, shell::Drawer::OtherScreen);
                // Set ahead of the posting, which may still refuse; the catch below then returns a
                // fresh result, so this flag does not get out.
                result.saved = true;

                if (!shell::ledgerIntegrationOn(session)) {
                    result.messages.push_back(integrationOffMessage());
                    return;
                }
                // Read back from the table, so the posting works on the row as it was stored and
                // trimmed.
                AdjustmentRow row = adjustmentRowOf(*table, s.table);
                // Saved, and posted once the defaults its lines take are named.
                std::vector<std::string> unnamed;
                // A default is missed only when the row has no account of its own. Both are
                // collected first, so one message can name them together.
                if (row.controlAccount.empty() && control.empty())
                    unnamed.push_back(s.table.controlDefault);
                if (row.offsetAccount.empty() && offset.empty())
                    unnamed.push_back(s.table.offsetDefault);
                if (!unnamed.empty()) {
                    result.messages.push_back(savedUnpostedMessage(unnamed, "The adjustment"));
                    return;
                }
                // Filling the blank accounts also marks the row as posted, which keeps it out of
                // the journal's next run. It happens in the same unit as the posting, so a refused
                // batch takes the mark back too.
                if (row.controlAccount.empty()) {
                    row.controlAccount = control;
                    table->replace(s.table.column(607), Value::character(control));
                }
                if (row.offsetAccount.empty()) {
                    row.offsetAccount = offset;
                    table->replace(s.table.column(608), Value::character(offset));
                }
                GlBatch batch;
                batch.year = s.year;
                batch.period = p;
                batch.batchNumber = result.batchNumber;
                batch.lines = s.entryLines(row);
                // With no lines the posting is skipped, yet the row still counts as posted, since
                // its accounts are filled and nothing is left to post.
                if (!batch.lines.empty()) {
                    const PostingContext context = adjustmentPostingContext(
                        c, s.userId, s.dealerType,
                        record ? record->retainedEarnings : std::string(), s.vehicleInventory);
                    // Both tests were handled above against the guard year, which can differ from
                    // the batch's year. Leaving them on here would also bring back the closed test
                    // for a caller that turned testClosed off.
                    PostingChecks checks;
                    checks.closedPeriod = false;
                    checks.accountLocks = false;
                    const PostingResult posted = post_gl_batch(session, context, batch, checks);
                    // Throwing here takes back the adjustment row, the "ADJ" line and any move to
                    // history along with the batch.
                    if (!posted.posted) throw Refused{posted.messages};
                    if (s.countLines) result.journalLines = posted.journalLines;
                } else {
                    result.noJournalLines = true;
                }
                result.posted = true;
            },
            s.table.openItems);
    } catch (const Refused& refused) {
        // A new result is returned because the old one may already hold a record number, line and
        // batch number of writes that were undone. Other exceptions are not caught and reach the
        // caller.
        AdjustmentSaveResult none;
        none.messages = refused.messages;
        return none;
    }
    return result;
}

// --- the adjustments journal -----------------------------------------------------------

AdjustmentsJournalHost::AdjustmentsJournalHost(AdjustmentsJournal journal)
    : journal_(std::move(journal)) {}

std::optional<long long> AdjustmentsJournalHost::listing(db::Session& session,
                                                         const ListingRequest& request) {
    return journal_.listing(session, request);
}

std::vector<AdjustmentRow> AdjustmentsJournalHost::unposted(db::Session& session,
                                                            const DocumentScope& scope) {
    std::vector<AdjustmentRow> rows;
    const std::string code = utf8::trimmed(journal_.company);
    // The query already limits by company, bound and dates; the loop adds the scope's own test and
    // the blank accounts. Where x607 alone marks a row, one saved with its own G/L code is still
    // unposted as long as x607 is blank.
    for (AdjustmentRow& r :
         adjustmentRows(session, journal_.table, code, scope.bound, scope.start, scope.end))
        if (scope.inBounds(r.recno) && r.controlAccount.empty() &&
            (!journal_.table.postedByBoth || r.offsetAccount.empty()))
            rows.push_back(std::move(r));
    return rows;
}

void AdjustmentsJournalHost::documentAccounts(db::Session& session, const DocumentScope& scope,
                                              const JournalSteps::AccountVisit& visit) {
    const std::vector<AdjustmentRow> rows = unposted(session, scope);
    // The callback is promised at least one row, so an empty scope does not reach it.
    if (!rows.empty()) journal_.documentAccounts(session, journal_.company, rows, visit);
}

std::vector<std::string> AdjustmentsJournalHost::unnamedAccounts(db::Session& session,
                                                                 const DocumentScope& scope) {
    const std::vector<AdjustmentRow> rows = unposted(session, scope);
    // With nothing to post no default is needed, so an unnamed account does not hold up an empty
    // journal.
    if (rows.empty()) return {};
    const auto record = readIntegrationRecord(session, utf8::trimmed(journal_.company));
    const auto blank = [&](const std::string& field) {
        return !record || record->account(field).empty();
    };
    std::vector<std::string> unnamed;
    if (blank(journal_.table.controlDefault)) unnamed.push_back(journal_.table.controlDefault);
    // Needed only if some row would fall back on it: when every unposted row has its own G/L code,
    // an unnamed offset default is not reported.
    if (blank(journal_.table.offsetDefault) &&
        std::any_of(rows.begin(), rows.end(),
                    [](const AdjustmentRow& r) { return r.offsetAccount.empty(); }))
        unnamed.push_back(journal_.table.offsetDefault);
    return unnamed;
}

JournalPostingResult AdjustmentsJournalHost::post(db::Session& session,
                                                  const JournalPosting& posting) {
    JournalPostingResult result;
    // Stored before any of the early returns, so the count is up to date even when the run is
    // refused or declined.
    count_ = static_cast<long long>(unposted(session, posting.scope).size());
    if (count_ == 0) return result;
    if (!posting.context.integrationOn) {
        result.messages.push_back(integrationOffMessage());
        return result;
    }
    if (const std::vector<std::string> unnamed = unnamedAccounts(session, posting.scope);
        !unnamed.empty()) {
        result.messages.push_back(integrationAccountsMissingMessage(unnamed));
        return result;
    }
    // Asked last, so the user is not questioned about a run the integration would refuse. Having
    // no question handler counts as No.
    if (!ask_ || !ask_(adjustmentsCountQuestion(count_))) return result;
    const std::string code = utf8::trimmed(journal_.company);
    // Read after the answer, so the accounts are those named once the user has said Yes.
    const AdjustmentDefaults defaults = adjustmentDefaults(session, journal_.table, code);
    const std::string& control = defaults.control;
    const std::string& offset = defaults.offset;
    const AdjustmentTable& table = journal_.table;
    ClaimRule rule;
    rule.table = table.name;
    rule.companyField = table.column(600);
    rule.company = journal_.company;
    rule.markField = table.column(607);
    rule.markValue = control;
    // Elsewhere x608 is no part of the mark, because a row may hold its own G/L code while
    // unposted; blank ones are filled after the claim instead.
    if (table.postedByBoth) {
        rule.secondMarkField = table.column(608);
        rule.secondMarkValue = offset;
    }
    rule.dateField = table.column(603);
    return postClaimedDocuments(
        session, rule, posting, [&](db::Session& s, const std::vector<long long>& claimed) {
            std::vector<AdjustmentRow> rows;
            rows.reserve(claimed.size());
            size_t next = 0;
            // Both lists are walked once, which needs the claimed numbers in ascending order like
            // the rows. With 3 and 7 claimed, rows 1, 3, 5 and 7 are read and 3 and 7 kept. If
            // nothing was claimed the bound is 0 and all rows are read, but none is kept.
            for (AdjustmentRow& r :
                 adjustmentRows(s, table, code, claimed.empty() ? 0 : claimed.back())) {
                if (next < claimed.size() && r.recno == claimed[next]) {
                    rows.push_back(std::move(r));
                    ++next;
                }
            }
            // A row saved with its own G/L code keeps it; the others take the default.
            items::ScopedTable written(s, table.name, {}, "adjustments_journal_");
            for (AdjustmentRow& r : rows) {
                // Sets only the copy in memory; the column itself is filled by the claim, whose
                // mark value is this same account.
                r.controlAccount = control;
                if (!r.offsetAccount.empty()) continue;
                r.offsetAccount = offset;
                // The replace writes to the record the table stands on, so it has to move to this
                // row first.
                written->go(r.recno);
                written->replace(table.column(608), Value::character(offset));
            }
            return journal_.entryLines(s, code, rows);
        });
}

}  // namespace torq::ledger

// Numbering, the step selections and the register update of the cheque run.
#include "payables/cheque_run.h"

#include <map>

#include "payables/payable_access.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "shell/counters.h"

namespace torq::payables {

namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

// Returns the field untrimmed, so padding stays in the entries read from the queue; comparisons in
// this part trim both sides first.
std::string text(const db::Cursor& c, const char* field) {
    return c.value(field).asString();
}

bool ownRow(const db::Cursor& q, const std::string& company) {
    return trimmed(text(q, "pa700")) == trimmed(company);
}

// The record number is kept so that a caller can name the row again, in holdBack or in the list of
// rows of an update.
QueueEntry readEntry(const db::Cursor& q) {
    QueueEntry e;
    e.recno = q.recno();
    e.supplier = text(q, "pa701");
    e.number = text(q, "pa702");
    e.date = q.value("pa703").asDate();
    e.payee = text(q, "pa704");
    e.address1 = text(q, "pa705");
    e.address2 = text(q, "pa706");
    e.address3 = text(q, "pa707");
    e.amount = q.value("pa708").asDecimal();
    e.currency = text(q, "pa709");
    e.printed = text(q, "pa710");
    e.stub = text(q, "pa711");
    e.syncId = q.value("pa712").asDecimal().scaled(0);
    e.bank = text(q, "pa713");
    e.batch = text(q, "pa714");
    e.voidMark = text(q, "pa715");
    e.memo = text(q, "pa716");
    return e;
}

// Whether a queue row is of the run: the company's, the currency's, not
// held back.
bool ofRun(const db::Cursor& q, const ChequeRunChoice& choice) {
    // The last test reads the flag that holdBack sets, so a held row drops out of numbering, lists
    // and update alike.
    return ownRow(q, choice.company) && trimmed(text(q, "pa709")) == trimmed(choice.currency) &&
           !q.value("pa7xx").asBool();
}

// A blank mark means the row still waits. clearJournal sets it to "Y", which is what stops a row
// from being taken twice.
bool pending(const db::Cursor& q) {
    return trimmed(text(q, "pa710")).empty();
}

// Whether the sent row belongs to the re-created file of the debit text.
bool ofRecreation(const db::Cursor& q, const ChequeRunChoice& choice) {
    // With debit text "D100 ", a sent row numbered "D100" matches. Rows still bearing the general
    // transfer number never do, nor does a blank debit text, so an unnumbered row is not picked up
    // by two blanks being equal.
    const std::string number = trimmed(text(q, "pa702"));
    const std::string debit = trimmed(choice.debitText);
    return trimmed(text(q, "pa710")) == "Y" && !number.empty() && number != kTransferNumber &&
           !debit.empty() && number == debit;
}

// The one place that decides which rows a step sees; queueRows and clearJournal both use it, so a
// list and the update that follows apply the same rule. A pending row without a number belongs to
// no step. Printing ignores `recreate`, while the other two switch to sent rows for it.
bool takenBy(const db::Cursor& q, const ChequeRunChoice& choice, QueueStep step) {
    if (!ofRun(q, choice)) return false;
    const std::string number = trimmed(text(q, "pa702"));
    switch (step) {
        case QueueStep::PendingList:
            if (choice.recreate) return ofRecreation(q, choice);
            return pending(q) && !number.empty();
        case QueueStep::Printing:
            return pending(q) && !number.empty() && number != kTransferNumber;
        case QueueStep::Transfers:
            if (choice.recreate) return ofRecreation(q, choice);
            return pending(q) && number == kTransferNumber;
    }
    return false;
}

}  // namespace

std::string duplicateChequeWarning(const std::string& supplier, const std::string& payee,
                                   const std::string& cheque) {
    return " [WARNING] \nDUPLICATE CHEQUE# HAS BEEN ENTERED FOR THIS SUPPLIER (UNIQUE CHEQUE# IS "
           "REQUIRED)\n\nSUPPLIER: (" +
           trimmed(supplier) + ")\nPAYABLE TO: " + payee + "\nCHEQUE#: " + cheque;
}

// Gives a queued cheque the form in which cheques are printed. The batch, bank, sync id and marks
// are not handed over.
cheques::ChequeSource QueueEntry::source() const {
    cheques::ChequeSource s;
    s.date = date;
    s.number = number;
    s.amount = amount;
    s.payee = payee;
    s.address1 = address1;
    s.address2 = address2;
    s.address3 = address3;
    s.memo = memo;
    s.stub = stub;
    return s;
}

// Numbers the pending rows of the run in table order. A supplier with a bank account gets the
// transfer number; otherwise a debit text, if given, goes on the row; otherwise the next number of
// the range is used. Numbers are collected during the walk and written after it.
NumberingResult fillupChequeNumbers(db::Session& session, const ChequeRunChoice& choice) {
    return detail::inUnit(session, [&] {
        NumberingResult result;
        ScopedTable queue(session, "pa007");
        ScopedTable suppliers(session, "su001", "SU001A");
        ScopedTable open(session, "pa001", "PA001D");
        ScopedTable paid(session, "pa002", "PA002D");
        const std::string company = padded(trimmed(choice.company), 5);
        // Remembers the answer for each supplier code, so a supplier with many cheques is looked
        // up once.
        std::map<std::string, bool> hasAccount;
        const auto banked = [&](const std::string& supplier) {
            auto at = hasAccount.find(supplier);
            if (at != hasAccount.end()) return at->second;
            bool has = false;
            // The key is company and supplier, each padded to 5 characters; without the padding a
            // short code would shift the parts of the key.
            if (!trimmed(supplier).empty() && suppliers->seek(company + padded(supplier, 5)))
                has = !trimmed(suppliers->value("su181").asString()).empty();
            hasAccount.emplace(supplier, has);
            return has;
        };
        const std::string debit =
            choice.debitText.substr(0, std::min<size_t>(10, choice.debitText.size()));
        long long next = choice.first;
        std::vector<std::pair<long long, db::FieldValues>> writes;
        for (queue->goTop(); !queue->eof(); queue->skip()) {
            if (!pending(*queue) || !ofRun(*queue, choice)) continue;
            const std::string supplier = text(*queue, "pa701");
            std::string number;
            bool fromRange = false;
            if (banked(supplier)) {
                number = kTransferNumber;
            } else if (!trimmed(debit).empty()) {
                number = debit;
            } else {
                // A last number of 0 means no upper limit. With first 100 and last 101, three rows
                // get "100", "101" and an empty number; the empty one is still written, so it
                // replaces a number left from an earlier run, but it is not counted.
                if (choice.last == 0 || next <= choice.last) {
                    number = std::to_string(next);
                    fromRange = true;
                }
                ++next;
            }
            // Transfer numbers and debit texts repeat by design, so just numbers from the range
            // are tested, and just for rows with a supplier. Open and paid invoices are both
            // searched, so one row can give two warnings.
            if (fromRange && !trimmed(supplier).empty()) {
                const std::string key = company + padded(supplier, 5) + padded(number, 10);
                if (open->seek(key))
                    result.warnings.push_back(
                        duplicateChequeWarning(supplier, text(*queue, "pa704"), number));
                if (paid->seek(key))
                    result.warnings.push_back(
                        duplicateChequeWarning(supplier, text(*queue, "pa704"), number));
                // The first row with a duplicate ends the numbering. That row gets no number, but
                // the rows before it are already in `writes` and are stored below.
                if (!result.warnings.empty()) break;
            }
            writes.push_back({queue->recno(), {{"pa702", Value::character(number)}}});
            if (!number.empty()) ++result.numbered;
        }
        queue->replaceEach(writes);
        return result;
    });
}

std::vector<QueueEntry> queueRows(db::Session& session, const ChequeRunChoice& choice,
                                  QueueStep step, long long bound) {
    std::vector<QueueEntry> rows;
    ScopedTable queue(session, "pa007");
    for (queue->goTop(); !queue->eof(); queue->skip()) {
        // The queue is read without an order, by record number, so the first row past the bound
        // ends the walk. A bound of 0 or less means no limit.
        if (bound > 0 && queue->recno() > bound) break;
        if (takenBy(*queue, choice, step)) rows.push_back(readEntry(*queue));
    }
    return rows;
}

// Returns false and changes nothing when the record does not exist, is deleted, belongs to another
// company or is no longer pending. Passing false for `held` releases the row again.
bool holdBack(db::Session& session, const std::string& company, long long recno, bool held) {
    return detail::inUnit(session, [&] {
        ScopedTable queue(session, "pa007");
        if (recno < 1 || recno > queue->recordCount()) return false;
        queue->go(recno);
        if (queue->isDeleted() || !ownRow(*queue, company) || !pending(*queue)) return false;
        queue->replace("pa7xx", Value::logical(held));
        return true;
    });
}

// Rows queued later get higher record numbers, so a count taken now, passed on as the bound, keeps
// them out of a run already begun.
long long queueBound(db::Session& session) {
    ScopedTable queue(session, "pa007");
    return queue->recordCount();
}

std::vector<std::pair<std::string, std::string>> runCurrencies(db::Session& session,
                                                               const std::string& company) {
    std::vector<std::pair<std::string, std::string>> out;
    ScopedTable rates(session, "cr001", "CR001A");
    const std::string key = padded(trimmed(company), 5);
    // Starts at the company's first row and stops at the first row of another, which works because
    // the order keeps a company's rows together.
    for (bool found = rates->seek(key); found && !rates->eof(); rates->skip()) {
        if (padded(trimmed(text(*rates, "cr100")), 5) != key) break;
        if (rates->value("cr102").asDecimal() <= Decimal()) continue;
        out.emplace_back(trimmed(text(*rates, "cr101")), trimmed(text(*rates, "cr103")));
    }
    return out;
}

std::string chequeLayoutLetter(db::Session& session) {
    ScopedTable settings(session, "de001");
    settings->goTop();
    // An empty settings table gives an empty letter.
    if (settings->eof()) return {};
    return detail::trimmedRight(settings->value("de1k2").asString());
}

// Reads digits up to the first other character: "1234A" gives 1234, while "VISA" and a blank give
// 0.
long long leadingNumber(const std::string& number) {
    const std::string t = trimmed(number);
    long long value = 0;
    for (char c : t) {
        if (c < '0' || c > '9') break;
        // Stops further digits once the value has twelve, which keeps the multiplication far from
        // overflowing.
        if (value > 99999999999LL) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

namespace {

// A row for appendRows: `values` by name, the table's other fields empty.
std::vector<Value> rowOf(const db::Cursor& table, const db::FieldValues& values) {
    const auto& fields = table.structure().fields;
    std::vector<Value> row;
    row.reserve(fields.size());
    // Each field starts as an empty value of its own type, so the row fits the table even where no
    // value is named. A name the table does not have is passed over silently.
    for (const db::FieldDecl& f : fields) row.push_back(Value::empty(f.type));
    for (const auto& [name, value] : values)
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == name) row[i] = value;
    return row;
}

// The live rows of `table` whose sync id `syncField` is one of `ids`, with
// the fields asked for after the record number, read a slice of ids at a
// time.
template <typename Visit>
void rowsOfSyncIds(db::Session& session, const std::string& table, const std::string& syncField,
                   const std::vector<long long>& ids, const std::vector<std::string>& fields,
                   Visit&& visit) {
    constexpr size_t kSlice = 500;
    // With 1200 ids the queries take 500, 500 and 200 of them.
    for (size_t from = 0; from < ids.size(); from += kSlice) {
        std::vector<Value> slice;
        for (size_t i = from; i < std::min(ids.size(), from + kSlice); ++i)
            slice.push_back(Value::numeric(Decimal::fromInt(ids[i])));
        db::Query q(session);
        q.from(table).selectRecordNumber("rn").select(syncField);
        for (const std::string& f : fields) q.select(f);
        q.whereIn(syncField, slice);
        // The result has a fixed name and is closed at the end of the turn, so the next slice can
        // use the name again. The visitor runs while it is open and gets the values in the order
        // of `fields`.
        db::Cursor& found = q.into("clear_journal_found");
        for (found.goTop(); !found.eof(); found.skip()) {
            std::vector<Value> values;
            for (const std::string& f : fields) values.push_back(found.value(f));
            visit(found.value("rn").asDecimal().scaled(0),
                  found.value(syncField).asDecimal().scaled(0), values);
        }
        session.close("clear_journal_found");
    }
}

}  // namespace

std::vector<EnteredTransfer> transfersWithNotice(db::Session& session, const std::string& company,
                                                 const std::vector<QueueEntry>& entries) {
    std::vector<EnteredTransfer> out;
    ScopedTable suppliers(session, "su001", "SU001A");
    for (const QueueEntry& e : entries) {
        EnteredTransfer t;
        t.entry = e;
        if (suppliers->seek(padded(company, 5) + padded(e.supplier, 5))) {
            t.supplierName = text(*suppliers, "su102");
            t.email = text(*suppliers, "su112");
            t.bankAccount = text(*suppliers, "su181");
        }
        // Both an e-mail and a bank account are required. A supplier that is not found leaves both
        // blank, so the entry is dropped here as well.
        if (!trimmed(t.email).empty() && !trimmed(t.bankAccount).empty())
            out.push_back(std::move(t));
    }
    return out;
}

// Turns the printed or transferred queue rows into register rows and bank items, then puts their
// numbers on the payment and invoice records that share a sync id. The whole sequence runs in one
// unit. Marking the queue rows "Y" is what keeps a second call from taking them again.
JournalUpdateResult clearJournal(db::Session& session, const JournalUpdate& update) {
    const ChequeRunChoice& choice = update.choice;
    const std::string company = padded(trimmed(choice.company), 5);
    const std::string debit = trimmed(choice.debitText);
    const bool transfers = update.kind == UpdateKind::Transfers;
    ChequeRunChoice pendingOnly = choice;
    // With `recreate` left on, the Transfers step would match rows already marked "Y" and enter
    // them in the register a second time.
    pendingOnly.recreate = false;  // the update takes pending rows only
    const QueueStep step = transfers ? QueueStep::Transfers : QueueStep::Printing;
    return detail::inUnit(session, [&] {
        JournalUpdateResult result;
        std::vector<QueueEntry> taken;
        std::vector<std::pair<long long, db::FieldValues>> queueWrites;
        std::vector<std::vector<Value>> registerRows, bankRows;
        // Stays unset for transfers and when no row is taken, and the counter is then left alone.
        std::optional<long long> highest;
        {
            // Read inside the unit under the write lock: a row another update
            // entered meanwhile is no longer pending and is left.
            ScopedTable queue(session, "pa007");
            // A table of flags indexed by record number: rows 2 and 5 give six flags with 2 and 5
            // set. No list at all puts no limit on the rows, whereas an empty list takes none.
            // Numbers below 1 are skipped before the cast to an unsigned index.
            std::vector<bool> listed;
            if (update.rows) {
                for (long long r : *update.rows)
                    if (r > 0) {
                        if (listed.size() <= size_t(r)) listed.resize(size_t(r) + 1, false);
                        listed[size_t(r)] = true;
                    }
            }
            ScopedTable current(session, "pa008");
            ScopedTable bankItems(session, "gl006");
            for (queue->goTop(); !queue->eof(); queue->skip()) {
                const long long recno = queue->recno();
                if (update.bound > 0 && recno > update.bound) break;
                if (update.rows && (size_t(recno) >= listed.size() || !listed[size_t(recno)]))
                    continue;
                if (!takenBy(*queue, pendingOnly, step)) continue;
                QueueEntry e = readEntry(*queue);
                db::FieldValues writes;
                // A transfer row still bears the general transfer number; the first ten characters
                // of the debit text replace it in the queue, and through e.number in the register,
                // bank item and payments too.
                if (transfers && !debit.empty()) {
                    e.number = padded(
                        choice.debitText.substr(0, std::min<size_t>(10, choice.debitText.size())),
                        10);
                    writes.emplace_back("pa702", Value::character(e.number));
                }
                writes.emplace_back("pa710", Value::character("Y"));
                e.printed = "Y";
                queueWrites.emplace_back(recno, writes);
                if (!transfers) {
                    // A number without leading digits, such as a card word, counts as 0 and so
                    // never outranks a real one.
                    const long long n = leadingNumber(e.number);
                    if (!highest || n > *highest) highest = n;
                }
                db::FieldValues reg;
                for (int n = 0; n <= 16; ++n) {
                    const std::string suffix = (n < 10 ? "0" : "") + std::to_string(n);
                    Value v = queue->value("pa7" + suffix);
                    // The queue row itself is changed only after the walk, so the new number and
                    // the mark are put into the copy here; the other fields go from pa700 to pa716
                    // into the same positions of pa8.
                    if (n == 2) v = Value::character(e.number);
                    if (n == 10) v = Value::character("Y");
                    reg.emplace_back("pa8" + suffix, v);
                }
                registerRows.push_back(rowOf(*current, reg));
                const std::string number = trimmed(e.number);
                bankRows.push_back(
                    rowOf(*bankItems, {{"gl600", Value::character(company)},
                                       {"gl601", Value::character("OUTSTANDING CHECK")},
                                       {"gl602", Value::date(e.date)},
                                       {"gl604", Value::character(e.payee)},
                                       {"gl605", Value::numeric(e.amount)},
                                       {"gl606", Value::character(number.substr(
                                                     0, std::min<size_t>(8, number.size())))},
                                       {"gl607", Value::character(e.bank)},
                                       {"gl609", Value::numeric(Decimal::fromInt(e.syncId))}}));
                // The entry is moved away here, so nothing after this line may read `e`.
                taken.push_back(std::move(e));
            }
            if (!queueWrites.empty()) queue->replaceEach(queueWrites);
            if (!registerRows.empty()) current->appendRows(registerRows);
            if (!bankRows.empty()) bankItems->appendRows(bankRows);
        }
        result.taken = static_cast<int>(taken.size());

        // The payment records, by sync id (0 is no payment's).
        std::map<long long, const QueueEntry*> bySync;
        for (const QueueEntry& e : taken)
            if (e.syncId != 0) bySync.emplace(e.syncId, &e);
        std::vector<long long> ids;
        for (const auto& [id, e] : bySync) ids.push_back(id);
        if (!ids.empty()) {
            db::Session::SettingsGuard exact(session);
            session.setExact(true);
            session.setDeleted(true);
            {
                // The first payment row of each sync id.
                ScopedTable payments(session, "pa004", "PA004S");
                std::vector<Value> keys;
                for (long long id : ids) keys.push_back(Value::character(detail::syncKey(company, id)));
                std::vector<std::pair<long long, db::FieldValues>> writes;
                // The results are read in step with the keys, so found[i] belongs to ids[i]; a
                // record number of 0 or less means the payment was not found.
                const auto found = payments->seekEach(keys, {});
                for (size_t i = 0; i < found.size(); ++i)
                    if (found[i].recno > 0)
                        writes.push_back(
                            {found[i].recno,
                             {{"pa405", Value::character(bySync.at(ids[i])->number)}}});
                if (!writes.empty()) payments->replaceEach(writes);
            }
            // With `onlyBlank` a row is filled just when it has no number yet, and its supplier is
            // not compared. Without it the supplier must match, and a number already there is
            // overwritten.
            const auto mark = [&](const std::string& table, const std::string& prefix,
                                  const std::string& syncField, const std::string& numberField,
                                  bool onlyBlank) {
                std::vector<std::pair<long long, db::FieldValues>> writes;
                rowsOfSyncIds(
                    session, table, syncField, ids, {prefix + "00", prefix + "01", numberField},
                    [&](long long recno, long long id, const std::vector<Value>& v) {
                        const QueueEntry& e = *bySync.at(id);
                        // The query selects by sync id alone, so this test keeps another company's
                        // row with the same id from being changed.
                        if (padded(trimmed(v[0].asString()), 5) != company) return;
                        if (!onlyBlank && trimmed(v[1].asString()) != trimmed(e.supplier)) return;
                        if (onlyBlank && !trimmed(v[2].asString()).empty()) return;
                        writes.push_back({recno, {{numberField, Value::character(e.number)}}});
                    });
                if (writes.empty()) return;
                ScopedTable t(session, table);
                t->replaceEach(writes);
            };
            // The pa005 rows keep a number they already have; the open and paid invoices take the
            // new one.
            mark("pa005", "pa5", "pa507", "pa506", true);
            mark("pa001", "pa1", "pa119", "pa108", false);
            mark("pa002", "pa2", "pa219", "pa208", false);
        }

        if (transfers) result.transfers = transfersWithNotice(session, company, taken);
        // The highest number of the run is handed over, not the last one taken, since queue order
        // need not follow the numbers.
        if (highest) result.counter = shell::raiseChequeCounter(session, company, *highest);
        return result;
    });
}

}  // namespace torq::payables

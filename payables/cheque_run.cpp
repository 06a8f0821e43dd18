// Numbering, the step selections and the register update of the cheque run.
#include "payables/cheque_run.h"

#include <map>

#include "payables/payable_access.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/counters.h"

namespace torq::payables {

namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

std::string text(const db::Cursor& c, const char* field) {
    return c.value(field).asString();
}

bool ownRow(const db::Cursor& q, const std::string& company) {
    return trimmed(text(q, "pa700")) == trimmed(company);
}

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
    return ownRow(q, choice.company) && trimmed(text(q, "pa709")) == trimmed(choice.currency) &&
           !q.value("pa7xx").asBool();
}

bool pending(const db::Cursor& q) {
    return trimmed(text(q, "pa710")).empty();
}

// Whether the sent row belongs to the re-created file of the debit text.
bool ofRecreation(const db::Cursor& q, const ChequeRunChoice& choice) {
    const std::string number = trimmed(text(q, "pa702"));
    const std::string debit = trimmed(choice.debitText);
    return trimmed(text(q, "pa710")) == "Y" && !number.empty() && number != kTransferNumber &&
           !debit.empty() && number == debit;
}

bool taken(const db::Cursor& q, const ChequeRunChoice& choice, QueueStep step) {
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

// The key of an index over company + STR(sync id, 7).
std::string syncKey(const std::string& company, long long syncId) {
    return padded(trimmed(company), 5) + detail::rightAligned(std::to_string(syncId), 7);
}

}  // namespace

std::string duplicateChequeWarning(const std::string& supplier, const std::string& payee,
                                   const std::string& cheque) {
    return " [WARNING] \nDUPLICATE CHEQUE# HAS BEEN ENTERED FOR THIS SUPPLIER (UNIQUE CHEQUE# IS "
           "REQUIRED)\n\nSUPPLIER: (" +
           trimmed(supplier) + ")\nPAYABLE TO: " + payee + "\nCHEQUE#: " + cheque;
}

ChequeSource QueueEntry::source() const {
    ChequeSource s;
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

NumberingResult fillupChequeNumbers(db::Session& session, const ChequeRunChoice& choice) {
    return detail::inUnit(session, [&] {
        NumberingResult result;
        ScopedTable queue(session, "pa007");
        ScopedTable suppliers(session, "su001", "SU001A");
        ScopedTable open(session, "pa001", "PA001D");
        ScopedTable paid(session, "pa002", "PA002D");
        const std::string company = padded(trimmed(choice.company), 5);
        std::map<std::string, bool> hasAccount;
        const auto banked = [&](const std::string& supplier) {
            auto at = hasAccount.find(supplier);
            if (at != hasAccount.end()) return at->second;
            bool has = false;
            if (!trimmed(supplier).empty() && suppliers->seek(company + padded(supplier, 5)))
                has = !trimmed(suppliers->value("su181").asString()).empty();
            hasAccount.emplace(supplier, has);
            return has;
        };
        const std::string debit = choice.debitText.substr(0, std::min<size_t>(10, choice.debitText.size()));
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
                if (choice.last == 0 || next <= choice.last) {
                    number = std::to_string(next);
                    fromRange = true;
                }
                ++next;
            }
            if (fromRange && !trimmed(supplier).empty()) {
                const std::string key = company + padded(supplier, 5) + padded(number, 10);
                if (open->seek(key))
                    result.warnings.push_back(
                        duplicateChequeWarning(supplier, text(*queue, "pa704"), number));
                if (paid->seek(key))
                    result.warnings.push_back(
                        duplicateChequeWarning(supplier, text(*queue, "pa704"), number));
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
        if (bound > 0 && queue->recno() > bound) break;
        if (taken(*queue, choice, step)) rows.push_back(readEntry(*queue));
    }
    return rows;
}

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

long long queueBound(db::Session& session) {
    ScopedTable queue(session, "pa007");
    return queue->recordCount();
}

std::vector<std::pair<std::string, std::string>> runCurrencies(db::Session& session,
                                                               const std::string& company) {
    std::vector<std::pair<std::string, std::string>> out;
    ScopedTable rates(session, "cr001", "CR001A");
    const std::string key = padded(trimmed(company), 5);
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
    if (settings->eof()) return {};
    return detail::trimmedRight(settings->value("de1k2").asString());
}

std::string rememberedBankFile(db::Session& session, const std::string& company) {
    ScopedTable keyed(session, "de000", "DEINDEX");
    if (!keyed->seek(padded(trimmed(company), 5) + "053")) return {};
    return trimmed(text(*keyed, "dedata"));
}

bool rememberBankFile(db::Session& session, const std::string& company, const std::string& name) {
    const std::string value = trimmed(name);
    if (value.size() > 254) return false;
    return detail::inUnit(session, [&] {
        ScopedTable keyed(session, "de000", "DEINDEX");
        if (!keyed->seek(padded(trimmed(company), 5) + "053")) return false;
        keyed->replace("dedata", Value::character(value));
        return true;
    });
}

long long leadingNumber(const std::string& number) {
    const std::string t = trimmed(number);
    long long value = 0;
    for (char c : t) {
        if (c < '0' || c > '9') break;
        if (value > 99999999999LL) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

JournalUpdateResult clearJournal(db::Session& session, const JournalUpdate& update) {
    const ChequeRunChoice& choice = update.choice;
    const std::string company = padded(trimmed(choice.company), 5);
    const std::string debit = trimmed(choice.debitText);
    const bool transfers = update.kind == UpdateKind::Transfers;
    ChequeRunChoice pendingOnly = choice;
    pendingOnly.recreate = false;  // the update takes pending rows only
    return detail::inUnit(session, [&] {
        JournalUpdateResult result;
        ScopedTable queue(session, "pa007");
        ScopedTable current(session, "pa008");
        ScopedTable bankItems(session, "gl006");
        ScopedTable payments(session, "pa004", "PA004S");
        ScopedTable applications(session, "pa005", "PA005S");
        ScopedTable open(session, "pa001", "PA001A");
        ScopedTable paid(session, "pa002", "PA002A");
        ScopedTable suppliers(session, "su001", "SU001A");

        std::vector<long long> candidates;
        if (update.rows) {
            candidates = *update.rows;
        } else {
            for (queue->goTop(); !queue->eof(); queue->skip()) {
                if (update.bound > 0 && queue->recno() > update.bound) break;
                candidates.push_back(queue->recno());
            }
        }
        std::optional<long long> highest;
        for (long long recno : candidates) {
            if (update.bound > 0 && recno > update.bound) continue;
            if (recno < 1 || recno > queue->recordCount()) continue;
            queue->go(recno);
            if (queue->isDeleted()) continue;
            const QueueStep step = transfers ? QueueStep::Transfers : QueueStep::Printing;
            if (!taken(*queue, pendingOnly, step)) continue;
            QueueEntry e = readEntry(*queue);
            if (transfers && !debit.empty()) {
                queue->replace("pa702", Value::character(choice.debitText));
                e.number = queue->value("pa702").asString();
            }
            queue->replace("pa710", Value::character("Y"));
            e.printed = "Y";
            ++result.taken;
            if (!transfers) {
                const long long n = leadingNumber(e.number);
                if (!highest || n > *highest) highest = n;
            }

            db::FieldValues reg;
            for (int n = 0; n <= 16; ++n) {
                const std::string suffix = (n < 10 ? "0" : "") + std::to_string(n);
                reg.emplace_back("pa8" + suffix, queue->value("pa7" + suffix));
            }
            current->append(reg);

            bankItems->append({{"gl600", Value::character(company)},
                               {"gl601", Value::character("OUTSTANDING CHECK")},
                               {"gl602", Value::date(e.date)},
                               {"gl603", Value::character("")},
                               {"gl604", Value::character(e.payee)},
                               {"gl605", Value::numeric(e.amount)},
                               {"gl606", Value::character(trimmed(e.number).substr(
                                             0, std::min<size_t>(8, trimmed(e.number).size())))},
                               {"gl607", Value::character(e.bank)},
                               {"gl609", Value::numeric(Decimal::fromInt(e.syncId))}});

            if (e.syncId != 0) {
                const std::string key = syncKey(company, e.syncId);
                if (payments->seek(key)) payments->replace("pa405", Value::character(e.number));
                for (bool found = applications->seek(key); found && !applications->eof();
                     applications->skip()) {
                    if (applications->value("pa500").asString().substr(0, 5) != company ||
                        applications->value("pa507").asDecimal().scaled(0) != e.syncId)
                        break;
                    if (trimmed(text(*applications, "pa506")).empty())
                        applications->replace("pa506", Value::character(e.number));
                }
                const std::string lineKey = company + padded(e.supplier, 5);
                const auto mark = [&](db::Cursor& lines, const char* prefix) {
                    const std::string p = prefix;
                    for (bool found = lines.seek(lineKey); found && !lines.eof(); lines.skip()) {
                        if (padded(trimmed(lines.value(p + "00").asString()), 5) != company ||
                            padded(trimmed(lines.value(p + "01").asString()), 5) !=
                                padded(trimmed(e.supplier), 5))
                            break;
                        if (lines.value(p + "19").asDecimal().scaled(0) == e.syncId)
                            lines.replace(p + "08", Value::character(e.number));
                    }
                };
                mark(*open, "pa1");
                mark(*paid, "pa2");
            }

            if (transfers) {
                EnteredTransfer t;
                t.entry = e;
                if (suppliers->seek(company + padded(e.supplier, 5))) {
                    t.supplierName = text(*suppliers, "su102");
                    t.email = text(*suppliers, "su112");
                    t.bankAccount = text(*suppliers, "su181");
                }
                if (!trimmed(t.email).empty() && !trimmed(t.bankAccount).empty())
                    result.transfers.push_back(std::move(t));
            }
        }
        if (highest) result.counter = shell::raiseChequeCounter(session, company, *highest);
        return result;
    });
}

}  // namespace torq::payables

// The general transaction entry's rules: integration accounts, totals, the
// date window, the checks of "Accept", loading a posted batch, and saving a
// new or modified batch with its sub-ledger documents in one unit of work.
#include "ledger/journal_entry.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>

#include "ledger/batch_lines.h"
#include "ledger/integration_record.h"
#include "ledger/period_checks.h"
#include "ledger/reverse_gl_batch.h"
#include "ledger/table_access.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "shell/counters.h"

namespace torq::ledger {
namespace {

using detail::dateText;
using detail::isSupervisor;
using detail::kDocumentWidth;
using detail::leftText;
using detail::padded;
using detail::ScopedCursor;
using detail::trimmed;
using detail::trimmedRight;
using detail::zeroFilled;

constexpr size_t kCustomerWidth = 17;
constexpr size_t kSupplierWidth = 5;
constexpr size_t kReferenceWidth = 15;
constexpr int kStop = 16;
constexpr int kWarning = 48;

constexpr const char* kBankFields[] = {"gl503", "gl524", "gl525", "gl504", "gl526",
                                       "gl527", "gl544", "gl545", "gl546"};
constexpr const char* kVehicleFields[] = {"gl530", "gl531", "gl532", "gl570"};
constexpr const char* kReceivableFields[] = {"gl505", "gl508", "gl528", "gl529", "gl549",
                                             "gl550", "gl575", "gl5b0", "gl5f5", "gl5f6"};
constexpr const char* kPayableFields[] = {"gl523", "gl5e7", "gl5e8", "gl5e9"};

bool listed(const std::vector<std::string>& accounts, std::string_view account) {
    const std::string code = trimmedRight(account);
    if (trimmed(code).empty()) return false;
    return std::any_of(accounts.begin(), accounts.end(),
                       [&](const std::string& a) { return trimmedRight(a) == code; });
}

LedgerMessage integrity(const std::string& lines, int icon = kStop) {
    return {"[ SYSTEM INTEGRITY ]\n" + lines, icon, "Warning", false};
}

constexpr const char* kNotInBalance = "SUB-LEDGER ACCOUNT WILL NOT BE IN-BALANCE\n";
constexpr const char* kNeedsVerifying =
    "SUB-LEDGER ACCOUNT WILL NOT BE IN-BALANCE AND REQUIRES TO BE VERIFIED\n"
    "UNLESS CUSTOMER and/or SUPPLIER CODES ARE SELECTED TO ENSURE INTEGRITY\n\n";

// The sync ids the live lines of a posted batch carry: the one of the
// posting that made them, which its bank items carry too.
std::vector<long long> syncIdsOf(db::Session& session, std::string_view company,
                                 const LoadedBatch& batch) {
    std::vector<long long> ids;
    const std::string syncField = journalField(batch.year, 14);
    batchLines(session, company, batch.year, batch.batchNumber, [&](db::Cursor& row) {
        const long long id = row.integer(syncField);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    });
    return ids;
}

// The bank items of a modified batch stay where they are (the re-posted
// lines carry their marks and make none); they take the new posting's sync
// id, so that deleting the batch later still finds them.
void carryBankItems(db::Session& session, std::string_view company, std::string_view batchNumber,
                    const std::vector<long long>& oldSyncIds, long long newSyncId) {
    db::Session::SettingsGuard guard(session);
    session.setExact(false);  // the company part of the key
    session.setDeleted(true);
    ScopedCursor items(session, "gl006");
    items->setOrder("GL006A");
    const std::string key = padded(company, detail::kCompanyWidth);
    const std::string batch = padded(batchNumber, detail::kBatchWidth);
    if (!items->seek(key)) return;
    const db::Condition sameCompany(
        [&](const db::Cursor& row) { return row.padded("gl600") == key; });
    const db::Condition ofBatch([&](const db::Cursor& row) {
        return row.padded("gl603") == batch && std::find(oldSyncIds.begin(), oldSyncIds.end(),
                                                         row.integer("gl609")) != oldSyncIds.end();
    });
    items->scan({ofBatch, sameCompany, true}, [&](db::Cursor& row) {
        row.replace("gl609", Value::numeric(Decimal::fromInt(newSyncId)));
    });
}

// The checks that the posted batch is still the one the screen loaded.
std::vector<LedgerMessage> originalChanged(db::Session& session, const PostingContext& context,
                                           const LoadedBatch& original) {
    bool removed = false;
    std::vector<int> periods;
    const std::string scheduleField = journalField(original.year, 13);
    const std::string periodField = journalField(original.year, 2);
    std::vector<long long> live = batchLines(
        session, context.company, original.year, original.batchNumber, [&](db::Cursor& row) {
            removed = removed || row.logical(scheduleField);
            periods.push_back(static_cast<int>(row.integer(periodField)));
        });
    std::vector<long long> expected = original.lineRecnos;
    std::sort(live.begin(), live.end());
    std::sort(expected.begin(), expected.end());
    if (live != expected)
        return {integrity("G/L BATCH # " + original.batchNumber +
                          " HAS BEEN CHANGED BY ANOTHER USER SINCE IT WAS OPENED\n"
                          "NOTHING HAS BEEN UPDATED: PLEASE CANCEL and RE-OPEN THE BATCH")};
    if (removed) return {batchRemovedFromScheduleMessage()};
    std::sort(periods.begin(), periods.end());
    periods.erase(std::unique(periods.begin(), periods.end()), periods.end());
    for (int p : periods)
        if (p >= 1 && p <= 12 && isPeriodClosed(session, original.year, p))
            return {periodClosedMessage(p)};
    return {};
}

// The documents of one row for the chosen customer and supplier.
class Documents {
  public:
    Documents(db::Session& session, const PostingContext& context, const JournalAccounts& accounts,
              const JournalEntry& entry)
        : session_(session), context_(context), accounts_(accounts), entry_(entry) {
        if (!trimmed(entry.customer).empty()) {
            ScopedCursor customers(session, "cu001");
            customers->setOrder("CU001E");
            if (customers->seek(padded(context.company, detail::kCompanyWidth) +
                                padded(entry.customer, kCustomerWidth)))
                customerCurrency_ = customers->text("cu110");
        }
        if (!trimmed(entry.supplier).empty()) {
            ScopedCursor suppliers(session, "su001");
            suppliers->setOrder("SU001A");
            if (suppliers->seek(padded(context.company, detail::kCompanyWidth) +
                                padded(entry.supplier, kSupplierWidth)))
                supplierCurrency_ = suppliers->text("su107");
        }
    }

    void write(const BatchRow& row, JournalEntryResult& result) {
        if (!trimmed(entry_.customer).empty()) {
            if (row.hasDebit() && accounts_.isReceivableControl(row.debitAccount) &&
                !row.debitAmount.isZero())
                result.receivableDocuments.push_back(
                    receivable(row, "D/N", row.debitAmount, row.debitAccount));
            if (row.hasCredit() && accounts_.isReceivableControl(row.creditAccount) &&
                !row.creditAmount.isZero())
                result.receivableDocuments.push_back(
                    receivable(row, "C/N", -row.creditAmount, row.creditAccount));
        }
        if (!trimmed(entry_.supplier).empty() && !trimmed(accounts_.payablesControl).empty()) {
            const std::string control = trimmedRight(accounts_.payablesControl);
            if (row.hasDebit() && trimmedRight(row.debitAccount) == control &&
                !row.debitAmount.isZero())
                result.payableDocuments.push_back(payable(row, "C/N", -row.debitAmount));
            if (row.hasCredit() && trimmedRight(row.creditAccount) == control &&
                !row.creditAmount.isZero())
                result.payableDocuments.push_back(payable(row, "D/N", row.creditAmount));
        }
    }

  private:
    std::string receivable(const BatchRow& row, const char* type, const Decimal& amount,
                           const std::string& account) {
        const std::string number =
            zeroFilled(shell::draw_counter(session_, context_.company, "009"), kDocumentWidth);
        ScopedCursor items(session_, "ar001");
        items->append({{"ar100", Value::character(context_.company)},
                       {"ar101", Value::character(entry_.customer)},
                       {"ar102", Value::character(number)},
                       {"ar103", Value::character("  0")},
                       {"ar104", Value::character(type)},
                       {"ar105", Value::date(row.date)},
                       {"ar106", Value::numeric(amount.rounded(2))},
                       {"ar107", Value::character(customerCurrency_)},
                       {"ar109", Value::character(leftText(row.description, kReferenceWidth))},
                       {"ar112", Value::character(trimmedRight(account))}});
        return number;
    }

    std::string payable(const BatchRow& row, const char* type, const Decimal& amount) {
        const std::string number =
            zeroFilled(shell::draw_counter(session_, context_.company, "011"), kDocumentWidth);
        ScopedCursor items(session_, "pa001");
        items->append({{"pa100", Value::character(context_.company)},
                       {"pa101", Value::character(entry_.supplier)},
                       {"pa102", Value::character(number)},
                       {"pa103", Value::character("  0")},
                       {"pa104", Value::character(type)},
                       {"pa105", Value::date(row.date)},
                       {"pa106", Value::numeric(amount.rounded(2))},
                       {"pa107", Value::character(supplierCurrency_)},
                       {"pa109", Value::character(leftText(row.description, kReferenceWidth))}});
        return number;
    }

    db::Session& session_;
    const PostingContext& context_;
    const JournalAccounts& accounts_;
    const JournalEntry& entry_;
    std::string customerCurrency_;
    std::string supplierCurrency_;
};

CostSide costSide(const BatchRow& row, EntrySide side) {
    CostSide out;
    out.side = side;
    out.account = side == EntrySide::Debit ? row.debitAccount : row.creditAccount;
    out.amount =
        side == EntrySide::Debit ? row.debitAmount.rounded(2) : -row.creditAmount.rounded(2);
    out.controlNumber = row.controlNumber;
    out.kind = row.kind;
    out.date = row.date;
    out.description = row.description;
    return out;
}

bool sidePresent(const BatchRow& row, EntrySide side) {
    return side == EntrySide::Debit ? row.hasDebit() : row.hasCredit();
}

bool accepted(const std::vector<VehicleOffer>& offers, size_t row, EntrySide side) {
    return std::any_of(offers.begin(), offers.end(),
                       [&](const VehicleOffer& o) { return o.row == row && o.side == side; });
}

bool anySide(const std::vector<BatchRow>& rows) {
    return std::any_of(rows.begin(), rows.end(),
                       [](const BatchRow& r) { return r.hasDebit() || r.hasCredit(); });
}

}  // namespace

bool JournalAccounts::isBank(std::string_view account) const {
    return listed(bank, account);
}

bool JournalAccounts::isVehicleInventory(std::string_view account) const {
    return listed({vehicle.begin(), vehicle.end()}, account);
}

bool JournalAccounts::isReceivableControl(std::string_view account) const {
    return listed(receivable, account);
}

bool JournalAccounts::isPayableControl(std::string_view account) const {
    return listed(payable, account);
}

JournalAccounts get_bankcodes(db::Session& session, std::string_view company) {
    JournalAccounts accounts;
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    if (const auto record = readIntegrationRecord(session, company)) {
        const auto field = [&](const char* name) { return record->account(name); };
        accounts.found = true;
        accounts.retainedEarnings = record->retainedEarnings;
        for (const char* f : kBankFields) accounts.bank.push_back(field(f));
        for (size_t i = 0; i < accounts.vehicle.size(); ++i)
            accounts.vehicle[i] = field(kVehicleFields[i]);
        for (const char* f : kReceivableFields) accounts.receivable.push_back(field(f));
        for (const char* f : kPayableFields) accounts.payable.push_back(field(f));
        accounts.payablesControl = field("gl523");
    }
    // The scheduled accounts, in record order: the rows whose schedule,
    // its blanks aside, is the text, sought through the schedule's tag.
    const std::string schedule = "ACCOUNTS PAYABLE";
    const std::string companyKey = padded(company, detail::kCompanyWidth);
    std::vector<std::pair<long long, std::string>> scheduled;
    {
        ScopedCursor chart(session, "gl001");
        chart->setOrder("GL001S");
        session.setExact(false);
        if (chart->seek(companyKey + schedule))
            for (; !chart->eof() && chart->padded("gl100") == companyKey &&
                   utf8::trimLeft(chart->text("gl160")).starts_with(schedule);
                 chart->skip())
                if (trimmed(chart->text("gl160")) == schedule)
                    scheduled.emplace_back(chart->recno(), chart->text("gl101"));
    }
    std::sort(scheduled.begin(), scheduled.end());
    for (auto& [recno, code] : scheduled) accounts.payable.push_back(std::move(code));
    return accounts;
}

bool BatchRow::hasDebit() const {
    return !trimmed(debitAccount).empty();
}

bool BatchRow::hasCredit() const {
    return !trimmed(creditAccount).empty();
}

EntryLine entryLineOf(const BatchRow& row) {
    EntryLine line;
    line.date = row.date;
    line.type = row.type;
    line.description = row.description;
    if (row.hasDebit()) {
        line.debitAccount = trimmedRight(row.debitAccount);
        line.debitAmount = row.debitAmount;
    }
    if (row.hasCredit()) {
        line.creditAccount = trimmedRight(row.creditAccount);
        line.creditAmount = row.creditAmount;
    }
    line.cheque = row.cheque;
    line.deposit = row.deposit;
    line.carriedCheque = row.carriedCheque;
    line.carriedDeposit = row.carriedDeposit;
    line.chequeNumber = row.chequeNumber;
    line.controlNumber = row.controlNumber;
    return line;
}

BatchTotals recall_totals(const std::vector<BatchRow>& rows) {
    BatchTotals totals;
    for (const BatchRow& row : rows) {
        if (row.hasDebit()) totals.debits += row.debitAmount.rounded(2);
        if (row.hasCredit()) totals.credits += row.creditAmount.rounded(2);
    }
    return totals;
}

DateVerdict checkEntryDate(Date date, int entryMonth, int entryYear, bool supervisor, Date today) {
    if (date.isEmpty() || date.year() < 2000 || date.year() > today.year() + 1)
        return DateVerdict::Refused;
    if (!supervisor && (date.month() != entryMonth || date.year() != entryYear))
        return DateVerdict::OutsideEntryMonth;
    return DateVerdict::Accepted;
}

bool beforeEntryYear(Date date, Date yearStart) {
    return !date.isEmpty() && !yearStart.isEmpty() && date < yearStart;
}

std::string earlierYearQuestion(Date date, Date yearStart) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "The date %02d/%02d/%04d is before %02d/%02d/%04d, the start of the fiscal year "
                  "this entry posts to.\nTo post to an earlier year, choose that year when the "
                  "entry starts.\n\nKeep this date?",
                  date.month(), date.day(), date.year(), yearStart.month(), yearStart.day(),
                  yearStart.year());
    return text;
}

LedgerMessage entryMonthMessage(int entryMonth, int entryYear) {
    char required[16];
    std::snprintf(required, sizeof required, "%02d-%04d", entryMonth, entryYear);
    return integrity(
        "YOU MAY ONLY PROCEED AFTER SPECIFIC MONTH AND YEAR IS ENTERED, UNLESS YOU ARE "
        "[USER-ID = SUPERVISOR]\n\nREQUIRED MONTH-YEAR: " +
        std::string(required));
}

LineCheck checkEntryLine(const BatchRow& row, const JournalAccounts& accounts,
                         const EntryRights& rights) {
    LineCheck check;
    if (trimmed(row.type).empty() || (row.cheque && trimmed(row.chequeNumber).empty())) {
        check.verdict = LineCheck::Verdict::Incomplete;
        return check;
    }
    const bool receivable = (row.hasDebit() && accounts.isReceivableControl(row.debitAccount)) ||
                            (row.hasCredit() && accounts.isReceivableControl(row.creditAccount));
    const bool payable = (row.hasDebit() && accounts.isPayableControl(row.debitAccount)) ||
                         (row.hasCredit() && accounts.isPayableControl(row.creditAccount));
    check.receivableControl = receivable && rights.newBatch;
    check.payableControl = payable && rights.newBatch;

    if (rights.newBatch && row.kind != CostKind::None) {
        if (trimmed(row.controlNumber).empty()) {
            check.verdict = LineCheck::Verdict::Refused;
            check.message = integrity(std::string(kNotInBalance) +
                                      "FIELD:[CONTROL NO.] IS REQUIRED TO PROCEED WITH ENTRY");
            return check;
        }
        const bool vehicleAccount =
            (row.hasDebit() && accounts.isVehicleInventory(row.debitAccount)) ||
            (row.hasCredit() && accounts.isVehicleInventory(row.creditAccount));
        if ((row.hasDebit() || row.hasCredit()) && !vehicleAccount) {
            check.verdict = LineCheck::Verdict::Refused;
            check.message = integrity(std::string(kNotInBalance) +
                                      "FIELD:[ACCT#] IS REQUIRED TO BE DEFINED AS VEHICLE "
                                      "INVENTORY TO PROCEED WITH ENTRY");
            return check;
        }
    }
    if (receivable || payable) {
        if (!isSupervisor(rights.userId) && !rights.controlRight) {
            check.receivableControl = false;
            check.payableControl = false;
            check.lookupsDisabled = true;
            check.verdict = LineCheck::Verdict::Refused;
            check.message =
                integrity(std::string(kNeedsVerifying) + "[ USER-ID: " + rights.userId + " ]");
            return check;
        }
        check.verdict = LineCheck::Verdict::Confirm;
        check.message = integrity(std::string(kNeedsVerifying) +
                                      "ARE YOU SURE YOU WANT TO UPDATE THE ABOVE "
                                      "(RECEIVABLE/PAYABLE) LEDGER ACCOUNT?",
                                  kWarning);
        return check;
    }
    check.verdict = LineCheck::Verdict::Accepted;
    return check;
}

LoadedBatch loadbatchdata(db::Session& session, std::string_view company, FiscalYear year,
                          std::string_view batchNumber, int& nextLineId) {
    if (!isPostingYear(year))
        throw std::invalid_argument("nothing posts into " + std::string(fiscalYearCode(year)));
    LoadedBatch batch;
    batch.year = year;
    batch.batchNumber = trimmed(batchNumber);
    const auto f = [&](int n) { return journalField(year, n); };
    ScopedCursor chart(session, "gl001");
    chart->setOrder("GL001A");
    batch.lineRecnos = batchLines(session, company, year, batchNumber, [&](db::Cursor& line) {
        const std::string account = line.text(f(1));
        const int period = static_cast<int>(line.integer(f(2)));
        batch.periods.push_back(period);
        batch.removedFromSchedule = batch.removedFromSchedule || line.logical(f(13));
        batch.firstUser = line.text(f(19));
        // A line whose account the company no longer has stays in the
        // ledger untouched by the reversal, so it is not listed either.
        if (year != FiscalYear::Future && !chart->seek(padded(company, detail::kCompanyWidth) +
                                                       padded(account, detail::kAccountWidth)))
            return;
        BatchRow row;
        row.date = line.date(f(4));
        row.type = line.text(f(5));
        row.description = line.text(f(6));
        const Decimal amount = line.decimal(f(7));
        if (amount.sign() >= 0) {
            row.debitAccount = account;
            row.debitAmount = amount;
        } else {
            row.creditAccount = account;
            row.creditAmount = -amount;
        }
        row.carriedCheque = line.logical(f(9));
        row.carriedDeposit = line.logical(f(10));
        row.controlNumber = line.text(f(11));
        row.chequeNumber = line.text(f(12));
        row.lineId = ++nextLineId;
        batch.rows.push_back(std::move(row));
    });
    std::sort(batch.periods.begin(), batch.periods.end());
    batch.periods.erase(std::unique(batch.periods.begin(), batch.periods.end()),
                        batch.periods.end());
    return batch;
}

bool reserveBatch(db::Session& session, const LoadedBatch& batch, std::string_view alias) {
    db::Cursor& journal = session.cursor(alias);
    for (long long recno : batch.lineRecnos) {
        journal.go(recno);
        if (!journal.lock()) {
            journal.unlock();
            return false;
        }
    }
    return true;
}

std::vector<LedgerMessage> precheckJournalEntry(db::Session& session, const PostingContext& context,
                                                const JournalEntry& entry) {
    if (!isSupervisor(context.userId) && !recall_totals(entry.rows).balanced())
        return {batchNotInBalanceMessage()};
    if (isPeriodClosed(session, entry.year, entry.period))
        return {periodClosedMessage(entry.period)};
    std::vector<LedgerMessage> messages;
    for (const BatchRow& row : entry.rows) {
        for (const EntrySide side : {EntrySide::Debit, EntrySide::Credit}) {
            if (!sidePresent(row, side)) continue;
            const std::string& account =
                side == EntrySide::Debit ? row.debitAccount : row.creditAccount;
            const AccountLock lock =
                accountLock(session, context.company, entry.year, entry.period, account);
            if (!lock.found)
                messages.push_back(accountNotFoundMessage(account));
            else if (lock.locked)
                messages.push_back(accountLockedMessage(account, lock.lockPeriod));
        }
    }
    return messages;
}

std::vector<VehicleOffer> vehicleOffers(db::Session& session, const VehicleCostContext& vehicles,
                                        const JournalEntry& entry) {
    std::vector<VehicleOffer> offers;
    if (entry.original) return offers;
    for (size_t r = 0; r < entry.rows.size(); ++r) {
        for (const EntrySide side : {EntrySide::Debit, EntrySide::Credit}) {
            if (!sidePresent(entry.rows[r], side)) continue;
            if (auto note = payablesNoteOffer(session, vehicles, costSide(entry.rows[r], side)))
                offers.push_back({r, side, std::move(*note)});
        }
    }
    return offers;
}

JournalEntryResult postJournalEntry(db::Session& session, const PostingContext& context,
                                    const VehicleCostContext& vehicles,
                                    const JournalAccounts& accounts, const JournalEntry& entry,
                                    const std::vector<VehicleOffer>& acceptedNotes) {
    JournalEntryResult result;
    std::optional<db::Session::Transaction> unit;
    if (!session.inTransaction()) unit.emplace(session);
    db::holdWriteLock(session, "gl001");
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);

    std::vector<long long> originalSyncIds;
    if (entry.original) {
        result.messages = originalChanged(session, context, *entry.original);
        if (!result.messages.empty()) return result;
        originalSyncIds = syncIdsOf(session, context.company, *entry.original);
        const ReversalResult reversal = reverse_gl_batch(session, context, entry.original->year,
                                                         entry.original->batchNumber, "");
        if (!reversal.reversed) {
            result.messages = reversal.messages;
            return result;
        }
    }
    result.batchNumber = entry.batchNumber;
    if (anySide(entry.rows)) {
        GlBatch batch;
        batch.year = entry.year;
        batch.period = entry.period;
        batch.batchNumber = entry.batchNumber;
        batch.mode = entry.original ? BatchMode::Modified : BatchMode::New;
        if (entry.original) batch.firstUser = entry.original->firstUser;
        for (const BatchRow& row : entry.rows) batch.lines.push_back(entryLineOf(row));
        PostingChecks checks;
        checks.balance = true;
        const PostingResult posting = post_gl_batch(session, context, batch, checks);
        if (!posting.posted) {
            result.messages = posting.messages;
            return result;
        }
        result.batchNumber = posting.batchNumber;
        result.journalLines = posting.journalLines;
        if (entry.original)
            carryBankItems(session, context.company, entry.original->batchNumber, originalSyncIds,
                           posting.syncId);
    }
    if (!entry.original) {
        Documents documents(session, context, accounts, entry);
        for (size_t r = 0; r < entry.rows.size(); ++r) {
            const BatchRow& row = entry.rows[r];
            if (!row.hasDebit() && !row.hasCredit()) continue;
            documents.write(row, result);
            for (const EntrySide side : {EntrySide::Debit, EntrySide::Credit}) {
                if (!sidePresent(row, side)) continue;
                const CostSide cost = costSide(row, side);
                if (!appliesToVehicle(vehicles, cost)) continue;
                apply_vehicle_cost(session, vehicles, cost, accepted(acceptedNotes, r, side));
                ++result.vehicleSides;
            }
        }
    }
    if (unit) unit->commit();
    result.posted = true;
    return result;
}

CustomerPanel customerPanel(db::Session& session, std::string_view company,
                            std::string_view customerNumber) {
    CustomerPanel panel;
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    ScopedCursor customers(session, "cu001");
    customers->setOrder("CU001E");
    if (trimmed(customerNumber).empty() || !customers->seek(padded(company, detail::kCompanyWidth) +
                                                            padded(customerNumber, kCustomerWidth)))
        return panel;
    const auto t = [&](const char* field) { return trimmed(customers->text(field)); };
    const auto joined = [](std::initializer_list<std::string> parts) {
        std::string out;
        for (const std::string& p : parts) {
            if (p.empty()) continue;
            if (!out.empty()) out += ' ';
            out += p;
        }
        return out;
    };
    panel.found = true;
    panel.number = customers->text("cu1d9");
    panel.name = t("cu105").empty() ? joined({t("cu102"), t("cu103"), t("cu104")}) : t("cu105");
    const long long modelYear = customers->integer("cu145");
    panel.lines = {panel.name, joined({t("cu106"), t("cu107")}),
                   t("cu108") + ", " + t("cu109") + "   " + t("cu111"),
                   joined({modelYear == 0 ? std::string() : std::to_string(modelYear), t("cu146"),
                           t("cu147")}),
                   "PURCHASE DATE: " + dateText(customers->date("cu160"))};
    return panel;
}

std::string supplierName(db::Session& session, std::string_view company,
                         std::string_view supplier) {
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    ScopedCursor suppliers(session, "su001");
    suppliers->setOrder("SU001A");
    if (trimmed(supplier).empty() ||
        !suppliers->seek(padded(company, detail::kCompanyWidth) + padded(supplier, kSupplierWidth)))
        return {};
    return suppliers->text("su102");
}

std::string expectedBatchNumber(db::Session& session, std::string_view company) {
    return zeroFilled(
        shell::nextCounterNumber(session, company, "002", shell::Drawer::JournalEntry),
        detail::kBatchWidth);
}

std::string postedEntryText(const JournalEntryResult& result) {
    const auto count = [](size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    const std::string batch = "Batch " + detail::trimmedRight(result.batchNumber);
    if (result.journalLines == 0) return batch + " removed: no lines left.";
    std::string text =
        batch + " posted: " + count(size_t(result.journalLines), "journal line", "journal lines");
    if (!result.receivableDocuments.empty())
        text += ", " + count(result.receivableDocuments.size(), "receivable document",
                             "receivable documents");
    if (!result.payableDocuments.empty())
        text +=
            ", " + count(result.payableDocuments.size(), "payable document", "payable documents");
    if (result.vehicleSides > 0)
        text += ", " + count(size_t(result.vehicleSides), "vehicle cost", "vehicle costs");
    return text + ".";
}

}  // namespace torq::ledger

// The non-customer receipt's posting, its change record `ar008` and the
// undo of that record.
#include "receivables/noncustomer_receipt.h"

#include <map>

#include "ledger/period_checks.h"
#include "ledger/post_gl_batch.h"
#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receipt_records.h"
#include "receivables/receivable_access.h"
#include "shell/counters.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;
using F = db::FieldDecl;
using ledger::VehicleChange;

// Posts a receipt from a payer who is no customer as a G/L batch, then adds what hangs on that
// batch: a supplier debit note, a pending receipt and vehicle cost changes. The batch comes first
// because its number keys the later records. The note and the vehicle changes are logged in
// `ar008` under company and batch, and undo_receipt_changes reads that log to take them back.
// Posting runs in one transaction, the caller's if one is open, under a write lock on `gl001`.
constexpr const char* kChangeTable = "ar008";
// Used as both the receipt's account and its application's account, as there is no customer number
// to put there.
constexpr const char* kOtherAccount = "[OTHER]";
constexpr size_t kCompanyWidth = 5;
constexpr size_t kBatchWidth = 6;
constexpr size_t kSupplierWidth = 5;
constexpr size_t kDetailWidth = 254;

ledger::LedgerMessage refusal(std::string text) {
    return {std::move(text), 48, "Warning", false};
}

// These letters are stored in `ar802` and turned back into kinds by undo_receipt_changes, so both
// places must change together. "D" is taken by the debit note row and can't be used for a vehicle
// change.
std::string kindCode(VehicleChange::Kind kind) {
    switch (kind) {
        case VehicleChange::Kind::Lowered:
            return "A";
        case VehicleChange::Kind::Set:
            return "S";
        case VehicleChange::Kind::LineAdded:
            return "L";
    }
    return "A";
}

// Company and batch padded to 5 and 6 characters, the widths of `ar800` and `ar801` that form the
// index AR008A.
std::string batchKey(std::string_view company, std::string_view batch) {
    return padded(trimmed(company), kCompanyWidth) + padded(trimmed(batch), kBatchWidth);
}

bool supplierOnFile(db::Session& session, const std::string& company, const std::string& code) {
    ScopedTable suppliers(session, "su001", "SU001A");
    return suppliers->seek(padded(company, kCompanyWidth) + padded(code, kSupplierWidth));
}

// Writes one row for each change, in the order in which the changes were made, with the table,
// record number and previous value that the undo hands back to the ledger. No changes means the
// table isn't even opened.
void recordChanges(db::Session& session, const std::string& company, const std::string& batch,
                   const std::vector<VehicleChange>& changes) {
    if (changes.empty()) return;
    ScopedTable record(session, kChangeTable);
    for (const VehicleChange& c : changes)
        record->append({{"ar800", Value::character(company)},
                        {"ar801", Value::character(batch)},
                        {"ar802", Value::character(kindCode(c.kind))},
                        {"ar803", Value::character(c.table)},
                        {"ar804", Value::numeric(Decimal::fromInt(c.recno))},
                        {"ar805", Value::character(c.field)},
                        {"ar806", Value::numeric(c.amount)},
                        {"ar807", Value::character(c.previous)},
                        {"ar808", Value::character(c.key)}});
}

// The debit note of the receipt: its number from counter "011".
std::string writeDebitNote(db::Session& session, const NonCustomerReceipt& r,
                           const std::string& company, const std::string& batch) {
    // The drawn number is filled with zeros to seven places, so 42 becomes "0000042". The undo
    // pads to the same seven when it looks for the note.
    const std::string number =
        detail::zeroFilled(shell::draw_counter(session, company, "011"), 7);
    const std::string supplier = trimmed(r.supplier);
    {
        ScopedTable items(session, "pa001");
        items->append({{"pa100", Value::character(company)},
                       {"pa101", Value::character(supplier)},
                       {"pa102", Value::character(number)},
                       {"pa103", Value::character("  0")},
                       {"pa104", Value::character("D/N")},
                       {"pa105", Value::date(r.date)},
                       {"pa106", Value::numeric(r.total.rounded(2))},
                       {"pa107", Value::character(r.currency)},
                       {"pa108", Value::character(trimmed(r.payment))},
                       {"pa110", Value::character("*TSFR")}});
    }
    ScopedTable record(session, kChangeTable);
    // This row has no record number or field; the undo finds the note again by the supplier in
    // `ar808` and the number in `ar809`.
    record->append({{"ar800", Value::character(company)},
                    {"ar801", Value::character(batch)},
                    {"ar802", Value::character("D")},
                    {"ar803", Value::character("pa001")},
                    {"ar806", Value::numeric(r.total.rounded(2))},
                    {"ar808", Value::character(supplier)},
                    {"ar809", Value::character(number)}});
    return number;
}

// Does the work inside a transaction that its caller has opened and locked. The flag posted is set
// only on the last lines, so each earlier return tells the caller not to commit.
NonCustomerPosting post(db::Session& session, const NonCustomerReceipt& r) {
    NonCustomerPosting result;
    const std::string company = detail::checkedCompany(r.company);
    const std::string supplier = trimmed(r.supplier);
    // Tested before anything is written, because the debit note is made only after the batch is
    // posted. A blank supplier is allowed and simply means no note.
    if (!supplier.empty() && !supplierOnFile(session, company, supplier)) {
        result.messages.push_back(refusal("SUPPLIER " + supplier + " IS NOT ON FILE"));
        return result;
    }

    ledger::PostingContext context;
    context.company = company;
    context.userId = r.userId;
    context.dealerType = r.dealerType;
    context.vehicleInventory = r.vehicleInventory;
    context.drawer = shell::Drawer::OtherScreen;
    ledger::GlBatch batch;
    batch.year = ledger::FiscalYear::Current;
    batch.period = r.period;
    // Each receipt line becomes a credit and one bank line debits the total: lines of 60.00 and
    // 40.00 give two credits and a debit of 100.00. The sum check in post_noncustomer_receipt is
    // what keeps the two sides equal.
    for (const NonCustomerLine& line : r.lines) {
        ledger::EntryLine e;
        e.date = r.date;
        e.type = "INV";
        e.description = line.description;
        e.creditAccount = line.account;
        e.creditAmount = line.amount;
        e.controlNumber = line.controlNumber;
        batch.lines.push_back(std::move(e));
    }
    ledger::EntryLine bank;
    bank.date = r.date;
    bank.type = "CHK";
    bank.description = r.payer;
    bank.debitAccount = r.bank;
    bank.debitAmount = r.total;
    bank.deposit = r.bankItem;
    batch.lines.push_back(std::move(bank));

    ledger::PostingChecks checks;
    checks.closedPeriod = true;
    checks.accountLocks = true;
    const ledger::PostingResult posted = ledger::post_gl_batch(session, context, batch, checks);
    // A refused batch ends the work before any note, receipt or vehicle change exists; the
    // ledger's own messages are passed on unchanged.
    if (!posted.posted) {
        result.messages = posted.messages;
        return result;
    }
    result.batchNumber = posted.batchNumber;

    if (!supplier.empty()) result.debitNote = writeDebitNote(session, r, company, posted.batchNumber);

    // Only a receipt that isn't a bank item gets a pending receipt record, which carries the bank
    // account and batch number. For a bank item the deposit flag on the bank line above is set
    // instead, and syncId keeps its default.
    if (!r.bankItem) {
        NewReceipt pending;
        pending.writer = ReceiptWriter::NonCustomer;
        pending.company = company;
        pending.account = kOtherAccount;
        pending.date = r.date;
        pending.amount = r.total.rounded(2);
        pending.currency = r.currency;
        pending.payment = trimmed(r.payment);
        pending.bankAccount = trimmed(r.bank);
        pending.batch = posted.batchNumber;
        pending.userId = r.userId;
        // The whole amount goes to a single application, so the receipt and its applications add
        // up to the same rounded figure.
        pending.applications.push_back({kOtherAccount, {}, r.total.rounded(2), {}, {}});
        result.syncId = append_receipt(session, pending).syncId;
    }

    ledger::ReceiptVehicleContext vehicles{company, r.vehicleInventory, r.vehicleAccounts};
    std::vector<VehicleChange> changes;
    // Collects what each ledger call reports as changed; a change left out here would not be
    // logged and so could not be undone.
    const auto add = [&](std::vector<VehicleChange> more) {
        changes.insert(changes.end(), more.begin(), more.end());
    };
    // The costs come either from the receipt lines or from the vehicle pairs, not from both. The
    // lines are used only when both flags are set; otherwise the pairs are applied, and an empty
    // list of pairs changes nothing.
    if (r.costOption && r.applyLines) {
        for (const NonCustomerLine& line : r.lines)
            add(ledger::apply_receipt_line_cost(session, vehicles, line.account,
                                                line.controlNumber, line.amount, r.period));
    } else {
        const ledger::PairLine pairLine{trimmed(r.payment), r.date, r.payer};
        for (const VehiclePair& pair : r.pairs)
            add(ledger::apply_receipt_pair_cost(session, vehicles, pair.vinOrStock, pair.amount,
                                                pairLine));
    }
    recordChanges(session, company, posted.batchNumber, changes);
    result.vehicleChanges = static_cast<int>(changes.size());
    result.posted = true;
    return result;
}

}  // namespace

// Declares the change record. The widths of `ar800` and `ar801` must stay equal to those used by
// batchKey, or the undo would build keys that don't match AR008A.
db::TableDecl receiptChangeTable() {
    const int s = kNonCustomerStep;
    db::TableDecl table{kChangeTable,
                        {F::character("ar800", kCompanyWidth, "Company").addedIn(s),
                         F::character("ar801", kBatchWidth, "G/L batch").addedIn(s),
                         F::character("ar802", 1, "Kind of change").addedIn(s),
                         F::character("ar803", 40, "Table").addedIn(s),
                         F::numeric("ar804", 10, 0, "Record number").addedIn(s),
                         F::character("ar805", 10, "Field").addedIn(s),
                         F::numeric("ar806", 12, 2, "Amount").addedIn(s),
                         F::character("ar807", 15, "Previous value").addedIn(s),
                         F::character("ar808", 17, "Row key").addedIn(s),
                         F::character("ar809", 7, "Debit note").addedIn(s)},
                        {{"AR008A", "ar800+ar801"}},
                        s};
    table.caption = "Non-customer receipt changes";
    table.companyField = "ar800";
    return table;
}

NonCustomerPosting post_noncustomer_receipt(db::Session& session, const NonCustomerReceipt& r) {
    NonCustomerPosting refused;
    if (r.period < 1 || r.period > 12) {
        refused.messages.push_back(refusal("THE FISCAL PERIOD MUST LIE BETWEEN 1 AND 12"));
        return refused;
    }
    Decimal sum;
    // Each line is rounded before it is added, and the total is rounded once. Two lines of 10.004
    // count as 20.00, so a total of 20.008, which rounds to 20.01, is refused. An empty list is
    // refused even for a total of zero.
    for (const NonCustomerLine& line : r.lines) sum += line.amount.rounded(2);
    if (r.lines.empty() || sum != r.total.rounded(2)) {
        refused.messages.push_back(
            refusal("THE G/L LINES MUST ADD UP TO THE CHECK AMOUNT BEFORE UPDATING"));
        return refused;
    }
    // Inside a caller's transaction no own unit is opened and nothing is committed here; the
    // caller must look at posted and decide on the commit itself.
    if (session.inTransaction()) {
        db::holdWriteLock(session, "gl001");
        return post(session, r);
    }
    db::Session::Transaction unit(session);
    // The lock is taken before post reads or writes anything, so two receipts can't work on the
    // ledger at the same time.
    db::holdWriteLock(session, "gl001");
    NonCustomerPosting result = post(session, r);
    // A refused posting leaves the unit without a commit, which drops whatever was done in it.
    if (result.posted) unit.commit();
    return result;
}

// Lets the screen learn of refusals without posting. A bad or closed period returns at once, since
// the account locks are asked for that period; the accounts are then all checked, so several
// messages can come back together. The line total and the supplier are tested only when posting.
std::vector<ledger::LedgerMessage> noncustomer_refusals(db::Session& session,
                                                        const NonCustomerReceipt& r) {
    std::vector<ledger::LedgerMessage> messages;
    if (r.period < 1 || r.period > 12) {
        messages.push_back(refusal("THE FISCAL PERIOD MUST LIE BETWEEN 1 AND 12"));
        return messages;
    }
    const auto year = ledger::FiscalYear::Current;
    if (ledger::isPeriodClosed(session, year, r.period)) {
        messages.push_back(ledger::periodClosedMessage(r.period));
        return messages;
    }
    std::vector<std::string> accounts;
    for (const NonCustomerLine& line : r.lines) accounts.push_back(line.account);
    // The bank account is posted to like the line accounts, so it goes through the same check,
    // after them.
    accounts.push_back(r.bank);
    for (const std::string& account : accounts) {
        const ledger::AccountLock lock =
            ledger::accountLock(session, trimmed(r.company), year, r.period, trimmed(account));
        if (!lock.found)
            messages.push_back(ledger::accountNotFoundMessage(account));
        else if (lock.locked)
            messages.push_back(ledger::accountLockedMessage(account, lock.lockPeriod));
    }
    return messages;
}

std::string supplierQuestion() {
    return " [WARNING] \nPLEASE VERIFY THAT YOU HAVE POSTED THE TOTAL $AMOUNT$ TO ACCOUNTS "
           "PAYABLE\nOTHERWISE, ACCOUNTING MANAGER MUST ENTER JOURNAL ENTRY(s) TO COMPLETE THIS "
           "TRANSACTION\nie [DEBIT] BANK and [CREDIT] ACCOUNTS PAYABLE\n\nARE YOU SURE YOU WANT "
           "TO UPDATE?";
}

// Builds the print data from the receipt alone, without a table read, so it can be called before
// or after posting.
ReceiptPrintInput noncustomer_print_input(const NonCustomerReceipt& r) {
    ReceiptPrintInput in;
    in.company = trimmed(r.company);
    in.userId = trimmed(r.userId);
    in.payment = trimmed(r.payment);
    in.payer = trimmed(r.payer);
    in.date = r.date;
    in.amount = r.total;
    in.currency = r.currency;
    std::string detail;
    for (size_t i = 0; i < r.lines.size(); ++i) {
        // Descriptions are joined by a carriage return with none at the end. A blank description
        // still takes its place, so the order of the lines is kept.
        if (i > 0) detail += "\r";
        detail += trimmed(r.lines[i].description);
    }
    // The cut counts characters, not bytes, so an accented letter at the limit isn't split.
    in.detail = std::string(utf8::leftChars(detail, kDetailWidth));
    return in;
}

// Returns an empty text on success and otherwise the reason for the refusal. It works in stages:
// read the batch's log, check every debit note, undo the vehicle changes, then delete the notes
// and the log rows. It opens no transaction, so its writes belong to whatever unit the caller
// holds, and a caller that gets a refusal should keep nothing of it.
std::string undo_receipt_changes(db::Session& session, std::string_view company,
                                 std::string_view batch) {
    const std::string key = batchKey(company, batch);
    std::vector<VehicleChange> changes;
    struct Note {
        std::string supplier, number;
    };
    std::vector<Note> notes;
    std::vector<long long> rows;
    {
        ScopedTable record(session, kChangeTable, "AR008A");
        // The key is compared on each row, so a seek that finds nothing ends the loop at once. A
        // batch without log rows then passes through the rest with empty lists and counts as
        // undone.
        for (record->seek(key); !record->eof(); record->skip()) {
            if (padded(record->text("ar800"), kCompanyWidth) +
                    padded(record->text("ar801"), kBatchWidth) !=
                key)
                break;
            // Record numbers are kept because the rows are deleted only at the end, when every
            // check has passed.
            rows.push_back(record->recno());
            const std::string kind = record->text("ar802");
            if (kind == "D") {
                notes.push_back({record->text("ar808"), record->text("ar809")});
                continue;
            }
            VehicleChange c;
            // Reverses kindCode; a letter other than "S" or "L" is read as Lowered, since "D" has
            // already been handled above.
            c.kind = kind == "S"   ? VehicleChange::Kind::Set
                     : kind == "L" ? VehicleChange::Kind::LineAdded
                                   : VehicleChange::Kind::Lowered;
            c.table = record->text("ar803");
            c.recno = record->integer("ar804");
            c.field = record->text("ar805");
            c.amount = record->decimal("ar806");
            c.previous = record->text("ar807");
            c.key = record->text("ar808");
            changes.push_back(std::move(c));
        }
    }
    const std::string companyCode = trimmed(company);
    std::vector<long long> noteRows;
    for (const Note& note : notes) {
        // Supplier notes are keyed by company, supplier and number in widths 5, 5 and 7. The same
        // key serves both the settled and the open table.
        const std::string docKey = padded(companyCode, kCompanyWidth) +
                                   padded(note.supplier, kSupplierWidth) + padded(note.number, 7);
        const std::string paid = "DEBIT NOTE " + note.number + " OF SUPPLIER " + note.supplier +
                                 " HAS BEEN PAID OR POSTED SINCE THIS RECEIPT AND CAN'T BE "
                                 "REVERSED";
        {
            ScopedTable settled(session, "pa002", "PA002A");
            // A note found in `pa002` is no longer just an open item, so the undo stops before
            // anything has been changed.
            if (settled->seek(docKey)) return paid;
        }
        ScopedTable items(session, "pa001", "PA001A");
        int lines = 0;
        for (items->seek(docKey); !items->eof(); items->skip()) {
            if (padded(items->text("pa100"), kCompanyWidth) +
                    padded(items->text("pa101"), kSupplierWidth) +
                    padded(items->text("pa102"), 7) !=
                docKey)
                break;
            ++lines;
            // The note was written as the single line "  0"; another line number means that
            // something was added to it later. The padded read keeps the leading blanks that the
            // comparison needs.
            if (items->padded("pa103") != "  0") return paid;
            noteRows.push_back(items->recno());
        }
        // No line left at all is refused as well, because then there is no note to take back.
        if (lines != 1) return paid;
    }
    // This step can refuse too, so it runs before the notes and the log are touched.
    if (std::string refused = ledger::undo_vehicle_changes(session, changes); !refused.empty())
        return refused;
    {
        ScopedTable items(session, "pa001");
        for (long long recno : noteRows) {
            items->go(recno);
            // The company is blanked before the row is marked deleted, which takes it out of the
            // company's keys; a seek then doesn't meet it even where deleted rows are visible.
            items->replace("pa100", Value::character({}));
            items->markDeleted();
        }
    }
    ScopedTable record(session, kChangeTable);
    // The log rows go last and in the same way, so undoing the batch a second time finds no rows
    // and doesn't reverse the changes twice.
    for (long long recno : rows) {
        record->go(recno);
        record->replace("ar800", Value::character({}));
        record->markDeleted();
    }
    return {};
}

}  // namespace torq::receivables

// Receipt records: the writer of a receipt's rows, the finder by sync id
// and the agreement test.
#include "receivables/receipt_records.h"

#include <optional>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_error.h"
#include "receivables/receivable_lines_io.h"
#include "receivables/receivable_numbers.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;

// The account text that marks a non-customer receipt: checkReceipt demands it on writing and
// receipt_agreement recognises it on reading, both after trimming.
constexpr const char* kOtherAccount = "[OTHER]";

// One flag serves both ar407 of the deposit and ar508 of the applications. The receipt screen and
// invoice entry share the blank, so the stored rows do not tell these two writers apart.
const char* journalFlagOf(ReceiptWriter writer) {
    switch (writer) {
        case ReceiptWriter::RepairOrderClosing:
            return "X";
        case ReceiptWriter::NonCustomer:
            return "*";
        default:
            return " ";
    }
}

// The key find_receipt seeks with: the padded company, then the number right-aligned in 7 places,
// so sync id 42 becomes five blanks and "42". collect rebuilds the same form from each row's
// fields, so a change here must be made there too.
std::string syncKey(const std::string& company, long long syncId) {
    std::string n = std::to_string(syncId);
    return padded(company, kCompanyWidth) + detail::rightAligned(n, 7);
}

// Tests the whole receipt without touching a table and throws at the first thing refused. The
// widths come first, then the sum, then the rules of each writer, which may therefore rely on the
// amounts agreeing.
void checkReceipt(const NewReceipt& r) {
    detail::checkedCompany(r.company);
    detail::checkedAccount(r.account);
    detail::checkAmount(r.amount, "The receipt amount");
    detail::checkWidth(r.currency, 3, "The currency");
    detail::checkWidth(r.payment, 10, "The cheque number or payment kind");
    detail::checkWidth(r.bankAccount, kGlAccountWidth, "The bank account");
    detail::checkWidth(r.receivableAccount, kGlAccountWidth, "The receivable account");
    detail::checkWidth(r.name, 60, "The name");
    detail::checkWidth(r.warehouse, 5, "The warehouse");
    detail::checkWidth(r.batch, 6, "The G/L batch");
    detail::checkWidth(r.userId, 30, "The user id");
    detail::checkWidthUnquoted(r.authorisation, 10, "The authorisation code");
    detail::checkWidth(r.note, 15, "The note");
    detail::checkWidth(r.receiptNumber, 20, "The receipt number");
    // Gathers what the applications and the rest account for. A receipt of 100.00 with
    // applications of 60.00 and 30.00 needs a rest of 10.00; without it the sum is 90.00 and the
    // receipt is refused.
    Decimal sum;
    for (const ReceiptApplication& a : r.applications) {
        detail::checkedAccount(a.account);
        detail::checkWidth(a.invoice, kDocumentWidth, "The invoice number");
        detail::checkAmount(a.amount, "The amount applied");
        detail::checkWidth(a.glAccount, kGlAccountWidth, "The G/L account");
        detail::checkWidth(a.receivableAccount, kGlAccountWidth, "The receivable account");
        sum += a.amount;
    }
    if (r.onAccount) {
        detail::checkAmount(*r.onAccount, "The rest put on account");
        sum += *r.onAccount;
    }
    // The comparison is exact, with no tolerance for rounding. A receipt with neither applications
    // nor a rest sums to zero, so any other amount is refused here.
    if (sum != r.amount)
        throw ReceivableError(Refusal::Disagrees, "The receipt of " + r.amount.toString() +
                                                      " is applied as " + sum.toString() +
                                                      ": its rows would not agree.");
    const bool nonCustomer = r.writer == ReceiptWriter::NonCustomer;
    for (const ReceiptApplication& a : r.applications) {
        const bool blank = detail::trimmed(a.invoice).empty();
        // One comparison covers both mistakes: a non-customer application that names an invoice,
        // and a customer application that leaves it blank. An invoice of blanks counts as blank.
        if (nonCustomer != blank)
            throw ReceivableError(Refusal::BadReceipt,
                                  nonCustomer
                                      ? "A non-customer receipt pays no invoice."
                                      : "An application of a customer receipt names its invoice.");
    }
    if (nonCustomer) {
        if (detail::trimmed(r.account) != kOtherAccount)
            throw ReceivableError(Refusal::BadReceipt,
                                  "A non-customer receipt is entered for \"[OTHER]\".");
        if (r.onAccount)
            throw ReceivableError(Refusal::BadReceipt,
                                  "A non-customer receipt puts nothing on account.");
        if (detail::trimmed(r.batch).empty())
            throw ReceivableError(Refusal::BadReceipt,
                                  "A non-customer receipt is posted when entered: it needs its "
                                  "G/L batch.");
    }
    // With exactly one application and no rest, the sum test above has already made that
    // application equal to the whole receipt amount.
    if (r.writer == ReceiptWriter::InvoiceEntry && (r.applications.size() != 1 || r.onAccount))
        throw ReceivableError(Refusal::BadReceipt,
                              "A payment taken at invoice entry pays its one invoice.");
}

// Maps the row to its fields by name. The record number is left out because the table assigns it
// on append.
db::FieldValues depositValues(const DepositRow& d) {
    return {{"ar400", Value::character(d.company)},
            {"ar401", Value::character(d.account)},
            {"ar402", Value::date(d.date)},
            {"ar403", Value::numeric(d.amount)},
            {"ar404", Value::character(d.currency)},
            {"ar405", Value::character(d.payment)},
            {"ar406", Value::numeric(Decimal::fromInt(d.syncId))},
            {"ar407", Value::character(d.journalFlag)},
            {"ar408", Value::character(d.bankAccount)},
            {"ar409", Value::character(d.receivableAccount)},
            {"ar410", Value::character(d.name)},
            {"ar411", Value::character(d.warehouse)},
            {"ar412", Value::character(d.batch)},
            {"ar413", Value::character(d.userId)},
            {"ar414", Value::character(d.authorisation)},
            {"ar415", Value::logical(d.interCompany)}};
}

// The order of the names matters for speed: appendAll writes in bulk only while each name stands
// at the same position here as in the table. Otherwise it falls back to single appends, with the
// same rows as the result.
db::FieldValues applicationValues(const ApplicationRow& a) {
    return {{"ar500", Value::character(a.company)},
            {"ar501", Value::character(a.account)},
            {"ar502", Value::character(a.invoice)},
            {"ar503", Value::date(a.date)},
            {"ar504", Value::numeric(a.amount)},
            {"ar505", Value::character(a.currency)},
            {"ar506", Value::character(a.payment)},
            {"ar507", Value::numeric(Decimal::fromInt(a.syncId))},
            {"ar508", Value::character(a.origin)},
            {"ar509", Value::character(a.glAccount)},
            {"ar510", Value::character(a.receivableAccount)},
            {"ar511", Value::character(a.name)},
            {"ar513", Value::character(a.bankAccount)},
            {"ar514", Value::character(a.userId)},
            {"ar515", Value::character(a.authorisation)},
            {"ar516", Value::logical(a.interCompany)}};
}

DepositRow readDeposit(const db::Cursor& c) {
    DepositRow d;
    d.company = c.text("ar400");
    d.account = c.text("ar401");
    d.date = c.date("ar402");
    d.amount = c.decimal("ar403");
    d.currency = c.text("ar404");
    d.payment = c.text("ar405");
    d.syncId = c.integer("ar406");
    // Read with its padding, unlike the texts around it, so that the blank flag journalFlagOf
    // writes comes back as a blank and not as an empty text.
    d.journalFlag = c.padded("ar407");
    d.bankAccount = c.text("ar408");
    d.receivableAccount = c.text("ar409");
    d.name = c.text("ar410");
    d.warehouse = c.text("ar411");
    d.batch = c.text("ar412");
    d.userId = c.text("ar413");
    d.authorisation = c.text("ar414");
    d.interCompany = c.logical("ar415");
    // The record number takes part in the row's equality, so two rows with identical fields at
    // different records compare as different.
    d.recno = c.recno();
    return d;
}

ApplicationRow readApplication(const db::Cursor& c) {
    ApplicationRow a;
    a.company = c.text("ar500");
    a.account = c.text("ar501");
    a.invoice = c.text("ar502");
    a.date = c.date("ar503");
    a.amount = c.decimal("ar504");
    a.currency = c.text("ar505");
    a.payment = c.text("ar506");
    a.syncId = c.integer("ar507");
    // Keeps its padding for the same reason as the journal flag of the deposit.
    a.origin = c.padded("ar508");
    a.glAccount = c.text("ar509");
    a.receivableAccount = c.text("ar510");
    a.name = c.text("ar511");
    a.bankAccount = c.text("ar513");
    a.userId = c.text("ar514");
    a.authorisation = c.text("ar515");
    a.interCompany = c.logical("ar516");
    a.recno = c.recno();
    return a;
}

// The rows of a table whose company + STR(sync id, 7) tag key is `key`,
// read while the key holds, that `wanted` accepts.
template <typename Row, typename Read, typename Wanted>
void collect(db::Session& session, const char* table, const char* tag, const char* companyField,
             const char* syncField, const std::string& key, Read read, Wanted wanted,
             std::vector<Row>& out) {
    ScopedTable t(session, table, tag);
    // The tag order keeps rows of equal key together, so the scan starts at the first one and may
    // stop at the first row whose key differs. The test inside also covers a seek that lands on a
    // row of another key.
    for (t->seek(key); !t->eof(); t->skip()) {
        if (padded(t->text(companyField), kCompanyWidth) +
                detail::rightAligned(std::to_string(t->integer(syncField)), 7) !=
            key)
            break;
        Row row = read(*t);
        // A row that is not wanted is only passed over; rows further on under the same key may
        // still be accepted.
        if (wanted(row)) out.push_back(std::move(row));
    }
}

// Appends rows given by field name in a few statements when their fields
// are the table's first ones in order (else row by row) and returns their
// record numbers.
std::vector<long long> appendAll(db::Cursor& table, const std::vector<db::FieldValues>& rows) {
    std::vector<long long> recnos;
    // Happens when a receipt is put on account as a whole and has no applications; the table is
    // then left untouched.
    if (rows.empty()) return recnos;
    std::vector<std::vector<Value>> values;
    for (const db::FieldValues& row : rows) {
        std::vector<Value> v;
        // Checks that field i of the row is field i of the table, because the bulk append passes
        // values by position without names. A mismatch leaves v short, which ends the outer loop
        // as well.
        for (size_t i = 0; i < row.size(); ++i) {
            if (table.fieldIndex(row[i].first) != static_cast<int>(i)) break;
            v.push_back(row[i].second);
        }
        if (v.size() != row.size()) break;
        values.push_back(std::move(v));
    }
    // It is all or nothing: one row that does not fit the table's order sends every row through
    // the named append. Nothing has been written by this point, so no row is appended twice.
    if (values.size() != rows.size()) {
        for (const db::FieldValues& row : rows) {
            table.append(row);
            recnos.push_back(table.recno());
        }
        return recnos;
    }
    // Under the unit's write lock the new rows take the numbers after the
    // last one, in the order given.
    const long long before = table.recordCount();
    table.appendRows(values);
    // The record numbers below are calculated, not read back. If the table grew by more or less
    // than these rows, they could point at other records, so the append fails instead.
    if (table.recordCount() != before + static_cast<long long>(rows.size()))
        throw db::DbError(db::err::kRecordInUse, table.alias() + ": rows appended meanwhile");
    // With 500 records before and three rows appended, the numbers are 501, 502 and 503.
    for (size_t i = 0; i < rows.size(); ++i) recnos.push_back(before + 1 + static_cast<long long>(i));
    return recnos;
}

}  // namespace

WrittenReceipt append_receipt(db::Session& session, const NewReceipt& receipt) {
    // Stands ahead of the unit, so a malformed receipt is refused before any table is opened or
    // any number drawn.
    checkReceipt(receipt);
    const std::string company = detail::trimmedRight(receipt.company);
    // Decides everything to do with open items below: the check that invoices are open, the REC
    // lines and their line numbers. A non-customer receipt skips all three.
    const bool lines = receipt.writer != ReceiptWriter::NonCustomer;
    const std::string flag = journalFlagOf(receipt.writer);
    return detail::inUnit(session, [&] {
        // Every invoice paid is open before anything is written. The open
        // items are opened once for all of them.
        std::optional<OpenItems> open;
        // Held as an optional so that a non-customer receipt never opens the open items. The same
        // object later adds the REC lines.
        if (lines) open.emplace(session);
        if (lines) {
            std::vector<OpenItems::Document> paid;
            for (const ReceiptApplication& a : receipt.applications)
                paid.push_back({a.account, a.invoice});
            // The results run parallel to paid: found[i] holds the lines of paid[i], and an empty
            // entry means that the invoice has none open.
            const auto found = open->lines(company, paid);
            for (size_t i = 0; i < paid.size(); ++i)
                if (found[i].empty())
                    throw ReceivableError(Refusal::DocumentNotOpen,
                                          "Invoice " + detail::trimmed(paid[i].document) + " of " +
                                              detail::trimmed(paid[i].account) + " is not open.");
        }
        WrittenReceipt written;
        // Drawn only after the invoices have passed, then copied into every row and line below; it
        // is what find_receipt later joins them by.
        written.syncId = getchq_sync_id(session, company);

        DepositRow d;
        d.company = company;
        d.account = detail::trimmedRight(receipt.account);
        d.date = receipt.date;
        d.amount = receipt.amount;
        d.currency = receipt.currency;
        d.payment = receipt.payment;
        d.syncId = written.syncId;
        d.journalFlag = flag;
        d.bankAccount = receipt.bankAccount;
        d.receivableAccount = receipt.receivableAccount;
        d.name = receipt.name;
        d.warehouse = receipt.warehouse;
        d.batch = receipt.batch;
        d.userId = receipt.userId;
        d.authorisation = receipt.authorisation;
        d.interCompany = receipt.interCompany;
        {
            ScopedTable ar004(session, "ar004");
            ar004->append(depositValues(d));
            // Must be read before the block ends, while the cursor still stands on the row just
            // appended.
            written.depositRecno = ar004->recno();
        }

        // The fields common to all application rows of the receipt, the rest included. Account,
        // invoice, amount and the two ledger accounts are set on each copy.
        ApplicationRow base;
        base.company = company;
        base.date = receipt.date;
        base.currency = receipt.currency;
        base.payment = receipt.payment;
        base.syncId = written.syncId;
        base.origin = flag;
        base.name = receipt.name;
        base.bankAccount = receipt.bankAccount;
        base.userId = receipt.userId;
        base.authorisation = receipt.authorisation;
        base.interCompany = receipt.interCompany;

        ReceivableLine line;
        line.company = company;
        line.date = receipt.date;
        line.currency = receipt.currency;
        line.payment = receipt.payment;
        line.reference = receipt.note;
        // find_receipt reads the printed receipt number back from this field, so it has to begin
        // with "REC#" to be found.
        line.remarks = receipt.receiptNumber;
        line.syncId = written.syncId;
        line.funding = receipt.funding ? "**" : "";
        line.interCompany = receipt.interCompany;

        ScopedTable ar005(session, "ar005");
        // The applications and their lines are written in a few statements
        // each, in the order of the applications.
        std::vector<db::FieldValues> applications;
        std::vector<ReceivableLine> recs;
        for (const ReceiptApplication& a : receipt.applications) {
            ApplicationRow row = base;
            row.account = detail::trimmedRight(a.account);
            row.invoice = detail::trimmedRight(a.invoice);
            row.amount = a.amount;
            row.glAccount = a.glAccount;
            row.receivableAccount = a.receivableAccount;
            applications.push_back(applicationValues(row));
            // A non-customer receipt still gets its application row, but no open-item line to go
            // with it.
            if (!lines) continue;
            ReceivableLine rec = line;
            rec.account = row.account;
            rec.document = row.invoice;
            rec.type = "REC";
            // The sign turns here: 250.00 applied is kept as 250.00 in ar005 and as -250.00 in the
            // open item, which lowers what is owed. receipt_agreement relies on these opposite
            // signs.
            rec.amount = -a.amount;
            // The fall-back to the receipt's receivable account applies to the line only; the
            // ar005 row keeps the blank as it was given.
            rec.receivableAccount = detail::trimmed(a.receivableAccount).empty()
                                        ? receipt.receivableAccount
                                        : a.receivableAccount;
            recs.push_back(rec);
        }
        written.applicationRecnos = appendAll(*ar005, applications);
        if (lines) written.recLines = open->add_lines(recs);
        // The rest goes to the receipt's own account, whatever accounts the applications name, and
        // an on-account number is drawn only when there is a rest.
        if (receipt.onAccount) {
            written.onAccountDocument = get_onaccount_number(session, company);
            ApplicationRow row = base;
            row.account = d.account;
            row.invoice = written.onAccountDocument;
            row.amount = *receipt.onAccount;
            row.receivableAccount = receipt.receivableAccount;
            ar005->append(applicationValues(row));
            // Comes after the applications' numbers, so with a rest the last record number is
            // always the rest's.
            written.applicationRecnos.push_back(ar005->recno());
            ReceivableLine oa = line;
            oa.account = d.account;
            oa.document = written.onAccountDocument;
            oa.type = "O/A";
            oa.amount = -*receipt.onAccount;
            oa.receivableAccount = receipt.receivableAccount;
            // The rest opens a document of its own instead of extending an existing one, so it
            // does not go through add_lines and has no entry in recLines.
            add_document_line(session, oa);
        }
        return written;
    });
}

FoundReceipt find_receipt(db::Session& session, std::string_view company, long long syncId,
                          std::string_view account, std::string_view payment) {
    const std::string c = detail::checkedCompany(company);
    const std::string who = detail::trimmed(account);
    const std::string how = detail::trimmed(payment);
    // For sync id 0 this key is shared by all the company's rows without a number, so the scans
    // below pass through all of them and the filters pick out the receipt.
    const std::string key = syncKey(c, syncId);
    // With a sync id the number decides for the deposit and applications;
    // without one the account and cheque number do.
    const bool byNumber = syncId != 0;
    FoundReceipt found;
    collect<DepositRow>(
        session, "ar004", "AR004A", "ar400", "ar406", key, readDeposit,
        [&](const DepositRow& d) {
            return byNumber ||
                   (detail::trimmed(d.account) == who && detail::trimmed(d.payment) == how);
        },
        found.deposits);
    collect<ApplicationRow>(
        session, "ar005", "AR005A", "ar500", "ar507", key, readApplication,
        [&](const ApplicationRow& a) {
            return byNumber ||
                   (detail::trimmed(a.account) == who && detail::trimmed(a.payment) == how);
        },
        found.applications);
    // Current lines are collected before history, and this order also decides which line supplies
    // the receipt number.
    for (bool history : {false, true}) {
        const std::string table(lineTable(history));
        const std::string tag = history ? "AR002S" : "AR001S";
        collect<ReceivableLine>(
            session, table.c_str(), tag.c_str(), lineField(0, history).c_str(),
            lineField(13, history).c_str(), key,
            [&](const db::Cursor& cursor) { return detail::readLine(cursor, history); },
            [&](const ReceivableLine& l) {
                // Account and payment are compared even when there is a sync id, unlike for
                // deposits and applications. Lines of other types under the same number are left
                // out.
                return (l.type == "REC" || l.type == "O/A") && detail::trimmed(l.account) == who &&
                       detail::trimmed(l.payment) == how;
            },
            found.lines);
    }
    // The first line whose remarks begin with "REC#" decides; later ones are not compared with it.
    for (const ReceivableLine& l : found.lines)
        if (l.remarks.rfind("REC#", 0) == 0) {
            // Eleven characters are "REC#" and seven digits, so "REC#0001234 paid" gives
            // "REC#0001234". A shorter text is taken whole.
            found.receiptNumber = l.remarks.substr(0, 11);
            break;
        }
    return found;
}

std::optional<DepositRow> deposit_at(db::Session& session, long long recno) {
    ScopedTable ar004(session, "ar004");
    // Declared after the table, so it is destroyed first and the session's settings are put back
    // before the table is released.
    db::Session::SettingsGuard guard(session);
    session.setDeleted(false);
    // Record numbers start at 1, and the range is tested before moving because go is given a
    // number that may come from elsewhere.
    if (recno < 1 || recno > ar004->recordCount()) return std::nullopt;
    ar004->go(recno);
    return readDeposit(*ar004);
}

std::vector<DepositRow> deposits_at(db::Session& session, const std::vector<long long>& recnos) {
    ScopedTable ar004(session, "ar004");
    db::Session::SettingsGuard guard(session);
    session.setDeleted(false);
    const long long last = ar004->recordCount();
    std::vector<DepositRow> rows;
    rows.reserve(recnos.size());
    for (long long recno : recnos) {
        // Numbers outside the table are dropped without a gap, so the result can be shorter than
        // the request. Match rows by their recno, not by position; a number given twice is read
        // twice.
        if (recno < 1 || recno > last) continue;
        ar004->go(recno);
        rows.push_back(readDeposit(*ar004));
    }
    return rows;
}

ReceiptAgreement receipt_agreement(const FoundReceipt& receipt) {
    ReceiptAgreement a;
    // Starts false when there is no deposit, so an empty result is not taken for a non-customer
    // receipt; after that a single deposit of another account is enough to clear it.
    bool nonCustomer = !receipt.deposits.empty();
    for (const DepositRow& d : receipt.deposits) {
        a.deposit += d.amount;
        nonCustomer = nonCustomer && detail::trimmed(d.account) == kOtherAccount;
    }
    for (const ApplicationRow& r : receipt.applications) a.applied += r.amount;
    for (const ReceivableLine& l : receipt.lines) a.lines += l.amount;
    // Exactly one deposit is required, so a deposit of 100.00 and its cancellation of -100.00 do
    // not agree even though everything sums to zero. A deposit of 100.00 agrees with applications
    // of 60.00 and 40.00 and lines of -60.00 and -40.00. A non-customer receipt must have no lines
    // at all; lines that cancel out are not enough.
    a.agrees = receipt.deposits.size() == 1 && a.applied == a.deposit &&
               (nonCustomer ? receipt.lines.empty() : a.lines == -a.deposit);
    return a;
}

}  // namespace torq::receivables

// The adjustment screen's rules: its lists, its entry checks, the Save with
// its posting, the posting lines of an ar006 row and the receivable-account
// change.
#include "receivables/adjustments.h"

#include <map>

#include "customers/lookup_rows.h"
#include "framework/app_globals.h"
#include "ledger/integration_record.h"
#include "ledger/period_checks.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_error.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_lines_io.h"
#include "receivables/receivable_tables.h"
#include "receivables/receivable_texts.h"
#include "shell/de_tables.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::trimmed;
using detail::trimmedRight;

constexpr int kStop = 16;
constexpr size_t kRemarkWidth = 20;

// Reads the cursor's current row, so the caller must have positioned it first. Both the single
// seek and the whole-table read build their customers here. The number loses only its trailing
// blanks, which matches the key that AdjustmentCustomers::find looks up.
AdjustmentCustomer customerOf(db::Session& session, const db::Cursor& c) {
    AdjustmentCustomer k;
    k.number = trimmedRight(c.text("cu1d9"));
    k.vin = trimmed(c.text("cu101"));
    k.name = customers::customerName(c);
    k.first = trimmed(c.text("cu102"));
    k.initial = trimmed(c.text("cu103"));
    k.last = trimmed(c.text("cu104"));
    k.companyName = trimmed(c.text("cu105"));
    k.stockNumber = trimmed(c.text("cu1a7"));
    k.home = trimmed(c.text("cu112"));
    k.business = trimmed(c.text("cu113"));
    k.info[0] = k.name;
    // The outer trim drops the joining blank when either part is empty, so a lone second part does
    // not start with a space.
    k.info[1] = trimmed(trimmed(c.text("cu106")) + " " + trimmed(c.text("cu107")));
    k.info[2] = trimmed(c.text("cu108")) + ", " + trimmed(c.text("cu109")) + "   " +
                trimmed(c.text("cu111"));
    const long long year = c.integer("cu145");
    // A year of 0 counts as not entered and prints as nothing; the blank after it stays, so the
    // box then starts with a space.
    k.info[3] = (year == 0 ? std::string() : std::to_string(year)) + " " +
                trimmed(c.text("cu146")) + " " + trimmed(c.text("cu147"));
    const Date delivery = c.date("cu160");
    // The century flag is set on a local copy of the settings, so other dates of the session keep
    // their format.
    ValueSettings settings = session.valueSettings();
    settings.century = true;
    k.info[4] = "PURCHASE DATE: " + (delivery.isEmpty() ? std::string() : dtoc(delivery, settings));
    return k;
}

// The other company's table has the same base name behind its prefix. A blank prefix therefore
// gives plain "cu001", the own table, whatever the flag says.
std::string customerTable(const AdjustmentCompany& company, bool otherCompany) {
    return (otherCompany ? trimmed(company.interCompanyPrefix) : std::string()) + "cu001";
}

// The ledger description of a row's customer: the company name alone when
// filled, else first name, initial and last name.
std::string ledgerName(const AdjustmentCustomer& k) {
    if (!k.companyName.empty()) return k.companyName;
    std::string name;
    // A blank is added only between filled parts: "Ann", "" and "Lee" give "Ann Lee", without a
    // double space for the missing initial.
    for (const std::string* part : {&k.first, &k.initial, &k.last})
        if (!part->empty()) name += (name.empty() ? "" : " ") + *part;
    return name;
}

}  // namespace

std::optional<AdjustmentCustomer> adjustment_customer(db::Session& session,
                                                      const AdjustmentCompany& company,
                                                      std::string_view number, bool otherCompany) {
    const std::string c = detail::checkedCompany(company.code);
    const std::string n = trimmedRight(number);
    // A blank or overlong number is answered as not found before any table is opened. An overlong
    // one could not form a key of the fixed width.
    if (n.empty() || n.size() > kAccountWidth) return std::nullopt;
    detail::ScopedTable cu(session, customerTable(company, otherCompany), "CU001E");
    // Both parts are padded to full width because the key is one joined string; an unpadded
    // company would shift the account to the wrong position.
    if (!cu->seek(padded(c, kCompanyWidth) + padded(n, kAccountWidth))) return std::nullopt;
    return customerOf(session, *cu);
}

// Walks the customer's open lines once, building the screen rows and feeding the ageing from the
// same pass. A blank or overlong customer gives an empty list.
AdjustmentList adjustment_open_items(db::Session& session, std::string_view company,
                                     std::string_view customer, Date today) {
    const std::string c = detail::checkedCompany(company);
    const std::string account = trimmedRight(customer);
    AdjustmentList list;
    if (account.empty() || account.size() > kAccountWidth) return list;
    ledger::InvoiceAgeing invoices;
    {
        detail::ScopedTable items(session, "ar001", kOpenItemOrder);
        const std::string key = padded(c, kCompanyWidth) + padded(account, kAccountWidth);
        std::string previous;
        bool first = true;
        // The seek goes to the customer's first line, and the loop relies on the order keeping
        // that customer's lines together. When the customer has none, the key test or the end of
        // the table stops it at once.
        for (items->seek(key); !items->eof(); items->skip()) {
            if (items->padded("ar100") + items->padded("ar101") != key) break;
            const ReceivableLine l = detail::readLine(*items, false);
            AdjustmentListRow row;
            // The first flag is needed because previous starts empty: a first line with a blank
            // document would otherwise not count as a new invoice.
            const bool newInvoice = first || l.document != previous;
            // With lines of invoices A, A, B the column shows A, blank, B. The full key still goes
            // into ar101 to ar103 of every row, so a row with a blank invoice can be identified.
            row.invoice = newInvoice ? l.document : std::string();
            row.transtype = l.type;
            row.transdate = l.date;
            // The cut counts characters, not bytes, so a multi-byte character is not split.
            row.transmemo = std::string(utf8::leftChars(memoText(l), 15));
            row.amount = amountText(l.type, l.amount);
            row.currencycd = currencyText(l.currency);
            row.remarks = l.remarks;
            row.ar101 = l.account;
            row.ar102 = l.document;
            row.ar103 = l.line;
            list.rows.push_back(std::move(row));
            // Every line is added, and newInvoice marks where the next invoice starts. The lines
            // must therefore arrive grouped by document, as the order delivers them.
            invoices.add(newInvoice, l.date, l.amount);
            previous = l.document;
            first = false;
        }
    }
    list.ageing = invoices.aged(today);
    return list;
}

std::vector<AccountChoice> adjustment_gl_codes(db::Session& session, std::string_view company) {
    return ledger::adjustment_gl_codes(session, detail::checkedCompany(company));
}

std::optional<AccountChoice> adjustment_gl_code(db::Session& session, std::string_view company,
                                                std::string_view code) {
    return ledger::adjustment_gl_code(session, detail::checkedCompany(company), code);
}

std::vector<AccountChoice> adjustment_currencies(db::Session& session, std::string_view company) {
    return ledger::adjustment_currencies(session, detail::checkedCompany(company));
}

// --- the Save ------------------------------------------------------------------

AdjustmentSaveResult save_adjustment(db::Session& session, const AdjustmentCompany& company,
                                     const AdjustmentEntry& e, Date today) {
    // The entry's texts and amount are checked before the save is put together, so the steps below
    // work with checked values.
    const std::string c = detail::checkedCompany(company.code);
    const std::string customer = detail::checkedAccount(e.customer);
    const std::string invoice = detail::checkedDocument(e.invoice);
    detail::checkWidth(e.remark, kRemarkWidth, "The remark");
    detail::checkWidth(e.currency, 3, "The currency");
    detail::checkWidth(e.receivableAccount, kGlAccountWidth, "The receivable account");
    detail::checkWidth(e.glCode, kGlAccountWidth, "The G/L code");
    detail::checkAmount(e.amount, "The amount");
    ledger::AdjustmentSave save =
        ledger::adjustmentSave(receiptAdjustments(), company, c, customer, invoice, e, today);
    save.row.controlAccount = trimmedRight(e.receivableAccount);
    save.row.interCompany = e.interCompany;
    // The year the lines go to, and the year whose closed flags and locks
    // guard the posting: the future year alone is guarded by the current
    // year's locks and by no closed flag.
    save.year = e.futureYear     ? ledger::FiscalYear::Future
                : e.previousYear ? ledger::FiscalYear::Previous
                                 : ledger::FiscalYear::Current;
    // The guard ignores the future flag. With both flags set the lines go to the future year,
    // while the guard is the previous year and the closed test runs.
    save.guard = e.previousYear ? ledger::FiscalYear::Previous : ledger::FiscalYear::Current;
    save.testClosed = e.previousYear || !e.futureYear;
    save.countLines = false;
    // Opened inside the Save's unit, by its first step.
    std::optional<OpenItems> open;
    // This step must run before addLine and closeInvoice, because it fills open and they
    // dereference it without a test. The steps capture locals by reference, which holds because
    // saveAdjustment is called before this function returns.
    save.openBalance = [&] {
        open.emplace(session);
        return ledger::openBalance(open->lines(c, customer, invoice));
    };
    // The shared ledger routine fills the line from the row first; the customer and the remark are
    // then set here under the names the receivable line uses for them.
    save.addLine = [&](const AdjustmentRow& row) {
        ReceivableLine adj;
        ledger::adjustmentLine(adj, row);
        adj.account = row.party;
        adj.remarks = row.remark;
        return open->add_line(adj);
    };
    // The answer is always true, so only an exception can report that the move to history failed.
    save.closeInvoice = [&] {
        open->close_invoice_to_history(c, customer, invoice);
        return true;
    };
    save.entryLines = [&](const AdjustmentRow& row) {
        // One row needs one customer, so it is sought by key instead of reading the whole table.
        AdjustmentCustomers customers(session, company, false);
        return adjustment_entry_lines(customers, {row});
    };
    return ledger::saveAdjustment(session, save);
}

// --- the posting rule -------------------------------------------------------------

AdjustmentCustomers::AdjustmentCustomers(db::Session& session, AdjustmentCompany company,
                                         bool wholeTables)
    : session_(session), company_(std::move(company)), whole_(wholeTables) {}

// The returned pointer refers into this object's maps. Later calls do not invalidate it, since map
// nodes do not move, but it must not outlive the object.
const AdjustmentCustomer* AdjustmentCustomers::find(const std::string& number, bool interCompany) {
    // A blank prefix is folded into the own table here, so the same customer is not cached twice
    // under both flags.
    const bool other = interCompany && !trimmed(company_.interCompanyPrefix).empty();
    const std::string n = trimmedRight(number);
    if (!whole_) {
        // Misses are cached too, as an empty optional, so a number that is not there is sought
        // only once.
        auto at = sought_.find({n, other});
        if (at == sought_.end())
            at =
                sought_
                    .emplace(std::pair{n, other}, adjustment_customer(session_, company_, n, other))
                    .first;
        return at->second ? &*at->second : nullptr;
    }
    std::map<std::string, AdjustmentCustomer>& table = tables_[other ? 1 : 0];
    // A flag marks the table as read, not its content, because a company without customers would
    // otherwise be queried again on every call.
    if (!read_[other ? 1 : 0]) {
        read_[other ? 1 : 0] = true;
        db::Session::SettingsGuard guard(session_);
        session_.setExact(true);
        session_.setDeleted(true);
        // The counter gives each read its own alias, so several lookup objects, or the two tables
        // of one object, do not clash over a cursor name.
        static int serial = 0;
        const std::string alias = "ar600_customers_" + std::to_string(++serial);
        db::Query q(session_);
        q.from(customerTable(company_, other), "c")
            .where("c.cu100", db::CompareOp::Equal,
                   Value::character(detail::checkedCompany(company_.code)));
        // This list must hold every column that customerOf reads, including those used for the
        // display name. A column added there has to be added here as well, while the seek path has
        // the whole row at hand.
        for (const char* f :
             {"cu1d9", "cu101", "cu102", "cu103", "cu104", "cu105", "cu106", "cu107", "cu108",
              "cu109", "cu111", "cu112", "cu113", "cu145", "cu146", "cu147", "cu160", "cu1a7"})
            q.select(std::string("c.") + f, f);
        db::Cursor& c = q.into(alias);
        for (c.goTop(); !c.eof(); c.skip()) {
            AdjustmentCustomer k = customerOf(session_, c);
            // The key is copied before the customer is moved, as a pair builds its first member
            // first. When a number occurs twice, emplace keeps the first row.
            table.emplace(k.number, std::move(k));
        }
        session_.close(alias);
    }
    const auto at = table.find(n);
    return at == table.end() ? nullptr : &at->second;
}

std::vector<ledger::EntryLine> adjustment_entry_lines(AdjustmentCustomers& customers,
                                                      const std::vector<AdjustmentRow>& rows) {
    return ledger::adjustmentEntryLines(
        rows, true, [&](const AdjustmentRow& r, ledger::EntryLine& l) {
            // The ledger routine builds the lines; this callback adds only what depends on the
            // customer. An invoice 1001 of Ann Lee is described as "Ann Lee - 1001".
            if (const AdjustmentCustomer* k = customers.find(r.party, r.interCompany)) {
                l.description = ledgerName(*k) + " - " + r.invoice;
                l.controlNumber = k->stockNumber;
            } else {
                // The number is padded to full width inside the braces, and the control number is
                // left as it came.
                l.description = "{" + padded(r.party, kAccountWidth) + "} - " + r.invoice;
            }
        });
}

std::vector<AdjustmentRow> adjustment_rows(db::Session& session, std::string_view company,
                                           long long bound) {
    return ledger::adjustmentRows(session, receiptAdjustments(), detail::checkedCompany(company),
                                  bound);
}

const ledger::AdjustmentTable& receiptAdjustments() {
    // Built on first use and kept for the life of the program, so callers may hold the reference.
    static const ledger::AdjustmentTable table{"ar006", "ar001", "gl505", "gl518", true, true};
    return table;
}

// --- the receivable account -----------------------------------------------------------

std::vector<AccountChoice> adjustment_receivable_choices(db::Session& session,
                                                         std::string_view company,
                                                         std::string_view dealerType,
                                                         bool plusExpense, bool plusIncome) {
    std::vector<AccountChoice> out =
        receipt_receivable_choices(session, company, dealerType, plusExpense, plusIncome);
    // The first row is dropped only when its account is blank; a list that starts with a real
    // account stays whole.
    if (!out.empty() && out.front().account.empty()) out.erase(out.begin());
    return out;
}

bool change_receivable_account(db::Session& session, const AdjustmentCompany& company,
                               long long recno, std::string_view account) {
    // The user is tested before the other checks and before any table is opened.
    if (!framework::isSupervisor(QString::fromStdString(company.userId))) return false;
    const std::string c = detail::checkedCompany(company.code);
    detail::checkWidth(trimmedRight(account), kGlAccountWidth, "The receivable account");
    return detail::inUnit(session, [&] {
        detail::ScopedTable items(session, "ar001");
        items->go(recno);
        // A record number alone does not prove that the line belongs to the company or is still
        // open, so the record is tested again inside the unit, just before the write.
        if (items->eof() || items->isDeleted() || trimmedRight(items->text("ar100")) != c)
            return false;
        items->replace("ar112", Value::character(trimmedRight(account)));
        return true;
    });
}

}  // namespace torq::receivables

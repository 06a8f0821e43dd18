// The invoice posting: the sheet lines of register rows and their posting
// as one claimed batch.
#include "receivables/invoice_posting.h"

#include <algorithm>
#include <map>
#include <optional>

#include "ledger/account_rules.h"
#include "ledger/integration_record.h"
#include "ledger/journal_host.h"
#include "framework/run_progress.h"
#include "ledger/post_gl_batch.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "receivables/sales_tax.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;

constexpr int kPerInvoiceOption = 193;
constexpr const char* kJournalCounter = "017";

// The province is padded to three characters before the test, so "QC" matches as "QC ", while a
// value such as "QC1" does not match.
bool isQuebec(const std::string& province) {
    const std::string p = padded(province, 3);
    return p == "QC " || p == "QCx";
}

// The totals the sheet sums over the rows.
struct Totals {
    // quebec is a part of pst and not an amount beside it: add() puts a Quebec row's tax into
    // both. SheetWriter::totals relies on this when it splits the two, so a change to one sum
    // needs the same change to the other.
    Decimal receivable, discount, freight, gst, pst, quebec, commission;

    void add(const RegisterRow& r) {
        receivable += r.total;
        discount += r.discount;
        freight += r.freight;
        gst += r.gst;
        pst += r.pst;
        if (isQuebec(r.province)) quebec += r.pst;
        commission += r.commission;
    }
};

// Collects the sheet's lines in the order its methods are called. rowLines sets document_, which
// add() stamps on each line that follows, so rowLines must run for a row before totals is called
// for it. The setup is held by reference and must outlive the writer.
class SheetWriter {
  public:
    SheetWriter(const InvoiceSheetSetup& setup) : setup_(setup) {}

    void rowLines(const RegisterRow& r, const std::string& description) {
        document_ = detail::trimmed(r.document) + " of " + detail::trimmed(r.customer);
        Decimal sum;
        bool anyAccount = false;
        // The sum takes in all five amounts, also one whose account is blank, while the lines
        // below are written for the filled accounts.
        for (int i = 0; i < 5; ++i) {
            sum += r.distributionAmounts[i];
            anyAccount = anyAccount || !detail::trimmed(r.distributionAccounts[i]).empty();
        }
        // With an amount of 100.00, accounts carrying 60.00 and 40.00 give two credit lines;
        // accounts carrying 0.00 throughout fail the test, and the whole 100.00 goes to gl517
        // instead. A row with no account at all takes the gl517 branch too, even when its amount
        // is zero.
        if (anyAccount && (sum == r.amount || r.amount.isZero())) {
            for (int i = 0; i < 5; ++i)
                if (!detail::trimmed(r.distributionAccounts[i]).empty())
                    add(r.distributionAccounts[i], description, r.distributionAmounts[i], true,
                        "distribution account");
        } else {
            add(account("gl517"), description, r.amount, true, "sales account", "gl517");
        }
        const std::string warrantyDebit = account("gl5f9");
        const std::string warrantyCredit = account("gl5f7");
        const Decimal percent = setup_.accounts.percentage;
        // The warranty pair is optional: when either account is blank or the percentage is zero,
        // the row gets neither line, so a half-configured pair gives no one-sided entry.
        if ((r.warranty || r.exWarranty) && !warrantyDebit.empty() && !warrantyCredit.empty() &&
            !percent.isZero()) {
            // The share is rounded once and used on both sides, so the debit and the credit cancel
            // exactly. An amount of 333.33 at 5 percent gives 16.6665, rounded to two decimals,
            // and both lines carry that same figure.
            const Decimal share = (r.amount * percent / Decimal::fromInt(100)).rounded(2);
            add(warrantyDebit, description, share, false, "warranty account", "gl5f9");
            add(warrantyCredit, description, share, true, "warranty account", "gl5f7");
        }
    }

    // The totals of the rows since the last call; `perInvoice` keeps the
    // last row's document on them.
    void totals(Totals t, const std::string& description, bool perInvoice) {
        // A journal total belongs to no single invoice. Without the clear, a refusal of a total's
        // account would name the last row's document.
        if (!perInvoice) document_.clear();
        const bool canada = setup_.country == "CAN";
        const bool usa = setup_.country == "USA";
        // Quebec tax gets its own line only in Canada and with gl5b7 set. Rows with 8.00 of other
        // PST and 9.98 from Quebec arrive as pst 17.98 and quebec 9.98: with gl5b7 set they post
        // as 8.00 and 9.98, without it as one PST line of 17.98. Dropping the subtraction would
        // credit the 9.98 twice.
        if (account("gl5b7").empty() || !canada)
            t.quebec = Decimal();
        else
            t.pst -= t.quebec;
        const bool ownReceivable = !detail::trimmed(setup_.receivableAccount).empty();
        const std::string receivable =
            ownReceivable ? detail::trimmed(setup_.receivableAccount) : account("gl505");
        // The field name goes along only when the account came from gl505, because a receivable
        // passed in by the caller is not an integration default that could be reported as unnamed.
        nonZero(receivable, description, t.receivable, false, "receivable account",
                ownReceivable ? "" : "gl505");
        nonZero(account("gl518"), description, t.discount, false, "discount account", "gl518");
        nonZero(account("gl519"), description, t.freight, true, "freight account", "gl519");
        // The country decides which tax lines appear: Canada gets up to three, the U.S. a single
        // line with both tax sums, and any other country value gets none.
        if (canada) {
            nonZero(account("gl506"), description, t.gst, true, "GST account", "gl506");
            nonZero(account("gl507"), description, t.pst, true, "PST account", "gl507");
            nonZero(account("gl5b7"), description, t.quebec, true, "QST account", "gl5b7");
        }
        if (usa)
            nonZero(account("gl509"), description, t.gst + t.pst, true, "sales tax account",
                    "gl509");
        // Commission is posted as a debit and a credit of the same amount, so it leaves the
        // balance unchanged. With either account blank the pair is left out and not refused, which
        // is why no field name is passed.
        if (!account("gl514").empty() && !account("gl515").empty()) {
            nonZero(account("gl515"), description, t.commission, false, "commission account");
            nonZero(account("gl514"), description, t.commission, true, "commission account");
        }
    }

    std::vector<InvoiceLedgerLine> lines;

  private:
    std::string account(const char* field) const { return setup_.accounts.account(field); }
    void add(const std::string& account, const std::string& description, const Decimal& a,
             bool isCredit, const char* role, const char* field = "") {
        lines.push_back(
            {detail::trimmed(account), description, a, isCredit, document_, role, field});
    }
    void nonZero(const std::string& account, const std::string& description, const Decimal& a,
                 bool isCredit, const char* role, const char* field = "") {
        if (!a.isZero()) add(account, description, a, isCredit, role, field);
    }

    // A reference, not a copy: a temporary setup would leave it dangling once the constructor call
    // ends.
    const InvoiceSheetSetup& setup_;
    std::string document_;
};

// Turns each sheet line into a journal entry with one side filled in. The amount keeps its sign,
// so a credit of -50.00 stays a credit of -50.00 and does not become a debit. All entries share
// the one date passed in.
std::vector<ledger::EntryLine> entryLines(const std::vector<InvoiceLedgerLine>& lines, Date date) {
    std::vector<ledger::EntryLine> entries;
    for (const InvoiceLedgerLine& l : lines) {
        ledger::EntryLine e;
        e.date = date;
        e.type = "INV";
        e.description = l.description;
        (l.credit ? e.creditAccount : e.debitAccount) = l.account;
        (l.credit ? e.creditAmount : e.debitAmount) = l.amount;
        entries.push_back(std::move(e));
    }
    return entries;
}

// Writes the batch number into ar115 of each document's line "  0", in the
// open items or, where none is open, in history: the lines found together
// and written together, not a seek and a write each.
void writeBatchNumbers(db::Session& session, const std::vector<RegisterRow>& rows,
                       const std::string& batch) {
    // Each key is built from fixed-width parts in the order company, customer, document, line
    // number. The same keys serve the search in the open items and the one in history.
    std::vector<Value> keys;
    keys.reserve(rows.size());
    for (const RegisterRow& r : rows)
        keys.push_back(Value::character(padded(r.company, kCompanyWidth) +
                                        padded(r.customer, kAccountWidth) +
                                        padded(r.document, kDocumentWidth) + lineNumberText(0)));
    ScopedTable open(session, "ar001", "AR001A");
    const std::vector<db::Cursor::KeyedRow> opened = open->seekEach(keys, {});
    std::vector<std::pair<long long, db::FieldValues>> openWrites;
    std::vector<Value> settled;
    // The results stand in the order of the keys, so index i ties a found row to its document. A
    // record number of 0 means the key was not found, and that key is passed on to the history
    // search.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (opened[i].recno != 0)
            openWrites.push_back(
                {opened[i].recno, {{lineField(15, false), Value::character(batch)}}});
        else
            settled.push_back(keys[i]);
    }
    if (!openWrites.empty()) open->replaceEach(openWrites);
    // When every document was among the open items, the history table is not opened at all.
    if (settled.empty()) return;
    ScopedTable history(session, "ar002", "AR002A");
    std::vector<std::pair<long long, db::FieldValues>> historyWrites;
    // A document found in neither table is skipped without an error.
    for (const db::Cursor::KeyedRow& found : history->seekEach(settled, {}))
        if (found.recno != 0)
            historyWrites.push_back({found.recno, {{lineField(15, true), Value::character(batch)}}});
    if (!historyWrites.empty()) history->replaceEach(historyWrites);
}

// The fields describeInvoice reads of a customer, in this order.
const std::vector<std::string> kDescriptionFields = {"cu105", "cu102", "cu103", "cu104"};

std::string describeInvoice(const std::optional<std::vector<Value>>& customer,
                            const RegisterRow& row) {
    const std::string document = " - " + row.document;
    if (!customer) return "{" + padded(row.customer, kAccountWidth) + "}" + document;
    const std::string company = detail::trimmed((*customer)[0].asString());
    if (!company.empty()) return company + document;
    std::string name;
    // Blank parts are skipped before the separator is added, so "John", "" and "Smith" give "John
    // Smith" with one space and not two.
    for (size_t i = 1; i < 4; ++i) {
        const std::string part = detail::trimmed((*customer)[i].asString());
        if (part.empty()) continue;
        if (!name.empty()) name += ' ';
        name += part;
    }
    return name + document;
}

}  // namespace

// Used both to build the map of rowCustomers and to look a row up in it, so the two sides agree on
// the padding. The fixed widths also keep company "1" with customer "23" apart from company "12"
// with customer "3".
std::string rowCustomerKey(const RegisterRow& row) {
    return padded(row.company, kCompanyWidth) + padded(row.customer, kAccountWidth);
}

RowCustomers rowCustomers(db::Cursor& customers, const std::vector<const RegisterRow*>& rows,
                          const std::vector<std::string>& fields) {
    RowCustomers out;
    std::vector<std::string> wanted;
    for (const RegisterRow* r : rows) {
        std::string key = rowCustomerKey(*r);
        // try_emplace enters an empty optional for a new key and reports whether it was new, so a
        // customer with several invoices is sought once. It also gives every row passed in an
        // entry, which is why callers can use at() even for a customer not on file.
        if (out.try_emplace(key).second) wanted.push_back(std::move(key));
    }
    std::vector<Value> keys;
    keys.reserve(wanted.size());
    for (const std::string& key : wanted) keys.push_back(Value::character(key));
    std::vector<db::Cursor::KeyedRow> found = customers.seekEach(keys, fields);
    // wanted and found run in parallel. A key not found keeps the empty optional entered above.
    for (size_t i = 0; i < wanted.size(); ++i)
        if (found[i].recno != 0) out[wanted[i]] = std::move(found[i].values);
    return out;
}

std::string invoiceDescription(db::Session& session, const RegisterRow& row) {
    ScopedTable customers(session, "cu001", "CU001E");
    // at() returns a reference into the temporary map, which lives until the end of this full
    // expression. Splitting the call so that the reference is kept in a variable would leave it
    // dangling.
    return describeInvoice(
        rowCustomers(*customers, {&row}, kDescriptionFields).at(rowCustomerKey(row)), row);
}

std::vector<InvoiceLedgerLine> invoiceSheetLines(db::Session& session,
                                                 const InvoiceSheetSetup& setup,
                                                 const std::vector<RegisterRow>& rows) {
    SheetWriter writer(setup);
    Totals totals;
    RowCustomers customers;
    {
        // The inner block limits the table to the customer read; the lines below are built from
        // the values already fetched.
        ScopedTable cu001(session, "cu001", "CU001E");
        std::vector<const RegisterRow*> all;
        all.reserve(rows.size());
        for (const RegisterRow& r : rows) all.push_back(&r);
        customers = rowCustomers(*cu001, all, kDescriptionFields);
    }
    for (const RegisterRow& r : rows) {
        const std::string description = describeInvoice(customers.at(rowCustomerKey(r)), r);
        writer.rowLines(r, description);
        totals.add(r);
        if (setup.perInvoice) {
            writer.totals(totals, description, true);
            // Starting again from zero keeps each invoice's totals its own. Without it, invoices
            // of 100.00 and 50.00 would show a receivable of 100.00 and then 150.00.
            totals = Totals();
        }
    }
    // An empty set of rows gives no lines, and per invoice the totals were already written inside
    // the loop.
    if (!setup.perInvoice && !rows.empty())
        writer.totals(totals, "CUSTOMER INVOICE JOURNAL", false);
    return writer.lines;
}

std::vector<ledger::SheetLine> toSheetLines(const std::vector<InvoiceLedgerLine>& lines) {
    std::vector<ledger::SheetLine> sheet;
    for (const InvoiceLedgerLine& l : lines)
        sheet.push_back({l.account, l.description, l.signedAmount(), false, l.field});
    return sheet;
}

std::vector<ledger::LedgerMessage> invoiceAccountRefusals(
    db::Session& session, const std::string& company, const std::vector<InvoiceLedgerLine>& lines) {
    // Unnamed defaults are reported first and all together, so the user can fill them in at one
    // go; the checks further down stop at the first line that fails.
    if (const std::vector<std::string> unnamed = ledger::unnamedFields(lines); !unnamed.empty())
        return {ledger::integrationAccountsMissingMessage(unnamed)};
    // Every account the lines name looked up once and together.
    std::vector<std::string> accounts;
    for (const InvoiceLedgerLine& l : lines) accounts.push_back(l.account);
    const std::map<std::string, bool> known = ledger::accountsInChart(session, company, accounts);
    // The blank test comes before the chart lookup, so known.at() is asked only about accounts
    // that have a number. The first bad line in sheet order decides the message.
    for (const InvoiceLedgerLine& l : lines) {
        const std::string whose =
            l.document.empty() ? "The " + l.role : "Invoice " + l.document + ": its " + l.role;
        ledger::LedgerMessage m;
        if (l.account.empty())
            m.text = whose + " is not set.";
        else if (!known.at(l.account))
            m.text = whose + " " + l.account + " is not in the chart of accounts.";
        else
            continue;
        m.text += "\nNothing was posted.";
        return {m};
    }
    return {};
}

// Runs in a fixed order: read the settings, open the unit, claim the rows, build and check the
// lines, post the batch, write its number back, commit. Each return before a commit leaves the
// unit uncommitted, so the claim goes with it, and the caller must read messages and cancelled to
// learn why posted is empty.
Ar510Result ar510(db::Session& session, const InvoicePostingCompany& company,
                  const Ar510Arguments& arguments) {
    Ar510Result result;
    const bool integrationSwitch = shell::ledgerIntegrationOn(session);
    const auto record = ledger::readIntegrationRecord(session, company.company);
    InvoiceSheetSetup setup;
    setup.country = company.country;
    setup.perInvoice = companyOption(company.companyOptions, kPerInvoiceOption);
    if (record) setup.accounts = *record;
    setup.receivableAccount = arguments.receivableAccount;
    // With the switch on, every account the lines post to must be named:
    // invoiceAccountRefusals says which are not.
    result.integrationOn = integrationSwitch;

    ledger::ClaimRule rule;
    rule.table = "ar003";
    rule.companyField = "ar300";
    rule.company = company.company;
    rule.markField = "ar322";
    rule.dateField = "ar303";
    rule.voidField = "ar323";
    ledger::DocumentScope scope;
    scope.bound = arguments.bound;
    // A single row is framed from both ends. Record 40 with no bound gives first 40 and bound 40;
    // with a bound of 30 it gives first 40 and bound 30, a range that holds nothing.
    if (arguments.recno != 0) {
        scope.firstRecno = arguments.recno;
        scope.bound =
            arguments.bound == 0 ? arguments.recno : std::min(arguments.recno, arguments.bound);
    }
    scope.start = arguments.start;
    scope.end = arguments.end;

    // Opened before the claim so that the marks, the batch and the batch numbers stand or fall
    // together.
    db::Session::Transaction unit(session);
    const std::vector<long long> claimed = ledger::claimDocuments(session, rule, scope);
    // Leaving here, before the counter is drawn, keeps a run without rows from using up a journal
    // number.
    if (claimed.empty()) return result;
    const long long journalNumber =
        arguments.recno == 0 ? shell::draw_counter(session, company.company, kJournalCounter) : 0;
    // The rows are read after the claim and from the claimed record numbers, so the lines cover
    // exactly the rows that were marked.
    const std::vector<RegisterRow> rows = register_rows_at(session, claimed);
    if (!result.integrationOn) {
        // Without integration the marks are the whole result. The progress is asked right before
        // the commit, the last point at which a cancel can still keep them from being stored.
        if (arguments.progress &&
                !arguments.progress->mayCommit(QStringLiteral("The journal is being posted."))) {
                result.cancelled = true;
                return result;
        }
        unit.commit();
        result.posted = claimed;
        result.journalNumber = journalNumber;
        return result;
    }

    ledger::PostingContext context;
    context.company = company.company;
    context.userId = company.userId;
    context.dealerType = company.dealerType;
    context.retainedEarnings = setup.accounts.retainedEarnings;
    context.integrationOn = integrationSwitch;
    context.vehicleInventory = company.vehicleInventory;
    context.drawer = shell::Drawer::OtherScreen;
    context.progress = arguments.progress;

    ledger::GlBatch batch;
    batch.year =
        arguments.previousYear ? ledger::FiscalYear::Previous : ledger::FiscalYear::Current;
    batch.period = arguments.period;
    Date date = arguments.invoiceDate;
    // Without a given date the whole batch takes the latest row date: rows of March 3, 17 and 9
    // post on March 17. The isEmpty test inside the loop lets the first row set the starting
    // value.
    if (date.isEmpty())
        for (const RegisterRow& r : rows)
            if (date.isEmpty() || r.date > date) date = r.date;
    const std::vector<InvoiceLedgerLine> lines = invoiceSheetLines(session, setup, rows);
    // Checked before post_gl_batch so that the message can name the invoice and the role of the
    // account, which the batch entries no longer carry.
    result.messages = invoiceAccountRefusals(session, company.company, lines);
    if (!result.messages.empty()) return result;
    batch.lines = entryLines(lines, date);
    ledger::PostingChecks checks;
    checks.integration = true;
    checks.closedPeriod = true;
    checks.balance = true;
    checks.accountLocks = true;
    const ledger::PostingResult posted = ledger::post_gl_batch(session, context, batch, checks);
    if (!posted.posted) {
        // Cancel and refusal arrive by the same path; the flag and the messages tell the caller
        // which it was.
        result.cancelled = posted.cancelled;
        result.messages = posted.messages;
        return result;
    }
    // Needs the number post_gl_batch returned, and must come before the commit to be stored with
    // the batch.
    writeBatchNumbers(session, rows, posted.batchNumber);
    if (arguments.progress &&
        !arguments.progress->mayCommit(QStringLiteral("The journal is being posted."))) {
        result.cancelled = true;
        return result;
    }
    unit.commit();
    // The success fields are filled in after the commit, so a result that lists posted rows stands
    // for stored work.
    result.posted = claimed;
    result.batchNumber = posted.batchNumber;
    result.journalLines = posted.journalLines;
    result.journalNumber = journalNumber;
    return result;
}

}  // namespace torq::receivables

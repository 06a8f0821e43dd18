// The receipt posting: the sheet lines of unposted receipts and their
// posting as one claimed batch.
#include "receivables/receipt_posting.h"

#include <algorithm>
#include <map>
#include <set>

#include "ledger/account_rules.h"
#include "ledger/journal_host.h"
#include "framework/run_progress.h"
#include "ledger/glupdate_journal.h"
#include "ledger/integration_record.h"
#include "ledger/post_gl_batch.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "shell/de_tables.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;

// Turns unposted receipts into balanced ledger lines and posts them as one batch. The lines come
// from receiptSheetLines, which debits a bank account for the receipt, credits receivable
// accounts, and leaves the rest to the A/R control account. The main oe615 claims rows of ar004,
// builds lines from exactly those rows, checks their accounts, hands them to the ledger, stamps
// the batch number on the receivable lines and then removes the claimed rows. All of that runs in
// one transaction, so an early return before the commit keeps none of it. The two shorter oe615
// overloads only fill in the arguments for the main one.
constexpr const char* kCashReceipts = "CASH RECEIPTS AND DEPOSITS";
constexpr size_t kPaymentWidth = 10;
constexpr size_t kWalkApplications = 256;

// Gives the words a refusal uses to point at a receipt, such as "1234 of 5678" for cheque 1234 of
// account 5678.
std::string receiptName(const DepositRow& r) {
    return detail::trimmed(r.payment) + " of " + detail::trimmed(r.account);
}

// A credit account's running total; a slot with a control number is never
// shared.
struct CreditSlot {
    std::string account;
    Decimal amount;
    std::string controlNumber;
    // The receipt and role are those of the first amount put in the slot. When later receipts are
    // summed into it, a refusal of its account still names only that first receipt.
    std::string receipt;
    std::string role;
};

// Two credits of 100.00 and 50.00 to the same account without a control number end as one slot of
// 150.00. With a control number they stay two slots, even when both the account and the number are
// the same. New slots go at the end, which keeps the order in which the accounts were first met.
void addCredit(std::vector<CreditSlot>& credits, const std::string& account, const Decimal& amount,
               const std::string& controlNumber, const std::string& receipt,
               const std::string& role) {
    if (controlNumber.empty())
        for (CreditSlot& s : credits)
            if (s.controlNumber.empty() && s.account == account) {
                s.amount += amount;
                return;
            }
    credits.push_back({account, amount, controlNumber, receipt, role});
}

// Key of a sync id under its company, as the AR005A and AR001S tags hold it.
std::string syncKeyOf(const std::string& company, long long syncId) {
    // The sync id is right-aligned to the tag's seven characters. Both parts must keep their fixed
    // widths, or a seek and the comparisons that end the walks would no longer match the index.
    return padded(company, kCompanyWidth) + detail::rightAligned(std::to_string(syncId), 7);
}

// The amounts and receivable accounts of a receipt's applications.
struct Application {
    Decimal amount;
    std::string receivableAccount;
};

// Expects the cursor to be opened on AR005A, where the rows of one company and sync id lie next to
// each other.
std::vector<Application> applicationsOf(db::Cursor& ar005, const DepositRow& r) {
    std::vector<Application> apps;
    // A sync id of 0 means the receipt has no link to applications. Without this return, the seek
    // would look for rows that carry 0 themselves and credit them to this receipt.
    if (r.syncId == 0) return apps;
    const std::string key = syncKeyOf(r.company, r.syncId);
    for (ar005.seek(key); !ar005.eof(); ar005.skip()) {
        // The key is rebuilt from the row and compared, so the walk stops at the first row of
        // another receipt. The same test covers a seek that lands on a later key.
        if (padded(ar005.text("ar500"), kCompanyWidth) +
                detail::rightAligned(std::to_string(ar005.integer("ar507")), 7) !=
            key)
            break;
        // The account is kept as stored and may be blank; receiptSheetLines then leaves the amount
        // in the A/R control.
        apps.push_back({ar005.decimal("ar504"), ar005.text("ar510")});
    }
    return apps;
}

// Writes the batch number into the batch field of the receipts' "REC" and
// "O/A" lines (by sync id, account and cheque number), open or in history:
// each receipt's lines found through the sync id's order, then all of them
// written together.
void writeBatchNumbers(db::Cursor& lines, bool history, const std::vector<DepositRow>& receipts,
                       const std::string& batch) {
    // Open and history lines hold the same values under different field names, so fields are named
    // by position and lineField picks the name for the table at hand.
    const auto f = [history](int position) { return lineField(position, history); };
    // Only record numbers are collected while the cursor walks, and the writing waits until every
    // receipt has been looked up.
    std::vector<long long> stamped;
    for (const DepositRow& r : receipts) {
        // Lines without a link also carry no usable sync id, so a receipt with 0 must not be
        // matched by it.
        if (r.syncId == 0) continue;
        const std::string key = syncKeyOf(r.company, r.syncId);
        const std::string who = detail::trimmed(r.account);
        const std::string how = detail::trimmed(r.payment);
        for (lines.seek(key); !lines.eof(); lines.skip()) {
            if (padded(lines.text(f(0)), kCompanyWidth) +
                    detail::rightAligned(std::to_string(lines.integer(f(13))), 7) !=
                key)
                break;
            const std::string type = lines.text(f(4));
            // The sync id alone is not enough, since other types of line can share it. The account
            // and the cheque number are compared trimmed on both sides, so stored padding makes no
            // difference.
            if ((type == "REC" || type == "O/A") && detail::trimmed(lines.text(f(1))) == who &&
                detail::trimmed(lines.text(f(8))) == how)
                stamped.push_back(lines.recno());
        }
    }
    std::vector<std::pair<long long, db::FieldValues>> writes;
    writes.reserve(stamped.size());
    for (long long recno : stamped) writes.push_back({recno, {{f(15), Value::character(batch)}}});
    if (!writes.empty()) lines.replaceEach(writes);
}

// The refusal of a line whose account is missing or not in the chart.
std::vector<ledger::LedgerMessage> accountRefusals(db::Session& session, const std::string& company,
                                                   const std::vector<ReceiptLedgerLine>& lines) {
    // Accounts that should come from the integration record are looked at first. If any is
    // unnamed, one message for all of them is the whole answer and the chart is not read.
    if (const std::vector<std::string> unnamed = ledger::unnamedFields(lines); !unnamed.empty())
        return {ledger::integrationAccountsMissingMessage(unnamed)};
    // Every account the lines name looked up once and together.
    std::vector<std::string> accounts;
    for (const ReceiptLedgerLine& l : lines) accounts.push_back(l.account);
    const std::map<std::string, bool> known = ledger::accountsInChart(session, company, accounts);
    std::vector<ledger::LedgerMessage> messages;
    for (const ReceiptLedgerLine& l : lines) {
        const std::string whose =
            l.receipt.empty() ? "The " + l.role : "Receipt " + l.receipt + ": its " + l.role;
        ledger::LedgerMessage m;
        // The empty account is tested before the map is asked, so at() is reached only with an
        // account that was part of the lookup.
        if (l.account.empty())
            m.text = whose + " is not set.";
        else if (!known.at(l.account))
            m.text = whose + " " + l.account + " is not in the chart of accounts.";
        else
            continue;
        m.text += "\nNothing was posted.";
        messages.push_back(m);
        // The first refused line ends the check, so the caller gets one message at most, and an
        // empty list means that the lines may be posted.
        return messages;
    }
    return messages;
}

// Fills one side of an entry and leaves the other at its default. The sign is kept: a control
// credit of -20.00 goes to the credit side as -20.00 and does not become a debit. All entries
// share the one date passed in.
std::vector<ledger::EntryLine> entryLines(const std::vector<ReceiptLedgerLine>& lines, Date date) {
    std::vector<ledger::EntryLine> entries;
    for (const ReceiptLedgerLine& l : lines) {
        ledger::EntryLine e;
        e.date = date;
        e.type = "REC";
        e.description = l.description;
        e.controlNumber = l.controlNumber;
        (l.credit ? e.creditAccount : e.debitAccount) = l.account;
        (l.credit ? e.creditAmount : e.debitAmount) = l.amount;
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace

// The comparison is exact, so an empty country or another spelling gives gl503.
const char* defaultBankField(const ReceiptSheetSetup& setup) {
    return setup.country == "USA" ? "gl504" : "gl503";
}

// Takes the field from defaultBankField, so the account used and the field named in a refusal
// cannot drift apart.
std::string defaultBankAccount(const ReceiptSheetSetup& setup) {
    return setup.accounts.account(defaultBankField(setup));
}

namespace {

// What the sheet needs of a customer: found or not, its stock number and
// its name (company name, else first name, initial and last name).
struct SheetCustomer {
    // Stays false for a customer that was looked up without success, which lets the cache remember
    // the miss.
    bool found = false;
    std::string stock;
    std::string name;
};

// The sheet's customer of the values of cu1a7, cu105, cu102, cu103 and
// cu104 as stored.
SheetCustomer sheetCustomer(const std::vector<Value>& values) {
    // The values are read by position, so their order must match the field list that
    // SheetCustomers::read passes to seekEach.
    SheetCustomer c;
    c.found = true;
    c.stock = detail::trimmed(values[0].asString());
    c.name = detail::trimmed(values[1].asString());
    if (!c.name.empty()) return c;
    // Blank parts are skipped together with their space: "JOHN", "" and "DOE" give "JOHN DOE".
    for (size_t i = 2; i < 5; ++i) {
        const std::string part = detail::trimmed(values[i].asString());
        if (part.empty()) continue;
        if (!c.name.empty()) c.name += ' ';
        c.name += part;
    }
    return c;
}

// The customers of one sheet, each read once: those of a list of receipts
// together (a seek each was a round trip on a server).
class SheetCustomers {
  public:
    explicit SheetCustomers(db::Session& session) : customers_(session, "cu001", "CU001E") {}
    // Collects the keys that are neither cached nor already asked for in this call, so ten
    // receipts of one customer cost one key.
    void read(const std::vector<DepositRow>& receipts) {
        std::vector<std::string> wanted;
        std::set<std::string> asked;
        for (const DepositRow& r : receipts) {
            std::string key = keyOf(r);
            if (!known_.count(key) && asked.insert(key).second) wanted.push_back(std::move(key));
        }
        std::vector<Value> keys;
        keys.reserve(wanted.size());
        for (const std::string& key : wanted) keys.push_back(Value::character(key));
        const std::vector<db::Cursor::KeyedRow> found =
            customers_->seekEach(keys, {"cu1a7", "cu105", "cu102", "cu103", "cu104"});
        // The result at position i belongs to the key at position i. A record number of 0 means
        // not found and is cached as an empty customer, so the same key is not sought again.
        for (size_t i = 0; i < wanted.size(); ++i)
            known_.emplace(wanted[i],
                           found[i].recno != 0 ? sheetCustomer(found[i].values) : SheetCustomer());
    }
    // A receipt that was not read beforehand is fetched here on its own. The second find succeeds
    // because read stores an entry for a miss too. The returned reference stays valid while
    // further customers are added, since a std::map does not move its elements.
    const SheetCustomer& of(const DepositRow& r) {
        auto at = known_.find(keyOf(r));
        if (at == known_.end()) {
            read({r});
            at = known_.find(keyOf(r));
        }
        return at->second;
    }

  private:
    static std::string keyOf(const DepositRow& r) {
        // Both parts are padded to full width to form the key of the CU001E tag, and the same text
        // serves as the cache key.
        return padded(r.company, kCompanyWidth) + padded(r.account, kAccountWidth);
    }
    ScopedTable customers_;
    std::map<std::string, SheetCustomer> known_;
};

// The description of a receipt's lines: the name written on it, else the
// customer's; " - " and the cheque number as stored.
std::string describeReceipt(const SheetCustomer& c, const DepositRow& r) {
    // The padding is part of the result: a short cheque number keeps its trailing blanks up to ten
    // characters.
    const std::string payment = " - " + padded(r.payment, kPaymentWidth);
    const std::string written = detail::trimmed(r.name);
    if (!written.empty()) return written + payment;
    if (!c.found) return "{" + padded(r.account, kAccountWidth) + "}" + payment;
    // A customer that exists but has no name at all gives a description that starts with " - ".
    return c.name + payment;
}

}  // namespace

std::string receiptDescription(db::Session& session, const DepositRow& r) {
    SheetCustomers customers(session);
    return describeReceipt(customers.of(r), r);
}

// The lines sum to zero by construction. Take a receipt of 500.00 without its own receivable
// account, with applications of 200.00 to account 1210 and 100.00 to no account. The bank is
// debited 500.00, the control keeps 500.00 - 200.00 = 300.00, and 1210 is credited 200.00.
std::vector<ReceiptLedgerLine> receiptSheetLines(db::Session& session,
                                                 const ReceiptSheetSetup& setup,
                                                 const std::vector<DepositRow>& receipts) {
    std::vector<ReceiptLedgerLine> lines;
    std::vector<CreditSlot> credits;
    // Starts at zero, rises by receipts without their own receivable account and falls by each
    // application that names one. It turns negative when those applications exceed the receipts.
    Decimal control;
    const std::string bank = detail::trimmed(defaultBankAccount(setup));
    SheetCustomers customers(session);
    customers.read(receipts);
    ScopedTable ar005(session, "ar005", "AR005A");
    // For a long run one walk over the applications is cheaper than a seek
    // for each receipt.
    std::map<std::pair<std::string, long long>, std::vector<Application>> walked;
    // Up to 255 receipts are looked up one by one; from 256 on, the applications table is read
    // once from top to bottom.
    const bool walk = receipts.size() >= kWalkApplications;
    if (walk) {
        std::set<std::pair<std::string, long long>> wanted;
        // The key uses the company without trailing blanks, as the lookup further down does.
        // Receipts with sync id 0 are left out, so they get no applications here either, just as
        // in applicationsOf.
        for (const DepositRow& r : receipts)
            if (r.syncId != 0) wanted.insert({detail::trimmedRight(r.company), r.syncId});
        for (ar005->goTop(); !ar005->eof(); ar005->skip()) {
            std::pair<std::string, long long> key{ar005->text("ar500"), ar005->integer("ar507")};
            if (wanted.count(key))
                walked[key].push_back({ar005->decimal("ar504"), ar005->text("ar510")});
        }
    }
    // Hides which of the two ways was taken, so the loop over the receipts is the same for both.
    const auto applications = [&](const DepositRow& r) {
        if (!walk) return applicationsOf(*ar005, r);
        const auto at = walked.find({detail::trimmedRight(r.company), r.syncId});
        return at == walked.end() ? std::vector<Application>() : at->second;
    };
    for (const DepositRow& r : receipts) {
        const SheetCustomer& customer = customers.of(r);
        const std::string description = describeReceipt(customer, r);
        const std::string& stock = customer.stock;
        const std::string who = receiptName(r);
        const std::string own = detail::trimmed(r.receivableAccount);
        // A receipt with its own receivable account credits its whole amount there. Its
        // applications are not read, and the control is not touched.
        if (own.empty()) {
            control += r.amount;
            for (const Application& a : applications(r)) {
                const std::string account = detail::trimmed(a.receivableAccount);
                // The amount of an application without an account has already been counted in the
                // control with the receipt, so skipping it leaves it there.
                if (account.empty()) continue;
                control -= a.amount;
                addCredit(credits, account, a.amount, stock, who,
                          "application's receivable account");
            }
        } else {
            addCredit(credits, own, r.amount, stock, who, "receivable account");
        }
        const std::string debit = detail::trimmed(r.bankAccount);
        // The field name is given only when the default bank is used. An empty field tells the
        // account check that the account came from the receipt itself.
        lines.push_back({debit.empty() ? bank : debit, description, r.amount, false, "", who,
                         "bank account", debit.empty() ? defaultBankField(setup) : ""});
    }
    // When everything went to named accounts the control is 0.00 and no line is made, so gl505
    // need not be set for such a run.
    if (!control.isZero())
        lines.push_back({detail::trimmed(setup.accounts.account("gl505")), kCashReceipts, control,
                         true, "", "", "A/R control account", "gl505"});
    for (const CreditSlot& s : credits) {
        // Amounts that cancel out on a shared account, such as 50.00 and -50.00, leave no line.
        if (s.account.empty() || s.amount.isZero()) continue;
        lines.push_back({s.account,
                         s.controlNumber.empty() ? std::string(kCashReceipts)
                                                 : "CASH RECEIPT OR DEPOSIT - " + s.controlNumber,
                         s.amount, true, s.controlNumber, s.receipt, s.role});
    }
    return lines;
}

// Credits become negative amounts here, so a sheet holds one signed amount per line.
std::vector<ledger::SheetLine> toSheetLines(const std::vector<ReceiptLedgerLine>& lines) {
    std::vector<ledger::SheetLine> sheet;
    for (const ReceiptLedgerLine& l : lines)
        sheet.push_back({l.account, l.description, l.signedAmount(), false, l.field});
    return sheet;
}

std::vector<DepositRow> unpostedReceipts(db::Session& session, const std::string& company,
                                         long long first, long long bound, Date start, Date end) {
    ledger::DocumentScope scope;
    // Record numbers start at 1, so a smaller first row is raised to it. oe615 does the same to
    // its own scope.
    scope.firstRecno = std::max(first, 1LL);
    scope.bound = bound;
    scope.start = start;
    scope.end = end;
    const std::string c = detail::trimmedRight(company);
    std::vector<long long> wanted;
    {
        // The deleted-rows setting belongs to the session, so the guard's block is kept to the
        // walk and the earlier setting is back before the rows are read in full.
        db::Session::SettingsGuard guard(session);
        session.setDeleted(true);
        // Opened without a tag, which gives the rows in table order.
        ScopedTable ar004(session, "ar004");
        for (ar004->goTop(); !ar004->eof(); ar004->skip()) {
            if (!scope.inBounds(ar004->recno())) continue;
            if (ar004->text("ar400") != c || !ar004->text("ar407").empty() ||
                !scope.inRange(ar004->date("ar402")))
                continue;
            wanted.push_back(ar004->recno());
        }
    }
    return deposits_at(session, wanted);
}

Oe615Result oe615(db::Session& session, const ReceiptPostingCompany& company,
                  const Oe615Arguments& arguments) {
    Oe615Result result;
    const bool integrationSwitch = shell::ledgerIntegrationOn(session);
    const auto record = ledger::readIntegrationRecord(session, company.company);
    ReceiptSheetSetup setup;
    setup.company = company.company;
    setup.country = company.country;
    // Without an integration record the accounts keep their defaults, and it is left to the
    // account check to refuse lines that need one.
    if (record) setup.accounts = *record;
    result.integrationOn = integrationSwitch;

    // These are the fields unpostedReceipts filters on, so the listing and the claim must be
    // changed together.
    ledger::ClaimRule rule;
    rule.table = "ar004";
    rule.companyField = "ar400";
    rule.company = company.company;
    rule.markField = "ar407";
    rule.dateField = "ar402";
    ledger::DocumentScope scope;
    scope.firstRecno = std::max(arguments.first, 1LL);
    scope.bound = arguments.last;
    scope.start = arguments.start;
    scope.end = arguments.end;

    // Opened before the claim, so that the claim is undone along with everything else when a later
    // step refuses.
    db::Session::Transaction unit(session);
    const std::vector<long long> claimed = ledger::claimDocuments(session, rule, scope);
    if (claimed.empty()) return result;
    // The rows are read after the claim and from its record numbers, so the lines cover the same
    // receipts that are removed at the end.
    const std::vector<DepositRow> receipts = deposits_at(session, claimed);
    // The removal convention: a blank company, then deleted.
    const auto removeAll = [&] {
        ScopedTable ar004(session, "ar004");
        for (long long recno : claimed) {
            ar004->go(recno);
            ar004->replace("ar400", "");
            ar004->markDeleted();
        }
    };
    if (!result.integrationOn) {
        removeAll();
        // Cancel is asked about after the last write and right before the commit, the last point
        // at which the work can still be dropped.
        if (arguments.progress &&
                !arguments.progress->mayCommit(QStringLiteral("The journal is being posted."))) {
                result.cancelled = true;
                return result;
        }
        unit.commit();
        result.posted = claimed;
        return result;
    }

    const std::vector<ReceiptLedgerLine> lines = receiptSheetLines(session, setup, receipts);
    result.messages = accountRefusals(session, company.company, lines);
    if (!result.messages.empty()) return result;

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
    // The future year wins when both flags are set.
    batch.year = arguments.futureYear     ? ledger::FiscalYear::Future
                 : arguments.previousYear ? ledger::FiscalYear::Previous
                                          : ledger::FiscalYear::Current;
    batch.period = arguments.period;
    // The batch takes the latest receipt date: receipts of 3, 7 and 5 March are all entered under
    // 7 March.
    Date date;
    for (const DepositRow& r : receipts)
        if (date.isEmpty() || r.date > date) date = r.date;
    batch.lines = entryLines(lines, date);
    ledger::PostingChecks checks;
    checks.integration = true;
    checks.closedPeriod = true;
    checks.balance = true;
    checks.accountLocks = true;
    const ledger::PostingResult posted = ledger::post_gl_batch(session, context, batch, checks);
    if (!posted.posted) {
        result.cancelled = posted.cancelled;
        result.messages = posted.messages;
        return result;
    }
    // A receipt's lines may be open or already in history, so both tables are searched, each
    // through its own sync id tag.
    for (const bool history : {false, true}) {
        ScopedTable lines(session, lineTable(history), history ? "AR002S" : "AR001S");
        writeBatchNumbers(*lines, history, receipts, posted.batchNumber);
    }
    removeAll();
    if (arguments.progress &&
        !arguments.progress->mayCommit(QStringLiteral("The journal is being posted."))) {
        result.cancelled = true;
        return result;
    }
    unit.commit();
    // Filled only after the commit, so a cancelled or refused result lists no posted rows.
    result.posted = claimed;
    result.batchNumber = posted.batchNumber;
    result.journalLines = posted.journalLines;
    return result;
}

// A bound below 1 has to return early, because 0 as the last row means no bound to the main
// routine and would take every unposted receipt.
Oe615Result oe615(db::Session& session, const ReceiptPostingCompany& company, int period,
                  int previousYear, long long bound, Date start, Date end,
                  framework::RunProgress* progress) {
    Oe615Arguments a;
    a.period = period;
    a.previousYear = previousYear;
    a.first = 1;
    a.last = bound;
    a.start = start;
    a.end = end;
    a.progress = progress;
    // A journal that listed nothing has nothing to post.
    if (bound < 1) return Oe615Result{};
    return oe615(session, company, a);
}

Oe615Result oe615(db::Session& session, const ReceiptPostingCompany& company, int period,
                  int previousYear, int futureYear, long long recno) {
    if (recno < 1) return Oe615Result{};
    Oe615Arguments a;
    a.period = period;
    a.previousYear = previousYear;
    a.futureYear = futureYear;
    // First and last are the same row, and the dates stay empty, so the row's date does not keep
    // it out. A row number of 0 is turned away above, as it would otherwise open the range to the
    // whole table.
    a.first = recno;
    a.last = recno;
    return oe615(session, company, a);
}

}  // namespace torq::receivables

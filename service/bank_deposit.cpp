// Bank deposits: the pick list, the deposit's lines, its posting and the
// listings of waiting receipts.
#include "service/bank_deposit.h"

#include <QString>
#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "framework/app_globals.h"
#include "ledger/bank_items.h"
#include "ledger/fiscal_year.h"
#include "ledger/glupdate_journal.h"
#include "ledger/integration_record.h"
#include "ledger/post_gl_batch.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "service/oe600.h"
#include "service/opened_table.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::service {
namespace {

using F = db::FieldDecl;

// Takes waiting receipts of ar004 through picking, ledger posting and removal, and fills the
// cursors of the printed listings. listReceipts gives the rows a user ticks; depositRun turns
// ticked receipts into ledger lines and bank totals without writing, and both the sheet and
// postDeposit use it, so they follow the same rules. postDeposit reads the ticked rows again under
// a write lock and does its work in one transaction. BankDepositHost holds the listed rows and the
// choices between these calls, so listing has to run before there is anything to total, show or
// post.
constexpr const char* kCashReceipts = "CASH RECEIPTS AND DEPOSITS";
// Company, account and customer are padded to these widths and joined into index keys, so a
// changed width would shift the next key part and make seeks miss. The account width also splits
// dedata of de000 into the bank and the rest.
constexpr size_t kCompanyWidth = 5;
constexpr size_t kAccountWidth = 8;
constexpr size_t kCustomerWidth = 17;
constexpr size_t kPaymentWidth = 10;
constexpr size_t kBankItemText = 50;

std::string trimRight(std::string_view text) {
    return std::string(utf8::trimRight(text));
}

using utf8::trimmed;

std::string leftChars(std::string_view text, size_t chars) {
    return std::string(utf8::leftChars(text, chars));
}

// Builds the key for the sync id indexes: the company padded to five, then the id right-aligned in
// seven. Company "AB" and id 42 give "AB", three blanks, five blanks and "42", twelve characters
// in all.
std::string syncKey(std::string_view company, long long syncId) {
    std::string number = std::to_string(syncId);
    if (number.size() < 7) number.insert(0, 7 - number.size(), ' ');
    return utf8::padBytesWhole(trimRight(company), kCompanyWidth) + number;
}

// Both the pick list and the check before posting read a receipt through this function.
// currentRows compares whole structs, so a field normalised differently in one place would make an
// untouched receipt look changed.
WaitingReceipt readReceipt(const db::Cursor& row) {
    WaitingReceipt r;
    r.recno = row.recno();
    r.company = row.text("ar400");
    r.customer = row.text("ar401");
    r.date = row.date("ar402");
    r.amount = row.decimal("ar403");
    r.currency = row.text("ar404");
    // Held at its full ten characters, trailing blanks included; comparisons with other tables
    // therefore trim both sides first.
    r.payment = utf8::padBytesWhole(row.text("ar405"), kPaymentWidth);
    r.syncId = row.integer("ar406");
    r.flag = trimmed(row.text("ar407"));
    r.bank = row.text("ar408");
    r.receivable = row.text("ar409");
    r.name = row.text("ar410");
    r.warehouse = row.text("ar411");
    r.userId = row.text("ar413");
    r.authorisation = row.text("ar414");
    return r;
}

// The name of a person or company: the company name, else first name,
// initial and last name joined by single blanks.
std::string customerName(const db::Cursor& cu) {
    std::string name = trimmed(cu.text("cu105"));
    if (!name.empty()) return name;
    for (const char* field : {"cu102", "cu103", "cu104"}) {
        const std::string part = trimmed(cu.text(field));
        if (part.empty()) continue;
        if (!name.empty()) name += ' ';
        name += part;
    }
    return name;
}

// With found false the texts stay empty and callers fall back to what the receipt itself says. The
// stock number is trimmed, so its emptiness can be tested directly; vehicle and number are kept as
// read.
struct Customer {
    bool found = false;
    std::string vehicle;  // cu101
    std::string number;   // cu1d9
    std::string stock;    // cu1a7
    std::string name;
};

// The customers of one run, each read once.
class Customers {
  public:
    Customers(db::Session& session, std::string_view company)
        : table_(session, "cu001", "bd_cu001"), company_(trimRight(company)) {
        table_->setOrder("CU001E");
    }
    // Looks in the cache first, then seeks. A number not on file is cached too, with found false,
    // so it costs one seek per run. The returned reference stays valid while further customers are
    // added, because a std::map does not move its elements.
    const Customer& of(const std::string& number) {
        auto at = known_.find(number);
        if (at != known_.end()) return at->second;
        Customer c;
        // The key is padded, so a hit is confirmed by comparing cu1d9 with the number exactly as
        // the receipt carries it.
        if (table_->seek(utf8::padBytesWhole(company_, kCompanyWidth) +
                         utf8::padBytesWhole(number, kCustomerWidth)) &&
            table_->text("cu1d9") == number) {
            c.found = true;
            c.vehicle = table_->text("cu101");
            c.number = table_->text("cu1d9");
            c.stock = trimmed(table_->text("cu1a7"));
            c.name = customerName(*table_);
        }
        return known_.emplace(number, c).first->second;
    }

  private:
    OpenedTable table_;
    std::string company_;
    std::map<std::string, Customer> known_;
};

std::string bankName(db::Session& session, std::string_view company, const std::string& account) {
    OpenedTable gl001(session, "gl001", "bd_gl001");
    gl001->setOrder("GL001A");
    if (!gl001->seek(utf8::padBytesWhole(trimRight(company), kCompanyWidth) +
                     utf8::padBytesWhole(account, kAccountWidth)) ||
        gl001->text("gl101") != account)
        return {};
    // The leading character keeps the result non-empty even for an account whose description is
    // blank. An empty result therefore means only that the account was not found, and inChart
    // depends on that.
    return "\x01" + leftChars(gl001->text("gl102"), 30);
}

// An empty account is refused before the seek, so a blank key is never looked up.
bool inChart(db::Session& session, std::string_view company, const std::string& account) {
    return !account.empty() && !bankName(session, company, account).empty();
}

// The application rows of the company's receipts, by sync id (not 0), in
// table order.
struct Application {
    std::string invoice;
    Date date;
    Decimal amount;
    std::string receivable;
};

// Collects the applications by one of two routes. Fewer than 64 ids without a bound are sought one
// by one through the index; otherwise the table is read once from the top. An id without
// applications gets no entry in the map, so callers must test for end(). A bound of 0 means no
// limit.
std::unordered_map<long long, std::vector<Application>> applications(
    db::Session& session, std::string_view company, const std::set<long long>& wanted,
    long long bound = 0) {
    std::unordered_map<long long, std::vector<Application>> found;
    if (wanted.empty()) return found;
    const std::string c = trimRight(company);
    OpenedTable ar005(session, "ar005", "bd_ar005");
    if (wanted.size() < 64 && bound == 0) {
        ar005->setOrder("AR005A");
        for (long long sync : wanted) {
            const std::string key = syncKey(c, sync);
            // Rows of one key stand together in the index, so the first row of another company or
            // id ends the walk.
            for (ar005->seek(key); !ar005->eof(); ar005->skip()) {
                if (ar005->text("ar500") != c || ar005->integer("ar507") != sync) break;
                found[sync].push_back({ar005->text("ar502"), ar005->date("ar503"),
                                       ar005->decimal("ar504"), ar005->text("ar510")});
            }
        }
        return found;
    }
    for (ar005->goTop(); !ar005->eof(); ar005->skip()) {
        // The scan runs in record order, and rows appended after the caller counted have higher
        // numbers, so the first one past the bound ends it.
        if (bound > 0 && ar005->recno() > bound) break;
        if (ar005->text("ar500") != c) continue;
        const long long sync = ar005->integer("ar507");
        if (sync == 0 || !wanted.count(sync)) continue;
        found[sync].push_back({ar005->text("ar502"), ar005->date("ar503"), ar005->decimal("ar504"),
                               ar005->text("ar510")});
    }
    return found;
}

// The receipt number and remarks of a receipt's receivable lines: history
// first, then the open items, the last qualifying line winning.
void receiptLine(OpenedTable& history, OpenedTable& open, const WaitingReceipt& r, PickRow& row) {
    // Sync id 0 links a receipt to no lines; its number and remarks stay as they were.
    if (r.syncId == 0) return;
    const std::string key = syncKey(r.company, r.syncId);
    for (int pass = 0; pass < 2; ++pass) {
        OpenedTable& lines = pass == 0 ? history : open;
        // The two tables name their fields alike apart from the prefix: the sync id is ar213 in
        // the history and ar113 in the open items. Both passes write to the same row, so a match
        // among the open items replaces one from the history.
        const std::string p = pass == 0 ? "ar2" : "ar1";
        for (lines->seek(key); !lines->eof(); lines->skip()) {
            if (lines->text(p + "00") != r.company || lines->integer(p + "13") != r.syncId) break;
            const std::string type = lines->text(p + "04");
            const std::string reference = trimmed(lines->text(p + "10"));
            // A line counts only with the same customer and payment, type O/A or REC, and a
            // reference of eleven characters starting with REC#, such as REC#0001234. Other lines
            // under the sync id are passed over without ending the walk.
            if (lines->text(p + "01") != r.customer ||
                trimRight(lines->text(p + "08")) != trimRight(r.payment) ||
                (type != "O/A" && type != "REC") || utf8::charCount(reference) != 11 ||
                reference.rfind("REC#", 0) != 0)
                continue;
            row.receiptNumber = reference;
            row.remarks = leftChars(lines->text(p + "09"), 15);
        }
    }
}

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

// --- the pick list -----------------------------------------------------------

ReceiptListing listReceipts(db::Session& session, std::string_view company,
                            const ListingFilter& filter) {
    ReceiptListing listing;
    // The guard keeps the change of the deleted setting within this call, so the caller's session
    // gets its own setting back on every way out.
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    const std::string c = trimRight(company);
    const std::string bank = trimRight(filter.bank);
    std::vector<WaitingReceipt> taken;
    long long applicationBound = 0;
    {
        OpenedTable ar004(session, "ar004", "bd_ar004");
        // Both record counts are taken before the receipts are read. Receipts and applications
        // appended by other users while the list is being built lie beyond them and are left out;
        // the receipt bound is also handed back to the caller.
        listing.bound = ar004->recordCount();
        {
            OpenedTable ar005(session, "ar005", "bd_ar005n");
            applicationBound = ar005->recordCount();
        }
        for (ar004->goTop(); !ar004->eof(); ar004->skip()) {
            if (ar004->recno() > listing.bound) break;
            if (ar004->text("ar400") != c) continue;
            const WaitingReceipt r = readReceipt(*ar004);
            if (!filter.everyDate) {
                // Two empty dates mean no date limit, the same as everyDate. Otherwise both ends
                // are inclusive: from the 1st to the 5th keeps a receipt of the 5th.
                const bool bothEmpty = filter.from.isEmpty() && filter.to.isEmpty();
                if (!bothEmpty && (r.date < filter.from || r.date > filter.to)) continue;
            }
            // A receipt that names no bank passes every bank filter, since depositRun lets it go
            // to whichever bank is picked.
            if (!bank.empty() && !r.bank.empty() && r.bank != bank) continue;
            taken.push_back(r);
        }
    }
    // Rows equal in both sort keys stay in table order. Payment numbers compare as text, not as
    // numbers: "100" comes before "99". Date breaks ties for cheque number and amount, and amount
    // breaks ties for date.
    std::stable_sort(taken.begin(), taken.end(),
                     [&](const WaitingReceipt& a, const WaitingReceipt& b) {
                         switch (filter.sort) {
                             case DepositSort::ByChequeNumber:
                                 if (a.payment != b.payment) return a.payment < b.payment;
                                 return a.date < b.date;
                             case DepositSort::ByAmount:
                                 if (a.amount != b.amount) return a.amount < b.amount;
                                 return a.date < b.date;
                             case DepositSort::ByDate:
                             default:
                                 if (a.date != b.date) return a.date < b.date;
                                 return a.amount < b.amount;
                         }
                     });
    std::set<long long> syncIds;
    for (const WaitingReceipt& r : taken)
        if (r.syncId != 0) syncIds.insert(r.syncId);
    // All applications are fetched in one call before the loop, so the table is not searched again
    // for each receipt.
    const auto apps = applications(session, c, syncIds, applicationBound);
    Customers customers(session, c);
    // Opened once with the sync id order set and lent to receiptLine for every row; receiptLine
    // seeks on that order and does not set it itself.
    OpenedTable history(session, "ar002", "bd_ar002");
    history->setOrder("AR002S");
    OpenedTable open(session, "ar001", "bd_ar001");
    open->setOrder("AR001S");
    for (const WaitingReceipt& r : taken) {
        PickRow row;
        row.receipt = r;
        const Customer& customer = customers.of(r.customer);
        const std::string written = trimmed(r.name);
        // A known customer shows the vehicle, or the customer number when the vehicle is blank. An
        // unknown one shows the receipt's own customer text. The name written on the receipt wins
        // over the customer file in both cases.
        if (customer.found) {
            row.vehicle = !trimmed(customer.vehicle).empty() ? customer.vehicle : customer.number;
            row.payer = !written.empty() ? written : customer.name;
        } else {
            row.vehicle = r.customer;
            row.payer = written;
        }
        row.payer = leftChars(row.payer, 50);
        if (r.syncId != 0) {
            // A receipt applied to several invoices shows just the first of them.
            const auto at = apps.find(r.syncId);
            if (at != apps.end() && !at->second.empty()) row.invoice = at->second.front().invoice;
        }
        row.currencyShown = r.currency.empty() ? std::string() : r.currency + "$";
        // The sign moves into its own column: -25.00 is shown as 25.00 with "CR". The signed
        // amount stays in row.receipt and is the one that totals and posting use.
        row.shown = r.amount.abs();
        row.credit = r.amount.sign() < 0 ? "CR" : "";
        receiptLine(history, open, r, row);
        listing.rows.push_back(std::move(row));
    }
    return listing;
}

std::vector<BankChoice> depositBanks(db::Session& session, std::string_view company,
                                     bool withDefault) {
    std::vector<BankChoice> banks;
    for (const ledger::AccountChoice& c : ledger::bankAccountChoices(session, trimRight(company)))
        banks.push_back({c.account, leftChars(c.description, 30)});
    // The DEFAULT entry carries an empty account. Passed on as the chosen bank it means no choice,
    // so each receipt goes to its own bank or, lacking one, to the default account.
    if (withDefault) banks.push_back({"", "DEFAULT"});
    return banks;
}

namespace {
// The de000 row company + "011": its record number, 0 without one.
long long bankSettingRow(db::Cursor& de000, std::string_view company) {
    // Reads the table from the top and stops at the first match, leaving the cursor there. Record
    // numbers start at 1, so 0 can stand for no row.
    const std::string c = trimRight(company);
    for (de000.goTop(); !de000.eof(); de000.skip())
        if (de000.text("dedealer") == c && de000.text("dekey") == "011") return de000.recno();
    return 0;
}
}  // namespace

std::string rememberedBank(db::Session& session, std::string_view company) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    OpenedTable de000(session, "de000", "bd_de000");
    if (bankSettingRow(*de000, company) == 0) return {};
    // The account is the first eight characters of dedata; whatever follows belongs to the same
    // row but is not returned.
    return trimRight(leftChars(de000->padded("dedata"), kAccountWidth));
}

void rememberBank(db::Session& session, std::string_view company, std::string_view account) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    OpenedTable de000(session, "de000", "bd_de000");
    const long long row = bankSettingRow(*de000, company);
    // Without a setting row the choice is simply not remembered; no row is created here.
    if (row == 0) return;
    de000->go(row);
    // The text after the eighth character is carried over unchanged. The new account is padded to
    // eight first, since a shorter one such as "1010" would otherwise pull the rest four places to
    // the left.
    const std::string rest = de000->padded("dedata").substr(kAccountWidth);
    de000->replace(
        "dedata",
        trimRight(utf8::padBytesWhole(leftChars(account, kAccountWidth), kAccountWidth) + rest));
}

// --- the lines of a deposit ------------------------------------------------------

const char* DepositSetup::defaultBankField() const {
    // Gives the field's name and not its account, so that a line built from an unfilled default
    // can be reported by the field that has to be filled in.
    return trimmed(company.country) == "USA" ? "gl504" : "gl503";
}

std::string DepositSetup::defaultBank() const {
    return accounts.account(defaultBankField());
}

// Falls back to the default bank's field when gl5f2 is empty. The name follows the fallback, so an
// unfilled account is reported under the field that was really consulted.
const char* DepositSetup::adjustmentField() const {
    return accounts.account("gl5f2").empty() ? defaultBankField() : "gl5f2";
}

std::string DepositSetup::adjustmentAccount() const {
    return accounts.account(adjustmentField());
}

bool DepositSetup::integrationReady() const {
    return integrationSwitch;
}

// Without an integration record the accounts keep their initial state, and the switch is read
// independently of them. The switch can therefore be on while defaults are missing, which
// depositRun reports through unnamedFields.
DepositSetup readDepositSetup(db::Session& session, const DepositCompany& company) {
    DepositSetup setup;
    setup.company = company;
    if (const auto record = ledger::readIntegrationRecord(session, company.code))
        setup.accounts = *record;
    setup.integrationSwitch = shell::ledgerIntegrationOn(session);
    return setup;
}

namespace {

// A pending line before its final sign. Credits are held with the receipt's sign and negated when
// the lines are built; debits are taken over as they are.
struct Entry {
    std::string account;
    Decimal amount;
    std::string control;
    Date date;
    std::string description;
    std::string field = {};  // the default the account came from
};

// The merge rule: an entry with the same account, no control number on
// either side and the same text absorbs the amount; otherwise a new entry.
void merge(std::vector<Entry>& list, const std::string& account, const Decimal& amount,
           const std::string& control, Date date, const std::string& text,
           const std::string& field = {}) {
    // An amount with a control number skips the search and gets its own line, even beside an entry
    // with the same number. When entries do merge, the date and field of the first one stay.
    if (control.empty())
        for (Entry& e : list)
            if (e.account == account && e.control.empty() && e.description == text) {
                e.amount += amount;
                return;
            }
    list.push_back({account, amount, control, date, text, field});
}

// Per-account entries merge on the account alone.
void mergeOnAccount(std::vector<Entry>& list, const std::string& account, const Decimal& amount,
                    Date today, const std::string& field) {
    // Only entries with an empty description absorb here, so a bank total never swallows a debit
    // that merge added with its own text. Receipts of 10, 20 and 30 for one bank end as one entry
    // of 60, whose text is filled in later from the run's description.
    for (Entry& e : list)
        if (e.account == account && e.control.empty() && e.description.empty()) {
            e.amount += amount;
            return;
        }
    list.push_back({account, amount, "", today, "", field});
}

}  // namespace

DepositRun depositRun(db::Session& session, const DepositSetup& setup,
                      const std::vector<WaitingReceipt>& receipts, const DepositChoice& choice) {
    DepositRun run;
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    const std::string company = trimRight(setup.company.code);
    const std::string pickBank = trimRight(choice.bank);
    const std::string defaultBank = setup.defaultBank();
    // Only customer receipts without a receivable account of their own are looked up, since the
    // others never need their applications.
    std::set<long long> syncIds;
    for (const WaitingReceipt& r : receipts)
        if (r.syncId != 0 && !r.nonCustomer() && trimRight(r.receivable).empty())
            syncIds.insert(r.syncId);
    const auto apps = applications(session, company, syncIds);
    Customers customers(session, company);

    std::vector<Entry> credits, debits;
    // Gathers the part of the receipts that no application assigns to a receivable account. A
    // receipt of 100 with applications of 60 and 30 leaves 10 here, which becomes a credit to the
    // gl505 account.
    Decimal control;
    Date lastDate;
    std::string lastText;
    bool loneNonCustomer = false;
    // Totals per bank in order of first appearance. Non-customer receipts are included, unlike in
    // the debit lines, and postDeposit writes its bank items from these totals.
    const auto addBank = [&](const std::string& account, const Decimal& amount) {
        for (BankTotal& b : run.banks)
            if (b.account == account) {
                b.amount += amount;
                return;
            }
        run.banks.push_back({account, amount});
    };
    for (const WaitingReceipt& r : receipts) {
        ++run.selected;
        const std::string ownBank = trimRight(r.bank);
        // The picked bank wins over the receipt's own, and that wins over the default.
        // depositBanksNote repeats this order to explain the result, so the two have to change
        // together.
        const std::string bank =
            !pickBank.empty() ? pickBank : (!ownBank.empty() ? ownBank : defaultBank);
        // Named only when the default account is used. An empty default is then reported by its
        // field name and not as a blank account.
        const std::string bankField =
            pickBank.empty() && ownBank.empty() ? setup.defaultBankField() : "";
        const std::string written = trimmed(r.name);
        std::string text;
        std::string controlNumber;
        if (r.nonCustomer()) {
            text = written + " - " + r.payment;
        } else {
            const Customer& c = customers.of(r.customer);
            if (!written.empty())
                text = written + " - " + r.payment;
            else if (c.found)
                text = c.name + " - " + r.payment;
            else
                text = "{" + utf8::padBytesWhole(r.customer, kCustomerWidth) + "} - " + r.payment;
            // The stock number is the control number of a receipt with an empty flag. The repair
            // order rule comes second, so where both apply the customer number replaces it.
            if (c.found && r.flag.empty()) controlNumber = c.stock;
            if (c.found && r.repairOrder() && setup.company.customerControlNumbers)
                controlNumber = trimmed(c.number);
        }
        // Overwritten for each receipt, and so meaningful only when exactly one was selected;
        // run.selected == 1 is tested before these values are used.
        lastText = text;
        loneNonCustomer = r.nonCustomer();
        // A non-customer receipt counts in the bank total and in the number selected, then stops
        // here: it makes no ledger line, and lastDate is not set from it.
        if (r.nonCustomer()) {
            addBank(bank, r.amount);
            continue;
        }
        lastDate = r.date;
        const std::string receivable = trimRight(r.receivable);
        if (receivable.empty()) {
            control += r.amount;
            // Sync id 0 is sent straight to the not-found case. The whole amount then stays in
            // control.
            const auto at = r.syncId == 0 ? apps.end() : apps.find(r.syncId);
            if (at != apps.end())
                for (const Application& a : at->second) {
                    const std::string account = trimRight(a.receivable);
                    // An application without a receivable account is passed over before the
                    // subtraction, so its amount stays in control and the credits still add up to
                    // the receipt.
                    if (account.empty()) continue;
                    control -= a.amount;
                    merge(credits, account, a.amount, controlNumber,
                          controlNumber.empty() ? choice.today : a.date, text);
                }
        } else {
            merge(credits, receivable, r.amount, controlNumber,
                  controlNumber.empty() ? choice.today : r.date, text);
        }
        addBank(bank, r.amount);
        // One debit per bank account is made on request, and always for receipts that fall to the
        // default bank. Otherwise each debit keeps its receipt's text and control number.
        if (choice.perAccount || (ownBank.empty() && pickBank.empty()))
            mergeOnAccount(debits, bank, r.amount, choice.today, bankField);
        else
            merge(debits, bank, r.amount, controlNumber,
                  controlNumber.empty() ? choice.today : r.date, text, bankField);
    }

    const bool single = run.selected == 1;
    run.description = single ? lastText : kCashReceipts;
    // Later rules override earlier ones: the base date, then the To date, then the lone receipt's
    // rule, then the deposit date. With a To date of the 31st and no deposit date, several
    // receipts are dated the 31st, while a single customer receipt of the 12th keeps the 12th.
    const auto lineDate = [&](Date base) {
        Date d = base;
        if (!choice.toDate.isEmpty()) d = choice.toDate;
        if (single) {
            if (loneNonCustomer)
                d = !choice.toDate.isEmpty() ? choice.toDate : choice.today;
            else
                d = lastDate;
        }
        if (!choice.depositDate.isEmpty()) d = choice.depositDate;
        return d;
    };
    run.itemDate = lineDate(choice.today);
    // Entries merged on the account alone have no text of their own and take the run's
    // description: the lone receipt's text, or the general title for several receipts.
    const auto describe = [&](const Entry& e) {
        return !e.description.empty() ? e.description : run.description;
    };
    // A negative amount is a credit and a positive one a debit; postDeposit splits the lines on
    // that sign. Control is positive when receipts exceed their applications, hence the negation.
    if (!control.isZero())
        run.lines.push_back({setup.accounts.account("gl505"), -control, "REC", run.description, "",
                             lineDate(choice.today), false, "gl505"});
    for (const Entry& e : credits)
        if (!e.account.empty() && !e.amount.isZero())
            run.lines.push_back(
                {e.account, -e.amount, "REC", describe(e), e.control, lineDate(e.date)});
    // Unlike the credits, a debit with an empty account is kept. It carries the default's field
    // name, so the gap shows up in unnamedFields instead of silently dropping one side of the
    // entry.
    for (const Entry& e : debits)
        if (!e.amount.isZero())
            run.lines.push_back({e.account, e.amount, "REC", describe(e), e.control,
                                 lineDate(e.date), false, e.field});
    // The adjustment adds two lines of opposite sign, so it leaves the sum of the lines unchanged.
    // An adjustment of 5 gives -5 on the adjustment account and 5 on the default bank.
    if (!choice.adjustment.isZero()) {
        run.lines.push_back({setup.adjustmentAccount(), -choice.adjustment, "ADJ", kCashReceipts,
                             "", lineDate(choice.today), true, setup.adjustmentField()});
        run.lines.push_back({defaultBank, choice.adjustment, "ADJ", kCashReceipts, "",
                             lineDate(choice.today), true, setup.defaultBankField()});
    }
    run.unnamedFields = ledger::unnamedFields(run.lines);
    // Each account is looked up once however many lines use it. An empty account without a field
    // name is not skipped below and ends up among the missing ones, where postDeposit prints it as
    // (blank).
    std::set<std::string> seen;
    for (const DepositLine& l : run.lines) {
        if (l.account.empty() && !l.field.empty()) continue;  // told by unnamedFields
        if (!seen.insert(l.account).second) continue;
        if (!inChart(session, company, l.account)) run.missingAccounts.push_back(l.account);
    }
    return run;
}

std::vector<ledger::SheetLine> sheetLinesOf(const DepositRun& run) {
    std::vector<ledger::SheetLine> lines;
    for (const DepositLine& l : run.lines)
        lines.push_back({l.account, l.description, l.amount, l.adjustment, l.field});
    return lines;
}

// Tells the number the counter would give next without using it up: a counter at 10041 returns
// 10042 and stays at 10041. postDeposit draws its own number, so the one on a sheet is a forecast
// and can be overtaken.
long long forecastBatch(db::Session& session, std::string_view company) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    OpenedTable bc001(session, "bc001", "bd_bc001");
    bc001->setOrder("BC001A");
    const std::string c = trimRight(company);
    if (bc001->seek(utf8::padBytesWhole(c, kCompanyWidth) + "002") && bc001->text("bc100") == c) {
        long long counter = bc001->integer("bc102");
        // At 999999 the counter is set back to 10000 and 10001 is returned, which keeps the number
        // within six digits. This reset is written to the table, as is the row appended below when
        // the company has none, so the call is not purely a read.
        if (counter >= 999999) {
            bc001->replace("bc102", 10000LL);
            counter = 10000;
        }
        return counter + 1;
    }
    bc001->append({{"bc100", Value::character(c)},
                   {"bc101", Value::character("002")},
                   {"bc102", Value::numeric(Decimal::fromInt(10000))}});
    return 10001;
}

// Batch 10042 is shown as 010042, and the day gets two digits as well. An empty date leaves
// nothing after "DATE: ".
std::string sheetBatchLine(long long batch, Date date) {
    std::string number = std::to_string(batch);
    if (number.size() < 6) number.insert(0, 6 - number.size(), '0');
    std::string when;
    if (!date.isEmpty())
        when = twoDigits(date.day()) + "-" + monthAbbreviation(date.month()) + "-" +
               std::to_string(date.year());
    return "BATCH #" + number + "     DATE: " + when;
}

// --- the posting ------------------------------------------------------------------

std::vector<std::string> lockAccountsOf(db::Session& session, const DepositSetup& setup,
                                        const WaitingReceipt& r, std::string_view bank) {
    // Lists the accounts one receipt touches: its receivable, or those of its applications when it
    // has none, and then a bank. The same account can appear more than once.
    std::vector<std::string> accounts;
    const std::string receivable = trimRight(r.receivable);
    if (receivable.empty()) {
        if (r.syncId != 0) {
            const auto apps = applications(session, setup.company.code, {r.syncId});
            const auto at = apps.find(r.syncId);
            if (at != apps.end())
                for (const Application& a : at->second)
                    if (!trimRight(a.receivable).empty())
                        accounts.push_back(trimRight(a.receivable));
        }
    } else {
        accounts.push_back(receivable);
    }
    // The receipt's own bank is listed even when another is chosen. A chosen bank is not added
    // here; documentAccounts passes it on once, after all the receipts.
    const std::string own = trimRight(r.bank);
    if (own.empty() && trimRight(bank).empty())
        accounts.push_back(setup.defaultBank());
    else if (!own.empty())
        accounts.push_back(own);
    return accounts;
}

namespace {

// The ticked rows as they stand now; none when one of them is gone, another
// company's or changed since it was listed.
std::optional<std::vector<WaitingReceipt>> currentRows(db::Session& session,
                                                       std::string_view company,
                                                       const std::vector<WaitingReceipt>& ticked) {
    db::Session::SettingsGuard guard(session);
    // Deleted rows are made visible on purpose, so that a receipt removed since the listing can be
    // reached by its number and recognised by isDeleted.
    session.setDeleted(false);
    OpenedTable ar004(session, "ar004", "bd_ar004c");
    std::vector<WaitingReceipt> rows;
    const long long count = ar004->recordCount();
    for (const WaitingReceipt& listed : ticked) {
        // A record number outside the table is refused before go is called with it.
        if (listed.recno < 1 || listed.recno > count) return std::nullopt;
        ar004->go(listed.recno);
        if (ar004->isDeleted()) return std::nullopt;
        WaitingReceipt now = readReceipt(*ar004);
        // Any difference in a compared field, or a row of another company, rejects the whole
        // selection and not just the one receipt.
        if (now != listed || now.company != trimRight(company)) return std::nullopt;
        rows.push_back(std::move(now));
    }
    // Posting works in record order whatever order the rows arrived in. BankDepositHost::ticked
    // sorts the same way, so the sheet and the posting merge entries and pick the last receipt
    // alike.
    std::sort(rows.begin(), rows.end(),
              [](const WaitingReceipt& a, const WaitingReceipt& b) { return a.recno < b.recno; });
    return rows;
}

void removeReceipts(db::Session& session, const std::vector<WaitingReceipt>& rows) {
    OpenedTable ar004(session, "ar004", "bd_ar004r");
    for (const WaitingReceipt& r : rows) {
        ar004->go(r.recno);
        // Blanking the company code takes the row out of every search by company, even one that
        // sees deleted rows. The record itself stays, so the record numbers of the other receipts
        // do not shift.
        ar004->replace("ar400", "");
        ar004->markDeleted();
    }
}

void stampLines(db::Session& session, std::string_view company,
                const std::vector<WaitingReceipt>& rows, const std::string& batch) {
    for (const bool history : {false, true}) {
        const std::string p = history ? "ar2" : "ar1";
        OpenedTable lines(session, history ? "ar002" : "ar001", "bd_stamp");
        lines->setOrder(history ? "AR002S" : "AR001S");
        // Record numbers are gathered first and written afterwards, so no replace happens while
        // the cursor is still walking the index.
        std::vector<long long> stamped;
        for (const WaitingReceipt& r : rows) {
            if (r.syncId == 0) continue;
            for (lines->seek(syncKey(company, r.syncId)); !lines->eof(); lines->skip()) {
                if (lines->text(p + "00") != trimRight(company) ||
                    lines->integer(p + "13") != r.syncId)
                    break;
                stamped.push_back(lines->recno());
            }
        }
        for (long long recno : stamped) {
            lines->go(recno);
            lines->replace(p + "15", batch);
        }
    }
}

}  // namespace

DepositPosting postDeposit(db::Session& session, const DepositSetup& setup,
                           const std::vector<WaitingReceipt>& ticked, const DepositChoice& choice,
                           ledger::FiscalYear year, int period) {
    DepositPosting result;
    const std::string company = trimRight(setup.company.code);
    // Every return before the commit abandons the whole unit, including the batch number drawn in
    // it. That is why the refusals below also clear result.batchNumber.
    db::Session::Transaction unit(session);
    // The lock comes before the rows are read again. If two users ticked the same receipt, the one
    // who gets here second finds it deleted and is told that the receipts have changed, so it is
    // not posted twice.
    db::holdWriteLock(session, "ar004");
    const auto rows = currentRows(session, company, ticked);
    if (!rows) {
        result.messages.push_back({kReceiptsChanged, 16, "Warning", false});
        return result;
    }
    result.integrationOn = setup.integrationReady();
    result.batchNumber = ledger::get_batch_number(session, company, shell::Drawer::OtherScreen);
    // With integration off, a batch number is still drawn and the receipts are still removed, but
    // no ledger lines, bank items or batch stamps are written.
    if (result.integrationOn) {
        const DepositRun run = depositRun(session, setup, *rows, choice);
        // Unfilled default accounts are reported before accounts missing from the chart. Either
        // refusal ends the posting before post_gl_batch is reached.
        if (!run.unnamedFields.empty()) {
            result.messages.push_back(ledger::integrationAccountsMissingMessage(run.unnamedFields));
            result.batchNumber.clear();
            return result;
        }
        if (!run.missingAccounts.empty()) {
            std::string text =
                "[ SYSTEM INTEGRITY ]\nTHESE G/L CODES ARE NOT IN THE CHART OF ACCOUNTS:";
            for (const std::string& account : run.missingAccounts)
                text += "\n" + (account.empty() ? std::string("(blank)") : account);
            text += "\nNOTHING WAS POSTED";
            result.messages.push_back({text, 16, "Warning", false});
            result.batchNumber.clear();
            return result;
        }
        // Stays 0 when the run has no ledger lines, for instance when all receipts are
        // non-customer ones. The bank items are still written then, with 0 as their sync id.
        long long syncId = 0;
        if (!run.lines.empty()) {
            ledger::PostingContext context;
            context.company = company;
            context.userId = trimmed(setup.company.userId);
            context.dealerType = setup.company.dealerType;
            context.retainedEarnings = setup.accounts.retainedEarnings;
            context.integrationOn = setup.integrationSwitch;
            context.vehicleInventory = setup.company.vehicleInventory;
            context.drawer = shell::Drawer::OtherScreen;
            ledger::GlBatch batch;
            batch.year = year;
            batch.period = period;
            batch.batchNumber = result.batchNumber;
            for (const DepositLine& l : run.lines) {
                ledger::EntryLine e;
                e.date = l.date;
                e.type = l.type;
                e.description = l.description;
                e.controlNumber = l.controlNumber;
                // The signed amount becomes one side of an entry, always positive: -25.00 turns
                // into a credit of 25.00, and 25.00 into a debit.
                if (l.amount.sign() >= 0) {
                    e.debitAccount = l.account;
                    e.debitAmount = l.amount;
                } else {
                    e.creditAccount = l.account;
                    e.creditAmount = -l.amount;
                }
                batch.lines.push_back(std::move(e));
            }
            ledger::PostingChecks checks;
            checks.integration = true;
            checks.closedPeriod = true;
            checks.balance = true;
            checks.accountLocks = true;
            const ledger::PostingResult posted =
                ledger::post_gl_batch(session, context, batch, checks);
            // A refused batch hands its messages to the caller and returns without a commit, so
            // the receipts stay in the waiting list.
            if (!posted.posted) {
                result.messages = posted.messages;
                result.batchNumber.clear();
                return result;
            }
            syncId = posted.syncId;
        }
        {
            OpenedTable gl006(session, "gl006", "bd_gl006");
            // The adjustment goes into the first bank item written and is then cleared. Totals of
            // 100 and 50 with an adjustment of 5 give items of 105 and 50. A bank whose total is
            // zero gets no item and does not use the adjustment up.
            Decimal adjustment = choice.adjustment;
            for (const BankTotal& b : run.banks) {
                if (b.amount.isZero()) continue;
                gl006->append(
                    {{"gl600", Value::character(company)},
                     {"gl601", Value::character("DEPOSIT RECEIVED BY BANK")},
                     {"gl602", Value::date(run.itemDate)},
                     {"gl603", Value::character(result.batchNumber)},
                     {"gl604", Value::character(leftChars(run.description, kBankItemText))},
                     {"gl605", Value::numeric(b.amount + adjustment)},
                     {"gl607", Value::character(b.account)},
                     {"gl609", Value::numeric(Decimal::fromInt(syncId))}});
                adjustment = Decimal();
                ++result.bankItems;
            }
        }
        stampLines(session, company, *rows, result.batchNumber);
        result.lines = run.lines;
    }
    // Done after the ledger, bank and stamping work but in the same transaction, so a failure
    // before the commit leaves the receipts waiting.
    removeReceipts(session, *rows);
    unit.commit();
    result.posted = true;
    for (const WaitingReceipt& r : *rows) result.removed.push_back(r.recno);
    return result;
}

int changeReceiptDates(db::Session& session, std::string_view company,
                       const std::vector<WaitingReceipt>& ticked, Date date) {
    const std::string c = trimRight(company);
    std::set<long long> syncIds;
    // Rows are found by sync id alone, so a ticked receipt without one is not reached and its date
    // stays as it is.
    for (const WaitingReceipt& r : ticked)
        if (r.syncId != 0) syncIds.insert(r.syncId);
    // Counts rows over all four tables, not receipts. One receipt with one open line and two
    // applications counts as 4.
    int changed = 0;
    db::Session::Transaction unit(session);
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    // The same change is made in four tables that differ in their names, order and fields. One
    // commit covers them all, so a receipt, its lines and its applications cannot end up with
    // different dates halfway.
    const struct {
        const char *table, *tag, *companyField, *syncField, *dateField;
    } tables[] = {{"ar001", "AR001S", "ar100", "ar113", "ar105"},
                  {"ar002", "AR002S", "ar200", "ar213", "ar205"},
                  {"ar004", "AR004A", "ar400", "ar406", "ar402"},
                  {"ar005", "AR005A", "ar500", "ar507", "ar503"}};
    for (const auto& t : tables) {
        OpenedTable rows(session, t.table, "bd_dates");
        rows->setOrder(t.tag);
        // The rows are collected before any date is replaced, so the walk along the index is
        // finished by the time the writes begin.
        std::vector<long long> found;
        for (long long sync : syncIds)
            for (rows->seek(syncKey(c, sync)); !rows->eof(); rows->skip()) {
                if (rows->text(t.companyField) != c || rows->integer(t.syncField) != sync) break;
                found.push_back(rows->recno());
            }
        for (long long recno : found) {
            rows->go(recno);
            rows->replace(t.dateField, date);
            ++changed;
        }
    }
    unit.commit();
    return changed;
}

std::optional<ledger::LedgerMessage> depositDateRefusal(Date date, Date today,
                                                        std::string_view userId) {
    if (date.isEmpty())
        return ledger::LedgerMessage{"[ DEPOSIT DATE ]\nTHE DATE OF THE DEPOSIT IS REQUIRED", 16,
                                     "Warning", true};
    // Applies to supervisors as well, since it is tested before the user is looked at. With today
    // the 1st, the 16th is accepted and the 17th refused.
    if (date > today.addDays(15))
        return ledger::LedgerMessage{"[ DEPOSIT DATE ]\nTHE DATE OF THE DEPOSIT MAY BE AT MOST 15 "
                                     "DAYS AFTER TODAY: " +
                                         dtoc(today.addDays(15), {.century = true}) +
                                         " AT THE LATEST",
                                     16, "Warning", true};
    const std::string lines =
        "[ DEPOSIT DATE ]\nTHE CALENDAR YEAR OF THE DATE ENTERED IS NOT CONSISTANT AND REQUIRES "
        "TO BE VERIFIED BEFORE PROCEEDING";
    // A supervisor is spared the 60-day limit and held only to the year 1980 or later. Both
    // branches return, so the test below is reached by other users alone.
    if (framework::isSupervisor(QString::fromUtf8(userId.data(), qsizetype(userId.size())))) {
        if (date.year() < 1980) return ledger::LedgerMessage{lines, 16, "Warning", true};
        return std::nullopt;
    }
    // Exactly 60 days back is still accepted: on 30 June, 1 May passes and 30 April is refused.
    if (date < today.addDays(-60))
        return ledger::LedgerMessage{lines + "\n\nUSER-ID: 'SUPERVISOR'  {ABILITY TO OVERRIDE}", 16,
                                     "Warning", true};
    return std::nullopt;
}

std::optional<ledger::LedgerMessage> depositBankRefusal(const DepositSetup& setup,
                                                       const std::vector<WaitingReceipt>& ticked,
                                                       std::string_view chosenBank,
                                                       bool bankListEmpty) {
    // A chosen bank or a default account gives every receipt somewhere to go, so the receipts need
    // checking only when both are empty.
    if (!trimRight(chosenBank).empty() || !setup.defaultBank().empty()) return std::nullopt;
    // Non-customer receipts are left out of the test, as depositRun makes no debit line for them.
    const bool homeless = std::any_of(ticked.begin(), ticked.end(), [](const WaitingReceipt& r) {
        return !r.nonCustomer() && trimRight(r.bank).empty();
    });
    if (!homeless) return std::nullopt;
    std::string text = "Choose the bank the deposit goes to.";
    if (bankListEmpty) text += "\n" + std::string(ledger::kEmptyBankListHint);
    return ledger::LedgerMessage{text, 48, "Warning", false};
}

std::string depositBanksNote(const DepositSetup& setup, const std::vector<WaitingReceipt>& ticked,
                             std::string_view chosenBank) {
    enum class Why { Chosen, Own, Default };
    struct Group {
        std::string bank;
        Why why;
        Decimal amount;
        int receipts = 0;
    };
    // Grouped by bank and by reason together, in order of first appearance. If 1010 is one
    // receipt's own bank and also the default of another, the note has two parts for it, such as
    // "150.00 to bank 1010, the receipt's own; 20.00 to bank 1010, the default bank (the receipt
    // names none)".
    std::vector<Group> groups;
    const std::string chosen = trimRight(chosenBank);
    const std::string defaultBank = setup.defaultBank();
    for (const WaitingReceipt& r : ticked) {
        const std::string own = trimRight(r.bank);
        const Why why = !chosen.empty() ? Why::Chosen : !own.empty() ? Why::Own : Why::Default;
        const std::string bank = why == Why::Chosen ? chosen : why == Why::Own ? own : defaultBank;
        auto at = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.bank == bank && g.why == why;
        });
        if (at == groups.end()) at = groups.insert(groups.end(), Group{bank, why, Decimal(), 0});
        at->amount += r.amount;
        ++at->receipts;
    }
    std::string note;
    for (const Group& g : groups) {
        const bool one = g.receipts == 1;
        std::string part = g.amount.toString(2) + " to bank " + g.bank + ", ";
        switch (g.why) {
            case Why::Chosen:
                part += "the bank chosen";
                break;
            case Why::Own:
                part += one ? "the receipt's own" : "the receipts' own";
                break;
            case Why::Default:
                part += one ? "the default bank (the receipt names none)"
                            : "the default bank (the receipts name none)";
                break;
        }
        note += (note.empty() ? "" : "; ") + part;
    }
    return note;
}

int reprintInternalCopies(db::Session& session, const ReprintCompany& company,
                          const std::vector<PickRow>& rows,
                          const std::function<void(const std::string& layout)>& preview) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    const std::string c = trimRight(company.code);
    bool draftForms = false;
    {
        OpenedTable de001(session, "de001", "bd_de001");
        de001->goTop();
        // An empty settings table leaves draftForms false.
        if (!de001->eof()) draftForms = de001->logical("de1l4");
    }
    int printed = 0;
    for (const PickRow& row : rows) {
        if (!row.ticked || trimRight(row.invoice).empty()) continue;
        long long recno = 0;
        std::string type;
        {
            // The history table is opened in a scope of its own, so it is released before the
            // print preparation runs; only the record number and the type are carried out.
            OpenedTable history(session, "oe001h", "bd_oe001h");
            history->setOrder("OE001A");
            // The key holds seven characters of the invoice number, and the full number is
            // compared afterwards. A longer number that merely begins like a stored one is
            // therefore skipped.
            if (!history->seek(utf8::padBytesWhole(c, kCompanyWidth) +
                               utf8::padBytesWhole(leftChars(row.invoice, 7), 7)) ||
                history->text("oe100") != c ||
                trimRight(history->text("oe101")) != trimRight(row.invoice))
                continue;
            recno = history->recno();
            type = history->text("oe146");
        }
        std::string number = std::to_string(recno);
        // A fixed 15-character text: "H", the record number right-aligned in eight, then six
        // blanks. Record 345 gives "H", five blanks, "345" and six blanks.
        const std::string filter = "H" + std::string(8 - std::min<size_t>(8, number.size()), ' ') +
                                   number + std::string(6, ' ');
        Oe600Request request;
        request.company = c;
        request.title = "INTERNAL COPY";
        request.word = "INVOICE";
        request.history = "H";
        request.taxCompany = company.tax;
        Oe600Amounts amounts;
        // Types PT and RT are prepared by oe602 and always use layout OE200. The others go through
        // oe600a, with a layout chosen from the company's settings.
        const bool parts = type == "PT" || type == "RT";
        const bool prepared = parts ? oe602(session, request, filter, amounts)
                                    : oe600a(session, request, filter, amounts);
        const std::string layout =
            parts ? std::string("OE200")
                  : invoiceLayout(company.dealerType, draftForms, company.option61);
        // Previewed and counted only when the preparation succeeded, a layout is known and the
        // detail cursor has rows. The return value can therefore be lower than the number of
        // ticked rows.
        if (prepared && !layout.empty() && session.isOpen(kPrintDetail) &&
            !session.cursor(kPrintDetail).eof()) {
            session.select(kPrintDetail);
            preview(layout);
            ++printed;
        }
        // Runs for each prepared invoice, previewed or not, so that its cursors are not left over
        // for the next one.
        closeOe600(session);
    }
    return printed;
}

// --- the listings -------------------------------------------------------------

namespace {

// Creates a cursor with exactly one row for the page heading; its last field is left blank. The
// two listings pass different widths, and the address is cut to the width passed.
void makeHeader(db::Session& session, const std::string& alias, const DepositCompany& company,
                size_t addressWidth, size_t lastWidth) {
    db::Cursor& header = session.createCursor(
        alias, db::TableDecl(alias, {F::character("rpt100", 60), F::character("rpt101", 45),
                                     F::character("rpt102", addressWidth),
                                     F::character("rpt103", lastWidth)}));
    header.appendValues(
        {Value::character("CASH RECEIPTS JOURNAL"), Value::character(leftChars(company.name, 45)),
         Value::character(leftChars(company.address, addressWidth)), Value::character("")});
}

db::TableDecl receiptsDecl(const std::string& alias) {
    return db::TableDecl(
        alias, {F::character("ar501", 17), F::character("vin", 17), F::character("ar502", 7),
                F::date("ar503"), F::numeric("ar504", 10, 2), F::character("ar505", 3),
                F::character("ar506", 10), F::character("cname", 50)});
}

struct ReceiptsRow {
    std::string customer, vin, invoice;
    Date date;
    Decimal amount;
    std::string currency, payment, name;
};

void fillReceipts(db::Session& session, std::vector<ReceiptsRow> rows) {
    // Sorted by invoice number as text of seven characters, so rows with a blank invoice come
    // first. Rows of the same invoice keep the order in which they were collected.
    std::stable_sort(rows.begin(), rows.end(), [](const ReceiptsRow& a, const ReceiptsRow& b) {
        return utf8::padBytesWhole(a.invoice, 7) < utf8::padBytesWhole(b.invoice, 7);
    });
    db::Cursor& receipts = session.createCursor("Receipts", receiptsDecl("Receipts"));
    for (const ReceiptsRow& r : rows)
        receipts.appendValues({Value::character(leftChars(r.customer, 17)),
                               Value::character(leftChars(r.vin, 17)),
                               Value::character(leftChars(r.invoice, 7)), Value::date(r.date),
                               Value::numeric(r.amount), Value::character(leftChars(r.currency, 3)),
                               Value::character(leftChars(trimRight(r.payment), 10)),
                               Value::character(leftChars(r.name, 50))});
    // Appending leaves the cursor at the end, so it is put back on the first row for the reader
    // that follows.
    receipts.goTop();
}

void closeIfOpen(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
}

}  // namespace

long long buildDepositListing(db::Session& session, const DepositCompany& company,
                              const std::vector<PickRow>& rows, const Decimal& adjustment) {
    makeHeader(session, "headerX", company, 100, 100);
    db::Cursor& detail = session.createCursor(
        "detailX", db::TableDecl("detailX", {F::numeric("lncashadjustment", 10, 2)}));
    detail.appendValues({Value::numeric(adjustment)});
    std::vector<ReceiptsRow> taken;
    // Every row passed in is listed, ticked or not; a caller who wants only the ticked ones has to
    // filter them first. The return value is the number of these rows.
    for (const PickRow& p : rows)
        taken.push_back({p.receipt.customer, p.vehicle, p.invoice, p.receipt.date, p.receipt.amount,
                         p.receipt.currency, p.receipt.payment, p.payer});
    fillReceipts(session, std::move(taken));
    session.select("Receipts");
    return static_cast<long long>(rows.size());
}

void closeDepositListing(db::Session& session) {
    for (const char* alias : {"headerX", "detailX", "Receipts"}) closeIfOpen(session, alias);
}

std::optional<long long> oe610(db::Session& session, const DepositCompany& company) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    const std::string c = trimRight(company.code);
    long long receiptCount = 0;
    std::vector<ReceiptsRow> taken;
    {
        OpenedTable ar004(session, "ar004", "bd_ar004n");
        // Counted before the applications are read. This count of the receipts table is what the
        // function returns, not the number of rows in the listing.
        receiptCount = ar004->recordCount();
    }
    {
        Customers customers(session, c);
        OpenedTable ar005(session, "ar005", "bd_ar005j");
        const long long bound = ar005->recordCount();
        for (ar005->goTop(); !ar005->eof(); ar005->skip()) {
            if (ar005->recno() > bound) break;
            // Only the company's applications marked "X" in ar508 are listed. A customer not on
            // file appears with the customer text in the vehicle column and a blank name.
            if (ar005->text("ar500") != c || trimmed(ar005->text("ar508")) != "X") continue;
            ReceiptsRow r;
            r.customer = ar005->text("ar501");
            const Customer& cu = customers.of(r.customer);
            r.vin = cu.found ? cu.vehicle : r.customer;
            r.name = cu.found ? cu.name : std::string();
            r.invoice = ar005->text("ar502");
            r.date = ar005->date("ar503");
            r.amount = ar005->decimal("ar504");
            r.currency = ar005->text("ar505");
            r.payment = ar005->text("ar506");
            taken.push_back(std::move(r));
        }
    }
    // Leaves before any cursor is created, so with an empty result there is nothing to close.
    if (taken.empty()) return std::nullopt;
    makeHeader(session, "header1", company, 120, 120);
    fillReceipts(session, std::move(taken));
    session.select("Receipts");
    return receiptCount;
}

void closeOe610(db::Session& session) {
    // The alias Receipts is shared with the deposit listing, so closing either listing also closes
    // the rows of the other. Aliases that are not open are skipped.
    for (const char* alias : {"header1", "Receipts"}) closeIfOpen(session, alias);
}

// --- the host of the journal panel -------------------------------------------------

BankDepositHost::BankDepositHost(DepositCompany company, Date today)
    : company_(std::move(company)), today_(today) {
    choice.today = today;
}

void BankDepositHost::tickAll(bool on) {
    for (PickRow& r : rows_) r.ticked = on;
}

Decimal BankDepositHost::total() const {
    // Starts from the adjustment, so ticked receipts of 100 and 50 with an adjustment of 5 give
    // 155, and with nothing ticked the total is the adjustment alone.
    Decimal total = choice.adjustment;
    for (const PickRow& r : rows_)
        if (r.ticked) total += r.receipt.amount;
    return total;
}

// Returns copies of the receipts as they were listed. postDeposit compares these copies with the
// table, so they must not be refreshed in between.
std::vector<WaitingReceipt> BankDepositHost::ticked() const {
    std::vector<WaitingReceipt> ticked;
    for (const PickRow& r : rows_)
        if (r.ticked) ticked.push_back(r.receipt);
    std::sort(ticked.begin(), ticked.end(),
              [](const WaitingReceipt& a, const WaitingReceipt& b) { return a.recno < b.recno; });
    return ticked;
}

std::optional<long long> BankDepositHost::listing(db::Session& session,
                                                  const ledger::ListingRequest& request) {
    ListingFilter filter;
    filter.from = request.start;
    filter.to = request.end;
    filter.bank = panelBank;
    filter.sort = sort;
    ReceiptListing listed = listReceipts(session, company_.code, filter);
    // The new rows replace the old ones, and earlier ticks are lost with them. The choices are set
    // even when no row was found, so they always match the latest request.
    rows_ = std::move(listed.rows);
    choice.bank = panelBank;
    choice.toDate = request.end;
    // The To date, or today when it is empty or still to come: a deposit
    // is made on a day that has come.
    choice.depositDate = request.end.isEmpty() || request.end > today_ ? today_ : request.end;
    choice.perAccount = perAccount;
    if (rows_.empty()) return std::nullopt;
    return listed.bound;
}

void BankDepositHost::documentAccounts(
    db::Session& session, const ledger::DocumentScope&,
    const std::function<bool(const std::vector<std::string>&)>& visit) {
    const DepositSetup setup = readDepositSetup(session, company_);
    // A visitor that returns false stops the walk at once, and the chosen bank is then not visited
    // either.
    for (const WaitingReceipt& r : ticked())
        if (!visit(lockAccountsOf(session, setup, r, choice.bank))) return;
    if (!trimRight(choice.bank).empty()) visit({trimRight(choice.bank)});
}

std::vector<ledger::SheetLine> BankDepositHost::sheetLines(db::Session& session,
                                                           const ledger::DocumentScope&) {
    // Taken over again here and in post, so a change of the setting after the listing still takes
    // effect.
    choice.perAccount = perAccount;
    const DepositSetup setup = readDepositSetup(session, company_);
    return sheetLinesOf(depositRun(session, setup, ticked(), choice));
}

std::optional<std::string> BankDepositHost::sheetSecondLine(db::Session& session, Date panelEnd) {
    // The deposit date comes first, then the panel's end date, then today. The batch number beside
    // it is a forecast, and asking for it can create or reset the counter row.
    const Date date = !choice.depositDate.isEmpty() ? choice.depositDate
                      : !panelEnd.isEmpty()         ? panelEnd
                                                    : today_;
    return sheetBatchLine(forecastBatch(session, company_.code), date);
}

ledger::JournalPostingResult BankDepositHost::post(db::Session& session,
                                                   const ledger::JournalPosting& posting) {
    choice.perAccount = perAccount;
    // The posting user goes into a copy, so the host keeps its own user id for later calls. An
    // empty id in the posting context leaves the host's id in place.
    DepositCompany company = company_;
    company.userId = posting.context.userId.empty() ? company_.userId : posting.context.userId;
    const DepositSetup setup = readDepositSetup(session, company);
    posting_ = postDeposit(session, setup, ticked(), choice, posting.year(), posting.period);
    // The adjustment is used once.
    if (posting_->posted) choice.adjustment = Decimal();
    ledger::JournalPostingResult result;
    result.posted = posting_->posted;
    result.messages = posting_->messages;
    // The record numbers of the removed receipts stand for the posted documents; the list is empty
    // when the posting was refused.
    result.documents = posting_->removed;
    result.batchNumber = posting_->batchNumber;
    result.journalLines = static_cast<int>(posting_->lines.size());
    // Set only after a successful posting, so a refusal is not mistaken for a deposit made without
    // the ledger. The rows are not listed again by post, so ticked() still returns the posted
    // receipts for the note below.
    result.integrationOff = posting_->posted && !setup.integrationSwitch;
    // With no deposit bank chosen each receipt keeps its own bank, or takes
    // the default one: the result says which each went to.
    if (posting_->posted && !result.integrationOff && posting_->bankItems > 0)
        result.note = depositBanksNote(setup, ticked(), choice.bank);
    return result;
}

}  // namespace torq::service

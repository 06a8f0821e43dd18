// Value lists, balances, the type rule and the writes of the account master.
#include "ledger/account_rules.h"

#include <functional>

#include "framework/marlock.h"
#include "ledger/integration_record.h"
#include "ledger/period_end_tables.h"
#include "ledger/table_access.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"

namespace torq::ledger {
namespace {

using detail::padded;
using detail::ScopedCursor;
using detail::trimmed;
using detail::trimmedRight;

// The company's rows of a table from the first order's key on, while the
// key still starts with the company.
void walkCompany(db::Cursor& cursor, const std::string& companyField, std::string_view company,
                 const std::function<void(db::Cursor&)>& visit) {
    // The padding is part of the search: a prefix seek for company "AB" without it would also stop
    // on a row of "ABC".
    const std::string key = padded(company, detail::kCompanyWidth);
    cursor.setOrder(1);
    {
        // Exact comparison goes off for the seek alone, because the key covers just the front of
        // the index entry. The guard ends with this block, so the scan and the visitor run under
        // the settings the caller chose.
        db::Session::SettingsGuard prefix(cursor.session());
        cursor.session().setExact(false);
        if (!cursor.seek(key)) return;
    }
    // Both sides are padded strings compared in full, so the test for the end of the company's
    // rows does not depend on the session's exact setting.
    const db::Condition sameCompany(
        [&](const db::Cursor& row) { return row.padded(companyField) == key; });
    cursor.scan({{}, sameCompany, true}, visit);
}

// Reads and writes of one routine see the engine's plain rules whatever the
// caller's session is set to: exact comparison on, deleted rows hidden.
class PlainSettings {
  public:
    // The guard is built before the two settings change, so what it puts back later are the
    // caller's values.
    explicit PlainSettings(db::Session& session) : guard_(session) {
        session.setExact(true);
        session.setDeleted(true);
    }

  private:
    // Its destructor restores the session on every way out, exceptions included. The routines
    // below create PlainSettings before their cursors and units of work, so those end while the
    // plain rules still hold.
    db::Session::SettingsGuard guard_;
};

// Tests 65 fields, the brought-forward value and twelve period totals of five years, and stops at
// the first that is not zero. Nothing is summed: 100.00 in period 1 and -100.00 in period 2 net to
// zero but still count as amounts.
bool anyAmount(const db::Cursor& account) {
    for (FiscalYear year : kAccountYears) {
        if (!account.decimal(broughtForwardField(year)).isZero()) return true;
        for (int p = 1; p <= 12; ++p)
            if (!account.decimal(periodTotalField(year, p)).isZero()) return true;
    }
    return false;
}

// True when `table` holds a line of the company and account in its first
// order (company + account + period + sequence).
bool hasJournalLine(db::Session& session, const std::string& table, const std::string& key) {
    db::Session::SettingsGuard guard(session);
    // The key stops after the account, short of period and sequence, so only a prefix match can
    // find a line. Whether deleted lines count is left to the caller's setting; deleteAccount
    // hides them through PlainSettings.
    session.setExact(false);
    ScopedCursor lines(session, table);
    lines->setOrder(1);
    return lines->seek(key);
}

}  // namespace

// --- value lists --------------------------------------------------------------

const std::vector<std::string>& accountTypes() {
    // Other code compares these texts literally: profitLossCodes looks for "INCOME" and "EXPENSE",
    // and the adjustment lists leave out "SHAREHOLDER'S EQUITY". A changed spelling has to be
    // changed there too, and rows already saved keep the old text in gl103.
    static const std::vector<std::string> types = {"CURRENT ASSETS",
                                                   "FIXED ASSETS",
                                                   "OTHER NON-CURRENT ASSETS",
                                                   "CURRENT LIABILITIES",
                                                   "LONG TERM LIABILITIES",
                                                   "OTHER NON-CURRENT LIABILITIES",
                                                   "SHAREHOLDER'S EQUITY",
                                                   "INCOME",
                                                   "EXPENSE"};
    return types;
}

const std::vector<std::string>& profitLossCodes(std::string_view type) {
    static const std::vector<std::string> income = {"SALES OF GOODS", "SALES OF SERVICES",
                                                    "OTHER INCOME"};
    // "COST OF SALES" and "COST OF LABOR" are also what costOfSaleProfitLoss returns and
    // costOfSaleList searches for in gl157, so the spellings must stay equal.
    static const std::vector<std::string> expense = {"SELLING EXPENSE",
                                                     "ADMINISTRATION EXPENSE",
                                                     "FACTORY EXPENSE",
                                                     "PURCHASES",
                                                     "COST OF SALES",
                                                     "COST OF LABOR",
                                                     "SALES RETURNS & ALLOWANCES",
                                                     "SALES COMMISSIONS",
                                                     "DEPRECIATION",
                                                     "AMORTIZATION",
                                                     "FINANCIAL EXPENSE",
                                                     "INCOME TAXES"};
    // A shared empty list lets the function return a reference for any type; a temporary vector
    // would leave the caller with a dangling one.
    static const std::vector<std::string> none;
    // Only surrounding blanks are forgiven. The comparison is case-sensitive, so "Income" gets the
    // empty list.
    const std::string t = trimmed(type);
    if (t == "INCOME") return income;
    if (t == "EXPENSE") return expense;
    return none;
}

const std::vector<std::string>& scheduleKinds() {
    // The blank item lets an account go without a schedule. saveAccount stores the text in gl160
    // without checking it against this list, so a respelled item no longer matches the rows saved
    // before.
    static const std::vector<std::string> kinds = {"",
                                                   "PARTS & SERVICE RECEIVABLES",
                                                   "VEHICLE RECEIVABLES",
                                                   "MANUFACTURER RECEIVABLES",
                                                   "OTHER RECEIVABLES",
                                                   "CONTRACTS IN TRANSIT",
                                                   "FINANCE RESERVE",
                                                   "WARRANTY CLAIMS",
                                                   "INTERCOMPANY ACCOUNTS",
                                                   "VEHICLE INVENTORY",
                                                   "VEHICLE INVENTORY {NEW}",
                                                   "VEHICLE INVENTORY {USED}",
                                                   "VEHICLE INVENTORY {DEMO}",
                                                   "CONSIGNMENT VEHICLES",
                                                   "LEASED VEHICLES",
                                                   "EMPLOYEE RECEIVABLES",
                                                   "LOANS ON NEW VEHICLES",
                                                   "LOANS ON USED VEHICLES",
                                                   "NOTES PAYABLE",
                                                   "ACCOUNTS PAYABLE",
                                                   "SUBLET REPAIRS",
                                                   "WARRANTY CONTRACTS PAYABLE",
                                                   "SALESPERSON COMMISSION PAYABLE",
                                                   "VEHICLE TAXES PAYABLE",
                                                   "{RMV} REGISTRY PAYABLE",
                                                   "LIEN PAYOFFS",
                                                   "LOAN PAYABLE TO SHAREHOLDERS",
                                                   "PREPAIDS"};
    return kinds;
}

const std::vector<std::string>& taxClasses() {
    // The text itself is what goes into gl1e1, so a new class has to fit that field or saveAccount
    // throws.
    static const std::vector<std::string> classes = {"",
                                                     "NON-TAXABLE OTHER INCOME",
                                                     "NON-TAXABLE EXEMPT SALES",
                                                     "NON-TAXABLE OUT-OF-PROVINCE SALES",
                                                     "NON-TAXABLE TRADE-IN VALUE ACCOUNT",
                                                     "NON-TAXABLE SALES ACCOUNT"};
    return classes;
}

// An empty result means there is no list to offer: "OTHER INCOME" gives "", and costOfSaleList
// then returns no rows, not even its blank one.
std::string costOfSaleProfitLoss(std::string_view profitLossCode) {
    const std::string code = trimmed(profitLossCode);
    if (code == "SALES OF GOODS") return "COST OF SALES";
    if (code == "SALES OF SERVICES") return "COST OF LABOR";
    return {};
}

std::vector<ListRow> currencyList(db::Session& session, std::string_view company) {
    PlainSettings plain(session);
    ScopedCursor currencies(session, "cr001");
    std::vector<ListRow> rows;
    walkCompany(*currencies, "cr100", company, [&](db::Cursor& row) {
        // A rate of exactly zero hides the currency as well as a negative one. The home currency
        // made by ensureHomeCurrency has the rate 1 and therefore appears.
        if (row.decimal("cr102") > Decimal())
            rows.push_back({row.text("cr101"), row.text("cr103")});
    });
    return rows;
}

bool ensureHomeCurrency(db::Session& session, std::string_view company, std::string_view code) {
    const std::string currency = trimmed(code);
    // A blank code ends here, before any table is opened or locked.
    if (currency.empty()) return false;
    ScopedCursor currencies(session, "cr001");
    // This first look takes no write lock, so a table that already has rows costs no waiting. The
    // count is for the whole table: a row of any other company is enough to stop the insertion.
    if (currencies->recordCount() > 0) return false;
    db::Session::Transaction unit(session);
    // Looked at again under the write lock: another copy starting at the
    // same moment may have added it.
    db::holdWriteLock(session, "cr001");
    if (currencies->recordCount() > 0) return false;
    db::FieldValues row = {{"cr100", Value::character(padded(company, detail::kCompanyWidth))},
                           {"cr101", Value::character(currency)},
                           {"cr102", Value::numeric(Decimal::fromInt(1))}};
    // Five groups of twelve periods give 60 rates. With the three fields above, all 63 values go
    // into a single append, so the row never exists with part of its rates missing.
    for (int group = 0; group < 5; ++group)
        for (int period = 1; period <= 12; ++period)
            row.emplace_back(detail::rateField(group, period), Value::numeric(Decimal::fromInt(1)));
    currencies->append(row);
    unit.commit();
    return true;
}

bool companyHasAccounts(db::Session& session, std::string_view company) {
    PlainSettings plain(session);
    ScopedCursor accounts(session, "gl001");
    // The first row of the company's key is enough: the chart is not read.
    accounts->setOrder("GL001A");
    // This second guard sits inside PlainSettings. Exact comparison goes off for the prefix seek,
    // while deleted rows stay hidden, so a removed account cannot make the chart look filled.
    db::Session::SettingsGuard prefix(session);
    session.setExact(false);
    return accounts->seek(padded(company, detail::kCompanyWidth)) &&
           accounts->padded("gl100") == padded(company, detail::kCompanyWidth);
}

std::vector<ListRow> departmentList(db::Session& session, std::string_view company) {
    PlainSettings plain(session);
    ScopedCursor departments(session, "gl002");
    std::vector<ListRow> rows;
    walkCompany(*departments, "gl200", company, [&](db::Cursor& row) {
        rows.push_back({row.text("gl201"), row.text("gl202")});
    });
    return rows;
}

std::vector<ListRow> costOfSaleList(db::Session& session, std::string_view company,
                                    std::string_view profitLossCode) {
    // The code is translated before anything is opened, so a code without a cost-of-sale list
    // costs no query.
    const std::string wanted = costOfSaleProfitLoss(profitLossCode);
    if (wanted.empty()) return {};
    PlainSettings plain(session);
    // The query opens its result under an alias of its own, which can change the selected work
    // area. The caller's selection is noted first and put back at the end.
    const std::string selected = session.hasSelected() ? session.selected().alias() : "";
    const std::string alias = "ledger_cost_of_sale";
    db::Cursor& found =
        db::Query(session)
            .from("gl001")
            .where("gl100", db::CompareOp::Equal, Value::character(std::string(company)))
            .where("gl157", db::CompareOp::Equal, Value::character(wanted))
            .select("gl101")
            .select("gl102")
            .orderBy("gl101")
            .into(alias);
    std::vector<ListRow> rows;
    // The rows are copied out before the alias is closed, since the cursor behind `found` must not
    // be used after that.
    for (found.goTop(); !found.eof(); found.skip())
        rows.push_back({found.text("gl101"), found.text("gl102")});
    session.close(alias);
    // The selection is restored only if there was one and its alias is still open.
    if (!selected.empty() && session.isOpen(selected)) session.select(selected);
    // The blank row is added even when no account matched. For the two sales codes the result
    // therefore has at least one row, and a size of one means that there is nothing to choose.
    rows.push_back({});
    return rows;
}

// --- reading an account ------------------------------------------------------

int currentPeriod(db::Session& session, std::string_view company) {
    const auto record = readIntegrationRecord(session, company);
    // The stored period is passed on as it stands, so 0 or 13 can come back. currentBalance
    // answers such a value with 0.00; other callers must check the range before using it as an
    // index.
    return record ? record->currentPeriod : 1;
}

Decimal currentBalance(const db::Cursor& account, int period) {
    // Outside 1..12 the brought-forward value is left out too: the answer is zero with two
    // decimals, not the opening balance.
    if (period < 1 || period > 12) return Decimal::fromScaled(0, 2);
    Decimal balance = account.decimal(broughtForwardField(FiscalYear::Current));
    // With 100.00 brought forward and totals of 50.00, -20.00 and 5.00 in periods 1 to 3, period 2
    // gives 100.00 + 50.00 - 20.00 = 130.00. Period 3 is not read.
    for (int p = 1; p <= period; ++p)
        balance += account.decimal(periodTotalField(FiscalYear::Current, p));
    return balance;
}

bool typeRefused(std::string_view type, const std::array<Decimal, 5>& broughtForward) {
    if (!detail::isEarningsType(type)) return false;
    // Each year is tested by itself and the sign does not matter: 500.00 in one year and -500.00
    // in another refuse the type although they add up to zero.
    for (const Decimal& amount : broughtForward)
        if (!amount.isZero()) return true;
    return false;
}

// --- writing accounts --------------------------------------------------------

long long addAccount(db::Session& session, std::string_view company, std::string_view code,
                     std::string_view currency) {
    PlainSettings plain(session);
    const std::string companyKey = padded(company, detail::kCompanyWidth);
    // The key is built at full width, because the duplicate test below compares padded fields. A
    // code "1000" is looked up as "1000" and four blanks, so it does not match "10001".
    const std::string key = companyKey + padded(code, detail::kAccountWidth);
    ScopedCursor accounts(session, "gl001");
    db::Session::Transaction unit(session);
    // The new row first: its write holds the company database for this unit,
    // so a second user adding the same code waits and then finds this row.
    accounts->append({{"gl100", Value::character(companyKey)},
                      {"gl101", Value::character(std::string(code))},
                      {"gl156", Value::character(std::string(currency))}});
    // The row number is kept at once, since the seek and the scan below move the cursor off the
    // new row.
    const long long recno = accounts->recno();
    accounts->setOrder("GL001A");
    // The new row carries the key as well, so finding the key proves nothing yet. Only a row with
    // another number is a duplicate: if the new row is 41 and the scan also meets row 12, the code
    // was taken.
    if (accounts->seek(key)) {
        const db::Condition sameKey([&](const db::Cursor& row) {
            return row.padded("gl100") + row.padded("gl101") == key;
        });
        bool duplicate = false;
        accounts->scan({{}, sameKey, true}, [&](db::Cursor& row) {
            if (row.recno() != recno) duplicate = true;
        });
        // Leaving without the commit drops the appended row together with the unit of work. Rows
        // marked deleted are hidden by PlainSettings, so the code of a removed account can be used
        // again.
        if (duplicate) return 0;
    }
    unit.commit();
    return recno;
}

SaveOutcome saveAccount(db::Session& session, long long recno, std::string_view company,
                        std::string_view code, const AccountEntry& entry) {
    PlainSettings plain(session);
    ScopedCursor accounts(session, "gl001");
    accounts->go(recno);
    // The release is set up before the lock is asked for, so it also runs when the wait is given
    // up or a later step throws.
    db::UnlockOnExit release(*accounts);
    framework::marlock(*accounts);
    // The row was first read before the lock was granted, and another user may have changed it
    // during the wait. The test below has to see the row as it is now.
    accounts->refresh();
    // A row number alone does not show that this is still the same account. A deletion marks the
    // row and blanks gl100, and a rename changes gl101, so the mark and both key fields are
    // tested.
    if (accounts->isDeleted() ||
        accounts->padded("gl100") + accounts->padded("gl101") !=
            padded(company, detail::kCompanyWidth) + padded(code, detail::kAccountWidth))
        return SaveOutcome::Gone;
    const auto text = [](const std::string& s) { return Value::character(s); };
    const auto number = [](int n) { return Value::numeric(Decimal::fromInt(n)); };
    // The entry is written as given. typeRefused is not consulted here, so the caller applies the
    // type rule before saving.
    db::FieldValues values = {
        {"gl102", text(entry.name)},          {"gl103", text(entry.type)},
        {"gl156", text(entry.currency)},      {"gl157", text(entry.profitLoss)},
        {"gl158", text(entry.department)},    {"gl160", text(entry.schedule)},
        {"gl1d7", text(entry.costOfSale)},    {"gl1d8", Value::logical(entry.inactive)},
        {"gl1d9", number(entry.currentLock)}, {"gl1e0", number(entry.earlierLock)},
        {"gl1e1", text(entry.taxClass)}};
    // Position y joins a year of kAccountYears to its row of budgets, and period p is at index p -
    // 1: budgets[1][11] is period 12 of the previous year. Reordering kAccountYears without the
    // form's data would put budgets under the wrong years.
    for (size_t y = 0; y < kAccountYears.size(); ++y)
        for (int p = 1; p <= 12; ++p)
            values.emplace_back(budgetField(kAccountYears[y], p),
                                Value::numeric(entry.budgets[y][size_t(p - 1)]));
    // Declared after the lock's release, the unit of work ends first, so the row stays locked
    // until the write is committed or dropped.
    db::Session::Transaction unit(session);
    accounts->replace(values);
    unit.commit();
    return SaveOutcome::Saved;
}

DeleteOutcome deleteAccount(db::Session& session, long long recno) {
    PlainSettings plain(session);
    ScopedCursor account(session, "gl001");
    account->go(recno);
    // Closing this alias releases nothing while the caller keeps gl001 open
    // under another one, as the account form does: the lock taken here goes
    // on every way out, or postings to the account would wait on it.
    db::UnlockOnExit release(*account);
    framework::marlock(*account);
    if (account->isDeleted()) return DeleteOutcome::Deleted;
    // Company and account are read while the row still has them, as the removal blanks gl100. The
    // journals are searched by the padded key, the future table by the trimmed code.
    const std::string key = account->padded("gl100") + account->padded("gl101");
    const std::string code = trimmedRight(account->padded("gl101"));
    // The account's own fields are tested first, which can settle the answer without opening a
    // journal.
    if (account->integer("gl153") != 0 || account->integer("gl154") != 0 || anyAmount(*account))
        return DeleteOutcome::HasHistory;
    // Each year has its own journal table, and one line in any of them keeps the account.
    for (FiscalYear year : {FiscalYear::Current, FiscalYear::Previous, FiscalYear::SecondBack,
                            FiscalYear::ThirdBack, FiscalYear::FourthBack})
        if (hasJournalLine(session, journalTable(year), key)) return DeleteOutcome::HasHistory;
    {
        ScopedCursor future(session, journalTable(FiscalYear::Future));
        const std::string accountField = journalField(FiscalYear::Future, 1);
        // The match is on the account alone, so the rows are gone through instead of seeking a
        // company key. A line of another company with the same code also prevents the removal.
        if (future->locate([&](const db::Cursor& row) {
                return trimmedRight(row.padded(accountField)) == code;
            }))
            return DeleteOutcome::HasHistory;
    }
    // The mark and the blanked company belong together. A row only marked would keep its company
    // key, and one only blanked would be a live account without a company.
    db::Session::Transaction unit(session);
    account->markDeleted();
    account->replace("gl100", "");
    unit.commit();
    return DeleteOutcome::Deleted;
}

long long neighbourAccount(db::Session& session, std::string_view company, long long recno,
                           int step) {
    PlainSettings plain(session);
    ScopedCursor ledgerx(session, "gl001");
    // The order is set before the step, so skip follows the account codes and not the row numbers.
    ledgerx->setOrder("GL001A");
    ledgerx->go(recno);
    ledgerx->skip(step);
    // Stepping past the last account ends at eof, and stepping back from the first at bof; neither
    // is a row whose number could be returned.
    if (ledgerx->eof() || ledgerx->bof()) return 0;
    // The index runs on from one company to the next. A step of +1 from the last account of one
    // company can land on the first account of another, which counts as no neighbour.
    if (ledgerx->padded("gl100") != padded(company, detail::kCompanyWidth)) return 0;
    return ledgerx->recno();
}

std::map<std::string, bool> accountsInChart(db::Cursor& chart, std::string_view company,
                                            const std::vector<std::string>& accounts) {
    std::map<std::string, bool> known;
    std::vector<std::string> distinct;
    // try_emplace succeeds only the first time, so {"1000", "", "1000", "2000"} leaves "1000" and
    // "2000" to look up. Texts are compared as given: "1000" with a trailing blank is an entry of
    // its own, although its padded key is the same.
    for (const std::string& a : accounts)
        if (!a.empty() && known.try_emplace(a, false).second) distinct.push_back(a);
    // With nothing to look up, the chart is not read and the empty map is returned.
    if (distinct.empty()) return known;
    const std::string companyKey = padded(company, detail::kCompanyWidth);
    std::vector<Value> keys;
    keys.reserve(distinct.size());
    for (const std::string& a : distinct)
        keys.push_back(Value::character(companyKey + padded(a, detail::kAccountWidth)));
    const std::vector<db::Cursor::KeyedRow> found = chart.seekEach(keys, {});
    // Results are matched by position: found[i] answers keys[i], which was built from distinct[i].
    // The three lists must keep the same order. A row number of 0 means that the account is not on
    // file.
    for (size_t i = 0; i < distinct.size(); ++i) known[distinct[i]] = found[i].recno != 0;
    return known;
}

std::map<std::string, bool> accountsInChart(db::Session& session, std::string_view company,
                                            const std::vector<std::string>& accounts) {
    // The chart gets a private alias, so a gl001 the caller has open keeps its row and order.
    db::ScopedTable chart(session, "gl001", db::ScopedTable::privateAlias("ledger_chart_"),
                          db::ScopedTable::Scope{"GL001A", false, true, true});
    return accountsInChart(*chart, company, accounts);
}

}  // namespace torq::ledger

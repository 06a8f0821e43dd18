// Recount of period totals from journal lines, and the brought-forward chain.
#include "ledger/totals_check.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "ledger/table_access.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::ledger {
namespace {

using detail::ScopedCursor;
using Totals = std::array<Decimal, 12>;

// Both public functions call this before they open a table, so a refused year touches nothing.
void checkYear(FiscalYear year) {
    if (year == FiscalYear::Future) throw std::invalid_argument("FY has no period totals");
}

// Visits the company's lines of the year (those of one account when given)
// in account order, deleted rows left out.
void walkLines(db::Session& session, std::string_view company, FiscalYear year,
               std::string_view account, const std::function<void(db::Cursor&)>& visit) {
    // An inexact seek lets the company alone match as the first part of a longer index key; with
    // exact matching, a walk without an account would find no row.
    db::Session::SettingsGuard guard(session);
    session.setExact(false);
    session.setDeleted(true);
    ScopedCursor lines(session, journalTable(year));
    lines->setOrder(year == FiscalYear::Current ? "GL003A" : "GL004A");
    std::string key = detail::padded(company, detail::kCompanyWidth);
    // Padding to full width keeps the prefix match from going too far: without it, account "10"
    // would also find "100". Trailing blanks are cut first so that they cannot lengthen the key.
    if (!account.empty())
        key += detail::padded(detail::trimmedRight(account), detail::kAccountWidth);
    if (!lines->seek(key)) return;
    const std::string companyField = journalField(year, 0);
    const std::string accountField = journalField(year, 1);
    // Rebuilds each row's key with the same parts and padding as the sought key. The two must keep
    // the same shape, or even the row just found would fail the comparison.
    const db::Condition sameKey([&](const db::Cursor& row) {
        std::string rowKey = row.padded(companyField);
        if (!account.empty()) rowKey += row.padded(accountField);
        return rowKey == key;
    });
    lines->scan({{}, sameKey, true}, visit);
}

bool isClosingLine(const db::Cursor& row, FiscalYear year) {
    return detail::trimmed(row.text(journalField(year, 5))) == "***" &&
           detail::trimmed(row.text(journalField(year, 6))) == "YEAR-END PROCEDURE";
}

// Adds a counting line to its period's total.
void count(const db::Cursor& row, FiscalYear year, Totals& totals) {
    if (isClosingLine(row, year)) return;
    const long long period = row.integer(journalField(year, 2));
    // Also guards the array: period 0 would index -1 and period 13 would index 12, past the end.
    // Period 3 adds to totals[2].
    if (period < 1 || period > 12) return;
    totals[period - 1] += row.decimal(journalField(year, 7));
}

// What the check needs from one gl001 row, copied out so that the table can be left before the
// journal is walked. The older-year values stay zero for the oldest year.
struct StoredAccount {
    std::string code;
    bool earnings = false;
    Totals totals{};
    Decimal broughtForward;
    Decimal olderBroughtForward;
    Decimal olderSum;  // the older year's twelve totals
};

}  // namespace

// An account without lines gives twelve zeros. An empty account code does not mean "none": it
// widens the walk to the whole company.
Totals recountPeriodTotals(db::Session& session, std::string_view company, FiscalYear year,
                           std::string_view account) {
    checkYear(year);
    Totals totals{};
    walkLines(session, company, year, account, [&](db::Cursor& row) { count(row, year, totals); });
    return totals;
}

TotalsCheck checkPeriodTotals(db::Session& session, std::string_view company, FiscalYear year,
                              std::string_view retainedEarnings) {
    checkYear(year);
    // The oldest year has no year behind it, so its brought-forward values are neither gathered
    // nor compared, and `older` goes unused.
    const bool chain = year != FiscalYear::FourthBack;
    const FiscalYear older = olderYear(year);

    std::vector<StoredAccount> accounts;
    {
        db::Session::SettingsGuard guard(session);
        session.setExact(false);
        session.setDeleted(true);
        ScopedCursor table(session, "gl001");
        table->setOrder("GL001A");
        const std::string key = detail::padded(company, detail::kCompanyWidth);
        if (table->seek(key)) {
            const db::Condition sameCompany(
                [&](const db::Cursor& row) { return row.padded("gl100") == key; });
            table->scan({{}, sameCompany, true}, [&](db::Cursor& row) {
                StoredAccount& a = accounts.emplace_back();
                a.code = row.text("gl101");
                a.earnings = detail::isEarningsType(row.text("gl103"));
                for (int p = 1; p <= 12; ++p) {
                    a.totals[p - 1] = row.decimal(periodTotalField(year, p));
                    if (chain) a.olderSum += row.decimal(periodTotalField(older, p));
                }
                a.broughtForward = row.decimal(broughtForwardField(year));
                if (chain) a.olderBroughtForward = row.decimal(broughtForwardField(older));
            });
        }
    }

    std::map<std::string, Totals> counted;
    // Every account starts with zeros, so one without lines is still compared with its stored
    // totals, and a code missing from the map is one the company lacks.
    for (const StoredAccount& a : accounts) counted.emplace(a.code, Totals{});
    TotalsCheck check;
    walkLines(session, company, year, {}, [&](db::Cursor& row) {
        const std::string account = row.text(journalField(year, 1));
        auto it = counted.find(account);
        // Looked up before count() drops closing lines and odd periods, so such lines are listed
        // too when their account is unknown.
        if (it == counted.end()) {
            check.undefinedLines.push_back({row.recno(), account});
            return;
        }
        count(row, year, it->second);
    });

    // Summed over all accounts before any comparison, because retained earnings may come before
    // the income and expense accounts in code order.
    Decimal olderEarnings;
    for (const StoredAccount& a : accounts)
        if (a.earnings) olderEarnings += a.olderSum;
    const std::string retained = detail::trimmedRight(retainedEarnings);
    for (const StoredAccount& a : accounts) {
        const Totals& sums = counted[a.code];
        for (int p = 1; p <= 12; ++p)
            if (sums[p - 1] != a.totals[p - 1])
                check.periods.push_back({a.code, p, a.totals[p - 1], sums[p - 1]});
        if (!chain) continue;
        Decimal expected;
        // Example: an asset with 100.00 brought forward and older totals adding up to -30.00 must
        // start this year at 70.00. An income or expense account keeps the initial zero.
        if (!a.earnings) expected = a.olderBroughtForward + a.olderSum;
        // With debits positive, older sales of 40.00 stand as -40.00, and that amount is added to
        // the account's own chain. Without a named account the net is added nowhere.
        if (!retained.empty() && a.code == retained) expected += olderEarnings;
        if (expected != a.broughtForward)
            check.broughtForward.push_back({a.code, a.broughtForward, expected});
    }
    return check;
}

}  // namespace torq::ledger

// Verify of period totals and brought-forward values.
#include "ledger/verify_totals.h"

#include <map>
#include <optional>
#include <stdexcept>

#include "ledger/table_access.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger {

namespace {

using detail::padded;
using detail::ScopedCursor;
using detail::trimmed;
using detail::trimmedRight;

// Compared with the account's trimmed gl103 text as a whole, in fixAccount only. The findings do
// not consult it, so a brought-forward difference on such an account can be reported and still
// stand after the fix.
constexpr const char* kEquity = "SHAREHOLDER'S EQUITY";

// FourthBack is the last year with stored totals. This test has to come before a call to olderYear
// or a read of the older year's fields.
bool hasOlderYear(FiscalYear year) {
    return year != FiscalYear::FourthBack;
}

// What the stored record of an account holds for a year.
struct StoredYear {
    long long recno = 0;
    std::string code;
    std::string type;
    // Zero-based: period 1 is at index 0 and period 12 at index 11, hence the p - 1 in the loops.
    std::array<Decimal, 12> totals{};
    Decimal broughtForward;
    Decimal olderSum;  // the older year's brought-forward value and twelve totals
};

// The cursor must already stand on the account. Everything is copied out of the row, so the result
// stays usable after the cursor moves on or closes.
StoredYear readYear(const db::Cursor& row, FiscalYear year) {
    StoredYear s;
    s.recno = row.recno();
    // Only the trailing blanks go: the code serves as a map key in verifyAllAccounts and is
    // compared with other codes trimmed the same way.
    s.code = trimmedRight(row.padded("gl101"));
    s.type = trimmed(row.padded("gl103"));
    for (int p = 1; p <= 12; ++p) s.totals[size_t(p - 1)] = row.decimal(periodTotalField(year, p));
    s.broughtForward = row.decimal(broughtForwardField(year));
    if (hasOlderYear(year)) {
        // An older year with 100.00 brought forward and twelve totals of 10.00 gives 220.00, the
        // amount this year should open with. On FourthBack the sum keeps its default value and is
        // not consulted.
        const FiscalYear older = olderYear(year);
        s.olderSum = row.decimal(broughtForwardField(older));
        for (int p = 1; p <= 12; ++p) s.olderSum += row.decimal(periodTotalField(older, p));
    }
    return s;
}

// Every live account of the company in code order.
std::vector<StoredYear> companyAccounts(db::Session& session, std::string_view company,
                                        FiscalYear year) {
    db::Session::SettingsGuard guard(session);
    // With exact matching off, the company part alone finds the first GL001A entry of the company.
    // The guard above is taken before both settings change, to confine them to this function.
    session.setExact(false);
    session.setDeleted(true);
    std::vector<StoredYear> accounts;
    ScopedCursor table(session, "gl001");
    table->setOrder("GL001A");
    const std::string key = padded(company, detail::kCompanyWidth);
    if (!table->seek(key)) return accounts;
    // The seek has put the cursor on the company's first account, and this condition holds the
    // scan to that company. It refers to key by reference, so key must outlive the scan.
    const db::Condition sameCompany(
        [&](const db::Cursor& row) { return row.padded("gl100") == key; });
    table->scan({{}, sameCompany, true},
                [&](db::Cursor& row) { accounts.push_back(readYear(row, year)); });
    return accounts;
}

// The brought-forward value an account must carry: 0.00 for income and
// expense, else the older year's sum (and, for retained earnings, the older
// year's earnings too). No value for a year without an older one, except
// the zero of income and expense accounts.
std::optional<Decimal> expectedBroughtForward(const StoredYear& a, FiscalYear year, bool retained,
                                              const Decimal& earnings) {
    // The order of these two tests matters. Swapped, an income or expense account on FourthBack
    // would have no expected value, and a nonzero amount there would go unreported.
    if (detail::isEarningsType(a.type)) return Decimal::fromScaled(0, 2);
    if (!hasOlderYear(year)) return std::nullopt;
    Decimal expected = a.olderSum;
    // The net is added with its sign: an older sum of 500.00 and earnings of -120.00 make 380.00.
    if (retained) expected += earnings;
    return expected;
}

// Periods that agree add nothing, so an empty text means all twelve match, and the callers test
// for that. Stored 150.00 against counted 125.00 in period 3 of the current year gives a line
// starting "Period 03:  CURRENT $".
std::string periodLines(FiscalYear year, const std::array<Decimal, 12>& stored,
                        const std::array<Decimal, 12>& counted) {
    std::string text;
    for (int p = 1; p <= 12; ++p) {
        const size_t at = size_t(p - 1);
        if (stored[at] == counted[at]) continue;
        text += "Period " + detail::zeroFilled(p, 2) + ":  " + verifyYearLabel(year) + " $" +
                findingAmount(stored[at]) + "  ACTUAL $" + findingAmount(counted[at]) + "\n";
    }
    return text;
}

// Empty when nothing is expected or the values agree. An income or expense account shows its type
// in place of a calculated amount, since the expected value there is zero.
std::string broughtForwardLine(const StoredYear& a, const std::optional<Decimal>& expected) {
    if (!expected || *expected == a.broughtForward) return {};
    if (detail::isEarningsType(a.type))
        return "B/F:  $" + findingAmount(a.broughtForward) + "  " + a.type + "\n";
    return "B/F:  $" + findingAmount(a.broughtForward) + "  CALCULATED $" +
           findingAmount(*expected) + "\n";
}

// The older year's net of the company's income and expense accounts (their
// twelve totals), which the year-end carried into retained earnings.
Decimal earningsNet(db::Session& session, std::string_view company, FiscalYear year) {
    Decimal net;
    if (!hasOlderYear(year)) return net;
    const FiscalYear older = olderYear(year);
    db::Session::SettingsGuard guard(session);
    session.setExact(false);
    session.setDeleted(true);
    ScopedCursor table(session, "gl001");
    table->setOrder("GL001A");
    const std::string key = padded(company, detail::kCompanyWidth);
    if (!table->seek(key)) return net;
    const db::Condition sameCompany(
        [&](const db::Cursor& row) { return row.padded("gl100") == key; });
    // Reads the older year's periods from the table again because StoredYear keeps them only
    // merged with the brought-forward value, which does not belong in this net. The totals are
    // added with their stored signs.
    table->scan({{}, sameCompany, true}, [&](db::Cursor& row) {
        if (!detail::isEarningsType(row.text("gl103"))) return;
        for (int p = 1; p <= 12; ++p) net += row.decimal(periodTotalField(older, p));
    });
    return net;
}

bool isRetained(std::string_view code, std::string_view retainedEarnings) {
    const std::string r = trimmedRight(retainedEarnings);
    // Without the empty test, a company with no retained-earnings code would have an account with
    // a blank code treated as retained earnings.
    return !r.empty() && trimmedRight(code) == r;
}

}  // namespace

// Also serves as the year check: the three routines that take a year call it and drop the label,
// so that a year without period totals throws before a table is opened.
std::string verifyYearLabel(FiscalYear year) {
    switch (year) {
        case FiscalYear::Current:
            return "CURRENT";
        case FiscalYear::Previous:
            return "PREVIOUS(x1)";
        case FiscalYear::SecondBack:
            return "PREVIOUS(x2)";
        case FiscalYear::ThirdBack:
            return "PREVIOUS(x3)";
        case FiscalYear::FourthBack:
            return "PREVIOUS(x4)";
        default:
            throw std::invalid_argument("FY has no period totals");
    }
}

std::string findingAmount(const Decimal& amount) {
    // Rounding touches the text only; the comparisons elsewhere use the Decimal values as they
    // are. 1234.5 becomes "1234.50" with three blanks in front.
    const std::string text = amount.rounded(2).toString(2);
    return text.size() >= 10 ? text : utf8::padLeft(text, 10);
}

VerifyRun verifyAllAccounts(db::Session& session, std::string_view company, std::string_view userId,
                            FiscalYear year, std::string_view retainedEarnings) {
    VerifyRun run;
    if (!detail::isSupervisor(userId)) return run;
    verifyYearLabel(year);
    const std::vector<StoredYear> accounts = companyAccounts(session, company, year);
    const TotalsCheck check = checkPeriodTotals(session, company, year, retainedEarnings);
    std::map<std::string, std::array<Decimal, 12>> counted;
    // The check lists differences only, so each account starts from its stored totals and a period
    // the check does not name compares as equal. With 80.00 stored and 75.00 counted in period 5,
    // index 4 becomes 75.00 and the other eleven stay.
    for (const StoredYear& a : accounts) counted[a.code] = a.totals;
    for (const PeriodDifference& d : check.periods)
        counted[trimmedRight(d.account)][size_t(d.period - 1)] = d.counted;
    // Needs a scan of the company's accounts, so it is done once before the loop; only the
    // retained-earnings account takes it up.
    const Decimal earnings = earningsNet(session, company, year);
    for (const StoredYear& a : accounts) {
        const std::string text =
            periodLines(year, a.totals, counted[a.code]) +
            broughtForwardLine(
                a, expectedBroughtForward(a, year, isRetained(a.code, retainedEarnings), earnings));
        if (!text.empty()) run.accounts.push_back({a.code, text});
    }
    run.undefinedLines = check.undefinedLines;
    return run;
}

std::string updateQuestion(const AccountFindings& findings) {
    // The findings already end with a line break, so the two added here leave two blank lines
    // before the question.
    return ":FILE ERROR:\n  G/L CODE: " + findings.code + "\n" + findings.text +
           "\n\nQuestion: UPDATE (Y/N)?";
}

bool fixAccount(db::Session& session, std::string_view company, std::string_view userId,
                FiscalYear year, std::string_view code, std::string_view retainedEarnings) {
    if (!detail::isSupervisor(userId)) return false;
    verifyYearLabel(year);
    // The unit and the write lock come before the seek and the recount, so the values compared are
    // read under the same lock as the write. Leaving before unit.commit() leaves the unit
    // uncommitted.
    db::Session::Transaction unit(session);
    db::holdWriteLock(session, "gl001");
    db::Session::SettingsGuard guard(session);
    // Exact matching, unlike in the company scans: the full company and account key must find this
    // one account and not a longer code that begins the same way.
    session.setExact(true);
    session.setDeleted(true);
    ScopedCursor table(session, "gl001");
    table->setOrder("GL001A");
    if (!table->seek(padded(company, detail::kCompanyWidth) +
                     padded(trimmedRight(code), detail::kAccountWidth)))
        return false;
    // Locals are destroyed in reverse order, so the record is unlocked before the cursor closes,
    // also when a later step throws.
    const db::UnlockOnExit unlock(*table);
    if (!table->lock()) throw db::DbError(db::err::kRecordInUse, "gl001 " + std::string(code));
    const StoredYear a = readYear(*table, year);
    // Counts afresh instead of taking the findings the user saw, so lines entered since the
    // question are included.
    const std::array<Decimal, 12> counted = recountPeriodTotals(session, company, year, a.code);
    db::FieldValues changes;
    for (int p = 1; p <= 12; ++p)
        if (counted[size_t(p - 1)] != a.totals[size_t(p - 1)])
            changes.emplace_back(periodTotalField(year, p), Value::numeric(counted[size_t(p - 1)]));
    if (a.type != kEquity) {
        const bool retained = isRetained(a.code, retainedEarnings);
        // The scan for the net is spared for other accounts, where expectedBroughtForward ignores
        // the argument.
        const Decimal earnings = retained ? earningsNet(session, company, year) : Decimal();
        const std::optional<Decimal> expected = expectedBroughtForward(a, year, retained, earnings);
        if (expected && *expected != a.broughtForward)
            changes.emplace_back(broughtForwardField(year), Value::numeric(*expected));
    }
    if (!changes.empty()) table->replace(changes);
    unit.commit();
    return true;
}

LedgerMessage undefinedAccountsMessage(const std::vector<UndefinedAccountLine>& lines) {
    LedgerMessage message;
    message.title.clear();
    for (const UndefinedAccountLine& line : lines) {
        // The separator goes before each line but the first, so the text does not end in blank
        // lines; no lines give an empty text.
        if (!message.text.empty()) message.text += "\n\n";
        message.text +=
            "* UN-DEFINED ACCOUNT *\nTRANSACTION ID: [ RECNO() = " + std::to_string(line.recno) +
            " ]\n\nG/L ACCOUNT: " + trimmedRight(line.account);
    }
    return message;
}

std::string singleAccountFindings(db::Session& session, std::string_view company,
                                  std::string_view userId, FiscalYear year, std::string_view code,
                                  const std::array<Decimal, 12>& shownTotals,
                                  std::string_view shownType, std::string_view retainedEarnings) {
    if (!detail::isSupervisor(userId)) return {};
    verifyYearLabel(year);
    const std::array<Decimal, 12> counted = recountPeriodTotals(session, company, year, code);
    std::string text = periodLines(year, shownTotals, counted);
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    ScopedCursor table(session, "gl001");
    table->setOrder("GL001A");
    if (table->seek(padded(company, detail::kCompanyWidth) +
                    padded(trimmedRight(code), detail::kAccountWidth))) {
        StoredYear a = readYear(*table, year);
        // The type on the page replaces the stored one before the expected value is worked out, so
        // a type changed there but not yet saved decides between zero and the older year's sum.
        a.type = trimmed(shownType);
        const bool retained = isRetained(a.code, retainedEarnings);
        const Decimal earnings = retained ? earningsNet(session, company, year) : Decimal();
        text += broughtForwardLine(a, expectedBroughtForward(a, year, retained, earnings));
    }
    // The heading is added only when there are findings, so the caller can test for an empty text.
    // An account with no stored record can still have period lines.
    if (text.empty()) return {};
    return ":FILE ERROR:\n" + text;
}

}  // namespace torq::ledger

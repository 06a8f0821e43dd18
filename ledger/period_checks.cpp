// Closed-period and account-lock tests.
#include "ledger/period_checks.h"

#include <stdexcept>

#include "ledger/table_access.h"
#include "platform/db/session.h"

namespace torq::ledger {

// Answers from the stored records whether a posting is refused, and writes nothing. Both table
// tests set the session options they need behind a guard and read through a cursor that lives only
// for the call. The future year is answered without reading a flag or a lock, and isLockedPeriod
// holds the lock rule that accountLock applies to the stored value.
bool isPeriodClosed(db::Session& session, FiscalYear year, int period) {
    if (year == FiscalYear::Future) {
        if (period < 1 || period > 12) throw std::out_of_range("fiscal period");
        return false;
    }
    const std::string flag = closedFlagField(year, period);
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    detail::ScopedCursor flags(session, "gl008");
    flags->goTop();
    return !flags->eof() && flags->logical(flag);
}

bool isLockedPeriod(int lockPeriod, int period) {
    // A lock period of 3 refuses periods 1 to 3 and lets 4 pass.
    return lockPeriod != 0 && lockPeriod >= period;
}

AccountLock accountLock(db::Session& session, std::string_view company, FiscalYear year, int period,
                        std::string_view account) {
    if (period < 1 || period > 12) throw std::out_of_range("fiscal period");
    if (year == FiscalYear::FourthBack) throw std::invalid_argument("nothing posts into 4X");
    AccountLock out;
    const std::string code = detail::trimmedRight(account);
    // A code wider than the key field cannot belong to a stored account.
    if (code.size() > detail::kAccountWidth) return out;
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    detail::ScopedCursor accounts(session, "gl001");
    accounts->setOrder("GL001A");
    if (!accounts->seek(detail::padded(company, detail::kCompanyWidth) +
                        detail::padded(code, detail::kAccountWidth)))
        return out;
    out.found = true;
    if (year == FiscalYear::Future) return out;
    out.lockPeriod = static_cast<int>(accounts->integer(postingLockField(year)));
    out.locked = isLockedPeriod(out.lockPeriod, period);
    return out;
}

}  // namespace torq::ledger

// The two tests that guard every posting: whether a fiscal period is closed
// for good (`gl008`), and whether an account is locked against postings
// into a period (`gl001.gl1d9` and `gl1e0`).
#pragma once

#include <string_view>

#include "ledger/fiscal_year.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// True when period 1 to 12 of `year` is permanently closed: CY by its flag
// among gl801-gl812 of the first `gl008` record, LY, 2X and 3X by the
// previous year's gl813-gl824; FY is never closed, nor is any period when
// the table holds no record. Throws std::out_of_range for a period outside
// 1..12, std::invalid_argument for 4X, db::DbError for table errors.
bool isPeriodClosed(db::Session& session, FiscalYear year, int period);

// The lock test of one account for a posting into `period` of `year`.
struct AccountLock {
    bool found = false;   // the company has the account (not deleted)
    bool locked = false;  // postings into the period are refused
    int lockPeriod = 0;   // gl1d9 (CY) or gl1e0 (LY, 2X, 3X): locked from 1 to this
};
// CY is locked when gl1d9 is not 0 and not below the period; LY, 2X and 3X
// by gl1e0 alike; FY has no lock. Throws as isPeriodClosed.
AccountLock accountLock(db::Session& session, std::string_view company, FiscalYear year, int period,
                        std::string_view account);

// The lock rule on the stored lock period itself (no table read).
bool isLockedPeriod(int lockPeriod, int period);

}  // namespace torq::ledger

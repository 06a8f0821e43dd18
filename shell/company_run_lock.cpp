// The company's run locks on its bc001 rows.
#include "shell/company_run_lock.h"

#include <atomic>

#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "platform/value/value.h"
#include "shell/counters.h"

namespace torq::shell {

namespace {

// Uses a record lock on a company's counter row as a lock between sessions. CompanyRunLock finds
// or adds the row, locks it and keeps its cursor open until the destructor closes it, while
// companyRunLocked tries the same lock and gives it back at once. Both get the row's key from
// counterRow, and the atomic number in each alias keeps their cursors apart.
std::string nextAlias(const char* owner) {
    static std::atomic<long long> n{0};
    return owner + std::to_string(++n);
}

}  // namespace

CompanyRunLock::CompanyRunLock(db::Session& session, std::string_view company,
                               std::string_view code)
    : session_(session), alias_(nextAlias("company_run_lock_")) {
    const db::CounterRow key = counterRow(utf8::trimRight(company), code);
    db::Cursor& row = session.use(key.table, alias_);
    row.setOrder(key.tag);
    db::Session::SettingsGuard settings(session);
    session.setExact(true);
    session.setDeleted(false);
    if (!row.seek(key.key)) {
        try {
            db::Session::Transaction unit(session);
            row.append(key.keyFields);
            unit.commit();
        } catch (const std::exception&) {
            // Another session added it meanwhile.
        }
        row.unlock();
        // This second seek settles whether the row exists, whoever added it, which is why a failed
        // append can be passed over.
        row.seek(key.key);
    }
    held_ = !row.eof() && row.lock();
    if (!held_) session.close(alias_);
}

CompanyRunLock::~CompanyRunLock() {
    try {
        // The session may have closed the alias already, and an error must not leave a destructor.
        if (session_.isOpen(alias_)) session_.close(alias_);
    } catch (...) {
    }
}

bool companyRunLocked(db::Session& session, std::string_view company, std::string_view code) {
    const db::CounterRow key = counterRow(utf8::trimRight(company), code);
    const std::string alias = nextAlias("company_run_probe_");
    db::Cursor& row = session.use(key.table, alias);
    row.setOrder(key.tag);
    bool running = false;
    {
        db::Session::SettingsGuard settings(session);
        session.setExact(true);
        session.setDeleted(false);
        if (row.seek(key.key)) {
            // Getting the lock proves that it was free. A missing row skips this step and counts
            // as not running.
            running = !row.lock();
            if (!running) row.unlock();
        }
    }
    session.close(alias);
    return running;
}

}  // namespace torq::shell

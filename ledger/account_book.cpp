// Account look-ups and the gathered writes of a posting or reversal.
#include "ledger/account_book.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger::detail {

AccountBook::AccountBook(db::Session& session, const std::string& company, FiscalYear year)
    : cursor_(session, "gl001"), company_(padded(company, kCompanyWidth)), year_(year) {
    cursor_->setOrder("GL001A");
}

AccountState& AccountBook::find(std::string_view account) {
    const std::string code = trimmedRight(account);
    auto it = index_.find(code);
    if (it != index_.end()) return *it->second;
    AccountState& state = states_.emplace_back();
    index_.emplace(code, &state);
    if (utf8::charCount(code) > kAccountWidth ||
        !cursor_->seek(company_ + padded(code, kAccountWidth)))
        return state;
    state.found = true;
    state.recno = cursor_->recno();
    state.earnings = isEarningsType(cursor_->text("gl103"));
    if (year_ != FiscalYear::Future) {
        state.lockPeriod = static_cast<int>(cursor_->integer(postingLockField(year_)));
        state.counter = cursor_->integer(lineCounterField(year_));
    }
    return state;
}

void AccountBook::apply() {
    if (year_ == FiscalYear::Future) return;
    const std::string counterField = lineCounterField(year_);
    for (AccountState& state : states_) {
        if (!state.found) continue;
        db::FieldValues values;
        if (state.sides > 0)
            values.emplace_back(counterField,
                                Value::numeric(Decimal::fromInt(state.counter + state.sides)));
        bool read = false;
        const auto current = [&](const std::string& field) {
            if (!read) cursor_->go(state.recno);
            read = true;
            return cursor_->decimal(field);
        };
        for (int p = 1; p <= 12; ++p) {
            if (state.periodDelta[p - 1].isZero()) continue;
            const std::string field = periodTotalField(year_, p);
            values.emplace_back(field, Value::numeric(current(field) + state.periodDelta[p - 1]));
        }
        if (!state.laterDelta.isZero())
            for (const std::string& field : laterBroughtForwardFields(year_))
                values.emplace_back(field, Value::numeric(current(field) + state.laterDelta));
        if (values.empty()) continue;
        if (!read) cursor_->go(state.recno);
        cursor_->replace(values);
    }
}

}  // namespace torq::ledger::detail

// Account look-ups and the gathered writes of a posting or reversal.
#include "ledger/account_book.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger::detail {

// Keeps the accounts of one company for a unit of work and writes their gathered changes back
// together. A look-up, single or batched, adds an AccountState to states_ and points index_ at it;
// the caller records its sides and deltas in that state, and apply turns them into row writes. One
// cursor in GL001A order serves the look-ups and the writes, with the padded company heading each
// seek key. Applying does not clear the deltas, so a second call would add them to the totals
// again.
AccountBook::AccountBook(db::Session& session, const std::string& company, FiscalYear year)
    : cursor_(session, "gl001"), company_(padded(company, kCompanyWidth)), year_(year) {
    cursor_->setOrder("GL001A");
}

AccountState& AccountBook::find(std::string_view account) {
    const std::string code = trimmedRight(account);
    auto it = index_.find(code);
    if (it != index_.end()) return *it->second;
    // The state is remembered before the seek, so a code that is not found costs one read at most
    // and later calls return the same state with found still false.
    AccountState& state = states_.emplace_back();
    index_.emplace(code, &state);
    // A code longer than the key field cannot belong to an account, so it is left as not found
    // without a seek. The length is counted in characters, not bytes.
    if (utf8::charCount(code) > kAccountWidth ||
        !cursor_->seek(company_ + padded(code, kAccountWidth)))
        return state;
    // The order matters to take, which reads the type at 0, the posting lock at 1 and the line
    // counter at 2. For the future year only the type is present.
    std::vector<Value> values{cursor_->value("gl103")};
    if (year_ != FiscalYear::Future) {
        values.push_back(cursor_->value(postingLockField(year_)));
        values.push_back(cursor_->value(lineCounterField(year_)));
    }
    take(state, cursor_->recno(), values);
    return state;
}

void AccountBook::findAll(const std::vector<std::string>& accounts) {
    std::vector<Value> keys;
    std::vector<AccountState*> asked;
    for (const std::string& account : accounts) {
        const std::string code = trimmedRight(account);
        // Also skips repeats within the list itself: "1000" and "1000  " trim to the same code and
        // ask for one key.
        if (index_.count(code)) continue;
        AccountState& state = states_.emplace_back();
        index_.emplace(code, &state);
        // The overlong code stays indexed as not found but adds no key, which keeps keys and asked
        // in step.
        if (utf8::charCount(code) > kAccountWidth) continue;
        keys.push_back(Value::character(company_ + padded(code, kAccountWidth)));
        asked.push_back(&state);
    }
    if (keys.empty()) return;
    std::vector<std::string> fields{"gl103"};
    if (year_ != FiscalYear::Future) {
        fields.push_back(postingLockField(year_));
        fields.push_back(lineCounterField(year_));
    }
    const std::vector<db::Cursor::KeyedRow> rows = cursor_->seekEach(keys, fields);
    // Row i answers key i and so belongs to asked[i]. A record number of 0 means no such account,
    // and its state keeps the defaults.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].recno > 0) take(*asked[i], rows[i].recno, rows[i].values);
}

void AccountBook::take(AccountState& state, long long recno, const std::vector<Value>& values) {
    state.found = true;
    state.recno = recno;
    state.earnings = isEarningsType(values[0].asString());
    if (year_ != FiscalYear::Future) {
        state.lockPeriod = static_cast<int>(values[1].asDecimal().scaled(0));
        state.counter = values[2].asDecimal().scaled(0);
    }
}

void AccountBook::apply() {
    if (year_ == FiscalYear::Future) return;
    const std::string counterField = lineCounterField(year_);
    const std::vector<std::string> later = laterBroughtForwardFields(year_);
    // The totals the unit changes, read as they stand now.
    std::vector<std::string> totals;
    // Periods 1 to 12 take positions 0 to 11 and the later brought-forward fields start at 12, so
    // period 3 is at 2 and the second later field at 13. The reads through current below depend on
    // this layout.
    for (int p = 1; p <= 12; ++p) totals.push_back(periodTotalField(year_, p));
    totals.insert(totals.end(), later.begin(), later.end());
    std::vector<AccountState*> changed;
    std::vector<Value> keys;
    for (AccountState& state : states_) {
        if (!state.found) continue;
        // Taken sequence numbers count as a change on their own: an account whose debits and
        // credits cancel out still needs its line counter moved on.
        bool changes = state.sides > 0 || !state.laterDelta.isZero();
        for (const Decimal& d : state.periodDelta) changes = changes || !d.isZero();
        if (!changes) continue;
        changed.push_back(&state);
    }
    if (changed.empty()) return;
    // Read by record number through the codes they were found by.
    std::unordered_map<const AccountState*, std::string> codes;
    // A state does not carry its own code, so the index is turned round to get the seek keys.
    for (const auto& [code, state] : index_) codes.emplace(state, code);
    for (AccountState* state : changed)
        keys.push_back(Value::character(company_ + padded(codes[state], kAccountWidth)));
    const std::vector<db::Cursor::KeyedRow> stored = cursor_->seekEach(keys, totals);
    std::vector<std::pair<long long, db::FieldValues>> writes;
    for (size_t i = 0; i < changed.size(); ++i) {
        const AccountState& state = *changed[i];
        const db::Cursor::KeyedRow& row = stored[i];
        db::FieldValues values;
        // Unlike the totals, the counter builds on the value read at look-up: 40 stored and 3
        // sides taken gives 43.
        if (state.sides > 0)
            values.emplace_back(counterField,
                                Value::numeric(Decimal::fromInt(state.counter + state.sides)));
        const bool same = row.recno == state.recno;
        // When the row does not match, this yields zero, so the values collected below are the
        // bare deltas until the stored amounts are added in the fallback.
        const auto current = [&](size_t t) { return same ? row.values[t].asDecimal() : Decimal(); };
        for (int p = 1; p <= 12; ++p) {
            if (state.periodDelta[p - 1].isZero()) continue;
            values.emplace_back(totals[p - 1],
                                Value::numeric(current(p - 1) + state.periodDelta[p - 1]));
        }
        if (!state.laterDelta.isZero())
            for (size_t f = 0; f < later.size(); ++f)
                values.emplace_back(later[f], Value::numeric(current(12 + f) + state.laterDelta));
        if (!same) {
            // The row is not where it was found (it cannot move while the
            // unit holds the write lock): read and written as before.
            cursor_->go(state.recno);
            for (auto& [field, value] : values)
                if (field != counterField)
                    value = Value::numeric(cursor_->decimal(field) + value.asDecimal());
            cursor_->replace(values);
            continue;
        }
        writes.emplace_back(state.recno, std::move(values));
    }
    cursor_->replaceEach(writes);
}

}  // namespace torq::ledger::detail

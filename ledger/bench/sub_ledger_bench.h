// What the payables' and receivables' benchmarks share: the numbers of
// their rows and a sub-ledger's open invoices.
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::ledger::bench {

// A bench's figures, a line "<prefix><name>: <value>" each: counts whole,
// times (their names ending in "_ms") in milliseconds to one decimal.
inline void printCounts(const char* prefix,
                        std::initializer_list<std::pair<const char*, long long>> counts) {
    for (const auto& [name, count] : counts) std::printf("%s%s: %lld\n", prefix, name, count);
}
inline void printTimes(const char* prefix,
                       std::initializer_list<std::pair<const char*, double>> times) {
    for (const auto& [name, ms] : times) std::printf("%s%s: %.1f\n", prefix, name, ms);
}

// `n` zero-filled to `width` digits.
inline std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

// `rows` open invoices of the sub-ledger whose tables begin with `ledger`
// ("pa", "ar"), in the caller's unit, dated over 2024: each invoice's
// header in <ledger>003 (every third marked "*" in field 22), its line in
// <ledger>001 (every tenth in the history <ledger>002), and on every fourth
// a `paymentType` line of -5. `account(i)` is the i-th invoice's account;
// `header(i)` adds fields to its header row.
inline void appendBenchInvoices(db::Session& session, const char* company,
                                const std::string& ledger, int rows,
                                const std::function<std::string(int)>& account,
                                const char* paymentType,
                                const std::function<db::FieldValues(int)>& header = {}) {
    db::Cursor& headers = session.use(ledger + "003");
    db::Cursor& open = session.use(ledger + "001");
    db::Cursor& history = session.use(ledger + "002");
    const Value code = Value::character(company);
    const std::string h = ledger + "3", o = ledger + "1";
    const Date base = Date::fromYmd(2024, 1, 1);
    for (int i = 0; i < rows; ++i) {
        const Value who = Value::character(account(i));
        const Value document = Value::character(digits(1000000 + i, 7));
        const Value date = Value::date(base.addDays(i % 365));
        const Value total = Value::numeric(Decimal::fromInt(10 + i % 5000));
        db::FieldValues row = {{h + "00", code},
                               {h + "01", who},
                               {h + "02", document},
                               {h + "03", date},
                               {h + "09", total},
                               {h + "10", Value::character("CAN")},
                               {h + "22", Value::character(i % 3 == 0 ? "*" : "")}};
        if (header) {
            const db::FieldValues more = header(i);
            row.insert(row.end(), more.begin(), more.end());
        }
        headers.append(row);
        const bool past = i % 10 == 0;
        const std::string f = ledger + (past ? "2" : "1");
        (past ? history : open)
            .append({{f + "00", code},
                     {f + "01", who},
                     {f + "02", document},
                     {f + "03", Value::character("  0")},
                     {f + "04", Value::character("INV")},
                     {f + "05", date},
                     {f + "06", total},
                     {f + "09", Value::character("REF" + digits(i, 6))}});
        if (!past && i % 4 == 1)
            open.append({{o + "00", code},
                         {o + "01", who},
                         {o + "02", document},
                         {o + "03", Value::character("  1")},
                         {o + "04", Value::character(paymentType)},
                         {o + "05", date},
                         {o + "06", Value::numeric(Decimal::fromInt(-5))}});
    }
}

}  // namespace torq::ledger::bench

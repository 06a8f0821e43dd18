// The exchange rates and differences of the statements.
#include "glreports/exchange.h"

#include <vector>

#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::glreports {

using ledger::FiscalYear;

Decimal exchangeDifference(const Decimal& amount, const Decimal& rate) {
    return (amount * rate).rounded(3) - amount;
}

Decimal CurrencyRates::rate(FiscalYear year, int period) const {
    if (period < 1 || period > 12) return {};
    int block = 0;
    switch (year) {
        case FiscalYear::Current: block = 0; break;
        case FiscalYear::Previous: block = 1; break;
        case FiscalYear::SecondBack: block = 2; break;
        case FiscalYear::ThirdBack: block = 3; break;
        case FiscalYear::FourthBack: block = 4; break;
        default: return {};
    }
    return rates[size_t(block * 12 + period - 1)];
}

CurrencyTable CurrencyTable::read(db::Session& session, std::string_view company) {
    CurrencyTable table;
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    db::Query query(session);
    query.from("cr001").where("cr100", db::CompareOp::Equal,
                              Value::character(utf8::padRight(std::string(company), 5)));
    query.select("cr101");
    for (int n = 104; n <= 163; ++n) query.select("cr" + std::to_string(n));
    query.selectRecordNumber("recno_").orderBy("cr101").orderBy("recno_");
    query.each([&](const std::vector<Value>& row) {
        const std::string code = utf8::trimmed(row[0].asString());
        if (code.empty() || table.rows_.count(code)) return;  // the first row of a code
        CurrencyRates& r = table.rows_[code];
        for (size_t i = 0; i < 60; ++i) r.rates[i] = row[i + 1].asDecimal();
    });
    return table;
}

const CurrencyRates* CurrencyTable::find(std::string_view currency) const {
    const std::string code = utf8::trimmed(currency);
    if (code.empty()) return nullptr;
    const auto it = rows_.find(code);
    return it == rows_.end() ? nullptr : &it->second;
}

}  // namespace torq::glreports

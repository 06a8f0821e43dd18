// Walking the lines of one batch in a year's journal table.
#include "ledger/batch_lines.h"

#include "ledger/table_access.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger {

using detail::padded;
using detail::ScopedCursor;
using detail::trimmed;
using detail::kBatchWidth;
using detail::kCompanyWidth;

std::string journalOrder(FiscalYear year) {
    if (year == FiscalYear::Future) return "GL007D";
    return year == FiscalYear::Current ? "GL003D" : "GL004D";
}

std::vector<long long> batchLines(db::Session& session, std::string_view company, FiscalYear year,
                                  std::string_view batchNumber,
                                  const std::function<void(db::Cursor&)>& visit) {
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    ScopedCursor journal(session, journalTable(year));
    journal->setOrder(journalOrder(year));
    const std::string key = padded(company, kCompanyWidth) + padded(batchNumber, kBatchWidth);
    std::vector<long long> recnos;
    if (trimmed(batchNumber).empty() || key.size() != kCompanyWidth + kBatchWidth ||
        !journal->seek(key))
        return recnos;
    const std::string companyField = journalField(year, 0);
    const std::string batchField = journalField(year, 8);
    const db::Condition sameBatch([&](const db::Cursor& row) {
        return row.padded(companyField) + row.padded(batchField) == key;
    });
    journal->scan({{}, sameBatch, true}, [&](db::Cursor& row) {
        recnos.push_back(row.recno());
        if (visit) visit(row);
    });
    return recnos;
}

bool isYearEndLine(int period, std::string_view type, std::string_view description,
                   std::string_view batch) {
    return period == 12 && utf8::trimmed(type) == "***" &&
           utf8::trimmed(description) == "YEAR-END PROCEDURE" && utf8::trimmed(batch) == "AUTO";
}

}  // namespace torq::ledger

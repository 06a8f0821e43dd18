// The not-in-balance listing's cursors.
#include "ledger/not_in_balance_listing.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "ledger/table_access.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::ledger {

std::string listingYearText(FiscalYear year) {
    switch (year) {
        case FiscalYear::Current:
            return "CURRENT YEAR";
        case FiscalYear::Previous:
            return "PREVIOUS YEAR x1";
        case FiscalYear::SecondBack:
            return "PREVIOUS YEAR x2";
        case FiscalYear::ThirdBack:
            return "PREVIOUS YEAR x3";
        default:
            return {};
    }
}

long long buildNotInBalanceListing(db::Session& session, const ListingCompany& company,
                                   FiscalYear year, int period) {
    const std::string yearText = listingYearText(year);
    if (yearText.empty()) throw std::invalid_argument("no not-in-balance listing for this year");
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    for (const char* alias : {"header1", "detail1"})
        if (session.isOpen(alias)) session.close(alias);

    // One pass over the table: each batch's sum, in the order of its first line.
    std::vector<std::string> order;
    std::map<std::string, Decimal> sums;
    {
        const std::string key = detail::padded(company.code, detail::kCompanyWidth);
        const std::string companyField = journalField(year, 0);
        const std::string periodField = journalField(year, 2);
        const std::string amountField = journalField(year, 7);
        const std::string batchField = journalField(year, 8);
        detail::ScopedCursor journal(session, journalTable(year));
        journal->scan({[&](const db::Cursor& row) {
                           return row.padded(companyField) == key &&
                                  row.integer(periodField) == period;
                       },
                       {},
                       false},
                      [&](db::Cursor& row) {
                          const std::string batch = row.padded(batchField);
                          auto [at, added] = sums.try_emplace(batch, Decimal::fromScaled(0, 2));
                          if (added) order.push_back(batch);
                          at->second += row.decimal(amountField);
                      });
    }

    const std::string bracketed = "[ " + yearText + " ]";
    using F = db::FieldDecl;
    db::Cursor& header = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 100), F::character("rpt103", 25)}));
    header.append({{"rpt100", Value::character("General Ledger 'BATCH' Not-In-Balance Listing")},
                   {"rpt101", Value::character(company.name)},
                   {"rpt102", Value::character(company.address)},
                   {"rpt103", Value::character(bracketed)}});
    db::Cursor& detail = session.createCursor(
        "detail1", db::TableDecl("detail1", {F::character("t200", 6), F::numeric("t201", 10, 2),
                                             F::numeric("t202", 2, 0), F::character("t203", 25)}));
    long long rows = 0;
    for (const std::string& batch : order) {
        const Decimal& sum = sums[batch];
        if (sum.isZero()) continue;
        detail.append({{"t200", Value::character(batch)},
                       {"t201", Value::numeric(sum)},
                       {"t202", Value::numeric(Decimal::fromInt(period))},
                       {"t203", Value::character(bracketed)}});
        ++rows;
    }
    detail.goTop();
    return rows;
}

}  // namespace torq::ledger

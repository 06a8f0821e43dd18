// The batch exception listing's cursors.
#include "ledger/exception_listing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "ledger/table_access.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::ledger {

namespace {

// Sums a year's journal lines by batch in one pass over the table, then writes the page header and
// one detail row for each batch whose two sums differ. The sums are kept in `tallies`, keyed by
// batch, while `order` remembers when a batch was first met, because a map would hand them back
// sorted by number. Both cursors are created after the journal has been read through.
constexpr size_t kControlTextWidth = 254;
// With the blank before it a number takes 16 characters, so 15 numbers fill 240 of the 254 and a
// sixteenth keeps only its first 13.
constexpr size_t kControlWidth = 15;

struct BatchTally {
    int period = 0;
    Decimal debits = Decimal::fromScaled(0, 2);
    // Held as a positive sum, so that it can be compared directly with `debits`.
    Decimal credits = Decimal::fromScaled(0, 2);
    std::vector<std::string> controls;  // trimmed, distinct, in order met
};

}  // namespace

std::string exceptionYearHeading(FiscalYear year) {
    switch (year) {
        case FiscalYear::Current:
            return "Current Fiscal Year";
        case FiscalYear::Previous:
            return "Previous Fiscal Year";
        case FiscalYear::SecondBack:
            return "Previous Fiscal Year (x2)";
        case FiscalYear::ThirdBack:
            return "Previous Fiscal Year (x3)";
        default:
            throw std::invalid_argument("no exception listing for this year");
    }
}

long long buildExceptionListing(db::Session& session, const ListingCompany& company,
                                FiscalYear year, int period, const ListingProgress& progress) {
    // Taken first because it also checks the year: FY and 4X throw here, before open cursors are
    // closed or a table is read.
    const std::string heading = exceptionYearHeading(year);
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    for (const char* alias : {"header1", "detail1"})
        if (session.isOpen(alias)) session.close(alias);

    std::vector<std::string> order;
    std::map<std::string, BatchTally> tallies;
    {
        // Padded to the field's width, since it is compared with the padded field of the row.
        const std::string key = detail::padded(company.code, detail::kCompanyWidth);
        const std::string companyField = journalField(year, 0);
        const std::string periodField = journalField(year, 2);
        const std::string amountField = journalField(year, 7);
        const std::string batchField = journalField(year, 8);
        const std::string controlField = journalField(year, 11);
        detail::ScopedCursor journal(session, journalTable(year));
        // At least 1, so the percentage never divides by zero.
        const long long total = std::max<long long>(1, journal->recordCount());
        long long read = 0;
        // No percentage equals -1, so the first row read is reported even at 0%. In a table of
        // 1000 rows, rows 1 to 4 give 0 and row 5 rounds up to 1, which makes the second report.
        int shown = -1;
        journal->scan([&](db::Cursor& row) {
            // Counted ahead of the filters: progress follows the rows read, not the rows that
            // belong to the company.
            ++read;
            const int percent = static_cast<int>(std::lround(100.0 * read / total));
            if (progress && percent != shown) {
                shown = percent;
                progress("Percent complete: " + std::to_string(percent) + "%");
            }
            if (row.padded(companyField) != key) return;
            const long long linePeriod = row.integer(periodField);
            if (linePeriod < 1 || linePeriod > period) return;
            const std::string batch = row.padded(batchField);
            // Inserts only when the batch is new, and `added` then marks its first line, which
            // alone sets the period shown. Lines with a blank batch number share one tally.
            auto [at, added] = tallies.try_emplace(batch);
            BatchTally& tally = at->second;
            if (added) {
                order.push_back(batch);
                tally.period = static_cast<int>(linePeriod);
            }
            const Decimal amount = row.decimal(amountField);
            // Subtracting a negative amount raises the credits: 100.00, -60.00 and -30.00 give
            // debits 100.00 and credits 90.00, so that batch is listed. A zero amount falls to the
            // debits and changes nothing.
            if (amount.sign() < 0)
                tally.credits -= amount;
            else
                tally.debits += amount;
            const std::string control = detail::trimmed(row.text(controlField));
            if (!control.empty() && std::find(tally.controls.begin(), tally.controls.end(),
                                              control) == tally.controls.end())
                tally.controls.push_back(control);
        });
    }

    using F = db::FieldDecl;
    db::Cursor& header = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("rpt103", 80)}));
    header.append({{"rpt100", Value::character("General Ledger 'BATCH' Exception Listing")},
                   {"rpt101", Value::character(company.name)},
                   {"rpt102", Value::character(company.address)},
                   {"rpt103", Value::character(heading)}});
    db::Cursor& detail = session.createCursor(
        "detail1",
        db::TableDecl("detail1", {F::numeric("rpt200", 2, 0), F::character("rpt201", 6),
                                  F::numeric("rpt202", 13, 2), F::numeric("rpt203", 13, 2),
                                  F::character("rpt204", kControlTextWidth)}));
    long long rows = 0;
    for (const std::string& batch : order) {
        // Each name in `order` was added together with its tally, so this lookup never creates an
        // entry.
        const BatchTally& tally = tallies[batch];
        if (tally.debits == tally.credits) continue;
        std::string controls;
        for (const std::string& control : tally.controls)
            controls += " " + detail::padded(control, kControlWidth);
        // The cut is made by length alone and may fall inside a control number.
        if (controls.size() > kControlTextWidth) controls.resize(kControlTextWidth);
        detail.append({{"rpt200", Value::numeric(Decimal::fromInt(tally.period))},
                       {"rpt201", Value::character(batch)},
                       {"rpt202", Value::numeric(tally.debits)},
                       {"rpt203", Value::numeric(tally.credits)},
                       {"rpt204", Value::character(controls)}});
        ++rows;
    }
    // Appending ends on the last row; the reader of the report is to start at the first.
    detail.goTop();
    return rows;
}

}  // namespace torq::ledger

// The batch reprint's cursors.
#include "ledger/reprint_batchno.h"

#include "ledger/table_access.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger {

namespace {

// An amount as the listing's text column shows it: 13 wide, two decimals,
// right-aligned.
std::string amountText(const Decimal& value) {
    // 75.5 gives "75.50", 5 characters, with 8 blanks in front. A text of 13 or more comes back
    // whole.
    const std::string text = value.toString(2);
    return text.size() >= 13 ? text : std::string(13 - text.size(), ' ') + text;
}

}  // namespace

// One pass over the year's journal fills the listing and adds up both totals. The header is made
// afterwards because its row carries those totals.
long long reprint_batchno(db::Session& session, const ListingCompany& company, FiscalYear year,
                          int period, const std::string& batchNumber) {
    // The guard keeps the caller's settings while this function works with exact comparison and
    // with deleted rows hidden.
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    // Cursors left from an earlier run are closed first, so the new ones can take their names.
    for (const char* alias : {"header1", "tmp_listing"})
        if (session.isOpen(alias)) session.close(alias);

    using F = db::FieldDecl;
    db::Cursor& listing = session.createCursor(
        "tmp_listing",
        db::TableDecl(
            "tmp_listing",
            {F::date("t100"), F::character("t101", 3), F::character("t102", 100),
             F::character("t103", 8), F::character("t104x", 13), F::character("t105", 8),
             F::character("t106x", 13), F::character("t107", 1), F::character("t108", 1),
             F::numeric("tid", 5, 0), F::numeric("t104", 13, 2), F::numeric("t106", 13, 2),
             F::character("t109", 8), F::character("t110", 15), F::character("t110x", 15)}));

    // Both keys are filled to the field widths because they are compared with `row.padded`, which
    // gives the blanks of the field as well; a trimmed key would miss shorter codes.
    const std::string companyKey = detail::padded(company.code, detail::kCompanyWidth);
    const std::string batchKey = detail::padded(batchNumber, detail::kBatchWidth);
    // Field names depend on the year's table, so the code asks for them by number.
    const auto field = [&](int n) { return journalField(year, n); };
    Decimal debits = Decimal::fromScaled(0, 2);
    Decimal credits = Decimal::fromScaled(0, 2);
    long long rows = 0;
    {
        detail::ScopedCursor journal(session, journalTable(year));
        journal->scan(
            {[&](const db::Cursor& row) {
                 return row.padded(field(0)) == companyKey && row.padded(field(8)) == batchKey;
             },
             {},
             false},
            [&](db::Cursor& row) {
                const Decimal value = row.decimal(field(7));
                // Strictly above zero. A line of -75.50 is a credit: `t105` gets the account,
                // `t106x` the text of 75.50 and `t106` the number, while `t103` and `t104x` are
                // filled with asterisks and `t104` is zero.
                const bool debit = value.sign() > 0;
                const std::string account = row.text(field(1));
                const Decimal zero = Decimal::fromScaled(0, 2);
                // The sign is turned so that credits are listed and totalled as positive amounts.
                // A zero line takes this path too and adds nothing.
                const Decimal credit = debit ? zero : -value;
                const Decimal debitValue = debit ? value : zero;
                listing.append(
                    {{"t100", Value::date(row.date(field(4)))},
                     {"t101", Value::character(row.text(field(5)))},
                     {"t102", Value::character(row.text(field(6)))},
                     {"t103", Value::character(debit ? account : "********")},
                     {"t104x", Value::character(debit ? amountText(value) : std::string(13, '*'))},
                     {"t105", Value::character(debit ? "********" : account)},
                     {"t106x", Value::character(debit ? std::string(13, '*') : amountText(credit))},
                     {"t107", Value::character(row.logical(field(9)) ? "X" : "")},
                     {"t108", Value::character(row.logical(field(10)) ? "X" : "")},
                     {"tid", Value::numeric(Decimal::fromInt(0))},
                     {"t104", Value::numeric(debitValue)},
                     {"t106", Value::numeric(credit)},
                     {"t109", Value::character(row.text(field(12)))},
                     {"t110", Value::character(row.text(field(11)))}});
                // The totals add the same two values that went into `t104` and `t106`, one of
                // which is zero on each line. A change to the debit test therefore moves the
                // columns and the header totals together.
                debits += debitValue;
                credits += credit;
                ++rows;
            });
    }

    // Made even when no line matched; the header row then shows the batch and period with both
    // totals at 0.00, and the function returns 0.
    db::Cursor& header = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("batch100", 6),
                                  F::numeric("period100", 2, 0), F::numeric("amt100", 13, 2),
                                  F::numeric("amt101", 13, 2)}));
    header.append({{"rpt100", Value::character("General Transaction List")},
                   {"rpt101", Value::character(std::string(utf8::leftChars(company.name, 45)))},
                   {"rpt102", Value::character(std::string(utf8::leftChars(company.address, 120)))},
                   {"batch100", Value::character(batchNumber)},
                   {"period100", Value::numeric(Decimal::fromInt(period))},
                   {"amt100", Value::numeric(debits)},
                   {"amt101", Value::numeric(credits)}});
    // Appending leaves the listing on its last row; the report has to start from the first.
    listing.goTop();
    return rows;
}

}  // namespace torq::ledger

// The bank reconciliation statement (`calc_reconciliation`): the book side
// (balance per general ledger and the bank's own entries) and the bank side
// (balance per bank statement, deposits and outstanding cheques), each
// ending in a reconciled balance, and the difference when they disagree.
// Every printed line is built here; the layout GL200 only prints them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ledger/bank_reconciliation.h"

namespace torq::ledger {

// One printed line: `col1` the text (58 characters at most), `col2` a
// cheque number, `col3` an amount (13 characters, 2 decimals, right-aligned)
// or a rule; `pg` 1, or 2 for the bank side after the book side's
// adjustments.
struct StatementLine {
    std::string col1, col2, col3;
    int pg = 1;
    friend bool operator==(const StatementLine&, const StatementLine&) = default;
};

// The statement's page header (`header1`).
struct StatementHeader {
    std::string rpt100 = "BANK RECONCILIATION";
    std::string rpt101;  // company name de101, trimmed
    std::string rpt102;  // city, province (25 characters at most)
    std::string rpt103;  // "AsOf Date: " and the date with a four-digit year
    std::string rpt104;  // bank account
};

struct ReconciliationStatement {
    StatementHeader header;
    std::vector<StatementLine> lines;
    Decimal bookReconciled;  // R1 = B + A - D
    Decimal bankReconciled;  // R2 = S + P - C
};

// The statement of the chosen bank account: the company's outstanding
// (" ") items, not deleted, dated on or before the as-of date, in their
// order in gl006 within each group. The company's name and address come
// from the first live row of de001; the as-of date is written in the
// session's date format with a four-digit year. Exact throughout; the two
// reconciled balances are compared in cents.
ReconciliationStatement calc_reconciliation(db::Session& session, std::string_view company,
                                            const ReconciliationChoice& choice,
                                            const Decimal& bankBalance);

// The widths of the header's address and as-of texts.
struct StatementHeaderWidths {
    size_t address = 25;  // rpt102
    size_t asOf = 30;     // rpt103
};

// Makes the work cursors `header1` (one row: rpt100 .. rpt104) and `rept`
// (col1, col2, col3, pg: one row per line, in printing order) of the
// session from `statement`, replacing open ones of those names.
void fillStatementCursors(db::Session& session, const ReconciliationStatement& statement,
                          const StatementHeaderWidths& widths = {});

// The statement's amount text: 13 characters, 2 decimals, right-aligned.
std::string statementAmount(const Decimal& amount);

// An item's date as the statement prints it: the day in two places, the
// month's first three letters and the four-digit year (" 5 Mar 2025");
// eleven blanks for an empty date.
std::string statementItemDate(Date date);

}  // namespace torq::ledger

// The receivables tables, declared once as data: the open items `ar001`,
// their history `ar002` (the same layout under other names), the invoice
// register `ar003`, the receipts `ar004` and their applications `ar005`,
// with the widths, field names and account fields the receivable routines
// share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torq::db {
class Catalogue;
struct TableDecl;
}  // namespace torq::db

namespace torq::receivables {

// The schema step that completed these tables (ar002 to ar005, and every
// field of ar001 beyond the journal entry's first ones).
inline constexpr int kReceivableStep = 3;
// The step that completed the adjustments and discounts `ar006` (ar601 to
// ar606 and ar609).
inline constexpr int kReceiptEntryStep = 7;

inline constexpr size_t kCompanyWidth = 5;    // ar100, ar300, ar400, ar500
inline constexpr size_t kAccountWidth = 17;   // ar101: customer number or pseudo-account
inline constexpr size_t kDocumentWidth = 7;   // ar102: document number
inline constexpr size_t kLineWidth = 3;       // ar103: "  0", "  1" ... "999"
inline constexpr size_t kGlAccountWidth = 8;  // G/L account fields
inline constexpr int kAmountWidth = 10;       // N(10,2) amounts
inline constexpr int kAmountDecimals = 2;

// The seventeen fields of an open-item line in their order; `history`
// names them as `ar002` does (ar200 ...), else as `ar001` (ar100 ...).
// Position 0 is the company, 16 the inter-company flag.
inline constexpr int kLineFieldCount = 17;
std::string lineField(int position, bool history = false);
// The table of open items or of history.
inline std::string_view lineTable(bool history) {
    return history ? "ar002" : "ar001";
}

// The two tables' tags (history: AR002A, AR002B, AR002S):
// - AR001A = company + account + document + line: a document's lines in
//   line order (line numbers are right-aligned, so "  9" sorts before " 10");
// - AR001B = company + document: whether a company uses a document number;
// - AR001S = company + STR(sync id, 7): the lines of one receipt;
// - AR001U (ar001 only, unique) = AR001A's key over live rows (company not
//   blank): no two live lines of a document share a number. A removed line
//   has a blank company and leaves the guard;
// - AR001L (ar001 only) = company + line + account + document: the
//   company's open document lines ("  0") found without reading the others.
inline constexpr const char* kOpenItemOrder = "AR001A";
inline constexpr const char* kHistoryOrder = "AR002A";

// `ar003` tags: AR003A = company + DTOS(date) + document (the tax report
// reads dates by it), AR003B = company + document.
// `ar004` tag AR004A = company + STR(sync id, 7). `ar005` tags AR005A =
// company + STR(sync id, 7), AR005B = company + account + invoice.

// The declarations, for tests and for screens that build work cursors
// like them. `ar002` is made from `ar001`'s layout.
db::TableDecl openItemTable();
db::TableDecl historyTable();
db::TableDecl registerTable();
db::TableDecl receiptTable();
db::TableDecl applicationTable();
// The receipt adjustments and discounts `ar006`: company `ar600`, customer
// `ar601`, invoice `ar602`, date `ar603`, signed amount `ar604`, currency
// `ar605`, remark `ar606` C(30), receivable account `ar607`, adjustment or
// discount account `ar608` (both blank: not posted yet), inter-company `ar609`.
db::TableDecl adjustmentTable();

// Declares the six tables in the company database, every field of each,
// and with step 8 the receipt copies `ar007` and the receipt memory `ar001h`;
// ar001's first fields (company, account, document, line, type, date,
// amount, currency, reference, receivable account) are of the first layout,
// the rest of ar001 and the other five tables come with schema step 3.
// The fields that hold a G/L account code are marked for the account rename. `ar003` carries rules: its
// card number `ar327` holds no more than its last four digits and its card expiry `ar328` stays
// empty, whoever writes the row. Throws DbError 24 when they are declared already.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::receivables

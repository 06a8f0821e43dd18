// The cheque tables, declared once as data: the cheque queue `pa007` of
// the cheques waiting for the print run, and the cheque registers `pa008`
// (this year) and `pa009` (earlier years) of the written ones, with the
// widths their routines share. The payables and the payroll write them.
#pragma once

#include <cstddef>

namespace torq::db {
class Catalogue;
struct TableDecl;
}  // namespace torq::db

namespace torq::cheques {

inline constexpr size_t kCompanyWidth = 5;    // pa700, pa800, pa900
inline constexpr size_t kSupplierWidth = 5;   // pa701 ...
inline constexpr size_t kChequeWidth = 10;    // pa702 ...: the cheque number
inline constexpr size_t kGlAccountWidth = 8;  // pa713 ...: the bank account
inline constexpr int kAmountWidth = 10;       // N(10,2) amounts
inline constexpr int kAmountDecimals = 2;
inline constexpr int kSyncIdWidth = 7;  // N(7) sync ids

// `pa007` queue: `pa700` company, `pa701` supplier, `pa702` cheque number
// C(10), `pa703` date, `pa704` payee C(50), `pa705` to `pa707` address lines
// C(50), `pa708` amount N(10,2), `pa709` currency, `pa710` printed flag
// C(1), `pa711` stub text (memo), `pa712` sync id N(7), `pa713` bank account,
// `pa714` G/L batch C(6), `pa715` void mark C(1), `pa716` memo C(60) and
// the held-back mark `pa7xx` (L); no tag: every walk is in stored order.
// `pa008` and `pa009`: the first seventeen fields under pa8 and pa9 names;
// tags PA008A = company + supplier, PA008B = cheque number, PA008C =
// DTOS(cheque date) (PA009A, PA009B, PA009C alike).
db::TableDecl chequeQueueTable();
db::TableDecl chequeRegisterTable(bool earlierYears);

// Declares the queue and the two registers in the company database, their
// bank account fields marked for the account rename. The payables declare
// them with their own tables, in their place among them. Throws DbError 24
// when they are declared already.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::cheques

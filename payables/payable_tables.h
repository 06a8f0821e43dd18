// The payables tables, declared once as data: the supplier master `su001`,
// the open items `pa001` and their history `pa002` (the same layout under
// pa2 names), the invoice register `pa003`, the payments `pa004`, their
// applications `pa005`, the payment discounts and adjustments `pa006`, the
// payment memory `pa001h` and the payee book `gl00a`, with the widths and
// field names the payable routines share. The cheque queue `pa007` and the
// registers `pa008` and `pa009` are the cheques' (cheques/cheque_tables.h).
#pragma once

#include <string>
#include <string_view>

namespace torq::db {
class Catalogue;
struct TableDecl;
}  // namespace torq::db

namespace torq::payables {

// The schema step that completed the tables: every field below that an
// older company database lacks, and the tables pa005, pa001h and gl00a.
// The first layouts (the journal entry's su001 and pa001 fields, the
// account fields of pa003, pa004 and pa006 to pa009, steps 1 to 4) are kept.
inline constexpr int kPayablesStep = 9;
// The step that gave the waiting payments `pa004` room for updates (the
// bank items gained theirs in the same step).
inline constexpr int kPaymentRoomStep = 12;
// The step that marked the name tag `SU001B` of `su001` as searched for a
// text inside its keys (on a server, its second index).
inline constexpr int kSupplierNameSearchStep = 13;

inline constexpr size_t kCompanyWidth = 5;     // su100, pa100, pa300 ...
inline constexpr size_t kSupplierWidth = 5;    // su101, pa101, pa301 ...
inline constexpr size_t kDocumentWidth = 7;    // pa102, pa302: control number or "*nnnnnn"
inline constexpr size_t kLineWidth = 3;        // pa103: "  0", "  1" ... "999"
inline constexpr size_t kChequeWidth = 10;     // pa108, pa405, pa506, pa702 ...
inline constexpr size_t kReferenceWidth = 15;  // pa109, pa508: the supplier's invoice number
inline constexpr size_t kRemarkWidth = 45;     // pa110
inline constexpr size_t kGlAccountWidth = 8;   // every G/L account field
inline constexpr size_t kVinWidth = 17;        // the VIN or stock number of lines 1 to 15
inline constexpr int kAmountWidth = 10;        // N(10,2) amounts
inline constexpr int kAmountDecimals = 2;
inline constexpr int kSyncIdWidth = 7;  // N(7) sync ids

// --- su001 -------------------------------------------------------------------
// `su100` company C(5), `su101` code C(5), `su102` name C(45), `su103` and
// `su104` address lines C(45), `su105` city C(20), `su106` province C(3),
// `su107` currency C(3), `su108` postal code C(11), `su109` telephone,
// `su110` fax and `su111` other number C(17), `su112` e-mail C(40),
// `su113` language C(2), `su114` cheque name C(45), `su115` terms N(3),
// `su116` discount percent N(6,2), `su117` discount days N(3), `su118` and
// `su158` to `su161` the five default accounts C(8), `su162` to `su166`
// their percentages N(6,2), `su120` GST, `su122` PST, `su124` U.S. sales
// tax and `su180` ITC-restricted rates N(6,2), `su125` and `su129`
// attention lines C(45), `su157` terms on a day of the month (L), `su167`
// paid this year N(12,2), `su169` the supplier's account number C(20) (a
// card account's masked card number), `su170` and `su171` cheque address
// lines C(45), `su172` cheque city C(20), `su173` cheque province C(3),
// `su175` cheque postal code C(11), `su181` the bank account of electronic
// payments C(30), secret: no listing, Browse, export, message or error log
// shows it, `su184` ship via C(20), `su185` web site C(60).
// Tags SU001A = company + code, SU001B = company + name, SU001T = company +
// "1" for terms on a day of the month ("0" for plain terms) + STR(terms +
// 100, 4): the plain terms in ascending order, those below 0 included.
inline constexpr const char* kSupplierTermsOrder = "SU001T";
db::TableDecl supplierTable();

// --- pa001 / pa002 -----------------------------------------------------------
// The 22 fields of an open-item line in their order, position 0 the
// company, 21 `pa121`; `history` names them as `pa002` does (pa200 ...).
inline constexpr int kLineFieldCount = 22;
std::string lineField(int position, bool history = false);
inline std::string_view lineTable(bool history) {
    return history ? "pa002" : "pa001";
}
// `pa100` company C(5), `pa101` supplier C(5), `pa102` document C(7),
// `pa103` line C(3), `pa104` type C(3), `pa105` date, `pa106` signed amount
// N(10,2), `pa107` currency C(3), `pa108` cheque number or payment kind
// C(10), `pa109` reference C(15), `pa110` remark C(45), `pa111` C(7) (kept
// and copied), `pa112` GST, `pa113` PST, `pa114` U.S. sales tax N(10,2),
// `pa115` due date, `pa116` discount date, `pa117` terms discount percent
// N(6,2), `pa118` terms discount amount N(10,2), `pa119` sync id N(7),
// `pa120` mark C(1) ("+" or "*" on a reconciled card line), `pa121` C(10)
// (kept and copied).
// Tags (history: PA002A, PA002B, PA002D, PA002S, PA002L):
// - PA001A = company + supplier + document + line: a document's lines, its
//   "  0" line first; read descending, a supplier's documents newest first;
// - PA001B = company + supplier + UPPER(reference): the duplicate check;
// - PA001D = company + supplier + UPPER(cheque number): a cheque's lines;
// - PA001S = company + STR(sync id, 7): a payment's lines;
// - PA001L = company + line + supplier + document: the company's document
//   lines ("  0") found without reading the others;
// - PA001U = company + line + DTOS(due date) + DTOS(date) and PA001V =
//   company + line + DTOS(discount date) (open items only): the documents
//   due or at their discount by a day, from their "  0" lines.
inline constexpr const char* kOpenItemOrder = "PA001A";
inline constexpr const char* kHistoryOrder = "PA002A";
inline constexpr const char* kOpenItemSyncOrder = "PA001S";
inline constexpr const char* kHistorySyncOrder = "PA002S";
inline constexpr const char* kOpenItemDueOrder = "PA001U";
inline constexpr const char* kOpenItemLineOrder = "PA001L";
inline constexpr const char* kHistoryLineOrder = "PA002L";
inline constexpr const char* kOpenItemDiscountOrder = "PA001V";
db::TableDecl openItemTable();
db::TableDecl historyTable();

// --- pa003 -------------------------------------------------------------------
// Every field of a register row in name order (pa300 ... pa3b7), the 38
// distribution lines under their own names (distribution_lines.h); tag
// PA003A = company + supplier + control number.
db::TableDecl registerTable();

// --- payments ----------------------------------------------------------------
// `pa004` payments: `pa400` company, `pa401` supplier, `pa402` date,
// `pa403` amount, `pa404` currency, `pa405` cheque number, `pa406` sync id,
// `pa407` bank account; tag PA004S = company + STR(sync id, 7).
// `pa005` applications: `pa500` company, `pa501` supplier, `pa502`
// document, `pa503` date, `pa504` amount, `pa505` currency, `pa506` cheque
// number, `pa507` sync id, `pa508` reference C(15), `pa509` bank account;
// tags PA005S = company + STR(sync id, 7), PA005A = company + supplier +
// document.
// `pa006` discounts and adjustments: `pa600` company, `pa601` supplier,
// `pa602` document (blank: the payment as a whole), `pa603` date, `pa604`
// amount (negative for a discount), `pa605` currency, `pa606` remark C(30),
// `pa607` payables account and `pa608` adjustment account (both blank:
// not posted yet); tag PA006A = company + supplier + document.
// `pa001h` payment memory: `pa100` company (blank once used), `pa101`
// supplier, `pa102` document, `pa103` amount to pay, `pa104` discount
// N(10,2); tag PA001A = company + supplier + document.
db::TableDecl paymentTable();
db::TableDecl applicationTable();
db::TableDecl discountTable();
db::TableDecl paymentMemoryTable();

// `gl00a` payee book: `gla00` company C(5), `gla01` payee name C(45),
// `gla02` and `gla03` address lines C(45), `gla04` city C(20), `gla05`
// province C(3), `gla06` country C(3), `gla07` postal code C(11); tag
// GL00AX1 = company + name.
db::TableDecl payeeBookTable();

// Declares the nine payables tables above in the company database, with the
// cheque queue and registers in their place before the payee book
// (cheques::declareTables), and the
// audit work of the payment rename, the take-back and the void or delete of
// a history cheque. The fields that hold a G/L account code are
// marked for the account rename. Throws DbError 24 when they are declared already.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::payables

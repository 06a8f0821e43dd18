// The receivable and receipt of a repair order being closed: the invoice
// line, the receipt line, row and application under one sync id, and the
// move to history of a document with nothing owing, written inside the
// closing's unit of work through the receivable core's writers.
#pragma once

#include "service/ro_close.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// The kind text a row of the receipt carries and its cash account: the
// first ticked paying kind in the row's own order, Check first for the
// receipt line and the application row, Cash first for the receipt row.
// Check gives the cheque number, "CHECK" when it is blank. Empty when no
// paying kind is ticked.
struct ClosingKind {
    std::string text;
    std::string cashAccount;
};
ClosingKind closingKind(const service::ClosingReceivable& closing, bool chequeFirst);

// Writes the receivable step of a closing (see the closing's receivable
// hook): nothing for an internal document when internal orders do not
// update like customer ones; else the invoice line ("INV", "C/N" for a
// credit document) of the receivable amount on the document type's
// receivable account, which the application row carries too; when paying, a sync id and, for a payment that is not
// 0, the "REC" line, the `ar004` row and the `ar005` row marked "X"; and the
// document's open lines moved to `ar002` when nothing is owing (the
// receivable amount is 0, which moves them before the receipt line is
// written, or the payment equals it). Throws ReceivableError and DbError.
void closing_receivable(db::Session& session, const service::ClosingReceivable& closing);

// The closing's steps with this receivable step in place.
service::ClosingSteps repairOrderClosingSteps();

}  // namespace torq::receivables

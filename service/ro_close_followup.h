// The follow-up's record of a service visit, written as the closing closes
// a repair order: the vehicle's "SRV" history row and the closing user's
// "2E" service-visit journal row, which the follow-up's re-opening, its
// last-visit rule and the service-visit journal read.
#pragma once

#include "platform/value/value.h"
#include "service/ro_close.h"
#include "shell/followup_rows.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::service {

// Whether a closed document is a service visit of a vehicle: a repair order
// "RO" or warranty order "WR" whose VIN is neither blank, nor the
// no-vehicle VIN, nor its customer number, of a customer other than
// "[INTERNAL]" (a dealership vehicle is not followed up). Parts invoices,
// returns, internal sales and the other documents are no visit.
bool isServiceVisit(const db::Cursor& header, const ClosedDocument& closed);

// For a service visit (isServiceVisit) on `header`, the closed row inside
// the closing's unit: appends the "SRV" history row of the vehicle
// (shell/followup_rows.h: hi103 the closing date oe132, hi110 the document
// number, hi111 the odometer out oe128, hi112 and hi120 the invoice total,
// hi124 "W" for "WR" else "C", hi125 the advisor oe133, hi108 `today`,
// hi118 the closing user, hi131 the customer oe154) and the "2E" journal
// row of the closing user (jr109 the customer). Nothing for any other
// document. Throws DbError, which undoes the closing.
void recordServiceVisit(db::Session& session, const db::Cursor& header,
                        const ClosedDocument& closed, Date today);

// The "SRV" history row of a service visit on `header` as recordServiceVisit
// appends it, for a caller that records the visit without its journal row
// (the dealer-system import's follow-up step).
shell::HistoryEvent serviceVisitEvent(const db::Cursor& header, const ClosedDocument& closed,
                                      Date today);

}  // namespace torq::service

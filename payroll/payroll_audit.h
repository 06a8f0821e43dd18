// The audit rows of the payroll's corrections (a history row edited, a
// payroll cheque voided, a vacation or medical-plan ledger row written by
// hand): each is owed to the
// system database's APPAUDIT by the unit of work that made the change, so
// it lands with the change or not at all.
#pragma once

#include "framework/audit_values.h"

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::payroll {

// Records `entry` as owed by the session's open unit of work.
void owePayrollAudit(db::Session& session, const framework::AuditEntry& entry);

// The routine that writes such a row (declared with the payroll tables).
void declarePayrollAuditWork(db::Catalogue& catalogue);

}  // namespace torq::payroll

// The payroll corrections' audit rows, carried to APPAUDIT as pending work.
#include "payroll/payroll_audit.h"

#include <string>

#include "platform/db/catalogue.h"
#include "platform/db/session.h"

namespace torq::payroll {

namespace {

constexpr const char* kPayrollAuditWork = "py_correction_audit";

std::string fieldKey(size_t i, const char* part) {
    return "f" + std::to_string(i) + part;
}

}  // namespace

void owePayrollAudit(db::Session& session, const framework::AuditEntry& entry) {
    db::PendingWork work{kPayrollAuditWork, "appaudit", {}};
    work.set("table", entry.table)
        .set("user", entry.user)
        .set("action", entry.action)
        .set("key", entry.key)
        .set("fields", std::to_string(entry.fields.size()));
    for (size_t i = 0; i < entry.fields.size(); ++i)
        work.set(fieldKey(i, "n"), entry.fields[i].name)
            .set(fieldKey(i, "c"), entry.fields[i].current)
            .set(fieldKey(i, "p"), entry.fields[i].prior);
    session.addPending(work);
}

void declarePayrollAuditWork(db::Catalogue& catalogue) {
    catalogue.declarePendingWork(
        kPayrollAuditWork, [](db::Session& session, const db::PendingWork& work) {
            framework::AuditEntry entry{work.value("table"), work.value("user"),
                                        work.value("action"), work.value("key"), {}};
            const size_t n = std::stoul("0" + work.value("fields"));
            for (size_t i = 0; i < n; ++i)
                entry.fields.push_back({work.value(fieldKey(i, "n")), work.value(fieldKey(i, "c")),
                                        work.value(fieldKey(i, "p"))});
            framework::writeAuditRow(session, entry);
        });
}

}  // namespace torq::payroll

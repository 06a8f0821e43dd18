// The service visit's history and journal rows.
#include "service/ro_close_followup.h"

#include "platform/db/cursor.h"
#include "platform/value/utf8.h"
#include "shell/followup_rows.h"

namespace torq::service {

bool isServiceVisit(const db::Cursor& h, const ClosedDocument& closed) {
    const std::string type = utf8::trimmed(closed.type);
    if (type != "RO" && type != "WR") return false;
    const std::string vin = h.text("oe103");
    const std::string customer = utf8::trimmed(closed.customer);
    return !vin.empty() && vin != kNoVehicleVin && vin != customer && customer != kInternalCustomer;
}

void recordServiceVisit(db::Session& session, const db::Cursor& h, const ClosedDocument& closed,
                        Date today) {
    if (!isServiceVisit(h, closed)) return;
    const std::string vin = h.text("oe103");
    const std::string customer = utf8::trimmed(closed.customer);
    shell::FollowUpRows rows(session);
    rows.history(serviceVisitEvent(h, closed, today));
    rows.journal(
        {closed.company, shell::journal_type::kServiceVisit, vin, closed.user, customer, ""});
}

shell::HistoryEvent serviceVisitEvent(const db::Cursor& h, const ClosedDocument& closed,
                                      Date today) {
    const Value total = Value::numeric(closed.signedInvoiceTotal);
    return {closed.company,
            h.text("oe103"),
            utf8::trimmed(closed.customer),
            shell::history_event::kServiceVisit,
            h.date("oe132"),
            today,
            closed.user,
            {{"hi110", Value::character(h.text("oe101"))},
             {"hi111", h.value("oe128")},
             {"hi112", total},
             {"hi120", total},
             {"hi124", Value::character(utf8::trimmed(closed.type) == "WR" ? "W" : "C")},
             {"hi125", Value::character(h.text("oe133"))}}};
}

}  // namespace torq::service

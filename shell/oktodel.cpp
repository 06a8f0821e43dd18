// The customer and vehicle delete guard.
#include "shell/oktodel.h"

#include "framework/message_service.h"
#include "framework/string_table.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/value.h"

namespace torq::shell {

namespace {

constexpr int kNumberWidth = 17;

QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(' ')) text.chop(1);
    return text;
}

bool anyRow(db::Query& query) {
    return query.into("oktodel_found").count() > 0;
}

// Journal or label rows for the VIN whose type begins with "1" to "5":
// letters, advertising, journal previews and follow-up calls. Birthday,
// anniversary and recalculated-due-date rows do not hold a record back.
bool pendingWork(db::Session& own, const char* table, const char* vinField, const char* typeField,
                 const Value& vin) {
    db::Query query(own);
    query.from(table)
        .where(vinField, db::CompareOp::Equal, vin)
        .where(std::string("INLIST(LEFT(") + typeField + ",1),'1','2','3','4','5')");
    return anyRow(query);
}

bool historyExists(db::Session& own, const Value& vin, const Value& customer) {
    db::Query query(own);
    query.from("hi001")
        .where("hi101", db::CompareOp::Equal, vin)
        .where("hi131", db::CompareOp::Equal, customer)
        .whereIn("hi106",
                 {Value::character("APP"), Value::character("SRV"), Value::character("BOK"),
                  Value::character("REM"), Value::character("THK"), Value::character("LET")});
    return anyRow(query);
}

void selectCustomers(db::Session& session) {
    if (session.isOpen("cu001")) session.select("cu001");
}

}  // namespace

bool oktodel(db::Session& session, const Value& cVIN, const Value& cCustNo, const QString& cUserId,
             framework::MessageService& messages) {
    using namespace framework;
    const int stop = mb::kOk + mb::kStop;
    if (!cVIN.isText()) {
        messages.messageBox("Missing V.I.N. or CUSTOMER NUMBER and is required to proceed", stop,
                            applicationName());
        return false;
    }
    const Value customer = cCustNo.isText() ? Value::character(cCustNo.asString())
                                            : Value::character(std::string(kNumberWidth, ' '));
    if (withoutTrailingBlanks(cUserId) == "SUPERVISOR") {
        selectCustomers(session);
        return true;
    }

    bool journal = false;
    bool labels = false;
    bool history = false;
    {
        db::Session own(session.location());
        // Whole values: a shorter text must not match as a prefix.
        own.setExact(true);
        own.setDeleted(true);
        const Value vin = Value::character(cVIN.asString());
        journal = pendingWork(own, "jr001", "jr102", "jr101", vin);
        labels = pendingWork(own, "la001", "la102", "la101", vin);
        history = historyExists(own, vin, customer);
    }
    selectCustomers(session);
    if (!journal && !labels && !history) return true;

    QString text;
    if (history) {
        text = QString(36, ' ') + "W A R N I N G" + QString(11, ' ') + "\n\n" +
               "Unable to DELETE this customer record due to History Records\n" +
               "Please select an appropriate DELETION CODE for customer";
    } else {
        const char* what = journal && labels ? "JOURNAL and LABEL" : journal ? "JOURNAL" : "LABEL";
        text = QString(
                   "Unable to DELETE this customer\nPlease CLEAR all %1 transactions before "
                   "proceeding")
                   .arg(what);
    }
    messages.messageBox(text, stop, applicationName());
    return false;
}

}  // namespace torq::shell

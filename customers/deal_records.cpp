// The subforms' zeroed fields and the retirement mark.
#include "customers/deal_records.h"

#include "customers/followup_codes.h"

#include <algorithm>
#include <unordered_set>

#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "shell/followup_rows.h"
#include "vehicles/deal_rows.h"

namespace torq::customers {

// Sets and clears the follow-up retirement mark, which lies partly in cu001 (the code) and partly
// in cu002 (date and reason). The two single-record functions read the record's keys with markOf
// and pass a list of one to setRetirementMarks, which does all the writing. That function settles
// which records it can lock before it writes anything, then writes the codes, the history rows and
// the cu002 fields in one transaction. What it returns is the list of records it left out, so an
// empty list means success.
const std::vector<std::string> kFinanceFields = {"cu353", "cu354", "cu355"};
const std::vector<std::string> kTaxFields = {"cu356", "cu357", "cu358", "cu359", "cu360",
                                             "cu361", "cu362", "cu363", "cu364", "cu365",
                                             "cu366", "cu367", "cu368", "cu369"};

namespace {

// The tables opened with the session's own settings.
const db::ScopedTable::Scope kAsSet{{}, false, false, false};

// The keys of the record `recno`, read; false when it is not a record.
bool markOf(db::Session& session, long long recno, RetirementMark& mark) {
    db::ScopedTable opened(session, "cu001", "deal_mark_cu001", kAsSet);
    db::Cursor& customers = *opened;
    // Record numbers run from 1 to the record count, so the default 0 of an unset mark is turned
    // down here, before the cursor moves.
    if (recno < 1 || recno > customers.recordCount()) return false;
    customers.go(recno);
    mark.cu001Recno = recno;
    mark.company = customers.text("cu100");
    mark.customer = customers.text("cu1d9");
    mark.vin = customers.text("cu101");
    return true;
}

}  // namespace

std::vector<long long> setRetirementMarks(db::Session& session,
                                          const std::vector<RetirementMark>& marks,
                                          const RetirementMarkOptions& options) {
    std::vector<long long> left;
    if (marks.empty()) return left;
    std::optional<db::Session::Transaction> own;
    // A transaction is opened only when the caller has none. With the caller's own open, nothing
    // is committed here and the caller decides the outcome.
    if (!session.inTransaction()) own.emplace(session);
    db::ScopedTable opened(session, "cu001", "deal_marks_cu001", kAsSet);
    db::Cursor& customers = *opened;
    std::vector<long long> recnos;
    // Asked once: on a server each asking is a query, a month end's
    // retirement marks tens of thousands.
    const long long last = customers.recordCount();
    for (const RetirementMark& m : marks) {
        if (m.cu001Recno < 1 || m.cu001Recno > last)
            left.push_back(m.cu001Recno);
        else
            recnos.push_back(m.cu001Recno);
    }
    // Only numbers within the table get this far. The rows that could not be locked come back and
    // join `left`, so the loop below skips them before any write.
    const std::vector<long long> held = customers.lockRows(recnos);
    left.insert(left.end(), held.begin(), held.end());
    std::vector<std::pair<long long, db::FieldValues>> codes;
    std::vector<Value> keys;
    // `keys` and `writing` grow in step: entry i of both belongs to the same mark, which the cu002
    // loop below relies on. The pointers point into `marks`, which stays unchanged during the
    // call.
    std::vector<const RetirementMark*> writing;
    for (const RetirementMark& m : marks) {
        if (std::find(left.begin(), left.end(), m.cu001Recno) != left.end()) continue;
        codes.push_back({m.cu001Recno, {{"cu1b9", Value::character(m.code)}}});
        keys.push_back(Value::character(vehicles::dealKey(m.company, m.customer)));
        writing.push_back(&m);
    }
    // The rows of one code in a few statements (a month-end's thousands
    // take one); a record listed twice keeps its last code, row by row.
    std::vector<std::pair<std::string, std::vector<long long>>> byCode;
    // Grouping by code loses the order of the list. With record 5 listed as A, record 7 as B, then
    // 5 as B and 5 as A again, group B would be written last and leave 5 with B, though its last
    // code is A. A repeated record therefore switches the whole batch to replaceEach.
    std::unordered_set<long long> seen;
    bool repeated = false;
    for (const RetirementMark* m : writing) {
        if (!seen.insert(m->cu001Recno).second) repeated = true;
        auto group = std::find_if(byCode.begin(), byCode.end(),
                                  [&](const auto& g) { return g.first == m->code; });
        // The insert may move the vector's elements, so `group` is taken anew from its result
        // before it is used.
        if (group == byCode.end()) group = byCode.insert(byCode.end(), {m->code, {}});
        group->second.push_back(m->cu001Recno);
    }
    if (repeated)
        customers.replaceEach(codes);
    else
        for (const auto& [code, rows] : byCode)
            customers.replaceInRows(rows, {{"cu1b9", Value::character(code)}});
    if (options.history) {
        // Fixed once, so all events of the batch carry the same date.
        const Date today = options.today.isEmpty() ? Date::today() : options.today;
        std::vector<shell::HistoryEvent> events;
        for (const RetirementMark* m : writing)
            if (isHoldOrDeleteCode(m->code))
                events.push_back({m->company,
                                  m->vin,
                                  m->customer,
                                  shell::history_event::kCodeSet,
                                  today,
                                  today,
                                  options.user,
                                  {}});
        // In one append of many rows, not a seek and an append each.
        if (options.historyRows) {
            options.historyRows->histories(events);
        } else {
            shell::FollowUpRows rows(session);
            rows.histories(events);
        }
    }
    db::ScopedTable openedDeals(session, "cu002", "deal_marks_cu002",
                                db::ScopedTable::Scope{"CU002A", false, false, false});
    db::Cursor& deals = *openedDeals;
    // Results stand in the order of `keys`; a recno of 0 means that the customer has no cu002 row.
    const std::vector<db::Cursor::KeyedRow> found =
        keys.empty() ? std::vector<db::Cursor::KeyedRow>() : deals.seekEach(keys, {});
    std::vector<std::pair<long long, db::FieldValues>> dates;
    for (size_t i = 0; i < writing.size(); ++i) {
        const RetirementMark& m = *writing[i];
        long long row = found[i].recno;
        if (row == 0 && options.createRow)
            row = vehicles::ensureDealRecords(session, m.company, m.customer,
                                              vehicles::DealRecords::Cu002)
                      .cu002;
        // The record still counts as done: its code is already written and it is not added to
        // `left`.
        if (row == 0) continue;
        db::FieldValues values = {{"cu2g6", Value::date(m.retiredOn)}};
        // An empty string is a reason too and blanks cu2g7; only nullopt leaves the field out of
        // the write.
        if (m.reason) values.push_back({"cu2g7", Value::character(*m.reason)});
        dates.push_back({row, std::move(values)});
    }
    deals.replaceEach(dates);
    if (own) own->commit();
    return left;
}

bool setRetirementMark(db::Session& session, long long cu001Recno, Date retiredOn,
                       const std::optional<std::string>& reason, const std::string& code,
                       const RetirementMarkOptions& options) {
    RetirementMark mark;
    if (!markOf(session, cu001Recno, mark)) return false;
    mark.retiredOn = retiredOn;
    mark.reason = reason;
    mark.code = code;
    return setRetirementMarks(session, {mark}, options).empty();
}

bool clearRetirementMark(db::Session& session, long long cu001Recno) {
    RetirementMark mark;
    if (!markOf(session, cu001Recno, mark)) return false;
    // markOf leaves the code and the date at their empty defaults, which is what clears cu1b9 and
    // cu2g6. The reason has to be set to an empty string, since nullopt would keep the old text.
    mark.reason = std::string();
    RetirementMarkOptions clearing;
    clearing.createRow = false;
    clearing.history = false;
    return setRetirementMarks(session, {mark}, clearing).empty();
}

std::string noServiceReason(std::optional<long long> daysSinceLastVisit) {
    std::string reason = "0-SERVICES";
    // Only a missing value drops the days; a visit today gives "0-SERVICES 0days".
    if (daysSinceLastVisit) reason += " " + std::to_string(*daysSinceLastVisit) + "days";
    return reason;
}

}  // namespace torq::customers

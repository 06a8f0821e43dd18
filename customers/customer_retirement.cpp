// The month-end's retirement of inactive customers.
#include "customers/customer_retirement.h"

#include "customers/deal_records.h"
#include "customers/followup_codes.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/followup_rows.h"
#include "vehicles/deal_rows.h"

namespace torq::customers {

namespace {

constexpr int kCompanyWidth = 5;
constexpr int kCustomerWidth = 17;
// The most candidates a unit holds: a unit's commit is a round trip and a
// wait on a server, and a unit of this size is still well under a second,
// so Cancel stops the run soon after it is pressed.
constexpr size_t kLargestUnit = 2048;

// The as-of date that applies to a customer number; empty when the number
// is never a candidate or its kind was not chosen.
Date asOfFor(const std::string& number, const shell::RetirementChoices& choices) {
    if (choices.sales && number.rfind("S-", 0) == 0) return choices.salesAsOf;
    if (choices.service && number.rfind("V-", 0) == 0) return choices.serviceAsOf;
    return Date();
}

// A customer record the walk found a candidate, to be tested with others.
struct Candidate {
    long long recno = 0;
    std::string number;  // cu1d9
    std::string vin;     // cu101
    Date asOf;
};

}  // namespace

shell::PassCount retireInactiveCustomers(shell::PeriodEndRun& run) {
    shell::PassCount result;
    db::Session& session = run.session;
    const shell::RetirementChoices& choices = run.retirement;
    const std::string company = utf8::padRightWhole(utf8::trimRight(run.company), kCompanyWidth);

    // The walk reads deleted rows too (they count in the percentage), so
    // its own settings; the look-ups see live rows only.
    db::ScopedTable walked(session, "cu001", "retire_cu001",
                           db::ScopedTable::Scope{"CU001A", false, false, false});
    db::Session::SettingsGuard guard(session);
    session.setDeleted(false);
    session.setExact(false);
    db::Cursor& customers = *walked;
    const long long total = customers.recordCount();
    db::ScopedTable orders(session, "oe001h", "retire_oe001h",
                           db::ScopedTable::Scope{"OE001B", false, false, false});
    db::ScopedTable letters(session, "hi001", "retire_hi001",
                            db::ScopedTable::Scope{"HI001B", false, false, false});
    db::ScopedTable deals(session, "cu002", "retire_cu002",
                          db::ScopedTable::Scope{"CU002A", false, false, false});
    shell::PercentShown percent(run.progress, total);

    RetirementMarkOptions options;
    options.createRow = false;
    options.user = run.user;
    options.today = run.today;
    // One writer of the history rows over the whole run: the vehicles'
    // sequences read once, and before each later unit only the rows
    // appended since.
    shell::FollowUpRows historyRows(session);
    historyRows.keepSequences();
    options.historyRows = &historyRows;

    // The candidates are tested and retired some at a time, their look-ups
    // read together and their marks written in one unit; each customer is
    // whole in one unit.
    const auto retire = [&](const std::vector<Candidate>& batch) {
        if (batch.empty()) return;
        std::vector<std::string> keys;
        keys.reserve(batch.size());
        for (const Candidate& c : batch)
            keys.push_back(company + utf8::padRightWhole(c.number, kCustomerWidth));
        const auto visits = shell::liveRowsOfKeys(*orders, keys, {"oe146", "oe132"});
        const auto events = shell::liveRowsOfKeys(*letters, keys, {"hi106"});
        std::vector<const Candidate*> kept;
        std::vector<Date> lastVisit;
        std::vector<Value> dealKeys;
        for (size_t i = 0; i < batch.size(); ++i) {
            const Candidate& c = batch[i];
            // A repair order closed on or after the as-of date keeps the customer.
            Date latest;
            bool recent = false;
            for (const db::Cursor::KeyedRow& order : visits[i]) {
                if (utf8::trimRight(order.values[0].asString()) != "RO") continue;
                const Date closed = order.values[1].asDate();
                if (!closed.isEmpty() && closed >= c.asOf) recent = true;
                if (closed > latest) latest = closed;
            }
            if (recent) continue;
            // Appointment letters since the last service visit.
            int missed = 0;
            for (const db::Cursor::KeyedRow& letter : events[i]) {
                const std::string_view event = utf8::trimRight(letter.values[0].asString());
                if (event == "SRV")
                    missed = 0;
                else if (event == "APP")
                    ++missed;
            }
            if (missed < choices.appointments) continue;
            kept.push_back(&c);
            lastVisit.push_back(latest);
            dealKeys.push_back(Value::character(vehicles::dealKey(company, c.number)));
        }
        if (kept.empty()) return;
        // A live deal record is needed.
        std::vector<db::Cursor::KeyedRow> found;
        {
            db::Session::SettingsGuard live(session);
            session.setDeleted(true);
            found = deals->seekEach(dealKeys, {});
        }
        std::vector<RetirementMark> marks;
        for (size_t i = 0; i < kept.size(); ++i) {
            if (found[i].recno == 0) continue;
            const std::optional<long long> days =
                lastVisit[i].isEmpty()
                    ? std::nullopt
                    : std::optional<long long>(run.today.dayNumber() - lastVisit[i].dayNumber());
            marks.push_back({kept[i]->recno, std::string(utf8::trimRight(company)), kept[i]->number,
                             kept[i]->vin, run.today, noServiceReason(days), kCancelledCode});
        }
        if (marks.empty()) return;
        db::Session::SettingsGuard live(session);
        session.setDeleted(true);
        const std::vector<long long> held = setRetirementMarks(session, marks, options);
        result.done += static_cast<long long>(marks.size() - held.size());
        run.progress.progressed(result.done);
    };

    // Each unit's commit need not wait for the disk (a machine's crash may
    // undo the latest, each whole).
    db::Session::DeferredSync quick(session);
    shell::GrowingUnits units(kLargestUnit);
    size_t size = units.next();
    std::vector<Candidate> batch;
    long long handled = 0;
    if (customers.seek(company))
        for (; !customers.eof() && customers.padded("cu100") == company; customers.skip()) {
            if (run.progress.stopRequested()) {
                result.stopped = true;
                break;
            }
            percent.handled(++handled);
            if (customers.isDeleted() || !customers.text("cu1b9").empty()) continue;
            const std::string number = customers.text("cu1d9");
            const Date asOf = asOfFor(number, choices);
            if (asOf.isEmpty()) continue;
            const Date delivered = customers.date("cu160");
            if (!delivered.isEmpty() && !(delivered < asOf)) continue;
            batch.push_back({customers.recno(), number, customers.text("cu101"), asOf});
            if (batch.size() < size) continue;
            retire(batch);
            batch.clear();
            size = units.next();
        }
    if (!result.stopped) retire(batch);
    quick.end();
    return result;
}

void registerPeriodEndPasses(shell::PeriodEndPasses& passes) {
    passes.retirement = retireInactiveCustomers;
}

}  // namespace torq::customers

// The month-end's retirement of inactive customers.
#include "customers/customer_retirement.h"

#include "customers/deal_records.h"
#include "customers/followup_codes.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "vehicles/deal_rows.h"

namespace torq::customers {

namespace {

constexpr int kCompanyWidth = 5;
constexpr int kCustomerWidth = 17;

// The as-of date that applies to a customer number; empty when the number
// is never a candidate or its kind was not chosen.
Date asOfFor(const std::string& number, const shell::RetirementChoices& choices) {
    if (choices.sales && number.rfind("S-", 0) == 0) return choices.salesAsOf;
    if (choices.service && number.rfind("V-", 0) == 0) return choices.serviceAsOf;
    return Date();
}

}  // namespace

shell::PassCount retireInactiveCustomers(shell::PeriodEndRun& run) {
    shell::PassCount result;
    db::Session& session = run.session;
    const shell::RetirementChoices& choices = run.retirement;
    const std::string company = utf8::padRightWhole(utf8::trimRight(run.company), kCompanyWidth);

    // The walk reads deleted rows too (they count in the percentage), so
    // its own settings; the look-ups hide deleted rows.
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

    // Each customer is a unit of its own; their commits need not each wait
    // for the disk (a machine's crash may undo the latest, each whole).
    db::Session::DeferredSync quick(session);
    long long handled = 0;
    if (!customers.seek(company)) return result;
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
        const std::string key = company + utf8::padRightWhole(number, kCustomerWidth);

        // A repair order closed on or after the as-of date keeps the customer.
        Date latest;
        bool recent = false;
        if (orders->seek(key))
            for (; !orders->eof() && orders->padded("oe100") + orders->padded("oe154") == key;
                 orders->skip()) {
                if (orders->isDeleted() || orders->text("oe146") != "RO") continue;
                const Date closed = orders->date("oe132");
                if (!closed.isEmpty() && closed >= asOf) recent = true;
                if (closed > latest) latest = closed;
            }
        if (recent) continue;

        // Appointment letters since the last service visit.
        int missed = 0;
        if (letters->seek(key))
            for (; !letters->eof() && letters->padded("hi100") + letters->padded("hi131") == key;
                 letters->skip()) {
                if (letters->isDeleted()) continue;
                const std::string event = letters->text("hi106");
                if (event == "SRV")
                    missed = 0;
                else if (event == "APP")
                    ++missed;
            }
        if (missed < choices.appointments) continue;

        if (!deals->seek(vehicles::dealKey(company, number)) || deals->isDeleted()) continue;
        const std::optional<long long> days =
            latest.isEmpty()
                ? std::nullopt
                : std::optional<long long>(run.today.dayNumber() - latest.dayNumber());
        if (setRetirementMark(session, customers.recno(), run.today, noServiceReason(days),
                              kCancelledCode, options))
            ++result.done;
        run.progress.progressed(result.done);
    }
    quick.end();
    return result;
}

void registerPeriodEndPasses(shell::PeriodEndPasses& passes) {
    passes.retirement = retireInactiveCustomers;
}

}  // namespace torq::customers

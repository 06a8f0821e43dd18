// The day's repair-order totals against the shop's daily budgets.
#include "service/ro_summary.h"

#include "framework/marlock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/repair_orders.h"

namespace torq::service {
namespace {

using utf8::trimmed;

// Adds every row of `table` whose tag `tag` key is company + status + the
// day's DTOS to the totals.
void addPass(db::Session& session, const char* table, const char* tag, std::string_view company,
             const char* status, Date day, DayTotals& totals) {
    // Exact comparison is turned off for this pass only; the guard comes first so that it outlives
    // the cursor closed below.
    db::Session::SettingsGuard keep(session);
    session.setExact(false);
    db::Cursor& c = session.use(table, "ro_summary");
    // Closes the cursor on every way out, including the early return. The destructor swallows
    // exceptions because one escaping while another is in flight would end the program.
    struct Close {
        db::Session& s;
        ~Close() {
            try {
                s.close("ro_summary");
            } catch (...) {
            }
        }
    } close{session};
    c.setOrder(tag);
    // Company "01", status "H" and 5 March 2024 give "01   H20240305". The padding keeps the parts
    // at the fixed positions the tag expects.
    const std::string key = utf8::padRight(company, 5) + status + day.toDtos();
    if (!c.seek(key)) return;
    // The loop rebuilds the key from the row, so the date field must be the one its tag is ordered
    // by.
    const char* dateField = std::string_view(tag) == "OE001G" ? "oe102" : "oe132";
    // Rows with equal keys stand together in tag order, so the first different key ends the day.
    for (; !c.eof() && c.padded("oe100") + c.padded("oe147") + c.date(dateField).toDtos() == key;
         c.skip()) {
        const std::string type = trimmed(c.text("oe146"));
        Decimal amount = c.decimal("oe150") + c.decimal("oe151") + c.decimal("oe152") +
                         c.decimal("oe186") + c.decimal("oe189") + c.decimal("oe139") +
                         c.decimal("oe141") + c.decimal("oe138") - c.decimal("oe167") -
                         c.decimal("oe199");
        amount = countedAmount(type, amount);
        // The internal test comes first: a "WR" order with the internal mark counts as internal,
        // not warranty.
        if (type == "IN" || trimmed(c.text("oe1i0")) == "IN")
            totals.internal = totals.internal + amount;
        else if (type == "WR")
            totals.warranty = totals.warranty + amount;
        else
            totals.customerPay = totals.customerPay + amount;
    }
}

}  // namespace

// Both passes add to the same totals, so neither may reset them.
DayTotals ro_day_totals(db::Session& session, std::string_view company, Date day) {
    DayTotals totals;
    addPass(session, "oe001", "OE001G", company, " ", day, totals);
    addPass(session, "oe001h", "OE001H", company, "H", day, totals);
    return totals;
}

// The zero test guards the division. 50 against 200 gives "25%", and 1000 against 100 gives
// "***%". A minus sign takes one of the three characters, so -100 is already too long.
std::string budgetPercentage(const Decimal& total, const Decimal& budget) {
    if (budget.isZero()) return "100%";
    const Decimal percent = (Decimal::fromInt(100) * total / budget).rounded(0);
    const std::string digits = percent.toString(0);
    if (digits.size() > 3) return "***%";
    return digits + "%";
}

DayPercentages ro_calc_summary(const DayTotals& totals, const DailyBudgets& budgets) {
    // The values fill the struct by position, so their order must follow its fields.
    return {budgetPercentage(totals.internal, budgets.internal),
            budgetPercentage(totals.customerPay, budgets.customerPay),
            budgetPercentage(totals.warranty, budgets.warranty)};
}

bool mayChangeBudgets(std::string_view accessOptions, std::string_view userId) {
    if (trimmed(userId) == "SUPERVISOR") return true;
    // Position 40 is index 39; a shorter permission text means no.
    return accessOptions.size() >= 40 && accessOptions[39] == '1';
}

DailyBudgets readDailyBudgets(db::Session& session) {
    DailyBudgets budgets;
    db::Cursor& de002 = session.use("de002", "ro_budgets");
    de002.goTop();
    // With no row, the budgets keep their initial values.
    if (!de002.eof()) {
        budgets.internal = de002.decimal("de2o5");
        budgets.customerPay = de002.decimal("de2o6");
        budgets.warranty = de002.decimal("de2o7");
    }
    session.close("ro_budgets");
    return budgets;
}

void saveDailyBudgets(db::Session& session, const DailyBudgets& budgets) {
    db::Cursor& de002 = session.use("de002", "ro_budgets");
    struct Close {
        db::Session& s;
        ~Close() {
            try {
                s.close("ro_budgets");
            } catch (...) {
            }
        }
    } close{session};
    db::Session::Transaction unit(session);
    de002.goTop();
    // An empty table gets a blank row first, so the replaces below have a row to write to.
    if (de002.eof()) de002.append({});
    // Set up before the lock is taken, so the row is released even if a replace throws.
    db::UnlockOnExit release(de002);
    framework::marlock(de002);
    de002.replace("de2o5", budgets.internal);
    de002.replace("de2o6", budgets.customerPay);
    de002.replace("de2o7", budgets.warranty);
    unit.commit();
}

}  // namespace torq::service

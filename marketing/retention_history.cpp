// The retention run's history pass.
#include "marketing/retention_history.h"

#include <cstdio>

#include "marketing/letter_rows.h"

namespace torq::marketing {

namespace {

// Turns the sorted rows of the history view into month counts, list rows and an advisor summary in
// one walk. A row must first pass the customer, group, type, second-record and window filters; it
// is then handled by its type, and a letter looks one row ahead for a following visit of the same
// VIN. That look-ahead depends on the order of the view. Counts are added to the caller's figures
// and list rows appended to the caller's rows, with the advisor rows last because their shares
// need the finished totals.
Value text(const std::string& s) {
    return Value::character(s);
}

// 100 x part / whole to two places, halves away from zero, in whole
// hundredths of `part` and `whole` (their smallest units); 0 when `whole`
// is 0.
Decimal share(__int128 part, __int128 whole) {
    if (whole == 0) return Decimal::fromScaled(0, 2);
    // The factor is 100 for the percentage times 100 for the two places: 2 of 3 gives 20000.
    __int128 n = part * 10000;
    const bool negative = (n < 0) != (whole < 0);
    if (n < 0) n = -n;
    const __int128 d = whole < 0 ? -whole : whole;
    // Adding half the divisor before the integer division rounds halves up, and doing it on
    // absolute values with the sign put back afterwards sends them away from zero. For 2 of 3 this
    // is (40000 + 3) / 6 = 6667, which is 66.67.
    __int128 q = (2 * n + d) / (2 * d);
    if (negative) q = -q;
    return Decimal::fromScaled(static_cast<long long>(q), 2);
}

struct Advisor {
    std::string code;
    long long visits = 0;
    Decimal amount = Decimal::fromScaled(0, 2);
};

}  // namespace

bool fitsRetentionGroup(const std::string& customer, RetentionGroup group) {
    switch (group) {
        case RetentionGroup::Sales: return customer.rfind("S-", 0) == 0;
        case RetentionGroup::Service: return customer.rfind("V-", 0) == 0;
        case RetentionGroup::All: return true;
    }
    return true;
}

bool isCountingVisit(const RetentionEvent& e, bool warrantyCounts, bool excludeZero) {
    if (e.type != "SRV") return false;
    // The zero test concerns C rows alone; a W row of 0.00 still counts while warranty visits do.
    if (e.pay == "C") return !(excludeZero && e.amount.isZero());
    return e.pay == "W" && warrantyCounts;
}

std::string retentionDateText(Date d) {
    // An empty date has no month to look up in the table below, so it must leave first.
    if (d.isEmpty()) return std::string();
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%s-%02d", d.day(), months[d.month() - 1], d.year() % 100);
    return buf;
}

void retentionHistoryPass(const RetentionChoices& choices, const RetentionDates& dates,
                          const RetentionLookups& lookups,
                          const std::vector<RetentionEvent>& view, RetentionFigures& figures,
                          RetentionHistoryRows& rows) {
    const bool warrantyCounts = optionOn(choices.options, 60);
    const Value month = text(fullMonthName(dates.month));
    const Value year = text(std::to_string(dates.year));
    std::vector<Advisor> advisors;
    long long totalVisits = 0;
    Decimal totalAmount = Decimal::fromScaled(0, 2);

    for (size_t i = 0; i < view.size(); ++i) {
        const RetentionEvent& e = view[i];
        const auto found = lookups.customers.find(e.customer);
        if (found == lookups.customers.end()) continue;
        const RetentionPerson& person = found->second;
        if (!fitsRetentionGroup(e.customer, choices.group)) continue;
        if (!choices.makeModel.empty() && person.makeModel != choices.makeModel) continue;
        const auto mark = lookups.marks.find(e.customer);
        if (mark != lookups.marks.end() &&
            (!mark->second.reason.empty() || mark->second.retiredOn > dates.monthEnd))
            continue;
        const int col = dates.column(e.date);
        // Rows outside the window stop here, so the column used as an index below is 0 to 11 and
        // the average and to-date places of the figures stay untouched.
        if (col < 0) continue;
        // The neighbour comes from the unfiltered view, so it may be a row the checks above would
        // skip.
        const RetentionEvent* next = i + 1 < view.size() ? &view[i + 1] : nullptr;
        const bool nextVisit = next && next->vin == e.vin && next->type == "SRV";
        const bool letterInMonth = dates.inMonth(e.date);
        auto listed = [&](std::vector<std::vector<Value>>& to) {
            to.push_back({month, year, text(person.vin), text(person.name), text(person.address)});
        };
        auto listedVisit = [&](std::vector<std::vector<Value>>& to, const RetentionEvent& v) {
            to.push_back({month, year, text(person.vin), text(person.name), text(person.address),
                          text(retentionDateText(v.date)), Value::numeric(v.amount)});
        };

        if (e.type == "THK") {
            ++figures.thankYou[size_t(col)];
        } else if (e.type == "REM") {
            ++figures.reminders[size_t(col)];
        } else if (e.type == "APP") {
            ++figures.appointments[size_t(col)];
            bool list = true;
            if (nextVisit) {
                // A letter of 1 March with a visit on 8 March (7 days) leaves the month's list;
                // with a paid visit on 9 March (8 days) it stays. A visit of 0.00 takes it off at
                // any distance. The month column has counted the letter either way.
                const long long days = next->date.dayNumber() - e.date.dayNumber();
                if (days > 7 && !next->amount.isZero()) {
                    if (dates.inMonth(next->date)) listedVisit(rows.appointmentVisits, *next);
                } else {
                    list = false;
                }
            }
            if (list && letterInMonth) listed(rows.appointments);
        } else if (e.type == "PLC") {
            ++figures.potentialLost[size_t(col)];
            // Unlike an appointment letter, this one stays listed whatever follows. The visit
            // needs to be at least one day later, so a visit on the letter's own day is not
            // listed.
            if (nextVisit && next->date.dayNumber() - e.date.dayNumber() >= 1 &&
                !next->amount.isZero() && dates.inMonth(next->date))
                listedVisit(rows.potentialLostVisits, *next);
            if (letterInMonth) listed(rows.potentialLost);
        } else if (isCountingVisit(e, warrantyCounts, choices.excludeZero)) {
            ++figures.visits[size_t(col)];
            // A fresh visit counts twice, as a visit and as an appointment, though no letter was
            // sent.
            if (e.freshVisit) ++figures.appointments[size_t(col)];
            if (letterInMonth) {
                listedVisit(rows.visits, e);
                auto a = advisors.begin();
                while (a != advisors.end() && a->code != e.advisor) ++a;
                if (a == advisors.end()) {
                    advisors.push_back({e.advisor});
                    // The append may move the vector's storage, so the iterator is taken anew.
                    a = advisors.end() - 1;
                }
                ++a->visits;
                a->amount += e.amount;
                ++totalVisits;
                // The totals grow only with rows that also reach an advisor, so the shares add up
                // to 100 apart from rounding.
                totalAmount += e.amount;
            }
        }
    }
    for (const Advisor& a : advisors)
        rows.advisors.push_back({month, year, text(a.code),
                                 Value::numeric(Decimal::fromInt(a.visits)),
                                 Value::numeric(share(a.visits, totalVisits)),
                                 Value::numeric(a.amount),
                                 Value::numeric(share(a.amount.scaled(2), totalAmount.scaled(2)))});
}

}  // namespace torq::marketing

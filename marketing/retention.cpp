// The monthly retention run: its dates, the customer pass, the reads the
// history pass works on, the derived figures and the summary cursors.
#include "marketing/retention.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "customers/followup_codes.h"
#include "marketing/retention_history.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/period_end.h"

namespace torq::marketing {

namespace {

using F = db::FieldDecl;
using utf8::trimmed;

// runRetention pads the trimmed company code with blanks to this width before comparing it with
// the company key fields.
constexpr int kCompanyWidth = 5;
// The breakdown is one table of 28 rows, counted from 0 in the code: hold codes in 0 to 8, delete
// codes in 9 to 18, filter reasons from 19. codeRow numbers the codes in their list order, so this
// split holds as long as the code list has exactly nine hold codes ahead of its delete codes.
constexpr size_t kHoldRows = 9;    // breakdown rows 1 to 9
constexpr size_t kCodeRows = 19;   // rows 1 to 19 come from cu1b9
constexpr size_t kFilterRow = 19;  // row 20, the first of the filter reasons

constexpr const char* kActive = "tmpACTIVEjournal";
constexpr const char* kInactive = "tmpINACTIVEjournal";
constexpr const char* kDeleted = "tmpDELETEDjournal";
constexpr const char* kHold = "tmpHOLDjournal";
constexpr const char* kRetired = "tmpRETIREDjournal";
constexpr const char* kFiltered = "tmpFILTEREDjournal";
constexpr const char* kEmail = "tmpEMAILjournal";
constexpr const char* kVisits = "tmpSRVjournal";
constexpr const char* kAdvisors = "tmpSRVROIjournal";
constexpr const char* kAppointments = "tmpAPPjournal";
constexpr const char* kAppointmentVisits = "tmpAPPROIjournal";
constexpr const char* kPotentialLost = "tmpPLCjournal";
constexpr const char* kPotentialLostVisits = "tmpPLCROIjournal";
constexpr const char* kResults = "tmpResults";
constexpr const char* kResultsX = "tmpResultsX";
constexpr const char* kHeader = "HEADER1";

Value text(const std::string& s) {
    return Value::character(s);
}

std::string cut(const std::string& s, size_t n) {
    return std::string(utf8::leftChars(s, n));
}

// The list and summary cursors start with these two columns, so a row vector meant for them has to
// start with the month name and the year.
std::vector<F> common() {
    return {F::character("rptmth", 15), F::character("rptyear", 4)};
}
// The rows are appended by position: month, year, VIN, name, address, then what the single list
// adds. Changing the order here means changing the push_back calls of passRecord too.
std::vector<F> person() {
    std::vector<F> f = common();
    for (F x : {F::character("xvin", 17), F::character("xname", 40), F::character("xaddress", 100)})
        f.push_back(x);
    return f;
}
std::vector<F> with(std::vector<F> f, std::initializer_list<F> more) {
    for (const F& x : more) f.push_back(x);
    return f;
}

void makeCursor(db::Session& session, const char* alias, std::vector<F> fields) {
    session.createCursor(alias, db::TableDecl(alias, std::move(fields)));
}

// Called once both passes are complete, so a cancelled run creates none of these cursors. A list
// without rows still gets its cursor, and a listing finds an empty table instead of a missing
// alias.
void makeListCursors(db::Session& session) {
    makeCursor(session, kActive, with(person(), {F::character("xemail", 40)}));
    for (const char* alias : {kInactive, kDeleted, kHold, kRetired})
        makeCursor(session, alias, with(person(), {F::character("xdel", 3)}));
    // The reason column takes 11 characters and passRecord cuts the text to that. The date is a
    // real date field here, while the visit lists below carry theirs as 9 characters of text.
    makeCursor(session, kFiltered,
               with(person(), {F::character("xreason", 11), F::date("xdate"),
                               F::character("xdel", 3)}));
    std::vector<F> email = common();
    for (F x : {F::character("xvin", 17), F::character("xname", 40), F::character("xemail", 40)})
        email.push_back(x);
    makeCursor(session, kEmail, email);
    const std::initializer_list<F> visit = {F::character("xdate", 9), F::numeric("xroi", 10, 2)};
    for (const char* alias : {kVisits, kAppointmentVisits, kPotentialLostVisits})
        makeCursor(session, alias, with(person(), visit));
    for (const char* alias : {kAppointments, kPotentialLost}) makeCursor(session, alias, person());
    // The shares hold 100.00 for an advisor of the whole month.
    makeCursor(session, kAdvisors,
               with(common(), {F::character("xadvisor", 5), F::numeric("xro", 5),
                               F::numeric("xropercent", 6, 2), F::numeric("xroi", 10, 2),
                               F::numeric("xroipercent", 6, 2)}));
}

// An empty list skips the append. Going to the top afterwards leaves the cursor on its first row
// for whoever reads it next.
void fill(db::Session& session, const char* alias, const std::vector<std::vector<Value>>& rows) {
    if (!rows.empty()) session.cursor(alias).appendRows(rows);
    session.cursor(alias).goTop();
}

// xname: the company name, else last, first and initial.
std::string personName(const std::string& company, const std::string& last,
                       const std::string& first, const std::string& initial) {
    // "Smith", "Ann" and "B" give "Smith, Ann B". The comma and the blanks are added even when a
    // part is empty, so a missing initial leaves a trailing blank.
    if (!company.empty()) return company;
    return last + ", " + first + " " + initial;
}

// Reads five neighbouring columns from `at` on. The first two are joined by a blank and trimmed,
// so an empty second line leaves no gap; the other three keep their commas even when empty. "1
// Main St", "", "Troy", "NY", "12180" gives "1 Main St, Troy, NY, 12180".
std::string personAddress(const std::vector<Value>& v, size_t at) {
    auto t = [&](size_t i) { return trimmed(v[at + i].asString()); };
    return cut(trimmed(t(0) + " " + t(1)) + ", " + t(2) + ", " + t(3) + ", " + t(4), 100);
}

// The breakdown row (0-based) of a filter reason: 19 to 27.
size_t filterRow(const std::string& reason) {
    // The row is 19 plus the position of the reason's group, so the third group lands in row 21. A
    // group that is not in the list is counted with the last one. makeSummary writes rows up to
    // 27, which leaves room for nine groups.
    const std::string group = customers::retirementGroup(reason);
    const auto& groups = customers::retirementGroups();
    const auto at = std::find(groups.begin(), groups.end(), group);
    return kFilterRow + size_t(at == groups.end() ? groups.size() - 1 : at - groups.begin());
}

// The breakdown row (0-based, 0 to 18) of a hold or delete code; -1 for
// another code.
int codeRow(const std::string& code) {
    // Codes of other kinds are skipped without using up a number, so the row is the position among
    // hold and delete codes alone. Adding or reordering such codes shifts the numbered fields of
    // the summary.
    const auto& codes = customers::followUpCodes();
    int row = 0;
    for (const auto& c : codes) {
        if (c.kind != customers::FollowUpCodeKind::Hold &&
            c.kind != customers::FollowUpCodeKind::Delete)
            continue;
        if (code == c.code) return row;
        ++row;
    }
    return -1;
}

// What the customer pass reads of a customer's repair-order headers.
struct Orders {
    // firstClosed is the enrolment date of a "V-" customer and lastRo answers the last-service
    // choice. firstClosed stays empty when the first header has no closing date, even if later
    // headers have one.
    Date firstClosed;  // oe132 of the first row in OE001B order
    Date lastRo;       // the latest closing date of an "RO" header
};

// Everything loaded into memory ahead of the customer pass, keyed by the right-trimmed customer
// number so that the lookups match. The customers part of `lookups` is filled only after that
// pass, and the view is what the history pass works through.
struct Reads {
    RetentionLookups lookups;
    std::unordered_map<std::string, Orders> orders;
    std::unordered_map<std::string, Date> lastDeletion;  // by customer number
    std::vector<RetentionEvent> view;
};

// These types reach the history pass. Rows of other types are dropped from the view but still take
// part in the 60-day comparison of readHistory.
bool isViewType(const std::string& t) {
    return t == "THK" || t == "APP" || t == "REM" || t == "DEL" || t == "PLC" || t == "SRV";
}

// emplace leaves an existing entry alone, so of several cu002 rows for one customer the one with
// the lowest record number counts.
void readMarks(db::Session& session, const Value& company, Reads& r) {
    db::Query q(session);
    q.from("cu002").where("cu200", db::CompareOp::Equal, company);
    q.select("cu201").select("cu2g6").select("cu2g7").selectRecordNumber("recno").orderBy("cu201")
        .orderBy("recno");
    q.each([&](const std::vector<Value>& v) {
        r.lookups.marks.emplace(std::string(utf8::trimRight(v[0].asString())),
                                RetentionMark{v[1].asDate(), trimmed(v[2].asString())});
    });
}

// The sort by customer and record number is what makes the row that creates the entry the
// customer's first one. lastRo is a running maximum over the "RO" rows and does not depend on the
// order.
void readOrders(db::Session& session, const Value& company, Reads& r) {
    db::Query q(session);
    q.from("oe001h").where("oe100", db::CompareOp::Equal, company);
    q.select("oe154").select("oe132").select("oe146").selectRecordNumber("recno").orderBy("oe154")
        .orderBy("recno");
    q.each([&](const std::vector<Value>& v) {
        const std::string customer(utf8::trimRight(v[0].asString()));
        const Date closed = v[1].asDate();
        auto [at, added] = r.orders.try_emplace(customer);
        if (added) at->second.firstClosed = closed;
        if (trimmed(v[2].asString()) == "RO" && closed > at->second.lastRo)
            at->second.lastRo = closed;
    });
}

// The company's history in HI001A order, for the 60-day rule, and from it
// the history view in HI001B order with each customer's last "DEL" row.
void readHistory(db::Session& session, const Value& company, const RetentionDates& dates,
                 Reads& r, framework::RunProgress& progress) {
    // The record number travels along only to break ties when the rows are sorted again by
    // customer and VIN.
    struct Row {
        RetentionEvent e;
        long long recno;
    };
    std::vector<Row> rows;
    db::Query q(session);
    q.from("hi001").where("hi100", db::CompareOp::Equal, company);
    q.select("hi101").select("hi131").select("hi106").select("hi103").select("hi120")
        .select("hi124").select("hi125").selectRecordNumber("recno").orderBy("hi101")
        .orderBy("hi102").orderBy("recno");
    std::string lastVin, lastType;
    Date lastDate;
    // Marks that a row has been seen. Without it a first row with a blank VIN would match the
    // blank lastVin and be compared with an empty date.
    bool any = false;
    long long read = 0;
    q.each([&](const std::vector<Value>& v) {
        if (++read % 20000 == 0) progress.setStatus(QStringLiteral("Reading the history"));
        std::string vin = trimmed(v[0].asString());
        std::string type = trimmed(v[2].asString());
        const Date date = v[3].asDate();
        // A row is fresh when it is the VIN's first, follows an "SRV" row, or comes more than 60
        // days after the row before it: a gap of 60 days is not fresh, one of 61 is. The
        // comparison is with the preceding row of whatever type and date, so lastVin, lastType and
        // lastDate are updated below even for rows that stay out of the view.
        const bool fresh = !any || vin != lastVin || lastType == "SRV" ||
                           date.dayNumber() - lastDate.dayNumber() > 60;
        any = true;
        // The view holds the twelve-month window alone. It also feeds lastDeletion, so a customer
        // whose "DEL" rows all lie outside the window gets no deletion date from the history.
        if (isViewType(type) && dates.column(date) >= 0) {
            Row row;
            row.e.customer = std::string(utf8::trimRight(v[1].asString()));
            row.e.vin = vin;
            row.e.type = type;
            row.e.date = date;
            row.e.amount = v[4].asDecimal();
            row.e.pay = trimmed(v[5].asString());
            row.e.advisor = v[6].asString();
            row.e.freshVisit = fresh;
            row.recno = v[7].asDecimal().scaled(0);
            rows.push_back(std::move(row));
        }
        lastVin = std::move(vin);
        lastType = std::move(type);
        lastDate = date;
    });
    // HI001B: company, customer number, VIN; equal keys in the order added.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.e.customer != b.e.customer) return a.e.customer < b.e.customer;
        if (a.e.vin != b.e.vin) return a.e.vin < b.e.vin;
        return a.recno < b.recno;
    });
    r.view.reserve(rows.size());
    for (Row& row : rows) {
        // Later rows overwrite earlier ones, so the last "DEL" in VIN and record order stays,
        // which need not be the one with the latest date. This has to be read before the event is
        // moved into the view on the next line.
        if (row.e.type == "DEL") r.lastDeletion[row.e.customer] = row.e.date;
        r.view.push_back(std::move(row.e));
    }
}

// Finished rows, one vector per list cursor, in that cursor's column order. `inactive` takes the
// customers with a hold code, while `hold` takes those whose schedule has ended; the figures of
// the same names are split the same way.
struct CustomerLists {
    std::vector<std::vector<Value>> active, inactive, deleted, hold, retired, filtered, email;
};

// Holds references to locals of runRetention and is valid only while that call runs.
struct PassState {
    const RetentionChoices& choices;
    const RetentionDates& dates;
    Reads& reads;
    RetentionFigures& figures;
    CustomerLists& lists;
};

// Adds one customer to the row's three figures: the month, the year up to the month end, and
// everything up to the month end. For March 2024 a status of 10 January 2024 raises the second and
// third, one of 5 May 2023 only the third. An undated customer counts in the last two; the caller
// decides about the month, because coded and filtered customers differ there.
void breakdownCounts(PassState& s, size_t row, Date status, bool countMonth) {
    const RetentionDates& d = s.dates;
    auto& b = s.figures.breakdown[row];
    const bool none = status.isEmpty();
    if (countMonth) ++b[0];
    if (none || (status.year() == d.year && status <= d.monthEnd)) ++b[1];
    if (none || status <= d.monthEnd) ++b[2];
}

// Steps 2 to 5 of the customer pass for one record; `v` as readCustomers
// selects it.
void passRecord(PassState& s, const std::vector<Value>& v) {
    const RetentionDates& d = s.dates;
    RetentionFigures& fig = s.figures;
    const std::string number(utf8::trimRight(v[1].asString()));
    // Customers outside the chosen group or make leave before anything is counted, so they appear
    // in no figure or list of this pass.
    if (!fitsRetentionGroup(number, s.choices.group)) return;
    if (!s.choices.makeModel.empty() && trimmed(v[2].asString()) != s.choices.makeModel) return;

    const Date delivered = v[3].asDate();
    // Enrolments count by delivery date whatever the follow-up code, so customers no longer
    // followed are included. With March 2024 and three months the start is 1 January 2024, and a
    // delivery in May 2023 is not counted at all. With months 0 the start is 1980, and the same
    // delivery raises both the lifetime figure and column 1.
    if (!delivered.isEmpty() && delivered >= d.start && delivered <= d.monthEnd) {
        ++fig.lifetimeEnrolments;
        const int col = d.column(delivered);
        if (col >= 0) ++fig.enrolments[size_t(col)];
    }

    const std::string vin = v[0].asString();
    const std::string name =
        personName(trimmed(v[8].asString()), trimmed(v[7].asString()), trimmed(v[5].asString()),
                   trimmed(v[6].asString()));
    const std::string address = personAddress(v, 9);
    const Value month = text(fullMonthName(d.month)), year = text(std::to_string(d.year));
    const std::string code = trimmed(v[4].asString());
    const std::string email = v[14].asString();

    // No code means the customer is still being followed. This branch handles such a customer
    // completely and returns.
    if (code.empty()) {
        Date enrolled;
        // The prefix of the customer number decides which date is the enrolment: delivery for
        // "S-", the first repair order's closing date for "V-". With another prefix, or no repair
        // order, the date stays empty and the customer counts as enrolled by the month end.
        if (number.rfind("S-", 0) == 0) {
            enrolled = delivered;
        } else if (number.rfind("V-", 0) == 0) {
            const auto o = s.reads.orders.find(number);
            if (o != s.reads.orders.end()) enrolled = o->second.firstClosed;
        }
        const bool byMonthEnd = enrolled.isEmpty() || enrolled <= d.monthEnd;
        if (byMonthEnd)
            s.lists.active.push_back(
                {month, year, text(vin), text(cut(name, 40)), text(address), text(email)});
        std::string upper = trimmed(email);
        utf8::toUpper(upper);
        // An address without "@" goes to the e-mail list whatever the enrolment date; one with "@"
        // is only counted. Blank and "N/A" in any case count as having no address.
        if (!upper.empty() && upper != "N/A") {
            if (email.find('@') == std::string::npos) {
                s.lists.email.push_back({month, year, text(vin), text(cut(name, 40)), text(email)});
            } else {
                if (byMonthEnd) ++fig.emails;
                if (d.inMonth(enrolled)) ++fig.emailsOfMonth;
            }
        }
        if (d.inMonth(enrolled)) ++fig.enrolmentsOfMonth;
        bool serviced = true;
        // The last-service choice narrows the count of active customers alone. The active list and
        // the e-mail figures above have been filled without it.
        if (!s.choices.lastService.isEmpty()) {
            const auto o = s.reads.orders.find(number);
            serviced = o != s.reads.orders.end() && !o->second.lastRo.isEmpty() &&
                       o->second.lastRo >= s.choices.lastService;
        }
        if (byMonthEnd && serviced) ++fig.activeCustomers;
        return;
    }

    // The status date is the last deletion in the history view, replaced by the retirement date of
    // the customer's mark when there is one. With neither it stays empty, and the branches below
    // treat the customer as undated.
    Date status;
    const auto del = s.reads.lastDeletion.find(number);
    if (del != s.reads.lastDeletion.end()) status = del->second;
    std::string reason;
    const auto mark = s.reads.lookups.marks.find(number);
    if (mark != s.reads.lookups.marks.end()) {
        if (!mark->second.retiredOn.isEmpty()) status = mark->second.retiredOn;
        reason = mark->second.reason;
    }
    const bool none = status.isEmpty();
    const bool monthCondition = none || d.inMonth(status);
    // An undated customer is marked with ">> " before the name. The mark is added before the cut
    // to 40, so a long name loses its last characters rather than the mark.
    auto listed = [&](std::vector<std::vector<Value>>& to) {
        to.push_back({month, year, text(vin), text(cut(none ? ">> " + name : name, 40)),
                      text(address), text(code)});
    };

    // Without a filter reason the follow-up code alone decides the row and the list. With one, the
    // code is merely shown in the filter list.
    if (reason.empty()) {
        const int row = codeRow(code);
        const bool ended = code == customers::kEndedCode;
        // A code that is neither a hold or delete code nor the end code leaves no trace in the
        // figures. The end code may pass without a row of its own.
        if (row < 0 && !ended) return;
        const bool holdCode = row >= 0 && size_t(row) < kHoldRows;
        // The totals grow only together with a column, so they cover the whole twelve-month window
        // even when derive later blanks its older columns. Undated customers and statuses before
        // the window raise neither.
        if (!none && status <= d.monthEnd) {
            const int col = d.column(status);
            if (col >= 0) {
                if (ended) {
                    ++fig.hold[size_t(col)];
                    ++fig.holdCustomers;
                } else if (holdCode) {
                    ++fig.inactive[size_t(col)];
                    ++fig.inactiveCustomers;
                } else {
                    ++fig.deleted[size_t(col)];
                    ++fig.deletedCustomers;
                }
            }
        }
        // The return has to come before the breakdown, since the end code can have row -1, which
        // would index far outside the table. Undated customers with this code are not listed.
        if (ended) {
            // The hold list takes the finished schedules of the month.
            if (!none && d.inMonth(status)) listed(s.lists.hold);
            return;
        }
        // Counted before the month test, because the year and to-date figures also take customers
        // whose status lies in an earlier month.
        breakdownCounts(s, size_t(row), status, monthCondition);
        if (!monthCondition) return;
        // "RET" is separated in the lists only; in the breakdown and the column figures it has
        // counted under its own code like the others.
        if (code == "RET")
            listed(s.lists.retired);
        else if (holdCode)
            listed(s.lists.inactive);
        else
            listed(s.lists.deleted);
        return;
    }

    // The breakdown row comes from the reason, not from the code. Unlike the coded customers
    // above, an undated one is neither listed nor counted in the month, but does count in the
    // year, to-date and total figures.
    const size_t row = filterRow(reason);
    const bool inMonth = d.inMonth(status);
    if (inMonth)
        s.lists.filtered.push_back({month, year, text(vin), text(cut(name, 40)), text(address),
                                    text(cut(reason, 11)), Value::date(status), text(code)});
    breakdownCounts(s, row, status, inMonth);
    if (none || status <= d.monthEnd) ++fig.filteredCustomers;
}

// Rounds half away from zero in whole numbers: 7 over 2 gives (14 + 2) / 4 = 4, and -7 over 2
// gives -4; 5 over 12 gives 22 / 24 = 0. `by` must be positive.
long long roundedAverage(long long sum, long long by) {
    const long long q = (2 * std::llabs(sum) + by) / (2 * by);
    return sum < 0 ? -q : q;
}

// Turns the raw monthly counts into the report's figures. It must run once, after both the
// customer pass and the history pass, as the sums overwrite nothing but the extra columns and the
// clearing cannot be undone.
void derive(const RetentionChoices& c, const RetentionDates& d, RetentionFigures& f) {
    const int n = c.months;
    // With three months chosen the nine oldest columns, 0 to 8, are set to zero before summing.
    // Months 0 keeps all twelve.
    const int cleared = n > 0 ? 12 - n : 0;
    auto clear15 = [&](Row15& r) { std::fill(r.begin(), r.begin() + cleared, 0); };
    auto clear13 = [&](Row13& r) { std::fill(r.begin(), r.begin() + cleared, 0); };
    for (Row15* r : {&f.enrolments, &f.thankYou, &f.appointments, &f.reminders, &f.visits})
        clear15(*r);
    for (Row13* r : {&f.potentialLost, &f.inactive, &f.hold, &f.deleted}) clear13(*r);
    const long long by = n > 0 ? n : 12;
    // Twelve successive months contain exactly one January, so the search ends inside the window.
    // For a March report the columns run from April to March and January is column 9; for December
    // it is column 0.
    int january = 0;
    while (january < 12 && d.columnMonth[size_t(january)] != 1) ++january;
    // Columns 12, 13 and 14 become the monthly average, the year to date and the sum. A March
    // report over three months with 4, 5 and 6 gets an average of (30 + 3) / 6 = 5 and 15 for both
    // others.
    for (Row15* r : {&f.enrolments, &f.thankYou, &f.appointments, &f.reminders, &f.visits}) {
        long long sum = 0, ytd = 0;
        for (int i = 0; i < 12; ++i) {
            sum += (*r)[size_t(i)];
            if (i >= january) ytd += (*r)[size_t(i)];
        }
        (*r)[12] = roundedAverage(sum, by);
        (*r)[13] = ytd;
        (*r)[14] = sum;
    }
    // Without a month limit the enrolment total is the lifetime figure instead of the window's
    // sum. This follows the loop because the loop fills the same column; the average still rests
    // on the twelve months.
    if (n == 0) f.enrolments[14] = f.lifetimeEnrolments;
    for (Row13* r : {&f.potentialLost, &f.inactive, &f.hold, &f.deleted}) {
        long long sum = 0;
        for (int i = 0; i < 12; ++i) sum += (*r)[size_t(i)];
        (*r)[12] = roundedAverage(sum, by);
    }
    // The ratios are taken after the sums, so the extra columns hold ratios of averages and
    // totals, not averages of the monthly percentages.
    for (size_t i = 0; i < 15; ++i) f.retention[i] = percentText(f.visits[i], f.appointments[i]);
    // Column 12 of the net row is the difference of the rounded averages. Enrolments of 17 and
    // inactive customers of 6 over twelve months give 1 - 1 = 0, although 11 / 12 would round to
    // 1.
    for (size_t i = 0; i < 13; ++i) {
        f.potentialPct[i] = percentText(f.potentialLost[i], f.appointments[i]);
        f.net[i] = f.enrolments[i] - f.inactive[i] - f.hold[i] - f.deleted[i];
    }
}

std::string three(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

// Builds the one-row cursors the main report reads. `fields` and `values` grow side by side and
// are matched by position, so each added field needs its value at the same point.
void makeSummary(db::Session& session, const RetentionChoices& c, const RetentionDates& d,
                 const RetentionFigures& f) {
    std::vector<F> fields = common();
    std::vector<Value> values = {text(fullMonthName(d.month)), text(std::to_string(d.year))};
    auto number = [&](const std::string& name, long long v, int width) {
        fields.push_back(F::numeric(name, width));
        values.push_back(Value::numeric(Decimal::fromInt(v)));
    };
    for (int i = 0; i < 12; ++i) {
        fields.push_back(F::character("rptmth" + std::to_string(i + 1), 3));
        values.push_back(text(d.label(i)));
    }
    auto row15 = [&](const char* prefix, const Row15& r) {
        // The numbers in the field names are the column plus 101: 101 to 112 are the months, 113
        // the average, 114 the year to date and 115 the sum. The report refers to these names.
        for (int i = 0; i < 15; ++i) number(prefix + std::to_string(101 + i), r[size_t(i)], 6);
    };
    auto row13 = [&](const char* prefix, const Row13& r) {
        for (int i = 0; i < 13; ++i) number(prefix + std::to_string(101 + i), r[size_t(i)], 6);
    };
    // Four characters are enough for what percentText returns for counts, at most "999%" or
    // "***%".
    auto texts = [&](const char* prefix, const std::string* t, int count) {
        for (int i = 0; i < count; ++i) {
            fields.push_back(F::character(prefix + std::to_string(101 + i), 4));
            values.push_back(text(t[i]));
        }
    };
    row15("nnew", f.enrolments);
    row15("nthk", f.thankYou);
    row15("napp", f.appointments);
    row15("nrem", f.reminders);
    row15("nsrv", f.visits);
    texts("nret", f.retention.data(), 15);
    row13("nplc", f.potentialLost);
    texts("npct", f.potentialPct.data(), 13);
    row13("nact", f.inactive);
    row13("nhol", f.hold);
    row13("ndel", f.deleted);
    row13("nnet", f.net);
    // Numbers the figures in sequence across the rows. With the three figures breakdownCounts
    // fills per row, the nine hold rows take nact201 to nact227 and the ten delete rows ndel201 to
    // ndel230.
    auto breakdown = [&](const char* prefix, int first, size_t from, size_t to) {
        int at = first;
        for (size_t row = from; row < to; ++row)
            for (long long v : f.breakdown[row]) number(prefix + three(at++), v, 6);
    };
    breakdown("nact", 201, 0, kHoldRows);
    breakdown("ndel", 201, kHoldRows, kCodeRows);
    number("ncustomers1", f.activeCustomers, 7);
    number("ncustomers2", f.inactiveCustomers, 7);
    number("ncustomers3", f.holdCustomers, 7);
    number("ncustomers4", f.deletedCustomers, 7);
    number("ncustomers5", f.filteredCustomers, 7);
    number("nactive", f.activeCustomers, 7);
    number("nenrolments", f.enrolmentsOfMonth, 7);
    number("nemails", f.emails, 7);
    number("nemailsmth", f.emailsOfMonth, 7);
    session.createCursor(kResults, db::TableDecl(kResults, fields)).appendValues(values);
    session.cursor(kResults).goTop();

    // The filter reasons, rows 19 to 27, go into a cursor of their own with names from ndel300 on,
    // led by the same month and year columns.
    fields = common();
    values = {text(fullMonthName(d.month)), text(std::to_string(d.year))};
    breakdown("ndel", 300, kCodeRows, 28);
    session.createCursor(kResultsX, db::TableDecl(kResultsX, fields)).appendValues(values);
    session.cursor(kResultsX).goTop();

    // The listings' page headers read the company name and the title too.
    db::Cursor& header = session.createCursor(
        kHeader, db::TableDecl(kHeader, {F::character("xline1", 50), F::character("rpt100", 60),
                                         F::character("rpt101", 45)}));
    header.append({{"xline1", text(retentionGroupLine(c.group))},
                   {"rpt100", text("Monthly Customer Retention Report")},
                   {"rpt101", text(cut(trimmed(c.companyName), 45))}});
    header.goTop();
}

}  // namespace

// Gives the column 0 to 11 of a day in the window, or -1 for an empty date and one outside it.
// With a window from 1 April 2023, 15 January 2024 gives 12 + 1 - 4 = 9. Callers must test for -1
// before indexing.
int RetentionDates::column(Date d) const {
    if (d.isEmpty() || d < windowStart || d > monthEnd) return -1;
    return (d.year() - windowStart.year()) * 12 + d.month() - windowStart.month();
}

// `c` is used as an index unchecked and must be 0 to 11.
std::string RetentionDates::label(int c) const {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return names[columnMonth[size_t(c)] - 1];
}

// Throws std::invalid_argument for a choice out of range. runRetention calls this before it closes
// the cursors, so a rejected choice leaves those of the previous run in place.
RetentionDates retentionDates(int month, int year, int months) {
    if (month < 1 || month > 12) throw std::invalid_argument("month outside 1 to 12");
    if (year < kRetentionFirstYear || year > kRetentionLastYear)
        throw std::invalid_argument("year outside 1998 to 2075");
    if (months < 0 || months > 12) throw std::invalid_argument("months outside 0 to 12");
    RetentionDates d;
    d.month = month;
    d.year = year;
    const Date first = Date::fromYmd(year, month, 1);
    // One month on and one day back finds the last day whatever the month's length. For March 2024
    // this gives 31 March, with a window from 1 April 2023.
    d.monthEnd = first.addMonths(1).addDays(-1);
    d.windowStart = first.addMonths(-11);
    // The chosen months include the report month itself: 1 starts on its first day, 3 two months
    // earlier, and 12 coincides with the window start.
    d.start = months == 0 ? Date::fromYmd(1980, 1, 1) : first.addMonths(-(months - 1));
    for (int i = 0; i < 12; ++i) {
        const Date m = d.windowStart.addMonths(i);
        d.columnMonth[size_t(i)] = m.month();
        d.columnYear[size_t(i)] = m.year();
    }
    return d;
}

// Returns an empty string for a month outside 1 to 12 instead of throwing.
std::string fullMonthName(int month) {
    static const char* const names[] = {"January", "February", "March",     "April",
                                        "May",     "June",     "July",      "August",
                                        "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? names[month - 1] : std::string();
}

// A zero whole gives "0%" whatever the part. Otherwise the percentage is rounded half away from
// zero: 2 of 3 gives (400 + 3) / 6 = 67. The 128-bit type keeps the multiplications by 200 and
// 1999 from overflowing.
std::string percentText(long long part, long long whole) {
    if (whole == 0) return "0%";
    // part / whole x 100 from 999.5 on: 2 x 100 x part >= 1999 x whole.
    const __int128 p = part, w = whole;
    const bool negative = (p < 0) != (w < 0);
    const __int128 ap = p < 0 ? -p : p, aw = w < 0 ? -w : w;
    // The stars stand for a value that would round to 1000 or more and need a fifth character.
    // 9995 of 1000 is the first to get them; 9994 of 1000 still gives "999%".
    if (!negative && 200 * ap >= 1999 * aw) return "***%";
    __int128 q = (200 * ap + aw) / (2 * aw);
    return std::to_string(static_cast<long long>(negative ? -q : q)) + "%";
}

std::string retentionGroupLine(RetentionGroup group) {
    switch (group) {
        case RetentionGroup::Sales: return "( SALES CUSTOMERS )";
        case RetentionGroup::Service: return "( SERVICE CUSTOMERS )";
        case RetentionGroup::All: return "( ALL CUSTOMERS )";
    }
    return {};
}

// Pairs each report code with the cursor it prints. closeRetentionCursors walks the same list, so
// a listing added here is closed with the others.
const std::vector<RetentionListing>& retentionListings() {
    static const std::vector<RetentionListing> listings = {
        {"RT100", kResults},      {"RT108", kActive},
        {"RT106", kInactive},     {"RT107", kDeleted},
        {"RT110", kHold},         {"RT111", kRetired},
        {"RT114", kFiltered},     {"RT109", kEmail},
        {"RT113", kAdvisors},     {"RT103", kVisits},
        {"RT101", kAppointments}, {"RT104", kAppointmentVisits},
        {"RT102", kPotentialLost}, {"RT105", kPotentialLostVisits}};
    return listings;
}

// Safe to call before the first run, as aliases that are not open are skipped. The second loop
// covers the two cursors that no listing names.
void closeRetentionCursors(db::Session& session) {
    for (const RetentionListing& l : retentionListings())
        if (session.isOpen(l.alias)) session.close(l.alias);
    for (const char* alias : {kResultsX, kHeader})
        if (session.isOpen(alias)) session.close(alias);
}

// Reads everything first, counts in memory, and creates the result cursors last. The previous
// run's cursors are closed at the start, so after a cancelled run none are open.
RetentionRun runRetention(db::Session& session, const RetentionChoices& choices,
                          framework::RunProgress& progress) {
    RetentionRun run;
    run.dates = retentionDates(choices.month, choices.year, choices.months);
    const RetentionDates& d = run.dates;
    const Value company =
        Value::character(utf8::padRight(utf8::trim(choices.company), kCompanyWidth));
    closeRetentionCursors(session);

    progress.begin(QStringLiteral("Customers"), 0);
    progress.setStatus(QStringLiteral("Reading the history"));
    Reads reads;
    readMarks(session, company, reads);
    readOrders(session, company, reads);
    readHistory(session, company, d, reads, progress);

    const long long total = session.use("cu001", "rt_count").recordCount();
    session.close("rt_count");
    progress.begin(QStringLiteral("Customers"), total);
    shell::PercentShown percent(progress, total);
    CustomerLists lists;
    PassState state{choices, d, reads, run.figures, lists};
    db::Query q(session);
    q.from("cu001").where("cu100", db::CompareOp::Equal, company);
    // 0 cu101, 1 cu1d9, 2 cu150, 3 cu160, 4 cu1b9, 5 cu102, 6 cu103, 7 cu104,
    // 8 cu105, 9 to 13 cu106, cu107, cu108, cu109, cu111, 14 cu117, 15 recno
    for (const char* f : {"cu101", "cu1d9", "cu150", "cu160", "cu1b9", "cu102", "cu103", "cu104",
                          "cu105", "cu106", "cu107", "cu108", "cu109", "cu111", "cu117"})
        q.select(f);
    // The record number has to stay the sixteenth column, because the callback reads it as v[15].
    // The sort also fixes the order of the customer lists: by cu101, then by record number.
    q.selectRecordNumber("recno").orderBy("cu101").orderBy("recno");
    long long visited = 0;
    bool stopped = false;
    // The person shown for a customer number comes from its record with the lowest record number.
    // The rows arrive in cu101 order, so a later one can still replace the entry.
    struct First {
        long long recno;
        RetentionPerson person;
    };
    std::unordered_map<std::string, First> first;
    q.each([&](const std::vector<Value>& v) {
        // Once a stop has been requested, the remaining rows pass through the callback without
        // being handled.
        if (stopped) return;
        if (progress.stopRequested()) {
            stopped = true;
            return;
        }
        ++visited;
        percent.handled(visited);
        const std::string number(utf8::trimRight(v[1].asString()));
        const long long recno = v[15].asDecimal().scaled(0);
        // Noted before passRecord applies the group and make choices, so the history pass receives
        // every customer number read, including those the customer pass leaves out.
        auto [at, added] = first.try_emplace(number);
        if (added || recno < at->second.recno) {
            at->second.recno = recno;
            at->second.person = {v[0].asString(),
                                 cut(personName(trimmed(v[8].asString()), trimmed(v[7].asString()),
                                                trimmed(v[5].asString()), trimmed(v[6].asString())),
                                     40),
                                 personAddress(v, 9), trimmed(v[2].asString())};
        }
        passRecord(state, v);
        progress.progressed(visited);
    });
    if (stopped) {
        run.result.cancelled = true;
        run.result.note = framework::RunProgress::cancelledBeforeCommit();
        return run;
    }
    // The persons are handed over here because the history pass is the first to need them, and
    // only now is the lowest record number of each customer certain.
    for (auto& [number, f] : first) reads.lookups.customers.emplace(number, std::move(f.person));

    progress.setStatus(QStringLiteral("Counting letters and visits"));
    RetentionHistoryRows history;
    retentionHistoryPass(choices, d, reads.lookups, reads.view, run.figures, history);
    // The last point at which a stop is honoured. From here on the figures are derived and all
    // cursors are filled without a further check.
    if (progress.stopRequested()) {
        run.result.cancelled = true;
        run.result.note = framework::RunProgress::cancelledBeforeCommit();
        return run;
    }
    derive(choices, d, run.figures);

    makeListCursors(session);
    fill(session, kActive, lists.active);
    fill(session, kInactive, lists.inactive);
    fill(session, kDeleted, lists.deleted);
    fill(session, kHold, lists.hold);
    fill(session, kRetired, lists.retired);
    fill(session, kFiltered, lists.filtered);
    fill(session, kEmail, lists.email);
    fill(session, kVisits, history.visits);
    fill(session, kAdvisors, history.advisors);
    fill(session, kAppointments, history.appointments);
    fill(session, kAppointmentVisits, history.appointmentVisits);
    fill(session, kPotentialLost, history.potentialLost);
    fill(session, kPotentialLostVisits, history.potentialLostVisits);
    makeSummary(session, choices, d, run.figures);
    // The count is of the company's records read, including those the group and make choices left
    // out of the figures.
    run.result.note = QStringLiteral("Retention of %1 %2: %3 customers read.")
                          .arg(QString::fromStdString(fullMonthName(d.month)))
                          .arg(d.year)
                          .arg(framework::RunProgress::count(visited));
    return run;
}

}  // namespace torq::marketing

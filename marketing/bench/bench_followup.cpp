// The follow-up's runs over a large company: 100,000 customer vehicles of
// four make-and-model types with ten schedule steps each, 300,000 closed
// repair-order headers and 1,000 holidays. Prints recalc_all_s, the
// recalculation of every customer (mode All: every record with blank marks
// is forced), and filters_s, the company filters over every record (targets
// 10 each), then with TORQ_TEST_PG naming a server the same with "pg_".
// TORQ_BENCH_ROWS, when set, is the number of vehicles instead.
// Built as bench_followup_run it records, after the recalculation has given
// the records their due dates, a printed appointment run over the window
// that holds the next 10,000 due dates (a tenth of the company), journals
// and labels wanted, then the reminder run of the same window with its
// potential-lost step and roll-over, and prints record_app_s and
// record_rem_s (targets 10 each) in place of the other figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "marketing/company_filters.h"
#include "marketing/due_date_runs.h"
#include "marketing/followup_recorder.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "framework/run_progress.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/value/utf8.h"

namespace {

using namespace torq;

// TORQ_BENCH_ROWS sets the vehicles (three repair orders each), for a
// quick look at a smaller company.
int vehicles() {
    const char* rows = std::getenv("TORQ_BENCH_ROWS");
    // An unset, non-numeric, zero or negative setting falls back to the bench size.
    return rows && std::atoi(rows) > 0 ? std::atoi(rows) : torq::testing::benchSize(100000, 400);
}
const int kVehicles = vehicles();
// Initialised at run time from kVehicles, so it has to stay below it in this file.
const int kOrders = 3 * kVehicles;
const int kHolidays = torq::testing::benchSize(1000, 40);
constexpr int kStepsPerType = 10;
const char* const kCompany = "BENCH";
const char* const kTypes[] = {"CAR", "TRUCK", "SUV", "VAN"};
// A fixed day instead of the system date keeps the generated dates, and so the work measured, the
// same from run to run.
const Date kToday = Date::fromYmd(2025, 1, 15);

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

// Rows of one table built by field name, appended in one statement stream.
class Rows {
  public:
    Rows(db::Session& session, const char* table)
        : alias_(std::string("bench_") + table), cursor_(session.use(table, alias_)) {}
    // Closes the alias without appending what is still held, so a block must call flush() after
    // its last add().
    ~Rows() { cursor_.session().close(alias_); }
    // Starts a row with an empty value of the right type for each field of the table, then
    // overwrites the named ones by position. A caller can therefore list fields in any order and
    // leave some out. The position is used unchecked, so each name must be a field of the table.
    void add(const db::FieldValues& values) {
        std::vector<Value> row;
        for (const db::FieldDecl& f : cursor_.structure().fields)
            row.push_back(Value::empty(f.type));
        for (const auto& [field, value] : values) row[size_t(cursor_.fieldIndex(field))] = value;
        rows_.push_back(std::move(row));
        // Holding at most 5,000 rows bounds the memory used and still sends large batches.
        if (rows_.size() >= 5000) flush();
    }
    void flush() {
        if (!rows_.empty()) cursor_.appendRows(rows_);
        rows_.clear();
    }

  private:
    // Declared before cursor_ because members are initialised in declaration order and cursor_ is
    // opened with this alias.
    std::string alias_;
    db::Cursor& cursor_;
    std::vector<std::vector<Value>> rows_;
};

// Gives every third customer the prefix S- and the others V-: 3 becomes S-0000003 and 4 becomes
// V-0000004. Vehicles, deals and repair orders share this function, so their keys agree.
std::string customerOf(int n) {
    return std::string(n % 3 == 0 ? "S-" : "V-") + utf8::padLeft(std::to_string(n), 7, "0");
}
std::string vinOf(int n) {
    // Eight letters and nine digits give a 17-character number, for example BENCHVIN000000042.
    return "BENCHVIN" + utf8::padLeft(std::to_string(n), 9, "0");
}

// Works in blocks so that each Rows closes its alias before the next block opens one; fi001, fi002
// and fi004 reuse the same variable name this way.
void fill(db::Session& s) {
    {
        Rows de(s, "de001");
        de.add({{"de100", text(kCompany)},
                {"de143", Value::logical(true)},
                {"de144", Value::logical(true)},
                {"de145", Value::logical(true)},
                {"de146", Value::logical(true)},
                {"de147", Value::logical(true)}});
        de.flush();
    }
    {
        Rows in(s, "in001");
        // Four types with ten steps give 40 rows. Step 3 gets 18 in in103 and 24000 in in104.
        for (const char* type : kTypes)
            for (int step = 1; step <= kStepsPerType; ++step)
                in.add({{"in100", text(kCompany)},
                        {"in101", text(type)},
                        {"in102", text("EN")},
                        {"in103", whole(step * 6)},
                        {"in104", whole(step * 8000)}});
        in.flush();
    }
    {
        Rows dt(s, "dt001");
        // The n % 5 shift moves the dates over different weekdays, and since it is smaller than 7
        // no date occurs twice. For n = 6 the offset is 42 + 1 days, which gives 13 February 2020
        // for USA.
        for (int n = 0; n < kHolidays; ++n)
            dt.add({{"dt100", text(kCompany)},
                    {"dt101", text(n % 2 ? "CAN" : "USA")},
                    {"dt102", Value::date(Date::fromYmd(2020, 1, 1).addDays(n * 7 + n % 5))}});
        dt.flush();
    }
    {
        Rows fi(s, "fi001");
        for (const char* prefix : {"L", "M", "K"})
            fi.add({{"fi100", text(kCompany)}, {"fi101", text(prefix)}});
        fi.flush();
    }
    {
        Rows fi(s, "fi002");
        fi.add({{"fi200", text(kCompany)}, {"fi201", text("LEASING")}});
        fi.add({{"fi200", text(kCompany)}, {"fi201", text("RENT")}, {"fi202", text("*")}});
        fi.flush();
    }
    {
        Rows fi(s, "fi004");
        fi.add({{"fi400", text(kCompany)}, {"fi401", whole(2008)}, {"fi402", whole(80000)}});
        fi.flush();
    }
    const char* habits[] = {"AAA", "BBB", "CBA", "ACC", "XYZ"};
    const char* postals[] = {"L4B 1A1", "M5V 2T6", "K1A 0B1", "N2L 3G1"};
    {
        Rows cu(s, "cu001");
        Rows deals(s, "cu002");
        // Different moduli mix the field values so that the runs meet many combinations. cu150
        // takes its type from kTypes, the same list that filled in101. cu160 lies between 30 and
        // 2,229 days before kToday.
        for (int n = 0; n < kVehicles; ++n) {
            const std::string customer = customerOf(n);
            cu.add({{"cu100", text(kCompany)},
                    {"cu101", text(vinOf(n))},
                    {"cu1d9", text(customer)},
                    {"cu104", text("OWNER" + std::to_string(n))},
                    {"cu105", text(n % 50 == 0 ? "ABC LEASING LTD" : "")},
                    {"cu106",
                     text(n % 40 == 0 ? "RURAL ROUTE" : std::to_string(n % 900 + 1) + " MAIN ST")},
                    {"cu110", text(n % 10 == 0 ? "USA" : "CAN")},
                    {"cu111", text(postals[n % 4])},
                    {"cu118", text("EN")},
                    {"cu133", text(habits[n % 5])},
                    {"cu137", Value::logical(n % 17 != 0)},
                    {"cu145", whole(2005 + n % 20)},
                    {"cu150", text(kTypes[n % 4])},
                    {"cu158", whole(8000 + (n % 7) * 4000)},
                    {"cu160", Value::date(kToday.addDays(-(n % 2200) - 30))},
                    {"cu1c0", whole(n % 11 == 0 ? 900 : 10)},
                    {"cu1b9", text(n % 23 == 0 ? "END" : "")}});
            // Vehicles with an even number also get a deal row under the same customer key.
            if (n % 2 == 0) deals.add({{"cu200", text(kCompany)}, {"cu201", text(customer)}});
        }
        cu.flush();
        deals.flush();
    }
    {
        Rows oe(s, "oe001h");
        // The remainder walks through all the vehicles three times, so each has three orders. With
        // 100,000 vehicles, n = 250,000 is order 0250001 of vehicle 50,000. The dates lie 1 to
        // 1,500 days before kToday.
        for (int n = 0; n < kOrders; ++n)
            oe.add({{"oe100", text(kCompany)},
                    {"oe101", text(utf8::padLeft(std::to_string(n + 1), 7, "0"))},
                    {"oe146", text("RO")},
                    {"oe147", text("H")},
                    {"oe154", text(customerOf(n % kVehicles))},
                    {"oe103", text(vinOf(n % kVehicles))},
                    {"oe132", Value::date(kToday.addDays(-(n % 1500) - 1))}});
        oe.flush();
    }
}

double seconds(const std::function<void()>& run) {
    // The steady clock cannot jump when the system time is adjusted, so the difference is true
    // elapsed time.
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The window from today to the day of the company's next `due` due dates.
Date windowEnd(db::Session& s, int due) {
    std::vector<Date> dates;
    db::Cursor& c = s.use("cu001", "bench_due");
    c.scan([&](db::Cursor& row) {
        const Date d = row.date("cu157");
        // Records without a due date, or with one already past, do not count towards the window.
        if (!d.isEmpty() && kToday <= d) dates.push_back(d);
    });
    s.close("bench_due");
    // With nothing due the window is today alone, and the index below is not reached with an empty
    // list.
    if (dates.empty()) return kToday;
    std::sort(dates.begin(), dates.end());
    // With 25,000 dates and due = 10,000 this takes index 9,999; with fewer dates than asked for
    // it takes the last one.
    return dates[std::min(dates.size(), size_t(due)) - 1];
}

// Called only when TORQ_BENCH_RECORDING is defined, hence the attribute for the other build. It
// needs the due dates in cu157, so the recalculation has to come first.
[[maybe_unused]] bool recordings(const char* prefix, torq::testing::BenchInstallation& run) {
    marketing::FollowUpRecording r;
    r.settings = {kCompany, false, false, kToday};
    r.user = "BENCH";
    r.journal = r.labels = true;
    r.from = kToday;
    r.to = windowEnd(run.session, kVehicles / 10);
    {
        db::Cursor& c = run.session.use("cu001", "bench_switches");
        // The fill leaves these five fields empty, so they are set on the records here, outside
        // the timed spans.
        c.scan([](db::Cursor& row) {
            row.replace({{"cu139", Value::logical(true)},
                         {"cu140", whole(3)},
                         {"cu141", Value::logical(true)},
                         {"cu138", whole(6)},
                         {"cu142", whole(4)}});
        });
        run.session.close("bench_switches");
    }
    marketing::FollowUpRunResult app, rem;
    framework::RunProgress progress;
    // The appointment run goes first, so the reminder run works on the records as that run left
    // them.
    const double appS = seconds([&] {
        app = marketing::update_app(run.session, r, progress);
    });
    const double remS = seconds([&] {
        rem = marketing::update_rem(run.session, r, progress);
    });
    // Checked after both runs, so the reminder run takes place even when the first one failed, and
    // the message shows both texts.
    if (!app.failure.empty() || !rem.failure.empty()) {
        std::fprintf(stderr, "failed: %s %s\n", app.failure.c_str(), rem.failure.c_str());
        return false;
    }
    std::printf("%svehicles: %d\n", prefix, kVehicles);
    std::printf("%srecord_app_letters: %lld\n", prefix, app.letters);
    std::printf("%srecord_app_s: %.2f\n", prefix, appS);
    std::printf("%srecord_rem_letters: %lld\n", prefix, rem.letters);
    std::printf("%srecord_rem_changed: %lld\n", prefix, rem.changed);
    std::printf("%srecord_rem_s: %.2f\n", prefix, remS);
    return true;
}

bool report(const char* prefix, const char* backend) {
    torq::testing::BenchInstallation run("bench-followup", backend,
                                         torq::testing::benchCompanyCatalogue());
    fill(run.session);
    marketing::FollowUpRunResult recalc, filters;
    // Has to follow the fill and come before the recordings, whose window is read from the due
    // dates.
    const double recalcS = seconds([&] {
        recalc = marketing::recalculateDueDates(run.session, {kCompany, false, false, kToday},
                                                marketing::RecalculationMode::All);
    });
#ifdef TORQ_BENCH_RECORDING
    // Keeps the name defined in the recording build, which returns before the figure would be
    // printed.
    const double filtersS = 0;
#else
    const double filtersS =
        seconds([&] { filters = marketing::apply_company_filters(run.session, kCompany); });
#endif
#ifdef TORQ_BENCH_RECORDING
    // A failed recalculation stops here, before the recordings start.
    return recalc.failure.empty() && recordings(prefix, run);
#endif
    if (!recalc.failure.empty() || !filters.failure.empty()) {
        std::fprintf(stderr, "failed: %s %s\n", recalc.failure.c_str(), filters.failure.c_str());
        return false;
    }
    std::printf("%svehicles: %d\n", prefix, kVehicles);
    std::printf("%srepair_orders: %d\n", prefix, kOrders);
    std::printf("%srecalc_changed: %lld\n", prefix, recalc.changed);
    std::printf("%srecalc_all_s: %.2f\n", prefix, recalcS);
    std::printf("%sfilters_changed: %lld\n", prefix, filters.changed);
    std::printf("%sfilters_s: %.2f\n", prefix, filtersS);
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}

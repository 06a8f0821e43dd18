// Service sales analysis speed: 50,000 documents closed in a year and
// 150,000 more in the three years before (the comparison period), three
// labour lines each, over 400 postal codes, 12 years, 20 makes, 60
// models, mileages to 200,000 and 12 advisors. Prints the slowest of the
// six header analyses (sa100_ms, goal 2,000 or less) and the operation-code
// analysis (sa200_ms, goal 4,000 or less), the median of a few runs each,
// the preview left out; on a run with TORQ_TEST_PG naming a server the
// same follows with "pg_".
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "service/bench/bench_installation.h"
#include "service/sales_analysis.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"

namespace {

using namespace torq;

// Documents numbered below this close inside the analysed year; the kCompare documents after them
// close before it.
const int kRange = torq::testing::benchSize(50000, 500);
const int kCompare = torq::testing::benchSize(150000, 1500);
constexpr int kRuns = 3;
const char* const kCompany = "BENCH";
// These two dates both place the filled documents and bound the request, so a change here moves
// the data and the question together.
const Date kFrom = Date::fromYmd(2024, 1, 1);
const Date kTo = Date::fromYmd(2024, 12, 31);

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
Value cents(long long c) {
    return Value::numeric(Decimal::fromScaled(c, 2));
}

// Pads with zeros on the left: digits(7, 3) is "007". A number wider than the width is returned
// whole, digits(1234, 3) being "1234"; without the max the negative difference would become a huge
// length.
std::string digits(int n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

void fill(db::Session& session) {
    db::Cursor& header = session.use("oe001h", "b1");
    db::Cursor& labour = session.use("oe002h", "b2");
    db::Cursor& ops = session.use("op001", "b3");
    // Codes OP000 to OP149. The labour lines below draw from 160 codes, so OP150 to OP159 occur on
    // lines without a row in this table.
    for (int o = 0; o < 150; ++o)
        ops.append({{"op100", text(kCompany)},
                    {"op101", text("OP" + digits(o, 3))},
                    {"op102", text("OPERATION " + std::to_string(o))}});
    // The 1 counts both end days: 366 for the leap year 2024.
    const long long days = kTo.dayNumber() - kFrom.dayNumber() + 1;
    const int total = kRange + kCompare;
    for (int d = 0; d < total; d += 10000) {
        db::Session::Transaction unit(session);
        for (int n = d; n < d + 10000 && n < total; ++n) {
            const bool inRange = n < kRange;
            // In the year, document 0 closes on 1 January, document 365 on 31 December, and 366
            // starts again. The others count back from 31 December 2023 over 3 * 366 = 1,098 days,
            // so the earliest is 29 December 2020.
            const Date closed =
                inRange ? kFrom.addDays(n % days) : kFrom.addDays(-1 - (n - kRange) % (3 * days));
            const std::string number = digits(n + 1, 7);
            // The test for 10 comes first: document 170, a multiple of both, is "WR", while 17 is
            // "IN" and 1 is "RO". The two special amounts below are set from the first letter of
            // this type.
            const char* type = n % 10 == 0 ? "WR" : n % 17 == 0 ? "IN" : "RO";
            // The remainders are tied to one another. 20 divides 60, so a model always has the
            // same make (MODEL23 is MAKE3), and year and advisor both use n % 12, so SA4 always
            // goes with 2014. The postal code has 400 values and not 4,000, because n % 400
            // already fixes n % 10: document 123 gets "K3A 123". Changing one divisor therefore
            // changes how many groups a combined analysis finds.
            header.append(
                {{"oe100", text(kCompany)},
                 {"oe101", text(number)},
                 {"oe146", text(type)},
                 {"oe147", text("H")},
                 {"oe102", Value::date(closed)},
                 {"oe132", Value::date(closed)},
                 {"oe154", text(n % 50 == 0 ? "[C.O.D.]" : "C" + digits(n % 9000, 5))},
                 {"oe113", text("K" + std::to_string(n % 10) + "A " + digits(n % 400, 3))},
                 {"oe119", whole(2010 + n % 12)},
                 {"oe120", text("MAKE" + std::to_string(n % 20))},
                 {"oe121", text("MODEL" + std::to_string(n % 60))},
                 {"oe128", whole((n * 37) % 200000)},
                 {"oe133", text("SA" + std::to_string(n % 12))},
                 {"oe150", cents(15000 + n % 5000)},
                 {"oe151", cents(8000 + n % 3000)},
                 {"oe152", cents(1200)},
                 {"oe195", cents(type[0] == 'W' ? 9000 : 0)},
                 {"oe1b9", cents(type[0] == 'I' ? 8000 : 0)},
                 {"oe189", cents(450)},
                 {"oe167", cents(n % 7 == 0 ? 1000 : 0)}});
            // The codes of a document follow one another and wrap at 160: document 52 has 157, 158
            // and 159, document 53 has 0, 1 and 2. The third line alone carries 5.00 in oe216, and
            // the second is marked "WR" on every fourth document.
            for (int l = 1; l <= 3; ++l)
                labour.append({{"oe200", text(kCompany)},
                               {"oe201", text(number)},
                               {"oe202", whole(l)},
                               {"oe203", text("OP" + digits((n * 3 + l) % 160, 3))},
                               {"oe205", cents(5000 + l * 1000)},
                               {"oe216", cents(l == 3 ? 500 : 0)},
                               {"oe217", text(l == 2 && n % 4 == 0 ? "WR" : "")}});
        }
        unit.commit();
    }
    for (const char* alias : {"b1", "b2", "b3"}) session.close(alias);
}

// The result tells whether the analyses found groups, not whether they met the goals: the times
// are printed and not compared with a limit.
bool measure(const char* prefix, const char* backend) {
    return service::bench::onFreshInstallation(
        "sa", backend, {shell::declareTables, shell::declareCounterTables, service::declareTables},
        [&](db::Session& session) {
            bool ok = true;
            fill(session);
            // One request serves all the runs; just the report type changes between them.
            service::SaRequest request;
            request.from = kFrom;
            request.to = kTo;
            request.company = kCompany;
            request.country = "CAN";
            double slowest = 0;
            for (int type = 0; type <= 5; ++type) {
                request.reportType = type;
                const double ms = torq::testing::medianMs(kRuns, [&](int) {
                    // An analysis without groups fails the run, so that a quick answer over no
                    // data cannot pass for a good time.
                    if (service::sa100(session, request).groups == 0) ok = false;
                    // Inside the timed part, so the closing counts towards the figure, and the
                    // next run does not start with this one's result still open.
                    service::closeSalesAnalysis(session);
                });
                std::printf("%ssa100_type%d_ms: %.1f\n", prefix, type, ms);
                // Keeps the largest of the six medians, not the largest single run.
                slowest = std::max(slowest, ms);
            }
            std::printf("%ssa100_ms: %.1f\n", prefix, slowest);
            // The header analyses take types 0 to 5; this one is requested as type 6.
            request.reportType = 6;
            const double ms = torq::testing::medianMs(kRuns, [&](int) {
                if (service::sa200(session, request).groups == 0) ok = false;
                service::closeSalesAnalysis(session);
            });
            std::printf("%ssa200_ms: %.1f\n", prefix, ms);
            return ok;
        });
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(measure);
}

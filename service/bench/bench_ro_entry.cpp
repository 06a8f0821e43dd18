// Repair-order entry speed: among 200,000 open orders, one of 120 lines (40
// labour, 40 parts, 40 product lines) opened (read with every line and its
// totals recalculated) and saved after one line's amount changed (the
// checks, the re-read under the header's lock, the changed line and the
// totals, in one unit). Prints the median milliseconds of each; on a run
// with TORQ_TEST_PG naming a server the same follows with "pg_".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "parts/parts_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "service/bench/bench_installation.h"
#include "service/repair_orders.h"
#include "service/ro_entry.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"

namespace {

using namespace torq;

// Half of this is the number of the long order, both where it is filled and where it is looked up,
// so the size must be at least 2. At 200,000 the long order is number 100,000, at 2,000 it is
// number 1,000.
const int kOrders = torq::testing::benchSize(200000, 2000);
constexpr int kLinesEach = 40;
// Odd, so that the sorted save times have a true middle: index 21 / 2 = 10 has ten values on
// either side.
constexpr int kRuns = 21;
const char* const kCompany = "BENCH";

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
// Takes hundredths, so 1999 becomes 19.99.
Value cents(long long c) {
    return Value::numeric(Decimal::fromScaled(c, 2));
}

// The orders, one labour line each but the measured one (number 100,000),
// which has 40 lines of each kind; the parts on file.
void fill(db::Session& session) {
    db::Cursor& header = session.use("oe001");
    db::Cursor& labour = session.use("oe002");
    db::Cursor& parts = session.use("oe003");
    db::Cursor& products = session.use("oe004");
    db::Cursor& pt001 = session.use("pt001");
    {
        db::Session::Transaction unit(session);
        // PART-0 to PART-499. The long order's part lines name PART-1 to PART-40 and its product
        // lines PART-101 to PART-140, so the parts it names are on file; raising the line count or
        // the offset of 100 must keep within this range.
        for (int i = 0; i < 500; ++i)
            pt001.append({{"pt100", text(kCompany)},
                          {"pt101", text("PART-" + std::to_string(i))},
                          {"pt107", cents(1999)},
                          {"pt111", whole(5)},
                          {"pt112", cents(1200)}});
        unit.commit();
    }
    // One transaction for each 5,000 orders, so that no single unit holds the whole fill. The
    // batches start at 1, 5001 and so on, and the second test of the inner loop ends the last one
    // at kOrders when the size is no multiple of 5,000.
    for (int d = 1; d <= kOrders; d += 5000) {
        db::Session::Transaction unit(session);
        for (int n = d; n < d + 5000 && n <= kOrders; ++n) {
            // The same call forms the number that measure() looks up, so the stored and the sought
            // key agree.
            const std::string number = service::documentNumber(std::to_string(n));
            // The day stays within 1 to 28, so any month it meets gives a valid date. Order
            // 100,000 has 100,000 % 12 = 4 and 100,000 % 28 = 12, which gives 13 May 2025.
            header.append({{"oe100", text(kCompany)},
                           {"oe101", text(number)},
                           {"oe146", text("RO")},
                           {"oe102", Value::date(Date::fromYmd(2025, 1 + n % 12, 1 + n % 28))},
                           {"oe106", text("LAST " + std::to_string(n % 300))},
                           {"oe154", text("C" + std::to_string(n % 700))},
                           {"oe135", cents(8000)}});
            // Just the order in the middle of the numbers is long; its neighbours on both sides
            // have one line, so its rows have to be found among many others.
            const int lines = n == kOrders / 2 ? kLinesEach : 1;
            for (int i = 1; i <= lines; ++i) {
                labour.append({{"oe200", text(kCompany)},
                               {"oe201", text(number)},
                               {"oe202", whole(i)},
                               {"oe203", text("OP" + std::to_string(i * 7))},
                               {"oe204", text("LABOUR OPERATION")},
                               {"oe205", cents(4000 + i)},
                               {"oe206", cents(100)}});
                // A one-line order gets no part or product line, so those two tables hold the long
                // order's 40 rows each and nothing else.
                if (lines == 1) continue;
                parts.append({{"oe300", text(kCompany)},
                              {"oe301", text(number)},
                              {"oe302", whole(i)},
                              {"oe303", whole(1)},
                              {"oe304", text("PART-" + std::to_string(i))},
                              {"oe307", whole(2)},
                              {"oe308", cents(1999)}});
                products.append({{"oe400", text(kCompany)},
                                 {"oe401", text(number)},
                                 {"oe402", whole(i)},
                                 {"oe404", text("PART-" + std::to_string(100 + i))},
                                 {"oe407", whole(1)},
                                 {"oe408", cents(899)}});
            }
        }
        unit.commit();
    }
    // Closes what was opened at the top of this function before the timed part starts. A table
    // added there must be added here too.
    for (const char* alias : {"oe001", "oe002", "oe003", "oe004", "pt001"}) session.close(alias);
}

// Returns false when the long order cannot be found, a load does not give 40 labour lines or a
// save does not end as Saved. Except in the first case the times are still printed, so a failed
// run shows its figures as well.
bool measure(const char* prefix, const char* backend) {
    return service::bench::onFreshInstallation(
        "roentry", backend,
        {shell::declareTables, shell::declareCounterTables, parts::declareTables,
         service::declareTables},
        [&](db::Session& session) {
            bool ok = true;
            fill(session);
            service::OrderContext context;
            context.company = kCompany;
            context.options = std::string(200, '0');
            const std::string number = service::documentNumber(std::to_string(kOrders / 2));
            // Looked up by number once, outside the timing. The timed runs use the record number
            // taken from it, so the search by number is no part of the open time.
            const auto target = service::loadEntryDocumentByNumber(session, kCompany, number);
            if (!target) return false;
            const long long recno = target->recno;

            // One open is the load, the building of its lines and the totals over them. The totals
            // are not used; they are calculated because their cost belongs to the figure.
            const double openMs = torq::testing::medianMs(kRuns, [&](int) {
                const auto doc = service::loadEntryDocument(session, kCompany, recno);
                if (!doc || doc->labour.size() != size_t(kLinesEach)) ok = false;
                const service::RoLines lines = service::entryLines(session, kCompany, *doc);
                service::headerTotals(lines, "RO", "", doc->typedDiscount);
            });
            std::vector<double> saves;
            for (int i = 0; i < kRuns; ++i) {
                // Loaded anew in each run and before the clock starts, because the run before has
                // changed the stored order. The save is handed this document as it was read beside
                // the edited copy.
                const auto original = service::loadEntryDocument(session, kCompany, recno);
                service::EntryDocument edit = *original;
                // Run i changes line i, so the 21 runs touch 21 different lines of the 40. The new
                // amounts run from 50.00 to 50.20 while the filled ones lie between 40.01 and
                // 40.40, so no run saves an amount that was already there.
                edit.labour[size_t(i) % edit.labour.size()].fields["oe205"] =
                    Value::numeric(Decimal::fromScaled(5000 + i, 2));
                // Started after the load, the copy and the edit, so that the save alone is timed.
                const auto start = std::chrono::steady_clock::now();
                const service::EntrySave s =
                    service::saveEntryDocument(session, context, "OEFORM", &*original, edit);
                saves.push_back(std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
                if (s.kind != service::EntrySave::Kind::Saved) ok = false;
            }
            std::sort(saves.begin(), saves.end());
            const double saveMs = saves[saves.size() / 2];
            std::printf("%sro_open_ms: %.1f\n", prefix, openMs);
            std::printf("%sro_save_ms: %.1f\n", prefix, saveMs);
            return ok;
        });
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(measure);
}

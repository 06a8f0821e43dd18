// Speed of the customer inquiry over a company of 1,000,000 open lines,
// 2,000,000 history lines and 1,000,000 receipt applications, one of whose
// customers has 10,000 open items and 20,000 history lines: prints the
// median milliseconds of loading that customer as the screen opens (the
// figures, the open items' first screenful, the history's count and last
// screenful, and the OTHER panel; the rebuild of both whole lists under
// `_full_ms`), of sorting both lists by amount, and of one receipt-details
// pop-up, on SQLite; then, with TORQ_TEST_PG naming a server, the same with
// "pg_". Targets: 100, 200 and 50 milliseconds. The opening's parts and its
// round trips to the server are printed under `inquiry_load_*`.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "receivables/ar_inquiry.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "shell/counters.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kOpenLines = torq::testing::benchSize(1000000, 4000);
const int kHistoryLines = torq::testing::benchSize(2000000, 8000);
const int kApplications = torq::testing::benchSize(1000000, 4000);
const int kCustomers = torq::testing::benchSize(20000, 200);
const int kBigOpen = torq::testing::benchSize(10000, 100);
const int kBigHistory = torq::testing::benchSize(20000, 200);
constexpr int kLinesPerDocument = 4;
constexpr int kRuns = 5;
constexpr int kScreenful = 64;  // the grid's first read
const char* const kCompany = "BENCH";
const char* const kBig = "S-000000";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

std::string customerOf(int n) {
    return "S-" + digits(n, 6);
}

// `count` lines of `table` ("ar1" or "ar2" fields): the big customer's
// `big` first, then the rest spread over the other customers, four lines
// to a document.
void fill(db::Cursor& lines, const std::string& f, int count, int big, long long firstDocument) {
    const Value company = Value::character(kCompany);
    const Date base = Date::fromYmd(2024, 1, 1);
    for (int i = 0; i < count; ++i) {
        const int customer = i < big ? 0 : 1 + (i / kLinesPerDocument) % (kCustomers - 1);
        const int line = i % kLinesPerDocument;
        const long long document = firstDocument + i / kLinesPerDocument;
        lines.append({{f + "00", company},
                      {f + "01", Value::character(customerOf(customer))},
                      {f + "02", Value::character(digits(document, 7))},
                      {f + "03", Value::character(receivables::lineNumberText(line))},
                      {f + "04", Value::character(line == 0 ? "INV" : "REC")},
                      {f + "05", Value::date(base.addDays(i % 365))},
                      {f + "06", Value::numeric(Decimal::fromInt(line == 0 ? 100 + i % 900 : -10))},
                      {f + "08", Value::character(line == 0 ? "" : "CHQ" + digits(i % 1000, 3))},
                      {f + "09", Value::character(line == 0 ? "REF" + digits(i % 100000, 5)
                                                            : digits(document, 7))},
                      {f + "15", Value::character(digits(i % 999999, 6))}});
    }
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-ar-inquiry", backend, catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        {
            db::Session::Transaction unit(session);
            db::Cursor& cu = session.use("cu001");
            for (int c = 0; c < kCustomers; ++c)
                cu.append({{"cu100", Value::character(kCompany)},
                           {"cu1d9", Value::character(customerOf(c))},
                           {"cu105", Value::character("COMPANY" + digits(c % 5000, 4))},
                           {"cu104", Value::character("LAST" + digits(c % 3000, 4))}});
            fill(session.use("ar001"), "ar1", kOpenLines, kBigOpen, 1000000);
            fill(session.use("ar002"), "ar2", kHistoryLines, kBigHistory, 3000000);
            db::Cursor& ar5 = session.use("ar005");
            for (int i = 0; i < kApplications; ++i) {
                const int customer = i < 2500 ? 0 : 1 + i % (kCustomers - 1);
                ar5.append({{"ar500", Value::character(kCompany)},
                            {"ar501", Value::character(customerOf(customer))},
                            {"ar502", Value::character(digits(1000000 + i / 4, 7))},
                            {"ar503", Value::date(Date::fromYmd(2024, 6, 1))},
                            {"ar504", Value::numeric(Decimal::fromInt(10))},
                            {"ar514", Value::character("CLERK")}});
            }
            unit.commit();
        }
        receivables::InquirySelection selection;
        selection.company = kCompany;
        selection.number = kBig;
        const receivables::InquiryCompany company{"", "CAN", "ON"};
        const Date today = Date::fromYmd(2024, 12, 31);
        const auto other = [&] {
            db::Cursor& cu = session.use("cu001", "bench_cu");
            cu.setOrder("CU001E");
            cu.seek(std::string(kCompany) + "S-000000         ");
            const long long recno = cu.recno();
            session.close("bench_cu");
            receivables::customerOther(session, kCompany, recno, "NV");
        };
        // What the screen's opening reads: the figures, the open items'
        // first screenful, the history's count and its last screenful.
        size_t firstRows = 0, lastRows = 0;
        long long historyCount = 0;
        const double load = torq::testing::medianMs(kRuns, [&](int) {
            receivables::inquiryFigures(session, selection, company, today);
            receivables::InquiryRows open(session, selection, receivables::InquiryList::OpenItems);
            firstRows = open.after(nullptr, kScreenful).size();
            receivables::InquiryRows history(session, selection, receivables::InquiryList::History);
            historyCount = history.count();
            lastRows = history.before(nullptr, kScreenful).size();
            other();
        });
        // The opening's parts, and its round trips to the server.
        std::vector<unsigned long long> partTrips;
        const auto part = [&](auto&& body) {
            const double ms = torq::testing::medianMs(kRuns, [&](int) { body(); });
            const db::backend::RoundTrips before = db::backend::roundTrips();
            body();
            const db::backend::RoundTrips after = db::backend::roundTrips();
            partTrips.push_back(after.statements - before.statements + after.locks - before.locks);
            return ms;
        };
        const double figuresPart =
            part([&] { receivables::inquiryFigures(session, selection, company, today); });
        const double openPart = part([&] {
            receivables::InquiryRows open(session, selection, receivables::InquiryList::OpenItems);
            open.after(nullptr, kScreenful);
        });
        const double countPart = part([&] {
            receivables::InquiryRows history(session, selection, receivables::InquiryList::History);
            history.count();
        });
        const double lastPart = part([&] {
            receivables::InquiryRows history(session, selection, receivables::InquiryList::History);
            history.before(nullptr, kScreenful);
        });
        const double otherPart = part(other);
        const db::backend::RoundTrips tripsBefore = db::backend::roundTrips();
        receivables::inquiryFigures(session, selection, company, today);
        {
            receivables::InquiryRows open(session, selection, receivables::InquiryList::OpenItems);
            open.after(nullptr, kScreenful);
            receivables::InquiryRows history(session, selection, receivables::InquiryList::History);
            history.count();
            history.before(nullptr, kScreenful);
        }
        other();
        const db::backend::RoundTrips tripsAfter = db::backend::roundTrips();
        receivables::InquiryLists lists;
        const double loadFull = torq::testing::medianMs(kRuns, [&](int) {
            lists = receivables::refresh_list(session, selection, company, today);
            other();
        });
        const double sort = torq::testing::medianMs(kRuns, [&](int) {
            receivables::sortedRows(lists.current, receivables::InquirySort::Amount);
            receivables::sortedRows(lists.history, receivables::InquirySort::ByAmount);
        });
        size_t receipt = 1;
        while (receipt < lists.current.size() && lists.current[receipt].transtype != "REC")
            ++receipt;
        bool shown = false;
        const double popup = torq::testing::medianMs(kRuns, [&](int) {
            shown = receivables::receiptDetails(session, kCompany, kBig, lists.current, receipt, {})
                        .has_value();
        });
        std::printf("%sopen_lines: %d\n", p, kOpenLines);
        std::printf("%shistory_lines: %d\n", p, kHistoryLines);
        std::printf("%sapplications: %d\n", p, kApplications);
        std::printf("%sopen_rows: %zu\n", p, lists.current.size());
        std::printf("%shistory_rows: %zu\n", p, lists.history.size());
        std::printf("%spopup_found: %d\n", p, shown ? 1 : 0);
        std::printf("%sinquiry_first_rows: %zu\n", p, firstRows);
        std::printf("%sinquiry_last_rows: %zu\n", p, lastRows);
        std::printf("%sinquiry_history_count: %lld\n", p, historyCount);
        std::printf("%sinquiry_load_ms: %.1f\n", p, load);
        std::printf("%sinquiry_load_round_trips: %llu\n", p,
                    (unsigned long long)(tripsAfter.statements - tripsBefore.statements +
                                         tripsAfter.locks - tripsBefore.locks));
        std::printf("%sinquiry_load_part_round_trips: %llu %llu %llu %llu %llu\n", p, partTrips[0],
                    partTrips[1], partTrips[2], partTrips[3], partTrips[4]);
        std::printf("%sinquiry_load_figures_ms: %.1f\n", p, figuresPart);
        std::printf("%sinquiry_load_open_first_ms: %.1f\n", p, openPart);
        std::printf("%sinquiry_load_history_count_ms: %.1f\n", p, countPart);
        std::printf("%sinquiry_load_history_last_ms: %.1f\n", p, lastPart);
        std::printf("%sinquiry_load_other_ms: %.1f\n", p, otherPart);
        std::printf("%sinquiry_load_full_ms: %.1f\n", p, loadFull);
        std::printf("%sinquiry_sort_ms: %.1f\n", p, sort);
        std::printf("%sinquiry_popup_ms: %.1f\n", p, popup);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}

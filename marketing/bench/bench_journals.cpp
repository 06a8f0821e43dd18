// The journals over a large company: 100,000 customer vehicles, 200,000
// history rows and 40,000 journal rows of 20 users. Prints web_pages_s, the
// service journals' web pages with the rows assigned to salespeople and
// advisors (target 10), preview_current_s and preview_history_s, the journal
// preview's list of the customers now due and of the letters already sent
// (target 10 each), then with TORQ_TEST_PG naming a server the same with
// "pg_".
#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "marketing/jr_setup.h"
#include "marketing/le3setup.h"
#include "marketing/bench/bench_rows.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/value/utf8.h"

namespace {

using namespace torq;
using marketing::bench::appendRows;

const int kCustomers = torq::testing::benchSize(100000, 200);
// Twice the customers, so the history loop passes over each vehicle exactly two times.
const int kHistory = 2 * kCustomers;
const int kJournal = torq::testing::benchSize(40000, 80);
const char* const kCompany = "BENCH";
// A fixed day keeps the date windows and the rows that fall in them the same on every run.
const Date kToday = Date::fromYmd(2025, 1, 15);

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
// Nine digits after BENCHVIN make a 17-character number. The customer, history and journal rows
// all build their keys with this function, which is what lets them join.
std::string number(int n) {
    return utf8::padLeft(std::to_string(n), 9, "0");
}

// Collects the rows of a table in memory and hands them over in one call, so a table's whole row
// set is held at once. One vector serves three tables in turn.
void fill(db::Session& s) {
    appendRows(s, "de001", {{{"de100", text(kCompany)}, {"de101", text("BENCH MOTORS")},
                      {"de1g2", text("BN")}}});
    std::vector<db::FieldValues> staff;
    // Creates S0 to S9, the codes that customers refer to in cu171.
    for (int i = 0; i < 10; ++i)
        staff.push_back({{"sp200", text(kCompany)}, {"sp201", text("S" + std::to_string(i))},
                         {"sp202", text("SALES " + std::to_string(i))}});
    appendRows(s, "sp002", staff);
    std::vector<db::FieldValues> rows;
    // Odd customers name a salesperson and even ones have none, so customer 13 gets S3 and only
    // the odd codes are in use. The dates in cu157 run from 30 days before kToday to 29 days
    // after. cu160 and cu161 spread over the twelve months by n % 12.
    for (int n = 0; n < kCustomers; ++n)
        rows.push_back({{"cu100", text(kCompany)},
                        {"cu101", text("BENCHVIN" + number(n))},
                        {"cu1d9", text("C-" + number(n))},
                        {"cu102", text("OWNER")},
                        {"cu104", text("NUMBER" + std::to_string(n))},
                        {"cu106", text(std::to_string(n % 900 + 1) + " MAIN ST")},
                        {"cu108", text("TORONTO")},
                        {"cu109", text("ON")},
                        {"cu111", text("M5V 2T6")},
                        {"cu136", Value::logical(n % 5 == 0)},
                        {"cu137", Value::logical(true)},
                        {"cu139", Value::logical(true)},
                        {"cu141", Value::logical(true)},
                        {"cu1b7", text(n % 3 == 0 ? "*" : "")},
                        {"cu145", whole(2010 + n % 15)},
                        {"cu146", text("HONDA")},
                        {"cu147", text("CIVIC")},
                        {"cu153", whole(6)},
                        {"cu154", whole(8000)},
                        {"cu157", Value::date(kToday.addDays(n % 60 - 30))},
                        {"cu160", Value::date(Date::fromYmd(2020, 1 + n % 12, 5))},
                        {"cu161", Value::date(Date::fromYmd(1970, 1 + n % 12, 9))},
                        {"cu171", text(n % 2 == 0 ? "" : "S" + std::to_string(n % 10))}});
    appendRows(s, "cu001", rows);
    // Without this the customer rows would be appended again, this time to hi001.
    rows.clear();
    const char* codes[] = {"APP", "REM", "PLC", "SRV"};
    // The quotient numbers a vehicle's rows: with 100,000 customers, h = 100,001 is row 2 of
    // vehicle 1. Four divides 100,000, so both rows of a vehicle then carry the same code.
    for (int h = 0; h < kHistory; ++h) {
        const int n = h % kCustomers;
        rows.push_back({{"hi100", text(kCompany)},
                        {"hi101", text("BENCHVIN" + number(n))},
                        {"hi102", whole(1 + h / kCustomers)},
                        {"hi103", Value::date(kToday.addDays(h % 60 - 30))},
                        {"hi104", whole(6)},
                        {"hi105", whole(8000)},
                        {"hi106", text(codes[h % 4])},
                        {"hi118", text("USER" + std::to_string(h % 20))},
                        {"hi131", text("C-" + number(n))}});
    }
    appendRows(s, "hi001", rows);
    rows.clear();
    const char* types[] = {"2A", "2B", "2C", "2D", "2E", "5 "};
    // The step of 7 scatters the journal rows over the customers. It shares no factor with
    // 100,000, so at full size the 40,000 rows belong to different vehicles; j = 20,000 lands on
    // 40,000. Every twentieth row belongs to USER0, the user the pages are written for.
    for (int j = 0; j < kJournal; ++j) {
        const int n = (j * 7) % kCustomers;
        rows.push_back({{"jr100", text(kCompany)},
                        {"jr101", text(types[j % 6])},
                        {"jr102", text("BENCHVIN" + number(n))},
                        {"jr103", text("USER" + std::to_string(j % 20))},
                        {"jr109", text("C-" + number(n))}});
    }
    appendRows(s, "jr001", rows);
}

double seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool report(const char* prefix, const char* backend) {
    torq::testing::BenchInstallation run("bench-journals", backend,
                                         torq::testing::benchCompanyCatalogue());
    fill(run.session);
    // Qt deletes the folder and the pages in it when this object goes out of scope.
    QTemporaryDir folder;

    marketing::ServiceJournals journals;
    journals.company = kCompany;
    journals.companyName = "BENCH MOTORS";
    journals.user = "USER0";
    // Makes a string of 28 characters with the last one set; the next line also sets index 15, the
    // sixteenth character.
    journals.options = std::string(27, '0') + "1";
    journals.options[15] = '1';
    journals.today = kToday;
    size_t pages = 0;
    const double pagesS = seconds([&] {
        framework::RunProgress progress;
        // Only the number of pages is kept; the rest of the result is dropped inside the timed
        // span.
        pages = marketing::writeServiceJournalPages(run.session, journals,
                                                    folder.path().toStdString(), progress)
                    .pages.size();
    });

    // Starts from the form's opening state, then switches on all four kinds of customer so that
    // the preview has the most to gather.
    marketing::JournalPreview preview = marketing::openingPreview(kToday);
    preview.company = kCompany;
    preview.reminders = preview.potentialLost = preview.special = preview.active = true;
    preview.month = 3;
    // All three windows get the same 61 days, which cover every date the fill puts in cu157 and
    // hi103.
    for (int w = 0; w < 3; ++w) {
        preview.from[w] = kToday.addDays(-30);
        preview.to[w] = kToday.addDays(30);
    }
    long long current = 0, history = 0;
    const double currentS = seconds([&] {
        framework::RunProgress progress;
        current = marketing::buildPreviewCursors(run.session, preview, progress);
        // Closing counts towards the time and clears the way for the second build.
        marketing::closePreviewCursors(run.session);
    });
    // The single difference between the two measurements; the windows, month and kinds stay as
    // they were.
    preview.reprint = true;
    const double historyS = seconds([&] {
        framework::RunProgress progress;
        history = marketing::buildPreviewCursors(run.session, preview, progress);
        marketing::closePreviewCursors(run.session);
    });
    std::printf("%scustomers: %d\n", prefix, kCustomers);
    std::printf("%shistory_rows: %d\n", prefix, kHistory);
    std::printf("%sjournal_rows: %d\n", prefix, kJournal);
    std::printf("%sweb_pages: %zu\n", prefix, pages);
    std::printf("%sweb_pages_s: %.2f\n", prefix, pagesS);
    std::printf("%spreview_current_rows: %lld\n", prefix, current);
    std::printf("%spreview_current_s: %.2f\n", prefix, currentS);
    std::printf("%spreview_history_rows: %lld\n", prefix, history);
    std::printf("%spreview_history_s: %.2f\n", prefix, historyS);
    // The figures are printed first, but a list that came back empty makes the report fail, since
    // a quick time over no rows would mean nothing.
    return pages > 0 && current > 0 && history > 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}

// Times a campaign over 200,000 customers with five history rows each
// (1,000,000): the campaign run that records the 50,000 a search selects
// ("Last Name Is Equal To Smith", as the saved search reads back) with
// their journal, label and history rows, the campaign result report over
// those letters and their visits, and the first window of the campaign
// list of the result report's screen. Prints campaign_run_s (target 10),
// campaign_result_s (target 5) and campaign_list_open_ms (target 100),
// then with TORQ_TEST_PG naming a server the same with "pg_".
#include <chrono>
#include <cstdio>

#include "framework/condition_builder.h"
#include "marketing/campaign_run.h"
#include "marketing/mk100.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"

using namespace torq;

namespace {

// A quarter of the customers are named Smith, so 200,000 give 50,000 selected and 400 give 100.
const int kCustomers = torq::testing::benchSize(200000, 400);
constexpr int kRowsPerVehicle = 5;
constexpr const char* kCompany = "BENCH";

// Runs the work once and measures elapsed time on a clock that does not jump when the system time
// is set. An exception passes through without a figure.
double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The steps build on each other: the customers and history are written, one campaign is recorded
// from them, and the report and the list then read what that campaign left. Reordering them would
// leave the later steps nothing to find.
bool report(const char* prefix, const char* backend) {
    torq::testing::BenchInstallation run("bench-campaign", backend,
                                         torq::testing::benchCompanyCatalogue());
    db::Session& session = run.session;
    const char* lasts[] = {"Smith", "Jones", "Brown", "Snow"};
    const char* types[] = {"SRV", "APP", "REM", "THK", "LET"};
    const char* areas[] = {"L4B 1A1", "M5V 2T6", "K1A 0B1", "L3R 4M9", "N2L 3G1"};
    {
        // One unit for all the rows, which spares a commit for each of the 1,200,000 appends at
        // full size.
        db::Session::Transaction unit(session);
        db::Cursor& c = session.use("cu001", "bench_cu");
        db::Cursor& h = session.use("hi001", "bench_hi");
        for (int i = 0; i < kCustomers; ++i) {
            // Room for the three letters, fourteen digits and the closing null: 17 characters and
            // one more.
            char vin[18];
            std::snprintf(vin, sizeof vin, "VIN%014d", i);
            c.append({{"cu100", Value::character(kCompany)},
                      {"cu1d9", Value::character("V-" + std::to_string(i))},
                      {"cu101", Value::character(vin)},
                      {"cu104", Value::character(lasts[i % 4])},
                      {"cu111", Value::character(areas[i % 5])}});
            // The five rows of a vehicle take each of the five types once, with days that stay
            // within 1 to 28. Customer 27 gets 28 March, then 1 to 4 March.
            for (int r = 0; r < kRowsPerVehicle; ++r)
                h.append({{"hi100", Value::character(kCompany)},
                          {"hi101", Value::character(vin)},
                          {"hi102", Value::numeric(Decimal::fromInt(r + 1))},
                          {"hi103", Value::date(Date::fromYmd(2025, 3, 1 + (i + r) % 28))},
                          {"hi106", Value::character(types[(i + r) % 5])},
                          {"hi112", Value::numeric(Decimal::fromInt(100 + r))}});
        }
        unit.commit();
        session.close("bench_cu");
        session.close("bench_hi");
    }
    framework::SearchField last;
    last.table = QStringLiteral("cu001");
    last.field = QStringLiteral("cu104");
    last.type = QStringLiteral("C");
    marketing::SavedSearch search;
    search.found = true;
    search.description = QStringLiteral("SPRING SERVICE");
    // The names are stored as "Smith", so the field is put in upper case to meet the upper-case
    // value.
    search.condition = QStringLiteral("UPPER(cu001.cu104) = \"SMITH\"");
    search.offered = {last};
    marketing::CampaignRecording recording;
    recording.company = kCompany;
    recording.user = "BENCH";
    recording.journal = recording.labels = true;
    recording.letter = "SPR";
    recording.description = "SPRING SERVICE";
    recording.today = Date::fromYmd(2025, 3, 1);
    long long recorded = 0;
    // Selecting the customers and recording them are timed together. The count is kept outside the
    // lambda because the selection ends with it.
    const double runS = seconds([&] {
        const marketing::CustomerSelection selection =
            marketing::selectCustomers(session, kCompany, search, QString());
        recorded = marketing::recordCampaign(session, recording, selection.customers).recorded;
    });
    marketing::CampaignReport r;
    r.company = kCompany;
    r.companyName = "BENCH MOTORS";
    r.description = "SPRING SERVICE";
    r.runDate = recording.today;
    r.from = recording.today;
    // Thirty days after 1 March is 31 March, so the report's period takes in all the history dates
    // written above, 1 to 28 March.
    r.to = recording.today.addDays(30);
    long long groups = 0;
    // Closing the result cursors counts towards the report's time.
    const double resultS = seconds([&] {
        groups = marketing::mk100(session, r);
        marketing::closeCampaignResults(session);
    });
    size_t listed = 0;
    // The middle of three openings, so a single slow one does not decide the figure.
    const double listMs = torq::testing::medianMs(3, [&](int) {
        listed = marketing::campaigns(session, kCompany, 0, 40).size();
    });
    std::printf("%scampaign_customers: %d\n", prefix, kCustomers);
    std::printf("%scampaign_history_rows: %d\n", prefix, kCustomers * kRowsPerVehicle);
    std::printf("%scampaign_recorded: %lld\n", prefix, recorded);
    std::printf("%scampaign_run_s: %.2f\n", prefix, runS);
    std::printf("%scampaign_result_groups: %lld\n", prefix, groups);
    std::printf("%scampaign_result_s: %.2f\n", prefix, resultS);
    std::printf("%scampaign_list_open_ms: %.1f\n", prefix, listMs);
    // One campaign was recorded, so the list must hold exactly one. The times are printed but do
    // not make the run fail.
    return recorded > 0 && groups > 0 && listed == 1;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}

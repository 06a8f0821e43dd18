// The letters over a large company: 10,000 customer vehicles, half of them
// due for an appointment letter in the window, with a template in two fonts
// that uses the company's, the vehicle's and the schedule's placeholders.
// Prints merge_per_s, the letters merged per second (target at least
// 5,000), and letter_run_pdf_s, the whole run of the service letter
// generator with the letters written as PDF files (target 10), then with
// TORQ_TEST_PG naming a server the same with "pg_".
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/app_globals.h"
#include "marketing/customer_letter.h"
#include "marketing/letter_run.h"
#include "marketing/bench/bench_rows.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/value/utf8.h"

namespace {

using namespace torq;
using marketing::bench::appendRows;

// Has to be even, because the closing check expects exactly half of the vehicles to get a letter.
// With 201 vehicles the even numbers from 0 would be 101, while 201 / 2 is 100.
const int kVehicles = torq::testing::benchSize(10000, 200);
const char* const kCompany = "BENCH";
const Date kToday = Date::fromYmd(2025, 1, 15);
// The window spans 28 days, the same number the fill uses to spread the due dates inside it.
const Date kFrom = Date::fromYmd(2025, 2, 1);
const Date kTo = Date::fromYmd(2025, 2, 28);

// Used for the merge on its own and for both stored template rows, so the two measurements work on
// the same text.
const char* const kTemplate =
    "{Date}\r\n\r\n{Customer Name}\r\n{Company Name}\r\n{Address Line I}\r\n{Address Line II}\r\n"
    "{City}, {Province}  {Postal Code}\r\n\r\nDear {Customer Name},\r\n\r\nYour {Year} {Make} "
    "{Model} ({VIN}) is due for its {Months}-month, {Mileage} km service on {Next Due Date}.\r\n"
    "{Services}\r\n{Message}\r\nPlease call {Telephone Service} to book your visit.\r\n\r\n"
    "{Service Advisor}\r\n{Dealer Name}";

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

// Writes the small tables the placeholders draw on, then the vehicles. The codes have to agree
// across them: A1 links sp003 to cu173, and OIL links in105 to sr102.
void fill(db::Session& s) {
    appendRows(s, "de001", {{{"de100", text(kCompany)}, {"de101", text("BENCH MOTORS")},
                      {"de109", text("555-0102")}}});
    // The values 6 and 8000 are repeated in cu155 and cu156 of every vehicle, so the cars have a
    // matching schedule step.
    appendRows(s, "in001", {{{"in100", text(kCompany)}, {"in101", text("CAR")}, {"in102", text("EN")},
                      {"in103", whole(6)}, {"in104", whole(8000)}, {"in105", text("OIL")},
                      {"in106", text("ROT")}}});
    appendRows(s, "sr001", {{{"sr100", text(kCompany)}, {"sr102", text("OIL")},
                      {"sr103", Value::memo("OIL AND FILTER CHANGE")}}});
    appendRows(s, "sp003", {{{"sp300", text(kCompany)}, {"sp301", text("A1")}, {"sp302", text("EVE FINN")}}});
    appendRows(s, "ms001", {{{"ms100", text(kCompany)}, {"ms101", text("EN")},
                      {"ms102", Value::date(Date::fromYmd(2024, 1, 1))},
                      {"ms105", Value::memo("Winter tires are 10% off this month.")}}});
    // The first row is for cars in ARIAL. The second leaves le102 unset and uses IMPACT, so vans
    // have no row of their own type.
    appendRows(s, "le001", {{{"le100", text(kCompany)}, {"le101", text("APP")}, {"le102", text("CAR")},
                      {"le103", text("EN")}, {"le104", Value::memo(kTemplate)},
                      {"le105", text("ARIAL")}, {"le106", text("12")}},
                     {{"le100", text(kCompany)}, {"le101", text("APP")}, {"le103", text("EN")},
                      {"le104", Value::memo(kTemplate)}, {"le105", text("IMPACT")},
                      {"le106", text("12")}}});
    std::vector<db::FieldValues> customers;
    // Even vehicles fall due inside the window, 30 for instance on 3 February (30 % 28 = 2), and
    // odd ones on 30 March, outside it. Every fourth vehicle is a van, so the due ones alternate
    // between van and car and both fonts are needed.
    for (int n = 0; n < kVehicles; ++n)
        customers.push_back(
            {{"cu100", text(kCompany)},
             {"cu101", text("BENCHVIN" + utf8::padLeft(std::to_string(n), 9, "0"))},
             {"cu1d9", text("V-" + utf8::padLeft(std::to_string(n), 7, "0"))},
             {"cu102", text("OWNER")},
             {"cu104", text("NUMBER" + std::to_string(n))},
             {"cu106", text(std::to_string(n % 900 + 1) + " MAIN ST")},
             {"cu108", text("TORONTO")},
             {"cu109", text("ON")},
             {"cu111", text("M5V 2T6")},
             {"cu118", text("EN")},
             {"cu137", Value::logical(true)},
             {"cu145", whole(2010 + n % 15)},
             {"cu146", text("HONDA")},
             {"cu147", text("CIVIC")},
             {"cu150", text(n % 4 == 0 ? "VAN" : "CAR")},
             {"cu153", whole(6)},
             {"cu155", whole(6)},
             {"cu156", whole(8000)},
             {"cu157", Value::date(n % 2 == 0 ? kFrom.addDays(n % 28) : kTo.addDays(30))},
             {"cu173", text("A1")}});
    appendRows(s, "cu001", customers);
}

double seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool report(const char* prefix, const char* backend) {
    torq::testing::BenchInstallation run("bench-letters", backend,
                                         torq::testing::benchCompanyCatalogue());
    fill(run.session);

    // The merge alone, over every record.
    long long merged = 0;
    // Creating the CustomerLetter is part of the timed span, so any work its constructor does
    // lowers the rate.
    const double mergeS = seconds([&] {
        const marketing::CustomerLetter letters(run.session, kCompany, kToday, false);
        db::Cursor& c = run.session.use("cu001", "bench_merge");
        for (c.goTop(); !c.eof(); c.skip()) {
            // An empty letter ends the measurement early. That leaves merged below kVehicles, and
            // the report then fails at its last line.
            if (letters.merge(c, kTemplate, "EN", 7).empty()) return;
            ++merged;
        }
        run.session.close("bench_merge");
    });

    framework::AppGlobals globals;
    // Has to be the company the fill used, or the run would look for rows that are not there.
    globals.gcdealercode = kCompany;
    globals.gcid = "BENCH";
    marketing::LetterArguments a;
    // The same code as le101 in both template rows.
    a.code = "APP";
    a.from = kFrom;
    a.to = kTo;
    a.days = "+7 DAYS";
    a.today = kToday;
    a.output = "PRINT";
    // Declared outside the timed span, so Qt's removal of the folder and its files is not
    // measured.
    QTemporaryDir folder;
    // Kept outside the lambda because the letter count is read after the timing.
    marketing::LetterRun letters;
    size_t files = 0;
    const double runS = seconds([&] {
        framework::RunProgress progress;
        // Building the letters and writing the files are timed together, in this order, since the
        // second call takes the result of the first.
        letters = marketing::le100(run.session, globals, a, progress);
        files = marketing::writeLetterPdfs(run.session, letters, folder.path().toStdString()).size();
    });
    std::printf("%svehicles: %d\n", prefix, kVehicles);
    // The division is done in floating point because mergeS is a double.
    std::printf("%smerge_per_s: %.0f\n", prefix, merged / mergeS);
    std::printf("%sletters: %lld\n", prefix, letters.letters);
    std::printf("%sletter_files: %zu\n", prefix, files);
    std::printf("%sletter_run_pdf_s: %.2f\n", prefix, runS);
    // Confirms that the times belong to complete work: at full size 10,000 merges, 5,000 letters
    // and two files.
    return merged == kVehicles && letters.letters == kVehicles / 2 && files == 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The letters are drawn with the report fonts.
    QGuiApplication app(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}

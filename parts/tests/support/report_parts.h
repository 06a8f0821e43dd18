// Test support for the parts reports: a part row written with every field
// the reports read, as a test states it (the warehouses' on hand as given,
// not recomputed from the layers), a receipts-history row, a journal
// receipt, and the reports' fixture of a dozen parts of two makes and two
// companies.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "parts/parts_report.h"
#include "parts/stock.h"
#include "parts/tests/support/parts_fixture.h"

namespace torq::db {
class Session;
}

namespace torq::parts::testing {

struct ReportPart {
    std::string number = "P-100";
    std::string make = "FORD";
    std::string company = kCompany;
    std::string description;  // empty: "PART " + number
    std::string partClass = "CL1";
    std::string status = "STANDARD";
    std::string unit = "EA";
    Layers layers{};
    std::array<long long, 4> onHand{};  // Main, ALT-1, ALT-2, ALT-3
    std::array<std::string, 3> bins;
    std::array<const char*, 4> prices{"10.00", "8.00", "7.00", "6.00"};  // list ... component
    Date catalogueDate, lastSale, lastReceipt;
    bool inactive = false;
    std::array<long long, 4> stockLevels{};  // pt128 to pt131
};
void addReportPart(db::Session& session, const ReportPart& part);

// The part's `pt003` row with the given received quantities, each a field
// name and its quantity.
void addReceiptsRow(db::Session& session, const std::string& number,
                    const std::vector<std::pair<std::string, long long>>& quantities,
                    const std::string& company = kCompany);
// The part's row of the history `table` (`pt002` or `pt003`) with the given
// figures, each a field name and its value as text ("12", "-4.50").
void addHistoryRow(db::Session& session, const std::string& table, const std::string& number,
                   const std::vector<std::pair<std::string, std::string>>& figures,
                   const std::string& company = kCompany);

// One "REC" (or `type`) journal row of the part.
void addJournalReceipt(db::Session& session, const std::string& number, Date date,
                       long long purchaseOrder, long long quantity, const std::string& type = "REC",
                       const std::string& company = kCompany);

// Today for the reports' tests: 15 March 2026.
inline const Date kReportDay = Date::fromYmd(2026, 3, 15);

// A run's progress that asks to stop once `stopAt` units are done.
struct StopAt : framework::RunProgress {
    explicit StopAt(long long n) : stopAt(n) {}
    long long stopAt;
    void changed() override {
        if (completed() >= stopAt) requestStop();
    }
};

// The company's parts, in the order of the scan (make, part number), with
// their layers, on hand in Main, ALT-1, ALT-2, ALT-3 and bins:
//   F-050 FORD  0 @ 4.250            0  0  0  0   bin 3 "C3"   NON-STOCK
//   F-100 FORD  2 @ 10.000, 3 @ 12   5  0  0  0   "A1"         dated
//   F-200 FORD  3 @ 4.000            0  0  3  0   no bin
//   F-300 FORD -3 @ 5.000           -3  0  0  0   no bin       list price 0
//   F-400 FORD  5 @ 2.000            5  0  0  0   "B2"         in-active
//   G-050 GM    no layers            0 -3  0  0   "Z9"
//   G-100 GM   -2 @ 5.000, 2 @ 7     0  0  0  0   "A0"
//   G-200 GM    3 @ 1.000           -2  5  0  0   no bin       ALTERNATE
//   G-300 GM    1 @ 3.000            1  0  0  0   "A1"
//   G-400 GM    2 @ 3.000            0  0  0  2   "A1"
// and the other company's F-100 (9 in Main) and X-900 (-5 in Main, no bin).
// Prices are list 10, wholesale 8, warranty 7, component 6 unless said.
class PartsReportTest : public PartsTest {
  protected:
    void SetUp() override;

    // The shared controls with every make, the items boxes given.
    PartsReportRequest request(ItemsChoice items = {true, true}, std::string make = " ") const;
    // The texts of one column of an open cursor, in its order.
    std::vector<std::string> column(const std::string& alias, const char* field);
    // The row of `alias` whose `field` holds `value`, as field texts without
    // their trailing blanks.
    std::map<std::string, std::string> rowOf(const std::string& alias, const char* field,
                                             const std::string& value);
    std::string header(const char* field);
    // The run's layout printed over its cursor to a PDF, read back.
    std::string printed(const ReportRun& run);
};

}  // namespace torq::parts::testing

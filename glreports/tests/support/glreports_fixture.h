// Test support for the ledger reports: the ledger's test company (two
// companies "ABC" and "ABCD" whose accounts share codes) with its settings
// records de001 and de002 (year end 12, fiscal year 2024 unless a test sets
// another), the installation's DE_SETUP naming LOC1 as company location I,
// further location folders with companies of their own, and builders for
// account amounts of any year and journal lines in any year's table. Later
// report tests extend it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ledger/fiscal_year.h"
#include "ledger/tests/support/ledger_fixture.h"

namespace torq::glreports::testing {

using ledger::FiscalYear;
using ledger::testing::kCompany;
using ledger::testing::kOtherCompany;

// The catalogue of the report tests: the ledger's with its departments, the
// deal records, the settings records and the installation's location list.
std::shared_ptr<db::Catalogue> reportCatalogue();
// The same with the tables the tax report by province and the control
// sheet read: the repair-order tables, the receivables and the provinces.
std::shared_ptr<db::Catalogue> taxReportCatalogue();

class GlReportsTest : public ledger::testing::LedgerTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::shared_ptr<db::Catalogue> makeCatalogue() const override { return reportCatalogue(); }

    // The session of the company database at `folder` (the test's LOC1 is
    // session_): one made by addLocation.
    db::Session& sessionOf(const std::string& folder);

    // Adds an account row (`company`, `account`) to the company at `folder`.
    void addAccountAt(const std::string& folder, const std::string& company,
                      const std::string& account, const std::string& type,
                      const std::string& name = {});
    // Sets the brought-forward value and periods 1, 2 ... of a year of an
    // account, e.g. setAmounts(kCompany, "1000", CY, "1000.00", {"200.00",
    // "150.00"}); the account is added (type "CURRENT ASSETS") when it is
    // missing. At `folder` when given, else in LOC1.
    void setAmounts(const std::string& company, const std::string& account, FiscalYear year,
                    const char* broughtForward, const std::vector<const char*>& periods,
                    const std::string& folder = "LOC1");
    // Marks an account row deleted.
    void deleteAccount(const std::string& company, const std::string& account,
                       const std::string& folder = "LOC1");
    // A journal line in the table of `year` (gl003, gl004 ... gl007).
    void addJournalLine(FiscalYear year, const std::string& company, const std::string& account,
                        int period, const char* amount, Date date, const std::string& type = "J/E",
                        const std::string& description = "TEST LINE",
                        const std::string& batch = "000001", const std::string& folder = "LOC1");
    // A journal line with every field a listing shows.
    struct Line {
        FiscalYear year = FiscalYear::Current;
        std::string company = kCompany;
        std::string account;
        int period = 1;
        const char* amount = "0.00";
        Date date;
        std::string description = "TEST LINE";
        std::string batch = "000001";
        std::string control;    // gl311
        std::string cheque;     // gl312
        int line = 0;           // gl303
        std::string type = "J/E";
        std::string user;       // gl319, who entered it
        std::string changedBy;  // gl320, who changed it last
    };
    void addLine(const Line& line, const std::string& folder = "LOC1");
    // A deal of `company`: a cu001 row of the customer number (with the
    // vehicle `vin`, cu001's key after the company), its cu002 row with the
    // ledger date `posted` and the batch, and its cu004 row with the
    // override date and period (either may be empty/0). `fourthRecord`
    // false leaves cu004 out; a customer already holding cu002 and cu004
    // rows gets only another cu001 row.
    void addDeal(const std::string& company, const std::string& customer, Date posted,
                 const std::string& batch, Date overrideDate, int overridePeriod,
                 const std::string& vin = "VIN1", bool fourthRecord = true);
    // The integration record's current period gl501 of `company`.
    void setCurrentPeriod(const std::string& company, int period);
    // An account field of the integration record of `company` ("gl506"
    // ...), set to `account` (blank clears it).
    void setIntegrationAccount(const std::string& company, const std::string& field,
                               const std::string& account);
    // The fiscal calendar of de001: year-end month and current fiscal year.
    void setCalendar(int yearEndMonth, int fiscalYear, const std::string& folder = "LOC1");
    // A cr001 row of `company` for `currency` in LOC1 with its sixty rates
    // (cr104 on: the current year's periods 1 to 12, then LY, 2X, 3X and the
    // year before): rates[k] for the k-th, "1" past the end of the list.
    void addCurrency(const std::string& company, const std::string& currency,
                     const std::vector<std::string>& rates);

    // A company location in `folder` (relative to the installation's root)
    // with the settings records of `company`, named in DE_SETUP at
    // position 1 to 5 with the description `name`.
    void addLocation(int position, const std::string& folder, const std::string& company,
                     const std::string& name = {});
    // Sets DE_SETUP's path and description of position 1 to 5 as stored.
    void setLocationPath(int position, const std::string& path, const std::string& name = {});

    // The company of the trial balance example: for "ABC", year end 12,
    // fiscal year 2024, B/F then periods 1 to 3 of the current year:
    //   1000 current assets      1000.00, then 200.00 / 150.00 / 220.00
    //   2000 current liabilities -400.00, then -200.00 / 0.00 / -100.00
    //   3000 equity              -600.00
    //   4000 income              -150.00 in period 2, -200.00 in period 3
    //        (profit and loss code "SALES OF GOODS")
    //   5000 expense              80.00 in period 3 ("COST OF SALES")
    // The ledger's other accounts of ABC are deleted; "ABCD" keeps its
    // accounts, 1000 with 999.00 in every period so that it would show.
    void sampleCompany();
    // The journal lines behind sampleCompany's account 1000 and its deal
    // batch, in the current year:
    //   period 1  line 1  15JAN'24  "CASH SALE - C100" control C100   200.00  batch "   101"
    //   period 2  line 2  10FEB'24  "DEPOSIT"                        150.00  batch "   102"
    //   period 3  line 3  05MAR'24  "RO 123"                         220.00  batch "   103"
    // batch "   103" also posting "RO 123" to 2000 -100.00, 4000 -200.00 and
    // 5000 80.00 (lines 1 to 3 of those accounts); "ABCD" has a line of 1000
    // in each of periods 1 to 3.
    void sampleLines();

  private:
    struct Other {
        std::unique_ptr<db::Location> location;
        std::unique_ptr<db::Session> session;
    };
    std::map<std::string, Other> others_;
};

}  // namespace torq::glreports::testing

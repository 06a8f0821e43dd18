// The sales and other revenue listing (`calc_sales`, layout GL312) that
// follows the GST/HST and QST returns of the tax report setup: the journal
// lines of the company's income accounts that carry a sales-tax class, within
// the periods and the as-of dates, by class, account and date, with the
// return's lines 101 and 103 in the header, line 103 corrected by the lines
// over 100,000.00 posted to the GST/HST payable accounts. With the override
// of deal posting dates the lines of overridden deal batches move as the
// preparation says. Reads only.
#pragma once

#include <string>
#include <vector>

#include "glreports/report_run.h"
#include "ledger/fiscal_year.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::glreports {

class PostingOverride;

struct SalesRequest {
    ledger::FiscalYear year = ledger::FiscalYear::Current;
    int from = 1, to = 1;        // spn_period, spn_period2
    Date asOf1, asOf2;           // either empty: no date test
    Decimal nline101, nline103;  // the return's lines 101 and 103
    std::string company;         // gcdealercode
    std::string dealerName;      // gcdealername
    std::string address;         // gcaddress
    // The override prepared for this run, or null (its lists then hold
    // nothing: "|").
    const PostingOverride* postingOverride = nullptr;
};

// One line of detail2x.
struct SalesLine {
    std::string code;         // gl101
    std::string name;         // gl102
    int period = 0;           // gl302, as shown
    int line = 0;             // gl303
    Date date;                // gl304, as shown
    std::string type;         // gl305
    std::string description;  // gl306
    Decimal amount;           // gl307, as posted (debit positive)
    std::string batch;        // gl308
    std::string control;      // gl311
    std::string cheque;       // gl312
    std::string taxClass;     // xclass, the account's gl1e1
};

struct SalesListing {
    std::vector<SalesLine> lines;  // by class, account and date shown
    Decimal taxPaid;               // the signed sum of the tax-collected lines over 100,000.00
    Decimal xline101, xline103;    // nline101; nline103 + taxPaid
};

// The amount above which a line of a GST/HST payable account counts in
// line 103 of the listing, taken without its sign.
inline constexpr const char* kLargeTaxLine = "100000.00";

// Works the listing out from gl001 and the year's journal table; nothing
// for the future year. The units are the journal lines read, told to
// `progress` (may be null), whose Cancel stops the run (RunStopped). Throws
// DbError, std::out_of_range for periods outside 1 to 12.
SalesListing computeSalesListing(db::Session& session, const SalesRequest& request,
                                 framework::RunProgress* progress = nullptr);

// The cursors the layout prints, made anew: `header1x` (rpt100 " SALES AND
// OTHER REVENUE ", rpt101 to rpt103, xline101, xline103) and `detail2x`,
// selected at its top.
void fillSalesCursors(db::Session& session, const SalesRequest& request,
                      const SalesListing& listing);
void closeSalesCursors(db::Session& session);

inline constexpr const char* kSalesRows = "detail2x";
inline constexpr const char* kSalesTitle = "Sales and Other Revenue";

}  // namespace torq::glreports

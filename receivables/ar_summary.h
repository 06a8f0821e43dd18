// The sales and receivables summary (`AR101`): the deals of every customer
// record sharing the loaded customer's company name or last name. Reads only.
#pragma once

#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

struct SummaryHeader {
    std::string title = "SALES & RECEIVABLE SUMMARY REPORT";  // rpt100
    std::string dealerName;                                   // rpt101, gcdealername
    std::string address;                                      // rpt102, gcaddress
};

// One `detail1` row: the record's fields, its name and vehicle texts.
struct SummaryRow {
    std::string cu101;        // VIN
    std::string custname;     // customerName
    std::string vehicledesc;  // vehicleText's line by dealer type, cut at 45
    long long cu145 = 0;      // model year
    std::string cu146, cu147;
    Date cu160;
    std::string cu171, cu172;
    Decimal cu190;
    std::string cu191, cu1a7;
    long long cu1c0 = 0;
    std::string cu1d9;
};

struct SummaryRequest {
    std::string company;   // the connected company
    std::string xcompany;  // lcxcompany
    std::string xlast;     // lcxlast
    std::string dealerType;
    std::string dealerName, address;
};

struct Summary {
    SummaryHeader header;
    std::vector<SummaryRow> rows;  // empty: nothing to show
};

// The records of the company whose company name equals `xcompany`
// (descending company-name order), then those whose last name equals
// `xlast` (descending last-name order), case-insensitive, each record once;
// an empty name walks nothing.
Summary salesSummary(db::Session& session, const SummaryRequest& request);

// The summary's work cursors for its layout `AR101`: `header1` (rpt100 ...
// rpt103) and `detail1`, one row per record, each closed first when open.
void buildSummaryCursors(db::Session& session, const Summary& summary);

}  // namespace torq::receivables

// The daily operating control sheet (`gl_frm300`, kind 3): for one as-of
// date D the receivables and payables aged in four columns, each line by
// its own date; the deals delivered on D by payment method; the repair
// orders and invoices closed on D by document type; and the list of those
// deals and documents with their amounts (`GL302`, preview only). Reads the
// connected company's rows only, without locks; changes nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "glreports/report_run.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::glreports {

struct ControlSheetRequest {
    std::string company;                     // gcdealercode
    std::string dealerName, address;         // gcdealername, gcaddress
    std::string country, province, options;  // gccountry, gcprovince, gccompaccessoptions
    Date asOf;                               // txtDOCdate
    Date today;                              // as of today the open items alone are aged
};

// One row of `detail2`: a deal or a closed document.
struct ControlSheetRow {
    std::string cname, caddress;
    Date ddate;
    std::string cinvoice, ctype;
    Decimal namount;
    std::string cremarks, cdepartment;
};

struct ControlSheet {
    // The 22 figures of `detail1` in their column order: "ar00days" ...
    // "vrt".
    std::vector<std::pair<std::string, Decimal>> figures;
    std::vector<ControlSheetRow> rows;  // deals first; one "EMPTY" row when none
    // The figure of a column; 0 for another name.
    Decimal figure(const std::string& column) const;
};

// The sheet of the request's date. The units are the deals and documents
// counted, told to `progress` (may be null; its Cancel throws RunStopped).
// Throws DbError.
ControlSheet calc_docsheet(db::Session& session, const ControlSheetRequest& request,
                           framework::RunProgress* progress = nullptr);

// `header1` (rpt100 "Daily Operating Control Sheet", rpt101 to rpt103),
// `detail1` (the figures) and `detail2` (the list, selected at its top),
// made anew; and their closing.
void fillControlSheetCursors(db::Session& session, const ControlSheetRequest& request,
                             const ControlSheet& sheet);
void closeControlSheetCursors(db::Session& session);

inline constexpr const char* kControlSheetRows = "detail2";
inline constexpr const char* kControlSheetTitle = "Daily Operating Control Sheet";

}  // namespace torq::glreports

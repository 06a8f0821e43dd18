// The on-hand exception lists: parts below zero in the main warehouse
// (`part21`, misc/part21), parts with a zero price or average cost among
// the prices chosen (`part68`, misc/part68) and parts without any bin
// (`part69`, misc/part69). Each builds `header1` and its detail cursor from
// the connected company's parts and only reads.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "parts/parts_report.h"

namespace torq::parts {

// --- the negative on-hand list --------------------------------------------------

// The status list: "STANDARD", "NON-STOCK", "ALTERNATE" and a blank (every
// status), in that order.
const std::vector<std::string>& statusList();

// "Parts with NO P.O. Quantity": the P.O. quantity box's words.
inline constexpr const char* kNoPoQuantity = "Parts with NO P.O. Quantity";

struct NegativeOnHandRequest : PartsReportRequest {
    std::string status = "STANDARD";  // blank: every status
    bool noPoQuantity = false;        // "Parts with NO P.O. Quantity"
};

// "Make: " + the make as the make list holds it (a single blank when none
// is chosen) + ", Status: " + the status + three blanks + the P.O. box's
// words (a blank when off), trimmed at both ends.
std::string negativeOnHandSelection(const NegativeOnHandRequest& request);

// A part's latest receipt: its last "REC" row in the journal of the
// company, by date and, among rows of one date, the last entered.
struct LatestReceipt {
    bool found = false;
    long long purchaseOrder = 0;  // pt708
    long long quantity = 0;       // pt705
};
LatestReceipt latestReceipt(db::Session& session, std::string_view company,
                            std::string_view partNumber);

// `header1` and `negative_on_hand_rpt`, one row per part of the company
// below zero in the main warehouse that passes the make, status, P.O.
// quantity and in-active filters, then its copy `negative_on_hand_X` in the
// bin sort, which the layout prints. Throws DbError.
ReportRun part21(db::Session& session, const NegativeOnHandRequest& request,
                 framework::RunProgress* progress = nullptr);

// --- the unpriced list ---------------------------------------------------------------

// The price boxes in order: "List Price", "Wholesale Price", "Warranty
// Price", "Component Price", "Average Cost".
const std::array<const char*, 5>& priceCaptions();

struct UnpricedRequest : PartsReportRequest {
    std::array<bool, 5> prices{true, false, false, false, true};
    // False when no price box is on: OK then does nothing.
    bool pricesChosen() const;
};

// "Based On: " + the captions of the boxes that are on, joined by ", ".
std::string unpricedOptions(const std::array<bool, 5>& prices);

// `header1` and `unpriced_inventory_on_hand`, one row per part of the
// company that passes the make and items filters and has one of the
// chosen prices (the average cost unrounded) equal to 0, in scan order.
ReportRun part68(db::Session& session, const UnpricedRequest& request,
                 framework::RunProgress* progress = nullptr);

// --- the no-bin list -----------------------------------------------------------------

// `header1` and `no_bin_inventory_on_hand`, one row per part of the
// company that passes the make and items filters and has all three bins
// blank, with its unit cost by the cost basis, in scan order.
ReportRun part69(db::Session& session, const PartsReportRequest& request,
                 framework::RunProgress* progress = nullptr);

}  // namespace torq::parts

// The parts journal prints of the movement screens: the header cursor
// `header1` and the rows cursor `BATCH_RPT` of the receipts-and-withdrawals,
// returns and adjustments journals, for the current batch, a given batch or
// every batch between dates. The print dialogs preview them on the layouts
// output/PART52 (receipts, withdrawals and returns) and output/PART59
// (adjustments and transfers).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}
namespace torq::framework {
class RunProgress;
}

namespace torq::parts {

enum class JournalKind {
    ReceiptsAndWithdrawals,  // "REC" and "WDL" rows, "PARTS RECEIPTS & WITHDRAWALS"
    Returns,                 // "RET" rows, "PARTS RETURN ENTRY"
    Adjustments,             // "ADJ" rows, "INVENTORY ADJUSTMENT ENTRY"
};

enum class JournalChoice { CurrentBatch = 1, PreviousBatch = 2, AllBatches = 3 };

struct JournalSelection {
    JournalChoice choice = JournalChoice::CurrentBatch;
    long long batch = 0;  // the batch of the first two choices
    Date from, to;        // all batches: either may be empty
};

// The company the header names: its name, and the address line each
// journal prints (the returns journal: city and province from the company
// settings, cut to 25 characters; the others the company address).
struct JournalHeading {
    std::string companyName;
    std::string address;
};

// The layout of a journal kind: "PART52" or "PART59".
const char* journalLayout(JournalKind kind);

// The address line of the returns journal: the company settings' city
// `de104` + ", " + province `de105`, each without trailing blanks, cut to
// 25 characters.
std::string returnsAddress(db::Session& session);

// Builds `header1` (one row: `rpt100` the title, `rpt101` the company name,
// `rpt102` the address, `rpt103` the selection text, `rpt104` blank) and
// `BATCH_RPT`: the company's journal rows of the kind's types whose part is
// on file, each with the part's description `pt102`. A batch choice takes
// the rows of that batch by part number and description, with a blank
// selection text; all batches take the rows between the dates (both
// included, either open) by batch, part number and description, with
// "From <d> To <d>", "From <d>" or "Up To <d>", dates in the session's
// format with four-digit years. Returns the rows of `BATCH_RPT`, which is
// left selected.
long long part73(db::Session& session, std::string_view company, JournalKind kind,
                 const JournalSelection& selection, const JournalHeading& heading);

// The journal boxes of the receipts report, in their order: "REC"
// "Receipts", "WDL" "Withdrawals", "RET" "Returns", "ADJ" "Adjustments".
struct ReceiptsType {
    const char* code;
    const char* caption;
};
const std::vector<ReceiptsType>& receiptsTypes();

// The receipts, withdrawals, returns and adjustments report of the
// purchase-order register: `header1` ("PURCHASE RECEIPTS, WITHDRAWALS &
// RETURNS", the address C(80), "From <d> To <d>") and `BATCH_RPT`, the
// description `pt102` C(60) first and then `pt701` to `pt715`, of the
// company's journal rows of `types` dated `from` to `to` (both included,
// both given), by batch, part number and description; a row whose part is
// missing carries "* UNKNOWN *". Returns the rows of `BATCH_RPT`; nothing,
// and no cursor made, when `progress` asked to stop between two of the
// windows of rows the journal is read in.
std::optional<long long> receiptsReport(db::Session& session, std::string_view company,
                                        const std::vector<std::string>& types, Date from, Date to,
                                        const JournalHeading& heading,
                                        framework::RunProgress* progress = nullptr);

}  // namespace torq::parts

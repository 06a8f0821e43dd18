// The receiving record of one receiving update, printed on the layout
// output/PART52X: the header cursor `header1`, the receiving's figures in
// `detail1` and the update's journal rows in `BATCH_RPT`.
#pragma once

#include <string>

#include "parts/receiving.h"

namespace torq::db {
class Session;
}

namespace torq::parts {

inline constexpr const char* kReceivingRecordLayout = "PART52X";

// Builds the three cursors for the receiving `receiving` whose update took
// batch `batch`: `header1` (title "RECEIVING CONFIRMATION", the company's
// name and address, "PO Number: " + the order number), `detail1` (one row
// of the order, the other receiving costs, the two totals and the factor)
// and `BATCH_RPT`, the company's "REC" rows of the batch by part number and
// description, each with its part's description (`pt102`, "* UNKNOWN *"
// when the part is not on file). Returns the rows of `BATCH_RPT`, which is
// left selected.
long long buildReceivingRecord(db::Session& session, const Receiving& receiving, long long batch,
                               const std::string& companyName, const std::string& address);

}  // namespace torq::parts

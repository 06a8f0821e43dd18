// The print both adjustments journals share (receipt and payment
// adjustments and discounts): the detail cursor `Receipts` with the rows in
// the order given and the one-row header `header1`, shown through the
// caller's previewer and closed again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// Shows `layout` over `header1` and the detail cursor `detailAlias`.
using AdjustmentsPreview = std::function<void(db::Session& session, const std::string& layout,
                                              const std::string& detailAlias)>;

struct AdjustmentsPrint {
    std::string layout;                 // "ar600", "PA600"
    std::string title;                  // rpt100
    std::string companyName;            // rpt101, cut to 45 characters
    std::string address;                // rpt102, cut to 100
    std::string range;                  // rpt103, cut to 100: "Between ..." or empty
    // rpt104 and rpt105: the accounts an unposted row's blank control and
    // offset accounts take when it is posted (adjustmentDefaults), so that
    // the journal shows each row's accounts before the posting.
    std::string controlDefault;
    std::string offsetDefault;
    std::vector<db::FieldDecl> fields;  // the detail cursor's fields
    std::vector<db::FieldValues> rows;  // in the order they print
};

// Builds `Receipts` (through a numbered work table, so that the copy keeps
// the order, written as one unit) and `header1`, runs `preview` when given
// and closes the cursors. Cursors of those names already open are closed first.
void printAdjustmentsJournal(db::Session& session, const AdjustmentsPrint& print,
                             const AdjustmentsPreview& preview);

}  // namespace torq::ledger

// The batch list of the general transaction entry: the one-row `header1`
// cursor and the batch list fed to the layout `gl100`, shown in the report
// preview.
#pragma once

#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::framework::ui {
struct FormContext;
}

namespace torq::ledger::ui {

// What the batch list's header row `header1` carries.
struct BatchListHeader {
    std::string companyName;     // rpt101, gcdealername
    std::string companyAddress;  // rpt102, gcaddress
    std::string batchNumber;     // batch100
    int period = 1;              // period100
    Decimal debits;              // amt100
    Decimal credits;             // amt101
};

// Creates (or refills) `header1` in the session, with rpt100 "General
// Transaction List", and shows the layout `gl100` of the installation's
// `output` folder over the rows of `listingAlias` in the preview; returns
// when the preview is closed. Nothing is shown for an empty list. Throws
// report::LayoutError when the layout is missing or cannot run.
void printBatchList(const framework::ui::FormContext& context, db::Session& session,
                    const BatchListHeader& header, std::string_view listingAlias);

}  // namespace torq::ledger::ui

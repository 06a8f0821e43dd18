// The bin labels of misc/part63: one label a part for the parts
// department's shelves, with its make, number, description and three bin
// locations, for the parts of a make, of the items chosen and of a range
// of part numbers. Only reads.
#pragma once

#include <string>
#include <string_view>

#include "parts/parts_report.h"

namespace torq::parts {

// The label range: a bound that is empty or only blanks sets no bound.
// A part number passes when start <= number <= end, compared as texts,
// the shorter padded with blanks, character by character in character
// code order (capitals and small letters differ).
struct LabelRange {
    std::string start;
    std::string end;
};
bool labelRangePasses(const LabelRange& range, std::string_view partNumber);

struct BinLabelRequest : PartsReportRequest {
    LabelRange range;
};

// `bin_label`, one row per part of the company that passes the make
// filter, the items filter on its total on hand and the range: make
// `pt104`, part number `pt101`, description `pt102` and the bins `pt125`
// to `pt127`, in scan order, with no header row; printed on the label
// layout PART63.
ReportRun part63(db::Session& session, const BinLabelRequest& request,
                 framework::RunProgress* progress = nullptr);

}  // namespace torq::parts

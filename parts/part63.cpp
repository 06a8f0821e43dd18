// The bin labels.
#include "parts/part63.h"

#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::parts {

bool labelRangePasses(const LabelRange& range, std::string_view partNumber) {
    const std::string_view start = utf8::trimRight(range.start);
    const std::string_view end = utf8::trimRight(range.end);
    if (!utf8::trim(start).empty() && compareTexts(partNumber, start) < 0) return false;
    if (!utf8::trim(end).empty() && compareTexts(partNumber, end) > 0) return false;
    return true;
}

ReportRun part63(db::Session& session, const BinLabelRequest& request,
                 framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    constexpr const char* kDetail = "bin_label";

    TextRows rows;
    const bool scanned = scanParts(
        session, request.company,
        [&](const PartRecord& part) {
            if (!makeAndItemsPass(request, part, part.totalOnHand())) return;
            if (!labelRangePasses(request.range, part.number)) return;
            rows.push_back(
                {part.make, part.number, part.description, part.bins[0], part.bins[1], part.bins[2]});
        },
        progress);
    if (!scanned) return stoppedRun(kDetail, "PART63");
    const std::vector<TextColumn> columns = {{"pt104", 20}, {"pt101", 25}, {"pt102", 45},
                                             {"pt125", 8},  {"pt126", 8},  {"pt127", 8}};
    return listedRun(session, kDetail, "PART63", columns, rows);
}

}  // namespace torq::parts

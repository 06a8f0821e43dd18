// The count under a look-up's list (customers, suppliers, parts, repair
// orders, wholesale invoices): what the list shows of the rows on file.
#pragma once

#include <QString>
#include <optional>

namespace torq::framework::ui {

// "N of M Records" once a search or DISPLAY ALL has listed `listed` rows
// (a search that finds nobody: "0 of M Records"); before any has run,
// "M Records on file", since nothing is listed yet and "0 of M" would read
// as none found. M is `onFile`, the rows each look-up counts on file.
QString lookupCount(std::optional<long long> listed, long long onFile);

}  // namespace torq::framework::ui

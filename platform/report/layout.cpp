// The label sheets that label layouts may name.
#include "platform/report/layout.h"

#include <strings.h>

namespace torq::report {

namespace {

// Keeps a fixed table of label sheets, with sizes written in inches or millimetres and converted
// to points, and looks one up by name.
constexpr double kInch = 72;
// One inch is 25.4 mm, so 63.5 mm times 72 / 25.4 gives a label 180 points wide.
constexpr double kMm = 72 / 25.4;

// Common office label stock, by paper and labels per sheet.
const LabelSheet kSheets[] = {
    {"letter-30", 3, 10, 2.625 * kInch, 1 * kInch, 0.1875 * kInch, 0.5 * kInch, 2.75 * kInch,
     1 * kInch},
    {"letter-20", 2, 10, 4 * kInch, 1 * kInch, 0.15625 * kInch, 0.5 * kInch, 4.1875 * kInch,
     1 * kInch},
    {"letter-14", 2, 7, 4 * kInch, 1.33 * kInch, 0.15625 * kInch, 0.83 * kInch, 4.1875 * kInch,
     1.33 * kInch},
    {"letter-10", 2, 5, 4 * kInch, 2 * kInch, 0.15625 * kInch, 0.5 * kInch, 4.1875 * kInch,
     2 * kInch},
    {"letter-80", 4, 20, 1.75 * kInch, 0.5 * kInch, 0.28125 * kInch, 0.5 * kInch, 2.0625 * kInch,
     0.5 * kInch},
    {"a4-21", 3, 7, 63.5 * kMm, 38.1 * kMm, 7.2 * kMm, 15.15 * kMm, 66 * kMm, 38.1 * kMm},
    {"a4-24", 3, 8, 63.5 * kMm, 33.9 * kMm, 7.2 * kMm, 13.1 * kMm, 66 * kMm, 33.9 * kMm},
};

}  // namespace

// The result points into the static table, so the caller must not free it; the layout parser
// copies the sheet.
const LabelSheet* findLabelSheet(const std::string& name) {
    for (const LabelSheet& s : kSheets)
        if (strcasecmp(s.name.c_str(), name.c_str()) == 0) return &s;
    return nullptr;
}

}  // namespace torq::report

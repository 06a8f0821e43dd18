// The dealer-system import panel's choices.
#include "import/import_choices.h"

#include "import/sales_pipeline.h"
#include "import/service_pipeline.h"

namespace torq::import {

// Read from the displayed text, so rewording a choice can change how many files it takes.
bool ImportChoice::twoFiles() const { return text.find("(2-files)") != std::string::npos; }

// `service` is tested first because it is null for the sales choices. Work table 0 takes the
// repair order file's name; another index takes the line file's.
std::string ImportChoice::pickerTitle(size_t n) const {
    if (!service || service->lineTable.empty() || workTables.size() < 2) return "Open";
    return "Open the " + (n == 0 ? service->fileName : service->lineFileName);
}

// Service rows pass nullptr to skip the sales member. Importer numbers need not match table
// numbers: trans06 goes with importfile05.
const std::vector<ImportChoice>& importChoices() {
    static const std::vector<ImportChoice> choices = {
        {"SALES - Reynolds & Reynolds File", {"trans01"}, "importfile01", &importfile01Member()},
        {"SALES - ADP File", {"trans03"}, "importfile03", &importfile03Member()},
        {"SALES - Wendrova File", {"trans06"}, "importfile05", &importfile05Member()},
        {"SALES - Auto Soft File", {"trans08"}, "importfile07", &importfile07Member()},
        {"SERVICE - Reynolds & Reynolds File", {"trans02"}, "importfile02", nullptr,
         &importfile02Member()},
        {"SERVICE - ADP File (2-files)", {"trans04", "trans05"}, "importfile04", nullptr,
         &importfile04Member()},
        {"SERVICE - Wendrova File", {"trans07"}, "importfile06", nullptr, &importfile06Member()},
        {"SERVICE - Auto Soft File", {"trans09"}, "importfile08", nullptr, &importfile08Member()}};
    return choices;
}

// The match is exact, including case. The pointer stays valid because the list is static and
// const.
const ImportChoice* findImportChoice(const std::string& text) {
    for (const ImportChoice& c : importChoices())
        if (c.text == text) return &c;
    return nullptr;
}

}  // namespace torq::import

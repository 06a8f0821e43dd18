// The eight choices of the dealer-system import panel, as data: the text
// the list shows, the work tables each loads (two for the two-file one) and
// its importer, with the sales or service member of the choices whose
// importer is built.
#pragma once

#include <string>
#include <vector>

namespace torq::import {

struct SalesMember;
struct ServiceMember;

struct ImportChoice {
    std::string text;                     // "SALES - Reynolds & Reynolds File"
    std::vector<std::string> workTables;  // "trans01"; TRANS04 and TRANS05 for two files
    std::string importer;                 // "importfile01"
    // The sales member; null for a choice whose importer is not available.
    const SalesMember* sales = nullptr;
    // The service member; null for a sales choice or one not available.
    const ServiceMember* service = nullptr;
    // A choice whose text holds "(2-files)" takes two files.
    bool twoFiles() const;
    // The title of the file picker for work table n: what that file is
    // when the choice takes two ("Open the R.O. line file"), else "Open".
    std::string pickerTitle(size_t n) const;
};

// The choices in the list's order.
const std::vector<ImportChoice>& importChoices();
// The choice of that whole text; null for any other.
const ImportChoice* findImportChoice(const std::string& text);

}  // namespace torq::import

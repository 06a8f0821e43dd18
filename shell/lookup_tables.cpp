// Declarations of the lookup tables.
#include "shell/lookup_tables.h"

#include <string>
#include <vector>

#include "platform/db/catalogue.h"

namespace torq::shell {

void declareLookupTables(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    std::vector<F> fields = {F::character("mt100", 5, "Company"),
                             F::character("mt101", 5, "Make and model type"),
                             F::character("mt102", 100, "Description")};
    std::vector<int> accounts;
    for (int n = 115; n <= 129; ++n) accounts.push_back(n);
    for (int n : {145, 146}) accounts.push_back(n);
    for (int n = 148; n <= 154; ++n) accounts.push_back(n);
    for (int n : accounts)
        fields.push_back(F::character("mt" + std::to_string(n), 8, "G/L account").asAccountCode());
    db::TableDecl mt001{"mt001", std::move(fields), {{"MT001A", "mt100+mt101"}}, 3};
    mt001.caption = "Make and model types";
    mt001.companyField = "mt100";
    catalogue.declare(db::DatabaseKind::Company, std::move(mt001));
}

}  // namespace torq::shell

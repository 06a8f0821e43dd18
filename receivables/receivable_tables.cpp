// Declaration of the receivable open items.
#include "receivables/receivable_tables.h"

#include <string>
#include <vector>

#include "platform/db/catalogue.h"

namespace torq::receivables {

void declareTables(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl ar001{
        "ar001",
        {F::character("ar100", 5, "Company"), F::character("ar101", 17, "Customer number"),
         F::character("ar102", 7, "Document"), F::character("ar103", 3, "Line"),
         F::character("ar104", 3, "Type"), F::date("ar105", "Date"),
         F::numeric("ar106", 10, 2, "Amount"), F::character("ar107", 3, "Currency"),
         F::character("ar109", 15, "Reference"),
         F::character("ar112", 8, "Receivable account").asAccountCode()},
        {{"AR001A", "ar100+ar101+ar102+ar103"}}};
    ar001.caption = "Receivable open items";
    ar001.companyField = "ar100";
    catalogue.declare(db::DatabaseKind::Company, std::move(ar001));

    // The register, receipts and adjustments with their account fields, which
    // renaming an account rewrites; the receivable screens complete them.
    const auto table = [&](const std::string& name, const std::string& caption,
                           const std::vector<std::string>& accounts) {
        const std::string company = name.substr(0, 2) + name.substr(4, 1) + "00";
        std::vector<F> fields = {F::character(company, 5, "Company")};
        for (const std::string& a : accounts)
            fields.push_back(F::character(a, 8, "G/L account").asAccountCode());
        db::TableDecl t{name, std::move(fields), {}, 3};
        t.caption = caption;
        t.companyField = company;
        catalogue.declare(db::DatabaseKind::Company, std::move(t));
    };
    table("ar003", "Receivable invoice register", {"ar312", "ar314", "ar316", "ar318", "ar320"});
    table("ar004", "Receipts", {"ar408", "ar409"});
    table("ar005", "Receipt applications", {"ar509", "ar510"});
    table("ar006", "Receipt adjustments and discounts", {"ar607", "ar608"});
}

}  // namespace torq::receivables

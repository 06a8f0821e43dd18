// Declaration of the payroll tax settings.
#include "payroll/tax_settings.h"

#include "platform/db/catalogue.h"

namespace torq::payroll {

void declareTaxSettings(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl py007{
        "py007",
        {F::character("py700", 5, "Company"), F::numeric("py701", 7, 3, "Health insurance rate"),
         F::numeric("py702", 7, 3, "Health insurance rate, Quebec"),
         F::character("py703", 8, "WSIB code 1"), F::numeric("py704", 7, 3, "WSIB rate 1"),
         F::character("py705", 8, "WSIB code 2"), F::numeric("py706", 7, 3, "WSIB rate 2"),
         F::character("py707", 8, "WSIB code 3"), F::numeric("py708", 7, 3, "WSIB rate 3"),
         F::character("py709", 15, "WSIB account number"),
         F::numeric("py710", 7, 3, "Federal fixed tax percent"),
         F::numeric("py711", 7, 3, "Provincial fixed tax percent"),
         F::numeric("py712", 6, 0, "Federal personal exemption"),
         F::numeric("py713", 6, 0, "Provincial personal exemption")},
        {{"PY007A", "py700"}},
        kTaxSettingsStep};
    py007.caption = "Payroll tax settings";
    py007.companyField = "py700";
    catalogue.declare(db::DatabaseKind::Company, std::move(py007));
}

}  // namespace torq::payroll

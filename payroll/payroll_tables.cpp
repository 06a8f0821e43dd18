// Declarations of the payroll tables.
#include "payroll/payroll_tables.h"

#include <string>
#include <vector>

#include "payroll/tax_settings.h"
#include "platform/db/catalogue.h"

namespace torq::payroll {

namespace {

using F = db::FieldDecl;

// Payroll keeps account codes five characters wide.
constexpr int kAccountWidth = 5;

void declare(db::Catalogue& catalogue, const std::string& name, const std::string& caption,
             const std::vector<std::string>& accounts) {
    const std::string company = name.substr(0, 2) + name.substr(4, 1) + "00";
    std::vector<F> fields = {F::character(company, 5, "Company")};
    for (const std::string& a : accounts)
        fields.push_back(F::character(a, kAccountWidth, "G/L account").asAccountCode());
    db::TableDecl table{name, std::move(fields), {}, 3};
    table.caption = caption;
    table.companyField = company;
    catalogue.declare(db::DatabaseKind::Company, std::move(table));
}

}  // namespace

void declareTables(db::Catalogue& catalogue) {
    declare(
        catalogue, "py001", "Employees",
        {"py125", "py143", "py159", "py160", "py161", "py162", "py1b1", "py1b2", "py1b3", "py1b4"});
    declare(catalogue, "py005", "Payroll register history",
            {"py512", "py551", "py552", "py553", "py554"});
    std::vector<std::string> accounts;
    for (int n = 601; n <= 624; ++n) accounts.push_back("py" + std::to_string(n));
    declare(catalogue, "py006", "Payroll G/L accounts", accounts);

    const int s = kBankSettingsStep;
    db::TableDecl py002{
        "py002",
        {F::character("py200", 5, "Company"), F::character("py201", 10, "Payroll originator id"),
         F::numeric("py202", 4, 0, "Payroll file creation number"),
         F::character("py203", 5, "Payroll data centre"),
         F::character("py204", 15, "Payroll originator short name"),
         F::character("py205", 30, "Payroll originator long name"),
         F::character("py206", 5, "Payroll return transit"),
         F::character("py207", 12, "Payroll return account"),
         F::character("py208", 15, "Employer business number"),
         F::character("py209", 10, "Payables originator id"),
         F::numeric("py210", 4, 0, "Payables file creation number"),
         F::character("py211", 5, "Payables data centre"),
         F::character("py212", 15, "Payables originator short name"),
         F::character("py213", 30, "Payables originator long name"),
         F::character("py214", 5, "Payables return transit"),
         F::character("py215", 12, "Payables return account")},
        {{"PY002A", "py200"}},
        s};
    py002.caption = "Payroll bank settings";
    py002.companyField = "py200";
    catalogue.declare(db::DatabaseKind::Company, std::move(py002));
    declareTaxSettings(catalogue);
}

}  // namespace torq::payroll

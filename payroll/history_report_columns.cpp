// The posted pay's columns of the payroll reports.
#include "payroll/history_report_columns.h"

#include <string>

#include "payroll/payroll_tables.h"

namespace torq::payroll {

const std::vector<db::FieldDecl>& historyReportColumns() {
    using F = db::FieldDecl;
    static const std::vector<F> fields = [] {
        std::vector<F> f = {F::character("py503", kChequeNumberWidth)};
        for (const char* n : {"py504", "py505", "py506", "py507"})
            f.push_back(F::numeric(n, 10, 2));
        f.push_back(F::character("py509", 6));
        f.push_back(F::numeric("py519", 5, 1));
        f.push_back(F::numeric("py520", 5, 1));
        for (int n = 521; n <= 542; ++n) f.push_back(F::numeric("py" + std::to_string(n), 10, 2));
        f.push_back(F::date("py543"));
        for (const char* n : {"py544", "py545", "py546", "py547", "py549", "py550", "py577",
                              "py579", "py580", "py582", "py584"})
            f.push_back(F::numeric(n, 10, 2));
        return f;
    }();
    return fields;
}

}  // namespace torq::payroll

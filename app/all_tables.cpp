// The program's catalogue, subsystem by subsystem.
#include "app/all_tables.h"

#include "customers/customer_tables.h"
#include "framework/app_ids.h"
#include "framework/dictionary/dictionary_tables.h"
#include "framework/errorlog.h"
#include "framework/report_list.h"
#include "framework/security_tables.h"
#include "import/import_tables.h"
#include "ledger/chart_tables.h"
#include "ledger/ledger_tables.h"
#include "marketing/followup_tables.h"
#include "parts/parts_tables.h"
#include "payables/payable_tables.h"
#include "payroll/payroll_tables.h"
#include "platform/db/catalogue.h"
#include "receivables/receivable_tables.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"
#include "statements/statement_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::app {

std::shared_ptr<db::Catalogue> declareAllTables() {
    auto catalogue = std::make_shared<db::Catalogue>();
    framework::declareSystemTables(*catalogue);
    framework::declareErrorLogTable(*catalogue);
    framework::declareAuditAndIdTables(*catalogue);
    framework::declareReportListTable(*catalogue);
    dictionary::declareDictionaryTables(*catalogue);
    shell::declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    customers::declareTables(*catalogue);
    vehicles::declareTables(*catalogue);
    marketing::declareTables(*catalogue);
    ledger::declareTables(*catalogue);
    ledger::declareChartTables(*catalogue);
    receivables::declareTables(*catalogue);
    payables::declareTables(*catalogue);
    payroll::declareTables(*catalogue);
    statements::declareTables(*catalogue);
    service::declareTables(*catalogue);
    parts::declareTables(*catalogue);
    import::declareTables(*catalogue);
    return catalogue;
}

}  // namespace torq::app


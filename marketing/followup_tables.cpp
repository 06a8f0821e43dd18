// Declarations of the follow-up's own tables: the inspection schedule, the
// company filters and the service operations.
#include "marketing/followup_tables.h"

#include "marketing/advertising_letters.h"
#include "marketing/company_filters.h"
#include "marketing/inspection_schedule.h"
#include "marketing/journal_tables.h"
#include "marketing/letter_tables.h"
#include "marketing/saved_queries.h"
#include "marketing/sent_mail_log.h"
#include "marketing/service_operations.h"

#include "platform/db/catalogue.h"

namespace torq::marketing {

void declareTables(db::Catalogue& catalogue) {
    declareInspectionSchedule(catalogue);
    declareCompanyFilterTables(catalogue);

    declareServiceOperations(catalogue);
    declareSavedQueryTable(catalogue);
    declareSentMailLog(catalogue);
    declareLetterTables(catalogue);
    declareJournalTables(catalogue);
    declareMarketingList(catalogue);
}

}  // namespace torq::marketing

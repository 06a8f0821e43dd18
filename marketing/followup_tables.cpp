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

#include "platform/db/catalogue.h"

namespace torq::marketing {

void declareTables(db::Catalogue& catalogue) {
    using db::FieldDecl;
    declareInspectionSchedule(catalogue);
    declareCompanyFilterTables(catalogue);

    // The service operations, as far as the price quotations and the make
    // and model grid read them; the follow-up screens complete the table.
    db::TableDecl services{
        "sr001",
        {FieldDecl::character("sr100", 5, "Company"), FieldDecl::character("sr101", 10, "Group"),
         FieldDecl::character("sr102", 3, "Service Code"), FieldDecl::memo("sr103", "Description"),
         FieldDecl::logical("sr107", "Mark"), FieldDecl::numeric("sr111", 9, 2, "Price"),
         FieldDecl::numeric("sr112", 6, 2, "Labour")},
        {{"SR001A", "sr100+sr101+sr102"}, {"SR001B", "sr100+sr102+sr101"}},
        5};
    services.caption = "Service operations";
    services.companyField = "sr100";
    catalogue.declare(db::DatabaseKind::Company, services);
    declareSavedQueryTable(catalogue);
    declareSentMailLog(catalogue);
    declareLetterTables(catalogue);
    declareJournalTables(catalogue);
    declareMarketingList(catalogue);
}

}  // namespace torq::marketing

// Declarations of the campaign membership and journal export tables.
#include "marketing/journal_tables.h"

#include "marketing/followup_tables.h"
#include "platform/db/catalogue.h"

namespace torq::marketing {

// Both tables are declared for the company database under the same schema step.
void declareJournalTables(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    // The MK001A key is 5 + 17 = 22 characters, so a reader must seek with the company padded to 5
    // followed by the padded VIN, as buildJr200 does.
    db::TableDecl members{"mk001",
                          {F::character("mk100", 5, "Company"),
                           F::character("mk101", 50, "Campaign description"),
                           F::date("mk102", "Run date"), F::character("mk103", kVinWidth, "VIN")},
                          {{"MK001A", "mk100+mk103"}},
                          kJournalTablesStep};
    members.caption = "Campaign membership";
    members.companyField = "mk100";
    catalogue.declare(db::DatabaseKind::Company, members);

    // JR002A holds the company alone, so all lines of one company share a key. The line width adds
    // up as 45 + 17 + 8 + 34 = 104.
    db::TableDecl lines{"jr002",
                        {F::character("jr200", 5, "Company"),
                         F::character("jr201", kExportLineWidth, "Export line")},
                        {{"JR002A", "jr200"}},
                        kJournalTablesStep};
    lines.caption = "Follow-up journal export";
    lines.companyField = "jr200";
    catalogue.declare(db::DatabaseKind::Company, lines);
}

}  // namespace torq::marketing

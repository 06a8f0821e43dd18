// The shell's table declarations.
#include "shell/shell_tables.h"

#include "shell/company_setup.h"
#include "shell/de_tables.h"
#include "shell/followup_rows.h"
#include "shell/lookup_tables.h"
#include "shell/mail_settings.h"
#include "shell/postal_tables.h"
#include "shell/user_lists.h"

namespace torq::shell {

void declareTables(db::Catalogue& catalogue) {
    declareSettingsTables(catalogue);
    declareConnectionTables(catalogue);
    declareMailTable(catalogue);
    declarePostalCodeTables(catalogue);
    declareLookupTables(catalogue);
    declareFollowUpRows(catalogue);
    declareUserViews(catalogue);
}

}  // namespace torq::shell

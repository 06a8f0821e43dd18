// The framework's screens in the form registry.
#include "framework/ui/framework_forms.h"

#include "framework/ui/creportform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/frm_about.h"
#include "framework/ui/frm_application_users.h"
#include "framework/ui/frm_audittrail.h"
#include "framework/ui/frm_change_password.h"
#include "framework/ui/frm_dbmanage.h"
#include "framework/ui/frm_errorlog.h"
#include "framework/ui/frm_login_journal.h"
#include "framework/ui/frm_splash.h"
#include "framework/ui/preference_form.h"

namespace torq::framework::ui {

void registerFrameworkForms(FormRegistry& registry) {
    registry.add<creportform>(QStringLiteral("creportform"));
    registry.add<creportform>(QStringLiteral("frmQVXReportForm"));
    registry.add<frmQVXDBManage>(QStringLiteral("frmQVXDBManage"));
    registry.add<frmQVXAppAbout>(QStringLiteral("frmQVXAppAbout"));
    registry.add<frmQVXAppSplash>(QStringLiteral("frmQVXAppSplash"));
    registry.add<frmChangePassword>(QStringLiteral("frmChangePassword"));
    registry.add<frmApplicationUsers>(QStringLiteral("frmApplicationUsers"));
    registry.add<frmLoginJournal>(QStringLiteral("frmLoginJournal"));
    registry.add<frmErrorLog>(QStringLiteral("frmErrorLog"));
    registry.add<frmAuditTrail>(QStringLiteral("frmAuditTrail"));
    // The audit trail's purge asks for its condition on the query form.
    registry.opening(QStringLiteral("frmQVXQuery"),
                     QStringLiteral("frmAuditTrail: its purge title"), frmAuditTrail::purgeTitle());
    registry.add<PreferenceForm>(QStringLiteral("PreferenceForm"));
}

}  // namespace torq::framework::ui

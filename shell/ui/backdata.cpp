// The data backup program.
#include "shell/ui/backdata.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::shell::ui {

namespace mb = framework::mb;

bool backupMayRunBeside(const QString& formClass) {
    const QString name = formClass.toUpper();
    return name.left(9) == "MAIN_FORM" || name.left(9) == "KOVI_FORM" ||
           name.left(13) == "ZULMARIN_FORM" || name == "OTBRDEFAULTADMINTOOLBAR" ||
           name == "FRMERRORHANDLER" || name.left(19) == "FRMAPPLICATIONUSERS";
}

void backdata(const framework::ui::FormContext& context, const BackupHooks& hooks) {
    if (!context.location || !context.app) return;
    framework::MessageService& messages = context.messageService();
    framework::AppGlobals& globals = context.app->globals();
    db::Session session(*context.location);
    context.app->getuserenvironmentpreferences(session);
    if (!backupAllowed(session, globals.gcid)) {
        messages.messageBox(kBackupRefused, mb::kOk + mb::kStop, kBackupTitle);
        return;
    }
    const std::optional<std::filesystem::path> folder =
        findBackupFolder(context.location->installation().root(),
                         context.app->getsetting("Installation", "BackupFolder"));
    if (!folder) return;
    const BackupStamp stamp = readBackupStamp(*folder);
    const int answer =
        messages.messageBox(backupQuestion(stamp, session.valueSettings()),
                            mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, kBackupTitle);
    if (answer != mb::kAnswerYes) return;
    if (context.host) {
        for (const framework::ui::cbaseform* form : context.host->openForms()) {
            if (!backupMayRunBeside(form->formClass())) {
                messages.beep();
                return;
            }
        }
    }
    globals.glonetimeshot = false;
    messages.notice(kBackupInProgress, 5000);
    BackupOutcome outcome;
    const framework::RunResult result =
        framework::ui::runWithProgress(context, "Data Backup", [&](framework::RunProgress& p) {
            outcome = runBackup(*context.location, *folder, DateTime::now(), p, hooks);
            return backupResult(outcome, *folder);
        });
    if (!outcome.failure.empty()) {
        messages.messageBox(result.note, mb::kOk + mb::kStop, kBackupTitle);
        return;
    }
    if (outcome.cancelled) return;
    // The sign-in ends, and the status bar's text with it: what was made is
    // told over the login as well.
    messages.notice(result.note, 10000);
    context.app->cleanup();
}

void registerBackupProgram(framework::ui::FormRegistry& registry) {
    registry.addProgram("backdata",
                        [](const framework::ui::FormContext& context) { backdata(context); });
}

}  // namespace torq::shell::ui

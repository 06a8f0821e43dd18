// The program backdata: the data backup as the System menu runs it, with
// its administrator test, question, open-forms test and the return to the
// login after the copy.
#pragma once

#include <QString>

#include "shell/backdata.h"

namespace torq::framework::ui {
struct FormContext;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell::ui {

// Runs the backup for the signed-in user (gcid) of the context's company.
// In order, before anything is written: a user without an administrator's
// APPUSERS row gets the refusal (stop icon); without a backup folder it
// ends silently; a No to the question changes nothing; any open form other
// than the main-menu forms, the main toolbar, the error handler's form and
// the users administration form gives the bell only. Then glonetimeshot is
// set false, "Backup In Progress..." is shown and the copy runs under the
// run's progress window, with Cancel (see runBackup); a failure is shown
// with what failed, and a Cancel before the last backup is replaced says so
// on the status bar, the program going on with the last backup kept; a
// success says where the backup was made and how big it is, and ends the
// sign-in as the Logout does, which brings back the login. The BackupFolder entry of the "Installation" settings section
// names the folder used when the installation has no "backup" folder.
void backdata(const framework::ui::FormContext& context, const BackupHooks& hooks = {});

// True when an open form of this class lets a backup run.
bool backupMayRunBeside(const QString& formClass);

// Adds the program "backdata" (it opens no form).
void registerBackupProgram(framework::ui::FormRegistry& registry);

}  // namespace torq::shell::ui

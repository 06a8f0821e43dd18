// The rules of the data backup backdata: who may run it, where the backup
// folder is, its Backup.txt stamp and question, and the run itself: an
// online copy of the connected company's data folder (its database as one
// snapshot, and its other files) that replaces the last backup only once
// the new copy is whole and checked.
#pragma once

#include <QString>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/run_progress.h"
#include "platform/value/value.h"

namespace torq::framework {
class RunRegistry;
}

namespace torq::db {
class Location;
class Session;
}  // namespace torq::db

namespace torq::shell {

inline constexpr const char* kBackupTitle = "Backup Utility";
inline constexpr const char* kBackupRefused =
    "Backup may NOT be performed as this option requires administrative rights.";
inline constexpr const char* kBackupInProgress = "Backup In Progress...";
inline constexpr const char* kBackupFailed =
    "The backup could not be made; the last backup is kept.";
// The caption of the backup's progress window, as the run is registered.
inline constexpr const char* kBackupCaption = "Data Backup";
// The file that marks a backup folder and records the last backup.
inline constexpr const char* kBackupStampFile = "Backup.txt";

// True when `gcid` (upper-cased) has an APPUSERS row whose ladministrator
// is true.
bool backupAllowed(db::Session& session, const QString& gcid);

// The backup folder: `root`/backup when it holds Backup.txt, else
// `settingFolder` (the installation's BackupFolder setting; empty: none)
// when it holds one; nothing otherwise.
std::optional<std::filesystem::path> findBackupFolder(const std::filesystem::path& root,
                                                      const QString& settingFolder);

// Backup.txt: one line "yyyy-mm-dd,hh:mm:ss". An empty or unreadable file
// gives an empty date and time.
struct BackupStamp {
    Date date;
    QString time;  // hh:mm:ss, empty when none is recorded
};
BackupStamp readBackupStamp(const std::filesystem::path& folder);
// Writes Backup.txt for `when`. Throws std::runtime_error when it cannot.
void writeBackupStamp(const std::filesystem::path& folder, const DateTime& when);

// The text of the question asked before a backup, with the recorded date
// in `settings`' date format and a four-digit year.
QString backupQuestion(const BackupStamp& stamp, ValueSettings settings);

// Test points of the run, called between its steps; a hook that throws
// makes the run fail there.
struct BackupHooks {
    // On the copy's own thread, once the database is copied.
    std::function<void()> whileCopying;
    std::function<void(const std::filesystem::path& copyFolder)> afterCopy;
};

// What a backup run did.
struct BackupOutcome {
    // Empty when the backup was made or the run was cancelled; else what
    // failed.
    std::string failure;
    // True when Cancel came before the last backup was replaced.
    bool cancelled = false;
    // The files of the backup made, Backup.txt left out, and their bytes.
    long long files = 0;
    std::uintmax_t bytes = 0;
};

// The run. Copies, while other users go on working, the company database of
// `location` as one snapshot (backupDatabase) and every other file of its
// data folder (not subfolders, lock files, -wal, -shm or -journal files)
// into a temporary folder beside `folder`, checks the database copy
// (verifyBackup), then replaces the files of `folder` (its subfolders stay)
// and writes Backup.txt for `when` last. On a failure, or on Cancel before
// the replace, the old backup and its Backup.txt are untouched and the
// temporary folder is removed. The copy and its check work on a thread of
// their own (over databases of their own) while `progress` is told where
// the run is, so a screen watching it goes on painting; the replace is the
// run's commit, which Cancel no longer stops.
BackupOutcome runBackup(const db::Location& location, const std::filesystem::path& folder,
                        const DateTime& when, framework::RunProgress& progress,
                        const BackupHooks& hooks = {});

// What the run says it did: "Backup made in /data/backup: 3 files, 577 MB.",
// the cancelled note, or kBackupFailed, two line breaks and what failed.
framework::RunResult backupResult(const BackupOutcome& outcome,
                                  const std::filesystem::path& folder);

// Registers the backup as a run (into a folder of the run's own).
void registerBackupRun(framework::RunRegistry& runs);

}  // namespace torq::shell

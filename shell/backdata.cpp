// The data backup's rules and run.
#include "shell/backdata.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <vector>

#include "framework/run_registry.h"
#include "platform/db/backup.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"

namespace torq::shell {

namespace fs = std::filesystem;

namespace {

// The length is compared first, since the subtraction would wrap around for a text shorter than
// the ending.
bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Files of the data folder that belong to a running database, not to its data.
bool runtimeFile(const std::string& name) {
    for (const char* end : {"-wal", "-shm", "-journal", ".locks"})
        if (endsWith(name, end)) return true;
    return name == ".locks";
}

// Lists the regular files directly in the folder and does not go into subfolders. The list is
// complete before it is returned, so callers may delete or rename the files while walking through
// it. A folder that cannot be opened throws.
std::vector<fs::path> filesOf(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

// How often the screen is let paint while a step works on its own thread.
constexpr std::chrono::milliseconds kPaintEvery(20);

// Runs `work` over the company database of `location`'s folder, opened in
// an installation of its own (a database is not shared between threads),
// on a thread of its own; meanwhile `tick` is called on this thread every
// few milliseconds, to tell the progress and let the screen paint. Throws
// what `work` throws.
void apart(const db::Location& location, const std::function<void(const db::Database&)>& work,
           const std::function<void()>& tick) {
    // Both values are taken on the calling thread, before the worker starts, and the worker reads
    // them by reference.
    const db::Installation installation = location.installation();
    const fs::path folder = location.folder();
    std::future<void> done = std::async(std::launch::async, [&] {
        const db::Installation own = installation.apart();
        work(*own.companyDatabase(folder));
    });
    while (done.wait_for(kPaintEvery) != std::future_status::ready) tick();
    // Rethrows on this thread whatever the worker threw, so the caller's own handler sees it.
    done.get();
}

// Gives 0 for a file that cannot be measured, which is normal while a copy has not been created
// yet; the progress note then simply starts at zero.
std::uintmax_t sizeOf(const fs::path& file) {
    std::error_code missing;
    const std::uintmax_t size = fs::file_size(file, missing);
    return missing ? 0 : size;
}

// "577 MB", "12 KB": a size as the note tells it.
QString sizeText(std::uintmax_t bytes) {
    // Megabytes are rounded to the nearest and kilobytes upwards: 1,572,864 bytes gives "2 MB",
    // and a single byte gives "1 KB" rather than "0 KB".
    constexpr std::uintmax_t kKb = 1024, kMb = 1024 * 1024;
    if (bytes >= kMb) return framework::RunProgress::count((bytes + kMb / 2) / kMb) + " MB";
    return framework::RunProgress::count((bytes + kKb - 1) / kKb) + " KB";
}

}  // namespace

bool backupAllowed(db::Session& session, const QString& gcid) {
    db::Session::SettingsGuard keep(session);
    session.setExact(true);
    session.setDeleted(true);
    db::Cursor& users = session.use("appusers", "backdata_appusers", db::OpenMode::ReadOnly);
    users.setOrder("CUSERID");
    // The order of the tests matters: a blank user code is refused before any search, and the
    // administrator field is read only from a row that was found.
    const bool allowed = !gcid.trimmed().isEmpty() &&
                         users.seek(gcid.trimmed().toUpper().toStdString()) &&
                         users.logical("ladministrator");
    session.close("backdata_appusers");
    return allowed;
}

std::optional<fs::path> findBackupFolder(const fs::path& root, const QString& settingFolder) {
    // The backup folder under the root comes first; the folder from the settings counts only when
    // the first one holds no stamp file.
    std::vector<fs::path> candidates = {root / "backup"};
    if (!settingFolder.trimmed().isEmpty())
        candidates.push_back(fs::path(settingFolder.trimmed().toStdString()));
    for (const fs::path& folder : candidates) {
        std::error_code ignored;
        // The form with an error code does not throw, so an unreachable folder is passed over like
        // one without a stamp.
        if (fs::is_regular_file(folder / kBackupStampFile, ignored)) return folder;
    }
    return std::nullopt;
}

// Reads the first line, such as "2024-03-05,14:07:09". With no file or no comma the stamp stays
// empty, and backupQuestion then asks about a first backup.
BackupStamp readBackupStamp(const fs::path& folder) {
    BackupStamp stamp;
    std::ifstream in(folder / kBackupStampFile);
    std::string line;
    if (!std::getline(in, line)) return stamp;
    // Trimming also drops the carriage return that writeBackupStamp puts before the line feed.
    const QString text = QString::fromStdString(line).trimmed();
    const qsizetype comma = text.indexOf(',');
    if (comma < 0) return stamp;
    const QStringList ymd = text.left(comma).trimmed().split('-');
    // A date without exactly three parts is left unset, but the time after the comma is still
    // read.
    if (ymd.size() == 3) stamp.date = Date::tryYmd(ymd[0].toInt(), ymd[1].toInt(), ymd[2].toInt());
    stamp.time = text.mid(comma + 1).trimmed().left(8);
    return stamp;
}

void writeBackupStamp(const fs::path& folder, const DateTime& when) {
    const Date d = when.date();
    // The time is split from the seconds since midnight: 50829 gives 14 hours, 7 minutes and 9
    // seconds.
    const int s = when.secondsOfDay();
    char line[32];
    std::snprintf(line, sizeof line, "%04d-%02d-%02d,%02d:%02d:%02d\r\n", d.year(), d.month(),
                  d.day(), s / 3600, s / 60 % 60, s % 60);
    // Binary mode keeps the line ending exactly as formatted above, on each platform.
    std::ofstream out(folder / kBackupStampFile, std::ios::binary | std::ios::trunc);
    out << line;
    // Closed before the test, because closing writes out the buffer and only then does a full disk
    // show up.
    out.close();
    if (!out) throw std::runtime_error("Cannot write " + (folder / kBackupStampFile).string());
}

QString backupQuestion(const BackupStamp& stamp, ValueSettings settings) {
    QString text =
        "NOTE: The application will shutdown to perform the backup and\n"
        "        will restart with the login screen after it is completed\n\n";
    // The time, not the date, decides whether there is a last backup to mention.
    if (!stamp.time.isEmpty()) {
        // The settings were passed by value, so this change does not reach the caller.
        settings.century = true;
        text += "LAST BACKUP:     Date: " + QString::fromStdString(dtoc(stamp.date, settings)) +
                "     Time: " + stamp.time +
                "\n\nDo you wish to DELETE the LAST BACKUP and PROCEED?";
    } else {
        text += "Do you wish to BEGIN the BACKUP PROCEDURE?";
    }
    return text;
}

BackupOutcome runBackup(const db::Location& location, const fs::path& folder, const DateTime& when,
                        framework::RunProgress& progress, const BackupHooks& hooks) {
    const std::shared_ptr<db::Database> database = location.companyDatabase();
    const fs::path source = database->path().parent_path();
    // The new backup is built beside the target, ".backup.new" for a folder "backup", so the last
    // one stays untouched until the copy has been checked. Being in the same parent folder also
    // lets the files normally be moved by a plain rename.
    const fs::path copy = folder.parent_path() / ("." + folder.filename().string() + ".new");
    // An empty schema means that the database is a file, copied under its own name; otherwise the
    // copy is a dump with the ending ".sql".
    const bool file = database->serverSchema().empty();
    const fs::path databaseCopy =
        copy / (file ? database->path().filename() : database->path().stem().concat(".sql"));
    BackupOutcome outcome;
    std::error_code ignored;
    // Called between the steps: on a stop request it removes the unfinished copy and marks the
    // outcome, and the caller returns at once. Cleanup errors are ignored, so they cannot hide the
    // cancellation.
    const auto stopped = [&] {
        if (!progress.stopRequested()) return false;
        fs::remove_all(copy, ignored);
        outcome.cancelled = true;
        return true;
    };
    try {
        // Clears what an interrupted run may have left, since copying onto an existing file would
        // fail later.
        fs::remove_all(copy);
        fs::create_directories(copy);
        // The copy of a database file grows towards the size of the file;
        // a server's dump is told by its size alone.
        progress.setStep(QStringLiteral("Copying the database"));
        const std::uintmax_t whole = file ? sizeOf(database->path()) : 0;
        const auto copied = [&] {
            const std::uintmax_t size = sizeOf(databaseCopy);
            const QString words = "Database: " + sizeText(size) + " copied";
            // Held at 99 because the copy can reach the full size before the step is finished. At
            // 300 of 577 MB it shows 51.
            if (whole > 0)
                progress.setStatus(words + " of " + sizeText(whole),
                                   int(std::min<std::uintmax_t>(99, size * 100 / whole)));
            else
                progress.setStatus(words);
        };
        // Shows a first status before the worker starts, as the ticks begin only after the first
        // wait.
        copied();
        apart(
            location, [&](const db::Database& own) {
                db::backupDatabase(own, databaseCopy);
                // Runs on the worker's thread, after the database copy but before the step ends.
                if (hooks.whileCopying) hooks.whileCopying();
            },
            copied);
        if (stopped()) return outcome;
        std::vector<fs::path> others;
        std::error_code missing;
        if (fs::is_directory(source, missing)) {
            for (const fs::path& path : filesOf(source)) {
                const std::string name = path.filename().string();
                // The database file is left out because its copy already stands in the new folder
                // under the same name. With a server there is no such file to skip.
                if (runtimeFile(name) || (file && path.filename() == database->path().filename()))
                    continue;
                others.push_back(path);
            }
        }
        progress.setStep(QStringLiteral("Copying the other files"));
        // The files are collected first so that the total is known when the count begins.
        progress.begin(QStringLiteral("Files"), static_cast<long long>(others.size()));
        for (const fs::path& path : others) {
            if (stopped()) return outcome;
            fs::copy_file(path, copy / path.filename());
            progress.unitDone();
        }
        if (hooks.afterCopy) hooks.afterCopy(copy);
        if (stopped()) return outcome;
        progress.setStep(QStringLiteral("Checking the copy"));
        progress.begin(QStringLiteral("Database copy"), 0);
        std::string failure;
        apart(
            location,
            [&](const db::Database& own) {
                failure =
                    db::verifyBackup(own, databaseCopy, [&] { return progress.stopRequested(); });
            },
            [&] { progress.progressed(0); });
        // The stop is tested before the result, so whatever text an interrupted check returns is
        // not reported as a failure.
        if (stopped()) return outcome;
        // Thrown to the handler just below, so a bad copy is removed in the same way as after a
        // copying error.
        if (!failure.empty()) throw std::runtime_error(failure);
        // The runtime files a check may leave beside the copy are not part of it.
        for (const fs::path& path : filesOf(copy))
            if (runtimeFile(path.filename().string())) fs::remove(path);
    } catch (const std::exception& e) {
        fs::remove_all(copy, ignored);
        outcome.failure = e.what();
        return outcome;
    }
    // The last point at which a stop counts; no stop request is looked at once the old files start
    // to go.
    if (!progress.mayCommit(QStringLiteral("The last backup is being replaced by the new one."))) {
        stopped();
        return outcome;
    }
    progress.setStep(QStringLiteral("Replacing the last backup"));
    try {
        for (const fs::path& path : filesOf(folder)) fs::remove(path);
        for (const fs::path& path : filesOf(copy)) {
            // Measured before the rename, after which this path no longer exists.
            outcome.bytes += sizeOf(path);
            ++outcome.files;
            fs::rename(path, folder / path.filename());
        }
        // Written only after the files have been moved, since findBackupFolder takes the stamp as
        // the sign of a backup. It is not included in the file count.
        writeBackupStamp(folder, when);
    } catch (const std::exception& e) {
        fs::remove_all(copy, ignored);
        outcome.failure = e.what();
        return outcome;
    }
    // The working folder has been emptied by now; failing to remove it does not turn a finished
    // backup into a failed one.
    fs::remove_all(copy, ignored);
    return outcome;
}

framework::RunResult backupResult(const BackupOutcome& outcome, const fs::path& folder) {
    framework::RunResult result;
    result.cancelled = outcome.cancelled;
    // Cancellation is tested first, then failure; the size and file count are told only when
    // neither applies.
    if (outcome.cancelled) {
        result.note = "Cancelled: no backup was made; the last backup is kept.";
    } else if (!outcome.failure.empty()) {
        result.note = QString::fromStdString(std::string(kBackupFailed) + "\n\n" + outcome.failure);
    } else {
        result.note = "Backup made in " + QString::fromStdString(folder.string()) + ": " +
                      framework::RunProgress::count(outcome.files) +
                      (outcome.files == 1 ? " file, " : " files, ") + sizeText(outcome.bytes) + ".";
    }
    return result;
}

void registerBackupRun(framework::RunRegistry& runs) {
    runs.add({"data_backup", kBackupCaption, "System > Data Backup (backdata), Yes",
              [](framework::RunStart& s) {
                  const fs::path folder = s.folder / "backup";
                  // The folder must exist before the run, because runBackup lists its files when
                  // it replaces the last backup, and listing a missing folder throws.
                  fs::create_directories(folder);
                  return backupResult(
                      runBackup(s.session.location(), folder, DateTime::now(), s.progress), folder);
              }});
}

}  // namespace torq::shell
